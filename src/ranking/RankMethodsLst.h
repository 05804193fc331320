#pragma once
// The rank methods held together: the catalogue's tree of groups, the selected methods, the
// weight shares, the combined ranking ("Final Ranking") and the rank configurations (".rcc").

#include "kpl/core/kplHeldSlot.h"
#include "kpl/core/kplReentryGuard.h"
#include "ranking/RankMethodsBase.h"
#include "season/SeasonEvents.h"
#include "season/ZLVItem.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zlv {

class TFBSeason;
class TPoll;
class TPreferences;
class TRankedList;
class TSosOptions;
class TTeam;
struct TRankConfData;

using TRankMethodCompareFunction = int (*)(const TRankMethod*, const TRankMethod*);
using TRRProgressNotifyEvent = std::function<void(int perc)>;

// A list of rank methods (owning only for the root of the catalogue).
class TRankMethodsListBase : public TObjectList<TRankMethod>
{
public:
    explicit TRankMethodsListBase(bool ownsObjects = false) : TObjectList<TRankMethod>(ownsObjects)
    {
    }

    // None at or past the end.
    TRankMethod* GetMethod(int i) const { return ItemOrNone(i); }
    TRankMethod* Methods(int i) const { return GetMethod(i); }
    TRankMethod* MethodWithMIdx(int idx) const;

    void SortByWeight();
    void SortByIndexes();

    // Through each method's setter: clamping, the "uses" tests and the events apply.
    void SetAllWeights(int value);
    void SetAllMovs(int value);
    void SetAllPollLimits(int value);
    void ClearAllWeights() { SetAllWeights(0); }

    // Sum of the effective weights.
    int SumOfWeights() const;
    void ClearAllRankedLists();
    void GetWeightStats(int& min, int& max, double& avg) const;
};

// A titled node of the tree of methods. A group holds every method of its subtree.
class TRankMethodsGroup : public TRankMethodsListBase
{
public:
    explicit TRankMethodsGroup(bool ownsObjects = false);
    ~TRankMethodsGroup() override;

    int Level() const { return FLevel; }
    void SetLevel(int value) { FLevel = value; }
    const std::string& Title() const { return FTitle; }
    void SetTitle(const std::string& value) { FTitle = value; }
    TRankMethodsGroup* Parent() const { return FParent; }

    // Adds to this group and to every ancestor.
    int Add(TRankMethod* method);
    TRankMethodsGroup* AddSubGroup();
    int NumberOfSubGroups() const { return static_cast<int>(FSubGroups.size()); }
    // None outside 0 .. count-1.
    TRankMethodsGroup* GetSubGroups(int i) const;
    TRankMethodsGroup* SubGroups(int i) const { return GetSubGroups(i); }
    // The titles from the top-level group down, joined by " | "; empty for the root.
    std::string GetRecursiveTitle() const;

protected:
    // Frees the subgroups first (before a root frees its methods).
    void ClearSubGroups() { FSubGroups.clear(); }

private:
    int FLevel = 0;
    std::string FTitle;
    TRankMethodsGroup* FParent = nullptr;
    std::vector<std::unique_ptr<TRankMethodsGroup>> FSubGroups;
};

// The root of the catalogue and owner of all 89 methods (the global RR).
class TRankMethodsList : public TRankMethodsGroup
{
public:
    // The whole catalogue, in catalogue-index order. `sosOptions` and `prefs` default to the
    // program's (SosOptions, Prefs).
    explicit TRankMethodsList(TSosOptions* sosOptions = nullptr, TPreferences* prefs = nullptr);
    ~TRankMethodsList() override;

    TRankedList* ZlvRanking() const { return FZlvRankedList; }
    TPoll* FinalRankingPoll() const { return FPoll.get(); }
    const std::vector<TTeam*>& Teams() const { return FDiv1; }
    TFBSeason* Season() const { return FSeason; }
    TSosOptions* SosOptionsUsed() const { return FSosOptions; }
    TPreferences* PreferencesUsed() const { return FPrefs; }
    const TRankMethodsListBase& SelectedMethodsList() const { return FSelectedMethodsList; }
    const TRankMethodsListBase& SosMethodsList() const { return FSosMethodsList; }
    const TRankMethodsListBase& MajorMethodsList() const { return FMajorMethodsList; }
    TRankMethodsGroup* MajorGroup() const { return FMajorGroup; }
    TRankMethodsGroup* FBSGroup() const { return FFBSGroup; }

    void AddRankMethod(TRankMethod* method, TRankMethodsGroup* group);

    bool BuildSelectedMethodsList();
    int NumberOfSelectedMethods() const { return FSelectedMethodsList.Count(); }
    TRankMethod* GetSelectedMethod(int i) const { return FSelectedMethodsList.GetMethod(i); }
    TRankMethod* SelectedMethods(int i) const { return GetSelectedMethod(i); }
    TRankedList* GetSelectedMethodList(int i) const;
    TRankedList* SelectedMethodResults(int i) const { return GetSelectedMethodList(i); }
    bool IsSosMethod(const TRankMethod* method) const;

    // Takes the season's primary-level teams that may be ranked and relinks every method
    // (rankings emptied, exclusions from this season's own poll sets, shares recomputed).
    // Without an argument: the current season (FBS), or the season last used.
    void Initialize(TFBSeason* season);
    void Initialize();
    // Lets go of the teams and every ranking; the next run starts with Initialize.
    void Invalidate();
    // The season is going away (replaced, freed): nothing may point into it afterwards.
    void SeasonGoingAway(const TFBSeason* season);
    // A team is being removed from the season being ranked.
    void TeamBeingDeleted(const TTeam* team);

    bool DoRanking();
    void CreateMethodRankings();
    void CreateZlvRanking();
    // Off: a run keeps only the combined ranking; each method's entries are added into it as
    // soon as the method is ranked and then let go, so that one block of entries serves every
    // method (far less memory for a list that ranks many dates, with the same results).
    bool KeepMethodRankings() const { return FKeepMethodRankings; }
    void SetKeepMethodRankings(bool value) { FKeepMethodRankings = value; }
    void UpdateProgress(int amount);
    void AssignRankMethodsWeightPerc();
    void RankMethodChanged(TRankMethod* sender, TRMEvent event);
    bool AutoRanking() const { return FAutoRanking; }
    void SetAutoRanking(bool value, bool doNow);
    void SosOptionsChanged();
    // "BCS"/"Mjr" or "Major" in the major methods' texts, and the weighted group's title, for a
    // season of that year.
    void FixMethodNames(int year);
    void StartupLoadAndBuild();
    void LinkRankedListsToTeamListAndSetExcludes();

    bool DoSortByWeight() const { return FDoSortByWeight; }
    void SetDoSortByWeight(bool value) { FDoSortByWeight = value; }
    bool SupressPercRecalc() const { return FSupressPercRecalc; }
    void SetSupressPercRecalc(bool value);
    // Keeps the weight shares as they are while it lives, then recomputes them once (unless an
    // outer pause still holds).
    class TWeightPercPause
    {
    public:
        explicit TWeightPercPause(TRankMethodsList& list);
        ~TWeightPercPause();
        TWeightPercPause(const TWeightPercPause&) = delete;
        TWeightPercPause& operator=(const TWeightPercPause&) = delete;

    private:
        TRankMethodsList& FList;
        std::optional<kpl::TReentryGuard> FQuiet;
    };

    // Held by the Rankings view shown last; each holder releases its slots when it goes.
    void SetOnDoRanking(std::function<void(TRankMethodsList*)> h, const void* holder)
    {
        FOnDoRanking.Set(std::move(h), holder);
    }
    void ReleaseOnDoRanking(const void* holder) { FOnDoRanking.Release(holder); }
    const void* OnDoRankingHolder() const { return FOnDoRanking.Holder(); }
    void SetOnWeightPercentageRecalculate(std::function<void(TRankMethodsList*)> h,
                                          const void* holder)
    {
        FOnWeightPercentageRecalculate.Set(std::move(h), holder);
    }
    void ReleaseOnWeightPercentageRecalculate(const void* holder)
    {
        FOnWeightPercentageRecalculate.Release(holder);
    }
    // The ranking's progress in percent, held by the main window while it shows a progress bar.
    void SetOnPercComplete(TRRProgressNotifyEvent h, const void* holder)
    {
        FOnPercComplete.Set(std::move(h), holder);
    }
    void ReleaseOnPercComplete(const void* holder) { FOnPercComplete.Release(holder); }
    const void* OnPercCompleteHolder() const { return FOnPercComplete.Holder(); }

    // Rank configurations in the folder RankConfDir ("RankConf/" under the program folder).
    // Only the base name of fileName is used; a typed name keeps its dots ("Week 5.2").
    bool SaveCriteriaToFile(const std::string& fileName);
    bool ReadCriteriaFromFile(const std::string& fileName);
    // Reads the configuration file at `path` (any folder); `name` is remembered as the last
    // configuration used when not empty.
    bool ReadCriteriaFromPath(const std::string& path, const std::string& name = "");
    // Why the last read of a configuration file failed at the file itself (not a regular file,
    // too large, a read error); empty when it was read, missing or only its content was bad.
    const std::string& LastReadError() const { return FLastReadError; }
    // The system's reason why the last save failed ("No space left on device"), empty after one
    // that worked.
    const std::string& LastSaveError() const { return FLastSaveError; }
    // The settings of every method and the strength-of-schedule options, as a file holds them.
    TRankConfData CurrentConfiguration() const;
    // Applies a configuration read whole: weights of methods it does not name become 0,
    // values are clamped as the setters clamp, unknown indices are skipped.
    void ApplyConfiguration(const TRankConfData& data);
    std::string RankConfDir() const;
    void SetRankConfDir(const std::string& dir) { FRankConfDir = dir; }
    // The path of a configuration's file: RankConfDir + base name + ".rcc", or the existing
    // file of that base name whose extension differs in case only.
    std::string RankConfPath(const std::string& fileName) const;

private:
    void CreateRankMethodObjects();
    void RelinkMethods();
    void ClearTeams();
    // The methods ranked one by one into the combined ranking, with no method's entries kept.
    void CreateZlvRankingMethodByMethod();
    class TZlvSums;
    // The combined ranking's entries from the sums, `d` the sum of the weights.
    void AddZlvEntries(const TZlvSums& sums, int d);

    std::unique_ptr<TPoll> FPoll;
    TRankedList* FZlvRankedList = nullptr;
    std::vector<TTeam*> FDiv1;
    TFBSeason* FSeason = nullptr;
    TSosOptions* FSosOptions = nullptr;
    TPreferences* FPrefs = nullptr;
    TRankMethodsListBase FSelectedMethodsList;
    TRankMethodsListBase FSosMethodsList;
    TRankMethodsListBase FMajorMethodsList;
    TRankMethodsGroup* FMajorGroup = nullptr;
    TRankMethodsGroup* FFBSGroup = nullptr;
    bool FSupressPercRecalc = false;
    std::string FLastReadError;
    std::string FLastSaveError;
    bool FAutoRanking = false;
    bool FDoSortByWeight = false;
    bool FKeepMethodRankings = true;
    int FProgressNum = 0;
    kpl::THeldSlot<void(TRankMethodsList*)> FOnDoRanking;
    kpl::THeldSlot<void(TRankMethodsList*)> FOnWeightPercentageRecalculate;
    kpl::THeldSlot<void(int perc)> FOnPercComplete;
    std::string FRankConfDir;
    std::unique_ptr<TSeasonListenerGuard> FSeasonListener;
};

// The program's rank-method list with the whole catalogue, made on first use.
TRankMethodsList& GetRR();
extern TRankMethodsList& RR;

} // namespace zlv
