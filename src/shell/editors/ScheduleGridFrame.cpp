#include "shell/editors/ScheduleGridFrame.h"

#include "kpl/core/kplIniSettings.h"
#include "kpl/core/kplVCLUtils.h"
#include "kpl/ui/kplClockPop.h"
#include "kpl/ui/kplGraphics.h"
#include "kpl/ui/kplVCLUtils.h"
#include "season/Game.h"
#include "season/Preferences.h"
#include "season/Season.h"
#include "season/TV.h"
#include "season/Team.h"
#include "shell/dialogs/VisibleColumnsDialog.h"
#include "shell/editors/EditGameDialog.h"
#include "shell/editors/EditGameScoresDialog.h"
#include "shell/editors/GameDialogs.h"
#include "shell/gu/GuiUtilities.h"
#include "shell/gu/MiniImages.h"
#include "shell/gu/ZlvDM.h"
#include "shell/views/GridView.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

static void InitScheduleResources()
{
    Q_INIT_RESOURCE(schedule);
}

namespace zlv {

namespace {

struct TScheduleSettings
{
    bool HideOpenDates = false;
    bool ShowNonPrimaryDayNames = false;
};

const kpl::TIniSettings<TScheduleSettings>& Settings()
{
    using S = TScheduleSettings;
    static const auto table = kpl::TIniSettings<S>()
                                  .Bool("HideOpenDates", &S::HideOpenDates, false)
                                  .Bool("ShowNonPrimaryDayNames", &S::ShowNonPrimaryDayNames, true);
    return table;
}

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
    FModel = std::make_unique<TScheduleGridModel>(FGrid->Data(), FColDefList);
    FModel->MatchupHtml = [](const TGame& game, const TTeam* team) {
        return game.HtmlTeamVsTeam(team);
    };
    TGridData& data = FGrid->Data();
    data.ShowSelection = true;
    data.OnGetCellColor = [this](int col, int row, const TCellState&, kpl::TColor&,
                                 TGridFont& font) {
        const int before = font.Size;
        FModel->CellFont(col, row, font);
        if (font.Size != before)
            font.Size = kpl::GetScaledFontSize(font.Size);
    };
    FGrid->OnDrawCell = [this](QPainter& painter, const QRect& rect, int col, int row,
                               const TCellState&) { return DrawCell(painter, rect, col, row); };
    FGrid->OnSelectCell = [this](int col, int row) {
        TGame* game = nullptr;
        if (FModel->HasGameAtRow(row, game) && GU)
            GU->GameClicked(game);
        ESCheck(col, row, false);
    };
    FGrid->OnDblClickCell = [this](int col, int row) { CellDoubleClicked(col, row); };
    FGrid->OnClickCell = [this](int, int) {
        if (!FGrid->Data().ShowSelection) {
            FGrid->Data().ShowSelection = true;
            FGrid->viewport()->update();
        }
    };
    FGrid->OnCellHint = [this](int col, int row) {
        return GU ? GU->GetColumnDescriptionForHint(FGrid->Data(), col, row, FColDefList,
                                                    "Schedule Grid")
                  : std::string();
    };
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->viewport()->installEventFilter(this);
    FGrid->installEventFilter(this);
    InitScheduleResources();
    for (int i = 0; i < 6; ++i)
        FConfImageList[static_cast<std::size_t>(i)] =
            QPixmap(QString(":/schedule/") + PictureNames[i]);
    BuildMenu();
}

TfScheduleGridFrame::~TfScheduleGridFrame() = default;

void TfScheduleGridFrame::BuildMenu()
{
    GameGridPopupMenu = new QMenu(this);
    GameGridPopupMenu->setObjectName("GameGridPopupMenu");
    auto add = [this](QMenu* menu, const char* text, const char* name) {
        QAction* a = menu->addAction(text);
        a->setObjectName(name);
        return a;
    };
    miEdit = add(GameGridPopupMenu, "Edit...", "miEdit");
    miChangeDate = add(GameGridPopupMenu, "Change Date...", "miChangeDate");
    miChangeTime = add(GameGridPopupMenu, "Change Time...", "miChangeTime");
    miSwap = add(GameGridPopupMenu, "Swap Home && Visiting teams", "miSwap");
    GameGridPopupMenu->addSeparator();
    miClearScores = add(GameGridPopupMenu, "Clear Scores", "miClearScores");
    miClearTime = add(GameGridPopupMenu, "Clear Time", "miClearTime");
    miDeleteGame = add(GameGridPopupMenu, "Delete Game", "miDeleteGame");
    miRemoveTeam = add(GameGridPopupMenu, "Remove this team from Game", "miRemoveTeam");
    GameGridPopupMenu->addSeparator();
    miAddAway = add(GameGridPopupMenu, "Add Away game...", "miAddAway");
    miAddHome = add(GameGridPopupMenu, "Add Home game...", "miAddHome");
    miAddOfType = GameGridPopupMenu->addMenu("Add game of type");
    miAddOfType->setObjectName("miAddOfType");
    for (const char* t : {"Bowl", "Conference Championship", "Playoff"})
        miAddOfType->addAction(t);
    miHidePostSeason = add(GameGridPopupMenu, "Hide post season games", "miHidePostSeason");
    GameGridPopupMenu->addSeparator();
    miConfigureColumns = add(GameGridPopupMenu, "Configure columns...", "miConfigureColumns");
    miHideOpenDates = add(GameGridPopupMenu, "Hide open dates", "miHideOpenDates");
    miHideOpenDates->setCheckable(true);
    miHideOpenDates->setStatusTip("Do not show open dates");
    miHideDayNames = add(GameGridPopupMenu, "Hide day of week in date column", "miHideDayNames");
    miHideDayNames->setCheckable(true);
    miHideDayNames->setStatusTip("Do not display the day of the week if game is not on then "
                                 "\"normal\" game day, i.e., Sat for college, Sun for pro");
    miChangeTime->setVisible(false);
    miHidePostSeason->setVisible(false);

    connect(miEdit, &QAction::triggered, this, [this] { EditCommand(); });
    connect(miChangeDate, &QAction::triggered, this, [this] { ChangeDateCommand(); });
    connect(miAddAway, &QAction::triggered, this, [this] { AddGame(0); });
    connect(miAddHome, &QAction::triggered, this, [this] { AddGame(1); });
    // The "Add game of type" table, by menu position.
    static constexpr TGameType gt[3] = {gtBowl, gtConfChamp, gtPlayoff};
    for (int i = 0; i < 3; ++i)
        connect(miAddOfType->actions().at(i), &QAction::triggered, this,
                [this, i] { AddSpecialGameCommand(gt[i]); });

    connect(GameGridPopupMenu, &QMenu::aboutToShow, this, [this] { MenuOpening(); });
    connect(miSwap, &QAction::triggered, this, [this] { SwapCommand(); });
    connect(miClearScores, &QAction::triggered, this, [this] { ClearScoresCommand(0); });
    connect(miClearTime, &QAction::triggered, this, [this] { ClearScoresCommand(1); });
    connect(miChangeTime, &QAction::triggered, this, [this] { ChangeTimeCommand(); });
    connect(miDeleteGame, &QAction::triggered, this, [this] { DeleteGameCommand(); });
    connect(miRemoveTeam, &QAction::triggered, this, [this] { RemoveTeamCommand(); });
    connect(miConfigureColumns, &QAction::triggered, this, [this] { SelectVisibleColumns(); });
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
    TGame* game = SelectedGame();
    for (QAction* a : {miChangeDate, miClearScores, miDeleteGame, miEdit})
        a->setEnabled(game != nullptr);
    miHideOpenDates->setChecked(FModel->HideOpenDates);
    FDayNamesOffWhenOpened = !FModel->ShowDayIfNotPrimaryDay;
    miHideDayNames->setChecked(FDayNamesOffWhenOpened);
    const bool timeShown = FModel->ColOf(scTime) >= 0;
    miClearTime->setEnabled(timeShown);
    miChangeTime->setEnabled(timeShown);
}

void TfScheduleGridFrame::FormsOnCreateEvent(QWidget* aForm, QWidget* aParent)
{
    TAbstractPageBaseFrame::FormsOnCreateEvent(aForm, aParent);
    FSection = FormSection(aForm);
    FGrid->SetDefaultRowHeight(FGrid->DefaultRowHeight());
    const TScheduleSettings s = Settings().Load(*kpl::GetAppIniFile(), FSection);
    FModel->HideOpenDates = s.HideOpenDates;
    FModel->ShowDayIfNotPrimaryDay = s.ShowNonPrimaryDayNames;
    DefineColumnsForTeamSchedules(FColDefList);
    FColDefList.ReadIniSettings(kpl::AppIniFilename(), FSection, "GameGridColDef", false);
    BuildGridColumns();
}

void TfScheduleGridFrame::FormsOnDestroyEvent(QWidget* aForm)
{
    const std::string section = aForm ? FormSection(aForm) : FSection;
    FColDefList.WriteIniSettings(kpl::AppIniFilename(), section, "GameGridColDef", false);
    Settings().Save({FModel->HideOpenDates, FModel->ShowDayIfNotPrimaryDay}, *kpl::GetAppIniFile(),
                    section);
}

void TfScheduleGridFrame::OnBringInAFBSeason()
{
    FModel->ForgetTeam();
    ClearGameGrid(false);
}

void TfScheduleGridFrame::ClearGameGrid(bool leaveRows)
{
    FModel->Clear(leaveRows);
    FGrid->AutoSizeColumns(true, 3);
}

void TfScheduleGridFrame::BuildGridColumns()
{
    ClearGameGrid(true);
    zlv::BuildGridColumns(*FGrid, FColDefList);
    // The header row is a little taller than the others.
    FGrid->horizontalHeader()->setMinimumHeight(FGrid->DefaultRowHeight() + 3);
}

void TfScheduleGridFrame::SizeColumns()
{
    FGrid->AutoSizeColumns(true, 3);
    TGridData& data = FGrid->Data();
    const bool images = Prefs && Prefs->UseImages;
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
            width = std::max(width, FGrid->TextWidth(look.Text, look.Font, look.IsHtml) + pictures +
                                        2 * (3 + TGridView::CellTextInset) + 2);
        }
        data.SetColWidth(c, width);
    }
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
    auto select = std::move(FGrid->OnSelectCell);
    setUpdatesEnabled(false);
    try {
        FModel->UseImages = Prefs && Prefs->UseImages;
        FModel->Load(aTeam);
        // No highlight until the user picks a cell.
        FGrid->Data().ShowSelection = false;
        if (aTeam) {
            FGrid->SetCurrentCell(FGrid->Col() >= 0 ? FGrid->Col() : 0, 1);
            FGrid->scrollToTop();
        }
        SizeColumns();
        RowToThisGame(gotoGame);
    } catch (...) {
        FGrid->OnSelectCell = std::move(select);
        setUpdatesEnabled(true);
        throw;
    }
    FGrid->OnSelectCell = std::move(select);
    setUpdatesEnabled(true);
}

void TfScheduleGridFrame::RowToThisGame(TGame* aGame)
{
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
    QPalette p = FGrid->palette();
    p.setColor(QPalette::Base, kpl::ToQColor(color));
    FGrid->setPalette(p);
}

void TfScheduleGridFrame::ReloadKeeping(TGame* game)
{
    LoadGameGrid(Team(), game);
}

void TfScheduleGridFrame::ReloadAtRow(int row)
{
    LoadGameGrid(Team(), nullptr);
    FGrid->SetRow(FModel->RowAfterRemoval(row));
}

TGame* TfScheduleGridFrame::SelectedGame() const
{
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
    return FModel->DateOfOpenRow(FGrid->Row());
}

void TfScheduleGridFrame::UpdateDueToScoreEntry(TTeam* /*aTeam*/, int aRow)
{
    FModel->UpdateDueToScoreEntry(aRow);
    FGrid->viewport()->update();
}

void TfScheduleGridFrame::ESCheck(int aCol, int aRow, bool forceEdit)
{
    TScoreEntry entry;
    if (!FModel->ScoreEntryFor(aCol, aRow, forceEdit, entry))
        return;
    if (!EditGameScoresDialog)
        return;
    if (EditGameScoresDialog->EditScores(FGrid->ScreenCellRect(aCol, aRow), entry.IsVisitor,
                                         entry.Game))
        UpdateDueToScoreEntry(Team(), aRow);
}

void TfScheduleGridFrame::CellDoubleClicked(int col, int row)
{
    TGame* game = nullptr;
    if (row < 1 || !FModel->HasGameAtRow(row, game))
        return;
    switch (FModel->IdOf(col)) {
    case scUs:
    case scOpp:
        ESCheck(col, row, true);
        break;
    case scDate:
        ChangeDateCommand();
        break;
    case scOpponent:
        EditCommand();
        break;
    case scTime:
        ChangeTimeCommand();
        break;
    case scTV:
        if (PickTVFromList(game)) {
            FModel->RewriteRow(row);
            FGrid->AutoSizeColumn(col, true, 3);
            if (FGrid->Data().ColWidth(col) < 20)
                FGrid->Data().SetColWidth(col, 20);
            FGrid->SyncLayout();
        }
        break;
    default:
        break;
    }
}

void TfScheduleGridFrame::OpponentCtrlClicked(int col, int row)
{
    TGame* game = nullptr;
    TTeam* shown = Team();
    if (!OnTeamChange || !shown || FModel->IdOf(col) != scOpponent ||
        !FModel->HasGameAtRow(row, game))
        return;
    TTeam* opponent = game->MyOpponent(shown);
    if (!opponent)
        return;
    OnTeamChange(opponent);
    const int r = FModel->RowWithTeam(shown);
    if (r >= 0)
        FGrid->SetRow(r);
}

bool TfScheduleGridFrame::DrawCell(QPainter& painter, const QRect& rect, int col, int row)
{
    TGame* game = nullptr;
    if (row < 1 || !FModel->HasGameAtRow(row, game) || !Team())
        return false;
    const bool images = Prefs && Prefs->UseImages;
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
    if (!images)
        return false;
    if (id == scOpponentGraphic) {
        TTeam* opponent = game->MyOpponent(Team());
        return opponent && TeamMiniImages &&
               TeamMiniImages->DrawImage(opponent, 20, false, rect, painter);
    }
    if (id == scTV && game->IsOnTV() && game->TV()->HasGraphic() && GU && GU->OnDrawTVLogo)
        return GU->OnDrawTVLogo(game->TV(), 20, false, rect, painter);
    TBowlEligibleType be = beNo;
    if ((id == scIsBowlTeam || id == scBowlEligible) && FModel->BowlPicture(col, row, be)) {
        const QImage& image = TZlvDM::BEImage(static_cast<int>(be));
        painter.drawImage(rect.left() + (rect.width() - image.width()) / 2, rect.top() + 1, image);
        return true;
    }
    return false;
}

bool TfScheduleGridFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FGrid->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* me = static_cast<QMouseEvent*>(event);
            if (me->button() == Qt::RightButton) {
                int col = -1;
                int row = -1;
                FGrid->CellAt(me->position().toPoint(), col, row);
                if (col >= 0 && row >= 1)
                    FGrid->SetCurrentCell(col, row);
            }
        } else if (event->type() == QEvent::MouseButtonRelease) {
            auto* me = static_cast<QMouseEvent*>(event);
            if (me->button() == Qt::LeftButton && (me->modifiers() & Qt::ControlModifier)) {
                int col = -1;
                int row = -1;
                FGrid->CellAt(me->position().toPoint(), col, row);
                OpponentCtrlClicked(col, row);
            }
        } else if (event->type() == QEvent::ContextMenu) {
            auto* ce = static_cast<QContextMenuEvent*>(event);
            GameGridPopupMenu->popup(ce->globalPos());
            return true;
        }
    } else if (watched == FGrid && event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
            const int id = FModel->IdOf(FGrid->Col());
            if (id == scUs || id == scOpp) {
                ESCheck(FGrid->Col(), FGrid->Row(), true);
                return true;
            }
        }
    }
    return TAbstractPageBaseFrame::eventFilter(watched, event);
}

void TfScheduleGridFrame::SwapCommand()
{
    TGame* game = SelectedGame();
    if (!game)
        return;
    game->SwapHomeAndVisitor();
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
        game->SetTime(-1);
        FModel->RewriteRow(FGrid->Row());
        FGrid->viewport()->update();
    }
}

void TfScheduleGridFrame::ChangeTimeCommand()
{
    TGame* game = SelectedGame();
    const int col = FModel->ColOf(scTime);
    if (!game || col < 0)
        return;
    FGrid->PointAtCellBottom(col, FGrid->Row());
    game->SetTime(kpl::ClockPopGetTime(nullptr, 10, 30, game->GameTime()));
    FModel->RewriteRow(FGrid->Row());
    FGrid->viewport()->update();
}

void TfScheduleGridFrame::DeleteGameCommand()
{
    TGame* game = SelectedGame();
    if (!game || !FBS || !GU || !GU->OkToDeleteGame(game))
        return;
    const int row = SelectedRow();
    FBS->RemoveThisGame(game, true);
    ReloadAtRow(row);
}

void TfScheduleGridFrame::RemoveTeamCommand()
{
    TGame* game = SelectedGame();
    if (!game || !Team())
        return;
    const int row = SelectedRow();
    game->RemoveTeam(Team());
    ReloadAtRow(row);
}

void TfScheduleGridFrame::SelectVisibleColumns()
{
    if (!SelectGridVisibleColumns(FColDefList, this))
        return;
    TGame* game = SelectedGame();
    BuildGridColumns();
    LoadGameGrid(Team(), game);
}

void TfScheduleGridFrame::AddGame(int how)
{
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

void TfScheduleGridFrame::EditCommand()
{
    TGame* game = SelectedGame();
    if (game && EditGameDialog && EditGameDialog->EditGame(game, Team()))
        ReloadKeeping(game);
}

void TfScheduleGridFrame::ChangeDateCommand()
{
    TGame* game = SelectedGame();
    const int col = FModel->ColOf(scDate);
    if (!game || col < 0)
        return;
    FGrid->PointAtCellBottom(col, FGrid->Row());
    if (EditGameDate(nullptr, game, Team()))
        ReloadKeeping(game);
}

void TfScheduleGridFrame::SaveGridToText()
{
    if (!Team() || !GU || !Prefs)
        return;
    // Pictures off for the report (TV names as text); restored however the report ends.
    struct TImagesGuard
    {
        TfScheduleGridFrame* Frame;
        bool Was;
        ~TImagesGuard()
        {
            if (Was) {
                Prefs->UseImages = true;
                Frame->LoadGameGrid(Frame->Team(), nullptr);
            }
        }
    } guard{this, Prefs->UseImages};
    if (guard.Was) {
        Prefs->UseImages = false;
        LoadGameGrid(Team(), nullptr);
    }
    GU->DoGridReport(FGrid->Data(), &FColDefList, Team()->NameAndNickName(), nullptr);
}

} // namespace zlv
