#pragma once

#include <cstdint>

namespace zlv {

// Counts the changes of season data in this process. Every setter of a game, team,
// conference, poll or season list that can change a record, a game list, a level, a weight,
// an eligibility or the poll data bumps it; caches of computed values compare it (listeners
// are told separately). A change of any season object, also of a temporary one, bumps it: a
// cache may be rebuilt once too often, never used when stale.
inline std::uint64_t GSeasonChangeStamp = 1;

inline std::uint64_t SeasonChangeStamp()
{
    return GSeasonChangeStamp;
}

inline void SeasonChanged()
{
    ++GSeasonChangeStamp;
}

} // namespace zlv
