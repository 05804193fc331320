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
// A plain record, not a season item: a history holds thousands of them, kept in blocks by their
// team's history. It answers as a game of the season does for what the history shows.
class TGameHistory
{
public:
    TGameHistory() = default;

    TDateTime GameDate() const { return FGameDate; }
    void SetDate(TDateTime value) { FGameDate = value; }
    void SetGameDateRaw(TDateTime value) { FGameDate = value; }
    TTeam* HomeTeam() const { return FHomeTeam; }
    TTeam* Visitor() const { return FVisitor; }
    void SetHomeTeam(TTeam* team) { FHomeTeam = team; }
    void SetVisitor(TTeam* team) { FVisitor = team; }
    std::int32_t HomeScore() const { return FHomeScore; }
    std::int32_t VisitorScore() const { return FVisitorScore; }
    // Invalid scores are ignored.
    void SetHomeScore(std::int32_t value);
    void SetVisitorScore(std::int32_t value);
    bool IsNeutralSite() const { return FIsNeutralSite; }
    void SetIsNeutralSite(bool value) { FIsNeutralSite = value; }
    TGameType GameType() const { return FGameType; }
    void SetGameType(TGameType value) { FGameType = value; }
    TGameState GameState() const { return FGameState; }
    void SetGameState(TGameState value) { FGameState = value; }
    bool NonConferenceGame() const { return FNonConferenceGame; }
    void SetNonConferenceGame(bool value) { FNonConferenceGame = value; }
    const std::string& Title() const { return FTitle; }
    void SetTitle(const std::string& value) { FTitle = value; }
    // Date, title, site, type, state and scores of `game`, whose home team and visitor are
    // `home` and `visitor` here.
    void TakeGame(const TGame& game, TTeam* home, TTeam* visitor);

    bool IsHomeTeam(const TTeam* team) const { return team && FHomeTeam == team; }
    bool IsVisitor(const TTeam* team) const { return team && FVisitor == team; }
    bool ContainsTeam(const TTeam* team) const { return IsHomeTeam(team) || IsVisitor(team); }
    TTeam* MyOpponent(const TTeam* team) const;
    // Raises for a team in neither role.
    std::int32_t MyScore(const TTeam* team) const;
    std::int32_t TheirScore(const TTeam* team) const;
    void SetMyScore(const TTeam* team, std::int32_t value);
    void SetTheirScore(const TTeam* team, std::int32_t value);
    // As TGame::HasScores: as of the reference date, or of `refDate`.
    bool HasScores() const;
    bool HasScores(TDateTime refDate) const;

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
    TDateTime FGameDate = 0;
    TTeam* FHomeTeam = nullptr;
    TTeam* FVisitor = nullptr;
    TTeam* FFocusTeam = nullptr;
    std::int32_t FHomeScore = -1;
    std::int32_t FVisitorScore = -1;
    int FOppHighestVoterPollRank = 0;
    TGameType FGameType = gtRegular;
    TGameState FGameState = gsOK;
    bool FIsNeutralSite = false;
    bool FNonConferenceGame = false;
    std::string FTitle;
    TWinLossRecord FOppWinLoseRecordAtGameTime;
    TWinLossRecord FOppWinLoseRecordSeason;
};

// By date, then visitor, as TGameList::SortByDate orders games without kick-off times and IDs.
int CompareGameHistoryDate(const TGameHistory* x, const TGameHistory* y);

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

    void ClearGames() { FGames.clear(); }
    void AddGame(TGameHistory* game) { FGames.push_back(game); }
    int Count() const { return static_cast<int>(FGames.size()); }
    // None outside the range.
    TGameHistory* GetGameHistory(int i) const;
    TGameHistory* GameHistorys(int i) const { return GetGameHistory(i); }
    void SortByDate();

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
    std::vector<TGameHistory*> FGames;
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

    // Empties the history: groups, per-opponent groups, shown groups and the games.
    void BeginBuild();
    // Keeps a copy of the game when it has scores as of `refDate` (-1: the current reference
    // date) and involves the focus team, classifying it into its groups; false when discarded.
    bool AddGame(const TGameHistory& game, TDateTime refDate = -1);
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
    int NumberOfGames() const { return static_cast<int>(FGames.size()); }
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
    // Room for one more game: the games are kept in blocks that grow with the history.
    TGameHistory* NewGame();

    TTeam* FFocusTeam;
    std::vector<std::unique_ptr<TGameHistory[]>> FBlocks;
    int FLastBlockSize = 0;
    int FLastBlockUsed = 0;
    std::vector<TGameHistory*> FGames; // in the order added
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
