/*
 * Drives the game analysis frame inside the real Games page, using a copy of the sample 2012
 * season and two rank configuration files in a temporary folder. Most tests check the analysis
 * box, pick a configuration and click a game row in the page grid, then read the analysis grid
 * cells or the notice label. The fixture's order matters: the season is loaded and game editors
 * are created before the page is built. The analysis's rank methods get their configuration folder
 * before the season is brought in, and teardown undoes these in reverse. Further tests cover page
 * edits clearing the analysis, the program's shared rank methods staying unchanged, and the notice
 * texts.
 */
#include "pages/games/GameAnalysisFrame.h"

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplDate.h"
#include "kpl/ui/kplListBox.h"
#include "pages/games/GamePageFrame.h"
#include "ranking/RankConf.h"
#include "ranking/RankMethodsLst.h"
#include "season/Conference.h"
#include "season/Game.h"
#include "season/Preferences.h"
#include "season/Season.h"
#include "season/Team.h"
#include "season/TrackTeam.h"
#include "shell/app/LevelTabPageParts.h"
#include "shell/editors/EditGameDialog.h"
#include "shell/editors/GameEditors.h"
#include "shell/gu/GuiUtilities.h"
#include "shell/views/FBDatePicker.h"
#include "shell/views/GridView.h"
#include "support/QtPageHost.h"
#include "support/QtTestSupport.h"
#include "support/RecordingHooks.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <memory>
#include <optional>

using namespace zlv;

namespace {

using M = TGameAnalysisModel;

// The Games page on a temporary copy of the sample 2012 season with the reference date
// 5 November 2012, the SEC's games of the week of 10 November listed, and a rank configuration
// "Test" in the analysis's configuration folder.
class GameAnalysisPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PageHost = std::make_unique<test::TPageHost>(1280, 900);
        // Replaces the GU global for the length of the test; TearDown resets it last.
        FreshGU.emplace(GU);
        const auto copy = Folder.path() / "2012.fbd";
        // Works on a copy, so the tests' edits, such as cleared scores and deleted games, never
        // reach the sample file.
        std::filesystem::copy_file(test::binaryDir() / "bin" / "Data" / "2012.fbd", copy);
        auto season = std::make_unique<TFBSeason>();
        ASSERT_TRUE(season->ReadData(copy.string())) << copy;
        SetCurrentSeason(std::move(season));
        FBS->SetRefDate(kpl::EncodeDate(2012, 11, 5));
        NullOpponent();
        // Test weights method indexes 0, 3 and 2 with 50, 30 and 20, giving three method rows
        // headed by weight 50; Long weights three other indexes.
        WriteConfiguration("Test", {{0, 50}, {3, 30}, {2, 20}});
        WriteConfiguration("Long", {{82, 60}, {2, 50}, {17, 40}});
        CreateGameEditors(PageHost->Window());
        Page = std::make_unique<TGamePageFrame>(PageHost->Window());
        Page->FormsOnCreateEvent(PageHost->Window(), PageHost->Window());
        Analysis = test::child<TGameAnalysisFrame>(Page.get(), "TGameAnalysisFrame");
        ASSERT_NE(Analysis, nullptr);
        // Points the frame's own rank methods at the temporary folder, so the list offers <None>,
        // Long and Test.
        Analysis->Model().RankMethods().SetRankConfDir((Folder.path() / "RankConf").string());
        Page->OnBringInAFBSeason();
        PageHost->Window()->show();
        Page->OnPageActivate();
        QApplication::processEvents();
        // SEC is chosen by level id 11; with the picker on 10 November the page lists seven games.
        ShowConference(11, "SEC");
        test::child<TFBDatePickerFrame>(Page.get(), "gpDate")
            ->SetPickerDate(kpl::EncodeDate(2012, 11, 10));
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // Teardown runs in reverse of SetUp: the page's forms first, then the page, the game
        // editors, the host window and the GU replacement.
        Page->FormsOnDestroyEvent(PageHost->Window());
        Page.reset();
        DestroyGameEditors();
        PageHost.reset();
        FreshGU.reset();
    }

    void WriteConfiguration(const std::string& name, const std::vector<std::pair<int, int>>& w)
    {
        TRankConfData data;
        // A configuration file holds one entry for each index below 89, all at weight 0 except the
        // given pairs.
        for (int i = 0; i < 89; ++i)
            data.Entries.push_back({i, 0, false, 0, 0});
        for (const auto& [idx, weight] : w)
            data.Entries[static_cast<std::size_t>(idx)].Weight = weight;
        std::filesystem::create_directories(Folder.path() / "RankConf");
        test::writeFile(Folder.path() / "RankConf" / (name + ".rcc"), FormatRankConf(data));
    }

    void ShowConference(int levelId, const std::string& name)
    {
        test::ShowLevelConference(test::LevelTabBar(Page), test::ConferenceList(Page), levelId,
                                  name);
    }

    // The page's components and the analysis's, found by type and name.
    template <class T> T* OnPage(const char* name) const
    {
        return test::child<T>(Page.get(), name);
    }
    template <class T> T* InAnalysis(const char* name) const
    {
        return test::child<T>(Analysis, name);
    }
    TGridView* AnalysisGrid() const { return InAnalysis<TGridView>("FAnalysisGrid"); }
    QToolButton* RefreshButton() const { return InAnalysis<QToolButton>("cDoRanking"); }

    void CheckDoGameAnalysis()
    {
        QCheckBox* box = OnPage<QCheckBox>("cDoGameAnalysis");
        // A real mouse click, so the page reacts as it would to the user.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        QApplication::processEvents();
    }

    void ChooseConfiguration(const std::string& name)
    {
        QComboBox* list = InAnalysis<QComboBox>("ConfigNameList");
        const int i = list->findText(QString::fromStdString(name));
        ASSERT_GE(i, 0) << name;
        // setCurrentIndex emits the same change signal as a user choice, so the page stores the
        // name in Prefs->GArccFile.
        list->setCurrentIndex(i);
        QApplication::processEvents();
    }

    // Clicks the team cell of a game's visitor row.
    void ClickGame(int visitorRow)
    {
        TGridView* g = OnPage<TGridView>("FGrid");
        const int col = Page->Model().ColOf(gcTeam);
        // The page row is shifted down by FixedRows to get the model index; with one fixed row,
        // row 1 maps to model row 0.
        const QRect r = g->visualRect(g->model()->index(visitorRow - g->Data().FixedRows(), col));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
        QApplication::processEvents();
    }

    const std::string& Cell(int col, int row) const
    {
        return AnalysisGrid()->Data().Cells(col, row);
    }
    // The visitor cell of the won row holds a count only while an analysis is shown; emptied
    // analyses leave it blank.
    bool Analysed() const { return !Cell(M::acVisitor, M::WonRow).empty(); }

    test::TempDir Folder;
    std::unique_ptr<test::TPageHost> PageHost;
    std::optional<kpl::TGlobalObject<TGuiUtilities>::TReplacement> FreshGU;
    test::TScopedRecordingHooks Hooks;
    std::unique_ptr<TGamePageFrame> Page;
    TGameAnalysisFrame* Analysis = nullptr;
};

TEST_F(GameAnalysisPageTest, CheckingTheBoxAndClickingAGameShowsItsAnalysis)
{
    ASSERT_EQ(OnPage<QLabel>("cGameCount")->text().toStdString(), "7 games");
    EXPECT_TRUE(OnPage<QCheckBox>("cDoGameAnalysis")->isEnabled());
    EXPECT_FALSE(OnPage<QWidget>("GameAnalysisPanel")->isVisible());
    CheckDoGameAnalysis();
    EXPECT_TRUE(Page->DoingGameAnalysis());
    EXPECT_TRUE(OnPage<QWidget>("GameAnalysisPanel")->isVisible());
    QComboBox* list = InAnalysis<QComboBox>("ConfigNameList");
    // <None> first, then the two written configurations.
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->itemText(0).toStdString(), "<None>");
    EXPECT_EQ(list->currentIndex(), 0);
    ChooseConfiguration("Test");
    EXPECT_EQ(Prefs->GArccFile, "Test");
    // Refresh stays hidden until a change makes the shown analysis stale.
    EXPECT_FALSE(RefreshButton()->isVisible());

    // Games are clicked on their visitor rows 1, 3 and 5.
    ClickGame(1);
    TGame* game = nullptr;
    ASSERT_TRUE(Page->Model().HasGameAtRow(1, game));
    EXPECT_EQ(Analysis->Model().Game(), game);
    const TGridData& d = AnalysisGrid()->Data();
    // One method row per weighted method of Test follows the header rows.
    ASSERT_EQ(d.RowCount(), M::FirstMethodRow + 3);
    EXPECT_EQ(Cell(M::acVisitor, 0), game->Visitor()->Name());
    EXPECT_EQ(Cell(M::acHome, 0), game->HomeTeam()->Name());
    EXPECT_EQ(Cell(M::acWeight, M::FirstMethodRow), "50");
    EXPECT_EQ(Cell(M::acMethod, M::FirstMethodRow), "Win-Loss Percentage");
    for (int r = M::FirstMethodRow; r < d.RowCount(); ++r) {
        EXPECT_NE(Cell(M::acVisitor, r), "") << r;
        EXPECT_NE(Cell(M::acHome, r), "") << r;
    }
    // Each method can be won by at most one side, so the two counts add up to 3 at most.
    const int won = Analysis->Model().MethodsWon(false) + Analysis->Model().MethodsWon(true);
    EXPECT_LE(won, 3);
    EXPECT_EQ(Cell(M::acVisitor, M::WonRow), std::to_string(Analysis->Model().MethodsWon(false)));

    // Another game of the list.
    ClickGame(3);
    TGame* second = nullptr;
    ASSERT_TRUE(Page->Model().HasGameAtRow(3, second));
    EXPECT_EQ(Cell(M::acHome, 0), second->HomeTeam()->Name());

    PageHost->Window()->resize(1280, 900);
    QApplication::processEvents();
    test::saveScreenshot(PageHost->Window(), "games-analysis-sec-week-2012-11-10");

    // The next activation of the page switches the analysis off.
    Page->OnPageActivate();
    QApplication::processEvents();
    EXPECT_FALSE(OnPage<QCheckBox>("cDoGameAnalysis")->isChecked());
    EXPECT_FALSE(OnPage<QWidget>("GameAnalysisPanel")->isVisible());
    EXPECT_FALSE(Analysis->DoingAnaysis());
}

// The arrow keys move along the grid: each game made current is analysed, whichever of its two
// rows is reached.
TEST_F(GameAnalysisPageTest, TheAnalysisFollowsTheGameChosenByTheArrowKeys)
{
    CheckDoGameAnalysis();
    ChooseConfiguration("Test");
    ClickGame(1);
    TGridView* grid = OnPage<TGridView>("FGrid");
    const auto gameAt = [this](int row) {
        TGame* game = nullptr;
        Page->Model().HasGameAtRow(row, game);
        return game;
    };
    ASSERT_NE(gameAt(5), nullptr);
    ASSERT_NE(gameAt(1), gameAt(3));
    const struct
    {
        Qt::Key Key;
        int Row;
    } steps[] = {{Qt::Key_Down, 2}, {Qt::Key_Down, 3}, {Qt::Key_Down, 4},
                 {Qt::Key_Down, 5}, {Qt::Key_Up, 4},   {Qt::Key_Up, 3}};
    for (const auto& step : steps) {
        QTest::keyClick(grid, step.Key);
        QApplication::processEvents();
        ASSERT_EQ(grid->Row(), step.Row);
        const TGame* game = gameAt(step.Row);
        EXPECT_EQ(Cell(M::acVisitor, 0), game->Visitor()->Name()) << "row " << step.Row;
        EXPECT_EQ(Cell(M::acHome, 0), game->HomeTeam()->Name()) << "row " << step.Row;
        EXPECT_TRUE(Analysed()) << "row " << step.Row;
    }
}

// A change of a game from the page: the analysis is emptied and offers "Refresh".
struct ChangeCase
{
    // Name labels the instance in the output; Change performs the edit on the page.
    const char* Name;
    std::function<void(TGamePageFrame*)> Change;
};

// Lets gtest print a case by its name rather than as raw bytes.
void PrintTo(const ChangeCase& c, std::ostream* os)
{
    *os << c.Name;
}

class GameAnalysisChanges : public GameAnalysisPageTest,
                            public ::testing::WithParamInterface<ChangeCase>
{
};

const ChangeCase ChangeCases[] = {
    {"EditGame",
     [](TGamePageFrame* page) {
         // Presses OK in the edit dialog and closes any other modal window.
         test::whenModalOpens([](QWidget* w) {
             if (auto* d = qobject_cast<TEditGameDialog*>(w))
                 test::child<QPushButton>(d, "OKBtn")->click();
             else
                 w->close();
         });
         test::child<QAction>(page, "miEditGame")->trigger();
     }},
    {"Swap", [](TGamePageFrame* page) { test::child<QAction>(page, "miSwap")->trigger(); }},
    {"ClearScores",
     [](TGamePageFrame* page) { test::child<QAction>(page, "miClearScores")->trigger(); }},
    {"ClearAllScores",
     [](TGamePageFrame* page) { test::child<QAction>(page, "miClearAllScores")->trigger(); }},
    {"DeleteGame",
     [](TGamePageFrame* page) { test::child<QAction>(page, "miDeleteGame")->trigger(); }},
};

TEST_P(GameAnalysisChanges, ClearTheAnalysisAndOfferRefresh)
{
    CheckDoGameAnalysis();
    ChooseConfiguration("Test");
    ClickGame(1);
    ASSERT_TRUE(Analysed());
    // Answers Yes to a confirmation question, so actions that ask go ahead.
    Hooks->QueueAnswer(kpl::IDYES);
    GetParam().Change(Page.get());
    QApplication::processEvents();
    EXPECT_FALSE(Analysed());
    EXPECT_EQ(Cell(M::acVisitor, 0), "");
    EXPECT_TRUE(RefreshButton()->isVisible());
    // The method rows stay; "Refresh" ranks again and analyses the selected game.
    EXPECT_EQ(Cell(M::acWeight, M::FirstMethodRow), "50");
    // After a change, clicking a game alone does not analyse again; only Refresh does.
    ClickGame(1);
    EXPECT_FALSE(Analysed());
    QTest::mouseClick(RefreshButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(RefreshButton()->isVisible());
    EXPECT_TRUE(Analysed());
}

// Names each instance after its case, for example
// Cases/GameAnalysisChanges.ClearTheAnalysisAndOfferRefresh/Swap.
INSTANTIATE_TEST_SUITE_P(Cases, GameAnalysisChanges, ::testing::ValuesIn(ChangeCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(GameAnalysisPageTest, ChoosingAConfigurationLeavesTheProgramsRankMethodsAlone)
{
    // RR holds the program's rank methods; the test records method 3's weight and MOV limit and
    // gives method 5 weight 40, then checks that the analysis configuration changes none of these.
    TRankMethod* shared = RR.MethodWithMIdx(3);
    const int weight = shared->StoredWeight();
    const int limit = shared->MovLimit();
    RR.MethodWithMIdx(5)->SetWeight(40);
    const bool autoRanking = RR.AutoRanking();
    const int sum = RR.SumOfWeights();
    CheckDoGameAnalysis();
    ChooseConfiguration("Test");
    ClickGame(1);
    ASSERT_TRUE(Analysed());
    EXPECT_EQ(shared->StoredWeight(), weight);
    EXPECT_EQ(shared->MovLimit(), limit);
    EXPECT_EQ(RR.AutoRanking(), autoRanking);
    EXPECT_EQ(RR.SumOfWeights(), sum);
    // "<None>" empties only the analysis.
    ChooseConfiguration("<None>");
    // <None> leaves the analysis's own methods with no weight, while RR keeps method 5 at 40.
    EXPECT_EQ(Analysis->Model().RankMethods().SumOfWeights(), 0);
    EXPECT_FALSE(Analysed());
    EXPECT_EQ(RR.MethodWithMIdx(5)->StoredWeight(), 40);
    EXPECT_EQ(RR.SumOfWeights(), sum);
    // Sets method 5 back to weight 0 after the test.
    RR.MethodWithMIdx(5)->SetWeight(0);
}

TEST_F(GameAnalysisPageTest, LongMethodNamesMakeTallerRows)
{
    CheckDoGameAnalysis();
    ChooseConfiguration("Long");
    ClickGame(5);
    ASSERT_TRUE(Analysed());
    TGridView* g = AnalysisGrid();
    const int fixed = g->Data().FixedRows();
    // rowHeight takes view rows, so the fixed rows are taken off the data row number that Cell
    // uses.
    const int first = M::FirstMethodRow - fixed;
    // Most Wins fits on one line and keeps the default height, while the method rows on either
    // side need more lines and get taller.
    EXPECT_EQ(Cell(M::acMethod, M::FirstMethodRow + 1), "Most Wins");
    EXPECT_EQ(g->rowHeight(first + 1), g->DefaultRowHeight());
    EXPECT_GT(Analysis->Model().Lines(M::FirstMethodRow), 1);
    EXPECT_GT(g->rowHeight(first), g->DefaultRowHeight());
    EXPECT_GT(g->rowHeight(first + 2), g->DefaultRowHeight());
    // Every line of a wrapped name fits the method column.
    const TGridData& d = g->Data();
    // Look gives the method cell's text and font; measured wrapped, the text must not be wider
    // than the column.
    const TCellLook look = d.Look(M::acMethod, M::FirstMethodRow, {});
    EXPECT_LE(g->TextWidth(look.Text, look.Font, true), d.ColWidth(M::acMethod));
    test::saveScreenshot(PageHost->Window(), "games-analysis-long-names");
}

// The season going away empties the analysis with the grid.
TEST_F(GameAnalysisPageTest, TheSeasonGoingAwayEmptiesTheAnalysis)
{
    CheckDoGameAnalysis();
    ChooseConfiguration("Test");
    ClickGame(1);
    ASSERT_TRUE(Analysed());
    ASSERT_NE(Analysis->Model().Game(), nullptr);
    Page->OnSeasonGoingAway(*FBS);
    // The model's game and the grid cells are emptied together.
    EXPECT_EQ(Analysis->Model().Game(), nullptr);
    EXPECT_FALSE(Analysed());
    EXPECT_EQ(Cell(M::acVisitor, 0), "");
}

TEST_F(GameAnalysisPageTest, AGameWithScoresIsNotAnalysed)
{
    CheckDoGameAnalysis();
    ChooseConfiguration("Test");
    ClickGame(1);
    ASSERT_TRUE(Analysed());
    // The week before the reference date: every game has its scores.
    test::child<TFBDatePickerFrame>(Page.get(), "gpDate")
        ->SetPickerDate(kpl::EncodeDate(2012, 11, 3));
    QApplication::processEvents();
    ClickGame(1);
    // A game with scores is not taken: the model holds no game.
    EXPECT_EQ(Analysis->Model().Game(), nullptr);
    EXPECT_FALSE(Analysed());
}

// An empty analysis says in one line what to do: choose a configuration, click a game, or set
// the reference date before a game that was played.
TEST_F(GameAnalysisPageTest, AnEmptyAnalysisSaysWhatToDo)
{
    QLabel* notice = InAnalysis<QLabel>("NoticeLabel");
    // Returns the notice text only while the label is visible, so a hidden notice reads as empty.
    const auto shown = [notice] { return notice->isVisible() ? notice->text().toStdString() : ""; };
    const std::string pick = "Pick a ranking configuration in the list above to analyse a game.";
    CheckDoGameAnalysis();
    EXPECT_EQ(shown(), pick) << "\"<None>\" is chosen";
    ClickGame(1);
    EXPECT_FALSE(Analysed());
    EXPECT_EQ(shown(), pick);

    ChooseConfiguration("Test");
    // Choosing a configuration analyses the game already selected, without another click.
    EXPECT_TRUE(Analysed());
    EXPECT_EQ(shown(), "");

    // The week before the reference date: every game has its scores.
    test::child<TFBDatePickerFrame>(Page.get(), "gpDate")
        ->SetPickerDate(kpl::EncodeDate(2012, 11, 3));
    QApplication::processEvents();
    ClickGame(1);
    EXPECT_FALSE(Analysed());
    EXPECT_EQ(shown(), "The game was played by the reference date: set the reference date "
                       "before the game to analyse it.");
    test::saveScreenshot(PageHost->Window(), "games-analysis-played-game");
    // Its scores cleared, "Refresh" analyses it.
    test::child<QAction>(Page.get(), "miClearScores")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(shown(), "");
    // Clearing scores counts as a change, so Refresh appears.
    ASSERT_TRUE(RefreshButton()->isVisible());
    QTest::mouseClick(RefreshButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(Analysed());
    EXPECT_EQ(shown(), "");

    // A configuration that cannot be read says so.
    test::writeFile(Folder.path() / "RankConf" / "Broken.rcc", "not a configuration");
    Page->OnPageActivate();
    CheckDoGameAnalysis();
    ChooseConfiguration("Broken");
    EXPECT_EQ(shown(), "The ranking configuration \"Broken\" cannot be read: pick another one "
                       "in the list above.");
    // Going back to <None> brings back the prompt to pick a configuration.
    ChooseConfiguration("<None>");
    EXPECT_EQ(shown(), pick);
}

} // namespace
