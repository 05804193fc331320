/*
 * Builds strength-of-schedule lists for one target team: entries that carry notes and may have
 * game entries hung under them, lists that own the entries and find them by game or team through
 * lazily rebuilt pointer indexes, and a group that holds the opponents' and opponents' opponents'
 * lists. GenerateAll empties the lists, computes only the tallies and marks the group pending. The
 * first access to any list then calls BuildLists through Fill. BuildLists replays the generation
 * at the stored reference date through TSosBuild with the TFullEntries adapter, then recomputes
 * the tallies from the built lists.
 */
#include "ranking/SoSUtils.h"

#include "ranking/SosBuild.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplIniFile.h"
#include "kpl/core/kplLib.h"
#include "season/Game.h"
#include "season/Season.h"
#include "season/Team.h"

namespace zlv {

namespace {

// A null team gives an empty name, so notes can be built without a check.
std::string TeamName(const TTeam* t)
{
    return t ? t->Name() : std::string();
}

// A game whose state is not gsOK is noted by its state's text; any other unscored game needs
// scores.
std::string UnscoredNote(const TGame* g)
{
    if (g->GameState() != gsOK)
        return std::string(GameStatesText[g->GameState()]);
    return "Needs scores";
}

// A game against no real opponent is nobody's game.
bool IsRealOpponent(const TTeam* t)
{
    // A null pointer counts as no real opponent, as does a team whose IsNull holds.
    return t && !t->IsNull();
}

} // namespace

// ---------------------------------------------------------------- TSosObject

TSosObject::TSosObject() = default;

// The entry is detached from its parent and its children are orphaned, not freed, so no pointer is
// left dangling either way.
TSosObject::~TSosObject()
{
    if (FParent)
        FParent->RemoveGameObject(this);
    for (TSosObject* child : FGameObjects)
        child->FParent = nullptr;
}

// Lines are joined with newlines and the result is trimmed; no lines give an empty note.
std::string TSosObject::Note() const
{
    std::string text;
    for (size_t i = 0; i < FNote.size(); ++i) {
        if (i)
            text += '\n';
        text += FNote[i];
    }
    return kpl::Trim(text);
}

void TSosObject::SetNote(const std::string& line)
{
    // Blank as Trim sees it: nothing but characters up to the space.
    if (std::all_of(line.begin(), line.end(),
                    [](char c) { return static_cast<unsigned char>(c) <= ' '; }))
        return;
    // A repeated line is kept once, at the place where it was first added.
    if (std::find(FNote.begin(), FNote.end(), line) == FNote.end())
        FNote.push_back(line);
}

// Unused entries still count as in play when their condition set is exactly sosNotYetPlayed and
// nothing else.
bool TSosObject::InPlay() const
{
    return DoUse() || Cond == TSosCondSet{sosNotYetPlayed};
}

TSosObject* TSosObject::GetGameObject(int i) const
{
    // Null outside 0 .. count-1.
    if (i < 0 || i >= NumberOfGameObjects())
        return nullptr;
    return FGameObjects[static_cast<size_t>(i)];
}

void TSosObject::AddGameObject(TSosObject* gameObject)
{
    // Null and self are ignored.
    if (!gameObject || gameObject == this)
        return;
    // An entry has at most one parent: adding a child already under this entry moves it to the end
    // instead of listing it twice.
    if (gameObject->FParent)
        gameObject->FParent->RemoveGameObject(gameObject);
    FGameObjects.push_back(gameObject);
    gameObject->FParent = this;
}

// gameObject must not be null, because its parent is read unconditionally; a pointer that is not
// listed here is left in the list it is in.
void TSosObject::RemoveGameObject(TSosObject* gameObject)
{
    auto it = std::find(FGameObjects.begin(), FGameObjects.end(), gameObject);
    if (it != FGameObjects.end())
        FGameObjects.erase(it);
    if (gameObject->FParent == this)
        gameObject->FParent = nullptr;
}

// ---------------------------------------------------------------- TSosPtrIndex

void TSosPtrIndex::Clear()
{
    // Emptiness is judged by FHead alone, so stale keys and tails are left in place and the table
    // keeps its size.
    std::fill(FHead.begin(), FHead.end(), -1);
    FNext.clear();
    FUsed = 0;
}

// The table size is a power of two, so the mask wraps the index. Linear probing stops at the key's
// slot or at the first empty slot, which Insert then takes. The table must not be empty.
size_t TSosPtrIndex::Slot(const void* key) const
{
    const size_t mask = FHead.size() - 1;
    size_t i =
        static_cast<size_t>(
            (reinterpret_cast<std::uintptr_t>(key) >> 3) * UINT64_C(0x9E3779B97F4A7C15) >> 20) &
        mask;
    while (FHead[i] >= 0 && FKeys[i] != key)
        i = (i + 1) & mask;
    return i;
}

// The first table has 64 slots and each growth doubles it; only occupied slots are rehashed,
// because FNext is indexed by position and stays valid.
void TSosPtrIndex::Grow()
{
    std::vector<const void*> keys = std::move(FKeys);
    std::vector<int> head = std::move(FHead);
    std::vector<int> tail = std::move(FTail);
    const size_t size = head.empty() ? 64 : head.size() * 2;
    FKeys.assign(size, nullptr);
    FHead.assign(size, -1);
    FTail.assign(size, -1);
    for (size_t j = 0; j < head.size(); ++j)
        if (head[j] >= 0) {
            const size_t i = Slot(keys[j]);
            FKeys[i] = keys[j];
            FHead[i] = head[j];
            FTail[i] = tail[j];
        }
}

void TSosPtrIndex::Insert(const void* key, int pos)
{
    // The load stays at most half: with 64 slots, inserting a 33rd key (FUsed 32, 66 > 64) grows
    // first. An empty table grows to 64 here.
    if ((FUsed + 1) * 2 > FHead.size())
        Grow();
    if (FNext.size() <= static_cast<size_t>(pos))
        FNext.resize(static_cast<size_t>(pos) + 1, -1);
    FNext[static_cast<size_t>(pos)] = -1;
    const size_t i = Slot(key);
    if (FHead[i] < 0) {
        FKeys[i] = key;
        FHead[i] = pos;
        ++FUsed;
    } else {
        // New positions join the tail of the key's chain, so ascending inserts are visited in
        // ascending order.
        FNext[static_cast<size_t>(FTail[i])] = pos;
    }
    FTail[i] = pos;
}

int TSosPtrIndex::First(const void* key) const
{
    // Returns -1 when the index is empty, which also keeps Slot from reading an empty table.
    if (FUsed == 0)
        return -1;
    return FHead[Slot(key)];
}

// ---------------------------------------------------------------- TSosObjectList

void TSosObjectList::Fill() const
{
    // Every list accessor calls this first, so a pending group builds its lists before they are
    // read.
    if (FOwner && FOwner->FPending)
        FOwner->BuildLists();
}

TSosObject* TSosObjectList::GetSosObject(int i) const
{
    Fill();
    if (i < 0 || i >= Count())
        return nullptr;
    return FItems[static_cast<size_t>(i)].get();
}

TSosObject* TSosObjectList::Add(std::unique_ptr<TSosObject> item)
{
    Fill();
    TSosObject* p = item.get();
    const int index = Count();
    FItems.push_back(std::move(item));
    // The indexes are updated only when they are already built; otherwise the next search builds
    // them.
    if (FGameIndexed)
        FByGame.Insert(p->Game, index);
    if (FTeamIndexed)
        FByTeam.Insert(p->Focus, index);
    return p;
}

void TSosObjectList::Clear()
{
    Fill();
    // Game entries may hang under entries of this list; free from the end.
    while (!FItems.empty())
        FItems.pop_back();
    // The tally is reset too, and both indexes are marked unbuilt.
    Fwl.Clear();
    FByGame.Clear();
    FByTeam.Clear();
    FGameIndexed = FTeamIndexed = false;
}

void TSosObjectList::Delete(int i)
{
    Fill();
    if (i < 0 || i >= Count())
        return;
    FItems.erase(FItems.begin() + i);
    // Erasing shifts later positions, so both indexes are stale until the next search rebuilds
    // them.
    FGameIndexed = FTeamIndexed = false;
}

bool TSosObjectList::GameIsInList(const TGame* game, int& index, int startIndex,
                                  bool mustBeInPlay) const
{
    Fill();
    index = -1;
    if (!FGameIndexed) {
        FByGame.Clear();
        for (int i = 0; i < Count(); ++i)
            FByGame.Insert(FItems[static_cast<size_t>(i)]->Game, i);
        FGameIndexed = true;
    }
    // Positions before startIndex are skipped: with entries for the game at 2 and 7, startIndex 3
    // gives index 7.
    for (int i = FByGame.First(game); i >= 0; i = FByGame.Next(i)) {
        if (i < startIndex)
            continue;
        if (mustBeInPlay && !FItems[static_cast<size_t>(i)]->InPlay())
            continue;
        index = i;
        return true;
    }
    return false;
}

bool TSosObjectList::TeamIsInList(const TTeam* team, int& index, bool mustBeInPlay) const
{
    Fill();
    index = -1;
    if (!FTeamIndexed) {
        FByTeam.Clear();
        for (int i = 0; i < Count(); ++i)
            FByTeam.Insert(FItems[static_cast<size_t>(i)]->Focus, i);
        FTeamIndexed = true;
    }
    for (int i = FByTeam.First(team); i >= 0; i = FByTeam.Next(i)) {
        if (mustBeInPlay && !FItems[static_cast<size_t>(i)]->InPlay())
            continue;
        index = i;
        return true;
    }
    return false;
}

int TSosObjectList::UseCount() const
{
    Fill();
    int n = 0;
    for (const auto& o : FItems)
        if (o->DoUse())
            ++n;
    return n;
}

int TSosObjectList::NumberNotProcessed() const
{
    Fill();
    int n = 0;
    for (const auto& o : FItems)
        if (o->GameNotProcessed)
            ++n;
    return n;
}

TWeightedWinLossRecord& TSosObjectList::ProcessGames()
{
    // Counted as college data when there is no season or the season's file is college.
    return ProcessGames(!FBS || FBS->DatafileType == dtCollege);
}

TWeightedWinLossRecord& TSosObjectList::ProcessGames(bool collegeData)
{
    Fill();
    Fwl.Clear();
    for (const auto& entry : FItems) {
        TSosObject& o = *entry;
        // Only used entries that have a game, a focus and scores are counted; a nonzero code marks
        // the entry unused and notes why (1 or 2 name the team that is not FBS).
        if (o.DoUse() && o.Game && o.Focus && o.Game->HasScores()) {
            o.GroupWL.Clear();
            const int code = Fwl.ProcessZLVGame(o.Game, o.Focus, collegeData);
            if (code == 0) {
                o.GroupWL.ProcessZLVGame(o.Game, o.Focus, collegeData);
            } else {
                o.GameNotProcessed = true;
                o.DoNotUse = true;
                o.SetNote("Game was not processed");
                const std::string focus = TeamName(o.Focus);
                if (code == 1)
                    o.SetNote(focus + " wins, but is not FBS");
                else if (code == 2)
                    o.SetNote(focus + " wins, but " + TeamName(o.Game->MyOpponent(o.Focus)) +
                              " is not FBS");
                else
                    o.SetNote("???");
            }
        }
        // Both are TWeightedWinLossRecord: the plain copy is AssignRecord without the class
        // check.
        o.WL = Fwl;
    }
    // Each entry's WL is the running tally through that entry, so the last entry holds the list's
    // total.
    return Fwl;
}

void TSosObjectList::WeedList(int how, bool includeFutureOpps)
{
    Fill();
    if (how < 0 || how > 2)
        return;
    // Weeding runs from the end so that Delete's shifting skips nothing, and entries with game
    // entries under them are kept. For how 0, unused entries go, and with future opponents also
    // every non-game entry and every game without scores. How 1 removes entries that are not in
    // play; how 2 removes entries that are in play but unused; any other value removes nothing.
    for (int i = Count() - 1; i >= 0; --i) {
        const TSosObject& o = *FItems[static_cast<size_t>(i)];
        if (o.NumberOfGameObjects() > 0)
            continue;
        bool remove = false;
        switch (how) {
        case 0:
            remove = !o.DoUse();
            if (!remove && includeFutureOpps)
                remove = o.IsGame() ? !(o.Game && o.Game->HasScores()) : true;
            break;
        case 1:
            remove = !o.InPlay();
            break;
        case 2:
            remove = o.InPlay() && !o.DoUse();
            break;
        }
        if (remove)
            Delete(i);
    }
}

// ---------------------------------------------------------------- generation

namespace {

// The full lists of TSosListGroup: owned entries with notes on the season's objects, game
// entries hung under their team entries, searched through the lists' indexes.
class TFullEntries
{
public:
    using Team = TTeam*;
    using Game = TGame*;
    using Entry = TSosObject;
    using Owned = std::unique_ptr<TSosObject>;

    TFullEntries(TSosObjectList& oList, TSosObjectList& oGames, TSosObjectList& ooList,
                 TSosObjectList& ooGames, double refDate)
        : FOList(oList), FOGames(oGames), FOOList(ooList), FOOGames(ooGames), FRefDay(refDate)
    {
    }

    template <class F> void ForGames(TTeam* team, F&& f)
    {
        for (TGame* g : team->Games())
            if (TTeam* o = g->MyOpponent(team); IsRealOpponent(o))
                f(g, o);
    }
    bool Scored(const TGame* g) const { return g->HasScores(); }
    // Only whole days are compared: a game at 100.75 is past for a reference date of 100.2.
    bool Past(const TGame* g) const { return std::floor(FRefDay) >= std::floor(g->GameDate()); }
    bool NotOK(const TGame* g) const { return g->GameState() != gsOK; }
    bool IsReal(const TTeam* t) const { return IsRealOpponent(t); }
    TTeam* Opponent(const TSosObject* e) const
    {
        return e->Game ? e->Game->MyOpponent(e->Focus) : nullptr;
    }

    // The opponent argument is not used.
    Owned New(TTeam* focus, TGame* game, TTeam* /*opponent*/, bool isGame)
    {
        auto e = std::make_unique<TSosObject>();
        e->Focus = focus;
        e->Game = game;
        e->SetIsGame(isGame);
        return e;
    }
    static TSosObject* Ptr(Owned& e) { return e.get(); }
    TSosObject* AddO(Owned&& e) { return FOList.Add(std::move(e)); }
    // Game entries are owned by the game list and only hung under their owner.
    void AddOGame(TSosObject* owner, Owned&& e) { owner->AddGameObject(FOGames.Add(std::move(e))); }
    void AddOO(Owned&& e) { FOOList.Add(std::move(e)); }
    void AddOOGame(TSosObject* owner, Owned&& e)
    {
        owner->AddGameObject(FOOGames.Add(std::move(e)));
    }
    int OGamesCount() const { return FOGames.Count(); }
    TSosObject* OGamesAt(int i) const { return FOGames.GetSosObject(i); }
    int OOListCount() const { return FOOList.Count(); }
    TSosObject* OOListAt(int i) const { return FOOList.GetSosObject(i); }

    bool OListHas(const TTeam* t) const
    {
        int idx;
        return FOList.TeamIsInList(t, idx, false);
    }
    TSosObject* OGamesFirst(const TGame* g) const
    {
        int idx;
        return FOGames.GameIsInList(g, idx, 0, false) ? FOGames.GetSosObject(idx) : nullptr;
    }
    TSosObject* OOListFirstInPlay(const TTeam* t) const
    {
        int idx;
        return FOOList.TeamIsInList(t, idx, true) ? FOOList.GetSosObject(idx) : nullptr;
    }
    bool OGamesHasInPlay(const TGame* g) const
    {
        int idx;
        return FOGames.GameIsInList(g, idx, 0, true);
    }
    bool OOListHasInPlay(const TTeam* t) const
    {
        int idx;
        return FOOList.TeamIsInList(t, idx, true);
    }

    template <class F> static void Note(TSosObject* e, F&& text) { e->SetNote(text()); }
    static std::string Name(const TTeam* t) { return TeamName(t); }
    static std::string UnscoredNote(const TGame* g) { return zlv::UnscoredNote(g); }

private:
    TSosObjectList& FOList;
    TSosObjectList& FOGames;
    TSosObjectList& FOOList;
    TSosObjectList& FOOGames;
    double FRefDay;
};

} // namespace

// ---------------------------------------------------------------- TSosListGroup

TSosListGroup::TSosListGroup(TTeam* target, const TSosOptions* options)
    : TargetTeam(target), FOptions(options ? options : &SosOptions)
{
    // The back pointers let Fill start the deferred build.
    OList.FOwner = OGames.FOwner = OOList.FOwner = OOGames.FOwner = this;
}

TSosListGroup::~TSosListGroup()
{
    // Pending is cleared first so that Clear's Fill cannot start a build during destruction.
    FPending = false;
    OGames.Clear();
    OOGames.Clear();
    OList.Clear();
    OOList.Clear();
}

void TSosListGroup::GenerateAll(bool /*quickly*/)
{
    // quickly is ignored. The lists are emptied before FPending is set, so these Clear calls do
    // not build; a null target leaves nothing pending.
    FdoQuickly = false;
    FPending = false;
    OGames.Clear();
    OOGames.Clear();
    OList.Clear();
    OOList.Clear();
    FCollege = !FBS || FBS->DatafileType == dtCollege;
    FRefDate = RefDate();
    if (!TargetTeam)
        return;
    // The tallies are those ProcessGames leaves in OGames and OOGames.
    TSosTallies tallies;
    ComputeSosTallies(TargetTeam, *FOptions, tallies);
    OGames.Fwl = tallies.O;
    OOGames.Fwl = tallies.OO;
    FPendingTarget = TargetTeam;
    FPendingOptions = *FOptions;
    FPending = true;
}

void TSosListGroup::BuildLists()
{
    if (!FPending)
        return;
    // Pending is cleared before the lists are cleared, or each Clear's Fill would enter BuildLists
    // again.
    FPending = false;
    // As of the reference date of the generation, restored exactly afterwards.
    TRefDateGuard guard(FBS);
    if (FBS)
        FBS->RestoreRefDate(FRefDate);
    OGames.Clear();
    OOGames.Clear();
    OList.Clear();
    OOList.Clear();
    OList.Reserve(CAPOTEAMS);
    OGames.Reserve(CAPOGAMES);
    OOList.Reserve(CAPOOTEAMS);
    OOGames.Reserve(CAPOOGAMES);
    TFullEntries entries(OList, OGames, OOList, OOGames, FRefDate);
    TSosBuild<TFullEntries>(entries, FPendingTarget, FPendingOptions).Run();
    // The tallies from the built lists replace those that GenerateAll computed.
    OGames.ProcessGames(FCollege);
    OOGames.ProcessGames(FCollege);
}

void TSosListGroup::GenerateAll(bool quickly, double date)
{
    TRefDateGuard guard(FBS);
    if (FBS) {
        const double refDate = FBS->RefDate();
        // -1, or a date past the season's reference date, uses the reference date; the guard
        // restores the season's date afterwards.
        if (date == -1 || date > refDate)
            date = refDate;
        FBS->SetRefDate(date);
    }
    GenerateAll(quickly);
}

// While the lists are not built the tally is final: processing again would count nothing new.
TWeightedWinLossRecord& TSosListGroup::ORecord()
{
    // The tally is processed only when the lists are built and it holds no games.
    if (!FPending && OGames.WL().NumberOfGames() == 0)
        OGames.ProcessGames(FCollege);
    return OGames.WL();
}

TWeightedWinLossRecord& TSosListGroup::OORecord()
{
    if (!FPending && OOGames.WL().NumberOfGames() == 0)
        OOGames.ProcessGames(FCollege);
    return OOGames.WL();
}

double TSosListGroup::SosPerc()
{
    const TSosOptions& opt = *FOptions;
    // With both weights 0 the result is 0, and the tallies are not read.
    if (opt.OWeight() + opt.OOWeight() == 0)
        return 0;
    const TWeightedWinLossRecord& o = ORecord();
    const TWeightedWinLossRecord& oo = OORecord();
    return SosPercOf(opt, o, oo);
}

void TSosListGroup::WeedLists(int how)
{
    const bool future = FOptions->IncludeFutureOpps();
    // Game lists are weeded before team lists: freeing a game entry detaches it from its owner, so
    // an owner left with no children can then be removed.
    OGames.WeedList(how, future);
    OList.WeedList(how, future);
    OOGames.WeedList(how, future);
    OOList.WeedList(how, future);
}

} // namespace zlv
