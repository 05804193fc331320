// Records and strength of schedule of every primary-level team of the 2012 sample season as
// of the season's end.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "kpl/core/kplDate.h"
#include "ranking/SoSUtils.h"
#include "season/Season.h"
#include "season/TeamRecords.h"
#include "season/TeamUtils.h"
#include "support/Season2012.h"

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

// The same inside one run, as rankings and team sorts compute it: the season's games and teams
// are read once per run.
void BM_RecordsAndSosTalliesRunAllTeams(benchmark::State& state)
{
    Sample& s = TheSample();
    if (!s.ok) {
        state.SkipWithError("2012 sample not built");
        return;
    }
    const TSosOptions options;
    TSosTallies tallies;
    for (auto _ : state) {
        TSosRunCache run;
        for (TTeam* t : s.teams) {
            benchmark::DoNotOptimize(s.season->TR->WinLossRecord(t).Wins());
            ComputeSosTallies(t, options, tallies);
            benchmark::DoNotOptimize(SosPercOf(options, tallies.O, tallies.OO));
        }
    }
    state.SetItemsProcessed(state.iterations() * s.teams.Count());
}
BENCHMARK(BM_RecordsAndSosTalliesRunAllTeams)->Unit(benchmark::kMillisecond);

} // namespace
