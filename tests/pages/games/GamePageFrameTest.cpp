/*
 * Drives the whole Games page inside a Qt window on the sample 2012 season, using the same
 * widgets, menus and dialogs a user would. The fixture creates the game editors before the page
 * and destroys them after it, and calls the page's create, season and activation entry points in a
 * fixed order before the first test step. Tests find parts of the page by object name (combos, the
 * date picker, actions, the grid), run the event loop so queued updates take effect, and then
 * check the page's model, the grid's data, the season, the recorded messages and the saved
 * settings. Dialogs are answered by callbacks registered with whenModalOpens before the action
 * that opens them, because that action does not return until the dialog closes. Parameterised
 * suites cover grid layouts over list choices and window heights, and the two asked commands with
 * both answers.
 */
#include "pages/games/GamePageFrame.h"

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplDate.h"
#include "kpl/core/kplLib.h"
#include "kpl/ui/kplCal.h"
#include "kpl/ui/kplGraphics.h"
#include "kpl/ui/kplListBox.h"
#include "season/Conference.h"
#include "season/ConferenceUtils.h"
#include "season/Game.h"
#include "season/Preferences.h"
#include "season/Season.h"
#include "season/TV.h"
#include "season/Team.h"
#include "season/TrackTeam.h"
#include "shell/app/LevelTabPageParts.h"
#include "shell/dialogs/VisibleColumnsDialog.h"
#include "shell/editors/EditGameDialog.h"
#include "shell/editors/EditGameScoresDialog.h"
#include "shell/editors/GameEditors.h"
#include "shell/gu/MiniImages.h"
#include "shell/views/ColDef.h"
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
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>

using namespace zlv;

namespace {

// The Games page in a window named like the main window, on the sample 2012 season with the
// reference date 12 November 2012.
class GamePageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The host window comes first: the editors and the page are both created with it as
        // parent.
        PageHost = std::make_unique<test::TPageHost>(1250, 900);
        ASSERT_TRUE(test::MakeSampleSeasonCurrent(kpl::EncodeDate(2012, 11, 12)));
        // MakeNullOpponent is read here, after the derived fixture's constructor has had its
        // chance to clear it.
        if (MakeNullOpponent)
            NullOpponent();
        CreateGameEditors(PageHost->Window());
        Page = std::make_unique<TGamePageFrame>(PageHost->Window());
        // The create event, then bringing in the season, showing the window and activating the
        // page, with the events processed last, so the page starts with its first tab listed.
        Page->FormsOnCreateEvent(PageHost->Window(), PageHost->Window());
        Page->OnBringInAFBSeason();
        PageHost->Window()->show();
        Page->OnPageActivate();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // Teardown runs in reverse: the page's destroy event and the page go before the editors
        // they use, and the editors before the host window.
        Page->FormsOnDestroyEvent(PageHost->Window());
        Page.reset();
        DestroyGameEditors();
        PageHost.reset();
    }

    // Clicks the level tab with that level ID, then the conference entry with that name.
    void ShowConference(int levelId, const std::string& name)
    {
        test::ShowLevelConference(test::LevelTabBar(Page), test::ConferenceList(Page), levelId,
                                  name);
    }

    QRect CellRect(int col, int row) const
    {
        TGridView* g = Grid();
        return g->visualRect(g->model()->index(row - g->Data().FixedRows(), col));
    }

    // The page's components, found by type and name.
    template <class T> T* Find(const char* name) const { return test::child<T>(Page.get(), name); }
    TGridView* Grid() const { return Find<TGridView>("FGrid"); }
    TFBDatePickerFrame* Date() const { return Find<TFBDatePickerFrame>("gpDate"); }
    QComboBox* Combo(const char* name) const { return Find<QComboBox>(name); }
    std::string CountText() const { return Find<QLabel>("cGameCount")->text().toStdString(); }
    QAction* Action(const char* name) const { return Find<QAction>(name); }

    bool MakeNullOpponent = true;
    std::unique_ptr<test::TPageHost> PageHost;
    test::TScopedRecordingHooks Hooks;
    std::unique_ptr<TGamePageFrame> Page;
};

// As the sample season is read: it has no null opponent until a game needs one.
class GamePageOnTheSeasonAsReadTest : public GamePageTest
{
protected:
    GamePageOnTheSeasonAsReadTest() { MakeNullOpponent = false; }
};

TEST_F(GamePageTest, ActivationListsTheFirstTabAndAConferenceWeekShowsItsGames)
{
    EXPECT_EQ(test::ConferenceList(Page)->ItemIndex(), 0);
    EXPECT_FALSE(Page->GameList().empty());
    ShowConference(11, "SEC");
    ASSERT_NE(Page->Conference(), nullptr);
    Date()->SetPickerDate(kpl::EncodeDate(2012, 11, 10));
    QApplication::processEvents();
    EXPECT_EQ(CountText(), "7 games");
    const TGridData& d = Grid()->Data();
    // Seven games take 1 + 7 * 2 = 15 rows, and the visitor of the first game is on row 1.
    EXPECT_EQ(d.RowCount(), 15);
    EXPECT_EQ(d.Cells(Page->Model().ColOf(gcTeam), 1), "Arkansas");
    EXPECT_EQ(d.Cells(Page->Model().ColOf(gcTeam), 2), "South Carolina");
    PageHost->Window()->resize(1250, 900);
    QApplication::processEvents();
    test::saveScreenshot(PageHost->Window(), "games-sec-week-2012-11-10");
    // Pictures are turned on through the preferences and take effect only after RefreshGameGrid
    // redraws the grid.
    Prefs->UseImages = true;
    Page->RefreshGameGrid();
    test::saveScreenshot(PageHost->Window(), "games-sec-week-2012-11-10-pictures");

    // Game Day on a Sunday of that week: nothing.
    Combo("cGameDates")->setCurrentIndex(gdGameDay);
    Date()->SetPickerDate(kpl::EncodeDate(2012, 11, 11));
    QApplication::processEvents();
    EXPECT_EQ(CountText(), "0 games");
}

TEST_F(GamePageOnTheSeasonAsReadTest, AddGameCancelledLeavesTheSeasonAsItWas)
{
    ShowConference(11, "SEC");
    // The season starts with no null opponent, so the check at the end shows that opening and
    // cancelling the Add Game dialog did not create one.
    ASSERT_EQ(FBS->CachedNullOpponent(), nullptr);
    // The season's file bytes, team and game counts and the grid's row count are all taken before
    // the dialog, so any change it leaves behind is caught.
    const std::string bytes = test::SeasonFileBytes(*FBS);
    const int teams = FBS->TeamList.Count();
    const int games = FBS->GameList.Count();
    const int rows = Grid()->Data().RowCount();
    bool opened = false;
    // Registered before the trigger, because trigger returns only after the modal dialog has
    // closed.
    test::whenModalOpens([&](QWidget* w) {
        if (auto* dlg = qobject_cast<TEditGameDialog*>(w)) {
            opened = true;
            EXPECT_EQ(dlg->windowTitle().toStdString(), "Add Game");
            test::child<QPushButton>(dlg, "CancelBtn")->click();
        }
    });
    Action("miGamesAddGame")->trigger();
    EXPECT_TRUE(opened);
    EXPECT_EQ(FBS->TeamList.Count(), teams);
    EXPECT_EQ(FBS->GameList.Count(), games);
    EXPECT_EQ(FBS->CachedNullOpponent(), nullptr);
    EXPECT_EQ(test::SeasonFileBytes(*FBS), bytes);
    EXPECT_EQ(Grid()->Data().RowCount(), rows);
    test::saveScreenshot(PageHost->Window(), "games-add-cancelled");
}

TEST_F(GamePageTest, EveryLevelTabShowsAboveTheScrollingCriteria)
{
    QTabBar* bar = test::LevelTabBar(Page);
    ASSERT_GE(bar->count(), 5);
    for (int i = 0; i < bar->count(); ++i)
        EXPECT_LE(bar->tabRect(i).right(), bar->width()) << "tab " << i;
    // The tabs stay in view when the criteria below them scroll.
    const int top = bar->mapTo(Page.get(), QPoint(0, 0)).y();
    // At 500 pixels high the criteria panel must scroll. Scrolling it to the bottom must leave the
    // tab bar at the same height on the page, which shows the bar sits outside the scrolled area.
    PageHost->Window()->resize(1024, 500);
    QApplication::processEvents();
    auto* scroller = Page->findChild<QScrollArea*>("CriteriaScroller");
    ASSERT_NE(scroller, nullptr);
    ASSERT_TRUE(scroller->verticalScrollBar()->isVisible());
    scroller->verticalScrollBar()->setValue(scroller->verticalScrollBar()->maximum());
    QApplication::processEvents();
    EXPECT_EQ(bar->mapTo(Page.get(), QPoint(0, 0)).y(), top);
    EXPECT_TRUE(bar->isVisible());
}

TEST_F(GamePageTest, SelectingAScoreCellOpensScoreEntryOnlyForAGameWithoutScores)
{
    ShowConference(11, "SEC");
    Date()->SetPickerDate(kpl::EncodeDate(2012, 11, 10));
    QApplication::processEvents();
    const int sc = Page->Model().ColOf(gcScore);
    ASSERT_GE(sc, 0);
    bool opened = false;
    // Row 1 is a game of that week that already has scores, so a single click must not open the
    // scores dialog. The 300 given here makes this watch end before the later wait is over.
    test::whenModalOpens(
        [&](QWidget* w) {
            opened = qobject_cast<TEditGameScoresDialog*>(w) != nullptr;
            w->close();
        },
        300);
    QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, CellRect(sc, 1).center());
    QApplication::processEvents();
    EXPECT_FALSE(opened);
    // The first watch ends before the next one starts (it would close any later dialog).
    QTest::qWait(350);
    test::whenModalOpens([&](QWidget* w) {
        opened = qobject_cast<TEditGameScoresDialog*>(w) != nullptr;
        w->close();
    });
    // A double click on the same cell opens the score editor even though the game has scores.
    QTest::mouseDClick(Grid()->viewport(), Qt::LeftButton, {}, CellRect(sc, 1).center());
    EXPECT_TRUE(opened);
}

TEST_F(GamePageTest, TVColumnOffPutsTheFilterBack)
{
    ASSERT_GE(Combo("cTV")->count(), 2);
    EXPECT_EQ(Combo("cTV")->itemText(0).toStdString(), "All TV & Non-TV Games");
    EXPECT_EQ(Combo("cTV")->itemText(1).toStdString(), "All TV Games");
    // While the TV column is off, the TV combo is disabled, and a refresh puts an index chosen
    // meanwhile back to 0.
    EXPECT_FALSE(Combo("cTV")->isEnabled()); // the TV column is off by default
    Combo("cTV")->setCurrentIndex(1);
    Page->RefreshGamesDisplay(true);
    EXPECT_EQ(Combo("cTV")->currentIndex(), 0);
}

// The season going away: the page and its parts let go of it (the listed games, the TV list,
// the conferences); the next season's activation fills them again.
TEST_F(GamePageTest, TheSeasonGoingAwayEmptiesThePartsAndTheNextActivationFillsThem)
{
    ShowConference(11, "SEC");
    Date()->SetPickerDate(kpl::EncodeDate(2012, 11, 10));
    QApplication::processEvents();
    ASSERT_EQ(CountText(), "7 games");
    QComboBox* tv = Combo("cTV");
    ASSERT_NE(tv, nullptr);
    ASSERT_GE(tv->count(), 2);

    // After the season goes away, every part that held season data is empty: the game list, the
    // model's count, the grid's cells, the count label, the TV combo, the chosen conference and
    // the conference list.
    Page->OnSeasonGoingAway(*FBS);
    EXPECT_TRUE(Page->GameList().empty());
    EXPECT_EQ(Page->Model().GameCount(), 0);
    EXPECT_EQ(Grid()->Data().Cells(Page->Model().ColOf(gcTeam), 1), "");
    EXPECT_EQ(CountText(), "0 games");
    EXPECT_EQ(tv->count(), 0);
    EXPECT_EQ(Page->Conference(), nullptr);
    EXPECT_EQ(test::ConferenceList(Page)->count(), 0);

    // Bringing in the season and activating the page again fills the same TV combo, which shows
    // the parts are refilled and not replaced.
    Page->OnBringInAFBSeason();
    Page->OnPageActivate();
    QApplication::processEvents();
    EXPECT_GE(tv->count(), 2);
    EXPECT_FALSE(Page->GameList().empty());
    EXPECT_NE(CountText(), "0 games");
}

TEST_F(GamePageTest, ViewAllBowlsListsEveryBowlByDate)
{
    // ViewAll(3) selects bowls: the game types combo goes to index 4, the bowl index in the type
    // list, with every game date and a sort by date.
    Page->ViewAll(3);
    ASSERT_FALSE(Page->GameList().empty());
    for (const TGame* g : Page->GameList())
        EXPECT_EQ(g->GameType(), gtBowl);
    EXPECT_EQ(Combo("cGameTypes")->currentIndex(), 4);
    EXPECT_EQ(Combo("cGameDates")->currentIndex(), gdAllGameDates);
    EXPECT_EQ(Page->SortType(), stDate);
}

} // namespace

namespace {

// One look of the page: which games, pictures, the analysis view, the window's height.
struct LayoutCase
{
    const char* Name;
    // Sets up the list to show on a page that already shows SEC.
    std::function<void(TGamePageFrame*)> List;
    bool Pictures;
    bool Analysis;
    int HostHeight;
    // When true, the grid's vertical scroll bar must be visible.
    bool Scrolls; // more rows than the grid shows
};

// gtest uses this to print a case by its name in failure messages.
void PrintTo(const LayoutCase& c, std::ostream* os)
{
    *os << c.Name;
}

class GamePageLayout : public GamePageTest, public ::testing::WithParamInterface<LayoutCase>
{
};

void SecWeek(TGamePageFrame* page)
{
    // SEC's week of 10 November, the seven-game week the other tests use.
    test::child<TFBDatePickerFrame>(page, "gpDate")->SetPickerDate(kpl::EncodeDate(2012, 11, 10));
}

// Lists every game date of the chosen conference.
void AllGameDates(TGamePageFrame* page)
{
    test::child<QComboBox>(page, "cGameDates")->setCurrentIndex(gdAllGameDates);
}

const LayoutCase LayoutCases[] = {
    {"SecWeek", SecWeek, false, false, 900, false},
    {"SecWeekPictures", SecWeek, true, false, 900, false},
    {"SecWeekAnalysis", SecWeek, false, true, 900, false},
    {"SecWeekPicturesAnalysis", SecWeek, true, true, 900, false},
    // Without the criteria panel the page follows a low window.
    {"SecWeekLowWindow",
     [](TGamePageFrame* page) {
         SecWeek(page);
         test::child<QAction>(page, "miHideCriteriaPanel")->trigger();
     },
     true, true, 300, true},
    {"SecAllGameDates", AllGameDates, true, false, 900, true},
    {"PostSeason", [](TGamePageFrame* page) { page->ViewAll(PostSeasonTypeIndex); }, true, true,
     900, true},
    // The default window's height and less: the criteria scroll, the page does not.
    {"SecAllGameDatesLowWindow", AllGameDates, true, true, 560, true},
    {"FbsGameDay",
     [](TGamePageFrame* page) {
         test::ConferenceList(page)->SetItemIndex(0);
         test::child<QComboBox>(page, "cGameDates")->setCurrentIndex(gdGameDay);
         SecWeek(page);
     },
     false, false, 900, true},
};

// Every visible column shows whole: the viewport holds them all, nothing scrolls sideways.
TEST_P(GamePageLayout, TheGridShowsEveryColumnWhole)
{
    const LayoutCase& c = GetParam();
    ShowConference(11, "SEC");
    Prefs->UseImages = c.Pictures;
    c.List(Page.get());
    QApplication::processEvents();
    Page->RefreshGameGrid();
    if (c.Analysis) {
        QCheckBox* box = Find<QCheckBox>("cDoGameAnalysis");
        // Clicks near the left edge, where the check box's indicator sits, and not at the widget's
        // centre.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    }
    // The window is resized only after the list and the analysis view are set up, so the layout is
    // measured with its final contents.
    PageHost->Window()->resize(1280, c.HostHeight);
    QApplication::processEvents();
    TGridView* g = Grid();
    ASSERT_GT(Page->Model().GameCount(), 0);
    EXPECT_EQ(Find<QWidget>("GameAnalysisPanel")->isVisible(), c.Analysis);
    EXPECT_EQ(g->verticalScrollBar()->isVisible(), c.Scrolls);
    // A viewport at least as wide as the header's length shows every column whole, so no
    // horizontal scroll bar may appear.
    EXPECT_GE(g->viewport()->width(), g->horizontalHeader()->length());
    EXPECT_FALSE(g->horizontalScrollBar()->isVisible());
    // The page, the grid and the count stay inside the window.
    QWidget* window = PageHost->Window();
    EXPECT_LE(Page->height(), window->height());
    const QLabel* count = Find<QLabel>("cGameCount");
    // The bottom edge of the count label, mapped into window coordinates, must not pass the
    // window's bottom.
    EXPECT_LE(count->mapTo(window, QPoint(0, count->height())).y(), window->height());
    test::saveScreenshot(window, std::string("games-layout-") + c.Name);

    // The window grows again: the grid keeps fitting.
    PageHost->Window()->resize(1280, 900);
    QApplication::processEvents();
    EXPECT_GE(g->viewport()->width(), g->horizontalHeader()->length());
    EXPECT_FALSE(g->horizontalScrollBar()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Cases, GamePageLayout, ::testing::ValuesIn(LayoutCases),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace

namespace {

QAction* MenuAction(QMenu* menu, const char* text)
{
    // Returns nullptr when no action has that text, which the caller asserts against.
    for (QAction* a : menu->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

// Clicks the entry of a column list with that text, then a button of the dialog.
void MoveColumn(TColumnListBox* list, const char* text, QToolButton* button)
{
    // If no entry has that text, nothing is selected but the button is still clicked.
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == text) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(i)).center());
            break;
        }
    QTest::mouseClick(button, Qt::LeftButton);
}

TEST_F(GamePageTest, ConfigureColumnsFromTheGamesMenuHidesAColumnAndKeepsTheLayout)
{
    ShowConference(11, "SEC");
    SecWeek(Page.get());
    QApplication::processEvents();
    ASSERT_GE(Page->Model().ColOf(gcTeamGraphic), 0);
    // The column count before, so the check after the dialog can expect exactly one fewer.
    const int cols = Grid()->Data().ColCount();
    QAction* configure = MenuAction(Page->PageMenu(), "Configure columns...");
    ASSERT_NE(configure, nullptr);
    bool shown = false;
    test::whenModalOpens([&](QWidget* w) {
        auto* d = qobject_cast<TVisibleGridColDialog*>(w);
        if (!d)
            return;
        shown = true;
        // Moves "Team graphic" from the selected list out with the Exclude button, then confirms
        // with OK.
        MoveColumn(test::child<TColumnListBox>(d, "cSelected"), "Team graphic",
                   test::child<QToolButton>(d, "ExcludeBtn"));
        QTest::mouseClick(test::child<QPushButton>(d, "OkBtn"), Qt::LeftButton);
    });
    configure->trigger();
    ASSERT_TRUE(shown);
    const TGridData& d = Grid()->Data();
    EXPECT_EQ(Page->Model().ColOf(gcTeamGraphic), -1);
    EXPECT_EQ(d.ColCount(), cols - 1);
    EXPECT_EQ(CountText(), "7 games");
    EXPECT_EQ(d.Cells(Page->Model().ColOf(gcTeam), 1), "Arkansas");
    EXPECT_GE(Grid()->viewport()->width(), Grid()->horizontalHeader()->length());

    // The layout is kept under the grid's ident: a page made afterwards shows it.
    Page->FormsOnDestroyEvent(PageHost->Window());
    auto ini = kpl::GetAppIniFile();
    // The default of 1 means a key that was never written would fail the check; only a saved 0
    // passes.
    EXPECT_EQ(ini->ReadInteger("ZLVMainForm_GamesGridColDef",
                               "GamesGridColDef_" + std::to_string(gcTeamGraphic) + "_IsUsed", 1),
              0);
    // A second page built from the saved settings starts without the team graphic column but still
    // has the team column.
    TGamePageFrame again(PageHost->Window());
    again.FormsOnCreateEvent(PageHost->Window(), PageHost->Window());
    EXPECT_EQ(again.Model().ColOf(gcTeamGraphic), -1);
    EXPECT_GE(again.Model().ColOf(gcTeam), 0);
    again.FormsOnDestroyEvent(PageHost->Window());
}

// A command on the selected game, asked first and answered.
struct AskedCommand
{
    const char* Name;
    // The command's caption is checked against the last recorded message. Answer is queued for
    // that message.
    const char* Action; // its object name
    const char* Caption;
    int Answer;
};

void PrintTo(const AskedCommand& c, std::ostream* os)
{
    *os << c.Name;
}

class GamePageAskedCommands : public GamePageTest,
                              public ::testing::WithParamInterface<AskedCommand>
{
};

const AskedCommand AskedCommands[] = {
    {"DeleteYes", "miDeleteGame", "Deleting a game", kpl::IDYES},
    {"DeleteNo", "miDeleteGame", "Deleting a game", kpl::IDNO},
    {"ClearAllScoresYes", "miClearAllScores", "Clearing all game scores", kpl::IDYES},
    {"ClearAllScoresNo", "miClearAllScores", "Clearing all game scores", kpl::IDNO},
};

TEST_P(GamePageAskedCommands, AnsweredCommandChangesTheGridOnlyOnYes)
{
    const AskedCommand& c = GetParam();
    ShowConference(11, "SEC");
    SecWeek(Page.get());
    QApplication::processEvents();
    ASSERT_EQ(CountText(), "7 games");
    const std::vector<TGame*> before = Page->GameList();
    const int teamCol = Page->Model().ColOf(gcTeam);
    const int scoreCol = Page->Model().ColOf(gcScore);
    // The second game, by a click on its home team.
    QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, CellRect(teamCol, 4).center());
    QApplication::processEvents();
    ASSERT_EQ(Grid()->Row(), 4);
    const std::string deletedId = before[1]->UniqueID();
    // A game of the conference outside the list keeps its scores in every case.
    TGame* other = nullptr;
    for (TGame* g : FBS->GameList)
        if (g->HasScores() && std::find(before.begin(), before.end(), g) == before.end()) {
            other = g;
            break;
        }
    ASSERT_NE(other, nullptr);

    // The answer is queued before the trigger, so the confirmation message takes it when it
    // appears.
    Hooks->QueueAnswer(c.Answer);
    Action(c.Action)->trigger();
    QApplication::processEvents();
    ASSERT_FALSE(Hooks->Messages.empty());
    EXPECT_EQ(Hooks->Messages.back().Caption, c.Caption);
    EXPECT_TRUE(other->HasScores());
    const TGridData& d = Grid()->Data();
    const bool yes = c.Answer == kpl::IDYES;
    if (std::string(c.Action) == "miDeleteGame") {
        // Deleting removes one game from the count and from the season on yes only. The row below
        // moves up into row 3, which then shows the visitor of before[2].
        EXPECT_EQ(CountText(), yes ? "6 games" : "7 games");
        const bool kept = std::any_of(FBS->GameList.begin(), FBS->GameList.end(),
                                      [&](const TGame* g) { return g->UniqueID() == deletedId; });
        EXPECT_EQ(kept, !yes);
        // The rows below moved up; the same row stays current.
        EXPECT_EQ(Grid()->Row(), 4);
        EXPECT_EQ(d.Cells(teamCol, 3), (yes ? before[2] : before[1])->Visitor()->Name());
    } else {
        EXPECT_EQ(CountText(), "7 games");
        // Clearing touches only the listed games. Each game's visitor row is 2 * i + 1, and on yes
        // it shows "?" because every listed game is before the reference date.
        for (std::size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(before[i]->HasScores(), !yes) << i;
            // A game before the reference date without scores needs them: "?".
            const std::string text = kpl::Trim(d.Cells(scoreCol, static_cast<int>(2 * i + 1)));
            EXPECT_EQ(text == "?", yes) << i << " " << text;
            EXPECT_FALSE(text.empty()) << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GamePageAskedCommands, ::testing::ValuesIn(AskedCommands),
                         [](const auto& info) { return std::string(info.param.Name); });

const TLevel* TabLevel(const QTabBar* tabs, int index)
{
    // The tab's data holds the level's pointer as an integer; this turns it back into a pointer.
    return reinterpret_cast<const TLevel*>(tabs->tabData(index).value<quintptr>());
}

// Tracking a team whose games are not listed: the page goes to its level tab and conference,
// selects its team cell and shows both rows of its game.
TEST_F(GamePageTest, TrackingATeamOfAnotherLevelFindsItThroughItsLevelTab)
{
    TTeam* team = test::TeamNamed(*FBS, "North Dakota State");
    ASSERT_NE(team, nullptr);
    // The team's level is not the current tab and the team is not listed, so the page has to
    // change tab and conference to find it.
    ASSERT_NE(TabLevel(test::LevelTabBar(Page), test::LevelTabBar(Page)->currentIndex()),
              team->GetLevel());
    ASSERT_LT(Page->Model().RowOfTeam(team), 0);
    // Tracking is enabled before the team is set, and processing events lets the page react.
    TrackTeam->SetEnabled(true);
    TrackTeam->SetTeam(team);
    QApplication::processEvents();
    EXPECT_EQ(TabLevel(test::LevelTabBar(Page), test::LevelTabBar(Page)->currentIndex()),
              team->GetLevel());
    EXPECT_EQ(Page->Conference(), team->Conference());
    const int row = Page->Model().RowOfTeam(team);
    ASSERT_GT(row, 0);
    // The current cell is the team's own row in the team column.
    EXPECT_EQ(Grid()->Row(), row);
    EXPECT_EQ(Grid()->Col(), Page->Model().ColOf(gcTeam));
    test::saveScreenshot(PageHost->Window(), "games-tracked-team-other-level");
}

TEST_F(GamePageTest, TrackingATeamFarDownTheListShowsBothRowsOfItsGame)
{
    ShowConference(11, "SEC");
    Combo("cGameDates")->setCurrentIndex(gdAllGameDates);
    QApplication::processEvents();
    // The team whose first row is the lowest.
    TTeam* last = nullptr;
    int lastRow = -1;
    // Scans both teams of every listed game for the highest row number, which is the lowest on
    // screen.
    for (TGame* g : Page->GameList())
        for (TTeam* t : {g->Visitor(), g->HomeTeam()})
            if (const int r = Page->Model().RowOfTeam(t); r > lastRow) {
                lastRow = r;
                last = t;
            }
    ASSERT_NE(last, nullptr);
    TGridView* grid = Grid();
    // The row must start out of view, so the test proves that tracking scrolls to it.
    ASSERT_FALSE(grid->viewport()->rect().contains(CellRect(0, lastRow)));
    TrackTeam->SetEnabled(true);
    TrackTeam->SetTeam(last);
    QApplication::processEvents();
    EXPECT_EQ(grid->Row(), lastRow);
    // A visitor row pairs with the row below and a home row with the row above: visitor row 7
    // pairs with 8.
    const int partner = TGameGridModel::IsVisitorRow(lastRow) ? lastRow + 1 : lastRow - 1;
    EXPECT_TRUE(grid->viewport()->rect().contains(CellRect(0, lastRow)));
    EXPECT_TRUE(grid->viewport()->rect().contains(CellRect(0, partner)));
}

} // namespace

namespace {

// A square logo in one colour with a letter.
QPixmap Logo(int size, const QColor& colour, const QString& letter)
{
    // Drawn on a transparent square, so only the circle and the letter show.
    QPixmap p(size, size);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setBrush(colour);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(0, 0, size - 1, size - 1);
    painter.setPen(Qt::white);
    painter.drawText(p.rect(), Qt::AlignCenter, letter);
    return p;
}

// The TV and time columns on, pictures on: networks with a picture are drawn, one without a
// picture keeps its name, and every column still shows whole.
TEST_F(GamePageTest, TVColumnWithPicturesDrawsTheNetworksAndFits)
{
    ShowConference(11, "SEC");
    SecWeek(Page.get());
    QApplication::processEvents();
    test::whenModalOpens([&](QWidget* w) {
        auto* d = qobject_cast<TVisibleGridColDialog*>(w);
        if (!d)
            return;
        auto* available = test::child<TColumnListBox>(d, "cAvailable");
        auto* include = test::child<QToolButton>(d, "IncludeBtn");
        // Adds the TV coverage and Time columns, which the TV combo depends on: it becomes enabled
        // once the TV column is shown.
        MoveColumn(available, "TV coverage", include);
        MoveColumn(available, "Time", include);
        QTest::mouseClick(test::child<QPushButton>(d, "OkBtn"), Qt::LeftButton);
    });
    Action("miConfigureColumns")->trigger();
    const int tvCol = Page->Model().ColOf(gcTV);
    const int timeCol = Page->Model().ColOf(gcTime);
    ASSERT_GE(tvCol, 0);
    ASSERT_GE(timeCol, 0);
    EXPECT_TRUE(Combo("cTV")->isEnabled());

    // Two networks with pictures, one without; teams with logos.
    CreateMiniImages();
    // Network pictures go into a TV folder under the hooks' folder and are linked to their network
    // by path.
    const auto folder = Hooks.folder() / "TV";
    std::filesystem::create_directories(folder);
    struct TNet
    {
        const char* Name;
        QColor Colour;
        bool Picture;
    };
    const TNet nets[] = {{"ESPN", QColor(200, 0, 0), true},
                         {"CBS", QColor(0, 60, 160), true},
                         {"SEC Network", {}, false}};
    std::vector<TTV*> tvs;
    for (const TNet& n : nets) {
        TTV* tv = FBS->TVList.GetNewTVInfo();
        tv->SetName(n.Name);
        if (n.Picture) {
            const auto file = folder / (std::string(n.Name) + ".png");
            ASSERT_TRUE(
                Logo(40, n.Colour, QString(n.Name[0])).save(QString::fromStdString(file.string())));
            tv->SetGraphic(file.string());
        }
        tvs.push_back(tv);
    }
    const std::vector<TGame*> games = Page->GameList();
    ASSERT_GE(games.size(), 3u);
    for (std::size_t i = 0; i < games.size(); ++i) {
        // Networks are handed out in turn, so game 3 gets ESPN again, and every game's teams get a
        // 25-pixel logo in their first colour.
        games[i]->SetTV(tvs[i % tvs.size()]);
        games[i]->SetTime(0.5 + 0.125 * static_cast<double>(i % 3)); // 12:00p, 3:00p, 6:00p
        for (TTeam* t : {games[i]->Visitor(), games[i]->HomeTeam()})
            TeamMiniImages->AddBitmap(
                Logo(25, kpl::ToQColor(t->GetColors(0)), QString(t->Name()[0])), t, 25);
    }
    Prefs->UseImages = true;
    Page->RefreshGameGrid();
    PageHost->Window()->resize(1280, 900);
    QApplication::processEvents();

    const TGridData& d = Grid()->Data();
    for (std::size_t i = 0; i < games.size(); ++i) {
        // A game's home row is 2 * i + 2, so game 0 uses row 2. The network appears only there: as
        // a picture when it has one, and as its name otherwise. The visitor row stays empty.
        const int home = static_cast<int>(2 * i + 2);
        EXPECT_EQ(d.Cells(tvCol, home),
                  tvs[i % tvs.size()]->HasGraphic() ? "" : tvs[i % tvs.size()]->Name())
            << i;
        EXPECT_EQ(d.Cells(tvCol, home - 1), "") << i;
    }
    // Game 0's time is 0.5 of a day, shown as "12:00p" on its home row.
    EXPECT_EQ(d.Cells(timeCol, 2), "12:00p");
    // The TV column must be at least 24 pixels wide.
    EXPECT_GE(d.ColWidth(tvCol), 24);
    TGridView* g = Grid();
    EXPECT_GE(g->viewport()->width(), g->horizontalHeader()->length());
    EXPECT_FALSE(g->horizontalScrollBar()->isVisible());
    test::saveScreenshot(PageHost->Window(), "games-tv-pictures");
    FreeMiniImages();
}

} // namespace

namespace {

// A click on a score cell makes the row's team the tracked team; Enter then opens the score
// editor over that cell at once, on the field of the clicked row (here games with scores, which
// selecting alone does not open).
TEST_F(GamePageTest, EnterAfterClickingAScoreCellOpensTheEditorThoughTheClickTrackedTheTeam)
{
    ShowConference(11, "SEC");
    Date()->SetPickerDate(kpl::EncodeDate(2012, 11, 10));
    QApplication::processEvents();
    TrackTeam->SetEnabled(true);
    TGridView* grid = Grid();
    const int sc = Page->Model().ColOf(gcScore);
    ASSERT_GE(sc, 0);
    // Rows 3 and 4 are the two rows of one game. The click tracks that row's team, and Enter opens
    // the editor on the visitor's score for row 3 and on the home score for row 4.
    for (int row : {3, 4}) {
        TTeam* team = nullptr;
        ASSERT_TRUE(Page->Model().HasTeamAtRow(row, team));
        ASSERT_NE(TrackTeam->Team(), team);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellRect(sc, row).center());
        QApplication::processEvents();
        EXPECT_EQ(TrackTeam->Team(), team) << "row " << row;
        std::string focus;
        // Registered before the key press, since the key press returns only when the dialog
        // closes. The focused field's name is recorded before closing.
        test::whenModalOpens([&](QWidget* w) {
            if (qobject_cast<TEditGameScoresDialog*>(w) && w->focusWidget())
                focus = w->focusWidget()->objectName().toStdString();
            w->close();
        });
        QTest::keyClick(grid, Qt::Key_Return);
        EXPECT_EQ(focus, row == 3 ? "cVScore" : "cHScore") << "row " << row;
    }
}

// The two scores of a game typed into the score editor that a click on its score cell opens:
// the grid's cells show them, with the teams' records as they were with those scores.
TEST_F(GamePageTest, ScoresTypedFromTheGridShowInItsCells)
{
    ShowConference(11, "SEC");
    Date()->SetPickerDate(kpl::EncodeDate(2012, 11, 10));
    QApplication::processEvents();
    TGridView* grid = Grid();
    const TGridData& d = grid->Data();
    const int sc = Page->Model().ColOf(gcScore);
    const int wl = Page->Model().ColOf(gcWL);
    ASSERT_GE(sc, 0);
    ASSERT_GE(wl, 0);
    const int row = 1;
    TGame* game = nullptr;
    ASSERT_TRUE(Page->Model().HasGameAtRow(row, game));
    const std::string visitor = std::to_string(game->VisitorScore());
    const std::string home = std::to_string(game->HomeScore());
    // The win-loss records are read before the scores are cleared, so that putting the same scores
    // back can be checked to restore them.
    const std::string records[2] = {d.Cells(wl, row), d.Cells(wl, row + 1)};
    const auto shown = [&d](int col, int r) { return kpl::Trim(d.Cells(col, r)); };
    ASSERT_EQ(shown(sc, row), visitor);

    // "Clear scores" from the cell's pop-up menu.
    const QPoint p = CellRect(sc, row).center();
    // The menu event is sent straight to the viewport with local and global positions, and the
    // menu it opens is then the active popup.
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, p, grid->viewport()->mapToGlobal(p));
    QApplication::sendEvent(grid->viewport(), &menuEvent);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    for (QAction* a : menu->actions())
        if (a->text() == "Clear scores")
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
    QApplication::processEvents();
    ASSERT_FALSE(game->HasScores());
    // With its scores cleared, this past game shows "?" on both rows.
    EXPECT_EQ(shown(sc, row), "?");
    EXPECT_EQ(shown(sc, row + 1), "?");

    // A click on the cell opens the editor on the visitor's score; Enter goes on to the home
    // team's, and the second score closes it.
    test::whenModalOpens([&](QWidget* w) {
        // Types the visitor's score and Return, then the home score and Return. It stops early if
        // the dialog has already closed or nothing has focus.
        for (const std::string& score : {visitor, home}) {
            QWidget* field = w->focusWidget();
            if (field == nullptr || !w->isVisible())
                return;
            QTest::keyClicks(field, QString::fromStdString(score));
            QTest::keyClick(field, Qt::Key_Return);
        }
        if (w->isVisible())
            w->close();
    });
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, p);
    QApplication::processEvents();
    ASSERT_TRUE(game->HasScores());
    EXPECT_EQ(shown(sc, row), visitor);
    EXPECT_EQ(shown(sc, row + 1), home);
    EXPECT_EQ(d.Cells(wl, row), records[0]);
    EXPECT_EQ(d.Cells(wl, row + 1), records[1]);
}

// The calendar marks every day of the games that passed conference and type in bold dark red,
// and the days of the listed games (the week) in bold red, which wins on those days.
TEST_F(GamePageTest, CalendarMarksGameDaysBoldDarkRedAndTheListedOnesRed)
{
    ShowConference(11, "SEC");
    Date()->SetPickerDate(kpl::EncodeDate(2012, 11, 10));
    QApplication::processEvents();
    ASSERT_FALSE(Page->GameList().empty());
    std::set<double> listed;
    for (const TGame* g : Page->GameList())
        listed.insert(kpl::DateOf(g->GameDate()));
    std::vector<TGame*> games;
    CU.GetAllGamesHavingThisConference(Page->Conference(), games, {});
    std::set<double> conference;
    for (const TGame* g : games)
        conference.insert(kpl::DateOf(g->GameDate()));
    const auto& marks = test::child<kpl::TkplCal>(Date(), "kplCal")->Model().HighlightDates();
    // There is one mark per distinct day on which a game of the conference is played, not only the
    // listed ones.
    ASSERT_EQ(marks.size(), conference.size());
    std::set<double> red;
    // Every mark is bold with b of 0. On days with a listed game, p is 2 and the colour is the
    // listed one; on the other days p is 1 with the other colour. The red set must then equal the
    // listed days exactly.
    for (const auto& m : marks) {
        EXPECT_EQ(m->s, kpl::cfsBold);
        EXPECT_EQ(m->b, 0);
        const bool isListed = listed.count(m->d) > 0;
        EXPECT_EQ(m->p, isListed ? 2 : 1) << kpl::FormatDateTime("m/d/yyyy", m->d);
        EXPECT_EQ(m->c, isListed ? 0x0000FFu : 0x000080u) << kpl::FormatDateTime("m/d/yyyy", m->d);
        if (isListed)
            red.insert(m->d);
    }
    EXPECT_EQ(red, listed);
    test::saveScreenshot(Date(), "games-calendar-marks-sec-2012-11-10");
}

} // namespace
