// The tally-only strength of schedule and the per-run cache give exactly the values of the
// full generation, for every counting option and at several reference dates.
#include "ranking/SoSUtils.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kpl/core/kplDate.h"
#include "ranking/TeamSos.h"
#include "season/Season.h"
#include "support/RecordingHooks.h"
#include "support/Season2012.h"
#include "support/SosTestSupport.h"

using namespace zlv;

namespace {

using test::ExpectSameRecord;
using test::SetCounting;

class SosTallies2012 : public test::TSeason2012Suite<::testing::TestWithParam<unsigned>>
{
};

TEST_P(SosTallies2012, TalliesEqualTheFullGeneration)
{
    TSosOptions opt;
    SetCounting(opt, GetParam());
    // Early season (future opponents), mid season, and after the bowls.
    for (double date : {kpl::EncodeDate(2012, 9, 10), kpl::EncodeDate(2012, 10, 28),
                        kpl::EncodeDate(2013, 1, 31)}) {
        season().RestoreRefDate(date);
        int nonEmpty = 0;
        for (TTeam* t : teams()) {
            TSosListGroup g(t, &opt);
            g.GenerateAll(false);
            TSosTallies fast;
            ComputeSosTallies(t, opt, fast);
            const std::string where = t->Name() + " " + kpl::FormatDateTime("m/d/yyyy", date);
            ExpectSameRecord(fast.O, g.ORecord(), where + " O");
            ExpectSameRecord(fast.OO, g.OORecord(), where + " OO");
            EXPECT_DOUBLE_EQ(SosPercOf(opt, fast.O, fast.OO), g.SosPerc()) << where;
            nonEmpty += g.OORecord().NumberOfGames() > 0;
        }
        EXPECT_GT(nonEmpty, teams().Count() / 3);
    }
}

// Each option alone, none, all, and two mixes.
INSTANTIATE_TEST_SUITE_P(CountingOptions, SosTallies2012,
                         ::testing::Values(0u, 1u, 2u, 4u, 8u, 16u, 32u, 63u, 21u, 42u));

TEST_F(SosTallies2012, RunCacheFollowsDateAndOptions)
{
    TTeam* t = teams().GetTeam(0);
    TTeam* u = teams().GetTeam(1);
    auto full = [&](TTeam* team) {
        TSosListGroup g(team);
        g.GenerateAll(false);
        return g.SosPerc();
    };
    SosOptions = TSosOptions();
    SosOptions.SetUseWeightedWL(true);
    season().RestoreRefDate(kpl::EncodeDate(2012, 10, 28));
    {
        const double first = ZLVSoS(season(), t);
        EXPECT_DOUBLE_EQ(first, full(t));
        EXPECT_DOUBLE_EQ(ZLVSoS(season(), t), first);
        EXPECT_DOUBLE_EQ(ZLVSoS(season(), u), full(u));
        // A new reference date or counting option is a new computation, not a stale value.
        season().RestoreRefDate(kpl::EncodeDate(2012, 12, 9));
        EXPECT_DOUBLE_EQ(ZLVSoS(season(), t), full(t));
        SosOptions.SetIncludeFutureOpps(true);
        EXPECT_DOUBLE_EQ(ZLVSoS(season(), t), full(t));
        // Weights act on the shared tallies.
        SosOptions.SetOWeight(0);
        EXPECT_DOUBLE_EQ(ZLVSoS(season(), t), full(t));
        SosOptions.SetOOWeight(0);
        EXPECT_EQ(ZLVSoS(season(), t), 0.0);
        SosOptions.SetOWeight(2);
        SosOptions.SetOOWeight(1);
        TSosListGroup g(t);
        g.GenerateAll(false);
        ExpectSameRecord(ZLVOpponentsRecord(season(), t), g.ORecord(), "O");
        ExpectSameRecord(ZLVOpponentsOpponentsRecord(season(), t), g.OORecord(), "OO");
    }
    // Afresh after the block as well.
    season().RestoreRefDate(kpl::EncodeDate(2012, 9, 10));
    EXPECT_DOUBLE_EQ(ZLVSoS(season(), t), full(t));
}

} // namespace

// Blocks of teams are counted together: on four linked copies of the season (ten blocks of
// targets, each met by other blocks' teams) the tallies of every team, of the top division or
// not, equal the full generation.
TEST(SosTalliesFourCopies, EveryTeamEqualsTheFullGeneration)
{
    test::TSeason2012 built(4);
    ASSERT_TRUE(built.Ok()) << built.Error();
    test::TSeasonGuard guard(&built.Season());
    TFBSeason& season = built.Season();
    for (unsigned mask : {0u, 19u}) {
        TSosOptions opt;
        SetCounting(opt, mask);
        for (double date : {kpl::EncodeDate(2012, 10, 28), kpl::EncodeDate(2013, 1, 31)}) {
            season.RestoreRefDate(date);
            for (TTeam* t : season.TeamList) {
                TSosListGroup g(t, &opt);
                g.GenerateAll(false);
                TSosTallies fast;
                ComputeSosTallies(t, opt, fast);
                const std::string where = t->Name() + " " + std::to_string(mask) + " " +
                                          kpl::FormatDateTime("m/d/yyyy", date);
                ExpectSameRecord(fast.O, g.ORecord(), where + " O");
                ExpectSameRecord(fast.OO, g.OORecord(), where + " OO");
            }
        }
    }
}
