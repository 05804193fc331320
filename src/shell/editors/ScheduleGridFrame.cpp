/*
 * Shows one team's schedule on a TGridView and runs the commands on it. The constructor builds
 * four things: the grid; a TScheduleGridModel that writes the rows into the grid's data; a
 * TGameGridCommands that turns clicks and keys into score entry, pickers and the game editor; and
 * the pop-up menu. The frame itself is both the grid's cell source (fonts, hints) and the
 * commands' host (the game of a row, column IDs, score entry, cell drawing). Each command that
 * changes a game either emits a signal or calls back here, and the frame then rewrites one row or
 * reloads the whole team through LoadGameGrid, keeping a game or a row current. Settings and the
 * column layout are read in FormsOnCreateEvent and written back in FormsOnDestroyEvent, under the
 * form's section.
 */
#include "shell/editors/ScheduleGridFrame.h"

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplIniSettings.h"
#include "kpl/ui/kplGraphics.h"
#include "kpl/ui/kplWindowUtils.h"
#include "season/Game.h"
#include "season/Preferences.h"
#include "season/Season.h"
#include "season/TV.h"
#include "season/Team.h"
#include "shell/dialogs/VisibleColumnsDialog.h"
#include "shell/editors/EditGameDialog.h"
#include "shell/editors/GameDialogs.h"
#include "shell/editors/GameGridCommands.h"
#include "shell/gu/GridReports.h"
#include "shell/gu/GuiUtilities.h"
#include "shell/gu/ZlvDM.h"
#include "shell/views/GridView.h"

#include <QMenu>
#include <QMetaMethod>
#include <QPainter>
#include <QVBoxLayout>

// Q_INIT_RESOURCE cannot be used inside a namespace, so it sits in this free function; it
// registers the schedule resources before the ":/schedule/" pictures are loaded.
static void InitScheduleResources()
{
    Q_INIT_RESOURCE(schedule);
}

namespace zlv {

namespace {

// The two schedule flags kept per form section; they are copied into and out of the model's
// HideOpenDates and ShowDayIfNotPrimaryDay.
struct TScheduleSettings
{
    bool HideOpenDates = false;
    bool ShowNonPrimaryDayNames = false;
};

const kpl::TIniSettings<TScheduleSettings>& ScheduleSettings()
{
    using S = TScheduleSettings;
    // Built once, on the first call, and shared by Load and Save; a missing key gives open dates
    // shown and day names shown.
    static const auto table = kpl::TIniSettings<S>()
                                  .Bool("HideOpenDates", &S::HideOpenDates, false)
                                  .Bool("ShowNonPrimaryDayNames", &S::ShowNonPrimaryDayNames, true);
    return table;
}

// Resource names of the six game pictures, in the order FConfImageList is indexed by TGamePicture,
// since picture i is loaded into slot i.
constexpr const char* PictureNames[6] = {"GGRIDD", "GGRIDC", "GGRIDB",
                                         "GGRIDP", "GGRIDI", "GGRIDPO"};

} // namespace

TfScheduleGridFrame::TfScheduleGridFrame(QWidget* parent) : TAbstractPageBaseFrame(parent)
{
    setObjectName("fScheduleGridFrame");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FGrid = new TGridView(this);
    FGrid->setObjectName("GameGrid");
    layout->addWidget(FGrid);
    // The model writes into the grid's data and reads FColDefList, which stays empty until
    // FormsOnCreateEvent defines and builds the columns.
    FModel = std::make_unique<TScheduleGridModel>(FGrid->Data(), FColDefList);
    FModel->ColoredMatchups = true;
    TGridData& data = FGrid->Data();
    data.ShowSelection = true;
    // The frame answers CellColor and CellHint for the grid; the destructor unhooks it, because
    // the grid, a child widget, is destroyed after this object's own destructor has run.
    data.SetCellSource(this);
    // Must come before BuildMenu, whose actions call FCommands, and before SetPopupMenu below.
    MakeCommands();
    // LoadGameGrid turns the highlight off after each load; the first click on a cell turns it
    // back on and repaints.
    connect(FGrid, &TGridView::CellClicked, this, [this] {
        if (!FGrid->Data().ShowSelection) {
            FGrid->Data().ShowSelection = true;
            FGrid->viewport()->update();
        }
    });
    // Cells are never edited in place; score entry, the pickers and the editor are all run by the
    // commands.
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    InitScheduleResources();
    for (int i = 0; i < 6; ++i)
        FConfImageList[static_cast<std::size_t>(i)] =
            QPixmap(QString(":/schedule/") + PictureNames[i]);
    BuildMenu();
    FCommands->SetPopupMenu(GameGridPopupMenu);
}

TfScheduleGridFrame::~TfScheduleGridFrame()
{
    FGrid->Data().SetCellSource(nullptr);
}

void TfScheduleGridFrame::CellColor(int col, int row, const TCellState&, kpl::TColor&,
                                    TGridFont& font) const
{
    // Applies the font name and size the model recorded for this cell, through ScaledCellFont; a
    // cell the model set nothing for keeps the grid's font.
    ScaledCellFont(font, [&](TGridFont& f) { FModel->CellFont(col, row, f); });
}

std::string TfScheduleGridFrame::CellHint(int col, int row) const
{
    // The hint comes from the definition of the cell's column.
    return GU->GetColumnDescriptionForHint(FGrid->Data(), col, row, FColDefList, "Schedule Grid");
}

void TfScheduleGridFrame::MakeCommands()
{
    // Owned here, not by Qt: it stops watching the grid before the grid is destroyed.
    TGameGridHost& host = *this;
    FCommands = std::make_unique<TGameGridCommands>(FGrid, host, nullptr);
    TGameGridCommands* c = FCommands.get();
    // Both score columns open score entry, the opponent column opens the game editor, and the
    // date, time and TV columns open their pickers.
    c->ColumnCommands = {{scUs, TGameCellCommand::Scores}, {scOpp, TGameCellCommand::Scores},
                         {scDate, TGameCellCommand::Date}, {scOpponent, TGameCellCommand::Edit},
                         {scTime, TGameCellCommand::Time}, {scTV, TGameCellCommand::TV}};
    // Open-date rows, the header and the footer give a null game, and then nothing is reported.
    connect(c, &TGameGridCommands::CellSelected, this, [](int, TGame* game) {
        if (game)
            GU->GameClicked(game);
    });
    connect(c, &TGameGridCommands::CtrlClicked, this,
            [this](int col, int row) { OpponentCtrlClicked(col, row); });
    // Row 0 is the header, so right clicks select from row 1 on, and they run the selection
    // commands like a left click.
    c->FirstRightClickRow = 1;
    c->RightClickSelects = true;
    // A score changes the records shown on this row and on later rows, and the footer's totals, so
    // the model rewrites from this row down.
    connect(c, &TGameGridCommands::ScoresEntered, this,
            [this](int row) { UpdateDueToScoreEntry(Team(), row); });
    // A new date can move the game to another row, so the whole grid is reloaded and the game is
    // found again.
    connect(c, &TGameGridCommands::DateChanged, this,
            [this](int, TGame* game) { ReloadKeeping(game); });
    // A time change stays on its own row; only that row is rewritten and the columns resized for
    // the new text.
    connect(c, &TGameGridCommands::TimeChanged, this, [this](int row) {
        FModel->RewriteRow(row);
        SizeColumns();
    });
    // Only the TV column is sized again, with a floor of 20 so a network's logo fits; a column
    // that autosizes to 12 is widened to 20.
    connect(c, &TGameGridCommands::TVPicked, this, [this](int col, int row) {
        FModel->RewriteRow(row);
        FGrid->AutoSizeColumn(col, true, 3);
        if (FGrid->Data().ColWidth(col) < 20)
            FGrid->Data().SetColWidth(col, 20);
        FGrid->SyncLayout();
    });
    connect(c, &TGameGridCommands::GameEdited, this, [this](TGame* game) { ReloadKeeping(game); });
    // The deleted game's row is gone after the reload, so the current row is clamped to the rows
    // that remain.
    connect(c, &TGameGridCommands::GameDeleted, this, [this](int row) { ReloadAtRow(row); });
}

TGame* TfScheduleGridFrame::GameAtRow(int row) const
{
    TGame* game = nullptr;
    // Row 0 is the header and never holds a game; open-date and footer rows hold a null game, so
    // they also give null.
    return row >= 1 && FModel->HasGameAtRow(row, game) ? game : nullptr;
}

int TfScheduleGridFrame::ColumnId(int col) const
{
    return FModel->IdOf(col);
}

int TfScheduleGridFrame::ColumnOfId(int id) const
{
    return FModel->ColOf(id);
}

// The out-parameters are set only when the model allows score entry on this cell.
bool TfScheduleGridFrame::ScoreEntry(int col, int row, bool forceEdit, TGame*& game,
                                     bool& isVisitor) const
{
    TScoreEntry entry;
    if (!FModel->ScoreEntryFor(col, row, forceEdit, entry))
        return false;
    game = entry.Game;
    isVisitor = entry.IsVisitor;
    return true;
}

void TfScheduleGridFrame::BuildMenu()
{
    // The menu is a Qt child of the frame; the actions keep object names so other code can find
    // them by name.
    GameGridPopupMenu = new QMenu(this);
    GameGridPopupMenu->setObjectName("GameGridPopupMenu");
    miEdit = kpl::AddNamedAction(GameGridPopupMenu, "Edit...", "miEdit");
    miChangeDate = kpl::AddNamedAction(GameGridPopupMenu, "Change Date...", "miChangeDate");
    miChangeTime = kpl::AddNamedAction(GameGridPopupMenu, "Change Time...", "miChangeTime");
    // A doubled ampersand shows a literal "&", because a single one marks a keyboard mnemonic in
    // Qt menu text.
    miSwap = kpl::AddNamedAction(GameGridPopupMenu, "Swap Home && Visiting teams", "miSwap");
    GameGridPopupMenu->addSeparator();
    miClearScores = kpl::AddNamedAction(GameGridPopupMenu, "Clear Scores", "miClearScores");
    miClearTime = kpl::AddNamedAction(GameGridPopupMenu, "Clear Time", "miClearTime");
    miDeleteGame = kpl::AddNamedAction(GameGridPopupMenu, "Delete Game", "miDeleteGame");
    miRemoveTeam =
        kpl::AddNamedAction(GameGridPopupMenu, "Remove this team from Game", "miRemoveTeam");
    GameGridPopupMenu->addSeparator();
    miAddAway = kpl::AddNamedAction(GameGridPopupMenu, "Add Away game...", "miAddAway");
    miAddHome = kpl::AddNamedAction(GameGridPopupMenu, "Add Home game...", "miAddHome");
    miAddOfType = GameGridPopupMenu->addMenu("Add game of type");
    miAddOfType->setObjectName("miAddOfType");
    for (const char* t : {"Bowl", "Conference Championship", "Playoff"})
        miAddOfType->addAction(t);
    miHidePostSeason =
        kpl::AddNamedAction(GameGridPopupMenu, "Hide post season games", "miHidePostSeason");
    GameGridPopupMenu->addSeparator();
    miConfigureColumns =
        kpl::AddNamedAction(GameGridPopupMenu, "Configure columns...", "miConfigureColumns");
    miHideOpenDates = kpl::AddNamedAction(GameGridPopupMenu, "Hide open dates", "miHideOpenDates");
    miHideOpenDates->setCheckable(true);
    miHideOpenDates->setStatusTip("Do not show open dates");
    miHideDayNames =
        kpl::AddNamedAction(GameGridPopupMenu, "Hide day of week in date column", "miHideDayNames");
    miHideDayNames->setCheckable(true);
    miHideDayNames->setStatusTip("Do not display the day of the week if game is not on then "
                                 "\"normal\" game day, i.e., Sat for college, Sun for pro");
    // Change Time and the post-season item start hidden; MenuOpening still sets whether Change
    // Time is enabled.
    miChangeTime->setVisible(false);
    miHidePostSeason->setVisible(false);

    connect(miEdit, &QAction::triggered, this,
            [this] { FCommands->EditGame(FCommands->SelectedGame()); });
    connect(miChangeDate, &QAction::triggered, this, [this] { FCommands->ChangeDate(); });
    connect(miAddAway, &QAction::triggered, this, [this] { AddGame(0); });
    connect(miAddHome, &QAction::triggered, this, [this] { AddGame(1); });
    // The "Add game of type" table, by menu position.
    static constexpr TGameType gt[3] = {gtBowl, gtConfChamp, gtPlayoff};
    // The submenu's actions are the three added above, in the same order, so action i adds a game
    // of type gt[i].
    for (int i = 0; i < 3; ++i)
        connect(miAddOfType->actions().at(i), &QAction::triggered, this,
                [this, i] { AddSpecialGameCommand(gt[i]); });

    // Runs before each showing, so the enabled and checked states match the current row and the
    // model at that moment.
    connect(GameGridPopupMenu, &QMenu::aboutToShow, this, [this] { MenuOpening(); });
    connect(miSwap, &QAction::triggered, this, [this] { SwapCommand(); });
    // Tag 0 clears the scores; tag 1, below, clears the time.
    connect(miClearScores, &QAction::triggered, this, [this] { ClearScoresCommand(0); });
    connect(miClearTime, &QAction::triggered, this, [this] { ClearScoresCommand(1); });
    connect(miChangeTime, &QAction::triggered, this, [this] { FCommands->ChangeTime(); });
    connect(miDeleteGame, &QAction::triggered, this, [this] { FCommands->DeleteGame(); });
    connect(miRemoveTeam, &QAction::triggered, this, [this] { RemoveTeamCommand(); });
    connect(miConfigureColumns, &QAction::triggered, this, [this] { SelectVisibleColumns(); });
    // Qt has already toggled the check mark that MenuOpening set, so checked is the new value.
    connect(miHideOpenDates, &QAction::triggered, this, [this](bool checked) {
        FModel->HideOpenDates = checked;
        ReloadKeeping(SelectedGame());
    });
    connect(miHideDayNames, &QAction::triggered, this, [this] {
        // Each click flips the setting (the check mark is the state when the menu opened).
        FModel->ShowDayIfNotPrimaryDay = FDayNamesOffWhenOpened;
        ReloadKeeping(SelectedGame());
    });
}

void TfScheduleGridFrame::MenuOpening()
{
    // The header, footer and open-date rows give no game, so the game commands are disabled there.
    TGame* game = SelectedGame();
    for (QAction* a : {miChangeDate, miClearScores, miDeleteGame, miEdit})
        a->setEnabled(game != nullptr);
    miHideOpenDates->setChecked(FModel->HideOpenDates);
    // Remembered so that a click on the item, which fires after this, sets the opposite of the
    // state the menu opened with.
    FDayNamesOffWhenOpened = !FModel->ShowDayIfNotPrimaryDay;
    miHideDayNames->setChecked(FDayNamesOffWhenOpened);
    // Both time commands need the time column; ColOf returns -1 when the column is not shown.
    const bool timeShown = FModel->ColOf(scTime) >= 0;
    miClearTime->setEnabled(timeShown);
    miChangeTime->setEnabled(timeShown);
}

void TfScheduleGridFrame::FormsOnCreateEvent(QWidget* aForm, QWidget* aParent)
{
    // The base class runs first. Then come the settings and the column definitions, the ini's
    // column overrides, and only after those the grid columns built from the list.
    TAbstractPageBaseFrame::FormsOnCreateEvent(aForm, aParent);
    FSection = FormSection(aForm);
    FGrid->SetDefaultRowHeight(FGrid->DefaultRowHeight());
    const TScheduleSettings s = ScheduleSettings().Load(*kpl::GetAppIniFile(), FSection);
    FModel->HideOpenDates = s.HideOpenDates;
    FModel->ShowDayIfNotPrimaryDay = s.ShowNonPrimaryDayNames;
    DefineColumnsForTeamSchedules(FColDefList);
    FColDefList.ReadIniSettings(kpl::AppIniFilename(), FSection, "GameGridColDef", false);
    BuildGridColumns();
}

void TfScheduleGridFrame::FormsOnDestroyEvent(QWidget* aForm)
{
    // Without a form, the section remembered at creation is used.
    const std::string section = aForm ? FormSection(aForm) : FSection;
    FColDefList.WriteIniSettings(kpl::AppIniFilename(), section, "GameGridColDef", false);
    ScheduleSettings().Save({FModel->HideOpenDates, FModel->ShowDayIfNotPrimaryDay},
                            *kpl::GetAppIniFile(), section);
}

void TfScheduleGridFrame::OnBringInAFBSeason()
{
    // The model drops its team first; the grid then keeps only its header and footer rows.
    FModel->ForgetTeam();
    ClearGameGrid(false);
}

void TfScheduleGridFrame::OnSeasonGoingAway(TFBSeason& /*season*/)
{
    OnBringInAFBSeason();
}

void TfScheduleGridFrame::ClearGameGrid(bool leaveRows)
{
    // With leaveRows the row count stays and only the cells are emptied; otherwise the grid
    // shrinks to two rows.
    FModel->Clear(leaveRows);
    FGrid->AutoSizeColumns(true, 3);
}

void TfScheduleGridFrame::BuildGridColumns()
{
    // The cells are emptied before the columns are rebuilt from FColDefList.
    ClearGameGrid(true);
    zlv::BuildGridColumns(*FGrid, FColDefList);
    // The header row is a little taller than the others.
    FGrid->horizontalHeader()->setMinimumHeight(FGrid->DefaultRowHeight() + 3);
}

void TfScheduleGridFrame::SizeColumns()
{
    // Text widths come first; the fixed widths and the picture room below then override them.
    FGrid->AutoSizeColumns(true, 3);
    TGridData& data = FGrid->Data();
    const bool images = Prefs->UseImages;
    if (const int c = FModel->ColOf(scOpponentGraphic); c >= 0)
        data.SetColWidth(c, images ? 20 : 2);
    if (const int c = FModel->ColOf(scTV); c >= 0 && images && data.ColWidth(c) < 20)
        data.SetColWidth(c, 20);
    // An opponent's pictures sit right of its name: the column makes room for both.
    if (const int c = FModel->ColOf(scOpponent); c >= 0) {
        int width = data.ColWidth(c);
        for (int r = 1; r < data.RowCount(); ++r) {
            int pictures = 0;
            for (TGamePicture p : FModel->OpponentPictures(r))
                pictures += FConfImageList[static_cast<std::size_t>(p)].width() + 1;
            if (pictures == 0)
                continue;
            const TCellLook look = data.Look(c, r, {});
            // The widest row wins: the text, the pictures and the insets on both sides, plus 2.
            width = std::max(width, FGrid->TextWidth(look.Text, look.Font, look.IsHtml) + pictures +
                                        2 * (3 + TGridView::CellTextInset) + 2);
        }
        data.SetColWidth(c, width);
    }
    // An independent team shows no conference columns: each column its definition marks as not for
    // independents is narrowed to 2.
    if (Team() && Team()->IsIndependent())
        for (int c = 0; c < data.ColCount(); ++c) {
            const TColDef* def = FColDefList.GetColDefWithIdx(data.Column(c).Tag);
            if (def && def->NotForIndpendant())
                data.SetColWidth(c, 2);
        }
    FGrid->SyncLayout();
}

void TfScheduleGridFrame::LoadGameGrid(TTeam* aTeam, TGame* gotoGame)
{
    // Updates back on, and the selection commands, however the load ends.
    struct TUpdatesBack
    {
        QWidget* Widget;
        ~TUpdatesBack() { Widget->setUpdatesEnabled(true); }
    } updatesBack{this};
    // While the pause lives, SetCurrentCell below does not emit CellSelected or open score entry.
    const TSelectCellPause pause(*FGrid);
    // Painting is off during the load and is turned back on once, by updatesBack, when the
    // function returns.
    setUpdatesEnabled(false);
    FModel->UseImages = Prefs->UseImages;
    FModel->Load(aTeam);
    // No highlight until the user picks a cell.
    FGrid->Data().ShowSelection = false;
    if (aTeam) {
        // The current column stays (column 0 if none) and row 1, the first schedule row, becomes
        // current.
        FGrid->SetCurrentCell(FGrid->Col() >= 0 ? FGrid->Col() : 0, 1);
        FGrid->scrollToTop();
    }
    SizeColumns();
    // A requested game then overrides that row, when the game is in the grid.
    RowToThisGame(gotoGame);
}

void TfScheduleGridFrame::RowToThisGame(TGame* aGame)
{
    // Games are found in the opponent column, which also becomes current; without that column, or
    // without a game, nothing moves and focus stays.
    const int col = FModel->ColOf(scOpponent);
    if (!aGame || col < 0)
        return;
    const int row = FModel->RowOfGame(aGame);
    if (row >= 0)
        FGrid->SetCurrentCell(col, row);
    FGrid->setFocus();
}

void TfScheduleGridFrame::SetGridBackground(unsigned color)
{
    FGrid->SetBackgroundColor(color);
}

void TfScheduleGridFrame::ReloadKeeping(TGame* game)
{
    LoadGameGrid(Team(), game);
}

void TfScheduleGridFrame::ReloadAtRow(int row)
{
    // Example: with 12 game rows, deleting the last one leaves 11, and row 12 is clamped to 11;
    // with no game rows left, row 1.
    LoadGameGrid(Team(), nullptr);
    FGrid->SetRow(FModel->RowAfterRemoval(row));
}

TGame* TfScheduleGridFrame::SelectedGame() const
{
    // Null on the header, footer and open-date rows.
    TGame* game = nullptr;
    FModel->HasGameAtRow(FGrid->Row(), game);
    return game;
}

int TfScheduleGridFrame::SelectedRow() const
{
    return FGrid->Row();
}

double TfScheduleGridFrame::GetDateOfGameToAdd() const
{
    // -1 unless the current row is an open date; for an open date, the add-game dialog is offered
    // that date.
    return FModel->DateOfOpenRow(FGrid->Row());
}

void TfScheduleGridFrame::UpdateDueToScoreEntry(TTeam* /*aTeam*/, int aRow)
{
    // aTeam is not used; the model rewrites rows of its own team.
    FModel->UpdateDueToScoreEntry(aRow);
    // The new records may be wider; the status bar shows the new result.
    SizeColumns();
    FGrid->viewport()->update();
    TGame* game = nullptr;
    // The game is reported again so its new result is shown.
    if (FModel->HasGameAtRow(aRow, game) && game)
        GU->GameClicked(game);
}

void TfScheduleGridFrame::ESCheck(int aCol, int aRow, bool forceEdit)
{
    FCommands->ESCheck(aCol, aRow, forceEdit);
}

void TfScheduleGridFrame::OpponentCtrlClicked(int col, int row)
{
    TGame* game = nullptr;
    TTeam* shown = Team();
    // Acts only while something is connected to TeamChange, a team is shown, and the click is on
    // an opponent cell that has a game.
    if (!isSignalConnected(QMetaMethod::fromSignal(&TfScheduleGridFrame::TeamChange)) || !shown ||
        FModel->IdOf(col) != scOpponent || !FModel->HasGameAtRow(row, game))
        return;
    TTeam* opponent = game->MyOpponent(shown);
    if (!opponent)
        return;
    // A listener may reload the grid with the opponent's schedule; the row of a game with the
    // previously shown team then becomes current, if there is one.
    emit TeamChange(opponent);
    const int r = FModel->RowWithTeam(shown);
    if (r >= 0)
        FGrid->SetRow(r);
}

bool TfScheduleGridFrame::DrawCell(QPainter& painter, const QRect& rect, int col, int row,
                                   TGame& game)
{
    // Without a team the grid draws every cell itself.
    if (!Team())
        return false;
    const bool images = Prefs->UseImages;
    const int id = FModel->IdOf(col);
    if (id == scOpponent) {
        // The grid draws the text; the pictures go over its bottom right corner.
        int right = rect.right() - 1;
        const auto look = FGrid->Data().Look(col, row, {});
        (void)look;
        for (TGamePicture p : FModel->OpponentPictures(row)) {
            const QPixmap& pm = FConfImageList[static_cast<std::size_t>(p)];
            if (pm.isNull())
                continue;
            right -= pm.width();
            painter.drawPixmap(right, rect.bottom() - 2 - pm.height(), pm);
            right -= 1;
        }
        return false;
    }
    // With images off, the TV cell already holds the network's name as text, and the logo columns
    // stay empty.
    if (!images)
        return false;
    if (id == scOpponentGraphic)
        return TGameGridCommands::DrawTeamImage(game.MyOpponent(Team()), 20, rect, painter);
    if (id == scTV)
        return TGameGridCommands::DrawTVLogo(game, rect, painter);
    TBowlEligibleType be = beNo;
    // The model chooses the picture; it is centred across the cell, 1 pixel below the top.
    if ((id == scIsBowlTeam || id == scBowlEligible) && FModel->BowlPicture(col, row, be)) {
        const QImage& image = TZlvDM::BEImage(static_cast<int>(be));
        painter.drawImage(rect.left() + (rect.width() - image.width()) / 2, rect.top() + 1, image);
        return true;
    }
    return false;
}

void TfScheduleGridFrame::SwapCommand()
{
    TGame* game = SelectedGame();
    if (!game)
        return;
    game->SwapHomeAndVisitor();
    // Home and visitor change the scores and the matchup shown, so the grid is reloaded, keeping
    // the game.
    ReloadKeeping(game);
}

void TfScheduleGridFrame::ClearScoresCommand(int tag)
{
    TGame* game = SelectedGame();
    if (!game)
        return;
    if (tag == 0) {
        game->ClearScores();
        ReloadKeeping(game);
    } else {
        // Clearing the time changes only this row, so the row is rewritten instead of reloading
        // the grid.
        game->SetTime(-1);
        FModel->RewriteRow(FGrid->Row());
        FGrid->viewport()->update();
    }
}

void TfScheduleGridFrame::RemoveTeamCommand()
{
    TGame* game = SelectedGame();
    if (!game || !Team())
        return;
    // Taken before the removal, because the game leaves this schedule and ReloadAtRow clamps the
    // old row.
    const int row = SelectedRow();
    game->RemoveTeam(Team());
    ReloadAtRow(row);
}

void TfScheduleGridFrame::SelectVisibleColumns()
{
    // A cancelled dialog changes nothing.
    if (!SelectGridVisibleColumns(FColDefList, this))
        return;
    // Read before the rebuild, which empties the grid's cells.
    TGame* game = SelectedGame();
    BuildGridColumns();
    LoadGameGrid(Team(), game);
}

void TfScheduleGridFrame::AddGame(int how)
{
    // how is 0 for an away game and 1 for a home game; the date offered is the current open date,
    // or -1.
    if (!Team() || !EditGameDialog)
        return;
    TGame* game = nullptr;
    if (EditGameDialog->AddGame(Team(), how, gtRegular, GetDateOfGameToAdd(), game))
        LoadGameGrid(Team(), game);
}

void TfScheduleGridFrame::AddSpecialGameCommand(TGameType type)
{
    if (!Team())
        return;
    TGame* game = nullptr;
    if (AddSpecialGame(Team(), type, game))
        LoadGameGrid(Team(), game);
}

void TfScheduleGridFrame::SaveGridToText()
{
    if (!Team())
        return;
    {
        // The report is made while the guard lives, and the guard is given a reload of the grid;
        // the preview runs after the guard's scope ends.
        const TPicturesOffForReport picturesOff([this] { LoadGameGrid(Team(), nullptr); });
        GU->DoGridReport(FGrid->Data(), &FColDefList, Team()->NameAndNickName(), nullptr, false);
    }
    GU->PreviewGridReport(Team()->NameAndNickName());
}

} // namespace zlv
