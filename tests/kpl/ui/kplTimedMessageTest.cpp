/*
 * Tests the timed message dialog in two ways: a layout function that turns text and a line height
 * into line counts and a client height, and the dialogs that DisplayAMessage and
 * DisplayALeftAlignedMessage show. Each dialog test opens a dialog and checks its text, alignment,
 * size and timer. It then waits through a QPointer until the dialog is deleted, whether by its own
 * timer or by OK, Enter or close(). The fixture counts beeps through the static OnBeep hook and
 * clears that hook afterwards.
 */
#include "kpl/ui/kplTimedMessage.h"

#include "support/QtTestSupport.h"
#include "support/RecordingHooks.h"

#include <QFontMetrics>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

using namespace kpl;
using zlv::test::child;
using zlv::test::qtApp;
using zlv::test::waitUntil;

namespace {

std::string Lines(int n)
{
    std::string s;
    for (int i = 1; i <= n; ++i)
        s += "Line " + std::to_string(i) + (i < n ? "\n" : "");
    return s;
}

struct LayoutCase
{
    std::string text;
    int lines, visible;
    bool scroll;
};

TEST(TimedMessageLayout, HeightFollowsTheLinesUpToFifty)
{
    // With a line height of 15, the client height is the visible lines times 15 plus 63. The
    // 50-line and 60-line texts both give 50 * 15 + 63 = 813, since more than 50 lines show only
    // 50 and turn the scroll bar on. Surrounding blank lines and spaces are dropped before
    // counting, and \r\n counts as one break.
    const LayoutCase cases[] = {
        {"Data is up to date", 1, 1, false},
        {"\n\n  New data available  \r\n\n", 1, 1, false}, // trimmed first
        {"One\r\nTwo\nThree", 3, 3, false},
        {Lines(50), 50, 50, false},
        {Lines(60), 60, 50, true},
    };
    for (const auto& c : cases) {
        const TTimedMessageLayout l = LayoutTimedMessage(c.text, 15);
        EXPECT_EQ(l.LineCount, c.lines) << c.text;
        EXPECT_EQ(l.VisibleLines, c.visible);
        EXPECT_EQ(l.ScrollBar, c.scroll);
        EXPECT_EQ(l.ClientHeight, c.visible * 15 + 63);
    }
}

class TimedMessageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qtApp();
        // The hook is static and the lambda captures this, so TearDown must clear it or a later
        // dialog would call into a destroyed fixture.
        TTimedMessageDlg::OnBeep = [this] { ++FBeeps; };
    }
    void TearDown() override { TTimedMessageDlg::OnBeep = nullptr; }
    zlv::test::TScopedRecordingHooks hooks;
    int FBeeps = 0;
};

TEST_F(TimedMessageTest, OneLineNoticeIsCentredAndClosesAfterItsTime)
{
    // The time is 300 ms and the last argument is true, so the dialog beeps once on showing and
    // closes itself well within the 3000 ms wait below.
    QPointer<TTimedMessageDlg> dlg =
        DisplayAMessage("New Data", "  New data is available for 2012  \n", 300, true);
    ASSERT_TRUE(dlg);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->windowTitle(), "New Data");
    EXPECT_EQ(child<QTextEdit>(dlg, "Memo")->toPlainText(), "New data is available for 2012");
    EXPECT_TRUE(dlg->MemoAlignment() & Qt::AlignHCenter);
    EXPECT_TRUE(dlg->windowFlags() & Qt::WindowStaysOnTopHint);
    // The expected height is one font line spacing plus the same 63 pixels the layout test uses.
    const int h = QFontMetrics(dlg->font()).lineSpacing();
    EXPECT_EQ(dlg->height(), h + 63);
    EXPECT_EQ(dlg->width(), TimedMessageClientWidth);
    EXPECT_EQ(FBeeps, 1);
    zlv::test::saveScreenshot(dlg, "TimedMessage");
    // The QPointer turns null only when the dialog object is deleted, so this shows it was freed
    // and not just hidden.
    EXPECT_TRUE(waitUntil([&] { return dlg.isNull(); }, 3000)); // closed and freed
}

TEST_F(TimedMessageTest, ZeroTimeStaysUntilOkAndIsSilent)
{
    QPointer<TTimedMessageDlg> dlg =
        DisplayAMessage("Error", "Could not reach the server", 0, false);
    // A time of 0 leaves the timer stopped, so the dialog is still shown after the 200 ms wait.
    EXPECT_FALSE(child<QTimer>(dlg, "Timer")->isActive());
    QTest::qWait(200);
    ASSERT_TRUE(dlg);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(FBeeps, 0);
    QTest::mouseClick(child<QPushButton>(dlg, "BitBtn"), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return dlg.isNull(); }, 2000));

    // Enter presses OK too.
    dlg = DisplayAMessage("Error", "Still no server", 0, false);
    dlg->activateWindow();
    QTest::keyClick(dlg, Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return dlg.isNull(); }, 2000));
}

TEST_F(TimedMessageTest, SixtyLinesShowFiftyWithAScrollBar)
{
    QPointer<TTimedMessageDlg> dlg = DisplayALeftAlignedMessage("Rules", Lines(60), 0, false);
    const int h = QFontMetrics(dlg->font()).lineSpacing();
    EXPECT_EQ(dlg->height(), 50 * h + 63);
    EXPECT_EQ(child<QTextEdit>(dlg, "Memo")->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_TRUE(dlg->MemoAlignment() & Qt::AlignLeft);
    // The memo shows 50 lines but keeps all 60 as text blocks, so nothing is cut from the text.
    EXPECT_EQ(child<QTextEdit>(dlg, "Memo")->document()->blockCount(), 60);
    dlg->close();
    EXPECT_TRUE(waitUntil([&] { return dlg.isNull(); }, 2000));
}

TEST_F(TimedMessageTest, ALongLineWrapsAndGetsTheRoomOfItsLines)
{
    const std::string note = "Final scores of the bowl games and the national championship, "
                             "with the last polls of the season and corrected game sites";
    QPointer<TTimedMessageDlg> dlg =
        DisplayAMessage("New data available", "New datafile available...\n\n" + note, 0, false);
    const int h = QFontMetrics(dlg->font()).lineSpacing();
    // The text has three lines (heading, blank, note), and the note wraps at the dialog width into
    // at least one more line.
    EXPECT_GE(dlg->Layout().VisibleLines, 4);
    EXPECT_EQ(dlg->height(), dlg->Layout().VisibleLines * h + 63);
    // The whole wrapped document fits inside the memo, so the height given covers every wrapped
    // line.
    EXPECT_LE(child<QTextEdit>(dlg, "Memo")->document()->size().height(),
              child<QTextEdit>(dlg, "Memo")->height());
    dlg->close();
    EXPECT_TRUE(waitUntil([&] { return dlg.isNull(); }, 2000));
}

TEST_F(TimedMessageTest, SeveralNoticesLiveSideBySide)
{
    // A closes after 150 ms while B, which has no time, stays shown; one notice closing leaves the
    // other open.
    QPointer<TTimedMessageDlg> a = DisplayAMessage("A", "First", 150, false);
    QPointer<TTimedMessageDlg> b = DisplayAMessage("B", "Second\nhas two lines", 0, false);
    zlv::test::saveScreenshot(b, "TimedMessageTwoLines");
    EXPECT_TRUE(waitUntil([&] { return a.isNull(); }, 2000));
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->isVisible());
    b->close();
    EXPECT_TRUE(waitUntil([&] { return b.isNull(); }, 2000));
}

} // namespace
