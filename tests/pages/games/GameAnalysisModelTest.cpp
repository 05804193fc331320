/*
 * Tests of the game analysis model, which fills a four-column grid with each selected ranking
 * method's ranks for the visitor and home team of one game, marks the better-ranked side and
 * tallies methods won and weights won. The fixture builds a small season, gives the model its own
 * method list and configuration folder, and SetMethods sets weights and ranked lists by hand
 * before SetGame is called. Parameterised cases cover the marks and which games are analysed.
 * Other tests cover switching the analysis off, ranking changes awaiting refresh, deleted games,
 * wrapping of method names and configuration files.
 */
#include "pages/games/GameAnalysisModel.h"

#include "kpl/core/kplDate.h"
#include "ranking/RankConf.h"
#include "ranking/RankMethodsLst.h"
#include "season/Game.h"
#include "season/Poll.h"
#include "season/Preferences.h"
#include "season/Season.h"
#include "shell/views/GridData.h"
#include "support/RecordingHooks.h"
#include "support/SeasonBuilder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <optional>

using namespace zlv;

namespace {

using M = TGameAnalysisModel;

// Two top-division teams, one team of the division below, and games around the reference date
// 12 November 2012; the analysis has its own preferences and configuration folder.
class AnalysisFixture : public ::testing::Test
{
public:
    void SetUp() override
    {
        // The first argument of B.game is the visitor. Next is unscored and falls after the
        // reference date. Played has scores, Canceled is canceled, and AgainstLower involves the
        // team of the second conference. Unscored precedes the reference date but has no scores,
        // and it is still analysed later, so having scores is what excludes a game.
        TConference* big = B.conference("Big", 11);
        TConference* low = B.conference("Low", 12);
        Visitor = B.team("Visitor U", big);
        Home = B.team("Home State", big);
        Lower = B.team("Lower Tech", low);
        Next = B.game(Visitor, Home, 2012, 11, 17);
        Other = B.game(Home, Visitor, 2012, 11, 24);
        Played = B.game(Visitor, Home, 2012, 11, 3, 21, 14);
        Canceled = B.game(Home, Visitor, 2012, 11, 17);
        Canceled->SetGameState(gsCanceled);
        AgainstLower = B.game(Lower, Home, 2012, 11, 17);
        Unscored = B.game(Home, Visitor, 2012, 11, 10);
        // The reference date is set after the games are added.
        B.season().RestoreRefDate(kpl::EncodeDate(2012, 11, 12));
        Model.Season = &B.season();
        // Pointing the model's list at the temporary folder makes ConfigNames and
        // ChooseConfiguration see only the files these tests write.
        Model.RankMethods().SetRankConfDir(Folder.str());
    }

    // The methods of catalogue indexes 0, 1, ... with these weights, selected, with hand-set
    // rankings: (visitor rank, home rank), none for a team the method did not rank.
    struct Method
    {
        int Weight;
        // An empty rank adds no entry for that team, so the method leaves the team unranked.
        std::optional<int> VisitorRank;
        std::optional<int> HomeRank;
    };
    // ClearAllWeights first, so only the given indexes end up selected. Each method's ranked list
    // is rebuilt with Criteria texts such as "v5" and "h2", so every grid cell shows which team
    // and rank it came from. Selection, row layout and switching the analysis on must come in this
    // order before SetGame fills anything.
    void SetMethods(const std::vector<Method>& methods)
    {
        TRankMethodsList& list = Model.RankMethods();
        list.ClearAllWeights();
        for (std::size_t i = 0; i < methods.size(); ++i) {
            TRankMethod* m = list.MethodWithMIdx(static_cast<int>(i));
            m->SetWeight(methods[i].Weight);
            // Without this, entries from an earlier call or a loaded configuration would remain.
            m->ClearRankedList();
            auto add = [m](TTeam* team, std::optional<int> rank, const char* who) {
                if (!rank)
                    return;
                TRankedTeam* rt = m->RankedList()->AddNew(team, *rank, 0);
                // The grid's team cells show this text, which lets the tests compare cells with
                // "v"/"h" plus the rank.
                rt->Criteria = who + std::to_string(*rank);
            };
            add(Visitor, methods[i].VisitorRank, "v");
            add(Home, methods[i].HomeRank, "h");
        }
        list.BuildSelectedMethodsList();
        Model.LayoutMethodRows();
        // Without this, SetGame keeps no game (see
        // OffTheViewIgnoresGamesAndSwitchingOffEmptiesIt).
        Model.SetDoingAnaysisNoAction(true);
    }

    const std::string& Cell(int col, int row) const { return Grid.Cells(col, row); }
    // Covers every row, including row 0 with the team names and the tally rows. It checks only the
    // team cells and their marks, so a laid-out method row may keep its weight and name, as
    // AChangedGameEmptiesTheViewUntilRefresh relies on.
    void ExpectContentEmpty() const
    {
        for (int r = 0; r < Grid.RowCount(); ++r) {
            SCOPED_TRACE(r);
            EXPECT_EQ(Cell(M::acVisitor, r), "");
            EXPECT_EQ(Cell(M::acHome, r), "");
            EXPECT_EQ(Model.Mark(M::acVisitor, r), 0);
            EXPECT_EQ(Model.Mark(M::acHome, r), 0);
        }
    }

    test::TScopedRecordingHooks Hooks;
    test::SeasonBuilder B;
    test::TempDir Folder;
    TPreferences Preferences;
    TGridData Grid;
    // Members are built in declaration order, so Grid and Preferences exist before the model that
    // takes them and outlive it.
    TGameAnalysisModel Model{Grid, &Preferences};
    TTeam* Visitor = nullptr;
    TTeam* Home = nullptr;
    TTeam* Lower = nullptr;
    TGame* Next = nullptr;
    TGame* Other = nullptr;
    TGame* Played = nullptr;
    TGame* Canceled = nullptr;
    TGame* AgainstLower = nullptr;
    TGame* Unscored = nullptr;
};

// With no method selected the grid has only the fixed rows before FirstMethodRow. The method
// column has a fixed width of 200, while the visitor column reports -1 instead of a width.
TEST_F(AnalysisFixture, EmptyViewHasTheFixedTextsAndNoMethodRows)
{
    EXPECT_EQ(Grid.ColCount(), 4);
    EXPECT_EQ(Grid.RowCount(), M::FirstMethodRow);
    EXPECT_EQ(Cell(M::acWeight, 0), "Ranking Methods");
    EXPECT_EQ(Cell(M::acWeight, M::WeightsRow), "wgt");
    EXPECT_EQ(Cell(M::acMethod, M::WonRow), "Ranking Methods won");
    EXPECT_EQ(Cell(M::acMethod, M::WeightsRow), "Sum of Weights");
    EXPECT_EQ(M::FixedWidth(M::acMethod), 200);
    EXPECT_EQ(M::FixedWidth(M::acVisitor), -1);
}

// In every case the lower rank number wins a method: the winner's mark is -1 and the loser's is 1.
// Both marks are 0 on a shared rank or when either team is missing from that ranking. The Won and
// Weights rows are marked by the same rule, comparing the counts and the summed weights.
struct MarkCase
{
    const char* Name;
    std::vector<AnalysisFixture::Method> Methods;
    // Per method row: (visitor mark, home mark).
    std::vector<std::pair<int, int>> Marks;
    int VisitorWon, HomeWon;
    int VisitorWeights, HomeWeights;
    std::pair<int, int> WonMarks, WeightMarks;
};

// Example for MoreMethodsButLessWeight: ranks (1,2) give the visitor weight 60; (5,3) and (8,4)
// give the home team 30+20=50. So the home team wins the Won row 2 to 1, but the visitor wins the
// Weights row 60 to 50.
const MarkCase MarkCases[] = {
    {"HomeRankedHigherByEveryMethod",
     {{50, 5, 2}, {30, 9, 1}},
     {{1, -1}, {1, -1}},
     0,
     2,
     0,
     80,
     {1, -1},
     {1, -1}},
    {"MoreMethodsButLessWeight",
     {{60, 1, 2}, {30, 5, 3}, {20, 8, 4}},
     {{-1, 1}, {1, -1}, {1, -1}},
     1,
     2,
     60,
     50,
     {1, -1},
     {-1, 1}},
    {"EqualCountsAndSumsMarkNoWinner",
     {{40, 1, 2}, {40, 3, 2}},
     {{-1, 1}, {1, -1}},
     1,
     1,
     40,
     40,
     {0, 0},
     {0, 0}},
    {"SharedRankIsATie", {{50, 3, 3}}, {{0, 0}}, 0, 0, 0, 0, {0, 0}, {0, 0}},
    {"TeamMissingFromARankingIsNotCounted",
     {{50, std::nullopt, 1}, {30, 2, 1}, {20, 4, std::nullopt}},
     {{0, 0}, {1, -1}, {0, 0}},
     0,
     1,
     0,
     30,
     {1, -1},
     {1, -1}},
};

// gtest finds this overload through argument-dependent lookup and prints the case name instead of
// raw bytes.
void PrintTo(const MarkCase& c, std::ostream* os)
{
    *os << c.Name;
}

class AnalysisMarks : public AnalysisFixture, public ::testing::WithParamInterface<MarkCase>
{
};

TEST_P(AnalysisMarks, WinnerOfEachMethodAndOfTheTallies)
{
    // Row 0 shows the team names. Each method row shows its weight, the method of catalogue index
    // i in order, the Criteria texts and the marks. WinnerPicture is set only for a -1 mark.
    const MarkCase& c = GetParam();
    SetMethods(c.Methods);
    Model.SetGame(Next);
    ASSERT_EQ(Model.Game(), Next);
    ASSERT_EQ(Model.MethodRowCount(), static_cast<int>(c.Methods.size()));
    ASSERT_EQ(Grid.RowCount(), M::FirstMethodRow + static_cast<int>(c.Methods.size()));
    EXPECT_EQ(Cell(M::acVisitor, 0), "Visitor U");
    EXPECT_EQ(Cell(M::acHome, 0), "Home State");
    for (std::size_t i = 0; i < c.Methods.size(); ++i) {
        const int row = M::FirstMethodRow + static_cast<int>(i);
        SCOPED_TRACE(row);
        const AnalysisFixture::Method& m = c.Methods[i];
        EXPECT_EQ(Cell(M::acWeight, row), std::to_string(m.Weight));
        EXPECT_EQ(Model.MethodAtRow(row)->MIdx(), static_cast<int>(i));
        EXPECT_EQ(Cell(M::acVisitor, row),
                  m.VisitorRank ? "v" + std::to_string(*m.VisitorRank) : "");
        EXPECT_EQ(Cell(M::acHome, row), m.HomeRank ? "h" + std::to_string(*m.HomeRank) : "");
        EXPECT_EQ(Model.Mark(M::acVisitor, row), c.Marks[i].first);
        EXPECT_EQ(Model.Mark(M::acHome, row), c.Marks[i].second);
        EXPECT_EQ(Model.WinnerPicture(M::acVisitor, row), c.Marks[i].first < 0);
        EXPECT_EQ(Model.WinnerPicture(M::acHome, row), c.Marks[i].second < 0);
    }
    EXPECT_EQ(Cell(M::acVisitor, M::WonRow), std::to_string(c.VisitorWon));
    EXPECT_EQ(Cell(M::acHome, M::WonRow), std::to_string(c.HomeWon));
    EXPECT_EQ(Cell(M::acVisitor, M::WeightsRow), std::to_string(c.VisitorWeights));
    EXPECT_EQ(Cell(M::acHome, M::WeightsRow), std::to_string(c.HomeWeights));
    EXPECT_EQ(Model.Mark(M::acVisitor, M::WonRow), c.WonMarks.first);
    EXPECT_EQ(Model.Mark(M::acHome, M::WonRow), c.WonMarks.second);
    EXPECT_EQ(Model.Mark(M::acVisitor, M::WeightsRow), c.WeightMarks.first);
    EXPECT_EQ(Model.Mark(M::acHome, M::WeightsRow), c.WeightMarks.second);
}

// The case's Name becomes the test name suffix.
INSTANTIATE_TEST_SUITE_P(Cases, AnalysisMarks, ::testing::ValuesIn(MarkCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AnalysisFixture, WinnerBoldLoserRedAndTheBands)
{
    // First method: home rank 2 beats 5, so home is bold and visitor red. Second method: 3 against
    // 3 is a tie. The visitor's Won cell is red because it won 0 methods against the home team's
    // 1.
    SetMethods({{50, 5, 2}, {30, 3, 3}});
    Model.SetGame(Next);
    const int row = M::FirstMethodRow;
    EXPECT_EQ(Grid.Look(M::acHome, row, {}).Font.Style & fsBold, fsBold);
    EXPECT_EQ(Grid.Look(M::acVisitor, row, {}).Font.Color, rgbRed);
    EXPECT_EQ(Grid.Look(M::acVisitor, row, {}).Font.Style & fsBold, 0);
    // A tie: neither bold nor red.
    EXPECT_EQ(Grid.Look(M::acVisitor, row + 1, {}).Font.Style & fsBold, 0);
    EXPECT_NE(Grid.Look(M::acHome, row + 1, {}).Font.Color, rgbRed);
    EXPECT_EQ(Grid.Look(M::acMethod, row, {}).Brush, BandColor2);
    EXPECT_EQ(Grid.Look(M::acMethod, M::WonRow, {}).Brush, BandColor1);
    EXPECT_EQ(Grid.Look(M::acMethod, M::WonRow, {}).Font.Style & fsBold, fsBold);
    EXPECT_EQ(Grid.Look(M::acVisitor, M::WonRow, {}).Font.Color, rgbRed);
}

struct ClearCase
{
    const char* Name;
    // A pointer to member, because the case array is static while the game pointers exist only
    // once SetUp runs on each test's fixture.
    TGame* AnalysisFixture::*Game;
    bool Analysed;
};

const ClearCase ClearCases[] = {
    {"GameWithoutScores", &AnalysisFixture::Next, true},
    {"GameWithScores", &AnalysisFixture::Played, false},
    {"CanceledGame", &AnalysisFixture::Canceled, false},
    {"TeamBelowThePrimaryLevel", &AnalysisFixture::AgainstLower, false},
};

void PrintTo(const ClearCase& c, std::ostream* os)
{
    *os << c.Name;
}

class AnalysisClears : public AnalysisFixture, public ::testing::WithParamInterface<ClearCase>
{
};

TEST_P(AnalysisClears, OnlyAGameToComeBetweenPrimaryTeamsIsAnalysed)
{
    // Other has Visitor U on its home side, so its home cell shows "v5". The case's game must then
    // replace that content or clear it, never leave it.
    SetMethods({{50, 5, 2}});
    Model.SetGame(Other);
    ASSERT_EQ(Cell(M::acHome, M::FirstMethodRow), "v5");
    Model.SetGame(this->*GetParam().Game);
    if (GetParam().Analysed) {
        EXPECT_EQ(Model.Game(), Next);
        EXPECT_EQ(Cell(M::acHome, M::FirstMethodRow), "h2");
    } else {
        EXPECT_EQ(Model.Game(), nullptr);
        ExpectContentEmpty();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, AnalysisClears, ::testing::ValuesIn(ClearCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AnalysisFixture, OffTheViewIgnoresGamesAndSwitchingOffEmptiesIt)
{
    SetMethods({{50, 5, 2}});
    Model.SetDoingAnaysisNoAction(false);
    Model.SetGame(Next);
    EXPECT_EQ(Model.Game(), nullptr);
    Model.SetDoingAnaysisNoAction(true);
    Model.SetGame(Next);
    ASSERT_EQ(Cell(M::acHome, M::FirstMethodRow), "h2");
    // Unlike ExpectContentEmpty, this also checks that switching off empties the method column.
    Model.SetDoingAnaysis(false);
    EXPECT_EQ(Model.Game(), nullptr);
    EXPECT_EQ(Cell(M::acHome, M::FirstMethodRow), "");
    EXPECT_EQ(Cell(M::acMethod, M::FirstMethodRow), "");
}

TEST_F(AnalysisFixture, AChangedGameEmptiesTheViewUntilRefresh)
{
    SetMethods({{50, 5, 2}});
    // RankingNeedsUpdating keeps the game and offers a refresh, but blanks every team cell until
    // then.
    Model.SetGame(Next);
    ASSERT_FALSE(Model.RefreshOffered());
    Model.RankingNeedsUpdating();
    EXPECT_TRUE(Model.RefreshOffered());
    ExpectContentEmpty();
    // Another game is not analysed with the rankings from before the change.
    Model.SetGame(Other);
    EXPECT_EQ(Model.Game(), Other);
    ExpectContentEmpty();
    // The row layout survives, so the weight cell still shows 50.
    EXPECT_EQ(Cell(M::acWeight, M::FirstMethodRow), "50");
}

TEST_F(AnalysisFixture, AGameGivenScoresIsNotAnalysedAfterRefresh)
{
    SetMethods({{50, 5, 2}});
    // Unscored is Home State against Visitor U, so the home column shows the Visitor U's rank
    // "v5".
    Model.SetGame(Unscored);
    ASSERT_EQ(Cell(M::acHome, M::FirstMethodRow), "v5");
    Unscored->SetHomeScore(21);
    Unscored->SetVisitorScore(14);
    Model.RankingNeedsUpdating();
    // Once the game has scores, the refresh drops it instead of re-analysing it.
    Model.RefreshAll();
    EXPECT_FALSE(Model.RefreshOffered());
    EXPECT_EQ(Model.Game(), nullptr);
    ExpectContentEmpty();
}

TEST_F(AnalysisFixture, ADeletedGameIsLetGo)
{
    SetMethods({{50, 5, 2}});
    Model.SetGame(Next);
    B->RemoveThisGame(Next, false);
    // The fixture must not keep a pointer to the removed game.
    Next = nullptr;
    EXPECT_EQ(Model.Game(), nullptr);
    ExpectContentEmpty();
}

// "Fewest Games Against" is 20 code points, 200 pixels, and does not fit, so a break comes after
// "Games". "Against Non-BCS Teams" is 21 and also breaks, giving three lines joined by <BR>.
TEST_F(AnalysisFixture, LongMethodNamesWrapAt200Pixels)
{
    // 10 pixels a code point: 19 code points fit a line.
    Model.TextWidth = [](const std::string& s) { return 10 * static_cast<int>(s.size()); };
    TRankMethodsList& list = Model.RankMethods();
    list.ClearAllWeights();
    TRankMethod* m = list.MethodWithMIdx(0);
    m->SetName("Short");
    m->SetWeight(60);
    TRankMethod* n = list.MethodWithMIdx(1);
    n->SetName("Fewest Games Against Non-BCS Teams");
    n->SetWeight(40);
    list.BuildSelectedMethodsList();
    Model.LayoutMethodRows();
    EXPECT_EQ(Cell(M::acMethod, M::FirstMethodRow), "Short");
    EXPECT_EQ(Model.Lines(M::FirstMethodRow), 1);
    EXPECT_EQ(Cell(M::acMethod, M::FirstMethodRow + 1), "Fewest Games<BR>Against Non-BCS<BR>Teams");
    EXPECT_EQ(Model.Lines(M::FirstMethodRow + 1), 3);
}

// A configuration file in the analysis's folder: weights by catalogue index, and the
// strength-of-schedule opponents' weight.
void WriteConfiguration(const std::string& folder, const std::string& name,
                        const std::vector<std::pair<int, int>>& weights, int oWeight)
{
    TRankConfData data;
    data.OWeight = oWeight;
    // One zero-weight entry for each index 0 to 88, so every method not named stays unselected.
    // The given weights then overwrite theirs, so each given index must lie in that range.
    for (int i = 0; i < 89; ++i)
        data.Entries.push_back({i, 0, false, 0, 0});
    for (const auto& [idx, w] : weights)
        data.Entries[static_cast<std::size_t>(idx)].Weight = w;
    // The configuration name is the file name without the ".rcc" extension.
    test::writeFile(std::filesystem::path(folder) / (name + ".rcc"), FormatRankConf(data));
}

TEST_F(AnalysisFixture, ConfigurationListHasNoneFirstAndKeepsTheChoice)
{
    WriteConfiguration(Folder.str(), "Week 5", {{0, 50}}, 2);
    WriteConfiguration(Folder.str(), "Alpha", {{1, 50}}, 2);
    const std::vector<std::string> names = Model.ConfigNames();
    // "<None>" is always first, and the rest are sorted by name whatever order they were written
    // in.
    EXPECT_EQ(names, (std::vector<std::string>{"<None>", "Alpha", "Week 5"}));
    EXPECT_EQ(Model.ConfigIndex(names), 0);
    Model.ChooseConfiguration("Week 5");
    EXPECT_EQ(Preferences.GArccFile, "Week 5");
    EXPECT_EQ(Model.ConfigIndex(names), 2);
    Preferences.GArccFile = "Gone";
    // A stored name with no matching file maps back to index 0.
    EXPECT_EQ(Model.ConfigIndex(names), 0);
}

TEST_F(AnalysisFixture, AConfigurationRanksWithTheAnalysisMethodsOnly)
{
    // The program's list and options as the Rankings page left them.
    TRankMethod* shared = RR.MethodWithMIdx(0);
    // The shared method list, its options and the preferences are recorded so the test can show
    // that a configuration chosen for the analysis changes none of them.
    const int sharedWeight = shared->StoredWeight();
    const int sharedLimit = shared->MovLimit();
    const bool sharedAuto = RR.AutoRanking();
    const int oWeight = SosOptions.OWeight();
    Preferences.LastUsedRankConf = "Rankings";
    WriteConfiguration(Folder.str(), "Mine", {{0, 70}, {1, 20}}, 7);

    // With the analysis on, choosing a configuration ranks the teams at once, so SetGame needs no
    // further step.
    Model.SetDoingAnaysis(true);
    Model.ChooseConfiguration("Mine");
    EXPECT_EQ(Model.RankMethods().NumberOfSelectedMethods(), 2);
    EXPECT_EQ(Model.MethodRowCount(), 2);
    EXPECT_EQ(Cell(M::acWeight, M::FirstMethodRow), "70");
    // Opponents' weight 7 is read from the file into the model's own options, not the shared
    // SosOptions.
    EXPECT_EQ(Model.SosOptionsUsed().OWeight(), 7);
    // The methods ranked the season's teams: the game is analysed at once.
    Model.SetGame(Next);
    EXPECT_NE(Cell(M::acVisitor, M::FirstMethodRow), "");
    EXPECT_NE(Cell(M::acHome, M::FirstMethodRow), "");

    EXPECT_EQ(shared->StoredWeight(), sharedWeight);
    EXPECT_EQ(shared->MovLimit(), sharedLimit);
    EXPECT_EQ(RR.AutoRanking(), sharedAuto);
    EXPECT_EQ(SosOptions.OWeight(), oWeight);
    EXPECT_EQ(Preferences.LastUsedRankConf, "Rankings");

    // Choosing "<None>" deselects every method and removes the method rows, yet the shared weight
    // stays as recorded.
    Model.ChooseConfiguration("<None>");
    EXPECT_EQ(Preferences.GArccFile, "<None>");
    EXPECT_EQ(Model.RankMethods().SumOfWeights(), 0);
    EXPECT_EQ(Model.MethodRowCount(), 0);
    EXPECT_EQ(Grid.RowCount(), M::FirstMethodRow);
    ExpectContentEmpty();
    EXPECT_EQ(shared->StoredWeight(), sharedWeight);
}

TEST_F(AnalysisFixture, AnUnreadableConfigurationLeavesTheViewEmpty)
{
    test::writeFile(Folder.path() / "Broken.rcc", "\x02\x01\x09");
    // Hand-set methods are in place first, so the checks show that a failed load drops them too.
    SetMethods({{50, 5, 2}});
    Model.ChooseConfiguration("Broken");
    EXPECT_EQ(Model.RankMethods().SumOfWeights(), 0);
    EXPECT_EQ(Model.MethodRowCount(), 0);
    ExpectContentEmpty();
}

} // namespace
