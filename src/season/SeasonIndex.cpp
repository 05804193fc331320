#include "season/SeasonIndex.h"

#include <atomic>
#include <cmath>

#include "kpl/core/kplDate.h"
#include "season/Game.h"
#include "season/Levels.h"
#include "season/Season.h"
#include "season/Team.h"

namespace zlv {

namespace {

// Changes kept since a rebuild; past it the next change rebuilds.
constexpr std::size_t kMaxChanges = 4096;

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
    const bool sameDate =
        FVersion != 0 && FRefDate == refDate && FDatafileType == FSeason.DatafileType;
    if (sameDate && FStamp == FSeason.ChangeStamp())
        return false;
    const std::uint64_t version = NextVersion();
    if (!sameDate || !UpdateResults(version)) {
        FRefDate = refDate;
        FDatafileType = FSeason.DatafileType;
        Build();
        FLayoutVersion = version;
        FChanges.clear();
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
    FTeams = base.FTeams;
    FGames = base.FGames;
    FTeamGames = base.FTeamGames;
    for (TGameEntry& e : FGames)
        ReadGame(e);
    FChanges.clear();
    FVersion = FLayoutVersion = NextVersion();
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

int TSeasonIndex::IndexOf(const TTeam* team) const
{
    if (!team)
        return -1;
    const int i = team->SeasonIndex();
    return i >= 0 && i < TeamCount() && FTeams[static_cast<size_t>(i)].Team == team ? i : -1;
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

// The entry's result fields from its game.
void TSeasonIndex::ReadGame(TGameEntry& e) const
{
    const TGame* game = e.Game;
    e.HomeScore = game->HomeScore();
    e.VisitorScore = game->VisitorScore();
    e.Scored = game->HasScores(FRefDate);
    e.Past = FRefDay >= kpl::FloorDay(game->GameDate());
    e.NotOK = game->GameState() != gsOK;
}

int TSeasonIndex::AddGame(TGame* game)
{
    const int i = GameCount();
    game->SetSeasonIndex(i);
    TGameEntry e;
    e.Game = game;
    e.Home = TeamNumber(game->HomeTeam());
    e.Visitor = TeamNumber(game->Visitor());
    ReadGame(e);
    FGames.push_back(e);
    if (&game->ChangeStamp() != &FSeason.Stamp())
        FAllOwned = false;
    return i;
}

// Updates the entries of the games whose results alone changed since the index was last
// brought up to date; false when the index is to be rebuilt.
bool TSeasonIndex::UpdateResults(std::uint64_t version)
{
    // Changes of items outside the season move no stamp.
    if (!FAllOwned)
        return false;
    std::vector<const TGame*> games;
    if (!FSeason.Stamp().ResultsSince(FStamp, games) ||
        FChanges.size() + games.size() > kMaxChanges)
        return false;
    for (const TGame* g : games) {
        const int n = g->SeasonIndex();
        if (n < 0 || n >= GameCount() || FGames[static_cast<size_t>(n)].Game != g)
            return false;
    }
    // What a change of a team, a conference or a level would have moved: a change that
    // bumped nothing is still caught here, as a rebuild would catch it.
    for (const TTeamEntry& t : FTeams)
        if (t.Team->NumberOfGames() != t.GamesCount || t.Weight != t.Team->GetFBSRankingWeight() ||
            t.LevelPriority != LevelPriority(t.Team))
            return false;
    for (const TGame* g : games) {
        const int n = g->SeasonIndex();
        ReadGame(FGames[static_cast<size_t>(n)]);
        FChanges.emplace_back(version, n);
    }
    return true;
}

void TSeasonIndex::Build()
{
    FRefDay = kpl::FloorDay(FRefDate);
    FAllOwned = true;
    FTeams.clear();
    FGames.clear();
    FTeamGames.clear();
    FTeams.reserve(static_cast<size_t>(FSeason.TeamList.Count()));
    FGames.reserve(static_cast<size_t>(FSeason.GameList.Count()));
    for (TTeam* t : FSeason.TeamList)
        if (t && IndexOf(t) < 0)
            AddTeam(t);
    for (TGame* g : FSeason.GameList)
        if (g)
            AddGame(g);
    // Teams numbered on the way are appended, so the loop reaches them too.
    for (size_t ti = 0; ti < FTeams.size(); ++ti) {
        const int begin = static_cast<int>(FTeamGames.size());
        const int team = static_cast<int>(ti);
        for (TGame* g : FTeams[ti].Team->Games()) {
            TTeamGame tg{-1, -1};
            if (g) {
                const int n = g->SeasonIndex();
                tg.Game = n >= 0 && n < GameCount() && FGames[static_cast<size_t>(n)].Game == g
                              ? n
                              : AddGame(g);
                const TGameEntry& ge = FGames[static_cast<size_t>(tg.Game)];
                const int opp = ge.Home == team ? ge.Visitor : ge.Visitor == team ? ge.Home : -1;
                tg.Opp = opp >= 0 && FTeams[static_cast<size_t>(opp)].Real ? opp : -1;
            }
            FTeamGames.push_back(tg);
        }
        FTeams[ti].GamesBegin = begin;
        FTeams[ti].GamesCount = static_cast<int>(FTeamGames.size()) - begin;
    }
}

} // namespace zlv
