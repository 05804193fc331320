/*
 * Pools TRankedTeam entries. Each slot starts with a Header-sized prefix holding a pointer to its
 * block, with a null pointer for an entry allocated alone. TRankedTeam's operator delete reads
 * that prefix: for a block it releases one count, and for a lone entry it frees the entry. FLive
 * counts live entries, unused slots and the list's hold, and the block frees itself when FLive
 * reaches zero.
 */
#include "season/RankedTeamBlock.h"

#include <cstdint>
#include <new>

#include "season/Poll.h"

namespace zlv {

namespace {

constexpr std::size_t Header = alignof(std::max_align_t);
// Example: with 16-byte alignment and a 40-byte entry, (16+40+15)/16*16 gives 64 bytes per slot.
constexpr std::size_t SlotSize = (Header + sizeof(TRankedTeam) + alignof(std::max_align_t) - 1) /
                                 alignof(std::max_align_t) * alignof(std::max_align_t);

} // namespace

TRankedTeamBlock* TRankedTeamBlock::Make(std::size_t slots)
{
    void* raw = ::operator new(sizeof(TRankedTeamBlock) + Header + slots * SlotSize);
    return ::new (raw) TRankedTeamBlock(slots);
}

std::byte* TRankedTeamBlock::FirstSlot()
{
    auto* start = reinterpret_cast<std::byte*>(this) + sizeof(TRankedTeamBlock);
    const auto at = reinterpret_cast<std::uintptr_t>(start);
    // Rounds up to a multiple of Header; the outer % gives 0 when already aligned, and the extra
    // Header bytes from Make cover the shift.
    return start + (Header - at % Header) % Header;
}

TRankedTeam* TRankedTeamBlock::Construct(TRankedList* owner)
{
    std::byte* slot = FirstSlot() + FUsed * SlotSize;
    ::new (slot) TRankedTeamBlock*(this);
    TRankedTeam* entry = ::new (slot + Header) TRankedTeam(owner);
    ++FUsed;
    return entry;
}

void TRankedTeamBlock::Drop()
{
    const std::size_t unused = FSlots - FUsed;
    FSlots = FUsed;
    // Releases the unused slots' counts plus the list's own hold.
    Release(unused + 1);
}

bool TRankedTeamBlock::Reuse(std::size_t slots)
{
    // Live: the entries handed out and not freed, the unused slots and the list's hold.
    if (slots > FSlots || FLive.load() != FSlots - FUsed + 1)
        return false;
    FUsed = 0;
    FLive = FSlots + 1;
    return true;
}

void TRankedTeamBlock::Release(std::size_t count)
{
    // fetch_sub returns the old value; when it equals count, this was the last hold.
    if (FLive.fetch_sub(count) == count) {
        this->~TRankedTeamBlock();
        ::operator delete(static_cast<void*>(this));
    }
}

void* TRankedTeam::operator new(std::size_t size)
{
    auto* raw = static_cast<std::byte*>(::operator new(Header + size));
    ::new (raw) TRankedTeamBlock*(nullptr);
    return raw + Header;
}

void TRankedTeam::operator delete(void* p)
{
    if (!p)
        return;
    std::byte* raw = static_cast<std::byte*>(p) - Header;
    TRankedTeamBlock* block = *std::launder(reinterpret_cast<TRankedTeamBlock**>(raw));
    if (block)
        block->Release(1);
    else
        ::operator delete(raw);
}

} // namespace zlv
