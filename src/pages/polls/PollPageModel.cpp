/*
 * Turns a season's polls into display rows for the Polls page and writes them into grid data, with
 * no window involved. MakeWorkingPoll and DefaultRankingIndex pick which ranking to show.
 * BuildPollRankRows and BuildPollGroupRows compute each row's texts and colours, and ask the
 * season's team utilities for the ranking in force on a date. The Setup functions create the fixed
 * columns. SetPollGroupGridColumns stores each poll type as a column tag, and FillPollGroupGrid
 * reads those tags back, so the columns must be set before the grid is filled.
 */
#include "pages/polls/PollPageModel.h"

#include "kpl/core/kplDate.h"
#include "kpl/core/kplLib.h"
#include "season/MiscUtils.h"
#include "season/Poll.h"
#include "season/Season.h"
#include "season/Team.h"
#include "season/TeamRecords.h"
#include "season/TeamUtils.h"
#include "season/WinLose.h"

#include <algorithm>
#include <cmath>

namespace zlv {

namespace {

// Rounds half away from zero at `decimals` places. For example, 12.345678 with 4 decimals scales
// to 123456.78, rounds to 123457 and divides back to 12.3457.
double RoundTo(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

// Formats with two decimals and then trims trailing zeros and a bare point, so 3.50 shows as "3.5"
// and 4.00 shows as "4".
std::string AverageText(double value)
{
    std::string s = kpl::FloatToCommaStr(value, 2);
    // Trimming only happens after a point, so a text without one keeps the zeros of its whole
    // part, such as "100".
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0')
            s.pop_back();
        if (!s.empty() && s.back() == '.')
            s.pop_back();
    }
    return s;
}

} // namespace

kpl::TColor PollBandColor(int rank)
{
    // Rank 7 gives (7-1)/5 = 1, an odd band, so index 0. Ranks 1 to 5 give band 0, so index 1. A
    // rank of zero or less counts as the first band.
    const int band = rank > 0 ? (rank - 1) / 5 : 0;
    return PollRowColors[band % 2 == 0 ? 1 : 0];
}

kpl::TColor PollMonthColor(double date)
{
    int y = 0, m = 0, d = 0;
    kpl::DecodeDate(date, y, m, d);
    // Odd months take index 1 and even months take index 0.
    return PollRowColors[m % 2 == 1 ? 1 : 0];
}

int PollPointsDecimals(TPollType type, int year)
{
    if (type == ptBCS)
        return year < 2004 ? 2 : 4;
    if (type == ptZLV)
        return 2;
    return 0;
}

// The copy takes name, type and order from `poll` but holds only the rankings dated up to the
// reference date, so later rankings never reach the page.
std::unique_ptr<TPoll> MakeWorkingPoll(const TFBSeason& season, const TPoll& poll)
{
    auto working = std::make_unique<TPoll>(false, false);
    working->SetName(poll.Name());
    working->SetPollType(poll.PollType());
    working->SetAscending(poll.Ascending());
    for (TRankedList* ranking : poll)
        if (ranking->RankDate() <= season.RefDate())
            working->AddItem(ranking);
    // The copy is re-sorted by date, and DefaultRankingIndex relies on that order when it walks
    // from the last index back.
    working->SortListsByDate(false);
    return working;
}

int DefaultRankingIndex(const TPoll& working, double trackedDate, const TMiscUtil& mu)
{
    // The scan runs from newest to oldest and skips empty rankings. With rankings for weeks 1 to 5
    // and a tracked date in week 3, it returns index 2 if week 3 has teams.
    const int n = working.Count();
    if (n == 0)
        return -1;
    if (trackedDate != -1) {
        for (int i = n - 1; i >= 0; --i) {
            const TRankedList* ranking = working.GetRankedList(i);
            if (ranking->Count() == 0)
                continue;
            if (mu.DateIsInGameWeek(ranking->RankDate(), trackedDate) ||
                ranking->RankDate() < trackedDate)
                return i;
        }
    }
    // With no tracked date, or when every candidate is empty or later, the newest index is
    // returned even if that ranking is empty.
    return n - 1;
}

std::vector<TPollRankRow> BuildPollRankRows(TFBSeason& season, const TPoll& poll,
                                            const TRankedList* ranking)
{
    std::vector<TPollRankRow> rows;
    if (!ranking)
        return rows;
    const int decimals = PollPointsDecimals(poll.PollType(), season.FBYear);
    // Movement is measured against the same poll type as ranked one day before this ranking's
    // date.
    const double dayBefore = ranking->RankDate() - 1;
    for (TRankedTeam* entry : *ranking) {
        TPollRankRow row;
        row.Entry = entry;
        row.Team = entry->Team();
        row.Rank = std::to_string(entry->Rank());
        row.Name = entry->GetTeamName();
        row.NameColor = row.Team ? row.Team->GetColors(0) : 0;
        // The two trailing spaces match the padded "Points  " header of the right-aligned column.
        row.Points = entry->PointsAsText(decimals, false) + "  ";
        if (const TWinLossRecord* wl = entry->GetWinLossRecord())
            row.WL = wl->WinsAndLossesAsText(true);
        row.Band = PollBandColor(entry->Rank());

        TRankedTeam* before = nullptr;
        // A row with no team, or no ranking of it the day before, shows "-   " in the unranked
        // grey in both movement cells.
        if (!row.Team ||
            !season.TU->HasPollRankOnDate(row.Team, poll.PollType(), dayBefore, before) ||
            !before) {
            row.RankChange = {"-   ", PollUnrankedColor};
            row.PointsChange = {"-   ", PollUnrankedColor};
        } else {
            // An unchanged rank leaves RankChange at its default empty text and colour 0.
            if (before->Rank() != entry->Rank()) {
                // A positive change means the team climbed. Going from 8 to 5 gives 3 in colour 0,
                // and going from 5 to 8 gives -3 in 0x0000FF.
                const int change = before->Rank() - entry->Rank();
                row.RankChange = {std::to_string(change) + "  ", change < 0 ? 0x0000FFu : 0u};
            }
            double now = entry->Points(), then = before->Points();
            // Points are compared at the precision they are shown with, so differences below the
            // shown decimals produce no change. With 0 decimals the raw values are compared.
            if (decimals > 0) {
                now = RoundTo(now, decimals);
                then = RoundTo(then, decimals);
            }
            if (now != then) {
                const double diff = now - then;
                // In an ascending poll lower points rank higher, so a rise in points counts as a
                // loss there.
                const bool loss = poll.Ascending() ? diff > 0 : diff < 0;
                row.PointsChange = {kpl::FloatToCommaStr(diff, decimals) + "  ",
                                    loss ? 0x0000FFu : 0u};
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<TPollGroupColumn> PollGroupColumns(const std::vector<TPollType>& pollsUsing,
                                               TPollTypeSet checked)
{
    std::vector<TPollGroupColumn> columns;
    for (TPollType type : pollsUsing)
        if (checked.Contains(type))
            columns.push_back({type, std::string(PollTypesText[type]) + " "});
    return columns;
}

std::vector<TTeam*> PollGroupTeams(TFBSeason& season, TPollTypeSet pollSet, double date)
{
    std::vector<TTeam*> teams;
    // An empty set returns no teams without asking the team utilities.
    if (pollSet.Empty())
        return teams;
    season.TU->GetRankedTeams(pollSet, teams, date);
    return teams;
}

std::vector<TPollGroupRow> BuildPollGroupRows(TFBSeason& season, const std::vector<TTeam*>& teams,
                                              double date,
                                              const std::vector<TPollGroupColumn>& columns,
                                              bool graphRanks)
{
    std::vector<TPollGroupRow> rows;
    for (TTeam* team : teams) {
        TPollGroupRow row;
        row.Team = team;
        row.AverageRank = team->GetSortValue(0);
        // Averages at or above TTeamUtils::UnrankedAverage count as unranked. Their rank text
        // stays blank and they fall into the first band.
        const bool ranked = row.AverageRank < TTeamUtils::UnrankedAverage;
        row.Rank = ranked ? AverageText(row.AverageRank) : "";
        row.Name = team->Name();
        row.NameColor = team->GetColors(0);
        row.WL = season.TR->RecordAtDate(team, date).WinsAndLossesAsText(true);
        // The small epsilon keeps an average that floating point leaves a hair above a whole
        // number in that number's band. For example, 5.0000000001 maps to rank 5, while 5.2 maps
        // to 6 and the next band.
        row.Band = PollBandColor(ranked ? static_cast<int>(std::ceil(row.AverageRank - 1e-9)) : 0);
        for (const TPollGroupColumn& column : columns) {
            TRankedTeam* entry = nullptr;
            std::string text;
            // A poll that has not ranked the team on `date` leaves an empty text, but it is still
            // pushed so that Polls[i] always matches columns[i].
            if (season.TU->HasPollRankOnDate(team, column.Type, date, entry) && entry) {
                text = graphRanks
                           ? kpl::IntToCommaStr(entry->Rank())
                           : kpl::FloatToCommaStr(entry->Points(),
                                                  PollPointsDecimals(column.Type, season.FBYear));
                text += " ";
            }
            row.Polls.push_back(std::move(text));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

namespace {

TGridFont PollTeamFont()
{
    return TGridFont{"Trebuchet MS", 11, fsBold, rgbBlack};
}

void SetupLook(TGridData& grid)
{
    // There is one fixed header row, and data rows align to the bottom of their cells.
    grid.SetFixedRows(1);
    grid.ShowSelection = true;
    grid.DataRowsVAlign = TVAlignment::vtaBottom;
}

void AddTeamColumn(TGridData& grid, int tag)
{
    TGridColumn team{tag, "Team", "Team", TAlignment::taLeftJustify};
    team.Font = PollTeamFont();
    grid.AddColumn(team);
}

// The colour is set for every current column, so it must run after all columns are added.
void BandRow(TGridData& grid, int row, kpl::TColor band)
{
    for (int c = 0; c < grid.ColCount(); ++c)
        grid.SetCellColor(c, row, band);
}

} // namespace

void SetupPollRankGrid(TGridData& grid)
{
    SetupLook(grid);
    // The tags 0 to 5 are the column positions that FillPollRankGrid writes to.
    grid.AddColumn({0, "Rank", "Rank", TAlignment::taCenter});
    AddTeamColumn(grid, 1);
    grid.AddColumn({2, "Points", "Points  ", TAlignment::taRightJustify});
    grid.AddColumn({3, "W-L", "W-L", TAlignment::taCenter});
    grid.AddColumn({4, "Chg", "Chg  ", TAlignment::taRightJustify});
    grid.AddColumn({5, "Chg", "Chg  ", TAlignment::taRightJustify});
    // The grid starts with the header plus one empty data row.
    grid.SetRowCount(2);
}

void SetupPollGroupGrid(TGridData& grid)
{
    SetupLook(grid);
    grid.AddColumn({0, "Rank", "Rank", TAlignment::taCenter});
    AddTeamColumn(grid, 1);
    grid.AddColumn({2, "W-L", "W-L", TAlignment::taCenter});
    grid.SetRowCount(2);
}

void SetPollGroupGridColumns(TGridData& grid, const std::vector<TPollGroupColumn>& columns)
{
    grid.BeginUpdate();
    // Columns past the first three are dropped before adding, so calling this again replaces the
    // poll columns rather than appending to them.
    while (grid.ColCount() > 3)
        grid.SetColCount(grid.ColCount() - 1);
    for (const TPollGroupColumn& c : columns) {
        // The tag carries the poll type, which FillPollGroupGrid casts back to TPollType.
        TGridColumn column{static_cast<int>(c.Type), std::string(PollTypesText[c.Type]), c.Header,
                           TAlignment::taRightJustify};
        // Poll columns copy column 0's font.
        column.Font = grid.Column(0).Font;
        column.Width = 10;
        grid.AddColumn(column);
    }
    grid.EndUpdate();
}

int FillPollRankGrid(TGridData& grid, TFBSeason& season, const TPoll& poll,
                     const TRankedList* ranking)
{
    const auto rows = BuildPollRankRows(season, poll, ranking);
    grid.BeginUpdate();
    grid.ClearNormalCells();
    // There is always at least one data row, so an empty ranking leaves the header plus one blank
    // row. The returned count is still zero in that case.
    grid.SetRowCount(1 + std::max<int>(1, static_cast<int>(rows.size())));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        const TPollRankRow& row = rows[i];
        // Column 0 holds the ranking entry and column 1 holds the team, for code that reads the
        // grid's objects.
        grid.SetObjects(0, r, row.Entry);
        grid.SetCells(0, r, row.Rank);
        grid.SetObjects(1, r, row.Team);
        grid.SetCells(1, r, kpl::TextToHTML(row.Name));
        grid.SetFontColor(1, r, row.NameColor);
        grid.SetCells(2, r, row.Points);
        grid.SetCells(3, r, row.WL);
        grid.SetCells(4, r, row.RankChange.Text);
        grid.SetFontColor(4, r, row.RankChange.Color);
        grid.SetCells(5, r, row.PointsChange.Text);
        grid.SetFontColor(5, r, row.PointsChange.Color);
        BandRow(grid, r, row.Band);
    }
    grid.EndUpdate();
    return static_cast<int>(rows.size());
}

int FillPollGroupGrid(TGridData& grid, TFBSeason& season, const std::vector<TTeam*>& teams,
                      double date, bool graphRanks)
{
    std::vector<TPollGroupColumn> columns;
    // The poll columns are rebuilt from the grid's own columns from index 3 on. That makes their
    // order and types the ones SetPollGroupGridColumns stored.
    for (int c = 3; c < grid.ColCount(); ++c)
        columns.push_back({static_cast<TPollType>(grid.Column(c).Tag), grid.Column(c).Header});
    const auto rows = BuildPollGroupRows(season, teams, date, columns, graphRanks);
    grid.BeginUpdate();
    grid.ClearNormalCells();
    grid.SetRowCount(1 + std::max<int>(1, static_cast<int>(rows.size())));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        const TPollGroupRow& row = rows[i];
        grid.SetCells(0, r, row.Rank);
        grid.SetObjects(1, r, row.Team);
        grid.SetCells(1, r, kpl::TextToHTML(row.Name));
        grid.SetFontColor(1, r, row.NameColor);
        grid.SetCells(2, r, row.WL);
        for (std::size_t c = 0; c < row.Polls.size(); ++c)
            grid.SetCells(3 + static_cast<int>(c), r, row.Polls[c]);
        BandRow(grid, r, row.Band);
    }
    grid.EndUpdate();
    return static_cast<int>(rows.size());
}

} // namespace zlv
