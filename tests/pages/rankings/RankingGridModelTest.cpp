/*
 * Tests the ranking grid model built over the fixture's ranking run: how many rows and method
 * columns it shows, scrolling through method columns, header and cell texts, cell looks by rank,
 * and how sorting treats empty rows and ties. Each test makes a season, weights some methods, runs
 * the ranking, then builds a TRankingGridModel on rr and calls Refresh before reading rows, texts
 * or stats. Window settings such as the results count index and the column count are set before
 * Refresh. The data type can be switched afterwards and read at once.
 */
#include "pages/rankings/RankingGridModel.h"

#include "season/Poll.h"
#include "season/Team.h"
#include "support/RankPageFixture.h"

#include <set>

using namespace zlv;

namespace {

class RankingGrid : public test::RankPageFixture
{
protected:
    // Weights on methods by catalogue index, then one run.
    void Rank(std::initializer_list<std::pair<int, int>> weights)
    {
        for (const auto& [idx, w] : weights)
            M(idx)->SetWeight(w);
        rr->SetDoSortByWeight(false);
        rr->DoRanking();
    }
    // Starts at row 1 because row 0 is the header. With 60 teams and 101 rows, this counts 60.
    int FilledRows(const TRankingGridModel& g) const
    {
        int n = 0;
        for (int r = 1; r < g.RowCount(); ++r)
            n += g.Team(r) != nullptr;
        return n;
    }
};

// One window setup and what the grid must show for it. Rows counts the header row, so 60 teams
// shown in full give 61.
struct TWindowCase
{
    int CountIndex;
    int Methods;
    int Columns;
    int Rows; // with the header
    int Filled;
    int MethodCols;
    bool Scroll;
    const char* Visible;
};

class RankingGridWindow : public RankingGrid, public ::testing::WithParamInterface<TWindowCase>
{
};

TEST_P(RankingGridWindow, RowsAndMethodColumns)
{
    const TWindowCase& c = GetParam();
    MakeSeason(60);
    const int idx[] = {0, 1, 2, 3, 4, 5};
    // The first c.Methods catalogue methods get weights 10, 11, 12 and so on. With zero methods,
    // none is weighted.
    for (int i = 0; i < c.Methods; ++i)
        M(idx[i])->SetWeight(10 + i);
    rr->DoRanking();
    TRankingGridModel g(*rr);
    g.SetResultsCountIndex(c.CountIndex);
    g.SetResultColumns(c.Columns);
    g.Refresh();
    EXPECT_EQ(g.RowCount(), c.Rows);
    EXPECT_EQ(FilledRows(g), c.Filled);
    EXPECT_EQ(g.MethodColumns(), c.MethodCols);
    // Every column past the RMOffset fixed columns is a method column, so the two counts must add
    // up.
    EXPECT_EQ(g.ColCount(), RMOffset + c.MethodCols);
    EXPECT_EQ(g.ScrollEnabled(), c.Scroll);
    // Stats()[4] is the visible method range such as "1 - 4", or "0" when there are no methods.
    // Stats()[0] is the number of weighted methods.
    EXPECT_EQ(g.Stats()[4], c.Visible);
    EXPECT_EQ(g.Stats()[0], std::to_string(c.Methods));
}

// Index 0 shows all 60 teams. Index 5 gives 100 rows plus the header, 40 of them empty. Index 1
// gives 10 rows, and 6 methods in 4 columns turn scrolling on. No methods leaves one empty row
// under the header.
INSTANTIATE_TEST_SUITE_P(Windows, RankingGridWindow,
                         ::testing::Values(TWindowCase{0, 3, 4, 61, 60, 3, false, "1 - 3"},
                                           TWindowCase{5, 3, 4, 101, 60, 3, false, "1 - 3"},
                                           TWindowCase{1, 6, 4, 11, 10, 4, true, "1 - 4"},
                                           TWindowCase{0, 0, 4, 2, 0, 0, false, "0"}));

TEST_F(RankingGrid, CellTextsHeadersAndLooks)
{
    MakeSeason(30);
    Rank({{1, 50}, {2, 30}});
    TRankingGridModel g(*rr);
    g.Refresh();
    EXPECT_EQ(g.Header(0), "Rank");
    // The header is padded with spaces, and the points cell below gets one trailing space.
    EXPECT_EQ(g.Header(2), "Points  ");
    EXPECT_EQ(g.Header(4), "[50] " + M(1)->ShortName());
    EXPECT_EQ(g.Header(5), "[30] " + M(2)->ShortName());
    const TRankedTeam* first = rr->ZlvRanking()->GetRankedTeam(0);
    EXPECT_EQ(g.Text(0, 1), std::to_string(first->Rank()));
    EXPECT_EQ(g.Text(1, 1), first->Team()->Name());
    EXPECT_EQ(g.Text(2, 1), first->PointsAsText(2, false) + " ");
    const TRankedTeam* mt = M(1)->RankedList()->GetThisRankedTeam(first->Team());
    EXPECT_EQ(g.Text(4, 1), std::to_string(mt->Rank()));
    // The same method cell shows the team's rank in that method, then its criteria, then its
    // points with two decimals.
    g.SetDataType(cdCriteria);
    EXPECT_EQ(g.Text(4, 1), mt->Criteria);
    g.SetDataType(cdPoints);
    EXPECT_EQ(g.Text(4, 1), mt->PointsAsText(2, true));
    // Rank 1 green and bold on the good colour; 2 to 10 blue; past 25 plain.
    for (int r = 1; r < g.RowCount(); ++r) {
        const int rank = g.CriteriaRankedTeam(4, r)->Rank();
        const TRankingCellLook look = g.Look(4, r);
        // Bold and the good background go together up to rank 25. The font colour splits again at
        // ranks 1 and 10.
        EXPECT_EQ(look.Bold, rank <= 25);
        EXPECT_EQ(look.Background, rank <= 25 ? RankingGoodColor : -1);
        if (rank == 1)
            EXPECT_EQ(look.Font, rgbGreen);
        else if (rank <= 10)
            EXPECT_EQ(look.Font, rgbBlue);
        else
            EXPECT_EQ(look.Font, rgbBlack);
    }
}

TEST_F(RankingGrid, RowsWithoutATeamStayLastInEverySort)
{
    MakeSeason(60);
    Rank({{1, 50}, {2, 30}});
    TRankingGridModel g(*rr);
    // Index 5 gives 100 rows for 60 teams, so rows 61 to 100 carry no team.
    g.SetResultsCountIndex(5); // 100
    g.Refresh();
    // Fixed columns and both method columns are sorted in turn. After each sort, every team row
    // must come before every empty row.
    for (int col : {1, 0, 4, 5, 3, 2}) {
        g.Sort(col);
        for (int r = 1; r <= 60; ++r)
            EXPECT_NE(g.Team(r), nullptr) << col << " " << r;
        for (int r = 61; r < g.RowCount(); ++r)
            EXPECT_EQ(g.Team(r), nullptr) << col << " " << r;
    }
    // The method column: by the method's positions.
    g.Sort(4);
    for (int r = 2; r <= 60; ++r)
        EXPECT_LE(g.CriteriaRankedTeam(4, r - 1)->RankPosition(),
                  g.CriteriaRankedTeam(4, r)->RankPosition());
}

TEST_F(RankingGrid, TiesKeepTheirOrderThroughARun)
{
    MakeSeason(12);
    // Sorting by the method, then by the team column, then by the method again must give the same
    // order, so tied teams must not swap.
    Rank({{1, 50}}); // "Fewest Losses": many ties
    TRankingGridModel g(*rr);
    g.Refresh();
    g.Sort(4);
    std::vector<TTeam*> once;
    for (int r = 1; r < g.RowCount(); ++r)
        once.push_back(g.Team(r));
    g.Sort(1);
    g.Sort(4);
    std::vector<TTeam*> again;
    for (int r = 1; r < g.RowCount(); ++r)
        again.push_back(g.Team(r));
    EXPECT_EQ(once, again);
}

TEST_F(RankingGrid, ScrollingKeepsASortedMethodColumnSorted)
{
    MakeSeason(20);
    Rank({{0, 10}, {1, 20}, {2, 30}, {3, 40}, {4, 50}, {5, 60}});
    TRankingGridModel g(*rr);
    g.Refresh();
    // Six weighted methods in four method columns leave two steps of scrolling.
    ASSERT_EQ(g.ScrollMax(), 2);
    g.Sort(4);
    g.Scroll(2);
    // After two steps, the first method column shows the third selected method, and a sort on that
    // column still holds.
    EXPECT_EQ(g.ColumnMethod(4), rr->GetSelectedMethod(2));
    EXPECT_EQ(g.Stats()[4], "3 - 6");
    for (int r = 2; r < g.RowCount(); ++r)
        EXPECT_LE(g.CriteriaRankedTeam(4, r - 1)->RankPosition(),
                  g.CriteriaRankedTeam(4, r)->RankPosition());
    // Weights 10 to 60 give 10 and 60 as the low and high stats, and their mean
    // (10+20+30+40+50+60)/6 = 35 as "35.00".
    EXPECT_EQ(g.Stats()[1], "10");
    EXPECT_EQ(g.Stats()[2], "60");
    EXPECT_EQ(g.Stats()[3], "35.00");
}

} // namespace
