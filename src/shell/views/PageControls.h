#pragma once
// Small pieces the pages build their controls and windows with: hints, flat tool buttons, the
// busy cursor and a window's placement in the settings file.

#include "kpl/core/kplAppUtils.h"

#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace kpl {
class TIniFile;
} // namespace kpl

class QBoxLayout;
class QObject;
class QStackedWidget;
class QToolButton;
class QWidget;

namespace zlv {

// Splits a hint "short|long" into its tooltip and status-bar parts and sets both (a hint without
// '|' is both).
void SetHint(QWidget* w, const QString& hint);
void SetHint(QWidget* w, const std::string& hint);
void SetHint(QWidget* w, const char* hint);

// An auto-raised tool button with a caption and an object name.
QToolButton* FlatButton(QWidget* parent, const QString& text, const char* name, bool checkable);

struct TButtonDef
{
    const char* Caption;
    const char* Name;
    const char* Hint;
};
// One checkable flat button per def on parent, added to layout, one pressed at a time; a click
// calls onClick with the button's index (connections live as long as context).
std::vector<QToolButton*> AddButtonGroup(QWidget* parent, QBoxLayout* layout,
                                         const std::vector<TButtonDef>& defs, QObject* context,
                                         const std::function<void(int)>& onClick);

// A page's view bar "name": one view button per def (each at least minWidth wide, one pressed at
// a time), a gap, and the stretching stack "IconPageControl" that holds each view's own buttons.
struct TViewBar
{
    QWidget* Bar = nullptr;
    std::vector<QToolButton*> Buttons;
    QStackedWidget* Icons = nullptr;
};
TViewBar MakeViewBar(QWidget* host, const char* name, const std::vector<TButtonDef>& defs,
                     int minWidth, QObject* context, const std::function<void(int)>& onClick);

// A window's size and place as its settings section keeps them ("Width", "Height", "Left",
// "Top"); the size defaults to width x height, the place to the screen's corner.
void ReadPlacement(QWidget* w, const kpl::TIniFile& ini, const std::string& section, int width,
                   int height);
void WritePlacement(const QWidget* w, kpl::TIniFile& ini, const std::string& section);

// The hour-glass cursor for the length of a scope: the library's guard, through the platform
// hooks.
using TBusyCursor = kpl::TTempCursor;

} // namespace zlv
