#pragma once
// A window's place as its settings keep it, brought back where it was under a window manager:
// "Left" and "Top" are the frame's corner, "Width" and "Height" the client size, read and
// written alike by every window; a place off every screen comes back on the nearest one.

#include "kpl/core/kplIniSettings.h"
#include "kpl/ui/kplWindowPlaceModel.h"

#include <QMargins>
#include <QPoint>
#include <QRect>

#include <vector>

class QWidget;

namespace kpl {

// The work areas of every screen (the primary screen's first; 1024 x 768 with no screen).
std::vector<TScreenRect> WorkAreas();
// The frame round the window's client area: its own once it has been framed, otherwise that of
// a framed window of the program (the window manager frames them alike), none without either.
QMargins FrameMargins(const QWidget* w);
// The frame's rectangle as the window shows (or will show) with its current client size.
QRect FrameRect(const QWidget* w);
// Makes the window's native window when it has none yet, so that it is placed by its client
// inside the frame it will have (see MoveFrameTo).
void MakeNativeWindow(QWidget* w);
// Puts the frame's corner at framePos, whether or not the window was made or shown before.
void MoveFrameTo(QWidget* w, QPoint framePos);
// Moves and sizes the window to a stored place fitted onto the screens (the client size too
// when withSize; otherwise the size the window's layout gives it).
void RestoreWindowPlace(QWidget* w, const TPlacement& place, bool withSize = true);
// The place to store: the normal (not maximised or minimised) frame corner and client size,
// fitted onto the screen when the window is larger than it or out of reach (PlacementToKeep).
TPlacement WindowPlace(const QWidget* w);
// Whether the whole frame lies on the screens.
bool WindowIsOnScreen(const QWidget* w);

} // namespace kpl
