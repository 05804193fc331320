#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kpl/core/kplHeldSlot.h"
#include "season/WinLose.h"

namespace kpl {
class TIniFile;
}

namespace zlv {

class TGame;
class TSeasonIndex;
class TTeam;

// The user's strength-of-schedule options (settings section "SosSettings").
class TSosOptions
{
public:
    bool IncludeFutureOpps() const { return FIncludeFutureOpps; }
    bool IncludeCommonOppGames() const { return FIncludeCommonOppGames; }
    bool AllowMultipleOppOpps() const { return FAllowMultipleOppOpps; }
    bool AllowOppInOppOpps() const { return FAllowOppInOppOpps; }
    bool AllowOppGamesInOppOppGames() const { return FAllowOppGamesInOppOppGames; }
    int OWeight() const { return FOWeight; }
    int OOWeight() const { return FOOWeight; }
    bool AutoUpdate() const { return FAutoUpdate; }
    bool UseWeightedWL() const { return FUseWeightedWL; }
    bool AllowRepeatOpps() const { return FAllowRepeatOpps; }
    // The auto-update handler is held by the view that shows the options' effect.
    kpl::THeldSlot<void(TSosOptions*)>& OnAutoUpdate() { return FOnAutoUpdate; }
    const void* OnAutoUpdateHolder() const { return FOnAutoUpdate.Holder(); }

    // These act only when the value changes; they then call Changed. Weights are clamped
    // to 0..100.
    void SetIncludeFutureOpps(bool v);
    void SetIncludeCommonOppGames(bool v);
    void SetAllowMultipleOppOpps(bool v);
    void SetAllowOppInOppOpps(bool v);
    void SetAllowOppGamesInOppOppGames(bool v);
    void SetOWeight(int v);
    void SetOOWeight(int v);
    void SetUseWeightedWL(bool v);
    void SetAllowRepeatOpps(bool v);
    // Plain stores, no event.
    void SetAutoUpdate(bool v) { FAutoUpdate = v; }
    void SetOnAutoUpdate(std::function<void(TSosOptions*)> handler, const void* holder)
    {
        FOnAutoUpdate.Set(std::move(handler), holder);
    }
    void ReleaseOnAutoUpdate(const void* holder) { FOnAutoUpdate.Release(holder); }

    // Fires OnAutoUpdate when AutoUpdate is on and a handler is set.
    void Changed();
    void SaveAutoUpdateState(bool newState);
    void RestoreAutoUpdateState();

    void LoadSettings(kpl::TIniFile& ini);
    void SaveSettings(kpl::TIniFile& ini) const;
    // Every stored option back to its default, without an event.
    void ResetSettings();
    // Through the program's settings file.
    void LoadSettings();
    void SaveSettings() const;

private:
    struct TSetting;
    static const TSetting Settings[];

    bool FIncludeFutureOpps = false;
    bool FIncludeCommonOppGames = false;
    bool FAllowMultipleOppOpps = false;
    bool FAllowOppInOppOpps = false;
    bool FAllowOppGamesInOppOppGames = false;
    int FOWeight = 2;
    int FOOWeight = 1;
    bool FAutoUpdate = false;
    bool FUseWeightedWL = false;
    bool FAllowRepeatOpps = false;
    bool FSaveAutoUpdateState = false;
    kpl::THeldSlot<void(TSosOptions*)> FOnAutoUpdate;
};

// The process-wide options; the program loads them at start and saves them at exit.
extern TSosOptions SosOptions;

enum TSosCond
{
    sosNotYetPlayed,
    sosCommonOGame,
    sosIncludesTarget,
    sosCommonOOGame,
    sosEndOfTheRoad,
    sosNeverAllowed
};

// A set of TSosCond, one bit per value.
class TSosCondSet
{
public:
    TSosCondSet() = default;
    TSosCondSet(std::initializer_list<TSosCond> l)
    {
        for (auto c : l)
            Include(c);
    }
    void Include(TSosCond c) { FBits |= static_cast<uint8_t>(1u << c); }
    bool Contains(TSosCond c) const { return (FBits >> c) & 1u; }
    bool operator==(const TSosCondSet&) const = default;

private:
    uint8_t FBits = 0;
};

class TSosObjectList;
class TSosListGroup;

// Positions of list entries by a pointer key (a game or a focus team), in insertion order;
// an open-addressing table with the positions of one key chained, so that indexing an entry
// allocates nothing once the table has grown.
class TSosPtrIndex
{
public:
    void Clear();
    // Positions must be added in increasing order, each once.
    void Insert(const void* key, int pos);
    // The first position of the key, or -1; Next gives the following one of the same key.
    int First(const void* key) const;
    int Next(int pos) const { return FNext[static_cast<size_t>(pos)]; }

private:
    size_t Slot(const void* key) const;
    void Grow();

    std::vector<const void*> FKeys;
    std::vector<int> FHead; // -1: empty slot
    std::vector<int> FTail;
    std::vector<int> FNext;
    size_t FUsed = 0;
};

// One entry: an opponent, an opponent's game, an opponent's opponent or its game.
class TSosObject
{
public:
    TSosObject();
    ~TSosObject();
    TSosObject(const TSosObject&) = delete;
    TSosObject& operator=(const TSosObject&) = delete;

    bool IsGame() const { return FisGame; }
    void SetIsGame(bool v) { FisGame = v; }
    // The note lines as one trimmed text; setting appends a line when it is not blank and
    // not already present.
    std::string Note() const;
    void SetNote(const std::string& line);
    const std::vector<std::string>& NoteLines() const { return FNote; }

    void AddCond(TSosCond c) { Cond.Include(c); }
    bool HasCond(TSosCond c) const { return Cond.Contains(c); }
    bool DoUse() const { return !DoNotUse; }
    // Counts, or would count once played.
    bool InPlay() const;

    int NumberOfGameObjects() const { return static_cast<int>(FGameObjects.size()); }
    TSosObject* GetGameObject(int i) const;
    void AddGameObject(TSosObject* gameObject);

    TGame* Game = nullptr;
    TTeam* Focus = nullptr;
    TSosCondSet Cond;
    bool DoNotUse = false;
    TWeightedWinLossRecord WL;
    TWeightedWinLossRecord GroupWL;
    bool GameNotProcessed = false;

private:
    friend class TSosObjectList;
    friend class TSosListGroup;
    void RemoveGameObject(TSosObject* gameObject);

    bool FisGame = false;
    std::vector<std::string> FNote;
    TSosObject* FParent = nullptr; // the team entry this game entry hangs under
    std::vector<TSosObject*> FGameObjects;
};

// An owning list of entries with the tally of its counted games.
// A list of a TSosListGroup is filled on its first use (see TSosListGroup::GenerateAll).
class TSosObjectList
{
public:
    TSosObjectList() = default;
    int Count() const
    {
        Fill();
        return static_cast<int>(FItems.size());
    }
    TSosObject* GetSosObject(int i) const;
    TSosObject* Add(std::unique_ptr<TSosObject> item);
    void Clear();
    void Reserve(size_t n)
    {
        Fill();
        FItems.reserve(n);
    }
    // Removes and frees entry i; a game entry leaves its team entry.
    void Delete(int i);

    bool GameIsInList(const TGame* game, int& index, int startIndex, bool mustBeInPlay) const;
    bool TeamIsInList(const TTeam* team, int& index, bool mustBeInPlay) const;
    int UseCount() const;
    int NumberNotProcessed() const;

    TWeightedWinLossRecord& WL() { return Fwl; }
    const TWeightedWinLossRecord& WL() const { return Fwl; }

    // Tallies the counted, scored games (own-ranking rule) and gives every entry a copy of
    // the running tally.
    TWeightedWinLossRecord& ProcessGames(bool collegeData);
    TWeightedWinLossRecord& ProcessGames();
    // Prunes for display: 0 entries that do not count, 1 entries not in play, 2 entries in
    // play that do not count. Entries with game entries under them stay.
    void WeedList(int how, bool includeFutureOpps);

private:
    friend class TSosListGroup;
    // Builds the entries of the owning group when it has not yet.
    void Fill() const;

    TSosListGroup* FOwner = nullptr;
    std::vector<std::unique_ptr<TSosObject>> FItems;
    TWeightedWinLossRecord Fwl;
    // Positions of the entries by game and by focus team, for the repeat searches; each is
    // built on its first search and then kept up to date, and dropped by Delete.
    mutable TSosPtrIndex FByGame;
    mutable TSosPtrIndex FByTeam;
    mutable bool FGameIndexed = false;
    mutable bool FTeamIndexed = false;
};

// The strength-of-schedule computation for one team.
class TSosListGroup
{
public:
    // Options default to the process-wide SosOptions.
    explicit TSosListGroup(TTeam* target, const TSosOptions* options = nullptr);
    ~TSosListGroup();
    TSosListGroup(const TSosListGroup&) = delete;
    TSosListGroup& operator=(const TSosListGroup&) = delete;

    // Computes the two tallies at once; the four lists are built, with their notes, on the
    // first use of any of them, from the games as of the reference date of this call (the
    // games must not change in between for the lists to match the tallies).
    void GenerateAll(bool quickly = false);
    // As of `date` (-1 or later than the reference date: the reference date); the season's
    // reference date is restored however the computation ends.
    void GenerateAll(bool quickly, double date);

    TWeightedWinLossRecord& ORecord();
    TWeightedWinLossRecord& OORecord();
    double SosPerc();
    void WeedLists(int how);

    const TSosOptions& Options() const { return *FOptions; }

    TTeam* TargetTeam;
    TSosObjectList OList;
    TSosObjectList OGames;
    TSosObjectList OOList;
    TSosObjectList OOGames;

private:
    friend class TSosObjectList;
    // Builds the lists of the last generation if they are not built yet.
    void BuildLists();

    const TSosOptions* FOptions;
    // What the lists are built from.
    bool FPending = false;
    TTeam* FPendingTarget = nullptr;
    TSosOptions FPendingOptions;
    double FRefDate = 0;
    bool FCollege = true;
    bool FdoQuickly = false;
};

// The two tallies of a generation, O (the opponents' counted games) and OO (the opponents'
// opponents' counted games), exactly as GenerateAll and ProcessGames leave them in OGames and
// OOGames, computed without building entries, notes or running records.
struct TSosTallies
{
    TWeightedWinLossRecord O;
    TWeightedWinLossRecord OO;
};
// As of the current season's reference date; a team not in the current season (or no season)
// gives empty tallies.
void ComputeSosTallies(TTeam* target, const TSosOptions& options, TSosTallies& result);
// Of the team numbered `target` in the index (-1: none), as of the index's reference date.
void ComputeSosTallies(const TSeasonIndex& index, int target, const TSosOptions& options,
                       TSosTallies& result);

// The options that change which games are counted (not the weights); equal keys give equal
// tallies on the same games and reference date.
unsigned SosCountingKey(const TSosOptions& options);
// The strength of schedule of the two tallies with the weights of `options`.
double SosPercOf(const TSosOptions& options, const TWeightedWinLossRecord& o,
                 const TWeightedWinLossRecord& oo);

constexpr int CAPOTEAMS = 20;
constexpr int CAPOGAMES = 200;
constexpr int CAPOOTEAMS = 200;
constexpr int CAPOOGAMES = 1500;

} // namespace zlv
