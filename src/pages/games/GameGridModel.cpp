/*
 * Fills a grid with the listed games, two rows per game after the header row: Load puts the
 * visitor on odd row 2i+1 and the home team on even row 2i+2. Load resets the grid and has
 * DoGridRow write each row from the column ids held in the grid's column tags, storing the game in
 * the date column and the team in the team column. HasGameAtRow, HasTeamAtRow, RowOfGame and
 * RowOfTeam read those stored objects back, and RefreshSingleGame rewrites one game's pair of
 * rows. Per-cell fonts live in FFonts, which only DoGridRow and Load change and which CellFont
 * reads.
 */
#include "pages/games/GameGridModel.h"

#include "kpl/core/kplDate.h"
#include "kpl/core/kplFormat.h"
#include "pages/games/GameListModel.h"
#include "season/Game.h"
#include "season/MiscUtils.h"
#include "season/Season.h"
#include "season/Sort.h"
#include "season/TV.h"
#include "season/Team.h"
#include "season/TeamRecords.h"
#include "season/TeamUtils.h"
#include "shell/views/RecordCells.h"

namespace zlv {

namespace {

// Returns null when there is no season, no team records, or no team or a null team. Otherwise
// winLoss picks the record kind, with home or away chosen by the team's side, taken at the game's
// date.
TWinLossRecord* RecordOf(const TTeam* team, const TGame& game, int winLoss)
{
    if (!HasSeason() || !FBS->TR || !team || team->IsNull())
        return nullptr;
    TTeamRecords& tr = *FBS->TR;
    const double d = game.GameDate();
    switch (winLoss) {
    case wtHA:
        return game.IsHomeTeam(team) ? &tr.HomeWinLossRecordAtDate(team, 0, d)
                                     : &tr.AwayWinLossRecordAtDate(team, 0, d);
    case wtHS:
        return &tr.HotStreakRecordAtDate(team, d);
    case wtCWL:
        return &tr.ConferenceRecordAtDate(team, d);
    default:
        return &tr.RecordAtDate(team, d);
    }
}

} // namespace

void GameReportFinished(std::vector<std::string>& lines, bool isTextReport)
{
    if (!isTextReport || lines.size() < 5)
        return;
    const std::string dashes = lines[1];
    for (std::size_t i = lines.size() - 1; i >= 4; --i)
        if (i % 2 == 0)
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i), dashes);
}

TGameGridModel::TGameGridModel(TGridData& grid, const TColDefList& colDefs)
    : FGrid(grid), FColDefs(colDefs)
{
}

// Returns -1 for a column outside the grid, so the switches on the id fall to their default.
int TGameGridModel::IdOf(int col) const
{
    return col >= 0 && col < FGrid.ColCount() ? FGrid.Column(col).Tag : -1;
}

void TGameGridModel::Load(const std::vector<TGame*>& games)
{
    // BeginUpdate and EndUpdate bracket the whole reload.
    FGrid.BeginUpdate();
    FGames = games;
    FGameCount = static_cast<int>(games.size());
    FGrid.ClearNormalCells();
    FFonts.clear();
    // There are always at least two rows, the header plus one empty row; for example, three games
    // give seven rows.
    FGrid.SetRowCount(std::max(2 * FGameCount + 1, 2));
    FGrid.ApplyHeaders();
    // The styles of every row below the header are reset before any game is written.
    for (int r = 1; r < FGrid.RowCount(); ++r)
        for (int c = 0; c < FGrid.ColCount(); ++c)
            FGrid.ResetCellStyle(c, r);
    for (int i = 0; i < FGameCount; ++i) {
        TGame* g = games[static_cast<std::size_t>(i)];
        DoGridRow(2 * i + 1, g, g->Visitor());
        DoGridRow(2 * i + 2, g, g->HomeTeam());
    }
    FGrid.EndUpdate();
}

void TGameGridModel::SetFont(int col, int row, const std::string& name, int size)
{
    FFonts[{col, row}] = {name, size};
}

void TGameGridModel::DoGridRow(int row, TGame* game, TTeam* team)
{
    // Calls with no game, or with a row that is the header or past the end, are ignored.
    if (!game || row < 1 || row >= FGrid.RowCount())
        return;
    // The row is emptied first, so that rewriting one game leaves no old text, objects, styles or
    // fonts behind.
    for (int c = 0; c < FGrid.ColCount(); ++c) {
        FGrid.SetCells(c, row, "");
        FGrid.SetObjects(c, row, nullptr);
        FGrid.ResetCellStyle(c, row);
        FFonts.erase({c, row});
    }
    const bool visitor = IsVisitorRow(row);
    // The row takes the needs-scores colour only when ScoreSort is nonzero. Otherwise (row+1)/2
    // numbers the game: rows 1 and 2 give index 1, and rows 3 and 4 give index 0, so both rows of
    // a game share a colour.
    const kpl::TColor bg = game->NeedsScores(true) && ScoreSort != 0
                               ? NeedsScoresColor
                               : GameRowColors[((row + 1) / 2) % 2];
    for (int c = 0; c < FGrid.ColCount(); ++c) {
        FGrid.SetCellColor(c, row, bg);
        const int id = IdOf(c);
        const TColDef* def = FColDefs.GetColDefWithIdx(id);
        const std::uint8_t colStyle = def ? def->ColFont().Style : 0;
        switch (id) {
        case gcDate:
            // The game is stored on both rows; HasGameAtRow and RowOfGame find games through this
            // column.
            FGrid.SetObjects(c, row, game);
            if (visitor) {
                const TGameType type = game->GameType();
                // A regular game shows its weekday only when it is not on the primary game day. A
                // post-season game shows its title, or its type text followed by "?".
                if (type == gtRegular) {
                    if (kpl::DayOfTheWeek(game->GameDate()) != PrimaryGameDay())
                        FGrid.SetCells(c, row, kpl::FormatDateTime("ddd", game->GameDate()));
                } else if (PostSeasonGames.Contains(type)) {
                    FGrid.SetCells(c, row,
                                   game->Title().empty() ? std::string(GameTypesText[type]) + "?"
                                                         : MU.TextToHTML(game->Title()));
                    FGrid.SetFontStyle(c, row, fsBold | fsItalic);
                    FGrid.SetFontColor(c, row,
                                       type == gtConfChamp ? 0x0000FF
                                       : type == gtBowl    ? 0xFF0000
                                                           : 0x800080);
                }
            } else {
                // The home row shows the month and day, struck out when the game is canceled and
                // followed by "?" when it is postponed.
                std::string s = kpl::FormatDateTime("mmm d", game->GameDate());
                if (game->GameState() == gsCanceled)
                    FGrid.SetFontStyle(c, row, colStyle | fsStrikeOut);
                else if (game->GameState() == gsPostponed)
                    s += "?";
                FGrid.SetCells(c, row, s);
            }
            break;
        case gcTime:
            // Time and TV appear only on the home row, and the TV name only when images are off or
            // the TV has no graphic.
            if (!visitor && game->HasGameTime())
                FGrid.SetCells(c, row, kpl::FormatDateTime("h:nna/p", game->GameTime()));
            break;
        case gcTV:
            if (!visitor && game->IsOnTV() && (!UseImages || !game->TV()->HasGraphic()))
                FGrid.SetCells(c, row, MU.TextToHTML(game->TV()->Name()));
            break;
        case gcPolls:
            if (team && HasSeason() && FBS->TU)
                FGrid.SetCells(c, row,
                               FBS->TU->PollAsTextOnDate(team, PollSetOf(RankingDisplayType),
                                                         game->GameDate()));
            break;
        case gcWinnerRight:
        case gcWinnerLeft:
            if (!UseImages && team && game->IWin(team))
                FGrid.SetCells(c, row, id == gcWinnerRight ? ">" : "<");
            break;
        case gcTeam:
            // The team is stored even when it is null, so HasTeamAtRow can find it.
            FGrid.SetObjects(c, row, team);
            if (team) {
                FGrid.SetCells(c, row, MU.TextToHTML(team->DisplayName(dtName)));
                // A null team is drawn in gray at size 9.
                if (team->IsNull()) {
                    FGrid.SetFontColor(c, row, rgbGray);
                    SetFont(c, row, "", 9);
                } else {
                    FGrid.SetFontColor(
                        c, row, static_cast<kpl::TColor>(TTeamHelper::Color(team, tcPrimary)));
                }
            }
            break;
        case gcScore:
            if (team)
                FGrid.SetCells(c, row, game->MyScoreAsText(team) + " ");
            // When the game state is not OK, the score is shown in gray italic Arial 8.
            if (game->GameState() != gsOK) {
                FGrid.SetFontStyle(c, row, fsItalic);
                FGrid.SetFontColor(c, row, rgbGray);
                SetFont(c, row, "Arial", 8);
            }
            break;
        case gcWL:
            if (TWinLossRecord* rec = RecordOf(team, *game, WinLossSortType))
                FillWLCell(FGrid, c, row, rec, true, false);
            break;
        default: // drawn: the team's logo
            break;
        }
    }
}

void TGameGridModel::RefreshSingleGame(int row)
{
    TGame* game = nullptr;
    if (!HasGameAtRow(row, game))
        return;
    // Finds the pair's first row: for a home row such as 4, rows 3 and 4 are rewritten.
    const int first = IsVisitorRow(row) ? row : row - 1;
    for (int r = first; r <= first + 1; ++r) {
        TGame* g = nullptr;
        if (r > 0 && r < FGrid.RowCount() && HasGameAtRow(r, g))
            DoGridRow(r, g, IsVisitorRow(r) ? g->Visitor() : g->HomeTeam());
    }
}

bool TGameGridModel::HasGameAtRow(int row, TGame*& game) const
{
    game = nullptr;
    // Returns false when there is no date column, or when the row is the header or past the end.
    const int c = ColOf(gcDate);
    if (c < 0 || row <= 0 || row >= FGrid.RowCount())
        return false;
    game = FGrid.ObjectAs<TGame>(c, row);
    return game != nullptr;
}

bool TGameGridModel::HasTeamAtRow(int row, TTeam*& team) const
{
    team = nullptr;
    const int c = ColOf(gcTeam);
    if (c < 0 || row <= 0 || row >= FGrid.RowCount())
        return false;
    team = FGrid.ObjectAs<TTeam>(c, row);
    return team != nullptr;
}

std::string TGameGridModel::CountText() const
{
    return GameCountText(FGameCount);
}

int TGameGridModel::RowOfGame(const TGame* game) const
{
    const int c = ColOf(gcDate);
    // Returns -1 for a null game or when there is no date column.
    return game && c >= 0 ? FGrid.RowWithObject(c, game, 1) : -1;
}

int TGameGridModel::RowOfTeam(const TTeam* team) const
{
    const int c = ColOf(gcTeam);
    return team && c >= 0 ? FGrid.RowWithObject(c, team, 1) : -1;
}

// The winner columns need width once any listed game has scores or needs them.
bool TGameGridModel::WinnerMarksNeeded() const
{
    for (const TGame* g : FGames)
        if (g->HasScores() || g->NeedsScores(true))
            return true;
    return false;
}

// A result of -1 means the column has no fixed width, and 0 hides it.
int TGameGridModel::FixedWidth(int col) const
{
    switch (IdOf(col)) {
    case gcTeamGraphic:
        return UseImages ? 25 : 0;
    case gcWinnerRight:
    case gcWinnerLeft:
        return WinnerMarksNeeded() ? 15 : 0;
    default:
        return -1;
    }
}

void TGameGridModel::CellFont(int col, int row, TGridFont& font) const
{
    auto it = FFonts.find({col, row});
    if (it == FFonts.end())
        return;
    if (!it->second.first.empty())
        font.Name = it->second.first;
    if (it->second.second > 0)
        font.Size = it->second.second;
}

int TGameGridModel::CellBorders(int col, int row) const
{
    int b = 0;
    // A bottom border goes under each even (home) row, closing each game's pair; the last column
    // also gets a right border.
    if (row > 0 && row % 2 == 0)
        b |= cbBottom;
    if (col == FGrid.ColCount() - 1)
        b |= cbRight;
    return b;
}

TVAlignment TGameGridModel::RowAlignment(int row) const
{
    if (row <= 0)
        return TVAlignment::vtaCenter;
    // Visitor rows align to the bottom and home rows to the top, so a pair's text meets at the
    // line between them.
    return IsVisitorRow(row) ? TVAlignment::vtaBottom : TVAlignment::vtaTop;
}

bool TGameGridModel::WinnerPicture(int col, int row) const
{
    const int id = IdOf(col);
    TGame* game = nullptr;
    TTeam* team = nullptr;
    return UseImages && (id == gcWinnerRight || id == gcWinnerLeft) && HasGameAtRow(row, game) &&
           HasTeamAtRow(row, team) && game->IWin(team);
}

bool TGameGridModel::CanEditGame(int col, int row, TGame*& game, bool forceEdit) const
{
    // Sets game even when the result is false. Editing needs the score column, an OK state, no
    // scores unless forceEdit is set, and a game date on or before the reference date.
    HasGameAtRow(row, game);
    return IdOf(col) == gcScore && row > 0 && game && game->GameState() == gsOK &&
           (!game->HasScores() || forceEdit) &&
           kpl::DateOf(RefDate()) >= kpl::DateOf(game->GameDate());
}

bool TGameGridModel::OpensScoreEntry(int col, int row, TGame*& game, bool forceEdit) const
{
    // Score entry also needs both teams present and neither of them null.
    return CanEditGame(col, row, game, forceEdit) && game->Visitor() &&
           !game->Visitor()->IsNull() && game->HomeTeam() && !game->HomeTeam()->IsNull();
}

} // namespace zlv
