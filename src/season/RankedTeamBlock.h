#pragma once
// Entries of a ranked list made together (TRankedList::ReserveEntries): one allocation of
// slots, each a header naming its block and then the entry. The block goes when its last entry
// is freed and its unused slots are given back. Entries made one by one carry an empty header.

#include <atomic>
#include <cstddef>

namespace zlv {

class TRankedList;
class TRankedTeam;

class TRankedTeamBlock
{
public:
    static TRankedTeamBlock* Make(std::size_t slots);
    bool Full() const { return FUsed == FSlots; }
    // A new entry in the next slot; the block must not be full.
    TRankedTeam* Construct(TRankedList* owner);
    // Gives back the slots not handed out, and the list's hold: the block goes with its last
    // entry.
    void Drop();
    // Hands out its slots again from the first when none of its entries lives and it has room
    // for `slots`; false otherwise.
    bool Reuse(std::size_t slots);
    void Release(std::size_t count);

private:
    explicit TRankedTeamBlock(std::size_t slots) : FSlots(slots), FLive(slots + 1) {}
    std::byte* FirstSlot();

    std::size_t FSlots;
    std::size_t FUsed = 0;
    std::atomic<std::size_t> FLive; // entries, unused slots and the list's hold
};

} // namespace zlv
