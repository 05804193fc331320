#pragma once
// A team's games of earlier seasons, grouped by history type and per opponent, with records
// per group. Every team owns its history; the build over past season files is BuildHistory
// (MergeUtils.h).

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "season/Enums.h"
#include "season/Game.h"
#include "season/Team.h"
#include "season/WinLose.h"

namespace zlv {

class TTeam;
class TTeamList;

// In display order of the groups.
enum THistoryType : std::uint8_t
{
    htAllGames,
    htAllTeams,
    htConference,
    htDivision,
    htCurrentOpps,
    htTop25,
    htTop10,
    htTop5,
    htNum1,
    htWinningGT,
    htWinningS,
    htDivI,
    htDivIA,
    htDivIAA,
    htNonDivI,
    htConfChamp,
    htBowl,
    htPlayOff,
    htPostSeason
};
inline constexpr int HistoryTypeCount = htPostSeason + 1;
using THistoryTypeSet = TEnumSet<THistoryType, HistoryTypeCount>;

extern const std::array<std::string_view, HistoryTypeCount> HistoryTypeText;
extern const THistoryTypeSet AllHistoryTypes;
// The types the history view offers for a kind of season (the model classifies into all).
extern const std::array<THistoryTypeSet, DatafileTypeCount> AvailableTypes;

enum TGameLocationType : std::uint8_t
{
    ltHome,
    ltAway,
    ltNeutral
};

// One past game seen from one team; its home team and visitor are teams of the loaded season.
class TGameHistory : public TGame
{
public:
    TGameHistory() = default;

    // The opponent's record in that season up to the day before the game.
    TWinLossRecord& OppWinLoseRecordAtGameTime() { return FOppWinLoseRecordAtGameTime; }
    const TWinLossRecord& OppWinLoseRecordAtGameTime() const { return FOppWinLoseRecordAtGameTime; }
    // The opponent's best voter-poll rank on the game date (1..25), 0 when not ranked.
    int OppHighestVoterPollRank() const { return FOppHighestVoterPollRank; }
    void SetOppHighestVoterPollRank(int value) { FOppHighestVoterPollRank = value; }
    TTeam* FocusTeam() const { return FFocusTeam; }
    void SetFocusTeam(TTeam* team) { FFocusTeam = team; }
    // The opponent's record over its whole season.
    TWinLossRecord& OppWinLoseRecordSeason() { return FOppWinLoseRecordSeason; }
    const TWinLossRecord& OppWinLoseRecordSeason() const { return FOppWinLoseRecordSeason; }

    TTeam* Opponent() const { return MyOpponent(FFocusTeam); }
    bool OppWasRanked() const { return FOppHighestVoterPollRank > 0; }
    TGameLocationType GameLocation() const;

private:
    TWinLossRecord FOppWinLoseRecordAtGameTime;
    int FOppHighestVoterPollRank = 0;
    TTeam* FFocusTeam = nullptr;
    TWinLossRecord FOppWinLoseRecordSeason;
};

// One group of history games (not owned).
class TGroupHistory
{
public:
    explicit TGroupHistory(THistoryType historyType);
    TGroupHistory(const TGroupHistory&) = delete;
    TGroupHistory& operator=(const TGroupHistory&) = delete;

    const std::string& Title() const { return FTitle; }
    void SetTitle(const std::string& value) { FTitle = value; }
    THistoryType HistoryType() const { return FHistoryType; }

    void ClearGames() { FGameHistoryList.Clear(); }
    void AddGame(TGameHistory* game) { FGameHistoryList.AddItem(game); }
    int Count() const { return FGameHistoryList.Count(); }
    // None past the end.
    TGameHistory* GetGameHistory(int i) const;
    TGameHistory* GameHistorys(int i) const { return GetGameHistory(i); }
    void SortByDate() { FGameHistoryList.SortByDate(); }

    // Each query refills and returns the group's one result object: copy what you keep.
    TWinLossRecord& WinLossRecord();
    TWinLossRecord& HomeWinLossRecord();
    TWinLossRecord& AwayWinLossRecord();
    TWinLossRecord& NeutralWinLossRecord();
    // The best recent streak, newest game first (equal percentages keep the more recent one;
    // a perfect record of four games or fewer is always replaced by the longer run).
    TWinLossRecord& HotStreakWinLossRecord();

private:
    TWinLossRecord& RecordAt(int location);

    std::string FTitle;
    TGameHistoryList FGameHistoryList{false};
    TWinLossRecord FWinLossRecord;
    THistoryType FHistoryType;
};

// The history of one team.
class TTeamHistory
{
public:
    explicit TTeamHistory(TTeam* team);
    ~TTeamHistory();
    TTeamHistory(const TTeamHistory&) = delete;
    TTeamHistory& operator=(const TTeamHistory&) = delete;

    TTeam* FocusTeam() const { return FFocusTeam; }

    // Empties the history: groups, per-opponent groups, shown groups and the owned games.
    void BeginBuild();
    // Keeps the game when it has scores as of `refDate` (-1: the current reference date) and
    // involves the focus team, classifying it into its groups; false when discarded.
    bool AddGame(std::unique_ptr<TGameHistory> game, TDateTime refDate = -1);
    // Names the per-opponent groups after the teams of `teamsById` (sorted by unique ID) and
    // lists the non-empty groups in display order, each sorted by date.
    void EndBuild(TTeamList& teamsById);

    int NumberOfHistoryGroups() const { return static_cast<int>(FHistoryGroups.size()); }
    // None outside the range.
    TGroupHistory* GetHistoryGroup(int i) const;
    TGroupHistory* HistoryGroups(int i) const { return GetHistoryGroup(i); }
    // The group of a type (htAllTeams: the empty placeholder; see the per-opponent groups).
    TGroupHistory& TypeGroup(THistoryType type) { return *FTypeGroups[type]; }
    int NumberOfOpponentGroups() const { return static_cast<int>(FOppGroups.size()); }
    TGroupHistory* GetOpponentGroup(int i) const;
    int NumberOfGames() const { return FGameHistoryList.Count(); }
    // A history game refers to the team (as home team or visitor).
    bool References(const TTeam* team) const;

private:
    struct TOppGroup
    {
        std::string Key; // the opponent's unique ID while building, its name afterwards
        std::string Id;
        std::unique_ptr<TGroupHistory> Group;
    };
    TGroupHistory& OpponentGroup(const TTeam* opponent);

    TTeam* FFocusTeam;
    TGameHistoryList FGameHistoryList{true};
    std::array<std::unique_ptr<TGroupHistory>, HistoryTypeCount> FTypeGroups;
    std::vector<std::unique_ptr<TOppGroup>> FOppGroups;
    std::map<std::string, TOppGroup*> FOppById;
    std::vector<TGroupHistory*> FHistoryGroups;
};

// Makes a team's history (installed as TeamHistoryMaker).
TTeamHistoryPtr MakeTeamHistory(TTeam& team);
// Installs MakeTeamHistory as TeamHistoryMaker: every team made from now on owns a history.
// The program calls it at start-up.
void InstallTeamHistoryMaker();

} // namespace zlv
