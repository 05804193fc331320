/*
 * Tests BuildTeamGraph directly on a season built by hand: four teams, three played games and one
 * still to come, two AP lists with Alabama ranked only in the first, and a reference date after
 * the played games. Build fills a fresh model for one sheet from the fixture's switches, options
 * and preferences. A test changes sw and calls Build again to see the effect.
 */
#include "pages/teams/TeamGraphModel.h"

#include "kpl/core/kplDate.h"
#include "ranking/SoSUtils.h"
#include "season/Poll.h"
#include "season/Preferences.h"
#include "season/Season.h"
#include "support/SeasonBuilder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace zlv;

namespace {

class TeamGraphModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TConference* c = b.conference("SEC");
        for (const char* n : {"Alabama", "LSU", "Georgia", "Auburn"})
            t.push_back(b.team(n, c));
        b.game(t[1], t[0], 2012, 9, 1, 7, 21);
        b.game(t[0], t[2], 2012, 9, 8, 10, 14);
        b.game(t[1], t[2], 2012, 9, 15, 3, 7);
        b.game(t[0], t[3], 2012, 10, 20); // still to come
        TPoll* ap = b->GetPollByType(ptAP);
        ap->AddRankedList(test::Day(9, 2))->AddNew(t[0], 1, 1500);
        // The second list ranks only Georgia, so Alabama gets no rank for that week.
        ap->AddRankedList(test::Day(9, 9))->AddNew(t[2], 1, 1490); // Alabama absent
        b->RestoreRefDate(test::Day(10, 1));
        // Only the AP poll is checked, so the polls chart has one line.
        sw.Polls.Include(ptAP);
    }

    TGraphModel Build(TTeamGraphSheet sheet)
    {
        TGraphModel g;
        BuildTeamGraph(g, sheet, b.season(), t[0], sw, options, prefs);
        return g;
    }

    test::SeasonBuilder b;
    std::vector<TTeam*> t;
    TTeamGraphSwitches sw;
    TSosOptions options;
    TPreferences prefs;
};

TEST_F(TeamGraphModelTest, PollsChartOneLinePerCheckedPoll)
{
    TGraphModel g = Build(tgPolls);
    ASSERT_EQ(g.Subsets.size(), 1u);
    const TGraphSubset& ap = g.Subsets[0];
    EXPECT_EQ(ap.Color, 0x0000FFu) << "AP red";
    ASSERT_EQ(ap.Y.size(), 2u);
    EXPECT_EQ(*ap.Y[0], 1500);
    EXPECT_EQ(ap.PointLabels[0], "1");
    // A list without the team still gives a point, at 0 and with no label.
    EXPECT_EQ(*ap.Y[1], 0) << "absent from a list: 0";
    EXPECT_EQ(ap.PointLabels[1], "") << "and no label";
    EXPECT_DOUBLE_EQ(*g.Axes[0].Max, 1500.075);

    // An empty poll set leaves nothing to draw.
    sw.Polls = TPollTypeSet();
    g = Build(tgPolls);
    EXPECT_TRUE(g.IsEmpty()) << "none checked";
}

TEST_F(TeamGraphModelTest, RecordsChartRangesAndFutureGames)
{
    TGraphModel g = Build(tgRecords);
    ASSERT_EQ(g.Subsets.size(), 3u);
    EXPECT_EQ(g.Subsets[1].Label, "Left Bar: Opponent's record on game day");
    EXPECT_EQ(g.Subsets[2].Label, "Right Bar: Opponent's record now");
    EXPECT_DOUBLE_EQ(*g.YAxis().Min, -0.02);
    EXPECT_DOUBLE_EQ(*g.YAxis().Max, 1.04) << "record labels on";
    // The x range runs from 3 days before the first game to 3 days after the last one, including
    // the game still to come.
    EXPECT_DOUBLE_EQ(*g.XMin, test::Day(9, 1) - 3);
    EXPECT_DOUBLE_EQ(*g.XMax, test::Day(10, 20) + 3);
    const TGraphSubset& team = g.Subsets[0];
    // The team's record after each game: 1-0 gives 1.0, then 1-1 gives 0.5.
    EXPECT_DOUBLE_EQ(*team.Y[0], 1.0);
    EXPECT_EQ(team.PointLabels[0], "1-0");
    EXPECT_DOUBLE_EQ(*team.Y[1], 0.5);
    // The game to come: only the opponent's season record.
    EXPECT_FALSE(team.Y[2].has_value());
    EXPECT_FALSE(g.Subsets[1].Y[2].has_value());
    EXPECT_TRUE(g.Subsets[2].Y[2].has_value());

    sw.ShowRecord = false;
    g = Build(tgRecords);
    // With record labels off, the y axis maximum drops from 1.04 to 1.02.
    EXPECT_DOUBLE_EQ(*g.YAxis().Max, 1.02);
}

TEST_F(TeamGraphModelTest, SosChartWeekByWeek)
{
    TGraphModel g = Build(tgSos);
    ASSERT_EQ(g.Subsets.size(), 3u);
    EXPECT_EQ(g.Subsets[0].Label, "Alabama's Strength of Schedule");
    EXPECT_EQ(g.Subsets[1].Label, "Opponents");
    EXPECT_EQ(g.Subsets[2].Label, "Opponents' Opponents");
    EXPECT_FALSE(g.Subsets[0].Y.empty());
    // Every point on the team's SoS line has a value.
    for (const auto& y : g.Subsets[0].Y)
        ASSERT_TRUE(y.has_value());
    // Building the SoS chart must leave the season's reference date as SetUp set it.
    EXPECT_EQ(b->RefDate(), test::Day(10, 1)) << "the reference date is back";
}

TEST_F(TeamGraphModelTest, NoTeamGivesTheEmptyGraph)
{
    TGraphModel g;
    // A null team leaves the model empty.
    BuildTeamGraph(g, tgRecords, b.season(), nullptr, sw, options, prefs);
    EXPECT_TRUE(g.IsEmpty());
}

} // namespace
