#include "kpl/ui/kplDateTimeEditModel.h"
#include "kpl/core/kplDate.h"

#include <string>

#include <gtest/gtest.h>

using namespace kpl;

namespace {

std::string Hm(double t)
{
    return FormatDateTime("hh:nn", t);
}

} // namespace

// ---- time edit model ----------------------------------------------------------------------

TEST(TimeEditModel, TextAndEvents)
{
    TkplTimeEditModel m;
    int changes = 0;
    m.OnTimeChange = [&] { ++changes; };
    m.SetTime(EncodeTime(19, 30, 0, 0));
    EXPECT_EQ(m.Text(), "7:30pm");
    EXPECT_EQ(changes, 1);
    m.SetTime(EncodeTime(19, 30, 0, 0));
    EXPECT_EQ(changes, 1);
    m.SetTime(EncodeTime(0, 5, 0, 0));
    EXPECT_EQ(m.Text(), "12:05am");
    m.SetTime(-1);
    EXPECT_EQ(m.Text(), "None");
    EXPECT_EQ(changes, 3);
    m.SetTimeNoChangeEvent(EncodeTime(12, 0, 0, 0));
    EXPECT_EQ(m.Text(), "12:00pm");
    EXPECT_EQ(changes, 3);
    m.SetRangeHour(30);
    m.SetRangeMin(-4);
    EXPECT_EQ(m.RangeHour(), 23);
    EXPECT_EQ(m.RangeMin(), 0);
}

struct ExitCase
{
    const char* text;
    const char* expected; // "none" for -1
};

class TimeEditExit : public ::testing::TestWithParam<ExitCase>
{
};

TEST_P(TimeEditExit, ReadsTheTypedTime)
{
    TkplTimeEditModel m;
    m.SetTime(EncodeTime(13, 0, 0, 0));
    int changes = 0;
    m.OnTimeChange = [&] { ++changes; };
    m.Exit(GetParam().text);
    std::string got = m.Time() < 0 ? "none" : Hm(m.Time());
    EXPECT_EQ(got, GetParam().expected);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(m.Text(), "1:00pm"); // the text is not rewritten
}

INSTANTIATE_TEST_SUITE_P(Texts, TimeEditExit,
                         ::testing::Values(ExitCase{"7:30pm", "19:30"},
                                           ExitCase{"7:30 AM", "07:30"},
                                           ExitCase{"12:15am", "00:15"}, ExitCase{"18:45", "18:45"},
                                           ExitCase{"8p", "20:00"}, ExitCase{"", "none"},
                                           ExitCase{"  none ", "none"}, ExitCase{"NONE", "none"},
                                           ExitCase{"soon", "13:00"}, ExitCase{"25:00", "13:00"},
                                           ExitCase{"13:00pm", "13:00"}));
