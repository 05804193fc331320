#pragma once
// TfScheduleGridFrame: one team's schedule on the shared grid, with its pop-up menu and
// commands; embedded in the Teams page and in the team editor. The rows come from
// TScheduleGridModel; this frame draws the pictures and runs the commands.

#include "season/Enums.h"
#include "shell/app/AbstractPage.h"
#include "shell/editors/GameGridCommands.h"
#include "shell/editors/ScheduleGridModel.h"
#include "shell/views/ColDef.h"

#include <QPixmap>
#include <QRect>

#include <array>
#include <memory>
#include <string>

class QAction;
class QMenu;

namespace zlv {

class TGame;
class TGridView;
class TTeam;

class TfScheduleGridFrame : public TAbstractPageBaseFrame,
                            private TGridCellSource,
                            private TGameGridHost
{
    Q_OBJECT

public:
    explicit TfScheduleGridFrame(QWidget* parent = nullptr);
    ~TfScheduleGridFrame() override;

    // Settings live in the section named after aForm's object name.
    void FormsOnCreateEvent(QWidget* aForm, QWidget* aParent) override;
    void FormsOnDestroyEvent(QWidget* aForm) override;
    void OnBringInAFBSeason() override;
    // As OnBringInAFBSeason: forgets the team and empties the grid.
    void OnSeasonGoingAway(TFBSeason& season) override;

    void LoadGameGrid(TTeam* aTeam, TGame* gotoGame);
    void ClearGameGrid(bool leaveRows);
    void BuildGridColumns();
    void SelectVisibleColumns();
    void SaveGridToText();
    void AddGame(int how);
    void UpdateDueToScoreEntry(TTeam* aTeam, int aRow);
    void RowToThisGame(TGame* aGame);
    double GetDateOfGameToAdd() const;
    // Score entry for a cell (nothing unless the rules allow it).
    void ESCheck(int aCol, int aRow, bool forceEdit);

    TTeam* Team() const { return FModel->Team(); }
    TGridView* Grid() const { return FGrid; }
    TScheduleGridModel& Model() { return *FModel; }
    const TColDefList& ColDefList() const { return FColDefList; }
    bool HideOpenDates() const { return FModel->HideOpenDates; }
    bool ShowDayIfNotPrimaryDay() const { return FModel->ShowDayIfNotPrimaryDay; }
    void SetGridBackground(unsigned color);

    // The six game pictures (by TGamePicture).
    const std::array<QPixmap, 6>& ConfImageList() const { return FConfImageList; }

signals:
    // Ctrl + mouse-up on an opponent asks to show its schedule (only while connected).
    void TeamChange(zlv::TTeam* team);

private:
    void BuildMenu();
    void MakeCommands();
    void MenuOpening();
    void ReloadKeeping(TGame* game);
    void ReloadAtRow(int row);
    void SizeColumns();
    bool DrawCell(QPainter& painter, const QRect& rect, int col, int row, TGame& game) override;
    // The grid's cells: fonts from the model, hints from the column definitions.
    void CellColor(int col, int row, const TCellState& state, kpl::TColor& brush,
                   TGridFont& font) const override;
    std::string CellHint(int col, int row) const override;
    void OpponentCtrlClicked(int col, int row);
    TGame* SelectedGame() const;
    int SelectedRow() const;
    void ClearScoresCommand(int tag);
    void RemoveTeamCommand();
    void SwapCommand();
    void AddSpecialGameCommand(TGameType type);

    // What the commands ask of the grid.
    TGame* GameAtRow(int row) const override;
    int ColumnId(int col) const override;
    int ColumnOfId(int id) const override;
    bool ScoreEntry(int col, int row, bool forceEdit, TGame*& game, bool& isVisitor) const override;
    TTeam* FocusTeam() const override { return Team(); }

    // The pop-up menu and its commands, found by their object names.
    QMenu* GameGridPopupMenu = nullptr;
    QAction* miEdit = nullptr;
    QAction* miChangeDate = nullptr;
    QAction* miChangeTime = nullptr;
    QAction* miSwap = nullptr;
    QAction* miClearScores = nullptr;
    QAction* miClearTime = nullptr;
    QAction* miDeleteGame = nullptr;
    QAction* miRemoveTeam = nullptr;
    QAction* miAddAway = nullptr;
    QAction* miAddHome = nullptr;
    QMenu* miAddOfType = nullptr;
    QAction* miConfigureColumns = nullptr;
    QAction* miHideOpenDates = nullptr;
    QAction* miHideDayNames = nullptr;
    QAction* miHidePostSeason = nullptr;

    TGridView* FGrid = nullptr;
    std::unique_ptr<TGameGridCommands> FCommands;
    TColDefList FColDefList;
    std::unique_ptr<TScheduleGridModel> FModel;
    std::array<QPixmap, 6> FConfImageList;
    std::string FSection;
    bool FDayNamesOffWhenOpened = false;
};

} // namespace zlv
