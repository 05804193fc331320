/*
 * Exercises FullQuickSort, QSM and TDTListSortedIndexOf on vectors of Item pointers, using
 * three-way compares that return negative, zero or positive. Pool owns the items through
 * unique_ptr and exposes a List of raw pointers that the sort reorders. The checks compare the
 * Keys sequence with std::sort's result, and build a std::set of the pointers to prove the output
 * is still a permutation. Several tests pass compares that contradict themselves (random, always
 * -1, always 1) to check that the sort stays in range and finishes.
 */
#include "kpl/core/kplSort.h"

#include "kpl/core/kplLib.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

using namespace kpl;

namespace {

struct Item
{
    int Key = 0;
    int Tie = 0;
};

int ByKey(const Item* a, const Item* b)
{
    // Identity answers 0 before any key is read, so an item compared with itself is equal, even
    // under the tie-break in ByKeyThenTie.
    if (a == b)
        return 0;
    return a->Key < b->Key ? -1 : (a->Key > b->Key ? 1 : 0);
}

int ByKeyThenTie(const Item* a, const Item* b)
{
    // Key decides first and Tie only breaks equal keys, giving a strict order whenever every Tie
    // differs.
    if (int c = ByKey(a, b))
        return c;
    return a->Tie < b->Tie ? -1 : (a->Tie > b->Tie ? 1 : 0);
}

// Adapter with the void-pointer signature, used to check that the sort also accepts C-style
// compares.
int ByKeyVoid(const void* a, const void* b)
{
    return ByKey(static_cast<const Item*>(a), static_cast<const Item*>(b));
}

// A list that records every position the sort touches.
class Pool
{
public:
    // Tie starts as the item's index in keys, so items with equal keys stay distinguishable.
    explicit Pool(const std::vector<int>& keys)
    {
        for (std::size_t i = 0; i < keys.size(); ++i)
            Items.push_back(std::make_unique<Item>(Item{keys[i], int(i)}));
        for (auto& p : Items)
            List.push_back(p.get());
    }
    // Reads the keys in List order, which is the order the sort left behind.
    std::vector<int> Keys() const
    {
        std::vector<int> k;
        for (auto* p : List)
            k.push_back(p->Key);
        return k;
    }
    std::vector<std::unique_ptr<Item>> Items;
    std::vector<Item*> List;
};

TEST(QuickSortTest, TwoItemsInWrongOrder)
{
    Pool p({2, 1});
    FullQuickSort(p.List, ByKey);
    EXPECT_EQ(p.Keys(), (std::vector<int>{1, 2}));
}

TEST(QuickSortTest, MedianOfThreeOrdersThree)
{
    Pool p({3, 1, 2});
    FullQuickSort(p.List, ByKey);
    EXPECT_EQ(p.Keys(), (std::vector<int>{1, 2, 3}));
}

TEST(QuickSortTest, SortsManyOrders)
{
    // A fixed seed makes the random and many-ties inputs repeatable from run to run.
    RandSeed(7);
    for (int n : {0, 1, 2, 3, 4, 5, 7, 16, 100, 1001}) {
        for (int kind = 0; kind < 4; ++kind) {
            std::vector<int> keys;
            for (int i = 0; i < n; ++i) {
                switch (kind) {
                case 0:
                    keys.push_back(Random(1000));
                    break; // random
                case 1:
                    keys.push_back(i);
                    break; // sorted
                case 2:
                    keys.push_back(n - i);
                    break; // reversed
                default:
                    keys.push_back(Random(3));
                    break; // many ties
                }
            }
            Pool p(keys);
            FullQuickSort(p.List, ByKey);
            auto expected = keys;
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(p.Keys(), expected) << "n=" << n << " kind=" << kind;
            // A permutation: every item still there once.
            std::set<Item*> seen(p.List.begin(), p.List.end());
            EXPECT_EQ(seen.size(), std::size_t(n));
        }
    }
}

TEST(QuickSortTest, TieBreakDecidesOrderWhateverTheStart)
{
    // The item with key 1 sits in the middle, so at least one item must cross a run of equal keys.
    Pool p({5, 5, 5, 1, 5});
    // Tie keys in reverse of the list order.
    for (std::size_t i = 0; i < p.Items.size(); ++i)
        p.Items[i]->Tie = int(p.Items.size() - i);
    // Every Tie differs, so ByKeyThenTie is a strict order and each neighbouring pair must compare
    // strictly less. Because the ties run in reverse, the sort has to reorder the equal-key items.
    FullQuickSort(p.List, ByKeyThenTie);
    for (std::size_t i = 1; i < p.List.size(); ++i)
        EXPECT_LT(ByKeyThenTie(p.List[i - 1], p.List[i]), 0);
}

TEST(QuickSortTest, AllEqualItemsStayAPermutation)
{
    Pool p(std::vector<int>(50, 4));
    FullQuickSort(p.List, ByKey);
    std::set<Item*> seen(p.List.begin(), p.List.end());
    EXPECT_EQ(seen.size(), 50u);
}

// Ties answered with a random -1 or 1: the sort must stay in range and end. Each compare checks
// that both pointers are real items, so a read past the range shows as a failure (and under the
// sanitizers as an error).
TEST(QuickSortTest, RandomTieCompareOnTenThousandEqualItems)
{
    RandSeed(2024);
    Pool p(std::vector<int>(10000, 1));
    const std::set<const Item*> valid(p.List.begin(), p.List.end());
    long long calls = 0;
    bool bad = false;
    auto randomTie = [&](const Item* a, const Item* b) {
        ++calls;
        if (!valid.count(a) || !valid.count(b))
            bad = true;
        // Only distinct items get the random answer; an item compared with itself stays equal.
        if (a == b)
            return 0;
        return Random(2) == 0 ? -1 : 1;
    };
    FullQuickSort(p.List, randomTie);
    EXPECT_FALSE(bad);
    EXPECT_GT(calls, 0);
    std::set<Item*> seen(p.List.begin(), p.List.end());
    EXPECT_EQ(seen.size(), 10000u);
}

TEST(QuickSortTest, AlwaysLessAndAlwaysGreaterCompares)
{
    for (int answer : {-1, 1}) {
        Pool p(std::vector<int>(500, 0));
        // Every pair gets the same answer, even when swapped, so no order exists. The test only
        // checks that the sort ends and keeps each item once.
        auto cmp = [answer](const Item*, const Item*) { return answer; };
        FullQuickSort(p.List, cmp);
        std::set<Item*> seen(p.List.begin(), p.List.end());
        EXPECT_EQ(seen.size(), 500u);
    }
}

TEST(QuickSortTest, PartialRangeOnly)
{
    Pool p({9, 8, 7, 3, 2, 1, 0});
    // The bounds are inclusive: 1 and 5 sort positions 1 to 5 (8, 7, 3, 2, 1) into 1, 2, 3, 7, 8
    // and leave 9 and 0 in place.
    QSM(p.List, 1, 5, ByKey);
    EXPECT_EQ(p.Keys(), (std::vector<int>{9, 1, 2, 3, 7, 8, 0}));
    QSM(p.List, 3, 3, ByKey);    // one item: nothing
    QSM(p.List, -5, 100, ByKey); // clamped to the list
    EXPECT_EQ(p.Keys(), (std::vector<int>{0, 1, 2, 3, 7, 8, 9}));
}

TEST(QuickSortTest, UniquePtrListsAndVoidCompares)
{
    std::vector<std::unique_ptr<Item>> owned;
    for (int k : {4, 2, 9, 1})
        owned.push_back(std::make_unique<Item>(Item{k, 0}));
    // The template also sorts vectors of unique_ptr, ordering them by the pointed-to items.
    FullQuickSort(owned, ByKeyVoid);
    std::vector<int> keys;
    for (auto& p : owned)
        keys.push_back(p->Key);
    EXPECT_EQ(keys, (std::vector<int>{1, 2, 4, 9}));
    std::vector<Item*>* none = nullptr;
    FullQuickSort(none, ByKey); // nothing happens
}

TEST(SortedIndexOfTest, BinarySearch)
{
    Pool p({1, 3, 5, 7, 9});
    Item probe{7, 0};
    // The probe is not in the list, so the match is made by the compare alone. The list must
    // already be sorted by that same compare.
    EXPECT_EQ(TDTListSortedIndexOf(p.List, &probe, ByKey), 3);
    probe.Key = 1;
    EXPECT_EQ(TDTListSortedIndexOf(p.List, &probe, ByKey), 0);
    probe.Key = 9;
    EXPECT_EQ(TDTListSortedIndexOf(p.List, &probe, ByKey), 4);
    probe.Key = 4;
    // A key that falls between entries or past the end gives -1.
    EXPECT_EQ(TDTListSortedIndexOf(p.List, &probe, ByKey), -1);
    probe.Key = 100;
    EXPECT_EQ(TDTListSortedIndexOf(p.List, &probe, ByKey), -1);

    Pool one({5});
    probe.Key = 5;
    EXPECT_EQ(TDTListSortedIndexOf(one.List, &probe, ByKey), 0);
    probe.Key = 6;
    EXPECT_EQ(TDTListSortedIndexOf(one.List, &probe, ByKey), -1);
    std::vector<Item*> empty;
    // An empty list also answers -1.
    EXPECT_EQ(TDTListSortedIndexOf(empty, &probe, ByKey), -1);
}

} // namespace
