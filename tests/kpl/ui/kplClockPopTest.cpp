#include "kpl/ui/kplClockPop.h"
#include "kpl/core/kplDate.h"
#include "kpl/ui/kplClockPopModel.h"
#include "kpl/ui/kplDateTimeEdit.h"
#include "kpl/ui/kplDateTimeEditModel.h"
#include "support/QtTestSupport.h"
#include "support/RecordingHooks.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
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
    const int set = m.Mode() == hmHour ? 0 : 1;
    for (int k = 0; k < 12; ++k)
        if (hmNum[set][k] == value)
            return m.Mousespot(m.Mode(), k);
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

INSTANTIATE_TEST_SUITE_P(
    Times, ClockStart,
    ::testing::Values(StartCase{14, 33, "2", "35", "pm"}, StartCase{11, 58, "12", "00", "pm"},
                      StartCase{23, 58, "12", "00", "am"}, StartCase{12, 1, "12", "00", "pm"},
                      StartCase{0, 2, "12", "00", "am"}, StartCase{12, 58, "1", "00", "pm"}));

TEST(ClockModel, NoTimeOpensAtNoon)
{
    TkplClockPopModel m;
    m.Start(7, 0, -1);
    EXPECT_EQ(Hm(m.GetAdjustedTime()), "12:00");
    EXPECT_FALSE(m.IsAM());
}

TEST(ClockModel, DialGeometry)
{
    TkplClockPopModel m;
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
    click(m, 9);
    EXPECT_EQ(Hm(m.GetAdjustedTime()), "21:00");
}

TEST(ClockModel, AmPmButtonEndsGuessingLettersDoNot)
{
    TkplClockPopModel m;
    m.Start(10, 30, -1);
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
    m.KeyChar('p');
    EXPECT_EQ(Hm(m.GetAdjustedTime()), "21:00");
    m.KeyChar('A');
    EXPECT_EQ(Hm(m.GetAdjustedTime()), "09:00");
}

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

// ---- the widgets ------------------------------------------------------------------------

class ClockWidget : public ::testing::Test
{
protected:
    void SetUp() override { zlv::test::qtApp(); }
    zlv::test::TScopedRecordingHooks hooks;
};

TEST_F(ClockWidget, FormTakesKeysAndClicks)
{
    TkplClockPopForm form(false);
    form.Model().Start(10, 30, -1);
    form.DoButtonLabels();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.bHour->text(), "12");
    EXPECT_EQ(form.bMin->text(), "00");
    EXPECT_EQ(form.bAMPM->text(), "pm");
    EXPECT_FALSE(form.XButton->isVisible());
    QTest::keyClicks(&form, "9:30");
    EXPECT_EQ(form.bHour->text(), "9");
    EXPECT_EQ(form.bMin->text(), "30");
    QTest::mouseClick(form.bAMPM, Qt::LeftButton);
    EXPECT_EQ(form.bAMPM->text(), "am");
    EXPECT_FALSE(form.Model().Guessing());

    // Dial: 4 o'clock in hour mode.
    TClockPoint p = form.Model().Mousespot(hmHour, 4);
    QTest::mouseClick(form.ClockPaintBox, Qt::LeftButton, {}, QPoint(p.x, p.y));
    EXPECT_EQ(form.bHour->text(), "4");
    EXPECT_EQ(form.Model().Mode(), hmMinute);
    QTest::mouseClick(form.bHour, Qt::LeftButton);
    EXPECT_EQ(form.Model().Mode(), hmHour);
    zlv::test::saveScreenshot(&form, "kplClockPop");
    QImage big = form.grab().toImage().scaled(form.width() * 3, form.height() * 3);
    big.save(QString::fromStdString(
        (zlv::test::binaryDir() / "screens" / "kplClockPopX3.png").string()));
}

TEST_F(ClockWidget, GetTimeOkAndCancel)
{
    zlv::test::whenModalOpens([](QWidget* w) {
        QTest::keyClicks(w, "7:45");
        QTest::keyClick(w, Qt::Key_Return);
    });
    double t = ClockPopGetTime(nullptr, 10, 30, -1);
    EXPECT_EQ(Hm(t), "19:45");

    zlv::test::whenModalOpens([](QWidget* w) {
        QTest::keyClicks(w, "3");
        QTest::keyClick(w, Qt::Key_Escape);
    });
    EXPECT_EQ(ClockPopGetTime(nullptr, 10, 30, -1), -1);
}

TEST_F(ClockWidget, TimeEditButtonAndDoubleClick)
{
    QWidget host;
    host.resize(200, 60);
    auto* edit = new TTimeEdit(&host);
    edit->move(10, 10);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    EXPECT_EQ(edit->width(), 130);
    EXPECT_EQ(edit->RangeHour(), 7);
    int changes = 0, buttonClicks = 0;
    edit->OnTimeChange = [&](TkplTimeEdit*) { ++changes; };
    edit->OnButtonClick = [&](TkplCustomDateTimeEdit*) { ++buttonClicks; };
    edit->SetTimeNoChangeEvent(-1);
    EXPECT_EQ(edit->text(), "None");

    // The real picker, dropped below the edit: Cancel keeps "None".
    zlv::test::whenModalOpens([](QWidget* w) {
        auto* form = qobject_cast<TkplClockPopForm*>(w);
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(form->XButton->isVisible());
        EXPECT_EQ(form->height(), 171);
        zlv::test::saveScreenshot(form, "kplClockPopDropDown");
        QTest::mouseClick(form->XButton, Qt::LeftButton);
    });
    QTest::mouseClick(edit->Button(), Qt::LeftButton);
    EXPECT_EQ(edit->text(), "None");
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(buttonClicks, 1);

    zlv::test::whenModalOpens([](QWidget* w) {
        QTest::keyClicks(w, "8");
        QTest::keyClick(w, Qt::Key_Return);
    });
    edit->DoPopup();
    EXPECT_EQ(edit->text(), "8:00pm");
    EXPECT_EQ(changes, 1);

    QTest::mouseDClick(edit, Qt::LeftButton, {}, QPoint(20, edit->height() / 2));
    EXPECT_EQ(edit->text(), "None");
    EXPECT_EQ(edit->Time(), -1);
    EXPECT_EQ(changes, 2);

    QWidget shot;
    shot.resize(170, 44);
    auto* e2 = new TTimeEdit(&shot);
    e2->move(16, 10);
    e2->SetTime(EncodeTime(19, 30, 0, 0));
    shot.show();
    QApplication::processEvents();
    zlv::test::saveScreenshot(&shot, "kplTimeEdit");
}
