#pragma once
// The Games page's grid without a window: two rows per listed game (visitor, then home team),
// every cell's text, font, colour and border, which pictures are drawn, the widths that follow
// the list, and which cells open score entry. The grid's columns carry their column ids as tags;
// the date column's object is the row's game, the team column's the row's team.

#include "shell/views/ColDef.h"
#include "shell/views/GridData.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace zlv {

class TGame;
class TTeam;

// Column ids of the game-listing catalogue.
enum TGameGridCol
{
    gcDate = 0,
    gcTime = 1,
    gcTV = 2,
    gcPolls = 3,
    gcTeamGraphic = 4,
    gcWinnerRight = 5,
    gcTeam = 6,
    gcScore = 7,
    gcWL = 8,
    gcWinnerLeft = 9
};

inline constexpr kpl::TColor GameRowColors[2] = {0xE0EEE0, 0xFAFAFF};
inline constexpr kpl::TColor NeedsScoresColor = 0xEEEEEE;

// The game report's finishing step: a text report gets a copy of its dashed line (line 1)
// before every game but the first; other reports are left alone.
void GameReportFinished(std::vector<std::string>& lines, bool isTextReport);

class TGameGridModel
{
public:
    TGameGridModel(TGridData& grid, const TColDefList& colDefs);

    // Pictures on: TV logos, team logos and winner pictures are drawn instead of texts.
    bool UseImages = false;
    int RankingDisplayType = 0;
    int WinLossSortType = 0;
    int ScoreSort = 0;

    // Empties the data cells and lays out the rows of the games.
    void Load(const std::vector<TGame*>& games);
    // Fills a row again from the game and team it holds.
    void DoGridRow(int row, TGame* game, TTeam* team);
    // Fills both rows of the game at `row` again.
    void RefreshSingleGame(int row);

    int ColOf(int id) const { return FGrid.ColumnWithTag(id); }
    int IdOf(int col) const;
    bool HasGameAtRow(int row, TGame*& game) const;
    bool HasTeamAtRow(int row, TTeam*& team) const;
    static bool IsVisitorRow(int row) { return row % 2 == 1; }
    int GameCount() const { return FGameCount; }
    std::string CountText() const;
    // The first row whose game is `game` / whose team is `team`, or -1.
    int RowOfGame(const TGame* game) const;
    int RowOfTeam(const TTeam* team) const;

    // Whether any listed game has or needs scores (the winner columns are then 15 wide).
    bool WinnerMarksNeeded() const;
    // The width of a picture or winner column after auto-sizing, -1 for the others.
    int FixedWidth(int col) const;
    // The grid's width beside the game analysis: all its columns (`full`) when they fit the
    // room the analysis leaves, else that room, the grid then scrolling, but never narrower
    // than MinWidthBesideAnalysis.
    static constexpr int MinWidthBesideAnalysis = 240;
    static int WidthBesideAnalysis(int full, int room)
    {
        return std::min(full, std::max(room, MinWidthBesideAnalysis));
    }

    // The font beyond the cell's own colour and style.
    void CellFont(int col, int row, TGridFont& font) const;
    // Home rows have a bottom border, the last column a right border.
    int CellBorders(int col, int row) const;
    // Text towards the two rows' common border.
    TVAlignment RowAlignment(int row) const;
    // Whether the winner picture is drawn in the cell.
    bool WinnerPicture(int col, int row) const;

    // The game of a score cell that score entry may open: a game in state OK, without scores
    // unless forced, on or before the reference date.
    bool CanEditGame(int col, int row, TGame*& game, bool forceEdit) const;
    // CanEditGame, and neither side is the placeholder opponent.
    bool OpensScoreEntry(int col, int row, TGame*& game, bool forceEdit) const;

private:
    void SetFont(int col, int row, const std::string& name, int size);

    TGridData& FGrid;
    const TColDefList& FColDefs;
    int FGameCount = 0;
    std::vector<TGame*> FGames;
    std::map<std::pair<int, int>, std::pair<std::string, int>> FFonts;
};

} // namespace zlv
