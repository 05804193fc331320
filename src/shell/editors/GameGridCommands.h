#pragma once
// TGameGridCommands: the commands a grid of games runs on its cells, shared by the Games page's
// game grid and a team's schedule grid. It owns the grid's selection, double-click and drawing
// hooks and filters its mouse and key events: score entry on a score cell (when selected, on a
// double click, on Enter), the date and time pickers, the TV pick list and the game editor by
// column, deleting a game, the pop-up menu. The grid says which column does what and shows the
// changes; a double click works on the clicked game, the other commands on the game of the
// grid's current row.

#include "shell/views/GridCellPainter.h"

#include <QObject>

#include <vector>

class QMenu;
class QPainter;
class QRect;

namespace zlv {

class TGame;
class TGridView;
class TTeam;

// What a cell of a grid of games does on a double click.
enum class TGameCellCommand
{
    None,
    Scores,
    Date,
    Time,
    TV,
    Edit
};

// A column of the grid's catalogue and what its cells do.
struct TGameColumnCommand
{
    int ColumnId;
    TGameCellCommand Command;
};

// What a grid of games tells its commands: the game of a row, its columns, score entry, the
// team it shows, where the pickers open and how a game's cell is drawn.
class TGameGridHost
{
public:
    virtual TGame* GameAtRow(int row) const = 0;
    // The catalogue's ID of a grid column, and the grid column of an ID (-1: not shown).
    virtual int ColumnId(int col) const = 0;
    virtual int ColumnOfId(int id) const = 0;
    // Whether a cell opens score entry (forceEdit: asked for, not only selected); if so the
    // game and whether the cell is the visitor's.
    virtual bool ScoreEntry(int col, int row, bool forceEdit, TGame*& game,
                            bool& isVisitor) const = 0;
    // The team the grid shows, for the editors (none: every team).
    virtual TTeam* FocusTeam() const { return nullptr; }
    // Puts the mouse pointer where the date and time pickers open (default: the cell's bottom).
    virtual void PointAtPickerCell(TGridView& grid, int col, int row) const;
    // Draws a cell of a game (true: drawn, the grid draws nothing more).
    virtual bool DrawCell(QPainter& painter, const QRect& rect, int col, int row, TGame& game) = 0;

protected:
    ~TGameGridHost() = default;
};

// Keeps a grid's CellSelected silent while it lives: cells made current meanwhile run no
// selection commands.
class TSelectCellPause
{
public:
    explicit TSelectCellPause(TGridView& grid);
    ~TSelectCellPause();
    TSelectCellPause(const TSelectCellPause&) = delete;
    TSelectCellPause& operator=(const TSelectCellPause&) = delete;

private:
    TGridView& FGrid;
};

class TGameGridCommands : public QObject, private TGridCellPainter
{
    Q_OBJECT

public:
    // Takes the grid's CellSelected and CellDoubleClicked, draws its cells and watches its
    // events. Its owner destroys it before the grid; the host outlives it.
    TGameGridCommands(TGridView* grid, TGameGridHost& host, QObject* parent);
    // Stops watching and drawing the grid; the grid must still exist.
    ~TGameGridCommands() override;

    // The columns whose cells run a command (the first of a command opens its picker).
    std::vector<TGameColumnCommand> ColumnCommands;
    // The pop-up menu a right click opens (none: no menu).
    void SetPopupMenu(QMenu* menu) { PopupMenu = menu; }
    // A right click makes the cell under it current from this row on; quietly (without the
    // selection commands) unless RightClickSelects.
    int FirstRightClickRow = 0;
    bool RightClickSelects = false;

    TGame* SelectedGame() const;
    TGameCellCommand CommandOfColumn(int col) const;
    // The first grid column of the command (-1: none shown).
    int ColumnOf(TGameCellCommand command) const;
    // Score entry for a cell (nothing unless the rules allow it).
    void ESCheck(int col, int row, bool forceEdit);
    void CellDoubleClicked(int col, int row);
    void ChangeDate();
    void ChangeTime();
    void EditGame(TGame* game);
    void DeleteGame();

    // The pictures both grids draw: the TV network's logo, a team's small logo.
    static bool DrawTVLogo(const TGame& game, const QRect& rect, QPainter& painter);
    static bool DrawTeamImage(TTeam* team, int size, const QRect& rect, QPainter& painter);

signals:
    // A cell was selected (game: none on a row without one), before score entry is checked.
    void CellSelected(int row, zlv::TGame* game);
    // Ctrl + left click on a cell (while connected; otherwise the click is a plain one).
    void CtrlClicked(int col, int row);
    // What changed, for the grid to show.
    void ScoresEntered(int row);
    void DateChanged(int row, zlv::TGame* game);
    void TimeChanged(int row);
    void TVPicked(int col, int row);
    void GameEdited(zlv::TGame* game);
    void GameDeleted(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The game of the current row, the mouse pointer put where the command's picker opens
    // (null: no game, or the command's column is not shown).
    TGame* PointAtPicker(TGameCellCommand command, int& row);
    bool DrawCell(QPainter& painter, const QRect& rect, int col, int row,
                  const TCellState& state) override;
    TGame* GameAtRow(int row) const { return FHost.GameAtRow(row); }

    TGridView* FGrid;
    TGameGridHost& FHost;
    QMenu* PopupMenu = nullptr;
    // The left button went down on the current cell.
    bool FPressedCurrent = false;
};

} // namespace zlv
