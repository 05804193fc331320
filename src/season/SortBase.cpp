/*
 * The basic orderings of the season's lists, built from a few shared tie-break steps. Most rules
 * return 0 at once for the same object, then compare their own keys. Unresolved ties fall to names
 * (case ignored), to unique IDs, or to the items' random values and finally a coin flip. Items
 * without a level sort after all others, and a missing visitor sorts first.
 */
#include "season/SortBase.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>

#include "kpl/core/kplLib.h"
#include "season/Conference.h"
#include "season/Game.h"
#include "season/Levels.h"
#include "season/Poll.h"
#include "season/TV.h"
#include "season/Team.h"

namespace zlv {

namespace {

// No level gives INT_MAX, so level-less teams and conferences sort after every real priority in
// the ascending comparisons.
int LevelPriorityOf(const TLevel* level)
{
    return level ? level->Priority() : INT_MAX;
}

// Times of day equal when less than one millisecond apart; no time is the day's last moment.
int CompareKickOff(const TGame* x, const TGame* y)
{
    // GameTime is a fraction of the day, so 1.0 places a game without a time after every timed
    // game of that day.
    const double tx = x->HasGameTime() ? x->GameTime() : 1.0;
    const double ty = y->HasGameTime() ? y->GameTime() : 1.0;
    // One millisecond as a fraction of a day; 0.5 and 0.5 + 1e-9 compare equal.
    const double oneMs = 1.0 / 86400000.0;
    if (std::fabs(tx - ty) < oneMs)
        return 0;
    return tx < ty ? -1 : 1;
}

// Returns 2 only when both pointers are set, so callers test for 2 before reading either side;
// equal pointers, including two nulls, give 0.
int CompareNullable(const void* x, const void* y)
{
    // None sorts before something.
    if (x == y)
        return 0;
    if (!x)
        return -1;
    if (!y)
        return 1;
    return 2; // both present: the caller compares them
}

} // namespace

int CompareSign(long long v)
{
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

int CompareIDText(const std::string& a, const std::string& b)
{
    return kpl::CompareText(a, b);
}

bool IsNoneUniqueID(const std::string& id)
{
    // SameText(id, "xxx") without building a string: ASCII folding maps only 'X' to 'x'.
    return id.size() == 3 && (id[0] | 0x20) == 'x' && (id[1] | 0x20) == 'x' &&
           (id[2] | 0x20) == 'x';
}

int CompareDate(double a, double b)
{
    // Day numbers are floored first: 45000.2 and 45000.9 are equal, while 45000.9 sorts before
    // 45001.1.
    const double da = std::floor(a);
    const double db = std::floor(b);
    return da < db ? -1 : (da > db ? 1 : 0);
}

int GetRandomResult()
{
    // The library's Random(2) picks the index into this two-entry table, so the result is never 0.
    static const int table[2] = {-1, 1};
    return table[kpl::Random(2)];
}

int GetRandomValueResult(const TZLVItem* x, const TZLVItem* y)
{
    const int c = CompareFloat(x->RandomValue(), y->RandomValue());
    // The coin flip is drawn again on each call, so two items with equal random values may order
    // differently from one comparison to the next.
    return c != 0 ? c : GetRandomResult();
}

int CompareZLVItemUniqueID(const TZLVItem* x, const TZLVItem* y)
{
    if (x == y)
        return 0;
    return CompareSign(CompareIDText(x->UniqueID(), y->UniqueID()));
}

int CompareTeamConfName(const TTeamConfBase* x, const TTeamConfBase* y)
{
    if (x == y)
        return 0;
    // GetSortStr without its copies: the sorts call this for every comparison.
    auto sortText = [](const TTeamConfBase* t) -> const std::string& {
        return t->HasSortStr() ? t->SortStr() : t->Name();
    };
    return CompareSign(kpl::CompareText(sortText(x), sortText(y)));
}

int CompareTeamDisplayName(const TTeam* x, const TTeam* y)
{
    if (x == y)
        return 0;
    // Reads TempStr, which the team list's sorts fill with the chosen display or sort text before
    // sorting.
    return CompareSign(kpl::CompareText(x->TempStr(), y->TempStr()));
}

int CompareTeamLevel(const TTeam* x, const TTeam* y)
{
    if (x == y)
        return 0;
    const int px = LevelPriorityOf(x->GetLevel());
    const int py = LevelPriorityOf(y->GetLevel());
    if (px != py)
        return px < py ? -1 : 1;
    return CompareTeamConfName(x, y);
}

int CompareTeamFBSRankingWeight(const TTeam* x, const TTeam* y)
{
    if (x == y)
        return 0;
    const int wx = x->GetFBSRankingWeight();
    const int wy = y->GetFBSRankingWeight();
    if (wx != wy)
        return wx > wy ? -1 : 1;
    return CompareTeamDisplayName(x, y);
}

int CompareConferenceLevel(const TConference* x, const TConference* y)
{
    if (x == y)
        return 0;
    const int px = LevelPriorityOf(x->Level());
    const int py = LevelPriorityOf(y->Level());
    if (px != py)
        return px < py ? -1 : 1;
    return CompareTeamConfName(x, y);
}

int CompareConferenceMajorTeam(const TConference* x, const TConference* y)
{
    if (x == y)
        return 0;
    const bool mx = x->IsMajorConference();
    const bool my = y->IsMajorConference();
    // Major conferences sort first and then go straight to their names; only the others are
    // ordered by how many major teams they hold, most first.
    if (mx != my)
        return mx ? -1 : 1;
    if (!mx) {
        const int nx = x->NumberOfMajorTeams();
        const int ny = y->NumberOfMajorTeams();
        if (nx != ny)
            return nx > ny ? -1 : 1;
    }
    return CompareTeamConfName(x, y);
}

int CompareTeamSortValueAsc(const TZLVItem* x, const TZLVItem* y)
{
    if (x == y)
        return 0;
    // Key 0 decides, then key 1 when key 0 is equal within the float tolerance.
    int c = CompareFloat(x->GetSortValue(0), y->GetSortValue(0));
    if (c == 0)
        c = CompareFloat(x->GetSortValue(1), y->GetSortValue(1));
    return c != 0 ? c : GetRandomValueResult(x, y);
}

int CompareTeamSortValueDec(const TZLVItem* x, const TZLVItem* y)
{
    if (x == y)
        return 0;
    // Arguments are swapped in every step, including the random tie-break, so the whole order is
    // reversed.
    int c = CompareFloat(y->GetSortValue(0), x->GetSortValue(0));
    if (c == 0)
        c = CompareFloat(y->GetSortValue(1), x->GetSortValue(1));
    return c != 0 ? c : GetRandomValueResult(y, x);
}

int CompareTeamSortValueAscForMatchStr(const TTeamConfBase* x, const TTeamConfBase* y)
{
    if (x == y)
        return 0;
    int c = CompareFloat(x->GetSortValue(0), y->GetSortValue(0));
    if (c == 0)
        c = CompareFloat(x->GetSortValue(1), y->GetSortValue(1));
    if (c != 0)
        return c;
    const auto* tx = dynamic_cast<const TTeam*>(x);
    const auto* ty = dynamic_cast<const TTeam*>(y);
    // The level and sort-name steps apply only when both items are teams; a conference and a team
    // go straight to plain names.
    if (tx && ty) {
        const int px = LevelPriorityOf(tx->GetLevel());
        const int py = LevelPriorityOf(ty->GetLevel());
        if (px != py)
            return px < py ? -1 : 1;
        c = CompareTeamConfName(tx, ty);
        if (c != 0)
            return c;
    }
    c = CompareSign(kpl::CompareText(x->Name(), y->Name()));
    return c != 0 ? c : GetRandomValueResult(x, y);
}

int CompareRankedTeamPointsDes(const TRankedTeam* x, const TRankedTeam* y)
{
    if (x == y)
        return 0;
    // Points and key 1 descend, while the random tie-break stays ascending in x, y.
    int c = CompareFloat(y->Points(), x->Points());
    if (c == 0)
        c = CompareFloat(y->GetSortValue(1), x->GetSortValue(1));
    return c != 0 ? c : GetRandomValueResult(x, y);
}

int CompareRankedTeamPointsAsc(const TRankedTeam* x, const TRankedTeam* y)
{
    if (x == y)
        return 0;
    int c = CompareFloat(x->Points(), y->Points());
    if (c == 0)
        c = CompareFloat(x->GetSortValue(1), y->GetSortValue(1));
    return c != 0 ? c : GetRandomValueResult(x, y);
}

int CompareRankedTeamName(const TRankedTeam* x, const TRankedTeam* y)
{
    if (x == y)
        return 0;
    // std::less gives a total order even for unrelated pointers, so only the same team object
    // compares equal.
    std::less<const TTeam*> less;
    if (less(x->Team(), y->Team()))
        return -1;
    if (less(y->Team(), x->Team()))
        return 1;
    return 0;
}

int CompareGameVisitorName(const TGame* x, const TGame* y)
{
    if (x == y)
        return 0;
    const int n = CompareNullable(x->Visitor(), y->Visitor());
    if (n != 2)
        return n;
    return CompareSign(kpl::CompareText(x->Visitor()->Name(), y->Visitor()->Name()));
}

int CompareGameDate(const TGame* x, const TGame* y)
{
    if (x == y)
        return 0;
    int c = CompareDate(x->GameDate(), y->GameDate());
    if (c != 0)
        return c;
    c = CompareKickOff(x, y);
    if (c != 0)
        return c;
    // A missing visitor sorts first; two visitors are compared by sort name before the games'
    // unique IDs decide.
    c = CompareNullable(x->Visitor(), y->Visitor());
    if (c == 2)
        c = CompareTeamConfName(x->Visitor(), y->Visitor());
    if (c != 0)
        return c;
    c = CompareZLVItemUniqueID(x, y);
    if (c != 0)
        return c;
    return CompareGameVisitorName(x, y);
}

int CompareLevelPriority(const TLevel* x, const TLevel* y)
{
    if (x == y)
        return 0;
    if (x->Priority() != y->Priority())
        return x->Priority() < y->Priority() ? -1 : 1;
    if (x->ID() != y->ID())
        return x->ID() < y->ID() ? -1 : 1;
    return CompareSign(kpl::CompareText(x->Name(), y->Name()));
}

int CompareLevelInternalRank(const TLevel* x, const TLevel* y)
{
    if (x == y)
        return 0;
    if (x->InternalRank() != y->InternalRank())
        return x->InternalRank() < y->InternalRank() ? -1 : 1;
    if (x->ID() != y->ID())
        return x->ID() < y->ID() ? -1 : 1;
    return CompareSign(kpl::CompareText(x->Name(), y->Name()));
}

int CompareTVName(const TTV* x, const TTV* y)
{
    if (x == y)
        return 0;
    const int c = CompareSign(kpl::CompareText(x->Name(), y->Name()));
    return c != 0 ? c : CompareZLVItemUniqueID(x, y);
}

} // namespace zlv
