// Methods of the 2012 sample season checked against values computed here from its games.

#include "kpl/core/kplDate.h"
#include "ranking/RankMethodsLst.h"
#include "ranking/SoSUtils.h"
#include "season/Game.h"
#include "season/Poll.h"
#include "season/Season.h"
#include "season/Team.h"
#include "support/RankingFixtures.h"
#include "support/RecordingHooks.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

using namespace zlv;

namespace {

// Record and points kept for each team, counted straight from the games as a check that does not
// depend on the methods.
struct Tally
{
    int w = 0, l = 0, t = 0, pf = 0, pa = 0;
};

class Sample2012 : public ::testing::Test
{
protected:
    test::TScopedRecordingHooks hooks;
    test::CurrentSeasonGuard current;
    TSosOptions sos;
    std::unique_ptr<TRankMethodsList> rr;
    TFBSeason* season = nullptr;
    // Keyed by team pointer. operator[] in the tests adds a zero tally for any team with no
    // counted game.
    std::map<const TTeam*, Tally> tally;

    void SetUp() override
    {
        // The whole test is skipped when the sample file is missing under the build directory.
        const std::filesystem::path file = test::binaryDir() / "bin" / "Data" / "2012.fbd";
        if (!std::filesystem::exists(file))
            GTEST_SKIP() << "no sample season at " << file;
        auto owned = std::make_unique<TFBSeason>();
        ASSERT_TRUE(owned->ReadData(file.string()));
        season = owned.get();
        SetCurrentSeason(std::move(owned));
        // The reference date is fixed before counting, so the tally and the methods see the same
        // games.
        season->SetRefDate(kpl::EncodeDate(2012, 11, 25));
        rr = std::make_unique<TRankMethodsList>(&sos);
        // Every game counted from the games themselves, as of the reference date.
        for (const TGame* g : season->GameList) {
            // Only games on or before the reference date with both scores non-negative are
            // counted.
            if (g->GameDate() > season->RefDate() || g->HomeScore() < 0 || g->VisitorScore() < 0)
                continue;
            const int hs = g->HomeScore(), vs = g->VisitorScore();
            Tally& h = tally[g->HomeTeam()];
            Tally& v = tally[g->Visitor()];
            h.pf += hs;
            h.pa += vs;
            v.pf += vs;
            v.pa += hs;
            if (hs > vs) {
                ++h.w;
                ++v.l;
            } else if (vs > hs) {
                ++v.w;
                ++h.l;
            } else {
                ++h.t;
                ++v.t;
            }
        }
    }

    // Weights one catalogue method at 100, initializes, ranks, and expects success with more than
    // 100 teams ranked.
    TRankMethod* Run(int idx)
    {
        TRankMethod* m = rr->MethodWithMIdx(idx);
        m->SetWeight(100);
        rr->Initialize(season);
        EXPECT_TRUE(rr->DoRanking());
        EXPECT_GT(m->RankedList()->Count(), 100);
        return m;
    }
};

TEST_F(Sample2012, WinLossPercentage)
{
    TRankMethod* m = Run(0);
    for (const TRankedTeam* rt : *m->RankedList()) {
        const Tally& t = tally[rt->Team()];
        const int g = t.w + t.l + t.t;
        // A tie counts as half a win, so 6-1-1 gives 6.5/8 = .8125 and 81.25 points. A team with
        // no games gets 0.
        const double pct = g == 0 ? 0 : (t.w + t.t / 2.0) / g;
        EXPECT_NEAR(rt->Data, pct, 1e-12) << rt->Team()->Name();
        EXPECT_NEAR(rt->Points(), pct * 100, 1e-9) << rt->Team()->Name();
    }
    // The combined ranking of one method is that method's points.
    const TRankedTeam* top = rr->ZlvRanking()->GetRankedTeam(0);
    // With one method selected, the top combined team has that method's full 100 points.
    EXPECT_DOUBLE_EQ(top->Points(), 100);
}

TEST_F(Sample2012, MostWins)
{
    TRankMethod* m = Run(2);
    int most = 0;
    for (const TRankedTeam* rt : *m->RankedList())
        most = std::max(most, tally[rt->Team()].w);
    ASSERT_GT(most, 0);
    for (const TRankedTeam* rt : *m->RankedList()) {
        const int w = tally[rt->Team()].w;
        EXPECT_EQ(rt->Data, w);
        EXPECT_EQ(rt->Criteria, std::to_string(w));
        EXPECT_NEAR(rt->Points(), 100.0 * w / most, 1e-9);
    }
    // Ranks: one more than the number of teams with more wins.
    for (const TRankedTeam* rt : *m->RankedList()) {
        // Counts teams with strictly more wins. Tied teams share a rank, so the rank is that count
        // plus one.
        int better = 0;
        for (const TRankedTeam* o : *m->RankedList())
            better += tally[o->Team()].w > tally[rt->Team()].w;
        EXPECT_EQ(rt->Rank(), better + 1) << rt->Team()->Name();
    }
}

TEST_F(Sample2012, FewestPointsAllowed)
{
    // Data is minus the average allowed, and points run from the lowest value up to hi. With
    // averages 10 and 30, lo is -30 and hi is 0, so 10 allowed gives (-10 + 30)/30*100 = 66.7.
    TRankMethod* m = Run(60);
    double lo = 1e9, hi = -1e9;
    std::map<const TTeam*, double> avg;
    for (const TRankedTeam* rt : *m->RankedList()) {
        const Tally& t = tally[rt->Team()];
        const int g = t.w + t.l + t.t;
        const double a = g == 0 ? 0 : static_cast<double>(t.pa) / g;
        avg[rt->Team()] = a;
        EXPECT_NEAR(rt->Data, -a, 1e-12);
        lo = std::min(lo, -a);
        hi = std::max(hi, -a);
    }
    hi = std::max(hi, 0.0); // 0 is the ceiling of the scale
    for (const TRankedTeam* rt : *m->RankedList())
        EXPECT_NEAR(rt->Points(), (-avg[rt->Team()] - lo) / (hi - lo) * 100, 1e-9);
}

TEST_F(Sample2012, APRankGivesNumberOneFullPoints)
{
    // A team ranked 25th or better in the poll in force gets minus its rank. Points fall linearly
    // from 100 at rank 1: with 120 teams, rank 2 gives 118*100/119 = 99.16. Other teams get minus
    // the team count, the text "-" and 0 points.
    TRankMethod* m = Run(61);
    TPoll* ap = season->GetPollByType(ptAP);
    ASSERT_NE(ap, nullptr);
    TRankedList* inForce = ap->GetPollForDate(season->RefDate());
    ASSERT_NE(inForce, nullptr);
    const int teams = static_cast<int>(rr->Teams().size());
    for (const TRankedTeam* rt : *m->RankedList()) {
        const TRankedTeam* pollEntry = inForce->GetThisRankedTeam(rt->Team());
        if (pollEntry && pollEntry->Rank() <= 25) {
            EXPECT_EQ(rt->Data, -pollEntry->Rank());
            EXPECT_NEAR(rt->Points(), (teams - pollEntry->Rank()) * 100.0 / (teams - 1), 1e-9);
        } else {
            EXPECT_EQ(rt->Data, -teams);
            EXPECT_EQ(rt->Criteria, "-");
            EXPECT_EQ(rt->Points(), 0);
        }
    }
}

} // namespace
