/*
 * Keeps the state of a 7 x 7 month grid: the selected date, where its month starts in the grid,
 * the current cell, date marks and display flags. Every date change funnels through
 * SetCalendarDate or SetCalendarDateNoEvent and then UpdateCalendar, which derives FMonthOffset,
 * FCol and FRow from FDate and requests a repaint. Only SetCalendarDate fires OnChange, so
 * navigation, keys and clicks all notify through it. CellLook and ComputeSizes only read that
 * state to tell a view what to draw and how big each column and row is.
 */
#include "kpl/ui/kplCalModel.h"

#include "kpl/core/kplDate.h"

#include <cmath>

namespace kpl {

namespace {

// Who gets the pixels left over, by the number left over (index 1..6).
constexpr int kColOrder[7][6] = {
    {}, {3}, {6, 0}, {6, 3, 0}, {6, 4, 2, 0}, {5, 4, 3, 2, 1}, {6, 5, 4, 2, 1, 0}};
constexpr int kRowOrder[7][6] = {
    {}, {0}, {1, 6}, {2, 4, 6}, {0, 2, 4, 6}, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5, 6}};

// Integer division rounded toward minus infinity, unlike C++'s truncation toward zero; e.g.
// floorDiv(-1, 7): q starts at 0, the remainder is nonzero and the signs differ, so q becomes -1.
int floorDiv(int a, int b)
{
    int q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

int floorMod(int a, int b)
{
    return a - floorDiv(a, b) * b;
}

} // namespace

TkplCalModel::TkplCalModel(double today) : FDate(DateOf(today))
{
    UpdateCalendar();
}

void TkplCalModel::Repaint()
{
    OnRepaint();
}

void TkplCalModel::SetCalendarDate(double value)
{
    // An unchanged or invalid day number is ignored, so OnChange fires only for a real change.
    if (value == FDate || !IsValidDayNumber(value))
        return;
    FDate = value;
    UpdateCalendar();
    OnChange();
}

// Same as SetCalendarDate but never fires OnChange; the grid is still recomputed and repainted.
void TkplCalModel::SetCalendarDateNoEvent(double aDate)
{
    if (aDate == FDate || !IsValidDayNumber(aDate))
        return;
    FDate = aDate;
    UpdateCalendar();
}

void TkplCalModel::UpdateCalendar()
{
    int y, m, d;
    DecodeDate(FDate, y, m, d);
    // Day 1 falls in column c when c + FMonthOffset = 1, so the first of the month sits in column
    // DayOfWeek(first) - 1; e.g. DayOfWeek 4 gives offset -2 and day 1 in column 3.
    FMonthOffset = 2 - DayOfWeek(EncodeDate(y, m, 1));
    // FCol and FRow invert IsDayNum's formula: with offset -2 and d = 10, d - offset = 12 gives
    // column 5 and row 2, and 5 + (-2) + 7 = 10.
    FCol = floorMod(d - FMonthOffset, 7);
    FRow = floorDiv(d - FMonthOffset, 7) + 1;
    Repaint();
}

// Index 1 is the year, 2 the month and 3 the day; any other index gives -1.
int TkplCalModel::GetDateElement(int index) const
{
    int y, m, d;
    DecodeDate(FDate, y, m, d);
    switch (index) {
    case 1:
        return y;
    case 2:
        return m;
    case 3:
        return d;
    default:
        return -1;
    }
}

void TkplCalModel::SetDateYMD(int y, int m, int d)
{
    double dt;
    // Keeps FDate's time-of-day fraction and goes through SetCalendarDate, so OnChange fires; an
    // impossible date changes nothing.
    if (TryEncodeDate(y, m, d, dt))
        SetCalendarDate(dt + TimeOf(FDate));
}

void TkplCalModel::SetDateElement(int index, int value)
{
    // Values below 1 and values equal to the current element are ignored. An unknown index gets -1
    // from GetDateElement and falls to the default case below.
    if (value < 1 || value == GetDateElement(index))
        return;
    int y, m, d;
    DecodeDate(FDate, y, m, d);
    switch (index) {
    case 1:
        if (value > 9999)
            return;
        y = value;
        // Changing the year of 29 February to a non-leap year moves the day to the 28th instead of
        // rejecting the change.
        if (m == 2 && d == 29 && !IsLeapYear(y))
            d = 28;
        break;
    case 2:
        if (value > 12)
            return;
        m = value;
        // The day is clamped to the new month's length; e.g. 31 January with month set to 2 in a
        // leap year becomes 29 February.
        if (d > DaysInMonth(y, m))
            d = DaysInMonth(y, m);
        break;
    case 3:
        // A day beyond the current month's length is rejected outright, not clamped.
        if (value > DaysInMonth(y, m))
            return;
        d = value;
        break;
    default:
        return;
    }
    SetDateYMD(y, m, d);
}

int TkplCalModel::DaysInShownMonth() const
{
    int y, m, d;
    DecodeDate(FDate, y, m, d);
    return DaysInMonth(y, m);
}

bool TkplCalModel::IsDayNum(int aCol, int aRow, int& theDay) const
{
    // Row 0 holds the day names, so day rows start at 1; results below 1 or above the month's
    // length belong to the neighbouring months.
    theDay = aCol + FMonthOffset + (aRow - 1) * 7;
    return theDay >= 1 && theDay <= DaysInShownMonth();
}

// Maps an out-of-range grid day number to a real date in the next or previous month (note the
// year, day, month order of the outputs). A tempDay within 1..days leaves all three outputs
// untouched.
void TkplCalModel::DecodeOtherMonth(int tempDay, int& aYear, int& aDay, int& aMonth) const
{
    int y, m, d;
    DecodeDate(FDate, y, m, d);
    int days = DaysInMonth(y, m);
    if (tempDay > days) {
        aDay = tempDay - days;
        aMonth = m + 1;
        aYear = y;
        if (aMonth > 12) {
            aMonth = 1;
            ++aYear;
        }
    } else if (tempDay <= 0) {
        aMonth = m - 1;
        aYear = y;
        if (aMonth < 1) {
            aMonth = 12;
            --aYear;
        }
        // Before year 1 the month length is taken from year 1, so a day is still produced;
        // encoding that year later fails.
        aDay = tempDay + DaysInMonth(aYear < 1 ? 1 : aYear, aMonth);
    }
}

void TkplCalModel::NextDay()
{
    // The validity check keeps navigation at the ends of the supported range from calling
    // SetCalendarDate, which would ignore an invalid value anyway.
    if (IsValidDayNumber(FDate + 1))
        SetCalendarDate(FDate + 1);
}

void TkplCalModel::PrevDay()
{
    if (IsValidDayNumber(FDate - 1))
        SetCalendarDate(FDate - 1);
}

void TkplCalModel::NextWeek()
{
    if (IsValidDayNumber(FDate + 7))
        SetCalendarDate(FDate + 7);
}

void TkplCalModel::PrevWeek()
{
    if (IsValidDayNumber(FDate - 7))
        SetCalendarDate(FDate - 7);
}

namespace {

// Steps by whole months by counting months from year 0. For 31 January 2024 plus 1: total = 2024 *
// 12 + 0 + 1, so ny = 2024 and nm = 2, and the day is clamped to 29. From January of year 1 minus
// 1, total = 11 gives ny = 0 and the step fails. The time of day is carried over.
bool stepMonths(double date, int months, double& result)
{
    int y, m, d;
    DecodeDate(date, y, m, d);
    int total = y * 12 + (m - 1) + months;
    int ny = floorDiv(total, 12);
    int nm = floorMod(total, 12) + 1;
    if (ny < 1 || ny > 9999)
        return false;
    if (d > DaysInMonth(ny, nm))
        d = DaysInMonth(ny, nm);
    if (!TryEncodeDate(ny, nm, d, result))
        return false;
    result += TimeOf(date);
    return true;
}

} // namespace

void TkplCalModel::NextMonth()
{
    double r;
    if (stepMonths(FDate, 1, r))
        SetCalendarDate(r);
}

void TkplCalModel::PrevMonth()
{
    double r;
    if (stepMonths(FDate, -1, r))
        SetCalendarDate(r);
}

void TkplCalModel::NextYear()
{
    double r;
    if (stepMonths(FDate, 12, r))
        SetCalendarDate(r);
}

void TkplCalModel::PrevYear()
{
    double r;
    if (stepMonths(FDate, -12, r))
        SetCalendarDate(r);
}

void TkplCalModel::AddHighlightDate(double d, std::uint32_t c, TCalFontStyles s, int p, int b)
{
    // At most one mark is kept per day: an existing mark with the same or higher priority wins and
    // the new one is dropped, while a lower one is removed and the new mark appended at the end.
    for (auto it = FHighlightDates.begin(); it != FHighlightDates.end(); ++it) {
        if (SameDate((*it)->d, d)) {
            if ((*it)->p >= p)
                return;
            FHighlightDates.erase(it);
            // The break is needed because erase invalidates the iterator.
            break;
        }
    }
    auto mark = std::make_unique<TDateWithColor>();
    // Only the day part is stored, so SameDate comparisons do not depend on the time passed in.
    mark->d = DateOf(d);
    mark->c = c;
    mark->s = s;
    mark->p = p;
    mark->b = b;
    FHighlightDates.push_back(std::move(mark));
    Repaint();
}

const TDateWithColor* TkplCalModel::DateIsInHighlightList(double d) const
{
    // Linear search; AddHighlightDate keeps one mark per day, so the first match is the only one.
    for (const auto& mark : FHighlightDates)
        if (SameDate(mark->d, d))
            return mark.get();
    return nullptr;
}

void TkplCalModel::ClearHighlightDates()
{
    FHighlightDates.clear();
    Repaint();
}

void TkplCalModel::SetShowOtherDates(bool v)
{
    if (v == FShowOtherDates)
        return;
    FShowOtherDates = v;
    Repaint();
}

void TkplCalModel::SetEmphasizeDay(bool v)
{
    if (v == FEmphasizeDay)
        return;
    FEmphasizeDay = v;
    Repaint();
}

bool TkplCalModel::CanSelectCell(int aCol, int aRow) const
{
    // Both indices must be in 0..6. Other-month cells qualify only while FShowOtherDates is set.
    if (aCol < 0 || aCol > 6 || aRow < 0 || aRow > 6)
        return false;
    int day;
    return IsDayNum(aCol, aRow, day) || FShowOtherDates;
}

bool TkplCalModel::ClickCell(int aCol, int aRow)
{
    if (!CanSelectCell(aCol, aRow))
        return false;
    // FCol and FRow are set first but recomputed from the new date by UpdateCalendar below, which
    // also repaints when the date did not change.
    FCol = aCol;
    FRow = aRow;
    int day;
    if (IsDayNum(aCol, aRow, day)) {
        // A day equal to the current one is ignored by SetDateElement, so clicking the selected
        // cell fires no OnChange.
        SetDateElement(3, day);
    } else {
        int y = 0, m = 0, d = 0;
        // If the neighbouring month lies outside years 1..9999, SetDateYMD's encoding fails and
        // the date stays.
        DecodeOtherMonth(day, y, d, m);
        SetDateYMD(y, m, d);
    }
    UpdateCalendar();
    return true;
}

bool TkplCalModel::KeyDown(TCalKey key, bool ctrlOnly)
{
    int y, m, d;
    DecodeDate(FDate, y, m, d);
    switch (key) {
    case TCalKey::PageUp:
        ctrlOnly ? PrevYear() : PrevMonth();
        return true;
    case TCalKey::PageDown:
        ctrlOnly ? NextYear() : NextMonth();
        return true;
    case TCalKey::Home:
        // Home goes to the first of the month, Ctrl+Home to 1 January; End and Ctrl+End likewise
        // go to the month's or the year's last day.
        ctrlOnly ? SetDateYMD(y, 1, 1) : SetDateYMD(y, m, 1);
        return true;
    case TCalKey::End:
        ctrlOnly ? SetDateYMD(y, 12, 31) : SetDateYMD(y, m, DaysInMonth(y, m));
        return true;
    case TCalKey::Left:
        if (ctrlOnly)
            return ClickCell(0, FRow);
        PrevDay();
        return true;
    case TCalKey::Right:
        if (ctrlOnly)
            return ClickCell(6, FRow);
        NextDay();
        return true;
    case TCalKey::Space:
        if (ctrlOnly)
            return false;
        NextDay();
        return true;
    case TCalKey::Up:
        if (ctrlOnly)
            return false;
        PrevWeek();
        return true;
    case TCalKey::Down:
        if (ctrlOnly)
            return false;
        NextWeek();
        return true;
    case TCalKey::Other:
        return false;
    }
    return false;
}

TCalCellLook TkplCalModel::CellLook(int aCol, int aRow, bool selectedFocused) const
{
    TCalCellLook look;
    if (aRow == 0) {
        // Row 0 shows the first two characters of the short day name; the model numbers days from
        // 1 for column 0.
        look.Text = ShortDayName(aCol + 1).substr(0, 2);
        return look;
    }
    int day;
    bool inMonth = IsDayNum(aCol, aRow, day);
    if (inMonth) {
        look.Text = std::to_string(day);
    } else if (FShowOtherDates) {
        int y = 0, m = 0, d = 0;
        DecodeOtherMonth(day, y, d, m);
        look.Text = std::to_string(d);
    }
    if (!inMonth) {
        look.Color = TCalTextColor::GrayText;
    } else if (selectedFocused && FEmphasizeDay) {
        look.Color = TCalTextColor::Yellow;
    } else {
        int y, m, d;
        DecodeDate(FDate, y, m, d);
        double cellDate = 0;
        const TDateWithColor* mark = nullptr;
        // The cell date is built from the shown month and the cell's day so it can be looked up
        // among the marks.
        if (TryEncodeDate(y, m, day, cellDate))
            mark = DateIsInHighlightList(cellDate);
        if (mark) {
            look.Color = TCalTextColor::Mark;
            look.MarkColor = mark->c;
            look.Style = mark->s;
            // Bracket kind 1 wraps the number in parentheses and 2 in square brackets; any other
            // value leaves it bare.
            if (mark->b == 1)
                look.Text = "(" + look.Text + ")";
            else if (mark->b == 2)
                look.Text = "[" + look.Text + "]";
        } else if (aCol == 0 || aCol == 6) {
            look.Color = TCalTextColor::Navy;
        }
    }
    return look;
}

void TkplCalModel::ComputeSizes(int width, int height, int gridLineWidth, bool singleBorder,
                                bool autoAdjust, std::array<int, 7>& colWidths,
                                std::array<int, 7>& rowHeights)
{
    // Six grid lines lie between seven cells, plus one pixel with a single border. E.g. width 150,
    // line width 1 and a single border: lines = 7, colW = 143 / 7 = 20, and 3 pixels are left
    // across.
    int lines = 6 * gridLineWidth + (singleBorder ? 1 : 0);
    int colW = std::max(0, (width - lines) / 7);
    int rowH = std::max(0, (height - lines) / 7);
    colWidths.fill(colW);
    rowHeights.fill(rowH);
    if (!autoAdjust)
        return;
    int leftAcross = width - lines - colW * 7;
    int leftDown = height - lines - rowH * 7;
    // The leftover is always below 7 after the division; it is negative when the size is smaller
    // than the lines, and then nothing is shared out. With 3 left, kColOrder[3] widens columns 6,
    // 3 and 0 by one pixel each.
    if (leftAcross > 0 && leftAcross <= 6)
        for (int i = 0; i < leftAcross; ++i)
            ++colWidths[kColOrder[leftAcross][i]];
    if (leftDown > 0 && leftDown <= 6)
        for (int i = 0; i < leftDown; ++i)
            ++rowHeights[kRowOrder[leftDown][i]];
}

} // namespace kpl
