/*
 * Fills a TGridData with one team's schedule. Row 0 is the header, then one row for each game or
 * open date from the season's games list, and the last row is a footer of totals. Each schedule
 * row stores its game in the opponent column's object, and its date, as a whole day number, in the
 * date column's object. HasGameAtRow and HasDateAtRow read these back, and the lookups by row, the
 * rows of games, open dates and score entry all rest on them. Load rebuilds everything, RewriteRow
 * and UpdateDueToScoreEntry redo rows in place, and the frame asks the model for fonts, pictures
 * and bowl images while drawing; per-cell font names and sizes live in FFonts and are cleared with
 * the cells.
 */
#include "shell/editors/ScheduleGridModel.h"

#include "kpl/core/kplDate.h"
#include "kpl/core/kplFormat.h"
#include "ranking/SoSUtils.h"
#include "season/Conference.h"
#include "season/Game.h"
#include "season/Levels.h"
#include "season/MiscUtils.h"
#include "season/Poll.h"
#include "season/Season.h"
#include "season/TV.h"
#include "season/Team.h"
#include "season/TeamRecords.h"
#include "season/TeamUtils.h"
#include "shell/views/RecordCells.h"
#include "shell/views/TeamHtml.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace zlv {

namespace {

// Indexed by the day of the week minus one, for the date column's day suffix.
constexpr const char* shrtdayname[7] = {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};
// Index 0 when the opponent is not a bowl team, 1 when it is.
constexpr TBowlEligibleType ibt[2] = {beNo, beYes};

void* DateObject(double date)
{
    // Stores the whole day number as a pointer-sized integer in a cell's object slot; HasDateAtRow
    // turns it back into a day, and a day of 0 or less reads as no date.
    return reinterpret_cast<void*>(static_cast<std::intptr_t>(kpl::DateOf(date)));
}

bool IsLowerLevelOpponent(const TTeam* team, const TTeam* opponent)
{
    // False if either team or either level is missing; otherwise true when the opponent's level
    // Priority is the greater number.
    return team && opponent && team->GetLevel() && opponent->GetLevel() &&
           opponent->GetLevel()->Priority() > team->GetLevel()->Priority();
}

std::string ZlvRank(const TTeam* team, double date)
{
    TRankedTeam* rt = nullptr;
    // An empty string without a season, or when the team has no ZLV rank on that date.
    if (HasSeason() && FBS->TU->HasPollRankOnDate(team, ptZLV, date, rt) && rt)
        return std::to_string(rt->Rank());
    return std::string();
}

} // namespace

TScheduleGridModel::TScheduleGridModel(TGridData& grid, const TColDefList& colDefs)
    : FGrid(grid), FColDefs(colDefs)
{
}

int TScheduleGridModel::ColOf(int id) const
{
    // The grid column whose tag is the catalogue ID, or -1 when no such column is shown.
    return FGrid.ColumnWithTag(id);
}

int TScheduleGridModel::IdOf(int col) const
{
    return col >= 0 && col < FGrid.ColCount() ? FGrid.Column(col).Tag : -1;
}

void TScheduleGridModel::Clear(bool leaveRows)
{
    FGrid.BeginUpdate();
    FGrid.ClearNormalCells();
    if (!leaveRows)
        FGrid.SetRowCount(2);
    FGrid.ApplyHeaders();
    FFonts.clear();
    FGrid.EndUpdate();
}

void TScheduleGridModel::Load(TTeam* team)
{
    FGrid.BeginUpdate();
    // Clear nests its own BeginUpdate inside this one.
    Clear(false);
    FTeam = team;
    if (team && HasSeason()) {
        const int us = ColOf(scUs);
        // The team's name heads its own score column.
        if (us >= 0)
            FGrid.SetCells(us, 0, MU.TextToHTML(team->Name()));
        if (team->IsIndependent())
            for (int c = 0; c < FGrid.ColCount(); ++c) {
                const TColDef* def = FColDefs.GetColDefWithIdx(IdOf(c));
                if (def && def->NotForIndpendant())
                    FGrid.SetCells(c, 0, "");
            }
        std::vector<TGameOrOpen> entries;
        FBS->TU->GetGamesList(team, entries, HideOpenDates);
        // The games list, plus a header and a footer: 12 games and 2 open dates give 16 rows, rows
        // 1 to 14 for the schedule and row 15 for the footer.
        FGrid.SetRowCount(static_cast<int>(entries.size()) + 2);
        for (std::size_t i = 0; i < entries.size(); ++i)
            DoRowValues(static_cast<int>(i) + 1, team, entries[i].g ? -1 : entries[i].d,
                        entries[i].g);
        DoFooter(team);
    }
    FGrid.EndUpdate();
}

void TScheduleGridModel::RewriteRow(int row)
{
    TGame* game = nullptr;
    double date = -1;
    // The header and the footer are skipped, and so is any row holding neither a game nor a date.
    if (!FTeam || row < 1 || row >= FGrid.RowCount() - 1)
        return;
    const bool hasGame = HasGameAtRow(row, game);
    if (!hasGame && !HasDateAtRow(row, date))
        return;
    DoRowValues(row, FTeam, hasGame ? -1 : date, game);
}

void TScheduleGridModel::UpdateDueToScoreEntry(int row)
{
    if (!FTeam)
        return;
    FGrid.BeginUpdate();
    // Records and strength of schedule on later rows depend on earlier results, so every row from
    // the scored one down is rewritten, then the footer.
    for (int r = std::max(row, 1); r < FGrid.RowCount() - 1; ++r)
        RewriteRow(r);
    DoFooter(FTeam);
    FGrid.EndUpdate();
}

void TScheduleGridModel::SetObjectsOfRow(int row, TGame* game, double date)
{
    const int opp = ColOf(scOpponent);
    const int dc = ColOf(scDate);
    if (opp >= 0)
        FGrid.SetObjects(opp, row, game);
    if (dc >= 0)
        FGrid.SetObjects(dc, row, DateObject(date));
}

void TScheduleGridModel::SetFont(int col, int row, const std::string& name, int size)
{
    // An empty name or a size of 0 leaves that part of the grid's font unchanged (see CellFont).
    FFonts[{col, row}] = {name, size};
}

std::string TScheduleGridModel::Matchup(const TGame& game, const TTeam* team) const
{
    if (ColoredMatchups)
        return HtmlTeamVsTeam(game, team);
    return MU.TextToHTML(game.TeamVsTeam(team, false));
}

void TScheduleGridModel::DoRowValues(int row, TTeam* team, double openDate, TGame* game)
{
    // Every cell of the row is emptied and unstyled before the columns are filled, so no value
    // from a previous game is left behind.
    if (!HasSeason() || !team || row < 1 || row >= FGrid.RowCount())
        return;
    for (int c = 0; c < FGrid.ColCount(); ++c) {
        FGrid.SetCells(c, row, "");
        FGrid.SetObjects(c, row, nullptr);
        FGrid.ResetCellStyle(c, row);
        FFonts.erase({c, row});
    }
    const double d = game ? game->GameDate() : openDate;
    SetObjectsOfRow(row, game, d);
    const double w = MU.LastDayOfGameWeek(d);
    const double ref = FBS->RefDate();
    // Columns marked NotFutureGame appear only once the reference date is past the day a week
    // before the week's last day: with w at day 100, a ref of 94 counts and 93 does not.
    const bool weekBegun = ref > w - 7;
    TTeam* opp = game ? game->MyOpponent(team) : nullptr;
    const bool scored = game && game->HasScores();
    TTeamRecords& tr = *FBS->TR;
    std::unique_ptr<TSosListGroup> sos;
    // The strength-of-schedule group is built at most once for each row, and only when a SoS
    // column is shown, for games up to the week's end.
    auto sosGroup = [&]() -> TSosListGroup& {
        if (!sos) {
            sos = std::make_unique<TSosListGroup>(team);
            sos->GenerateAll(true, w);
        }
        return *sos;
    };
    auto fillSosRecord = [&](int c, TWeightedWinLossRecord& rec) {
        if (SosOptions.UseWeightedWL())
            FillWWLCell(FGrid, c, row, &rec, true, false);
        else
            FillWLCell(FGrid, c, row, &rec, true, false);
    };
    // Scored games: a win is bold, a loss red, a tie maroon. A game whose state is not OK is
    // italic and small. An unplayed game is bold when it needs scores.
    auto scoreCell = [&](int c, const std::string& text) {
        FGrid.SetCells(c, row, text);
        FGrid.SetFontColor(c, row, rgbBlack);
        if (scored) {
            FGrid.SetFontStyle(c, row, 0);
            if (game->IWin(team))
                FGrid.SetFontStyle(c, row, fsBold);
            else if (game->ILose(team))
                FGrid.SetFontColor(c, row, rgbRed);
            else
                FGrid.SetFontColor(c, row, rgbMaroon);
        } else if (game->GameState() != gsOK) {
            FGrid.SetFontStyle(c, row, fsItalic);
            SetFont(c, row, "", 8);
        } else {
            FGrid.SetFontStyle(c, row, game->NeedsScores(true) ? fsBold : 0);
            SetFont(c, row, "", 11);
        }
    };

    for (int c = 0; c < FGrid.ColCount(); ++c) {
        const int id = IdOf(c);
        const TColDef* def = FColDefs.GetColDefWithIdx(id);
        if (!def)
            continue;
        // Open-date rows fill only the columns whose definitions allow no game.
        if (!game && !def->UseWhenNoGame())
            continue;
        if (team->IsIndependent() && def->NotForIndpendant())
            continue;
        if (def->NotFutureGame() && !weekBegun)
            continue;
        switch (id) {
        case scDate: {
            std::string s = kpl::FormatDateTime("mmm d", d);
            if (game) {
                // A cancelled game's date is struck out; a postponed one gets a question mark.
                if (game->GameState() == gsCanceled)
                    FGrid.SetFontStyle(c, row, def->ColFont().Style | fsStrikeOut);
                else if (game->GameState() == gsPostponed)
                    s += "?";
                const int dow = kpl::DayOfTheWeek(d);
                // The day name is added only for regular games that are not on the primary game
                // day.
                if (game->GameType() == gtRegular && ShowDayIfNotPrimaryDay &&
                    dow != PrimaryGameDay() && dow >= 1 && dow <= 7)
                    s += std::string(" (") + shrtdayname[dow - 1] + ")";
            } else {
                FGrid.SetFontColor(c, row, rgbGray);
                SetFont(c, row, "", 8);
            }
            FGrid.SetCells(c, row, s);
            break;
        }
        case scOpponent:
            // Open dates read "open" in the team's primary colour; a lower-level opponent's
            // matchup is plain maroon text.
            if (!game) {
                FGrid.SetCells(c, row, "open");
                FGrid.SetFontStyle(c, row, fsItalic);
                FGrid.SetFontColor(c, row, TTeamHelper::Color(team, tcPrimary));
                SetFont(c, row, "Ariel", 8);
            } else if (IsLowerLevelOpponent(team, opp)) {
                FGrid.SetCells(c, row, MU.TextToHTML(game->TeamVsTeam(team, true)));
                FGrid.SetFontColor(c, row, rgbMaroon);
                SetFont(c, row, "Ariel", 10);
            } else {
                FGrid.SetCells(c, row, Matchup(*game, team));
            }
            break;
        case scUs:
            scoreCell(c, game->MyScoreAsText(team));
            break;
        case scOpp:
            scoreCell(c, game->TheirScoreAsText(team));
            break;
        case scWL:
            if (scored)
                FillWLCell(FGrid, c, row, &tr.RecordAtDate(team, d), true, false);
            break;
        case scPolls:
            // Polls show once the game's day has come, during its game week, or for the team's
            // first scheduled game.
            if (ref >= kpl::DateOf(d) || MU.DateIsInGameWeek(d, ref) ||
                (game && TTeamHelper::FirstScheduledGame(team) == game))
                FGrid.SetCells(c, row,
                               FBS->TU->PollAsHTMLOnDate(team, "", VoterPollsAndSpecial, d));
            break;
        case scOppPollsGame:
            if (scored)
                FGrid.SetCells(c, row, FBS->TU->PollAsHTMLOnDate(opp, "", VoterPollsAndSpecial, d));
            break;
        case scOppPollsNow:
            FGrid.SetCells(c, row, FBS->TU->PollAsHTMLOnDate(opp, "", VoterPollsAndSpecial, -1));
            break;
        case scType:
            if (game->GameType() != gtRegular || !game->Title().empty())
                FGrid.SetCells(c, row,
                               !game->Title().empty()
                                   ? MU.TextToHTML(game->Title())
                                   : std::string(GameTypesText[game->GameType()]));
            break;
        case scSosOwl:
            fillSosRecord(c, sosGroup().ORecord());
            break;
        case scSosOOwl:
            fillSosRecord(c, sosGroup().OORecord());
            break;
        case scSos: {
            TSosListGroup& g = sosGroup();
            if (g.ORecord().NumberOfGames() > 0 || g.OORecord().NumberOfGames() > 0)
                FGrid.SetCells(c, row, kpl::FormatFloat("#0.00", 100 * g.SosPerc()));
            break;
        }
        case scZLVRank:
            // A game uses its own date; an open date uses the last day of its game week.
            FGrid.SetCells(c, row, ZlvRank(team, game ? d : w));
            break;
        case scCWL:
            if (scored && game->IsConferenceGame())
                FillWLCell(FGrid, c, row, &tr.ConferenceRecordAtDate(team, d), true, false);
            break;
        case scOWLG:
            // The opponent's record the day before the game, that is, going into it.
            if (scored)
                FillWLCell(FGrid, c, row, &tr.RecordAtDate(opp, d - 1), true, false);
            break;
        case scOWLN:
            FillWLCell(FGrid, c, row, &tr.WinLossRecord(opp), true, false);
            break;
        case scOZlvGame:
            if (scored)
                FGrid.SetCells(c, row, ZlvRank(opp, d));
            break;
        case scOZlvNow:
            FGrid.SetCells(c, row, ZlvRank(opp, ref));
            break;
        case scNote:
            FGrid.SetCells(c, row, MU.TextToHTML(game->Notes()));
            break;
        case scTime:
            if (game->HasGameTime())
                FGrid.SetCells(c, row, kpl::FormatDateTime("h:nna/p", game->GameTime()));
            break;
        case scTV:
            // The name is written as text when images are off or the network has no graphic;
            // otherwise the frame draws the logo and the cell stays empty.
            if (game->IsOnTV() && (!UseImages || !game->TV()->HasGraphic()))
                FGrid.SetCells(c, row, MU.TextToHTML(game->TV()->Name()));
            break;
        case scOConf:
            if (opp && opp->Conference())
                FGrid.SetCells(c, row, MU.TextToHTML(opp->Conference()->Name()));
            break;
        case scOLevel:
            if (opp && opp->GetLevel())
                FGrid.SetCells(c, row, MU.TextToHTML(opp->GetLevel()->Name()));
            break;
        case scOIAWgt:
            if (opp)
                FillFBSWeightCell(FGrid, c, row, opp->GetFBSRankingWeight(), true);
            break;
        case scOCWLG:
            if (scored)
                FillWLCell(FGrid, c, row, &tr.ConferenceRecordAtDate(opp, d - 1), true, false);
            break;
        case scOCWLN:
            FillWLCell(FGrid, c, row, &tr.ConferenceWinLossRecord(opp), true, false);
            break;
        case scOCDWLG:
            if (scored)
                FillWLCell(FGrid, c, row, &tr.ConferenceDivisionWinLossRecordAtDate(opp, d - 1),
                           true, false);
            break;
        case scOCDWLN:
            FillWLCell(FGrid, c, row, &tr.ConferenceDivisionWinLossRecord(opp), true, false);
            break;
        default: // drawn: logos and pictures
            break;
        }
    }
    // Rows in the reference date's game week are tinted, with one shade for white columns and
    // another for coloured ones.
    if (MU.DateIsInGameWeek(d, ref))
        for (int c = 0; c < FGrid.ColCount(); ++c) {
            const TColDef* def = FColDefs.GetColDefWithIdx(IdOf(c));
            const bool white = !def || def->ColColor() == rgbWhite;
            FGrid.SetCellColor(c, row, white ? 0xFFF8F0 : 0xE0E7E0);
        }
}

void TScheduleGridModel::DoFooter(TTeam* team)
{
    // The footer is the grid's last row; with only a header, there is no footer to fill.
    const int row = FGrid.RowCount() - 1;
    if (!HasSeason() || !team || row < 1)
        return;
    for (int c = 0; c < FGrid.ColCount(); ++c) {
        FGrid.SetCells(c, row, "");
        FGrid.SetObjects(c, row, nullptr);
        FGrid.ResetCellStyle(c, row);
        FGrid.SetCellColor(c, row, FGrid.FixedColor);
        FGrid.SetFontStyle(c, row, fsBold);
        SetFont(c, row, "", 10);
    }
    const bool played = TTeamHelper::NumberOfGamesPlayed(team) > 0;
    TTeamRecords& tr = *FBS->TR;
    for (int c = 0; c < FGrid.ColCount(); ++c) {
        switch (IdOf(c)) {
        case scOpponent: {
            const int n = team->NumberOfGames();
            // Shows "1 game", and "11 games" for eleven.
            FGrid.SetCells(c, row, std::to_string(n) + " game" + (n == 1 ? "" : "s"));
            break;
        }
        case scUs:
            // Points and records are shown only once the team has played a game.
            if (played)
                FGrid.SetCells(c, row, std::to_string(tr.WinLossRecord(team).PointsFor()));
            break;
        case scOpp:
            if (played)
                FGrid.SetCells(c, row, std::to_string(tr.WinLossRecord(team).PointsAgainst()));
            break;
        case scWL:
            if (played)
                FillWLCell(FGrid, c, row, &tr.RecordAtDate(team, FBS->RefDate()), false, false);
            break;
        case scCWL:
            if (played && !team->IsIndependent())
                FillWLCell(FGrid, c, row, &tr.ConferenceRecordAtDate(team, FBS->RefDate()), false,
                           false);
            break;
        case scPolls:
            FGrid.SetCells(c, row, FBS->TU->PollAsTextOnDate(team, VoterPollsAndSpecial, -1));
            break;
        case scZLVRank:
            FGrid.SetCells(c, row, ZlvRank(team, FBS->RefDate()));
            break;
        default:
            break;
        }
    }
}

bool TScheduleGridModel::HasGameAtRow(int row, TGame*& game) const
{
    // The game is reset to null first, so a false return always leaves it null.
    game = nullptr;
    const int c = ColOf(scOpponent);
    if (c < 0 || row < 0 || row >= FGrid.RowCount())
        return false;
    game = FGrid.ObjectAs<TGame>(c, row);
    return game != nullptr;
}

bool TScheduleGridModel::HasDateAtRow(int row, double& date) const
{
    date = -1;
    const int c = ColOf(scDate);
    if (c < 0 || row < 0 || row >= FGrid.RowCount())
        return false;
    // Reads back the day number DateObject stored; a value of 0 or less, as on the footer, means
    // no date.
    const auto v = reinterpret_cast<std::intptr_t>(FGrid.Objects(c, row));
    if (v <= 0)
        return false;
    date = static_cast<double>(v);
    return true;
}

double TScheduleGridModel::DateOfOpenRow(int row) const
{
    TGame* game = nullptr;
    double date = -1;
    if (HasGameAtRow(row, game) || !HasDateAtRow(row, date))
        return -1;
    return date;
}

int TScheduleGridModel::RowOfGame(const TGame* game) const
{
    const int c = ColOf(scOpponent);
    // The search starts at row 1, past the header.
    return game && c >= 0 ? FGrid.RowWithObject(c, game, 1) : -1;
}

int TScheduleGridModel::RowWithTeam(const TTeam* team) const
{
    // The first schedule row whose game includes the team; the header and the footer are not
    // searched.
    for (int r = 1; r < FGrid.RowCount() - 1; ++r) {
        TGame* g = nullptr;
        if (HasGameAtRow(r, g) && g->ContainsTeam(team))
            return r;
    }
    return -1;
}

int TScheduleGridModel::LastGameRow() const
{
    // The row just above the footer, or -1 when the grid holds only a header and a footer.
    return FGrid.RowCount() > 2 ? FGrid.RowCount() - 2 : -1;
}

int TScheduleGridModel::RowAfterRemoval(int oldRow) const
{
    const int last = LastGameRow();
    if (last < 1)
        return 1;
    // Example: with game rows 1 to 11, an old row of 12 becomes 11 and a row of 0 becomes 1.
    return std::clamp(oldRow, 1, last);
}

void TScheduleGridModel::CellFont(int col, int row, TGridFont& font) const
{
    auto it = FFonts.find({col, row});
    if (it == FFonts.end())
        return;
    // Only the parts SetFont recorded replace the grid's font.
    if (!it->second.first.empty())
        font.Name = it->second.first;
    if (it->second.second > 0)
        font.Size = it->second.second;
}

std::vector<TGamePicture> TScheduleGridModel::OpponentPictures(int row) const
{
    std::vector<TGamePicture> pics;
    TGame* game = nullptr;
    if (!FTeam || !HasGameAtRow(row, game))
        return pics;
    // The lower-level picture comes first; the frame draws from the right edge, so it ends up
    // rightmost.
    if (IsLowerLevelOpponent(FTeam, game->MyOpponent(FTeam)))
        pics.push_back(gpLowerLevel);
    switch (game->GameType()) {
    case gtPreSeason:
        pics.push_back(gpPreSeason);
        break;
    case gtRegular:
        if (game->IsConferenceGame())
            pics.push_back(game->IsConfDivisionGame() ? gpDivision : gpConference);
        break;
    case gtConfChamp:
        // A conference championship uses the division picture.
        pics.push_back(gpDivision);
        break;
    case gtBowl:
        pics.push_back(gpBowl);
        break;
    case gtPlayoff:
        pics.push_back(gpPlayoff);
        break;
    }
    return pics;
}

bool TScheduleGridModel::BowlPicture(int col, int row, TBowlEligibleType& type) const
{
    TGame* game = nullptr;
    if (!UseImages || !FTeam || !HasSeason() || !HasGameAtRow(row, game))
        return false;
    TTeam* opp = game->MyOpponent(FTeam);
    if (!opp)
        return false;
    switch (IdOf(col)) {
    case scIsBowlTeam:
        // A bowl game gets no picture in the bowl-team column.
        if (game->GameType() == gtBowl)
            return false;
        type = ibt[opp->IsBowlTeam() ? 1 : 0];
        return true;
    case scBowlEligible:
        type = GetBowlEligibility(FBS, opp);
        return true;
    default:
        return false;
    }
}

bool TScheduleGridModel::ScoreEntryFor(int col, int row, bool forceEdit, TScoreEntry& entry) const
{
    entry = {};
    TGame* game = nullptr;
    const int id = IdOf(col);
    // Score entry needs a team, a season, a game with both opponents in the OK state, and one of
    // the two score columns.
    if (!FTeam || !HasSeason() || !HasGameAtRow(row, game) || !game->HasOpponents() ||
        game->GameState() != gsOK || (id != scUs && id != scOpp))
        return false;
    // A game that already has scores opens only when editing is asked for, as on a double click or
    // Enter.
    if (game->HasScores() && !forceEdit)
        return false;
    // Nothing opens for a game whose day is after the reference date.
    if (kpl::DateOf(FBS->RefDate()) < kpl::DateOf(game->GameDate()))
        return false;
    entry.Game = game;
    // The us column is the visitor's when the team visits; the opp column is the visitor's when
    // the team is at home.
    entry.IsVisitor =
        (id == scUs && game->IsVisitor(FTeam)) || (id == scOpp && game->IsHomeTeam(FTeam));
    return true;
}

} // namespace zlv
