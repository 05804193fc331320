#pragma once
// Where a window goes back to from the place its settings keep: the frame's left and top and the
// client's width and height, fitted onto the screens' work areas. Counted in 64 bits, so that
// any stored integer gives a place on a screen.

#include "kpl/core/kplIniSettings.h"

#include <vector>

namespace kpl {

// A screen's work area, or any rectangle, in screen pixels.
struct TScreenRect
{
    long long Left = 0;
    long long Top = 0;
    long long Width = 0;
    long long Height = 0;
};

// The window frame's widths round the client area.
struct TFrameMargins
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

// The rectangle moved (then cut) so that it lies on the work area: past the right or bottom
// edge it moves back, left of or above the area it starts at its edge, then it is cut to the
// area's size.
TScreenRect BringRectIntoView(const TScreenRect& r, const TScreenRect& workArea);

// The work area a frame belongs on: the one holding the largest part of its title bar, or,
// when the title bar is on none, the nearest one. -1 when there are none.
int ScreenOfFrame(const TScreenRect& frame, int titleHeight, const std::vector<TScreenRect>& areas);

// The stored place fitted onto the screens: the client size cut to the chosen work area (at
// least minWidth x minHeight, at least 1 x 1), then the whole frame moved onto that area.
TPlacement FitPlacement(const TPlacement& stored, const TFrameMargins& margins,
                        const std::vector<TScreenRect>& areas, int minWidth = 1, int minHeight = 1);

// The place to keep for a window as it shows: as it stands while its frame fits on the work
// area of its title bar's screen and some of its title bar is on a screen; otherwise (wider or
// taller than the screen, or out of reach) fitted onto it as FitPlacement does, so that no
// kept place is absurd.
TPlacement PlacementToKeep(const TPlacement& shown, const TFrameMargins& margins,
                           const std::vector<TScreenRect>& areas);

} // namespace kpl
