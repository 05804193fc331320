/*
 * Orders teams, conferences and games with compare functions that return negative when x goes
 * first, zero on a tie and positive otherwise, and provides the list Sort methods built on them.
 * Records and rank queries come from the global season's TR and TU. When no season is loaded they
 * fall back to neutral values: 0, an empty record, or 1000 or 10000 as unranked. Some sorts fill
 * each item's sort values before Sort runs. Others set global state (the reference date, or
 * GamePageWinLossSortType) that the compare functions read, and restore it afterwards.
 */
#include "season/Sort.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "kpl/core/kplLib.h"
#include "season/Conference.h"
#include "season/ConferenceUtils.h"
#include "season/Game.h"
#include "season/Levels.h"
#include "season/Poll.h"
#include "season/Season.h"
#include "season/SortBase.h"
#include "season/Team.h"
#include "season/TeamRecords.h"
#include "season/TeamUtils.h"
#include "season/Utilities.h"
#include "season/WinLose.h"

namespace zlv {

// Read by GameTeamRecord. Only SortByBestWinPercMatchup changes it, and it resets it to wtWL when
// it finishes.
TWinLossDisplayType GamePageWinLossSortType = wtWL;

namespace {

int LevelPriority(const TLevel* level)
{
    // A missing level counts as UndefinedLevelID, as does a team with no conference in
    // ConferenceLevelPriority.
    return level ? level->Priority() : UndefinedLevelID;
}

int ConferenceLevelPriority(const TTeam* team)
{
    const TConference* conf = team ? team->Conference() : nullptr;
    return conf ? LevelPriority(conf->Level()) : UndefinedLevelID;
}

TTeamRecords* Records()
{
    return FBS ? FBS->TR.get() : nullptr;
}

TTeamUtils* Queries()
{
    return FBS ? FBS->TU.get() : nullptr;
}

double CurrentRefDate()
{
    return RefDate();
}

// The record of a team as the game-page sort type says, as of `date`.
void GameTeamRecord(const TTeam* team, bool home, double date, TWinLossRecord& out)
{
    // Cleared first, so a missing season or team leaves an empty record.
    out.Clear();
    TTeamRecords* tr = Records();
    if (!tr || !team)
        return;
    switch (GamePageWinLossSortType) {
    // Home/away uses the home team's home record and the visitor's away record. Any value not
    // listed here falls to the overall record.
    case wtHA:
        out.AssignRecord(home ? tr->HomeWinLossRecordAtDate(team, 0, date)
                              : tr->AwayWinLossRecordAtDate(team, 0, date));
        break;
    case wtHS:
        out.AssignRecord(tr->HotStreakRecordAtDate(team, date));
        break;
    case wtCWL:
        out.AssignRecord(tr->ConferenceRecordAtDate(team, date));
        break;
    case wtWL:
    default:
        out.AssignRecord(tr->RecordAtDate(team, date));
        break;
    }
}

int PercentClass(double pct)
{
    // The class is 2 above .500, 1 at exactly .500 and 0 below. For example, a 6-2 visitor (.750,
    // class 2) against a 3-3 home team (.500, class 1) gives class 3.
    if (pct > 0.5)
        return 2;
    if (pct == 0.5)
        return 1;
    return 0;
}

// Gives the lower of the two teams' voter-poll rank averages on the game date, or 1000 without
// queries.
double BestRankAverage(const TGame* g)
{
    const TTeamUtils* tu = Queries();
    if (!tu)
        return 1000;
    const double date = g->GameDate();
    const double h = tu->RankAverageOnDate(g->HomeTeam(), VoterPolls, date, false);
    const double v = tu->RankAverageOnDate(g->Visitor(), VoterPolls, date, false);
    return std::min(h, v);
}

int BestPollRank(const TGame* g, TPollType pt)
{
    const TTeamUtils* tu = Queries();
    // 10000 stands for unranked. The result is the lowest rank held by either team in that poll on
    // the game date.
    int best = 10000;
    if (!tu)
        return best;
    for (const TTeam* t : {g->HomeTeam(), g->Visitor()}) {
        TRankedTeam* rt = nullptr;
        if (t && tu->HasPollRankOnDate(t, pt, g->GameDate(), rt, 0) && rt)
            best = std::min(best, static_cast<int>(rt->Rank()));
    }
    return best;
}

int CompareGameRanked(const TGame* x, const TGame* y, TPollType pt)
{
    if (x == y)
        return 0;
    const int a = BestPollRank(x, pt);
    const int b = BestPollRank(y, pt);
    if (a != b)
        return a < b ? -1 : 1;
    // On a tie, ZLV falls back to the random value; other polls fall back to
    // CompareGamePollRankedTeam.
    if (pt == ptZLV)
        return GetRandomValueResult(x, y);
    return CompareGamePollRankedTeam(x, y);
}

// Steps 1 to 3 of the team-record order (no final resolution).
int CompareOverall(const TTeam* x, const TTeam* y)
{
    // The overall-record step is skipped when no records are available, leaving head-to-head and
    // the ranking average.
    TTeamRecords* tr = Records();
    if (tr) {
        TWinLossRecord a;
        a.AssignRecord(tr->WinLossRecord(x, 0));
        TWinLossRecord b;
        b.AssignRecord(tr->WinLossRecord(y, 0));
        const int c = CompareWinLossRecord(&a, &b);
        if (c != 0)
            return c;
    }
    int c = CompareTeamHeadToHead(x, y, false);
    if (c != 0)
        return c;
    return CompareTeamRankingAverage(x, y, false, false);
}

int CompareConferenceRecords(const TTeam* x, const TTeam* y, bool division)
{
    TTeamRecords* tr = Records();
    if (!tr)
        return 0;
    TWinLossRecord a;
    TWinLossRecord b;
    if (division) {
        a.AssignRecord(tr->ConferenceDivisionWinLossRecord(x));
        b.AssignRecord(tr->ConferenceDivisionWinLossRecord(y));
    } else {
        a.AssignRecord(tr->ConferenceWinLossRecord(x));
        b.AssignRecord(tr->ConferenceWinLossRecord(y));
    }
    return CompareWinLossRecord(&a, &b);
}

bool DifferentConferenceOrIndependent(const TTeam* x, const TTeam* y)
{
    // Only x's independent flag is checked, along with a missing or differing conference.
    return !x->Conference() || x->Conference() != y->Conference() || x->IsIndependent();
}

} // namespace

// ---------------------------------------------------------------- primitives

// ---------------------------------------------------------------- items, teams, conferences

int CompareConferenceAverageFBSRankingWeight(const TConference* x, const TConference* y)
{
    if (x == y)
        return 0;
    // A higher average weight goes first (hence the negation), with CompareConferenceMajorTeam
    // settling ties.
    const int c = CompareFloat(CU.GetAverageFBSRankingWeight(x), CU.GetAverageFBSRankingWeight(y));
    if (c != 0)
        return -c;
    return CompareConferenceMajorTeam(x, y);
}

// ---------------------------------------------------------------- ranked entries, methods

int CompareRankMethodIndexValues(int xIdx, int yIdx)
{
    return CompareSign(kpl::IntegerCompareWithNeg1(xIdx, yIdx));
}

int CompareRankMethodWeightValues(double xWeight, int xIdx, double yWeight, int yIdx)
{
    // A higher weight goes first, and ties fall to the index comparison.
    const int c = CompareFloat(xWeight, yWeight);
    if (c != 0)
        return -c;
    return CompareRankMethodIndexValues(xIdx, yIdx);
}

// ---------------------------------------------------------------- records and standings

int CompareWinLossRecord(const TWinLossRecord* x, const TWinLossRecord* y)
{
    if (x == y)
        return 0;
    // A higher percentage goes first. For equal percentages over different numbers of games, fewer
    // losses go first, then more wins. For example, 1-1 goes before 2-2, and 4-0 before 2-0.
    const int c = CompareFloat(x->Percentage(), y->Percentage());
    if (c != 0)
        return -c;
    if (x->NumberOfGames() != y->NumberOfGames()) {
        if (x->Losses() != y->Losses())
            return x->Losses() < y->Losses() ? -1 : 1;
        if (x->Wins() != y->Wins())
            return x->Wins() > y->Wins() ? -1 : 1;
    }
    return 0;
}

int CompareTeamHeadToHead(const TTeam* x, const TTeam* y, bool doRandom)
{
    if (x == y)
        return 0;
    int result = 0;
    const TGame* last = nullptr;
    // Only the last meeting in x's game order decides; earlier meetings are ignored. A positive
    // CompareScores for x puts x first.
    for (const TGame* g : x->Games())
        if (g->MyOpponent(x) == y)
            last = g;
    if (last) {
        const int c = last->CompareScores(x);
        result = c > 0 ? -1 : (c < 0 ? 1 : 0);
    }
    if (result == 0 && doRandom)
        result = GetRandomValueResult(x, y);
    return result;
}

int CompareTeamRankingAverage(const TTeam* x, const TTeam* y, bool doRandom, bool mustResolve)
{
    if (x == y)
        return 0;
    const TTeamUtils* tu = Queries();
    int c = 0;
    if (tu) {
        // Compared at the season's reference date. The lower average goes first, with no negation.
        const double date = CurrentRefDate();
        c = CompareFloat(tu->RankAverageOnDate(x, VoterPolls, date, false),
                         tu->RankAverageOnDate(y, VoterPolls, date, false));
    }
    if (c != 0)
        return c;
    // A tie goes to the random value when doRandom is set, to the names when mustResolve is set,
    // and otherwise stays 0.
    if (doRandom)
        return GetRandomValueResult(x, y);
    if (mustResolve)
        return CompareTeamConfName(x, y);
    return 0;
}

int CompareTeamRecord(const TTeam* x, const TTeam* y)
{
    if (x == y)
        return 0;
    // Always resolves a tie, because the name comparison follows the overall order.
    const int c = CompareOverall(x, y);
    if (c != 0)
        return c;
    return CompareTeamConfName(x, y);
}

int CompareTeamRecordForPollSelections(const TTeam* x, const TTeam* y)
{
    return CompareTeamRecord(x, y);
}

int CompareTeamConferenceEligibility(const TTeam* x, const TTeam* y)
{
    if (x == y)
        return 0;
    // Teams are split only by the not-eligible-for-conference-championship flag, with its order
    // taken from BooleanCompare.
    return CompareSign(kpl::BooleanCompare(x->NotEligibleForConferenceChampionship(),
                                           y->NotEligibleForConferenceChampionship()));
}

namespace {

// Two teams of one conference from their conference record on: head-to-head when exactly two
// teams share that record (counted within the division when byDivision), the overall record,
// the division record (byDivision, when the conference has divisions), head-to-head, the names.
int CompareConferenceStanding(const TTeam* x, const TTeam* y, bool byDivision)
{
    int c = CompareConferenceRecords(x, y, false);
    if (c != 0)
        return c;
    TTeamRecords* tr = Records();
    // Head-to-head is used at this point only when exactly two teams share the conference record.
    if (tr && tr->NumberOfTeamsWithSameConferenceRecord(x, byDivision) == 2) {
        c = CompareTeamHeadToHead(x, y, false);
        if (c != 0)
            return c;
    }
    c = CompareOverall(x, y);
    if (c != 0)
        return c;
    // x->Conference() is not null here, because both callers reach this only when
    // DifferentConferenceOrIndependent is false.
    if (byDivision && x->Conference()->HasDivisions()) {
        c = CompareConferenceRecords(x, y, true);
        if (c != 0)
            return c;
    }
    c = CompareTeamHeadToHead(x, y, false);
    if (c != 0)
        return c;
    return CompareTeamConfName(x, y);
}

} // namespace

int CompareTeamConferenceRecord(const TTeam* x, const TTeam* y)
{
    if (x == y)
        return 0;
    if (DifferentConferenceOrIndependent(x, y))
        return CompareTeamRecord(x, y);
    // Within one conference, the lower division number goes first, before eligibility.
    if (x->Division() != y->Division())
        return x->Division() < y->Division() ? -1 : 1;
    int c = CompareTeamConferenceEligibility(x, y);
    if (c != 0)
        return c;
    return CompareConferenceStanding(x, y, true);
}

int CompareTeamConferenceRecordNoDivisions(const TTeam* x, const TTeam* y)
{
    if (x == y)
        return 0;
    // Unlike CompareTeamConferenceRecord, eligibility comes first here, so it also splits teams of
    // different conferences.
    int c = CompareTeamConferenceEligibility(x, y);
    if (c != 0)
        return c;
    if (DifferentConferenceOrIndependent(x, y))
        return CompareTeamRecord(x, y);
    return CompareConferenceStanding(x, y, false);
}

// ---------------------------------------------------------------- games

int CompareGameConferenceLevel(const TGame* x, const TGame* y)
{
    if (x == y)
        return 0;
    // The two level priorities are summed as long long so the sum cannot overflow int, and the
    // lower sum goes first. For example, priorities 1 and 2 (sum 3) go before 2 and 2 (sum 4).
    const long long a = static_cast<long long>(ConferenceLevelPriority(x->HomeTeam())) +
                        ConferenceLevelPriority(x->Visitor());
    const long long b = static_cast<long long>(ConferenceLevelPriority(y->HomeTeam())) +
                        ConferenceLevelPriority(y->Visitor());
    if (a != b)
        return a < b ? -1 : 1;
    return 0;
}

int CompareGameRecordAtDate(const TGame* x, const TGame* y)
{
    if (x == y)
        return 0;
    // The tiers run in order: the higher class sum, then the higher percentage sum, then the
    // combined record's percentage, then more wins, then fewer losses. For example, 6-2 with 3-3
    // (class 3) goes before 4-4 with 4-4 (class 2).
    TWinLossRecord xv, xh, yv, yh;
    GameTeamRecord(x->Visitor(), false, x->GameDate(), xv);
    GameTeamRecord(x->HomeTeam(), true, x->GameDate(), xh);
    GameTeamRecord(y->Visitor(), false, y->GameDate(), yv);
    GameTeamRecord(y->HomeTeam(), true, y->GameDate(), yh);
    const int classX = PercentClass(xv.Percentage()) + PercentClass(xh.Percentage());
    const int classY = PercentClass(yv.Percentage()) + PercentClass(yh.Percentage());
    if (classX != classY)
        return classX > classY ? -1 : 1;
    int c = CompareFloat(xv.Percentage() + xh.Percentage(), yv.Percentage() + yh.Percentage());
    if (c != 0)
        return -c;
    // The home record is merged into the visitor's, for example 6-2 plus 3-3 gives 9-5 (.643), and
    // only the combined percentage, wins and losses are compared from here on.
    xv.AddRecord(xh);
    yv.AddRecord(yh);
    c = CompareFloat(xv.Percentage(), yv.Percentage());
    if (c != 0)
        return -c;
    if (xv.Wins() != yv.Wins())
        return xv.Wins() > yv.Wins() ? -1 : 1;
    if (xv.Losses() != yv.Losses())
        return xv.Losses() < yv.Losses() ? -1 : 1;
    return 0;
}

int CompareGameTeamsWinPercentage(const TGame* x, const TGame* y)
{
    if (x == y)
        return 0;
    int c = CompareGameRecordAtDate(x, y);
    if (c != 0)
        return c;
    c = CompareGameConferenceLevel(x, y);
    if (c != 0)
        return c;
    return CompareGameVisitorName(x, y);
}

int CompareGameTeamsRankingAverage(const TGame* x, const TGame* y)
{
    if (x == y)
        return 0;
    // Sort values 0 and 1 must be filled beforehand, as SortByBestRankedMatchup does. The lower
    // value goes first.
    int c = CompareFloat(x->GetSortValue(0), y->GetSortValue(0));
    if (c != 0)
        return c;
    c = CompareFloat(x->GetSortValue(1), y->GetSortValue(1));
    if (c != 0)
        return c;
    return CompareGameTeamsWinPercentage(x, y);
}

int CompareGamePollRankedTeam(const TGame* x, const TGame* y)
{
    if (x == y)
        return 0;
    // The lower best voter-poll average goes first; a tie goes to the random value.
    const int c = CompareFloat(BestRankAverage(x), BestRankAverage(y));
    if (c != 0)
        return c;
    return GetRandomValueResult(x, y);
}

int CompareGameBCSRankedTeam(const TGame* x, const TGame* y)
{
    return CompareGameRanked(x, y, ptBCS);
}

int CompareGameCFPRankedTeam(const TGame* x, const TGame* y)
{
    return CompareGameRanked(x, y, ptCFP);
}

int CompareGameZLVRankedTeam(const TGame* x, const TGame* y)
{
    return CompareGameRanked(x, y, ptZLV);
}

// ---------------------------------------------------------------- list sorts

void TTeamList::SortByRecord()
{
    Sort(CompareTeamRecord);
}

void TTeamList::SortByConferenceRecord(bool noDivisions)
{
    if (noDivisions)
        Sort(CompareTeamConferenceRecordNoDivisions);
    else
        Sort(CompareTeamConferenceRecord);
}

void TTeamList::SortByRecordAtDateForPollSelections(TDateTime date)
{
    // The guard is built before SetRefDate, so it holds the season as it was before this sort.
    TRefDateGuard guard(FBS);
    if (FBS)
        FBS->SetRefDate(date);
    Sort(CompareTeamRecordForPollSelections);
}

void TTeamList::SortByHotStreak()
{
    // Fewer than two teams need no sort and no sort values.
    if (Count() < 2)
        return;
    TTeamRecords* tr = Records();
    for (TTeam* t : FItems) {
        double pct = 0;
        double wins = 0;
        if (tr) {
            const TWinLossRecord& r = tr->HotStreakRecordAtDate(t, -1);
            pct = r.Percentage();
            wins = r.Wins();
        }
        // Slot 0 holds the hot-streak percentage and slot 1 the wins, with CompareTeamSortValueDec
        // ordering the teams by them.
        t->SetSortValue(0, pct);
        t->SetSortValue(1, wins);
    }
    Sort(CompareTeamSortValueDec);
}

void TTeamList::SortByVoterPollAverage(TPollTypeSet pollSet)
{
    // An empty set means the voter polls. This is applied before the count check.
    if (pollSet.Empty())
        pollSet = VoterPolls;
    if (Count() < 2)
        return;
    const TTeamUtils* tu = Queries();
    const double date = CurrentRefDate();
    for (TTeam* t : FItems) {
        // Without queries every team gets 1000. Slot 1 holds the random value used for ties.
        t->SetSortValue(0, tu ? tu->RankAverageOnDate(t, pollSet, date, false) : 1000);
        t->SetSortValue(1, t->RandomValue());
    }
    Sort(CompareTeamSortValueAsc);
}

void TConferenceList::SortByAverageIARankingWeight()
{
    Sort(CompareConferenceAverageFBSRankingWeight);
}

void TGameList::SortByBestPollRank()
{
    Sort(CompareGamePollRankedTeam);
}

void TGameList::SortByBestBCSRank()
{
    Sort(CompareGameBCSRankedTeam);
}

void TGameList::SortByBestCFPRank()
{
    Sort(CompareGameCFPRankedTeam);
}

void TGameList::SortByBestZLVRank()
{
    Sort(CompareGameZLVRankedTeam);
}

void TGameList::SortByBestWinPercMatchup(int sortType)
{
    struct Reset
    {
        // Restores wtWL even when Sort throws.
        ~Reset() { GamePageWinLossSortType = wtWL; }
    } reset;
    // A sortType outside wtWL..wtCWL falls back to wtWL.
    GamePageWinLossSortType =
        (sortType >= wtWL && sortType <= wtCWL) ? static_cast<TWinLossDisplayType>(sortType) : wtWL;
    Sort(CompareGameTeamsWinPercentage);
}

void TGameList::SortByBestRankedMatchup(TPollTypeSet pollSet)
{
    const TUtility* util = FBS ? FBS->U.get() : nullptr;
    for (TGame* g : FItems) {
        // 1000 stays in both slots when there is no utility object, and otherwise whatever
        // GetGameTeamsRankingAverageInfo leaves.
        std::array<double, 2> info = {1000, 1000};
        if (util)
            util->GetGameTeamsRankingAverageInfo(g, pollSet, info);
        g->SetSortValue(0, info[0]);
        g->SetSortValue(1, info[1]);
    }
    Sort(CompareGameTeamsRankingAverage);
}

} // namespace zlv
