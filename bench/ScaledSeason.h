#pragma once
// The 2012 sample made 1, 4 and 10 times over (Data/2012xK.fbd beside the benchmarks, made by
// the build from data/season-2012/), for figures reported at each size: a benchmark takes the
// number of copies as its argument (Apply(Scales)) and counts its growth in games. Seasons of
// the same sizes drawn at random (Data/RandomK.fbd, tools/make_random_season) check that a
// figure does not hang on how the copies lie.

#include "season/Season.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace zlv::bench {

inline void Scales(benchmark::internal::Benchmark* b)
{
    for (int copies : {1, 4, 10})
        b->Arg(copies);
    b->Complexity(benchmark::oAuto);
}

// The copies of the sample, or the drawn seasons of their sizes.
enum class TScaled
{
    Copies,
    Random
};

inline std::filesystem::path ScaledSeasonFile(int copies, TScaled kind = TScaled::Copies)
{
    return std::filesystem::path(ZLV_SCALED_DIR) /
           ((kind == TScaled::Copies ? "2012x" : "Random") + std::to_string(copies) + ".fbd");
}

// Reads the season of state.range(0) copies and makes it the current one (FBS); none, with the
// benchmark skipped, when the file cannot be read.
inline TFBSeason* LoadScaled(benchmark::State& state, TScaled kind = TScaled::Copies)
{
    const std::filesystem::path file = ScaledSeasonFile(static_cast<int>(state.range(0)), kind);
    auto season = std::make_unique<TFBSeason>();
    if (!std::filesystem::exists(file) || !season->ReadData(file.string())) {
        state.SkipWithError(("cannot read " + file.string()).c_str());
        return nullptr;
    }
    TFBSeason* raw = season.get();
    SetCurrentSeason(std::move(season));
    state.SetComplexityN(raw->GameList.Count());
    return raw;
}

// The process's resident size now ("VmRSS:"), or its peak since the peak was last reset
// ("VmHWM:"; writing 5 to /proc/self/clear_refs resets it), in bytes.
inline double ResidentBytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::stod(line.substr(std::strlen(field))) * 1024;
    return 0.0;
}

} // namespace zlv::bench
