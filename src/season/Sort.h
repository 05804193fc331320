#pragma once

namespace zlv {

class TConference;
class TGame;
class TRankedTeam;
class TTeam;
class TTeamConfBase;
class TWinLossRecord;
class TZLVItem;

// The ordering rules of the season's lists, for kpl's FullQuickSort (never std::sort).
// Each returns <0, 0 or >0; 0 at once for the same object. Floats are compared with the
// relative tolerance of SameFloat, texts without case. The basic orders (primitives, items,
// names, levels, sort values, ranked entries, game date) are defined in SortBase.cpp, the
// record, standings and game-quality orders in Sort.cpp.

enum TWinLossDisplayType
{
    wtWL,
    wtHA,
    wtHS,
    wtCWL
};

// Which record the game comparisons by win percentage use (wtWL at start).
extern TWinLossDisplayType GamePageWinLossSortType;

/// Floats with the relative tolerance |a - b| <= max(1e-12 * min(|a|, |b|), 1e-12).
bool SameFloat(double a, double b);
/// -1, 0, 1 with SameFloat as equality.
int CompareFloat(double a, double b);
/// Day numbers compared as whole days.
int CompareDate(double a, double b);

// Tie-break primitives.
/// -1 or 1 with equal chance.
int GetRandomResult();
/// Random keys ascending; equal keys give GetRandomResult().
int GetRandomValueResult(const TZLVItem* x, const TZLVItem* y);

// Items, teams, conferences.
int CompareZLVItemUniqueID(const TZLVItem* x, const TZLVItem* y);
int CompareTeamConfName(const TTeamConfBase* x, const TTeamConfBase* y);
int CompareTeamDisplayName(const TTeam* x, const TTeam* y);
int CompareTeamLevel(const TTeam* x, const TTeam* y);
int CompareTeamFBSRankingWeight(const TTeam* x, const TTeam* y);
int CompareConferenceLevel(const TConference* x, const TConference* y);
int CompareConferenceMajorTeam(const TConference* x, const TConference* y);
int CompareConferenceAverageFBSRankingWeight(const TConference* x, const TConference* y);
int CompareTeamSortValueAsc(const TZLVItem* x, const TZLVItem* y);
int CompareTeamSortValueDec(const TZLVItem* x, const TZLVItem* y);
int CompareTeamSortValueAscForMatchStr(const TTeamConfBase* x, const TTeamConfBase* y);

// Ranked entries. CompareRankedTeamName orders by the team reference.
int CompareRankedTeamPointsDes(const TRankedTeam* x, const TRankedTeam* y);
int CompareRankedTeamPointsAsc(const TRankedTeam* x, const TRankedTeam* y);
int CompareRankedTeamName(const TRankedTeam* x, const TRankedTeam* y);

// Rank methods, by their index (-1, none, last) and weight; the ranking library wraps
// these for its method class.
int CompareRankMethodIndexValues(int xIdx, int yIdx);
int CompareRankMethodWeightValues(double xWeight, int xIdx, double yWeight, int yIdx);

// Records and standings.
int CompareWinLossRecord(const TWinLossRecord* x, const TWinLossRecord* y);
int CompareTeamHeadToHead(const TTeam* x, const TTeam* y, bool doRandom);
int CompareTeamRankingAverage(const TTeam* x, const TTeam* y, bool doRandom, bool mustResolve);
int CompareTeamRecord(const TTeam* x, const TTeam* y);
int CompareTeamRecordForPollSelections(const TTeam* x, const TTeam* y);
int CompareTeamConferenceEligibility(const TTeam* x, const TTeam* y);
int CompareTeamConferenceRecord(const TTeam* x, const TTeam* y);
int CompareTeamConferenceRecordNoDivisions(const TTeam* x, const TTeam* y);

// Games.
int CompareGameDate(const TGame* x, const TGame* y);
int CompareGameVisitorName(const TGame* x, const TGame* y);
int CompareGameConferenceLevel(const TGame* x, const TGame* y);
int CompareGameRecordAtDate(const TGame* x, const TGame* y);
int CompareGameTeamsWinPercentage(const TGame* x, const TGame* y);
int CompareGameTeamsRankingAverage(const TGame* x, const TGame* y);
int CompareGamePollRankedTeam(const TGame* x, const TGame* y);
int CompareGameBCSRankedTeam(const TGame* x, const TGame* y);
int CompareGameCFPRankedTeam(const TGame* x, const TGame* y);
int CompareGameZLVRankedTeam(const TGame* x, const TGame* y);

} // namespace zlv
