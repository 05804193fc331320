/*
 * Drives the date edit through real key and mouse events in a shown window. Typed digits build
 * month, day and year; Escape drops a half-typed date, and moving focus away takes it. The button
 * hands the held date to PickDate, or to a modal calendar popup, and its answer becomes the new
 * date. Each test counts DateChanged to show it fires only when the held date really changes.
 */
#include "kpl/core/kplDate.h"
#include "kpl/ui/kplCal.h"
#include "kpl/ui/kplDateTimeEdit.h"
#include "support/QtTestSupport.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace kpl;
using zlv::test::child;

namespace {

TEST(DateEditWidget, TypedMonthDayYear)
{
    // The application must exist before any widget is built.
    zlv::test::qtApp();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* editPtr = new TkplDateEdit(&window);
    // This second widget exists only to take the focus away from the edit at the end of the test.
    auto* other = new QLineEdit(&window);
    layout->addWidget(editPtr);
    layout->addWidget(other);
    TkplDateEdit& edit = *editPtr;
    window.show();
    window.activateWindow();
    // The window must be active before setFocus, or the edit never holds focus and the focus
    // change at the end would not reach it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    edit.setFocus();
    int changes = 0;
    // The edit is the connection's context object, so the counter stops being called once the edit
    // is gone.
    QObject::connect(&edit, &TkplDateEdit::DateChanged, &edit, [&] { ++changes; });
    EXPECT_EQ(edit.text(), "None");

    QTest::keyClicks(&edit, "11");
    QTest::keyClicks(&edit, "15");
    // A two-digit day is complete, so the slash that starts the year is already shown.
    EXPECT_EQ(edit.text(), "11/15/");
    QTest::keyClicks(&edit, "2012");
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd", edit.Date()), "2012-11-15");
    EXPECT_EQ(edit.text(), "11/15/2012");
    // Only the fourth year digit completes a date, so the earlier keys fire nothing.
    EXPECT_EQ(changes, 1);

    // Letters are not typed; Escape drops a half-typed date and keeps the old one.
    QTest::keyClicks(&edit, "x1");
    // The "1" starts a new typed date in place of the shown one.
    EXPECT_EQ(edit.text(), "1");
    QTest::keyClick(&edit, Qt::Key_Escape);
    EXPECT_EQ(edit.text(), "11/15/2012");
    EXPECT_EQ(changes, 1);

    // Leaving the edit takes what was typed.
    QTest::keyClicks(&edit, "12/1");
    // The typed "12/1" has no year, so it takes the year of the date held, 2012.
    other->setFocus();
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd", edit.Date()), "2012-12-01");
    EXPECT_EQ(changes, 2);
}

TEST(DateEditWidget, ButtonOpensThePicker)
{
    zlv::test::qtApp();
    TkplDateEdit edit;
    edit.SetDateNoChangeEvent(EncodeDate(2012, 9, 1));
    double offered = 0;
    // PickDate stands in for the picker, so no dialog opens; it receives the date held before the
    // click.
    edit.PickDate = [&](QWidget*, double d) {
        offered = d;
        return EncodeDate(2012, 10, 6);
    };
    int changes = 0;
    QObject::connect(&edit, &TkplDateEdit::DateChanged, &edit, [&] { ++changes; });
    edit.show();
    QTest::mouseClick(child<TkplDateTimeButton>(&edit, "Button"), Qt::LeftButton);
    EXPECT_EQ(offered, EncodeDate(2012, 9, 1));
    EXPECT_EQ(edit.text(), "10/6/2012");
    EXPECT_EQ(changes, 1);

    // A picker closed without a day gives the date back: no change.
    edit.PickDate = [](QWidget*, double d) { return d; };
    QTest::mouseClick(child<TkplDateTimeButton>(&edit, "Button"), Qt::LeftButton);
    EXPECT_EQ(changes, 1);
}

TEST(DateEditWidget, CalendarPopupTakesTheClickedDay)
{
    zlv::test::qtApp();
    TkplDateEdit edit;
    edit.SetDateNoChangeEvent(EncodeDate(2012, 11, 15));
    edit.show();
    // The handler must be registered before the click, because the modal popup opens from inside
    // that click.
    zlv::test::whenModalOpens([](QWidget* popup) {
        auto* cal = popup->findChild<TkplCal*>();
        ASSERT_NE(cal, nullptr);
        zlv::test::saveScreenshot(popup, "date_edit_popup");
        // The 20th of November 2012: a Tuesday in the fourth week row.
        QRect cell = cal->CellRect(2, 4);
        QTest::mouseClick(cal, Qt::LeftButton, {}, cell.center());
    });
    QTest::mouseClick(child<TkplDateTimeButton>(&edit, "Button"), Qt::LeftButton);
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd", edit.Date()), "2012-11-20");
}

} // namespace
