// Records and strength of schedule of every primary-level team of the 2012 sample season as
// of the season's end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "kpl/core/kplDate.h"
#include "ranking/SoSUtils.h"
#include "ranking/TeamSos.h"
#include "season/Game.h"
#include "season/Season.h"
#include "season/SeasonIndex.h"
#include "season/TeamRecords.h"
#include "support/Season2012.h"

#include "MinimalLoop.h"

using namespace zlv;

namespace {

// The season as of its end, FBS pointing to it.
struct Sample
{
    test::TSeason2012 built;
    test::TSeasonGuard guard{&built.Season()};
    TFBSeason* season = &built.Season();
    TTeamList& teams = built.PrimaryTeams();
    bool ok = built.Ok();
    Sample() { season->RestoreRefDate(kpl::EncodeDate(2013, 1, 31)); }
};

Sample& TheSample()
{
    static Sample s;
    return s;
}

void BM_RecordsAllTeams(benchmark::State& state)
{
    Sample& s = TheSample();
    if (!s.ok) {
        state.SkipWithError("2012 sample not built");
        return;
    }
    for (auto _ : state)
        for (TTeam* t : s.teams)
            benchmark::DoNotOptimize(s.season->TR->WinLossRecord(t).Wins());
    state.SetItemsProcessed(state.iterations() * s.teams.Count());
}
BENCHMARK(BM_RecordsAllTeams);

void BM_RecordsAndSosAllTeams(benchmark::State& state)
{
    Sample& s = TheSample();
    if (!s.ok) {
        state.SkipWithError("2012 sample not built");
        return;
    }
    const TSosOptions options;
    for (auto _ : state)
        for (TTeam* t : s.teams) {
            benchmark::DoNotOptimize(s.season->TR->WinLossRecord(t).Wins());
            TSosListGroup g(t, &options);
            g.GenerateAll(false);
            benchmark::DoNotOptimize(g.SosPerc());
        }
    state.SetItemsProcessed(state.iterations() * s.teams.Count());
}
BENCHMARK(BM_RecordsAndSosAllTeams)->Unit(benchmark::kMillisecond);

// The same values through the tally-only computation that rankings, sorts and the team
// queries use (no entries, notes or running records are built).
void BM_RecordsAndSosTalliesAllTeams(benchmark::State& state)
{
    Sample& s = TheSample();
    if (!s.ok) {
        state.SkipWithError("2012 sample not built");
        return;
    }
    const TSosOptions options;
    TSosTallies tallies;
    for (auto _ : state)
        for (TTeam* t : s.teams) {
            benchmark::DoNotOptimize(s.season->TR->WinLossRecord(t).Wins());
            ComputeSosTallies(t, options, tallies);
            benchmark::DoNotOptimize(SosPercOf(options, tallies.O, tallies.OO));
        }
    state.SetItemsProcessed(state.iterations() * s.teams.Count());
}
BENCHMARK(BM_RecordsAndSosTalliesAllTeams)->Unit(benchmark::kMillisecond);

// Records and strength of schedule of every team through the season's queries, the first
// query after one game's score changed: the index is rebuilt from the games and every team's
// tallies are computed again. With the default counting options (and any mix of
// IncludeFutureOpps, IncludeCommonOppGames and AllowOppGamesInOppOppGames) the tallies of many
// teams are counted at once; the second form sets AllowMultipleOppOpps, which takes the count
// team by team.
void RecordsAndSosCold(benchmark::State& state, bool multipleOppOpps)
{
    Sample& s = TheSample();
    if (!s.ok) {
        state.SkipWithError("2012 sample not built");
        return;
    }
    SosOptions = TSosOptions();
    SosOptions.SetAllowMultipleOppOpps(multipleOppOpps);
    TGame* game = nullptr;
    for (TGame* g : s.season->GameList)
        if (g->HasScores()) {
            game = g;
            break;
        }
    const int score = game->HomeScore();
    int step = 0;
    for (auto _ : state) {
        game->SetHomeScore(score + (++step & 1));
        for (TTeam* t : s.teams) {
            benchmark::DoNotOptimize(s.season->TR->WinLossRecord(t).Wins());
            benchmark::DoNotOptimize(ZLVSoS(*s.season, t));
        }
    }
    game->SetHomeScore(score);
    SosOptions = TSosOptions();
    state.SetItemsProcessed(state.iterations() * s.teams.Count());
}

void BM_RecordsAndSosAllTeamsCold(benchmark::State& state)
{
    RecordsAndSosCold(state, false);
}
BENCHMARK(BM_RecordsAndSosAllTeamsCold)->Unit(benchmark::kMillisecond);

void BM_RecordsAndSosAllTeamsColdTeamByTeam(benchmark::State& state)
{
    RecordsAndSosCold(state, true);
}
BENCHMARK(BM_RecordsAndSosAllTeamsColdTeamByTeam)->Unit(benchmark::kMillisecond);

// The same queries with nothing changed in between: lookups.
void BM_RecordsAndSosAllTeamsWarm(benchmark::State& state)
{
    Sample& s = TheSample();
    if (!s.ok) {
        state.SkipWithError("2012 sample not built");
        return;
    }
    SosOptions = TSosOptions();
    for (TTeam* t : s.teams)
        ZLVSoS(*s.season, t);
    for (auto _ : state)
        for (TTeam* t : s.teams) {
            benchmark::DoNotOptimize(s.season->TR->WinLossRecord(t).Wins());
            benchmark::DoNotOptimize(ZLVSoS(*s.season, t));
        }
    state.SetItemsProcessed(state.iterations() * s.teams.Count());
}
BENCHMARK(BM_RecordsAndSosAllTeamsWarm)->Unit(benchmark::kMillisecond);

// Rebuilding the season's index alone.
void BM_SeasonIndexBuild(benchmark::State& state)
{
    Sample& s = TheSample();
    if (!s.ok) {
        state.SkipWithError("2012 sample not built");
        return;
    }
    for (auto _ : state) {
        s.season->SeasonChanged();
        benchmark::DoNotOptimize(s.season->Index().GameCount());
    }
}
BENCHMARK(BM_SeasonIndexBuild)->Unit(benchmark::kMicrosecond);

// The floor: a minimal loop over plain arrays (MinimalLoop.h).
void BM_MinimalLoopAllTeams(benchmark::State& state)
{
    Sample& s = TheSample();
    if (!s.ok) {
        state.SkipWithError("2012 sample not built");
        return;
    }
    bench::TMinimalLoop loop(s.season->Index());
    for (auto _ : state)
        benchmark::DoNotOptimize(loop.Run().data());
}
BENCHMARK(BM_MinimalLoopAllTeams)->Unit(benchmark::kMillisecond);

} // namespace
