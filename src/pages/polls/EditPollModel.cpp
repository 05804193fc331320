/*
 * TEditPollModel holds the poll and ranking being edited and rebuilds the candidate team list from
 * the season whenever the ranking, its date, its sort or its entries change. Open must come first:
 * until then, and again after Close, the ranking is null and the editing calls return early,
 * return -1 or false, or leave nothing to show. Moving teams in and removing entries both rebuild
 * the candidates, so a team already in the ranking never appears as a candidate. The fill methods
 * turn both lists into grid data, with each row's team or entry as the object of column 0.
 */
#include "pages/polls/EditPollModel.h"

#include "kpl/core/kplDate.h"
#include "kpl/core/kplFormat.h"
#include "kpl/core/kplLib.h"
#include "season/Poll.h"
#include "season/Season.h"
#include "season/Team.h"
#include "season/TeamRecords.h"
#include "season/TeamUtils.h"
#include "season/TrackTeam.h"
#include "season/Utilities.h"
#include "season/WinLose.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace zlv {

namespace {

// Prints one double with a printf pattern from PointsFormat; text longer than 63 characters is cut
// to fit the buffer.
std::string Format(const std::string& pattern, double value)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern.c_str(), value);
    return buf;
}

// Surrounding spaces are trimmed, and the parse must consume every remaining character, so
// "12abc", "1,5" or "+3" are refused; from_chars reads "inf" and "nan", which the finiteness check
// then refuses.
bool ParseDouble(const std::string& text, double& value)
{
    const std::string t = kpl::Trim(text);
    if (t.empty())
        return false;
    // Always with "." whatever the user's locale.
    const char* end = t.data() + t.size();
    const auto [ptr, ec] = std::from_chars(t.data(), end, value);
    return ec == std::errc() && ptr == end && std::isfinite(value);
}

} // namespace

// The state is reset before any check, so a refused call leaves no poll or ranking open.
bool TEditPollModel::Open(TPoll* poll, TRankedList* ranking, double today, TTrackTeam* trackTeam)
{
    FPoll = nullptr;
    FRanking = nullptr;
    FNew = false;
    FCandidates.clear();
    if (!poll || poll->PollType() == ptZLV)
        return false;
    FPoll = poll;
    if (!ranking) {
        // Whole days: with the last ranking added at 100.6 and today 105.3, the new date is
        // min(100 + 7, 105) = 105.
        const double date = std::min(std::floor(poll->LastPollDateAdded()) + 7, std::floor(today));
        ranking = poll->AddRankedList(date);
        FNew = true;
        if (trackTeam)
            trackTeam->SetDate(date);
    }
    FRanking = ranking;
    UpdateTeamList();
    return true;
}

// Only the ranking and the candidates are dropped; the poll pointer and the new-ranking flag keep
// their values.
double TEditPollModel::Close(double today)
{
    if (!FPoll || !FRanking)
        return -1;
    // A new ranking belongs to the poll from the start, also when no team was added.
    double moveTo = -1;
    const double date = FRanking->RankDate();
    // Both tests must hold: with reference date 100, today 110.4 and ranking date 107 the result
    // is 107; with reference date 108 it is -1.
    if (FSeason.RefDate() < std::floor(today) && FSeason.RefDate() < date)
        moveTo = date;
    FRanking = nullptr;
    FCandidates.clear();
    return moveTo;
}

int TEditPollModel::SelectNumber() const
{
    return FPoll && FPoll->PollType() == ptBCS ? 15 : 25;
}

std::string TEditPollModel::SelectLastCaption() const
{
    return "<P align=\"center\">Select last week's " + std::to_string(SelectNumber()) +
           " ranked teams</P>";
}

// The negative maximum is used because the minus sign makes it one character wider than any other
// value.
std::string TEditPollModel::WidestPointsText() const
{
    return Format(PointsFormat(), -MaxPollPoints);
}

std::string TEditPollModel::PointsFormat() const
{
    if (!FPoll)
        return "%.0f";
    if (FPoll->PollType() == ptBCS)
        return FSeason.FBYear < 2004 ? "%.2f" : "%.4f";
    if (FPoll->PollType() == ptZLV)
        return "%.3f";
    return "%.0f";
}

void TEditPollModel::SetDate(double date)
{
    if (!FRanking)
        return;
    FRanking->SetRankDate(date);
    UpdateTeamList();
}

std::string TEditPollModel::DateLabel() const
{
    return FRanking ? "Poll date: " + kpl::FormatDateTime("mmm d", FRanking->RankDate()) : "";
}

// Every rebuild creates fresh candidates, so all selection flags are cleared by SetDate,
// SortByColumn, MoveSelected and Remove.
void TEditPollModel::UpdateTeamList()
{
    FCandidates.clear();
    if (!FPoll || !FRanking)
        return;
    const double date = FRanking->RankDate();
    std::vector<TTeam*> teams;
    // The poll's teams at the ranking's date; teams already in the ranking are dropped below, and
    // tsDelivered keeps this order.
    FSeason.U->GetTeamsByPollAndDate(FPoll, teams, date, 1000);
    TTeamList list(false);
    for (TTeam* team : teams)
        if (!FRanking->GetThisRankedTeam(team))
            list.AddItem(team);
    if (FTeamSort == tsByName)
        list.SortByName();
    else if (FTeamSort == tsByRecord)
        list.SortByRecordAtDateForPollSelections(date);
    for (TTeam* team : list) {
        TCandidate c;
        c.Team = team;
        c.Name = team->Name();
        c.Color = team->GetColors(0);
        c.WL = FSeason.TR->RecordAtDate(team, date).WinsAndLossesAsText(true);
        TRankedTeam* before = nullptr;
        // The previous rank is read one day before the ranking's date; with none, Last stays empty
        // and LastRank stays 0.
        if (FSeason.TU->HasPollRankOnDate(team, FPoll->PollType(), date - 1, before) && before) {
            c.LastRank = before->Rank();
            c.Last = std::to_string(before->Rank());
        }
        FCandidates.push_back(std::move(c));
    }
}

void TEditPollModel::SortByColumn(int col)
{
    // Any column other than 0 or 1 restores the delivered order.
    FTeamSort = col == 0 ? tsByName : col == 1 ? tsByRecord : tsDelivered;
    UpdateTeamList();
}

// An index outside the candidates is ignored.
void TEditPollModel::ToggleSelection(int index)
{
    if (index >= 0 && index < static_cast<int>(FCandidates.size()))
        FCandidates[static_cast<std::size_t>(index)].Selected =
            !FCandidates[static_cast<std::size_t>(index)].Selected;
}

// Every flag is overwritten, clearing earlier picks; LastRank 0 means unranked, so with the BCS
// limit of 15 a team ranked 16 ends up unflagged.
void TEditPollModel::SelectLast()
{
    const int limit = SelectNumber();
    for (TCandidate& c : FCandidates)
        c.Selected = c.LastRank >= 1 && c.LastRank <= limit;
}

// With focus the search starts after the current row, which is then checked last: with 5
// candidates and current 4 it tries rows 0, 1, 2, 3, 4. Without focus the current row itself is
// tried first.
int TEditPollModel::LetterJump(char letter, int current, bool teamListHasFocus) const
{
    const int n = static_cast<int>(FCandidates.size());
    if (current < 0 || current >= n || !std::isalpha(static_cast<unsigned char>(letter)))
        return -1;
    const char wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    int row = teamListHasFocus ? current + 1 : current;
    for (int visited = 0; visited < n; ++visited, ++row) {
        if (row >= n)
            row = 0;
        const std::string& name = FCandidates[static_cast<std::size_t>(row)].Name;
        if (!name.empty() && std::toupper(static_cast<unsigned char>(name[0])) == wanted)
            return row;
    }
    return -1;
}

int TEditPollModel::RankingRowCount() const
{
    const int count = FRanking ? FRanking->Count() : 0;
    return std::max(25, count);
}

// Points text appears only for points above 0, and rank text only when the points also show, so 0
// or negative points leave both cells empty.
std::vector<TEditPollModel::TEntryRow> TEditPollModel::RankingRows() const
{
    std::vector<TEntryRow> rows;
    if (!FRanking)
        return rows;
    const std::string fmt = PointsFormat();
    for (TRankedTeam* entry : *FRanking) {
        TEntryRow row;
        row.Entry = entry;
        row.Name = entry->GetTeamName();
        row.Color = entry->Team() ? entry->Team()->GetColors(0) : 0;
        if (entry->Points() > 0) {
            row.Points = Format(fmt, entry->Points());
            if (entry->Rank() > 0)
                row.Rank = std::to_string(entry->Rank());
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// A team already in the ranking is refused with -1; a new one is appended with zero points and
// rank, so its index is the last one.
int TEditPollModel::AddTeam(TTeam* team)
{
    if (!FRanking || !team || FRanking->GetThisRankedTeam(team))
        return -1;
    FRanking->AddNew(team, 0, 0);
    return FRanking->Count() - 1;
}

// The teams are collected before adding so the candidate list is not walked while it changes.
int TEditPollModel::MoveSelected(int current, bool teamListHasFocus)
{
    if (!FRanking)
        return -1;
    std::vector<TTeam*> adding;
    for (const TCandidate& c : FCandidates)
        if (c.Selected)
            adding.push_back(c.Team);
    if (adding.empty() && teamListHasFocus && current >= 0 &&
        current < static_cast<int>(FCandidates.size()))
        adding.push_back(FCandidates[static_cast<std::size_t>(current)].Team);
    int first = -1;
    for (TTeam* team : adding) {
        const int index = AddTeam(team);
        // An AddTeam refusal returns -1, which leaves first unset, so the next team actually added
        // supplies the index.
        if (first < 0)
            first = index;
    }
    UpdateTeamList();
    return first;
}

bool TEditPollModel::SetPoints(int entry, const std::string& text)
{
    TRankedTeam* rt = FRanking ? FRanking->GetRankedTeam(entry) : nullptr;
    double value = 0;
    // The bound is inclusive on both sides; the negated comparison also refuses NaN.
    if (!rt || !ParseDouble(text, value) || !(std::fabs(value) <= MaxPollPoints))
        return false;
    rt->SetPoints(value);
    return true;
}

std::string TEditPollModel::PointsRefusedText(const std::string& text)
{
    return "Points run from " + kpl::FormatFloat("###,###,##0", -MaxPollPoints) + " to " +
           kpl::FormatFloat("###,###,##0", MaxPollPoints) + ": \"" + text + "\" is not taken.";
}

std::string TEditPollModel::RankRefusedText(const std::string& text)
{
    return "Ranks run from 0 to " + kpl::FormatFloat("###,###,##0", MaxPollRank) + ": \"" + text +
           "\" is not taken.";
}

bool TEditPollModel::SetRank(int entry, const std::string& text)
{
    TRankedTeam* rt = FRanking ? FRanking->GetRankedTeam(entry) : nullptr;
    double value = 0;
    // A fraction such as "3.5" is refused, while "3.0" is taken as 3; the range check comes before
    // the cast, so the value fits the 32-bit rank.
    if (!rt || !ParseDouble(text, value) || value != std::floor(value) || value < 0 ||
        value > MaxPollRank)
        return false;
    rt->SetRank(static_cast<std::int32_t>(value));
    return true;
}

void TEditPollModel::AssignRankFromPoints()
{
    if (FRanking)
        FRanking->PointsToRanking();
}

// The rebuild puts the removed team back into the candidates when the poll lists it at the
// ranking's date.
void TEditPollModel::Remove(int entry)
{
    if (!FRanking || entry < 0 || entry >= FRanking->Count())
        return;
    FRanking->DeleteEntry(entry);
    UpdateTeamList();
}

namespace {

// The selection mark of a flagged team.
constexpr const char* Mark = "\u2714 ";

// The bold font shared by the team columns of both grids.
TGridFont TeamFont()
{
    return TGridFont{"Trebuchet MS", 11, fsBold, rgbBlack};
}

} // namespace

void TEditPollModel::SetupTeamGrid(TGridData& grid)
{
    grid.SetFixedRows(1);
    TGridColumn team{0, "Team", "Team", TAlignment::taLeftJustify};
    team.Font = TeamFont();
    grid.AddColumn(team);
    grid.AddColumn({1, "W-L", "W-L", TAlignment::taCenter});
    grid.AddColumn({2, "Last", "Last", TAlignment::taCenter});
    // Two rows: the header and one empty data row.
    grid.SetRowCount(2);
}

// An index outside the candidates throws std::out_of_range from at(); only the name is escaped for
// HTML, not the mark.
std::string TEditPollModel::CandidateCell(int index) const
{
    const TCandidate& c = FCandidates.at(static_cast<std::size_t>(index));
    return (c.Selected ? Mark : "") + kpl::TextToHTML(c.Name);
}

void TEditPollModel::FillTeamGrid(TGridData& grid) const
{
    grid.BeginUpdate();
    grid.ClearNormalCells();
    // Row r shows candidate r - 1; with no candidates one empty data row remains below the header.
    grid.SetRowCount(1 + std::max<int>(1, static_cast<int>(FCandidates.size())));
    for (std::size_t i = 0; i < FCandidates.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        const TCandidate& c = FCandidates[i];
        grid.SetObjects(0, r, c.Team);
        grid.SetCells(0, r, CandidateCell(r - 1));
        grid.SetFontColor(0, r, c.Color);
        grid.SetCells(1, r, c.WL);
        grid.SetCells(2, r, c.Last);
    }
    grid.EndUpdate();
}

void TEditPollModel::SetupRankingGrid(TGridData& grid)
{
    grid.SetFixedRows(1);
    TGridColumn team{0, "Team", "Team", TAlignment::taLeftJustify};
    team.Font = TeamFont();
    team.ReadOnly = true;
    grid.AddColumn(team);
    grid.AddColumn({1, "Points", "Points", TAlignment::taRightJustify, TEditorType::edFloat});
    grid.AddColumn({2, "Rank", "Rank", TAlignment::taCenter, TEditorType::edNumeric});
    // The header plus 25 empty rows, matching the least RankingRowCount.
    grid.SetRowCount(26);
    grid.Editing = true;
}

void TEditPollModel::FillRankingGrid(TGridData& grid) const
{
    grid.BeginUpdate();
    grid.ClearNormalCells();
    // Rows beyond the entries stay empty after ClearNormalCells, leaving room to type for up to 25
    // entries.
    grid.SetRowCount(1 + RankingRowCount());
    const auto rows = RankingRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        grid.SetObjects(0, r, rows[i].Entry);
        grid.SetCells(0, r, kpl::TextToHTML(rows[i].Name));
        grid.SetFontColor(0, r, rows[i].Color);
        grid.SetCells(1, r, rows[i].Points);
        grid.SetCells(2, r, rows[i].Rank);
    }
    grid.EndUpdate();
}

} // namespace zlv
