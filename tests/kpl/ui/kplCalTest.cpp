/*
 * Drives the Qt widgets TkplCal and TkplCalPanel through real key, mouse and menu events, with the
 * test hooks setting the current time to noon on 12 September 2012. It checks that the widgets
 * move the date as the model does and emit DateChanged, DayClicked and DoubleClicked. It also
 * checks that a highlight is drawn in its colour and that the caption label and the month and year
 * menu items follow the date. A final test saves a screenshot of a panel carrying marks.
 */
#include "kpl/ui/kplCal.h"
#include "kpl/core/kplDate.h"
#include "kpl/ui/kplCalModel.h"
#include "support/QtTestSupport.h"
#include "support/RecordingHooks.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace kpl;
using zlv::test::child;

namespace {

double D(int y, int m, int d)
{
    return EncodeDate(y, m, d);
}

std::string Ymd(double dt)
{
    return FormatDateTime("yyyy-mm-dd", dt);
}

} // namespace

// ---- the widgets ------------------------------------------------------------------------

class CalWidget : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zlv::test::qtApp();
        // The fixed now is why a default-constructed calendar opens on 12 September 2012 and why
        // the Today action returns there.
        hooks->SetNow(D(2012, 9, 12) + 0.5);
    }
    zlv::test::TScopedRecordingHooks hooks;
};

TEST_F(CalWidget, KeysAndClicksMoveTheDate)
{
    TkplCal cal;
    cal.resize(210, 140);
    cal.show();
    EXPECT_EQ(Ymd(cal.CalendarDate()), "2012-09-12");
    int changes = 0, clicks = 0;
    QObject::connect(&cal, &TkplCal::DateChanged, &cal, [&] { ++changes; });
    QObject::connect(&cal, &TkplCal::DayClicked, &cal, [&] { ++clicks; });
    cal.setFocus();
    QTest::keyClick(&cal, Qt::Key_PageDown);
    EXPECT_EQ(Ymd(cal.CalendarDate()), "2012-10-12");
    QTest::keyClick(&cal, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(Ymd(cal.CalendarDate()), "2012-12-31");
    QTest::keyClick(&cal, Qt::Key_Right);
    EXPECT_EQ(Ymd(cal.CalendarDate()), "2013-01-01");
    // Three key presses gave three date changes, and no DayClicked.
    EXPECT_EQ(changes, 3);

    // January 2013 starts on a Tuesday: row 3, column 4 is the 17th.
    QTest::mouseClick(&cal, Qt::LeftButton, {}, cal.CellRect(4, 3).center());
    // One mouse click gives one DayClicked.
    EXPECT_EQ(Ymd(cal.CalendarDate()), "2013-01-17");
    EXPECT_EQ(clicks, 1);
    // Row 1, column 0 belongs to December.
    QTest::mouseClick(&cal, Qt::LeftButton, {}, cal.CellRect(0, 1).center());
    // Clicking a gray cell jumps to that December date.
    EXPECT_EQ(Ymd(cal.CalendarDate()), "2012-12-30");
    EXPECT_EQ(clicks, 2);
    int dbl = 0;
    QObject::connect(&cal, &TkplCal::DoubleClicked, &cal, [&] { ++dbl; });
    QTest::mouseDClick(&cal, Qt::LeftButton, {}, cal.CellRect(3, 2).center());
    EXPECT_EQ(dbl, 1);
}

TEST_F(CalWidget, MarkedDayIsDrawnInItsColour)
{
    TkplCal cal;
    cal.resize(210, 140);
    // The colour is read with red in the low byte, so 0x0000FF is drawn red.
    cal.AddHighlightDate(D(2012, 9, 20), 0x0000FF, cfsBold, 1, 2); // red
    cal.show();
    QImage img = cal.grab().toImage();
    // 20 September 2012: offset -5, so column 4 of row 4.
    QRect r = cal.CellRect(4, 4);
    // Counts strongly red pixels inside the cell rectangle; more than five means the mark was
    // painted.
    int reddish = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            QColor c = img.pixelColor(x, y);
            if (c.red() > 180 && c.green() < 90 && c.blue() < 90)
                ++reddish;
        }
    EXPECT_GT(reddish, 5);
    // After the marks are cleared, the same cell must hold no red at all, which ties the red to
    // the mark.
    cal.ClearHighlightDates();
    img = cal.grab().toImage();
    reddish = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            QColor c = img.pixelColor(x, y);
            if (c.red() > 180 && c.green() < 90 && c.blue() < 90)
                ++reddish;
        }
    EXPECT_EQ(reddish, 0);
}

TEST_F(CalWidget, PanelCaptionButtonsAndMenu)
{
    TkplCalPanel panel;
    panel.show();
    // The caption shows the month name and a two-digit year.
    EXPECT_EQ(child<QLabel>(&panel, "Caption")->text(), "September 12");
    int changes = 0;
    QObject::connect(&panel, &TkplCalPanel::DateChanged, &panel, [&] { ++changes; });

    // LeftBtn steps back a month and RightBtn forward; three presses give three DateChanged
    // signals.
    QTest::mouseClick(child<QToolButton>(&panel, "LeftBtn"), Qt::LeftButton);
    EXPECT_EQ(Ymd(panel.CalendarDate()), "2012-08-12");
    EXPECT_EQ(child<QLabel>(&panel, "Caption")->text(), "August 12");
    QTest::mouseClick(child<QToolButton>(&panel, "RightBtn"), Qt::LeftButton);
    QTest::mouseClick(child<QToolButton>(&panel, "RightBtn"), Qt::LeftButton);
    EXPECT_EQ(child<QLabel>(&panel, "Caption")->text(), "October 12");
    EXPECT_EQ(changes, 3);

    // The NoEvent setter updates the caption but emits nothing.
    panel.SetCalendarDateNoEvent(D(2012, 1, 31));
    EXPECT_EQ(child<QLabel>(&panel, "Caption")->text(), "January 12");
    EXPECT_EQ(changes, 3);

    // The month items: "2 February" moves 31 January into February's last day.
    QAction* feb = child<QMenu>(&panel, "puMonth")->findChild<QAction*>("psFebruary");
    ASSERT_NE(feb, nullptr);
    EXPECT_EQ(feb->text(), "2 February");
    feb->trigger();
    EXPECT_EQ(Ymd(panel.CalendarDate()), "2012-02-29");
    EXPECT_EQ(child<QLabel>(&panel, "Caption")->text(), "February 12");

    // The year items are relabelled when the popup is about to show, so the signal is emitted by
    // hand before they are read.
    emit child<QMenu>(&panel, "PopupMenu")->aboutToShow();
    EXPECT_EQ(child<QAction>(&panel, "puNextYear")->text(), "2013");
    EXPECT_EQ(child<QAction>(&panel, "puLastYear")->text(), "2011");
    // The next year from 29 February 2012 clamps the day to the 28th.
    child<QAction>(&panel, "puNextYear")->trigger();
    EXPECT_EQ(Ymd(panel.CalendarDate()), "2013-02-28");
    child<QAction>(&panel, "puToday")->trigger();
    EXPECT_EQ(Ymd(panel.CalendarDate()), "2012-09-12");

    // A new caption format is applied to the caption at once.
    panel.SetCaptionDateFormat("mmm yyyy");
    EXPECT_EQ(child<QLabel>(&panel, "Caption")->text(), "Sep 2012");

    panel.SetNoButtons(true);
    EXPECT_FALSE(child<QToolButton>(&panel, "LeftBtn")->isVisible());
    EXPECT_FALSE(child<QToolButton>(&panel, "RightBtn")->isVisible());
}

TEST_F(CalWidget, CaptionClickOpensTheMenuUntilRemoved)
{
    TkplCalPanel panel;
    panel.show();
    bool opened = false;
    // The menu is closed by a queued call, which runs once control is back in the event loop, so
    // the click does not leave the menu open.
    QObject::connect(child<QMenu>(&panel, "PopupMenu"), &QMenu::aboutToShow, [&] {
        opened = true;
        QMetaObject::invokeMethod(child<QMenu>(&panel, "PopupMenu"), "close", Qt::QueuedConnection);
    });
    QTest::mouseClick(child<QLabel>(&panel, "Caption"), Qt::LeftButton);
    EXPECT_TRUE(opened);
    child<QMenu>(&panel, "PopupMenu")->close();
    opened = false;
    // After RemoveLabelClick, a click on the caption no longer opens the menu.
    panel.RemoveLabelClick();
    QTest::mouseClick(child<QLabel>(&panel, "Caption"), Qt::LeftButton);
    EXPECT_FALSE(opened);
}

TEST_F(CalWidget, Screenshot)
{
    QWidget host;
    host.resize(220, 170);
    // The host owns the panel as its Qt parent and deletes it with itself.
    auto* panel = new TkplCalPanel(&host);
    panel->setGeometry(8, 8, 200, 150);
    panel->SetCalendarDate(D(2012, 9, 12));
    panel->AddHighlightDate(D(2012, 9, 15), 0x0000C0, cfsBold, 2, 1);
    panel->AddHighlightDate(D(2012, 9, 22), 0x008000, cfsBold, 1, 2);
    panel->AddHighlightDate(D(2012, 9, 29), 0xC00000, 0, 1, 0);
    host.show();
    // The focus is set and pending events are processed before the shot, so the image shows the
    // painted, focused state.
    panel->SetCalFocus();
    QApplication::processEvents();
    auto file = zlv::test::saveScreenshot(&host, "kplCalPanel");
    // saveScreenshot returns the file path; loading it proves that a readable image was written.
    EXPECT_FALSE(QImage(QString::fromStdString(file)).isNull());
}
