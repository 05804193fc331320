#pragma once
// The basic ordering rules of the season's items (identity, names, levels, dates, points, TV
// networks), the tie-break primitives and the list sort over item pointers. The rules that
// need records and queries are in "season/Sort.h".

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "kpl/core/kplSort.h"

namespace zlv {

class TZLVItem;
class TTeamConfBase;
class TTeam;
class TConference;
class TGame;
class TRankedTeam;
class TLevel;
class TTV;

// Sorts a list of item pointers with the common quicksort.
template <class T, class Cmp> void SortItemPointers(std::vector<T*>& items, Cmp cmp)
{
    kpl::FullQuickSort(items, cmp);
}

// IDs (and other texts) compared ignoring the case of ASCII letters.
// -1, 0 or 1 by the sign of v.
int CompareSign(long long v);
int CompareIDText(const std::string& a, const std::string& b);
// "xxx" in any case: the ID of the place-holder conference and the null opponent.
bool IsNoneUniqueID(const std::string& id);
inline constexpr const char* NoneUniqueID = "xxx";

// Floats with the relative tolerance |a - b| <= max(1e-12 * min(|a|, |b|), 1e-12). Inline:
// the sorts call them in their inner loops.
inline bool SameFloat(double a, double b)
{
    if (a == b)
        return true;
    const double tol = std::max(1e-12 * std::min(std::fabs(a), std::fabs(b)), 1e-12);
    return std::fabs(a - b) <= tol;
}
// -1, 0 or 1 with that tolerance.
inline int CompareFloat(double a, double b)
{
    if (SameFloat(a, b))
        return 0;
    return a < b ? -1 : 1;
}
// Day numbers compared as whole days.
int CompareDate(double a, double b);

// -1 or 1 with equal chance.
int GetRandomResult();
// Random keys ascending; equal keys give GetRandomResult().
int GetRandomValueResult(const TZLVItem* x, const TZLVItem* y);

int CompareZLVItemUniqueID(const TZLVItem* x, const TZLVItem* y);
int CompareTeamConfName(const TTeamConfBase* x, const TTeamConfBase* y);
int CompareTeamDisplayName(const TTeam* x, const TTeam* y);
int CompareTeamLevel(const TTeam* x, const TTeam* y);
int CompareTeamFBSRankingWeight(const TTeam* x, const TTeam* y);
int CompareConferenceLevel(const TConference* x, const TConference* y);
int CompareConferenceMajorTeam(const TConference* x, const TConference* y);
int CompareTeamSortValueAsc(const TZLVItem* x, const TZLVItem* y);
int CompareTeamSortValueDec(const TZLVItem* x, const TZLVItem* y);
int CompareTeamSortValueAscForMatchStr(const TTeamConfBase* x, const TTeamConfBase* y);

int CompareRankedTeamPointsDes(const TRankedTeam* x, const TRankedTeam* y);
int CompareRankedTeamPointsAsc(const TRankedTeam* x, const TRankedTeam* y);
// By the team reference (a fixed total order of team objects), for the ranked list's index.
int CompareRankedTeamName(const TRankedTeam* x, const TRankedTeam* y);

int CompareGameDate(const TGame* x, const TGame* y);
int CompareGameVisitorName(const TGame* x, const TGame* y);

// Priority ascending, then ID ascending, then name ignoring case.
int CompareLevelPriority(const TLevel* x, const TLevel* y);
// InternalRank ascending, then ID ascending (AFC 11 before NFC 12 at equal rank).
int CompareLevelInternalRank(const TLevel* x, const TLevel* y);
// Names ignoring case, then unique IDs.
int CompareTVName(const TTV* x, const TTV* y);

} // namespace zlv
