// Reading and writing the 2012 sample season (built from data/season-2012/).

#include "season/FBStream.h"
#include "season/Season.h"
#include "season/SeasonFile.h"

#include "support/RecordingHooks.h"
#include "support/Season2012.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <sys/resource.h>

namespace {

// Built once, this converts the 2012 CSV folder into a season and saves it as 2012.fbd in the
// hooks' folder. ok stays false when either the build or the save fails, and then every benchmark
// skips. hooks is declared before file, so the folder exists before the constructor uses it.
struct TSample
{
    zlv::test::TScopedRecordingHooks hooks;
    std::string file;
    bool ok = false;

    TSample()
    {
        zlv::TFBSeason season;
        std::string error;
        if (!zlv::BuildSeasonFromCsv(zlv::test::Season2012CsvFolder(), season, error))
            return;
        file = (hooks.folder() / "2012.fbd").string();
        ok = season.SaveData(file);
    }
};

TSample& Sample()
{
    // A function-local static builds the sample when the first benchmark runs, not during static
    // initialisation, and all three benchmarks share it.
    static TSample sample;
    return sample;
}

double PeakRssMB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux ru_maxrss is in kilobytes, so this gives megabytes. It is the peak of the whole
    // process, so it also covers building the sample and any earlier benchmark.
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_ReadSeason2012(benchmark::State& state)
{
    TSample& sample = Sample();
    if (!sample.ok) {
        state.SkipWithError("the 2012 sample could not be built");
        return;
    }
    // Each iteration reads into a new season, so the time includes making and destroying one.
    for (auto _ : state) {
        zlv::TFBSeason season;
        benchmark::DoNotOptimize(season.ReadData(sample.file));
    }
    state.counters["peak_rss_MB"] = PeakRssMB();
}
BENCHMARK(BM_ReadSeason2012)->Unit(benchmark::kMillisecond);

void BM_WriteSeason2012(benchmark::State& state)
{
    TSample& sample = Sample();
    zlv::TFBSeason season;
    if (!sample.ok || !season.ReadData(sample.file)) {
        state.SkipWithError("the 2012 sample could not be read");
        return;
    }
    for (auto _ : state) {
        // The season is serialised into memory only, so this measures no file I/O, unlike
        // BM_SaveSeason2012.
        zlv::TFBStream s;
        zlv::WriteSeasonToStream(season, s);
        benchmark::DoNotOptimize(s.Bytes().data());
    }
    state.counters["peak_rss_MB"] = PeakRssMB();
}
BENCHMARK(BM_WriteSeason2012)->Unit(benchmark::kMillisecond);

void BM_SaveSeason2012(benchmark::State& state)
{
    TSample& sample = Sample();
    zlv::TFBSeason season;
    if (!sample.ok || !season.ReadData(sample.file)) {
        state.SkipWithError("the 2012 sample could not be read");
        return;
    }
    // Each iteration overwrites the same file.
    const std::string target = (sample.hooks.folder() / "saved.fbd").string();
    for (auto _ : state)
        benchmark::DoNotOptimize(season.SaveData(target));
    state.counters["peak_rss_MB"] = PeakRssMB();
}
BENCHMARK(BM_SaveSeason2012)->Unit(benchmark::kMillisecond);

} // namespace
