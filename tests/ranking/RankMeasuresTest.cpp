// Each kind of measure on one small season whose values are worked out by hand.

#include "kpl/core/kplDate.h"
#include "ranking/RankMethodsLst.h"
#include "ranking/SoSUtils.h"
#include "season/Poll.h"
#include "season/Season.h"
#include "season/Team.h"
#include "support/RankingFixtures.h"
#include "support/RecordingHooks.h"

#include <gtest/gtest.h>

using namespace zlv;
using kpl::EncodeDate;

namespace {

// Top division: Able, Bray, Coe, Dane (all ranked); Low is below it (an opponent only).
//   1 Sep  Able 28 at Bray 14      8 Sep  Coe 10 at Able 31     8 Sep  Low 7 at Bray 42
//  15 Sep  Able 20 at Dane 24     15 Sep  Bray 21 at Coe 21    22 Sep  Dane 17 at Coe 3
//  13 Oct  Low 10 at Coe 13
// Records: Able 2-1 (79-48), Bray 1-1-1 (77-56), Coe 1-2-1 (47-79), Dane 2-0 (41-23).
// AP poll: 2 Sep Bray 1 (1000), Coe 2 (900); 28 Oct Able 1 (1500), Dane 2 (1400).
struct Expect
{
    double data;
    const char* criteria; // nullptr: not checked
    double points;
};

struct MeasureCase
{
    int idx;
    Expect able, bray, coe, dane;
};

class Measures : public ::testing::TestWithParam<MeasureCase>
{
protected:
    static void SetUpTestSuite() {}
    test::TScopedRecordingHooks hooks;
    test::CurrentSeasonGuard current;
    TSosOptions sos;
    TRankMethodsList rr{&sos};
    TFBSeason* season = nullptr;

    void SetUp() override
    {
        test::RankSeasonBuilder b;
        const std::string a = b.Team("Able"), br = b.Team("Bray"), c = b.Team("Coe"),
                          d = b.Team("Dane"), l = b.Team("Low", false);
        b.Game(EncodeDate(2012, 9, 1), a, 28, br, 14);
        b.Game(EncodeDate(2012, 9, 8), c, 10, a, 31);
        b.Game(EncodeDate(2012, 9, 8), l, 7, br, 42);
        b.Game(EncodeDate(2012, 9, 15), a, 20, d, 24);
        b.Game(EncodeDate(2012, 9, 15), br, 21, c, 21);
        b.Game(EncodeDate(2012, 9, 22), d, 17, c, 3);
        b.Game(EncodeDate(2012, 10, 13), l, 10, c, 13);
        b.PollList(ptAP, EncodeDate(2012, 9, 2), {{br, 1, 1000}, {c, 2, 900}});
        b.PollList(ptAP, EncodeDate(2012, 10, 28), {{a, 1, 1500}, {d, 2, 1400}});
        season = b.BuildAsCurrent(hooks.folderStr(), EncodeDate(2012, 11, 1));
    }

    void Check(const TRankMethod& m, const char* name, const Expect& e)
    {
        const TRankedTeam* rt = m.RankedList()->GetThisRankedTeam(test::TeamNamed(*season, name));
        ASSERT_NE(rt, nullptr) << name;
        EXPECT_NEAR(rt->Data, e.data, 1e-9) << m.Name() << ": " << name;
        if (e.criteria) {
            EXPECT_EQ(rt->Criteria, e.criteria) << m.Name() << ": " << name;
        }
        EXPECT_NEAR(rt->Points(), e.points, 1e-6) << m.Name() << ": " << name;
    }
};

TEST_P(Measures, HandWorkedValues)
{
    const MeasureCase& c = GetParam();
    TRankMethod* m = rr.MethodWithMIdx(c.idx);
    m->SetWeight(100);
    rr.Initialize(season);
    ASSERT_EQ(rr.Teams().size(), 4u);
    ASSERT_TRUE(rr.DoRanking());
    Check(*m, "Able", c.able);
    Check(*m, "Bray", c.bray);
    Check(*m, "Coe", c.coe);
    Check(*m, "Dane", c.dane);
}

constexpr double mov(double v)
{
    return (v + 8) / (31.0 / 3 + 8) * 100;
}
constexpr double pts(double v)
{
    return v / (79.0 / 3) * 100;
}
constexpr double opp(double v)
{
    return (19.75 - v) / 19.75 * 100;
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue, Measures,
    ::testing::Values(
        // Win %: plain percentage on the fixed 0-1 scale.
        MeasureCase{0,
                    {2.0 / 3, "2-1", 200.0 / 3},
                    {0.5, "1-1-1", 50},
                    {0.375, "1-2-1", 37.5},
                    {1, "2-0", 100}},
        // Fewest Losses: 0 losses is the ceiling.
        MeasureCase{1, {-1, "1", 50}, {-1, "1", 50}, {-2, "2", 0}, {0, "0", 100}},
        // Most Wins: proportional to the most.
        MeasureCase{2, {2, "2", 100}, {1, "1", 50}, {1, "1", 50}, {2, "2", 100}},
        // Margin of victory: lowest to highest average margin.
        MeasureCase{
            3, {31.0 / 3, "10.3", 100}, {7, "7.0", mov(7)}, {-8, "-8.0", 0}, {9, "9.0", mov(9)}},
        // Home Win %: home games only.
        MeasureCase{4, {1, "1-0", 100}, {0.5, "1-1", 50}, {0.5, nullptr, 50}, {1, "1-0", 100}},
        // Most Away Wins.
        MeasureCase{7, {1, "1", 100}, {0, "0", 0}, {0, "0", 0}, {1, "1", 100}},
        // Points scored per game: 0 is the floor.
        MeasureCase{59,
                    {79.0 / 3, "26.3", 100},
                    {77.0 / 3, "25.7", pts(77.0 / 3)},
                    {11.75, "11.8", pts(11.75)},
                    {20.5, "20.5", pts(20.5)}},
        // Points allowed per game: negated, 0 is the ceiling, the text shows the average.
        MeasureCase{60,
                    {-16, "16.0", opp(16)},
                    {-56.0 / 3, "18.7", opp(56.0 / 3)},
                    {-19.75, "19.8", 0},
                    {-11.5, "11.5", opp(11.5)}},
        // Winning streak: shortest to longest.
        MeasureCase{58, {0, "0", 0}, {0, "0", 0}, {1, "1", 50}, {2, "2", 100}},
        // Most games against major teams; fewest games against non-major teams.
        MeasureCase{12, {3, "3", 100}, {2, "2", 200.0 / 3}, {3, "3", 100}, {2, "2", 200.0 / 3}},
        MeasureCase{13, {0, "0", 100}, {-1, "1", 0}, {-1, "1", 0}, {0, "0", 100}},
        // Weighted wins: a win counts the opponent's weight (50), a tie half of it, a win over
        // a lower-division team nothing.
        MeasureCase{85, {100, "100", 100}, {25, "25", 25}, {25, "25", 25}, {100, "100", 100}},
        // AP rank: minus the rank, unranked teams minus the number of teams ranked.
        MeasureCase{61, {-1, "1", 100}, {-4, "-", 0}, {-4, "-", 0}, {-2, "2", 200.0 / 3}},
        // AP ranking points.
        MeasureCase{62, {1500, "1500", 100}, {0, "-", 0}, {0, "-", 0}, {1400, "1400", 1400.0 / 15}},
        // Most wins against teams ranked now (28 Oct: Able, Dane).
        MeasureCase{39, {0, "0", 0}, {0, "0", 0}, {0, "0", 0}, {1, "1", 100}},
        // Most wins against teams ranked at the game's date (2 Sep: Bray, Coe).
        MeasureCase{27, {1, "1", 100}, {0, "0", 0}, {0, "0", 0}, {1, "1", 100}},
        // Fewest losses against teams unranked now: every loss was to a ranked team, so all
        // values are equal and every team gets 0 points.
        MeasureCase{52, {0, "0", 0}, {0, "0", 0}, {0, "0", 0}, {0, "0", 0}}));

TEST_F(Measures, PercentageTieBreakOrdersByWinsThenFewerLosses)
{
    TRankMethod* m = rr.MethodWithMIdx(4); // Home Win %: Bray 1-1 and Coe 1-1-1 at .500
    m->SetWeight(100);
    rr.Initialize(season);
    ASSERT_TRUE(rr.DoRanking());
    const TRankedTeam* bray = m->RankedList()->GetThisRankedTeam(test::TeamNamed(*season, "Bray"));
    EXPECT_EQ(bray->GetSortValue(1), 1);
    EXPECT_EQ(bray->Rank(), 3);
}

TEST_F(Measures, StrengthOfScheduleMeasuresStayOnTheScale)
{
    for (int idx : {14, 15, 16})
        rr.MethodWithMIdx(idx)->SetWeight(10);
    rr.Initialize(season);
    ASSERT_TRUE(rr.DoRanking());
    for (int idx : {14, 15, 16}) {
        const TRankMethod* m = rr.MethodWithMIdx(idx);
        ASSERT_EQ(m->RankedList()->Count(), 4);
        for (const TRankedTeam* rt : *m->RankedList()) {
            EXPECT_GE(rt->Points(), 0);
            EXPECT_LE(rt->Points(), 100);
            EXPECT_GE(rt->Data, 0);
            EXPECT_LE(rt->Data, 1);
        }
    }
    const TRankedTeam* able =
        rr.MethodWithMIdx(14)->RankedList()->GetThisRankedTeam(test::TeamNamed(*season, "Able"));
    EXPECT_EQ(able->Criteria.back(), '%');
}

} // namespace
