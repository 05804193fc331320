/*
 * Implements the rankings page's criteria frame: a tree of ranking methods and groups beside two
 * result panels, one for the selected method and one for the ZLV ranking. FModel builds the tree's
 * data from RR. Each tree node points at its model node's data, and the frame supplies the texts,
 * fonts, backgrounds and extra painting through CellText, CellFont, CellBackground and
 * AfterCellPaint. FitNodeHeights grows method rows so wrapped descriptions fit. PlanResultWidths
 * shares the width the tree leaves between the two panels. FormsOnCreateEvent runs CommonSetup,
 * OnTabsheetActivate registers callbacks with RR and TrackTeam, and the destructor releases the RR
 * callbacks and the cell hooks.
 */
#include "pages/rankings/CriteriaFrame.h"

#include "pages/rankings/EditRankMethodDialog.h"
#include "pages/rankings/RankMethodResultsFrame.h"
#include "ranking/RankMethodsLst.h"
#include "season/MiscUtils.h"
#include "season/Season.h"
#include "season/TrackTeam.h"
#include "shell/views/GridView.h"
#include "shell/views/TreeView.h"

#include <QCursor>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace zlv {

namespace {
// A default data record returned for nodes without data, and passed for header clicks.
const TNodeData EmptyData{};

void PlayRankingSound()
{
    MU.PlaySound("OnRanking");
}
} // namespace

TCriteriaFrame::TCriteriaFrame(QWidget* parent) : TAbstractPageBaseFrame(parent)
{
    setObjectName("CriteriaFrame");
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(2);
    RMTree = new TTreeView(this);
    RMTree->setObjectName("RMTree");
    lay->addWidget(RMTree, 1);
    FResultsGrid = new TRankMethodResultsFrame(this);
    FZlvGrid = new TZlvResultsFrame(this);
    lay->addWidget(FResultsGrid);
    lay->addWidget(FZlvGrid);
    // A click on a team in either panel tracks it.
    for (TfRankMethodResultsFrame* results : {static_cast<TfRankMethodResultsFrame*>(FResultsGrid),
                                              static_cast<TfRankMethodResultsFrame*>(FZlvGrid)})
        connect(results, &TfRankMethodResultsFrame::RankedTeamClicked, this,
                [](TTeam* team) { TrackTeam->SetTeam(team); });

    TTreeModel& tree = RMTree->Tree();
    for (int c = 0; c < RankTreeColCount; ++c) {
        TTreeColumn col;
        col.Header = RankTreeHeaders[c];
        col.Alignment = c == rtcDescription  ? TAlignment::taLeftJustify
                        : c == rtcWeightPerc ? TAlignment::taRightJustify
                                             : TAlignment::taCenter;
        // The number columns are as narrow as their header and cells allow.
        const int header = RMTree->header()->fontMetrics().horizontalAdvance(col.Header.c_str());
        // Number columns take their minimum width or the header plus 16, whichever is wider. The
        // weight column's minimum is 80 and the others' is 44, so a 50-pixel header gives 66.
        col.Width = c == rtcDescription ? 300 : std::max(c == rtcWeight ? 80 : 44, header + 16);
        tree.Columns.push_back(col);
    }
    tree.ColumnsChanged();
    tree.DefaultNodeHeight = MethodNodeHeight;
    tree.Background = TreeBackColor;
    RMTree->SetHeaderColor(TreeHeaderColor);
    // The tree asks this frame for its cell texts, fonts and backgrounds and calls it after
    // painting each cell. The destructor detaches both hooks.
    tree.SetCellSource(this);
    RMTree->SetCellPainter(this);
    connect(RMTree, &TTreeView::CellClicked, this, [this](TTreeNode* node, int col) {
        if (node != nullptr)
            EditMethod(DataOf(*node), col);
    });
    connect(RMTree, &TTreeView::EditKeyPressed, this, [this](TTreeNode* node, int col) {
        if (node == nullptr)
            return;
        // The pointer is moved to the cell's centre, where a click would be, and the key then
        // edits exactly like a click.
        const QRect r = RMTree->CellGlobalRect(node, col);
        if (!r.isEmpty())
            QCursor::setPos(r.center());
        EditMethod(DataOf(*node), col);
    });
    connect(RMTree, &TTreeView::HeaderClicked, this,
            [this](int col) { EditMethod(EmptyData, col); });
    connect(RMTree, &TTreeView::FocusChanged, this, [this](TTreeNode* node) {
        if (node != nullptr && DataOf(*node).IsMethod)
            FResultsGrid->SetRankMethod(DataOf(*node).RM);
    });
    RMTree->header()->setSectionsClickable(true);
    // The description takes the room the number columns leave, so all five stay in view.
    RMTree->header()->setMinimumSectionSize(40);
    RMTree->header()->setSectionResizeMode(rtcDescription, QHeaderView::Stretch);
    RMTree->setMinimumWidth(TreeLeastWidth());
    RMTree->setWordWrap(true);
    // The description column stretches with the tree: its new width is known once the
    // header has laid out its sections.
    connect(RMTree->header(), &QHeaderView::sectionResized, this, [this] { FitNodeHeights(); });
    // Viewport resizes are watched by eventFilter so that row heights follow the visible width.
    RMTree->viewport()->installEventFilter(this);

    VTPopupMenu = new QMenu(this);
    VTPopupMenu->setObjectName("VTPopupMenu");
    connect(VTPopupMenu->addAction("Expand all"), &QAction::triggered, this,
            [this] { RMTree->ExpandAll(); });
    connect(VTPopupMenu->addAction("Collapse all"), &QAction::triggered, this,
            [this] { RMTree->CollapseAll(); });
    connect(VTPopupMenu->addAction("Optimal"), &QAction::triggered, this,
            [this] { ExpandCollapse(); });
    RMTree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(RMTree, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { VTPopupMenu->popup(RMTree->viewport()->mapToGlobal(p)); });
}

const TNodeData& TCriteriaFrame::DataOf(const TTreeNode& node)
{
    // Nodes whose object is not a TNodeData give EmptyData, so callers always get a reference.
    const auto* d = node.ObjectAs<const TNodeData>();
    return d != nullptr ? *d : EmptyData;
}

void TCriteriaFrame::FormsOnCreateEvent(QWidget* aForm, QWidget* aParent)
{
    TAbstractPageBaseFrame::FormsOnCreateEvent(aForm, aParent);
    // The combined title stays on one line (its panel widens to it); both titles take the same
    // height, room for a method name on two lines, so that both grids start on one line.
    FZlvGrid->SetOneLineTitle("Football Zolvane Ranking", 12);
    // The taller of the two titles is applied to both panels.
    const int titleHeight = std::max(FZlvGrid->TitleHeight(), FResultsGrid->TitleHeight());
    FZlvGrid->SetTitleHeight(titleHeight);
    FResultsGrid->SetTitleHeight(titleHeight);
    // The panels are created with a null parent argument after the shared title height is set.
    FZlvGrid->FormsOnCreateEvent(aForm, nullptr);
    FResultsGrid->FormsOnCreateEvent(aForm, nullptr);
    CommonSetup();
}

void TCriteriaFrame::FormsOnDestroyEvent(QWidget* aForm)
{
    // The tree is cleared before FModel because tree nodes point into FModel's node data.
    RMTree->Tree().Clear();
    FModel.Clear();
    FResultsGrid->FormsOnDestroyEvent(aForm);
    FZlvGrid->FormsOnDestroyEvent(aForm);
}

void TCriteriaFrame::OnBringInAFBSeason()
{
    // The results panel drops its method and RR is re-initialised for the new season before the
    // tree is rebuilt.
    FResultsGrid->SetRankMethod(nullptr);
    RR.Initialize();
    RMTree->Tree().Clear();
    CommonSetup();
}

void TCriteriaFrame::CommonSetup()
{
    FZlvGrid->SetZlvRanking(RR.ZlvRanking());
    FModel.Build(RR);
    TTreeModel& tree = RMTree->Tree();
    tree.BeginUpdate();
    tree.Clear();
    std::function<void(TTreeNode*, const TRankTreeNode&)> add = [&](TTreeNode* parent,
                                                                    const TRankTreeNode& n) {
        // Each tree node's object is the address of its model node's Data, which is what DataOf,
        // NodeWithObject and the cell hooks rely on. The nodes start at the height for an
        // unmeasured description, and FitNodeHeights corrects that at the end of this function.
        TTreeNode* node =
            tree.AddNode(parent, n.Data.IsMethod ? 1 : 0, const_cast<TNodeData*>(&n.Data));
        node->Height = RankNodeHeight(n.Data.IsMethod, 0);
        for (const auto& c : n.Children)
            add(node, *c);
    };
    for (const auto& r : FModel.Roots())
        add(nullptr, *r);
    tree.EndUpdate();
    RMTree->ExpandAll();
    if (tree.RootCount() > 0)
        RMTree->SetFocusedNode(tree.Root(0));
    RMTree->header()->resizeSection(rtcDescription, 320);
    // Resetting the cached value forces PlanResultWidths to recompute even if the frame width has
    // not changed.
    FPlannedMost = -1;
    PlanResultWidths();
    FitNodeHeights();
}

int TCriteriaFrame::TreeLeastWidth() const
{
    const QHeaderView* h = RMTree->header();
    // The width is the description header plus header margins and 8 pixels, plus every other
    // column's width, the frame on both sides and a vertical scroll bar.
    const int margin = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    // The description keeps room for its whole header.
    int w = h->fontMetrics().horizontalAdvance(RankTreeHeaders[rtcDescription]) + margin + 8;
    const TTreeModel& tree = RMTree->Tree();
    for (int c = 0; c < static_cast<int>(tree.Columns.size()); ++c)
        if (c != rtcDescription)
            w += tree.Columns[static_cast<std::size_t>(c)].Width;
    return w + 2 * RMTree->frameWidth() +
           RMTree->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, RMTree);
}

void TCriteriaFrame::PlanResultWidths()
{
    const int spacing = layout()->spacing();
    // Each panel may take half of what the tree's least width and two spacings leave. With a width
    // of 1200, a least width of 500 and a spacing of 2, that is (1200-500-4)/2 = 348. A frame that
    // has no width yet plans 0.
    const int most = width() > 0 ? std::max(0, (width() - TreeLeastWidth() - 2 * spacing) / 2) : 0;
    if (most == FPlannedMost)
        return;
    FPlannedMost = most;
    // The longest team name is measured in bytes and handed to both panels, with a planned width
    // of at least 220.
    std::string longest;
    if (HasSeason())
        for (const TTeam* team : FBS->TeamList)
            if (team->Name().size() > longest.size())
                longest = team->Name();
    FResultsGrid->SetWidthPlan(longest, std::max(most, 220));
    FZlvGrid->SetWidthPlan(longest, std::max(most, 220));
}

void TCriteriaFrame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    PlanResultWidths();
}

bool TCriteriaFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == RMTree->viewport() && event->type() == QEvent::Resize)
        QMetaObject::invokeMethod(
            this, [this] { FitNodeHeights(); }, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

void TCriteriaFrame::FitNodeHeights()
{
    TTreeModel& tree = RMTree->Tree();
    const QStyle* style = RMTree->style();
    // The measuring room is the description's section width minus one indentation per level
    // (counting the root level) and the focus-frame margins. For example, a 320-pixel column with
    // indentation 20 at level 1 leaves 280 minus the margin.
    const int margin = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, RMTree) + 1);
    const int column = RMTree->header()->sectionSize(rtcDescription);
    bool changed = false;
    for (const TRankTreeNode* n : FModel.AllNodes()) {
        TTreeNode* node = tree.NodeWithObject(&n->Data);
        if (node == nullptr)
            continue;
        const QFont font = ToQFont(tree.Look(*node, rtcDescription).Font);
        const int room = column - RMTree->indentation() * (node->Level() + 1) - margin;
        const QString text = QString::fromStdString(tree.Text(*node, rtcDescription));
        const int textHeight =
            QFontMetrics(font)
                .boundingRect(QRect(0, 0, std::max(room, 1), 10000), Qt::TextWordWrap, text)
                .height();
        // RankNodeHeight turns the wrapped text's height into the row height, and only rows whose
        // height changes mark the tree for relayout.
        const int height = RankNodeHeight(n->Data.IsMethod, textHeight);
        if (node->Height != height) {
            node->Height = height;
            changed = true;
        }
    }
    if (!changed)
        return;
    // Rows that grow or shrink do not push the focused row out of view.
    const QModelIndex current = RMTree->currentIndex();
    const bool shown =
        current.isValid() && RMTree->viewport()->rect().intersects(RMTree->visualRect(current));
    RMTree->doItemsLayout();
    if (shown)
        RMTree->scrollTo(current);
}

TCriteriaFrame::~TCriteriaFrame()
{
    // These release the RR callbacks that OnTabsheetActivate registers with this frame as their
    // owner.
    RR.ReleaseOnDoRanking(this);
    RR.ReleaseOnWeightPercentageRecalculate(this);
    RMTree->Tree().SetCellSource(nullptr);
    RMTree->SetCellPainter(nullptr);
}

void TCriteriaFrame::OnTabsheetActivate()
{
    RR.SetOnDoRanking([this](TRankMethodsList*) { OnDoRanking(); }, this);
    // A method's description is bold while it has a weight, and may need another line.
    RR.SetOnWeightPercentageRecalculate(
        [this](TRankMethodsList*) {
            FitNodeHeights();
            RMTree->viewport()->update();
        },
        this);
    FitNodeHeights();
    RMTree->viewport()->update();
    // The results panel is cleared first and then given the focused node's method, if the focused
    // node is a method.
    FResultsGrid->SetRankMethod(nullptr);
    if (TTreeNode* n = RMTree->FocusedNode(); n != nullptr && DataOf(*n).IsMethod)
        FResultsGrid->SetRankMethod(DataOf(*n).RM);
    TrackTeam->SetOnTrackTeamChange(
        [this](bool active, TTeam* team) { TrackTeamChanged(active, team); }, this);
    // Both panels highlight the tracked team only while tracking is active, matching
    // TrackTeamChanged.
    TTeam* focus = TrackTeam->IsActive() ? TrackTeam->Team() : nullptr;
    FResultsGrid->SetFocusTeam(focus);
    FZlvGrid->SetFocusTeam(focus);
    FZlvGrid->RefreshAll();
}

void TCriteriaFrame::OnDoRanking()
{
    PlayRankingSound();
    FZlvGrid->RefreshAll();
    RMTree->viewport()->update();
}

void TCriteriaFrame::TrackTeamChanged(bool isActive, TTeam* aTeam)
{
    FResultsGrid->SetFocusTeam(isActive ? aTeam : nullptr);
    FZlvGrid->SetFocusTeam(isActive ? aTeam : nullptr);
}

void TCriteriaFrame::ExpandCollapse()
{
    // After collapsing everything, only the nodes FModel picks are opened. Picks without a tree
    // node are skipped.
    RMTree->CollapseAll();
    const auto open = FModel.OptimalExpanded();
    for (const TRankTreeNode* o : open)
        if (TTreeNode* n = RMTree->Tree().NodeWithObject(&o->Data))
            RMTree->SetExpanded(n, true);
}

void TCriteriaFrame::DoReport(int idx)
{
    // Index 0 reports the method results, and any other index reports the ZLV panel.
    if (idx == 0)
        FResultsGrid->DoReport();
    else
        FZlvGrid->DoReport();
}

void TCriteriaFrame::SosOptionsChanged()
{
    // Only a panel showing a strength-of-schedule method is refreshed.
    if (FResultsGrid->RankMethod() != nullptr && RR.IsSosMethod(FResultsGrid->RankMethod()))
        FResultsGrid->RefreshAll();
}

TTreeNode* TCriteriaFrame::NodeOfMethod(const TRankMethod* method) const
{
    const TRankTreeNode* n = FModel.FindMethod(method);
    return n != nullptr ? RMTree->Tree().NodeWithObject(&n->Data) : nullptr;
}

TTreeNode* TCriteriaFrame::NodeOfGroup(const std::string& title) const
{
    const TRankTreeNode* n = FModel.FindGroup(title);
    return n != nullptr ? RMTree->Tree().NodeWithObject(&n->Data) : nullptr;
}

void TCriteriaFrame::EditMethod(const TNodeData& data, int col)
{
    const TRankEditPlan plan = PlanEdit(data, col, RR);
    if (!plan.Open)
        return;
    if (plan.Method != nullptr) {
        // While the dialog is open, a change to the method's movement or poll limit refreshes the
        // results at once. The handler is released as soon as the dialog returns.
        plan.Method->SetOnRankMethodEvent(
            [this](TRankMethod*, TRMEvent e) {
                if (e == reMovLimit || e == rePollLimit)
                    FResultsGrid->RefreshAll();
            },
            this);
        EditRankMethodDialog()->ShowDialog(plan.Method, plan.Type, true);
        plan.Method->ReleaseOnRankMethodEvent(this);
        RMTree->viewport()->update();
        return;
    }
    // FEditingMethodGroup names the group only for as long as its dialog is open.
    FEditingMethodGroup = plan.Group;
    {
        // The inner block ends the group edit's lifetime before the group field is cleared and the
        // results are checked.
        TRankGroupEdit edit(RR, plan.Group);
        EditRankMethodDialog()->ShowDialog(edit.Proxy(), plan.Type, false);
    }
    FEditingMethodGroup = nullptr;
    // After a group edit, the results are refreshed only if the shown method uses the limit type
    // that was just edited.
    if (const TRankMethod* m = FResultsGrid->RankMethod();
        m != nullptr && ((plan.Type == trmMov && m->UsesMovLimit()) ||
                         (plan.Type == TrmPollLimit && m->UsesPollLimit())))
        FResultsGrid->RefreshAll();
    RMTree->viewport()->update();
}

void TCriteriaFrame::CellText(const TTreeNode& node, int col, std::string& text) const
{
    text = TRankTreeModel::Text(DataOf(node), col);
}

void TCriteriaFrame::CellFont(const TTreeNode& node, int col, TGridFont& font) const
{
    const TRankCellLook look = TRankTreeModel::Look(DataOf(node), col);
    font.Color = look.Font;
    font.Style = look.Bold ? fsBold : 0;
    if (look.GroupFont) {
        font.Name = "Trebuchet MS";
        font.Size = 12;
    }
}

void TCriteriaFrame::CellBackground(const TTreeNode& node, int col, kpl::TColor& bg) const
{
    const TRankCellLook look = TRankTreeModel::Look(DataOf(node), col);
    // A negative background keeps the tree's own colour.
    if (look.Background >= 0)
        bg = static_cast<kpl::TColor>(look.Background);
}

void TCriteriaFrame::AfterCellPaint(QPainter& p, const TTreeCellPaint& paint, const TTreeNode& node,
                                    int col)
{
    // Only the weight-percentage column and the columns after it receive extra painting.
    if (col < rtcWeightPerc)
        return;
    const TRankCellLook look = TRankTreeModel::Look(DataOf(node), col);
    // In a node that grew for a wrapped description the boxes keep their usual height.
    TTreeCellPaint cell = paint;
    // The extra height is split between top and bottom, with any odd pixel at the bottom. A
    // 41-pixel cell with a MethodNodeHeight of 30 loses 5 pixels at the top and 6 at the bottom.
    if (const int extra = cell.Cell.height() - MethodNodeHeight; DataOf(node).IsMethod && extra > 0)
        cell.Cell.adjust(0, extra / 2, 0, -(extra - extra / 2));
    if (look.WeightBar) {
        QFont f = p.font();
        f.setPointSize(10);
        f.setBold(false);
        const QFontMetrics fm(f);
        // The weight number gets a strip at the left as wide as "XXX" plus 6 pixels. The bar fills
        // the rest, inset by 6 pixels, with an outline and a gradient filled to Weight/100 inside
        // it.
        const int reserved = fm.horizontalAdvance("XXX") + 6;
        QRect bar = cell.Cell.adjusted(reserved, 6, -6, -6);
        p.setPen(Qt::black);
        p.drawRect(bar.adjusted(0, 0, -1, -1));
        bar.adjust(1, 1, -1, -1);
        DrawGradientBar(p, bar, look.Weight / 100.0, rgbRed, rgbBlack, 100);
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(QRect(cell.Cell.left(), cell.Cell.top(), reserved, cell.Cell.height()),
                   Qt::AlignCenter, QString::number(look.Weight));
    }
    if (look.RaisedBox)
        DrawRaisedBox(p, cell.Cell, 2);
    if (look.GroupIcon) {
        // A small "all" mark: the cell edits every method of the group.
        const QRect r(cell.Cell.center().x() - 7, cell.Cell.center().y() - 7, 14, 14);
        p.setPen(QColor(0x40, 0x40, 0x40));
        p.setBrush(QColor(0xC6, 0xC6, 0x00));
        p.drawRoundedRect(r, 3, 3);
        p.setPen(Qt::black);
        p.drawLine(r.left() + 3, r.top() + 4, r.right() - 3, r.top() + 4);
        p.drawLine(r.left() + 3, r.top() + 7, r.right() - 3, r.top() + 7);
        p.drawLine(r.left() + 3, r.top() + 10, r.right() - 3, r.top() + 10);
        p.setBrush(Qt::NoBrush);
    }
}

} // namespace zlv
