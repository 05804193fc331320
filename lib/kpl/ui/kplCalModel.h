#pragma once
// The logic of the month calendar, free of any widget: the date, the month layout of the
// 7 x 7 grid (day names in row 0, Sunday in column 0), date marks, navigation, keys, clicks,
// cell texts and colours, and the sizes of columns and rows.

#include "kpl/core/kplHeldSlot.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kpl {

// Font style bits of a date mark.
enum TCalFontStyle : unsigned
{
    cfsBold = 1,
    cfsItalic = 2,
    cfsUnderline = 4,
    cfsStrikeOut = 8
};
using TCalFontStyles = unsigned;

// One date mark: day, font colour ($BBGGRR), style, priority, bracket kind (1 "()", 2 "[]").
class TDateWithColor
{
public:
    double d = 0;
    std::uint32_t c = 0;
    TCalFontStyles s = 0;
    int p = 0;
    int b = 0;
};

// The colour a cell's text is drawn in.
enum class TCalTextColor
{
    Black,
    GrayText, // outside the shown month
    Yellow,   // the selected day while the calendar has the focus
    Navy,     // Saturday and Sunday
    Mark      // a date mark's own colour
};

struct TCalCellLook
{
    std::string Text;
    TCalTextColor Color = TCalTextColor::Black;
    std::uint32_t MarkColor = 0;
    TCalFontStyles Style = 0;
};

// Keys the calendar handles itself.
enum class TCalKey
{
    PageUp,
    PageDown,
    Home,
    End,
    Left,
    Right,
    Up,
    Down,
    Space,
    Other
};

class TkplCalModel
{
public:
    // The selected date starts at `today` (a day number).
    explicit TkplCalModel(double today);

    THeldSlot<void()> OnChange;  // after every change of the date by SetCalendarDate
    THeldSlot<void()> OnRepaint; // the grid needs drawing again

    double CalendarDate() const { return FDate; }
    void SetCalendarDate(double value);
    void SetCalendarDateNoEvent(double aDate);
    void UpdateCalendar();

    int Day() const { return GetDateElement(3); }
    int Month() const { return GetDateElement(2); }
    int Year() const { return GetDateElement(1); }
    void SetDay(int v) { SetDateElement(3, v); }
    void SetMonth(int v) { SetDateElement(2, v); }
    void SetYear(int v) { SetDateElement(1, v); }
    int GetDateElement(int index) const;
    void SetDateElement(int index, int value);

    int MonthOffset() const { return FMonthOffset; }
    int DaysInShownMonth() const;
    bool IsDayNum(int aCol, int aRow, int& theDay) const;
    void DecodeOtherMonth(int tempDay, int& aYear, int& aDay, int& aMonth) const;

    void NextDay();
    void PrevDay();
    void NextWeek();
    void PrevWeek();
    void NextMonth();
    void PrevMonth();
    void NextYear();
    void PrevYear();

    void AddHighlightDate(double d, std::uint32_t c, TCalFontStyles s, int p, int b);
    // The first mark on the same day as `d`, or null.
    const TDateWithColor* DateIsInHighlightList(double d) const;
    void ClearHighlightDates();
    const std::vector<std::unique_ptr<TDateWithColor>>& HighlightDates() const
    {
        return FHighlightDates;
    }

    bool ShowOtherDates() const { return FShowOtherDates; }
    void SetShowOtherDates(bool v);
    bool EmphasizeDay() const { return FEmphasizeDay; }
    void SetEmphasizeDay(bool v);
    bool AutoAdjust() const { return FAutoAdjust; }
    void SetAutoAdjust(bool v) { FAutoAdjust = v; }

    // The grid's current cell.
    int CurCol() const { return FCol; }
    int CurRow() const { return FRow; }

    // Whether the cell may become the current cell.
    bool CanSelectCell(int aCol, int aRow) const;
    // A click on a cell (after the grid made it current): moves the date to that cell's day.
    // False when the cell cannot be selected (nothing changes).
    bool ClickCell(int aCol, int aRow);
    // A key; `ctrlOnly` when Ctrl is the only modifier held. True when the key was handled.
    bool KeyDown(TCalKey key, bool ctrlOnly);

    // What a cell shows; `selectedFocused` when it is the current cell and the grid has focus.
    TCalCellLook CellLook(int aCol, int aRow, bool selectedFocused) const;

    // Column widths and row heights for a grid of this size, L = 6 x line width (+1 with a
    // single border); the pixels left over are shared out when `autoAdjust`.
    static void ComputeSizes(int width, int height, int gridLineWidth, bool singleBorder,
                             bool autoAdjust, std::array<int, 7>& colWidths,
                             std::array<int, 7>& rowHeights);

private:
    void Repaint();
    void SetDateYMD(int y, int m, int d);

    std::vector<std::unique_ptr<TDateWithColor>> FHighlightDates;
    double FDate = 0;
    int FMonthOffset = 0;
    bool FAutoAdjust = true;
    bool FShowOtherDates = true;
    bool FEmphasizeDay = true;
    int FCol = 0;
    int FRow = 1;
};

} // namespace kpl
