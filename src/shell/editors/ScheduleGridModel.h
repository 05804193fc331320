#pragma once
// One team's schedule as grid rows, without a window: a row per game or open week, the
// footer with totals, the cells' texts, fonts and colours for the chosen columns, which
// pictures a cell shows, and the rules for score entry. The grid's columns carry their column
// ids as tags; the opponent column's object is the row's game, the date column's object the
// row's whole day number.

#include "season/BEUtils.h"
#include "shell/views/ColDef.h"
#include "shell/views/GridData.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace zlv {

class TGame;
class TTeam;

// Column ids of the schedule catalogue.
enum TScheduleCol
{
    scDate = 0,
    scOpponentGraphic = 1,
    scOpponent = 2,
    scUs = 3,
    scOpp = 4,
    scWL = 5,
    scPolls = 6,
    scOppPollsGame = 7,
    scOppPollsNow = 8,
    scType = 9,
    scSosOwl = 10,
    scSosOOwl = 11,
    scSos = 12,
    scZLVRank = 13,
    scCWL = 14,
    scOWLG = 15,
    scOWLN = 16,
    scOZlvGame = 17,
    scOZlvNow = 18,
    scNote = 19,
    scTime = 20,
    scTV = 21,
    scIsBowlTeam = 22,
    scOConf = 23,
    scOLevel = 24,
    scOIAWgt = 25,
    scBowlEligible = 26,
    scOCWLG = 27,
    scOCWLN = 28,
    scOCDWLG = 29,
    scOCDWLN = 30
};

// The six game pictures, by index (the resource names stay as the program has them).
enum TGamePicture
{
    gpConference = 0, // "GGRIDD", reads "C": conference game, not within one division
    gpDivision = 1,   // "GGRIDC", reads "D": game within the division, or the championship
    gpBowl = 2,       // "GGRIDB"
    gpPreSeason = 3,  // "GGRIDP"
    gpLowerLevel = 4, // "GGRIDI": opponent of a lower level
    gpPlayoff = 5     // "GGRIDPO"
};

// What score entry opens for a cell.
struct TScoreEntry
{
    TGame* Game = nullptr;
    bool IsVisitor = false; // the cell holds the visitor's score
};

class TScheduleGridModel
{
public:
    TScheduleGridModel(TGridData& grid, const TColDefList& colDefs);

    bool HideOpenDates = false;
    bool ShowDayIfNotPrimaryDay = true;
    // Pictures on (TV logos drawn instead of names).
    bool UseImages = false;
    // The opponent cell of a game row: the matchup with the names as coloured HTML (the
    // widget's), or by default the plain matchup, escaped.
    bool ColoredMatchups = false;

    TTeam* Team() const { return FTeam; }
    // Forgets the team (its season is going away).
    void ForgetTeam() { FTeam = nullptr; }

    // Header row kept; unless leaveRows the grid shrinks to two rows.
    void Clear(bool leaveRows);
    // Rows for the team's games and open weeks, then the footer. None: an empty grid.
    void Load(TTeam* team);
    // Rewrites a game row (its game or open date as stored in the row).
    void RewriteRow(int row);
    // Rewrites every row from `row` to the end and the footer.
    void UpdateDueToScoreEntry(int row);

    // The grid column of a column id, or -1 when it is not shown.
    int ColOf(int id) const;
    int IdOf(int col) const;
    bool HasGameAtRow(int row, TGame*& game) const;
    bool HasDateAtRow(int row, double& date) const;
    // The date of the row when it is an open date, else -1.
    double DateOfOpenRow(int row) const;
    // The first row of the game (or -1).
    int RowOfGame(const TGame* game) const;
    // The first row whose game involves the team (or -1).
    int RowWithTeam(const TTeam* team) const;
    // The last game row (rows between header and footer); -1 when there are none.
    int LastGameRow() const;
    // The row to select after a row was removed: the same index, clamped to the game rows.
    int RowAfterRemoval(int oldRow) const;

    // The font a cell uses beyond its own colour and style (names and sizes).
    void CellFont(int col, int row, TGridFont& font) const;
    // The pictures of the opponent cell of a game row, right to left.
    std::vector<TGamePicture> OpponentPictures(int row) const;
    // The bowl-eligibility picture of an "oBT" or "oBE" cell; false when none is drawn.
    bool BowlPicture(int col, int row, TBowlEligibleType& type) const;
    // Whether a cell opens score entry: a game between two real teams in state OK, on or
    // before the reference date, in a score column, without scores unless forced.
    bool ScoreEntryFor(int col, int row, bool forceEdit, TScoreEntry& entry) const;

private:
    void DoRowValues(int row, TTeam* team, double openDate, TGame* game);
    void DoFooter(TTeam* team);
    void SetFont(int col, int row, const std::string& name, int size);
    void SetObjectsOfRow(int row, TGame* game, double date);
    std::string Matchup(const TGame& game, const TTeam* team) const;

    TGridData& FGrid;
    const TColDefList& FColDefs;
    TTeam* FTeam = nullptr;
    std::map<std::pair<int, int>, std::pair<std::string, int>> FFonts;
};

} // namespace zlv
