/*
 * Shows the listed games in a grid with an option row above it, a game-count label below it and an
 * optional game-analysis panel beside it. The frame is the grid's cell source: the Cell* and
 * DrawCell callbacks ask TGameGridModel, which holds the rows of FGames and maps column ids to
 * grid columns. Editing goes through TGameGridCommands, whose signals refresh single rows, and
 * through the popup menu, which acts on the current row. FitGridWidth fixes the grid's width to
 * its columns, its vertical scroll bar and the analysis panel. Resizes, column changes and
 * analysis toggling call it again, while FColDefList is saved and restored under the form's INI
 * section.
 */
#include "pages/games/GameGridFrame.h"

#include "kpl/core/kplAppUtils.h"
#include "kpl/ui/kplGraphics.h"
#include "kpl/ui/kplWindowUtils.h"
#include "pages/games/GameAnalysisFrame.h"
#include "pages/games/WinnerMark.h"
#include "season/Game.h"
#include "season/Preferences.h"
#include "season/Team.h"
#include "season/TrackTeam.h"
#include "shell/app/AbstractPage.h"
#include "shell/dialogs/VisibleColumnsDialog.h"
#include "shell/editors/GameGridCommands.h"
#include "shell/gu/GuiUtilities.h"
#include "shell/gu/ZlvDM.h"
#include "shell/views/GridView.h"
#include "shell/views/PageControls.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zlv {

namespace {

// The key under the form's section that FColDefList is read from and written to.
constexpr const char* ColDefIdent = "GamesGridColDef";

// An out-of-range score display checks the first menu entry: ClampMenuIndex(5, 3) gives 0.
int ClampMenuIndex(int value, int count)
{
    return value >= 0 && value < count ? value : 0;
}

} // namespace

// The order matters. BuildGridRow makes FGrid and the analysis frame before HookGrid uses them,
// HookGrid connects the option buttons made by BuildOptions, and BuildMenu needs the FCommands
// that HookGrid creates.
TGameGridFrame::TGameGridFrame(QWidget* parent) : QWidget(parent)
{
    setObjectName("GridPanel");
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    BuildOptions();
    BuildGridRow();
    cGameCount = new QLabel("0 games", this);
    cGameCount->setObjectName("cGameCount");
    v->addWidget(cGameCount);
    HookGrid();
    BuildMenu();
}

// Clears the grid data's pointer to this frame, so the grid makes no cell callbacks into a
// destroyed frame.
TGameGridFrame::~TGameGridFrame()
{
    FGrid->Data().SetCellSource(nullptr);
}

// The background colour is left as it is; only the font is changed by the model, inside
// ScaledCellFont.
void TGameGridFrame::CellColor(int col, int row, const TCellState&, kpl::TColor&,
                               TGridFont& font) const
{
    ScaledCellFont(font, [&](TGridFont& f) { FModel->CellFont(col, row, f); });
}

// The model's borders are OR'd in. A team cell also gets the tracked-team border when tracking is
// active and that row's team is the tracked one.
void TGameGridFrame::CellBorder(int col, int row, TBorderPen& pen, int& borders) const
{
    borders |= FModel->CellBorders(col, row);
    TTeam* team = nullptr;
    if (TrackTeam->IsActive() && FModel->IdOf(col) == gcTeam && FModel->HasTeamAtRow(row, team) &&
        team == TrackTeam->Team())
        GU->GridGetCellBorderForTrackedTeam(team, pen, borders);
}

// Row 0, the header, keeps the default vertical alignment.
void TGameGridFrame::CellAlignment(int, int row, TAlignment&, TVAlignment& vAlign) const
{
    if (row > 0)
        vAlign = FModel->RowAlignment(row);
}

std::string TGameGridFrame::CellHint(int col, int row) const
{
    return GU->GetColumnDescriptionForHint(FGrid->Data(), col, row, FColDefList, "Game Grid");
}

// layout() is the vertical layout made in the constructor, so the options row is its first item.
void TGameGridFrame::BuildOptions()
{
    auto* options = new QWidget(this);
    options->setObjectName("GameListOptionPanel");
    auto* oh = new QHBoxLayout(options);
    oh->setContentsMargins(0, 0, 0, 0);
    cDoGameAnalysis = new QCheckBox("Do Game Analysis", options);
    cDoGameAnalysis->setObjectName("cDoGameAnalysis");
    oh->addWidget(cDoGameAnalysis);
    auto tool = [options, oh](const char* text, const char* name, const std::string& hint) {
        auto* b = new QToolButton(options);
        b->setText(text);
        b->setObjectName(name);
        SetHint(b, hint);
        oh->addWidget(b);
        return b;
    };
    cConfigureColumns = tool("Configure columns", "cConfigureColumns", "Configure columns");
    cReport = tool("Report", "cReport", "Do ZLV Report");
    cAddGame = tool("Add Game", "cAddGame", "Add game");
    oh->addStretch(1);
    layout()->addWidget(options);
}

// The grid row gets stretch 1 in the vertical layout, so it takes the spare height. The analysis
// panel stays hidden until the check box is set.
void TGameGridFrame::BuildGridRow()
{
    auto* gridRow = new QWidget(this);
    auto* gh = new QHBoxLayout(gridRow);
    gh->setContentsMargins(0, 0, 0, 0);
    gh->setSpacing(4);
    FGrid = new TGridView(gridRow);
    FGrid->setObjectName("FGrid");
    SetHint(FGrid, "|Games based on selection criteria");
    gh->addWidget(FGrid);
    GameAnalysisPanel = new QWidget(gridRow);
    GameAnalysisPanel->setObjectName("GameAnalysisPanel");
    GameAnalysisPanel->setVisible(false);
    gh->addWidget(GameAnalysisPanel, 1);
    gh->addStretch(0);
    FGameAnalysisFrame = new TGameAnalysisFrame(GameAnalysisPanel);
    // A change in the analysis frame's width matters only while it is shown, where it sets how
    // much room the grid keeps.
    connect(FGameAnalysisFrame, &TGameAnalysisFrame::WidthChanged, this, [this] {
        if (FDoingGameAnalysis)
            FitGridWidth();
    });
    FGridRow = gridRow;
    gridRow->installEventFilter(this);
    static_cast<QVBoxLayout*>(layout())->addWidget(gridRow, 1);
}

// The model works on the grid's data and on FColDefList, the same list that FormsOnCreateEvent
// fills and that BuildGridColumns builds the columns from.
void TGameGridFrame::HookGrid()
{
    FModel = std::make_unique<TGameGridModel>(FGrid->Data(), FColDefList);
    TGridData& data = FGrid->Data();
    data.ShowSelection = true;
    data.SetCellSource(this);
    MakeCommands();
    // A click on a team row tracks that team and puts the current cell back on the clicked cell.
    // Any click on a game row then updates the status and the analysis.
    connect(FGrid, &TGridView::CellClicked, this, [this](int col, int row) {
        TTeam* team = nullptr;
        if (FModel->HasTeamAtRow(row, team)) {
            GU->TeamClicked(team);
            TrackTeam->SetTeam(team);
            // Finding the newly tracked team moves to its team cell: the clicked cell stays
            // current, so that Enter on a score cell opens the score editor.
            if (FGrid->Col() != col || FGrid->Row() != row) {
                const TSelectCellPause pause(*FGrid);
                FGrid->SetCurrentCell(col, row);
            }
        }
        DoGameIsSelectedAction();
    });
    // The grid is never edited in place; edits go through the column commands and the menu.
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The grid's height decides its vertical scroll bar.
    FGrid->installEventFilter(this);
    connect(cConfigureColumns, &QToolButton::clicked, this, [this] { SelectVisibleColumns(); });
    connect(cReport, &QToolButton::clicked, this, &TGameGridFrame::ReportClicked);
    cReport->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cReport, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        if (ZlvDM)
            ZlvDM->PopupReportTypeMenu(cReport->mapToGlobal(p));
    });
    connect(cAddGame, &QToolButton::clicked, this, &TGameGridFrame::AddGameClicked);
    // The flag is set before the setup, which reads it to show the panel and refit the width.
    connect(cDoGameAnalysis, &QCheckBox::toggled, this, [this](bool checked) {
        FDoingGameAnalysis = checked;
        GameAnalysisEnableSetup();
        DoGameIsSelectedAction();
    });
}

// Maps grid column ids to the commands the command object runs for those columns. Its signals come
// back here to refresh the affected row.
void TGameGridFrame::MakeCommands()
{
    // Owned here, not by Qt: it stops watching the grid before the grid is destroyed.
    TGameGridHost& host = *this;
    FCommands = std::make_unique<TGameGridCommands>(FGrid, host, nullptr);
    TGameGridCommands* c = FCommands.get();
    c->ColumnCommands = {{gcScore, TGameCellCommand::Scores},
                         {gcDate, TGameCellCommand::Date},
                         {gcTime, TGameCellCommand::Time},
                         {gcTV, TGameCellCommand::TV},
                         {gcTeam, TGameCellCommand::Edit}};
    connect(c, &TGameGridCommands::CellSelected, this,
            [this](int, TGame* game) { FGameAnalysisFrame->SetGame(game); });
    c->FirstRightClickRow = 1;
    connect(c, &TGameGridCommands::ScoresEntered, this, [this](int row) {
        // The new record may be wider; the status bar shows the new result.
        RefreshSingleGame(row, true);
        if (TGame* game = GameAtRow(row))
            GU->GameClicked(game);
    });
    // A new date or time may be wider than the column: it is sized as a fill sizes it.
    connect(c, &TGameGridCommands::DateChanged, this, [this](int row, TGame*) {
        RefreshSingleGame(row, true);
        emit DateChanged();
    });
    connect(c, &TGameGridCommands::TimeChanged, this,
            [this](int row) { RefreshSingleGame(row, true); });
    connect(c, &TGameGridCommands::TVPicked, this,
            [this](int, int row) { RefreshSingleGame(row, true); });
    connect(c, &TGameGridCommands::GameEdited, this, &TGameGridFrame::GameEdited);
    // If games remain, the same row is kept, or the last row when the deleted one was past the
    // end, and that game is shown as selected.
    connect(c, &TGameGridCommands::GameDeleted, this, [this](int row) {
        emit GameDeleted();
        RankingNeedsUpdating();
        if (!FGames.empty()) {
            const int last = FGrid->Data().RowCount() - 1;
            FGrid->SetRow(std::min(row, last));
            DoGameIsSelectedAction();
        }
    });
}

// The three score-display actions are in one QActionGroup, so only one is checked at a time.
// Choosing one emits ScoreDisplayChosen with its index 0..2.
void TGameGridFrame::BuildMenu()
{
    GameGridPopupMenu = new QMenu(this);
    GameGridPopupMenu->setObjectName("GameGridPopupMenu");
    QMenu* m = GameGridPopupMenu;
    auto add = [m](const char* text, const char* name) {
        return kpl::AddNamedAction(m, text, name);
    };
    miEditGame = add("&Edit Game...", "miEditGame");
    miEditScores = add("Edit &scores...", "miEditScores");
    miChangeDate = add("Change &date...", "miChangeDate");
    miChangeTime = add("Change &time...", "miChangeTime");
    miSwap = add("S&wap Home && Visiting teams", "miSwap");
    m->addSeparator();
    miClearScores = add("Clear scores", "miClearScores");
    miClearTime = add("Clear time", "miClearTime");
    miDeleteGame = add("Delete game", "miDeleteGame");
    m->addSeparator();
    miClearAllScores = add("Clear all scores...", "miClearAllScores");
    miClearAllScores->setStatusTip("Remove the scores of all games currently being displayed");
    m->addSeparator();
    miAddGame = add("Add game...", "miAddGame");
    m->addSeparator();
    miConfigureColumns = add("Configure columns...", "miConfigureColumns");
    m->addSeparator();
    auto* group = new QActionGroup(m);
    const char* display[3] = {"Leave as sorted (take no action)",
                              "Move games needing scores to the top", "Hide games with scores"};
    for (int i = 0; i < 3; ++i) {
        miScoreDisplay[i] = add(display[i], ("miScoreDisplay" + std::to_string(i)).c_str());
        miScoreDisplay[i]->setCheckable(true);
        group->addAction(miScoreDisplay[i]);
        connect(miScoreDisplay[i], &QAction::triggered, this,
                [this, i] { emit ScoreDisplayChosen(i); });
    }
    // The time actions are enabled only while the time column is shown. An unset ScoreDisplay
    // callback reads as 0.
    connect(m, &QMenu::aboutToShow, this, [this] {
        const bool timeShown = FModel->ColOf(gcTime) >= 0;
        miChangeTime->setEnabled(timeShown);
        miClearTime->setEnabled(timeShown);
        miScoreDisplay[ClampMenuIndex(ScoreDisplay ? ScoreDisplay() : 0, 3)]->setChecked(true);
    });
    connect(miEditGame, &QAction::triggered, this,
            [this] { FCommands->EditGame(FCommands->SelectedGame()); });
    // Does nothing without a score column. Otherwise it moves to the score cell of the current row
    // and forces the score editor open there.
    connect(miEditScores, &QAction::triggered, this, [this] {
        const int c = FModel->ColOf(gcScore);
        if (c < 0)
            return;
        FGrid->SetCurrentCell(c, FGrid->Row());
        FCommands->ESCheck(c, FGrid->Row(), true);
    });
    connect(miChangeDate, &QAction::triggered, this, [this] { FCommands->ChangeDate(); });
    connect(miChangeTime, &QAction::triggered, this, [this] { FCommands->ChangeTime(); });
    // The row is refreshed without resizing the grid.
    connect(miSwap, &QAction::triggered, this, [this] {
        if (TGame* game = GameAtRow(FGrid->Row())) {
            game->SwapHomeAndVisitor();
            RefreshSingleGame(FGrid->Row(), false);
        }
    });
    connect(miClearScores, &QAction::triggered, this, [this] {
        if (TGame* game = GameAtRow(FGrid->Row())) {
            game->ClearScores();
            RefreshSingleGame(FGrid->Row(), true);
        }
    });
    // Only runs while the time column is shown. A time of -1 is what clears it.
    connect(miClearTime, &QAction::triggered, this, [this] {
        TGame* game = GameAtRow(FGrid->Row());
        if (game && FModel->ColOf(gcTime) >= 0) {
            game->SetTime(-1);
            RefreshSingleGame(FGrid->Row(), true);
        }
    });
    connect(miDeleteGame, &QAction::triggered, this, [this] { FCommands->DeleteGame(); });
    connect(miClearAllScores, &QAction::triggered, this, [this] { ClearAllScores(); });
    connect(miAddGame, &QAction::triggered, this, &TGameGridFrame::AddGameClicked);
    connect(miConfigureColumns, &QAction::triggered, this, [this] { SelectVisibleColumns(); });
    FCommands->SetPopupMenu(GameGridPopupMenu);
}

// Gives the menu actions their icons from the data module's main-menu images.
void TGameGridFrame::SetMenuPictures()
{
    // The data module exists from the first season load on.
    if (!ZlvDM)
        return;
    const std::pair<QAction*, int> pictures[] = {
        {miEditGame, 9}, {miDeleteGame, 8}, {miAddGame, 7}, {miConfigureColumns, 13}};
    for (const auto& [action, picture] : pictures)
        action->setIcon(ZlvDM->MainMenuImage(picture));
}

// The defaults are defined first, the saved settings are read over them, and then the columns are
// built. The analysis frame takes the flag without acting on it before the panel is set up.
void TGameGridFrame::FormsOnCreateEvent(QWidget* aForm, QWidget* /*aParent*/)
{
    FGrid->SetDefaultRowHeight(25);
    DefineColumnsForGameListing(FColDefList);
    FColDefList.ReadIniSettings(kpl::AppIniFilename(), FormSection(aForm), ColDefIdent, false);
    BuildGridColumns();
    FGameAnalysisFrame->FormsOnCreateEvent(aForm, GameAnalysisPanel);
    FGameAnalysisFrame->SetDoingAnaysisNoAction(FDoingGameAnalysis);
    GameAnalysisEnableSetup();
}

void TGameGridFrame::FormsOnDestroyEvent(QWidget* aForm)
{
    FColDefList.WriteIniSettings(kpl::AppIniFilename(), FormSection(aForm), ColDefIdent, false);
    FGameAnalysisFrame->FormsOnDestroyEvent(aForm);
}

// The new season starts with an empty list and an empty model.
void TGameGridFrame::OnBringInAFBSeason()
{
    SetMenuPictures();
    FGameAnalysisFrame->OnBringInAFBSeason();
    FGames.clear();
    FModel->Load({});
}

void TGameGridFrame::OnSeasonGoingAway(TFBSeason& season)
{
    FGameAnalysisFrame->OnSeasonGoingAway(season);
    FGames.clear();
    FModel->Load({});
    cGameCount->setText("0 games");
}

void TGameGridFrame::OnPageActivate()
{
    // The analysis is switched on only by the check box.
    StopGameAnalysis();
    FGameAnalysisFrame->OnPageActivate();
}

// The model is not reloaded here, so the grid keeps its rows until Load is called next, as Refresh
// does.
void TGameGridFrame::ClearGames()
{
    FGameAnalysisFrame->SetGame(nullptr);
    FGames.clear();
}

const TGridData& TGameGridFrame::GridData() const
{
    return FGrid->Data();
}

void TGameGridFrame::RepaintGrid()
{
    FGrid->viewport()->update();
}

// The model is emptied, the grid's columns are rebuilt from FColDefList, and then the games are
// loaded into the new columns.
void TGameGridFrame::BuildGridColumns()
{
    FModel->Load({});
    zlv::BuildGridColumns(*FGrid, FColDefList);
    FModel->Load(FGames);
}

// The model takes the image preference and the look before loading the games. The current cell
// moves to row 1 of the team column, or of column 0 when that column is hidden.
void TGameGridFrame::Refresh(const TGameGridLook& look)
{
    const TSelectCellPause pause(*FGrid);
    FModel->UseImages = Prefs->UseImages;
    FModel->RankingDisplayType = look.RankingDisplayType;
    FModel->WinLossSortType = look.WinLossSortType;
    FModel->ScoreSort = look.ScoreSort;
    FModel->Load(FGames);
    ShowSortHeaders(look);
    const int teamCol = FModel->ColOf(gcTeam);
    FGrid->SetCurrentCell(teamCol >= 0 ? teamCol : 0, 1);
    FGrid->scrollToTop();
    AutoSizeGrid();
}

// Writes header row 0 of the polls and record columns. Hidden columns are skipped.
void TGameGridFrame::ShowSortHeaders(const TGameGridLook& look)
{
    TGridData& data = FGrid->Data();
    if (const int c = FModel->ColOf(gcPolls); c >= 0)
        data.SetCells(c, 0, look.RankingHeader);
    if (const int c = FModel->ColOf(gcWL); c >= 0)
        data.SetCells(c, 0, look.WinLossHeader);
}

void TGameGridFrame::ShowCount()
{
    cGameCount->setText(QString::fromStdString(FModel->CountText()));
    FGrid->viewport()->update();
}

// The model's fixed widths override the automatic ones. With images on, the TV column is kept at
// least 24 wide; 18, for example, becomes 24.
void TGameGridFrame::AutoSizeGrid()
{
    FGrid->AutoSizeColumns(true, 1);
    TGridData& data = FGrid->Data();
    for (int c = 0; c < data.ColCount(); ++c)
        if (const int w = FModel->FixedWidth(c); w >= 0)
            data.SetColWidth(c, w);
    if (const int c = FModel->ColOf(gcTV); c >= 0 && FModel->UseImages && data.ColWidth(c) < 24)
        data.SetColWidth(c, 24);
    FGrid->SyncLayout();
    FitGridWidth();
}

// Example: with columns 600 wide in an analysis row whose contents are 900, spacing 4 and an
// analysis needing 400, room is 496. The grid is then narrowed, and its horizontal bar takes bar
// height off what the rows can use.
void TGameGridFrame::FitGridWidth()
{
    // Every visible column in the viewport, and room for the vertical scroll bar whenever the
    // rows are taller than the grid; the layout keeps that width.
    const int frame = 2 * FGrid->frameWidth();
    const QHeaderView* top = FGrid->horizontalHeader();
    const QHeaderView* side = FGrid->verticalHeader();
    const int headerHeight = top->isHidden() ? 0 : top->sizeHint().height();
    const int bar = FGrid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, FGrid);
    int width = TGridView::ColumnsWidth(*FGrid, false);
    // Beside the game analysis the grid gives up width, and scrolls, so that the analysis
    // shows whole.
    int room = width;
    if (FDoingGameAnalysis) {
        const auto* row = static_cast<QBoxLayout*>(FGridRow->layout());
        room =
            FGridRow->contentsRect().width() - row->spacing() - FGameAnalysisFrame->NeededWidth();
    }
    const bool narrowed = room < width;
    const bool scrolls =
        side->length() > FGrid->height() - frame - headerHeight - (narrowed ? bar : 0);
    // The scroll bar's width is added only when the rows need it and the policy allows it.
    if (scrolls && FGrid->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        width += bar;
    if (narrowed)
        width = TGameGridModel::WidthBesideAnalysis(width, room);
    // The width is set only when it changed, which avoids a relayout that would resize the grid
    // again.
    if (FGrid->minimumWidth() != width || FGrid->maximumWidth() != width)
        FGrid->setFixedWidth(width);
}

// A single-row change also marks the analysis's ranking as needing an update.
void TGameGridFrame::RefreshSingleGame(int aRow, bool sizeGrid)
{
    FModel->RefreshSingleGame(aRow);
    if (sizeGrid)
        AutoSizeGrid();
    FGrid->viewport()->update();
    RankingNeedsUpdating();
}

// Returns null when the row holds no game, including the header row.
TGame* TGameGridFrame::GameAtRow(int row) const
{
    TGame* game = nullptr;
    FModel->HasGameAtRow(row, game);
    return game;
}

int TGameGridFrame::ColumnId(int col) const
{
    return FModel->IdOf(col);
}

int TGameGridFrame::ColumnOfId(int id) const
{
    return FModel->ColOf(id);
}

// Returns true only when the model opens score entry for the cell, with isVisitor set from the
// row.
bool TGameGridFrame::ScoreEntry(int col, int row, bool forceEdit, TGame*& game,
                                bool& isVisitor) const
{
    if (!FModel->OpensScoreEntry(col, row, game, forceEdit))
        return false;
    isVisitor = TGameGridModel::IsVisitorRow(row);
    return true;
}

void TGameGridFrame::PointAtPickerCell(TGridView& /*grid*/, int col, int row) const
{
    SetMouseCursorForDateTimeEdit(col, row);
}

void TGameGridFrame::ESCheck(int aCol, int aRow, bool forceEdit)
{
    FCommands->ESCheck(aCol, aRow, forceEdit);
}

// On a visitor row, the pointer goes to the bottom of the row below when that cell's bottom-left
// is inside the viewport, so it lands on the pair's lower row.
void TGameGridFrame::SetMouseCursorForDateTimeEdit(int col, int row) const
{
    if (TGameGridModel::IsVisitorRow(row) && row + 1 < FGrid->Data().RowCount() &&
        FGrid->CellRect(col, row + 1).isValid() &&
        FGrid->viewport()->rect().contains(FGrid->CellRect(col, row + 1).bottomLeft()))
        ++row;
    FGrid->PointAtCellBottom(col, row);
}

// Clears only the listed games, and only after confirmation. The grid is not refreshed here.
void TGameGridFrame::ClearAllScores()
{
    if (!GU->OkToClearGameScores())
        return;
    for (TGame* g : FGames)
        g->ClearScores();
    emit ScoresCleared();
    RankingNeedsUpdating();
}

// Selecting the partner row first and the team row second leaves both in view, with the team row
// current. partner > 0 keeps the header row out.
void TGameGridFrame::ShowTeam(TTeam* aTeam)
{
    if (!aTeam)
        return;
    const int row = FModel->RowOfTeam(aTeam);
    const int col = FModel->ColOf(gcTeam);
    if (row >= 0 && col >= 0) {
        const TSelectCellPause pause(*FGrid);
        // Both rows of the game in view, the team's row last.
        const int partner = TGameGridModel::IsVisitorRow(row) ? row + 1 : row - 1;
        if (partner > 0 && partner < FGrid->Data().RowCount())
            FGrid->SetCurrentCell(col, partner);
        FGrid->SetCurrentCell(col, row);
    }
}

// Returns false when the game is not listed. The scroll index subtracts the fixed rows: with one
// fixed row and a game on rows 5 and 6, model index 6 - 1 = 5 is scrolled to.
bool TGameGridFrame::ShowGame(TGame* aGame)
{
    const int row = FModel->RowOfGame(aGame);
    if (row < 0)
        return false;
    const int col = FModel->ColOf(gcDate);
    FGrid->SetCurrentCell(col >= 0 ? col : 0, row);
    // Both rows of the game in view.
    if (row + 1 < FGrid->Data().RowCount())
        FGrid->scrollTo(FGrid->model()->index(row + 1 - FGrid->Data().FixedRows(), 0));
    return true;
}

// Does nothing when the current row holds no game.
void TGameGridFrame::DoGameIsSelectedAction()
{
    const int row = FGrid->Row();
    TGame* game = GameAtRow(row);
    if (!game)
        return;
    GU->GameClicked(game);
    FGameAnalysisFrame->SetGame(game);
}

void TGameGridFrame::GameAnalysisEnableSetup()
{
    GameAnalysisPanel->setVisible(FDoingGameAnalysis);
    FGameAnalysisFrame->SetDoingAnaysis(FDoingGameAnalysis);
    FitGridWidth();
}

// The check box's signals are blocked, so its toggled handler does not run; the flag and the setup
// are updated here instead.
void TGameGridFrame::StopGameAnalysis()
{
    if (!FDoingGameAnalysis)
        return;
    FDoingGameAnalysis = false;
    const QSignalBlocker block(cDoGameAnalysis);
    cDoGameAnalysis->setChecked(false);
    GameAnalysisEnableSetup();
}

void TGameGridFrame::RankingNeedsUpdating()
{
    FGameAnalysisFrame->RankingNeedsUpdating();
}

void TGameGridFrame::SelectVisibleColumns()
{
    if (!SelectGridVisibleColumns(FColDefList, this))
        return;
    BuildGridColumns();
    emit ColumnsChanged();
}

// Returns true when it drew the cell, and false so that the default drawing runs.
bool TGameGridFrame::DrawCell(QPainter& painter, const QRect& rect, int col, int row, TGame& game)
{
    if (!Prefs->UseImages)
        return false;
    const int id = FModel->IdOf(col);
    // The TV logo is drawn only on the non-visitor row of a game.
    if (id == gcTV && !TGameGridModel::IsVisitorRow(row) &&
        TGameGridCommands::DrawTVLogo(game, rect.adjusted(0, 1, 0, -1), painter))
        return true;
    if (id == gcTeamGraphic) {
        TTeam* team = nullptr;
        return FModel->HasTeamAtRow(row, team) && !team->IsNull() &&
               TGameGridCommands::DrawTeamImage(team, 25, rect, painter);
    }
    if (FModel->WinnerPicture(col, row)) {
        const int size = WinnerMarkSize;
        const int x = rect.left() + (rect.width() - size) / 2;
        // The mark is centred across the cell. It sits 2 pixels above the bottom on the visitor
        // row and is centred vertically otherwise: height 25 and size 10 give top + 7.
        const int y = TGameGridModel::IsVisitorRow(row) ? rect.bottom() - size - 2
                                                        : rect.top() + (rect.height() - size) / 2;
        DrawWinnerMark(painter, x, y, id == gcWinnerRight);
        return true;
    }
    return false;
}

bool TGameGridFrame::eventFilter(QObject* watched, QEvent* event)
{
    // A width change of the row matters only while the analysis is shown.
    if (watched == FGridRow && event->type() == QEvent::Resize) {
        const auto* re = static_cast<QResizeEvent*>(event);
        if (FDoingGameAnalysis && re->oldSize().width() != re->size().width())
            FitGridWidth();
    } else if (watched == FGrid && event->type() == QEvent::Resize) {
        // A new height may need or free the vertical scroll bar.
        const auto* re = static_cast<QResizeEvent*>(event);
        if (re->oldSize().height() != re->size().height())
            FitGridWidth();
    }
    // The event always goes on to the base class, so the watched widgets still handle their
    // resizes.
    return QWidget::eventFilter(watched, event);
}

} // namespace zlv
