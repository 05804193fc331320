/*
 * Builds the Polls page's widgets and fills them from the loaded season. The constructor lays out
 * a toolbar, a stacked pair of views (one poll type's dated rankings, or several checked poll
 * types at one date) and a graph area beside them. OnBringInAFBSeason makes a tab, a menu item and
 * a check-list entry for each poll type in use. OnPageActivate then selects the first tab and
 * calls UpdatePage, which fills whichever view is shown. While code itself moves tabs, rows or
 * checks, FSuspendClicks is held through a TReentryGuard so the signal handlers it would trigger
 * do nothing.
 */
#include "pages/polls/PollPageFrame.h"

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplHooks.h"
#include "kpl/core/kplIniFile.h"
#include "kpl/core/kplIniSettings.h"
#include "kpl/core/kplLib.h"
#include "kpl/core/kplReentryGuard.h"
#include "kpl/ui/kplGraphics.h"
#include "kpl/ui/kplListBox.h"
#include "kpl/ui/kplWindowUtils.h"
#include "pages/polls/EditPollDialog.h"
#include "pages/polls/PollPageModel.h"
#include "pages/polls/ZLVBuildDialog.h"
#include "season/MiscUtils.h"
#include "season/Poll.h"
#include "season/Preferences.h"
#include "season/Season.h"
#include "season/Team.h"
#include "season/TrackTeam.h"
#include "shell/gu/GuiUtilities.h"
#include "shell/views/FBDatePicker.h"
#include "shell/views/GraphModel.h"
#include "shell/views/GraphView.h"
#include "shell/views/GridView.h"
#include "shell/views/PageControls.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace zlv {

namespace {

// The ini section that GU->DoPollSettings uses for the grouped view's poll-type checks.
constexpr const char* PollPageSection = "PollPage";

// The graph's options, in the hosting window's section.
struct TPollGraphSettings
{
    // Index of the checked "Graph the..." button: 0 is Points, 1 is Rank.
    int GraphMethod = 0;
    // Index of the checked "Teams to graph" button (0 to 2), also used as the index into
    // TeamsToGraph.
    int TeamsToGraph = 0;
};

// The key-to-field table is built once, as a function static. FormsOnCreateEvent passes the loaded
// numbers straight to QButtonGroup::button, so they must stay within the button ids 0..1 and 0..2.
const kpl::TIniSettings<TPollGraphSettings>& GraphSettings()
{
    using S = TPollGraphSettings;
    static const auto table = kpl::TIniSettings<S>()
                                  .Int("GraphMethod", &S::GraphMethod, 0, 0, 1)
                                  .Int("TeamsToGraph", &S::TeamsToGraph, 0, 0, 2);
    return table;
}

// A text-only tool button with an object name and a tooltip; the parent widget takes ownership.
QToolButton* Button(QWidget* parent, const QString& text, const char* name, const QString& hint)
{
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setObjectName(name);
    b->setToolTip(hint);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

} // namespace

// Only the widgets are built here; the dialogs wait for FormsOnCreateEvent and the tabs wait for a
// season. SetToDefaultView at the end checks Individual and shows stack page 0.
TPollPageFrame::TPollPageFrame(QWidget* parent) : TAbstractPage(parent)
{
    setObjectName("TPollPageFrame");
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(2, 2, 2, 2);
    v->setSpacing(2);
    auto* bar = new QWidget(this);
    bar->setObjectName("ToolBarPanel");
    BuildToolBar(bar);
    v->addWidget(bar);

    auto* body = new QHBoxLayout;
    body->setSpacing(4);
    v->addLayout(body, 1);
    Panel10 = new QWidget(this);
    Panel10->setObjectName("Panel10");
    auto* p10 = new QVBoxLayout(Panel10);
    p10->setContentsMargins(0, 0, 0, 0);
    // Page order matters: page 0 is the individual view (IndividualView tests index 0) and page 1
    // is grouped, matching the toolbar button ids 0 and 1.
    PollPageControl = new QStackedWidget(Panel10);
    PollPageControl->setObjectName("PollPageControl");
    auto* individual = new QWidget(PollPageControl);
    individual->setObjectName("tsIndividualPolls");
    auto* grouped = new QWidget(PollPageControl);
    grouped->setObjectName("tsGroupedPolls");
    PollPageControl->addWidget(individual);
    PollPageControl->addWidget(grouped);
    p10->addWidget(PollPageControl);
    BuildIndividual(individual);
    BuildGrouped(grouped);
    body->addWidget(Panel10);

    auto* graphArea = new QWidget(this);
    graphArea->setObjectName("GraphPanel");
    BuildGraphArea(graphArea);
    // The graph takes what the grids leave.
    graphArea->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Stretch 1 gives the graph the spare width, since FitGrid fixes Panel10's width.
    body->addWidget(graphArea, 1);

    // Returned by PageMenu and refilled for each season in OnBringInAFBSeason.
    PollsMenu = new QMenu("Polls", this);
    PollsMenu->setObjectName("Polls1");
    SetToDefaultView();
}

TPollPageFrame::~TPollPageFrame()
{
    // Drops the callback that OnPageActivate registered under this page, so the tracked team never
    // calls into a destroyed page.
    TrackTeam->ReleaseOnTrackTeamChange(this);
}

void TPollPageFrame::BuildToolBar(QWidget* host)
{
    auto* h = new QHBoxLayout(host);
    h->setContentsMargins(0, 0, 0, 0);
    IndividualPollButton =
        Button(host, "Individual", "IndividualPollButton", "Show one poll at a time");
    GroupPollButton = Button(host, "Group", "GroupPollButton", "Show several polls side by side");
    // An exclusive button group, so one view button is checked at a time; its ids are used
    // directly as stack page indices.
    auto* group = new QButtonGroup(host);
    for (QToolButton* b : {IndividualPollButton, GroupPollButton}) {
        b->setCheckable(true);
        b->setMinimumWidth(80);
        group->addButton(b);
        h->addWidget(b);
    }
    group->setId(IndividualPollButton, 0);
    group->setId(GroupPollButton, 1);
    h->addStretch(1);
    // idClicked comes only from clicks, not from setChecked in SetToDefaultView. UpdatePage(true)
    // also rebuilds the date list when the individual view comes back.
    connect(group, &QButtonGroup::idClicked, this, [this](int id) {
        MU.PlaySound("ButtonClick");
        PollPageControl->setCurrentIndex(id);
        UpdatePage(true);
    });
}

namespace {

// The tracked team's row: a frame in its colour round the selected cells.
class TPollGridCells : public TGridCellSource
{
public:
    // The grid hands this source to SetOwnedCellSource as a unique_ptr, so the grid reference it
    // keeps belongs to the grid that holds it.
    explicit TPollGridCells(const TGridView& grid) : FGrid(grid) {}
    // Frames only the current row (row 0 is skipped) when the team in column 1 is the active
    // tracked team. Every cell gets top and bottom; column 0 adds left and the last column adds
    // right, so the row reads as one box. With 5 columns: col 0 top|bottom|left, cols 1-3
    // top|bottom, col 4 top|bottom|right.
    void CellBorder(int col, int row, TBorderPen& pen, int& borders) const override
    {
        if (row < 1 || !TrackTeam->IsActive())
            return;
        const TTeam* team = FGrid.Data().ObjectAs<TTeam>(1, row);
        if (!team || team != TrackTeam->Team() || FGrid.Row() != row)
            return;
        pen.Color = team->GetColors(0);
        pen.Width = 2;
        borders = cbTop | cbBottom;
        if (col == 0)
            borders |= cbLeft;
        if (col == FGrid.Data().ColCount() - 1)
            borders |= cbRight;
    }

private:
    const TGridView& FGrid;
};

} // namespace

void TPollPageFrame::SetupGridLook(TGridView* grid)
{
    // Clicks and selection moves (such as the keyboard) both go to GridClicked, which ignores them
    // while FSuspendClicks is held.
    grid->Data().SetOwnedCellSource(std::make_unique<TPollGridCells>(*grid));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(grid, &TGridView::CellClicked, this,
            [this, grid](int, int row) { GridClicked(grid, row); });
    connect(grid, &TGridView::CellSelected, this,
            [this, grid](int, int row) { GridClicked(grid, row); });
}

void TPollPageFrame::BuildIndividual(QWidget* host)
{
    auto* v = new QVBoxLayout(host);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    PollListTabControl = new QTabBar(host);
    PollListTabControl->setObjectName("PollListTabControl");
    PollListTabControl->setToolTip("Select a poll type to see its polls");
    PollListTabControl->setStatusTip("Poll Types");
    PollListTabControl->setExpanding(false);
    PollListTabControl->setDrawBase(false);
    v->addWidget(PollListTabControl);
    // A tab change rebuilds the date list, grid and graph, unless it comes from code that holds
    // FSuspendClicks (season load, page activation).
    connect(PollListTabControl, &QTabBar::currentChanged, this, [this](int) {
        if (!FSuspendClicks)
            FillGridAndGraph(true);
    });

    auto* lists = new QHBoxLayout;
    lists->setSpacing(2);
    // Each item's UserRole holds a TRankedList pointer set in FillGridAndGraph; the single "empty"
    // item holds none.
    cRankDateList = new kpl::TkplListBox(host);
    cRankDateList->setObjectName("cRankDateList");
    cRankDateList->setToolTip("Dates of poll");
    cRankDateList->setFixedWidth(72);
    cRankDateList->setContextMenuPolicy(Qt::CustomContextMenu);
    // Selected items take the shared list colours. Other items are tinted by the month of their
    // ranking date, and the "empty" item, having no ranking, keeps its brush. Both paths
    // right-justify with justify = 1.
    cRankDateList->OnGetItemColor =
        [this](QWidget* sender, int index, kpl::TOwnerDrawState state, QBrush& brush, QFont& font,
               QColor& fontColor, std::uint8_t& justify, bool& chop, std::uint8_t& margin) {
            if (state & kpl::odSelected) {
                GU->ListBoxGetItemColor(sender, index, state, brush, font, fontColor, justify, chop,
                                        margin);
                justify = 1; // the selected date stays in its place
                return;
            }
            QListWidgetItem* item = cRankDateList->item(index);
            const auto* ranking =
                item ? static_cast<TRankedList*>(item->data(Qt::UserRole).value<void*>()) : nullptr;
            if (ranking)
                brush = QBrush(kpl::ToQColor(PollMonthColor(ranking->RankDate())));
            justify = 1;
        };
    cRankDateList->OnDrawItem = [](QWidget* control, int index, QPainter& painter,
                                   const QRect& rect, kpl::TOwnerDrawState state) {
        GU->ListBoxDrawItem(control, index, painter, rect, state);
    };
    lists->addWidget(cRankDateList);
    cRankGrid = new TGridView(host);
    cRankGrid->setObjectName("cRankGrid");
    cRankGrid->setStatusTip("Results of poll or ranking");
    SetupPollRankGrid(cRankGrid->Data());
    SetupGridLook(cRankGrid);
    lists->addWidget(cRankGrid);
    v->addLayout(lists, 1);

    // Page 0 holds Add poll for entered polls and page 1 holds Build and Options for the own poll;
    // FillGridAndGraph picks the page from the poll type.
    ToolbarPageControl = new QStackedWidget(host);
    ToolbarPageControl->setObjectName("ToolbarPageControl");
    auto* nonZlv = new QWidget(ToolbarPageControl);
    nonZlv->setObjectName("tsNonZLV");
    auto* nz = new QHBoxLayout(nonZlv);
    nz->setContentsMargins(0, 0, 0, 0);
    AddNewPoll = Button(nonZlv, "Add poll", "AddNewPoll", "Add a ranking to this poll");
    nz->addWidget(AddNewPoll);
    nz->addStretch(1);
    auto* zlv = new QWidget(ToolbarPageControl);
    zlv->setObjectName("tsZLV");
    auto* zh = new QHBoxLayout(zlv);
    zh->setContentsMargins(0, 0, 0, 0);
    BuildZlvButton = Button(zlv, "Build", "BuildZlvButton",
                            "Build the ZLV Rankings from your ranking configuration");
    ConfigZLVPoll = Button(zlv, "Options...", "ConfigZLVPoll", "ZLV options");
    zh->addWidget(BuildZlvButton);
    zh->addWidget(ConfigZLVPoll);
    zh->addStretch(1);
    ToolbarPageControl->addWidget(nonZlv);
    ToolbarPageControl->addWidget(zlv);
    // A fixed height keeps the grid above from moving when the page switches.
    ToolbarPageControl->setFixedHeight(30);
    v->addWidget(ToolbarPageControl);

    connect(AddNewPoll, &QToolButton::clicked, this, [this] { AddPollCommand(); });
    connect(BuildZlvButton, &QToolButton::clicked, this, [this] { BuildZLVRankingList(); });
    connect(ConfigZLVPoll, &QToolButton::clicked, this, [this] { ZLVOptionsCommand(); });
    // Choosing a date shows that ranking and redraws the graph without rebuilding the list, so the
    // chosen item stays.
    connect(cRankDateList, &kpl::TkplListBox::ItemChosen, this, [this] { RefreshPoll(); });
    // On the "empty" item SelectedRanking is null, so the double-click does nothing.
    connect(cRankDateList, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem*) { EditSelectedRanking(); });

    // The items' enabled and checked states are set by PreparePopupMenu just before each popup.
    PollPopupMenu = new QMenu(this);
    PollPopupMenu->setObjectName("PollPopupMenu");
    miAdd = PollPopupMenu->addAction("Add...");
    miAdd->setObjectName("miAdd");
    miAscending = PollPopupMenu->addAction("Ascending");
    miAscending->setObjectName("miAscending");
    miAscending->setCheckable(true);
    PollPopupMenu->addSeparator();
    miDelete = PollPopupMenu->addAction("Delete");
    miDelete->setObjectName("miDelete");
    PollPopupMenu->addSeparator();
    miRemoveAll = PollPopupMenu->addAction("Remove all");
    miRemoveAll->setObjectName("miRemoveAll");
    connect(miAdd, &QAction::triggered, this, [this] { AddPollCommand(); });
    connect(miAscending, &QAction::triggered, this, [this] { ToggleAscending(); });
    connect(miDelete, &QAction::triggered, this, [this] { DeleteSelectedRanking(); });
    connect(miRemoveAll, &QAction::triggered, this, [this] { RemoveAllRankings(); });
    // For a scroll area the request position is in viewport coordinates, hence the viewport's
    // mapToGlobal.
    connect(cRankDateList, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        PreparePopupMenu();
        PollPopupMenu->popup(cRankDateList->viewport()->mapToGlobal(p));
    });
}

void TPollPageFrame::BuildGrouped(QWidget* host)
{
    auto* h = new QHBoxLayout(host);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(4);
    auto* left = new QWidget(host);
    left->setObjectName("GroupLeftPanel");
    // Kept so that FitGrid can add the left panel's width in the grouped view.
    FGroupLeft = left;
    auto* lv = new QVBoxLayout(left);
    lv->setContentsMargins(0, 0, 0, 0);
    cPollsUsing = new QListWidget(left);
    cPollsUsing->setObjectName("cPollsUsing");
    cPollsUsing->setFixedWidth(150);
    lv->addWidget(cPollsUsing);
    gpDate = new TFBDatePickerFrame(left);
    gpDate->setObjectName("gpDate");
    gpDate->setToolTip("Game dates");
    lv->addWidget(gpDate);
    lv->addStretch(1);
    h->addWidget(left);
    cGroupGrid = new TGridView(host);
    cGroupGrid->setObjectName("cGroupGrid");
    SetupPollGroupGrid(cGroupGrid->Data());
    SetupGridLook(cGroupGrid);
    h->addWidget(cGroupGrid, 1);

    // A check toggle changes the grid's columns, so the column set is rebuilt before filling.
    // Items added during season load fire this too, but under FSuspendClicks.
    connect(cPollsUsing, &QListWidget::itemChanged, this, [this](QListWidgetItem*) {
        if (FSuspendClicks)
            return;
        SetupGroupGridForPolls();
        FillGroupGridAndGraph();
    });
    // A new date only refills the rows; the columns stay.
    connect(gpDate, &TFBDatePickerFrame::DateChanged, this, [this] {
        if (!FSuspendClicks)
            FillGroupGridAndGraph();
    });
}

void TPollPageFrame::BuildGraphArea(QWidget* host)
{
    auto* v = new QVBoxLayout(host);
    v->setContentsMargins(0, 0, 0, 0);
    PollGraph = new TGraphView(host);
    PollGraph->setObjectName("PollGraph");
    PollGraph->setToolTip("Graph of poll or ranking");
    v->addWidget(PollGraph, 1);

    auto* controls = new QHBoxLayout;
    auto* how = new QGroupBox("Graph the...", host);
    how->setObjectName("cHowToGraphPoll");
    // The choices stand one above the other, so that the row stays narrow beside a wide grid.
    auto* hl = new QVBoxLayout(how);
    hl->setContentsMargins(6, 2, 6, 2);
    hl->setSpacing(0);
    cHowToGraphPoll = new QButtonGroup(how);
    int id = 0;
    // Ids 0 (Points) and 1 (Rank) are what GraphHow returns; FillGroupGridAndGraph treats 1 as the
    // rank layout.
    for (const char* text : {"Points", "Rank"}) {
        auto* r = new QRadioButton(text, how);
        r->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed); // never cut
        cHowToGraphPoll->addButton(r, id++);
        hl->addWidget(r);
    }
    auto* teams = new QGroupBox("Teams to graph", host);
    teams->setObjectName("cTeamsToGraph");
    auto* tl = new QVBoxLayout(teams);
    tl->setContentsMargins(6, 2, 6, 2);
    tl->setSpacing(0);
    cTeamsToGraph = new QButtonGroup(teams);
    id = 0;
    // Ids 0 to 2 are what GraphMaxRank uses to index TeamsToGraph.
    for (const char* text : {"25", "10", "All"}) {
        auto* r = new QRadioButton(text, teams);
        r->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        cTeamsToGraph->addButton(r, id++);
        tl->addWidget(r);
    }
    // Defaults until FormsOnCreateEvent applies the saved choices.
    cHowToGraphPoll->button(0)->setChecked(true);
    cTeamsToGraph->button(0)->setChecked(true);
    cMaximize = Button(host, "Maximize", "cMaximize", "Show the graph in a window of its own");
    cUnZoom = Button(host, "Undo Zoom", "cUnZoom", "Back to the whole graph");
    // Shown only while the graph is zoomed; the ZoomedIn and ZoomedOut signals and every refill
    // keep it in step.
    cUnZoom->hide();
    controls->addWidget(how);
    controls->addWidget(teams);
    controls->addStretch(1);
    auto* zoom = new QVBoxLayout;
    zoom->addWidget(cUnZoom);
    zoom->addWidget(cMaximize);
    controls->addLayout(zoom);
    v->addLayout(controls);
    PollGraph->setMinimumSize(200, 200);

    // A graph option change refills without rebuilding the date list, so the chosen date stays.
    connect(cHowToGraphPoll, &QButtonGroup::idClicked, this, [this](int) { UpdatePage(false); });
    connect(cTeamsToGraph, &QButtonGroup::idClicked, this, [this](int) { UpdatePage(false); });
    connect(cMaximize, &QToolButton::clicked, this, [this] { PollGraph->Maximize(); });
    connect(cUnZoom, &QToolButton::clicked, this, [this] {
        PollGraph->UndoZoom();
        cUnZoom->hide();
    });
    connect(PollGraph, &TGraphView::ZoomedIn, cUnZoom, &QWidget::show);
    connect(PollGraph, &TGraphView::ZoomedOut, cUnZoom, &QWidget::hide);
    connect(PollGraph, &TGraphView::StyleChanged, this, [this] { UpdatePage(false); });
}

// Loads the graph options from this form's section. The buttons are set with signals blocked, so
// no refill runs before a season is loaded. An empty graph (no poll) is then drawn. Each dialog is
// made once, parented to the form when one is given.
void TPollPageFrame::FormsOnCreateEvent(QWidget* aForm, QWidget* aParent)
{
    TAbstractPage::FormsOnCreateEvent(aForm, aParent);
    FMySenderForm = aForm;
    const TPollGraphSettings s = GraphSettings().Load(*kpl::GetAppIniFile(), FormSection(aForm));
    const int how = s.GraphMethod;
    const int teams = s.TeamsToGraph;
    {
        QSignalBlocker b1(cHowToGraphPoll), b2(cTeamsToGraph);
        cHowToGraphPoll->button(how)->setChecked(true);
        cTeamsToGraph->button(teams)->setChecked(true);
    }
    // TeamsToGraph turns the button index into the number passed as the maximum rank.
    GraphPoll(&PollGraph->Graph(), nullptr, how, TeamsToGraph[teams], nullptr, *Prefs);
    PollGraph->Redraw();
    SetToDefaultView();
    if (!EditPollDialog)
        EditPollDialog = new TEditPollDialog(aForm ? aForm : this);
    if (!ZLVBuildDialog)
        ZLVBuildDialog = new TZLVBuildDialog(aForm ? aForm : this);
}

// checkedId is -1 when nothing is checked, so it is raised to 0 before saving.
void TPollPageFrame::FormsOnDestroyEvent(QWidget* aForm)
{
    auto ini = kpl::GetAppIniFile();
    kpl::TIniUpdate update(*ini); // the section is one write of the file
    GraphSettings().Save({GraphHow(), std::max(0, cTeamsToGraph->checkedId())}, *ini,
                         FormSection(aForm));
    // Called with true before the check list is cleared and with false after it is refilled (see
    // OnBringInAFBSeason), here storing the current checks.
    GU->DoPollSettings(PollPageSection, cPollsUsing, true);
}

// The tab bar's signals are blocked so that removing tabs does not refill from a poll that is
// going away. Both grids drop to two rows, and the graph is redrawn with no poll.
void TPollPageFrame::OnSeasonGoingAway(TFBSeason& season)
{
    TAbstractPage::OnSeasonGoingAway(season);
    QSignalBlocker b(PollListTabControl);
    cRankGrid->Data().ClearNormalCells();
    cRankGrid->Data().SetRowCount(2);
    cGroupGrid->Data().ClearNormalCells();
    cGroupGrid->Data().SetRowCount(2);
    cRankDateList->clear();
    while (PollListTabControl->count() > 0)
        PollListTabControl->removeTab(0);
    GraphPoll(&PollGraph->Graph(), nullptr, GraphHow(), GraphMaxRank(), nullptr, *Prefs);
    PollGraph->Redraw();
}

void TPollPageFrame::OnBringInAFBSeason()
{
    if (!HasSeason())
        return;
    {
        const kpl::TReentryGuard guard(FSuspendClicks);
        // 1. Everything of the last season goes.
        cRankGrid->Data().ClearNormalCells();
        cRankGrid->Data().SetRowCount(2);
        cRankDateList->clear();
        while (PollListTabControl->count() > 0)
            PollListTabControl->removeTab(0);
        PollsMenu->clear();
        // 2. A tab and a menu item per poll type in use.
        int j = 0;
        for (TPollType type : FBS->PollsUsing) {
            TPoll* poll = FBS->GetPollByType(type);
            if (!poll)
                continue;
            // The tab keeps its poll as a void pointer; SelectedPoll casts it back.
            const int index = PollListTabControl->addTab(kpl::LiteralCaption(poll->Name()));
            PollListTabControl->setTabData(index, QVariant::fromValue<void*>(poll));
            QAction* item = PollsMenu->addAction(kpl::LiteralCaption(poll->Name()));
            item->setObjectName(QString::fromStdString("mi" + poll->Name()));
            // Tabs and menu items are added in the same order and skip the same missing polls, so
            // j is the tab index. The item changes tab only when it isn't current and the index
            // exists.
            item->setData(j);
            connect(item, &QAction::triggered, this, [this, j] {
                if (j != PollListTabControl->currentIndex() && j < PollListTabControl->count())
                    SelectPollTab(j);
            });
            ++j;
        }
        // 3. No tab selected. A hidden tab bar does not tell its layout that it grew.
        PollListTabControl->setCurrentIndex(-1);
        PollListTabControl->updateGeometry();
        // 4. The grouped view's poll types, their checks from "PollPage".
        if (cPollsUsing->count() > 0)
            GU->DoPollSettings(PollPageSection, cPollsUsing, true);
        cPollsUsing->clear();
        for (TPollType type : FBS->PollsUsing) {
            auto* item = new QListWidgetItem(
                QString::fromStdString(std::string(PollTypesText[type])), cPollsUsing);
            item->setData(Qt::UserRole, static_cast<int>(type));
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Checked);
        }
        GU->DoPollSettings(PollPageSection, cPollsUsing, false);
        // 5. The grouped grid's columns; the list fits its items.
        SetupGroupGridForPolls();
        // The list is sized to its rows with no scrolling, at least one row. With 3 rows of 18 px
        // and a 1 px frame: 54 + 2 + 4 = 60.
        const int rows = std::max(1, cPollsUsing->count());
        cPollsUsing->setFixedHeight(rows * cPollsUsing->sizeHintForRow(0) +
                                    2 * cPollsUsing->frameWidth() + 4);
        // 6. The individual view.
        cGroupGrid->Data().ClearNormalCells();
        cGroupGrid->Data().SetRowCount(2);
    }
    SetToDefaultView();
}

// The tracked-team callback is registered on each activation under this page. The first tab is
// selected under the guard so that only the final UpdatePage(true) fills.
void TPollPageFrame::OnPageActivate()
{
    TAbstractPage::OnPageActivate();
    if (!HasSeason())
        return;
    TrackTeam->SetOnTrackTeamChange(
        [this](bool isActive, TTeam* aTeam) { TrackTeamChange(isActive, aTeam); }, this);
    if (PollListTabControl->currentIndex() < 0 && PollListTabControl->count() > 0) {
        const kpl::TReentryGuard guard(FSuspendClicks);
        PollListTabControl->setCurrentIndex(0);
    }
    // A new reference date moves the tracked date and the group date picker to it, the picker
    // without its event.
    if (IsNewRefDate) {
        TrackTeam->SetDate(FBS->RefDate());
        const kpl::TReentryGuard guard(FSuspendClicks);
        gpDate->SetCalendarDateNoEvent(FBS->RefDate());
    }
    UpdatePage(true);
}

// Null when no tab is current (after season load or removal).
TPoll* TPollPageFrame::SelectedPoll() const
{
    const int index = PollListTabControl->currentIndex();
    if (index < 0)
        return nullptr;
    return static_cast<TPoll*>(PollListTabControl->tabData(index).value<void*>());
}

// Null when there is no current item or it is the "empty" item, which has no data.
TRankedList* TPollPageFrame::SelectedRanking() const
{
    QListWidgetItem* item = cRankDateList->currentItem();
    return item ? static_cast<TRankedList*>(item->data(Qt::UserRole).value<void*>()) : nullptr;
}

bool TPollPageFrame::IndividualView() const
{
    return PollPageControl->currentIndex() == 0;
}

// checkedId is -1 with nothing checked; that reads as 0, Points.
int TPollPageFrame::GraphHow() const
{
    return std::max(0, cHowToGraphPoll->checkedId());
}

// The clamp maps -1 (nothing checked) to index 0, the "25" button.
int TPollPageFrame::GraphMaxRank() const
{
    return TeamsToGraph[std::clamp(cTeamsToGraph->checkedId(), 0, 2)];
}

// The tab bar's currentChanged does the filling, unless FSuspendClicks is held.
void TPollPageFrame::SelectPollTab(int index)
{
    PollListTabControl->setCurrentIndex(index); // the tab change fills the view
}

void TPollPageFrame::SetToDefaultView()
{
    IndividualPollButton->setChecked(true);
    PollPageControl->setCurrentIndex(0);
}

// The flag matters only in the individual view, where it asks for the date list to be rebuilt.
void TPollPageFrame::UpdatePage(bool flag)
{
    if (IndividualView())
        FillGridAndGraph(flag);
    else
        FillGroupGridAndGraph();
}

// Works on the poll from MakeWorkingPoll rather than the selected one. The list is rebuilt with
// its signals blocked so that setCurrentRow does not re-enter through ItemChosen. A poll with no
// rankings gets one "empty" item, so SelectedRanking is null and the grid shows no ranking.
// Otherwise the row comes from DefaultRankingIndex with the tracked team's date.
void TPollPageFrame::FillGridAndGraph(bool doDateList)
{
    TPoll* poll = SelectedPoll();
    if (!poll || !HasSeason())
        return;
    std::unique_ptr<TPoll> working = MakeWorkingPoll(*FBS, *poll);
    if (doDateList) {
        QSignalBlocker block(cRankDateList);
        cRankDateList->clear();
        if (working->Count() == 0) {
            cRankDateList->addItem("empty");
            cRankDateList->setCurrentRow(0);
        } else {
            for (const auto& [text, ranking] : working->AssignListToTStrings()) {
                auto* item = new QListWidgetItem(QString::fromStdString(text), cRankDateList);
                item->setData(Qt::UserRole, QVariant::fromValue<void*>(ranking));
            }
            const int index = DefaultRankingIndex(*working, TrackTeam->Date(), MU);
            cRankDateList->setCurrentRow(index);
        }
        ShowPollResultsAtDate();
        // Page 1 (Build, Options) only for the own poll.
        ToolbarPageControl->setCurrentIndex(poll->PollType() == ptZLV ? 1 : 0);
    }
    SelectTrackedRow(cRankGrid);
    // Set through a guard by BuildZLVRankingList, so the build's intermediate refreshes skip the
    // graph; the build fills once at its end.
    if (FGraphDeferred)
        return;
    GraphPoll(&PollGraph->Graph(), working.get(), GraphHow(), GraphMaxRank(),
              TrackTeam->IsActive() ? TrackTeam->Team() : nullptr, *Prefs);
    PollGraph->Redraw();
    // A freshly drawn graph is not zoomed.
    cUnZoom->hide();
}

// The tracked date follows the shown ranking, or becomes -1 when there is none.
void TPollPageFrame::ShowPollResultsAtDate()
{
    TRankedList* ranking = SelectedRanking();
    TrackTeam->SetDate(ranking ? ranking->RankDate() : -1);
    SetupRankedList(ranking);
}

// Shows the current date's ranking, then refreshes the tracked row and the graph while keeping the
// list.
void TPollPageFrame::RefreshPoll()
{
    ShowPollResultsAtDate();
    FillGridAndGraph(false);
}

// Panel10 is fixed at the grid's fitted width plus what stands beside it. With a 300 px grid and
// the 72 px date list: 300 + 74 + 2 = 376.
void TPollPageFrame::FitGrid(TGridView* grid)
{
    grid->AutoSizeColumns(true, 3);
    // The grid as wide as its columns (and a vertical scroll bar); the views' panel follows.
    const int width = grid->FitToColumns(2);
    const int beside =
        grid == cRankGrid ? cRankDateList->width() + 2 : FGroupLeft->sizeHint().width() + 4;
    Panel10->setFixedWidth(width + beside + 2);
}

// Filling can move the grid's selection and emit CellSelected; the guard stops GridClicked from
// taking that as a new tracked team. With no poll or season the grid keeps only its two rows.
void TPollPageFrame::SetupRankedList(TRankedList* aList)
{
    TPoll* poll = SelectedPoll();
    {
        const kpl::TReentryGuard guard(FSuspendClicks);
        if (poll && HasSeason()) {
            FillPollRankGrid(cRankGrid->Data(), *FBS, *poll, aList);
        } else {
            TGridData& g = cRankGrid->Data();
            g.BeginUpdate();
            g.ClearNormalCells();
            g.SetRowCount(2);
            g.EndUpdate();
        }
    }
    // A new ranking is shown from its first row; the tracked row is then scrolled into view.
    cRankGrid->scrollToTop();
    FitGrid(cRankGrid);
}

// The set is rebuilt from the checked items only, and the columns follow the season's PollsUsing
// order for the types in the set; with no season there are no columns.
void TPollPageFrame::SetupGroupGridForPolls()
{
    FGroupPollSet = TPollTypeSet();
    for (int i = 0; i < cPollsUsing->count(); ++i) {
        QListWidgetItem* item = cPollsUsing->item(i);
        if (item->checkState() == Qt::Checked)
            FGroupPollSet.Include(static_cast<TPollType>(item->data(Qt::UserRole).toInt()));
    }
    SetPollGroupGridColumns(cGroupGrid->Data(),
                            HasSeason() ? PollGroupColumns(FBS->PollsUsing, FGroupPollSet)
                                        : std::vector<TPollGroupColumn>{});
}

// The team rows depend on the checked set and the picked date; the last argument turns on the rank
// layout when Rank is graphed.
void TPollPageFrame::FillGroupGridAndGraph()
{
    if (!HasSeason())
        return;
    const double date = gpDate->GetPickerDate();
    std::vector<TTeam*> teams = PollGroupTeams(*FBS, FGroupPollSet, date);
    {
        const kpl::TReentryGuard guard(FSuspendClicks);
        FillPollGroupGrid(cGroupGrid->Data(), *FBS, teams, date, GraphHow() == 1);
    }
    FitGrid(cGroupGrid);
    SelectTrackedRow(cGroupGrid);
    GraphGroupPoll(&PollGraph->Graph(), *FBS, teams, FGroupPollSet, date, GraphHow(),
                   GraphMaxRank(), TrackTeam->IsActive() ? TrackTeam->Team() : nullptr, *Prefs);
    PollGraph->Redraw();
    cUnZoom->hide();
}

// The guard keeps the selection from feeding back through GridClicked into TrackTeam->SetTeam.
// Column 1 holds the team object, as in GridClicked and CellBorder.
void TPollPageFrame::SelectTrackedRow(TGridView* grid)
{
    if (!TrackTeam->IsActive())
        return;
    const kpl::TReentryGuard guard(FSuspendClicks);
    GU->SelectRowOfObjectInGrid(*grid, TrackTeam->Team(), 1);
}

// Row 0 is the header. Only a different team is passed on, which leads through TrackTeamChange to
// UpdatePage(false).
void TPollPageFrame::GridClicked(TGridView* grid, int row)
{
    if (FSuspendClicks || row < 1)
        return;
    TTeam* team = grid->Data().ObjectAs<TTeam>(1, row);
    if (team && team != TrackTeam->Team())
        TrackTeam->SetTeam(team);
}

// The arguments are not needed; the refill reads TrackTeam directly.
void TPollPageFrame::TrackTeamChange(bool /*isActive*/, TTeam* /*aTeam*/)
{
    UpdatePage(false);
}

} // namespace zlv
