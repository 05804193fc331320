// Windows under a real window manager (run by tests/support/with-openbox): each comes back where
// it was left, start after start, and places stored off every screen come back on it.

#include "kpl/core/kplIniFile.h"
#include "kpl/ui/kplPreviewReportDlgForm.h"
#include "shell/app/MainForm.h"
#include "shell/app/ShellFixture.h"
#include "shell/dialogs/RefDateDialog.h"
#include "support/QtTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

using namespace zlv;

namespace {

// Waits until the window manager has framed the window and it stopped moving.
bool Framed(QWidget* w)
{
    // Framed first waits for the window to be visible, to have a window handle and to have
    // non-null frame margins, which is the sign that the window manager has put its decoration
    // around it; it returns false if that wait gives up.
    if (!test::waitUntil([w] {
            return w->isVisible() && w->windowHandle() &&
                   !w->windowHandle()->frameMargins().isNull();
        }))
        return false;
    // Still for a quarter of a second (a loaded machine's window manager may move it late).
    QRect last = w->frameGeometry();
    // Counts the consecutive 25 ms polls on which the frame geometry did not change; ten in a row
    // (a quarter of a second) ends the loop.
    int still = 0;
    // At most 120 polls, about three seconds; if the window never settles the loop just ends and
    // the function still returns true.
    for (int i = 0; i < 120 && still < 10; ++i) {
        QTest::qWait(25);
        // Any move resets the count, so a move seen on poll 7 means polls 8 to 17 must all match
        // before the loop stops.
        still = w->frameGeometry() == last ? still + 1 : 0;
        last = w->frameGeometry();
    }
    return true;
}

// One window's settings section and the frame corner written to it before a start.
struct TStoredPlace
{
    std::string Section;
    int Left;
    int Top;
};

class WmWindowPlaceTest : public test::ShellFixture
{
protected:
    void SetUp() override
    {
        // Checked before the fixture's own SetUp runs.
        SKIP_UNLESS_UNDER_WINDOW_MANAGER();
        ShellFixture::SetUp();
        kpl::TIniFile ini(iniPath().string());
        // Written before any start, so every start in these tests reads it.
        ini.WriteBool("pStartup", "ShowRefDateDlg", false);
    }

    // Writes only Left and Top for each section and leaves any other keys in the ini file as they
    // are.
    void store(const std::vector<TStoredPlace>& places)
    {
        kpl::TIniFile ini(iniPath().string());
        for (const TStoredPlace& p : places) {
            ini.WriteInteger(p.Section, "Left", p.Left);
            ini.WriteInteger(p.Section, "Top", p.Top);
        }
    }

    // INT_MIN is returned for a missing key, so an absent entry cannot equal any place the tests
    // store.
    std::pair<int, int> stored(const std::string& section) const
    {
        kpl::TIniFile ini(iniPath().string());
        return {ini.ReadInteger(section, "Left", INT_MIN),
                ini.ReadInteger(section, "Top", INT_MIN)};
    }

    // Notes the framed window's corner under its object name and closes it with Escape.
    void noteAndClose(QWidget* dlg)
    {
        // The corner is taken from frameGeometry, so it includes the window manager's decoration.
        // The object name is the key, and the tests look it up by settings section name, so the
        // two must match.
        EXPECT_TRUE(Framed(dlg)) << dlg->objectName().toStdString();
        shown[dlg->objectName().toStdString()] = dlg->frameGeometry().topLeft();
        QTest::keyClick(dlg, Qt::Key_Escape);
        EXPECT_TRUE(test::waitUntil([dlg] { return !dlg->isVisible(); }));
    }

    // Opens a modal dialog with `open`, notes it once framed, then presses Escape on it until
    // `open` returns (a key pressed while its opening animation runs is not the one exec sees).
    void openAndClose(const std::function<void()>& open)
    {
        // Set only by the modal hook, so it stays false if `open` returned without showing a modal
        // dialog.
        bool seen = false;
        QTimer escape;
        escape.setInterval(100);
        // Presses Escape on whatever modal widget is active each time the timer fires; the timer
        // fires inside the dialog's own event loop while `open` is still blocked.
        QObject::connect(&escape, &QTimer::timeout, [] {
            if (QWidget* dlg = QApplication::activeModalWidget(); dlg && dlg->isVisible())
                QTest::keyClick(dlg, Qt::Key_Escape);
        });
        test::whenModalOpens([&](QWidget* dlg) {
            seen = true;
            EXPECT_TRUE(Framed(dlg)) << dlg->objectName().toStdString();
            shown[dlg->objectName().toStdString()] = dlg->frameGeometry().topLeft();
            // Started only after the corner is noted, so the dialog is never closed before its
            // place is recorded.
            escape.start();
        });
        open();
        escape.stop();
        EXPECT_TRUE(seen);
    }

    // One whole start-to-shutdown run. `shown` is not cleared between runs, but each run
    // overwrites the main window, reference-date and team-weights entries.
    void runOnce(const std::function<void(TZLVMainForm*)>& inside = {})
    {
        ASSERT_TRUE(start());
        TZLVMainForm* form = program->MainForm();
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(Framed(form));
        // The main window is noted under its settings section name, so it can be checked like the
        // dialogs.
        shown[MainFormSection] = form->frameGeometry().topLeft();
        // The reference-date dialog is not modal.
        QTest::mouseClick(test::child<QToolButton>(form, "RefDateEditButton"), Qt::LeftButton, {},
                          test::child<QToolButton>(form, "RefDateEditButton")->rect().center());
        ASSERT_NE(RefDateDialog, nullptr);
        ASSERT_TRUE(test::waitUntil([] { return RefDateDialog->isVisible(); }));
        noteAndClose(RefDateDialog);
        openAndClose([form] { test::child<QAction>(form, "EditTeamWeights1")->trigger(); });
        if (inside)
            inside(form);
        closeAndShutDown();
        // The program is released and the season freed so that the next start begins from the ini
        // file alone.
        program.reset();
        FreeCurrentSeason();
    }

    std::map<std::string, QPoint> shown;
};

TEST_F(WmWindowPlaceTest, ThreeStartsLeaveEveryStoredPlaceWhereItWas)
{
    // Every window's place is written back when it closes and read at the next start, so three
    // runs in a row would expose any drift that builds up from start to start.
    const std::vector<TStoredPlace> places = {{MainFormSection, 0, 0},
                                              {"RefDateDialog", 100, 100},
                                              {"EditConfTeamWeightsDialog", 120, 40}};
    store(places);
    for (int cycle = 1; cycle <= 3; ++cycle) {
        runOnce();
        for (const TStoredPlace& p : places) {
            SCOPED_TRACE(p.Section + ", start " + std::to_string(cycle));
            EXPECT_EQ(stored(p.Section), std::make_pair(p.Left, p.Top));
            ASSERT_TRUE(shown.count(p.Section));
            EXPECT_EQ(shown[p.Section], QPoint(p.Left, p.Top)) << "the frame's corner as shown";
        }
    }
}

TEST_F(WmWindowPlaceTest, PlacesOffEveryScreenComeBackOnIt)
{
    // The available geometry leaves out panels and docks, so the checks below use the usable work
    // area.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    struct TCase
    {
        // Sizes of INT_MAX, corners of INT_MIN, a slightly negative corner, and a corner at x =
        // 3000 are each written to all three windows' sections.
        int Left, Top, Width, Height;
    } cases[] = {{INT_MAX, INT_MAX, INT_MAX, INT_MAX},
                 {INT_MIN, INT_MIN, 900, 600},
                 {-20, -1, 900, 600},
                 {3000, 40, 800, 500}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Left) + "," + std::to_string(c.Top));
        {
            kpl::TIniFile ini(iniPath().string());
            ini.WriteInteger(MainFormSection, "Left", c.Left);
            ini.WriteInteger(MainFormSection, "Top", c.Top);
            ini.WriteInteger(MainFormSection, "Width", c.Width);
            ini.WriteInteger(MainFormSection, "Height", c.Height);
            ini.WriteInteger("RefDateDialog", "Left", c.Left);
            ini.WriteInteger("RefDateDialog", "Top", c.Top);
            ini.WriteInteger("EditConfTeamWeightsDialog", "Left", c.Left);
            ini.WriteInteger("EditConfTeamWeightsDialog", "Top", c.Top);
            ini.WriteInteger("EditConfTeamWeightsDialog", "Width", c.Width);
            ini.WriteInteger("EditConfTeamWeightsDialog", "Height", c.Height);
        }
        QRect mainFrame;
        runOnce([&](TZLVMainForm* form) { mainFrame = form->frameGeometry(); });
        EXPECT_TRUE(screen.contains(mainFrame)) << "main window on the screen";
        // Checks both the corner as shown and the value stored at close, so a window moved back on
        // screen must also have saved its on-screen place.
        for (const auto& [section, corner] : shown) {
            SCOPED_TRACE(section);
            EXPECT_TRUE(screen.contains(corner));
            const auto [left, top] = stored(section);
            EXPECT_TRUE(screen.contains(QPoint(left, top)));
        }
    }
}

// Ctrl+F1, F2 and F3 typed into the framed main window size the window, frame included, cut to
// the work area, and keep the whole frame on it.
TEST_F(WmWindowPlaceTest, CtrlFKeysSizeTheFramedWindowWithinTheWorkArea)
{
    store({{MainFormSection, 200, 150}});
    ASSERT_TRUE(start());
    TZLVMainForm* form = program->MainForm();
    ASSERT_TRUE(Framed(form));
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    const struct
    {
        Qt::Key Key;
        QSize Size;
    } cases[] = {{Qt::Key_F2, {1024, 768}}, {Qt::Key_F3, {1280, 1024}}, {Qt::Key_F1, {800, 600}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Key);
        // boundedTo cuts each side separately: with a 1280x1000 work area, F3's 1280x1024 becomes
        // 1280x1000 while F2's 1024x768 is unchanged.
        const QSize expected = c.Size.boundedTo(work.size());
        // Sent to the window handle, so the key goes through the window like a typed key. The
        // order F2, F3, F1 grows the window and then shrinks it.
        QTest::keyClick(form->windowHandle(), c.Key, Qt::ControlModifier);
        EXPECT_TRUE(test::waitUntil([&] { return form->frameGeometry().size() == expected; }))
            << form->frameGeometry().width() << "x" << form->frameGeometry().height();
        ASSERT_TRUE(Framed(form));
        EXPECT_TRUE(work.contains(form->frameGeometry()));
        const QWidget* status = test::child<QWidget>(form, "MainStatusBar");
        // The status bar sits at the bottom edge, so this shows that the lower part of the window
        // is inside the work area.
        EXPECT_TRUE(work.contains(QRect(status->mapToGlobal(QPoint(0, 0)), status->size())))
            << "the status bar on the screen";
    }
    closeAndShutDown();
}

TEST_F(WmWindowPlaceTest, MaximisedPreviewStoresItsNormalBounds)
{
    // Each pass closes the maximised preview a different way: first the Done button, then the
    // close box.
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Done");
        {
            kpl::TIniFile ini(iniPath().string());
            ini.WriteInteger("GenericReportDlg", "Left", 150);
            ini.WriteInteger("GenericReportDlg", "Top", 60);
            ini.WriteInteger("GenericReportDlg", "Width", 500);
            ini.WriteInteger("GenericReportDlg", "Height", 400);
        }
        bool maximised = false;
        test::whenModalOpens([&](QWidget* dlg) {
            ASSERT_TRUE(Framed(dlg));
            EXPECT_EQ(dlg->frameGeometry().topLeft(), QPoint(150, 60));
            dlg->showMaximized();
            // A width above 900 is the check that the 500-wide dialog really grew on being
            // maximised.
            maximised = test::waitUntil([dlg] { return dlg->isMaximized() && dlg->width() > 900; });
            if (closeBox)
                dlg->close();
            else
                QTest::mouseClick(test::child<QPushButton>(dlg, "DoneBtn"), Qt::LeftButton);
        });
        // Blocks until the preview closes; the hook above runs inside its modal loop.
        kpl::PreviewAReport("Report", "report", ".txt", {}, "", [](QTextEdit*) {});
        EXPECT_TRUE(maximised);
        kpl::TIniFile ini(iniPath().string());
        // A default of 0 makes a missing key fail. The values must be the normal bounds, not the
        // maximised ones.
        EXPECT_EQ(ini.ReadInteger("GenericReportDlg", "Left", 0), 150);
        EXPECT_EQ(ini.ReadInteger("GenericReportDlg", "Top", 0), 60);
        EXPECT_EQ(ini.ReadInteger("GenericReportDlg", "Width", 0), 500);
        EXPECT_EQ(ini.ReadInteger("GenericReportDlg", "Height", 0), 400);
    }
}

} // namespace
