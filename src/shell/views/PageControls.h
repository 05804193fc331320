#pragma once
// Small pieces the pages build their controls and windows with: hints, flat tool buttons, the
// busy cursor and a window's placement in the settings file.

#include "kpl/core/kplAppUtils.h"

#include <QString>
#include <QWidget>

#include <span>
#include <string>
#include <vector>

namespace kpl {
class TIniFile;
} // namespace kpl

class QBoxLayout;
class QButtonGroup;
class QStackedWidget;
class QToolButton;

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
// One checkable flat button per def on parent, added to layout, one pressed at a time; the
// group's idClicked gives a clicked button's index.
struct TFlatButtonGroup
{
    QButtonGroup* Group = nullptr;
    std::vector<QToolButton*> Buttons;
};
TFlatButtonGroup AddButtonGroup(QWidget* parent, QBoxLayout* layout,
                                std::span<const TButtonDef> defs);

// A page's view bar "name": one view button per def (each at least minWidth wide, one pressed at
// a time), a gap, and the stretching stack "IconPageControl" that holds each view's own buttons.
class TViewBar : public QWidget
{
    Q_OBJECT

public:
    TViewBar(QWidget* host, const char* name, std::span<const TButtonDef> defs, int minWidth);

    const std::vector<QToolButton*>& Buttons() const { return FButtons; }
    QStackedWidget* Icons() const { return FIcons; }

signals:
    // The view button at index was clicked.
    void ViewButtonClicked(int index);

private:
    std::vector<QToolButton*> FButtons;
    QStackedWidget* FIcons = nullptr;
};

// A window's size and place as its settings section keeps them ("Width", "Height", "Left",
// "Top"); the size defaults to width x height, the place to the screen's corner.
void ReadPlacement(QWidget* w, const kpl::TIniFile& ini, const std::string& section, int width,
                   int height);
void WritePlacement(const QWidget* w, kpl::TIniFile& ini, const std::string& section);

// The hour-glass cursor for the length of a scope: the library's guard, through the platform
// hooks.
using TBusyCursor = kpl::TTempCursor;

} // namespace zlv
