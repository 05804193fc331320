// How the costs grow with the season: each figure on seasons of 1, 4 and 10 linked copies of
// the 2012 sample (ScaledSeason.h), with the fitted growth in the number of games.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "MinimalLoop.h"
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
#include "season/MergeUtils.h"
#include "season/Season.h"
#include "season/SeasonIndex.h"
#include "season/Team.h"
#include "season/TeamHistory.h"
#include "season/TeamRecords.h"
#include "shell/views/GridData.h"
#include "support/RecordingHooks.h"

#include <malloc.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

using namespace zlv;

namespace {

// Registers the figure as BM_Scale<name> on the benchmarks' own seasons and as
// BM_RandomScale<name> on the made-up ones of the same sizes; made for a file-scope constant, so
// that the figures keep their place among the others.
bool OnBothKinds(const std::string& name, void (*figure)(benchmark::State&, bench::TScaled),
                 benchmark::TimeUnit unit)
{
    for (const auto& [prefix, kind] : {std::pair{"BM_Scale", bench::TScaled::Copies},
                                       std::pair{"BM_RandomScale", bench::TScaled::Random}})
        benchmark::RegisterBenchmark((prefix + name).c_str(), figure, kind)
            ->Apply(bench::Scales)
            ->Unit(unit);
    return true;
}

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

// Records and strength of schedule of every primary-level team counted again after a user's
// edit: the first scored game between two primary-level teams moved one day on, then back.
// Counter: the share of edits that left the index as it was.
void RecordsAndSosRecounted(benchmark::State& state, bench::TScaled kind)
{
    test::TScopedRecordingHooks hooks;
    TFBSeason* season = bench::LoadScaled(state, kind);
    if (!season)
        return;
    season->RestoreRefDate(kpl::EncodeDate(2013, 1, 31));
    SosOptions = TSosOptions();
    TTeamList teams(false);
    season->GetTeamsAtPrimaryLevel(teams);
    const auto top = [&](const TTeam* t) {
        return t && t->GetLevel() == season->LC->PrimaryLevel();
    };
    TGame* game = nullptr;
    for (TGame* g : season->GameList)
        if (g->HasScores() && top(g->HomeTeam()) && top(g->Visitor())) {
            game = g;
            break;
        }
    if (!game) {
        state.SkipWithError("no scored primary-level game");
        FreeCurrentSeason();
        return;
    }
    const double date = game->GameDate();
    int unchanged = 0;
    for (auto _ : state) {
        const std::uint64_t v = season->Index().Version();
        game->SetDate(game->GameDate() == date ? date + 1 : date);
        unchanged += season->Index().UnchangedSince(v);
        for (TTeam* t : teams) {
            benchmark::DoNotOptimize(season->TR->WinLossRecord(t).Wins());
            benchmark::DoNotOptimize(ZLVSoS(*season, t));
        }
    }
    state.counters["teams"] = teams.Count();
    // The share of edits after which the index held what it held before (the counts read
    // nothing the move changed, so strength of schedule stands and only records are counted).
    state.counters["index_unchanged"] =
        unchanged / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    game->SetDate(date);
    FreeCurrentSeason();
}

const bool recounted =
    OnBothKinds("RecordsAndSosRecounted", RecordsAndSosRecounted, benchmark::kMillisecond);

// The floor of the counts (MinimalLoop.h) over every team.
void MinimalLoop(benchmark::State& state, bench::TScaled kind)
{
    test::TScopedRecordingHooks hooks;
    TFBSeason* season = bench::LoadScaled(state, kind);
    if (!season)
        return;
    season->RestoreRefDate(kpl::EncodeDate(2013, 1, 31));
    bench::TMinimalLoop loop(season->Index());
    for (auto _ : state)
        benchmark::DoNotOptimize(loop.Run().data());
    FreeCurrentSeason();
}

const bool minimalLoop = OnBothKinds("MinimalLoop", MinimalLoop, benchmark::kMillisecond);

// The season's index brought up to date after a game's date moved (and back), alone: the move
// updates it in place.
void SeasonIndexBuild(benchmark::State& state, bench::TScaled kind)
{
    test::TScopedRecordingHooks hooks;
    TFBSeason* season = bench::LoadScaled(state, kind);
    if (!season)
        return;
    season->RestoreRefDate(kpl::EncodeDate(2013, 1, 31));
    TGame* game = season->GameList.GetGame(0);
    const double date = game->GameDate();
    for (auto _ : state) {
        game->SetDate(game->GameDate() == date ? date + 1 : date);
        benchmark::DoNotOptimize(season->Index().GameCount());
    }
    game->SetDate(date);
    FreeCurrentSeason();
}

const bool indexBuild = OnBothKinds("SeasonIndexBuild", SeasonIndexBuild, benchmark::kMicrosecond);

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

// The first team history of two years: the two seasons before read from the data folder (the
// season itself again under their years' names, so that every team meets its games there) and
// every team's past games classified, every team with a history as in the program. Counters:
// the history's games, the heap it keeps afterwards and the most memory the process held
// during the build beyond what it held before (its resident size), in MB.
void BM_ScaleHistoryTwoYears(benchmark::State& state)
{
    test::TScopedRecordingHooks hooks;
    InstallTeamHistoryMaker();
    const std::filesystem::path data = hooks.folder() / "Data";
    std::filesystem::create_directories(data);
    for (const char* year : {"2011.fbd", "2010.fbd"}) {
        std::error_code ec;
        std::filesystem::copy_file(bench::ScaledSeasonFile(static_cast<int>(state.range(0))),
                                   data / year, ec);
    }
    TFBSeason* season = bench::LoadScaled(state);
    if (!season)
        return;
    double kept = 0;
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        season->ClearHistory();
        malloc_trim(0);
        const double before = static_cast<double>(mallinfo2().uordblks);
        std::ofstream("/proc/self/clear_refs") << "5";
        const double residentBefore = bench::ResidentBytes("VmRSS:");
        state.ResumeTiming();
        BuildHistory(*season, {2011, 2010});
        state.PauseTiming();
        kept += static_cast<double>(mallinfo2().uordblks) - before;
        peak += bench::ResidentBytes("VmHWM:") - residentBefore;
        state.ResumeTiming();
    }
    int games = 0;
    for (TTeam* t : season->TeamList)
        if (t->History())
            games += t->History()->NumberOfGames();
    state.counters["history_games"] = games;
    const auto runs =
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["kept_MB"] = kept / 1e6 / runs;
    state.counters["peak_added_MB"] = peak / 1e6 / runs;
    FreeCurrentSeason();
}
BENCHMARK(BM_ScaleHistoryTwoYears)
    ->Apply(bench::Scales)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

} // namespace
