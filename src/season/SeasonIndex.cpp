#include "season/SeasonIndex.h"

#include <cmath>

#include "kpl/core/kplDate.h"
#include "season/Game.h"
#include "season/Levels.h"
#include "season/Season.h"
#include "season/Team.h"

namespace zlv {

bool TSeasonIndex::Refresh()
{
    const double refDate = FSeason.RefDate();
    if (FVersion != 0 && FStamp == FSeason.ChangeStamp() && FRefDate == refDate &&
        FDatafileType == FSeason.DatafileType)
        return false;
    FStamp = FSeason.ChangeStamp();
    FRefDate = refDate;
    FDatafileType = FSeason.DatafileType;
    Build();
    // Unique across the process: a cache never takes one season's index for another's.
    static std::uint64_t builds = 0;
    FVersion = ++builds;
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
    const TLevel* level = team->GetLevel();
    e.LevelPriority = level ? level->Priority() : UndefinedLevelID;
    e.Weight = team->GetFBSRankingWeight();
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

int TSeasonIndex::AddGame(TGame* game)
{
    const int i = GameCount();
    game->SetSeasonIndex(i);
    TGameEntry e;
    e.Game = game;
    e.Home = TeamNumber(game->HomeTeam());
    e.Visitor = TeamNumber(game->Visitor());
    e.HomeScore = game->HomeScore();
    e.VisitorScore = game->VisitorScore();
    e.Scored = game->HasScores(FRefDate);
    e.Past = FRefDay >= kpl::FloorDay(game->GameDate());
    e.NotOK = game->GameState() != gsOK;
    FGames.push_back(e);
    return i;
}

void TSeasonIndex::Build()
{
    FRefDay = kpl::FloorDay(FRefDate);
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
