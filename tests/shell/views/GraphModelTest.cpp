/*
 * Checks how the graph model is filled from polls and how its axis labels are planned. The fixture
 * builds a season of 40 teams in one conference, finds its AP poll and, through Ranking, adds
 * dated ranked lists. GraphPoll and GraphGroupPoll turn those lists into subsets, one per team and
 * labelled with its name, holding one value or gap per date. The tests read the result back
 * through Subsets, Value, IsGap and the axis fields. Further tests cover the points scaling of
 * TGraphedPollInfo, styles carried from one graph to the next through TPreferences, and the label
 * planning of PlanAxisLabels and StackLabels.
 */
#include "shell/views/GraphModel.h"
#include "kpl/core/kplDate.h"
#include "season/Poll.h"
#include "season/Preferences.h"
#include "season/Team.h"
#include "support/SeasonBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace zlv;

namespace {

class GraphModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TConference* c = b.conference("Big", 11);
        for (int i = 0; i < 40; ++i)
            teams.push_back(b.team("Team " + std::to_string(i + 1), c));
        ap = b->GetPollByType(ptAP);
        // A fatal failure here ends SetUp and gtest then skips the test body, so the tests can use
        // ap without a null check.
        ASSERT_NE(ap, nullptr);
    }
    // A ranking on the date with teams[order[r]] at rank r + 1, points 1000 - 10 r.
    TRankedList* Ranking(TPoll* poll, int m, int d, const std::vector<int>& order)
    {
        // Rank and points follow the position in order: {3, 1} puts teams[3] at rank 1 with 1000
        // points and teams[1] at rank 2 with 990.
        TRankedList* rl = poll->AddRankedList(kpl::EncodeDate(2012, m, d));
        for (std::size_t r = 0; r < order.size(); ++r)
            rl->AddNew(teams[static_cast<std::size_t>(order[r])], static_cast<int>(r) + 1,
                       1000 - 10.0 * static_cast<double>(r));
        return rl;
    }
    // Range(1, 3) gives {1, 2, 3}; a count of 0 gives an empty vector.
    static std::vector<int> Range(int from, int count)
    {
        std::vector<int> v;
        for (int i = 0; i < count; ++i)
            v.push_back(from + i);
        return v;
    }
    // Matches by label, so it relies on subsets being labelled with team names; the first match
    // wins, and -1 means the team has no subset at all.
    int SubsetOf(const TGraphModel& g, const TTeam* t) const
    {
        for (std::size_t i = 0; i < g.Subsets.size(); ++i)
            if (g.Subsets[i].Label == t->Name())
                return static_cast<int>(i);
        return -1;
    }
    test::SeasonBuilder b;
    std::vector<TTeam*> teams;
    TPoll* ap = nullptr;
    TPreferences prefs;
    TGraphModel graph;
};

TEST_F(GraphModelTest, NothingToShowIsTheEmptyGraph)
{
    // A null poll gives the empty graph: no subsets, a 0 to 100 value axis and the default titles.
    GraphPoll(&graph, nullptr, 1, 25, nullptr, prefs);
    EXPECT_TRUE(graph.Subsets.empty());
    EXPECT_EQ(graph.YAxis().Min, 0.0);
    EXPECT_EQ(graph.YAxis().Max, 100.0);
    EXPECT_EQ(graph.MainTitle, "Poll/Rank Graph");
    EXPECT_EQ(graph.XAxisLabel, "Date");
    GraphPoll(&graph, ap, 1, 25, nullptr, prefs); // a poll without rankings
    EXPECT_TRUE(graph.IsEmpty());
    EXPECT_EQ(graph.YAxis().Max, 100.0);
    std::vector<TTeam*> list = teams;
    GraphGroupPoll(&graph, b.season(), list, TPollTypeSet{}, kpl::EncodeDate(2012, 11, 1), 1, 25,
                   nullptr, prefs);
    EXPECT_TRUE(graph.IsEmpty());
    EXPECT_EQ(graph.YAxis().Min, 0.0);
    GraphPoll(nullptr, ap, 1, 25, nullptr, prefs); // no graph: nothing happens
}

TEST_F(GraphModelTest, GraphPollLimitsByTheRankOnEachDate)
{
    // Team 1 is 14th on Nov 3 and 8th on Nov 10.
    std::vector<int> first = Range(1, 20);
    first.insert(first.begin() + 13, 0);
    std::vector<int> second = Range(1, 20);
    second.insert(second.begin() + 7, 0);
    // The lists are added newest first, yet the point labels below come out in date order.
    Ranking(ap, 11, 10, second);
    Ranking(ap, 11, 3, first);
    GraphPoll(&graph, ap, 1, 10, nullptr, prefs);
    EXPECT_EQ(graph.MainTitle, ap->Name());
    EXPECT_EQ(graph.YAxis().Label, "Rank");
    EXPECT_TRUE(graph.YAxis().Inverted);
    EXPECT_EQ(graph.YAxis().Tick, 1.0);
    EXPECT_EQ(graph.PointLabels, (std::vector<std::string>{"Nov 3", "Nov 10"}));
    const int s = SubsetOf(graph, teams[0]);
    ASSERT_GE(s, 0);
    // With a limit of 10, rank 14 on Nov 3 is a gap, while rank 8 on Nov 10 is stored as -8: ranks
    // are negated so that rank 1 is the largest value.
    EXPECT_TRUE(graph.IsGap(s, 0));
    EXPECT_EQ(graph.Value(s, 1), -8.0);
    EXPECT_EQ(graph.Subsets.size(), 10u); // the newest ranking's top 10

    // By points; the focus team is drawn at every date it is ranked.
    GraphPoll(&graph, ap, 0, 10, teams[0], prefs);
    EXPECT_EQ(graph.YAxis().Label, "Points");
    EXPECT_FALSE(graph.YAxis().Inverted);
    const int f = SubsetOf(graph, teams[0]);
    EXPECT_EQ(graph.Subsets[static_cast<std::size_t>(f)].LineType, 5);
    // Its values are its points: rank 14 is r = 13, so 1000 - 130 = 870; rank 8 gives 1000 - 70 =
    // 930.
    EXPECT_EQ(graph.Value(f, 0), 1000 - 130.0);
    EXPECT_EQ(graph.Value(f, 1), 1000 - 70.0);
}

TEST_F(GraphModelTest, GraphGroupPollLimitsByThePlaceInTheList)
{
    TPoll* coaches = b->GetPollByType(ptCoaches);
    ASSERT_NE(coaches, nullptr);
    // Both polls rank all 40 teams in list order, so subset k is teams[k] at rank k + 1 in each.
    Ranking(ap, 11, 3, Range(0, 40));
    Ranking(coaches, 11, 4, Range(0, 40));
    std::vector<TTeam*> list(teams.begin(), teams.end());
    TTeam* focus = teams[30]; // 31st in the list
    TPollTypeSet set;
    set.Include(ptAP);
    set.Include(ptCoaches);
    // The two polls give two points, each labelled with the poll's name and its ranking's date.
    GraphGroupPoll(&graph, b.season(), list, set, kpl::EncodeDate(2012, 11, 5), 1, 25, focus,
                   prefs);
    EXPECT_EQ(list.size(), 40u); // the focus was in the list already
    EXPECT_EQ(graph.MainTitle, "Selected Polls");
    EXPECT_EQ(graph.YAxis().Label, "Rank");
    ASSERT_EQ(graph.PointLabels.size(), 2u);
    EXPECT_EQ(graph.PointLabels[0], ap->Name() + " (Nov 3)");
    // With a limit of 25 only ranks 1 to 25 are drawn, plus the focus team at rank 31 (k = 30).
    for (int k = 0; k < 40; ++k) {
        const bool drawn = k < 25 || k == 30;
        EXPECT_EQ(!graph.IsGap(k, 0), drawn) << k;
        EXPECT_EQ(!graph.IsGap(k, 1), drawn) << k;
    }
    EXPECT_EQ(graph.Value(30, 0), -31.0);

    GraphGroupPoll(&graph, b.season(), list, set, kpl::EncodeDate(2012, 11, 5), 0, 25, focus,
                   prefs);
    EXPECT_EQ(graph.YAxis().Label, "Points (adjusted to 0-100)");
    // Points are scaled to 0-100 per poll: the top team's 1000 points become 100.
    EXPECT_EQ(graph.Value(0, 0), 100.0);
    EXPECT_EQ(graph.Value(39, 0).value_or(-1), -1); // beyond 25: a gap
}

TEST(GraphedPollInfo, ConvertPoints)
{
    TPoll poll;
    TGraphedPollInfo info;
    info.Poll = &poll;
    // With rMin equal to rMax the range is zero, and the conversion gives 0 instead of dividing by
    // it.
    info.rMin = 5;
    info.rMax = 5;
    info.rDiff = 0;
    EXPECT_EQ(info.ConvertPoints(5), 0.0);
    info.rMin = 1;
    info.rMax = 3;
    info.rDiff = 2;
    // By default the scale is (p - rMin) / rDiff * 100: 3 gives (3 - 1) / 2 * 100 = 100, and 2
    // gives 50.
    EXPECT_EQ(info.ConvertPoints(3), 100.0);
    EXPECT_EQ(info.ConvertPoints(2), 50.0);
    poll.SetAscending(true); // smaller points rank higher
    // Ascending flips the scale to (rMax - p) / rDiff * 100, so 1 gives (3 - 1) / 2 * 100 = 100.
    EXPECT_EQ(info.ConvertPoints(1), 100.0);
}

TEST(GraphStyles, AStylePickedOnOneGraphHoldsForTheNext)
{
    TPreferences prefs;
    TGraphModel first;
    GraphZLVCustomStuffSetup(first, prefs);
    first.Style = TGraphStyle{gMonoWithSymbols, true, 7};
    // SaveGraphPrefs writes the first graph's style into prefs, and the setup of the second graph
    // reads it back.
    SaveGraphPrefs(first, prefs);
    TGraphModel second;
    GraphZLVCustomStuffSetup(second, prefs);
    EXPECT_EQ(second.Style, first.Style);
    // The reset puts both the graph's style and the stored preferences back to their defaults.
    GraphCustomMenuEventFired(second, prefs);
    EXPECT_EQ(second.Style, TGraphStyle{});
    EXPECT_EQ(prefs.ViewingStyle, gColor);
    EXPECT_FALSE(prefs.GraphsBitmapGradientMode);
    EXPECT_EQ(prefs.GraphsQuickStyle, gNoStyle);
}

} // namespace

TEST(AxisLabelPlan, LabelsThatDoNotFitStandUprightAndAreThinned)
{
    struct Case
    {
        int Count, Widest, Height, Room;
        bool Upright;
        TAxisLabelPlan Plan;
    };
    // Each case gives the label count, the widest label, the label height, the room along the
    // axis, the Upright argument, and the expected plan.
    const Case cases[] = {
        {5, 50, 14, 600, false, {1, false}}, // five poll names side by side
        {5, 90, 14, 300, false, {1, true}},  // too wide lying: upright, all shown
        {20, 40, 14, 560, true, {1, true}},  // 26 pixels a date
        {20, 40, 14, 400, true, {2, true}},  // 19 pixels a date: less than a label's 23
        {20, 40, 14, 300, true, {2, true}},  // every second date
        {17, 40, 13, 332, true, {2, true}},  // a season's 17 poll dates on a narrow graph
        {16, 40, 13, 400, true, {1, true}},  {20, 40, 14, 100, true, {7, true}}, // three dates
        {1, 40, 14, 10, false, {1, true}}, // never fewer than one
        {0, 40, 14, 100, false, {1, false}},
    };
    for (const Case& c : cases) {
        // Step is the distance between shown labels: a step of 7 over 20 labels shows indices 0, 7
        // and 14.
        const TAxisLabelPlan plan = PlanAxisLabels(c.Count, c.Widest, c.Height, c.Room, c.Upright);
        EXPECT_EQ(plan.Step, c.Plan.Step) << c.Count << " in " << c.Room;
        EXPECT_EQ(plan.Upright, c.Plan.Upright) << c.Count << " in " << c.Room;
    }
}

TEST(AxisLabelPlan, OverlappingTextsTakeTheSecondLineOrAreLeftOut)
{
    // Centres and widths: the second overlaps the first, the third both, the fourth is clear.
    const std::vector<std::pair<double, double>> texts = {
        {50, 60}, {80, 60}, {100, 40}, {200, 60}, {260, 20}};
    // Each result is 0 for the first line, 1 for the second and -1 for left out. Text 0 spans 20
    // to 80 and text 1 spans 50 to 110, so text 1 moves down. Text 2 (80 to 120) meets both lines.
    // Text 3 (170 to 230) is clear, and text 4 starts at 250, 20 past text 3, so it stays on the
    // first line.
    EXPECT_EQ(StackLabels(texts, 4), (std::vector<int>{0, 1, -1, 0, 0}));
    // No texts give no placements.
    EXPECT_TRUE(StackLabels({}, 4).empty());
}
