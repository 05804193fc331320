#pragma once
// The two result panels of the methods view without a window: the rows of a ranked list (rank,
// team, criterion, points, band colour) in a shared grid, and the panel's report as text, CSV
// or HTML.

#include "kpl/core/kplColor.h"
#include "season/Enums.h"
#include "shell/views/GridData.h"

#include <string>
#include <vector>

namespace zlv {

class TRankedList;
class TTeam;

// Row backgrounds that alternate with each new rank.
inline constexpr kpl::TColor RowBgColors[2] = {0xFAFAFF, 0xE0EEE0};

struct TRankResultRow
{
    TTeam* Team = nullptr;
    int Rank = 0;
    std::string Name;
    std::string Criteria;
    std::string Points; // two decimals and two blanks
    kpl::TColor Band = RowBgColors[0];
    kpl::TColor NameColor = 0;
};

class TRankResultsModel
{
public:
    // The combined panel heads its criteria column "Avg Rnk".
    explicit TRankResultsModel(bool combined = false);

    const std::string& Title() const { return FTitle; }
    void SetTitle(const std::string& value) { FTitle = value; }
    std::vector<std::string> Headers() const { return FHeaders; }

    // The rows of `list` in its order (none: no rows).
    void Assign(const TRankedList* list);
    void Clear() { FRows.clear(); }
    const std::vector<TRankResultRow>& Rows() const { return FRows; }
    int IndexOfTeam(const TTeam* team) const;

    // The grid: one fixed row with the headers, at least one data row; column 0's object the
    // row's team; band colours and name colours set per cell.
    void FillGrid(TGridData& grid) const;

    // The title without blanks ("FootballZolvaneRanking").
    std::string DefaultFileName() const;
    std::vector<std::string> TextReport() const;
    std::vector<std::string> CsvReport() const;
    std::vector<std::string> HtmlReport() const;
    std::vector<std::string> Report(TReportType type) const;

private:
    std::string FTitle;
    std::vector<std::string> FHeaders;
    std::vector<TRankResultRow> FRows;
};

} // namespace zlv
