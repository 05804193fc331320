/*
 * Tests TkplClockPopModel, the logic behind a clock-face time picker. It starts from a target hour
 * and minute and an optional time (-1 for none), and rounds that time to five minutes. A first
 * dial click sets the hour and switches to minute mode; a second click sets the minutes and
 * switches back. While guessing, the model places the hour in the twelve hours from the target
 * onwards, until the AM/PM toggle or some keys end the guessing.
 */
#include "kpl/ui/kplClockPopModel.h"
#include "kpl/core/kplDate.h"

#include <string>

#include <gtest/gtest.h>

using namespace kpl;

namespace {

std::string Hm(double t)
{
    return FormatDateTime("hh:nn", t);
}

// The point of the number `value` on the ring the model clicks in its current mode.
TClockPoint spotOf(const TkplClockPopModel& m, int value)
{
    // hmNum holds the dial numbers, row 0 for hours and row 1 for minutes. The index of the value
    // is the dial position that Mousespot takes.
    const int set = m.Mode() == hmHour ? 0 : 1;
    for (int k = 0; k < 12; ++k)
        if (hmNum[set][k] == value)
            return m.Mousespot(m.Mode(), k);
    // A value that is not on the dial gives a default point.
    return {};
}

void click(TkplClockPopModel& m, int value)
{
    TClockPoint p = spotOf(m, value);
    m.MouseDown(p.x, p.y);
}

} // namespace

// ---- the model --------------------------------------------------------------------------

struct StartCase
{
    int h, m;
    const char* hour;
    const char* minute;
    const char* ampm;
};

class ClockStart : public ::testing::TestWithParam<StartCase>
{
};

TEST_P(ClockStart, RoundsToFiveMinutes)
{
    TkplClockPopModel m;
    m.Start(10, 30, EncodeTime(GetParam().h, GetParam().m, 0, 0));
    EXPECT_EQ(m.HourCaption(), GetParam().hour);
    EXPECT_EQ(m.MinCaption(), GetParam().minute);
    EXPECT_EQ(m.AMPMCaption(), GetParam().ampm);
}

// 14:33 rounds to 2:35 pm, 11:58 rounds across the hour to 12:00 pm, 23:58 wraps to 12:00 am, and
// 12:58 becomes 1:00 pm.
INSTANTIATE_TEST_SUITE_P(
    Times, ClockStart,
    ::testing::Values(StartCase{14, 33, "2", "35", "pm"}, StartCase{11, 58, "12", "00", "pm"},
                      StartCase{23, 58, "12", "00", "am"}, StartCase{12, 1, "12", "00", "pm"},
                      StartCase{0, 2, "12", "00", "am"}, StartCase{12, 58, "1", "00", "pm"}));

TEST(ClockModel, NoTimeOpensAtNoon)
{
    TkplClockPopModel m;
    // With no time, the picker opens at 12:00 PM.
    m.Start(7, 0, -1);
    EXPECT_EQ(Hm(m.GetAdjustedTime()), "12:00");
    EXPECT_FALSE(m.IsAM());
}

TEST(ClockModel, DialGeometry)
{
    TkplClockPopModel m;
    // In a 125 x 125 box, the hour ring has radius 50 and the minute ring 31, both centred at 62.
    // Position 0 sits at the top (62, 12) and position 3 at the right (112, 62).
    m.InitializeNumPoints(125, 125);
    EXPECT_EQ(m.Radius(hmHour), 50);
    EXPECT_EQ(m.Radius(hmMinute), 31);
    EXPECT_EQ(m.Mousespot(hmHour, 0).x, 62); // 12 at the top
    EXPECT_EQ(m.Mousespot(hmHour, 0).y, 12);
    EXPECT_EQ(m.Mousespot(hmHour, 3).x, 112); // 3 at the right
    EXPECT_EQ(m.Mousespot(hmHour, 3).y, 62);
}

struct ClickCase
{
    int hour, minute;
    const char* expected;
};

class ClockClicks : public ::testing::TestWithParam<ClickCase>
{
};

TEST_P(ClockClicks, GuessHalfOfTheDayFromTheTarget)
{
    TkplClockPopModel m;
    m.Start(10, 30, -1);
    click(m, GetParam().hour);
    EXPECT_EQ(m.Mode(), hmMinute);
    click(m, GetParam().minute);
    EXPECT_EQ(m.Mode(), hmHour);
    EXPECT_EQ(Hm(m.GetAdjustedTime()), GetParam().expected);
}

// From the 10:30 target, 9:00 and 10:15 come before it and move to the evening, while 11:00, 12:30
// and 10:45 stay as they are.
INSTANTIATE_TEST_SUITE_P(Target1030, ClockClicks,
                         ::testing::Values(ClickCase{9, 0, "21:00"}, ClickCase{11, 0, "11:00"},
                                           ClickCase{10, 15, "22:15"}, ClickCase{12, 30, "12:30"},
                                           ClickCase{10, 45, "10:45"}));

TEST(ClockModel, TargetRangePastMidnight)
{
    // From 20:00 on: a click on 1 means one in the night, not one in the afternoon.
    TkplClockPopModel m;
    m.Start(20, 0, -1);
    click(m, 1);
    click(m, 0);
    EXPECT_EQ(Hm(m.GetAdjustedTime()), "01:00");
    // The minute click returned the model to hour mode. Counting from 20:00 on, a click on 9 can
    // only mean 21:00.
    click(m, 9);
    EXPECT_EQ(Hm(m.GetAdjustedTime()), "21:00");
}

TEST(ClockModel, AmPmButtonEndsGuessingLettersDoNot)
{
    TkplClockPopModel m;
    m.Start(10, 30, -1);
    // A typed 'a' sets AM but keeps guessing, so the next click can still flip it.
    m.KeyChar('a');
    EXPECT_TRUE(m.IsAM());
    EXPECT_TRUE(m.Guessing());
    click(m, 9); // 9 AM is before 10:30: flips to PM
    EXPECT_FALSE(m.IsAM());

    m.Start(10, 30, -1);
    m.ToggleAMPM(); // now AM, guessing over
    EXPECT_FALSE(m.Guessing());
    click(m, 9);
    EXPECT_TRUE(m.IsAM());

    m.Start(10, 30, -1);
    // '+' ends the guessing and, from the noon start, leaves AM set.
    m.KeyChar('+');
    EXPECT_FALSE(m.Guessing());
    EXPECT_TRUE(m.IsAM());
}

struct TypeCase
{
    const char* keys;
    int hour, minute;
    THourMin mode;
};

class ClockTyping : public ::testing::TestWithParam<TypeCase>
{
};

TEST_P(ClockTyping, Digits)
{
    TkplClockPopModel m;
    m.Start(7, 0, EncodeTime(15, 0, 0, 0));
    for (const char* k = GetParam().keys; *k; ++k)
        m.KeyChar(*k);
    EXPECT_EQ(m.Hour(), GetParam().hour) << GetParam().keys;
    EXPECT_EQ(m.Minute(), GetParam().minute) << GetParam().keys;
    EXPECT_EQ(m.Mode(), GetParam().mode) << GetParam().keys;
}

// All cases start from 15:00. '17' gives 1:07 because 17 is not a dial hour, '83' gives 8:30 with
// minute mode left open, '1:' moves on to the minutes, and 'x' changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Keys, ClockTyping,
    ::testing::Values(TypeCase{"9:30", 9, 30, hmHour}, TypeCase{"1015", 10, 15, hmHour},
                      TypeCase{"12", 12, 0, hmMinute}, TypeCase{"17", 1, 7, hmHour},
                      TypeCase{"135", 1, 35, hmHour}, TypeCase{"1", 1, 0, hmHour},
                      TypeCase{"805", 8, 5, hmHour}, TypeCase{"83", 8, 30, hmMinute},
                      TypeCase{"1:", 1, 0, hmMinute}, TypeCase{"x", 3, 0, hmHour}));

TEST(ClockModel, LettersSetTheHalfOfTheDay)
{
    TkplClockPopModel m;
    m.Start(7, 0, EncodeTime(9, 0, 0, 0));
    // The letters set the half of the day directly, in either case.
    m.KeyChar('p');
    EXPECT_EQ(Hm(m.GetAdjustedTime()), "21:00");
    m.KeyChar('A');
    EXPECT_EQ(Hm(m.GetAdjustedTime()), "09:00");
}
