// How the costs grow with the season: each figure on seasons of 1, 4 and 10 linked copies of
// the 2012 sample (ScaledSeason.h), with the fitted growth in the number of games.
#include <benchmark/benchmark.h>

#include <vector>

#include "ScaledSeason.h"
#include "kpl/core/kplDate.h"
#include "pages/conferences/ConfVsConfModel.h"
#include "ranking/RankMethodsLst.h"
#include "ranking/SoSUtils.h"
#include "ranking/TeamSos.h"
#include "season/BEUtils.h"
#include "season/Conference.h"
#include "season/Game.h"
#include "season/Levels.h"
#include "season/Season.h"
#include "season/Team.h"
#include "season/TeamRecords.h"
#include "shell/views/GridData.h"
#include "support/RecordingHooks.h"

using namespace zlv;

namespace {

// One game's score changes before every query round, so each round starts cold: the first
// scored game, or the first between two primary-level teams (whose change reaches most of
// the primary level's tallies).
class TScoreToggle
{
public:
    explicit TScoreToggle(TFBSeason& season, bool primary = false)
    {
        auto top = [&](const TTeam* t) { return t && t->GetLevel() == season.LC->PrimaryLevel(); };
        for (TGame* g : season.GameList)
            if (g->HasScores() && (!primary || (top(g->HomeTeam()) && top(g->Visitor())))) {
                FGame = g;
                break;
            }
        FScore = FGame ? FGame->HomeScore() : 0;
    }
    // Puts the score back; call before the season is freed.
    void Restore()
    {
        if (FGame)
            FGame->SetHomeScore(FScore);
        FGame = nullptr;
    }
    void Next()
    {
        if (FGame)
            FGame->SetHomeScore(FScore + (++FStep & 1));
    }

private:
    TGame* FGame = nullptr;
    int FScore = 0;
    int FStep = 0;
};

// Conferences > Conf vs Conf of the primary level (every copy's top-division conferences).
void BM_ScaleConfVsConf(benchmark::State& state)
{
    test::TScopedRecordingHooks hooks;
    TFBSeason* season = bench::LoadScaled(state);
    if (!season)
        return;
    season->RestoreRefDate(kpl::EncodeDate(2013, 1, 31));
    std::vector<TConference*> set;
    for (TConference* c : season->ConferenceList)
        if (c->Level() == season->LC->PrimaryLevel())
            set.push_back(c);
    TGridData grid;
    TConfVsConfModel model(grid);
    for (auto _ : state) {
        model.Fill(set, AllGameTypes);
        benchmark::DoNotOptimize(grid.RowCount());
    }
    state.counters["conferences"] = static_cast<double>(set.size());
    FreeCurrentSeason();
}
BENCHMARK(BM_ScaleConfVsConf)->Apply(bench::Scales)->Unit(benchmark::kMillisecond);

// Records, strength of schedule and bowl eligibility of every team, the first query after a
// change (what season_dump asks of every team, through the season's queries).
void BM_ScaleRecordsSosBowlAllTeams(benchmark::State& state)
{
    test::TScopedRecordingHooks hooks;
    TFBSeason* season = bench::LoadScaled(state);
    if (!season)
        return;
    season->RestoreRefDate(kpl::EncodeDate(2013, 1, 31));
    SosOptions = TSosOptions();
    TScoreToggle toggle(*season);
    for (auto _ : state) {
        toggle.Next();
        for (TTeam* t : season->TeamList) {
            benchmark::DoNotOptimize(season->TR->WinLossRecord(t).Wins());
            benchmark::DoNotOptimize(ZLVSoS(*season, t));
            benchmark::DoNotOptimize(GetBowlEligibility(season, t));
        }
    }
    state.counters["teams"] = season->TeamList.Count();
    toggle.Restore();
    FreeCurrentSeason();
}
BENCHMARK(BM_ScaleRecordsSosBowlAllTeams)->Apply(bench::Scales)->Unit(benchmark::kMillisecond);

// Records and strength of schedule of every primary-level team, the first query after a
// change: of a score (the season's index updates the game in place), or of another field of
// a game (the index is rebuilt).
void RecordsAndSosCold(benchmark::State& state, bool scoreOnly)
{
    test::TScopedRecordingHooks hooks;
    TFBSeason* season = bench::LoadScaled(state);
    if (!season)
        return;
    season->RestoreRefDate(kpl::EncodeDate(2013, 1, 31));
    SosOptions = TSosOptions();
    TTeamList teams(false);
    season->GetTeamsAtPrimaryLevel(teams);
    TScoreToggle toggle(*season, true);
    TGame* other = season->GameList.GetGame(0);
    const bool neutral = other->IsNeutralSite();
    for (auto _ : state) {
        if (scoreOnly)
            toggle.Next();
        else
            other->SetIsNeutralSite(!other->IsNeutralSite());
        for (TTeam* t : teams) {
            benchmark::DoNotOptimize(season->TR->WinLossRecord(t).Wins());
            benchmark::DoNotOptimize(ZLVSoS(*season, t));
        }
    }
    state.counters["teams"] = teams.Count();
    toggle.Restore();
    other->SetIsNeutralSite(neutral);
    FreeCurrentSeason();
}

void BM_ScaleRecordsAndSosCold(benchmark::State& state)
{
    RecordsAndSosCold(state, true);
}
BENCHMARK(BM_ScaleRecordsAndSosCold)->Apply(bench::Scales)->Unit(benchmark::kMillisecond);

void BM_ScaleRecordsAndSosRebuilt(benchmark::State& state)
{
    RecordsAndSosCold(state, false);
}
BENCHMARK(BM_ScaleRecordsAndSosRebuilt)->Apply(bench::Scales)->Unit(benchmark::kMillisecond);

// One ranking run with all 89 methods weighted: the first run (every method's list made anew)
// and a warm one (the lists kept, every method computed again).
void RankAll89(benchmark::State& state, bool first)
{
    test::TScopedRecordingHooks hooks;
    TFBSeason* season = bench::LoadScaled(state);
    if (!season)
        return;
    season->SetRefDate(kpl::EncodeDate(2012, 11, 25));
    TSosOptions sos;
    TRankMethodsList rr(&sos);
    for (TRankMethod* m : rr)
        m->SetWeight(50);
    rr.Initialize(season);
    rr.DoRanking();
    for (auto _ : state) {
        if (first)
            rr.ClearAllRankedLists();
        else
            for (TRankMethod* m : rr)
                m->SetStale(true);
        benchmark::DoNotOptimize(rr.DoRanking());
    }
    FreeCurrentSeason();
}

void BM_ScaleRankAll89First(benchmark::State& state)
{
    RankAll89(state, true);
}
BENCHMARK(BM_ScaleRankAll89First)->Apply(bench::Scales)->Unit(benchmark::kMillisecond);

void BM_ScaleRankAll89Warm(benchmark::State& state)
{
    RankAll89(state, false);
}
BENCHMARK(BM_ScaleRankAll89Warm)->Apply(bench::Scales)->Unit(benchmark::kMillisecond);

} // namespace
