/*
 * Tests building the ranking graph. The graph has one "Weights" subset with a point per weighted
 * method, then one line per chosen team, plus titles, line styles, annotations and gaps.
 * RankingGraphFocus chooses the focus team, BuildRankingGraph fills a TGraphModel from the ranking
 * object, the teams and that focus, and DropGoneTeams removes teams the ranking no longer holds.
 * Tests call DoRanking before building so each method has a ranked list to read.
 */
#include "pages/rankings/RankingGraphModel.h"

#include "season/Poll.h"
#include "season/Team.h"
#include "support/RankPageFixture.h"

using namespace zlv;

namespace {

class RankingGraph : public test::RankPageFixture
{
protected:
    TGraphModel graph;
    TTeam* T(int i) { return rr->Teams()[static_cast<size_t>(i)]; }
};

TEST_F(RankingGraph, NoMethodGivesTheEmptyGraph)
{
    MakeSeason(4);
    rr->DoRanking();
    BuildRankingGraph(graph, *rr, {T(0)}, nullptr, nullptr);
    // With no weighted method, the graph is empty and its Y axis defaults to 0 through 100.
    EXPECT_TRUE(graph.IsEmpty());
    EXPECT_EQ(graph.YAxis().Min, 0);
    EXPECT_EQ(graph.YAxis().Max, 100);
}

struct TFocusCase
{
    int Teams;
    bool Tracking;
    // Index 9 lies outside the first three teams, so it names a team that was not chosen.
    int Tracked; // -1 none; 9: a team not chosen
    int Focus;   // -1 none
    const char* SubTitle;
};

class RankingGraphFocus_ : public RankingGraph, public ::testing::WithParamInterface<TFocusCase>
{
};

TEST_P(RankingGraphFocus_, FocusOnlyOnAChosenTeamOfSeveral)
{
    const TFocusCase& c = GetParam();
    MakeSeason(10);
    M(1)->SetWeight(40);
    M(2)->SetWeight(20);
    rr->DoRanking();
    std::vector<TTeam*> teams;
    for (int i = 0; i < c.Teams; ++i)
        teams.push_back(T(i));
    // A focus results only when tracking is on, more than one team is chosen and the tracked team
    // is among them.
    TTeam* focus = RankingGraphFocus(teams, c.Tracking, c.Tracked >= 0 ? T(c.Tracked) : nullptr);
    EXPECT_EQ(focus, c.Focus >= 0 ? T(c.Focus) : nullptr);
    BuildRankingGraph(graph, *rr, teams, focus, nullptr);
    EXPECT_EQ(graph.MainTitle, "Selected Ranking Methods");
    const std::string sub =
        c.SubTitle != nullptr ? c.SubTitle : focus->Name() + " " + focus->Nickname();
    EXPECT_EQ(graph.SubTitle, sub);
    ASSERT_EQ(graph.Subsets.size(), teams.size() + 1);
    EXPECT_EQ(graph.Subsets[0].Label, "Weights");
    EXPECT_EQ(graph.Subsets[0].Color, RankingWeightsColor);
    // The weights subset holds one value per weighted method in order: 40, then 20.
    EXPECT_EQ(graph.Value(0, 0), 40);
    EXPECT_EQ(graph.Value(0, 1), 20);
    // The focus team's line uses the focus style and the others the other style; with no focus,
    // every line uses the focus style.
    for (size_t k = 0; k < teams.size(); ++k)
        EXPECT_EQ(graph.Subsets[k + 1].LineType,
                  focus == nullptr || teams[k] == focus ? FocusLineType : OtherLineType);
}

// No teams gives "No Teams Selected". One team, tracking off, or a tracked team outside the chosen
// three gives no focus and "All Teams". Tracking team 1 of three makes it the focus, and the
// subtitle becomes its name and nickname.
INSTANTIATE_TEST_SUITE_P(Cases, RankingGraphFocus_,
                         ::testing::Values(TFocusCase{0, true, 0, -1, "No Teams Selected"},
                                           TFocusCase{1, true, 0, -1, "All Teams"},
                                           TFocusCase{3, true, 1, 1, nullptr},
                                           TFocusCase{3, false, 1, -1, "All Teams"},
                                           TFocusCase{3, true, 9, -1, "All Teams"}));

TEST_F(RankingGraph, TeamLinesCarryTheMethodsPointsAndGaps)
{
    MakeSeason(4);
    M(1)->SetWeight(40);
    rr->DoRanking();
    const TRankedTeam* rt = M(1)->RankedList()->GetThisRankedTeam(T(2));
    ASSERT_NE(rt, nullptr);
    BuildRankingGraph(graph, *rr, {T(2)}, nullptr, nullptr);
    // A team's value for a method equals its points in that method's ranked list, and the method's
    // short name is shown as the single annotation.
    EXPECT_EQ(graph.Value(1, 0), rt->Points());
    ASSERT_EQ(graph.Annotations.size(), 1U);
    EXPECT_EQ(graph.Annotations[0].Text, M(1)->ShortName());
    // A team the method did not rank leaves a gap.
    M(1)->RankedList()->TeamBeingDeleted(T(2));
    BuildRankingGraph(graph, *rr, {T(2)}, nullptr, nullptr);
    EXPECT_TRUE(graph.IsGap(1, 0));
}

TEST_F(RankingGraph, PageActivationDropsTeamsNoLongerRanked)
{
    MakeSeason(4);
    std::vector<TTeam*> teams{T(0), T(1)};
    TTeam* gone = T(3);
    teams.push_back(gone);
    TTeam* focus = gone;
    T(3)->SetNotEligibleForFBSRanking(true);
    rr->Initialize(season);
    // After Initialize, the ineligible team is dropped from the list, the others keep their order,
    // and a focus that pointed at it is cleared.
    DropGoneTeams(*rr, teams, focus);
    EXPECT_EQ(teams, (std::vector<TTeam*>{T(0), T(1)}));
    EXPECT_EQ(focus, nullptr);
}

} // namespace
