/*
 * Tests the date and time library built on day numbers: doubles whose whole part counts days from
 * day 0 and whose fraction is the time of day. Parametrised tables cover encoding and decoding
 * with ISO weekdays, the Sunday that ends an ISO week, month stepping and FormatDateTime patterns.
 * Single tests cover invalid input, flooring, time parts, validity, parsing and the clock. Under
 * TScopedRecordingHooks, the clock reads from the hook.
 */
#include "kpl/core/kplDate.h"

#include "kpl/core/kplLib.h"
#include "support/RecordingHooks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

using namespace kpl;

namespace {

struct DateCase
{
    int y, m, d;
    double day;
    int isoWeekday;
};

class DayNumberTest : public ::testing::TestWithParam<DateCase>
{
};

TEST_P(DayNumberTest, EncodeDecodeWeekday)
{
    const auto& c = GetParam();
    // EncodeDate returns a whole day number, so the comparison is exact.
    EXPECT_EQ(EncodeDate(c.y, c.m, c.d), c.day);
    int y, m, d;
    // The fraction is the time also before the epoch: -28.75 is day -28 at 18:00.
    const double sign = c.day < 0 ? -1 : 1;
    DecodeDate(c.day + sign * 0.75, y, m, d);
    EXPECT_EQ(y, c.y);
    EXPECT_EQ(m, c.m);
    EXPECT_EQ(d, c.d);
    EXPECT_EQ(DayOfTheWeek(c.day), c.isoWeekday);
    // Almost a full day later the weekday is unchanged, so DayOfTheWeek uses the day part only.
    EXPECT_EQ(DayOfTheWeek(c.day + sign * 0.99), c.isoWeekday);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DayNumberTest,
    ::testing::Values(DateCase{1899, 12, 30, 0, 6}, DateCase{1899, 12, 31, 1, 7},
                      DateCase{1900, 1, 1, 2, 1}, DateCase{1900, 3, 1, 61, 4},
                      DateCase{2000, 2, 29, 36585, 2}, DateCase{2012, 9, 1, 41153, 6},
                      DateCase{2012, 9, 2, 41154, 7}, DateCase{2013, 1, 7, 41281, 1},
                      DateCase{4000, 1, 1, 767011, 6}, DateCase{1899, 12, 1, -29, 5}));

TEST(DateTest, InvalidDatesThrowOrFail)
{
    // Impossible dates throw from EncodeDate, year 0 included.
    EXPECT_THROW(EncodeDate(2013, 2, 29), std::invalid_argument);
    EXPECT_THROW(EncodeDate(2012, 13, 1), std::invalid_argument);
    EXPECT_THROW(EncodeDate(0, 1, 1), std::invalid_argument);
    double r = 123;
    // TryEncodeDate reports failure and leaves its output unchanged.
    EXPECT_FALSE(TryEncodeDate(2012, 4, 31, r));
    EXPECT_EQ(r, 123);
    EXPECT_THROW(EncodeTime(24, 0, 0), std::invalid_argument);
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_EQ(DaysInMonth(2012, 2), 29);
    // Month 13 gives 0 days instead of throwing.
    EXPECT_EQ(DaysInMonth(2012, 13), 0);
}

// FloorDay is std::floor for every kind of day number, before 1899 and the far limits too.
TEST(DateTest, FloorDayIsFloor)
{
    const double inf = std::numeric_limits<double>::infinity();
    // The half-values near 1e15 and 3e15 are still exact in a double, so a fraction remains to be
    // floored there; the infinities must come back unchanged.
    for (double d : {41153.0, 41153.75, 0.25, 0.0, -0.25, -1.0, -1.5, -693593.9, 1e15 - 0.5,
                     -1e15 + 0.5, 3e15 + 0.5, 1e300, -1e300, inf, -inf})
        EXPECT_EQ(FloorDay(d), std::floor(d)) << d;
    // NaN comes back as NaN, and because it never equals itself it is checked with isnan.
    EXPECT_TRUE(std::isnan(FloorDay(std::numeric_limits<double>::quiet_NaN())));
}

TEST(DateTest, TimeFractions)
{
    const double t = EncodeTime(15, 30, 0);
    EXPECT_DOUBLE_EQ(t, 15.5 / 24);
    const double dt = EncodeDate(2012, 9, 1) + t;
    EXPECT_EQ(DateOf(dt), 41153);
    // The time is compared to a tolerance because removing the day part loses low bits.
    EXPECT_NEAR(TimeOf(dt), t, 1e-9);
    int h, n, s, ms;
    DecodeTime(dt, h, n, s, ms);
    EXPECT_EQ(h, 15);
    EXPECT_EQ(n, 30);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(ms, 0);
    // 23:59:59.999 does not roll into the next hour by rounding.
    DecodeTime(EncodeTime(23, 59, 59, 999), h, n, s, ms);
    EXPECT_EQ(h, 23);
    EXPECT_EQ(ms, 999);
    // A quarter of a day is 6 hours.
    EXPECT_EQ(HourOf(41153.25), 6);
    EXPECT_EQ(MinuteOf(41153 + EncodeTime(7, 45, 0)), 45);
}

struct SundayCase
{
    double date;
    double sunday;
};

class SundayAfterTest : public ::testing::TestWithParam<SundayCase>
{
};

TEST_P(SundayAfterTest, EndOfIsoWeek)
{
    // SundayAfterDate returns the whole day number of the Sunday ending the ISO week, and a Sunday
    // at any time of day maps to itself.
    EXPECT_EQ(SundayAfterDate(GetParam().date), GetParam().sunday);
}

// 41153 = Sat 1 Sept 2012; 41154 = Sun 2 Sept; 41155 = Mon 3 Sept.
INSTANTIATE_TEST_SUITE_P(Table, SundayAfterTest,
                         ::testing::Values(SundayCase{41153, 41154}, SundayCase{41153.8, 41154},
                                           SundayCase{41154, 41154}, SundayCase{41154.5, 41154},
                                           SundayCase{41155, 41161}, SundayCase{41160, 41161}));

struct IncMonthCase
{
    int y, m, d, months;
    int ey, em, ed;
};

class IncMonthTest : public ::testing::TestWithParam<IncMonthCase>
{
};

TEST_P(IncMonthTest, CutsToMonthEnd)
{
    const auto& c = GetParam();
    // A quarter-day time is added to show that IncMonth keeps the time of day while it moves the
    // date.
    const double r = IncMonth(EncodeDate(c.y, c.m, c.d) + 0.25, c.months);
    EXPECT_EQ(DateOf(r), EncodeDate(c.ey, c.em, c.ed));
    EXPECT_DOUBLE_EQ(TimeOf(r), 0.25);
}

// A day past the target month's end is cut to that month's last day, counting leap years; negative
// counts cross years, so -13 months from month 1 of 2012 lands in month 12 of 2010.
INSTANTIATE_TEST_SUITE_P(Table, IncMonthTest,
                         ::testing::Values(IncMonthCase{2012, 1, 31, 1, 2012, 2, 29},
                                           IncMonthCase{2013, 1, 31, 1, 2013, 2, 28},
                                           IncMonthCase{2012, 12, 15, 1, 2013, 1, 15},
                                           IncMonthCase{2012, 3, 31, -1, 2012, 2, 29},
                                           IncMonthCase{2012, 1, 15, -13, 2010, 12, 15},
                                           IncMonthCase{2012, 9, 1, 0, 2012, 9, 1}));

struct FormatCase
{
    const char* pattern;
    double dt;
    const char* expected;
};

class FormatDateTimeTest : public ::testing::TestWithParam<FormatCase>
{
};

TEST_P(FormatDateTimeTest, Patterns)
{
    EXPECT_EQ(FormatDateTime(GetParam().pattern, GetParam().dt), GetParam().expected);
}

// 41153 = Saturday 1 September 2012.
const double kSat = 41153;
// 09:05 is 9 * 60 + 5 = 545 of the 1440 minutes in a day.
const double k1530 = 15.5 / 24;
const double k0905 = (9 * 60 + 5) / 1440.0;

// After h, m means minutes. Quoted text is copied literally even when it spells AM/PM, so the hour
// then stays 24-hour. ddddd, dddddd and t give the short date, long date and short time, and day
// -1 formats as an empty string.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatDateTimeTest,
    ::testing::Values(
        FormatCase{"mmm d", kSat, "Sep 1"}, FormatCase{"dddd", kSat, "Saturday"},
        FormatCase{"ddd", kSat, "Sat"}, FormatCase{"m/d/yyyy", kSat, "9/1/2012"},
        FormatCase{"mm/dd/yy", kSat, "09/01/12"}, FormatCase{"mmm d, yyyy", kSat, "Sep 1, 2012"},
        FormatCase{"ddd - mmm d, yyyy", kSat, "Sat - Sep 1, 2012"},
        FormatCase{"mmmm yyyy", kSat, "September 2012"},
        FormatCase{"mmmm yy", kSat, "September 12"}, FormatCase{"yyyy", kSat, "2012"},
        FormatCase{"h:nn AM/PM", kSat + k1530, "3:30 PM"},
        FormatCase{"h:nn AM/PM", kSat + k0905, "9:05 AM"},
        FormatCase{"h:nn AM/PM", kSat, "12:00 AM"},
        FormatCase{"h:nn AM/PM", kSat + 0.5, "12:00 PM"},
        FormatCase{"h:nnam/pm", kSat + k1530, "3:30pm"},
        FormatCase{"h:nna/p", kSat + k0905, "9:05a"}, FormatCase{"hh:nn", kSat + k1530, "15:30"},
        FormatCase{"h:mm", kSat + k0905, "9:05"}, // m after h is minutes
        FormatCase{"nn", kSat + k0905, "05"},
        FormatCase{"yyyymmddhhnnss", kSat + k1530 + 7 / 86400.0, "20120901153007"},
        FormatCase{"'Week of' mmm d", kSat, "Week of Sep 1"}, FormatCase{"ddddd", kSat, "9/1/2012"},
        FormatCase{"dddddd", kSat, "Saturday, September 1, 2012"},
        FormatCase{"t", kSat + k1530, "3:30 PM"}, FormatCase{"mmm d", -1, ""},
        FormatCase{"h:nn 'AM/PM'", kSat + k1530, "15:30 AM/PM"}));

TEST(DateTest, ValidityAndParsing)
{
    EXPECT_TRUE(IsValidDayNumber(41153.5));
    EXPECT_TRUE(IsValidDayNumber(-1)); // a real day (29 Dec 1899); "none" is the caller's rule
    // 1e9 lies outside the valid range, and NaN is never valid.
    EXPECT_FALSE(IsValidDayNumber(1e9));
    EXPECT_FALSE(IsValidDayNumber(std::numeric_limits<double>::quiet_NaN()));
    double r = 0;
    EXPECT_TRUE(TryStrToDate("9/1/2012", r));
    EXPECT_EQ(r, 41153);
    EXPECT_TRUE(TryStrToDate("2012-09-01", r));
    EXPECT_EQ(r, 41153);
    EXPECT_FALSE(TryStrToDate("2/30/2012", r));
    // A date needs all three parts with one kind of separator, so mixing / and - fails.
    EXPECT_FALSE(TryStrToDate("9/1", r));
    EXPECT_FALSE(TryStrToDate("a/b/c", r));
    EXPECT_FALSE(TryStrToDate("9/1-2012", r));
    EXPECT_EQ(DateToStr(41153), "9/1/2012");
    // DayOfWeek numbers this Saturday 7 where DayOfTheWeek gives 6, so the two scales differ.
    EXPECT_EQ(DayOfWeek(41153), 7);
    // Fractions are dropped: 41153.9 against 41150.0 is 3 whole days.
    EXPECT_EQ(DaysBetween(41153.9, 41150.0), 3);
    EXPECT_TRUE(SameDate(41153.1, 41153.9));
    EXPECT_EQ(LongMonthName(13), "");
}

TEST(DateTest, ClockComesFromHook)
{
    zlv::test::TScopedRecordingHooks hooks;
    // The recording hooks' clock starts at 41153.5, and Today drops the fraction.
    EXPECT_EQ(Now(), 41153.5);
    EXPECT_EQ(Today(), 41153);
    hooks->SetNow(41200.75);
    EXPECT_EQ(Today(), 41200);
}

} // namespace
