#pragma once
// The "Conf vs Conf" view without a window: the records of a set of conferences against each
// other as a grid (name, rank, total, percentage, one column per conference, "Others"), the
// ranks by total, the row bands, and the game lines behind a record cell.

#include "season/Enums.h"
#include "season/WinLose.h"
#include "shell/views/GridData.h"

#include <string>
#include <vector>

namespace zlv {

class TConference;
class TFBSeason;
class TGame;
class TTeam;

// The game types an entry of the game-type list (GameTypeItems) stands for.
TGameTypeSet ConfVsConfGameTypes(int index);

// Ranks of records already in order: a new rank on a new percentage, or on a percentage of
// exactly 0 or 1 with other wins or losses; otherwise the rank of the one above.
std::vector<int> RankSortedRecords(const std::vector<const TWinLossRecord*>& records);

// The records of the conferences of a set against each other and against the teams of no
// conference of the set, counted in one pass over the season's games (the current season
// unless one is given) in the game types; a conference may be in the set more than once.
class TConfVsConfTable
{
public:
    TConfVsConfTable(const std::vector<TConference*>& set, TGameTypeSet gameTypes,
                     const TFBSeason* season = nullptr);

    // The record of the set's conference `r` against its conference `c` (indexes in the set).
    const TWinLossRecord& Against(int r, int c) const;
    // The record of the set's conference `r` against teams of no conference of the set.
    const TWinLossRecord& Others(int r) const;

private:
    std::vector<int> FSlot;               // by index in the set: its conference's slot
    std::size_t FSlots = 0;               // conferences, each once
    std::vector<TWinLossRecord> FAgainst; // by slot x slot
    std::vector<TWinLossRecord> FOthers;  // by slot
};

// The games behind a cell as HTML lines, won games and the others.
struct TConfGameLines
{
    std::vector<std::string> Wins;
    std::vector<std::string> Losses;
};

class TConfVsConfModel
{
public:
    // Grid columns after the name: rank, total, percentage, then the conferences.
    static constexpr int RankCol = 1;
    static constexpr int TotalCol = 2;
    static constexpr int PercCol = 3;
    static constexpr int FirstConfCol = 4;

    explicit TConfVsConfModel(TGridData& grid);

    // Fills the grid for the set (sorted major conferences first) in the game types.
    void Fill(const std::vector<TConference*>& set, TGameTypeSet gameTypes);
    void Clear();

    const std::vector<TConference*>& Set() const { return FSet; }
    TGameTypeSet GameTypes() const { return FGameTypes; }
    // The conference of a data row, or none.
    TConference* ConferenceAtRow(int row) const;
    // Its rank, 0 when it is not in the set.
    int RankOf(const TConference* conf) const;
    int OthersCol() const { return FirstConfCol + static_cast<int>(FSet.size()); }
    // The games behind the cell, by date, scored games only.
    TConfGameLines GamesOfCell(int col, int row) const;
    // One game from the side of the focus team.
    static std::string GameLine(const TGame* game, const TTeam* focus);

private:
    TGridData& FGrid;
    std::vector<TConference*> FSet;
    std::vector<TConference*> FRows;
    std::vector<int> FRanks; // by row - 1
    TGameTypeSet FGameTypes;
};

} // namespace zlv
