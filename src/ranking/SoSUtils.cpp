#include "ranking/SoSUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "kpl/core/kplIniFile.h"
#include "kpl/core/kplLib.h"
#include "kpl/core/kplVCLUtils.h"
#include "season/Game.h"
#include "season/Season.h"
#include "season/Team.h"

namespace zlv {

TSosOptions SosOptions;

namespace {

const char* const SosSection = "SosSettings";

int ClampWeight(int v)
{
    return std::clamp(v, 0, 100);
}

std::string TeamName(const TTeam* t)
{
    return t ? t->Name() : std::string();
}

std::string UnscoredNote(const TGame* g)
{
    if (g->GameState() != gsOK)
        return std::string(GameStatesText[g->GameState()]);
    return "Needs scores";
}

// A game against no real opponent is nobody's game.
bool IsRealOpponent(const TTeam* t)
{
    return t && !t->IsNull();
}

// Restores the season's reference date exactly, however the scope ends.
class TRefDateGuard
{
public:
    explicit TRefDateGuard(TFBSeason* season)
        : FSeason(season), FSaved(season ? season->RefDate() : 0)
    {
    }
    ~TRefDateGuard()
    {
        if (FSeason)
            FSeason->RestoreRefDate(FSaved);
    }
    TRefDateGuard(const TRefDateGuard&) = delete;
    TRefDateGuard& operator=(const TRefDateGuard&) = delete;

private:
    TFBSeason* FSeason;
    double FSaved;
};

} // namespace

// ---------------------------------------------------------------- TSosOptions

#define ZLV_SOS_SETTER(Name, Field, Type)                                                          \
    void TSosOptions::Set##Name(Type v)                                                            \
    {                                                                                              \
        if (Field == v)                                                                            \
            return;                                                                                \
        Field = v;                                                                                 \
        Changed();                                                                                 \
    }

ZLV_SOS_SETTER(IncludeFutureOpps, FIncludeFutureOpps, bool)
ZLV_SOS_SETTER(IncludeCommonOppGames, FIncludeCommonOppGames, bool)
ZLV_SOS_SETTER(AllowMultipleOppOpps, FAllowMultipleOppOpps, bool)
ZLV_SOS_SETTER(AllowOppInOppOpps, FAllowOppInOppOpps, bool)
ZLV_SOS_SETTER(AllowOppGamesInOppOppGames, FAllowOppGamesInOppOppGames, bool)
ZLV_SOS_SETTER(UseWeightedWL, FUseWeightedWL, bool)
ZLV_SOS_SETTER(AllowRepeatOpps, FAllowRepeatOpps, bool)

#undef ZLV_SOS_SETTER

void TSosOptions::SetOWeight(int v)
{
    v = ClampWeight(v);
    if (FOWeight == v)
        return;
    FOWeight = v;
    Changed();
}

void TSosOptions::SetOOWeight(int v)
{
    v = ClampWeight(v);
    if (FOOWeight == v)
        return;
    FOOWeight = v;
    Changed();
}

void TSosOptions::Changed()
{
    if (FAutoUpdate && FOnAutoUpdate)
        FOnAutoUpdate(this);
}

void TSosOptions::SaveAutoUpdateState(bool newState)
{
    FSaveAutoUpdateState = FAutoUpdate;
    FAutoUpdate = newState;
}

void TSosOptions::RestoreAutoUpdateState()
{
    FAutoUpdate = FSaveAutoUpdateState;
}

void TSosOptions::LoadSettings(kpl::TIniFile& ini)
{
    FIncludeFutureOpps = ini.ReadBool(SosSection, "IncludeFutureOpps", false);
    FIncludeCommonOppGames = ini.ReadBool(SosSection, "IncludeCommonOppGames", false);
    FAllowMultipleOppOpps = ini.ReadBool(SosSection, "AllowMultipleOppOpps", false);
    FAllowOppInOppOpps = ini.ReadBool(SosSection, "AllowOppInOppOpps", false);
    FAllowOppGamesInOppOppGames = ini.ReadBool(SosSection, "AllowOppGamesInOppOppGames", false);
    FOWeight = ClampWeight(ini.ReadInteger(SosSection, "OWeight", 2));
    FOOWeight = ClampWeight(ini.ReadInteger(SosSection, "OOWeight", 1));
    FAutoUpdate = ini.ReadBool(SosSection, "AutoUpdate", false);
    FUseWeightedWL = ini.ReadBool(SosSection, "UseWeightedWL", false);
    FAllowRepeatOpps = ini.ReadBool(SosSection, "AllowRepeatOpps", false);
}

void TSosOptions::SaveSettings(kpl::TIniFile& ini) const
{
    ini.WriteBool(SosSection, "IncludeFutureOpps", FIncludeFutureOpps);
    ini.WriteBool(SosSection, "IncludeCommonOppGames", FIncludeCommonOppGames);
    ini.WriteBool(SosSection, "AllowMultipleOppOpps", FAllowMultipleOppOpps);
    ini.WriteBool(SosSection, "AllowOppInOppOpps", FAllowOppInOppOpps);
    ini.WriteBool(SosSection, "AllowOppGamesInOppOppGames", FAllowOppGamesInOppOppGames);
    ini.WriteInteger(SosSection, "OWeight", FOWeight);
    ini.WriteInteger(SosSection, "OOWeight", FOOWeight);
    ini.WriteBool(SosSection, "AutoUpdate", FAutoUpdate);
    ini.WriteBool(SosSection, "UseWeightedWL", FUseWeightedWL);
    ini.WriteBool(SosSection, "AllowRepeatOpps", FAllowRepeatOpps);
}

void TSosOptions::LoadSettings()
{
    auto ini = kpl::GetAppIniFile();
    if (ini)
        LoadSettings(*ini);
}

void TSosOptions::SaveSettings() const
{
    auto ini = kpl::GetAppIniFile();
    if (ini)
        SaveSettings(*ini);
}

// ---------------------------------------------------------------- TSosObject

TSosObject::TSosObject() = default;

TSosObject::~TSosObject()
{
    if (FParent)
        FParent->RemoveGameObject(this);
    for (TSosObject* child : FGameObjects)
        child->FParent = nullptr;
}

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
    if (std::find(FNote.begin(), FNote.end(), line) == FNote.end())
        FNote.push_back(line);
}

bool TSosObject::InPlay() const
{
    return DoUse() || Cond == TSosCondSet{sosNotYetPlayed};
}

TSosObject* TSosObject::GetGameObject(int i) const
{
    if (i < 0 || i >= NumberOfGameObjects())
        return nullptr;
    return FGameObjects[static_cast<size_t>(i)];
}

void TSosObject::AddGameObject(TSosObject* gameObject)
{
    if (!gameObject || gameObject == this)
        return;
    if (gameObject->FParent)
        gameObject->FParent->RemoveGameObject(gameObject);
    FGameObjects.push_back(gameObject);
    gameObject->FParent = this;
}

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
    std::fill(FHead.begin(), FHead.end(), -1);
    FNext.clear();
    FUsed = 0;
}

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
        FNext[static_cast<size_t>(FTail[i])] = pos;
    }
    FTail[i] = pos;
}

int TSosPtrIndex::First(const void* key) const
{
    if (FUsed == 0)
        return -1;
    return FHead[Slot(key)];
}

// ---------------------------------------------------------------- TSosObjectList

void TSosObjectList::Fill() const
{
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
    return ProcessGames(!FBS || FBS->DatafileType == dtCollege);
}

TWeightedWinLossRecord& TSosObjectList::ProcessGames(bool collegeData)
{
    Fill();
    Fwl.Clear();
    for (const auto& entry : FItems) {
        TSosObject& o = *entry;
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
    return Fwl;
}

void TSosObjectList::WeedList(int how, bool includeFutureOpps)
{
    Fill();
    if (how < 0 || how > 2)
        return;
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

// Entries of TSosListGroup: owned objects with notes, hung under their team entries.
struct TFullEntries
{
    using List = TSosObjectList;
    using Entry = TSosObject;
    using Owned = std::unique_ptr<TSosObject>;

    static Owned New(TTeam* focus, TGame* game, bool isGame)
    {
        auto e = std::make_unique<TSosObject>();
        e->Focus = focus;
        e->Game = game;
        e->SetIsGame(isGame);
        return e;
    }
    static Entry* Ptr(Owned& e) { return e.get(); }
    static Entry* Add(List& list, Owned&& e) { return list.Add(std::move(e)); }
    static void Hang(Entry* team, Entry* game) { team->AddGameObject(game); }
    template <class F> static void Note(Entry* e, F&& text) { e->SetNote(text()); }
};

// The four stages of a generation. A note's text is
// built only where entries keep notes.
template <class P> class TSosBuild
{
public:
    using List = typename P::List;
    using Entry = typename P::Entry;

    TSosBuild(List& oList, List& oGames, List& ooList, List& ooGames, TTeam* target,
              const TSosOptions& options, double refDate)
        : OList(oList), OGames(oGames), OOList(ooList), OOGames(ooGames), T(target), opt(options),
          FRefDate(refDate)
    {
    }

    void Run()
    {
        Stage1();
        Stage3();
        Stage4();
    }

private:
    bool IsPast(const TGame* game) const
    {
        return std::floor(FRefDate) >= std::floor(game->GameDate());
    }

    void Stage1();
    void Stage2(Entry* entry);
    void Stage3();
    void Stage4();

    List& OList;
    List& OGames;
    List& OOList;
    List& OOGames;
    TTeam* T;
    const TSosOptions& opt;
    double FRefDate;
};

template <class P> void TSosBuild<P>::Stage1()
{
    TTeam* t = T;
    for (TGame* g : t->Games()) {
        TTeam* o = g->MyOpponent(t);
        if (!IsRealOpponent(o))
            continue;
        auto owned = P::New(o, g, false);
        Entry* e = P::Ptr(owned);
        if (!g->HasScores()) {
            if (IsPast(g)) {
                P::Note(e, [&] { return UnscoredNote(g); });
                if (g->GameState() != gsOK) {
                    e->AddCond(sosEndOfTheRoad);
                    e->DoNotUse = true;
                }
            } else {
                e->AddCond(sosNotYetPlayed);
                P::Note(e, [] { return "Future opponent"; });
                if (!opt.IncludeFutureOpps())
                    e->DoNotUse = true;
            }
        }
        int idx;
        if (OList.TeamIsInList(o, idx, false)) {
            if (opt.AllowRepeatOpps()) {
                P::Note(e, [] { return "Repeat opponent"; });
            } else {
                e->DoNotUse = true;
                e->AddCond(sosEndOfTheRoad);
                P::Note(e, [] { return "Earlier opponent"; });
            }
        }
        Stage2(P::Add(OList, std::move(owned)));
    }
}

template <class P> void TSosBuild<P>::Stage2(Entry* entry)
{
    TTeam* t = T;
    TTeam* o = entry->Focus;
    for (TGame* g : o->Games()) {
        TTeam* x = g->MyOpponent(o);
        if (!IsRealOpponent(x))
            continue;
        auto owned = P::New(o, g, true);
        Entry* e = P::Ptr(owned);
        if (entry->HasCond(sosEndOfTheRoad)) {
            e->DoNotUse = true;
            e->AddCond(sosEndOfTheRoad);
            P::Note(e, [&] { return TeamName(o) + " is not used"; });
        }
        const bool scored = g->HasScores();
        if (entry->HasCond(sosNotYetPlayed)) {
            e->AddCond(sosNotYetPlayed);
            if (!opt.IncludeFutureOpps()) {
                e->DoNotUse = true;
                if (scored)
                    P::Note(e, [&] {
                        return "Waiting for " + TeamName(t) + " to play " + TeamName(o);
                    });
            }
        }
        if (!scored) {
            if (IsPast(g)) {
                P::Note(e, [&] { return UnscoredNote(g); });
                if (g->GameState() != gsOK) {
                    e->AddCond(sosEndOfTheRoad);
                    e->DoNotUse = true;
                }
            } else {
                e->AddCond(sosNotYetPlayed);
                P::Note(e, [] { return "Future game"; });
                if (!opt.IncludeFutureOpps())
                    e->DoNotUse = true;
            }
        }
        if (x == t) {
            P::Note(e, [&] { return "Game against the target, " + TeamName(t); });
            e->DoNotUse = true;
            e->AddCond(sosEndOfTheRoad);
            e->AddCond(sosIncludesTarget);
            e->AddCond(sosNeverAllowed);
        }
        int idx;
        if (OGames.GameIsInList(g, idx, 0, false)) {
            Entry* a = OGames.GetSosObject(idx);
            if (a->Focus == o) {
                P::Note(a, [] { return "Duplicate game"; });
                P::Note(e, [] { return "Duplicate game"; });
            } else if (a->InPlay() && e->InPlay()) {
                P::Note(a, [] { return "Game between common opponents"; });
                P::Note(e, [] { return "Game between common opponents"; });
                if (!opt.IncludeCommonOppGames()) {
                    a->DoNotUse = true;
                    e->DoNotUse = true;
                    a->AddCond(sosCommonOGame);
                    e->AddCond(sosCommonOGame);
                }
            }
        }
        P::Hang(entry, P::Add(OGames, std::move(owned)));
    }
}

template <class P> void TSosBuild<P>::Stage3()
{
    TTeam* t = T;
    for (int i = 0; i < OGames.Count(); ++i) {
        Entry* s = OGames.GetSosObject(i);
        if (s->HasCond(sosEndOfTheRoad))
            continue;
        TTeam* o = s->Focus;
        TGame* g = s->Game;
        TTeam* p = g->MyOpponent(o);
        if (!IsRealOpponent(p))
            continue;
        auto owned = P::New(p, g, false);
        Entry* e = P::Ptr(owned);
        if (s->HasCond(sosNotYetPlayed)) {
            e->AddCond(sosNotYetPlayed);
            if (!opt.IncludeFutureOpps())
                e->DoNotUse = true;
        }
        const bool past = IsPast(g);
        P::Note(e, [&] { return std::string(past ? "Played" : "Will play") + " " + TeamName(o); });
        if (g->HasScores()) {
            if (g->GameState() != gsOK)
                e->AddCond(sosEndOfTheRoad);
        } else if (past) {
            P::Note(e, [&] { return UnscoredNote(g); });
        } else {
            e->AddCond(sosNotYetPlayed);
            if (!opt.IncludeFutureOpps())
                e->DoNotUse = true;
        }
        if (p == t) {
            P::Note(e, [&] { return TeamName(t) + " is its own Opp Opp"; });
            e->DoNotUse = true;
            e->AddCond(sosEndOfTheRoad);
            e->AddCond(sosIncludesTarget);
            e->AddCond(sosNeverAllowed);
        }
        int idx;
        if (OList.TeamIsInList(p, idx, false)) {
            P::Note(e, [&] { return TeamName(p) + " is also an Opp"; });
            if (!opt.AllowOppInOppOpps()) {
                e->DoNotUse = true;
                e->AddCond(sosEndOfTheRoad);
            }
        }
        if (OOList.TeamIsInList(p, idx, true)) {
            Entry* b = OOList.GetSosObject(idx);
            P::Note(b, [] { return "Duplicate Opp Opp"; });
            P::Note(e, [] { return "Duplicate Opp Opp"; });
            if (e->InPlay() && !opt.AllowMultipleOppOpps() && b->InPlay()) {
                if (b->DoUse() || !e->DoUse()) {
                    e->DoNotUse = true;
                    e->AddCond(sosEndOfTheRoad);
                } else {
                    b->DoNotUse = true;
                    b->AddCond(sosEndOfTheRoad);
                }
            }
        }
        P::Add(OOList, std::move(owned));
    }
}

template <class P> void TSosBuild<P>::Stage4()
{
    TTeam* t = T;
    for (int i = 0; i < OOList.Count(); ++i) {
        Entry* q = OOList.GetSosObject(i);
        if (q->HasCond(sosEndOfTheRoad))
            continue;
        TTeam* p = q->Focus;
        const TTeam* o = q->Game ? q->Game->MyOpponent(p) : nullptr;
        for (TGame* g : p->Games()) {
            TTeam* r = g->MyOpponent(p);
            if (!IsRealOpponent(r))
                continue;
            auto owned = P::New(p, g, true);
            Entry* e = P::Ptr(owned);
            const bool scored = g->HasScores();
            if (q->HasCond(sosNotYetPlayed)) {
                e->AddCond(sosNotYetPlayed);
                if (!opt.IncludeFutureOpps()) {
                    e->DoNotUse = true;
                    if (scored)
                        P::Note(e, [&] {
                            return "Waiting for " + TeamName(p) + " to play " + TeamName(o);
                        });
                }
            }
            if (!scored) {
                if (IsPast(g)) {
                    P::Note(e, [&] { return UnscoredNote(g); });
                } else {
                    e->AddCond(sosNotYetPlayed);
                    P::Note(e, [] { return "Future game"; });
                    if (!opt.IncludeFutureOpps())
                        e->DoNotUse = true;
                }
            }
            if (r == t) {
                P::Note(e, [] { return "TargetTeam as OOO condition"; });
                e->DoNotUse = true;
                e->AddCond(sosEndOfTheRoad);
            }
            int idx;
            if (OGames.GameIsInList(g, idx, 0, true)) {
                P::Note(e, [] { return "This game appears in opponents' games"; });
                if (!opt.AllowOppGamesInOppOppGames()) {
                    e->DoNotUse = true;
                    e->AddCond(sosEndOfTheRoad);
                }
            }
            if (OOList.TeamIsInList(r, idx, true)) {
                P::Note(e, [&] {
                    return TeamName(p) + " and " + TeamName(r) + " are common opponent opponents";
                });
                if (!opt.IncludeCommonOppGames()) {
                    e->DoNotUse = true;
                    e->AddCond(sosCommonOOGame);
                }
            }
            P::Hang(q, P::Add(OOGames, std::move(owned)));
        }
    }
}

} // namespace

// ---------------------------------------------------------------- TSosListGroup

TSosListGroup::TSosListGroup(TTeam* target, const TSosOptions* options)
    : TargetTeam(target), FOptions(options ? options : &SosOptions)
{
    OList.FOwner = OGames.FOwner = OOList.FOwner = OOGames.FOwner = this;
}

TSosListGroup::~TSosListGroup()
{
    FPending = false;
    OGames.Clear();
    OOGames.Clear();
    OList.Clear();
    OOList.Clear();
}

void TSosListGroup::GenerateAll(bool /*quickly*/)
{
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
    TSosBuild<TFullEntries>(OList, OGames, OOList, OOGames, FPendingTarget, FPendingOptions,
                            FRefDate)
        .Run();
    OGames.ProcessGames(FCollege);
    OOGames.ProcessGames(FCollege);
}

void TSosListGroup::GenerateAll(bool quickly, double date)
{
    TRefDateGuard guard(FBS);
    if (FBS) {
        const double refDate = FBS->RefDate();
        if (date == -1 || date > refDate)
            date = refDate;
        FBS->SetRefDate(date);
    }
    GenerateAll(quickly);
}

// While the lists are not built the tally is final: processing again would count nothing new.
TWeightedWinLossRecord& TSosListGroup::ORecord()
{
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

double SosPercOf(const TSosOptions& opt, const TWeightedWinLossRecord& o,
                 const TWeightedWinLossRecord& oo)
{
    const int w = opt.OWeight() + opt.OOWeight();
    if (w == 0)
        return 0;
    const double oPct = opt.UseWeightedWL() ? o.WeightedPercentage() : o.Percentage();
    const double ooPct = opt.UseWeightedWL() ? oo.WeightedPercentage() : oo.Percentage();
    return (opt.OWeight() * oPct + opt.OOWeight() * ooPct) / w;
}

double TSosListGroup::SosPerc()
{
    const TSosOptions& opt = *FOptions;
    if (opt.OWeight() + opt.OOWeight() == 0)
        return 0;
    const TWeightedWinLossRecord& o = ORecord();
    const TWeightedWinLossRecord& oo = OORecord();
    return SosPercOf(opt, o, oo);
}

void TSosListGroup::WeedLists(int how)
{
    const bool future = FOptions->IncludeFutureOpps();
    OGames.WeedList(how, future);
    OList.WeedList(how, future);
    OOGames.WeedList(how, future);
    OOList.WeedList(how, future);
}

// ---------------------------------------------------------------- tallies only

unsigned SosCountingKey(const TSosOptions& opt)
{
    return (opt.IncludeFutureOpps() ? 1u : 0u) | (opt.IncludeCommonOppGames() ? 2u : 0u) |
           (opt.AllowMultipleOppOpps() ? 4u : 0u) | (opt.AllowOppInOppOpps() ? 8u : 0u) |
           (opt.AllowOppGamesInOppOppGames() ? 16u : 0u) | (opt.AllowRepeatOpps() ? 32u : 0u);
}

} // namespace zlv
