/*
 * Tests the base ranking method through FixedMethod, whose raw value for each team comes from a
 * map the test fills, so no season is needed. That lets the tests check scaling, shared ranks,
 * weight clamping, event delivery, limits, exclusion and regeneration. Each ranking test builds a
 * Teams set and fills the values. It then hands the team list to the method with AssignTeamList
 * and either calls GenerateRanking or changes a setting that regenerates the ranking. PointsOf and
 * RankOf read each team's result back. Every test that generates a ranking holds a
 * TScopedRecordingHooks for its whole length.
 */
#include "ranking/RankMethodsBase.h"

#include "season/Poll.h"
#include "season/Team.h"
#include "support/RecordingHooks.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

using namespace zlv;

namespace {

// A method whose raw values are given by the test, one per team.
class FixedMethod : public TRankMethod
{
public:
    // Raw value per team. std::map::operator[] yields 0 for a team that was never set, so an unset
    // team counts as 0.
    std::map<const TTeam*, double> Values;
    // Counts AssignRankValues calls, one per team per generation. With two teams a single
    // generation adds 2.
    int Calls = 0;

protected:
    // Sets only the raw Data. The points and ranks the tests check come from the base method's
    // handling of these values.
    void AssignRankValues(TRankedTeam* rt) override
    {
        ++Calls;
        rt->Data = Values[rt->Team()];
    }
};

// Owns n default-constructed teams named "Team 0" to "Team n-1" and keeps their raw pointers in
// list, the form AssignTeamList takes. Each test declares it before the method, so the teams and
// list are destroyed after the method.
struct Teams
{
    std::vector<std::unique_ptr<TTeam>> owned;
    std::vector<TTeam*> list;
    explicit Teams(int n)
    {
        for (int i = 0; i < n; ++i) {
            owned.push_back(std::make_unique<TTeam>());
            owned.back()->SetName("Team " + std::to_string(i));
            list.push_back(owned.back().get());
        }
    }
};

// Precondition: the team is in the method's ranked list, since the lookup result is dereferenced
// directly.
double PointsOf(const TRankMethod& m, const TTeam* t)
{
    return m.RankedList()->GetThisRankedTeam(t)->Points();
}

int RankOf(const TRankMethod& m, const TTeam* t)
{
    return m.RankedList()->GetThisRankedTeam(t)->Rank();
}

// data and points are parallel. data[i] is team i's raw value and points[i] its expected scaled
// points.
struct ScaleCase
{
    TRMType type;
    std::vector<double> data;
    std::vector<double> points;
};

class ScalingTest : public ::testing::TestWithParam<ScaleCase>
{
protected:
    test::TScopedRecordingHooks hooks;
};

TEST_P(ScalingTest, PointsFollowTheMeasureRange)
{
    const ScaleCase& c = GetParam();
    Teams teams(static_cast<int>(c.data.size()));
    FixedMethod m;
    m.SetRMType(c.type);
    for (std::size_t i = 0; i < c.data.size(); ++i)
        m.Values[teams.list[i]] = c.data[i];
    m.AssignTeamList(&teams.list, nullptr, nullptr);
    m.GenerateRanking(true);
    for (std::size_t i = 0; i < c.data.size(); ++i)
        EXPECT_NEAR(PointsOf(m, teams.list[i]), c.points[i], 1e-9) << "team " << i;
}

// Most-style types (wins, points, games) scale from 0 up to the largest value, so {4, 2} gives 100
// and 50. Fewest-style types scale from the lowest negated value up to 0, so for {-10, -20}, -10
// is halfway and gets 50. rmPerc uses a fixed 0-1 range. rmMoV, rmUndef, rmBestRk and rmMostRkPs
// run from lowest to highest, so 500 of 500-1500 gets 0 rather than 33.3.
INSTANTIATE_TEST_SUITE_P(
    MinMaxArray, ScalingTest,
    ::testing::Values(
        // 8 wins when the most is 10 gives 80; 0 is the floor.
        ScaleCase{rmMostWs, {10, 8, 0}, {100, 80, 0}}, ScaleCase{rmMostWs, {4, 2}, {100, 50}},
        // Fewest losses: 0, 2 and 4 losses give 100, 50 and 0.
        ScaleCase{rmFewestLs, {0, -2, -4}, {100, 50, 0}}, ScaleCase{rmFewestLs, {-1, -2}, {50, 0}},
        // A fixed range 0 to 1: .750 gives 75 whatever the others have; all .500 gives 50.
        ScaleCase{rmPerc, {0.75, 0.5}, {75, 50}}, ScaleCase{rmPerc, {0.5, 0.5, 0.5}, {50, 50, 50}},
        // Lowest to highest.
        ScaleCase{rmMoV, {-10, 0, 10}, {0, 50, 100}}, ScaleCase{rmUndef, {2, 4, 6}, {0, 50, 100}},
        ScaleCase{rmMostPs, {30, 15}, {100, 50}}, ScaleCase{rmFewestOPs, {-10, -20}, {50, 0}},
        // Minus the rank: rank 1 gets 100, the worst value 0.
        ScaleCase{rmBestRk, {-1, -3, -5}, {100, 50, 0}},
        ScaleCase{rmMostRkPs, {1500, 1000, 500}, {100, 50, 0}},
        ScaleCase{rmMostGs, {12, 6}, {100, 50}}, ScaleCase{rmFewestGs, {0, -5}, {100, 0}}));

// The first run gives every team 5 of a 0-5 range, so 100 points each. The second run must put
// those back to 0 and still let all three teams share rank 1.
TEST(RankMethod, EqualValuesGiveEqualPointsOnEveryRun)
{
    test::TScopedRecordingHooks hooks;
    Teams teams(3);
    FixedMethod m;
    m.SetRMType(rmMostWs);
    for (TTeam* t : teams.list)
        m.Values[t] = 5;
    m.AssignTeamList(&teams.list, nullptr, nullptr);
    m.GenerateRanking(true);
    for (TTeam* t : teams.list)
        m.Values[t] = 0; // all 0: the range is 0 to 0
    m.SetStale(true);    // regenerates the full list
    for (TTeam* t : teams.list) {
        EXPECT_EQ(PointsOf(m, t), 0) << "no points may be left from the earlier run";
        EXPECT_EQ(RankOf(m, t), 1);
    }
}

// Values 9, 8, 8 and 5: both 8s take rank 2 and the 5 takes rank 4. A rank is one more than the
// number of strictly better teams.
TEST(RankMethod, TiesShareARank)
{
    test::TScopedRecordingHooks hooks;
    Teams teams(4);
    FixedMethod m;
    m.SetRMType(rmMostWs);
    const double values[] = {9, 8, 8, 5};
    for (int i = 0; i < 4; ++i)
        m.Values[teams.list[i]] = values[i];
    m.AssignTeamList(&teams.list, nullptr, nullptr);
    m.GenerateRanking(true);
    EXPECT_EQ(RankOf(m, teams.list[0]), 1);
    EXPECT_EQ(RankOf(m, teams.list[1]), 2);
    EXPECT_EQ(RankOf(m, teams.list[2]), 2);
    EXPECT_EQ(RankOf(m, teams.list[3]), 4);
}

// 150 clamps to 100. Setting 100 again is no change and raises nothing. -5 clamps to 0. So two
// changes reach each handler once each.
TEST(RankMethod, WeightIsClampedAndRaisesOneEventPerChange)
{
    FixedMethod m;
    std::vector<TRMEvent> viewEvents;
    std::vector<TRMEvent> listEvents;
    bool viewFirst = false;
    m.SetOnRankMethodEvent([&](TRankMethod*, TRMEvent e) { viewEvents.push_back(e); }, &viewEvents);
    m.SetOnEventForList([&](TRankMethod*, TRMEvent e) {
        listEvents.push_back(e);
        // True when the SetOnRankMethodEvent handler has already received this event. Only the
        // value from the last event is checked.
        viewFirst = viewEvents.size() == listEvents.size();
    });
    m.SetWeight(150);
    EXPECT_EQ(m.StoredWeight(), 100);
    m.SetWeight(100);
    m.SetWeight(-5);
    EXPECT_EQ(m.StoredWeight(), 0);
    EXPECT_EQ(viewEvents.size(), 2u);
    EXPECT_EQ(listEvents.size(), 2u);
    EXPECT_TRUE(viewFirst);
    EXPECT_EQ(listEvents[0], reWeight);
}

// The method's event is held: a release by one that no longer holds it leaves the holder's
// handler, and the holder's own release empties it.
TEST(RankMethod, OnlyTheHolderReleasesTheMethodEvent)
{
    FixedMethod m;
    int first = 0;
    int second = 0;
    m.SetOnRankMethodEvent([&](TRankMethod*, TRMEvent) { ++first; }, &first);
    m.SetOnRankMethodEvent([&](TRankMethod*, TRMEvent) { ++second; }, &second);
    m.ReleaseOnRankMethodEvent(&first);
    EXPECT_EQ(m.OnRankMethodEventHolder(), &second);
    // A change from 0 to 10, so exactly one event, and it reaches only the current holder.
    m.SetWeight(10);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    m.ReleaseOnRankMethodEvent(&second);
    EXPECT_EQ(m.OnRankMethodEventHolder(), nullptr);
    m.SetWeight(20);
    EXPECT_EQ(second, 1);
}

// Without the use flags, both setters leave the defaults 0 and 25 and raise no event. With the
// flags on, negatives clamp to 0, which shows as "none" and "any". The mov -3 lands on the
// existing 0, and the test expects two events in all, matching the two real changes: poll 25 to 0
// and mov 0 to 21.
TEST(RankMethod, LimitsNeedTheirUseFlagAndClampAtZero)
{
    FixedMethod m;
    int events = 0;
    m.SetOnEventForList([&](TRankMethod*, TRMEvent) { ++events; });
    m.SetMovLimit(14);
    m.SetPollLimit(10);
    EXPECT_EQ(m.MovLimit(), 0);
    EXPECT_EQ(m.PollLimit(), 25);
    EXPECT_EQ(events, 0);
    m.SetUsesMovLimit(true);
    m.SetUsersPollLimit(true);
    m.SetMovLimit(-3);
    EXPECT_EQ(m.MovLimit(), 0);
    EXPECT_EQ(m.MovLimitAsText(), "none");
    m.SetPollLimit(-3);
    EXPECT_EQ(m.PollLimit(), 0);
    EXPECT_EQ(m.PollLimitAsText(), "any");
    m.SetMovLimit(21);
    EXPECT_EQ(m.MovLimitAsText(), "21");
    EXPECT_EQ(events, 2);
}

// Weight and both limits read -1 here, a value the clamping setters never store.
TEST(RankMethod, GroupEditObjectHoldsMinusOne)
{
    auto m = TRankMethod::CreateForGroupEdit();
    EXPECT_EQ(m->StoredWeight(), -1);
    EXPECT_EQ(m->MovLimit(), -1);
    EXPECT_EQ(m->PollLimit(), -1);
}

// The share text is empty before a share is set. At 12.5 it has two decimals, with a leading space
// and brackets when passed true. DisplayName shows Name until a display name is set.
TEST(RankMethod, TextsOfWeightShare)
{
    FixedMethod m;
    EXPECT_EQ(m.WeightPercAsText(true), "");
    m.SetWeightPerc(12.5);
    EXPECT_EQ(m.WeightPercAsText(true), " [12.50]");
    EXPECT_EQ(m.WeightPercAsText(false), "12.50");
    m.SetName("Full");
    EXPECT_EQ(m.DisplayName(), "Full");
    m.SetDisplayName("Short");
    EXPECT_EQ(m.DisplayName(), "Short");
}

// pollSet is the polls the method uses and excluded the datafile types it is excluded for. type
// and voterPolls describe the season given to SetExclude, and expected says whether the method
// ends up excluded.
struct ExcludeCase
{
    TPollTypeSet pollSet;
    TDatafileTypeSet excluded;
    TDatafileType type;
    TPollTypeSet voterPolls;
    bool expected;
};

class ExcludeTest : public ::testing::TestWithParam<ExcludeCase>
{
};

// Exclusion makes GetWeight 0 but keeps the stored 50, and IsUsed is the opposite of the
// exclusion.
TEST_P(ExcludeTest, FollowsTypeAndVoterPolls)
{
    const ExcludeCase& c = GetParam();
    FixedMethod m;
    m.SetPollSet(c.pollSet);
    m.SetExcludedDatatypes(c.excluded);
    m.SetWeight(50);
    m.SetExclude(c.type, c.voterPolls);
    EXPECT_EQ(m.IsExcluded(), c.expected);
    EXPECT_EQ(m.GetWeight(), c.expected ? 0 : 50);
    EXPECT_EQ(m.StoredWeight(), 50);
    EXPECT_EQ(m.IsUsed(), !c.expected);
}

const TPollTypeSet ApCoaches{ptAP, ptCoaches};
const TPollTypeSet ApCoachesHarris{ptAP, ptCoaches, ptHarris};

// A Harris method is kept only while Harris is among the voter polls. With dtPro excluded, a pro
// season excludes the method whether or not it has a poll set. Nothing excluded, or a college
// season, leaves a method without polls in use.
INSTANTIATE_TEST_SUITE_P(
    SetExclude, ExcludeTest,
    ::testing::Values(
        ExcludeCase{TPollTypeSet{ptHarris}, {dtPro}, dtCollege, ApCoachesHarris, false},
        ExcludeCase{TPollTypeSet{ptHarris}, {dtPro}, dtCollege, ApCoaches, true},
        ExcludeCase{TPollTypeSet{ptAP}, {dtPro}, dtPro, TPollTypeSet(), true},
        ExcludeCase{TPollTypeSet(), {dtPro}, dtPro, TPollTypeSet(), true},
        ExcludeCase{TPollTypeSet(), {}, dtPro, TPollTypeSet(), false},
        ExcludeCase{TPollTypeSet(), {dtPro}, dtCollege, TPollTypeSet(), false},
        ExcludeCase{TPollTypeSet{ptAP}, {dtPro}, dtCollege, ApCoaches, false}));

TEST(RankMethod, ReadingChangedLimitsMarksStale)
{
    FixedMethod m;
    // The arguments are weight 40, locked, then the two limits. The third limit value going from 0
    // to 14 in the next call is what marks the method stale.
    m.AssignStoredValues(40, true, 0, 25);
    EXPECT_FALSE(m.Stale());
    EXPECT_EQ(m.StoredWeight(), 40);
    EXPECT_TRUE(m.Locked());
    m.AssignStoredValues(40, true, 14, 25);
    EXPECT_TRUE(m.Stale());
}

TEST(RankMethod, WeightChangeRegeneratesOnlyAnEmptyOrStaleRanking)
{
    test::TScopedRecordingHooks hooks;
    Teams teams(2);
    FixedMethod m;
    m.SetRMType(rmMostWs);
    m.AssignTeamList(&teams.list, nullptr, nullptr);
    m.SetWeight(10); // empty list: generated
    // Two teams, so one generation is two calls. The limit change below adds a second generation,
    // giving 4.
    EXPECT_EQ(m.Calls, 2);
    m.SetWeight(20); // full and current: nothing
    EXPECT_EQ(m.Calls, 2);
    m.SetUsesMovLimit(true);
    m.SetMovLimit(7); // a limit change always regenerates
    EXPECT_EQ(m.Calls, 4);
}

} // namespace
