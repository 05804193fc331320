// Dialogs opened again and again in one run under a real window manager (run by
// tests/support/with-openbox, at 1024x768 and at 1280x900): each opening from its own gesture
// puts the frame where the first one did, on the screen, and wide enough for its title.

#include "kpl/core/kplIniFile.h"
#include "pages/rankings/RankTreeModel.h"
#include "shell/app/MainForm.h"
#include "shell/app/MainFormParts.h"
#include "shell/app/ShellFixture.h"
#include "shell/dialogs/RefDateDialog.h"
#include "shell/views/GridView.h"
#include "shell/views/TreeView.h"
#include "support/QtTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

using namespace zlv;

// Corners in failure messages as x,y.
void PrintTo(const QPoint& p, std::ostream* os)
{
    *os << p.x() << "," << p.y();
}

// Named apart from the other window-manager tests of a unity batch.
namespace wmdialogs {

// The frame as the window manager shows it (Qt's own frame rectangle may keep old widths).
QRect FrameOf(const QWidget* w)
{
    return w->windowHandle() ? w->windowHandle()->frameGeometry() : w->frameGeometry();
}

// Waits until the window manager has framed the window (or, for one without a frame, shown
// it) and it stopped moving.
bool Framed(QWidget* w, bool titled)
{
    if (!test::waitUntil([w, titled] {
            return w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed() &&
                   (!titled || !w->windowHandle()->frameMargins().isNull());
        }))
        return false;
    // Still for a quarter of a second (a loaded machine's window manager may move it late).
    QRect last = FrameOf(w);
    int still = 0;
    for (int i = 0; i < 120 && still < 10; ++i) {
        QTest::qWait(25);
        still = FrameOf(w) == last ? still + 1 : 0;
        last = FrameOf(w);
    }
    return true;
}

struct TOpening
{
    QRect Frame;
    QString Title;
};

std::ostream& operator<<(std::ostream& os, const TOpening& o)
{
    return os << o.Title.toStdString() << " at " << o.Frame.x() << "," << o.Frame.y() << " "
              << o.Frame.width() << "x" << o.Frame.height();
}

// Whether openbox shows the title whole: the frame holds the title in the title bar's font
// (sans, bold, 8 points) beside the window icon and the three buttons.
bool TitleWhole(const TOpening& o)
{
    QFont f(QStringLiteral("Sans"));
    f.setPointSize(8);
    f.setBold(true);
    return o.Frame.width() >= QFontMetrics(f).horizontalAdvance(o.Title) + 4 * 18 + 8;
}

class WmDialogsTest : public test::ShellFixture
{
protected:
    void SetUp() override
    {
        SKIP_UNLESS_UNDER_WINDOW_MANAGER();
        ShellFixture::SetUp();
        {
            kpl::TIniFile ini(iniPath().string());
            ini.WriteBool("pStartup", "ShowRefDateDlg", false);
            // The Games page shows its time column (as chosen in its columns dialog).
            ini.WriteBool(MainFormSection, "GamesGridColDef1IsUsed", true);
            ini.WriteInteger(MainFormSection, "GamesGridColDef1Pos", 1);
        }
        ASSERT_TRUE(start());
        form = program->MainForm();
        ASSERT_NE(form, nullptr);
        // As a user keeps it on a larger screen: the whole screen.
        form->showMaximized();
        ASSERT_TRUE(test::waitUntil([this] { return form->isMaximized(); }));
        ASSERT_TRUE(Framed(form, true));
        screen = form->screen()->availableGeometry();
    }

    void TearDown() override
    {
        if (program)
            closeAndShutDown();
        ShellFixture::TearDown();
    }

    void showPage(int i)
    {
        QTabBar* bar = test::PageTabs(form)->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
        ASSERT_TRUE(test::waitUntil([&] { return test::PageTabs(form)->currentIndex() == i; }));
        QTest::qWait(100);
    }

    static TOpening note(QWidget* dlg, bool titled)
    {
        EXPECT_TRUE(Framed(dlg, titled)) << dlg->objectName().toStdString();
        return {FrameOf(dlg), dlg->windowTitle()};
    }

    // Presses Escape on the window until it is gone (a key pressed while its opening animation
    // runs is not the one it sees).
    static void escape(QWidget* dlg)
    {
        const QPointer<QWidget> w(dlg);
        EXPECT_TRUE(test::waitUntil([w] {
            if (!w || !w->isVisible())
                return true;
            QTest::keyClick(w, Qt::Key_Escape);
            QTest::qWait(50);
            return !w || !w->isVisible();
        }));
    }

    // Opens the modal dialog of that object name with the gesture, notes it once framed and
    // closes it with Escape.
    static TOpening openModal(const char* name, const std::function<void()>& gesture,
                              bool titled = true)
    {
        TOpening seen;
        bool opened = false;
        test::whenModalNamed(name, [&](QWidget* dlg) {
            opened = true;
            seen = note(dlg, titled);
            escape(dlg);
        });
        gesture();
        test::waitUntil([&] { return opened; }, 1000);
        EXPECT_TRUE(opened) << name;
        return seen;
    }

    // Each opening at the first one's place, on the screen, with its title whole.
    void expectKept(const std::vector<TOpening>& openings, bool titled = true) const
    {
        ASSERT_FALSE(openings.empty());
        for (std::size_t i = 0; i < openings.size(); ++i) {
            SCOPED_TRACE("opening " + std::to_string(i + 1));
            const TOpening& o = openings[i];
            EXPECT_EQ(o.Frame.topLeft(), openings.front().Frame.topLeft()) << o;
            EXPECT_TRUE(screen.contains(o.Frame))
                << o << " on a screen of " << screen.width() << "x" << screen.height();
            if (titled) {
                EXPECT_TRUE(TitleWhole(o)) << o;
            }
        }
    }

    TZLVMainForm* form = nullptr;
    QRect screen;
};

TEST_F(WmDialogsTest, ReferenceDateFromKeyButtonAndMenu)
{
    const std::vector<std::function<void()>> gestures = {
        [this] { QTest::keyClick(form, Qt::Key_R, Qt::ControlModifier); },
        [this] {
            auto* b = test::child<QToolButton>(form, "RefDateEditButton");
            QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        },
        [this] { test::child<QAction>(form, "ReferenceDate1")->trigger(); }};
    std::vector<TOpening> openings;
    for (int round = 0; round < 2; ++round)
        for (const auto& gesture : gestures) {
            gesture();
            ASSERT_TRUE(test::waitUntil([] { return RefDateDialog->isVisible(); }));
            openings.push_back(note(RefDateDialog, true));
            escape(RefDateDialog);
        }
    expectKept(openings);
}

TEST_F(WmDialogsTest, FindTeamFromKeyAndButton)
{
    std::vector<TOpening> openings;
    for (int i = 0; i < 3; ++i) {
        openings.push_back(openModal(
            "TeamFindDialog", [this] { QTest::keyClick(form, Qt::Key_F, Qt::ControlModifier); }));
        openings.push_back(openModal("TeamFindDialog", [this] {
            QTest::mouseClick(test::child<QToolButton>(form, "FindTeamButton"), Qt::LeftButton);
        }));
    }
    expectKept(openings);
}

TEST_F(WmDialogsTest, OpponentPickerBelowTheButtonThatOpenedIt)
{
    showPage(2);
    std::vector<TOpening> visitor, home;
    QRect visitorButton, homeButton;
    openModal("EditGameDialog", [&] {
        test::whenModalNamed("EditGameDialog", [&](QWidget* editor) {
            Framed(editor, true);
            auto* v = test::child<QWidget>(editor, "cChangeVisitor");
            auto* h = test::child<QWidget>(editor, "cChangeHome");
            visitorButton = QRect(v->mapToGlobal(QPoint(0, 0)), v->size());
            homeButton = QRect(h->mapToGlobal(QPoint(0, 0)), h->size());
            for (int i = 0; i < 3; ++i) {
                visitor.push_back(
                    openModal("EditOpponentDlg", [v] { QTest::mouseClick(v, Qt::LeftButton); }));
                home.push_back(
                    openModal("EditOpponentDlg", [h] { QTest::mouseClick(h, Qt::LeftButton); }));
            }
        });
        QTest::mouseClick(test::child<QToolButton>(form, "cAddGame"), Qt::LeftButton);
    });
    {
        SCOPED_TRACE("from Visitor");
        expectKept(visitor);
        ASSERT_FALSE(visitor.empty());
        EXPECT_EQ(visitor.front().Frame.top(), visitorButton.bottom() + 1) << visitor.front();
    }
    {
        SCOPED_TRACE("from Home");
        expectKept(home);
        ASSERT_FALSE(home.empty());
        EXPECT_EQ(home.front().Frame.top(), homeButton.bottom() + 1) << home.front();
    }
}

TEST_F(WmDialogsTest, RankMethodEditorCentredOnTheMouseLowInTheTree)
{
    showPage(4);
    auto* tree = test::child<TTreeView>(form, "RMTree");
    ASSERT_NE(tree, nullptr);
    // The last method the tree shows, at the bottom of the screen.
    TTreeNode* node = nullptr;
    for (int y = tree->viewport()->height() - 4; y > 0 && !node; y -= 4)
        node = tree->NodeAt(QPoint(8, y));
    ASSERT_NE(node, nullptr);
    const QRect cell = tree->CellGlobalRect(node, rtcWeight);
    ASSERT_FALSE(cell.isEmpty());
    std::vector<TOpening> openings;
    for (int i = 0; i < 3; ++i)
        openings.push_back(openModal("EditRankMethodDialog", [&] {
            QCursor::setPos(cell.center());
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                              tree->viewport()->mapFromGlobal(cell.center()));
        }));
    expectKept(openings);
    // Centred on the mouse where the screen leaves room.
    const QRect f = openings.front().Frame;
    if (cell.center().y() + f.height() / 2 <= screen.bottom()) {
        EXPECT_LE(std::abs(f.center().y() - cell.center().y()), 1) << openings.front();
    }
}

TEST_F(WmDialogsTest, PreferencesAndReportPreviewFromMenuAndButton)
{
    std::vector<TOpening> preferences, preview;
    for (int i = 0; i < 3; ++i)
        preferences.push_back(openModal("EditPreferencesDialog", [this] {
            test::child<QAction>(form, "Preferences1")->trigger();
        }));
    showPage(2);
    for (int i = 0; i < 3; ++i)
        preview.push_back(openModal("GenericReportDlg", [this] {
            QTest::mouseClick(test::child<QToolButton>(form, "cReport"), Qt::LeftButton);
        }));
    {
        SCOPED_TRACE("preferences");
        expectKept(preferences);
    }
    {
        SCOPED_TRACE("report preview");
        expectKept(preview);
    }
}

TEST_F(WmDialogsTest, ScoreDateAndTimePickersOfAGame)
{
    showPage(2);
    QWidget* page = test::PageTabs(form)->currentWidget();
    auto* grid = test::child<TGridView>(page, "FGrid");
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(test::waitUntil([grid] { return grid->model() && grid->model()->rowCount() > 2; }));
    // The first game's first row: its date, time and score columns by their headers.
    int dateCol = -1, timeCol = -1, scoreCol = -1;
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        const QString h = grid->model()->headerData(c, Qt::Horizontal).toString();
        if (h == "Date" && dateCol < 0)
            dateCol = c;
        if (h == "Time" && timeCol < 0)
            timeCol = c;
        if (h == "Scores" && scoreCol < 0)
            scoreCol = c;
    }
    ASSERT_GE(dateCol, 0);
    ASSERT_GE(timeCol, 0);
    ASSERT_GE(scoreCol, 0);
    const int row = 0;
    std::vector<TOpening> scores, dates, times;
    for (int i = 0; i < 3; ++i) {
        scores.push_back(openModal(
            "EditGameScoresDialog",
            [&] {
                grid->setCurrentIndex(grid->model()->index(row, scoreCol));
                grid->setFocus();
                QTest::keyClick(grid, Qt::Key_Return);
            },
            false));
        // From the grid's pop-up menu, on the game's row.
        dates.push_back(openModal("FBDateDialog", [&] {
            grid->setCurrentIndex(grid->model()->index(row, dateCol));
            test::child<QAction>(page, "miChangeDate")->trigger();
        }));
        times.push_back(openModal("kplClockPopForm", [&] {
            grid->setCurrentIndex(grid->model()->index(row, timeCol));
            test::child<QAction>(page, "miChangeTime")->trigger();
        }));
    }
    {
        SCOPED_TRACE("score editor");
        expectKept(scores, false);
    }
    {
        SCOPED_TRACE("date picker");
        expectKept(dates);
    }
    {
        SCOPED_TRACE("time picker");
        expectKept(times);
    }
}

} // namespace wmdialogs
