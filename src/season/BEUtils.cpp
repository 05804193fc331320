/*
 * Computes a college team's bowl eligibility by feeding its regular-season games twice into a bowl
 * win-loss record: once as of the season's reference date, then with that date a year ahead and
 * the remaining games projected by secondGO. BEMatrix turns the two records into the verdict, and
 * CompareBowEligibility sorts items that hold a TBEInfo.
 */
#include "season/BEUtils.h"

#include <stdexcept>

#include "kpl/core/kplDate.h"
#include "season/Season.h"
#include "season/SortBase.h"

namespace zlv {

namespace {

// The same day one year later (29 February becomes 28 February).
TDateTime OneYearLater(TDateTime date)
{
    int y, m, d;
    kpl::DecodeDate(date, y, m, d);
    ++y;
    if (m == 2 && d == 29 && !kpl::IsLeapYear(y))
        d = 28;
    // The fraction left after DateOf is the time of day, so the result keeps it.
    return kpl::EncodeDate(y, m, d) + (date - kpl::DateOf(date));
}

const TBEInfo* InfoOf(const TZLVItem* item)
{
    return item ? dynamic_cast<const TBEInfo*>(item->Obj()) : nullptr;
}

// Descending on a Boolean: true first.
int TrueFirst(bool a, bool b)
{
    return a == b ? 0 : (a ? -1 : 1);
}

// Larger first.
int LargerFirst(int a, int b)
{
    return a == b ? 0 : (a > b ? -1 : 1);
}

int CompareTimed(const TBETimedInfo& a, const TBETimedInfo& b)
{
    // The first key that differs decides; 0 only when all seven keys tie.
    if (int r = TrueFirst(a.IsBE(), b.IsBE()))
        return r;
    if (int r = TrueFirst(a.PassesWinsTest(), b.PassesWinsTest()))
        return r;
    if (int r = LargerFirst(a.BE.Wins1A(), b.BE.Wins1A()))
        return r;
    if (int r = TrueFirst(a.UsingIAA(), b.UsingIAA()))
        return r;
    if (int r = -CompareFloat(a.BE.Percentage(), b.BE.Percentage()))
        return r;
    if (int r = LargerFirst(a.BE.Wins(), b.BE.Wins()))
        return r;
    return -LargerFirst(a.BE.Losses(), b.BE.Losses());
}

} // namespace

bool TBETimedInfo::IsBE() const
{
    return BE.IsWinningRecord() && PassesWinsTest();
}

bool TBETimedInfo::PassesWinsTest() const
{
    // Example: 5 top-division wins with Sch1A 1 fails here, since 5 + 1 still reaches six; 5 with
    // Sch1A 0 and one lower-division win passes at the last line.
    if (BE.Wins1A() >= 6)
        return true;
    if (BE.Wins1A() + BE.Sch1A() >= 6)
        return false;
    return BE.Wins1A() + BE.WinsNot1A() >= 6;
}

bool TBETimedInfo::UsingIAA() const
{
    // True only at exactly six counted wins with at least one from below the top division; seven
    // counted wins give false.
    return BE.Wins1A() + BE.WinsNot1A() == 6 && BE.WinsNot1A() > 0;
}

bool TBEInfo::Done() const
{
    return Now.BE.Wins() == Later.BE.Wins() && Now.BE.Losses() == Later.BE.Losses() &&
           Now.BE.Ties() == Later.BE.Ties();
}

void TBEInfo::Clear()
{
    Now.BE.Clear();
    // SetOrgRefDate(0) follows each Clear, so the emptied records carry no reference date.
    Now.BE.SetOrgRefDate(0);
    Later.BE.Clear();
    Later.BE.SetOrgRefDate(0);
}

void GetBowlEligibility(TFBSeason* fbs, const TTeam* team, TBEInfo& info)
{
    // Cleared before every early return, so a null season or team, a team without games and an
    // ineligible team all leave empty records.
    info.Clear();
    if (!fbs || !team)
        return;
    if (fbs != FBS)
        throw std::logic_error("Bowl eligibility is computed for the current season only");
    if (team->NumberOfGames() == 0 || team->NotEligibleForBowlGame())
        return;

    const TDateTime orgRefDate = fbs->RefDate();
    // The guard puts the reference date back when it leaves scope, also when a ProcessBEGame call
    // throws.
    TRefDateGuard restore(fbs);
    TBowlEligibleWinLossRecord w;
    w.SetOrgRefDate(orgRefDate);
    // One copy of the game list serves both passes, and each pass skips postseason games.
    const std::vector<TGame*> games = team->Games().ItemsVector();

    for (const TGame* g : games)
        if (!PostSeasonGames.Contains(g->GameType()))
            w.ProcessBEGame(g, team, 0);
    info.Now.BE.AssignRecord(w);

    w.Clear();
    w.SetOrgRefDate(orgRefDate);
    fbs->SetRefDate(OneYearLater(orgRefDate));
    const int state = secondGO[info.Now.IsBE() ? 1 : 0];
    for (const TGame* g : games)
        if (!PostSeasonGames.Contains(g->GameType()))
            w.ProcessBEGame(g, team, state);
    info.Later.BE.AssignRecord(w);
}

TBowlEligibleType GetBowlEligibility(TFBSeason* fbs, const TTeam* team)
{
    TBEInfo info;
    GetBowlEligibility(fbs, team, info);
    return info.GetEligibility();
}

int CompareBowEligibility(const TZLVItem* a, const TZLVItem* b)
{
    // Identical items compare equal; two items without a TBEInfo are ordered at random.
    if (a == b)
        return 0;
    const TBEInfo* ia = InfoOf(a);
    const TBEInfo* ib = InfoOf(b);
    if (!ia || !ib) {
        if (ia || ib)
            return ia ? -1 : 1;
        return GetRandomResult();
    }
    const int va = ia->GetEligibility();
    const int vb = ib->GetEligibility();
    if (va != vb)
        return va < vb ? -1 : 1;
    if (int r = CompareTimed(ia->Now, ib->Now))
        return r;
    if (int r = CompareTimed(ia->Later, ib->Later))
        return r;
    return GetRandomResult();
}

} // namespace zlv
