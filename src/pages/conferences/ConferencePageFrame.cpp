/*
 * Hosts the Conferences page. The left half holds level tabs, the conference list and the sort
 * buttons; the right half holds a three-view bar, a header showing the conference logo and name,
 * and a stacked page per view. Tab choices, view switches, team edits, the "All Teams" box and
 * conference edits all funnel into ProcessSelectedConference, which refreshes the header and
 * reloads only the active view. One view index selects the page, the icon page and the view
 * button, so the order pages are added in must match the cv constants. The team sort and the "All
 * Teams" box are stored in the hosting form's ini section on create and destroy.
 */
#include "pages/conferences/ConferencePageFrame.h"

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplIniSettings.h"
#include "kpl/ui/Shader.h"
#include "kpl/ui/kplElidedLabel.h"
#include "kpl/ui/kplGraphics.h"
#include "kpl/ui/kplListBox.h"
#include "kpl/ui/kplWindowUtils.h"
#include "pages/conferences/BowlEligibilityFrame.h"
#include "pages/conferences/ConfVsConfFrame.h"
#include "pages/conferences/ConferenceGridFrame.h"
#include "pages/conferences/EditConferenceDialog.h"
#include "season/Conference.h"
#include "season/Levels.h"
#include "season/MiscUtils.h"
#include "season/Season.h"
#include "season/Team.h"
#include "season/TrackTeam.h"
#include "shell/editors/SortButtons.h"
#include "shell/gu/GuiUtilities.h"
#include "shell/gu/ZlvDM.h"
#include "shell/views/MiniHtml.h"
#include "shell/views/PageControls.h"

#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zlv {

namespace {

// The persisted page state, read and written through the table below.
struct TConferencePageSettings
{
    int ConferencesTeamSort = 0;
    bool AllBowlEligibleTeams = false;
};

// In the hosting window's section.
const kpl::TIniSettings<TConferencePageSettings>& PageSettings()
{
    using S = TConferencePageSettings;
    // Built once on first call and shared by Load and Save, so both use the same keys and bounds.
    static const auto table = kpl::TIniSettings<S>()
                                  .Int("ConferencesTeamSort", &S::ConferencesTeamSort, tsConference,
                                       tsName, tsZLVRank, kpl::TOutside::Default)
                                  .Bool("AllBowlEligibleTeams", &S::AllBowlEligibleTeams, false);
    return table;
}
constexpr kpl::TColor Cream = 0xF0FBFF;

// Their order must match the stacked pages and icon pages added in BuildRight, because
// ViewButtonClicked uses one index for all three.
constexpr TButtonDef ViewButtonDefs[] = {
    {"Teams", "ConferenceButton", "Conference|Conference grid"},
    {"Conf vs Conf", "ConfVsConfButton", "Conference vs Conference"},
    {"Bowl Eligible", "BEButton", "Bowl Eligibile teams"},
};

} // namespace

// BuildMenus runs last. The list's context-menu lambda reads ConferencePopupMenu only when it
// fires, which is after construction has finished.
TConferencePageFrame::TConferencePageFrame(QWidget* parent) : TLevelTabPageFrame(parent)
{
    setObjectName("TConferencePageFrame");
    const auto [left, right] = MakePageHalves(this, "LeftPanel", "RightPanel");
    right->setAutoFillBackground(true);
    QPalette p = right->palette();
    p.setColor(QPalette::Window, kpl::ToQColor(Cream));
    right->setPalette(p);
    BuildLeft(left);
    BuildRight(right);
    BuildMenus();
}

TConferencePageFrame::~TConferencePageFrame() = default;

void TConferencePageFrame::BuildLeft(QWidget* host)
{
    auto* v = new QVBoxLayout(host);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    v->addWidget(MakeLevelTabBar(host));

    // Choosing a conference through the level tabs goes straight to ProcessSelectedConference.
    AttachConferenceList(MakeLevelListBox(host, "ConferenceListBox", 19), false);
    connect(&FTabs, &TLevelTabs::ConferenceChosen, this,
            &TConferencePageFrame::ProcessSelectedConference);
    // Right-clicking selects the entry first, so the popup menu's commands act on the entry
    // clicked.
    ConferenceListBox->SetRightClickSelects(true);
    ConferenceListBox->setContextMenuPolicy(Qt::CustomContextMenu);
    SetHint(ConferenceListBox, "Select a conference to display its standings|Conference List");
    // Drops land on the viewport, so the filter watches it for drag and drop, and watches the list
    // box itself for the Enter key.
    ConferenceListBox->viewport()->setAcceptDrops(true);
    ConferenceListBox->viewport()->installEventFilter(this);
    ConferenceListBox->installEventFilter(this);
    v->addWidget(ConferenceListBox, 1);

    // A click reports the button's index, which SortButtonClicked turns into a sort tag.
    auto* sortPanel =
        new TSortButtonPanel(host,
                             {"tsNameBtn", "tsRecordBtn", "tsConfBtn", "tsHotStreakBtn", "tsSOSBtn",
                              "tsVoterPollBtn", "tsBCSRankBtn", "tsZLVRankBtn"},
                             SortButtons);
    connect(sortPanel, &TSortButtonPanel::SortButtonClicked, this,
            [this](int i) { SortButtonClicked(i); });
    v->addWidget(sortPanel);

    connect(ConferenceListBox, &QListWidget::itemDoubleClicked, this,
            [this] { EditConferenceCommand(); });
    connect(ConferenceListBox, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) {
                ConferencePopupMenu->popup(ConferenceListBox->viewport()->mapToGlobal(pos));
            });
    GU->AttachListBox(ConferenceListBox);
}

void TConferencePageFrame::BuildRight(QWidget* host)
{
    auto* v = new QVBoxLayout(host);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    auto* bar = new TViewBar(host, "TopBar", ViewButtonDefs, 80);
    connect(bar, &TViewBar::ViewButtonClicked, this, &TConferencePageFrame::ViewButtonClicked);
    // The view bar's buttons are copied in view order, so ViewButtons[index] matches page index.
    std::copy(bar->Buttons().begin(), bar->Buttons().end(), ViewButtons.begin());
    IconPageControl = bar->Icons();
    // Icon pages are added in view order: grid tools, an empty page for Conf vs Conf, then the
    // bowl tools.
    auto* teamIcons = new QWidget(IconPageControl);
    teamIcons->setObjectName("tsTeamsIcons");
    auto* th = new QHBoxLayout(teamIcons);
    th->setContentsMargins(0, 0, 0, 0);
    DefColsButton = FlatButton(teamIcons, "Columns", "DefColsButton", false);
    SetHint(DefColsButton, "Configure columns");
    ReportButton = FlatButton(teamIcons, "Report", "ReportButton", false);
    SetHint(ReportButton, "Do ZLV Report");
    th->addWidget(DefColsButton);
    th->addWidget(ReportButton);
    th->addStretch(1);
    IconPageControl->addWidget(teamIcons);
    auto* none = new QWidget(IconPageControl);
    none->setObjectName("tsConfVsConfIcons");
    IconPageControl->addWidget(none);
    auto* beIcons = new QWidget(IconPageControl);
    beIcons->setObjectName("tsBEIcons");
    auto* beh = new QHBoxLayout(beIcons);
    beh->setContentsMargins(0, 0, 0, 0);
    RulesButton = FlatButton(beIcons, "Rules", "RulesButton", false);
    SetHint(RulesButton, "Bowl Eligibility Rules");
    cBEAllTeams = new QCheckBox("All Teams", beIcons);
    cBEAllTeams->setObjectName("cBEAllTeams");
    SetHint(cBEAllTeams, "See all teams, not just the selected conference");
    beh->addWidget(RulesButton);
    beh->addWidget(cBEAllTeams);
    beh->addStretch(1);
    IconPageControl->addWidget(beIcons);
    v->addWidget(bar);

    ConfHeaderPanel = new QWidget(host);
    ConfHeaderPanel->setObjectName("ConfHeaderPanel");
    // The 75-pixel header matches the square logo; the shader's 75 steps blend from cream to the
    // conference colour.
    ConfHeaderPanel->setFixedHeight(75);
    auto* ph = new QHBoxLayout(ConfHeaderPanel);
    ph->setContentsMargins(0, 0, 0, 0);
    ph->setSpacing(0);
    cConfImage = new QLabel(ConfHeaderPanel);
    cConfImage->setObjectName("cConfImage");
    cConfImage->setFixedSize(75, 75);
    cConfImage->setAlignment(Qt::AlignCenter);
    ph->addWidget(cConfImage);
    ConfShader = new kpl::TShader(ConfHeaderPanel);
    ConfShader->setObjectName("ConfShader");
    ConfShader->SetSteps(75);
    ConfShader->SetDirection(false);
    ConfShader->SetFromColor(Cream);
    ConfShader->SetToColor(cConfColor);
    ph->addWidget(ConfShader, 1);
    auto* sh = new QHBoxLayout(ConfShader);
    sh->setContentsMargins(10, 0, 10, 0);
    // A long name ends in an ellipsis, with the whole name as the tooltip, rather than
    // widening the window.
    cConfName = new kpl::TkplElidedLabel(ConfShader);
    cConfName->setObjectName("cConfName");
    QFont nameFont = kpl::ProgramFont("Haettenschweiler");
    nameFont.setPixelSize(48);
    nameFont.setBold(true);
    cConfName->setFont(nameFont);
    sh->addWidget(cConfName);
    v->addWidget(ConfHeaderPanel);

    ConferencePageControl = new QStackedWidget(host);
    ConferencePageControl->setObjectName("ConferencePageControl");
    // Each placeholder page is then filled with its view's frame through AddPart.
    for (const char* name : {"tsConfenceGrid", "tsConfVsConf", "tsBowlEligible"}) {
        auto* w = new QWidget(ConferencePageControl);
        w->setObjectName(name);
        ConferencePageControl->addWidget(w);
    }
    v->addWidget(ConferencePageControl, 1);
    FConferenceTeams = new TConferenceGridFrame(ConferencePageControl->widget(0));
    FConfVsConfFrame = new TConfVsConfFrame(ConferencePageControl->widget(1));
    FBEFrame = new TBowlEligibilityFrame(ConferencePageControl->widget(2));
    AddPart(*FConferenceTeams, ConferencePageControl->widget(0));
    // An edited team can change its conference's standings and header, so the current conference
    // is reloaded.
    connect(FConferenceTeams, &TConferenceGridFrame::TeamEdited, this,
            [this] { ProcessSelectedConference(); });
    AddPart(*FConfVsConfFrame, ConferencePageControl->widget(1));
    AddPart(*FBEFrame, ConferencePageControl->widget(2));

    connect(ReportButton, &QToolButton::clicked, this,
            [this] { FConferenceTeams->SaveGridToText(); });
    ReportButton->setContextMenuPolicy(Qt::CustomContextMenu);
    // The report-type menu opens only when the report module exists.
    connect(ReportButton, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (ZlvDM)
            ZlvDM->PopupReportTypeMenu(ReportButton->mapToGlobal(pos));
    });
    connect(DefColsButton, &QToolButton::clicked, this,
            [this] { FConferenceTeams->SelectVisibleColumns(); });
    connect(RulesButton, &QToolButton::clicked, this, [this] { FBEFrame->ShowBERules(); });
    // The box changes both whether the header shows and which teams the bowl view lists, so
    // everything is reloaded.
    connect(cBEAllTeams, &QCheckBox::clicked, this, [this] { ProcessSelectedConference(); });
}

void TConferencePageFrame::BuildMenus()
{
    ConferenceMenu = new QMenu("Conferences", this);
    ConferenceMenu->setObjectName("ConferenceMenu");
    miEdit = ConferenceMenu->addAction("Edit");
    miEdit->setObjectName("miEditConference");
    miAdd = ConferenceMenu->addAction("Add");
    miAdd->setObjectName("miAddConference");
    miAdd->setShortcut(QKeySequence("Ctrl+A"));
    // Added to the frame with this context, Ctrl+A fires only while focus is inside this page.
    miAdd->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(miAdd);
    miDelete = ConferenceMenu->addAction("Delete");
    miDelete->setObjectName("miDeleteConference");
    ConferenceMenu->addSeparator();
    miConfigureColumns = ConferenceMenu->addAction("Configure columns...");
    miConfigureColumns->setObjectName("miConfigureColumns");
    // Column setup applies only to the team grid, so the item is disabled on the other views.
    connect(ConferenceMenu, &QMenu::aboutToShow, this,
            [this] { miConfigureColumns->setEnabled(ActiveView() == cvTeams); });
    connect(miEdit, &QAction::triggered, this, [this] { EditConferenceCommand(); });
    connect(miAdd, &QAction::triggered, this, [this] { AddConferenceCommand(); });
    connect(miDelete, &QAction::triggered, this, [this] { DeleteConferenceCommand(); });
    connect(miConfigureColumns, &QAction::triggered, this,
            [this] { FConferenceTeams->SelectVisibleColumns(); });

    ConferencePopupMenu = new QMenu(this);
    ConferencePopupMenu->setObjectName("ConferencePopupMenu");
    connect(ConferencePopupMenu->addAction("Edit Conference"), &QAction::triggered, this,
            [this] { EditConferenceCommand(); });
    connect(ConferencePopupMenu->addAction("Add Conference"), &QAction::triggered, this,
            [this] { AddConferenceCommand(); });
    connect(ConferencePopupMenu->addAction("Delete Conference"), &QAction::triggered, this,
            [this] { DeleteConferenceCommand(); });
}

void TConferencePageFrame::FormsOnCreateEvent(QWidget* aForm, QWidget* aParent)
{
    TLevelTabPageFrame::FormsOnCreateEvent(aForm, aParent);
    // The settings are read before the default view is set, so the first load uses the stored
    // sort. The box is set without a click event, so it triggers no reload.
    const TConferencePageSettings s =
        PageSettings().Load(*kpl::GetAppIniFile(), FormSection(aForm));
    FTeamSort = s.ConferencesTeamSort;
    kpl::SetCheckBoxNoEvent(cBEAllTeams, s.AllBowlEligibleTeams);
    cConfName->SetFullText({});
    SetToDefaultView();
}

void TConferencePageFrame::FormsOnDestroyEvent(QWidget* aForm)
{
    auto ini = kpl::GetAppIniFile();
    kpl::TIniUpdate update(*ini); // the section is one write of the file
    // Saved before the base class tears the form down, while FormSection(aForm) still applies.
    PageSettings().Save({FTeamSort, cBEAllTeams->isChecked()}, *ini, FormSection(aForm));
    TLevelTabPageFrame::FormsOnDestroyEvent(aForm);
}

void TConferencePageFrame::OnBringInAFBSeason()
{
    TLevelTabPageFrame::OnBringInAFBSeason();
    // A new season starts blank, on the team grid.
    ClearDisplay();
    SetToDefaultView();
}

void TConferencePageFrame::OnSeasonGoingAway(TFBSeason& season)
{
    TLevelTabPageFrame::OnSeasonGoingAway(season);
    // The base class is told first; then the header and grid are emptied.
    ClearDisplay();
}

void TConferencePageFrame::SetToDefaultView()
{
    // Returns to the team grid with its icons and button, visible and enabled sort buttons, and
    // single selection in the list.
    ConferencePageControl->setCurrentIndex(cvTeams);
    IconPageControl->setCurrentIndex(cvTeams);
    ViewButtons[0]->setChecked(true);
    for (QToolButton* b : SortButtons)
        b->setVisible(true);
    SortButtons[0]->parentWidget()->setEnabled(true);
    ConferenceListBox->setSelectionMode(QAbstractItemView::SingleSelection);
}

int TConferencePageFrame::ActiveView() const
{
    return ConferencePageControl->currentIndex();
}

void TConferencePageFrame::ClearDisplay()
{
    cConfName->SetFullText({});
    cConfImage->clear();
    cConfImage->hide();
    FConferenceTeams->ClearConference();
    update();
}

void TConferencePageFrame::ApplySortPlan()
{
    // The plan's sort replaces FTeamSort, so a stored sort that the plan does not keep is
    // overwritten before the buttons are shown.
    const TSortButtonPlan plan = PlanConferenceSortButtons(FBS, FTeamSort);
    FTeamSort = plan.Sort;
    ShowSortButtonPlan(SortButtons, plan);
}

bool TConferencePageFrame::PrepareActivation()
{
    // The sort buttons are set up before the base activation runs.
    ApplySortPlan();
    return TLevelTabPageFrame::PrepareActivation();
}

TConference* TConferencePageFrame::SelectedConference() const
{
    return FTabs.SelectedEntry();
}

void TConferencePageFrame::ProcessSelectedConference()
{
    TConference* conf = SelectedConference();
    // Nothing changes when no conference is selected, so the previous display stays.
    if (!conf)
        return;
    GU->ConferenceClicked(conf);
    const int view = ActiveView();
    // Whether the header shows depends on the view and on the "All Teams" box.
    const bool shown = ConferenceHeaderShown(view, cBEAllTeams->isChecked());
    ConfHeaderPanel->setVisible(shown);
    if (shown) {
        QImage image;
        // The logo is loaded at the label's width and scaled to fit with its aspect ratio kept;
        // without a logo the label is hidden.
        if (GU->LoadThisImage(image, cConfImage->width(), conf->Graphic(), false)) {
            cConfImage->setPixmap(QPixmap::fromImage(image).scaled(
                cConfImage->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
            cConfImage->show();
        } else {
            cConfImage->clear();
            cConfImage->hide();
        }
        // The elided label holds plain text, so the header HTML is reduced to plain text first.
        cConfName->SetFullText(
            QString::fromStdString(MiniHtmlToPlainText(ConferenceHeaderHtml(conf))));
    }
    TBusyCursor busy;
    switch (view) {
    case cvTeams:
        FConferenceTeams->LoadConference(conf, FTeamSort);
        break;
    case cvConfVsConf:
        FConfVsConfFrame->OnActivate(ConfVsConfConferences());
        break;
    // Any other index is the bowl-eligibility view, fed the selected conference, the tab's
    // conferences and the "All Teams" choice.
    default:
        FBEFrame->OnActivate(BowlViewTeams(conf, FTabs.TabConferences(), cBEAllTeams->isChecked()));
        break;
    }
}

void TConferencePageFrame::SortButtonClicked(int index)
{
    const int tag = SortButtonTag(SortButtons, index);
    // Clicking the current sort again does nothing; a new sort is stored even with no conference
    // selected, and applied at the next load.
    if (tag == FTeamSort)
        return;
    FTeamSort = tag;
    if (TConference* conf = SelectedConference()) {
        TBusyCursor busy;
        FConferenceTeams->LoadConference(conf, FTeamSort);
    }
}

void TConferencePageFrame::ViewButtonClicked(int index)
{
    MU.PlaySound("ButtonClick");
    ViewButtons[static_cast<std::size_t>(index)]->setChecked(true);
    ConferencePageControl->setCurrentIndex(index);
    IconPageControl->setCurrentIndex(index);
    // Sort buttons work only on the team grid.
    SortButtons[0]->parentWidget()->setEnabled(index == cvTeams);
    if (index == cvConfVsConf) {
        // Conf vs Conf lets several conferences be selected at once.
        ConferenceListBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
    } else {
        // The current index is read before the selection is cleared. Reselecting it through FTabs
        // leaves exactly one entry selected, as the other views need.
        const int current = ConferenceListBox->ItemIndex();
        ConferenceListBox->setSelectionMode(QAbstractItemView::SingleSelection);
        ConferenceListBox->clearSelection();
        if (current >= 0)
            FTabs.SelectEntryAt(current);
    }
    ProcessSelectedConference();
}

std::vector<TConference*> TConferencePageFrame::ConfVsConfConferences() const
{
    std::vector<TConference*> list;
    // An explicit choice needs more than one selected entry; with one or none, all of the tab's
    // conferences are compared.
    if (ConferenceListBox->selectedItems().size() > 1)
        for (int i = 0; i < ConferenceListBox->count(); ++i)
            if (ConferenceListBox->item(i)->isSelected())
                if (auto* c = static_cast<TConference*>(ConferenceListBox->Objects(i)))
                    list.push_back(c);
    return list.empty() ? FTabs.TabConferences() : list;
}

void TConferencePageFrame::SelectThisTeam(TTeam* aTeam)
{
    // A team without a conference has no standings; one of the conference shown is found there.
    if (!aTeam || !aTeam->Conference())
        return;
    // When the team's conference is already shown, the grid jumps to its row; otherwise the base
    // class switches conferences.
    if (SelectedConference() == aTeam->Conference())
        ShowTeam(aTeam);
    else
        TLevelTabPageFrame::SelectThisTeam(aTeam);
}

void TConferencePageFrame::ShowTeam(TTeam* aTeam)
{
    FConferenceTeams->GoToTeam(aTeam);
}

void TConferencePageFrame::EditConferenceCommand()
{
    TConference* conf = SelectedConference();
    if (!conf)
        return;
    if (!EditConference(conf, this))
        return;
    // The list entry is renamed in place, because the dialog may change the name.
    if (QListWidgetItem* item = ConferenceListBox->item(ConferenceListBox->ItemIndex()))
        item->setText(QString::fromStdString(conf->Name()));
    ProcessSelectedConference();
    emit ConferenceListChanged();
}

void TConferencePageFrame::AddConferenceCommand()
{
    if (!HasSeason())
        return;
    TLevel* level = nullptr;
    // The new conference goes to the current tab's level, or to the season's first level when
    // there is no tab.
    const int tab = GU->LevelTabIndex(ConferenceTabControl);
    if (tab >= 0)
        level = FTabs.Levels()[static_cast<std::size_t>(tab)];
    if (!level && FBS->LC)
        level = FBS->LC->GetFirstLevel();
    TConference* conf = FBS->ConferenceList.CreateNewConference(level);
    // The conference is created, listed and selected before the dialog opens, so it stays even
    // when the dialog is cancelled; listeners are told either way.
    const int index = ConferenceListBox->AddObject(conf->Name(), conf);
    FTabs.SelectEntryAt(index);
    if (EditConference(conf, this)) {
        if (QListWidgetItem* item = ConferenceListBox->item(index))
            item->setText(QString::fromStdString(conf->Name()));
        ProcessSelectedConference();
    }
    emit ConferenceListChanged();
}

void TConferencePageFrame::DeleteConferenceCommand()
{
    TConference* conf = SelectedConference();
    if (!conf || !HasSeason())
        return;
    // Conferences that cannot be removed only get an information box.
    if (!IsRemovableConference(conf)) {
        kpl::MessageBoxDlg(NotRemovableText, "Not removable", kpl::MB_OK | kpl::MB_ICONINFORMATION);
        return;
    }
    const std::string name = conf->Name();
    if (!kpl::ConfirmDlg("Are you sure you want to delete " + name + "?", "Deleting " + name))
        return;
    // The display and the list are emptied before removal, so no list entry keeps a pointer to the
    // deleted conference. The list is then refilled from tab 0.
    ClearDisplay();
    ConferenceListBox->clear();
    FBS->RemoveThisConference(conf);
    FTabs.FillList(0);
    emit ConferenceListChanged();
}

bool TConferencePageFrame::DropTeamOnEntry(int index)
{
    TTeam* team = FConferenceTeams->DraggedTeam();
    // A row outside the list gives a null target; MoveTeamToConference decides whether the move
    // goes ahead.
    auto* target = index >= 0 && index < ConferenceListBox->count()
                       ? static_cast<TConference*>(ConferenceListBox->Objects(index))
                       : nullptr;
    if (!HasSeason() || !MoveTeamToConference(*FBS, team, target))
        return false;
    // After a successful move, the target conference is selected and shown.
    FTabs.SelectEntryAt(index);
    ProcessSelectedConference();
    return true;
}

bool TConferencePageFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ConferenceListBox->viewport()) {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* de = static_cast<QDropEvent*>(event);
            // Only drags carrying a team are accepted over the list; everything else goes to the
            // base filter.
            if (de->mimeData()->hasFormat(TeamDragMime)) {
                de->acceptProposedAction();
                return true;
            }
            break;
        }
        case QEvent::Drop: {
            auto* de = static_cast<QDropEvent*>(event);
            if (de->mimeData()->hasFormat(TeamDragMime)) {
                // Dropping below the last entry gives -1, which DropTeamOnEntry turns into a null
                // target.
                const QModelIndex at = ConferenceListBox->indexAt(de->position().toPoint());
                DropTeamOnEntry(at.isValid() ? at.row() : -1);
                de->acceptProposedAction();
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    if (watched == ConferenceListBox && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return or Enter on the list opens the edit dialog, just as a double click does.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            EditConferenceCommand();
            return true;
        }
    }
    return TLevelTabPageFrame::eventFilter(watched, event);
}

} // namespace zlv
