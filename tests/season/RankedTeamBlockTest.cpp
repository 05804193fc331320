// Entries made in a reserved block live and go like entries made one by one: freed singly, by
// a clear, with their list, or after moving to another list (the sanitizers see every slot).
#include "season/RankedTeamBlock.h"

#include "season/Poll.h"
#include "season/Team.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace zlv;

namespace {

struct TTeams
{
    std::vector<std::unique_ptr<TTeam>> Owned;
    std::vector<TTeam*> All;
    explicit TTeams(int n)
    {
        for (int i = 0; i < n; ++i) {
            Owned.push_back(std::make_unique<TTeam>());
            All.push_back(Owned.back().get());
        }
    }
};

} // namespace

TEST(RankedTeamBlock, EntriesOutlastTheirReservationAndList)
{
    TTeams teams(6);
    auto list = std::make_unique<TRankedList>(nullptr);
    list->ReserveEntries(4);
    for (int i = 0; i < 6; ++i) // two past the block, made one by one
        list->AddNew(teams.All[i], i + 1, 10.0 * i);
    ASSERT_EQ(list->Count(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(list->GetRankedTeam(i)->Team(), teams.All[i]);
        EXPECT_EQ(list->GetRankedTeam(i)->Rank(), i + 1);
        EXPECT_EQ(list->GetRankedTeam(i)->Owner(), list.get());
    }
    EXPECT_EQ(list->GetThisRankedTeam(teams.All[2])->Points(), 20.0);
    // One from the block and one from the heap freed singly.
    list->DeleteEntry(1);
    list->TeamBeingDeleted(teams.All[5]);
    EXPECT_EQ(list->Count(), 4);
    // A new reservation while block entries live; only part of it used.
    list->ReserveEntries(8);
    list->AddNew(teams.All[1], 7, 0);
    // A block entry moved to a list that outlives this one.
    TRankedList other(nullptr);
    std::unique_ptr<TRankedTeam> moved = list->Extract(list->GetRankedTeam(0));
    ASSERT_NE(moved, nullptr);
    other.Add(std::move(moved));
    list.reset();
    ASSERT_EQ(other.Count(), 1);
    EXPECT_EQ(other.GetRankedTeam(0)->Team(), teams.All[0]);
    // A cleared list reserves again and the next run's entries fill the new block.
    other.ClearEntries();
    other.ReserveEntries(3);
    for (int i = 0; i < 3; ++i)
        other.AddNew(teams.All[i], 0, 0);
    EXPECT_EQ(other.Count(), 3);
    other.ReserveEntries(0);
    other.AddNew(teams.All[3], 0, 0);
    EXPECT_EQ(other.Count(), 4);
}
