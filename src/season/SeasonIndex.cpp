#include "season/SeasonIndex.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "kpl/core/kplDate.h"
#include "season/Conference.h"
#include "season/Game.h"
#include "season/Levels.h"
#include "season/Season.h"
#include "season/Team.h"

namespace zlv {

namespace {

// Changes kept since a rebuild; past it the next change rebuilds.
constexpr std::size_t kMaxChanges = 4096;

// The number a build gives the teams of the season's list before it numbers them.
constexpr int kListed = -2;

// Unique across the process: a cache never takes one season's index for another's.
std::uint64_t NextVersion()
{
    static std::atomic<std::uint64_t> versions{0};
    return ++versions;
}

} // namespace

bool TSeasonIndex::Refresh()
{
    const double refDate = FSeason.RefDate();
    const bool sameDate = FVersion != 0 && FRefDate == refDate &&
                          FDatafileType == FSeason.DatafileType && FTeamsOf == &FTeams;
    if (sameDate && FStamp == FSeason.ChangeStamp())
        return false;
    const std::uint64_t version = NextVersion();
    bool same = false;
    bool layout = false;
    if (!sameDate || !UpdateGames(version, layout, same)) {
        FRefDate = refDate;
        FDatafileType = FSeason.DatafileType;
        Build();
        same = sameDate && FVersion != 0 && SameAsLastBuild();
        layout = true;
    }
    if (layout) {
        FLayoutVersion = version;
        FChanges.clear();
    }
    if (!same || FSameVersions.size() >= kMaxChanges) {
        FSameFrom = version;
        FSameVersions.clear();
    } else {
        FSameVersions.push_back(version);
    }
    FStamp = FSeason.ChangeStamp();
    FVersion = version;
    return true;
}

void TSeasonIndex::BuildAt(const TSeasonIndex& base, double refDate)
{
    FRefDate = refDate;
    FRefDay = kpl::FloorDay(refDate);
    FDatafileType = base.FDatafileType;
    FAllOwned = base.FAllOwned;
    FStamp = base.FStamp;
    FTeams.clear();
    FTeamGames.clear();
    FTeamResults.clear();
    FTeamsOf = base.FTeamsOf;
    FTeamGamesOf = base.FTeamGamesOf;
    FGames = base.FGames;
    for (TGameEntry& e : FGames)
        ReadGame(e);
    FChanges.clear();
    FVersion = FLayoutVersion = FSameFrom = NextVersion();
    FSameVersions.clear();
}

bool TSeasonIndex::GamesChangedSince(std::uint64_t version, std::vector<int>& games) const
{
    games.clear();
    if (version == 0 || version < FLayoutVersion || version > FVersion)
        return false;
    size_t begin = 0;
    if (version != FLayoutVersion) {
        // Versions grow along the list; another index's versions lie between this one's.
        begin = FChanges.size();
        while (begin > 0 && FChanges[begin - 1].first > version)
            --begin;
        if (begin == 0 || FChanges[begin - 1].first != version)
            return false;
    }
    for (size_t i = begin; i < FChanges.size(); ++i)
        games.push_back(FChanges[i].second);
    return true;
}

bool TSeasonIndex::UnchangedSince(std::uint64_t version) const
{
    return version != 0 &&
           (version == FSameFrom ||
            std::find(FSameVersions.begin(), FSameVersions.end(), version) != FSameVersions.end());
}

bool TSeasonIndex::SameAsLastBuild() const
{
    const auto sameTeam = [](const TTeamEntry& a, const TTeamEntry& b) {
        return a.Team == b.Team && a.Real == b.Real && a.LevelPriority == b.LevelPriority &&
               a.Weight == b.Weight && a.GamesBegin == b.GamesBegin && a.GamesCount == b.GamesCount;
    };
    const auto sameGame = [](const TGameEntry& a, const TGameEntry& b) {
        return a.Game == b.Game && a.Home == b.Home && a.Visitor == b.Visitor &&
               a.HomeScore == b.HomeScore && a.VisitorScore == b.VisitorScore &&
               a.Scored == b.Scored && a.Past == b.Past && a.NotOK == b.NotOK;
    };
    const auto sameTeamGame = [](const TTeamGame& a, const TTeamGame& b) {
        return a.Game == b.Game && a.Opp == b.Opp;
    };
    return std::equal(FTeams.begin(), FTeams.end(), FLastTeams.begin(), FLastTeams.end(),
                      sameTeam) &&
           std::equal(FGames.begin(), FGames.end(), FLastGames.begin(), FLastGames.end(),
                      sameGame) &&
           std::equal(FTeamGames.begin(), FTeamGames.end(), FLastTeamGames.begin(),
                      FLastTeamGames.end(), sameTeamGame);
}

int TSeasonIndex::IndexOf(const TTeam* team) const
{
    if (!team)
        return -1;
    const int i = team->SeasonIndex();
    return i >= 0 && i < TeamCount() && Team(i).Team == team ? i : -1;
}

int TSeasonIndex::AddTeam(TTeam* team)
{
    const int i = TeamCount();
    team->SetSeasonIndex(i);
    TTeamEntry& e = FTeams.emplace_back();
    e.Team = team;
    e.Real = !team->IsNull();
    e.LevelPriority = LevelPriority(team);
    e.Weight = team->GetFBSRankingWeight();
    if (&team->ChangeStamp() != &FSeason.Stamp())
        FAllOwned = false;
    if (const TConference* c = team->Conference(); c && &c->ChangeStamp() != &FSeason.Stamp())
        FAllOwned = false;
    return i;
}

// The team's number; a team of a game that is not in the team list is numbered on the way.
int TSeasonIndex::TeamNumber(TTeam* team)
{
    if (!team)
        return -1;
    const int i = IndexOf(team);
    return i >= 0 ? i : AddTeam(team);
}

// The entry's result fields from its game. With `teamsNumbered` the entry's teams were
// numbered in this build, so whether they are real teams is read from their entries.
void TSeasonIndex::ReadGame(TGameEntry& e, bool teamsNumbered) const
{
    const TGame* game = e.Game;
    e.HomeScore = game->HomeScore();
    e.VisitorScore = game->VisitorScore();
    const double day = kpl::FloorDay(game->GameDate());
    if (teamsNumbered) {
        // As TGame::HasScores, without visiting the teams again.
        const auto real = [this](int t) { return t >= 0 && FTeams[static_cast<size_t>(t)].Real; };
        if (e.HomeScore < 0 || e.VisitorScore < 0)
            e.Scored = false;
        else
            e.Scored =
                (day <= FRefDay && game->GameState() == gsOK && real(e.Home) && real(e.Visitor)) ||
                e.HomeScore + e.VisitorScore == 1;
    } else {
        e.Scored = game->HasScores(FRefDate);
    }
    e.Past = FRefDay >= day;
    e.NotOK = game->GameState() != gsOK;
}

int TSeasonIndex::AddGame(TGame* game)
{
    const int i = GameCount();
    game->SetSeasonIndex(i);
    TGameEntry e;
    e.Game = game;
    // The teams' numbers of the last build where the game and its teams kept theirs.
    const TGameEntry* last = static_cast<size_t>(i) < FLastGames.size() &&
                                     FLastGames[static_cast<size_t>(i)].Game == game
                                 ? &FLastGames[static_cast<size_t>(i)]
                                 : nullptr;
    const auto number = [this](TTeam* team, int lastNumber) {
        if (team && lastNumber >= 0 && lastNumber < TeamCount() &&
            FTeams[static_cast<size_t>(lastNumber)].Team == team)
            return lastNumber;
        return TeamNumber(team);
    };
    e.Home = number(game->HomeTeam(), last ? last->Home : -1);
    e.Visitor = number(game->Visitor(), last ? last->Visitor : -1);
    ReadGame(e, true);
    FGames.push_back(e);
    if (&game->ChangeStamp() != &FSeason.Stamp())
        FAllOwned = false;
    return i;
}

// Updates the entries of the games whose results alone changed, or that only moved to another
// date, since the index was last brought up to date, and the lists of the moved games' teams:
// `layout` tells that a list's order changed (as after a rebuild), `same` that nothing did.
// False when the index is to be rebuilt.
bool TSeasonIndex::UpdateGames(std::uint64_t version, bool& layout, bool& same)
{
    // Changes of items outside the season move no stamp.
    if (!FAllOwned)
        return false;
    std::vector<const TGame*> results;
    std::vector<const TGame*> moved;
    if (!FSeason.Stamp().GamesSince(FStamp, results, moved) ||
        FChanges.size() + results.size() + moved.size() > kMaxChanges)
        return false;
    const auto numbered = [this](const TGame* g) {
        const int n = g->SeasonIndex();
        return n >= 0 && n < GameCount() && FGames[static_cast<size_t>(n)].Game == g;
    };
    if (!std::all_of(results.begin(), results.end(), numbered) ||
        !std::all_of(moved.begin(), moved.end(), numbered) ||
        (!moved.empty() && FTeamGameList.size() != FTeamGames.size()))
        return false;
    // A team's list edited directly bumps nothing: it is still caught here, as a rebuild
    // would catch it. The weights and levels need no look: every team and conference read
    // bumps the season's stamp when they change (FAllOwned), and a level keeps its priority.
    for (const TTeamEntry& t : FTeams)
        if (t.Team->NumberOfGames() != t.GamesCount)
            return false;
    // The lists of the moved games' teams as a rebuild would read them, before anything is
    // changed, so that a list the index cannot follow leaves it as it was.
    std::vector<int> teams;
    for (const TGame* g : moved) {
        const TGameEntry& e = FGames[static_cast<size_t>(g->SeasonIndex())];
        for (const int t : {e.Home, e.Visitor})
            if (t >= 0 && std::find(teams.begin(), teams.end(), t) == teams.end())
                teams.push_back(t);
    }
    std::vector<TTeamGame> lists;
    for (const int team : teams) {
        for (TGame* g : FTeams[static_cast<size_t>(team)].Team->Games()) {
            TTeamGame tg{-1, -1};
            if (g) {
                if (!numbered(g))
                    return false;
                tg.Game = g->SeasonIndex();
                const TGameEntry& ge = FGames[static_cast<size_t>(tg.Game)];
                const int opp = ge.Home == team ? ge.Visitor : ge.Visitor == team ? ge.Home : -1;
                tg.Opp = opp >= 0 && FTeams[static_cast<size_t>(opp)].Real ? opp : -1;
            }
            lists.push_back(tg);
        }
    }
    same = results.empty();
    layout = false;
    for (const TGame* g : results) {
        const int n = g->SeasonIndex();
        ReadGame(FGames[static_cast<size_t>(n)]);
        FChanges.emplace_back(version, n);
    }
    for (const TGame* g : moved) {
        const int n = g->SeasonIndex();
        TGameEntry& e = FGames[static_cast<size_t>(n)];
        const TGameEntry before = e;
        ReadGame(e);
        if (e.Scored != before.Scored || e.Past != before.Past)
            same = false;
        FChanges.emplace_back(version, n);
    }
    size_t at = 0;
    for (const int team : teams) {
        const TTeamEntry& t = FTeams[static_cast<size_t>(team)];
        for (int k = 0; k < t.GamesCount; ++k, ++at) {
            const auto i = static_cast<size_t>(t.GamesBegin + k);
            if (FTeamGames[i].Game != lists[at].Game || FTeamGames[i].Opp != lists[at].Opp)
                layout = true;
            FTeamGames[i] = lists[at];
            FTeamGameList[i] =
                lists[at].Game >= 0 ? FGames[static_cast<size_t>(lists[at].Game)].Game : nullptr;
        }
    }
    for (const std::vector<const TGame*>* games : {&results, &moved})
        for (const TGame* g : *games) {
            const TGameEntry& e = FGames[static_cast<size_t>(g->SeasonIndex())];
            for (const int t : {e.Home, e.Visitor})
                if (t >= 0)
                    ReadResults(t);
        }
    same = same && !layout;
    return true;
}

// The team's results from its list and the games' entries.
void TSeasonIndex::ReadResults(int team)
{
    const TTeamEntry& t = FTeams[static_cast<size_t>(team)];
    for (int k = 0; k < t.GamesCount; ++k) {
        const auto i = static_cast<size_t>(t.GamesBegin + k);
        TTeamResult& r = FTeamResults[i];
        r = TTeamResult();
        if (FTeamGames[i].Game < 0)
            continue;
        const TGameEntry& g = FGames[static_cast<size_t>(FTeamGames[i].Game)];
        r.Scored = g.Scored;
        r.Plays = g.Home == team || g.Visitor == team;
        r.My = g.Home == team ? g.HomeScore : g.VisitorScore;
        r.Their = g.Home == team ? g.VisitorScore : g.HomeScore;
    }
}

void TSeasonIndex::Build()
{
    FRefDay = kpl::FloorDay(FRefDate);
    FAllOwned = true;
    FTeamsOf = &FTeams;
    FTeamGamesOf = &FTeamGames;
    // The last build's lists of each team: where the teams and games are as they were, a
    // team's game is found at its number there without visiting the game.
    FLastTeamGames.swap(FTeamGames);
    FLastTeams.swap(FTeams);
    FLastGames.swap(FGames);
    FLastGamesBegin.clear();
    for (const TTeamEntry& t : FLastTeams)
        FLastGamesBegin.push_back(t.GamesBegin);
    FLastGamesBegin.push_back(static_cast<int>(FLastTeamGames.size()));
    FTeams.clear();
    FGames.clear();
    FTeamGames.clear();
    FTeams.reserve(static_cast<size_t>(FSeason.TeamList.Count()));
    FGames.reserve(static_cast<size_t>(FSeason.GameList.Count()));
    // The teams and games some way ahead are fetched while one is read, their addresses taken
    // from the lists alone: in a large season they no longer stay in the processor's caches.
    constexpr std::size_t ahead = 12;
    const std::vector<TTeam*>& teamList = FSeason.TeamList.ItemsVector();
    // The teams of each conference first, in the conferences' order, so that the teams asked
    // for together (a conference, a level) lie together in every table by team number; then
    // the other teams of the list in its order.
    for (TTeam* t : teamList)
        if (t)
            t->SetSeasonIndex(kListed);
    for (TConference* c : FSeason.ConferenceList) {
        const std::vector<TTeam*>& members = c->AllMyTeams().ItemsVector();
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (i + ahead < members.size() && members[i + ahead])
                members[i + ahead]->PrefetchForIndex();
            if (TTeam* t = members[i]; t && t->SeasonIndex() == kListed)
                AddTeam(t);
        }
    }
    for (std::size_t i = 0; i < teamList.size(); ++i) {
        if (i + ahead < teamList.size() && teamList[i + ahead])
            teamList[i + ahead]->PrefetchForIndex();
        if (TTeam* t = teamList[i]; t && IndexOf(t) < 0)
            AddTeam(t);
    }
    const std::vector<TGame*>& gameList = FSeason.GameList.ItemsVector();
    for (std::size_t i = 0; i < gameList.size(); ++i) {
        if (i + ahead < gameList.size() && gameList[i + ahead])
            gameList[i + ahead]->PrefetchForIndex();
        if (TGame* g = gameList[i])
            AddGame(g);
    }
    // The first games and teams numbered as in the last build, with the same teams in each of
    // those games: where a team's list holds the games it held then, its entries are the last
    // build's, found without visiting the games' entries.
    size_t sameGames = 0;
    while (sameGames < FGames.size() && sameGames < FLastGames.size()) {
        const TGameEntry& now = FGames[sameGames];
        const TGameEntry& then = FLastGames[sameGames];
        if (now.Game != then.Game || now.Home != then.Home || now.Visitor != then.Visitor)
            break;
        ++sameGames;
    }
    size_t sameTeams = 0;
    while (sameTeams < FTeams.size() && sameTeams < FLastTeams.size() &&
           FTeams[sameTeams].Team == FLastTeams[sameTeams].Team &&
           FTeams[sameTeams].Real == FLastTeams[sameTeams].Real)
        ++sameTeams;
    FLastTeamGameList.swap(FTeamGameList);
    FTeamGameList.clear();
    if (FLastTeamGameList.size() != FLastTeamGames.size())
        sameTeams = 0; // the last index was not built here (BuildAt)
    // Teams numbered on the way are appended, so the loop reaches them too. As with the games,
    // the teams ahead are fetched, and the lists of those fetched before.
    for (size_t ti = 0; ti < FTeams.size(); ++ti) {
        if (ti + ahead < FTeams.size())
            FTeams[ti + ahead].Team->PrefetchForIndex();
        if (ti + ahead / 2 < FTeams.size())
            if (const auto& next = FTeams[ti + ahead / 2].Team->Games().ItemsVector();
                !next.empty())
                __builtin_prefetch(next.data());
        const int begin = static_cast<int>(FTeamGames.size());
        const int team = static_cast<int>(ti);
        const int lastBegin = ti + 1 < FLastGamesBegin.size() ? FLastGamesBegin[ti] : 0;
        const int lastCount =
            ti + 1 < FLastGamesBegin.size() ? FLastGamesBegin[ti + 1] - lastBegin : 0;
        const TGameList& games = FTeams[ti].Team->Games();
        const bool asLast = ti < sameTeams && lastCount == games.Count();
        int k = 0;
        for (TGame* g : games) {
            TTeamGame tg{-1, -1};
            const auto at = static_cast<size_t>(lastBegin + k);
            if (g && asLast && FLastTeamGameList[at] == g && FLastTeamGames[at].Game >= 0 &&
                FLastTeamGames[at].Game < static_cast<int>(sameGames) &&
                FLastTeamGames[at].Opp >= 0 &&
                FLastTeamGames[at].Opp < static_cast<int>(sameTeams)) {
                tg = FLastTeamGames[at];
            } else if (g) {
                int n =
                    k < lastCount ? FLastTeamGames[static_cast<size_t>(lastBegin + k)].Game : -1;
                if (n < 0 || n >= GameCount() || FGames[static_cast<size_t>(n)].Game != g)
                    n = g->SeasonIndex();
                tg.Game = n >= 0 && n < GameCount() && FGames[static_cast<size_t>(n)].Game == g
                              ? n
                              : AddGame(g);
                const TGameEntry& ge = FGames[static_cast<size_t>(tg.Game)];
                const int opp = ge.Home == team ? ge.Visitor : ge.Visitor == team ? ge.Home : -1;
                tg.Opp = opp >= 0 && FTeams[static_cast<size_t>(opp)].Real ? opp : -1;
            }
            FTeamGames.push_back(tg);
            FTeamGameList.push_back(g);
            ++k;
        }
        FTeams[ti].GamesBegin = begin;
        FTeams[ti].GamesCount = static_cast<int>(FTeamGames.size()) - begin;
    }
    FTeamResults.resize(FTeamGames.size());
    for (int ti = 0; ti < TeamCount(); ++ti)
        ReadResults(ti);
}

} // namespace zlv
