/*
 * Builds and drives the Teams page's graph panel: a TGraphView on the left and a side panel whose
 * right-hand tab bar picks one of four sheets, each with its own switches. Every change of tab,
 * check box, poll item or graph style ends in DrawGraph. DrawGraph reads the current sheet and
 * switches and passes them, with the season, the chosen team and SosOptions, to BuildTeamGraph
 * before redrawing the view. While the frame fills its own controls, a guard holds FFilling, and
 * the handlers test that flag so they do not redraw part-way through. Check boxes are loaded from
 * the hosting form's section and saved back to it, while poll checks go through GU->DoPollSettings
 * under GraphSection.
 */
#include "pages/teams/TeamGraphFrame.h"

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplIniFile.h"
#include "kpl/core/kplIniSettings.h"
#include "kpl/core/kplReentryGuard.h"
#include "ranking/SoSUtils.h"
#include "season/Preferences.h"
#include "season/Season.h"
#include "shell/app/AbstractPage.h"
#include "shell/dialogs/EditSosOptionsDialog.h"
#include "shell/gu/GuiUtilities.h"
#include "shell/views/GraphView.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStatusTipEvent>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace zlv {

namespace {

constexpr const char* GraphSection = "TeamGraphFrame";

// The member initialisers are not the saved defaults. The table in GraphSettings supplies those:
// true for all but UseTeamWeights.
struct TTeamGraphSettings
{
    bool ShowRank = false;
    bool ShowRecord = false;
    bool ShowRecOpps = false;
    bool ShowSosOpps = false;
    bool UseTeamWeights = false;
};

// In the hosting window's section; the polls' checks are in GraphSection.
const kpl::TIniSettings<TTeamGraphSettings>& GraphSettings()
{
    using S = TTeamGraphSettings;
    // Built once on the first call. Each entry binds an ini key to a member and its default, so
    // Load in FormsOnCreateEvent and Save in FormsOnDestroyEvent walk the same five keys.
    static const auto table = kpl::TIniSettings<S>()
                                  .Bool("ShowRank", &S::ShowRank, true)
                                  .Bool("ShowRecord", &S::ShowRecord, true)
                                  .Bool("ShowRecOpps", &S::ShowRecOpps, true)
                                  .Bool("ShowSosOpps", &S::ShowSosOpps, true)
                                  .Bool("UseTeamWeights", &S::UseTeamWeights, false);
    return table;
}

struct TSheetDef
{
    const char* Caption;
    const char* Hint;
};
// One entry per tab, in the order of TTeamGraphSheet. Sheet() casts the tab index to that enum,
// and the clamps to 0..3 assume exactly these four entries, so entries and enum must change
// together.
constexpr TSheetDef Sheets[4] = {{"Polls", "Voter polls, BCS and ZLV rankings"},
                                 {"Records", "Win-lose records"},
                                 {"Points", "Points Scored"},
                                 {"SoS", "Strength of Schedule"}};

// Creates a check box owned by parent and named so it can be found by object name; the caller
// still adds it to a layout.
QCheckBox* Box(QWidget* parent, const char* name, const char* text)
{
    auto* b = new QCheckBox(text, parent);
    b->setObjectName(name);
    return b;
}

QToolButton* GraphButton(QWidget* parent, const char* name, const char* text, const char* hint)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    return b;
}

} // namespace

// Puts the graph on the left with stretch 1 and a fixed 210-pixel side panel on the right, then
// wires the controls. Nothing is drawn here, since FTeam stays null until OnTeamGraphActivate.
TTeamGraphFrame::TTeamGraphFrame(QWidget* parent) : QWidget(parent)
{
    setObjectName("fTeamGraph");
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    FGraph = new TGraphView(this);
    FGraph->setObjectName("FGraph");
    FGraph->setMinimumSize(200, 200);
    h->addWidget(FGraph, 1);

    auto* side = new QWidget(this);
    side->setObjectName("SidePanel");
    side->setFixedWidth(210);
    auto* v = new QVBoxLayout(side);
    v->setContentsMargins(2, 0, 0, 0);
    // The tab bar sits east of the stacked panels, and its index serves as the panel index and as
    // the sheet number.
    GraphPageControl = new QTabBar(side);
    GraphPageControl->setObjectName("GraphPageControl");
    GraphPageControl->setShape(QTabBar::RoundedEast);
    GraphPageControl->setExpanding(false);
    for (const TSheetDef& d : Sheets)
        GraphPageControl->setTabToolTip(GraphPageControl->addTab(d.Caption),
                                        QString::fromLatin1(d.Hint));
    SheetPanels = new QStackedWidget(side);
    SheetPanels->setObjectName("SheetPanels");
    auto* polls = new QWidget(SheetPanels);
    auto* pv = new QVBoxLayout(polls);
    pv->setContentsMargins(0, 0, 0, 0);
    cPollsUsing = new QListWidget(polls);
    cPollsUsing->setObjectName("cPollsUsing");
    cShowRank = Box(polls, "cShowRank", "Show rank labels");
    pv->addWidget(cPollsUsing);
    pv->addWidget(cShowRank);
    pv->addStretch(1);
    auto* records = new QWidget(SheetPanels);
    auto* rv = new QVBoxLayout(records);
    rv->setContentsMargins(0, 0, 0, 0);
    cShowRecord = Box(records, "cShowRecord", "Show record labels");
    cShowRecOpps = Box(records, "cShowRecOpps", "Show opponent labels");
    cUseTeamWeights = Box(records, "cUseTeamWeights", "Use team weights");
    for (QWidget* w : {static_cast<QWidget*>(cShowRecord), static_cast<QWidget*>(cShowRecOpps),
                       static_cast<QWidget*>(cUseTeamWeights)})
        rv->addWidget(w);
    rv->addStretch(1);
    auto* points = new QWidget(SheetPanels);
    // The Points sheet has no controls of its own, but it still needs a page so that stack indices
    // match tab indices.
    auto* sos = new QWidget(SheetPanels);
    auto* sv = new QVBoxLayout(sos);
    sv->setContentsMargins(0, 0, 0, 0);
    SosButton = GraphButton(sos, "SosButton", "SoS", "Strength of schedule options");
    cShowSosOpps = Box(sos, "cShowSosOpps", "Show opponent labels");
    sv->addWidget(SosButton);
    sv->addWidget(cShowSosOpps);
    sv->addStretch(1);
    for (QWidget* w : {polls, records, points, sos})
        SheetPanels->addWidget(w);
    auto* top = new QHBoxLayout;
    top->addWidget(SheetPanels, 1);
    top->addWidget(GraphPageControl);
    v->addLayout(top, 1);
    cMaximize = GraphButton(side, "cMaximize", "Maximize", "Show the graph in a window of its own");
    cUnZoom = GraphButton(side, "cUnZoom", "Undo Zoom", "Back to the whole graph");
    // Hidden until the view reports a zoom. ZoomedIn shows it, while ZoomedOut, its own click and
    // every DrawGraph hide it.
    cUnZoom->hide();
    v->addWidget(cUnZoom);
    v->addWidget(cMaximize);
    h->addWidget(side);

    // Keeps panel, status tip and graph in step with the tab. currentChanged passes -1 when the
    // bar has no current tab, hence the clamp before indexing Sheets.
    connect(GraphPageControl, &QTabBar::currentChanged, this, [this](int index) {
        SheetPanels->setCurrentIndex(index);
        setStatusTip(QString::fromLatin1(Sheets[std::clamp(index, 0, 3)].Hint));
        // FormsOnCreateEvent and OnBringInAFBSeason set the index under the guard, so there only
        // the panel and the tip change.
        if (FFilling)
            return;
        // The user is in the frame: its new hint shows at once, not when the mouse comes back.
        QStatusTipEvent tip(statusTip());
        QCoreApplication::sendEvent(this, &tip);
        DrawGraph();
    });
    // Any switch change redraws at once, unless the frame is filling its controls from settings.
    for (QCheckBox* b : {cShowRank, cShowRecord, cShowRecOpps, cUseTeamWeights, cShowSosOpps})
        connect(b, &QCheckBox::toggled, this, [this] {
            if (!FFilling)
                DrawGraph();
        });
    // itemChanged also fires for each setCheckState while OnBringInAFBSeason rebuilds the list,
    // which is why the FFilling test matters here.
    connect(cPollsUsing, &QListWidget::itemChanged, this, [this] {
        if (!FFilling)
            DrawGraph();
    });
    // This handler does not redraw itself. The SosOptions auto-update callback set in
    // OnTeamGraphActivate is what calls DrawGraph.
    connect(SosButton, &QToolButton::clicked, this, [this] { ShowSosOptionsDialog(this); });
    connect(cMaximize, &QToolButton::clicked, this, [this] { FGraph->Maximize(); });
    connect(cUnZoom, &QToolButton::clicked, this, [this] {
        FGraph->UndoZoom();
        cUnZoom->hide();
    });
    connect(FGraph, &TGraphView::ZoomedIn, cUnZoom, &QWidget::show);
    connect(FGraph, &TGraphView::ZoomedOut, cUnZoom, &QWidget::hide);
    // A style change rebuilds the whole model, since BuildTeamGraph starts from Defaults every
    // time.
    connect(FGraph, &TGraphView::StyleChanged, this, [this] { DrawGraph(); });
}

// Drops the callback registered with this frame as its key, so a later SosOptions update cannot
// call DrawGraph on a destroyed frame.
TTeamGraphFrame::~TTeamGraphFrame()
{
    SosOptions.ReleaseOnAutoUpdate(this);
}

// Called when the hosting form is created. It places the frame in aParent when aParent has no
// layout yet, then loads the check boxes from the form's own section. The guard keeps the five
// setChecked calls and the tab reset from drawing.
void TTeamGraphFrame::FormsOnCreateEvent(QWidget* aForm, QWidget* aParent)
{
    if (aParent && !aParent->layout()) {
        auto* l = new QVBoxLayout(aParent);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(this);
    }
    const TTeamGraphSettings s = GraphSettings().Load(*kpl::GetAppIniFile(), FormSection(aForm));
    const kpl::TReentryGuard guard(FFilling);
    cShowRank->setChecked(s.ShowRank);
    cShowRecord->setChecked(s.ShowRecord);
    cShowRecOpps->setChecked(s.ShowRecOpps);
    cShowSosOpps->setChecked(s.ShowSosOpps);
    cUseTeamWeights->setChecked(s.UseTeamWeights);
    GraphPageControl->setCurrentIndex(0);
}

// Check boxes go to the form's section. The poll checks go through GU under GraphSection with
// true, the same call OnBringInAFBSeason makes before it discards the list.
void TTeamGraphFrame::FormsOnDestroyEvent(QWidget* aForm)
{
    auto ini = kpl::GetAppIniFile();
    kpl::TIniUpdate update(*ini); // the section is one write of the file
    GraphSettings().Save({cShowRank->isChecked(), cShowRecord->isChecked(),
                          cShowRecOpps->isChecked(), cShowSosOpps->isChecked(),
                          cUseTeamWeights->isChecked()},
                         *ini, FormSection(aForm));
    GU->DoPollSettings(GraphSection, cPollsUsing, true);
}

// Refills the poll list for the new season, or empties it when there is none, and returns to the
// Polls sheet with an empty graph. Checks of a non-empty old list go through DoPollSettings with
// true before clear(). The new list, created all checked, then passes through DoPollSettings with
// false.
void TTeamGraphFrame::OnBringInAFBSeason()
{
    FTeam = nullptr;
    {
        const kpl::TReentryGuard guard(FFilling);
        if (cPollsUsing->count() > 0)
            GU->DoPollSettings(GraphSection, cPollsUsing, true);
        cPollsUsing->clear();
        if (HasSeason())
            for (TPollType type : FBS->PollsUsing) {
                auto* item = new QListWidgetItem(
                    QString::fromStdString(std::string(PollTypesText[type])), cPollsUsing);
                item->setData(Qt::UserRole, static_cast<int>(type));
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Checked);
            }
        GU->DoPollSettings(GraphSection, cPollsUsing, false);
        // Example: three polls with an 18-pixel row and a 1-pixel frame give 3*18 + 2 + 4 = 60
        // pixels. An empty list still reserves one row, and sizeHintForRow returns -1 when row 0
        // does not exist, so 16 is used.
        const int rows = std::max(1, cPollsUsing->count());
        // The list fits its items.
        const int rowHeight =
            cPollsUsing->sizeHintForRow(0) > 0 ? cPollsUsing->sizeHintForRow(0) : 16;
        cPollsUsing->setFixedHeight(rows * rowHeight + 2 * cPollsUsing->frameWidth() + 4);
        GraphPageControl->setCurrentIndex(0);
        SheetPanels->setCurrentIndex(0);
    }
    // Runs after the guard ends. With FTeam null it draws the empty graph, and it does nothing
    // when no season is loaded.
    ClearGraph();
}

void TTeamGraphFrame::OnSeasonGoingAway(TFBSeason& /*season*/)
{
    OnBringInAFBSeason();
}

// The tab index cast to the sheet enum; -1 (no current tab) becomes tgPolls.
TTeamGraphSheet TTeamGraphFrame::Sheet() const
{
    return static_cast<TTeamGraphSheet>(std::clamp(GraphPageControl->currentIndex(), 0, 3));
}

// A snapshot of the controls for BuildTeamGraph. Polls gets only the checked items, each read back
// from the poll type stored under Qt::UserRole.
TTeamGraphSwitches TTeamGraphFrame::Switches() const
{
    TTeamGraphSwitches sw;
    sw.ShowRank = cShowRank->isChecked();
    sw.ShowRecord = cShowRecord->isChecked();
    sw.ShowRecOpps = cShowRecOpps->isChecked();
    sw.ShowSosOpps = cShowSosOpps->isChecked();
    sw.UseTeamWeights = cUseTeamWeights->isChecked();
    for (int i = 0; i < cPollsUsing->count(); ++i)
        if (cPollsUsing->item(i)->checkState() == Qt::Checked)
            sw.Polls.Include(
                static_cast<TPollType>(cPollsUsing->item(i)->data(Qt::UserRole).toInt()));
    return sw;
}

// Called when a team's graph is shown. A null team empties the graph without registering the
// callback. Otherwise the SoS auto-update callback is registered again with this frame as key, and
// the tip is set to the current sheet's hint before drawing.
void TTeamGraphFrame::OnTeamGraphActivate(TTeam* aTeam)
{
    FTeam = aTeam;
    if (!aTeam) {
        ClearGraph();
        return;
    }
    SosOptions.SetOnAutoUpdate([this](TSosOptions*) { DrawGraph(); }, this);
    setStatusTip(QString::fromLatin1(Sheets[Sheet()].Hint));
    DrawGraph();
}

// Rebuilds the model from scratch and redraws it. Without a season nothing is rebuilt and the view
// keeps its old picture.
void TTeamGraphFrame::DrawGraph()
{
    if (!HasSeason())
        return;
    BuildTeamGraph(FGraph->Graph(), Sheet(), *FBS, FTeam, Switches(), SosOptions, *Prefs);
    FGraph->Redraw();
    cUnZoom->hide();
}

// Works like DrawGraph with a null team, which makes BuildTeamGraph produce the empty graph; the
// Undo Zoom button is left as it is.
void TTeamGraphFrame::ClearGraph()
{
    if (!HasSeason())
        return;
    BuildTeamGraph(FGraph->Graph(), Sheet(), *FBS, nullptr, Switches(), SosOptions, *Prefs);
    FGraph->Redraw();
}

} // namespace zlv
