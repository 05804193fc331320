// The two grids of games, the Games page's game grid and the Teams page's schedule grid, driven
// as a user drives them: a double click on a date or time cell opens its picker and changes the
// game, Enter on a score cell opens score entry and Escape leaves the scores, the pop-up menu
// deletes the selected game only when the user says yes, a double click on a team opens the
// game editor.

#include "kpl/core/kplDate.h"
#include "kpl/core/kplLib.h"
#include "kpl/ui/kplClockPop.h"
#include "kpl/ui/kplListBox.h"
#include "pages/AllPages.h"
#include "season/Game.h"
#include "season/Season.h"
#include "season/Team.h"
#include "shell/app/LevelTabPageParts.h"
#include "shell/dialogs/VisibleColumnsDialog.h"
#include "shell/views/FBDatePicker.h"
#include "shell/views/GridView.h"
#include "support/QtPageHost.h"
#include "support/QtTestSupport.h"
#include "support/RecordingHooks.h"
#include "support/SeasonFixtures.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace zlv;

namespace {

// Runs one set of grid commands on two grids of games, chosen by the test parameter: the Games
// page grid on one conference's week, and the Teams page schedule grid on one team. GridCase tells
// each test which page to build, which headers name the game, team and score columns, and which
// row to act on. The fixture builds the page on the sample season, finds the grid, and offers
// helpers that find columns by header, map rows to games and back, and click cells through the
// view. Each test registers a whenModalOpens handler before the click or key that opens a dialog,
// and the handler closes that dialog.
enum class TWhich
{
    Games,
    Schedule
};

// One grid's layout for the tests; Name also names the test instance and the screenshots.
struct GridCase
{
    const char* Name;
    TWhich Which;
    // The header of the column that holds the game of a row, and of the team cell.
    const char* GameColumn;
    // Header of the cell that is double clicked to open the game editor, and right clicked to make
    // a row current for the menu.
    const char* TeamColumn;
    // Header of the cell that takes Enter for score entry. The schedule grid's score column is
    // headed by the team's own name.
    const char* ScoreColumn;
    // The row of the game the commands work on.
    int Row;
};

// Lets gtest print a case by its name in failure messages instead of as raw bytes.
void PrintTo(const GridCase& c, std::ostream* os)
{
    *os << c.Name;
}

// On the Games grid, each game fills a visitor row and then a home row below the header, so row 2
// is the home row of the week's first game. On the schedule grid, row 1 is the team's first game.
const GridCase GridCases[] = {
    // The SEC week of 10 November: the first game's home row.
    {"Games", TWhich::Games, "Date", "Teams", "Scores", 2},
    // Notre Dame's first game, 1 September against Navy.
    {"Schedule", TWhich::Schedule, "Opponent", "Opponent", "Notre Dame", 1},
};

// One page on the 2012 sample with the reference date 20 November 2012, showing its grid of
// games: the Games page on the SEC week of 10 November, or the Teams page on Notre Dame.
class GameGridCommands : public ::testing::TestWithParam<GridCase>
{
protected:
    void SetUp() override
    {
        PageHost = std::make_unique<test::TPageHost>(1250, 900);
        // SetUp stops here unless the sample season loads and becomes current.
        ASSERT_TRUE(test::MakeSampleSeasonCurrent(kpl::EncodeDate(2012, 11, 20)));
        NullOpponent();
        // The game editors are created before the page, on the host window, and TearDown destroys
        // them after the page is gone.
        CreateGameEditors(PageHost->Window());
        // Both pages go through the same steps in the same order: FormsOnCreateEvent, the season
        // hand-in, showing the window, page activation, and an event pass.
        if (GetParam().Which == TWhich::Games) {
            auto* page = new TGamePageFrame(PageHost->Window());
            Page.reset(page);
            Page->FormsOnCreateEvent(PageHost->Window(), PageHost->Window());
            Page->OnBringInAFBSeason();
            PageHost->Window()->show();
            Page->OnPageActivate();
            QApplication::processEvents();
            // Selects the level and the conference through the page's tab bar and list, and then
            // sets the week picker to the week the tests use.
            test::ShowLevelConference(test::LevelTabBar(page), test::ConferenceList(page), 11,
                                      "SEC");
            test::child<TFBDatePickerFrame>(page, "gpDate")
                ->SetPickerDate(kpl::EncodeDate(2012, 11, 10));
        } else {
            auto* page = new TTeamPageFrame(PageHost->Window());
            Page.reset(page);
            Page->FormsOnCreateEvent(PageHost->Window(), PageHost->Window());
            Page->OnBringInAFBSeason();
            PageHost->Window()->show();
            Page->OnPageActivate();
            QApplication::processEvents();
            TTeam* nd = test::TeamNamed(*FBS, "Notre Dame");
            ASSERT_NE(nd, nullptr);
            // Picks the team's conference and then the team itself by clicking their list entries,
            // as a user would.
            ClickEntry(test::ConferenceList(page), nd->Conference());
            ClickEntry(test::child<kpl::TkplListBox>(page, "TeamListBox"), nd);
        }
        QApplication::processEvents();
        Grid =
            Page->findChild<TGridView*>(GetParam().Which == TWhich::Games ? "FGrid" : "GameGrid");
        ASSERT_NE(Grid, nullptr);
        // The grid must hold the chosen row and at least one row after it, counting the header
        // row.
        ASSERT_GT(Grid->Data().RowCount(), GetParam().Row + 1);
    }
    void TearDown() override
    {
        // FormsOnDestroyEvent runs while the host window still exists. The page is released before
        // the editors, and the host window last.
        if (Page)
            Page->FormsOnDestroyEvent(PageHost->Window());
        Page.reset();
        DestroyTeamEditor();
        DestroyGameEditors();
        PageHost.reset();
    }

    // Finds the entry whose attached object is object, scrolls it into view so that its rectangle
    // lies in the viewport, and clicks its centre. If no entry matches, FAIL records a fatal
    // failure but returns only from this helper, so SetUp goes on.
    static void ClickEntry(kpl::TkplListBox* list, const void* object)
    {
        for (int i = 0; i < list->count(); ++i)
            if (list->Objects(i) == object) {
                list->scrollToItem(list->item(i));
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualItemRect(list->item(i)).center());
                QApplication::processEvents();
                return;
            }
        FAIL() << "no such entry";
    }

    // Header texts are trimmed before they are compared, so padded headers still match. The result
    // is -1 when no column has the header.
    int Column(const std::string& header) const
    {
        const TGridData& d = Grid->Data();
        for (int c = 0; c < d.ColCount(); ++c)
            if (kpl::Trim(d.Cells(c, 0)) == header)
                return c;
        return -1;
    }
    // Returns null when the game column is missing.
    TGame* GameAt(int row) const
    {
        const int c = Column(GetParam().GameColumn);
        return c >= 0 ? Grid->Data().ObjectAs<TGame>(c, row) : nullptr;
    }
    // Scans the data rows from 1 for the first row that holds game. On the Games grid a game's
    // object sits on both of its rows, so the first match is its visitor row, and one is added to
    // return the home row: a match at row 1 returns 2, the case row. The result is -1 when the
    // game is no longer shown.
    int RowOf(const TGame* game) const
    {
        const int c = Column(GetParam().GameColumn);
        for (int r = 1; r < Grid->Data().RowCount(); ++r)
            if (Grid->Data().ObjectAs<TGame>(c, r) == game)
                return GetParam().Which == TWhich::Games ? r + 1 : r; // the home row
        return -1;
    }
    // The view's model counts only data rows, while the grid data also counts the fixed header
    // rows, so the row is shifted by FixedRows before the lookup.
    QPoint CellCenter(int col, int row) const
    {
        return Grid->visualRect(Grid->model()->index(row - Grid->Data().FixedRows(), col)).center();
    }
    // A single click first makes the cell current, and the double click then runs the cell's
    // command. The event pass afterwards lets the grid show the result.
    void DoubleClick(int col, int row)
    {
        QTest::mouseClick(Grid->viewport(), Qt::LeftButton, {}, CellCenter(col, row));
        QTest::mouseDClick(Grid->viewport(), Qt::LeftButton, {}, CellCenter(col, row));
        QApplication::processEvents();
    }
    // Every column of the catalogue, through the grid's "Configure columns..." command.
    void ShowAllColumns()
    {
        // IncAllBtn moves every column to the visible side, and OK applies the choice.
        test::whenModalOpens([](QWidget* w) {
            auto* dlg = qobject_cast<TVisibleGridColDialog*>(w);
            ASSERT_NE(dlg, nullptr);
            QTest::mouseClick(test::child<QToolButton>(dlg, "IncAllBtn"), Qt::LeftButton);
            QTest::mouseClick(test::child<QPushButton>(dlg, "OkBtn"), Qt::LeftButton);
        });
        // The dialog opens from the pop-up menu's action, so its handler has to be registered
        // before the trigger.
        Action("miConfigureColumns")->trigger();
        QApplication::processEvents();
    }
    // Returns null when the page has no menu of this name, and Action then returns null as well.
    QMenu* Menu() const { return Page->findChild<QMenu*>("GameGridPopupMenu"); }
    QAction* Action(const char* name) const
    {
        QMenu* menu = Menu();
        return menu ? menu->findChild<QAction*>(name) : nullptr;
    }
    // Screenshot names carry the case name, so the two grids' shots do not overwrite each other.
    std::string Shot(const std::string& what) const
    {
        return std::string("game-grid-commands-") + GetParam().Name + "-" + what;
    }

    // Lives for the whole test: QueueAnswer sets the next message-box reply, and Messages keeps
    // the messages shown.
    test::TScopedRecordingHooks Hooks;
    std::unique_ptr<test::TPageHost> PageHost;
    std::unique_ptr<TAbstractPage> Page;
    TGridView* Grid = nullptr;
};

} // namespace

TEST_P(GameGridCommands, DoubleClickOnTheDateMovesTheGameToThePickedDay)
{
    const int row = GetParam().Row;
    TGame* game = GameAt(row);
    ASSERT_NE(game, nullptr);
    const double before = game->GameDate();
    const int dateCol = Column("Date");
    ASSERT_GE(dateCol, 0);
    const std::string text = Grid->Data().Cells(dateCol, row);
    std::string dialog;
    test::whenModalOpens([&](QWidget* w) {
        dialog = w->metaObject()->className();
        auto* picker = w->findChild<TFBDatePickerFrame*>();
        ASSERT_NE(picker, nullptr);
        // Sets the day after the game's date, and accept then commits it as OK would.
        picker->SetPickerDate(before + 1);
        // The shot shows the dialog active (the picked day filled).
        test::waitUntil([w] { return w->isActiveWindow(); }, 1000);
        test::saveScreenshot(w, Shot("date-dialog"));
        static_cast<QDialog*>(w)->accept();
    });
    DoubleClick(dateCol, row);
    // The class name shows that the date cell opened the date dialog and not another editor.
    EXPECT_EQ(dialog, "zlv::TFBDateDialog");
    EXPECT_DOUBLE_EQ(kpl::DateOf(game->GameDate()), kpl::DateOf(before) + 1);
    // The moved game may sit on another row, so its row is looked up again before the text check.
    const int now = RowOf(game);
    ASSERT_GT(now, 0);
    EXPECT_NE(Grid->Data().Cells(dateCol, now), text);
    test::saveScreenshot(PageHost->Window(), Shot("date-changed"));
}

TEST_P(GameGridCommands, DoubleClickOnTheTimeSetsThePickedTime)
{
    // The Time column is looked up only after every column has been shown.
    ShowAllColumns();
    const int timeCol = Column("Time");
    ASSERT_GE(timeCol, 0);
    const int row = GetParam().Row;
    TGame* game = GameAt(row);
    ASSERT_NE(game, nullptr);
    ASSERT_LT(game->GameTime(), 0); // the sample has no kick-off times
    bool clock = false;
    test::whenModalOpens([&](QWidget* w) {
        auto* form = qobject_cast<kpl::TkplClockPopForm*>(w);
        clock = form != nullptr;
        ASSERT_TRUE(clock);
        // Pressing OK without typing anything still sets a time, which turns the game's negative
        // time into one of at least 0.
        QTest::mouseClick(test::child<QPushButton>(form, "OKButton"), Qt::LeftButton);
    });
    DoubleClick(timeCol, row);
    EXPECT_TRUE(clock);
    EXPECT_GE(game->GameTime(), 0);
    EXPECT_FALSE(kpl::Trim(Grid->Data().Cells(timeCol, RowOf(game))).empty());
    test::saveScreenshot(PageHost->Window(), Shot("time-set"));
}

// The texts of a column that do not fit its width ("12:00p" shown as "2:00p").
std::vector<std::string> CutTexts(const TGridView* grid, int col)
{
    std::vector<std::string> cut;
    const TGridData& d = grid->Data();
    for (int r = d.FixedRows(); r < d.RowCount(); ++r) {
        const TCellLook look = d.Look(col, r, {});
        // The width needed is the drawn text plus the inset on both sides. A cell counts as cut
        // when that width exceeds the column's, and each entry records both numbers for the
        // failure message.
        const int needed =
            grid->TextWidth(look.Text, look.Font, look.IsHtml) + 2 * TGridView::CellTextInset;
        if (!look.Text.empty() && needed > d.ColWidth(col))
            cut.push_back(look.Text + " needs " + std::to_string(needed) + " of " +
                          std::to_string(d.ColWidth(col)));
    }
    return cut;
}

TEST_P(GameGridCommands, ANewTimeOrDateShowsWholeInItsCell)
{
    ShowAllColumns();
    if (GetParam().Which == TWhich::Games) {
        // A week of one-digit days: a game moved a week on reads "Nov 10".
        test::child<TFBDatePickerFrame>(Page.get(), "gpDate")
            ->SetPickerDate(kpl::EncodeDate(2012, 11, 3));
        QApplication::processEvents();
    }
    const int row = GetParam().Row;
    TGame* game = GameAt(row);
    ASSERT_NE(game, nullptr);
    const int timeCol = Column("Time");
    const int dateCol = Column("Date");
    ASSERT_GE(timeCol, 0);
    ASSERT_GE(dateCol, 0);
    // Before any edit no time cell is cut, so a cut found later comes from the new time.
    ASSERT_TRUE(CutTexts(Grid, timeCol).empty());
    test::whenModalOpens([](QWidget* w) {
        auto* form = qobject_cast<kpl::TkplClockPopForm*>(w);
        ASSERT_NE(form, nullptr);
        QTest::keyClicks(form, "12:00");
        // The am/pm button is pressed only when it does not already read pm, so the result is
        // 12:00 pm whatever the button showed at first.
        if (test::child<QPushButton>(form, "bAMPM")->text() != "pm")
            QTest::mouseClick(test::child<QPushButton>(form, "bAMPM"), Qt::LeftButton);
        QTest::mouseClick(test::child<QPushButton>(form, "OKButton"), Qt::LeftButton);
    });
    DoubleClick(timeCol, row);
    // The display text is searched rather than compared whole, since its shown form adds an am/pm
    // mark to the digits.
    EXPECT_NE(Grid->Data().DisplayText(timeCol, RowOf(game)).find("12:00"), std::string::npos)
        << Grid->Data().DisplayText(timeCol, RowOf(game));
    std::vector<std::string> cut = CutTexts(Grid, timeCol);
    // The streamed cut.front() is evaluated only when the expectation fails, which means cut has
    // an entry.
    EXPECT_TRUE(cut.empty()) << cut.front();

    const double before = game->GameDate();
    test::whenModalOpens([&](QWidget* w) {
        auto* picker = w->findChild<TFBDatePickerFrame*>();
        ASSERT_NE(picker, nullptr);
        // On the Games grid, a week on from the chosen week turns a one-digit day into a two-digit
        // one, which the date column must then fit.
        picker->SetPickerDate(before + 7);
        static_cast<QDialog*>(w)->accept();
    });
    DoubleClick(dateCol, row);
    ASSERT_DOUBLE_EQ(kpl::DateOf(game->GameDate()), kpl::DateOf(before) + 7);
    cut = CutTexts(Grid, dateCol);
    EXPECT_TRUE(cut.empty()) << cut.front();
    test::saveScreenshot(PageHost->Window(), Shot("time-and-date-whole"));
}

TEST_P(GameGridCommands, EnterOnAScoreCellOpensScoreEntryAndEscapeKeepsTheScores)
{
    const int row = GetParam().Row;
    const int scoreCol = Column(GetParam().ScoreColumn);
    ASSERT_GE(scoreCol, 0);
    TGame* game = GameAt(row);
    ASSERT_NE(game, nullptr);
    // The game needs scores: a click on its score cell must then open nothing, while Enter must
    // open score entry.
    ASSERT_TRUE(game->HasScores());
    const int visitor = game->VisitorScore();
    const int home = game->HomeScore();
    const std::string text = Grid->Data().Cells(scoreCol, row);
    // Selecting a cell with scores opens nothing.
    QTest::mouseClick(Grid->viewport(), Qt::LeftButton, {}, CellCenter(scoreCol, row));
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    std::string dialog;
    test::whenModalOpens([&](QWidget* w) {
        dialog = w->objectName().toStdString();
        test::saveScreenshot(PageHost->Window(), Shot("score-entry"));
        // Escape is sent to the focused widget when there is one, so the key reaches the field
        // that holds focus in score entry.
        QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_Escape);
    });
    // Return on the grid opens score entry, because the click above made the score cell current.
    QTest::keyClick(Grid, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(dialog, "EditGameScoresDialog");
    EXPECT_EQ(game->VisitorScore(), visitor);
    EXPECT_EQ(game->HomeScore(), home);
    EXPECT_EQ(Grid->Data().Cells(scoreCol, row), text);
    // No modal dialog is left open after Escape.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_P(GameGridCommands, DoubleClickOnTheTeamOpensTheGameEditorAndCancelChangesNothing)
{
    const int row = GetParam().Row;
    const int teamCol = Column(GetParam().TeamColumn);
    ASSERT_GE(teamCol, 0);
    TGame* game = GameAt(row);
    ASSERT_NE(game, nullptr);
    const std::string text = Grid->Data().Cells(teamCol, row);
    // The game count and the cell text are taken first, so a cancelled editor must leave both as
    // they were.
    const int games = FBS->GameList.Count();
    std::string dialog;
    test::whenModalOpens([&](QWidget* w) {
        dialog = w->objectName().toStdString();
        test::saveScreenshot(w, Shot("game-editor"));
        // reject closes the editor as Cancel would.
        static_cast<QDialog*>(w)->reject();
    });
    DoubleClick(teamCol, row);
    EXPECT_EQ(dialog, "EditGameDialog");
    EXPECT_EQ(FBS->GameList.Count(), games);
    EXPECT_EQ(Grid->Data().Cells(teamCol, row), text);
}

TEST_P(GameGridCommands, MenuDeletesTheSelectedGameOnlyWhenTheUserSaysYes)
{
    // No comes first, so the same game is still on the row for the Yes pass.
    for (const int answer : {kpl::IDNO, kpl::IDYES}) {
        const int row = GetParam().Row;
        const int teamCol = Column(GetParam().TeamColumn);
        // The right click makes the row current, and the delete command acts on that row.
        QTest::mouseClick(Grid->viewport(), Qt::RightButton, {}, CellCenter(teamCol, row));
        QApplication::processEvents();
        ASSERT_EQ(Grid->Row(), row);
        TGame* game = GameAt(row);
        ASSERT_NE(game, nullptr);
        const std::string id = game->UniqueID();
        // aboutToShow is emitted without popping the menu up, so the menu updates its actions as
        // it would before showing.
        emit Menu()->aboutToShow();
        ASSERT_TRUE(Action("miDeleteGame")->isEnabled());
        // The queued answer becomes the reply to the confirmation that the delete raises, and that
        // message is recorded with its caption.
        Hooks->QueueAnswer(answer);
        Action("miDeleteGame")->trigger();
        QApplication::processEvents();
        ASSERT_FALSE(Hooks->Messages.empty());
        EXPECT_EQ(Hooks->Messages.back().Caption, "Deleting a game");
        // The game is looked for by its copied UniqueID, so the search needs nothing from the game
        // object after a deletion.
        const bool kept = std::any_of(FBS->GameList.begin(), FBS->GameList.end(),
                                      [&](const TGame* g) { return g->UniqueID() == id; });
        EXPECT_EQ(kept, answer == kpl::IDNO);
        if (answer == kpl::IDYES) {
            // After Yes, the row must no longer hold the deleted game.
            EXPECT_NE(GameAt(row), game);
            // The same row stays current.
            EXPECT_EQ(Grid->Row(), row);
        } else {
            EXPECT_EQ(GameAt(row), game);
        }
    }
    test::saveScreenshot(PageHost->Window(), Shot("deleted"));
}

// Runs every test once for each case and names each instance by its Name field.
INSTANTIATE_TEST_SUITE_P(Grids, GameGridCommands, ::testing::ValuesIn(GridCases),
                         [](const auto& info) { return std::string(info.param.Name); });
