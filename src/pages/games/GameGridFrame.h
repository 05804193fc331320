#pragma once
// The Games page's game grid, the page's right half: the option row (game analysis, columns,
// report, add game), the listed games two rows per game with the game analysis beside them,
// and their count. Its cells run the shared game-grid commands and its pop-up menu the
// commands on a game; what lists the games anew (an edited or deleted game, other columns, the
// score display) goes to the page.

#include "pages/games/GameGridModel.h"
#include "shell/app/AbstractPage.h"
#include "shell/editors/GameGridCommands.h"
#include "shell/views/ColDef.h"
#include "shell/views/GridData.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPainter;
class QRect;
class QToolButton;

namespace zlv {

class TGame;
class TGameAnalysisFrame;
class TGridView;
class TTeam;

// What the criteria decide of the grid's look.
struct TGameGridLook
{
    int RankingDisplayType = 0;
    int WinLossSortType = 0;
    int ScoreSort = 0;
    // The headers of the ranking and record columns.
    std::string RankingHeader;
    std::string WinLossHeader;
};

class TGameGridFrame : public QWidget,
                       public TPagePart,
                       private TGridCellSource,
                       private TGameGridHost
{
    Q_OBJECT

public:
    explicit TGameGridFrame(QWidget* parent);
    ~TGameGridFrame() override;

    // The grid's row height, the column layout under the form's section, the game analysis
    // (the page places the frame; the frame passes each hook on to its game analysis).
    void FormsOnCreateEvent(QWidget* aForm, QWidget* aParent) override;
    void FormsOnDestroyEvent(QWidget* aForm) override;
    void OnBringInAFBSeason() override;
    void OnSeasonGoingAway(TFBSeason& season) override;
    // The analysis is off until its check box is clicked again.
    void OnPageActivate() override;
    void SetMenuPictures();

    // The listed games; Refresh shows them.
    void SetGames(std::vector<TGame*> games) { FGames = std::move(games); }
    const std::vector<TGame*>& Games() const { return FGames; }
    // No game listed and none analysed.
    void ClearGames();
    // The games in the grid, the first team's cell current, the columns sized.
    void Refresh(const TGameGridLook& look);
    void ShowSortHeaders(const TGameGridLook& look);
    void ShowCount();
    void RefreshSingleGame(int aRow, bool sizeGrid);
    void AutoSizeGrid();
    // The grid's width: its visible columns, its frame and, when needed, its scroll bar.
    void FitGridWidth();
    void ESCheck(int aCol, int aRow, bool forceEdit);
    // Both rows of the team's game in view, the team's cell current.
    void ShowTeam(TTeam* aTeam);
    // The game's date cell current and both its rows in view; false when it is not listed.
    bool ShowGame(TGame* aGame);
    void DoGameIsSelectedAction();
    void GameAnalysisEnableSetup();
    // A game changed: the analysis is emptied and offers "Refresh".
    void RankingNeedsUpdating();
    void SelectVisibleColumns();

    TGameGridModel& Model() { return *FModel; }
    const TGameGridModel& Model() const { return *FModel; }
    TColDefList& ColDefs() { return FColDefList; }
    // What the grid shows, for a report.
    const TGridData& GridData() const;
    // The grid drawn anew (the tracked team's cells).
    void RepaintGrid();
    bool DoingGameAnalysis() const { return FDoingGameAnalysis; }

    // The score display the pop-up menu shows checked.
    std::function<int()> ScoreDisplay;

signals:
    // What the page does.
    void AddGameClicked();
    void ReportClicked();
    // A score display chosen in the pop-up menu.
    void ScoreDisplayChosen(int scoreSort);
    // The columns changed.
    void ColumnsChanged();
    // A game's date changed: the calendar marks the listed games' days anew.
    void DateChanged();
    // The games are listed anew after an edit or a delete.
    void GameEdited(zlv::TGame* game);
    void GameDeleted();
    // Every listed game's scores were cleared.
    void ScoresCleared();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildOptions();
    void BuildGridRow();
    void HookGrid();
    void BuildMenu();
    void BuildGridColumns();
    TGame* GameAtRow(int row) const override;
    void MakeCommands();
    bool DrawCell(QPainter& painter, const QRect& rect, int col, int row, TGame& game) override;
    // The grid's cells: fonts, borders and rows from the model, the tracked team's border,
    // hints from the column definitions.
    void CellColor(int col, int row, const TCellState& state, kpl::TColor& brush,
                   TGridFont& font) const override;
    void CellBorder(int col, int row, TBorderPen& pen, int& borders) const override;
    void CellAlignment(int col, int row, TAlignment& hAlign, TVAlignment& vAlign) const override;
    std::string CellHint(int col, int row) const override;
    void SetMouseCursorForDateTimeEdit(int col, int row) const;
    void ClearAllScores();
    void StopGameAnalysis();
    // The rest of what the commands ask of the grid.
    int ColumnId(int col) const override;
    int ColumnOfId(int id) const override;
    bool ScoreEntry(int col, int row, bool forceEdit, TGame*& game, bool& isVisitor) const override;
    void PointAtPickerCell(TGridView& grid, int col, int row) const override;

    // Components (each with an object name).
    QCheckBox* cDoGameAnalysis = nullptr;
    QToolButton* cConfigureColumns = nullptr;
    QToolButton* cReport = nullptr;
    QToolButton* cAddGame = nullptr;
    TGridView* FGrid = nullptr;
    QWidget* GameAnalysisPanel = nullptr;
    TGameAnalysisFrame* FGameAnalysisFrame = nullptr;
    QLabel* cGameCount = nullptr;
    QMenu* GameGridPopupMenu = nullptr;
    QAction* miEditGame = nullptr;
    QAction* miEditScores = nullptr;
    QAction* miChangeDate = nullptr;
    QAction* miChangeTime = nullptr;
    QAction* miSwap = nullptr;
    QAction* miClearScores = nullptr;
    QAction* miClearTime = nullptr;
    QAction* miDeleteGame = nullptr;
    QAction* miClearAllScores = nullptr;
    QAction* miAddGame = nullptr;
    QAction* miConfigureColumns = nullptr;
    QAction* miScoreDisplay[3] = {};

    // The row of the game grid and the game analysis.
    QWidget* FGridRow = nullptr;
    std::vector<TGame*> FGames;
    bool FDoingGameAnalysis = false;
    TColDefList FColDefList;
    std::unique_ptr<TGameGridModel> FModel;
    std::unique_ptr<TGameGridCommands> FCommands;
};

} // namespace zlv
