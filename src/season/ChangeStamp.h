#pragma once

#include "kpl/core/kplHeldSlot.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zlv {

class TGame;

// Counts the changes of one season's data. Every setter of a game, team, conference, poll or
// season list that can change a record, a game list, a level, a weight, an eligibility or the
// poll data bumps the stamp of the season the object belongs to (the polls have a stamp of
// their own); caches of computed values compare it (listeners are told separately). An object
// belongs to a season from the moment one of the season's owning lists takes it until it is
// taken out again.
//
// A change of only a game's scores or state is a result change, and a change of only its date
// (with the order of its teams' lists) a move: a stamp that keeps results notes the game, so
// that a cache built at an earlier value can update just the games whose results changed or
// that moved since (GamesSince) while nothing else changed.
class TChangeStamp
{
public:
    explicit TChangeStamp(bool keepsResults = false) : FKeepsResults(keepsResults) {}
    TChangeStamp(const TChangeStamp&) = delete;
    TChangeStamp& operator=(const TChangeStamp&) = delete;

    std::uint64_t Value() const { return FValue; }
    void Bump()
    {
        ++FValue;
        FOther = FValue;
        FChanges.clear();
        OnChange();
    }
    // A change of the game's scores or state, and of nothing else.
    void BumpResult(const TGame* game) { Keep(game, false); }
    // A change of the game's date and of the order of its teams' lists, and of nothing else.
    void BumpMove(const TGame* game) { Keep(game, true); }
    // A change of what the season file holds that no cache reads (a name, a note, a picture):
    // the value stays, the watcher is told.
    void Edit()
    {
        ++FEdits;
        OnChange();
    }
    // Every change so far, edits included: equal counts mean nothing changed in between.
    std::uint64_t Changes() const { return FValue + FEdits; }

    // The games of the result changes and of the moves after the value `since` (a game once
    // per change), when nothing else changed since; false when something else did or the
    // value is unknown.
    bool GamesSince(std::uint64_t since, std::vector<const TGame*>& results,
                    std::vector<const TGame*>& moved) const
    {
        results.clear();
        moved.clear();
        if (since < FOther || since > FValue)
            return false;
        // FChanges holds the changes of the values FOther + 1 to FValue, in order.
        for (auto it = FChanges.end() - static_cast<std::ptrdiff_t>(FValue - since);
             it != FChanges.end(); ++it)
            (it->Moved ? moved : results).push_back(it->Game);
        return true;
    }

    // Told after every change, on the thread that made it (the season's one watcher).
    kpl::THeldSlot<void()> OnChange;

private:
    void Keep(const TGame* game, bool moved)
    {
        if (!FKeepsResults || FChanges.size() >= kMaxResults) {
            Bump();
            return;
        }
        ++FValue;
        FChanges.push_back({game, moved});
        OnChange();
    }

    static constexpr std::size_t kMaxResults = 4096;
    struct TKept
    {
        const TGame* Game;
        bool Moved;
    };
    bool FKeepsResults;
    std::uint64_t FValue = 1;
    std::uint64_t FOther = 1; // the value of the last change that was not a kept one
    std::uint64_t FEdits = 0;
    std::vector<TKept> FChanges;
};

// The stamp of objects that belong to no season (scratch copies of games, history games,
// objects not yet added): bumped, read by nobody, so editing them invalidates no season.
inline TChangeStamp& LooseChangeStamp()
{
    static TChangeStamp loose;
    return loose;
}

} // namespace zlv
