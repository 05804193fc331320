#pragma once
// The month calendar (a 7 x 7 grid, Sunday first, day names in row 0) and the calendar panel
// (month caption, arrow buttons and a pop-up menu over an embedded calendar). The logic lives
// in TkplCalModel; these widgets draw it and feed it keys and clicks.

#include "kpl/ui/kplCalModel.h"

#include <QColor>
#include <QWidget>
#include <array>
#include <string>

class QLabel;
class QMenu;
class QAction;
class QToolButton;

namespace kpl {

class TkplCal : public QWidget
{
    Q_OBJECT
public:
    explicit TkplCal(QWidget* parent = nullptr);

    double CalendarDate() const { return FModel.CalendarDate(); }
    void SetCalendarDate(double value) { FModel.SetCalendarDate(value); }
    void SetCalendarDateNoEvent(double aDate) { FModel.SetCalendarDateNoEvent(aDate); }
    int Day() const { return FModel.Day(); }
    int Month() const { return FModel.Month(); }
    int Year() const { return FModel.Year(); }
    void SetDay(int v) { FModel.SetDay(v); }
    void SetMonth(int v) { FModel.SetMonth(v); }
    void SetYear(int v) { FModel.SetYear(v); }
    void NextDay() { FModel.NextDay(); }
    void PrevDay() { FModel.PrevDay(); }
    void NextWeek() { FModel.NextWeek(); }
    void PrevWeek() { FModel.PrevWeek(); }
    void NextMonth() { FModel.NextMonth(); }
    void PrevMonth() { FModel.PrevMonth(); }
    void NextYear() { FModel.NextYear(); }
    void PrevYear() { FModel.PrevYear(); }
    void AddHighlightDate(double d, std::uint32_t c, TCalFontStyles s, int p, int b)
    {
        FModel.AddHighlightDate(d, c, s, p, b);
    }
    const TDateWithColor* DateIsInHighlightList(double d) const
    {
        return FModel.DateIsInHighlightList(d);
    }
    void ClearHighlightDates() { FModel.ClearHighlightDates(); }

    bool ShowOtherDates() const { return FModel.ShowOtherDates(); }
    void SetShowOtherDates(bool v) { FModel.SetShowOtherDates(v); }
    bool EmphasizeDay() const { return FModel.EmphasizeDay(); }
    void SetEmphasizeDay(bool v) { FModel.SetEmphasizeDay(v); }
    bool AutoAdjust() const { return FModel.AutoAdjust(); }
    void SetAutoAdjust(bool v);
    int GridLineWidth() const { return FGridLineWidth; }
    void SetGridLineWidth(int v);
    // A single-line border round the grid.
    bool BorderSingle() const { return FBorderSingle; }
    void SetBorderSingle(bool v);
    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool v);
    QColor Color() const { return FColor; }
    void SetColor(const QColor& c);
    // The menu shown on a right click (not owned).
    QMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(QMenu* menu) { FPopupMenu = menu; }

    TkplCalModel& Model() { return FModel; }
    // The rectangle of a cell in widget coordinates.
    QRect CellRect(int aCol, int aRow) const;
    // The cell under a point; false when none.
    bool CellAt(const QPoint& p, int& aCol, int& aRow) const;
    const std::array<int, 7>& ColWidths() const { return FColWidths; }
    const std::array<int, 7>& RowHeights() const { return FRowHeights; }

    QSize sizeHint() const override { return {145, 96}; }

signals:
    // After every change of the date by SetCalendarDate (not by SetCalendarDateNoEvent).
    void DateChanged();
    // A day clicked (also a Ctrl+Left/Right move to another cell).
    void DayClicked();
    void DoubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Relayout();
    void DrawCell(QPainter& painter, int aCol, int aRow);

    TkplCalModel FModel;
    std::array<int, 7> FColWidths{};
    std::array<int, 7> FRowHeights{};
    int FGridLineWidth = 0;
    bool FBorderSingle = false;
    bool FCtl3D = true;
    QColor FColor;
    QMenu* FPopupMenu = nullptr;
};

using TQimCal = TkplCal;

class TkplCalPanel : public QWidget
{
    Q_OBJECT
public:
    explicit TkplCalPanel(QWidget* parent = nullptr);

    // The calendar itself, for a host that shares its menu ("kplCal"; the caption "Caption",
    // the month buttons "LeftBtn" and "RightBtn", the menu "PopupMenu").
    TkplCal* kplCal() const { return FkplCal; }

    double CalendarDate() const { return FkplCal->CalendarDate(); }
    void SetCalendarDate(double value) { FkplCal->SetCalendarDate(value); }
    void SetCalendarDateNoEvent(double aDate);
    int Day() const { return FkplCal->Day(); }
    int Month() const { return FkplCal->Month(); }
    int Year() const { return FkplCal->Year(); }
    void SetDay(int v) { FkplCal->SetDay(v); }
    void SetMonth(int v) { FkplCal->SetMonth(v); }
    void SetYear(int v) { FkplCal->SetYear(v); }
    bool EmphasizeDay() const { return FkplCal->EmphasizeDay(); }
    void SetEmphasizeDay(bool v) { FkplCal->SetEmphasizeDay(v); }
    bool ShowOtherDates() const { return FkplCal->ShowOtherDates(); }
    void SetShowOtherDates(bool v) { FkplCal->SetShowOtherDates(v); }
    QFont CalFont() const;
    void SetCalFont(const QFont& f);
    QFont CaptionFont() const;
    void SetCaptionFont(const QFont& f);

    void AddHighlightDate(double d, std::uint32_t c, TCalFontStyles s, int p, int b)
    {
        FkplCal->AddHighlightDate(d, c, s, p, b);
    }
    void ClearHighlightDates() { FkplCal->ClearHighlightDates(); }
    void SetCalFocus();
    // A click on the caption no longer opens the menu.
    void RemoveLabelClick() { FLabelClickOpensMenu = false; }
    bool NoButtons() const { return FNoButtons; }
    void SetNoButtons(bool value);
    const std::string& CaptionDateFormat() const { return FCaptionDateFmt; }
    void SetCaptionDateFormat(const std::string& value);

    QSize sizeHint() const override { return {145, 116}; }

signals:
    void DateChanged();   // after every change of the date, the caption updated
    void DayClicked();    // after a click on a day
    void DoubleClicked(); // the calendar's, passed on

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The menu's items.
    QAction* puToday = nullptr;
    QMenu* puMonth = nullptr;
    QAction* puNextYear = nullptr;
    QAction* puLastYear = nullptr;

    void Relayout();
    void CalChange();
    void UpdateCaption();
    void PrepareMenu();

    QToolButton* FLeftBtn = nullptr;
    QToolButton* FRightBtn = nullptr;
    QLabel* FCaption = nullptr;
    TkplCal* FkplCal = nullptr;
    std::string FCaptionDateFmt = "mmmm yy";
    QMenu* FPopupMenu = nullptr;
    bool FNoButtons = false;
    bool FLabelClickOpensMenu = true;
};

using TQimCalPanel = TkplCalPanel;

// A date mark colour ($BBGGRR) as a QColor.
QColor CalMarkColor(std::uint32_t bgr);

} // namespace kpl
