#include "ranking/SoSUtils.h"

#include <algorithm>
#include <cmath>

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
    for (size_t i = 0; i < FNote.size(); ++i)
        text += (i ? "\n" : "") + FNote[i];
    return kpl::Trim(text);
}

void TSosObject::SetNote(const std::string& line)
{
    if (kpl::Trim(line).empty())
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

// ---------------------------------------------------------------- TSosObjectList

TSosObject* TSosObjectList::GetSosObject(int i) const
{
    if (i < 0 || i >= Count())
        return nullptr;
    return FItems[static_cast<size_t>(i)].get();
}

TSosObject* TSosObjectList::Add(std::unique_ptr<TSosObject> item)
{
    TSosObject* p = item.get();
    const int index = Count();
    FItems.push_back(std::move(item));
    if (!FIndexStale) {
        FByGame[p->Game].push_back(index);
        FByTeam[p->Focus].push_back(index);
    }
    return p;
}

void TSosObjectList::Clear()
{
    // Game entries may hang under entries of this list; free from the end.
    while (!FItems.empty())
        FItems.pop_back();
    Fwl.Clear();
    FByGame.clear();
    FByTeam.clear();
    FIndexStale = false;
}

void TSosObjectList::Delete(int i)
{
    if (i < 0 || i >= Count())
        return;
    FItems.erase(FItems.begin() + i);
    FIndexStale = true;
}

void TSosObjectList::RebuildIndex() const
{
    if (!FIndexStale)
        return;
    FByGame.clear();
    FByTeam.clear();
    for (int i = 0; i < Count(); ++i) {
        const TSosObject* o = FItems[static_cast<size_t>(i)].get();
        FByGame[o->Game].push_back(i);
        FByTeam[o->Focus].push_back(i);
    }
    FIndexStale = false;
}

bool TSosObjectList::GameIsInList(const TGame* game, int& index, int startIndex,
                                  bool mustBeInPlay) const
{
    index = -1;
    RebuildIndex();
    auto it = FByGame.find(game);
    if (it == FByGame.end())
        return false;
    for (int i : it->second) {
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
    index = -1;
    RebuildIndex();
    auto it = FByTeam.find(team);
    if (it == FByTeam.end())
        return false;
    for (int i : it->second) {
        if (mustBeInPlay && !FItems[static_cast<size_t>(i)]->InPlay())
            continue;
        index = i;
        return true;
    }
    return false;
}

int TSosObjectList::UseCount() const
{
    int n = 0;
    for (const auto& o : FItems)
        if (o->DoUse())
            ++n;
    return n;
}

int TSosObjectList::NumberNotProcessed() const
{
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
        o.WL.AssignRecord(Fwl);
    }
    return Fwl;
}

void TSosObjectList::WeedList(int how, bool includeFutureOpps)
{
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

// ---------------------------------------------------------------- TSosListGroup

TSosListGroup::TSosListGroup(TTeam* target, const TSosOptions* options)
    : TargetTeam(target), FOptions(options ? options : &SosOptions)
{
}

TSosListGroup::~TSosListGroup()
{
    OGames.Clear();
    OOGames.Clear();
    OList.Clear();
    OOList.Clear();
}

bool TSosListGroup::IsPast(const TGame* game) const
{
    return std::floor(FRefDate) >= std::floor(game->GameDate());
}

std::unique_ptr<TSosObject> TSosListGroup::NewEntry(TTeam* focus, TGame* game, bool isGame) const
{
    auto e = std::make_unique<TSosObject>();
    e->Focus = focus;
    e->Game = game;
    e->SetIsGame(isGame);
    return e;
}

void TSosListGroup::GenerateAll(bool quickly)
{
    FdoQuickly = false;
    OGames.Clear();
    OOGames.Clear();
    OList.Clear();
    OOList.Clear();
    OList.Reserve(CAPOTEAMS);
    OGames.Reserve(CAPOGAMES);
    OOList.Reserve(CAPOOTEAMS);
    OOGames.Reserve(CAPOOGAMES);
    FCollege = !FBS || FBS->DatafileType == dtCollege;
    FRefDate = RefDate();
    if (!TargetTeam)
        return;
    Stage1();
    Stage3();
    Stage4();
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

void TSosListGroup::Stage1()
{
    const TSosOptions& opt = *FOptions;
    TTeam* t = TargetTeam;
    for (TGame* g : t->Games()) {
        TTeam* o = g->MyOpponent(t);
        if (!IsRealOpponent(o))
            continue;
        auto e = NewEntry(o, g, false);
        if (!g->HasScores()) {
            if (IsPast(g)) {
                e->SetNote(UnscoredNote(g));
                if (g->GameState() != gsOK) {
                    e->AddCond(sosEndOfTheRoad);
                    e->DoNotUse = true;
                }
            } else {
                e->AddCond(sosNotYetPlayed);
                e->SetNote("Future opponent");
                if (!opt.IncludeFutureOpps())
                    e->DoNotUse = true;
            }
        }
        int idx;
        if (OList.TeamIsInList(o, idx, false)) {
            if (opt.AllowRepeatOpps()) {
                e->SetNote("Repeat opponent");
            } else {
                e->DoNotUse = true;
                e->AddCond(sosEndOfTheRoad);
                e->SetNote("Earlier opponent");
            }
        }
        Stage2(OList.Add(std::move(e)));
    }
}

void TSosListGroup::Stage2(TSosObject* entry)
{
    const TSosOptions& opt = *FOptions;
    TTeam* t = TargetTeam;
    TTeam* o = entry->Focus;
    for (TGame* g : o->Games()) {
        TTeam* x = g->MyOpponent(o);
        if (!IsRealOpponent(x))
            continue;
        auto e = NewEntry(o, g, true);
        if (entry->HasCond(sosEndOfTheRoad)) {
            e->DoNotUse = true;
            e->AddCond(sosEndOfTheRoad);
            e->SetNote(TeamName(o) + " is not used");
        }
        if (entry->HasCond(sosNotYetPlayed)) {
            e->AddCond(sosNotYetPlayed);
            if (!opt.IncludeFutureOpps()) {
                e->DoNotUse = true;
                if (g->HasScores())
                    e->SetNote("Waiting for " + TeamName(t) + " to play " + TeamName(o));
            }
        }
        if (!g->HasScores()) {
            if (IsPast(g)) {
                e->SetNote(UnscoredNote(g));
                if (g->GameState() != gsOK) {
                    e->AddCond(sosEndOfTheRoad);
                    e->DoNotUse = true;
                }
            } else {
                e->AddCond(sosNotYetPlayed);
                e->SetNote("Future game");
                if (!opt.IncludeFutureOpps())
                    e->DoNotUse = true;
            }
        }
        if (x == t) {
            e->SetNote("Game against the target, " + TeamName(t));
            e->DoNotUse = true;
            e->AddCond(sosEndOfTheRoad);
            e->AddCond(sosIncludesTarget);
            e->AddCond(sosNeverAllowed);
        }
        int idx;
        if (OGames.GameIsInList(g, idx, 0, false)) {
            TSosObject* a = OGames.GetSosObject(idx);
            if (a->Focus == o) {
                a->SetNote("Duplicate game");
                e->SetNote("Duplicate game");
            } else if (a->InPlay() && e->InPlay()) {
                a->SetNote("Game between common opponents");
                e->SetNote("Game between common opponents");
                if (!opt.IncludeCommonOppGames()) {
                    a->DoNotUse = true;
                    e->DoNotUse = true;
                    a->AddCond(sosCommonOGame);
                    e->AddCond(sosCommonOGame);
                }
            }
        }
        entry->AddGameObject(OGames.Add(std::move(e)));
    }
}

void TSosListGroup::Stage3()
{
    const TSosOptions& opt = *FOptions;
    TTeam* t = TargetTeam;
    for (int i = 0; i < OGames.Count(); ++i) {
        TSosObject* s = OGames.GetSosObject(i);
        if (s->HasCond(sosEndOfTheRoad))
            continue;
        TTeam* o = s->Focus;
        TGame* g = s->Game;
        TTeam* p = g->MyOpponent(o);
        if (!IsRealOpponent(p))
            continue;
        auto e = NewEntry(p, g, false);
        if (s->HasCond(sosNotYetPlayed)) {
            e->AddCond(sosNotYetPlayed);
            if (!opt.IncludeFutureOpps())
                e->DoNotUse = true;
        }
        e->SetNote(std::string(IsPast(g) ? "Played" : "Will play") + " " + TeamName(o));
        if (g->HasScores()) {
            if (g->GameState() != gsOK)
                e->AddCond(sosEndOfTheRoad);
        } else if (IsPast(g)) {
            e->SetNote(UnscoredNote(g));
        } else {
            e->AddCond(sosNotYetPlayed);
            if (!opt.IncludeFutureOpps())
                e->DoNotUse = true;
        }
        if (p == t) {
            e->SetNote(TeamName(t) + " is its own Opp Opp");
            e->DoNotUse = true;
            e->AddCond(sosEndOfTheRoad);
            e->AddCond(sosIncludesTarget);
            e->AddCond(sosNeverAllowed);
        }
        int idx;
        if (OList.TeamIsInList(p, idx, false)) {
            e->SetNote(TeamName(p) + " is also an Opp");
            if (!opt.AllowOppInOppOpps()) {
                e->DoNotUse = true;
                e->AddCond(sosEndOfTheRoad);
            }
        }
        if (OOList.TeamIsInList(p, idx, true)) {
            TSosObject* b = OOList.GetSosObject(idx);
            b->SetNote("Duplicate Opp Opp");
            e->SetNote("Duplicate Opp Opp");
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
        OOList.Add(std::move(e));
    }
}

void TSosListGroup::Stage4()
{
    const TSosOptions& opt = *FOptions;
    TTeam* t = TargetTeam;
    for (int i = 0; i < OOList.Count(); ++i) {
        TSosObject* q = OOList.GetSosObject(i);
        if (q->HasCond(sosEndOfTheRoad))
            continue;
        TTeam* p = q->Focus;
        const TTeam* o = q->Game ? q->Game->MyOpponent(p) : nullptr;
        for (TGame* g : p->Games()) {
            TTeam* r = g->MyOpponent(p);
            if (!IsRealOpponent(r))
                continue;
            auto e = NewEntry(p, g, true);
            if (q->HasCond(sosNotYetPlayed)) {
                e->AddCond(sosNotYetPlayed);
                if (!opt.IncludeFutureOpps()) {
                    e->DoNotUse = true;
                    if (g->HasScores())
                        e->SetNote("Waiting for " + TeamName(p) + " to play " + TeamName(o));
                }
            }
            if (!g->HasScores()) {
                if (IsPast(g)) {
                    e->SetNote(UnscoredNote(g));
                } else {
                    e->AddCond(sosNotYetPlayed);
                    e->SetNote("Future game");
                    if (!opt.IncludeFutureOpps())
                        e->DoNotUse = true;
                }
            }
            if (r == t) {
                e->SetNote("TargetTeam as OOO condition");
                e->DoNotUse = true;
                e->AddCond(sosEndOfTheRoad);
            }
            int idx;
            if (OGames.GameIsInList(g, idx, 0, true)) {
                e->SetNote("This game appears in opponents' games");
                if (!opt.AllowOppGamesInOppOppGames()) {
                    e->DoNotUse = true;
                    e->AddCond(sosEndOfTheRoad);
                }
            }
            if (OOList.TeamIsInList(r, idx, true)) {
                e->SetNote(TeamName(p) + " and " + TeamName(r) + " are common opponent opponents");
                if (!opt.IncludeCommonOppGames()) {
                    e->DoNotUse = true;
                    e->AddCond(sosCommonOOGame);
                }
            }
            q->AddGameObject(OOGames.Add(std::move(e)));
        }
    }
}

TWeightedWinLossRecord& TSosListGroup::ORecord()
{
    if (OGames.WL().NumberOfGames() == 0)
        OGames.ProcessGames(FCollege);
    return OGames.WL();
}

TWeightedWinLossRecord& TSosListGroup::OORecord()
{
    if (OOGames.WL().NumberOfGames() == 0)
        OOGames.ProcessGames(FCollege);
    return OOGames.WL();
}

double TSosListGroup::SosPerc()
{
    const TSosOptions& opt = *FOptions;
    const int w = opt.OWeight() + opt.OOWeight();
    if (w == 0)
        return 0;
    const TWeightedWinLossRecord& o = ORecord();
    const double oPct = opt.UseWeightedWL() ? o.WeightedPercentage() : o.Percentage();
    const TWeightedWinLossRecord& oo = OORecord();
    const double ooPct = opt.UseWeightedWL() ? oo.WeightedPercentage() : oo.Percentage();
    return (opt.OWeight() * oPct + opt.OOWeight() * ooPct) / w;
}

void TSosListGroup::WeedLists(int how)
{
    const bool future = FOptions->IncludeFutureOpps();
    OGames.WeedList(how, future);
    OList.WeedList(how, future);
    OOGames.WeedList(how, future);
    OOList.WeedList(how, future);
}

} // namespace zlv
