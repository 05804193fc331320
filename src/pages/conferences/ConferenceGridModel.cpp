/*
 * Builds the Conferences standings grid inside a TGridData, with no window of its own. Load stores
 * the conference and sort and calls Rebuild. Rebuild writes the column headers, sorts the teams,
 * optionally groups them under division header rows, and calls DoRowValues for each team row.
 * DoRowValues dispatches on each column's tag to fill the text, colour and object of every cell.
 * Each rebuild resets the per-row state: header rows, bowl verdicts, narrowed columns and the
 * word-wrap flag. The read-side queries (HasTeamAtRow, RowOfTeam, BowlPicture) depend on the team
 * pointer that DoRowValues stores as the team column's object.
 */
#include "pages/conferences/ConferenceGridModel.h"

#include "kpl/core/kplDate.h"
#include "kpl/core/kplFormat.h"
#include "ranking/SoSUtils.h"
#include "season/Conference.h"
#include "season/Game.h"
#include "season/MiscUtils.h"
#include "season/Poll.h"
#include "season/Season.h"
#include "season/TV.h"
#include "season/Team.h"
#include "season/TeamRecords.h"
#include "shell/editors/TeamListModel.h"
#include "shell/views/RecordCells.h"
#include "shell/views/TeamHtml.h"

#include <algorithm>
#include <memory>

namespace zlv {

namespace {

// Indexed by a bool, so false gives beNo and true gives beYes; BowlPicture indexes it with
// team->IsBowlTeam().
constexpr TBowlEligibleType ibt[2] = {beNo, beYes};

// The text goes in unchanged between the italic tags, so callers pass text that is already HTML.
std::string Italic(const std::string& text, kpl::TColor color)
{
    return "<FONT color=\"" + ColorToHtmlHex(color) + "\"><I>" + text + "</I></FONT>";
}

std::string SeasonFinished()
{
    return Italic("Season finished", rgbSilver);
}

// A visitor at a neutral site does not count as away, so its text gets no "at".
bool Away(const TGame* game, const TTeam* team)
{
    return game->IsVisitor(team) && !game->IsNeutralSite();
}

// Returns the team's latest-dated game, or null when it has none; null slots are skipped. The >=
// means that of two games on the same date, the one later in the list wins.
TGame* LastGame(const TTeam* team)
{
    TGame* last = nullptr;
    for (int i = 0; i < team->NumberOfGames(); ++i) {
        TGame* g = team->GetGame(i);
        if (g && (!last || g->GameDate() >= last->GameDate()))
            last = g;
    }
    return last;
}

// Same choice as LastGame, but only among the games HasGameInWeek collects for the week containing
// date; null when that week has none.
TGame* LastGameInWeek(const TTeam* team, double date)
{
    std::vector<TGame*> games;
    if (!TTeamHelper::HasGameInWeek(team, games, date))
        return nullptr;
    TGame* last = nullptr;
    for (TGame* g : games)
        if (!last || g->GameDate() >= last->GameDate())
            last = g;
    return last;
}

// -1 without a season, so in the comparisons below every reference date counts as after the last
// game.
double LastSeasonGameDate()
{
    return HasSeason() ? FBS->GameList.LastGameDate() : -1;
}

// A game whose state is not gsOK gets its state name in brackets in front, e.g. "[<I>state</I>] at
// Team"; the state indexes GameStatesText directly.
std::string WithState(const TGame* game, std::string text)
{
    if (game->GameState() != gsOK)
        text = "[<I>" + std::string(GameStatesText[game->GameState()]) + "</I>] " + text;
    return text;
}

} // namespace

void SortConferenceTeams(TTeamList& list, int sort, bool ignoreDivisions)
{
    SortTeamsBy(list, sort, dtName, ignoreDivisions);
}

TConferenceGridModel::TConferenceGridModel(TGridData& grid, const TColDefList& colDefs)
    : FGrid(grid), FColDefs(colDefs)
{
}

// Columns carry their column id as their tag; a column index outside the grid yields -1.
int TConferenceGridModel::IdOf(int col) const
{
    return col >= 0 && col < FGrid.ColCount() ? FGrid.Column(col).Tag : -1;
}

double TConferenceGridModel::TodayDate() const
{
    // Uses the injected Today function when one is set, otherwise the system date.
    return Today ? Today() : kpl::Today();
}

// Drops only the model's own references; the grid keeps its cells until the next Clear or Rebuild.
void TConferenceGridModel::Forget()
{
    FConference = nullptr;
    FVerdicts.clear();
    FHeaderRows.clear();
}

// FVerdicts is resized to the three rows, so BowlPicture finds -1 (no picture) for each of them.
void TConferenceGridModel::Clear()
{
    FGrid.BeginUpdate();
    FGrid.SetRowCount(3);
    FGrid.ClearNormalCells();
    FGrid.EndUpdate();
    FVerdicts.assign(3, -1);
    FHeaderRows.clear();
    FNarrowed.clear();
    FWordWrap = false;
}

void TConferenceGridModel::Load(TConference* conference, int sort)
{
    FConference = conference;
    FSort = sort;
    Rebuild();
}

// Clears the object as well as the text, so a reused row keeps no stale team or game pointer for
// HasTeamAtRow, HasTVGameAtRow or RowOfTeam to find.
void TConferenceGridModel::ClearRow(int row)
{
    for (int c = 0; c < FGrid.ColCount(); ++c) {
        FGrid.SetCells(c, row, "");
        FGrid.SetObjects(c, row, nullptr);
        FGrid.ResetCellStyle(c, row);
    }
}

// A header row sets no object in the team column, so HasTeamAtRow returns false for it and
// RowOfTeam never lands on it.
void TConferenceGridModel::HeaderRow(int row, const std::string& text)
{
    if (row >= FGrid.RowCount())
        FGrid.SetRowCount(row + 1);
    ClearRow(row);
    const int tc = ColOf(ccTeam);
    if (tc >= 0) {
        FGrid.SetCells(tc, row, MU.TextToHTML(text));
        FGrid.SetFontStyle(tc, row, fsBold | fsUnderline);
    }
    FHeaderRows.push_back(row);
}

void TConferenceGridModel::Rebuild()
{
    // Without a conference or a season the grid is left exactly as it was.
    if (!FConference || !HasSeason())
        return;
    FGrid.BeginUpdate();
    FWordWrap = false;
    FHeaderRows.clear();
    FNarrowed.clear();
    // One row per team plus the header row, and at least 2. Division header rows are added on
    // demand by HeaderRow and DoRowValues: 12 teams start with 13 rows, and two divisions end with
    // 15.
    FGrid.SetRowCount(std::max(FConference->NumberOfTeams() + 1, 2));
    FGrid.ClearNormalCells();
    // Row 0 holds the column headers; a column whose tag has no definition gets an empty header.
    for (int c = 0; c < FGrid.ColCount(); ++c) {
        const TColDef* def = FColDefs.GetColDefWithIdx(IdOf(c));
        FGrid.SetCells(c, 0, def ? def->Header() : std::string());
    }
    // -1 marks "no verdict" for every row until the bowl-eligible column fills one in.
    FVerdicts.assign(static_cast<std::size_t>(FGrid.RowCount()), -1);

    TTeamList sorted(false);
    for (TTeam* t : FConference->AllMyTeams())
        sorted.AddItem(t);
    SortConferenceTeams(sorted, FSort, IgnoreDivisions);
    const int divisions = FConference->NumberOfDivisions();
    // Division grouping happens only for the conference sort, when the conference has divisions,
    // and when IgnoreDivisions is off; every other case takes the flat layout below.
    if (FSort == tsConference && divisions > 0 && !IgnoreDivisions) {
        int row = 1;
        for (int d = 0; d < divisions; ++d) {
            HeaderRow(row++, FConference->GetDivisionName(d));
            TTeamList div(false);
            for (TTeam* t : sorted)
                if (t->Division() == d)
                    div.AddItem(t);
            // Within each division the teams are ordered again by conference record, whatever
            // order SortConferenceTeams produced.
            div.SortByConferenceRecord(false);
            for (TTeam* t : div)
                DoRowValues(t, row++);
        }
        // Teams whose division index lies outside 0..divisions-1 go under one extra header,
        // written once before the first such team.
        bool headed = false;
        for (TTeam* t : sorted)
            if (t->Division() < 0 || t->Division() >= divisions) {
                if (!headed)
                    HeaderRow(row++, NotAssignedToDivision);
                headed = true;
                DoRowValues(t, row++);
            }
        // The row count becomes exactly the rows written (minimum 2), because the headers made the
        // initial estimate too small.
        FGrid.SetRowCount(std::max(row, 2));
    } else {
        // Flat layout: the i-th sorted team goes to row i+1, directly below the column headers.
        for (int i = 0; i < sorted.Count(); ++i)
            DoRowValues(sorted.GetTeam(i), i + 1);
    }
    // Brings the verdict list to the final row count; any rows added here start at -1.
    FVerdicts.resize(static_cast<std::size_t>(FGrid.RowCount()), -1);
    // For an independent conference, each column flagged as not for independents loses its header
    // and is listed in FNarrowed. DoRowValues has already left those cells empty for independent
    // teams.
    if (FConference->IsIndependent())
        for (int c = 0; c < FGrid.ColCount(); ++c) {
            const TColDef* def = FColDefs.GetColDefWithIdx(IdOf(c));
            if (def && def->NotForIndpendant()) {
                FGrid.SetCells(c, 0, "");
                FNarrowed.push_back(c);
            }
        }
    FGrid.EndUpdate();
}

// With scores, a loss reads red "Lost at/to", an away win bold "Won at", a home win bold "Beat",
// and anything else "Tied", followed by the opponent's name. A home win over X gives "<B>Beat</B>
// X". Without scores, "at " is added only when the opponent exists and is not the null team. A
// game title sets *wordWrap and goes on its own line above.
std::string TConferenceGridModel::GameDescription(const TGame* game, const TTeam* team,
                                                  bool* wordWrap)
{
    if (!game || !team)
        return std::string();
    const bool away = Away(game, team);
    const TTeam* opp = game->MyOpponent(team);
    std::string text;
    if (game->HasScores()) {
        if (game->ILose(team))
            text = "<FONT color=\"" + ColorToHtmlHex(rgbRed) + "\">Lost</FONT>" +
                   (away ? " at" : " to");
        else if (game->IWin(team))
            text = std::string("<B>") + (away ? "Won" : "Beat") + "</B>" + (away ? " at" : "");
        else
            text = "Tied";
        text += " " + HtmlTeamNameColored(opp, 10, dtName);
    } else {
        text = (away && opp && !opp->IsNull() ? "at " : "") + HtmlTeamNameColored(opp, 10, dtName);
    }
    if (!game->Title().empty()) {
        if (wordWrap)
            *wordWrap = true;
        text = "<B><I><FONT face=\"Trebuchet MS\" color=\"" + ColorToHtmlHex(rgbNavy) + "\">" +
               MU.TextToHTML(game->Title()) + "</FONT></I></B><BR>" + text;
    }
    return text;
}

// Checked in order: a game in the week of the reference date; otherwise a later game, which gives
// "open" when that game is a regular-season game and not the team's first scheduled game, and an
// empty cell otherwise; otherwise, once all games are played, a last bowl or playoff game, then
// "Season finished" up to the season's last game date.
std::string TConferenceGridModel::ThisWeek(const TTeam* team, bool* wordWrap) const
{
    if (!HasSeason() || !team)
        return std::string();
    const double ref = FBS->RefDate();
    if (TGame* g = LastGameInWeek(team, ref))
        return WithState(g, GameDescription(g, team, wordWrap));
    TGame* next = nullptr;
    if (TTeamHelper::HasGameAfterWeek(team, next, ref)) {
        TGame* first = TTeamHelper::FirstScheduledGame(team);
        if (first && first != next && next && next->GameType() == gtRegular)
            return Italic("open", TTeamHelper::Color(team, tcPrimary));
        return std::string();
    }
    if (team->AllGamesPlayed()) {
        TGame* last = LastGame(team);
        if (last && (last->GameType() == gtBowl || last->GameType() == gtPlayoff))
            return GameDescription(last, team, wordWrap);
        if (ref <= LastSeasonGameDate())
            return SeasonFinished();
        return std::string();
    }
    // None of the cases above applied: shows "?" once today has reached the reference date's day,
    // and stays empty before it.
    return TodayDate() >= kpl::DateOf(ref) ? "?" : std::string();
}

std::string TConferenceGridModel::NextOpponent(const TTeam* team, bool* wordWrap) const
{
    if (!HasSeason() || !team)
        return std::string();
    const double ref = FBS->RefDate();
    TGame* g = nullptr;
    // The next game after the reference week determines the cell; when there is none, the fallback
    // below applies.
    if (TTeamHelper::HasGameAfterWeek(team, g, ref) && g) {
        const double d = g->GameDate();
        std::string date;
        // For a game in the following week, the date is shown only as a weekday abbreviation, and
        // only when the game is not on the primary game day. Later games show "mmm d". A Saturday
        // game next week, with Saturday as the primary day, therefore gets no date at all.
        if (MU.DateIsInGameWeek(d, ref + 7)) {
            if (kpl::DayOfTheWeek(d) != PrimaryGameDay())
                date = kpl::FormatDateTime("ddd", d);
        } else {
            date = kpl::FormatDateTime("mmm d", d);
        }
        std::string text;
        if (!date.empty()) {
            // The date is bold for conference and postseason games.
            if (g->IsConferenceGame() || PostSeasonGames.Contains(g->GameType()))
                text = "<B>" + date + "</B>";
            else
                text = date;
            text += ", ";
        }
        const TTeam* opp = g->MyOpponent(team);
        if (Away(g, team) && opp && !opp->IsNull())
            text += "at ";
        text += HtmlTeamNameColored(opp, 10, dtName);
        if (!g->Title().empty()) {
            if (wordWrap)
                *wordWrap = true;
            text = "<B><I><FONT face=\"Trebuchet MS\" color=\"" + ColorToHtmlHex(rgbNavy) + "\">" +
                   MU.TextToHTML(g->Title()) + "</FONT></I></B><BR>" + text;
        }
        return WithState(g, text);
    }
    // With no later game, "Season finished" is shown only when all games are played, one fell in
    // this week, the reference date has not passed the season's last game, and that last game was
    // not postseason.
    if (team->AllGamesPlayed() && LastGameInWeek(team, ref)) {
        TGame* last = LastGame(team);
        if (ref > LastSeasonGameDate() || (last && PostSeasonGames.Contains(last->GameType())))
            return std::string();
        return SeasonFinished();
    }
    return std::string();
}

void TConferenceGridModel::DoRowValues(TTeam* team, int row)
{
    // Growing the grid and the verdict list here lets callers write rows past the initial row
    // count, as the division layout does.
    if (row >= FGrid.RowCount())
        FGrid.SetRowCount(row + 1);
    if (static_cast<int>(FVerdicts.size()) <= row)
        FVerdicts.resize(static_cast<std::size_t>(row) + 1, -1);
    ClearRow(row);
    const int tc = ColOf(ccTeam);
    // The team object is stored before any cell is filled, so the row can be found by team even
    // when every other cell stays empty.
    if (tc >= 0)
        FGrid.SetObjects(tc, row, team);
    TTeamRecords& tr = *FBS->TR;
    const double ref = FBS->RefDate();
    std::unique_ptr<TSosListGroup> sos;
    // The strength-of-schedule group is built at most once per row, and only when a SOS column
    // asks for it. The three SOS columns share it, and it is generated up to the last day of the
    // reference date's game week.
    auto sosGroup = [&]() -> TSosListGroup& {
        if (!sos) {
            sos = std::make_unique<TSosListGroup>(team);
            sos->GenerateAll(true, MU.LastDayOfGameWeek(ref));
        }
        return *sos;
    };
    // Shows a weighted or a plain win-loss cell, depending on the SOS option.
    auto sosRecord = [&](int c, TWeightedWinLossRecord& rec) {
        if (SosOptions.UseWeightedWL())
            FillWWLCell(FGrid, c, row, &rec, true, false);
        else
            FillWLCell(FGrid, c, row, &rec, true, false);
    };
    for (int c = 0; c < FGrid.ColCount(); ++c) {
        const int id = IdOf(c);
        const TColDef* def = FColDefs.GetColDefWithIdx(id);
        // Columns without a definition are skipped. For independent teams, columns not meant for
        // independents stay empty.
        if (!def || (team->IsIndependent() && def->NotForIndpendant()))
            continue;
        switch (id) {
        case ccTeam:
            FGrid.SetCells(c, row, MU.TextToHTML(team->DisplayName(dtName)));
            FGrid.SetFontColor(c, row, TTeamHelper::Color(team, tcPrimary));
            break;
        case ccCWL:
            FillWLCell(FGrid, c, row, &tr.ConferenceWinLossRecord(team), true, false);
            break;
        case ccWL:
            FillWLCell(FGrid, c, row, &tr.WinLossRecord(team), true, false);
            break;
        case ccPolls:
            FGrid.SetCells(c, row,
                           FBS->TU->PollAsHTMLOnDate(team, "center", VoterPollsAndSpecial, -1));
            break;
        case ccPFPA:
            FGrid.SetCells(c, row, tr.WinLossRecord(team).PointsForAndAgainstAsText());
            break;
        case ccThisWeek: {
            bool wrap = false;
            FGrid.SetCells(c, row, ThisWeek(team, &wrap));
            // FWordWrap stays on once any row's game title turns it on, until the next Clear or
            // Rebuild.
            FWordWrap = FWordWrap || wrap;
            break;
        }
        case ccNextOpponent: {
            bool wrap = false;
            FGrid.SetCells(c, row, NextOpponent(team, &wrap));
            FWordWrap = FWordWrap || wrap;
            break;
        }
        case ccZLV: {
            TRankedTeam* rt = nullptr;
            // Filled only when the team holds a ZLV poll rank on the reference date.
            if (FBS->TU->HasPollRankOnDate(team, ptZLV, ref, rt) && rt)
                FGrid.SetCells(c, row, std::to_string(rt->Rank()));
            break;
        }
        case ccMoV: {
            TWinLossRecord& wl = tr.WinLossRecord(team);
            // Left empty before the first game; a negative average margin is shown in red.
            if (wl.NumberOfGames() > 0) {
                FGrid.SetCells(c, row, wl.AverageMarginOfVictoryAsText());
                if (wl.AverageMarginOfVictory() < 0)
                    FGrid.SetFontColor(c, row, rgbRed);
            }
            break;
        }
        case ccSosOwl:
            sosRecord(c, sosGroup().ORecord());
            break;
        case ccSosOOwl:
            sosRecord(c, sosGroup().OORecord());
            break;
        case ccSos: {
            TSosListGroup& g = sosGroup();
            // Shown as a percentage with two decimals when either opponent record has games, e.g.
            // a SosPerc of 0.5432 shows as "54.32".
            if (g.ORecord().NumberOfGames() > 0 || g.OORecord().NumberOfGames() > 0)
                FGrid.SetCells(c, row, kpl::FormatFloat("#0.00", 100 * g.SosPerc()));
            break;
        }
        case ccHomeWL:
            FillWLCell(FGrid, c, row, &tr.HomeWinLossRecordAtDate(team, 0, -1), true, false);
            break;
        case ccAwayWL:
            FillWLCell(FGrid, c, row, &tr.AwayWinLossRecordAtDate(team, 0, -1), true, false);
            break;
        case ccMajorWL:
            FillWLCell(FGrid, c, row, &tr.RecordAgainstMajorTeams(team, 0), true, false);
            break;
        case ccConfOppWL:
            FillWLCell(FGrid, c, row, &tr.RecordOfConferenceOpponents(team), true, false);
            break;
        case ccNonConfOppWL:
            FillWLCell(FGrid, c, row, &tr.RecordOfNonConferenceOpponents(team), true, false);
            break;
        case ccFutureOppWL:
            FillWLCell(FGrid, c, row, &tr.RecordOfFutureOpponents(team, false), true, false);
            break;
        case ccFutureConfOppWL:
            FillWLCell(FGrid, c, row, &tr.RecordOfFutureOpponents(team, true), true, false);
            break;
        case ccHotStreak:
            FillWLCell(FGrid, c, row, &tr.HotStreakRecordAtDate(team, -1), true, false);
            break;
        case ccTV:
            // The game object is stored whenever the week's last game is on TV, so HasTVGameAtRow
            // finds it. The network name appears as text only when images are off or the network
            // has no graphic.
            if (TGame* g = LastGameInWeek(team, ref); g && g->IsOnTV()) {
                FGrid.SetObjects(c, row, g);
                if (!UseImages || !g->TV()->HasGraphic())
                    FGrid.SetCells(c, row, MU.TextToHTML(g->TV()->Name()));
            }
            break;
        case ccBowlEligible:
            // No text is written; the verdict is kept for BowlPicture to choose the picture.
            FVerdicts[static_cast<std::size_t>(row)] = GetBowlEligibility(FBS, team);
            break;
        case ccWeight:
            FillFBSWeightCell(FGrid, c, row, team->GetFBSRankingWeight(), true);
            break;
        case ccWWL:
            FillWWLCell(FGrid, c, row, &tr.FBSWeightedWinLossRecord(team, -1), true, false);
            break;
        case ccWWLPerc: {
            TWeightedWinLossRecord& w = tr.FBSWeightedWinLossRecord(team, -1);
            if (w.NumberOfGames() > 0)
                FGrid.SetCells(c, row, kpl::FormatFloat("#0.00", 100 * w.WeightedPercentage()));
            break;
        }
        case ccDivisionWL:
            FillWLCell(FGrid, c, row, &tr.ConferenceDivisionWinLossRecord(team), true, false);
            break;
        case ccOtherDivisionWL:
            FillWLCell(FGrid, c, row, &tr.ConferenceOtherDivisionWinLossRecord(team), true, false);
            break;
        default: // drawn: logo, bowl team
            break;
        }
    }
}

bool TConferenceGridModel::HasTeamAtRow(int row, TTeam*& team) const
{
    team = nullptr;
    const int tc = ColOf(ccTeam);
    // Row 0 and anything outside the grid give false; header rows give false because they have no
    // object.
    if (tc < 0 || row < 1 || row >= FGrid.RowCount())
        return false;
    team = FGrid.ObjectAs<TTeam>(tc, row);
    return team != nullptr;
}

bool TConferenceGridModel::HasTVGameAtRow(int row, TGame*& game) const
{
    game = nullptr;
    const int c = ColOf(ccTV);
    if (c < 0 || row < 1 || row >= FGrid.RowCount())
        return false;
    game = FGrid.ObjectAs<TGame>(c, row);
    return game != nullptr;
}

int TConferenceGridModel::RowOfTeam(const TTeam* team) const
{
    const int tc = ColOf(ccTeam);
    // The search starts at row 1, so the column-header row is never matched.
    return tc < 0 || !team ? -1 : FGrid.RowWithObject(tc, team, 1);
}

bool TConferenceGridModel::IsHeaderRow(int row) const
{
    // A linear search of the header row list, which is small because it only holds division
    // headers.
    return std::find(FHeaderRows.begin(), FHeaderRows.end(), row) != FHeaderRows.end();
}

bool TConferenceGridModel::BowlPicture(int col, int row, TBowlEligibleType& type) const
{
    TTeam* team = nullptr;
    if (!HasTeamAtRow(row, team))
        return false;
    switch (IdOf(col)) {
    case ccBowlEligible:
        // A missing or -1 verdict means no picture is drawn for this row.
        if (row >= static_cast<int>(FVerdicts.size()) || FVerdicts[row] < 0)
            return false;
        type = static_cast<TBowlEligibleType>(FVerdicts[row]);
        return true;
    case ccBowlTeam:
        type = ibt[team->IsBowlTeam()];
        return true;
    default:
        return false;
    }
}

} // namespace zlv
