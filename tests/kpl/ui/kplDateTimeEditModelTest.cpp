#include "kpl/ui/kplDateTimeEditModel.h"
#include "kpl/core/kplDate.h"

#include <gtest/gtest.h>

#include <string>

using namespace kpl;

namespace {

// Keys as one string: digits, '/', '-', '.', 'B' Backspace, 'E' Escape, 'R' Enter.
void type(TkplDateEditModel& m, const std::string& keys)
{
    for (char c : keys) {
        if (c >= '0' && c <= '9')
            m.KeyDigit(c);
        else if (c == '/' || c == '-' || c == '.')
            m.KeySeparator();
        else if (c == 'B')
            m.KeyBackspace();
        else if (c == 'E')
            m.KeyEscape();
        else if (c == 'R')
            m.KeyEnter();
    }
}

struct TKbCase
{
    const char* keys;
    const char* shown; // the edit's text afterwards
    const char* date;  // "yyyy-mm-dd" held afterwards, or "" for the start date unchanged
};

class DateEditKeys : public ::testing::TestWithParam<TKbCase>
{
};

TEST_P(DateEditKeys, TypedDigitsGiveTheDate)
{
    const TKbCase& c = GetParam();
    TkplDateEditModel m;
    const double start = EncodeDate(2012, 9, 1);
    m.SetDateNoChangeEvent(start);
    type(m, c.keys);
    EXPECT_EQ(m.Text(), c.shown);
    if (std::string(c.date).empty())
        EXPECT_EQ(m.Date(), start);
    else
        EXPECT_EQ(FormatDateTime("yyyy-mm-dd", m.Date()), c.date);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DateEditKeys,
    ::testing::Values(
        TKbCase{"11152012", "11/15/2012", "2012-11-15"}, // month, day, year in that order
        TKbCase{"1115201", "11/15/201", ""},             // the year is not complete yet
        TKbCase{"9", "9/", ""},                          // a month above 1 is complete
        TKbCase{"94", "9/4/", ""},                       // so is a day above 3
        TKbCase{"942013", "9/4/2013", "2013-09-04"},
        TKbCase{"1/5/2013", "1/5/2013", "2013-01-05"}, // separators end month and day early
        TKbCase{"1-5-2013", "1/5/2013", "2013-01-05"},
        TKbCase{"1/15R", "1/15/2012", "2012-01-15"},      // Enter: the year of the date held
        TKbCase{"11/15/13R", "11/15/2013", "2013-11-15"}, // a two-digit year is 20yy
        TKbCase{"1115E", "9/1/2012", ""},                 // Escape keeps the old date
        TKbCase{"1115B", "11/1", ""},                     // Backspace takes back a digit
        TKbCase{"11BB", "9/1/2012", ""},                  // ... back to nothing typed
        TKbCase{"1130B", "11/3", ""},                     // back from the year into the day
        TKbCase{"02302012", "9/1/2012", ""},              // 30 February: no date, old one kept
        TKbCase{"1R", "9/1/2012", ""},                    // no day: nothing taken
        TKbCase{"/", "9/1/2012", ""}));                   // a separator alone does nothing

TEST(DateEdit, NoneAndChangeEvents)
{
    TkplDateEditModel m;
    EXPECT_EQ(m.Date(), -1);
    EXPECT_EQ(m.Text(), "None");
    int changes = 0;
    m.OnDateChange.Set([&] { ++changes; }, &changes);

    m.SetDate(EncodeDate(2012, 11, 15));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(m.Text(), "11/15/2012");
    m.SetDate(EncodeDate(2012, 11, 15));
    EXPECT_EQ(changes, 1) << "the same value fires nothing";

    type(m, "11152012");
    EXPECT_EQ(changes, 1) << "typing the date it holds fires nothing";
    type(m, "11162012");
    EXPECT_EQ(changes, 2);

    m.SetDateNoChangeEvent(-1);
    EXPECT_EQ(m.Text(), "None");
    EXPECT_EQ(changes, 2);
    m.SetDate(EncodeDate(2012, 11, 15) + 0.75);
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn", m.Date()), "2012-11-15 00:00") << "a day, no time";
}

TEST(DateEdit, BufferModes)
{
    TCalKbBuffer b;
    EXPECT_TRUE(b.Empty());
    EXPECT_EQ(b.Mode(), TCalKbMode::kbMonth);
    b.Digit('1');
    EXPECT_EQ(b.Mode(), TCalKbMode::kbMonth) << "1 may still become 10, 11 or 12";
    b.Digit('1');
    EXPECT_EQ(b.Mode(), TCalKbMode::kbDay);
    b.Digit('3');
    EXPECT_EQ(b.Mode(), TCalKbMode::kbDay) << "3 may still become 30 or 31";
    b.Digit('0');
    EXPECT_EQ(b.Mode(), TCalKbMode::kbYear);
    EXPECT_FALSE(b.Digit('2'));
    EXPECT_FALSE(b.Digit('0'));
    EXPECT_FALSE(b.Digit('1'));
    EXPECT_TRUE(b.Digit('2'));
    double d = 0;
    ASSERT_TRUE(b.Result(1999, d));
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd", d), "2012-11-30");
    b.Clear();
    EXPECT_TRUE(b.Empty());
}

} // namespace
