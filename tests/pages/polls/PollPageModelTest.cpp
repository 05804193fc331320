/*
 * Tests the poll page model: per-ranking rows with week-to-week movement, the working copy of a
 * poll cut at the season's reference date, the choice of the default ranking, band and decimal
 * rules, grouped multi-poll rows, and the grids filled from all of these. The fixture builds the
 * season, games and AP rankings that most tests start from. Each test turns that data into rows
 * through the model functions, or fills a `TGridData` without a window, and checks the text,
 * colours and objects that come out.
 */
#include "pages/polls/PollPageModel.h"

#include "kpl/core/kplDate.h"
#include "season/MiscUtils.h"
#include "season/Poll.h"
#include "season/Season.h"
#include "support/SeasonBuilder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace zlv;

namespace {

// A small 2012 season: four FBS teams, an AP poll with two weekly rankings.
class PollPageModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TConference* c = b.conference("SEC");
        for (const char* n : {"Alabama", "Georgia", "LSU", "Florida"})
            teams.push_back(b.team(n, c));
        // Alabama beats Georgia 30-10 and LSU loses 7-14 to Florida, which gives the 1-0 and 0-1
        // W-L strings checked later.
        b.game(teams[0], teams[1], 2012, 9, 1, 30, 10);
        b.game(teams[2], teams[3], 2012, 9, 1, 7, 14);
        ap = b->GetPollByType(ptAP);
        TRankedList* w1 = ap->AddRankedList(test::Day(9, 2));
        w1->AddNew(teams[0], 1, 1500);
        w1->AddNew(teams[1], 3, 1200);
        w1->AddNew(teams[2], 7, 900);
        TRankedList* w2 = ap->AddRankedList(test::Day(9, 9));
        w2->AddNew(teams[0], 1, 1490);
        w2->AddNew(teams[2], 3, 1250); // 7 -> 3
        w2->AddNew(teams[1], 7, 1000); // 3 -> 7
        w2->AddNew(teams[3], 8, 950);  // new
        // A reference date of Sep 10 falls after both rankings, so the working poll built from it
        // holds both of them.
        b->RestoreRefDate(test::Day(9, 10));
    }

    // Wraps the season under construction; `b->` reaches the season itself.
    test::SeasonBuilder b;
    // Teams in the order Alabama, Georgia, LSU and Florida; the tests index this vector by
    // position.
    std::vector<TTeam*> teams;
    TPoll* ap = nullptr;
};

TEST_F(PollPageModelTest, MovementAgainstTheRankingOfTheDayBefore)
{
    // The working poll is the view the page reads; rows are built against its second ranking, Sep
    // 9.
    auto working = MakeWorkingPoll(b.season(), *ap);
    ASSERT_EQ(working->Count(), 2);
    const auto rows = BuildPollRankRows(b.season(), *ap, working->GetRankedList(1));
    ASSERT_EQ(rows.size(), 4u);
    // Each row is compared with the ranking of Sep 2. LSU moves from 7 to 3, so its rank change is
    // "4" and its points change is 1250 - 900 = 350. Florida was unranked before, so both of its
    // changes show "-" in the unranked colour. Losses in rank or points are blue.
    struct
    {
        const char* name;
        const char* rank;
        const char* points;
        const char* rankChange;
        kpl::TColor rankColor;
        const char* pointsChange;
        kpl::TColor pointsColor;
    } expected[] = {
        {"Alabama", "1", "1,490  ", "", 0, "-10  ", 0x0000FF},
        {"LSU", "3", "1,250  ", "4  ", 0, "350  ", 0},
        {"Georgia", "7", "1,000  ", "-4  ", 0x0000FF, "-200  ", 0x0000FF},
        {"Florida", "8", "950  ", "-   ", PollUnrankedColor, "-   ", PollUnrankedColor},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(rows[i].Name, expected[i].name);
        EXPECT_EQ(rows[i].Rank, expected[i].rank);
        EXPECT_EQ(rows[i].Points, expected[i].points);
        EXPECT_EQ(rows[i].RankChange.Text, expected[i].rankChange);
        EXPECT_EQ(rows[i].RankChange.Color, expected[i].rankColor);
        EXPECT_EQ(rows[i].PointsChange.Text, expected[i].pointsChange);
        EXPECT_EQ(rows[i].PointsChange.Color, expected[i].pointsColor);
    }
    // Alabama won its only game and LSU lost its only game.
    EXPECT_EQ(rows[0].WL, "1-0");
    EXPECT_EQ(rows[1].WL, "0-1");
}

TEST_F(PollPageModelTest, AscendingPollLossIsAGainInPoints)
{
    ap->SetAscending(true);
    auto working = MakeWorkingPoll(b.season(), *ap);
    const auto rows = BuildPollRankRows(b.season(), *ap, working->GetRankedList(1));
    // Alabama drops from 1500 to 1490 points, which counts as a gain when the poll is ascending.
    // LSU's +350 becomes the blue loss.
    EXPECT_EQ(rows[0].PointsChange.Color, 0u) << "fewer points is better in an ascending poll";
    EXPECT_EQ(rows[1].PointsChange.Color, 0x0000FFu);
}

TEST_F(PollPageModelTest, WorkingListStopsAtTheReferenceDate)
{
    // Sep 5 lies between the two rankings, so only Sep 2 is kept.
    b->RestoreRefDate(test::Day(9, 5));
    auto working = MakeWorkingPoll(b.season(), *ap);
    ASSERT_EQ(working->Count(), 1);
    EXPECT_EQ(working->GetRankedList(0)->RankDate(), test::Day(9, 2));
    EXPECT_EQ(ap->Count(), 2) << "the real poll keeps its rankings";
    // Destroying the working copy must leave the entries of the real poll in place, because the
    // two share them.
    working.reset();
    EXPECT_EQ(ap->GetRankedList(0)->Count(), 3) << "the working poll frees nothing";

    // A date before every ranking gives an empty working poll. With no rankings, the default index
    // is -1 and no rows are built.
    b->RestoreRefDate(test::Day(8, 1));
    working = MakeWorkingPoll(b.season(), *ap);
    EXPECT_EQ(working->Count(), 0);
    EXPECT_EQ(DefaultRankingIndex(*working, -1, MU), -1);
    EXPECT_TRUE(BuildPollRankRows(b.season(), *ap, nullptr).empty());
}

TEST_F(PollPageModelTest, DefaultDateFollowsTheTrackedGameWeek)
{
    ap->AddRankedList(test::Day(9, 16)); // empty ranking, never the default
    b->RestoreRefDate(test::Day(9, 20));
    // The Sep 20 reference date keeps all three rankings: Sep 2 at index 0, Sep 9 at index 1 and
    // the empty Sep 16 at index 2.
    auto working = MakeWorkingPoll(b.season(), *ap);
    struct
    {
        double tracked;
        int index;
    } cases[] = {
        {-1, 2},               // no tracked date: the newest
        {test::Day(9, 3), 0},  // Monday 3 Sep: its game week (from Tue 28 Aug) holds Sep 2
        {test::Day(9, 4), 1},  // Tuesday 4 Sep: its game week holds Sep 9
        {test::Day(9, 12), 1}, // the newest before the date
        {test::Day(9, 17), 1}, // the empty ranking of Sep 16 is passed over
        {test::Day(8, 20), 2}, // nothing qualifies: the newest
    };
    for (const auto& c : cases) {
        // The trace labels each case by its date, so a failure names the case it came from.
        SCOPED_TRACE(kpl::FormatDateTime("mmm d", c.tracked));
        EXPECT_EQ(DefaultRankingIndex(*working, c.tracked, MU), c.index);
    }
}

// Band colours alternate in blocks of five ranks, starting with the second colour. September and
// October get different colours.
TEST(PollPageBands, BandsOfFive)
{
    EXPECT_EQ(PollBandColor(1), PollRowColors[1]);
    EXPECT_EQ(PollBandColor(5), PollRowColors[1]);
    EXPECT_EQ(PollBandColor(6), PollRowColors[0]);
    EXPECT_EQ(PollBandColor(10), PollRowColors[0]);
    EXPECT_EQ(PollBandColor(11), PollRowColors[1]);
    EXPECT_EQ(PollMonthColor(test::Day(9, 2)), PollRowColors[1]);
    EXPECT_EQ(PollMonthColor(test::Day(10, 2)), PollRowColors[0]);
}

TEST(PollPageDecimals, ByPollAndYear)
{
    // BCS points switch from 2 to 4 decimals between 2003 and 2004. The vote polls shown here use
    // no decimals.
    EXPECT_EQ(PollPointsDecimals(ptBCS, 2003), 2);
    EXPECT_EQ(PollPointsDecimals(ptBCS, 2004), 4);
    EXPECT_EQ(PollPointsDecimals(ptZLV, 2012), 2);
    EXPECT_EQ(PollPointsDecimals(ptAP, 2012), 0);
    EXPECT_EQ(PollPointsDecimals(ptCFP, 2015), 0);
}

TEST_F(PollPageModelTest, GroupedRowsAndColumns)
{
    TPoll* coaches = b->GetPollByType(ptCoaches);
    TRankedList* c1 = coaches->AddRankedList(test::Day(9, 9));
    c1->AddNew(teams[2], 2, 1300);
    c1->AddNew(teams[0], 1, 1400);

    TPollTypeSet set;
    set.Include(ptAP);
    set.Include(ptCoaches);
    // The columns follow the order of `PollsUsing`, and each header carries a trailing space. An
    // empty set gives no columns.
    const auto columns = PollGroupColumns(b->PollsUsing, set);
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[0].Header, "AP ");
    EXPECT_EQ(columns[1].Header, "Coaches ");
    EXPECT_TRUE(PollGroupColumns(b->PollsUsing, TPollTypeSet()).empty());

    // The teams on Sep 10 are those ranked by any poll in the set, ordered so that Alabama comes
    // first.
    auto list = PollGroupTeams(b.season(), set, test::Day(9, 10));
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0], teams[0]);
    // In rank mode the team's rank is the average of its poll ranks. LSU's AP 3 and Coaches 2 give
    // 2.5, which bands with ranks 1 to 5. Florida, ranked only by AP at 8, gets an empty Coaches
    // cell and the second band.
    const auto ranks = BuildPollGroupRows(b.season(), list, test::Day(9, 10), columns, true);
    EXPECT_EQ(ranks[0].Rank, "1");
    EXPECT_EQ(ranks[0].Polls, (std::vector<std::string>{"1 ", "1 "}));
    EXPECT_EQ(ranks[1].Name, "LSU");
    EXPECT_EQ(ranks[1].Rank, "2.5");
    EXPECT_EQ(ranks[1].Band, PollRowColors[1]);
    EXPECT_EQ(ranks[3].Name, "Florida");
    EXPECT_EQ(ranks[3].Polls, (std::vector<std::string>{"8 ", ""}));
    EXPECT_EQ(ranks[3].Band, PollRowColors[0]);
    // In points mode the cells show each poll's points with thousands separators.
    const auto points = BuildPollGroupRows(b.season(), list, test::Day(9, 10), columns, false);
    EXPECT_EQ(points[0].Polls, (std::vector<std::string>{"1,490 ", "1,400 "}));
    EXPECT_TRUE(PollGroupTeams(b.season(), TPollTypeSet(), test::Day(9, 10)).empty());
}

// The grids as the page shows them: columns, cells, objects and styles, without a window.
TEST_F(PollPageModelTest, RankGridHoldsTheRowsWithTheirColoursAndObjects)
{
    TGridData grid;
    // The rank grid is read-only. It has a bold team column, right-aligned points and
    // bottom-aligned cells.
    SetupPollRankGrid(grid);
    ASSERT_EQ(grid.ColCount(), 6);
    const char* headers[] = {"Rank", "Team", "Points  ", "W-L", "Chg  ", "Chg  "};
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(grid.Cells(c, 0), headers[c]) << c;
    EXPECT_EQ(grid.Column(1).Font.Style, fsBold);
    EXPECT_EQ(grid.Column(2).Alignment, TAlignment::taRightJustify);
    EXPECT_FALSE(grid.CanEdit(1, 1));
    TCellLook look = grid.Look(0, 1, {});
    EXPECT_EQ(look.VAlign, TVAlignment::vtaBottom);

    auto working = MakeWorkingPoll(b.season(), *ap);
    const TRankedList* ranking = working->GetRankedList(1);
    // The fill returns the number of teams, and the grid holds a header row plus one row per team.
    ASSERT_EQ(FillPollRankGrid(grid, b.season(), *ap, ranking), 4);
    ASSERT_EQ(grid.RowCount(), 5);
    const auto rows = BuildPollRankRows(b.season(), *ap, ranking);
    for (int r = 1; r <= 4; ++r) {
        const TPollRankRow& row = rows[static_cast<std::size_t>(r - 1)];
        SCOPED_TRACE(row.Name);
        // Column 0 carries the ranking entry and column 1 the team, so the page can find the
        // object behind a clicked cell.
        EXPECT_EQ(grid.Objects(0, r), row.Entry);
        EXPECT_EQ(grid.ObjectAs<TTeam>(1, r), row.Team);
        const std::vector<std::string> cells{
            row.Rank, row.Name, row.Points, row.WL, row.RankChange.Text, row.PointsChange.Text};
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(grid.Cells(c, r), cells[static_cast<std::size_t>(c)]) << c;
        // Only the two change columns take the movement colours. Every cell in a row takes the
        // row's band brush.
        EXPECT_EQ(grid.FontColor(4, r), row.RankChange.Color);
        EXPECT_EQ(grid.FontColor(5, r), row.PointsChange.Color);
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(grid.Look(c, r, {}).Brush, row.Band) << c;
    }

    // A refill without a ranking leaves one empty row.
    EXPECT_EQ(FillPollRankGrid(grid, b.season(), *ap, nullptr), 0);
    ASSERT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.Cells(1, 1), "");
    EXPECT_EQ(grid.Objects(1, 1), nullptr);
}

TEST_F(PollPageModelTest, GroupGridTakesItsPollColumnsFromTheirTags)
{
    TPoll* coaches = b->GetPollByType(ptCoaches);
    TRankedList* c1 = coaches->AddRankedList(test::Day(9, 9));
    c1->AddNew(teams[2], 2, 1300);
    c1->AddNew(teams[0], 1, 1400);
    TPollTypeSet set;
    set.Include(ptCoaches);
    set.Include(ptAP);

    TGridData grid;
    SetupPollGroupGrid(grid);
    // Three fixed columns come before the poll columns.
    ASSERT_EQ(grid.ColCount(), 3);
    // The set was filled Coaches first, but AP still takes column 3 because columns follow
    // `PollsUsing`. Each poll column's tag stores its poll type.
    SetPollGroupGridColumns(grid, PollGroupColumns(b->PollsUsing, set));
    ASSERT_EQ(grid.ColCount(), 5);
    EXPECT_EQ(grid.Column(3).Tag, static_cast<int>(ptAP));
    EXPECT_EQ(grid.Cells(4, 0), "Coaches ");
    const auto list = PollGroupTeams(b.season(), set, test::Day(9, 10));
    ASSERT_EQ(FillPollGroupGrid(grid, b.season(), list, test::Day(9, 10), true), 4);
    EXPECT_EQ(grid.Cells(1, 2), "LSU");
    EXPECT_EQ(grid.ObjectAs<TTeam>(1, 2), teams[2]);
    // Row 2 is LSU: its average rank of 2.5 in column 0, then AP 3 and Coaches 2.
    EXPECT_EQ(grid.Cells(0, 2), "2.5");
    EXPECT_EQ(grid.Cells(3, 2), "3 ");
    EXPECT_EQ(grid.Cells(4, 2), "2 ");
    // Row 4 is Florida at rank 8, so it gets the second band colour.
    EXPECT_EQ(grid.Look(4, 4, {}).Brush, PollRowColors[0]);

    // Only the coaches: the AP column goes, the rows follow the remaining column.
    TPollTypeSet only;
    only.Include(ptCoaches);
    // Resetting the columns drops the AP column, and the refill in points mode puts Alabama's
    // Coaches 1,400 in column 3.
    SetPollGroupGridColumns(grid, PollGroupColumns(b->PollsUsing, only));
    ASSERT_EQ(grid.ColCount(), 4);
    ASSERT_EQ(FillPollGroupGrid(grid, b.season(), list, test::Day(9, 10), false), 4);
    EXPECT_EQ(grid.Cells(3, 1), "1,400 ");
    // An empty team list returns 0 and leaves the header and one blank row.
    EXPECT_EQ(FillPollGroupGrid(grid, b.season(), {}, test::Day(9, 10), false), 0);
    EXPECT_EQ(grid.RowCount(), 2);
}

} // namespace
