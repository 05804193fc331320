#pragma once
// The window half of the window helpers: the common set-up of every window, font scaling,
// setters that change a control without its change signals, placement on the work area,
// grid and status-bar sizing, list-box helpers, the opening and closing animation, Delay.

#include "kpl/core/kplAppUtils.h"

#include <QRect>
#include <QString>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class QAbstractScrollArea;
class QCoreApplication;
class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QAction;
class QMenu;
class QStatusBar;
class QTableView;
class QTextEdit;
class QWidget;

namespace kpl {

// A std::string (UTF-8) as a QString.
inline QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

// Window-animation effects (AnimateWindow flag sets); the opening animation draws one of the
// 18 entries at random (two effects appear twice).
inline constexpr std::uint32_t AW_HOR_POSITIVE = 0x1;
inline constexpr std::uint32_t AW_HOR_NEGATIVE = 0x2;
inline constexpr std::uint32_t AW_VER_POSITIVE = 0x4;
inline constexpr std::uint32_t AW_VER_NEGATIVE = 0x8;
inline constexpr std::uint32_t AW_CENTER = 0x10;
inline constexpr std::uint32_t AW_HIDE = 0x10000;
inline constexpr std::uint32_t AW_SLIDE = 0x40000;
inline constexpr std::uint32_t AW_BLEND = 0x80000;
inline constexpr std::array<std::uint32_t, 18> AnimationFlags = {
    0x10,    0x80000, 0x1, 0x2, 0x4, 0x8,     0x40001, 0x40002, 0x40004,
    0x40008, 0x5,     0x9, 0xC, 0x8, 0x40005, 0x40009, 0x4000C, 0x40008};

// ---- Form set-up and screen resolution ----
// The screen's logical dots per inch (96 when there is no screen).
int ScreenPixelsPerInch();
// GetScaledFontSize at the screen's resolution.
int GetScaledFontSize(int aSize);
// Keeps the designed pixel layout and text height on a screen of another resolution.
void ChangeControlScale(QWidget* aForm, bool fontOnly);
void ChangeControlScale(QWidget* aForm, bool fontOnly, int pixelsPerInch);
// The set-up every window runs when it is made: scaling, help button, kept on the work area.
void AdjustFormOnCreate(QWidget* aForm, bool addBiHelp);

// ---- Setting a control without its change signals (nothing when it already holds it) ----
void SetCheckBoxNoEvent(QCheckBox* aCheckBox, bool value);
void SetEditTextNoChangeEvent(QLineEdit* aEdit, const std::string& value);
void SetEditTextNoChangeEvent(QTextEdit* aEdit, const std::string& value);
// The radio group's ItemIndex is the index of the checked button in group->buttons(); -1
// checks none.
int RadioGroupItemIndex(const QButtonGroup* aRadioGroup);
void SetRadioGroupNoEvent(QButtonGroup* aRadioGroup, int value);

// A text for a menu item, button or tab that shows as it stands: every "&" doubled, so a name
// like "Texas A&M" is not taken as a mnemonic.
QString LiteralCaption(const std::string& text);
// A tool tip that shows the text as it stands (Qt reads a tool tip that looks like markup as
// rich text).
QString PlainToolTip(const QString& text);

// ---- Whole control trees ----
void SetAllControlsEnabled(QWidget* aControl, bool value);
void InvalidateAllControls(QWidget* aControl);
void BringLastLineOfRichEditInView(QTextEdit* aRichEdit);

// ---- Placing windows (screen pixels; a window by its frame, see kplWindowPlace.h) ----
// The primary screen's work area.
QRect WorkArea();
// The rectangle moved (then cut) so that it lies on the work area.
QRect BringRectIntoView(const QRect& r, const QRect& workArea);
// The three placements lay a window that was never sized out first (the size its layout asks
// for), so that it is placed at the size it shows with. A window neither moved nor shown yet
// is only cut to the work area by BringControlIntoView: Qt places it when it shows. Without a
// work area, a window is kept on the screen it belongs on (ScreenOfFrame).
void BringControlIntoView(QWidget* aControl);
void BringControlIntoView(QWidget* aControl, const QRect& workArea);
// Places sender below aControl (or centred on the mouse when aControl is null).
void PositionDialogBelowControl(QWidget* sender, QWidget* aControl, int xOffset, int yOffset);
void CenterControlOverControl(QWidget* source, QWidget* target);
// The client width a window needs so that the window manager shows its title whole beside the
// title bar's icon and buttons (at most the work area's width).
int WindowTitleWidth(const QString& title);
// Makes every dialog with a title bar and a layout at least WindowTitleWidth wide, checked when
// it is shown and whenever its title changes (once per application, however often called).
void KeepWindowTitlesWhole(QCoreApplication* app);
// Brings every shown window back onto the work area of its screen, as a window is placed when
// it is made, whenever a screen's size or work area changes (once per application, however
// often called). Maximized, full-screen and minimized windows are left to the window manager.
void KeepWindowsOnScreen(QCoreApplication* app);

// ---- Sizing grids and status bars ----
// What the optimal-size rules need to know about a grid.
struct TGridMetrics
{
    std::vector<int> ColWidths;
    std::vector<int> RowHeights;
    bool VertLines = true;
    bool HorzLines = true;
    bool Border = true;
    int BorderWidth = 4; // both sides together
    int VisibleRowCount = 0;
    int FixedRows = 0;
    int VisibleColCount = 0;
    int FixedCols = 0;
    int VScrollWidth = 0;
    int HScrollHeight = 0;
};
int GetOptimalGridWidth(const TGridMetrics& g, bool figureVScroll);
int GetOptimalGridHeight(const TGridMetrics& g, bool figureHScroll);
// The metrics of a table view: the vertical header counts as the fixed column, the horizontal
// header as the fixed row.
TGridMetrics GridMetricsOf(const QTableView* aGrid);
int SumOfStringGridColumnWidths(const QTableView* aGrid);
int SumOfStringGridColumnHeights(const QTableView* aGrid);
int GetOptimalStringGridWidth(const QTableView* aGrid, bool figureVScroll);
int GetOptimalStringGridHeight(const QTableView* aGrid, bool figureHScroll);
bool HScrollBarIsVisible(const QAbstractScrollArea* aArea);
bool VScrollBarIsVisible(const QAbstractScrollArea* aArea);
// A status-bar panel's padded text, and the text its width is measured on.
std::string StatusPanelText(const std::string& text, int margin);
std::string StatusPanelMeasureText(const std::string& paddedText, int margin);
// The status bar's panels are its QLabel children, in order: each gets the padded text and a
// fixed width to fit it (at most a third of the screen).
void AutoSizeStatusBar(QStatusBar* aStatusBar, int margin);

// ---- List boxes (an item's object is a pointer kept in Qt::UserRole) ----
void SetListItemObject(QListWidget* aListBox, int index, const void* object);
const void* ListItemObject(const QListWidget* aListBox, int index);
// Selects item idx (clamped) without selection signals, shows it posIdx rows below the top
// when posIdx is not 0, then always emits itemClicked (the list box's click).
void ClickListBoxItem(QListWidget* aListBox, int idx, int posIdx);
bool FindAndClickListBoxItem(QListWidget* aListBox, const void* object, bool clickIt);
void ReverseList(QListWidget* aListBox);

// ---- Menus ----
// A new item at the end of the menu, with an object name (the name tests and settings know it by).
QAction* AddNamedAction(QMenu* menu, const QString& text, const char* objectName);

// ---- Window animation (never under the offscreen or minimal platform, never off screen) ----
bool AnimationsAvailable();
// Whether the platform's windows take an opacity (X, not Wayland): elsewhere nothing fades.
bool WindowOpacityAvailable();
// Shows the window with one effect drawn at random, 200 ms; true when it was animated.
bool AnimateOpenWindow(QWidget* aForm);
// Hides the window, shrinking towards its centre in 250 ms; true when it was animated.
bool AnimateCloseWindow(QWidget* aForm);

// Waits msecs milliseconds while the events keep flowing.
void Delay(int msecs);

} // namespace kpl
