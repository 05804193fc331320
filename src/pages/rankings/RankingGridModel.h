#pragma once
// The combined ranking grid without a window: one row per team of the combined ranking (up to
// the chosen count, empty rows after), a window of method columns over the selected methods,
// each cell's text and look for the chosen contents, the sorts (rows without a team last), and
// the weight statistics of the selected methods.

#include "kpl/core/kplColor.h"
#include "shell/views/GridData.h"

#include <array>
#include <string>
#include <vector>

namespace zlv {

class TRankMethod;
class TRankMethodsList;
class TRankedTeam;
class TTeam;

inline constexpr const char* RankingGridIniName = "ZLVRankingGrid";
inline constexpr int RMOffset = 4;
inline constexpr int SortGlyphWidth = 20;
inline constexpr kpl::TColor RankingGoodColor = 0xE0EEE0;
inline constexpr const char* ResultsCountItems[] = {"All", "10", "15", "25", "50", "100"};
inline constexpr int ResultsCountItemCount = 6;
inline constexpr int MinResultColumns = 4;
inline constexpr int MaxResultColumns = 16;
inline constexpr const char* FixedRankingHeaders[RMOffset] = {"Rank", "Team", "Points  ", "Polls"};
inline constexpr const char* StatLabels[5] = {"Methods", "Min weight", "Max weight", "Avg weight",
                                              "Visible"};

enum TCriteriaDataType
{
    cdRank = 0,
    cdCriteria = 1,
    cdData = 2,
    cdPoints = 3
};
inline constexpr const char* CriteriaDataTypeItems[4] = {"Rank", "Criteria", "Data", "Points"};

struct TRankingCellLook
{
    long long Background = -1; // -1: the grid's own
    kpl::TColor Font = 0;
    bool Bold = false;
};

class TRankingGridModel
{
public:
    explicit TRankingGridModel(TRankMethodsList& rr) : FRR(rr) {}

    int ResultsCountIndex() const { return FResultsCountIndex; }
    void SetResultsCountIndex(int value);
    int ResultColumns() const { return FResultColumns; }
    void SetResultColumns(int value);
    TCriteriaDataType DataType() const { return FDataType; }
    void SetDataType(TCriteriaDataType value) { FDataType = value; }

    // RefreshGrid: the rows from the combined ranking, the method window at the first method,
    // the last sort applied again.
    void Refresh();
    // No rows but the empty first one, no method columns (a season change).
    void Clear();
    // The scroll bar ends a scroll: the method window starts at `position`; a sorted method
    // column is sorted again.
    void Scroll(int position);
    bool ScrollEnabled() const { return ScrollMax() > 0; }
    int ScrollMax() const { return FScrollMax; }
    int Position() const { return FPositionOffset; }

    // Rows of the grid with the header row.
    int RowCount() const { return static_cast<int>(FRows.size()) + 1; }
    int ColCount() const { return RMOffset + FMethodCols; }
    int MethodColumns() const { return FMethodCols; }
    std::string Header(int col) const;
    TRankMethod* ColumnMethod(int col) const;
    // Data rows from 1; none for an empty row.
    TRankedTeam* Entry(int row) const;
    TTeam* Team(int row) const;
    int RowOfTeam(const TTeam* team) const;
    // The method entry shown at a cell.
    TRankedTeam* CriteriaRankedTeam(int col, int row) const;

    std::string Text(int col, int row) const;
    TRankingCellLook Look(int col, int row) const;
    // The grid's raw compare (negative: row1 first); 0 when either row has no team.
    int Compare(int col, int row1, int row2) const;
    // Sorts by a column, rows without a team last, ties by the teams' random values.
    void Sort(int col);
    int LastSort() const { return FLastSort; }

    // "Methods", "Min weight", "Max weight", "Avg weight", "Visible".
    std::array<std::string, 5> Stats() const;

    // Columns, headers, rows and the row objects (column 0 the entry, column 1 the team).
    void FillGrid(TGridData& grid) const;

private:
    TRankMethodsList& FRR;
    int FResultsCountIndex = 0;
    int FResultColumns = MinResultColumns;
    TCriteriaDataType FDataType = cdRank;
    std::vector<TRankedTeam*> FRows = std::vector<TRankedTeam*>(1, nullptr);
    int FMethodCols = 0;
    int FScrollMax = 0;
    int FPositionOffset = 0;
    int FLastSort = 0;
};

} // namespace zlv
