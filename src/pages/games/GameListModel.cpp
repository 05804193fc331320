/*
 * Builds the Games page's list from a TGameCriteria. It collects the games of one conference or of
 * every tab conference, filters them by game type, date range and TV, and sorts them with the
 * chosen TGameList sort. For score display 1 or 2 it then regroups them by their need for scores.
 * GenerateGameList runs these steps in that order and records two sets of game days: one before
 * the date and TV filters, and one for the final list. The other functions supply the entries of
 * the criteria lists and map their indexes back to types, networks and poll sets.
 */
#include "pages/games/GameListModel.h"

#include "kpl/core/kplDate.h"
#include "kpl/core/kplLib.h"
#include "season/ConferenceUtils.h"
#include "season/Game.h"
#include "season/GameScores.h"
#include "season/MiscUtils.h"
#include "season/Season.h"
#include "season/TV.h"
#include "season/Utilities.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace zlv {

namespace {

// Compares case-insensitively, byte by byte, and strings of different length never match. Each
// char goes through unsigned char before std::tolower, which keeps the argument in the range that
// function accepts.
bool SameText(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The games that keep rejects are removed, and the rest stay in their former order.
template <class Keep> void Filter(std::vector<TGame*>& games, Keep keep)
{
    games.erase(std::remove_if(games.begin(), games.end(), [&](TGame* g) { return !keep(g); }),
                games.end());
}

// Runs a TGameList sort over a plain vector: the games are copied into a list, sorted there and
// copied back in the list's new order.
template <class Sorter> void SortWith(std::vector<TGame*>& games, Sorter sorter)
{
    TGameList list(false);
    for (TGame* g : games)
        list.Add(g, false);
    sorter(list);
    games.clear();
    for (TGame* g : list)
        games.push_back(g);
}

// stDate and any SortType not named here sort by date. A ranking sort with an unknown display type
// sorts by the best poll rank.
void SortList(TGameList& list, const TGameCriteria& c)
{
    switch (c.SortType) {
    case stAlph:
        list.SortByVisitorName();
        break;
    case stRanking:
        switch (c.RankingDisplayType) {
        case rtBCS:
            list.SortByBestBCSRank();
            break;
        case rtCFP:
            list.SortByBestCFPRank();
            break;
        case rtZLV:
            list.SortByBestZLVRank();
            break;
        default:
            list.SortByBestPollRank();
            break;
        }
        break;
    case stBestMatch:
        list.SortByBestRankedMatchup(PollSetOf(c.RankingDisplayType));
        break;
    case stPercMatch:
        list.SortByBestWinPercMatchup(c.WinLossSortType);
        break;
    default:
        list.SortByDate();
        break;
    }
}

// Regroups the games in three passes, each keeping the order it finds. The first pass takes games
// needing scores that are dated before the reference day, the second any other game needing
// scores, the third games in state OK without scores. What is left goes last for scoreSort 1 and
// is dropped for 2. Example: [B with scores, C in state OK without scores and not needing them, A
// needing scores from the previous day] becomes [A, C, B] for 1 and [A, C] for 2.
void ScorePasses(std::vector<TGame*>& games, int scoreSort, double refDate, double now)
{
    std::vector<TGame*> taken;
    std::vector<TGame*> rest = games;
    auto pass = [&](auto take, auto drop) {
        std::vector<TGame*> left;
        for (TGame* g : rest) {
            if (drop(g))
                continue;
            if (take(g))
                taken.push_back(g);
            else
                left.push_back(g);
        }
        rest.swap(left);
    };
    auto needs = [&](const TGame* g) { return NeedsScoresAt(*g, true, refDate, now); };
    auto never = [](const TGame*) { return false; };
    pass(
        [&](const TGame* g) {
            return needs(g) && kpl::DateOf(g->GameDate()) < kpl::DateOf(refDate);
        },
        [&](const TGame* g) {
            // Only for scoreSort 2: games with scores or not in state OK leave here, before any
            // pass can take them.
            return scoreSort == 2 && (g->HasScores(refDate) || g->GameState() != gsOK);
        });
    pass(needs, never);
    pass([&](const TGame* g) { return !g->HasScores(refDate) && g->GameState() == gsOK; }, never);
    if (scoreSort == 1)
        taken.insert(taken.end(), rest.begin(), rest.end());
    games.swap(taken);
}

} // namespace

// Entry 0 and any entry past GameTypeCount carry no type. Entry 3, for example, carries type 2.
int GameTypeOfItem(int index)
{
    return index >= 1 && index <= GameTypeCount ? index - 1 : -1;
}

std::vector<TTVItem> TVItems(TFBSeason& season)
{
    std::vector<TTVItem> items{{"All TV & Non-TV Games", nullptr}, {"All TV Games", nullptr}};
    // The season's own TV list is sorted in place, so its order stays changed after the call.
    season.TVList.SortByName();
    for (TTV* tv : season.TVList)
        items.push_back({tv->Name(), tv});
    return items;
}

int TVIndexOf(const std::vector<TTVItem>& items, const std::string& tvid)
{
    if (tvid.empty())
        return 0;
    // The search starts at 2 because the two fixed entries carry no network.
    for (std::size_t i = 2; i < items.size(); ++i)
        if (items[i].TV && SameText(items[i].TV->UniqueID(), tvid))
            return static_cast<int>(i);
    return 0;
}

std::vector<TRankingDisplayType> RankingItems(TPollTypeSet pollsAndSpecial)
{
    // "Polls" always comes first and "ZLV" last. A season with both CFP and BCS gets only CFP.
    std::vector<TRankingDisplayType> items{rtPolls};
    if (pollsAndSpecial.Contains(ptCFP))
        items.push_back(rtCFP);
    else if (pollsAndSpecial.Contains(ptBCS))
        items.push_back(rtBCS);
    items.push_back(rtZLV);
    return items;
}

TPollTypeSet PollSetOf(int rankingDisplayType)
{
    switch (rankingDisplayType) {
    case rtBCS:
        return {ptBCS};
    case rtCFP:
        return {ptCFP};
    case rtZLV:
        return {ptZLV};
    default:
        return VoterPolls;
    }
}

void DateBounds(int gameDates, double pickerDate, double& first, double& last)
{
    const double p = kpl::DateOf(pickerDate);
    // A game week covers seven days ending on its last day: a last day of 45000 gives a first day
    // of 44994. Any other mode gives the picker's day alone.
    if (gameDates == gdGameWeek) {
        last = kpl::DateOf(MU.LastDayOfGameWeek(p));
        first = last - 7 + 1;
    } else {
        first = last = p;
    }
}

TGameListResult GenerateGameList(TFBSeason& season, const TGameCriteria& c, double refDate,
                                 double now)
{
    TGameListResult r;
    if (!c.ConferenceSelected)
        return r;
    std::vector<TGame*>& games = r.Games;
    if (c.Conference) {
        r.Conference = c.Conference;
        CU.GetAllGamesHavingThisConference(c.Conference, games, {}, &season);
    } else {
        CU.GetAllGamesHavingTheseConferences(c.TabConferences, games, {}, &season);
        if (season.U)
            season.U->AddGamesWithNullOpponents(games);
    }

    // The post-season entry is checked before GameTypeOfItem because it stands for a set of types,
    // not one.
    if (c.GameTypes == PostSeasonTypeIndex)
        Filter(games, [](const TGame* g) { return PostSeasonGames.Contains(g->GameType()); });
    else if (const int type = GameTypeOfItem(c.GameTypes); type >= 0)
        Filter(games, [type](const TGame* g) { return g->GameType() == type; });
    // FirstMarks are taken before the date and TV filters, so they cover every day of the games
    // that passed conference and type.
    r.FirstMarks = GameDays(games);

    if (c.GameDates != gdAllGameDates) {
        double first = 0;
        double last = 0;
        DateBounds(c.GameDates, c.PickerDate, first, last);
        SortWith(games, [](TGameList& list) { list.SortByDate(); });
        Filter(games, [&](const TGame* g) {
            const double d = kpl::DateOf(g->GameDate());
            return first <= d && d <= last;
        });
    }

    if (c.TVIndex == 1)
        Filter(games, [](const TGame* g) { return g->IsOnTV(); });
    else if (c.TVIndex >= 2 && c.TVNetwork) {
        r.TVid = c.TVNetwork->UniqueID();
        Filter(games, [&](const TGame* g) { return g->TV() == c.TVNetwork; });
    }

    SortWith(games, [&](TGameList& list) { SortList(list, c); });
    // ScorePasses runs after the chosen sort, so within each of its groups that sort's order
    // holds.
    if (c.ScoreSort == 1 || c.ScoreSort == 2)
        ScorePasses(games, c.ScoreSort, refDate, now);
    r.SecondMarks = GameDays(games);
    return r;
}

std::vector<double> GameDays(const std::vector<TGame*>& games)
{
    std::set<double> days;
    for (const TGame* g : games)
        days.insert(kpl::DateOf(g->GameDate()));
    return {days.begin(), days.end()};
}

std::vector<TGameDayMark> GameListDayMarks(const std::vector<double>& days, bool first)
{
    std::vector<TGameDayMark> marks;
    marks.reserve(days.size());
    for (double d : days)
        marks.push_back({d, first ? 0x000080u : 0x0000FFu, first ? 1 : 2, 0});
    return marks;
}

std::string GameCountText(long long n)
{
    return kpl::IntToCommaStr(n) + " game" + kpl::Plural(n);
}

} // namespace zlv
