/*
 * Shows a TTreeModel in a Qt tree view. TTreeItemModel turns nodes into model indexes whose
 * internal pointer is the node, so every column of a row maps to the same node and each role is
 * answered from the tree's texts and looks. TTreeDelegate paints the cells with their own
 * backgrounds, optional grid lines and the owner's cell painter, sizes rows from node heights, and
 * edits cells in a line edit. TTreeView owns the tree, turns each of its change kinds into a model
 * reset, a row update or a repaint, and keeps each node's Expanded flag and the view's expansion
 * in step. The FApplying guard keeps expansion the view applies itself from being reported back.
 * Free helpers paint text runs, raised boxes, gradient bars and centred pixmaps for cell painters.
 */
#include "shell/views/TreeView.h"

#include "kpl/core/kplReentryGuard.h"
#include "kpl/ui/kplGraphics.h"
#include "kpl/ui/kplMenuKey.h"
#include "kpl/ui/kplWindowUtils.h"
#include "shell/views/GridView.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace zlv {

namespace {

using kpl::Q;

// The text is always centred vertically; any value other than right or centre is left-aligned.
Qt::Alignment ToQtAlignment(TAlignment a)
{
    switch (a) {
    case TAlignment::taRightJustify:
        return Qt::AlignRight | Qt::AlignVCenter;
    case TAlignment::taCenter:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

} // namespace

// ---- Painting helpers ----

int DrawTextRuns(QPainter& painter, const QRect& rect, const std::vector<TTextRun>& runs, int gap,
                 int top)
{
    // Font and pen changes are undone on return. The result is the x just past the last drawn run.
    // Empty runs are skipped and add no gap: with gap 4 and runs "A" (10 px), "" and "B" (8 px),
    // the result is left + 22.
    painter.save();
    int x = rect.left();
    bool first = true;
    for (const TTextRun& run : runs) {
        if (run.Text.empty())
            continue;
        if (!first)
            x += gap;
        first = false;
        const QFont font = ToQFont(run.Font);
        const QFontMetrics fm(font);
        painter.setFont(font);
        painter.setPen(kpl::ToQColor(run.Font.Color));
        const QString text = Q(run.Text);
        // A negative top centres each run on its own font height: a cell 20 px high with a 14 px
        // font starts the text at rect.top() + 3.
        const int y = top >= 0 ? top : rect.top() + (rect.height() - fm.height()) / 2;
        painter.drawText(QPoint(x, y + fm.ascent()), text);
        x += fm.horizontalAdvance(text);
    }
    painter.restore();
    return x;
}

int BlankWidth(const TGridFont& font)
{
    // The advance of a single space in that font.
    return QFontMetrics(ToQFont(font)).horizontalAdvance(QChar(' '));
}

void DrawRaisedBox(QPainter& painter, const QRect& rect, int inset)
{
    // Inset on every side, and one more pixel on the right and bottom because a QRect's right and
    // bottom are inclusive; a box under 2 px is not drawn.
    const QRect r = rect.adjusted(inset, inset, -inset - 1, -inset - 1);
    if (r.width() < 2 || r.height() < 2)
        return;
    painter.save();
    auto line = [&](const QColor& c, int x1, int y1, int x2, int y2) {
        painter.setPen(c);
        painter.drawLine(x1, y1, x2, y2);
    };
    // Outer edges: white upper-left, black lower-right; inner: silver and grey.
    line(Qt::white, r.left(), r.bottom(), r.left(), r.top());
    line(Qt::white, r.left(), r.top(), r.right(), r.top());
    line(Qt::black, r.right(), r.top(), r.right(), r.bottom());
    line(Qt::black, r.left(), r.bottom(), r.right(), r.bottom());
    // The inner ring sits one pixel inside the outer one.
    const QRect i = r.adjusted(1, 1, -1, -1);
    line(QColor(0xC0, 0xC0, 0xC0), i.left(), i.bottom(), i.left(), i.top());
    line(QColor(0xC0, 0xC0, 0xC0), i.left(), i.top(), i.right(), i.top());
    line(QColor(0x80, 0x80, 0x80), i.right(), i.top(), i.right(), i.bottom());
    line(QColor(0x80, 0x80, 0x80), i.left(), i.bottom(), i.right(), i.bottom());
    painter.restore();
}

void DrawGradientBar(QPainter& painter, const QRect& rect, double fraction, kpl::TColor from,
                     kpl::TColor to, int bands)
{
    // Nothing is drawn for a fraction of 0 or less or a rect with no width; a fraction above 1
    // fills the whole rect.
    if (fraction <= 0 || rect.width() <= 0)
        return;
    int w = static_cast<int>(std::lround(std::min(fraction, 1.0) * rect.width()));
    // Any positive fraction shows at least one pixel, and a fraction below 1 stops at least one
    // pixel short of full. With width 100, 0.996 rounds to 100 and is cut to 99, and 0.001 rounds
    // to 0 and is raised to 1.
    w = std::max(w, 1);
    if (fraction < 1)
        w = std::min(w, rect.width() - 1);
    // With a 1 px rect and a fraction below 1, the width becomes 0 here, so nothing is drawn.
    if (w <= 0)
        return;
    kpl::DrawGradient(&painter, from, to, true, QRect(rect.left(), rect.top(), w, rect.height()),
                      bands);
}

void DrawCentredPixmap(QPainter& painter, const QRect& rect, const QPixmap& pixmap)
{
    if (pixmap.isNull())
        return;
    // Centred by the pixmap's logical size, so a high-DPI pixmap is not placed by its device
    // pixels.
    const QSize s = pixmap.deviceIndependentSize().toSize();
    painter.drawPixmap(rect.left() + (rect.width() - s.width()) / 2,
                       rect.top() + (rect.height() - s.height()) / 2, pixmap);
}

// ---- TTreeItemModel ----

TTreeItemModel::TTreeItemModel(TTreeModel& tree, QObject* parent)
    : QAbstractItemModel(parent), FTree(tree)
{
}

TTreeNode* TTreeItemModel::NodeOf(const QModelIndex& index)
{
    // Static so the delegate and the view can map indexes to nodes without the model instance.
    return index.isValid() ? static_cast<TTreeNode*>(index.internalPointer()) : nullptr;
}

QModelIndex TTreeItemModel::index(int row, int column, const QModelIndex& parent) const
{
    // Only column-0 indexes have children; a row out of range gives an invalid index.
    if (column < 0 || column >= FTree.ColCount() || (parent.isValid() && parent.column() != 0))
        return {};
    TTreeNode* p = NodeOf(parent);
    TTreeNode* node = p ? p->Child(row) : FTree.Root(row);
    return node ? createIndex(row, column, node) : QModelIndex();
}

QModelIndex TTreeItemModel::parent(const QModelIndex& child) const
{
    const TTreeNode* node = NodeOf(child);
    if (!node || !node->Parent())
        return {};
    // The parent's row is its FIndex, so that index must match the node's place among its
    // siblings.
    return createIndex(node->Parent()->Index(), 0, node->Parent());
}

int TTreeItemModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return FTree.RootCount();
    if (parent.column() != 0)
        return 0;
    // A valid parent in column 0 always carries a node, so no null check is made here.
    return NodeOf(parent)->ChildCount();
}

int TTreeItemModel::columnCount(const QModelIndex&) const
{
    return FTree.ColCount();
}

// Each role calls Look anew, so the cell source is asked again for every role a view requests.
QVariant TTreeItemModel::data(const QModelIndex& index, int role) const
{
    const TTreeNode* node = NodeOf(index);
    if (!node)
        return {};
    const int col = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return Q(FTree.Text(*node, col));
    case Qt::FontRole:
        return ToQFont(FTree.Look(*node, col).Font);
    case Qt::ForegroundRole:
        return kpl::ToQColor(FTree.Look(*node, col).Font.Color);
    case Qt::BackgroundRole:
        return kpl::ToQColor(FTree.Look(*node, col).Background);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(ToQtAlignment(FTree.Look(*node, col).Alignment));
    case Qt::CheckStateRole:
        if (col == 0 && node->HasCheckBox)
            return node->Checked ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::SizeHintRole:
        // Width -1 leaves the width to the view; only the height comes from the node.
        return QSize(-1, FTree.NodeHeight(*node));
    default:
        return {};
    }
}

bool TTreeItemModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    TTreeNode* node = NodeOf(index);
    if (!node)
        return false;
    // A check box click goes through SetChecked with notify set, so the source's Checked runs and
    // the row is redrawn.
    if (role == Qt::CheckStateRole && index.column() == 0 && node->HasCheckBox) {
        FTree.SetChecked(*node, value.toInt() == Qt::Checked, true);
        return true;
    }
    if (role == Qt::EditRole)
        return FTree.SetCellFromEditor(*node, index.column(), value.toString().toStdString());
    return false;
}

Qt::ItemFlags TTreeItemModel::flags(const QModelIndex& index) const
{
    const TTreeNode* node = NodeOf(index);
    if (!node)
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == 0 && node->HasCheckBox)
        f |= Qt::ItemIsUserCheckable;
    if (FTree.CanEdit(*node, index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant TTreeItemModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= FTree.ColCount())
        return {};
    const TTreeColumn& c = FTree.Columns[static_cast<std::size_t>(section)];
    if (role == Qt::DisplayRole)
        return Q(c.Header);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(ToQtAlignment(c.Alignment));
    return {};
}

QModelIndex TTreeItemModel::IndexOf(const TTreeNode* node, int col) const
{
    if (!node || col < 0 || col >= FTree.ColCount())
        return {};
    // createIndex needs a non-const pointer. The row is the node's own FIndex; the node is not
    // checked against this tree.
    return createIndex(node->Index(), col, const_cast<TTreeNode*>(node));
}

// The empty reset pair makes attached views drop every index, the selection and the current cell,
// and ask again for everything.
void TTreeItemModel::Reset()
{
    beginResetModel();
    endResetModel();
}

void TTreeItemModel::NodeChanged(const TTreeNode* node)
{
    if (!node || FTree.ColCount() == 0)
        return;
    // Covers the whole row, from the first to the last column; with no columns nothing is emitted.
    emit dataChanged(IndexOf(node, 0), IndexOf(node, FTree.ColCount() - 1));
}

void TTreeItemModel::HeadersChanged()
{
    // Covers every column; with none the range is still section 0 to 0.
    emit headerDataChanged(Qt::Horizontal, 0, std::max(0, FTree.ColCount() - 1));
}

// ---- TTreeDelegate ----

TTreeDelegate::TTreeDelegate(TTreeView* view) : QStyledItemDelegate(view), FView(view) {}

void TTreeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const
{
    const TTreeNode* node = TTreeItemModel::NodeOf(index);
    if (!node)
        return;
    // The cell's own background under the selection and the text.
    painter->fillRect(option.rect, index.data(Qt::BackgroundRole).value<QColor>());
    // When the view keeps text colours, the highlighted-text colour of a selected cell becomes the
    // cell's own foreground, so selection does not recolour the text.
    QStyleOptionViewItem shown = option;
    if (FView->SelectedKeepsTextColors && (option.state & QStyle::State_Selected))
        if (const QVariant fg = index.data(Qt::ForegroundRole); fg.canConvert<QColor>())
            shown.palette.setColor(QPalette::HighlightedText, fg.value<QColor>());
    QStyledItemDelegate::paint(painter, shown, index);
    // Only the bottom and right edges are drawn, so neighbouring cells share single lines.
    if (FView->GridLines) {
        painter->save();
        painter->setPen(kpl::ToQColor(FView->GridLineColor));
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->restore();
    }
    if (TTreeCellPainter* cellPainter = FView->CellPainter()) {
        // The option is filled from the index so the text rect leaves room for the check box and
        // icon; the clip keeps the owner's painting inside its cell.
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        TTreeCellPaint cell;
        cell.Cell = option.rect;
        cell.Text = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
        cell.Selected = (option.state & QStyle::State_Selected) != 0;
        painter->save();
        painter->setClipRect(option.rect);
        cellPainter->AfterCellPaint(*painter, cell, *node, index.column());
        painter->restore();
    }
}

QSize TTreeDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    if (const TTreeNode* node = TTreeItemModel::NodeOf(index))
        s.setHeight(FView->Tree().NodeHeight(*node));
    return s;
}

QWidget* TTreeDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                     const QModelIndex& index) const
{
    // Every editable column gets a line edit; a MaxEditLength above 0 limits its length, and it
    // has no frame so it fits the cell.
    auto* edit = new QLineEdit(parent);
    const int col = index.column();
    const auto& columns = FView->Tree().Columns;
    if (col >= 0 && col < static_cast<int>(columns.size()) &&
        columns[static_cast<std::size_t>(col)].MaxEditLength > 0)
        edit->setMaxLength(columns[static_cast<std::size_t>(col)].MaxEditLength);
    edit->setFrame(false);
    return edit;
}

void TTreeDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        edit->setText(index.data(Qt::EditRole).toString());
        // The whole text is selected, so typing replaces it.
        edit->selectAll();
    }
}

void TTreeDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                 const QModelIndex& index) const
{
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        model->setData(index, edit->text(), Qt::EditRole);
}

// ---- TTreeView ----

TTreeView::TTreeView(QWidget* parent) : QTreeView(parent), FTree(std::make_unique<TTreeModel>())
{
    // The item model and the delegate are parented to the view and deleted by Qt; the tree itself
    // is owned through FTree.
    FModel = new TTreeItemModel(*FTree, this);
    setModel(FModel);
    setItemDelegate(new TTreeDelegate(this));
    kpl::InstallMenuKeys(this);
    setUniformRowHeights(false);
    setIndentation(8);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Qt's own triggers are off; editing starts only through EditCell, the edit keys, or
    // EditOnFocus.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAllColumnsShowFocus(true);
    header()->setSectionsClickable(true);
    header()->setStretchLastSection(false);
    connect(header(), &QHeaderView::sectionClicked, this, &TTreeView::HeaderClicked);
    // Expansion done by the user is stored in the node and reported. Expansion the view applies
    // itself runs under FApplying and is skipped here.
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex& index) {
        if (FApplying)
            return;
        if (TTreeNode* node = TTreeItemModel::NodeOf(index)) {
            node->Expanded = true;
            // The row is redrawn because its texts may depend on whether the node is expanded.
            FModel->NodeChanged(node);
            emit ExpandedChanged(node, true);
        }
    });
    connect(this, &QTreeView::collapsed, this, [this](const QModelIndex& index) {
        if (FApplying)
            return;
        if (TTreeNode* node = TTreeItemModel::NodeOf(index)) {
            node->Expanded = false;
            FModel->NodeChanged(node);
            emit ExpandedChanged(node, false);
        }
    });
    // The view is registered as the hook's holder so it can release the hook by itself when it
    // goes.
    FTree->OnChange.Set(
        [this](TTreeModel::TChange change, TTreeNode* node) { OnTreeChange(change, node); }, this);
}

TTreeView::~TTreeView()
{
    // Releases the hook set in the constructor before the view's members are destroyed.
    FTree->OnChange.Release(this);
}

void TTreeView::OnTreeChange(TTreeModel::TChange change, TTreeNode* node)
{
    switch (change) {
    case TTreeModel::TChange::Layout:
        // A reset collapses every row in the view, so the nodes' Expanded flags are applied again
        // afterwards.
        FModel->Reset();
        ApplyExpansion();
        break;
    case TTreeModel::TChange::Node:
        FModel->NodeChanged(node);
        break;
    case TTreeModel::TChange::Cells:
        // Drawn afresh; the rows, the current cell and an open editor stay.
        viewport()->update();
        break;
    case TTreeModel::TChange::Columns:
        FModel->Reset();
        // Column widths and the background are applied after the reset and before expansion.
        ApplyColumns();
        ApplyExpansion();
        break;
    }
}

void TTreeView::ApplyExpansion()
{
    // The guard keeps the expanded and collapsed handlers from treating these calls as user
    // actions.
    const kpl::TReentryGuard guard(FApplying);
    for (TTreeNode* n : FTree->AllNodes())
        if (n->ChildCount() > 0)
            setExpanded(FModel->IndexOf(n, 0), n->Expanded);
}

void TTreeView::ApplyColumns()
{
    QPalette pal = palette();
    // The tree's background also fills the area below the last row.
    pal.setColor(QPalette::Base, kpl::ToQColor(FTree->Background));
    setPalette(pal);
    for (int c = 0; c < FTree->ColCount(); ++c)
        setColumnWidth(c, FTree->Columns[static_cast<std::size_t>(c)].Width);
}

void TTreeView::SetHeaderColor(kpl::TColor color)
{
    const QColor c = kpl::ToQColor(color);
    // The colour goes in as #RRGGBB from QColor::name; each section gets thin silver right and
    // bottom borders.
    header()->setStyleSheet(QString("QHeaderView::section { background-color: %1; "
                                    "border: 0px; border-right: 1px solid #C0C0C0; "
                                    "border-bottom: 1px solid #C0C0C0; padding: 2px 4px; }")
                                .arg(c.name()));
}

TTreeNode* TTreeView::FocusedNode() const
{
    return TTreeItemModel::NodeOf(currentIndex());
}

int TTreeView::FocusedColumn() const
{
    // -1 when there is no current cell.
    return currentIndex().isValid() ? currentIndex().column() : -1;
}

void TTreeView::SetFocusedNode(TTreeNode* node, int col)
{
    const QModelIndex index = FModel->IndexOf(node, col);
    // An invalid node or column leaves the current cell unchanged.
    if (!index.isValid())
        return;
    setCurrentIndex(index);
    scrollTo(index);
}

TTreeNode* TTreeView::NodeAt(const QPoint& viewportPos) const
{
    return TTreeItemModel::NodeOf(indexAt(viewportPos));
}

int TTreeView::ColumnAt(const QPoint& viewportPos) const
{
    const QModelIndex index = indexAt(viewportPos);
    return index.isValid() ? index.column() : -1;
}

QRect TTreeView::CellRect(const TTreeNode* node, int col) const
{
    const QModelIndex index = FModel->IndexOf(node, col);
    return index.isValid() ? visualRect(index) : QRect();
}

QRect TTreeView::CellGlobalRect(const TTreeNode* node, int col) const
{
    const QRect r = CellRect(node, col);
    // An empty rect, from a bad node or column or a cell the view does not show, is returned
    // unmapped.
    if (r.isEmpty())
        return r;
    return QRect(viewport()->mapToGlobal(r.topLeft()), r.size());
}

void TTreeView::RepaintNode(const TTreeNode* node)
{
    FModel->NodeChanged(node);
}

bool TTreeView::EditCell(TTreeNode* node, int col)
{
    if (!node || !FTree->CanEdit(*node, col))
        return false;
    const QModelIndex index = FModel->IndexOf(node, col);
    // The cell becomes current before the editor opens, so the row is selected while it is edited.
    setCurrentIndex(index);
    // The overload that reports failure instead of warning about it.
    QAbstractItemView::edit(index, QAbstractItemView::AllEditTriggers, nullptr);
    // True only when an editor actually opened.
    return state() == QAbstractItemView::EditingState;
}

void TTreeView::SetExpanded(TTreeNode* node, bool expanded)
{
    if (!node)
        return;
    // The flag is set here, outside the FApplying guard, so the expanded and collapsed handlers
    // may also run and emit ExpandedChanged.
    node->Expanded = expanded;
    setExpanded(FModel->IndexOf(node, 0), expanded);
    FModel->NodeChanged(node);
}

void TTreeView::ExpandAll()
{
    for (TTreeNode* n : FTree->AllNodes())
        n->Expanded = n->ChildCount() > 0;
    {
        const kpl::TReentryGuard guard(FApplying);
        // Under the guard no ExpandedChanged is emitted per node; instead every row is redrawn
        // below.
        expandAll();
    }
    for (const TTreeNode* n : FTree->AllNodes())
        FModel->NodeChanged(n);
}

void TTreeView::CollapseAll()
{
    // Every node, leaves included, is marked collapsed; rows are then redrawn as in ExpandAll.
    for (TTreeNode* n : FTree->AllNodes())
        n->Expanded = false;
    {
        const kpl::TReentryGuard guard(FApplying);
        collapseAll();
    }
    for (const TTreeNode* n : FTree->AllNodes())
        FModel->NodeChanged(n);
}

void TTreeView::FitColumns()
{
    for (int c = 0; c < FTree->ColCount(); ++c) {
        resizeColumnToContents(c);
        // The measured widths are written back, so a later column change keeps them instead of the
        // old widths.
        FTree->Columns[static_cast<std::size_t>(c)].Width = columnWidth(c);
    }
}

void TTreeView::mouseReleaseEvent(QMouseEvent* event)
{
    // The base class runs first, so selection and the current cell are updated before CellClicked
    // is emitted.
    QTreeView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // Only a left release over a row is reported; empty space below the rows gives no node.
    const QModelIndex index = indexAt(event->position().toPoint());
    if (TTreeNode* node = TTreeItemModel::NodeOf(index))
        emit CellClicked(node, index.column());
}

void TTreeView::keyPressEvent(QKeyEvent* event)
{
    const bool editKey = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                         event->key() == Qt::Key_F2;
    // Return, Enter and F2 do nothing special while an editor is open.
    if (editKey && state() != QAbstractItemView::EditingState) {
        TTreeNode* node = FocusedNode();
        // When anything is connected to EditKeyPressed, that receiver handles the key and no
        // in-place editor opens.
        if (node && isSignalConnected(QMetaMethod::fromSignal(&TTreeView::EditKeyPressed))) {
            emit EditKeyPressed(node, FocusedColumn());
            event->accept();
            return;
        }
        if (node && FTree->CanEdit(*node, FocusedColumn())) {
            EditCell(node, FocusedColumn());
            event->accept();
            return;
        }
    }
    // Any other key, or an edit key on a cell that cannot be edited, gets the tree view's default
    // handling.
    QTreeView::keyPressEvent(event);
}

// Typing letters does not jump to a matching row.
void TTreeView::keyboardSearch(const QString& /*search*/) {}

void TTreeView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTreeView::currentChanged(current, previous);
    TTreeNode* node = TTreeItemModel::NodeOf(current);
    const TTreeNode* before = TTreeItemModel::NodeOf(previous);
    // FocusChanged fires only when the row's node changes, not when the focus only moves to
    // another column of the same row.
    if (node != before)
        emit FocusChanged(node);
    // With EditOnFocus, moving onto an editable cell opens its editor at once, despite
    // NoEditTriggers.
    if (EditOnFocus && node && FTree->CanEdit(*node, current.column()))
        QAbstractItemView::edit(current, QAbstractItemView::AllEditTriggers, nullptr);
}

} // namespace zlv
