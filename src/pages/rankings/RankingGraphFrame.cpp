/*
 * Shows a team list beside a graph and redraws the graph from the selected teams and an optional
 * focus team. Selection runs through ListClicked into FTeams, then through DoWeights into
 * BuildRankingGraph. Track-team changes join that same path through TrackTeamChanged and
 * FindThisTeam. FFilling marks list changes made by the code itself so the selection handler
 * ignores them, and FNoClearOnTTEvent lets a legend click change the tracked team without losing
 * the selection. The ranking and track-team callbacks are registered in OnTabsheetActivate under
 * this key.
 */
#include "pages/rankings/RankingGraphFrame.h"

#include "kpl/core/kplReentryGuard.h"
#include "kpl/ui/kplGraphics.h"
#include "kpl/ui/kplListBox.h"
#include "pages/rankings/EditRankMethodDialog.h"
#include "pages/rankings/RankingGraphModel.h"
#include "ranking/RankMethodsLst.h"
#include "season/MiscUtils.h"
#include "season/Poll.h"
#include "season/Preferences.h"
#include "season/Team.h"
#include "season/TeamUtils.h"
#include "season/TrackTeam.h"
#include "shell/gu/GuiUtilities.h"
#include "shell/views/GraphView.h"

#include <QHBoxLayout>
#include <QListWidget>

#include <algorithm>

namespace zlv {

TZlvRankingGraphFrame::TZlvRankingGraphFrame(QWidget* parent) : TAbstractPageBaseFrame(parent)
{
    setObjectName("ZlvRankingGraphFrame");
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    TeamListBox = new kpl::TkplListBox(this);
    TeamListBox->setObjectName("TeamListBox");
    TeamListBox->setFixedWidth(180);
    TeamListBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
    TeamListBox->setToolTip("Hold down the <Ctrl> or <Shift> key and click a team to select "
                            "multiple teams");
    TeamListBox->setStatusTip("Team list");
    QFont f = kpl::ProgramFont("Trebuchet MS");
    f.setPixelSize(15);
    f.setBold(true);
    TeamListBox->setFont(f);
    TeamListBox->SetItemHeight(21);
    TeamListBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TeamListBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Team colours and a 2-pixel frame round the selected teams, without the football.
    TeamListBox->OnGetItemColor = [](QWidget* sender, int index, kpl::TOwnerDrawState state,
                                     QBrush& brush, QFont& font, QColor& fontColor,
                                     std::uint8_t& justify, bool& chop, std::uint8_t& margin) {
        GU->TeamListBoxGetItemColor(sender, index, state, brush, font, fontColor, justify, chop,
                                    margin, false);
        // chop is forced on after the shared handler, whatever that handler set.
        chop = true;
    };
    TeamListBox->OnDrawItem = [](QWidget* control, int index, QPainter& painter, const QRect& rect,
                                 kpl::TOwnerDrawState state) {
        GU->TeamListBoxDrawItem(control, index, painter, rect, state, false);
    };
    lay->addWidget(TeamListBox);
    FGraph = new TGraphView(this);
    FGraph->setObjectName("FGraph");
    lay->addWidget(FGraph, 1);
    connect(TeamListBox, &QListWidget::itemClicked, this, [this] { ListClicked(); });
    // This handler reaches ListClicked only when the selection has become empty and FFilling is
    // clear. An emptied selection then redraws even without an item click, while the code's own
    // refills and clears do not.
    connect(TeamListBox, &QListWidget::itemSelectionChanged, this, [this] {
        if (!FFilling && TeamListBox->selectedItems().isEmpty())
            ListClicked();
    });
    connect(FGraph, &TGraphView::PointClicked, this, [](int subset, int point) {
        // Only subset 0 is handled. Its point index selects the method through
        // RR.GetSelectedMethod, and the dialog opens on the weight page.
        if (subset != 0)
            return;
        TRankMethod* m = RR.GetSelectedMethod(point);
        if (m == nullptr)
            return;
        EditRankMethodDialog()->ShowDialog(m, trmWeight, true);
    });
    connect(FGraph, &TGraphView::LegendClicked, this, [this](int subset) {
        // Subset 0 clears the focus, and subset k maps to FTeams[k-1], so subset 2 focuses the
        // second chosen team. A subset past the list changes nothing but still redraws.
        if (subset == 0) {
            FFocusTeam = nullptr;
        } else if (subset - 1 < static_cast<int>(FTeams.size())) {
            TTeam* team = FTeams[static_cast<size_t>(subset - 1)];
            if (TrackTeam->Enabled()) {
                // This flag makes FindThisTeam, if it is reached, add the tracked team to the
                // selection rather than clear the others.
                FNoClearOnTTEvent = true;
                TrackTeam->SetTeam(team);
                FNoClearOnTTEvent = false;
            }
            FFocusTeam = team;
        }
        DoWeights();
    });
    connect(FGraph, &TGraphView::ZoomedIn, this, &TZlvRankingGraphFrame::ZoomedIn);
    connect(FGraph, &TGraphView::ZoomedOut, this, &TZlvRankingGraphFrame::ZoomedOut);
    connect(FGraph, &TGraphView::StyleChanged, this,
            [this] { SaveGraphPrefs(FGraph->Graph(), *Prefs); });
}

void TZlvRankingGraphFrame::FormsOnCreateEvent(QWidget* aForm, QWidget* aParent)
{
    // The base class runs first. The frame then starts with no chosen teams and draws once.
    TAbstractPageBaseFrame::FormsOnCreateEvent(aForm, aParent);
    FTeams.clear();
    DoWeights();
}

void TZlvRankingGraphFrame::OnBringInAFBSeason()
{
    {
        // Under the guard, the selection change caused by clear() does not reach ListClicked.
        // Teams and focus are then reset without a redraw.
        const kpl::TReentryGuard guard(FFilling);
        TeamListBox->clear();
    }
    FTeams.clear();
    FFocusTeam = nullptr;
}

void TZlvRankingGraphFrame::OnSeasonGoingAway(TFBSeason& /*season*/)
{
    OnBringInAFBSeason();
}

void TZlvRankingGraphFrame::OnRankPageActivated(bool)
{
    DropGoneTeams(RR, FTeams, FFocusTeam);
}

void TZlvRankingGraphFrame::SetupTeamList()
{
    const kpl::TReentryGuard guard(FFilling);
    TeamListBox->clear();
    const TRankedList* zlv = RR.ZlvRanking();
    // Teams follow the order of RR.ZlvRanking(), and with no ranking the list stays empty.
    for (int i = 0; zlv != nullptr && i < zlv->Count(); ++i) {
        TTeam* team = zlv->GetRankedTeam(i)->Team();
        if (team == nullptr)
            continue;
        const int row = TeamListBox->AddObject(team->Name(), team);
        QListWidgetItem* item = TeamListBox->item(row);
        const kpl::TColor c = static_cast<kpl::TColor>(TTeamHelper::Color(team, tcPrimary));
        // TColor keeps red in the low byte, so 0x0000FF becomes pure red here.
        item->setForeground(QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
        // Teams already in FTeams are selected again, so a refill keeps the current choice.
        item->setSelected(std::find(FTeams.begin(), FTeams.end(), team) != FTeams.end());
    }
}

TZlvRankingGraphFrame::~TZlvRankingGraphFrame()
{
    RR.ReleaseOnDoRanking(this);
    RR.ReleaseOnWeightPercentageRecalculate(this);
}

void TZlvRankingGraphFrame::OnTabsheetActivate()
{
    SetupTeamList();
    RR.SetOnDoRanking(
        [this](TRankMethodsList*) {
            MU.PlaySound("OnRanking");
            SetupTeamList();
            DoWeights();
        },
        this);
    RR.SetOnWeightPercentageRecalculate(nullptr, this);
    TrackTeam->SetOnTrackTeamChange(
        [this](bool active, TTeam* team) { TrackTeamChanged(active, team); }, this);
    if (TrackTeam->IsActive())
        FindThisTeam(TrackTeam->Team());
    DoWeights();
}

void TZlvRankingGraphFrame::TrackTeamChanged(bool isActive, TTeam* aTeam)
{
    if (isActive)
        FindThisTeam(aTeam);
    else
        DoWeights();
}

void TZlvRankingGraphFrame::FindThisTeam(TTeam* team)
{
    // A tracked team that is not in the list changes nothing.
    for (int i = 0; i < TeamListBox->count(); ++i) {
        QListWidgetItem* item = TeamListBox->item(i);
        if (TeamListBox->Objects(i) != team)
            continue;
        {
            const kpl::TReentryGuard guard(FFilling);
            // Normally the tracked team replaces the whole selection. With FNoClearOnTTEvent set,
            // it is added to the current selection instead.
            if (!FNoClearOnTTEvent)
                TeamListBox->clearSelection();
            item->setSelected(true);
            // NoUpdate moves the current item without touching the selection, so ListClicked sees
            // the current item as selected.
            TeamListBox->setCurrentItem(item, QItemSelectionModel::NoUpdate);
        }
        ListClicked();
        return;
    }
    DoWeights();
}

void TZlvRankingGraphFrame::ListClicked()
{
    FTeams.clear();
    for (int i = 0; i < TeamListBox->count(); ++i)
        if (TeamListBox->item(i)->isSelected())
            FTeams.push_back(static_cast<TTeam*>(TeamListBox->Objects(i)));
    if (FFocusTeam != nullptr &&
        std::find(FTeams.begin(), FTeams.end(), FFocusTeam) == FTeams.end())
        FFocusTeam = nullptr;
    QListWidgetItem* current = TeamListBox->currentItem();
    // A lone clicked team becomes the tracked team when it differs from the current one. This path
    // returns without drawing and leaves the redraw to the track-team callback registered in
    // OnTabsheetActivate.
    if (FTeams.size() == 1 && current != nullptr && current->isSelected() && TrackTeam->Enabled() &&
        TrackTeam->Team() != FTeams.front()) {
        TrackTeam->SetTeam(FTeams.front());
        return;
    }
    DoWeights();
}

void TZlvRankingGraphFrame::DoWeights()
{
    // A focus chosen from the legend overrides the default only while it is still selected. With
    // fewer than two teams there is no focus, so a single team draws unfocused.
    TTeam* focus = RankingGraphFocus(FTeams, TrackTeam->IsActive(), TrackTeam->Team());
    if (FFocusTeam != nullptr &&
        std::find(FTeams.begin(), FTeams.end(), FFocusTeam) != FTeams.end())
        focus = FFocusTeam;
    if (FTeams.size() < 2)
        focus = nullptr;
    BuildRankingGraph(FGraph->Graph(), RR, FTeams, focus, &*Prefs);
    FGraph->Redraw();
}

void TZlvRankingGraphFrame::ClearTeams()
{
    {
        const kpl::TReentryGuard guard(FFilling);
        // Under the guard, clearing the selection does not call ListClicked, so the graph is
        // redrawn only once, below.
        TeamListBox->clearSelection();
    }
    FTeams.clear();
    FFocusTeam = nullptr;
    DoWeights();
}

void TZlvRankingGraphFrame::Maximize()
{
    // Maximize and UndoZoom pass straight through to the graph view.
    FGraph->Maximize();
}

void TZlvRankingGraphFrame::UndoZoom()
{
    FGraph->UndoZoom();
}

} // namespace zlv
