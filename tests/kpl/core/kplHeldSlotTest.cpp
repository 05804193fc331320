/*
 * Checks kpl::THeldSlot, a callable slot that remembers which holder pointer last set it. Release
 * empties it only when given that same pointer, and calling an empty slot does nothing. TPause
 * mutes calls for its scope without dropping the handler. Copies and assignment do not carry the
 * handler or holder over. HolderA and HolderB are separate objects whose addresses serve only as
 * holder identities.
 */
#include "kpl/core/kplHeldSlot.h"

#include <gtest/gtest.h>

#include <memory>

using kpl::THeldSlot;

namespace {

using TSlot = THeldSlot<void(int)>;

const int HolderA = 0;
const int HolderB = 0;

TEST(HeldSlot, OnlyItsHolderReleasesIt)
{
    struct TCase
    {
        const char* name;
        const void* releasedBy;
        const void* heldAfter;
        int callsAfter;
    };
    // Releasing as HolderA empties the slot, so the call that follows does nothing. Releasing as
    // HolderB or as nullptr leaves HolderA holding it, and the call counts once.
    const TCase cases[] = {
        {"the holder", &HolderA, nullptr, 0},
        {"another part", &HolderB, &HolderA, 1},
        {"nobody named", nullptr, &HolderA, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TSlot slot;
        int calls = 0;
        slot.Set([&](int) { ++calls; }, &HolderA);
        EXPECT_EQ(slot.Holder(), &HolderA);
        slot.Release(c.releasedBy);
        EXPECT_EQ(slot.Holder(), c.heldAfter);
        slot(1);
        EXPECT_EQ(calls, c.callsAfter);
    }
}

TEST(HeldSlot, TheLastSetterHoldsItAlsoWithoutAHandler)
{
    TSlot slot;
    int calls = 0;
    slot.Set([&](int v) { calls += v; }, &HolderA);
    // Setting a null handler still moves holding to HolderB, so HolderA's later Release is ignored
    // and the call at 5 adds nothing.
    slot.Set(nullptr, &HolderB);
    EXPECT_EQ(slot.Holder(), &HolderB);
    EXPECT_FALSE(slot.IsSet());
    slot(5);
    slot.Release(&HolderA);
    EXPECT_EQ(slot.Holder(), &HolderB);
    EXPECT_EQ(calls, 0);
}

TEST(HeldSlot, ADestroyedHolderIsNeverCalled)
{
    struct THolder
    {
        THolder(TSlot& slot, int& calls) : FSlot(slot), FCalls(calls)
        {
            FSlot.Set([this](int) { ++FCalls; }, this);
        }
        // Releasing in the destructor empties the slot, so the lambda that captured this cannot
        // run on a destroyed object; calls stays at 1.
        ~THolder() { FSlot.Release(this); }
        TSlot& FSlot;
        int& FCalls;
    };
    TSlot slot;
    int calls = 0;
    auto holder = std::make_unique<THolder>(slot, calls);
    slot(1);
    holder.reset();
    EXPECT_EQ(slot.Holder(), nullptr);
    slot(1);
    EXPECT_EQ(calls, 1);
}

TEST(HeldSlot, APauseSilencesTheHandlerAndKeepsIt)
{
    TSlot slot;
    int calls = 0;
    slot.Set([&](int) { ++calls; }, &HolderA);
    {
        const TSlot::TPause pause(slot);
        slot(1);
        EXPECT_EQ(slot.Holder(), &HolderA);
    }
    slot(1);
    EXPECT_EQ(calls, 1);
    {
        // The holder may still let go during a pause; nothing comes back after it.
        const TSlot::TPause pause(slot);
        // The release takes effect at once. The pause ending afterwards does not bring the handler
        // back.
        slot.Release(&HolderA);
    }
    slot(1);
    EXPECT_EQ(calls, 1);
}

TEST(HeldSlot, ACopyStartsEmptyAndAssignmentKeepsTheTargetsHandler)
{
    TSlot slot;
    int calls = 0;
    slot.Set([&](int) { ++calls; }, &HolderA);
    TSlot copy(slot);
    EXPECT_EQ(copy.Holder(), nullptr);
    copy(1);
    TSlot other;
    // Assigning from an empty slot leaves the target's handler and holder as they were, so the
    // next call still counts.
    slot = other;
    EXPECT_EQ(slot.Holder(), &HolderA);
    slot(1);
    EXPECT_EQ(calls, 1);
}

} // namespace
