#pragma once
// One rank method: a criterion by which the teams are ranked, with its weight, its limits and
// its own ranked list of all teams being ranked (points 0 to 100).

#include "kpl/core/kplHeldSlot.h"
#include "ranking/RankTypes.h"
#include "season/Enums.h"
#include "season/ZLVItem.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zlv {

class TFBSeason;
class TFBStream;
class TPoll;
class TRankedList;
class TRankedTeam;
class TSosOptions;
class TTeam;
class TRankMethod;

using TNotifyRankMethodEvent = std::function<void(TRankMethod* sender, TRMEvent event)>;

class TRankMethod : public TZLVItem
{
public:
    TRankMethod();
    ~TRankMethod() override;

    // A method that stands for a whole group in the method editor: weight and limits -1
    // (the methods of the group differ).
    static std::unique_ptr<TRankMethod> CreateForGroupEdit();

    int MIdx() const { return FMIdx; }
    void SetMIdx(int value) { FMIdx = value; }
    const std::string& Name() const { return FName; }
    void SetName(const std::string& value) { FName = value; }
    const std::string& ShortName() const { return FShortName; }
    void SetShortName(const std::string& value) { FShortName = value; }
    // The label of the method tree; the name when none is set.
    const std::string& DisplayName() const;
    const std::string& StoredDisplayName() const { return FDisplayName; }
    void SetDisplayName(const std::string& value) { FDisplayName = value; }

    // The effective weight: 0 while the method is excluded for the season.
    int GetWeight() const;
    int Weight() const { return GetWeight(); }
    // The weight as set and saved, also while excluded.
    int StoredWeight() const { return FWeight; }
    void SetWeight(int value);
    double WeightPerc() const { return FWeightPerc; }
    void SetWeightPerc(double value) { FWeightPerc = value; }
    bool Locked() const { return FLocked; }
    void SetLocked(bool value) { FLocked = value; }
    int MovLimit() const { return FMovLimit; }
    void SetMovLimit(int value);
    int PollLimit() const { return FPollLimit; }
    void SetPollLimit(int value);
    bool Stale() const { return FStale; }
    void SetStale(bool value);

    TRMType RMType() const { return FRMType; }
    void SetRMType(TRMType value) { FRMType = value; }
    TOppType OppType() const { return FOppType; }
    void SetOppType(TOppType value) { FOppType = value; }
    bool AtGameDate() const { return FAtGameDate; }
    void SetAtGameDate(bool value) { FAtGameDate = value; }
    TPollTypeSet PollSet() const { return FPollSet; }
    void SetPollSet(TPollTypeSet value) { FPollSet = value; }
    bool UsesMovLimit() const { return FUsesMovLimit; }
    void SetUsesMovLimit(bool value) { FUsesMovLimit = value; }
    bool UsesPollLimit() const { return FUsesPollLimit; }
    void SetUsersPollLimit(bool value) { FUsesPollLimit = value; }
    TDatafileTypeSet ExcludedDatatypes() const { return FExcludedDatatypes; }
    void SetExcludedDatatypes(TDatafileTypeSet value) { FExcludedDatatypes = value; }

    double Min() const { return FMin; }
    double Max() const { return FMax; }
    std::string RawDataFmt() const { return MinMaxArray[FRMType].RawDataFmt; }
    std::string GetRawDataFmt() const { return RawDataFmt(); }

    const TNotifyRankMethodEvent& OnEventForList() const { return FOnEventForList; }
    void SetOnEventForList(TNotifyRankMethodEvent handler) { FOnEventForList = std::move(handler); }
    // The method's own event, for whoever watches it while an editor runs: held by `holder`
    // and released only by it.
    void SetOnRankMethodEvent(TNotifyRankMethodEvent handler, const void* holder)
    {
        FOnRankMethodEvent.Set(std::move(handler), holder);
    }
    void ReleaseOnRankMethodEvent(const void* holder) { FOnRankMethodEvent.Release(holder); }
    const void* OnRankMethodEventHolder() const { return FOnRankMethodEvent.Holder(); }

    TRankedList* RankedList() const { return FRankedList; }
    TPoll* Poll() const { return FPoll.get(); }

    // The season and the teams to rank (the method list's, not owned); none unlinks the
    // method. The ranking is emptied.
    void AssignTeamList(const std::vector<TTeam*>* teamList, TFBSeason* season,
                        TSosOptions* sosOptions);
    const std::vector<TTeam*>* Teams() const { return FDiv1; }
    TFBSeason* Season() const { return FSeason; }
    TSosOptions* SosOptionsUsed() const;
    // The polls a ranked-opponent measure consults: the method's poll set, or the linked
    // season's own voter polls when it is empty.
    TPollTypeSet EffectivePollSet() const;

    bool NeedToGenerate() const;
    void GenerateRanking(bool checkNeed);
    void ClearRankedList();

    // Excluded when the season's data-file type is excluded, or when the method is tied to a
    // single poll that is not among the season's voter polls.
    void SetExclude(TDatafileType datafileType, TPollTypeSet voterPolls);
    void SetExclude();
    bool IsExcluded() const { return FExclude; }
    bool IsUsed() const { return GetWeight() > 0; }

    std::string WeightAsText() const;
    std::string WeightPercAsText(bool forHeader) const;
    std::string MovLimitAsText() const;
    std::string PollLimitAsText() const;

    // The four persistent values: stored weight, lock, margin cap, poll limit.
    void SaveToStream(TFBStream& s) const override;
    // Reads the four values as they are (no clamping, no events); a changed limit marks the
    // method stale.
    void ReadFromStream(TFBStream& s) override;
    // The same for values read elsewhere (a configuration file).
    void AssignStoredValues(int weight, bool locked, int movLimit, int pollLimit);

protected:
    // Fills Data, Criteria and, for some measures, SortValue[1] of one team's entry.
    virtual void AssignRankValues(TRankedTeam* rankedTeam);

    void Initialize();
    void DoDataForTeam(TRankedTeam* rankedTeam);
    void AdjustMinMax(double value);
    void AdjustPointsToMinMax();
    void AttributeChanged(bool checkNeed, TRMEvent event);
    // Ranks the method's list by points descending, then SortValue[1], then the random value.
    void PointsToRanking();

private:
    int FMIdx = -1;
    std::string FName;
    int FWeight = 0;
    double FWeightPerc = 0;
    bool FLocked = false;
    std::string FShortName;
    std::unique_ptr<TPoll> FPoll;
    double FMin = 0;
    double FMax = 0;
    TNotifyRankMethodEvent FOnEventForList;
    kpl::THeldSlot<void(TRankMethod*, TRMEvent)> FOnRankMethodEvent;
    std::string FDisplayName;
    bool FExclude = false;
    TDatafileTypeSet FExcludedDatatypes;
    const std::vector<TTeam*>* FDiv1 = nullptr;
    TFBSeason* FSeason = nullptr;
    TSosOptions* FSosOptions = nullptr;
    TPollTypeSet FSeasonVoterPolls;
    TRankedList* FRankedList = nullptr;
    bool FStale = false;
    TRMType FRMType = rmUndef;
    TOppType FOppType = otNone;
    bool FAtGameDate = false;
    int FMovLimit = 0;
    int FPollLimit = 25;
    TPollTypeSet FPollSet;
    bool FUsesMovLimit = false;
    bool FUsesPollLimit = false;
};

// Ordering rules of rank methods: by catalogue index (-1 last), and by effective weight
// descending, then index.
int CompareRankMethodIndexes(const TRankMethod* x, const TRankMethod* y);
int CompareRankMethodWeight(const TRankMethod* x, const TRankMethod* y);

} // namespace zlv
