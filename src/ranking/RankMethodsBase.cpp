/*
 * Runs one rank method through its life. AssignTeamList links the teams, the season and the SoS
 * options and empties the ranked list. GenerateRanking then resets Min/Max from MinMaxArray, fills
 * each team's entry through DoDataForTeam and the subclass's AssignRankValues, widens Min/Max to
 * the values seen, scales Data into points from 0 to 100 and ranks. Setters clamp their value and,
 * on a real change, call AttributeChanged, which regenerates before firing the method's own event
 * and the list's. Stored values bypass clamping and events.
 */
#include "ranking/RankMethodsBase.h"

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplFormat.h"
#include "kpl/core/kplLib.h"
#include "ranking/SoSUtils.h"
#include "season/FBStream.h"
#include "season/Poll.h"
#include "season/Season.h"
#include "season/Sort.h"

namespace zlv {

TRankMethod::TRankMethod() : FPoll(std::make_unique<TPoll>(false))
{
    FPoll->SetName("Rank Method");
    FRankedList = FPoll->AddRankedList(-1);
    // FRMType is still rmUndef here, so these are that type's bounds; Initialize reads them again
    // for the actual type on every generation.
    const TMinMax& mm = MinMaxArray[FRMType];
    FMin = mm.Min;
    FMax = mm.Max;
}

TRankMethod::~TRankMethod() = default;

std::unique_ptr<TRankMethod> TRankMethod::CreateForGroupEdit()
{
    auto m = std::make_unique<TRankMethod>();
    // -1 marks values that differ within the group; they are written directly because the setters
    // would clamp them.
    m->FWeight = -1;
    m->FMovLimit = -1;
    m->FPollLimit = -1;
    return m;
}

const std::string& TRankMethod::DisplayName() const
{
    return FDisplayName.empty() ? FName : FDisplayName;
}

int TRankMethod::GetWeight() const
{
    return FExclude ? 0 : FWeight;
}

void TRankMethod::SetWeight(int value)
{
    if (value < RankMethodsMinWeight)
        value = RankMethodsMinWeight;
    if (value > RankMethodsMaxWeight)
        value = RankMethodsMaxWeight;
    // Only a real change raises the event, with checkNeed true, so the ranking is rebuilt only if
    // it is missing or stale.
    if (value != FWeight) {
        FWeight = value;
        AttributeChanged(true, reWeight);
    }
}

void TRankMethod::SetMovLimit(int value)
{
    if (value < 0)
        value = 0;
    // A limit the method does not use is silently ignored; a change passes checkNeed false, so a
    // linked method always regenerates.
    if (FUsesMovLimit && value != FMovLimit) {
        FMovLimit = value;
        AttributeChanged(false, reMovLimit);
    }
}

void TRankMethod::SetPollLimit(int value)
{
    if (value < 0)
        value = 0;
    if (FUsesPollLimit && value != FPollLimit) {
        FPollLimit = value;
        AttributeChanged(false, rePollLimit);
    }
}

void TRankMethod::SetStale(bool value)
{
    // Setting stale regenerates at once when the method is linked, and GenerateRanking then clears
    // the flag again.
    if (value != FStale) {
        FStale = value;
        AttributeChanged(true, reStale);
    }
}

void TRankMethod::AttributeChanged(bool checkNeed, TRMEvent event)
{
    // The ranking is rebuilt before either event fires, so handlers see the new values.
    GenerateRanking(checkNeed);
    FOnRankMethodEvent(this, event);
    if (FOnEventForList)
        FOnEventForList(this, event);
}

void TRankMethod::AssignTeamList(const std::vector<TTeam*>* teamList, TFBSeason* season,
                                 TSosOptions* sosOptions)
{
    FDiv1 = teamList;
    // Without a team list the season is dropped too; the emptied list makes NeedToGenerate true
    // for the next run.
    FSeason = teamList ? season : nullptr;
    FSosOptions = sosOptions;
    FSeasonVoterPolls =
        FSeason ? PollSetupFor(FSeason->FBYear, FSeason->DatafileType).VoterPolls : TPollTypeSet();
    FRankedList->ClearEntries();
}

TPollTypeSet TRankMethod::EffectivePollSet() const
{
    return FPollSet.Empty() ? FSeasonVoterPolls : FPollSet;
}

TSosOptions* TRankMethod::SosOptionsUsed() const
{
    return FSosOptions ? FSosOptions : &SosOptions;
}

bool TRankMethod::NeedToGenerate() const
{
    return FDiv1 != nullptr && (FRankedList->Empty() || FStale);
}

void TRankMethod::ClearRankedList()
{
    FRankedList->ClearEntries();
}

void TRankMethod::Initialize()
{
    const TMinMax& mm = MinMaxArray[FRMType];
    FMin = mm.Min;
    FMax = mm.Max;
    FStale = false;
}

void TRankMethod::AssignRankValues(TRankedTeam*) {}

void TRankMethod::DoDataForTeam(TRankedTeam* rankedTeam)
{
    // Every run starts from the values of a fresh entry, so nothing of an earlier run stays.
    rankedTeam->Data = 0;
    rankedTeam->Criteria.clear();
    rankedTeam->SetSortValue(1, 0);
    rankedTeam->SetPoints(0);
    AssignRankValues(rankedTeam);
    AdjustMinMax(rankedTeam->Data);
}

void TRankMethod::AdjustMinMax(double value)
{
    // Written as !(value >= FMin) so that a NaN value also becomes the minimum. Min/Max start from
    // MinMaxArray, so the range never shrinks below those bounds.
    if (!(value >= FMin))
        FMin = value;
    if (value > FMax)
        FMax = value;
}

void TRankMethod::AdjustPointsToMinMax()
{
    // Example: Min 2, Max 10 and Data 6 give 50 points; a zero span gives every team 0.
    const double diff = FMax - FMin;
    for (TRankedTeam* rt : *FRankedList)
        rt->SetPoints(diff == 0 ? 0.0 : (rt->Data - FMin) / diff * 100.0);
}

void TRankMethod::PointsToRanking()
{
    FRankedList->PointsToRanking();
}

void TRankMethod::GenerateRanking(bool checkNeed)
{
    if (FDiv1 == nullptr)
        return;
    if (checkNeed && !NeedToGenerate())
        return;
    auto cursor = kpl::TempCursor();
    FRankedList->SetRankDate(FSeason ? FSeason->RefDate() : -1);
    Initialize();
    // The first run creates one entry per team; later runs recompute the existing entries in list
    // order.
    if (FRankedList->Empty()) {
        FRankedList->ReserveEntries(FDiv1->size());
        for (TTeam* team : *FDiv1) {
            TRankedTeam* rt = FRankedList->AddNew(team, 0, 0);
            DoDataForTeam(rt);
        }
    } else {
        for (TRankedTeam* rt : *FRankedList)
            DoDataForTeam(rt);
    }
    AdjustPointsToMinMax();
    PointsToRanking();
    FStale = false;
}

void TRankMethod::SetExclude(TDatafileType datafileType, TPollTypeSet voterPolls)
{
    FExclude = FExcludedDatatypes.Contains(datafileType);
    if (!FExclude && !FPollSet.Empty()) {
        for (int p = ptAP; p <= ptCFP; ++p) {
            const auto pt = static_cast<TPollType>(p);
            // Only a set of exactly one poll can exclude: {AP} on a season without AP is excluded,
            // while a set of two polls never is excluded this way.
            if (!voterPolls.Contains(pt) && FPollSet == TPollTypeSet{pt})
                FExclude = true;
        }
    }
}

void TRankMethod::SetExclude()
{
    if (FSeason == nullptr) {
        FExclude = false;
        return;
    }
    const TPollSetup setup = PollSetupFor(FSeason->FBYear, FSeason->DatafileType);
    SetExclude(FSeason->DatafileType, setup.VoterPolls);
}

std::string TRankMethod::WeightAsText() const
{
    return kpl::IntToStr(GetWeight());
}

std::string TRankMethod::WeightPercAsText(bool forHeader) const
{
    if (FWeightPerc == 0)
        return "";
    const std::string text = kpl::FormatFloat("#.00", FWeightPerc);
    return forHeader ? " [" + text + "]" : text;
}

std::string TRankMethod::MovLimitAsText() const
{
    if (!FUsesMovLimit)
        return "";
    return FMovLimit <= 0 ? "none" : kpl::IntToStr(FMovLimit);
}

std::string TRankMethod::PollLimitAsText() const
{
    if (!FUsesPollLimit)
        return "";
    return FPollLimit <= 0 ? "any" : kpl::IntToStr(FPollLimit);
}

void TRankMethod::SaveToStream(TFBStream& s) const
{
    s.WriteInteger(FWeight);
    s.WriteBoolean(FLocked);
    s.WriteInteger(FMovLimit);
    s.WriteInteger(FPollLimit);
}

void TRankMethod::ReadFromStream(TFBStream& s)
{
    // Read into named locals because the evaluation order of function arguments is unspecified;
    // this fixes the stream order.
    const int weight = s.ReadInteger();
    const bool locked = s.ReadBoolean();
    const int movLimit = s.ReadInteger();
    const int pollLimit = s.ReadInteger();
    AssignStoredValues(weight, locked, movLimit, pollLimit);
}

void TRankMethod::AssignStoredValues(int weight, bool locked, int movLimit, int pollLimit)
{
    FWeight = weight;
    FLocked = locked;
    // Only a changed limit marks the method stale; weight and lock leave its own ranking as it is.
    if (movLimit != FMovLimit || pollLimit != FPollLimit)
        FStale = true;
    FMovLimit = movLimit;
    FPollLimit = pollLimit;
}

int CompareRankMethodIndexes(const TRankMethod* x, const TRankMethod* y)
{
    return CompareRankMethodIndexValues(x->MIdx(), y->MIdx());
}

int CompareRankMethodWeight(const TRankMethod* x, const TRankMethod* y)
{
    return CompareRankMethodWeightValues(x->GetWeight(), x->MIdx(), y->GetWeight(), y->MIdx());
}

} // namespace zlv
