/*
 * Holds the combined ranking grid's state without any widgets. FRows lists the shown entries in
 * their current order, and empty rows are null. A window of FMethodCols selected methods starts at
 * FPositionOffset, after the RMOffset fixed columns. Refresh rebuilds the rows from the combined
 * ranking and resets the window. Scroll moves the window, Sort reorders FRows, and Text, Look and
 * Compare read cells through Entry and ColumnMethod. Grid rows are numbered from 1, with row 0 the
 * header, so row r maps to FRows[r - 1].
 */
#include "pages/rankings/RankingGridModel.h"

#include "kpl/core/kplFormat.h"
#include "kpl/core/kplLib.h"
#include "ranking/RankMethodsLst.h"
#include "season/Poll.h"
#include "season/Season.h"
#include "season/SortBase.h"
#include "season/Team.h"
#include "season/TeamUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zlv {

void TRankingGridModel::SetResultsCountIndex(int value)
{
    // Keeps the index within ResultsCountItems, 0..5.
    FResultsCountIndex = std::clamp(value, 0, ResultsCountItemCount - 1);
}

void TRankingGridModel::SetResultColumns(int value)
{
    FResultColumns = std::clamp(value, MinResultColumns, MaxResultColumns);
}

void TRankingGridModel::Refresh()
{
    const TRankedList* zlv = FRR.ZlvRanking();
    const int entries = zlv != nullptr ? zlv->Count() : 0;
    // Index 0 ("All") shows every entry; other items are parsed as numbers, so index 2 shows 15
    // rows. With only 12 entries, rows 13 to 15 stay empty.
    const int count =
        FResultsCountIndex == 0 ? entries : std::stoi(ResultsCountItems[FResultsCountIndex]);
    // At least one row is kept, so an empty ranking still shows a single empty row.
    FRows.assign(static_cast<size_t>(std::max(1, count)), nullptr);
    for (int i = 0; i < count && i < entries; ++i)
        FRows[static_cast<size_t>(i)] = zlv->GetRankedTeam(i);
    const int m = FRR.NumberOfSelectedMethods();
    // With 10 selected methods and 4 columns, 4 method columns show and the scroll range is 0 to
    // 6; with 3 methods, 3 columns show and there is no scroll.
    FMethodCols = std::min(m, FResultColumns);
    FScrollMax = m > FMethodCols ? m - FMethodCols : 0;
    FPositionOffset = 0;
    // A sorted method column beyond the new window falls back to the last column shown.
    if (FLastSort >= ColCount())
        FLastSort = ColCount() - 1;
    // Column 0 is not re-sorted: the rows stay in the combined ranking's order.
    if (FLastSort != 0)
        Sort(FLastSort);
}

void TRankingGridModel::Clear()
{
    FRows.assign(1, nullptr);
    FMethodCols = 0;
    FScrollMax = 0;
    FPositionOffset = 0;
}

void TRankingGridModel::Scroll(int position)
{
    // Clamped to 0..FScrollMax, so the window never runs past the last selected method.
    FPositionOffset = std::clamp(position, 0, FScrollMax);
    // The method columns now show other methods, so a sort on one of them is redone; a sort on a
    // fixed column does not change.
    if (FLastSort >= RMOffset)
        Sort(FLastSort);
}

TRankMethod* TRankingGridModel::ColumnMethod(int col) const
{
    if (col < RMOffset || col >= ColCount())
        return nullptr;
    // Maps a grid column to a selected method: column 4 with offset 2 gives selected method 2.
    return FRR.GetSelectedMethod(FPositionOffset + col - RMOffset);
}

std::string TRankingGridModel::Header(int col) const
{
    if (col >= 0 && col < RMOffset)
        return FixedRankingHeaders[col];
    const TRankMethod* m = ColumnMethod(col);
    // A method header shows its weight in brackets before its short name.
    return m != nullptr ? "[" + m->WeightAsText() + "] " + m->ShortName() : std::string();
}

TRankedTeam* TRankingGridModel::Entry(int row) const
{
    // Row 0 and rows past the end give null, as do empty rows within the range.
    if (row < 1 || row > static_cast<int>(FRows.size()))
        return nullptr;
    return FRows[static_cast<size_t>(row - 1)];
}

TTeam* TRankingGridModel::Team(int row) const
{
    const TRankedTeam* rt = Entry(row);
    return rt != nullptr ? rt->Team() : nullptr;
}

int TRankingGridModel::RowOfTeam(const TTeam* team) const
{
    // Starts at 1 to skip the header; a null team or a team not shown gives -1.
    for (int r = 1; r < RowCount(); ++r)
        if (team != nullptr && Team(r) == team)
            return r;
    return -1;
}

TRankedTeam* TRankingGridModel::CriteriaRankedTeam(int col, int row) const
{
    const TRankMethod* m = ColumnMethod(col);
    const TTeam* team = Team(row);
    if (m == nullptr || team == nullptr || m->RankedList() == nullptr)
        return nullptr;
    // Looks up the row's team in the column method's own ranked list, so the cell shows that
    // method's verdict rather than the combined one.
    return m->RankedList()->GetThisRankedTeam(team);
}

std::string TRankingGridModel::Text(int col, int row) const
{
    if (row == 0)
        return Header(col);
    const TRankedTeam* rt = Entry(row);
    if (rt == nullptr || rt->Team() == nullptr)
        return {};
    switch (col) {
    case 0:
        return std::to_string(rt->Rank());
    case 1:
        // The name is escaped because the grid renders this text as HTML.
        return kpl::TextToHTML(rt->Team()->Name());
    case 2:
        return rt->PointsAsText(2, false) + " ";
    case 3: {
        TFBSeason* season = FRR.Season();
        if (season == nullptr || !season->TU)
            return {};
        // Column 3 shows the team's poll HTML, centred; it is empty without a season or its TU.
        return "<p align=\"center\">" +
               season->TU->PollAsHTMLOnDate(rt->Team(), "", VoterPollsAndSpecial, -1) + "</p>";
    }
    default:
        break;
    }
    const TRankedTeam* mt = CriteriaRankedTeam(col, row);
    const TRankMethod* m = ColumnMethod(col);
    if (mt == nullptr)
        return {};
    switch (FDataType) {
    case cdCriteria:
        return mt->Criteria;
    case cdData:
        // Uses the method's own raw data format on the absolute value, so a negative raw value
        // shows without its sign.
        return kpl::FormatFloat(m->RawDataFmt(), std::fabs(mt->Data));
    case cdPoints:
        return mt->PointsAsText(2, true);
    default:
        // cdRank and any other value show the team's rank within the method.
        return std::to_string(mt->Rank());
    }
}

TRankingCellLook TRankingGridModel::Look(int col, int row) const
{
    TRankingCellLook look;
    if (row == 0)
        return look;
    if (col == 0) {
        look.Background = RankingGoodColor;
        return look;
    }
    if (col == 1) {
        if (const TTeam* t = Team(row))
            look.Font = TTeamHelper::Color(t, tcPrimary);
        return look;
    }
    const TRankedTeam* mt = CriteriaRankedTeam(col, row);
    if (mt == nullptr)
        return look;
    const int rank = mt->Rank();
    // Method ranks 1 to 25 are bold on the good background, with green for rank 1 and blue for
    // ranks 2 to 10; ranks 76 and beyond are red, and ranks 26 to 75 keep the default look.
    if (rank <= 25) {
        look.Background = RankingGoodColor;
        look.Bold = true;
        if (rank == 1)
            look.Font = rgbGreen;
        else if (rank <= 10)
            look.Font = rgbBlue;
    } else if (rank >= 76) {
        look.Font = rgbRed;
    }
    return look;
}

int TRankingGridModel::Compare(int col, int row1, int row2) const
{
    const TRankedTeam* a = Entry(row1);
    const TRankedTeam* b = Entry(row2);
    if (a == nullptr || b == nullptr || a->Team() == nullptr || b->Team() == nullptr)
        return 0;
    int result = 0;
    // Rank and Points both order by the combined ranking's rank.
    if (col == 0 || col == 2) {
        result = a->Rank() - b->Rank();
    } else if (col == 1) {
        const int c = CompareTeamConfName(a->Team(), b->Team());
        // The conference/name comparison is reduced to -1, 0 or 1.
        result = c < 0 ? -1 : (c > 0 ? 1 : 0);
    } else if (col == 3) {
        TFBSeason* season = FRR.Season();
        if (season != nullptr && season->TU) {
            // Poll order uses each team's average voter-poll rank.
            const double x = season->TU->RankAverageOnDate(a->Team(), VoterPolls, -1, false);
            const double y = season->TU->RankAverageOnDate(b->Team(), VoterPolls, -1, false);
            result = x < y ? -1 : (x > y ? 1 : 0);
        }
    } else {
        const TRankedTeam* ma = CriteriaRankedTeam(col, row1);
        const TRankedTeam* mb = CriteriaRankedTeam(col, row2);
        if (ma != nullptr && mb != nullptr)
            result = ma->RankPosition() - mb->RankPosition();
    }
    // Ties, including a Polls column without a season, fall back to the teams' random values.
    if (result == 0) {
        const double x = a->Team()->RandomValue();
        const double y = b->Team()->RandomValue();
        result = x < y ? -1 : (x > y ? 1 : 0);
    }
    return result;
}

void TRankingGridModel::Sort(int col)
{
    if (col < 0 || col >= ColCount())
        return;
    FLastSort = col;
    // Compare by row number on a copy: the rows without a team stay last.
    std::vector<int> order(FRows.size());
    // Grid row numbers start at 1, matching Entry and Compare.
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i) + 1;
    auto filled = [&](int r) { return Team(r) != nullptr; };
    std::stable_sort(order.begin(), order.end(), [&](int r1, int r2) {
        // Rows with a team come before empty rows, and empty rows keep their relative order; rows
        // [A, empty, B] with B before A become [B, A, empty].
        if (filled(r1) != filled(r2))
            return filled(r1);
        if (!filled(r1))
            return false;
        return Compare(col, r1, r2) < 0;
    });
    std::vector<TRankedTeam*> rows;
    rows.reserve(FRows.size());
    for (int r : order)
        rows.push_back(Entry(r));
    // FRows is replaced only after every Entry lookup is done, since those lookups read the old
    // order.
    FRows = std::move(rows);
}

std::array<std::string, 5> TRankingGridModel::Stats() const
{
    int mn = 0;
    int mx = 0;
    double avg = 0;
    FRR.SelectedMethodsList().GetWeightStats(mn, mx, avg);
    char buf[32];
    // The average weight is shown with two decimals, such as 12.50.
    std::snprintf(buf, sizeof buf, "%.2f", avg);
    std::string visible = "0";
    // Visible is shown 1-based: offset 2 with 4 columns gives "3 - 6", and no method columns give
    // "0".
    if (FMethodCols > 0)
        visible = std::to_string(FPositionOffset + 1) + " - " +
                  std::to_string(FPositionOffset + FMethodCols);
    return {std::to_string(FRR.NumberOfSelectedMethods()), std::to_string(mn), std::to_string(mx),
            buf, visible};
}

void TRankingGridModel::FillGrid(TGridData& grid) const
{
    grid.SetFixedRows(1);
    grid.SetFixedCols(0);
    // Extra columns are removed from the end, so the fixed columns and their settings stay.
    while (grid.ColCount() > ColCount())
        grid.SetColCount(grid.ColCount() - 1);
    while (grid.ColCount() < ColCount()) {
        TGridColumn c;
        const int i = grid.ColCount();
        // New columns are left-aligned for Team, right-aligned for Points and centred otherwise.
        c.Alignment = i == 1   ? TAlignment::taLeftJustify
                      : i == 2 ? TAlignment::taRightJustify
                               : TAlignment::taCenter;
        c.ReadOnly = true;
        if (i == 1)
            c.Font = TGridFont{"Trebuchet MS", 11, 1, 0};
        grid.AddColumn(c);
    }
    grid.SetRowCount(RowCount());
    for (int c = 0; c < ColCount(); ++c) {
        grid.Column(c).Header = Header(c);
        // The header goes both on the column and into row 0's cells.
        grid.SetCells(c, 0, Header(c));
    }
    for (int r = 1; r < RowCount(); ++r) {
        // Column 0 holds the ranked entry and column 1 the team, the objects the frame uses to
        // find a team's row.
        grid.SetObjects(0, r, Entry(r));
        grid.SetObjects(1, r, Team(r));
    }
}

} // namespace zlv
