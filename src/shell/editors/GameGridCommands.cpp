/*
 * Connects a games grid view to the game editors. TGameGridCommands watches the grid's selection,
 * double clicks, mouse and keys and paints its cells. It maps each column to a command through the
 * host's column ids, opens the matching editor for the game on that row, and then emits a signal
 * naming the row. TGameGridHost supplies the view-specific parts: column ids, cell drawing,
 * score-entry rules and the focus team. TSelectCellPause holds back CellSelected while the current
 * cell moves. Its destructor dereferences FGrid, so the grid must outlive the commands object.
 */
#include "shell/editors/GameGridCommands.h"

#include "kpl/ui/kplClockPop.h"
#include "season/Game.h"
#include "season/Season.h"
#include "season/TV.h"
#include "shell/editors/EditGameDialog.h"
#include "shell/editors/EditGameScoresDialog.h"
#include "shell/editors/GameDialogs.h"
#include "shell/gu/GuiUtilities.h"
#include "shell/gu/MiniImages.h"
#include "shell/views/GridView.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaMethod>
#include <QMouseEvent>

namespace zlv {

// The picker dialogs and the clock open with no anchor control, so the pointer is moved to the
// cell's bottom for them to appear there.
void TGameGridHost::PointAtPickerCell(TGridView& grid, int col, int row) const
{
    grid.PointAtCellBottom(col, row);
}

// Pausing in the constructor and resuming in the destructor resumes on every exit from the guarded
// scope.
TSelectCellPause::TSelectCellPause(TGridView& grid) : FGrid(grid)
{
    FGrid.PauseCellSelected();
}

TSelectCellPause::~TSelectCellPause()
{
    FGrid.ResumeCellSelected();
}

TGameGridCommands::TGameGridCommands(TGridView* grid, TGameGridHost& host, QObject* parent)
    : QObject(parent), FGrid(grid), FHost(host)
{
    // Each selection emits the row's game, which may be null, and then offers the score editor
    // without forcing it.
    connect(FGrid, &TGridView::CellSelected, this, [this](int col, int row) {
        emit CellSelected(row, GameAtRow(row));
        ESCheck(col, row, false);
    });
    connect(FGrid, &TGridView::CellDoubleClicked, this, &TGameGridCommands::CellDoubleClicked);
    FGrid->SetCellPainter(this);
    FGrid->viewport()->installEventFilter(this);
    FGrid->installEventFilter(this);
}

TGameGridCommands::~TGameGridCommands()
{
    FGrid->viewport()->removeEventFilter(this);
    FGrid->removeEventFilter(this);
    disconnect(FGrid, nullptr, this, nullptr);
    FGrid->SetCellPainter(nullptr);
}

bool TGameGridCommands::DrawCell(QPainter& painter, const QRect& rect, int col, int row,
                                 const TCellState&)
{
    TGame* game = GameAtRow(row);
    // False for rows without a game, and whenever the host does not draw the cell.
    return game && FHost.DrawCell(painter, rect, col, row, *game);
}

TGame* TGameGridCommands::SelectedGame() const
{
    return GameAtRow(FGrid->Row());
}

TGameCellCommand TGameGridCommands::CommandOfColumn(int col) const
{
    // Columns whose id has no entry in ColumnCommands map to None.
    const int id = FHost.ColumnId(col);
    for (const TGameColumnCommand& c : ColumnCommands)
        if (c.ColumnId == id)
            return c.Command;
    return TGameCellCommand::None;
}

int TGameGridCommands::ColumnOf(TGameCellCommand command) const
{
    for (const TGameColumnCommand& c : ColumnCommands)
        if (c.Command == command)
            return FHost.ColumnOfId(c.ColumnId);
    return -1;
}

void TGameGridCommands::ESCheck(int col, int row, bool forceEdit)
{
    TGame* game = nullptr;
    bool isVisitor = false;
    // The host decides whether the cell takes scores and supplies the game and the side. forceEdit
    // is true from a double click or Enter, and false from a selection or a click.
    if (!FHost.ScoreEntry(col, row, forceEdit, game, isVisitor) || !EditGameScoresDialog)
        return;
    if (EditGameScoresDialog->EditScores(FGrid->ScreenCellRect(col, row), isVisitor, game))
        emit ScoresEntered(row);
}

void TGameGridCommands::CellDoubleClicked(int col, int row)
{
    TGame* game = GameAtRow(row);
    if (!game)
        return;
    // The Date and Time commands act on the grid's current row through PointAtPicker, which after
    // the double click is the clicked row.
    switch (CommandOfColumn(col)) {
    case TGameCellCommand::Scores:
        ESCheck(col, row, true);
        break;
    case TGameCellCommand::Date:
        ChangeDate();
        break;
    case TGameCellCommand::Time:
        ChangeTime();
        break;
    case TGameCellCommand::TV:
        if (PickTVFromList(game))
            emit TVPicked(col, row);
        break;
    case TGameCellCommand::Edit:
        EditGame(game);
        break;
    case TGameCellCommand::None:
        break;
    }
}

// row is set in every case. Null comes back when that row has no game or the command has no
// column.
TGame* TGameGridCommands::PointAtPicker(TGameCellCommand command, int& row)
{
    row = FGrid->Row();
    TGame* game = GameAtRow(row);
    const int col = ColumnOf(command);
    if (!game || col < 0)
        return nullptr;
    FHost.PointAtPickerCell(*FGrid, col, row);
    return game;
}

void TGameGridCommands::ChangeDate()
{
    int row = -1;
    TGame* game = PointAtPicker(TGameCellCommand::Date, row);
    if (game && EditGameDate(nullptr, game, FHost.FocusTeam()))
        emit DateChanged(row, game);
}

void TGameGridCommands::ChangeTime()
{
    int row = -1;
    TGame* game = PointAtPicker(TGameCellCommand::Time, row);
    if (!game)
        return;
    game->SetTime(kpl::ClockPopGetTime(nullptr, 10, 30, game->GameTime()));
    emit TimeChanged(row);
}

void TGameGridCommands::EditGame(TGame* game)
{
    if (game && EditGameDialog && EditGameDialog->EditGame(game, FHost.FocusTeam()))
        emit GameEdited(game);
}

void TGameGridCommands::DeleteGame()
{
    TGame* game = SelectedGame();
    if (!game || !HasSeason() || !GU->OkToDeleteGame(game))
        return;
    // The row is read before the removal, so the signal names the row the game was on.
    const int row = FGrid->Row();
    FBS->RemoveThisGame(game, true);
    emit GameDeleted(row);
}

bool TGameGridCommands::DrawTVLogo(const TGame& game, const QRect& rect, QPainter& painter)
{
    // The checks run in order, so the callback is called only after it has been found set.
    return game.IsOnTV() && game.TV()->HasGraphic() && GU->OnDrawTVLogo &&
           GU->OnDrawTVLogo(game.TV(), 20, false, rect, painter);
}

bool TGameGridCommands::DrawTeamImage(TTeam* team, int size, const QRect& rect, QPainter& painter)
{
    return team && TeamMiniImages && TeamMiniImages->DrawImage(team, size, false, rect, painter);
}

bool TGameGridCommands::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FGrid->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* me = static_cast<QMouseEvent*>(event);
            int col = -1;
            int row = -1;
            FGrid->CellAt(me->position().toPoint(), col, row);
            if (me->button() == Qt::RightButton) {
                // Rows above FirstRightClickRow and clicks outside any cell leave the current cell
                // alone.
                if (col >= 0 && row >= FirstRightClickRow) {
                    if (RightClickSelects) {
                        FGrid->SetCurrentCell(col, row);
                    } else {
                        // With RightClickSelects off, the move happens under the pause, so no
                        // CellSelected fires and no score editor opens.
                        const TSelectCellPause pause(*FGrid);
                        FGrid->SetCurrentCell(col, row);
                    }
                }
            }
            // A click that does not change the current cell selects it all the same.
            FPressedCurrent = me->button() == Qt::LeftButton && me->modifiers() == Qt::NoModifier &&
                              col >= 0 && col == FGrid->Col() && row == FGrid->Row();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            auto* me = static_cast<QMouseEvent*>(event);
            // The flag is cleared on every release, so a stale press cannot trigger a later
            // release.
            const bool pressedCurrent = FPressedCurrent;
            FPressedCurrent = false;
            if (me->button() == Qt::LeftButton) {
                int col = -1;
                int row = -1;
                FGrid->CellAt(me->position().toPoint(), col, row);
                // A Ctrl-click is emitted only when something is connected. Otherwise the release
                // falls to the score check, which needs a press without modifiers.
                if ((me->modifiers() & Qt::ControlModifier) &&
                    isSignalConnected(QMetaMethod::fromSignal(&TGameGridCommands::CtrlClicked)))
                    emit CtrlClicked(col, row);
                else if (pressedCurrent && col == FGrid->Col() && row == FGrid->Row())
                    ESCheck(col, row, false);
            }
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            // Clearing the flag keeps the release that follows a double click from opening the
            // score editor a second time.
            FPressedCurrent = false;
        } else if (event->type() == QEvent::ContextMenu && PopupMenu) {
            // The context menu event is consumed, so the grid does not handle it as well.
            PopupMenu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
    } else if (watched == FGrid && event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        // Enter on a score column forces the score editor and is consumed. On any other column it
        // reaches the grid.
        if ((ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) &&
            CommandOfColumn(FGrid->Col()) == TGameCellCommand::Scores) {
            ESCheck(FGrid->Col(), FGrid->Row(), true);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace zlv
