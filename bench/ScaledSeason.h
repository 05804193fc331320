#pragma once
// The 2012 sample made 1, 4 and 10 times over (Data/2012xK.fbd beside the benchmarks, made by
// the build from data/season-2012/), for figures reported at each size: a benchmark takes the
// number of copies as its argument (Apply(Scales)) and counts its growth in games.

#include "season/Season.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace zlv::bench {

inline void Scales(benchmark::internal::Benchmark* b)
{
    for (int copies : {1, 4, 10})
        b->Arg(copies);
    b->Complexity(benchmark::oAuto);
}

inline std::filesystem::path ScaledSeasonFile(int copies)
{
    return std::filesystem::path(ZLV_SCALED_DIR) / ("2012x" + std::to_string(copies) + ".fbd");
}

// Reads the season of state.range(0) copies and makes it the current one (FBS); none, with the
// benchmark skipped, when the file cannot be read.
inline TFBSeason* LoadScaled(benchmark::State& state)
{
    const std::filesystem::path file = ScaledSeasonFile(static_cast<int>(state.range(0)));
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

} // namespace zlv::bench
