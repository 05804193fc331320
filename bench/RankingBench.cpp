// Ranking runs on the 2012 sample season (Data/2012.fbd in the build's program folder).

#include "kpl/core/kplDate.h"
#include "ranking/RankMethodsLst.h"
#include "ranking/SoSUtils.h"
#include "ranking/ZLVPollBuild.h"
#include "season/Season.h"
#include "support/RecordingHooks.h"
#include "support/TestSupport.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

using namespace zlv;

namespace {

// Reads the sample from the build's bin/Data folder; a missing file or a failed read skips the
// benchmark and returns null, otherwise the season becomes the current one and the returned
// pointer stays valid until FreeCurrentSeason.
TFBSeason* LoadSample(benchmark::State& state)
{
    const std::filesystem::path file = test::binaryDir() / "bin" / "Data" / "2012.fbd";
    auto season = std::make_unique<TFBSeason>();
    if (!std::filesystem::exists(file) || !season->ReadData(file.string())) {
        state.SkipWithError("no sample season");
        return nullptr;
    }
    TFBSeason* raw = season.get();
    SetCurrentSeason(std::move(season));
    return raw;
}

// One ranking run with all 89 methods weighted (goal: under 10 ms).
void BM_RankAll89(benchmark::State& state)
{
    test::TScopedRecordingHooks hooks;
    TFBSeason* season = LoadSample(state);
    if (!season)
        return;
    season->SetRefDate(kpl::EncodeDate(2012, 11, 25));
    TSosOptions sos;
    TRankMethodsList rr(&sos);
    for (TRankMethod* m : rr)
        m->SetWeight(50);
    rr.Initialize(season);
    for (auto _ : state) {
        // Clearing the ranked lists before each run makes every method's list anew instead of
        // reusing the previous run's.
        rr.ClearAllRankedLists();
        benchmark::DoNotOptimize(rr.DoRanking());
    }
    // Frees the season LoadSample installed; the skip path returns before any season was
    // installed, so it has nothing to free.
    FreeCurrentSeason();
}
BENCHMARK(BM_RankAll89)->Unit(benchmark::kMillisecond);

// The weekly build of the whole season with 10 typical methods (goal: under 250 ms).
void BM_WeeklyBuild10(benchmark::State& state)
{
    test::TScopedRecordingHooks hooks;
    TFBSeason* season = LoadSample(state);
    if (!season)
        return;
    season->SetRefDate(kpl::EncodeDate(2013, 1, 15));
    TSosOptions sos;
    TRankMethodsList rr(&sos);
    // The same ten method indices SetTypicalWeights weights in the scale benchmarks, so the two
    // sets of figures compare.
    for (int idx : {0, 1, 2, 3, 8, 14, 15, 17, 42, 61})
        rr.MethodWithMIdx(idx)->SetWeight(50);
    // One message string for every iteration of the build.
    std::string msg;
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildZLVRankingLists(*season, rr, {}, msg, {}, &sos, nullptr));
    FreeCurrentSeason();
}
BENCHMARK(BM_WeeklyBuild10)->Unit(benchmark::kMillisecond);

// The weekly build of the whole season with all 89 methods weighted.
void BM_WeeklyBuildAll89(benchmark::State& state)
{
    test::TScopedRecordingHooks hooks;
    TFBSeason* season = LoadSample(state);
    if (!season)
        return;
    season->SetRefDate(kpl::EncodeDate(2013, 1, 15));
    TSosOptions sos;
    TRankMethodsList rr(&sos);
    // Every method weighted, so the build ranks each date with all of them.
    for (TRankMethod* m : rr)
        m->SetWeight(50);
    std::string msg;
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildZLVRankingLists(*season, rr, {}, msg, {}, &sos, nullptr));
    FreeCurrentSeason();
}
BENCHMARK(BM_WeeklyBuildAll89)->Unit(benchmark::kMillisecond);

} // namespace
