#pragma once
#include "ranking/SoSUtils.h"

namespace zlv {

class TSeasonIndex;

// The tallies of the team numbered `target` computed with those of the other teams of its
// block, where the options and the season let the counting rules come down to rings around
// each target (SosRings.cpp); null when they are to be computed target by target. They stay
// as they are until this thread asks for tallies again.
const TSosTallies* SosTalliesByRings(const TSeasonIndex& index, int target,
                                     const TSosOptions& options);

// While one lives, the indexes this thread counts tallies of are each read once (as the own
// poll's build reads one per date): each is counted afresh, and nothing is kept to find what
// the next one changed.
class TSosReadOnce
{
public:
    TSosReadOnce();
    ~TSosReadOnce();
    TSosReadOnce(const TSosReadOnce&) = delete;
    TSosReadOnce& operator=(const TSosReadOnce&) = delete;

private:
    bool FPrevious;
};

} // namespace zlv
