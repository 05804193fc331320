/*
 * Tests the clock picker's Qt side. TkplClockPopForm shows the model's captions on its buttons and
 * reacts to typed keys, the AM/PM button and dial clicks. The modal ClockPopGetTime returns the
 * chosen time, or -1 on Escape. TTimeEdit opens the picker from its button, takes its result, and
 * clears the time on a double-click. Modal dialogs are driven by whenModalOpens, which stores the
 * actions to run once the dialog appears.
 */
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
using zlv::test::child;

namespace {

std::string Hm(double t)
{
    return FormatDateTime("hh:nn", t);
}

} // namespace

// ---- the widgets ------------------------------------------------------------------------

class ClockWidget : public ::testing::Test
{
protected:
    void SetUp() override { zlv::test::qtApp(); }
    zlv::test::TScopedRecordingHooks hooks;
};

TEST_F(ClockWidget, FormTakesKeysAndClicks)
{
    // Built with false, the form keeps XButton hidden, as checked below.
    TkplClockPopForm form(false);
    form.Model().Start(10, 30, -1);
    // Captions are pushed to the buttons after Start, which opened at noon.
    form.DoButtonLabels();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(child<QPushButton>(&form, "bHour")->text(), "12");
    EXPECT_EQ(child<QPushButton>(&form, "bMin")->text(), "00");
    EXPECT_EQ(child<QPushButton>(&form, "bAMPM")->text(), "pm");
    EXPECT_FALSE(child<QToolButton>(&form, "XButton")->isVisible());
    QTest::keyClicks(&form, "9:30");
    EXPECT_EQ(child<QPushButton>(&form, "bHour")->text(), "9");
    EXPECT_EQ(child<QPushButton>(&form, "bMin")->text(), "30");
    // Clicking AM/PM toggles the half of the day and ends the guessing.
    QTest::mouseClick(child<QPushButton>(&form, "bAMPM"), Qt::LeftButton);
    EXPECT_EQ(child<QPushButton>(&form, "bAMPM")->text(), "am");
    EXPECT_FALSE(form.Model().Guessing());

    // Dial: 4 o'clock in hour mode.
    TClockPoint p = form.Model().Mousespot(hmHour, 4);
    // Mousespot gives a point in the paint box's own coordinates, so the click lands there
    // directly.
    QTest::mouseClick(child<TkplClockPaintBox>(&form, "ClockPaintBox"), Qt::LeftButton, {},
                      QPoint(p.x, p.y));
    EXPECT_EQ(child<QPushButton>(&form, "bHour")->text(), "4");
    EXPECT_EQ(form.Model().Mode(), hmMinute);
    QTest::mouseClick(child<QPushButton>(&form, "bHour"), Qt::LeftButton);
    EXPECT_EQ(form.Model().Mode(), hmHour);
    zlv::test::saveScreenshot(&form, "kplClockPop");
    // A threefold enlargement, saved next to the screenshots.
    QImage big = form.grab().toImage().scaled(form.width() * 3, form.height() * 3);
    big.save(QString::fromStdString(
        (zlv::test::binaryDir() / "screens" / "kplClockPopX3.png").string()));
}

TEST_F(ClockWidget, GetTimeOkAndCancel)
{
    // The actions are stored before the blocking call below, which runs them once its dialog
    // opens.
    zlv::test::whenModalOpens([](QWidget* w) {
        QTest::keyClicks(w, "7:45");
        QTest::keyClick(w, Qt::Key_Return);
    });
    double t = ClockPopGetTime(nullptr, 10, 30, -1);
    // Typing '7:45' with a 10:30 target lands in the evening, at 19:45.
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
    // The edit takes a width of 130 pixels and reports a range hour of 7.
    EXPECT_EQ(edit->width(), 130);
    EXPECT_EQ(edit->RangeHour(), 7);
    int changes = 0, buttonClicks = 0;
    QObject::connect(edit, &TkplTimeEdit::TimeChanged, edit, [&] { ++changes; });
    QObject::connect(edit, &TkplTimeEdit::ButtonClicked, edit, [&] { ++buttonClicks; });
    // -1 means no time, shown as "None".
    edit->SetTimeNoChangeEvent(-1);
    EXPECT_EQ(edit->text(), "None");

    // The real picker, dropped below the edit: Cancel keeps "None".
    zlv::test::whenModalOpens([](QWidget* w) {
        auto* form = qobject_cast<TkplClockPopForm*>(w);
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(child<QToolButton>(form, "XButton")->isVisible());
        EXPECT_EQ(form->height(), 171);
        zlv::test::saveScreenshot(form, "kplClockPopDropDown");
        QTest::mouseClick(child<QToolButton>(form, "XButton"), Qt::LeftButton);
    });
    // The button opens the picker and counts as a ButtonClicked even when the picker is cancelled.
    QTest::mouseClick(child<TkplDateTimeButton>(edit, "Button"), Qt::LeftButton);
    EXPECT_EQ(edit->text(), "None");
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(buttonClicks, 1);

    zlv::test::whenModalOpens([](QWidget* w) {
        QTest::keyClicks(w, "8");
        QTest::keyClick(w, Qt::Key_Return);
    });
    // DoPopup opens the same picker without a button click.
    edit->DoPopup();
    EXPECT_EQ(edit->text(), "8:00pm");
    EXPECT_EQ(changes, 1);

    // A double-click on the text clears the time to -1, which counts as a change.
    QTest::mouseDClick(edit, Qt::LeftButton, {}, QPoint(20, edit->height() / 2));
    EXPECT_EQ(edit->text(), "None");
    EXPECT_EQ(edit->Time(), -1);
    EXPECT_EQ(changes, 2);

    QWidget shot;
    shot.resize(170, 44);
    // A second edit set to 19:30, used only for the screenshot.
    auto* e2 = new TTimeEdit(&shot);
    e2->move(16, 10);
    e2->SetTime(EncodeTime(19, 30, 0, 0));
    shot.show();
    QApplication::processEvents();
    zlv::test::saveScreenshot(&shot, "kplTimeEdit");
}
