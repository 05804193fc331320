/*
 * Builds the Teams page and routes the chosen team to one of four team views. The left half holds
 * level tabs, a conference list and a team list in a splitter, plus sort buttons. The right half
 * holds a team header, a view button bar, and a stacked widget with the schedule grid, SoS, graph
 * and history parts. Choosing a conference rebuilds FList and refills the team list. Choosing a
 * team ends in TeamListBoxClick, which repaints the header and feeds the team to the current view.
 * The menu commands change the season and then run the list or click path again. List height, sort
 * and display type are loaded when the form is created and saved when it is destroyed.
 */
#include "pages/teams/TeamPageFrame.h"

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplIniSettings.h"
#include "kpl/ui/Shader.h"
#include "kpl/ui/kplElidedLabel.h"
#include "kpl/ui/kplGraphics.h"
#include "kpl/ui/kplListBox.h"
#include "kpl/ui/kplWindowUtils.h"
#include "pages/teams/SosFrame.h"
#include "pages/teams/TeamGraphFrame.h"
#include "pages/teams/TeamHistoryFrame.h"
#include "season/Conference.h"
#include "season/MiscUtils.h"
#include "season/Season.h"
#include "season/SeasonAdditions.h"
#include "season/Team.h"
#include "season/TrackTeam.h"
#include "shell/editors/EditTeamDialog.h"
#include "shell/editors/ScheduleGridFrame.h"
#include "shell/editors/SortButtons.h"
#include "shell/gu/GuiUtilities.h"
#include "shell/gu/ZlvDM.h"
#include "shell/views/GridView.h"
#include "shell/views/MiniHtml.h"
#include "shell/views/PageControls.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zlv {

namespace {

// Values kept in the ini file for this page, read in FormsOnCreateEvent and written in
// FormsOnDestroyEvent.
struct TTeamPageSettings
{
    int ConferenceListBoxHeight = 0;
    int TeamsTeamSort = 0;
    int TeamListDisplayType = 0;
};

// In the hosting window's section.
const kpl::TIniSettings<TTeamPageSettings>& Settings()
{
    using S = TTeamPageSettings;
    // Built once, on the first call. Each entry ties an ini key to one member. The sort and
    // display-type entries also pass a default, a low and a high enum value, and
    // kpl::TOutside::Default, which governs a stored value outside that span.
    static const auto table =
        kpl::TIniSettings<S>()
            .Int("ConferenceListBoxHeight", &S::ConferenceListBoxHeight, 125, 21)
            .Int("TeamsTeamSort", &S::TeamsTeamSort, tsName, tsName, tsZLVRank,
                 kpl::TOutside::Default)
            .Int("TeamListDisplayType", &S::TeamListDisplayType, dtName, dtName, dtInitAndNick,
                 kpl::TOutside::Default);
    return table;
}

// The order here is the view index used everywhere else: TeamPageControl pages, IconPageControl
// pages, ViewButtons, and the switch in TeamListBoxClick all take 0 for Schedule through 3 for
// History.
constexpr TButtonDef ViewButtonDefs[] = {
    {"Schedule", "ScheduleButton", "View schedule and game results"},
    {"SoS", "SoSButton", "View strength of schedule"},
    {"Graphs", "GraphsButton", "View various team graphs"},
    {"History", "HistoryButton", "View stats of past games"},
};

} // namespace

// BuildLeft connects a lambda that uses TeamPopupMenu before BuildMenus creates it. This works
// only because the lambda runs later, when a context menu is requested.
TTeamPageFrame::TTeamPageFrame(QWidget* parent) : TLevelTabPageFrame(parent)
{
    setObjectName("TTeamPageFrame");
    const auto [left, right] = MakePageHalves(this, "LeftPanel", "RightPanel");
    BuildLeft(left);
    BuildRight(right);
    BuildMenus();
}

TTeamPageFrame::~TTeamPageFrame() = default;

void TTeamPageFrame::BuildLeft(QWidget* host)
{
    auto* v = new QVBoxLayout(host);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    v->addWidget(MakeLevelTabBar(host));

    ListSplitter = new QSplitter(Qt::Vertical, host);
    ListSplitter->setObjectName("ListSplitter");
    // Choosing a conference entry in the level tabs rebuilds the team list for that entry.
    AttachConferenceList(MakeLevelListBox(host, "ConferenceListBox", 19), true);
    connect(&FTabs, &TLevelTabs::ConferenceChosen, this,
            &TTeamPageFrame::AssignTeamListOnTeamsPage);
    ConferenceListBox->setMinimumHeight(21);
    SetHint(ConferenceListBox,
            "Select a conference to display its teams in the Teams List|Conference List");
    TeamListBox = MakeLevelListBox(host, "TeamListBox", 21);
    SetHint(TeamListBox, "Select a team to see its info|Team List");
    TeamListBox->setContextMenuPolicy(Qt::CustomContextMenu);
    TeamListBox->SetRightClickSelects(true);
    ListSplitter->addWidget(ConferenceListBox);
    ListSplitter->addWidget(TeamListBox);
    // The conference list cannot be collapsed away, and any extra height goes to the team list.
    ListSplitter->setCollapsible(0, false);
    ListSplitter->setStretchFactor(1, 1);
    v->addWidget(ListSplitter, 1);

    // The buttons are named SortButton0, SortButton1, … up to SortButtonCount - 1, so each index
    // maps to its name.
    std::array<std::string, SortButtonCount> sortNames;
    for (std::size_t i = 0; i < sortNames.size(); ++i)
        sortNames[i] = "SortButton" + std::to_string(i);
    auto* sortPanel = new TSortButtonPanel(host, sortNames, SortButtons);
    connect(sortPanel, &TSortButtonPanel::SortButtonClicked, this,
            [this](int i) { SortButtonClicked(i); });
    v->addWidget(sortPanel);

    // Conferences are not edited from this page, so a double-click only explains where to edit
    // them.
    connect(ConferenceListBox, &QListWidget::itemDoubleClicked, this, [] {
        kpl::MessageBoxDlg("Edit conferences on the Confereces page", "Sorry, not here",
                           kpl::MB_OK | kpl::MB_ICONINFORMATION);
    });
    // Passing TeamListBox as the sender tells TeamListBoxClick that the user chose the team, which
    // also moves TrackTeam.
    connect(TeamListBox, &kpl::TkplListBox::ItemChosen, this,
            [this] { TeamListBoxClick(TeamListBox); });
    connect(TeamListBox, &QListWidget::itemDoubleClicked, this, [this] { EditTeamCommand(); });
    // The filter on the team list turns Return and Enter into Edit. The filter on the splitter
    // notes when the lists are first shown.
    TeamListBox->installEventFilter(this);
    ListSplitter->installEventFilter(this);
    connect(TeamListBox, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        TeamPopupMenu->popup(TeamListBox->viewport()->mapToGlobal(p));
    });

    GU->AttachListBox(ConferenceListBox);
    // The colors come from GU first. A division band from FList then replaces the background
    // brush, except on selected rows, so the selection colour stays visible.
    TeamListBox->OnGetItemColor = [this](QWidget* sender, int index, kpl::TOwnerDrawState state,
                                         QBrush& brush, QFont& font, QColor& fontColor,
                                         std::uint8_t& justify, bool& chop, std::uint8_t& margin) {
        GU->TeamListBoxGetItemColor(sender, index, state, brush, font, fontColor, justify, chop,
                                    margin, true);
        // Division bands only below the first conference entry.
        const long long band = ConferenceListBox->ItemIndex() > 0 ? FList.BandColor(index) : -1;
        if (band >= 0 && !(state & kpl::odSelected))
            brush = QBrush(kpl::ToQColor(static_cast<kpl::TColor>(band)));
    };
    TeamListBox->OnDrawItem = [](QWidget* control, int index, QPainter& painter, const QRect& rect,
                                 kpl::TOwnerDrawState state) {
        GU->TeamListBoxDrawItem(control, index, painter, rect, state, true);
    };
}

bool TTeamPageFrame::eventFilter(QObject* watched, QEvent* event)
{
    // FormsOnDestroyEvent trusts ConferenceListBox->height() only after this. Before the lists
    // have ever been shown, the loaded height is saved back unchanged.
    if (watched == ListSplitter && event->type() == QEvent::Show)
        FListsShown = true;
    if (watched == TeamListBox && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Returning true consumes the key, so the list does not handle Enter a second time.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            EditTeamCommand();
            return true;
        }
    }
    return TLevelTabPageFrame::eventFilter(watched, event);
}

void TTeamPageFrame::BuildRight(QWidget* host)
{
    auto* v = new QVBoxLayout(host);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    PanelForTeamDisplay = new QWidget(host);
    PanelForTeamDisplay->setObjectName("PanelForTeamDisplay");
    PanelForTeamDisplay->setAutoFillBackground(true);
    // The height is 83, which is the 75-pixel team image plus the 4-pixel top and bottom margins
    // set just below.
    PanelForTeamDisplay->setFixedHeight(83);
    auto* ph = new QHBoxLayout(PanelForTeamDisplay);
    ph->setContentsMargins(4, 4, 4, 4);
    cTeamImage = new QLabel(PanelForTeamDisplay);
    cTeamImage->setObjectName("cTeamImage");
    cTeamImage->setFixedSize(75, 75);
    cTeamImage->setScaledContents(false);
    cTeamImage->setAlignment(Qt::AlignCenter);
    ph->addWidget(cTeamImage);
    TeamShader = new kpl::TShader(PanelForTeamDisplay);
    TeamShader->setObjectName("TeamShader");
    TeamShader->SetSteps(75);
    TeamShader->SetDirection(false);
    ph->addWidget(TeamShader, 1);
    auto* sh = new QHBoxLayout(TeamShader);
    sh->setContentsMargins(10, 2, 10, 2);
    cTeamName = new kpl::TkplFittedLabel(TeamShader);
    cTeamName->setObjectName("cTeamName");
    cTeamName->setTextFormat(Qt::RichText);
    QFont nameFont = kpl::ProgramFont("Trebuchet MS");
    nameFont.setPixelSize(24);
    nameFont.setBold(true);
    cTeamName->setFont(nameFont);
    cTeamName->setStyleSheet("color: white;");
    // A long name is cut with "…" rather than widening the window.
    cTeamName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    sh->addWidget(cTeamName);
    v->addWidget(PanelForTeamDisplay);

    auto* bar = new TViewBar(host, "ViewButtonPanel", ViewButtonDefs, 70);
    connect(bar, &TViewBar::ViewButtonClicked, this, &TTeamPageFrame::ViewButtonClicked);
    // ViewButtons takes the bar's buttons in ViewButtonDefs order, so ViewButtons[i] belongs to
    // view i.
    std::copy(bar->Buttons().begin(), bar->Buttons().end(), ViewButtons.begin());
    // Only page 0 of the icon stack has tools (those of the schedule grid). Pages 1 to 3 are
    // empty, so that IconPageControl can switch by the same index as TeamPageControl.
    IconPageControl = bar->Icons();
    auto* icons = new QWidget(IconPageControl);
    icons->setObjectName("tsScheduleIcons");
    auto* ih = new QHBoxLayout(icons);
    ih->setContentsMargins(0, 0, 0, 0);
    auto tool = [icons, ih](const QString& text, const char* name, const std::string& hint) {
        auto* b = new QToolButton(icons);
        b->setText(text);
        b->setObjectName(name);
        b->setAutoRaise(true);
        SetHint(b, hint);
        ih->addWidget(b);
        return b;
    };
    DefColsButton = tool("Columns", "DefColsButton", "Configure columns");
    cChangeHome = tool("Home", "cChangeHome", "Add game as home team");
    cAddGameAsVisitor = tool("Visitor", "cAddGameAsVisitor", "Add game as visiting team");
    SpeedButton2 = tool("Report", "SpeedButton2", "Do ZLV Report");
    ih->addStretch(1);
    IconPageControl->addWidget(icons);
    for (const char* name : {"tsSosIcons", "tsGraphIcons", "tsHistoryIcons"}) {
        auto* w = new QWidget(IconPageControl);
        w->setObjectName(name);
        IconPageControl->addWidget(w);
    }
    v->addWidget(bar);
    // All four tools act on the schedule grid. They are reachable only while icon page 0, the
    // schedule view, is showing.
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { fSchedule->SaveGridToText(); });
    connect(cChangeHome, &QToolButton::clicked, this, [this] { fSchedule->AddGame(1); });
    connect(cAddGameAsVisitor, &QToolButton::clicked, this, [this] { fSchedule->AddGame(0); });
    connect(DefColsButton, &QToolButton::clicked, this,
            [this] { fSchedule->SelectVisibleColumns(); });
    SpeedButton2->setContextMenuPolicy(Qt::CustomContextMenu);
    // The report type menu comes up only when ZlvDM exists; otherwise the right-click does
    // nothing.
    connect(SpeedButton2, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        if (ZlvDM)
            ZlvDM->PopupReportTypeMenu(SpeedButton2->mapToGlobal(p));
    });

    TeamPageControl = new QStackedWidget(host);
    TeamPageControl->setObjectName("TeamPageControl");
    // One host page per view, in ViewButtonDefs order. Each part is created inside its page and
    // registered with AddPart.
    for (const char* name : {"tsGameGrid", "tsSos", "tsTeamGraph", "tsTeamHistory"}) {
        auto* w = new QWidget(TeamPageControl);
        w->setObjectName(name);
        TeamPageControl->addWidget(w);
    }
    v->addWidget(TeamPageControl, 1);
    fSchedule = new TfScheduleGridFrame(TeamPageControl->widget(0));
    fSos = new TfSosFrame(TeamPageControl->widget(1));
    fTeamGraph = new TTeamGraphFrame(TeamPageControl->widget(2));
    fHistory = new TTeamHistoryFrame(TeamPageControl->widget(3));
    AddPart(*fSchedule, TeamPageControl->widget(0));
    AddPart(*fSos, TeamPageControl->widget(1));
    AddPart(*fTeamGraph, TeamPageControl->widget(2));
    AddPart(*fHistory, TeamPageControl->widget(3));
    // A team chosen inside the schedule grid goes to GameGridTeamChange, which either moves
    // TrackTeam or selects the team here.
    connect(fSchedule, &TfScheduleGridFrame::TeamChange, this,
            [this](TTeam* team) { GameGridTeamChange(team); });
}

void TTeamPageFrame::BuildMenus()
{
    TeamMenu = new QMenu("Teams", this);
    TeamMenu->setObjectName("TeamMenu");
    miEdit = TeamMenu->addAction("Edit");
    miEdit->setObjectName("miEditTeam");
    miAdd = TeamMenu->addAction("Add");
    miAdd->setObjectName("miAddTeam");
    // The action is also added to the frame itself with a widget-with-children context. This makes
    // Ctrl+A work while focus is anywhere inside the page, without opening the menu.
    miAdd->setShortcut(QKeySequence("Ctrl+A"));
    miAdd->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(miAdd);
    miDelete = TeamMenu->addAction("Delete");
    miDelete->setObjectName("miDeleteTeam");
    TeamMenu->addSeparator();
    miDeleteAllGames = TeamMenu->addAction("Delete all games...");
    miDeleteAllGames->setObjectName("miDeleteAllGames");
    miClearAllScores = TeamMenu->addAction("Clear all game scores...");
    miClearAllScores->setObjectName("miClearAllScores");
    TeamMenu->addSeparator();
    miSetDisplay = TeamMenu->addAction("Set team display...");
    miSetDisplay->setObjectName("miSetDisplay");
    miConfigureColumns = TeamMenu->addAction("Configure columns...");
    miConfigureColumns->setObjectName("miConfigureColumns");
    // Configure columns applies only to the schedule grid, so it is enabled each time the menu
    // opens, and only while the Schedule view button is checked.
    connect(TeamMenu, &QMenu::aboutToShow, this,
            [this] { miConfigureColumns->setEnabled(ViewButtons[0]->isChecked()); });
    connect(miEdit, &QAction::triggered, this, [this] { EditTeamCommand(); });
    connect(miAdd, &QAction::triggered, this, [this] { AddTeamCommand(); });
    connect(miDelete, &QAction::triggered, this, [this] { DeleteTeamCommand(); });
    connect(miDeleteAllGames, &QAction::triggered, this, [this] { DeleteAllGamesCommand(); });
    connect(miClearAllScores, &QAction::triggered, this, [this] { ClearAllScoresCommand(); });
    connect(miSetDisplay, &QAction::triggered, this, [this] { SetTeamDisplayCommand(); });
    connect(miConfigureColumns, &QAction::triggered, this,
            [this] { fSchedule->SelectVisibleColumns(); });

    TeamPopupMenu = new QMenu(this);
    TeamPopupMenu->setObjectName("TeamPopupMenu");
    connect(TeamPopupMenu->addAction("Edit Team"), &QAction::triggered, this,
            [this] { EditTeamCommand(); });
    connect(TeamPopupMenu->addAction("Add Team"), &QAction::triggered, this,
            [this] { AddTeamCommand(); });
    connect(TeamPopupMenu->addAction("Delete Team"), &QAction::triggered, this,
            [this] { DeleteTeamCommand(); });
    TeamPopupMenu->addSeparator();
    connect(TeamPopupMenu->addAction("Set team display..."), &QAction::triggered, this,
            [this] { SetTeamDisplayCommand(); });
}

// The base class runs first, then the saved values are applied. The splitter gets the saved
// conference height and 400 for the team list; QSplitter spreads those sizes over the space it
// really has. The page then starts on the Schedule view.
void TTeamPageFrame::FormsOnCreateEvent(QWidget* aForm, QWidget* aParent)
{
    TLevelTabPageFrame::FormsOnCreateEvent(aForm, aParent);
    const TTeamPageSettings s = Settings().Load(*kpl::GetAppIniFile(), FormSection(aForm));
    FTeamSort = s.TeamsTeamSort;
    FTeamListDisplayType = static_cast<TNameDisplayType>(s.TeamListDisplayType);
    FConferenceListHeight = s.ConferenceListBoxHeight;
    ListSplitter->setSizes({s.ConferenceListBoxHeight, 400});
    cTeamName->clear();
    SetToDefaultView();
}

void TTeamPageFrame::FormsOnDestroyEvent(QWidget* aForm)
{
    auto ini = kpl::GetAppIniFile();
    kpl::TIniUpdate update(*ini); // the section is one write of the file
    // This is the live height if the lists were ever shown, and otherwise the height loaded at
    // creation. A layout height of a never-shown widget is not saved.
    const int listHeight = FListsShown ? ConferenceListBox->height() : FConferenceListHeight;
    // The settings are saved before the base class handles the destroy event.
    Settings().Save({listHeight, FTeamSort, FTeamListDisplayType}, *ini, FormSection(aForm));
    TLevelTabPageFrame::FormsOnDestroyEvent(aForm);
}

// This clears the same controls as OnSeasonGoingAway, and also returns to the Schedule view for
// the new season.
void TTeamPageFrame::OnBringInAFBSeason()
{
    TLevelTabPageFrame::OnBringInAFBSeason();
    TeamListBox->clear();
    FList.Clear();
    ClearTeamControls();
    SetToDefaultView();
}

void TTeamPageFrame::OnSeasonGoingAway(TFBSeason& season)
{
    TLevelTabPageFrame::OnSeasonGoingAway(season);
    TeamListBox->clear();
    FList.Clear();
    ClearTeamControls();
}

// This resets the page stack, the icon stack and the checked view button together, so all three
// agree on view 0.
void TTeamPageFrame::SetToDefaultView()
{
    TeamPageControl->setCurrentIndex(0);
    IconPageControl->setCurrentIndex(0);
    ViewButtons[0]->setChecked(true);
}

int TTeamPageFrame::ActiveView() const
{
    return TeamPageControl->currentIndex();
}

// PlanSortButtons may give back a different sort than the current one. Writing plan.Sort back
// keeps FTeamSort matching the buttons it shows.
void TTeamPageFrame::ApplySortPlan()
{
    bool all = false;
    SelectedConferenceEntry(all);
    const TSortButtonPlan plan = PlanSortButtons(FBS, FTeamSort, all);
    FTeamSort = plan.Sort;
    ShowSortButtonPlan(SortButtons, plan);
}

bool TTeamPageFrame::PrepareActivation()
{
    // The sort is kept from before ApplySortPlan, so that RefreshSelection can tell whether the
    // plan changed it.
    FTeamSortBeforeActivation = FTeamSort;
    ApplySortPlan();
    return TLevelTabPageFrame::PrepareActivation();
}

void TTeamPageFrame::RefreshSelection()
{
    // The list is rebuilt when a new reference date can reorder a data-based sort, or when
    // activation changed the sort. For example, a tsName sort with a new date and no change only
    // re-clicks the selected team.
    if ((IsNewRefDate && FTeamSort != tsName) || FTeamSort != FTeamSortBeforeActivation)
        AssignTeamListOnTeamsPage();
    else
        TeamListBoxClick(nullptr);
}

TConference* TTeamPageFrame::SelectedConferenceEntry(bool& all) const
{
    TConference* conf = FTabs.SelectedEntry();
    // "all" is true when no single conference entry is chosen but some row of the conference list
    // is selected. In that case the function returns null, and the caller lists every tab
    // conference.
    all = !conf && ConferenceListBox->ItemIndex() >= 0;
    return conf;
}

void TTeamPageFrame::AssignTeamListOnTeamsPage()
{
    // With no conference row selected, there is nothing to list, so both the widget and FList are
    // emptied.
    if (ConferenceListBox->ItemIndex() < 0) {
        TeamListBox->clear();
        FList.Clear();
        return;
    }
    TTeam* remembered = SelectedTeam();
    bool all = false;
    TConference* conf = SelectedConferenceEntry(all);
    // The conference sort button is disabled when the list spans all conferences.
    SortButtons[ConfSortButton]->setEnabled(!all);
    {
        TBusyCursor busy;
        FList.Assign(conf, all ? FTabs.TabConferences() : std::vector<TConference*>{}, FTeamSort,
                     FTeamListDisplayType);
    }
    FillTeamListBox();
    // The previously selected team stays selected if it is still listed; otherwise the first row
    // is chosen. For example, a team from another conference is not found, and the index goes to
    // 0. An empty list stays at -1, and the click then does nothing.
    int index = FList.IndexOf(remembered);
    if (index < 0 && FList.Count() > 0)
        index = 0;
    {
        // Blocked, so that SetItemIndex does not fire ItemChosen. The single click below runs with
        // a null sender and leaves TrackTeam alone.
        const QSignalBlocker block(TeamListBox);
        TeamListBox->SetItemIndex(index);
    }
    TeamListBoxClick(nullptr);
}

void TTeamPageFrame::FillTeamListBox()
{
    // Signals are blocked so that clearing and refilling does not report a selection change for
    // every row.
    const QSignalBlocker block(TeamListBox);
    TeamListBox->clear();
    for (int i = 0; i < FList.Count(); ++i)
        TeamListBox->AddObject(FList.Name(i), FList.Team(i));
}

TTeam* TTeamPageFrame::SelectedTeam() const
{
    const int i = TeamListBox->ItemIndex();
    // Each row's object is the TTeam stored by AddObject in FillTeamListBox or AddTeamCommand.
    return i >= 0 ? static_cast<TTeam*>(TeamListBox->Objects(i)) : nullptr;
}

// The sender decides the side effects. TeamListBox moves TrackTeam, ViewButtons[3] rebuilds the
// history, and a null sender does neither. With no team selected, nothing is refreshed.
void TTeamPageFrame::TeamListBoxClick(QObject* sender)
{
    TTeam* team = SelectedTeam();
    if (!team)
        return;
    RefreshTeamHeader(team);
    switch (ActiveView()) {
    case 0:
        fSchedule->LoadGameGrid(team, nullptr);
        break;
    case 1:
        fSos->OnSosActivate(team);
        break;
    case 2:
        fTeamGraph->OnTeamGraphActivate(team);
        break;
    case 3:
        // Built anew only when the user entered the view with its button.
        fHistory->OnTeamHistoryActivate(team, sender == ViewButtons[3]);
        break;
    default:
        break;
    }
    GU->TeamClicked(team);
    if (sender == TeamListBox)
        TrackTeam->SetTeam(team);
}

void TTeamPageFrame::ClickTeamEntry(int index)
{
    // An index outside the list is ignored. Otherwise the row is selected quietly, then clicked as
    // if the user had chosen it.
    if (index < 0 || index >= TeamListBox->count())
        return;
    {
        const QSignalBlocker block(TeamListBox);
        TeamListBox->SetItemIndex(index);
    }
    TeamListBoxClick(TeamListBox);
}

void TTeamPageFrame::RefreshTeamHeader(TTeam* aTeam)
{
    if (!aTeam)
        return;
    const TTeamHeader h = TeamHeaderFor(aTeam);
    QPalette p = PanelForTeamDisplay->palette();
    p.setColor(QPalette::Window, kpl::ToQColor(h.Panel));
    PanelForTeamDisplay->setPalette(p);
    TeamShader->SetFromColor(h.GradientFrom);
    TeamShader->SetToColor(h.GradientTo);
    QImage image;
    // The picture is loaded at the label's width. If loading fails, the label is hidden rather
    // than left showing the last team's image.
    if (GU->LoadThisImage(image, cTeamImage->width(), h.Picture, true)) {
        cTeamImage->setPixmap(QPixmap::fromImage(image));
        cTeamImage->show();
    } else {
        cTeamImage->clear();
        cTeamImage->hide();
    }
    cTeamName->setText(QString::fromStdString(MiniHtmlToRichText(h.Html)));
    fSchedule->SetGridBackground(aTeam->GetColors(1));
}

void TTeamPageFrame::ClearTeamControls()
{
    // TeamHeaderFor(nullptr) supplies the neutral header colours, and every view part is emptied
    // as well.
    const TTeamHeader h = TeamHeaderFor(nullptr);
    cTeamName->clear();
    cTeamImage->clear();
    cTeamImage->hide();
    TeamShader->SetFromColor(h.GradientFrom);
    TeamShader->SetToColor(h.GradientTo);
    QPalette p = PanelForTeamDisplay->palette();
    p.setColor(QPalette::Window, kpl::ToQColor(h.Panel));
    PanelForTeamDisplay->setPalette(p);
    fSchedule->ClearGameGrid(false);
    fSos->ClearTrees();
    fTeamGraph->ClearGraph();
    fHistory->ClearTree();
}

void TTeamPageFrame::SortButtonClicked(int index)
{
    const int tag = SortButtonTag(SortButtons, index);
    // Clicking the sort that is already active does nothing, so the list is not rebuilt
    // needlessly.
    if (tag == FTeamSort)
        return;
    FTeamSort = tag;
    AssignTeamListOnTeamsPage();
}

void TTeamPageFrame::ViewButtonClicked(int index)
{
    // Clicking the current view's button again does nothing, and no sound is played.
    if (TeamPageControl->currentIndex() == index)
        return;
    MU.PlaySound("ButtonClick");
    TeamPageControl->setCurrentIndex(index);
    IconPageControl->setCurrentIndex(index);
    // Returning to the schedule while sorted by tsZlvSos rebuilds the whole list. Every other case
    // re-clicks the team with the view button as sender, which rebuilds the history on view 3.
    if (index == 0 && FTeamSort == tsZlvSos)
        AssignTeamListOnTeamsPage();
    else
        TeamListBoxClick(ViewButtons[static_cast<std::size_t>(index)]);
}

void TTeamPageFrame::GameGridTeamChange(TTeam* aTeam)
{
    if (TrackTeam->Enabled())
        TrackTeam->SetTeam(aTeam);
    else
        SelectThisTeam(aTeam);
}

void TTeamPageFrame::ScrollTeamToThird(int index)
{
    if (index < 0)
        return;
    // The row two above is put at the top, so the given row shows third. For example, index 7 puts
    // row 5 at the top. Index 1 clamps to row 0, so the team shows second.
    TeamListBox->scrollToItem(TeamListBox->item(std::max(0, index - 2)),
                              QAbstractItemView::PositionAtTop);
}

void TTeamPageFrame::EditTeamCommand()
{
    TTeam* team = SelectedTeam();
    if (!team)
        return;
    EditTeam(team, nullptr, false, this);
    // The edit may rename the team, so only that row's text is redrawn, in the current display
    // type. The views are then refreshed through a null-sender click.
    const int i = TeamListBox->ItemIndex();
    if (QListWidgetItem* item = TeamListBox->item(i))
        item->setText(QString::fromStdString(team->DisplayName(FTeamListDisplayType)));
    ScrollTeamToThird(i);
    TeamListBoxClick(nullptr);
}

void TTeamPageFrame::AddTeamCommand()
{
    if (!HasSeason())
        return;
    bool all = false;
    TConference* selected = SelectedConferenceEntry(all);
    // The season lists are marked before the team is created, so a cancelled add can be fully
    // taken back.
    const TSeasonListsMark mark = MarkSeasonLists(*FBS);
    const int previous = TeamListBox->ItemIndex();
    // With "all" or no conference entry chosen, the new team goes into the season's placeholder
    // conference.
    TTeam* team = FBS->CreateNewTeam(selected ? selected : FBS->GetPlaceHolderConference());
    // FList no longer matches the widget once the new row is appended, so it is emptied until the
    // list is next assigned.
    FList.Clear();
    const int index = TeamListBox->AddObject(team->Name(), team);
    {
        const QSignalBlocker block(TeamListBox);
        TeamListBox->SetItemIndex(index);
    }
    if (!EditTeam(team, nullptr, false, this) && TEditTeamModel::IsUnnamed(*team)) {
        // Closed without OK and without a name: the season and the list are as they were.
        {
            const QSignalBlocker block(TeamListBox);
            delete TeamListBox->takeItem(index);
            TeamListBox->SetItemIndex(previous);
        }
        TakeBackAdditions(*FBS, mark);
        // The list is rebuilt only when a conference row is selected. Otherwise it stays as the
        // removal of the new row left it.
        if (ConferenceListBox->ItemIndex() >= 0)
            AssignTeamListOnTeamsPage();
        return;
    }
    TConference* conf = team->Conference();
    const std::vector<TConference*> entries = FTabs.Entries();
    // If the team's conference has no tab entry, the conference list is deselected without
    // signals. The new team stays as the only clicked row. If it is the chosen entry, the list is
    // rebuilt; otherwise that entry is chosen.
    if (std::find(entries.begin(), entries.end(), conf) == entries.end()) {
        {
            const QSignalBlocker block(ConferenceListBox);
            ConferenceListBox->setCurrentRow(-1);
            ConferenceListBox->clearSelection();
        }
        if (QListWidgetItem* item = TeamListBox->item(index))
            item->setText(QString::fromStdString(team->DisplayName(FTeamListDisplayType)));
        ScrollTeamToThird(index);
        ClickTeamEntry(index);
    } else if (conf == selected) {
        AssignTeamListOnTeamsPage();
    } else {
        FTabs.ChooseEntry(conf);
    }
}

void TTeamPageFrame::DeleteTeamCommand()
{
    TTeam* team = SelectedTeam();
    if (!team || !HasSeason())
        return;
    // The placeholder team stands in for unknown opponents and is refused here.
    if (team->IsNull()) {
        kpl::MessageBoxDlg("This \"team\" may not be deleted.\rIt is used as a \"place holder\" "
                           "for game opponents when the team is not known.",
                           "Not removable", kpl::MB_OK | kpl::MB_ICONINFORMATION);
        return;
    }
    const std::string name = team->NameAndNickName();
    if (!kpl::ConfirmDlg("Are you sure you want to delete " + name + "?", "Deleting " + name))
        return;
    // The views are cleared and the list emptied before RemoveThisTeam, so no control is still
    // showing the team when it is removed.
    ClearTeamControls();
    const int row = TeamListBox->ItemIndex();
    {
        const QSignalBlocker block(TeamListBox);
        TeamListBox->clear();
    }
    FList.Clear();
    FBS->RemoveThisTeam(team);
    // Nothing shows the deleted team any more; the team selected next, if any, fills the bar.
    GU->ClearInfoStatusBar();
    AssignTeamListOnTeamsPage();
    if (row >= 0 && TeamListBox->count() > 0) {
        const QSignalBlocker block(TeamListBox);
        // The same row position is reselected, clamped to the new end. For example, deleting row 9
        // of 10 leaves 9 rows and selects row 8.
        TeamListBox->SetItemIndex(std::min(row, TeamListBox->count() - 1));
    }
    TeamListBoxClick(nullptr);
}

void TTeamPageFrame::DeleteAllGamesCommand()
{
    TTeam* team = SelectedTeam();
    if (!team || !HasSeason())
        return;
    if (!kpl::ConfirmDlg("Are you sure you want to delete all of " + team->Name() + "'s games?",
                         "Deleting all games " + team->NameAndNickName()))
        return;
    // After the games are removed, the click redraws whichever view is showing, so it reflects the
    // change.
    FBS->RemoveATeamsGames(team, true);
    TeamListBoxClick(nullptr);
}

void TTeamPageFrame::ClearAllScoresCommand()
{
    TTeam* team = SelectedTeam();
    if (!team || !HasSeason())
        return;
    if (!kpl::ConfirmDlg("Are you sure you want to delete all of " + team->Name() +
                             "'s game scores?",
                         "Deleting all game scores " + team->NameAndNickName()))
        return;
    FBS->RemoveATeamsGameScores(team, true);
    TeamListBoxClick(nullptr);
}

void TTeamPageFrame::SetTeamDisplayCommand()
{
    // The list is rebuilt after the dialog so that every row uses the chosen display type.
    SetTeamDisplayType(FTeamListDisplayType, this);
    AssignTeamListOnTeamsPage();
}

} // namespace zlv
