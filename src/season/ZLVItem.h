#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "season/ChangeStamp.h"
#include "season/SortBase.h"

namespace zlv {

class TFBStream;

// An object a view attaches to an item while it works with it.
class TZLVItemObj
{
public:
    virtual ~TZLVItemObj() = default;
};

// Text of an item with the item attached (what the string lists of list boxes hold).
template <class T> using TNamedItems = std::vector<std::pair<std::string, T*>>;

// Ordered list of objects, owning or not. An owning list frees its items when they are
// removed, when it is cleared and when it is destroyed; a non-owning one only refers to them.
template <class T> class TObjectList
{
public:
    explicit TObjectList(bool ownsObjects = true) : FOwnsObjects(ownsObjects) {}
    // A list going away is not a change: its owner tells what it frees.
    virtual ~TObjectList()
    {
        std::vector<T*> items;
        items.swap(FItems);
        for (T* p : items)
            Free(p);
    }
    TObjectList(const TObjectList&) = delete;
    TObjectList& operator=(const TObjectList&) = delete;

    bool OwnsObjects() const { return FOwnsObjects; }
    int Count() const { return static_cast<int>(FItems.size()); }
    bool Empty() const { return FItems.empty(); }

    // The item at a valid index; a bad index is a programming error.
    T* Items(int i) const
    {
        if (i < 0 || i >= Count())
            throw std::out_of_range("List index out of bounds (" + std::to_string(i) + ")");
        return FItems[static_cast<std::size_t>(i)];
    }
    // The item at an index, or none when the index is outside the list.
    T* ItemOrNone(int i) const
    {
        return (i < 0 || i >= Count()) ? nullptr : FItems[static_cast<std::size_t>(i)];
    }
    T* First() const { return FItems.empty() ? nullptr : FItems.front(); }
    T* Last() const { return FItems.empty() ? nullptr : FItems.back(); }

    // Appends; an owning list takes ownership of the item.
    void AddItem(T* item)
    {
        FItems.push_back(item);
        Adopt(item);
        ListChanged();
    }
    T* AddItem(std::unique_ptr<T> item)
    {
        if (!FOwnsObjects)
            throw std::logic_error("A list that does not own its items cannot take one over");
        T* p = item.release();
        FItems.push_back(p);
        Adopt(p);
        ListChanged();
        return p;
    }
    void Insert(int index, T* item)
    {
        index = std::clamp(index, 0, Count());
        FItems.insert(FItems.begin() + index, item);
        Adopt(item);
        ListChanged();
    }
    int IndexOf(const T* item) const
    {
        auto it = std::find(FItems.begin(), FItems.end(), item);
        return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
    }
    bool Contains(const T* item) const { return IndexOf(item) >= 0; }

    // Removes the item at an index (freeing it when the list owns it).
    void Delete(int index)
    {
        T* p = Items(index);
        FItems.erase(FItems.begin() + index);
        ListChanged();
        Free(p);
    }
    // Removes the item when it is in the list (freeing it when the list owns it); its old index.
    int Remove(T* item)
    {
        int i = IndexOf(item);
        if (i >= 0)
            Delete(i);
        return i;
    }
    // Takes the item out of an owning list without freeing it; none when it is not there.
    std::unique_ptr<T> Extract(T* item)
    {
        int i = IndexOf(item);
        if (i < 0)
            return nullptr;
        FItems.erase(FItems.begin() + i);
        ListChanged();
        if (!FOwnsObjects)
            return nullptr;
        SetStampOf(item, LooseChangeStamp());
        return std::unique_ptr<T>(item);
    }
    void Clear()
    {
        std::vector<T*> items;
        items.swap(FItems);
        ListChanged();
        for (T* p : items)
            Free(p);
    }
    void Exchange(int i, int j)
    {
        std::swap(FItems.at(static_cast<std::size_t>(i)), FItems.at(static_cast<std::size_t>(j)));
        ListChanged();
    }

    // The stamp this list's changes bump; an owning list hands it on to the items it holds
    // (and they to theirs), so that they bump it too.
    TChangeStamp& ChangeStamp() const { return *FChangeStamp; }
    void SetChangeStamp(TChangeStamp& stamp)
    {
        FChangeStamp = &stamp;
        for (T* p : FItems)
            Adopt(p);
    }

    const std::vector<T*>& ItemsVector() const { return FItems; }
    typename std::vector<T*>::const_iterator begin() const { return FItems.begin(); }
    typename std::vector<T*>::const_iterator end() const { return FItems.end(); }

    // Sorts in place with the common quicksort (unstable); a sort that leaves the order as it
    // was is no change.
    template <class Cmp> void Sort(Cmp cmp)
    {
        const std::vector<T*> before = FItems;
        SortItemPointers(FItems, cmp);
        if (FItems != before)
            ListChanged();
    }

protected:
    // Called after every change of the list's content or order.
    // A change of an owning list is a change of season data.
    virtual void ListChanged()
    {
        if (FOwnsObjects)
            FChangeStamp->Bump();
    }
    std::vector<T*> FItems;

private:
    static void SetStampOf(T* item, TChangeStamp& stamp)
    {
        static_assert(sizeof(T) > 0, "the item type must be complete where the list changes");
        if constexpr (requires(T * p, TChangeStamp & s) { p->SetChangeStamp(s); })
            if (item)
                item->SetChangeStamp(stamp);
    }
    void Adopt(T* item)
    {
        if (FOwnsObjects)
            SetStampOf(item, *FChangeStamp);
    }
    void Free(T* p)
    {
        if (FOwnsObjects)
            std::unique_ptr<T> owned(p);
    }
    bool FOwnsObjects;
    TChangeStamp* FChangeStamp = &LooseChangeStamp();
};

// Base of every stored season object.
class TZLVItem
{
public:
    TZLVItem();
    virtual ~TZLVItem();
    TZLVItem(const TZLVItem&) = delete;
    TZLVItem& operator=(const TZLVItem&) = delete;

    double RandomValue() const { return FRandomValue; }
    void AssignNewRandom();

    // The item's number in its season's index (TSeasonIndex), -1 before it is numbered.
    int SeasonIndex() const { return FSeasonIndex; }
    void SetSeasonIndex(int value) { FSeasonIndex = value; }

    const std::string& UniqueID() const { return FUniqueID; }
    void SetUniqueID(const std::string& value) { FUniqueID = value; }
    bool HasUniqueID() const;

    const std::string& Graphic() const { return FExtras ? FExtras->Graphic : NoText(); }
    void SetGraphic(const std::string& value);
    const std::string& Notes() const { return FExtras ? FExtras->Notes : NoText(); }
    void SetNotes(const std::string& value);

    std::int32_t Tag() const { return FTag; }
    void SetTag(std::int32_t value) { FTag = value; }
    bool Selected() const { return FTag != 0; }
    void SetSelected(bool value);

    static constexpr int HighSortValueIndex() { return 1; }
    double GetSortValue(int index) const;
    void SetSortValue(int index, double value);

    // The stamp this item's changes bump: its season's while an owning list of the season
    // holds it, else the loose one.
    TChangeStamp& ChangeStamp() const { return *FChangeStamp; }
    // Items that own parts (a game's sides) hand the stamp on.
    virtual void SetChangeStamp(TChangeStamp& stamp) { FChangeStamp = &stamp; }

    TZLVItemObj* Obj() const { return FExtras ? FExtras->Obj.get() : nullptr; }
    void SetObj(std::unique_ptr<TZLVItemObj> value);

    const std::string& IoStr() const { return FIoStr; }
    void SetIoStr(const std::string& value) { FIoStr = value; }
    std::int32_t IoInt() const { return FIoInt; }
    void SetIoInt(std::int32_t value) { FIoInt = value; }

    // Defined with the season data file.
    virtual void SaveToStream(TFBStream& s) const;
    virtual void ReadFromStream(TFBStream& s);

protected:
    // For entries made without drawing a random value (game opponents): RandomValue is 0.
    struct NoRandom
    {
    };
    explicit TZLVItem(NoRandom);
    // A change of season data in this item.
    void Changed() const { FChangeStamp->Bump(); }
    // A change of only the game's scores or state.
    void ResultChanged(const TGame* game) const { FChangeStamp->BumpResult(game); }
    // A change of only the game's date (and the order of its teams' lists).
    void Moved(const TGame* game) const { FChangeStamp->BumpMove(game); }
    // A change of data the season file holds and no cache reads.
    void Edited() const { FChangeStamp->Edit(); }

private:
    // What most items never set (ranked entries and past seasons' games are made by the
    // hundred thousand): kept apart, made when first set.
    struct TExtras
    {
        std::string Graphic;
        std::string Notes;
        std::unique_ptr<TZLVItemObj> Obj;
    };
    static const std::string& NoText();
    TExtras& Extras();

    TChangeStamp* FChangeStamp = &LooseChangeStamp();
    int FSeasonIndex = -1;
    std::int32_t FTag = 0;
    double FRandomValue = 0;
    double FSortValue[2] = {0, 0};
    std::int32_t FIoInt = 0;
    std::string FUniqueID;
    std::string FIoStr; // what a season file's item names, until the items are linked
    std::unique_ptr<TExtras> FExtras;
};

// "_" and the last two digits of the current season's year (FBYear); throws
// "Error: no season present!" without a season.
std::string UniqueIdYearSuffix();
// Four characters drawn from "abcdefghijklmnopqrstuvwxyz0123456789" followed by the suffix.
std::string RandomUniqueIdCandidate(const std::string& yearSuffix);
// Bisection over `count` IDs sorted by CompareZLVItemUniqueID, the i-th given by idAt(i); -1
// when none is `id`.
template <class IdAt> int FindSortedId(int count, IdAt&& idAt, const std::string& id)
{
    int lo = 0;
    int hi = count - 1;
    while (lo <= hi) {
        int mid = lo + (hi - lo) / 2;
        int c = CompareIDText(idAt(mid), id);
        if (c == 0)
            return mid;
        if (c < 0)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return -1;
}

// Bisection on a list sorted by CompareZLVItemUniqueID; -1 when no item has the ID.
template <class T> int FindUniqueIdSorted(const std::vector<T*>& items, const std::string& id)
{
    return FindSortedId(
        static_cast<int>(items.size()),
        [&items](int i) -> const std::string& {
            return items[static_cast<std::size_t>(i)]->UniqueID();
        },
        id);
}

// The IDs of items sorted by CompareZLVItemUniqueID, copied side by side for many lookups
// while the items stay as they are: finds what FindUniqueIdSorted finds without visiting them.
template <class T> class TUniqueIdIndex
{
public:
    explicit TUniqueIdIndex(const std::vector<T*>& sorted) { Reset(sorted); }
    void Reset(const std::vector<T*>& sorted)
    {
        FItems = sorted;
        FIds.clear();
        FIds.reserve(sorted.size());
        for (const T* item : sorted)
            FIds.push_back(item->UniqueID());
    }
    T* Find(const std::string& id) const
    {
        const int i = FindSortedId(
            static_cast<int>(FIds.size()),
            [this](int k) -> const std::string& { return FIds[static_cast<std::size_t>(k)]; }, id);
        return i < 0 ? nullptr : FItems[static_cast<std::size_t>(i)];
    }

private:
    std::vector<T*> FItems;
    std::vector<std::string> FIds;
};

// List of season items with unique-ID generation and lookup by ID.
template <class T> class TUniqueIDList : public TObjectList<T>
{
public:
    explicit TUniqueIDList(bool ownsObjects = true) : TObjectList<T>(ownsObjects) {}

    // Gives the item a new unique ID; leaves the list sorted by ID.
    virtual void AssignUniqueId(T* item)
    {
        item->SetUniqueID("");
        const std::string suffix = UniqueIdYearSuffix();
        std::string id;
        do
            id = RandomUniqueIdCandidate(suffix);
        while (!UidIsNotUsed(id));
        item->SetUniqueID(id);
    }
    // False for "xxx" (any case) and for an ID an item of this list has (sorts the list).
    bool UidIsNotUsed(const std::string& id)
    {
        if (IsNoneUniqueID(id))
            return false;
        return GetItemWithUniqueID(id, true) == nullptr;
    }
    void SortByUniqueID() { this->Sort(CompareZLVItemUniqueID); }
    // Finds by ID (case-insensitive); without sortFirst the list must be sorted by ID.
    T* GetItemWithUniqueID(const std::string& id, bool sortFirst)
    {
        if (sortFirst)
            SortByUniqueID();
        int i = FindUniqueIdSorted(this->FItems, id);
        return i < 0 ? nullptr : this->FItems[static_cast<std::size_t>(i)];
    }
    void SetTags(std::int32_t how)
    {
        for (T* item : this->FItems)
            item->SetTag(how);
    }
};

} // namespace zlv
