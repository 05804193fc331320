#pragma once
// The common quicksort (median-of-three pivot, Hoare partition, recursion on the left part,
// iteration on the right) and the binary search over lists sorted with it.
//
// `list` is a std::vector of raw pointers or of std::unique_ptr; `cmp` is any callable
// int(const T*, const T*) (negative: first goes first) - a function taking const void* works
// too. The sort stays inside its range and terminates even when cmp is inconsistent (for
// example a tie-break that answers -1 or 1 at random).

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace kpl {

namespace detail {

template <class T> inline T* RawOf(T* p)
{
    return p;
}
template <class T, class D> inline T* RawOf(const std::unique_ptr<T, D>& p)
{
    return p.get();
}

} // namespace detail

// Sorts list[aFirst..aLast] (inclusive) in place. Indexes outside the list are clamped.
template <class List, class Cmp> void QSM(List& list, long long aFirst, long long aLast, Cmp&& cmp)
{
    using std::swap;
    if (aFirst < 0)
        aFirst = 0;
    if (aLast >= static_cast<long long>(list.size()))
        aLast = static_cast<long long>(list.size()) - 1;
    while (aFirst < aLast) {
        if (aLast - aFirst >= 2) {
            const long long mid = aFirst + (aLast - aFirst) / 2;
            if (cmp(detail::RawOf(list[aFirst]), detail::RawOf(list[mid])) > 0)
                swap(list[aFirst], list[mid]);
            if (cmp(detail::RawOf(list[aFirst]), detail::RawOf(list[aLast])) > 0)
                swap(list[aFirst], list[aLast]);
            if (cmp(detail::RawOf(list[mid]), detail::RawOf(list[aLast])) > 0)
                swap(list[mid], list[aLast]);
        }
        // Pivot value (pointer), not position; after the median-of-three it sits at mid.
        const auto* pivot = (aLast - aFirst >= 2)
                                ? detail::RawOf(list[aFirst + (aLast - aFirst) / 2])
                                : detail::RawOf(list[aFirst]);
        long long i = aFirst - 1;
        long long j = aLast + 1;
        for (;;) {
            // The bounds checks keep an inconsistent compare inside the range.
            do {
                --j;
            } while (j > aFirst && cmp(detail::RawOf(list[j]), pivot) > 0);
            do {
                ++i;
            } while (i < aLast && cmp(detail::RawOf(list[i]), pivot) < 0);
            if (i >= j)
                break;
            swap(list[i], list[j]);
        }
        // With a consistent compare j < aLast always; an inconsistent one may leave j at
        // aLast, which would loop for ever: then split off the last item.
        if (j >= aLast)
            j = aLast - 1;
        if (aFirst < j)
            QSM(list, aFirst, j, cmp);
        aFirst = j + 1;
    }
}

// Sorts the whole list in place; nothing happens for fewer than 2 items.
template <class List, class Cmp> void FullQuickSort(List& list, Cmp&& cmp)
{
    if (list.size() < 2)
        return;
    QSM(list, 0, static_cast<long long>(list.size()) - 1, cmp);
}

// Null-list form: nothing happens for nullptr.
template <class List, class Cmp> void FullQuickSort(List* list, Cmp&& cmp)
{
    if (list)
        FullQuickSort(*list, cmp);
}

// Binary search in a list sorted by cmp: the position of an item comparing equal to aItem
// (cmp(list item, aItem)), or -1.
template <class List, class Item, class Cmp>
int TDTListSortedIndexOf(const List& list, const Item* aItem, Cmp&& cmp)
{
    long long lo = 0;
    long long hi = static_cast<long long>(list.size()) - 1;
    while (lo <= hi) {
        const long long mid = lo + (hi - lo) / 2;
        const int c = cmp(detail::RawOf(list[mid]), aItem);
        if (c < 0)
            lo = mid + 1;
        else if (c > 0)
            hi = mid - 1;
        else
            return static_cast<int>(mid);
    }
    return -1;
}

} // namespace kpl
