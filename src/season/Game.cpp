/*
 * Implements a game between two sides (FHTObj for home, FVTObj for visitor), with its date, state,
 * time and scores, and TGameList, a list of games that keeps a summary for each day (FGameDates)
 * and an index from each day to list positions (FDayGames, with FPlaces mapping each game to its
 * position). Scores count only when both are non-negative and the game is on or before the
 * reference date, in state gsOK and has opponents, or when they add up to one. An owning list
 * hooks each game it adds, so TGame::SetDate calls TGameList::GameDateChanged with the old date.
 * That method updates only the two affected days when the index is current, and otherwise rebuilds
 * both structures.
 */
#include "season/Game.h"
#include "season/GameScores.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

#include "kpl/core/kplDate.h"
#include "season/Conference.h"
#include "season/Levels.h"
#include "season/Season.h"
#include "season/SeasonEvents.h"
#include "season/SortBase.h"
#include "season/Team.h"

namespace zlv {

namespace {

// Every date comparison in this file goes through this, so two times on the same day compare
// equal.
double Day(TDateTime d)
{
    return kpl::FloorDay(d);
}

// A null pointer and a null-opponent placeholder team both count as no team.
bool IsRealTeam(const TTeam* team)
{
    return team && !team->IsNull();
}

// 3 hours 30 minutes: how long a game lasts for the score texts.
constexpr double GameLength = 3.5 / 24.0;

} // namespace

TOpponent::TOpponent(const TGame* game) : TZLVItem(NoRandom{}), FGame(game) {}

bool TOpponent::IsNull() const
{
    return !FTeam || FTeam->IsNull();
}

TGame::TGame() : FSides{TOpponent(this), TOpponent(this)} {}

TGame::~TGame() = default;

// Both sides get the game's stamp, so a change to either side's score is stamped like the game
// itself.
void TGame::SetChangeStamp(TChangeStamp& stamp)
{
    TZLVItem::SetChangeStamp(stamp);
    FHTObj->SetChangeStamp(stamp);
    FVTObj->SetChangeStamp(stamp);
}

// The order matters: the date is stored before Moved and the teams are told. A visitor that is
// also the home team is not told twice. The list's callback runs last and gets the old date so it
// can find the game's previous day.
void TGame::SetDate(TDateTime value)
{
    if (value == FGameDate)
        return;
    const TDateTime was = FGameDate;
    FGameDate = value;
    Moved(this);
    if (TTeam* home = HomeTeam())
        home->GameDateChanged(this);
    if (TTeam* visitor = Visitor(); visitor && visitor != HomeTeam())
        visitor->GameDateChanged(this);
    if (FGameDateChanged)
        FGameDateChanged(this, was);
}

// A score that fails IsValidScore is ignored without notice. ClearScores writes -1 directly
// instead.
void TGame::SetHomeScore(std::int32_t value)
{
    if (IsValidScore(value))
        FHTObj->SetScore(value);
}

void TGame::SetVisitorScore(std::int32_t value)
{
    if (IsValidScore(value))
        FVTObj->SetScore(value);
}

// A null team never matches, even when a side is empty.
bool TGame::IsHomeTeam(const TTeam* team) const
{
    return team && HomeTeam() == team;
}

bool TGame::IsVisitor(const TTeam* team) const
{
    return team && Visitor() == team;
}

// At a neutral site neither team has a home or an away game.
bool TGame::IsHomeGame(const TTeam* team) const
{
    return IsHomeTeam(team) && !FIsNeutralSite;
}

bool TGame::IsAwayGame(const TTeam* team) const
{
    return IsVisitor(team) && !FIsNeutralSite;
}

TTeam* TGame::MyOpponent(const TTeam* team) const
{
    if (IsHomeTeam(team))
        return Visitor();
    if (IsVisitor(team))
        return HomeTeam();
    return nullptr;
}

// Throws for a team not in this game, while TheirScore returns -1. CompareScores relies on this,
// so callers must pass a team of this game.
std::int32_t TGame::MyScore(const TTeam* team) const
{
    if (IsHomeTeam(team))
        return HomeScore();
    if (IsVisitor(team))
        return VisitorScore();
    throw std::logic_error("TGame.MyScore");
}

std::int32_t TGame::TheirScore(const TTeam* team) const
{
    if (IsHomeTeam(team))
        return VisitorScore();
    if (IsVisitor(team))
        return HomeScore();
    return -1;
}

// A team not in this game leaves both scores unchanged.
void TGame::SetMyScore(const TTeam* team, std::int32_t value)
{
    if (IsHomeTeam(team))
        SetHomeScore(value);
    else if (IsVisitor(team))
        SetVisitorScore(value);
}

void TGame::SetTheirScore(const TTeam* team, std::int32_t value)
{
    if (IsHomeTeam(team))
        SetVisitorScore(value);
    else if (IsVisitor(team))
        SetHomeScore(value);
}

// -1 marks both the missing scores and the missing game time. HasScoresWith treats any negative
// score as none.
void TGame::ClearScores()
{
    FHTObj->SetScore(-1);
    FVTObj->SetScore(-1);
    FGameTime = -1;
}

// The side objects are swapped whole, so each score stays with its team.
void TGame::SwapHomeAndVisitor()
{
    std::swap(FHTObj, FVTObj);
    Changed();
}

bool TGame::HasHomeTeam() const
{
    return IsRealTeam(HomeTeam());
}

bool TGame::HasVisitor() const
{
    return IsRealTeam(Visitor());
}

// Gives 0, 1 or 2. GetGamesWithGameType filters on this count.
int TGame::NumberOfOpponents() const
{
    return (HasHomeTeam() ? 1 : 0) + (HasVisitor() ? 1 : 0);
}

bool TGame::ContainsTeam(const TTeam* team) const
{
    return IsHomeTeam(team) || IsVisitor(team);
}

bool TGame::ContainsTeam(const std::string& uniqueID) const
{
    return (HomeTeam() && CompareIDText(HomeTeam()->UniqueID(), uniqueID) == 0) ||
           (Visitor() && CompareIDText(Visitor()->UniqueID(), uniqueID) == 0);
}

// A team that is both home and visitor has both sides replaced. The game then leaves that team's
// game list and joins the placeholder's list.
void TGame::RemoveTeam(TTeam* team, TTeam* nullOpponent)
{
    if (!team || !ContainsTeam(team) || team->IsNull())
        return;
    if (IsHomeTeam(team))
        SetHomeTeam(nullOpponent);
    if (IsVisitor(team))
        SetVisitor(nullOpponent);
    team->RemoveFromGameList(this);
    if (nullOpponent)
        nullOpponent->AddToGameList(this, true);
}

void TGame::RemoveTeam(TTeam* team)
{
    if (!team || !ContainsTeam(team) || team->IsNull())
        return;
    RemoveTeam(team, NullOpponent());
}

// Gives 1, 0 or -1 from the team's view, for example 1 for a home team leading 21-14. It also
// gives 0 when there are no scores, so a tie is known only together with HasScores.
int TGame::CompareScores(const TTeam* team) const
{
    if (!HasScores())
        return 0;
    const int mine = MyScore(team);
    const int theirs = TheirScore(team);
    return mine < theirs ? -1 : (mine > theirs ? 1 : 0);
}

bool TGame::IWin(const TTeam* team) const
{
    return HasScores() && CompareScores(team) == 1;
}

bool TGame::ILose(const TTeam* team) const
{
    return HasScores() && CompareScores(team) == -1;
}

bool TGame::HasScores() const
{
    return HasScores(zlv::RefDate());
}

bool TGame::HasScores(TDateTime refDate) const
{
    return HasScoresWith(HomeScore(), VisitorScore(), refDate);
}

// Example: a canceled future game recorded 0-1 passes the sign test, fails the date and state
// test, and counts because 0+1 is 1. A future game at 3-0 does not count.
bool TGame::HasScoresWith(std::int32_t home, std::int32_t visitor, TDateTime refDate) const
{
    if (home < 0 || visitor < 0)
        return false;
    if (Day(FGameDate) <= Day(refDate) && FGameState == gsOK && HasOpponents())
        return true;
    // A result recorded 1-0 counts whatever the date, state or teams.
    return home + visitor == 1;
}

bool TGame::NeedsScores(bool useTime) const
{
    return NeedsScoresAt(*this, useTime, zlv::RefDate(), kpl::Now());
}

// When the time is used and the reference day is today, scores are needed only after the kick-off
// plus GameLength. Example: FGameTime 0.5 (noon) plus 0.1458 gives 0.6458, so scores are needed
// from 15:30.
bool NeedsScoresAt(const TGame& game, bool useTime, TDateTime ref, TDateTime now)
{
    const TDateTime day = Day(game.GameDate());
    if (game.HasScores(ref) || Day(ref) < day || game.GameState() != gsOK || !game.HasOpponents())
        return false;
    if (useTime && game.HasGameTime() && Day(ref) == Day(now))
        return now >= day + game.GameTime() + GameLength;
    return true;
}

// The checks run in this order: counted scores, then the state, then opponents, then the day
// compared with the reference day, then the kick-off against now. Example: a game today at 19:00
// shows the dot before 19:00, "~" until 22:30, and "?" after that.
std::string TGame::ScoreAsText(std::int32_t score) const
{
    if (HasScores())
        return std::to_string(score);
    if (FGameState == gsCanceled)
        return "CAN";
    if (FGameState == gsPostponed)
        return "PPD";
    if (FGameState != gsOK)
        return "?";
    if (!HasOpponents())
        return "";
    const double gameDay = Day(FGameDate);
    const double refDay = Day(zlv::RefDate());
    if (gameDay < refDay)
        return "?";
    if (gameDay > refDay)
        return "";
    if (!HasGameTime())
        return "\xE2\x80\xA2"; // bullet
    const double kickOff = gameDay + FGameTime;
    const double now = kpl::Now();
    if (now < kickOff)
        return "\xC2\xB7"; // middle dot
    if (now < kickOff + GameLength)
        return "~";
    return "?";
}

std::string TGame::MyScoreAsText(const TTeam* team) const
{
    return ScoreAsText(MyScore(team));
}

std::string TGame::TheirScoreAsText(const TTeam* team) const
{
    return ScoreAsText(TheirScore(team));
}

// With scores, the verb depends on the result and on whether the focus team visits at a
// non-neutral site. When useFocus is set, the verb is lowercased after the team name, as in "Ohio
// beat Iowa 21-14". Without scores, the text comes from TeamVsTeam, as in "Ohio hosts Iowa" or
// "Ohio at Iowa".
std::string TGame::GameResults(const TTeam* focusTeam, bool useFocus, bool useScore) const
{
    if (!focusTeam)
        return "";
    const TTeam* opponent = MyOpponent(focusTeam);
    const std::string opponentName = opponent ? opponent->Name() : "";
    if (HasScores()) {
        std::string verb;
        const int c = CompareScores(focusTeam);
        const bool awayGame = IsVisitor(focusTeam) && !FIsNeutralSite;
        if (c > 0)
            verb = awayGame ? "Won at" : "Beat";
        else if (c < 0)
            verb = awayGame ? "Lost at" : "Lost to";
        else
            verb = "Tied ";
        std::string s;
        if (useFocus) {
            verb[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(verb[0])));
            s = focusTeam->Name() + " ";
        }
        s += verb + " " + opponentName;
        if (useScore)
            s += " " + MyScoreAsText(focusTeam) + "-" + TheirScoreAsText(focusTeam);
        return s;
    }
    std::string s = TeamVsTeam(focusTeam, false);
    if (useFocus) {
        const bool hosts = IsHomeTeam(focusTeam) && !FIsNeutralSite;
        s = focusTeam->Name() + (hosts ? " hosts " : " ") + s;
    }
    return s;
}

// Without a team the text reads "Visitor at Home", or uses "vs" at a neutral site. With a team it
// is the opponent with "at" or "vs" before it, and no prefix when the team is the home team or the
// opponent is missing. A "*" is added when the team's level priority is smaller than the
// opponent's.
std::string TGame::TeamVsTeam(const TTeam* team, bool tagLowerLevelOpp) const
{
    if (!team) {
        const std::string v = Visitor() ? Visitor()->Name() : "";
        const std::string h = HomeTeam() ? HomeTeam()->Name() : "";
        return v + (FIsNeutralSite ? " vs " : " at ") + h;
    }
    const TTeam* opponent = MyOpponent(team);
    std::string prefix;
    if (!IsRealTeam(opponent))
        prefix = "";
    else if (FIsNeutralSite)
        prefix = "vs ";
    else if (IsHomeTeam(team))
        prefix = "";
    else
        prefix = "at ";
    std::string s = prefix + (opponent ? opponent->Name() : "");
    if (tagLowerLevelOpp && opponent && team->GetLevel() && opponent->GetLevel() &&
        team->GetLevel()->Priority() < opponent->GetLevel()->Priority())
        s += "*";
    return s;
}

std::string TGame::GetGameNormalName(TNameDisplayType how, bool withDate) const
{
    std::string s = (Visitor() ? Visitor()->DisplayName(how) : "") +
                    (FIsNeutralSite ? " vs " : " at ") +
                    (HomeTeam() ? HomeTeam()->DisplayName(how) : "");
    if (withDate)
        s = kpl::FormatDateTime("mmm d", FGameDate) + " " + s;
    return s;
}

// Both teams must be in the same conference, which must not be independent, and the game must not
// be flagged as non-conference.
bool TGame::IsConferenceGame() const
{
    const TTeam* home = HomeTeam();
    const TTeam* visitor = Visitor();
    if (!home || !visitor || !home->Conference())
        return false;
    return !home->Conference()->IsIndependent() && home->Conference() == visitor->Conference() &&
           !FNonConferenceGame;
}

// The && chain evaluates IsConferenceGame first, so both teams are non-null before their divisions
// are read.
bool TGame::IsConfDivisionGame() const
{
    return IsConferenceGame() && HomeTeam()->Conference()->HasDivisions() &&
           HomeTeam()->Division() == Visitor()->Division();
}

bool TGame::IsConfOtherDivisionGame() const
{
    return IsConferenceGame() && HomeTeam()->Conference()->HasDivisions() &&
           HomeTeam()->Division() != Visitor()->Division();
}

// Example: a Friday (dow 5) gives (5-2+7)%7 = 3, so the week starts on the Tuesday before it. A
// Monday (dow 1) gives 6, so it is the last day of the week that began six days earlier.
bool TGame::IsInWeek(TDateTime date) const
{
    // The game week runs from Tuesday (ISO 2) to Monday.
    const double day = Day(date);
    const int dow = kpl::DayOfTheWeek(day);
    const double first = day - ((dow - 2 + 7) % 7);
    const double gameDay = Day(FGameDate);
    return gameDay >= first && gameDay <= first + 6;
}

// ---------------------------------------------------------------------------------------------

TGameList::~TGameList() = default;

// The lambda captures this list. DeleteGame clears the hook so a later SetDate cannot call into a
// list the game has left.
void TGameList::HookGame(TGame* game)
{
    game->SetGameDateChanged([this](TGame* g, TDateTime was) { GameDateChanged(g, was); });
}

// A non-owning list only stores the pointer. Teams are not linked, the game is not hooked and the
// dates are left alone.
void TGameList::Add(TGame* game, bool updateDatesList)
{
    if (!game)
        return;
    AddItem(game);
    if (!OwnsObjects())
        return;
    if (TTeam* home = game->HomeTeam())
        home->AddToGameList(game, true);
    if (TTeam* visitor = game->Visitor(); visitor && visitor != game->HomeTeam())
        visitor->AddToGameList(game, true);
    HookGame(game);
    if (updateDatesList)
        BuildGameDatesList();
    else
        FGameDatesStale = true;
}

// The check comes before release, so on the throw the unique_ptr still frees the game.
TGame* TGameList::Add(std::unique_ptr<TGame> game, bool updateDatesList)
{
    if (!OwnsObjects())
        throw std::logic_error("A list that does not own its items cannot take one over");
    TGame* g = game.release();
    Add(g, updateDatesList);
    return g;
}

bool TGameList::GetGameWithUniqueId(const std::string& id, TGame*& found, bool sortFirst)
{
    found = GetItemWithUniqueID(id, sortFirst);
    return found != nullptr;
}

// NotifyGameGoingAway runs while the game is still linked to its teams and in the list. Only an
// owning list rebuilds its dates.
void TGameList::DeleteGame(TGame* game)
{
    if (!game || !Contains(game))
        return;
    if (OwnsObjects())
        NotifyGameGoingAway(*game);
    if (TTeam* home = game->HomeTeam())
        home->RemoveFromGameList(game);
    if (TTeam* visitor = game->Visitor())
        visitor->RemoveFromGameList(game);
    game->SetGameDateChanged(nullptr);
    Remove(game);
    if (OwnsObjects())
        BuildGameDatesList();
}

void TGameList::SortByDate()
{
    Sort(CompareGameDate);
}

void TGameList::SortByVisitorName()
{
    Sort(CompareGameVisitorName);
}

// which: 0 takes all games of the type, 1 those with two teams, 2 those with none, 3 those with at
// most one, 4 those with exactly one. A value outside 0..4 leaves the list empty. The games stay
// owned by this list, hence the non-owning target.
void TGameList::GetGamesWithGameType(TGameList& list, TGameType gameType, int which) const
{
    if (list.OwnsObjects())
        throw std::logic_error("GetGamesWithGameType needs a list that does not own its games");
    list.Clear();
    if (which < 0 || which > 4)
        return;
    for (TGame* game : FItems) {
        if (game->GameType() != gameType)
            continue;
        const int n = game->NumberOfOpponents();
        const bool take = which == 0 || (which == 1 && n == 2) || (which == 2 && n == 0) ||
                          (which == 3 && n <= 1) || (which == 4 && n == 1);
        if (take)
            list.AddItem(game);
    }
}

// FGameDates stays sorted by day. A new entry keeps the full date-time of its first game. Count,
// flags and levels are only ever added to, so removing a game from a day means rebuilding that
// day's entry.
void TGameList::AddToGameDates(const TGame* game)
{
    const double day = Day(game->GameDate());
    auto it = FGameDates.begin();
    while (it != FGameDates.end() && Day((*it)->Date) < day)
        ++it;
    TGameDate* entry;
    if (it != FGameDates.end() && Day((*it)->Date) == day)
        entry = it->get();
    else {
        auto fresh = std::make_unique<TGameDate>();
        fresh->Date = game->GameDate();
        entry = fresh.get();
        FGameDates.insert(it, std::move(fresh));
    }
    entry->Count++;
    if (game->GameType() == gtRegular)
        entry->HasRegularGame = true;
    if (!entry->HasScores && game->HasScores())
        entry->HasScores = true;
    if (game->Visitor() && game->Visitor()->GetLevel())
        entry->LevelTypes.AddUnique(game->Visitor()->GetLevel());
    if (game->HomeTeam() && game->HomeTeam()->GetLevel())
        entry->LevelTypes.AddUnique(game->HomeTeam()->GetLevel());
}

// Only FGameDates is rebuilt here, so the day index is marked stale and GameDateChanged remakes it
// on its next call.
void TGameList::BuildGameDatesList()
{
    FGameDates.clear();
    FGameDatesStale = false;
    FDayGamesStale = true;
    for (TGame* game : FItems)
        AddToGameDates(game);
}

// Any change to the items makes positions in FDayGames unreliable.
void TGameList::ListChanged()
{
    FDayGamesStale = true;
    TUniqueIDList<TGame>::ListChanged();
}

// FPlaces is sorted by pointer so MoveDayGame can binary-search it. Sorting the (day, position)
// pairs leaves each day's positions ascending. Example: items dated Sep 7, Sep 1, Sep 7 give Sep
// 1:[1] and Sep 7:[0,2]. If a game is listed twice, the method returns with FDayGamesStale still
// true, so each date change takes the full rebuild.
void TGameList::MakeDayGames()
{
    FDayGames.clear();
    FPlaces.clear();
    FDayGamesStale = true;
    std::vector<std::pair<double, std::uint32_t>> days;
    days.reserve(FItems.size());
    FPlaces.reserve(FItems.size());
    constexpr std::size_t ahead = 16;
    for (std::size_t i = 0; i < FItems.size(); ++i) {
        if (i + ahead < FItems.size())
            FItems[i + ahead]->PrefetchDate();
        days.emplace_back(Day(FItems[i]->GameDate()), static_cast<std::uint32_t>(i));
        FPlaces.emplace_back(FItems[i], static_cast<std::uint32_t>(i));
    }
    std::sort(FPlaces.begin(), FPlaces.end());
    // A game listed twice has no one place.
    if (std::adjacent_find(FPlaces.begin(), FPlaces.end(), [](const auto& a, const auto& b) {
            return a.first == b.first;
        }) != FPlaces.end())
        return;
    std::sort(days.begin(), days.end());
    for (const auto& [day, place] : days) {
        if (FDayGames.empty() || FDayGames.back().Day != day)
            FDayGames.push_back({day, {}});
        FDayGames.back().Places.push_back(place);
    }
    FDayGamesStale = false;
}

// Any failed lookup returns false, and the caller then rebuilds everything. The destination day is
// looked up only after the old day may have been erased, because that erase invalidates FDayGames
// iterators.
bool TGameList::MoveDayGame(const TGame* game, double from)
{
    const auto place = std::lower_bound(FPlaces.begin(), FPlaces.end(),
                                        std::pair<const TGame*, std::uint32_t>(game, 0));
    if (place == FPlaces.end() || place->first != game)
        return false;
    const auto dayOf = [this](double day) {
        return std::lower_bound(FDayGames.begin(), FDayGames.end(), day,
                                [](const TDayGames& d, double v) { return d.Day < v; });
    };
    auto was = dayOf(from);
    if (was == FDayGames.end() || was->Day != from)
        return false;
    auto at = std::lower_bound(was->Places.begin(), was->Places.end(), place->second);
    if (at == was->Places.end() || *at != place->second)
        return false;
    was->Places.erase(at);
    if (was->Places.empty())
        FDayGames.erase(was);
    const double to = Day(game->GameDate());
    auto now = dayOf(to);
    if (now == FDayGames.end() || now->Day != to)
        now = FDayGames.insert(now, {to, {}});
    now->Places.insert(std::lower_bound(now->Places.begin(), now->Places.end(), place->second),
                       place->second);
    return true;
}

// The summed Count must equal the number of games, or the summaries no longer match the list.
// Example: a game moved from Sep 1 to Sep 8 has both entries erased and remade from the positions
// of those two days.
void TGameList::GameDateChanged(TGame* game, TDateTime was)
{
    // Games added, taken out or put in another order since the days were made: all of them
    // are made again, and each day's games kept, so that later moves read only the games of
    // their two days.
    std::size_t counted = 0;
    for (const auto& e : FGameDates)
        counted += static_cast<std::size_t>(e->Count);
    if (FGameDatesStale || FDayGamesStale || counted != FItems.size() ||
        !MoveDayGame(game, Day(was))) {
        BuildGameDatesList();
        MakeDayGames();
        return;
    }
    // The other days keep their entries; these two are made as BuildGameDatesList makes them,
    // from their games in the list's order.
    const double from = Day(was);
    const double to = Day(game->GameDate());
    const auto moved = [&](double day) { return day == from || day == to; };
    std::erase_if(FGameDates, [&](const auto& e) { return moved(Day(e->Date)); });
    for (const TDayGames& d : FDayGames)
        if (moved(d.Day))
            for (const std::uint32_t place : d.Places)
                AddToGameDates(FItems[place]);
}

// An index outside 0..NumberOfGameDates()-1 gives nullptr.
const TGameDate* TGameList::GameDateEntry(int i) const
{
    if (i < 0 || i >= NumberOfGameDates())
        return nullptr;
    return FGameDates[static_cast<std::size_t>(i)].get();
}

// An out-of-range index gives -1.
TDateTime TGameList::GetGameDates(int i) const
{
    const TGameDate* entry = GameDateEntry(i);
    return entry ? entry->Date : -1;
}

// Scans the games rather than FGameDates, which may be stale. The result is a day without its
// time, or -1 for an empty list.
TDateTime TGameList::FirstGameDate() const
{
    if (FItems.empty())
        return -1;
    double first = Day(FItems.front()->GameDate());
    for (const TGame* game : FItems)
        first = std::min(first, Day(game->GameDate()));
    return first;
}

TDateTime TGameList::LastGameDate() const
{
    if (FItems.empty())
        return -1;
    double last = Day(FItems.front()->GameDate());
    for (const TGame* game : FItems)
        last = std::max(last, Day(game->GameDate()));
    return last;
}

// -1 when there is no regular game.
TDateTime TGameList::LastRegularGameDate() const
{
    double last = -1;
    for (const TGame* game : FItems)
        if (game->GameType() == gtRegular)
            last = std::max(last, Day(game->GameDate()));
    return last;
}

// Reads FGameDates, so games added with updateDatesList false count only after a rebuild.
bool TGameList::HasGameDate(TDateTime date) const
{
    for (const auto& entry : FGameDates)
        if (Day(entry->Date) == Day(date))
            return true;
    return false;
}

} // namespace zlv
