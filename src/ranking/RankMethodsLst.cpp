/*
 * Holds every rank method in a tree of groups and combines the used ones into the final ranking.
 * The constructor builds groups and methods from the catalogue, hooks each method's change event
 * to RankMethodChanged and listens for a season or team going away. Initialize links a season's
 * eligible primary-level teams to every method, then sets exclusions, the selection and the weight
 * shares. DoRanking selects the methods with weight above 0, generates their rankings and adds
 * weight × points and weight × rank per team into the final list, divided by the sum of weights.
 */
#include "ranking/RankMethodsLst.h"

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplLib.h"
#include "ranking/RankCatalogue.h"
#include "ranking/RankMethods.h"
#include "ranking/SoSUtils.h"
#include "season/Poll.h"
#include "season/Preferences.h"
#include "season/RankedTeamBlock.h"
#include "season/Season.h"
#include "season/Team.h"
#include "season/TeamUtils.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zlv {

namespace {

// x rounded to two decimals, half away from zero on the binary value, in extended precision.
double RoundTo2(double x)
{
    const long double f = 0.01;
    const long double q = static_cast<long double>(x) / f;
    // Example: 1.234 gives q 123.4, trunc(123.9) is 123, so the result is 1.23; -1.006 gives
    // -100.6, trunc(-101.1) is -101, so the result is -1.01.
    const long double t = x >= 0 ? std::trunc(q + 0.5L) : std::trunc(q - 0.5L);
    return static_cast<double>(t * f);
}

std::unique_ptr<TRankMethod> MakeMethod(TRankMethodKind kind)
{
    switch (kind) {
    case TRankMethodKind::WinLoss:
        return std::make_unique<TRankWinLossRecord>();
    case TRankMethodKind::Weighted:
        return std::make_unique<TIAWeightedWinLossRecord>();
    case TRankMethodKind::Sos:
        return std::make_unique<TRankZLVSosWinPerc>();
    case TRankMethodKind::Opponents:
        return std::make_unique<TRankZLVOpponentsPrec>();
    case TRankMethodKind::OpponentsOpponents:
        return std::make_unique<TRankZLVOpponentsOpponentsPrec>();
    case TRankMethodKind::WinStreak:
        return std::make_unique<TRankWinStreak>();
    case TRankMethodKind::VoterPoll:
        return std::make_unique<TRankVoterPolls>();
    }
    // An unmatched kind gets the base method, whose AssignRankValues does nothing, so each of its
    // teams keeps Data 0.
    return std::make_unique<TRankMethod>();
}

TPollTypeSet CatalogueSet(TCatPoll poll)
{
    switch (poll) {
    case TCatPoll::AP:
        return TPollTypeSet{ptAP};
    case TCatPoll::Coaches:
        return TPollTypeSet{ptCoaches};
    case TCatPoll::Harris:
        return TPollTypeSet{ptHarris};
    default:
        // Other catalogue polls give an empty set, which makes EffectivePollSet fall back to the
        // season's voter polls.
        return TPollTypeSet();
    }
}

} // namespace

// ---- TRankMethodsListBase ----

TRankMethod* TRankMethodsListBase::MethodWithMIdx(int idx) const
{
    for (TRankMethod* m : *this)
        if (m->MIdx() == idx)
            return m;
    return nullptr;
}

void TRankMethodsListBase::SortByWeight()
{
    Sort(CompareRankMethodWeight);
}

void TRankMethodsListBase::SortByIndexes()
{
    Sort(CompareRankMethodIndexes);
}

void TRankMethodsListBase::SetAllWeights(int value)
{
    for (TRankMethod* m : *this)
        m->SetWeight(value);
}

void TRankMethodsListBase::SetAllMovs(int value)
{
    for (TRankMethod* m : *this)
        m->SetMovLimit(value);
}

void TRankMethodsListBase::SetAllPollLimits(int value)
{
    for (TRankMethod* m : *this)
        m->SetPollLimit(value);
}

int TRankMethodsListBase::SumOfWeights() const
{
    int sum = 0;
    for (const TRankMethod* m : *this)
        sum += m->GetWeight();
    return sum;
}

void TRankMethodsListBase::ClearAllRankedLists()
{
    for (TRankMethod* m : *this)
        m->ClearRankedList();
}

void TRankMethodsListBase::GetWeightStats(int& min, int& max, double& avg) const
{
    // An empty list gives zeros. Otherwise min and max start at the opposite bounds and use
    // effective weights, so an excluded method counts as 0.
    if (Empty()) {
        min = 0;
        max = 0;
        avg = 0;
        return;
    }
    min = RankMethodsMaxWeight;
    max = RankMethodsMinWeight;
    for (const TRankMethod* m : *this) {
        const int w = m->GetWeight();
        if (w < min)
            min = w;
        if (w > max)
            max = w;
    }
    avg = static_cast<double>(SumOfWeights()) / Count();
}

// ---- TRankMethodsGroup ----

TRankMethodsGroup::TRankMethodsGroup(bool ownsObjects) : TRankMethodsListBase(ownsObjects) {}

TRankMethodsGroup::~TRankMethodsGroup() = default;

int TRankMethodsGroup::Add(TRankMethod* method)
{
    AddItem(method);
    const int index = Count() - 1;
    // Each ancestor's Add repeats this step, so every method also sits in the root list; the
    // returned index is the one in this group.
    if (FParent)
        FParent->Add(method);
    return index;
}

TRankMethodsGroup* TRankMethodsGroup::AddSubGroup()
{
    auto group = std::make_unique<TRankMethodsGroup>(false);
    group->FParent = this;
    group->FLevel = FLevel + 1;
    FSubGroups.push_back(std::move(group));
    return FSubGroups.back().get();
}

TRankMethodsGroup* TRankMethodsGroup::GetSubGroups(int i) const
{
    if (i < 0 || i >= NumberOfSubGroups())
        return nullptr;
    return FSubGroups[static_cast<std::size_t>(i)].get();
}

std::string TRankMethodsGroup::GetRecursiveTitle() const
{
    if (FParent == nullptr)
        return "";
    // Example: a child of the root titled "X" gives " | X", trimmed to "| X", and the leading "| "
    // is cut to leave "X"; its child "Y" gives "X | Y".
    std::string t = kpl::Trim(FParent->GetRecursiveTitle() + " | " + FTitle);
    if (t.rfind("| ", 0) == 0)
        t.erase(0, 2);
    return t;
}

// ---- TRankMethodsList ----

TRankMethodsList::TRankMethodsList(TSosOptions* sosOptions, TPreferences* prefs)
    : TRankMethodsGroup(true), FPoll(std::make_unique<TPoll>(false)), FSosOptions(sosOptions),
      FPrefs(prefs)
{
    if (FSosOptions == nullptr)
        FSosOptions = &SosOptions;
    FPoll->SetName("Final Ranking");
    FPoll->SetPollType(ptZLV);
    FZlvRankedList = FPoll->AddRankedList(-1);
    CreateRankMethodObjects();
    SortByIndexes();

    TSeasonListener listener;
    listener.SeasonGoingAway = [this](TFBSeason& season) { SeasonGoingAway(&season); };
    listener.TeamGoingAway = [this](TTeam& team) { TeamBeingDeleted(&team); };
    FSeasonListener = std::make_unique<TSeasonListenerGuard>(std::move(listener));
}

TRankMethodsList::~TRankMethodsList()
{
    FSeasonListener.reset();
    FSelectedMethodsList.Clear();
    FSosMethodsList.Clear();
    FMajorMethodsList.Clear();
    ClearSubGroups();
}

void TRankMethodsList::CreateRankMethodObjects()
{
    SetTitle("Football Ranking");
    TRankMethodsGroup* groups[RankCatalogueGroupCount] = {};
    for (int g = 0; g < RankCatalogueGroupCount; ++g) {
        const TRankCatalogueGroup& def = RankCatalogueGroups[g];
        // A group's parent must come earlier in the catalogue, since groups[def.Parent] is read
        // when the group is created; a negative parent hangs the group on the root.
        TRankMethodsGroup* parent = def.Parent < 0 ? this : groups[def.Parent];
        groups[g] = parent->AddSubGroup();
        groups[g]->SetTitle(def.Title);
    }
    FMajorGroup = groups[RankCatalogueMajorGroup];
    FFBSGroup = groups[RankCatalogueWeightedGroup];

    for (const TRankCatalogueEntry& e : RankCatalogue) {
        std::unique_ptr<TRankMethod> m = MakeMethod(e.Kind);
        m->SetMIdx(e.MIdx);
        m->SetDisplayName(e.DisplayName);
        m->SetName(e.Name);
        m->SetShortName(e.ShortName);
        m->SetRMType(e.RMType);
        m->SetOppType(e.OppType);
        // Flag letters: 'G' sets the game-date option, 'M' turns on the margin limit and 'P' the
        // poll limit.
        const std::string flags = e.Flags;
        m->SetAtGameDate(flags.find('G') != std::string::npos);
        m->SetUsesMovLimit(flags.find('M') != std::string::npos);
        m->SetUsersPollLimit(flags.find('P') != std::string::npos);
        if (e.Poll != TCatPoll::None) {
            m->SetPollSet(CatalogueSet(e.Poll));
            if (e.ExcludedPro)
                m->SetExcludedDatatypes(TDatafileTypeSet{dtPro});
        }
        // The method is released to the group tree, whose root was built owning its methods; the
        // major and SoS lists get the same pointer.
        TRankMethod* raw = m.release();
        AddRankMethod(raw, groups[e.Group]);
        if (e.Major)
            FMajorMethodsList.AddItem(raw);
        if (e.Sos)
            FSosMethodsList.AddItem(raw);
    }
}

void TRankMethodsList::AddRankMethod(TRankMethod* method, TRankMethodsGroup* group)
{
    group->Add(method);
    method->SetOnEventForList(
        [this](TRankMethod* sender, TRMEvent event) { RankMethodChanged(sender, event); });
}

bool TRankMethodsList::BuildSelectedMethodsList()
{
    FSelectedMethodsList.Clear();
    for (TRankMethod* m : *this)
        if (m->IsUsed())
            FSelectedMethodsList.AddItem(m);
    return !FSelectedMethodsList.Empty();
}

TRankedList* TRankMethodsList::GetSelectedMethodList(int i) const
{
    TRankMethod* m = GetSelectedMethod(i);
    return m ? m->RankedList() : nullptr;
}

bool TRankMethodsList::IsSosMethod(const TRankMethod* method) const
{
    return FSosMethodsList.Contains(method);
}

void TRankMethodsList::RelinkMethods()
{
    for (TRankMethod* m : *this) {
        m->AssignTeamList(&FDiv1, FSeason, FSosOptions);
        m->SetExclude();
    }
}

void TRankMethodsList::LinkRankedListsToTeamListAndSetExcludes()
{
    RelinkMethods();
}

void TRankMethodsList::Initialize(TFBSeason* season)
{
    FZlvRankedList->ClearEntries();
    FSeason = season;
    FDiv1.clear();
    if (season != nullptr) {
        TTeamList teams(false);
        season->GetTeamsAtPrimaryLevel(teams);
        FDiv1 = teams.ItemsVector();
        // Walks backwards, so erasing an ineligible team leaves the indexes still to visit in
        // place.
        for (int i = static_cast<int>(FDiv1.size()) - 1; i >= 0; --i)
            if (FDiv1[static_cast<std::size_t>(i)]->NotEligibleForZLVRanking())
                FDiv1.erase(FDiv1.begin() + i);
    }
    LinkRankedListsToTeamListAndSetExcludes();
    // Exclusions follow the season: the selection and the shares must follow them.
    BuildSelectedMethodsList();
    AssignRankMethodsWeightPerc();
}

void TRankMethodsList::Initialize()
{
    Initialize(FBS);
}

void TRankMethodsList::ClearTeams()
{
    FDiv1.clear();
    FZlvRankedList->ClearEntries();
    RelinkMethods();
}

void TRankMethodsList::Invalidate()
{
    if (!FDiv1.empty())
        ClearTeams();
}

void TRankMethodsList::SeasonGoingAway(const TFBSeason* season)
{
    if (season == nullptr || season != FSeason)
        return;
    FDiv1.clear();
    FZlvRankedList->ClearEntries();
    FSeason = nullptr;
    for (TRankMethod* m : *this)
        m->AssignTeamList(nullptr, nullptr, FSosOptions);
}

void TRankMethodsList::TeamBeingDeleted(const TTeam* team)
{
    // A team among those ranked empties everything and relinks; a team only in the final list
    // empties just that list.
    for (const TTeam* t : FDiv1) {
        if (t == team) {
            ClearTeams();
            return;
        }
    }
    if (FZlvRankedList->GetThisRankedTeam(team) != nullptr)
        FZlvRankedList->ClearEntries();
}

bool TRankMethodsList::DoRanking()
{
    FProgressNum = 0;
    bool result = false;
    if (!BuildSelectedMethodsList()) {
        FZlvRankedList->ClearEntries();
    } else {
        auto cursor = kpl::TempCursor();
        // One progress step per selected method and two for the final list: adding the entries,
        // then ranking them.
        FProgressNum = NumberOfSelectedMethods() + 2;
        UpdateProgress(0);
        if (FDoSortByWeight)
            FSelectedMethodsList.SortByWeight();
        else
            FSelectedMethodsList.SortByIndexes();
        try {
            // With kept rankings each method's list stays filled after the run; otherwise each
            // list is generated, summed and emptied in turn.
            if (FKeepMethodRankings) {
                CreateMethodRankings();
                CreateZlvRanking();
            } else {
                CreateZlvRankingMethodByMethod();
            }
            result = true;
        } catch (const std::exception&) {
            // A failed run leaves no half-made ranking behind.
            ClearAllRankedLists();
            FZlvRankedList->ClearEntries();
            Invalidate();
            result = false;
        }
    }
    // Fires on success, on failure and on an empty selection alike; the progress then returns to
    // 0.
    FOnDoRanking(this);
    UpdateProgress(0);
    return result;
}

void TRankMethodsList::CreateMethodRankings()
{
    if (FDiv1.empty())
        Initialize(FSeason ? FSeason : FBS);
    const int n = NumberOfSelectedMethods();
    for (int i = 0; i < n; ++i) {
        GetSelectedMethod(i)->GenerateRanking(true);
        UpdateProgress(i + 1);
    }
}

// Each team's sums of the methods' weighted points and ranks, method by method: each list
// read in one pass, each team's sums adding the methods in their order.
class TRankMethodsList::TZlvSums
{
public:
    explicit TZlvSums(const std::vector<TTeam*>& teams)
        : Data(teams.size(), 0.0), RankSums(teams.size(), 0), FTeams(teams), FEntries(teams.size())
    {
        // Each team's place, to match a list's entries to the teams without its lookup.
        for (std::size_t j = 0; j < teams.size(); ++j)
            if (teams[j] != nullptr)
                FPlace.emplace(teams[j], j);
        // False when the team list holds null or repeated teams; Add then reads every entry
        // through the list's lookup.
        FDistinctTeams = FPlace.size() == teams.size();
    }

    void Add(const TRankMethod& m)
    {
        const TRankedList* list = m.RankedList();
        const int w = m.GetWeight();
        // A team entered twice is left to the list's lookup, which picks one of its entries.
        bool matched = FDistinctTeams;
        std::fill(FEntries.begin(), FEntries.end(), nullptr);
        // Entries whose team is not among the teams are skipped; a second entry for one team stops
        // the matching and switches this method to the lookup.
        for (auto e = list->begin(); matched && e != list->end(); ++e) {
            const auto found = FPlace.find((*e)->Team());
            if (found == FPlace.end())
                continue;
            matched = FEntries[found->second] == nullptr;
            FEntries[found->second] = *e;
        }
        for (std::size_t j = 0; j < FTeams.size(); ++j) {
            const TRankedTeam* entry = matched ? FEntries[j] : list->GetThisRankedTeam(FTeams[j]);
            if (entry == nullptr)
                continue;
            Data[j] += w * entry->Points();
            // The rank sum is kept in 64 bits, so weight × rank over many methods cannot overflow
            // int.
            RankSums[j] += static_cast<long long>(w) * entry->Rank();
        }
    }

    std::vector<double> Data;
    std::vector<long long> RankSums;

private:
    const std::vector<TTeam*>& FTeams;
    std::unordered_map<const TTeam*, std::size_t> FPlace;
    bool FDistinctTeams = false;
    std::vector<const TRankedTeam*> FEntries;
};

void TRankMethodsList::CreateZlvRanking()
{
    FZlvRankedList->ClearEntries();
    FZlvRankedList->SetRankDate(FSeason ? FSeason->RefDate() : -1);
    const int d = FSelectedMethodsList.SumOfWeights();
    // With no positive weight the final list stays empty, with only its date set.
    if (d <= 0)
        return;
    const int n = NumberOfSelectedMethods();
    TZlvSums sums(FDiv1);
    for (int i = 0; i < n; ++i)
        sums.Add(*GetSelectedMethod(i));
    AddZlvEntries(sums, d);
}

void TRankMethodsList::CreateZlvRankingMethodByMethod()
{
    if (FDiv1.empty())
        Initialize(FSeason ? FSeason : FBS);
    FZlvRankedList->ClearEntries();
    FZlvRankedList->SetRankDate(FSeason ? FSeason->RefDate() : -1);
    const int d = FSelectedMethodsList.SumOfWeights();
    const int n = NumberOfSelectedMethods();
    TZlvSums sums(FDiv1);
    // The room for one method's entries, handed from each method to the next.
    struct TSpare
    {
        TRankedTeamBlock* Block = nullptr;
        // The block left by one method is adopted by the next method's list, and this destructor
        // drops whatever is left, also when an exception leaves the loop.
        ~TSpare()
        {
            if (Block)
                Block->Drop();
        }
    } spare;
    for (int i = 0; i < n; ++i) {
        TRankMethod* m = GetSelectedMethod(i);
        TRankedList* list = m->RankedList();
        list->AdoptBlock(std::exchange(spare.Block, nullptr));
        // The list is summed and then emptied, so GenerateRanking(true) finds it empty on the next
        // run in this mode and rebuilds it.
        m->GenerateRanking(true);
        UpdateProgress(i + 1);
        // Without a positive weight the methods are still generated but not summed.
        if (d > 0)
            sums.Add(*m);
        m->ClearRankedList();
        spare.Block = list->TakeBlock();
        list->ReleaseRoom();
    }
    if (d > 0)
        AddZlvEntries(sums, d);
}

void TRankMethodsList::AddZlvEntries(const TZlvSums& sums, int d)
{
    const int n = NumberOfSelectedMethods();
    FZlvRankedList->ReserveEntries(FDiv1.size());
    for (std::size_t j = 0; j < FDiv1.size(); ++j) {
        TRankedTeam* rt = FZlvRankedList->AddNew(FDiv1[j], 0, 0);
        // Data is the weighted point sum, the points its average and Criteria the average rank.
        // Example: weights 2 and 1 with points 80 and 50 and ranks 3 and 10 give Data 210, points
        // 70.00, a rank sum of 16 and Criteria 5.33.
        rt->Data = sums.Data[j];
        rt->SetRank(static_cast<std::int32_t>(sums.RankSums[j]));
        rt->SetPoints(RoundTo2(sums.Data[j] / d));
        rt->Criteria.SetNumber("0.00", RoundTo2(static_cast<double>(sums.RankSums[j]) / d));
    }
    UpdateProgress(n + 1);
    FZlvRankedList->PointsToRanking();
    UpdateProgress(n + 2);
}

void TRankMethodsList::UpdateProgress(int amount)
{
    int perc = 0;
    if (FProgressNum > 0)
        perc = static_cast<int>(std::trunc(static_cast<double>(amount) / FProgressNum * 100.0));
    FOnPercComplete(perc);
}

void TRankMethodsList::AssignRankMethodsWeightPerc()
{
    if (FSupressPercRecalc)
        return;
    const int s = SumOfWeights();
    for (TRankMethod* m : *this)
        m->SetWeightPerc(s > 0 ? static_cast<double>(m->GetWeight()) / s * 100.0 : 0.0);
    FOnWeightPercentageRecalculate(this);
}

void TRankMethodsList::RankMethodChanged(TRankMethod*, TRMEvent event)
{
    // The shares follow every weight change, so they always add up to 100 %.
    if (event == reWeight)
        AssignRankMethodsWeightPerc();
    if (FAutoRanking)
        DoRanking();
}

void TRankMethodsList::SetAutoRanking(bool value, bool doNow)
{
    FAutoRanking = value;
    if (value && doNow) {
        AssignRankMethodsWeightPerc();
        DoRanking();
    }
}

void TRankMethodsList::SosOptionsChanged()
{
    const bool remembered = FAutoRanking;
    // Auto-ranking is off while the SoS methods are marked stale, so a SetStale event does not
    // rerun the ranking. It is restored afterwards and ranks at once only if it was on and a stale
    // method is used.
    FAutoRanking = false;
    bool doNow = false;
    for (TRankMethod* m : FSosMethodsList) {
        m->SetStale(true);
        if (m->IsUsed())
            doNow = true;
    }
    SetAutoRanking(remembered, doNow);
}

void TRankMethodsList::FixMethodNames(int year)
{
    // Before 2014 "Major" (short form "Mjr") becomes "BCS"; from 2014 "BCS" becomes "Major" or
    // "Mjr".
    auto fix = [year](const std::string& s, bool shortName) {
        if (year < 2014)
            return kpl::StringReplaceAll(s, shortName ? "Mjr" : "Major", "BCS");
        return kpl::StringReplaceAll(s, "BCS", shortName ? "Mjr" : "Major");
    };
    FMajorGroup->SetTitle(fix(FMajorGroup->Title(), false));
    for (TRankMethod* m : FMajorMethodsList) {
        m->SetDisplayName(fix(m->StoredDisplayName(), false));
        m->SetName(fix(m->Name(), false));
        m->SetShortName(fix(m->ShortName(), true));
    }
    FFBSGroup->SetTitle(year < 2006 ? "I-A Weighted" : "FBS Weighted");
}

void TRankMethodsList::StartupLoadAndBuild()
{
    const TPreferences& prefs = FPrefs ? *FPrefs : *Prefs;
    if (prefs.LoadLastDataFile && prefs.LoadLastRankConf &&
        ReadCriteriaFromFile(prefs.LastUsedRankConf))
        BuildSelectedMethodsList();
}

void TRankMethodsList::SetSupressPercRecalc(bool value)
{
    if (value == FSupressPercRecalc)
        return;
    FSupressPercRecalc = value;
    if (!value)
        AssignRankMethodsWeightPerc();
}

TRankMethodsList::TWeightPercPause::TWeightPercPause(TRankMethodsList& list) : FList(list)
{
    FQuiet.emplace(FList.FSupressPercRecalc);
}

TRankMethodsList::TWeightPercPause::~TWeightPercPause()
{
    // FQuiet is reset before the flag is read, and the shares are recomputed only if the flag then
    // reads false, so an outer suppression still holds.
    FQuiet.reset();
    if (!FList.FSupressPercRecalc)
        FList.AssignRankMethodsWeightPerc();
}

TRankMethodsList& GetRR()
{
    // The list is built on the first call; RR is initialised through GetRR, so the list exists
    // whichever static initialiser asks for it first.
    static TRankMethodsList list;
    return list;
}

TRankMethodsList& RR = GetRR();

} // namespace zlv
