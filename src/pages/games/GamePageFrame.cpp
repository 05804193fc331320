#include "pages/games/GamePageFrame.h"

#include "kpl/core/kplDate.h"
#include "kpl/core/kplIniSettings.h"
#include "kpl/core/kplVCLUtils.h"
#include "kpl/ui/kplCal.h"
#include "kpl/ui/kplGraphics.h"
#include "kpl/ui/kplListBox.h"
#include "kpl/ui/kplVCLUtils.h"
#include "pages/games/GameAnalysisFrame.h"
#include "pages/games/WinnerMark.h"
#include "season/Conference.h"
#include "season/Game.h"
#include "season/Preferences.h"
#include "season/Season.h"
#include "season/TV.h"
#include "season/Team.h"
#include "season/TrackTeam.h"
#include "shell/dialogs/VisibleColumnsDialog.h"
#include "shell/editors/EditGameDialog.h"
#include "shell/editors/GameDialogs.h"
#include "shell/editors/GameGridCommands.h"
#include "shell/gu/GuiUtilities.h"
#include "shell/gu/ZlvDM.h"
#include "shell/views/FBDatePicker.h"
#include "shell/views/GridView.h"
#include "shell/views/PageControls.h"

#include <QActionGroup>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>
#include <tuple>

namespace zlv {

namespace {

constexpr const char* Section = "GamesPage";

struct TGamesPageSettings
{
    int GameTypes = 0;
    int GameDates = 0;
    int GameSort = 0;
    int RankingSortType = 0;
    int ScoreSort = 0;
    int WinLossSort = 0;
    std::string TVid;
};

// A list index past its list is read as the first.
const kpl::TIniSettings<TGamesPageSettings>& Settings()
{
    using S = TGamesPageSettings;
    constexpr auto first = kpl::TOutside::Default;
    static const auto table = kpl::TIniSettings<S>()
                                  .Int("GameTypes", &S::GameTypes, 0, 0, 6, first)
                                  .Int("GameDates", &S::GameDates, 0, 0, 2, first)
                                  .Int("GameSort", &S::GameSort, 0, 0, 4, first)
                                  .Int("RankingSortType", &S::RankingSortType, 0, 0, 3, first)
                                  .Int("ScoreSort", &S::ScoreSort, 0, 0, 2, first)
                                  .Int("WinLossSort", &S::WinLossSort, 0, 0, 3, first)
                                  .Text("TVid", &S::TVid, "");
    return table;
}
constexpr const char* ColDefIdent = "GamesGridColDef";

QGroupBox* RadioGroup(QWidget* parent, const char* title, const char* name,
                      const std::vector<std::string>& items, QButtonGroup*& group)
{
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(name);
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(6, 2, 6, 2);
    v->setSpacing(0);
    group = new QButtonGroup(box);
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(QString::fromStdString(items[i]), box);
        group->addButton(b, static_cast<int>(i));
        v->addWidget(b);
    }
    // The buttons stay together at the top when the box is taller than they are.
    v->addStretch(1);
    return box;
}

void SetRadioNoEvent(QButtonGroup* group, int id)
{
    const QSignalBlocker block(group);
    if (QAbstractButton* b = group->button(id))
        b->setChecked(true);
}

void SetComboNoEvent(QComboBox* box, int index)
{
    const QSignalBlocker block(box);
    box->setCurrentIndex(index);
}

int ClampIndex(int value, int count)
{
    return value >= 0 && value < count ? value : 0;
}

} // namespace

TGamePageFrame::TGamePageFrame(QWidget* parent) : TLevelTabPageFrame(parent)
{
    setObjectName("TGamePageFrame");
    QWidget* right = nullptr;
    std::tie(CriteriaPanel, right) = MakePageHalves(this, "CriteriaPanel", "GridPanel");
    BuildCriteria(CriteriaPanel);
    BuildRight(right);
    BuildMenus();
}

TGamePageFrame::~TGamePageFrame() = default;

void TGamePageFrame::BuildCriteria(QWidget* panel)
{
    // The level tabs on the panel (which widens to show them all); the other controls scroll
    // below them when the window is lower than they are, so the grid and its count stay in the
    // window.
    auto* outer = new QVBoxLayout(panel);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(3);
    outer->addWidget(MakeLevelTabBar(panel));
    auto* scroller = new QScrollArea(panel);
    scroller->setObjectName("CriteriaScroller");
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setFocusPolicy(Qt::NoFocus);
    outer->addWidget(scroller);
    CriteriaControls = new QWidget(scroller);
    CriteriaControls->setObjectName("CriteriaControls");
    scroller->setWidget(CriteriaControls);
    QWidget* host = CriteriaControls;
    auto* v = new QVBoxLayout(host);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(3);

    auto* confRow = new QWidget(host);
    auto* ch = new QHBoxLayout(confRow);
    ch->setContentsMargins(0, 0, 0, 0);
    AttachConferenceList(new kpl::TkplListBox(confRow), true);
    ConferenceListBox->setObjectName("ConferenceListBox");
    ConferenceListBox->SetItemHeight(19);
    SetHint(ConferenceListBox, "Select a conference to see its games|Conference List");
    ConferenceListBox->setFixedHeight(150);
    ch->addWidget(ConferenceListBox, 1);
    v->addWidget(confRow);
    ConfImagePanel = new QWidget(host);
    ConfImagePanel->setObjectName("ConfImagePanel");
    auto* ih = new QHBoxLayout(ConfImagePanel);
    ih->setContentsMargins(0, 0, 0, 0);
    cConfImage = new QLabel(ConfImagePanel);
    cConfImage->setObjectName("cConfImage");
    cConfImage->setFixedSize(100, 100);
    cConfImage->setAlignment(Qt::AlignCenter);
    ih->addWidget(cConfImage);
    v->addWidget(ConfImagePanel);
    ConfImagePanel->setVisible(false);

    gpDate = new TFBDatePickerFrame(host);
    gpDate->setObjectName("gpDate");
    v->addWidget(gpDate);

    auto combo = [host, v](const char* name, const std::vector<std::string>& items) {
        auto* c = new QComboBox(host);
        c->setObjectName(name);
        for (const std::string& s : items)
            c->addItem(QString::fromStdString(s));
        v->addWidget(c);
        return c;
    };
    cGameDates = combo("cGameDates", {GameDatesText[0], GameDatesText[1], GameDatesText[2]});
    cGameTypes = combo("cGameTypes", GameTypeItems());
    cTV = combo("cTV", {});
    cTV->setMaxVisibleItems(16);
    SetHint(cTV, "TV Schedules");

    SortRadioGroup = RadioGroup(host, "Sort", "SortRadioGroup",
                                {"Alphabetical", "Ranking", "Best matchup", "Best matchup", "Date"},
                                SortButtons);
    v->addWidget(SortRadioGroup);
    auto* row = new QWidget(host);
    auto* rh = new QHBoxLayout(row);
    rh->setContentsMargins(0, 0, 0, 0);
    RankingRadioGroup = RadioGroup(row, "Ranking", "RankingRadioGroup", {}, RankingButtons);
    WinLossRadioGroup =
        RadioGroup(row, "Win-Loss", "WinLossRadioGroup",
                   {"Win-Loss", "Away|Home", "Hot Streak", "Conf WL"}, WinLossButtons);
    rh->addWidget(RankingRadioGroup);
    rh->addWidget(WinLossRadioGroup);
    v->addWidget(row);
    cGameDisplay =
        combo("cGameDisplay", {GameDisplayText[0], GameDisplayText[1], GameDisplayText[2]});

    auto* buttons = new QWidget(host);
    auto* bh = new QHBoxLayout(buttons);
    bh->setContentsMargins(0, 0, 0, 0);
    bh->setSpacing(2);
    cReset = new QToolButton(buttons);
    cReset->setObjectName("cReset");
    cReset->setText("Reset");
    SetHint(cReset, "Reset|Reset to regular games, game week, etc.");
    bh->addWidget(cReset);
    struct TViewAllDef
    {
        const char* Caption;
        int Tag;
        const char* Hint;
    };
    static constexpr TViewAllDef viewAll[] = {{"CC", 2, "Show all conference championships"},
                                              {"BG", 3, "Show all bowl games"},
                                              {"PO", 4, "Show all playoff games"},
                                              {"PS", 6, "Show all post-season games"}};
    for (const TViewAllDef& d : viewAll) {
        auto* b = new QToolButton(buttons);
        b->setText(d.Caption);
        b->setObjectName(QString("ViewAll") + d.Caption);
        SetHint(b, d.Hint);
        bh->addWidget(b);
        const int tag = d.Tag;
        connect(b, &QToolButton::clicked, this, [this, tag] { ViewAll(tag); });
    }
    bh->addStretch(1);
    v->addWidget(buttons);
    v->addStretch(1);

    if (GU)
        GU->AttachListBox(ConferenceListBox);
    gpDate->SetOnDateChanged([this](double) {
        if (cGameDates->currentIndex() != gdAllGameDates)
            GenerateGameList();
    });
    for (QComboBox* c : {cGameDates, cGameTypes, cTV})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { GenerateGameList(); });
    connect(cGameDisplay, &QComboBox::currentIndexChanged, this, [this](int i) {
        FScoreSort = i;
        GenerateGameList();
    });
    connect(SortButtons, &QButtonGroup::idClicked, this, [this](int id) {
        FSortType = id;
        GenerateGameList();
    });
    connect(RankingButtons, &QButtonGroup::idClicked, this, [this](int id) {
        FRankingDisplayType = RankingButtons->button(id)->property("Type").toInt();
        SyncSortAndControls();
        GenerateGameList();
    });
    connect(WinLossButtons, &QButtonGroup::idClicked, this, [this](int id) {
        FWinLossSortType = id;
        SyncSortAndControls();
        GenerateGameList();
    });
    connect(cReset, &QToolButton::clicked, this, [this] { Reset(); });
}

void TGamePageFrame::BuildRight(QWidget* host)
{
    auto* v = new QVBoxLayout(host);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    auto* options = new QWidget(host);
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
    v->addWidget(options);
    auto* gridRow = new QWidget(host);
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
    FGameAnalysisFrame->OnWidthChanged = [this] {
        if (FDoingGameAnalysis)
            FitGridWidth();
    };
    FGridRow = gridRow;
    gridRow->installEventFilter(this);
    v->addWidget(gridRow, 1);
    cGameCount = new QLabel("0 games", host);
    cGameCount->setObjectName("cGameCount");
    v->addWidget(cGameCount);

    FModel = std::make_unique<TGameGridModel>(FGrid->Data(), FColDefList);
    TGridData& data = FGrid->Data();
    data.ShowSelection = true;
    data.OnGetCellColor = [this](int col, int row, const TCellState&, kpl::TColor&,
                                 TGridFont& font) {
        const int before = font.Size;
        FModel->CellFont(col, row, font);
        if (font.Size != before)
            font.Size = kpl::GetScaledFontSize(font.Size);
    };
    data.OnGetCellBorder = [this](int col, int row, TBorderPen& pen, int& borders) {
        borders |= FModel->CellBorders(col, row);
        TTeam* team = nullptr;
        if (GU && TrackTeam && TrackTeam->IsActive() && FModel->IdOf(col) == gcTeam &&
            FModel->HasTeamAtRow(row, team) && team == TrackTeam->Team())
            GU->GridGetCellBorderForTrackedTeam(team, pen, borders);
    };
    data.OnGetAlignment = [this](int, int row, TAlignment&, TVAlignment& vAlign) {
        if (row > 0)
            vAlign = FModel->RowAlignment(row);
    };
    data.OnCanEditCell = [](int, int) { return false; };
    MakeCommands();
    FGrid->OnClickCell = [this](int col, int row) {
        TTeam* team = nullptr;
        if (FModel->HasTeamAtRow(row, team)) {
            if (GU)
                GU->TeamClicked(team);
            if (TrackTeam)
                TrackTeam->SetTeam(team);
            // Finding the newly tracked team moves to its team cell: the clicked cell stays
            // current, so that Enter on a score cell opens the score editor.
            if (FGrid->Col() != col || FGrid->Row() != row) {
                const TSelectCellPause pause(*FGrid);
                FGrid->SetCurrentCell(col, row);
            }
        }
        DoGameIsSelectedAction();
    };
    FGrid->OnCellHint = [this](int col, int row) {
        return GU ? GU->GetColumnDescriptionForHint(FGrid->Data(), col, row, FColDefList,
                                                    "Game Grid")
                  : std::string();
    };
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The grid's height decides its vertical scroll bar.
    FGrid->installEventFilter(this);
    connect(cConfigureColumns, &QToolButton::clicked, this, [this] { SelectVisibleColumns(); });
    connect(cReport, &QToolButton::clicked, this, [this] { Report(); });
    cReport->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cReport, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        if (ZlvDM && ZlvDM->ReportTypePopupMenu)
            ZlvDM->ReportTypePopupMenu->popup(cReport->mapToGlobal(p));
    });
    connect(cAddGame, &QToolButton::clicked, this, [this] { AddANewGame(); });
    connect(cDoGameAnalysis, &QCheckBox::toggled, this, [this](bool checked) {
        FDoingGameAnalysis = checked;
        GameAnalysisEnableSetup();
        DoGameIsSelectedAction();
    });
}

void TGamePageFrame::MakeCommands()
{
    FCommands = new TGameGridCommands(FGrid, this);
    TGameGridCommands& c = *FCommands;
    c.GameAtRow = [this](int row) { return GameAtRow(row); };
    c.ColumnId = [this](int col) { return FModel->IdOf(col); };
    c.ColumnOfId = [this](int id) { return FModel->ColOf(id); };
    c.ColumnCommands = {{gcScore, TGameCellCommand::Scores},
                        {gcDate, TGameCellCommand::Date},
                        {gcTime, TGameCellCommand::Time},
                        {gcTV, TGameCellCommand::TV},
                        {gcTeam, TGameCellCommand::Edit}};
    c.ScoreEntry = [this](int col, int row, bool forceEdit, TGame*& game, bool& isVisitor) {
        if (!FModel->OpensScoreEntry(col, row, game, forceEdit))
            return false;
        isVisitor = TGameGridModel::IsVisitorRow(row);
        return true;
    };
    c.PointAtPickerCell = [this](int col, int row) { SetMouseCursorForDateTimeEdit(col, row); };
    c.DrawGameCell = [this](QPainter& painter, const QRect& rect, int col, int row, TGame& game) {
        return DrawCell(painter, rect, col, row, game);
    };
    c.OnCellSelected = [this](int, TGame* game) { FGameAnalysisFrame->SetGame(game); };
    c.OnScoresEntered = [this](int row) { RefreshSingleGame(row, false); };
    c.OnDateChanged = [this](int row, TGame*) {
        RefreshSingleGame(row, false);
        RefreshCalPanel(true);
    };
    c.OnTimeChanged = [this](int row) { RefreshSingleGame(row, false); };
    c.OnTVPicked = [this](int, int row) { RefreshSingleGame(row, true); };
    c.OnGameEdited = [this](TGame* game) { GameWasEdited(game); };
    c.OnGameDeleted = [this](int row) {
        GenerateGameList();
        RankingNeedsUpdating();
        if (!FGameList.empty()) {
            const int last = FGrid->Data().RowCount() - 1;
            FGrid->SetRow(std::min(row, last));
            DoGameIsSelectedAction();
        }
    };
}

void TGamePageFrame::BuildMenus()
{
    GameGridPopupMenu = new QMenu(this);
    GameGridPopupMenu->setObjectName("GameGridPopupMenu");
    auto add = [](QMenu* menu, const char* text, const char* name) {
        QAction* a = menu->addAction(text);
        a->setObjectName(name);
        return a;
    };
    QMenu* m = GameGridPopupMenu;
    miEditGame = add(m, "&Edit Game...", "miEditGame");
    miEditScores = add(m, "Edit &scores...", "miEditScores");
    miChangeDate = add(m, "Change &date...", "miChangeDate");
    miChangeTime = add(m, "Change &time...", "miChangeTime");
    miSwap = add(m, "S&wap Home && Visiting teams", "miSwap");
    m->addSeparator();
    miClearScores = add(m, "Clear scores", "miClearScores");
    miClearTime = add(m, "Clear time", "miClearTime");
    miDeleteGame = add(m, "Delete game", "miDeleteGame");
    m->addSeparator();
    miClearAllScores = add(m, "Clear all scores...", "miClearAllScores");
    miClearAllScores->setStatusTip("Remove the scores of all games currently being displayed");
    m->addSeparator();
    miAddGame = add(m, "Add game...", "miAddGame");
    m->addSeparator();
    miConfigureColumns = add(m, "Configure columns...", "miConfigureColumns");
    m->addSeparator();
    auto* group = new QActionGroup(m);
    const char* display[3] = {"Leave as sorted (take no action)",
                              "Move games needings scores to the top", "Hide games with scores"};
    for (int i = 0; i < 3; ++i) {
        miScoreDisplay[i] = add(m, display[i], ("miScoreDisplay" + std::to_string(i)).c_str());
        miScoreDisplay[i]->setCheckable(true);
        group->addAction(miScoreDisplay[i]);
        connect(miScoreDisplay[i], &QAction::triggered, this, [this, i] {
            FScoreSort = i;
            SetComboNoEvent(cGameDisplay, i);
            GenerateGameList();
        });
    }
    connect(m, &QMenu::aboutToShow, this, [this] {
        const bool timeShown = FModel->ColOf(gcTime) >= 0;
        miChangeTime->setEnabled(timeShown);
        miClearTime->setEnabled(timeShown);
        miScoreDisplay[ClampIndex(FScoreSort, 3)]->setChecked(true);
    });
    connect(miEditGame, &QAction::triggered, this,
            [this] { FCommands->EditGame(FCommands->SelectedGame()); });
    connect(miEditScores, &QAction::triggered, this, [this] {
        const int c = FModel->ColOf(gcScore);
        if (c < 0)
            return;
        FGrid->SetCurrentCell(c, FGrid->Row());
        FCommands->ESCheck(c, FGrid->Row(), true);
    });
    connect(miChangeDate, &QAction::triggered, this, [this] { FCommands->ChangeDate(); });
    connect(miChangeTime, &QAction::triggered, this, [this] { FCommands->ChangeTime(); });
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
    connect(miClearTime, &QAction::triggered, this, [this] {
        TGame* game = GameAtRow(FGrid->Row());
        if (game && FModel->ColOf(gcTime) >= 0) {
            game->SetTime(-1);
            RefreshSingleGame(FGrid->Row(), true);
        }
    });
    connect(miDeleteGame, &QAction::triggered, this, [this] { FCommands->DeleteGame(); });
    connect(miClearAllScores, &QAction::triggered, this, [this] { ClearAllScores(); });
    connect(miAddGame, &QAction::triggered, this, [this] { AddANewGame(); });
    connect(miConfigureColumns, &QAction::triggered, this, [this] { SelectVisibleColumns(); });

    GamesMenu = new QMenu("Games", this);
    GamesMenu->setObjectName("GamesMenu");
    QMenu* viewAll = GamesMenu->addMenu("View all");
    viewAll->setObjectName("miViewAll");
    const std::pair<const char*, int> views[] = {{"Pre-season games", 0},
                                                 {"Regular games", 1},
                                                 {"Conference Championships", 2},
                                                 {"Bowls", 3},
                                                 {"Playoffs", 4},
                                                 {"Post-season games", 6}};
    for (const auto& [text, tag] : views) {
        const int t = tag;
        connect(viewAll->addAction(text), &QAction::triggered, this, [this, t] { ViewAll(t); });
    }
    miHideCriteriaPanel = GamesMenu->addAction("Hide criteria panel");
    miHideCriteriaPanel->setObjectName("miHideCriteriaPanel");
    miHideCriteriaPanel->setCheckable(true);
    connect(miHideCriteriaPanel, &QAction::triggered, this, [this] {
        FHideCriteriaPanel = !FHideCriteriaPanel;
        CriteriaPanel->setVisible(!FHideCriteriaPanel);
    });
    connect(GamesMenu, &QMenu::aboutToShow, this,
            [this] { miHideCriteriaPanel->setChecked(FHideCriteriaPanel); });
    GamesMenu->addSeparator();
    miGamesAddGame = add(GamesMenu, "Add game...", "miGamesAddGame");
    miGamesAddGame->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    connect(miGamesAddGame, &QAction::triggered, this, [this] { AddANewGame(); });
    GamesMenu->addSeparator();
    miGamesConfigureColumns = add(GamesMenu, "Configure columns...", "miGamesConfigureColumns");
    connect(miGamesConfigureColumns, &QAction::triggered, this, [this] { SelectVisibleColumns(); });
}

void TGamePageFrame::SetMenuPictures()
{
    // The data module exists from the first season load on.
    if (!ZlvDM)
        return;
    const std::pair<QAction*, int> pictures[] = {
        {miEditGame, 9},          {miDeleteGame, 8},   {miAddGame, 7},
        {miConfigureColumns, 13}, {miGamesAddGame, 7}, {miGamesConfigureColumns, 13}};
    for (const auto& [action, picture] : pictures)
        action->setIcon(ZlvDM->MainMenuImage(picture));
}

void TGamePageFrame::FormsOnCreateEvent(QWidget* aForm, QWidget* aParent)
{
    TLevelTabPageFrame::FormsOnCreateEvent(aForm, aParent);
    FGrid->SetDefaultRowHeight(25);
    gpDate->FormsOnCreateEvent(aForm, CriteriaControls);
    const TGamesPageSettings s = Settings().Load(*kpl::GetAppIniFile(), Section);
    SetComboNoEvent(cGameTypes, s.GameTypes);
    SetComboNoEvent(cGameDates, s.GameDates);
    FSortType = s.GameSort;
    FRankingDisplayType = s.RankingSortType;
    FScoreSort = s.ScoreSort;
    FWinLossSortType = s.WinLossSort;
    FTVid = s.TVid;
    SetComboNoEvent(cGameDisplay, FScoreSort);
    const std::string form = FormSection(aForm);
    DefineColumnsForGameListing(FColDefList);
    FColDefList.ReadIniSettings(kpl::AppIniFilename(), form, ColDefIdent, false);
    BuildGridColumns();
    RebuildRankingGroup();
    SyncSortAndControls();
    FGameAnalysisFrame->FormsOnCreateEvent(aForm, GameAnalysisPanel);
    FGameAnalysisFrame->SetDoingAnaysisNoAction(FDoingGameAnalysis);
    GameAnalysisEnableSetup();
}

void TGamePageFrame::FormsOnDestroyEvent(QWidget* aForm)
{
    auto ini = kpl::GetAppIniFile();
    kpl::TIniUpdate update(*ini); // the section is one write of the file
    Settings().Save({cGameTypes->currentIndex(), cGameDates->currentIndex(), FSortType,
                     FRankingDisplayType, FScoreSort, FWinLossSortType, FTVid},
                    *ini, Section);
    const std::string form = FormSection(aForm);
    FColDefList.WriteIniSettings(kpl::AppIniFilename(), form, ColDefIdent, false);
    FGameAnalysisFrame->FormsOnDestroyEvent(aForm);
}

void TGamePageFrame::BuildGridColumns()
{
    FModel->Load({});
    zlv::BuildGridColumns(*FGrid, FColDefList);
    FModel->Load(FGameList);
}

void TGamePageFrame::RebuildRankingGroup()
{
    for (QAbstractButton* b : RankingButtons->buttons()) {
        std::unique_ptr<QAbstractButton> owned(b);
        RankingButtons->removeButton(b);
    }
    const std::vector<TRankingDisplayType> items = RankingItems(VoterPollsAndSpecial);
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(RankingSortTypeText[items[i]], RankingRadioGroup);
        b->setProperty("Type", static_cast<int>(items[i]));
        RankingButtons->addButton(b, static_cast<int>(i));
        auto* v = static_cast<QVBoxLayout*>(RankingRadioGroup->layout());
        v->insertWidget(v->count() - 1, b); // before the stretch
    }
}

void TGamePageFrame::OnBringInAFBSeason()
{
    TLevelTabPageFrame::OnBringInAFBSeason();
    SetMenuPictures();
    FGameAnalysisFrame->OnBringInAFBSeason();
    FConference = nullptr;
    FGameList.clear();
    FModel->Load({});
    RebuildRankingGroup();
    SyncSortAndControls();
}

void TGamePageFrame::OnSeasonGoingAway(TFBSeason& season)
{
    TLevelTabPageFrame::OnSeasonGoingAway(season);
    FGameAnalysisFrame->OnBringInAFBSeason();
    FConference = nullptr;
    FGameList.clear();
    FTVItems.clear();
    {
        const QSignalBlocker block(cTV);
        cTV->clear();
    }
    FModel->Load({});
    cGameCount->setText("0 games");
}

bool TGamePageFrame::PrepareActivation()
{
    FSupressRefresh = true;
    FillTVList();
    // The analysis is switched on only by the check box.
    if (FDoingGameAnalysis) {
        FDoingGameAnalysis = false;
        const QSignalBlocker block(cDoGameAnalysis);
        cDoGameAnalysis->setChecked(false);
        GameAnalysisEnableSetup();
    }
    FGameAnalysisFrame->OnGameAnalysisActivate();
    if (!FBS || !GU) {
        FSupressRefresh = false;
        return false;
    }
    if (IsNewRefDate)
        gpDate->SetCalendarDateNoEvent(FBS->RefDate());
    const double first = FBS->GameList.FirstGameDate();
    const double last = FBS->GameList.LastGameDate();
    const double picked = gpDate->GetPickerDate();
    if (first > 0 && first > picked)
        gpDate->SetCalendarDateNoEvent(first);
    else if (last > 0 && last < picked)
        gpDate->SetCalendarDateNoEvent(last);
    if (gpDate->GetPickerDate() < 0)
        gpDate->SetCalendarDateNoEvent(kpl::Today());
    FConference = nullptr;
    return true;
}

void TGamePageFrame::FinishActivation()
{
    FSupressRefresh = false;
    update();
    GenerateGameList();
    RefreshGamesDisplay(true);
}

void TGamePageFrame::FillTVList()
{
    const QSignalBlocker block(cTV);
    cTV->clear();
    FTVItems = FBS ? TVItems(*FBS) : std::vector<TTVItem>{};
    for (const TTVItem& item : FTVItems)
        cTV->addItem(QString::fromStdString(item.Text));
    cTV->setCurrentIndex(FTVItems.empty() ? -1 : TVIndexOf(FTVItems, FTVid));
}

TGameCriteria TGamePageFrame::Criteria() const
{
    TGameCriteria c;
    const int entry = ConferenceListBox->ItemIndex();
    c.ConferenceSelected = entry >= 0;
    if (entry > 0)
        c.Conference = static_cast<TConference*>(ConferenceListBox->Objects(entry));
    if (entry == 0)
        c.TabConferences = FTabs.TabConferences();
    c.GameTypes = cGameTypes->currentIndex();
    c.GameDates = cGameDates->currentIndex();
    c.PickerDate = gpDate->GetPickerDate();
    c.TVIndex = std::max(0, cTV->currentIndex());
    if (c.TVIndex >= 2 && c.TVIndex < static_cast<int>(FTVItems.size()))
        c.TVNetwork = FTVItems[static_cast<std::size_t>(c.TVIndex)].TV;
    c.SortType = FSortType;
    c.RankingDisplayType = FRankingDisplayType;
    c.WinLossSortType = FWinLossSortType;
    c.ScoreSort = FScoreSort;
    return c;
}

void TGamePageFrame::GenerateGameList()
{
    if (FSupressRefresh)
        return;
    FGameAnalysisFrame->SetGame(nullptr);
    FGameList.clear();
    FConference = nullptr;
    if (!FBS) {
        RefreshGameGrid();
        return;
    }
    TGameListResult r;
    {
        TBusyCursor busy;
        r = zlv::GenerateGameList(*FBS, Criteria(), FBS->RefDate(), kpl::Now());
    }
    FGameList = std::move(r.Games);
    FConference = r.Conference;
    FTVid = r.TVid;
    if (GU) {
        if (FConference)
            GU->ConferenceClicked(FConference);
        else
            GU->ConferenceClicked(nullptr);
    }
    QImage image;
    const bool logo = FConference && GU &&
                      GU->LoadThisImage(image, cConfImage->width(), FConference->Graphic(), false);
    if (logo)
        cConfImage->setPixmap(QPixmap::fromImage(image).scaled(
            cConfImage->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    ConfImagePanel->setVisible(logo);
    MarkDays(r.FirstMarks, true);
    MarkDays(r.SecondMarks, false);
    RefreshGameGrid();
}

void TGamePageFrame::MarkDays(const std::vector<double>& days, bool clearEm)
{
    if (clearEm)
        gpDate->ClearHighlightDates();
    for (const TGameDayMark& m : GameListDayMarks(days, clearEm))
        gpDate->cDate->AddHighlightDate(m.Date, m.Color, kpl::cfsBold, m.Priority, m.Bracket);
}

void TGamePageFrame::RefreshCalPanel(bool clearEm)
{
    MarkDays(GameDays(FGameList), clearEm);
}

void TGamePageFrame::PlaceDateInGameListRange()
{
    if (FGameList.empty())
        return;
    double first = 1e9;
    double last = -1e9;
    for (const TGame* g : FGameList) {
        first = std::min(first, kpl::DateOf(g->GameDate()));
        last = std::max(last, kpl::DateOf(g->GameDate()));
    }
    const double p = kpl::DateOf(gpDate->GetPickerDate());
    if (p < first || p > last)
        gpDate->SetCalendarDateNoEvent(first);
}

void TGamePageFrame::SyncSortAndControls()
{
    SetRadioNoEvent(SortButtons, FSortType);
    int rankingEntry = 0;
    for (QAbstractButton* b : RankingButtons->buttons())
        if (b->property("Type").toInt() == FRankingDisplayType)
            rankingEntry = RankingButtons->id(b);
    SetRadioNoEvent(RankingButtons, rankingEntry);
    SetRadioNoEvent(WinLossButtons, FWinLossSortType);
    TGridData& data = FGrid->Data();
    if (const int c = FModel->ColOf(gcPolls); c >= 0) {
        const std::string s = RankingSortTypeText[ClampIndex(FRankingDisplayType, 4)];
        SortButtons->button(1)->setText(QString::fromStdString("Ranking (" + s + ")"));
        SortButtons->button(2)->setText(QString::fromStdString("Best matchup (" + s + ")"));
        data.SetCells(c, 0, s);
    }
    if (const int c = FModel->ColOf(gcWL); c >= 0) {
        const std::string w = WinLossSortTypeText[ClampIndex(FWinLossSortType, 4)];
        SortButtons->button(3)->setText(QString::fromStdString("Best matchup (" + w + ")"));
        data.SetCells(c, 0, w);
    }
    CriteriaPanel->setVisible(!FHideCriteriaPanel);
}

bool TGamePageFrame::CheckTVList()
{
    const int before = cTV->currentIndex();
    const bool shown = FModel->ColOf(gcTV) >= 0;
    if (!shown)
        SetComboNoEvent(cTV, cTV->count() > 0 ? 0 : -1);
    cTV->setEnabled(shown);
    return cTV->currentIndex() != before;
}

void TGamePageFrame::RefreshGamesDisplay(bool checkTV)
{
    if (FSupressRefresh)
        return;
    if (checkTV && CheckTVList()) {
        GenerateGameList();
        return;
    }
    RefreshCalPanel(false);
    RefreshGameGrid();
}

void TGamePageFrame::RefreshGameGrid()
{
    TBusyCursor busy;
    {
        const TSelectCellPause pause(*FGrid);
        FModel->UseImages = Prefs && Prefs->UseImages;
        FModel->RankingDisplayType = FRankingDisplayType;
        FModel->WinLossSortType = FWinLossSortType;
        FModel->ScoreSort = FScoreSort;
        FModel->Load(FGameList);
        SyncSortAndControls();
        const int teamCol = FModel->ColOf(gcTeam);
        FGrid->SetCurrentCell(teamCol >= 0 ? teamCol : 0, 1);
        FGrid->scrollToTop();
        AutoSizeGrid();
    }
    if (TrackTeam && TrackTeam->IsActive())
        FindThisTeam(TrackTeam->Team(), false);
    cGameCount->setText(QString::fromStdString(FModel->CountText()));
    FGrid->viewport()->update();
}

void TGamePageFrame::AutoSizeGrid()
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

void TGamePageFrame::FitGridWidth()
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
    if (scrolls && FGrid->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        width += bar;
    if (narrowed)
        width = TGameGridModel::WidthBesideAnalysis(width, room);
    if (FGrid->minimumWidth() != width || FGrid->maximumWidth() != width)
        FGrid->setFixedWidth(width);
}

void TGamePageFrame::RefreshSingleGame(int aRow, bool sizeGrid)
{
    FModel->RefreshSingleGame(aRow);
    if (sizeGrid)
        AutoSizeGrid();
    FGrid->viewport()->update();
    RankingNeedsUpdating();
}

TGame* TGamePageFrame::GameAtRow(int row) const
{
    TGame* game = nullptr;
    FModel->HasGameAtRow(row, game);
    return game;
}

void TGamePageFrame::ESCheck(int aCol, int aRow, bool forceEdit)
{
    FCommands->ESCheck(aCol, aRow, forceEdit);
}

void TGamePageFrame::SetMouseCursorForDateTimeEdit(int col, int row)
{
    if (TGameGridModel::IsVisitorRow(row) && row + 1 < FGrid->Data().RowCount() &&
        FGrid->CellRect(col, row + 1).isValid() &&
        FGrid->viewport()->rect().contains(FGrid->CellRect(col, row + 1).bottomLeft()))
        ++row;
    FGrid->PointAtCellBottom(col, row);
}

void TGamePageFrame::ClearAllScores()
{
    if (!GU || !GU->OkToClearGameScores())
        return;
    for (TGame* g : FGameList)
        g->ClearScores();
    RefreshGameGrid();
    RankingNeedsUpdating();
}

void TGamePageFrame::AddANewGame()
{
    if (!EditGameDialog)
        return;
    TGameType type = gtRegular;
    if (const int t = GameTypeOfItem(cGameTypes->currentIndex()); t >= 0)
        type = static_cast<TGameType>(t);
    TGame* game = nullptr;
    if (EditGameDialog->AddGame(nullptr, 0, type, gpDate->GetPickerDate(), game))
        GameWasEdited(game);
}

void TGamePageFrame::GameWasEdited(TGame* aGame)
{
    GenerateGameList();
    RankingNeedsUpdating();
    const int row = FModel->RowOfGame(aGame);
    if (row < 0) {
        kpl::MessageBoxDlg("FYI - the game you just added/edited does not fit the criteria of the "
                           "currently defined game list, thus, the game will not appear in the "
                           "list",
                           "Game not in current game list", kpl::MB_OK | kpl::MB_ICONINFORMATION);
        return;
    }
    const int col = FModel->ColOf(gcDate);
    FGrid->SetCurrentCell(col >= 0 ? col : 0, row);
    // Both rows of the game in view.
    if (row + 1 < FGrid->Data().RowCount())
        FGrid->scrollTo(FGrid->model()->index(row + 1 - FGrid->Data().FixedRows(), 0));
}

void TGamePageFrame::FindThisTeam(TTeam* aTeam, bool goToConf)
{
    if (goToConf)
        SelectThisTeam(aTeam);
    else
        ShowTeam(aTeam);
}

void TGamePageFrame::SelectThisTeam(TTeam* aTeam)
{
    // A team in the grid is shown where it is, under any entry; one without a conference only
    // there.
    if (!aTeam)
        return;
    if (FModel->RowOfTeam(aTeam) >= 0 || !aTeam->Conference())
        ShowTeam(aTeam);
    else
        TLevelTabPageFrame::SelectThisTeam(aTeam);
}

void TGamePageFrame::ShowTeam(TTeam* aTeam)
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

void TGamePageFrame::TrackTeamChanged(bool isActive, TTeam* aTeam)
{
    TLevelTabPageFrame::TrackTeamChanged(isActive, aTeam);
    FGrid->viewport()->update();
}

void TGamePageFrame::DoGameIsSelectedAction()
{
    const int row = FGrid->Row();
    TGame* game = GameAtRow(row);
    if (!game)
        return;
    if (GU)
        GU->GameClicked(game);
    FGameAnalysisFrame->SetGame(game);
}

void TGamePageFrame::GameAnalysisEnableSetup()
{
    GameAnalysisPanel->setVisible(FDoingGameAnalysis);
    FGameAnalysisFrame->SetDoingAnaysis(FDoingGameAnalysis);
    FitGridWidth();
}

void TGamePageFrame::RankingNeedsUpdating()
{
    FGameAnalysisFrame->RankingNeedsUpdating();
}

void TGamePageFrame::SelectVisibleColumns()
{
    if (!SelectGridVisibleColumns(FColDefList, this))
        return;
    BuildGridColumns();
    RefreshGamesDisplay(true);
}

void TGamePageFrame::ViewAll(int tag)
{
    {
        const QSignalBlocker b1(cGameDates);
        const QSignalBlocker b2(cGameTypes);
        if (ConferenceListBox->count() > 0)
            ConferenceListBox->SetItemIndex(0);
        cGameDates->setCurrentIndex(gdAllGameDates);
        cGameTypes->setCurrentIndex(tag >= PostSeasonTypeIndex ? PostSeasonTypeIndex : tag + 1);
    }
    FSortType = stDate;
    SetRadioNoEvent(SortButtons, stDate);
    GenerateGameList();
    PlaceDateInGameListRange();
}

void TGamePageFrame::Reset()
{
    {
        const QSignalBlocker b1(cGameDates);
        const QSignalBlocker b2(cGameTypes);
        const QSignalBlocker b3(cTV);
        cGameDates->setCurrentIndex(gdGameWeek);
        cGameTypes->setCurrentIndex(0);
        if (cTV->count() > 0)
            cTV->setCurrentIndex(0);
    }
    FScoreSort = 0;
    SetComboNoEvent(cGameDisplay, 0);
    FSortType = stDate;
    FRankingDisplayType = rtPolls;
    FWinLossSortType = 0;
    SyncSortAndControls();
    if (FBS)
        gpDate->SetPickerDate(FBS->RefDate());
    GenerateGameList();
}

void TGamePageFrame::Report()
{
    if (!GU || !Prefs)
        return;
    struct TImagesGuard
    {
        TGamePageFrame* Frame;
        bool Was;
        ~TImagesGuard()
        {
            if (Was) {
                Prefs->UseImages = true;
                Frame->RefreshGameGrid();
            }
        }
    } guard{this, Prefs->UseImages};
    if (guard.Was) {
        Prefs->UseImages = false;
        RefreshGameGrid();
    }
    const std::string subject = FConference ? FConference->GetLongName() : "Game List";
    const bool text = Prefs->ReportType == rtText;
    GU->DoGridReport(FGrid->Data(), &FColDefList, subject,
                     [text](std::vector<std::string>& lines) { GameReportFinished(lines, text); });
}

bool TGamePageFrame::DrawCell(QPainter& painter, const QRect& rect, int col, int row, TGame& game)
{
    if (!(Prefs && Prefs->UseImages))
        return false;
    const int id = FModel->IdOf(col);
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
        const int y = TGameGridModel::IsVisitorRow(row) ? rect.bottom() - size - 2
                                                        : rect.top() + (rect.height() - size) / 2;
        DrawWinnerMark(painter, x, y, id == gcWinnerRight);
        return true;
    }
    return false;
}

bool TGamePageFrame::eventFilter(QObject* watched, QEvent* event)
{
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
    return TLevelTabPageFrame::eventFilter(watched, event);
}

} // namespace zlv
