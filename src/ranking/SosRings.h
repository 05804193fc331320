#pragma once
#include "ranking/SoSUtils.h"

namespace zlv {

class TSeasonIndex;

// The tallies of the team numbered `target` computed with those of the other teams of its
// block, where the options and the season let the counting rules come down to rings around
// each target (SosRings.cpp); false when they are to be computed target by target.
bool ComputeSosTalliesByRings(const TSeasonIndex& index, int target, const TSosOptions& options,
                              TSosTallies& result);

} // namespace zlv
