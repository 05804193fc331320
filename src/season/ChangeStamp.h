#pragma once

#include <cstdint>

namespace zlv {

// Counts the changes of one season's data. Every setter of a game, team, conference, poll or
// season list that can change a record, a game list, a level, a weight, an eligibility or the
// poll data bumps the stamp of the season the object belongs to; caches of computed values
// compare it (listeners are told separately). An object belongs to a season from the moment
// one of the season's owning lists takes it until it is taken out again.
class TChangeStamp
{
public:
    TChangeStamp() = default;
    TChangeStamp(const TChangeStamp&) = delete;
    TChangeStamp& operator=(const TChangeStamp&) = delete;

    std::uint64_t Value() const { return FValue; }
    void Bump() { ++FValue; }

private:
    std::uint64_t FValue = 1;
};

// The stamp of objects that belong to no season (scratch copies of games, history games,
// objects not yet added): bumped, read by nobody, so editing them invalidates no season.
inline TChangeStamp& LooseChangeStamp()
{
    static TChangeStamp loose;
    return loose;
}

} // namespace zlv
