/*
 * Holds poll rankings in three layers: a TPollList of TPolls, each poll a list of dated
 * TRankedLists, and each list a set of owned TRankedTeam entries that point at teams. Every team,
 * rank or points change on an entry goes up to its list, which bumps its poll's change stamp only
 * when that poll is season data. A list finds a team's entry through an index sorted by team
 * pointer, rebuilt when it is stale. PointsToRanking sorts by points before handing out ranks.
 * Entries may be built inside a block reserved by ReserveEntries, which lists can pass on with
 * TakeBlock and AdoptBlock.
 */
#include "season/Poll.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "kpl/core/kplDate.h"
#include "kpl/core/kplFormat.h"
#include "kpl/core/kplLib.h"
#include "kpl/core/kplSort.h"
#include "season/RankedTeamBlock.h"
#include "season/Season.h"
#include "season/SortBase.h"
#include "season/Team.h"

namespace zlv {

void TCriteriaText::FormatNumber() const
{
    // Formats once and then forgets the pattern, so later reads return the cached text.
    FText = kpl::FormatFloat(FPattern, FValue);
    FPattern = nullptr;
}

TRankedTeam::TRankedTeam(TRankedList* owner) : FOwner(owner) {}

void TRankedTeam::SetTeam(TTeam* team)
{
    FTeam = team;
    // The lookup index is keyed by team pointer, so a new team makes it stale.
    if (FOwner)
        FOwner->InvalidateLookup();
    PollDataChanged();
}

void TRankedTeam::PollDataChanged() const
{
    if (FOwner)
        FOwner->PollDataChanged();
}

void TRankedList::PollDataChanged() const
{
    // A list without a poll (a rank method's results) or in a poll that is not season data never
    // bumps a stamp.
    if (FMyPoll && FMyPoll->IsSeasonData())
        FMyPoll->ChangeStamp().Bump();
}

std::string TRankedTeam::GetTeamName() const
{
    return FTeam ? FTeam->Name() : "";
}

TDateTime TRankedTeam::RankDate() const
{
    // An entry outside any list has no date and gives -1.
    return FOwner ? FOwner->RankDate() : -1;
}

std::string TRankedTeam::PointsAsText(int digits, bool pad) const
{
    std::string s = kpl::FloatToCommaStr(FPoints, digits);
    if (pad && digits > 0) {
        const double whole = std::trunc(FPoints);
        // i is the comma-formatted width of the whole part, and f is one less than the width of
        // the fraction formatted with pattern "0". The shorter side gets the difference in spaces:
        // on the left when i < f, on the right when i > f.
        const int i = static_cast<int>(kpl::IntToCommaStr(static_cast<long long>(whole)).size());
        const int f = static_cast<int>(kpl::FormatFloat("0", FPoints - whole).size()) - 1;
        if (i < f)
            s = std::string(static_cast<std::size_t>(f - i), ' ') + s;
        else if (i > f)
            s += std::string(static_cast<std::size_t>(i - f), ' ');
    }
    return s;
}

// ---------------------------------------------------------------------------------------------

TRankedList::TRankedList(TPoll* owner) : TObjectList<TRankedTeam>(true), FMyPoll(owner) {}

TRankedList::~TRankedList()
{
    // The block is shared with its entries, so the list only lets go of its own hold.
    DropBlock();
}

void TRankedList::DropBlock()
{
    if (FBlock) {
        FBlock->Drop();
        FBlock = nullptr;
    }
}

void TRankedList::ReserveEntries(std::size_t count)
{
    // The next run of a cleared list fills the block of the last one.
    if (count > 0 && FBlock && FBlock->Reuse(count))
        return;
    // A held block that cannot take count entries is let go. For count above 0 a new block
    // replaces it; count 0 just releases the room.
    DropBlock();
    if (count > 0)
        FBlock = TRankedTeamBlock::Make(count);
}

TRankedTeamBlock* TRankedList::TakeBlock()
{
    // The list gives up its hold, so its next ReserveEntries starts with no block.
    return std::exchange(FBlock, nullptr);
}

void TRankedList::AdoptBlock(TRankedTeamBlock* block)
{
    if (!block)
        return;
    // A list keeps at most one block. If it has one of its own, it lets the offered block go;
    // otherwise it keeps the offered block for its next reservation.
    if (FBlock)
        block->Drop();
    else
        FBlock = block;
}

TRankedTeam* TRankedList::Add(std::unique_ptr<TRankedTeam> rankedTeam)
{
    return AddItem(std::move(rankedTeam));
}

TRankedTeam* TRankedList::Add(TRankedTeam* rankedTeam)
{
    // The list takes ownership of the raw pointer, and the same pointer is returned.
    AddItem(rankedTeam);
    return rankedTeam;
}

TRankedTeam* TRankedList::AddNew(TTeam* team, std::int32_t rank, double points)
{
    // Nothing below throws before the list owns the entry.
    TRankedTeam* entry =
        FBlock && !FBlock->Full() ? FBlock->Construct(this) : new TRankedTeam(this);
    // Each of the three setters reports a change, so building an entry for a season poll bumps its
    // stamp before Add appends the entry.
    entry->SetTeam(team);
    entry->SetRank(rank);
    entry->SetPoints(points);
    return Add(entry);
}

namespace {

// An entry's sort keys copied together, so the sorts compare without visiting the entries.
// Each order gives the results (and makes the random draws) of the entry comparison it
// follows, so the sort leaves the same order.
struct TEntryKeys
{
    TRankedTeam* Entry;
    const TTeam* Team;
    double Points;
    double SortValue1;
    // The entry's RandomValue, the tie-break used before a fresh random result.
    double Random;
};

int CompareKeysRandom(const TEntryKeys* x, const TEntryKeys* y)
{
    const int c = CompareFloat(x->Random, y->Random);
    // Only equal stored random values fall through to GetRandomResult, so a new draw happens only
    // then.
    return c != 0 ? c : GetRandomResult();
}

// The orders as function objects, which the sort calls inline.
// As CompareRankedTeamName.
struct TByTeam
{
    int operator()(const TEntryKeys* x, const TEntryKeys* y) const
    {
        if (x == y)
            return 0;
        // std::less gives a total order on pointers, which plain < does not promise for unrelated
        // objects.
        std::less<const TTeam*> less;
        if (less(x->Team, y->Team))
            return -1;
        if (less(y->Team, x->Team))
            return 1;
        return 0;
    }
};

// As CompareRankedTeamPointsDes.
struct TByPointsDes
{
    int operator()(const TEntryKeys* x, const TEntryKeys* y) const
    {
        if (x == y)
            return 0;
        // The operands are swapped to sort descending: more points first, then the larger
        // SortValue1, then the random tie-break. Two entries with 90 points and sort values 5 and
        // 3 put the 5 first.
        int c = CompareFloat(y->Points, x->Points);
        if (c == 0)
            c = CompareFloat(y->SortValue1, x->SortValue1);
        return c != 0 ? c : CompareKeysRandom(x, y);
    }
};

// As CompareRankedTeamPointsAsc.
struct TByPointsAsc
{
    int operator()(const TEntryKeys* x, const TEntryKeys* y) const
    {
        if (x == y)
            return 0;
        // The ascending mirror of TByPointsDes, for polls where fewer points rank higher.
        int c = CompareFloat(x->Points, y->Points);
        if (c == 0)
            c = CompareFloat(x->SortValue1, y->SortValue1);
        return c != 0 ? c : CompareKeysRandom(x, y);
    }
};

// The entries in the order `compare` sorts their keys in.
template <class Cmp>
std::vector<TRankedTeam*> SortedByKeys(const std::vector<TRankedTeam*>& entries, Cmp compare)
{
    std::vector<TEntryKeys> keys;
    // keys is filled completely before any address is taken and never grows after, so the pointers
    // in order stay valid through the sort.
    keys.reserve(entries.size());
    for (TRankedTeam* e : entries)
        keys.push_back({e, e->Team(), e->Points(), e->GetSortValue(1), e->RandomValue()});
    std::vector<const TEntryKeys*> order;
    order.reserve(keys.size());
    for (const TEntryKeys& k : keys)
        order.push_back(&k);
    // Sorting pointers to the small key records moves no entries and reads no entry during the
    // comparisons.
    kpl::FullQuickSort(order, compare);
    std::vector<TRankedTeam*> sorted;
    sorted.reserve(order.size());
    for (const TEntryKeys* k : order)
        sorted.push_back(k->Entry);
    return sorted;
}

} // namespace

void TRankedList::SetupAlphaSortList() const
{
    // Distinct teams have one order, whichever sort finds it; only a team entered twice needs
    // the quicksort, whose order of equal entries the lookup follows.
    std::vector<std::pair<const TTeam*, TRankedTeam*>> byTeam;
    byTeam.reserve(FItems.size());
    for (TRankedTeam* entry : FItems)
        byTeam.emplace_back(entry->Team(), entry);
    std::sort(byTeam.begin(), byTeam.end(), [](const auto& x, const auto& y) {
        return std::less<const TTeam*>()(x.first, y.first);
    });
    // std::sort gives no fixed order among equal keys, so a duplicated team sends the index to the
    // quicksort by TByTeam.
    const bool distinct =
        std::adjacent_find(byTeam.begin(), byTeam.end(), [](const auto& x, const auto& y) {
            return x.first == y.first;
        }) == byTeam.end();
    FLookup.clear();
    FLookupTeams.clear();
    if (distinct) {
        FLookup.reserve(byTeam.size());
        FLookupTeams.reserve(byTeam.size());
        for (const auto& [team, entry] : byTeam) {
            FLookupTeams.push_back(team);
            FLookup.push_back(entry);
        }
    } else {
        FLookup = SortedByKeys(FItems, TByTeam());
        FLookupTeams.reserve(FLookup.size());
        for (const TRankedTeam* entry : FLookup)
            FLookupTeams.push_back(entry->Team());
    }
    // The two vectors are parallel: FLookupTeams[i] is the team of FLookup[i].
    FLookupStale = false;
}

TRankedTeam* TRankedList::GetThisRankedTeam(const TTeam* team) const
{
    if (!team)
        return nullptr;
    // A size mismatch also forces a rebuild, which covers entries added or removed while the stale
    // flag was clear.
    if (FLookupStale || FLookup.size() != FItems.size())
        SetupAlphaSortList();
    std::less<const TTeam*> less;
    std::size_t lo = 0;
    std::size_t hi = FLookupTeams.size();
    // Binary search in std::less order. With a team entered twice, it returns whichever copy a
    // probe hits first.
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        const TTeam* t = FLookupTeams[mid];
        if (t == team)
            return FLookup[mid];
        if (less(t, team))
            lo = mid + 1;
        else
            hi = mid;
    }
    return nullptr;
}

void TRankedList::PointsToRanking()
{
    std::vector<TRankedTeam*> sorted = FMyPoll && FMyPoll->Ascending()
                                           ? SortedByKeys(FItems, TByPointsAsc())
                                           : SortedByKeys(FItems, TByPointsDes());
    // Only a changed order is stored and reported, so an already sorted list raises no
    // ListChanged.
    if (sorted != FItems) {
        FItems = std::move(sorted);
        ListChanged();
    }
    std::int32_t n = 0;
    const TRankedTeam* previous = nullptr;
    for (TRankedTeam* entry : FItems) {
        ++n;
        entry->SetRankPosition(n);
        // Tied points share the earlier rank, and the next distinct value takes its position.
        // Points 100, 90, 90, 80 get ranks 1, 2, 2, 4 and positions 1 to 4. Equal points share a
        // rank even when SortValue1 separated them in the sort.
        if (!previous || !SameFloat(entry->Points(), previous->Points()))
            entry->SetRank(n);
        else
            entry->SetRank(previous->Rank());
        previous = entry;
    }
    // The index is rebuilt at once, following the new order.
    SetupAlphaSortList();
}

void TRankedList::GetMinMax(double& min, double& max) const
{
    // An empty list leaves min at 2147483647 and max at -2147483647.
    min = 2147483647;
    max = -2147483647;
    for (const TRankedTeam* entry : FItems) {
        min = std::min(min, entry->Points());
        max = std::max(max, entry->Points());
    }
}

void TRankedList::TeamBeingDeleted(const TTeam* team)
{
    // Walks backwards so each deletion leaves the indexes still to visit unchanged. Every entry of
    // the team is removed, not just the first.
    for (int i = Count() - 1; i >= 0; --i)
        if (Items(i)->Team() == team)
            Delete(i);
}

void TRankedList::DeleteEntry(int index)
{
    Delete(index);
}

void TRankedList::ClearEntries()
{
    // The block stays for the next reservation.
    Clear();
}

void TRankedList::ReleaseRoom()
{
    // Only an empty list gives up its capacity. Swapping with empty vectors frees that capacity,
    // which clear() would keep.
    if (!FItems.empty())
        return;
    std::vector<TRankedTeam*>().swap(FItems);
    std::vector<TRankedTeam*>().swap(FLookup);
    std::vector<const TTeam*>().swap(FLookupTeams);
    // The freed index must be rebuilt before the next search.
    FLookupStale = true;
}

// ---------------------------------------------------------------------------------------------

TPoll::TPoll(bool seasonData) : TObjectList<TRankedList>(true), FSeasonData(seasonData) {}
TPoll::TPoll(bool seasonData, bool ownsRankings)
    : TObjectList<TRankedList>(ownsRankings), FSeasonData(seasonData)
{
}

TRankedList* TPoll::AddRankedList(TDateTime rankDate)
{
    auto list = std::make_unique<TRankedList>(this);
    // The list knows its poll from construction, so setting the date already bumps a season poll's
    // stamp.
    list->SetRankDate(rankDate);
    return AddItem(std::move(list));
}

TDateTime TPoll::DateOfLastPoll() const
{
    double last = -1;
    bool any = false;
    for (const TRankedList* list : FItems) {
        // The first list's date is taken whatever its value; an empty poll gives -1.
        if (!any || list->RankDate() > last)
            last = list->RankDate();
        any = true;
    }
    return any ? last : -1;
}

TDateTime TPoll::LastPollDateAdded() const
{
    double last = -1;
    for (const TRankedList* list : FItems)
        if (list->RankDate() > last)
            last = list->RankDate();
    // Lists dated -1 or less count as undated; when no list has a date, today is returned.
    return last > -1 ? last : kpl::Today();
}

TRankedList* TPoll::GetPollForDate(TDateTime date) const
{
    return GetPollForDate(date, zlv::RefDate());
}

TRankedList* TPoll::GetPollForDate(TDateTime date, TDateTime refDate) const
{
    // A date past the reference date is clamped to it, so later rankings are never chosen.
    if (date > refDate)
        date = refDate;
    TRankedList* best = nullptr;
    // Picks the latest ranking dated on or before the date; among equal dates the first in the
    // list wins.
    for (TRankedList* list : FItems)
        if (list->RankDate() <= date && (!best || list->RankDate() > best->RankDate()))
            best = list;
    return best;
}

void TPoll::SortListsByDate(bool reverse)
{
    if (reverse)
        Sort([](const TRankedList* x, const TRankedList* y) {
            // With reverse, the newest ranking comes first.
            return CompareDate(y->RankDate(), x->RankDate());
        });
    else
        Sort([](const TRankedList* x, const TRankedList* y) {
            return CompareDate(x->RankDate(), y->RankDate());
        });
}

int TPoll::GetListOfPollies(TTeamList& list, int maxRank, int maxInList, bool lastPollOnly) const
{
    // The result may only refer to the season's teams, so an owning list is refused.
    if (list.OwnsObjects())
        throw std::logic_error("GetListOfPollies needs a list that does not own its teams");
    list.Clear();
    // Whole days are compared, so with lastPollOnly every ranking on the latest day counts,
    // whatever its time.
    const double lastDay = std::floor(LastPollDateAdded());
    for (const TRankedList* ranking : FItems) {
        if (lastPollOnly && std::floor(ranking->RankDate()) != lastDay)
            continue;
        for (const TRankedTeam* entry : *ranking) {
            // The cap is checked before each entry, so at most maxInList teams come back; a value
            // of 0 or less means no cap. maxRank 0 or less likewise admits every rank.
            if (maxInList > 0 && list.Count() >= maxInList)
                return list.Count();
            TTeam* team = entry->Team();
            if (!team || list.Contains(team))
                continue;
            if (maxRank > 0 && entry->Rank() > maxRank)
                continue;
            list.AddItem(team);
        }
    }
    return list.Count();
}

TNamedItems<TRankedList> TPoll::AssignListToTStrings() const
{
    TNamedItems<TRankedList> out;
    for (TRankedList* list : FItems)
        out.emplace_back(kpl::FormatDateTime("mmm d", list->RankDate()), list);
    return out;
}

void TPoll::TeamBeingDeleted(const TTeam* team)
{
    for (TRankedList* list : FItems)
        list->TeamBeingDeleted(team);
}

double TPoll::MaxPoints() const
{
    bool any = false;
    double best = 0;
    for (const TRankedList* list : FItems) {
        // Only each ranking's first entry is read. An ascending poll keeps the smallest such value
        // and any other poll the largest; 0 is returned when no ranking has entries.
        const TRankedTeam* first = list->First();
        if (!first)
            continue;
        if (!any)
            best = first->Points();
        else if (FAscending)
            best = std::min(best, first->Points());
        else
            best = std::max(best, first->Points());
        any = true;
    }
    return best;
}

// ---------------------------------------------------------------------------------------------

TPoll* TPollList::GetPollByType(TPollType pollType) const
{
    // Returns the first poll of that type, in list order.
    for (TPoll* poll : FItems)
        if (poll->PollType() == pollType)
            return poll;
    return nullptr;
}

TDateTime TPollList::DateOfLastPoll() const
{
    double last = -1;
    for (const TPoll* poll : FItems)
        if (!poll->PollIsEmpty())
            last = std::max(last, poll->DateOfLastPoll());
    return last;
}

void TPollList::TeamBeingDeleted(const TTeam* team)
{
    for (TPoll* poll : FItems)
        poll->TeamBeingDeleted(team);
}

TPoll* TPollList::AddNewPoll(TPollType pollType)
{
    auto poll = std::make_unique<TPoll>();
    poll->SetPollType(pollType);
    poll->SetName(std::string(PollTypesText[pollType]));
    // New polls are descending, so more points rank higher.
    poll->SetAscending(false);
    poll->SetIsVoterPoll(VoterPolls.Contains(pollType));
    return AddItem(std::move(poll));
}

void TPollList::AddMissingPolls(const std::vector<TPollType>& pollsUsing)
{
    // A type listed twice adds one poll, because the first addition is found on the second pass.
    for (TPollType type : pollsUsing)
        if (!GetPollByType(type))
            AddNewPoll(type);
}

} // namespace zlv
