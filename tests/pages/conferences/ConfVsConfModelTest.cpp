/*
 * Tests the conference-versus-conference model: ranking of sorted records, the game-type choices,
 * and the matrix filled for a set of conferences with its Rank, W-L, % and Others columns. They
 * also check the game lines listed behind a cell, and a table counted in one pass against records
 * counted pair by pair. Fill builds the grid for a set and a game-type filter; RankOf,
 * ConferenceAtRow, Set and GamesOfCell then read back from the last fill.
 */
#include "pages/conferences/ConfVsConfModel.h"

#include "kpl/core/kplDate.h"
#include "season/Conference.h"
#include "season/ConferenceUtils.h"
#include "season/Game.h"
#include "season/Season.h"
#include "shell/views/GridData.h"
#include "support/Season2012.h"
#include "support/SeasonBuilder.h"

#include <gtest/gtest.h>

using namespace zlv;

TEST(ConfVsConfModel, RanksShareOnlyEqualPercentagesNotEqualZeroes)
{
    // WL holds each record's wins and losses, already in sorted order; Ranks holds the ranks
    // expected.
    struct TCase
    {
        std::vector<std::pair<int, int>> WL;
        std::vector<int> Ranks;
    };
    // Equal percentages share a rank, as 5-5 and 3-3 at .500, and a shared rank skips the next
    // one, giving 1,2,2,4. Yet 0-2 and 0-4, or 2-0 and 4-0, get separate ranks despite equal
    // percentages, while two identical 4-0 records share one. An empty list yields no ranks.
    const TCase cases[] = {
        {{{5, 5}, {3, 3}}, {1, 1}},
        {{{0, 2}, {0, 4}}, {1, 2}},
        {{{2, 0}, {4, 0}}, {1, 2}},
        {{{4, 0}, {4, 0}}, {1, 1}},
        {{{3, 1}, {2, 2}, {1, 1}, {0, 3}}, {1, 2, 2, 4}},
        {{}, {}},
    };
    for (const TCase& c : cases) {
        std::vector<TWinLossRecord> recs;
        for (auto [w, l] : c.WL)
            recs.push_back(test::Record(w, l, 0));
        // The pointers are taken only after recs is complete, so no later push_back can move the
        // records under them.
        std::vector<const TWinLossRecord*> ptrs;
        for (const TWinLossRecord& r : recs)
            ptrs.push_back(&r);
        EXPECT_EQ(RankSortedRecords(ptrs), c.Ranks);
    }
}

TEST(ConfVsConfModel, GameTypeItems)
{
    // There are seven choices. Index 0 is all types, 1 is pre-season and 6 is post-season; choice
    // 4 takes bowls but not regular games.
    const auto items = GameTypeItems();
    ASSERT_EQ(items.size(), 7u);
    EXPECT_EQ(items.front(), "All Game Types");
    EXPECT_EQ(items[1], "Pre-Season");
    EXPECT_EQ(items.back(), "Post-Season");
    EXPECT_EQ(ConfVsConfGameTypes(0), AllGameTypes);
    EXPECT_EQ(ConfVsConfGameTypes(6), PostSeasonGames);
    EXPECT_TRUE(ConfVsConfGameTypes(4).Contains(gtBowl));
    EXPECT_FALSE(ConfVsConfGameTypes(4).Contains(gtRegular));
}

namespace {

// Three conferences: North beats South twice (one at South), South ties West, West loses a
// bowl to North; North also beats an outsider.
class ConfVsConfFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        North = B.conference("North");
        South = B.conference("South");
        West = B.conference("West");
        North->SetShortName("N");
        South->SetShortName("S");
        West->SetShortName("W");
        N1 = B.team("N1", North);
        S1 = B.team("S1", South);
        W1 = B.team("W1", West);
        TTeam* out = B.team("Out", B.conference("Outside"));
        // Arguments are visitor, home, year, month, day, then visitor's and home's scores. N1
        // beats S1 20-10 at home, then wins 30-3 at S1.
        B.game(S1, N1, 2012, 9, 1, 10, 20);
        B.game(N1, S1, 2012, 9, 8, 30, 3);
        // S1 ties W1 7-7 as the visitor.
        B.game(S1, W1, 2012, 9, 15, 7, 7);
        // North wins the bowl 17-14 at a neutral site.
        B.game(W1, N1, 2012, 12, 29, 14, 17, gtBowl)->SetIsNeutralSite(true);
        // The outsider's conference is never in a filled set, so this 5-0 win lands in Others.
        B.game(N1, out, 2012, 9, 22, 5, 0);
        // This game has no score, so it counts in no cell.
        B.game(N1, W1, 2012, 11, 30); // no score
        // The reference date lies after every game, so all scored games count.
        B.season().RestoreRefDate(kpl::EncodeDate(2013, 1, 15));
    }

    test::SeasonBuilder B;
    TGridData Grid;
    // M is built on Grid, which is declared before it, so Grid already exists when M's constructor
    // runs.
    TConfVsConfModel M{Grid};
    TConference* North = nullptr;
    TConference* South = nullptr;
    TConference* West = nullptr;
    TTeam* N1 = nullptr;
    TTeam* S1 = nullptr;
    TTeam* W1 = nullptr;
};

} // namespace

TEST_F(ConfVsConfFixture, MatrixWithRanksTotalsAndOthers)
{
    // Rows follow rank, not the order given: North, 3-0 inside the set, takes row 1 though it is
    // listed last. The eight columns are name, Rank, W-L, %, one per conference and Others.
    M.Fill({West, South, North}, AllGameTypes);
    ASSERT_EQ(Grid.RowCount(), 4);
    ASSERT_EQ(Grid.ColCount(), 8);
    EXPECT_EQ(Grid.Cells(1, 0), "Rank");
    EXPECT_EQ(Grid.Cells(2, 0), "W-L");
    EXPECT_EQ(Grid.Cells(3, 0), "%");
    EXPECT_EQ(Grid.Cells(7, 0), "Others");
    EXPECT_EQ(Grid.Cells(0, 1), "North");
    EXPECT_EQ(Grid.Cells(1, 1), "1");
    EXPECT_EQ(M.RankOf(North), 1);
    EXPECT_EQ(M.ConferenceAtRow(1), North);
    EXPECT_EQ(Grid.FontStyle(2, 1) & fsBold, fsBold);
    // The conference columns follow Set(), so North's column is found by searching it.
    const int northCol = M.FirstConfCol + [&] {
        for (int i = 0; i < 3; ++i)
            if (M.Set()[i] == North)
                return i;
        return -1;
    }();
    // A conference's own column shows a dash.
    EXPECT_EQ(Grid.Cells(northCol, 1), "-");
    // The Others cell holds the 5-0 win over Out.
    EXPECT_NE(Grid.Cells(M.OthersCol(), 1).find("1-0"), std::string::npos);
    // Bands switch on a new rank, the first row pale.
    EXPECT_EQ(Grid.Look(1, 1, {}).Brush, BandColor2);
    // The bowl alone in "Post-Season".
    M.Fill({West, South, North}, PostSeasonGames);
    // With post-season games only, the bowl alone makes North 1-0 and keeps it first.
    EXPECT_EQ(M.RankOf(North), 1);
    EXPECT_EQ(M.ConferenceAtRow(1), North);
    EXPECT_NE(Grid.Cells(2, 1).find("1-0"), std::string::npos);
}

TEST_F(ConfVsConfFixture, GameLinesBehindCells)
{
    M.Fill({North, South, West}, AllGameTypes);
    const int row = 1;
    ASSERT_EQ(M.ConferenceAtRow(row), North);
    int southCol = -1;
    for (int i = 0; i < 3; ++i)
        if (M.Set()[i] == South)
            southCol = M.FirstConfCol + i;
    // North's row in South's column lists two wins: the home game as "beat" with a bold score, and
    // the away game as "won at".
    TConfGameLines lines = M.GamesOfCell(southCol, row);
    ASSERT_EQ(lines.Wins.size(), 2u);
    EXPECT_TRUE(lines.Losses.empty());
    EXPECT_NE(lines.Wins[0].find("</B></FONT> beat <FONT"), std::string::npos) << lines.Wins[0];
    EXPECT_NE(lines.Wins[0].find("<B>20-10</B>"), std::string::npos);
    EXPECT_NE(lines.Wins[1].find(" won at "), std::string::npos);
    // "W-L": only the games inside the set, not the outsider; unscored skipped.
    lines = M.GamesOfCell(M.TotalCol, row);
    // The W-L total holds two wins over South plus the bowl; the outsider and the unscored Nov 30
    // game are left out.
    EXPECT_EQ(lines.Wins.size(), 3u);
    // "Others": the outsider.
    lines = M.GamesOfCell(M.OthersCol(), row);
    ASSERT_EQ(lines.Wins.size(), 1u);
    // "%" and the diagonal list nothing.
    int northCol = -1;
    for (int i = 0; i < 3; ++i)
        if (M.Set()[i] == North)
            northCol = M.FirstConfCol + i;
    // Neither the diagonal nor the % column has games behind it.
    EXPECT_TRUE(M.GamesOfCell(northCol, row).Wins.empty());
    EXPECT_TRUE(M.GamesOfCell(M.PercCol, row).Wins.empty());
    // The losing and tying sides.
    for (int r = 1; r < Grid.RowCount(); ++r)
        if (M.ConferenceAtRow(r) == South) {
            lines = M.GamesOfCell(M.TotalCol, r);
            // South's losses list also holds its tie, here in date order: lost at N1 10-20 in red,
            // lost to N1 at home, then tied at W1 7-7.
            ASSERT_EQ(lines.Losses.size(), 3u);
            EXPECT_NE(lines.Losses[0].find(" lost at "), std::string::npos);
            EXPECT_NE(lines.Losses[0].find("<FONT color=\"clRed\">10-20</FONT>"),
                      std::string::npos);
            EXPECT_NE(lines.Losses[1].find(" lost to "), std::string::npos);
            EXPECT_NE(lines.Losses[2].find(" tied  "), std::string::npos);
            EXPECT_NE(lines.Losses[2].find(" 7-7"), std::string::npos);
        }
}

TEST_F(ConfVsConfFixture, OneConferenceAndTheEmptySet)
{
    // A one-conference set gives a single row ranked 1, whose only conference cell is its own
    // dash.
    M.Fill({North}, AllGameTypes);
    EXPECT_EQ(Grid.RowCount(), 2);
    EXPECT_EQ(Grid.Cells(M.FirstConfCol, 1), "-");
    EXPECT_EQ(Grid.Cells(1, 1), "1");
    // An empty set shrinks the grid to two by two, with no conference behind its data row.
    M.Fill({}, AllGameTypes);
    EXPECT_EQ(Grid.RowCount(), 2);
    EXPECT_EQ(Grid.ColCount(), 2);
    EXPECT_EQ(M.ConferenceAtRow(1), nullptr);
}

namespace {

// Compares wins, losses, ties, points for and against and the margin, labelling each failure with
// what.
void ExpectSameRecord(const TWinLossRecord& got, const TWinLossRecord& want,
                      const std::string& what)
{
    EXPECT_EQ(got.Wins(), want.Wins()) << what;
    EXPECT_EQ(got.Losses(), want.Losses()) << what;
    EXPECT_EQ(got.Ties(), want.Ties()) << what;
    EXPECT_EQ(got.PointsFor(), want.PointsFor()) << what;
    EXPECT_EQ(got.PointsAgainst(), want.PointsAgainst()) << what;
    EXPECT_EQ(got.MarginOfVictory(), want.MarginOfVictory()) << what;
}

// The table counted in one pass equals the records counted pair by pair from each
// conference's games, on the 2012 season and on four linked copies of it: the conferences of
// each level, and a set holding a conference twice.
class ConfVsConfTableSeasons : public ::testing::TestWithParam<int>
{
};

} // namespace

TEST_P(ConfVsConfTableSeasons, EqualsThePairByPairRecords)
{
    // Builds the 2012 season with GetParam copies and stops with the build error if that fails.
    test::TSeason2012 built(GetParam());
    ASSERT_TRUE(built.Ok()) << built.Error();
    test::TSeasonGuard guard(&built.Season());
    TFBSeason& season = built.Season();
    season.RestoreRefDate(kpl::EncodeDate(2013, 1, 31));
    std::vector<std::vector<TConference*>> sets;
    // Makes one set per level that has more than one conference; at least two such levels are
    // required.
    for (int l = 0; l < season.LC->LevelsCount(); ++l) {
        std::vector<TConference*> set;
        for (TConference* c : season.ConferenceList)
            if (c->Level() == season.LC->GetLevel(l))
                set.push_back(c);
        if (set.size() > 1)
            sets.push_back(set);
    }
    ASSERT_GE(sets.size(), 2u);
    // This set names its first conference twice, so rows 0 and 2 stand for the same conference.
    sets.push_back({sets[0][0], sets[0][1], sets[0][0]});
    // All, regular and post-season games; on the bigger season (slow to count pair by pair)
    // all of them.
    const std::vector<int> typeChoices =
        GetParam() == 1 ? std::vector<int>{0, 2, 6} : std::vector<int>{0};
    int counted = 0;
    for (const std::vector<TConference*>& set : sets)
        for (int choice : typeChoices) {
            const TGameTypeSet types = ConfVsConfGameTypes(choice);
            const TConfVsConfTable table(set, types);
            const int n = static_cast<int>(set.size());
            // Every cell, the diagonal included, is checked against CU's record for that ordered
            // pair. Each row's Others is checked against CU's record against the conferences
            // outside the set.
            for (int r = 0; r < n; ++r) {
                for (int c = 0; c < n; ++c) {
                    const TWinLossRecord& want =
                        CU.GetConferenceVsConferenceRecord(set[r], set[c], types);
                    // counted sums the games behind the expected records, so the test fails if
                    // every compared record was empty.
                    counted += want.NumberOfGames();
                    ExpectSameRecord(table.Against(r, c), want,
                                     set[r]->Name() + " vs " + set[c]->Name());
                }
                ExpectSameRecord(table.Others(r),
                                 CU.GetConferenceVsNotTheseConferencesRecord(set[r], &set, types),
                                 set[r]->Name() + " vs others");
            }
        }
    EXPECT_GT(counted, 0);
}

// Runs the suite on one copy and on four copies of the season.
INSTANTIATE_TEST_SUITE_P(Copies, ConfVsConfTableSeasons, ::testing::Values(1, 4));
