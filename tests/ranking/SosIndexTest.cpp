// Records and strength of schedule kept between queries follow every edit of the season: after
// each edit they equal a fresh computation from the games.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "csv_season/CsvSeason.h"
#include "kpl/core/kplDate.h"
#include "ranking/SoSUtils.h"
#include "ranking/SosContributions.h"
#include "ranking/SosRings.h"
#include "ranking/TeamSos.h"
#include "season/Conference.h"
#include "season/Game.h"
#include "season/Season.h"
#include "season/SeasonAtDate.h"
#include "season/SeasonIndex.h"
#include "season/Team.h"
#include "season/TeamRecords.h"
#include "season/TeamUtils.h"
#include "support/RecordingHooks.h"
#include "support/Season2012.h"
#include "support/SosTestSupport.h"

using namespace zlv;

namespace {

using test::ExpectSameRecord;

// The tallies from the built lists of a generation: every entry made from the games again.
struct TFresh
{
    TWeightedWinLossRecord O, OO;
};

TFresh FreshTallies(TTeam* t, const TSosOptions& opt)
{
    TSosListGroup g(t, &opt);
    g.GenerateAll(false);
    g.OList.Count(); // builds the lists, which count their entries again
    return {g.OGames.WL(), g.OOGames.WL()};
}

TWinLossRecord FreshRecord(const TTeam* t)
{
    TWinLossRecord r;
    for (const TGame* g : t->Games())
        r.ProcessGame(g, t, 0);
    return r;
}

// The record queries the rank methods and pages ask, each kept per team by the season's TR.
struct TRecordQuery
{
    const char* Name;
    std::function<TWeightedWinLossRecord(TTeamRecords&, const TTeam*)> Ask;
};

TWeightedWinLossRecord Copy(const TWinLossRecord& r)
{
    TWeightedWinLossRecord w;
    w.TWinLossRecord::AssignRecord(r); // the plain fields only
    return w;
}

const std::vector<TRecordQuery>& RecordQueries()
{
    const double oct15 = kpl::EncodeDate(2012, 10, 15);
    static const std::vector<TRecordQuery> queries = {
        {"all capped",
         [](TTeamRecords& tr, const TTeam* t) { return Copy(tr.WinLossRecord(t, 14)); }},
        {"at date",
         [=](TTeamRecords& tr, const TTeam* t) { return Copy(tr.RecordAtDate(t, oct15)); }},
        {"home",
         [](TTeamRecords& tr, const TTeam* t) { return Copy(tr.HomeWinLossRecordAtDate(t, 0)); }},
        {"away capped",
         [](TTeamRecords& tr, const TTeam* t) { return Copy(tr.AwayWinLossRecordAtDate(t, 7)); }},
        {"conference",
         [](TTeamRecords& tr, const TTeam* t) { return Copy(tr.ConferenceWinLossRecord(t)); }},
        {"FBS", [](TTeamRecords& tr, const TTeam* t) { return Copy(tr.RecordAgainstFBSTeams(t)); }},
        {"major",
         [](TTeamRecords& tr, const TTeam* t) { return Copy(tr.RecordAgainstMajorTeams(t)); }},
        {"ranked at game date",
         [](TTeamRecords& tr, const TTeam* t) {
             return Copy(tr.RecordAgainstRankedTeams(t, true, {}, 0, 25));
         }},
        {"better ranked",
         [](TTeamRecords& tr, const TTeam* t) {
             return Copy(tr.RecordAgainstBetterRankedTeams(t, false, {}, 0, 0));
         }},
        {"winning at game date",
         [](TTeamRecords& tr, const TTeam* t) {
             return Copy(tr.RecordAgainstTeamsWithWinningRecord(t, true));
         }},
        {"better record",
         [](TTeamRecords& tr, const TTeam* t) {
             return Copy(tr.RecordAgainstTeamsWithBetterRecord(t, false));
         }},
        {"hot streak",
         [](TTeamRecords& tr, const TTeam* t) { return Copy(tr.HotStreakRecordAtDate(t)); }},
        {"weighted", [](TTeamRecords& tr, const TTeam* t) {
             TWeightedWinLossRecord w;
             w.AssignRecord(tr.FBSWeightedWinLossRecord(t));
             return w;
         }}};
    return queries;
}

class SosIndex2012 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FBS = &season;
        std::string error;
        ASSERT_TRUE(BuildSeasonFromCsv(test::Season2012CsvFolder(), season, error)) << error;
        season.RestoreRefDate(kpl::EncodeDate(2012, 11, 20));
        season.GetTeamsAtPrimaryLevel(teams);
        saved = SosOptions;
        SosOptions = TSosOptions();
    }
    void TearDown() override
    {
        SosOptions = saved;
        FBS = nullptr;
    }

    // The kept tallies of every real team equal a fresh computation.
    void ExpectEveryTeamsTalliesFresh(const std::string& where)
    {
        for (TTeam* t : season.TeamList) {
            if (t->IsNull())
                continue;
            const TFresh fresh = FreshTallies(t, SosOptions);
            ExpectSameRecord(ZLVOpponentsRecord(season, t), fresh.O, where + " O " + t->Name());
            ExpectSameRecord(ZLVOpponentsOpponentsRecord(season, t), fresh.OO,
                             where + " OO " + t->Name());
        }
    }
    // The last scored game between two top-division teams in the season's list.
    TGame* LastPlayedTopGame()
    {
        TGame* played = nullptr;
        for (TGame* g : season.GameList)
            if (teams.Contains(g->HomeTeam()) && teams.Contains(g->Visitor()) && g->HasScores())
                played = g;
        return played;
    }

    // The kept values of the team equal a fresh computation.
    void ExpectFresh(TTeam* t, const std::string& where)
    {
        const TFresh fresh = FreshTallies(t, SosOptions);
        ExpectSameRecord(ZLVOpponentsRecord(season, t), fresh.O, where + " O " + t->Name());
        ExpectSameRecord(ZLVOpponentsOpponentsRecord(season, t), fresh.OO,
                         where + " OO " + t->Name());
        const TWinLossRecord r = FreshRecord(t);
        const TWinLossRecord& kept = season.TR->WinLossRecord(t, 0);
        EXPECT_EQ(kept.Wins(), r.Wins()) << where << " " << t->Name();
        EXPECT_EQ(kept.Losses(), r.Losses()) << where << " " << t->Name();
        EXPECT_EQ(kept.PointsFor(), r.PointsFor()) << where << " " << t->Name();
        TTeamRecords again(&season);
        for (const TRecordQuery& q : RecordQueries())
            ExpectSameRecord(q.Ask(*season.TR, t), q.Ask(again, t),
                             where + " " + q.Name + " " + t->Name());
    }

    test::TScopedRecordingHooks hooks;
    TFBSeason season;
    TTeamList teams{false};
    TSosOptions saved;
};

// One score typed: the two teams' records, an opponent's opponents' tally and a tally two
// steps away change, and all equal a fresh computation.
TEST_F(SosIndex2012, OneScoreChangeIsSeenByTheNextQuery)
{
    // A scored game between two primary-level teams.
    TGame* game = nullptr;
    for (TGame* g : season.GameList)
        if (g->HasScores() && teams.Contains(g->HomeTeam()) && teams.Contains(g->Visitor()) &&
            g->HomeScore() > g->VisitorScore()) {
            game = g;
            break;
        }
    ASSERT_NE(game, nullptr);
    TTeam* home = game->HomeTeam();
    TTeam* visitor = game->Visitor();
    // X played the home team (the game is among X's opponents' games); Y played X but neither
    // of the game's teams (the game is among Y's opponents' opponents' games).
    TTeam* x = nullptr;
    TTeam* y = nullptr;
    for (TGame* g : home->Games()) {
        TTeam* cand = g->MyOpponent(home);
        if (cand == visitor || !teams.Contains(cand) || !g->HasScores())
            continue;
        for (TGame* h : cand->Games()) {
            TTeam* far = h->MyOpponent(cand);
            if (!far || far == home || far == visitor || !teams.Contains(far) ||
                TTeamHelper::HasGameWith(far, home) || TTeamHelper::HasGameWith(far, visitor))
                continue;
            x = cand;
            y = far;
            break;
        }
        if (y)
            break;
    }
    ASSERT_NE(y, nullptr);
    const int homeWins = season.TR->WinLossRecord(home, 0).Wins();
    const int xOLosses = ZLVOpponentsRecord(season, x).Losses();
    const int yOOLosses = ZLVOpponentsOpponentsRecord(season, y).Losses();

    // The visitor wins now.
    game->SetVisitorScore(game->HomeScore() + 3);

    EXPECT_EQ(season.TR->WinLossRecord(home, 0).Wins(), homeWins - 1);
    EXPECT_EQ(ZLVOpponentsRecord(season, x).Losses(), xOLosses + 1);
    EXPECT_EQ(ZLVOpponentsOpponentsRecord(season, y).Losses(), yOOLosses + 1);
    for (TTeam* t : {home, visitor, x, y})
        ExpectFresh(t, "after the score");
}

// Result edits update the index, the contributions and the block results in place (no
// rebuild); after each, the contribution tables equal tables read afresh and every team's
// tallies equal a fresh computation, the teams far from the edited game as well. The warm
// values of every team come first, so that a stale block would show.
TEST_F(SosIndex2012, ResultEditsInPlaceLeaveEveryTeamFresh)
{
    std::vector<TGame*> scored, future;
    for (TGame* g : season.GameList) {
        if (!teams.Contains(g->HomeTeam()) || !teams.Contains(g->Visitor()))
            continue;
        if (g->HasScores())
            scored.push_back(g);
        else if (g->GameDate() > season.RefDate())
            future.push_back(g);
    }
    ASSERT_GT(scored.size(), 20u);
    ASSERT_FALSE(future.empty());
    struct TEdit
    {
        const char* Name;
        std::function<void()> Edit;
    };
    TGame* flip = scored[3];
    TGame* canceled = scored[10];
    const TEdit edits[] = {
        {"winner flipped", [&] { flip->SetVisitorScore(flip->HomeScore() + 1); }},
        {"scores cleared", [&] { scored[5]->ClearScores(); }},
        {"future game scored",
         [&] {
             future[0]->SetHomeScore(24);
             future[0]->SetVisitorScore(21);
         }},
        {"two games",
         [&] {
             scored[7]->SetHomeScore(0);
             scored[scored.size() - 1]->SetVisitorScore(70);
         }},
        {"tie", [&] { scored[8]->SetMyScore(scored[8]->HomeTeam(), scored[8]->VisitorScore()); }},
        // A scored game canceled is counted target by target, then in blocks again.
        {"scored game canceled", [&] { canceled->SetGameState(gsCanceled); }},
        {"canceled game restored", [&] { canceled->SetGameState(gsOK); }},
    };
    for (const unsigned mask : {0u, 19u}) {
        test::SetCounting(SosOptions, mask);
        for (const TEdit& e : edits) {
            for (TTeam* t : season.TeamList)
                ZLVSoS(season, t);
            const std::uint64_t layout = season.Index().LayoutVersion();
            e.Edit();
            const TSeasonIndex& ix = season.Index();
            const std::string where = std::string(e.Name) + " " + std::to_string(mask);
            EXPECT_EQ(ix.LayoutVersion(), layout) << where;

            TSosContributions& kept = SosContributions();
            kept.Refresh(ix);
            TSosContributions read;
            read.Refresh(ix);
            EXPECT_EQ(kept.MaxStep, read.MaxStep) << where;
            EXPECT_EQ(kept.Packable, read.Packable) << where;
            EXPECT_EQ(kept.Paired, read.Paired) << where;
            EXPECT_EQ(kept.ScoredNotOK, read.ScoredNotOK) << where;
            ASSERT_EQ(kept.Slots.size(), read.Slots.size()) << where;
            for (size_t i = 0; i < read.Slots.size(); ++i) {
                EXPECT_EQ(kept.State[i], read.State[i]) << where << " slot " << i;
                EXPECT_EQ(std::memcmp(kept.Packed[i].W, read.Packed[i].W, sizeof read.Packed[i].W),
                          0)
                    << where << " slot " << i;
            }

            ExpectEveryTeamsTalliesFresh(where);
            if (HasFailure())
                return;
        }
    }
}

// Changes that rebuild the index but keep its teams and team games (the reference date moved,
// another field of a game edited) compute again only the targets near the games whose
// contributions moved; after each, every team's tallies equal a fresh computation, the warm
// values of every team first, so that a result kept wrongly would show.
TEST_F(SosIndex2012, RebuildsOfTheSameLayoutLeaveEveryTeamFresh)
{
    TGame* played = LastPlayedTopGame();
    ASSERT_NE(played, nullptr);
    const double refDate = season.RefDate();
    struct TEdit
    {
        const char* Name;
        std::function<void()> Edit;
    };
    const TEdit edits[] = {
        {"reference date a week earlier", [&] { season.RestoreRefDate(refDate - 7); }},
        {"reference date back", [&] { season.RestoreRefDate(refDate); }},
        {"neutral site", [&] { played->SetIsNeutralSite(!played->IsNeutralSite()); }},
        {"reference date three weeks earlier", [&] { season.RestoreRefDate(refDate - 21); }},
        {"reference date back again", [&] { season.RestoreRefDate(refDate); }},
    };
    for (const unsigned mask : {0u, 19u}) {
        test::SetCounting(SosOptions, mask);
        for (const TEdit& e : edits) {
            for (TTeam* t : season.TeamList)
                ZLVSoS(season, t);
            const std::uint64_t layout = season.Index().LayoutVersion();
            e.Edit();
            const std::string where = std::string(e.Name) + " " + std::to_string(mask);
            EXPECT_NE(season.Index().LayoutVersion(), layout) << where << ": rebuilt";
            ExpectEveryTeamsTalliesFresh(where);
            if (HasFailure())
                return;
        }
    }
}

// Indexes of other dates read once on this thread (as the own poll's build reads them), then
// the season as it was or edited: the season's tallies equal a fresh computation.
TEST_F(SosIndex2012, IndexesReadOnceLeaveTheSeasonFresh)
{
    TGame* played = LastPlayedTopGame();
    ASSERT_NE(played, nullptr);
    struct TEdit
    {
        const char* Name;
        std::function<void()> Edit;
    };
    const TEdit edits[] = {
        {"no edit", [] {}},
        {"neutral site", [&] { played->SetIsNeutralSite(!played->IsNeutralSite()); }},
        {"score", [&] { played->SetHomeScore(played->HomeScore() + 1); }},
    };
    for (const unsigned mask : {0u, 19u}) {
        test::SetCounting(SosOptions, mask);
        for (const TEdit& e : edits) {
            const std::string where = std::string(e.Name) + " " + std::to_string(mask);
            for (TTeam* t : season.TeamList)
                ZLVSoS(season, t);
            for (const double weeks : {2, 5}) {
                const TSosReadOnce once;
                const TSeasonAtDate view(season, season.Index(), season.RefDate() - 7 * weeks);
                for (TTeam* t : season.TeamList)
                    ZLVSoS(season, t);
            }
            e.Edit();
            ExpectEveryTeamsTalliesFresh(where);
            if (HasFailure())
                return;
        }
    }
}

// 200 random edits through the season's setters; after each the kept values of the teams it
// touched, of some of their opponents and of a few other teams equal a fresh computation.
TEST_F(SosIndex2012, RandomEditsKeepTheValuesFresh)
{
    std::mt19937 rnd(20121120);
    auto pick = [&](int n) { return static_cast<int>(rnd() % static_cast<unsigned>(n)); };
    std::vector<TGame*> games(season.GameList.begin(), season.GameList.end());
    std::vector<TConference*> confs(season.ConferenceList.begin(), season.ConferenceList.end());
    // Each option set in turn, so that every counting rule meets edits.
    const unsigned masks[] = {0u, 1u, 2u, 4u, 8u, 16u, 32u, 63u};
    for (int step = 0; step < 200; ++step) {
        test::SetCounting(SosOptions, masks[step / 25]);
        // Warm values first, so that a stale one would show.
        for (int k = 0; k < 8; ++k) {
            TTeam* t = teams.GetTeam(pick(teams.Count()));
            ZLVSoS(season, t);
            for (const TRecordQuery& q : RecordQueries())
                q.Ask(*season.TR, t);
        }
        TGame* g = games[static_cast<size_t>(pick(static_cast<int>(games.size())))];
        std::vector<TTeam*> touched = {g->HomeTeam(), g->Visitor()};
        std::string what;
        switch (pick(8)) {
        case 0:
            what = "score";
            g->SetHomeScore(pick(50));
            g->SetVisitorScore(pick(50));
            break;
        case 1:
            what = "clear";
            g->ClearScores();
            break;
        case 2:
            what = "state";
            g->SetGameState(g->GameState() == gsOK ? gsPostponed : gsOK);
            break;
        case 3:
            what = "date";
            g->SetDate(g->GameDate() + (pick(2) ? 7 : -7));
            break;
        case 4:
            what = "tie";
            g->SetHomeScore(10);
            g->SetVisitorScore(10);
            break;
        case 5: {
            what = "conference";
            TTeam* t = touched[static_cast<size_t>(pick(2))];
            if (t && !t->IsNull()) {
                t->SetConferance(confs[static_cast<size_t>(pick(static_cast<int>(confs.size())))]);
                season.BuildConferencesTeamLists();
            }
            break;
        }
        case 6: {
            what = "weight";
            TTeam* t = touched[static_cast<size_t>(pick(2))];
            if (t) {
                t->SetUseDefinedFBSWeight(true);
                t->SetFBSRankingWeight(1 + pick(100));
            }
            break;
        }
        default:
            what = "refdate";
            season.RestoreRefDate(kpl::EncodeDate(2012, 9, 1) + pick(150));
            break;
        }
        // The teams of the game, a few of their opponents and a few others.
        std::vector<TTeam*> check;
        for (TTeam* t : touched) {
            if (!t || t->IsNull())
                continue;
            check.push_back(t);
            for (int k = 0; k < 3 && t->NumberOfGames() > 0; ++k)
                if (TTeam* o = t->GetGame(pick(t->NumberOfGames()))->MyOpponent(t);
                    o && !o->IsNull())
                    check.push_back(o);
        }
        for (int k = 0; k < 2; ++k)
            check.push_back(teams.GetTeam(pick(teams.Count())));
        std::sort(check.begin(), check.end());
        check.erase(std::unique(check.begin(), check.end()), check.end());
        const std::string where = "step " + std::to_string(step) + " " + what;
        for (TTeam* t : check)
            ExpectFresh(t, where);
        if (HasFailure())
            return;
    }
}

} // namespace
