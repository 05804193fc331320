#pragma once

#include "season/SortBase.h"

namespace zlv {

class TConference;
class TGame;
class TTeam;
class TWinLossRecord;

// The ordering rules of the season's lists, for kpl's FullQuickSort (never std::sort).
// Each returns <0, 0 or >0; 0 at once for the same object. Floats are compared with the
// relative tolerance of SameFloat, texts without case. The basic orders (primitives, items,
// names, levels, sort values, ranked entries, game date) are declared in SortBase.h, the
// record, standings and game-quality orders here.

enum TWinLossDisplayType
{
    wtWL,
    wtHA,
    wtHS,
    wtCWL
};

// Which record the game comparisons by win percentage use (wtWL at start).
extern TWinLossDisplayType GamePageWinLossSortType;

// Conferences by the average ranking weight of their teams.
int CompareConferenceAverageFBSRankingWeight(const TConference* x, const TConference* y);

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
int CompareGameConferenceLevel(const TGame* x, const TGame* y);
int CompareGameRecordAtDate(const TGame* x, const TGame* y);
int CompareGameTeamsWinPercentage(const TGame* x, const TGame* y);
int CompareGameTeamsRankingAverage(const TGame* x, const TGame* y);
int CompareGamePollRankedTeam(const TGame* x, const TGame* y);
int CompareGameBCSRankedTeam(const TGame* x, const TGame* y);
int CompareGameCFPRankedTeam(const TGame* x, const TGame* y);
int CompareGameZLVRankedTeam(const TGame* x, const TGame* y);

} // namespace zlv
