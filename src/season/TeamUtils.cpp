/*
 * Answers schedule, poll-rank and name-search questions about the teams of one season. TTeamUtils
 * holds a season pointer and reads that season's polls, reference date and game list.
 * TTeamHelper's static functions walk a team's Games() list, filtering by opponent, game type,
 * week or scores. Output vectors are cleared before they are filled, and most queries give an
 * empty, false or sentinel result for a null season or team. GetRankedTeams and IsSearchStrMatch
 * overwrite sort-value slots 0 and 1 of the teams they touch, so callers can sort on those slots
 * afterwards.
 */
#include "season/TeamUtils.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "kpl/core/kplLib.h"
#include "kpl/core/kplSort.h"
#include "season/Conference.h"
#include "season/Game.h"
#include "season/MiscUtils.h"
#include "season/Poll.h"
#include "season/Preferences.h"
#include "season/Season.h"
#include "season/Sort.h"
#include "season/Team.h"

namespace zlv {

namespace {

// Day number used to anchor game weeks. With no season it falls back to PrimaryGameDay();
// otherwise pro datafiles use 7 and all others use 6.
int PrimaryDayOf(const TFBSeason* season)
{
    if (!season)
        return PrimaryGameDay();
    return season->DatafileType == dtPro ? 7 : 6;
}

// Linear search on pointer identity, so building a duplicate-free list this way is quadratic in
// the list's length.
bool Contains(const std::vector<TTeam*>& list, const TTeam* t)
{
    return std::find(list.begin(), list.end(), t) != list.end();
}

// Opponents (each once) of the team, in game order.
void DistinctOpponents(const TTeam* team, std::vector<TTeam*>& list)
{
    list.clear();
    for (const TGame* g : team->Games()) {
        TTeam* opp = g->MyOpponent(team);
        // Games that give no opponent for the team are skipped.
        if (opp && !Contains(list, opp))
            list.push_back(opp);
    }
}

// True when at least one game of the team with `opp` is (or is not) a conference game.
bool AnyGameWith(const TTeam* team, const TTeam* opp, bool conferenceGame)
{
    // A pair that met both in and out of conference matches either flag.
    for (const TGame* g : team->Games())
        if (g->MyOpponent(team) == opp && g->IsConferenceGame() == conferenceGame)
            return true;
    return false;
}

// Only BCS and CFP ranks are wrapped in the bold highlight, banded by rank: up to 2 gives "[n!]",
// 3–4 gives "(n)", 5–12 is underlined and the rest are plain. For example, rank 3 becomes "(3)"
// inside the wrapper; other poll types return just the number.
std::string DecorateRank(TPollType pt, int rank)
{
    const std::string n = std::to_string(rank);
    if (pt != ptBCS && pt != ptCFP)
        return n;
    const std::string open = "<B><FONT bgcolor=\"#90EE90\">";
    const std::string close = "</FONT></B>";
    if (rank <= 2)
        return open + "[" + n + "!]" + close;
    if (rank <= 4)
        return open + "(" + n + ")" + close;
    if (rank <= 12)
        return open + "<U>" + n + "</U>" + close;
    return open + n + close;
}

} // namespace

// ---------------------------------------------------------------- TTeamUtils

TTeamUtils::TTeamUtils(TFBSeason* fbs) : FFBS(fbs) {}

TTeamUtils::~TTeamUtils() = default;

bool TTeamUtils::HasPollByType(TPollType pollType, TPoll*& poll) const
{
    // The out pointer is also set to null when there is no season, so callers can test either the
    // return value or the pointer.
    poll = FFBS ? FFBS->GetPollByType(pollType) : nullptr;
    return poll != nullptr;
}

bool TTeamUtils::HasPollRankOnDate(const TTeam* team, TPollType pollType, double date,
                                   TRankedTeam*& rankedTeam, int rankCap) const
{
    // Cleared first so that a false return never leaves a stale entry behind.
    rankedTeam = nullptr;
    if (!team || !FFBS)
        return false;
    const double refDate = FFBS->RefDate();
    // Rankings later than the reference date are not visible, so later dates fall back to the
    // reference date's ranking.
    if (date > refDate)
        date = refDate;
    // INT_MAX makes the cap test below always pass.
    if (rankCap <= 0)
        rankCap = INT_MAX;
    const TPoll* poll = FFBS->GetPollByType(pollType);
    if (!poll)
        return false;
    const TRankedList* list = poll->GetPollForDate(date, refDate);
    if (!list)
        return false;
    TRankedTeam* entry = list->GetThisRankedTeam(team);
    // An entry ranked beyond the cap is treated as unranked.
    if (entry && entry->Rank() <= rankCap) {
        rankedTeam = entry;
        return true;
    }
    return false;
}

std::string TTeamUtils::PollAsTextOnDate(const TTeam* team, TPollTypeSet pollSet, double date) const
{
    if (!FFBS || !team)
        return "";
    if (pollSet.Empty())
        pollSet = FFBS->SetOfPollsUsing;
    // Here -1 is the only sentinel; HasPollRankOnDate clamps later dates.
    if (date == -1)
        date = FFBS->RefDate();
    std::vector<std::string> texts;
    // Walks PollsUsing rather than pollSet, so the output follows the season's poll order.
    for (TPollType pt : FFBS->PollsUsing) {
        if (!pollSet.Contains(pt))
            continue;
        TRankedTeam* rt = nullptr;
        if (!HasPollRankOnDate(team, pt, date, rt, 0))
            continue;
        std::string t = std::to_string(rt->Rank());
        // BCS and CFP ranks are bracketed only when other polls are asked for as well. For
        // example, set {CFP} gives "4", while CFP together with a voter poll gives "[4]" beside
        // the other rank.
        if ((pt == ptCFP && !(pollSet == TPollTypeSet{ptCFP})) ||
            (pt == ptBCS && !(pollSet == TPollTypeSet{ptBCS})))
            t = "[" + t + "]";
        // Identical texts collapse, so two polls both at 5 give a single "5"; a bracketed "[5]"
        // differs from "5" and is kept.
        if (std::find(texts.begin(), texts.end(), t) == texts.end())
            texts.push_back(t);
    }
    std::string out;
    // Joined with commas and no spaces; the result is empty when no poll ranks the team.
    for (size_t i = 0; i < texts.size(); ++i)
        out += (i ? "," : "") + texts[i];
    return out;
}

std::string TTeamUtils::PollAsHTMLOnDate(const TTeam* team, const std::string& align,
                                         TPollTypeSet pollSet, double date) const
{
    if (!FFBS || !team)
        return "";
    if (pollSet.Empty())
        pollSet = FFBS->SetOfPollsUsing;
    if (date == -1 || date > FFBS->RefDate())
        date = FFBS->RefDate();
    std::vector<std::string> texts;
    for (TPollType pt : FFBS->PollsUsing) {
        if (!pollSet.Contains(pt))
            continue;
        TRankedTeam* rt = nullptr;
        if (!HasPollRankOnDate(team, pt, date, rt, 0))
            continue;
        const std::string t = DecorateRank(pt, rt->Rank());
        if (std::find(texts.begin(), texts.end(), t) == texts.end())
            texts.push_back(t);
    }
    // Returning early avoids wrapping an empty list in a paragraph.
    if (texts.empty())
        return "";
    std::string out;
    for (size_t i = 0; i < texts.size(); ++i)
        out += (i ? "," : "") + texts[i];
    if (!align.empty())
        out = "<P align=\"" + align + "\">" + out + "</P>";
    return out;
}

double TTeamUtils::RankAverageOnDate(const TTeam* team, TPollTypeSet polls, double date,
                                     bool onlyTop25) const
{
    if (!FFBS || !team)
        return 1000;
    if (polls.Empty())
        polls = VoterPolls;
    if (date == -1)
        date = FFBS->RefDate();
    // A cap of 25 makes ranks beyond 25 count as unranked; 0 means no cap.
    const int cap = onlyTop25 ? 25 : 0;
    double sum = 0;
    double weights = 0;
    for (TPollType pt : polls.Values()) {
        TRankedTeam* rt = nullptr;
        if (!HasPollRankOnDate(team, pt, date, rt, cap))
            continue;
        // Example: BCS rank 4 and one voter poll rank 10 give (2·4 + 10) / 3 = 6.
        const double w = (pt == ptBCS || pt == ptCFP) ? 2 : 1;
        sum += w * rt->Rank();
        weights += w;
    }
    return weights > 0 ? sum / weights : 1000;
}

void TTeamUtils::GetGamesList(const TTeam* team, std::vector<TGameOrOpen>& list,
                              bool hideOpenDates) const
{
    list.clear();
    if (!FFBS || !team)
        return;
    const double first = FFBS->GameList.FirstGameDate();
    const double last = FFBS->GameList.LastGameDate();
    // A first date of -1 means the season has no games.
    if (first == -1)
        return;
    const int primary = PrimaryDayOf(FFBS);
    // Both ends are snapped to the primary day of their game week, so the loop below steps whole
    // weeks.
    const double firstWeek = MU.PrimaryDayOfGameWeek(first, primary);
    const double lastWeek = MU.PrimaryDayOfGameWeek(last, primary);
    const TGame* r1 = TTeamHelper::FirstScheduledRegularGame(team);
    const TGame* r2 = TTeamHelper::LastScheduledRegularGame(team);
    // floor drops the time of day. A value of -1 (no regular game) turns off open dates for the
    // team.
    const double d1 = r1 ? std::floor(r1->GameDate()) : -1;
    const double d2 = r2 ? std::floor(r2->GameDate()) : -1;
    std::vector<TGame*> games;
    // A week with games adds each of them in date order. An empty week inside the span from the
    // first to the last regular game adds an open entry dated on the week's primary day. Example:
    // regular games in weeks 1–12 and none in week 5 give {nullptr, week 5's primary day}. Empty
    // weeks outside that span add nothing.
    for (double week = firstWeek; week <= lastWeek; week += 7) {
        if (TTeamHelper::HasGameInWeek(team, games, week)) {
            for (TGame* g : games)
                list.push_back({g, g->GameDate()});
        } else if (!hideOpenDates && d1 != -1 && d1 <= week && week <= d2) {
            list.push_back({nullptr, week});
        }
    }
}

void TTeamUtils::GetRankedTeams(TPollTypeSet pollSet, std::vector<TTeam*>& list, double date) const
{
    list.clear();
    if (!FFBS || pollSet.Empty())
        return;
    const double refDate = FFBS->RefDate();
    for (TPollType pt : FFBS->PollsUsing) {
        if (!pollSet.Contains(pt))
            continue;
        const TPoll* poll = FFBS->GetPollByType(pt);
        if (!poll)
            continue;
        // The date is passed as given, together with the reference date.
        const TRankedList* rl = poll->GetPollForDate(date, refDate);
        if (!rl)
            continue;
        for (const TRankedTeam* rt : *rl) {
            TTeam* t = rt->Team();
            if (!t)
                continue;
            // On first sight both slots are zeroed, because sort values remain from earlier uses.
            // Slot 0 then counts the polls that rank the team and slot 1 sums its ranks.
            if (!Contains(list, t)) {
                t->SetSortValue(0, 0);
                t->SetSortValue(1, 0);
                list.push_back(t);
            }
            // An entry without a rank leaves the team unranked in that poll.
            if (rt->Rank() < 1)
                continue;
            t->SetSortValue(0, t->GetSortValue(0) + 1);
            t->SetSortValue(1, t->GetSortValue(1) + rt->Rank());
        }
    }
    // Slot 0 becomes the mean rank and slot 1 a random tie-breaker. Example: ranks 3 and 5 give 4.
    // A team listed only with ranks below 1 gets UnrankedAverage.
    for (TTeam* t : list) {
        const double polls = t->GetSortValue(0);
        t->SetSortValue(0, polls > 0 ? t->GetSortValue(1) / polls : UnrankedAverage);
        t->SetSortValue(1, kpl::RandomFloat());
    }
    kpl::FullQuickSort(list, CompareTeamSortValueAsc);
}

// ---------------------------------------------------------------- TTeamHelper

int TTeamHelper::Color(const TTeam* team, TTeamColor colorType)
{
    // Reads the global preference NoTeamColors.
    return Color(team, colorType, Prefs->NoTeamColors);
}

int TTeamHelper::Color(const TTeam* team, TTeamColor colorType, bool noTeamColors)
{
    // Every color type other than primary uses slot 1.
    const int i = colorType == tcPrimary ? 0 : 1;
    // A null team also gets the default colors.
    if (noTeamColors || !team)
        return static_cast<int>(DEFAULTCOLORS[static_cast<size_t>(i)]);
    return static_cast<int>(team->GetColors(i));
}

TGame* TTeamHelper::FirstScheduledGame(const TTeam* team)
{
    return team ? team->Games().First() : nullptr;
}

TGame* TTeamHelper::FirstScheduledRegularGame(const TTeam* team)
{
    // Returns the first regular game in the team's list order.
    if (team)
        for (TGame* g : team->Games())
            if (g->GameType() == gtRegular)
                return g;
    return nullptr;
}

TGame* TTeamHelper::LastScheduledRegularGame(const TTeam* team)
{
    TGame* last = nullptr;
    if (team)
        for (TGame* g : team->Games())
            if (g->GameType() == gtRegular)
                last = g;
    return last;
}

int TTeamHelper::NumberOfGamesPlayed(const TTeam* team)
{
    int n = 0;
    if (team)
        for (const TGame* g : team->Games())
            if (g->HasScores())
                ++n;
    return n;
}

bool TTeamHelper::HasGameWith(const TTeam* team, const TTeam* another)
{
    return NumberOfGamesWith(team, another) > 0;
}

bool TTeamHelper::HasGameWith(const TTeam* team, const TTeam* another, std::vector<TGame*>& games)
{
    // Games are collected in the team's list order.
    games.clear();
    if (team && another)
        for (TGame* g : team->Games())
            if (g->MyOpponent(team) == another)
                games.push_back(g);
    return !games.empty();
}

int TTeamHelper::NumberOfGamesWith(const TTeam* team, const TTeam* another)
{
    int n = 0;
    if (team && another)
        for (const TGame* g : team->Games())
            if (g->MyOpponent(team) == another)
                ++n;
    return n;
}

bool TTeamHelper::HasGameInWeek(const TTeam* team, double date)
{
    if (team)
        for (const TGame* g : team->Games())
            if (MU.DateIsInGameWeek(std::floor(g->GameDate()), date))
                return true;
    return false;
}

bool TTeamHelper::HasGameInWeek(const TTeam* team, std::vector<TGame*>& games, double date)
{
    games.clear();
    if (team)
        for (TGame* g : team->Games())
            if (MU.DateIsInGameWeek(std::floor(g->GameDate()), date))
                games.push_back(g);
    // Sorted with CompareGameDate, so callers get the games in date order.
    kpl::FullQuickSort(games, CompareGameDate);
    return !games.empty();
}

bool TTeamHelper::HasGameAfterWeek(const TTeam* team, TGame*& game, double date)
{
    game = nullptr;
    if (team)
        for (TGame* g : team->Games()) {
            const double day = std::floor(g->GameDate());
            // Games in the same week as `date` are skipped. The result is the first later game met
            // in the team's list.
            if (!MU.DateIsInGameWeek(day, date) && day > date) {
                game = g;
                return true;
            }
        }
    return false;
}

void TTeamHelper::GetOpponentList(const TTeam* team, std::vector<TTeam*>& list, bool allowDups)
{
    list.clear();
    if (!team)
        return;
    if (!allowDups) {
        DistinctOpponents(team, list);
        return;
    }
    // One entry per game, so an opponent met twice appears twice.
    for (const TGame* g : team->Games())
        if (TTeam* opp = g->MyOpponent(team))
            list.push_back(opp);
}

void TTeamHelper::GetConferenceOpponentList(const TTeam* team, std::vector<TTeam*>& list)
{
    list.clear();
    // Independents get an empty list.
    if (!team || team->IsIndependent())
        return;
    DistinctOpponents(team, list);
    // Runs backwards so that each erase does not shift indices still to be visited. An opponent
    // stays when any game with it is a conference game.
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i)
        if (!AnyGameWith(team, list[static_cast<size_t>(i)], true))
            list.erase(list.begin() + i);
}

void TTeamHelper::GetNonConferenceOpponentList(const TTeam* team, std::vector<TTeam*>& list)
{
    list.clear();
    if (!team)
        return;
    DistinctOpponents(team, list);
    // For an independent every opponent counts as non-conference; the game flags are not checked.
    if (team->IsIndependent())
        return;
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i)
        if (!AnyGameWith(team, list[static_cast<size_t>(i)], false))
            list.erase(list.begin() + i);
}

void TTeamHelper::GetReversedGameList(const TTeam* team, std::vector<TGame*>& list)
{
    list.clear();
    if (!team)
        return;
    // Uses the global RefDate, not the season's. Only games with scores as of that date are kept.
    const TDateTime refDate = zlv::RefDate();
    for (TGame* g : team->Games())
        if (g->HasScores(refDate))
            list.push_back(g);
    kpl::FullQuickSort(list, CompareGameDate);
    // Sorting by date and then reversing gives the latest game first.
    std::reverse(list.begin(), list.end());
}

int TTeamHelper::GetWinningStreak(const TTeam* team)
{
    std::vector<TGame*> games;
    GetReversedGameList(team, games);
    int n = 0;
    for (const TGame* g : games) {
        // Counts from the latest game back and stops at the first game not won. Example:
        // latest-first W, W, L, W gives 2.
        if (!g->IWin(team))
            break;
        ++n;
    }
    return n;
}

// The match kind is written into the sort slots. A name prefix gives slot 0 = 0, with slot 1 = 1
// when the initials also match, 2 when the nickname also matches, else 100. An initials prefix
// gives (1, 2 or 100). A nickname prefix alone gives (100, 100). A later word start gives (cut+2,
// cut). A substring gives (position+1, 100). The initials are compared without upper-casing.
bool TTeamHelper::IsSearchStrMatch(TTeam* team, const std::string& searchStr)
{
    if (!team || searchStr.empty())
        return false;
    auto starts = [](const std::string& s, const std::string& p) {
        return s.size() >= p.size() && s.compare(0, p.size(), p) == 0;
    };
    auto match = [team](double a, double b) {
        team->SetSortValue(0, a);
        team->SetSortValue(1, b);
        return true;
    };
    const std::string n = kpl::UpperCase(team->Name());
    const std::string i = team->Initials();
    const std::string k = kpl::UpperCase(team->Nickname());
    if (starts(n, searchStr)) {
        if (starts(i, searchStr))
            return match(0, 1);
        if (starts(k, searchStr))
            return match(0, 2);
        return match(0, 100);
    }
    if (starts(i, searchStr))
        return match(1, starts(k, searchStr) ? 2 : 100);
    if (starts(k, searchStr))
        return match(100, 100);

    std::string w = kpl::Trim(n);
    if (team->HasSortStr())
        w += " " + kpl::Trim(kpl::UpperCase(team->Name() + " " + team->GetSortStr()));
    // " STATE" is removed before " ST", since removing " ST" first would leave "ATE" behind.
    // Afterwards a lone S matches only other words.
    if (searchStr == "S") {
        w = kpl::StringReplaceAll(w, " STATE", "");
        w = kpl::StringReplaceAll(w, " ST.", "");
        w = kpl::StringReplaceAll(w, " ST", "");
    }
    // Each pass drops the leading word before testing, because the whole name was already tested
    // as a prefix. Example: "NORTH CAROLINA" with "CAR" matches at cut 0, giving (2, 0).
    for (int cut = 0; !w.empty(); ++cut) {
        const size_t blank = w.find(' ');
        if (blank == std::string::npos)
            w.clear();
        else
            w.erase(0, blank + 1);
        if (!w.empty() && starts(w, searchStr))
            return match(cut + 2, cut);
    }
    // Only searches longer than three characters try a substring match, over display name, sort
    // string and city; the position is 1-based.
    if (searchStr.size() > 3) {
        std::string t = team->DisplayName(dtName) + " ";
        if (team->HasSortStr())
            t += team->GetSortStr() + " ";
        t = kpl::UpperCase(t + team->City());
        const size_t p = t.find(searchStr);
        if (p != std::string::npos)
            return match(static_cast<double>(p + 1), 100);
    }
    return false;
}

} // namespace zlv
