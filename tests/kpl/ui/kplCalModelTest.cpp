/*
 * Tests TkplCalModel, the widget-free logic of a month calendar. It has 7 columns starting with
 * Sunday; row 0 carries day names, and rows from 1 down carry dates placed by MonthOffset. The
 * tests trace how CalendarDate, the cell grid, clicks, keys and the month and year steps keep each
 * other in step. They also cover how highlight marks with priorities change a cell's text and
 * colour, when OnChange fires, and how ComputeSizes shares spare pixels among the columns and
 * rows.
 */
#include "kpl/ui/kplCalModel.h"
#include "kpl/core/kplDate.h"

#include <string>

#include <gtest/gtest.h>

using namespace kpl;

namespace {

double D(int y, int m, int d)
{
    return EncodeDate(y, m, d);
}

// Formats a date as year-month-day text so that the expectations read plainly.
std::string Ymd(double dt)
{
    return FormatDateTime("yyyy-mm-dd", dt);
}

} // namespace

// ---- the month layout -------------------------------------------------------------------

struct LayoutCase
{
    int y, m;
    // MonthOffset as the model reports it. A day's cell follows d = day - offset, with column d %
    // 7 and row d / 7 + 1. For example, offset -5 puts 1 December 2012 at column 6, row 1, and the
    // 31st (d = 36) at column 1, row 6.
    int offset;
    // Expected column of the 1st, the month's last day, and the column and row of that last day.
    int firstCol, lastDay, lastCol, lastRow;
};

class CalLayout : public ::testing::TestWithParam<LayoutCase>
{
};

TEST_P(CalLayout, PlacesFirstAndLastDay)
{
    const auto& c = GetParam();
    TkplCalModel cal(D(c.y, c.m, 1));
    EXPECT_EQ(cal.MonthOffset(), c.offset);
    EXPECT_EQ(cal.CurCol(), c.firstCol);
    EXPECT_EQ(cal.CurRow(), 1);
    int day = 0;
    EXPECT_TRUE(cal.IsDayNum(c.firstCol, 1, day));
    EXPECT_EQ(day, 1);
    EXPECT_TRUE(cal.IsDayNum(c.lastCol, c.lastRow, day));
    EXPECT_EQ(day, c.lastDay);
    // Moving the date to the last day must move the current cell to where IsDayNum found that day.
    cal.SetCalendarDate(D(c.y, c.m, c.lastDay));
    EXPECT_EQ(cal.CurCol(), c.lastCol);
    EXPECT_EQ(cal.CurRow(), c.lastRow);
}

INSTANTIATE_TEST_SUITE_P(Months, CalLayout,
                         ::testing::Values(
                             // July 2012 starts on a Sunday.
                             LayoutCase{2012, 7, 1, 0, 31, 2, 5},
                             // December 2012 starts on a Saturday; 31 days reach row 6.
                             LayoutCase{2012, 12, -5, 6, 31, 1, 6},
                             // February 2015: Sunday start, exactly four rows.
                             LayoutCase{2015, 2, 1, 0, 28, 6, 4}));

TEST(CalModel, DayNameRowIsTheWeekBeforeRowOne)
{
    TkplCalModel cal(D(2012, 7, 15));
    // Row 0 holds the day names, with Sunday first.
    EXPECT_EQ(cal.CellLook(0, 0, false).Text, "Su");
    EXPECT_EQ(cal.CellLook(6, 0, false).Text, "Sa");
    // Row 0 can be clicked too: it stands for the week before row 1, so its cell gives the date
    // seven days earlier (4 July minus 7 is 27 June).
    ASSERT_TRUE(cal.CanSelectCell(3, 0));
    ASSERT_TRUE(cal.ClickCell(3, 0)); // row 1 col 3 is 4 July: the row above is 27 June
    EXPECT_EQ(Ymd(cal.CalendarDate()), "2012-06-27");
}

TEST(CalModel, OtherMonthCellsFollowShowOtherDates)
{
    TkplCalModel cal(D(2012, 9, 10)); // 1 Sept 2012 is a Saturday: row 1 col 0 is 26 August
    EXPECT_EQ(cal.CellLook(0, 1, false).Text, "26");
    // Days from a neighbouring month are drawn gray and can be clicked to jump there.
    EXPECT_EQ(cal.CellLook(0, 1, false).Color, TCalTextColor::GrayText);
    ASSERT_TRUE(cal.ClickCell(0, 1));
    EXPECT_EQ(Ymd(cal.CalendarDate()), "2012-08-26");

    // With other dates hidden, such cells show nothing and refuse selection. Row 0 holds only
    // August dates here (row 1 column 0 is 26 August, so row 0 column 2 is 21 August) and is
    // refused as well.
    cal.SetShowOtherDates(false);
    // Back to September, since the click above moved the date into August.
    cal.SetCalendarDate(D(2012, 9, 10));
    EXPECT_EQ(cal.CellLook(0, 1, false).Text, "");
    EXPECT_FALSE(cal.CanSelectCell(0, 1));
    EXPECT_FALSE(cal.CanSelectCell(2, 0));
    EXPECT_FALSE(cal.ClickCell(0, 1));
    EXPECT_EQ(Ymd(cal.CalendarDate()), "2012-09-10");
}

TEST(CalModel, ChangeEventOnlyForANewDate)
{
    TkplCalModel cal(D(2012, 9, 10));
    int changes = 0;
    cal.OnChange.Set([&] { ++changes; }, &changes);
    // Setting the date the model already holds fires nothing.
    cal.SetCalendarDate(D(2012, 9, 10));
    EXPECT_EQ(changes, 0);
    // The NoEvent setter changes the date without firing OnChange.
    cal.SetCalendarDateNoEvent(D(2012, 9, 11));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(cal.Day(), 11);
    cal.SetCalendarDate(D(2012, 9, 12));
    EXPECT_EQ(changes, 1);
    cal.SetDay(12);   // same element: nothing
    cal.SetMonth(13); // no such month: nothing
    cal.SetDay(31);   // September has 30 days: nothing
    cal.SetDay(0);
    EXPECT_EQ(changes, 1);
    // An unknown element index answers -1.
    EXPECT_EQ(cal.GetDateElement(4), -1);
}

struct StepCase
{
    const char* name;
    double start;
    // Pointer to the parameterless step method that is run once on the start date.
    void (TkplCalModel::*step)();
    const char* expected;
};

class CalSteps : public ::testing::TestWithParam<StepCase>
{
};

TEST_P(CalSteps, KeepsTheDayWhereItCan)
{
    TkplCalModel cal(GetParam().start);
    (cal.*GetParam().step)();
    EXPECT_EQ(Ymd(cal.CalendarDate()), GetParam().expected);
}

// A step that lands in a shorter month clamps the day to that month's last day, as 31 January to
// 29 February 2012, or 28 February in 2013.
INSTANTIATE_TEST_SUITE_P(
    Steps, CalSteps,
    ::testing::Values(
        StepCase{"JanToLeapFeb", D(2012, 1, 31), &TkplCalModel::NextMonth, "2012-02-29"},
        StepCase{"JanToFeb", D(2013, 1, 31), &TkplCalModel::NextMonth, "2013-02-28"},
        StepCase{"LeapDayNextYear", D(2012, 2, 29), &TkplCalModel::NextYear, "2013-02-28"},
        StepCase{"PrevMonthOverYear", D(2012, 1, 15), &TkplCalModel::PrevMonth, "2011-12-15"},
        StepCase{"PrevYear", D(2012, 3, 31), &TkplCalModel::PrevYear, "2011-03-31"},
        StepCase{"NextWeek", D(2012, 12, 28), &TkplCalModel::NextWeek, "2013-01-04"},
        StepCase{"PrevDay", D(2012, 3, 1), &TkplCalModel::PrevDay, "2012-02-29"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CalModel, YearChangeLowersLeapDay)
{
    TkplCalModel cal(D(2012, 2, 29));
    // SetYear clamps the day too: 29 February moved into 2013 becomes the 28th.
    cal.SetYear(2013);
    EXPECT_EQ(Ymd(cal.CalendarDate()), "2013-02-28");
    cal.SetCalendarDate(D(2012, 3, 31));
    // SetMonth clamps the same way: 31 March set to April gives the 30th.
    cal.SetMonth(4);
    EXPECT_EQ(Ymd(cal.CalendarDate()), "2012-04-30");
}

struct MarkCase
{
    int p1, p2;
    std::uint32_t expectedColour;
};

class CalMarks : public ::testing::TestWithParam<MarkCase>
{
};

TEST_P(CalMarks, HigherPriorityReplaces)
{
    TkplCalModel cal(D(2012, 9, 10));
    // Both marks fall on the same day, the first with a noon time added. The model keeps one entry
    // for that day.
    cal.AddHighlightDate(D(2012, 9, 15) + 0.5, 0x0000FF, cfsBold, GetParam().p1, 1);
    cal.AddHighlightDate(D(2012, 9, 15), 0xFF0000, 0, GetParam().p2, 2);
    ASSERT_EQ(cal.HighlightDates().size(), 1u);
    const TDateWithColor* mark = cal.DateIsInHighlightList(D(2012, 9, 15) + 0.75);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->c, GetParam().expectedColour);
    EXPECT_EQ(mark->d, D(2012, 9, 15)); // the time is dropped
}

// The second mark replaces the first only when its priority is strictly higher; on equal priority
// the first mark stays.
INSTANTIATE_TEST_SUITE_P(Priorities, CalMarks,
                         ::testing::Values(MarkCase{2, 1, 0x0000FF}, MarkCase{1, 2, 0xFF0000},
                                           MarkCase{1, 1, 0x0000FF}));

TEST(CalModel, CellLooks)
{
    TkplCalModel cal(D(2012, 9, 10));
    // The last argument chooses the decoration: 1 gives parentheses and 2 square brackets, as the
    // checks below show.
    cal.AddHighlightDate(D(2012, 9, 15), 0x0000FF, cfsBold, 1, 1); // a Saturday
    cal.AddHighlightDate(D(2012, 9, 19), 0x008000, 0, 1, 2);
    int col = 0, row = 0;
    // Day to cell with the layout rule: day 15 with offset -5 gives d = 20, so column 6, row 3.
    auto cellOf = [&](int day) {
        int d = day - cal.MonthOffset();
        col = d % 7;
        row = d / 7 + 1;
    };
    cellOf(15);
    TCalCellLook look = cal.CellLook(col, row, false);
    EXPECT_EQ(look.Text, "(15)");
    EXPECT_EQ(look.Color, TCalTextColor::Mark);
    EXPECT_EQ(look.Style, cfsBold);
    cellOf(19);
    EXPECT_EQ(cal.CellLook(col, row, false).Text, "[19]");
    cellOf(16);
    EXPECT_EQ(cal.CellLook(col, row, false).Color, TCalTextColor::Navy); // a Sunday
    cellOf(17);
    // A plain weekday with no mark.
    EXPECT_EQ(cal.CellLook(col, row, false).Color, TCalTextColor::Black);
    cellOf(10);
    // With true as the last argument, the selected day 10 is drawn Yellow; once emphasis is turned
    // off it is Black again.
    EXPECT_EQ(cal.CellLook(col, row, true).Color, TCalTextColor::Yellow);
    cal.SetEmphasizeDay(false);
    EXPECT_EQ(cal.CellLook(col, row, true).Color, TCalTextColor::Black);
}

TEST(CalModel, SharesLeftOverPixels)
{
    std::array<int, 7> cols{}, rows{};
    // 150 = 7 x 21 + 3, and the three spare column pixels go to columns 0, 3 and 6.
    TkplCalModel::ComputeSizes(150, 96, 0, false, true, cols, rows);
    EXPECT_EQ(cols, (std::array<int, 7>{22, 21, 21, 22, 21, 21, 22}));
    // 96 = 7 x 13 + 5: rows 1 to 5 get one more.
    EXPECT_EQ(rows, (std::array<int, 7>{13, 14, 14, 14, 14, 14, 13}));
    // With the fifth argument false, column 6 gets no spare pixel.
    TkplCalModel::ComputeSizes(150, 96, 0, false, false, cols, rows);
    EXPECT_EQ(cols[6], 21);
    // Grid lines and a single border come off first: 150 - 6 - 1 = 143 = 7 x 20 + 3.
    TkplCalModel::ComputeSizes(150, 96, 1, true, true, cols, rows);
    EXPECT_EQ(cols, (std::array<int, 7>{21, 20, 20, 21, 20, 20, 21}));
}

struct KeyCase
{
    const char* name;
    TCalKey key;
    bool ctrl;
    const char* expected;
};

class CalKeys : public ::testing::TestWithParam<KeyCase>
{
};

TEST_P(CalKeys, MoveTheDate)
{
    TkplCalModel cal(D(2012, 9, 12)); // a Wednesday
    EXPECT_TRUE(cal.KeyDown(GetParam().key, GetParam().ctrl));
    EXPECT_EQ(Ymd(cal.CalendarDate()), GetParam().expected);
}

// From Wednesday 12 September 2012, PageUp and PageDown step a month, or a year with Ctrl. Home
// and End go to the month's ends, or the year's with Ctrl. The arrows move a day or a week, Space
// acts like Right, and Ctrl with Left or Right jumps to that week's Sunday or Saturday.
INSTANTIATE_TEST_SUITE_P(
    Keys, CalKeys,
    ::testing::Values(KeyCase{"PageUp", TCalKey::PageUp, false, "2012-08-12"},
                      KeyCase{"CtrlPageUp", TCalKey::PageUp, true, "2011-09-12"},
                      KeyCase{"PageDown", TCalKey::PageDown, false, "2012-10-12"},
                      KeyCase{"CtrlPageDown", TCalKey::PageDown, true, "2013-09-12"},
                      KeyCase{"Home", TCalKey::Home, false, "2012-09-01"},
                      KeyCase{"CtrlHome", TCalKey::Home, true, "2012-01-01"},
                      KeyCase{"End", TCalKey::End, false, "2012-09-30"},
                      KeyCase{"CtrlEnd", TCalKey::End, true, "2012-12-31"},
                      KeyCase{"Left", TCalKey::Left, false, "2012-09-11"},
                      KeyCase{"Right", TCalKey::Right, false, "2012-09-13"},
                      KeyCase{"Space", TCalKey::Space, false, "2012-09-13"},
                      KeyCase{"Up", TCalKey::Up, false, "2012-09-05"},
                      KeyCase{"Down", TCalKey::Down, false, "2012-09-19"},
                      KeyCase{"CtrlLeftToSunday", TCalKey::Left, true, "2012-09-09"},
                      KeyCase{"CtrlRightToSaturday", TCalKey::Right, true, "2012-09-15"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CalModel, OtherKeysAreNotHandled)
{
    TkplCalModel cal(D(2012, 9, 12));
    EXPECT_FALSE(cal.KeyDown(TCalKey::Other, false));
    // Ctrl with Up is not handled, and the date stays unchanged.
    EXPECT_FALSE(cal.KeyDown(TCalKey::Up, true));
    EXPECT_EQ(Ymd(cal.CalendarDate()), "2012-09-12");
}
