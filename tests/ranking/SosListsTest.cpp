// The lists of a generation, built on first use, count exactly the tallies the generation
// gave at once, for every counting option, several reference dates, inside and outside a run.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kpl/core/kplDate.h"
#include "ranking/SoSUtils.h"
#include "season/Game.h"
#include "season/Season.h"
#include "season/Team.h"
#include "support/RecordingHooks.h"
#include "support/Season2012.h"
#include "support/SeasonBuilder.h"
#include "support/SosTestSupport.h"

using namespace zlv;

namespace {

using test::ExpectSameRecord;
using test::SetCounting;

// The tally of the counted entries of a built list, from the entries themselves.
TWeightedWinLossRecord CountEntries(const TSosObjectList& list)
{
    TWeightedWinLossRecord r;
    for (int i = 0; i < list.Count(); ++i) {
        const TSosObject* o = list.GetSosObject(i);
        if (o->DoUse() && o->Game && o->Game->HasScores())
            r.ProcessGame(o->Game, o->Focus, 0);
    }
    return r;
}

class SosLists2012 : public test::TSeason2012Suite<::testing::TestWithParam<unsigned>>
{
protected:
    // Generates every team, keeps the at-once tallies, then builds the lists and compares.
    void CheckAllTeams(const TSosOptions& opt, const std::string& label)
    {
        for (TTeam* t : teams()) {
            TSosListGroup g(t, &opt);
            g.GenerateAll(false);
            const TWeightedWinLossRecord o = g.ORecord();
            const TWeightedWinLossRecord oo = g.OORecord();
            const double perc = g.SosPerc();
            const std::string where = t->Name() + " " + label;
            ASSERT_GT(g.OList.Count(), 0) << where; // builds the lists
            ExpectSameRecord(o, g.OGames.WL(), where + " O");
            ExpectSameRecord(oo, g.OOGames.WL(), where + " OO");
            ExpectSameRecord(o, CountEntries(g.OGames), where + " O entries");
            ExpectSameRecord(oo, CountEntries(g.OOGames), where + " OO entries");
            EXPECT_DOUBLE_EQ(perc, g.SosPerc()) << where;
        }
    }
};

TEST_P(SosLists2012, BuiltListsCountTheTallies)
{
    TSosOptions opt;
    SetCounting(opt, GetParam());
    for (double date : {kpl::EncodeDate(2012, 9, 10), kpl::EncodeDate(2012, 10, 28),
                        kpl::EncodeDate(2013, 1, 31)}) {
        season().RestoreRefDate(date);
        const std::string label = kpl::FormatDateTime("m/d/yyyy", date);
        CheckAllTeams(opt, label);
        CheckAllTeams(opt, label + " again");
    }
}

// Each option alone, none, all, two mixes, and the mixes of the three options that leave each
// team counted at most once (1, 2 and 16).
INSTANTIATE_TEST_SUITE_P(CountingOptions, SosLists2012,
                         ::testing::Values(0u, 1u, 2u, 4u, 8u, 16u, 32u, 63u, 21u, 42u, 3u, 17u,
                                           18u, 19u));

// Seasons whose tallies are not counted for many teams at once (a forfeit recorded 1-0 on a
// canceled game, a game missing from one of its teams' lists): every team still counts
// exactly what its built lists count, mid season and at the end.
TEST_F(SosLists2012, IrregularSeasonsCountAsTheLists)
{
    std::vector<TGame*> scored;
    for (TGame* g : season().GameList)
        if (g->HasScores(kpl::EncodeDate(2012, 10, 28)) && teams().IndexOf(g->HomeTeam()) >= 0 &&
            teams().IndexOf(g->Visitor()) >= 0)
            scored.push_back(g);
    ASSERT_GE(scored.size(), 2u);
    TGame* forfeit = scored[0];
    TGame* unlisted = scored[1];
    const int home = forfeit->HomeScore();
    const int visitor = forfeit->VisitorScore();
    TTeam* lister = unlisted->Visitor();
    for (unsigned counting : {0u, 19u}) {
        TSosOptions opt;
        SetCounting(opt, counting);
        for (double date : {kpl::EncodeDate(2012, 10, 28), kpl::EncodeDate(2013, 1, 31)}) {
            season().RestoreRefDate(date);
            const std::string label = kpl::FormatDateTime("m/d/yyyy", date);
            forfeit->SetHomeScore(1);
            forfeit->SetVisitorScore(0);
            forfeit->SetGameState(gsCanceled);
            ASSERT_TRUE(forfeit->HasScores(date));
            CheckAllTeams(opt, label + " forfeit");
            forfeit->SetGameState(gsOK);
            forfeit->SetHomeScore(home);
            forfeit->SetVisitorScore(visitor);
            lister->RemoveFromGameList(unlisted);
            CheckAllTeams(opt, label + " one list");
            lister->AddToGameList(unlisted, true);
        }
    }
}

// Lists built after a dated generation are those of its date, and the season's reference
// date is left exactly as it was.
TEST_F(SosLists2012, ListsKeepTheDateOfTheirGeneration)
{
    const TSosOptions opt;
    const double late = kpl::EncodeDate(2013, 1, 31) + 0.25;
    const double early = kpl::EncodeDate(2012, 10, 6);
    for (int i = 0; i < teams().Count(); i += 7) {
        TTeam* t = teams().GetTeam(i);
        season().RestoreRefDate(early);
        TSosListGroup eager(t, &opt);
        eager.GenerateAll(false);
        const int eagerGames = eager.OOGames.Count();
        const TWeightedWinLossRecord eagerOO = eager.OOGames.WL();

        season().RestoreRefDate(late);
        TSosListGroup lazy(t, &opt);
        lazy.GenerateAll(false, early);
        EXPECT_EQ(season().RefDate(), late);
        EXPECT_EQ(lazy.OOGames.Count(), eagerGames) << t->Name();
        EXPECT_EQ(season().RefDate(), late);
        ExpectSameRecord(lazy.OOGames.WL(), eagerOO, t->Name());
    }
}

// A run reads the season again when the reference date moves.
TEST_F(SosLists2012, RunFollowsTheReferenceDate)
{
    const TSosOptions opt;
    TTeam* t = teams().GetTeam(3);
    season().RestoreRefDate(kpl::EncodeDate(2012, 12, 31));
    TSosTallies outside;
    ComputeSosTallies(t, opt, outside);
    season().RestoreRefDate(kpl::EncodeDate(2012, 9, 10));
    TSosTallies early;
    ComputeSosTallies(t, opt, early);
    season().RestoreRefDate(kpl::EncodeDate(2012, 12, 31));
    TSosTallies inside;
    ComputeSosTallies(t, opt, inside);
    ExpectSameRecord(inside.O, outside.O, "O");
    ExpectSameRecord(inside.OO, outside.OO, "OO");
    EXPECT_LT(early.OO.NumberOfGames(), inside.OO.NumberOfGames());
}

// Scores far beyond real ones: the tallies count exactly what the built lists count, and
// raise where the records overflow (700000000 takes the checked count, yet no sum
// overflows; 1500000000 overflows the points).
struct THugeCase
{
    int Score;
    bool Raises;
};

class SosHugeScores : public ::testing::TestWithParam<THugeCase>
{
protected:
    zlv::test::TScopedRecordingHooks hooks;
    zlv::test::SeasonBuilder sb;
};

TEST_P(SosHugeScores, TalliesMatchTheListsOrRaise)
{
    TConference* conf = sb.conference("League", 11);
    TTeam* t = sb.team("Target", conf);
    TTeam* a = sb.team("One", conf);
    TTeam* b = sb.team("Two", conf);
    TTeam* c = sb.team("Far", conf);
    const int big = GetParam().Score;
    sb->RestoreRefDate(kpl::EncodeDate(2012, 11, 1));
    sb.game(a, t, 2012, 9, 1, 3, 7);
    sb.game(b, t, 2012, 9, 8, 10, 3);
    sb.game(c, a, 2012, 9, 15, big, big - 5);
    sb.game(b, c, 2012, 9, 22, big - 1, big);
    sb.game(c, b, 2012, 9, 29, big, 2);
    const TSosOptions opt;
    bool listsRaised = false;
    TWeightedWinLossRecord o, oo;
    {
        // Built lists, the way the program did before the tallies were computed at once.
        TSosListGroup g(t, &opt);
        try {
            g.GenerateAll(false);
            ASSERT_GT(g.OList.Count(), 0);
            g.OGames.ProcessGames(true);
            g.OOGames.ProcessGames(true);
            o = g.OGames.WL();
            oo = g.OOGames.WL();
        } catch (const EIntOverflow&) {
            listsRaised = true;
        }
    }
    EXPECT_EQ(listsRaised, GetParam().Raises);
    TSosTallies fast;
    if (listsRaised) {
        EXPECT_THROW(ComputeSosTallies(t, opt, fast), EIntOverflow);
    } else {
        ComputeSosTallies(t, opt, fast);
        ExpectSameRecord(fast.O, o, "O");
        ExpectSameRecord(fast.OO, oo, "OO");
        EXPECT_GT(fast.O.NumberOfGames() + fast.OO.NumberOfGames(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Scores, SosHugeScores,
                         ::testing::Values(THugeCase{100, false}, THugeCase{1000000, false},
                                           THugeCase{300000000, false}, THugeCase{700000000, false},
                                           THugeCase{1500000000, true}));

} // namespace
