#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "season/Enums.h"

namespace zlv {

class TFBSeason;
class TGame;
class TTeam;

// What records and strength of schedule read of one season as of one reference date, in plain
// arrays: teams and games numbered densely (each item's SeasonIndex; the teams conference by
// conference, as they are asked for, then the rest of the team list), each team's games in its
// own (date) order with the opponent, each game's state as of the reference date. Brought up to
// date when the season's change stamp, the reference date or the data-file type differ from
// those it was built for: where only games' results or dates changed (ChangeStamp.h), just
// those games' entries and their teams' lists are updated, else it is rebuilt. Version tells the
// caches built on it that it changed; LayoutVersion, that more than games' results did;
// UnchangedSince, that a rebuild came out as the index was (another field of a game changed).
class TSeasonIndex
{
public:
    struct TTeamEntry
    {
        TTeam* Team = nullptr;
        bool Real = false; // not the null opponent
        int LevelPriority = 0;
        int Weight = 0;     // GetFBSRankingWeight
        int GamesBegin = 0; // into TeamGames
        int GamesCount = 0;
    };
    struct TGameEntry
    {
        TGame* Game = nullptr;
        int Home = -1; // team numbers, -1: no team
        int Visitor = -1;
        int HomeScore = -1;
        int VisitorScore = -1;
        bool Scored = false; // HasScores as of the reference date
        bool Past = false;   // the reference date is on or after the game's day
        bool NotOK = false;  // canceled or postponed
    };
    // One game of a team's list; Opp is -1 when the opponent is not a real team.
    struct TTeamGame
    {
        int Game;
        int Opp;
    };
    // The game of a team's list at the same place, from the team's side: whether it has
    // scores as of the reference date, whether the team plays in it (home first) and the
    // scores.
    struct TTeamResult
    {
        int My = 0;
        int Their = 0;
        bool Scored = false;
        bool Plays = false;
    };

    explicit TSeasonIndex(TFBSeason& season) : FSeason(season) {}
    TSeasonIndex(const TSeasonIndex&) = delete;
    TSeasonIndex& operator=(const TSeasonIndex&) = delete;

    // Brings the index up to date with the season; true when it changed.
    bool Refresh();
    // This index made as `base` (an index of the same season, up to date) would be as of
    // `refDate`: the teams and their lists read from `base`, which must stay as it is while
    // this is read, each game's state read again. Reads the season only, so threads may each
    // make one from the same base.
    void BuildAt(const TSeasonIndex& base, double refDate);
    // Names the state of the index (unique in the process); values computed from the index
    // hold while it is unchanged.
    std::uint64_t Version() const { return FVersion; }
    // The Version of the last rebuild: the teams, the games and the lists of each team, with
    // the levels and weights, are those of that build, and so is the reference date.
    std::uint64_t LayoutVersion() const { return FLayoutVersion; }
    // The numbers of the games whose entries changed after `version` (a game once per change),
    // when `version` is a state of this index since its last rebuild; false otherwise.
    bool GamesChangedSince(std::uint64_t version, std::vector<int>& games) const;
    // True when the index holds what it held at `version`, a state of this index: only rebuilds
    // as of the same date that came out as it was came since.
    bool UnchangedSince(std::uint64_t version) const;
    double RefDate() const { return FRefDate; }
    bool College() const { return FDatafileType == dtCollege; }

    int TeamCount() const { return static_cast<int>(FTeamsOf->size()); }
    int GameCount() const { return static_cast<int>(FGames.size()); }
    // The games of every team's list together.
    int TeamGameCount() const { return static_cast<int>(FTeamGamesOf->size()); }
    const TTeamEntry& Team(int i) const { return (*FTeamsOf)[static_cast<size_t>(i)]; }
    const TGameEntry& Game(int i) const { return FGames[static_cast<size_t>(i)]; }
    const TTeamGame* GamesOf(int team) const
    {
        return FTeamGamesOf->data() + (*FTeamsOf)[static_cast<size_t>(team)].GamesBegin;
    }
    // The results of the team's list, in its order; null in an index made by BuildAt.
    const TTeamResult* ResultsOf(int team) const
    {
        return FTeamResults.size() == FTeamGamesOf->size() && FTeamGamesOf == &FTeamGames
                   ? FTeamResults.data() + (*FTeamsOf)[static_cast<size_t>(team)].GamesBegin
                   : nullptr;
    }
    // The team's number, or -1 when the team is not in this index.
    int IndexOf(const TTeam* team) const;

private:
    void Build();
    bool UpdateGames(std::uint64_t version, bool& layout, bool& same);
    void ReadGame(TGameEntry& e, bool teamsNumbered = false) const;
    int AddTeam(TTeam* team);
    int AddGame(TGame* game);
    int TeamNumber(TTeam* team);
    void ReadResults(int team);

    TFBSeason& FSeason;
    std::uint64_t FVersion = 0;
    std::uint64_t FLayoutVersion = 0;
    // The changes since the last rebuild: the Version each made and the game it updated.
    std::vector<std::pair<std::uint64_t, int>> FChanges;
    // The oldest state the index holds the same as now, and the states since (UnchangedSince).
    std::uint64_t FSameFrom = 0;
    std::vector<std::uint64_t> FSameVersions;
    // Every team, team's conference and game of the index is the season's, so that their changes
    // bump the season's stamp.
    bool FAllOwned = false;
    std::uint64_t FStamp = 0;
    double FRefDate = 0;
    double FRefDay = 0; // the day of FRefDate
    TDatafileType FDatafileType = dtCollege;
    std::vector<TTeamEntry> FTeams;
    std::vector<TGameEntry> FGames;
    std::vector<TTeamGame> FTeamGames;
    // The teams and team games read: these, or those of the index BuildAt made this one from.
    std::vector<TTeamResult> FTeamResults; // by team game, of this index's own lists
    const std::vector<TTeamEntry>* FTeamsOf = &FTeams;
    const std::vector<TTeamGame>* FTeamGamesOf = &FTeamGames;
    // Build's scratch: the last build's team games and where each team's begin (one more
    // for the end).
    std::vector<TTeamGame> FLastTeamGames;
    // The games of each team's list as they were read, by team game (this build's, the last).
    std::vector<TGame*> FTeamGameList;
    std::vector<TGame*> FLastTeamGameList;
    std::vector<int> FLastGamesBegin;
    std::vector<TTeamEntry> FLastTeams;
    std::vector<TGameEntry> FLastGames;
    // Whether the last Build made what the one before it made.
    bool SameAsLastBuild() const;
};

} // namespace zlv
