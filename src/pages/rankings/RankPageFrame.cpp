/*
 * Builds the Rankings page window: a toolbar, three stacked views and the page menu. The page's
 * state lives in the TRankPageModel FPage, and the widgets only mirror it. Switching views always
 * runs ShowView, which sets the stack index and the model's view, then RankPageTabChange. That
 * call syncs the buttons and activates the shown view. The configuration combo is filled from the
 * model's names; FFilling keeps its change signal from loading a configuration during a refill.
 * The model calls back into the window through the TRankPageEvents hooks while activating and
 * loading. OnPageActivate registers a strength-of-schedule auto-update callback keyed by this
 * page, which the destructor releases.
 */
#include "pages/rankings/RankPageFrame.h"

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplReentryGuard.h"
#include "pages/rankings/CriteriaFrame.h"
#include "pages/rankings/RankingGraphFrame.h"
#include "pages/rankings/RankingGridFrame.h"
#include "ranking/RankMethodsLst.h"
#include "ranking/SoSUtils.h"
#include "season/MiscUtils.h"
#include "season/Preferences.h"
#include "season/Season.h"
#include "season/TrackTeam.h"
#include "shell/dialogs/EditSosOptionsDialog.h"
#include "shell/dialogs/SettingsDialogs.h"
#include "shell/gu/ZlvDM.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace zlv {

namespace {
// Every toolbar button is text-only; callers may rename it afterwards.
QToolButton* MakeButton(QWidget* parent, const char* name, const QString& text, const char* hint)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}
} // namespace

// The model gets the global ranking list and this page as its event sink. It only stores them, so
// its callbacks arrive later during Activate and LoadSelected.
TRankPageFrame::TRankPageFrame(QWidget* parent) : TAbstractPage(parent), FPage(RR, this)
{
    setObjectName("TRankPageFrame");
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(2, 2, 2, 2);
    lay->setSpacing(2);
    auto* tools = new QHBoxLayout;
    // Index i is also the TRankPageView value, the RRPageControl page and the ButtonStrip page of
    // the view.
    static const char* const viewNames[3] = {"Ranking Methods", "Rankings Grid", "Graph"};
    static const char* const viewHints[3] = {"View ranking methods", "View rankings grid",
                                             "View rankings graph"};
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    for (int i = 0; i < 3; ++i) {
        QToolButton* b = MakeButton(this, "ViewButton", viewNames[i], viewHints[i]);
        // The shared name given by MakeButton is replaced by one that carries the view index.
        b->setObjectName(QString("ViewButton%1").arg(i));
        b->setCheckable(true);
        // The group's id for each button is its view, and exclusivity leaves exactly one view
        // button checked.
        group->addButton(b, i);
        tools->addWidget(b);
        ViewButtons[static_cast<size_t>(i)] = b;
        connect(b, &QToolButton::clicked, this, [this, i] {
            MU.PlaySound("ButtonClick");
            ShowView(i);
        });
    }
    tools->addSpacing(16);
    ConfigNameList = new QComboBox(this);
    ConfigNameList->setObjectName("ConfigNameList");
    ConfigNameList->setToolTip("Select a ranking criteria configuration");
    ConfigNameList->setMinimumWidth(180);
    tools->addWidget(ConfigNameList);
    SaveConfigBtn = MakeButton(this, "SaveConfigBtn", "Save...",
                               "Save current setup as a ranking criteria configuration");
    ReloadConfigBtn =
        MakeButton(this, "ReloadConfigBtn", "Reload", "Reload ranking criteria configuration file");
    ClearWeightsButton =
        MakeButton(this, "ClearWeightsButton", "Clear", "Clear all ranking methods");
    SosButton = MakeButton(this, "SosButton", "SoS", "Strength of schedule options");
    connect(SosButton, &QToolButton::clicked, this, [this] { ShowSosOptionsDialog(this); });
    for (QToolButton* b : {SaveConfigBtn, ReloadConfigBtn, ClearWeightsButton, SosButton})
        tools->addWidget(b);
    tools->addSpacing(16);

    // The strip has one page per view: report buttons for methods, an empty page for the grid, and
    // the graph buttons.
    ButtonStrip = new QStackedWidget(this);
    ButtonStrip->setObjectName("ButtonStrip");
    auto* methodsStrip = new QWidget(ButtonStrip);
    auto* ms = new QHBoxLayout(methodsStrip);
    ms->setContentsMargins(0, 0, 0, 0);
    ReportButtons[0] =
        MakeButton(methodsStrip, "MethodReportButton", "Method Report", "Do Ranking Method report");
    ReportButtons[1] = MakeButton(methodsStrip, "ZlvReportButton", "ZLV Report", "Do ZLV Report");
    for (int i = 0; i < 2; ++i) {
        ms->addWidget(ReportButtons[static_cast<size_t>(i)]);
        QToolButton* b = ReportButtons[static_cast<size_t>(i)];
        connect(b, &QToolButton::clicked, this, [this, i] { DoReport(i); });
        // A right click picks the report type.
        b->setContextMenuPolicy(Qt::CustomContextMenu);
        // Only the button pointer is captured. The report-type menu appears only while ZlvDM
        // exists.
        connect(b, &QWidget::customContextMenuRequested, this, [b](const QPoint& p) {
            if (ZlvDM)
                ZlvDM->PopupReportTypeMenu(b->mapToGlobal(p));
        });
    }
    ms->addStretch();
    ButtonStrip->addWidget(methodsStrip);
    ButtonStrip->addWidget(new QWidget(ButtonStrip));
    auto* graphStrip = new QWidget(ButtonStrip);
    auto* gs = new QHBoxLayout(graphStrip);
    gs->setContentsMargins(0, 0, 0, 0);
    ClearTeamsButton = MakeButton(graphStrip, "ClearTeamsButton", "Clear Teams", "Clear Teams");
    MaximizeButton = MakeButton(graphStrip, "MaximizeButton", "Maximize", "Maximize");
    UndoZoomButton = MakeButton(graphStrip, "UndoZoomButton", "Undo Zoom", "Undo Zoom");
    // The button stays hidden until the graph emits ZoomedIn.
    UndoZoomButton->hide();
    gs->addWidget(ClearTeamsButton);
    gs->addWidget(MaximizeButton);
    gs->addWidget(UndoZoomButton);
    gs->addStretch();
    ButtonStrip->addWidget(graphStrip);
    tools->addWidget(ButtonStrip, 1);
    lay->addLayout(tools);

    RRPageControl = new QStackedWidget(this);
    RRPageControl->setObjectName("RRPageControl");
    FCriteria = new TCriteriaFrame(RRPageControl);
    FAllResultsGrid = new TfZlvRankingGridFrame(RRPageControl);
    FGraphSheet = new TZlvRankingGraphFrame(RRPageControl);
    // The pages are added in TRankPageView order, because ShowView and SetToDefaultView use the
    // view as the page index.
    RRPageControl->addWidget(FCriteria);
    RRPageControl->addWidget(FAllResultsGrid);
    RRPageControl->addWidget(FGraphSheet);
    lay->addWidget(RRPageControl, 1);
    AddPart(*FCriteria);
    AddPart(*FAllResultsGrid);
    AddPart(*FGraphSheet);

    connect(ConfigNameList, &QComboBox::currentIndexChanged, this, [this](int i) {
        // FillConfigList rebuilds the combo with FFilling set, so its clear, addItem and
        // setCurrentIndex neither select nor load anything.
        if (FFilling)
            return;
        FPage.Select(i);
        // Picking an entry loads it at once; "<None>" is refused by the model and loads nothing.
        LoadGUICriteriaFile();
    });
    connect(ReloadConfigBtn, &QToolButton::clicked, this, [this] { LoadGUICriteriaFile(); });
    connect(SaveConfigBtn, &QToolButton::clicked, this,
            [this] { SaveCurrentRankingConfiguration(); });
    connect(ClearWeightsButton, &QToolButton::clicked, this, [this] { ClearAllWeights(); });
    connect(ClearTeamsButton, &QToolButton::clicked, this, [this] { FGraphSheet->ClearTeams(); });
    connect(MaximizeButton, &QToolButton::clicked, this, [this] { FGraphSheet->Maximize(); });
    connect(UndoZoomButton, &QToolButton::clicked, this, [this] {
        FGraphSheet->UndoZoom();
        UndoZoomButton->hide();
    });
    connect(FGraphSheet, &TZlvRankingGraphFrame::ZoomedIn, this,
            [this] { UndoZoomButton->show(); });
    connect(FGraphSheet, &TZlvRankingGraphFrame::ZoomedOut, this,
            [this] { UndoZoomButton->hide(); });

    RankingsMenu = new QMenu("Rankings", this);
    RankingsMenu->setObjectName("RankingsMenu");
    static const char* const menuViews[3] = {"Methods", "Grid", "Graph"};
    for (int i = 0; i < 3; ++i) {
        QAction* a = RankingsMenu->addAction(menuViews[i]);
        a->setObjectName(QString("miView%1").arg(i));
        // Only "Methods" can be checked; aboutToShow sets its state from the model's view.
        a->setCheckable(i == 0);
        miViews[static_cast<size_t>(i)] = a;
        connect(a, &QAction::triggered, this, [this, i] {
            MU.PlaySound("ButtonClick");
            ShowView(i);
        });
    }
    RankingsMenu->addSeparator();
    miRefresh = RankingsMenu->addAction("Refresh");
    miRefresh->setObjectName("miRefresh");
    // Refresh reranks the global list directly without going through the model.
    connect(miRefresh, &QAction::triggered, this, [] { RR.DoRanking(); });
    RankingsMenu->addSeparator();
    miReports[0] = RankingsMenu->addAction("Ranking Method Report...");
    miReports[1] = RankingsMenu->addAction("ZLV Report...");
    for (int i = 0; i < 2; ++i) {
        miReports[static_cast<size_t>(i)]->setObjectName(QString("miReport%1").arg(i));
        connect(miReports[static_cast<size_t>(i)], &QAction::triggered, this,
                [this, i] { DoReport(i); });
    }
    RankingsMenu->addSeparator();
    QMenu* conf = RankingsMenu->addMenu("Ranking Configuration");
    miSaveConf = conf->addAction("Save current...");
    miDeleteConf = conf->addAction("Delete...");
    miSaveConf->setObjectName("miSaveConf");
    miDeleteConf->setObjectName("miDeleteConf");
    connect(miSaveConf, &QAction::triggered, this, [this] { SaveCurrentRankingConfiguration(); });
    connect(miDeleteConf, &QAction::triggered, this, [this] { DeleteRankingConfigurations(); });
    connect(RankingsMenu, &QMenu::aboutToShow, this, [this] {
        // Menu states are computed each time the menu opens, so they follow view changes made with
        // the toolbar buttons.
        miViews[0]->setChecked(FPage.View() == rpvMethods);
        for (QAction* a : miReports)
            a->setEnabled(FPage.ReportsEnabled());
    });
}

void TRankPageFrame::OnGraphActivated()
{
    FGraphSheet->OnRankPageActivated(false);
}

void TRankPageFrame::OnViewShown(TRankPageView)
{
    RankPageTabChange();
}

void TRankPageFrame::OnExpandCollapse()
{
    FCriteria->ExpandCollapse();
}

TRankPageFrame::~TRankPageFrame()
{
    // This releases the auto-update callback that OnPageActivate registered under this page.
    if (TSosOptions* sos = RR.SosOptionsUsed())
        sos->ReleaseOnAutoUpdate(this);
    // Each view follows the tracked team for itself; another page's hold stays.
    for (const void* view :
         {static_cast<const void*>(FCriteria), static_cast<const void*>(FAllResultsGrid),
          static_cast<const void*>(FGraphSheet)})
        TrackTeam->ReleaseOnTrackTeamChange(view);
}

void TRankPageFrame::FormsOnCreateEvent(QWidget* aForm, QWidget* aParent)
{
    TAbstractPage::FormsOnCreateEvent(aForm, aParent);
    // Without "load last", the list opens on "<None>", so activation loads no configuration.
    FillConfigList(Prefs->LoadLastRankConf ? Prefs->LastUsedRankConf : std::string(NoneConfigName));
    SetToDefaultView();
}

void TRankPageFrame::OnBringInAFBSeason()
{
    // Method names are fixed only when a season exists to give FBS its year.
    if (HasSeason())
        RR.FixMethodNames(FBS->FBYear);
    SetToDefaultView();
    TAbstractPage::OnBringInAFBSeason();
}

void TRankPageFrame::OnPageActivate()
{
    TAbstractPage::OnPageActivate();
    update();
    // Without a season the model is not activated and no SoS callback is registered.
    if (!HasSeason())
        return;
    if (TSosOptions* sos = RR.SosOptionsUsed())
        sos->SetOnAutoUpdate(
            [this](TSosOptions*) {
                RR.SosOptionsChanged();
                // The criteria tree hears of changed SoS options only while the methods view is
                // shown.
                if (FPage.View() == rpvMethods)
                    FCriteria->SosOptionsChanged();
            },
            this);
    std::string error;
    // The model fills `error` only when a configuration fails for the first time, so repeated
    // activations show no repeated message box.
    FPage.Activate(FBS, &error);
    ShowError(error);
}

void TRankPageFrame::FillConfigList(const std::string& configName)
{
    // The guard keeps FFilling set for the whole refill; the combo's change handler checks that
    // flag.
    const kpl::TReentryGuard guard(FFilling);
    FPage.FillConfigList(configName);
    ConfigNameList->clear();
    for (const std::string& n : FPage.ConfigNames())
        ConfigNameList->addItem(QString::fromStdString(n));
    // The combo takes the model's selection, which is 0 ("<None>") when configName was not found.
    ConfigNameList->setCurrentIndex(FPage.SelectedIndex());
}

bool TRankPageFrame::LoadGUICriteriaFile()
{
    std::string error;
    const bool ok = FPage.LoadSelected(&error);
    ShowError(error);
    return ok;
}

void TRankPageFrame::ShowError(const std::string& error)
{
    // An empty string means success and shows nothing.
    if (!error.empty())
        kpl::MessageBoxDlg(error, "Ranking Configuration", kpl::MB_OK | kpl::MB_ICONHAND);
}

void TRankPageFrame::SetToDefaultView()
{
    // The buttons and strip are set directly here; RankPageTabChange is not called, so no view's
    // OnTabsheetActivate runs.
    RRPageControl->setCurrentIndex(rpvMethods);
    FPage.SetView(rpvMethods);
    ViewButtons[0]->setChecked(true);
    ButtonStrip->setCurrentIndex(rpvMethods);
    ClearWeightsButton->setEnabled(true);
}

void TRankPageFrame::ShowView(int view)
{
    RRPageControl->setCurrentIndex(view);
    // The model's view is set first because RankPageTabChange reads it back.
    FPage.SetView(static_cast<TRankPageView>(view));
    RankPageTabChange();
}

void TRankPageFrame::RankPageTabChange()
{
    const int view = FPage.View();
    ClearWeightsButton->setEnabled(FPage.ClearWeightsEnabled());
    ButtonStrip->setCurrentIndex(view);
    // Checking the button keeps the toolbar in step when the view was chosen from the menu.
    ViewButtons[static_cast<size_t>(view)]->setChecked(true);
    if (view == rpvMethods)
        FCriteria->OnTabsheetActivate();
    else if (view == rpvGrid)
        FAllResultsGrid->OnTabsheetActivate();
    else
        FGraphSheet->OnTabsheetActivate();
}

void TRankPageFrame::SaveCurrentRankingConfiguration()
{
    std::string name;
    // The current name is offered as the default; with "<None>" the field starts empty.
    const std::string current = FPage.NoneSelected() ? std::string() : FPage.SelectedName();
    if (!SaveSettingsAs("Save Ranking Configuration",
                        "&Save current configuration as:", RR.RankConfDir(), ".rcc", current, name))
        return;
    std::string error;
    if (FPage.Save(name, &error))
        FillConfigList(FPage.SelectedName());
    ShowError(error);
}

void TRankPageFrame::DeleteRankingConfigurations()
{
    const std::string current = FPage.NoneSelected() ? std::string() : FPage.SelectedName();
    if (!DeleteSettings("Remove Saved Rankings Configuration(s)", RR.RankConfDir(), ".rcc",
                        current))
        return;
    // The model refills its list and keeps the selection only if that file still exists; the combo
    // is then rebuilt from it.
    FPage.AfterDelete();
    FillConfigList(FPage.SelectedName());
}

void TRankPageFrame::ClearAllWeights()
{
    FPage.ClearAllWeights();
    // The criteria frame is repainted to show the cleared weights.
    FCriteria->update();
}

void TRankPageFrame::DoReport(int idx)
{
    // Reports run only from the methods view; idx 0 is the method report and 1 the ZLV report.
    if (FPage.ReportsEnabled())
        FCriteria->DoReport(idx);
}

} // namespace zlv
