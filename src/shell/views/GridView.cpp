/*
 * Qt widgets that show a TGridData. TGridModel exposes only the cells below the fixed rows and
 * right of the fixed columns, offsetting model indexes by FixedCols and FixedRows. The horizontal
 * TGridHeader paints the fixed rows and the vertical one paints the fixed columns. Every cell,
 * fixed or not, is drawn by TGridView::PaintCell from TGridData::Look, and the delegate builds
 * editors from the column's Editor. The data's OnChange is routed to OnDataChange, which resets
 * the model, resyncs header widths or repaints one cell. HTML layouts and plain text widths are
 * kept in two process-wide caches keyed by font and text.
 */
#include "shell/views/GridView.h"

#include "kpl/core/kplReentryGuard.h"
#include "kpl/ui/kplMenuKey.h"
#include "kpl/ui/kplWindowUtils.h"
#include "shell/views/ColDef.h"
#include "shell/views/MiniHtml.h"

#include <QAbstractTextDocumentLayout>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollBar>
#include <QStatusTipEvent>
#include <QTextDocument>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

namespace zlv {

void BuildGridColumns(TGridView& aGrid, const TColDefList& aColDefs)
{
    // Columns come from the definitions at the screen's resolution; they are then autosized, fixed
    // rows included, with 3 pixels of padding on each side.
    aColDefs.BuildGridColumns(aGrid.Data(), kpl::ScreenPixelsPerInch());
    aGrid.AutoSizeColumns(true, 3);
}

QFont ToQFont(const TGridFont& aFont)
{
    QFont f(kpl::ReadableFontFamily(QString::fromStdString(aFont.Name)));
    // A size of zero or below would be invalid for QFont, so it is raised to 1 point.
    f.setPointSize(std::max(1, aFont.Size));
    f.setBold((aFont.Style & fsBold) != 0);
    f.setItalic((aFont.Style & fsItalic) != 0);
    f.setUnderline((aFont.Style & fsUnderline) != 0);
    f.setStrikeOut((aFont.Style & fsStrikeOut) != 0);
    return f;
}

namespace {

// Rich-text documents of HTML cells, by font and text (a screen's worth is reused).
class TDocCache
{
public:
    QTextDocument* Get(const std::string& html, const TGridFont& font)
    {
        // Font name, size, style and text are joined with QChar(1) separators so that neighbouring
        // fields cannot run together into the same key.
        const QString key = QString::fromStdString(font.Name) + QChar(1) +
                            QString::number(font.Size) + QChar(1) + QString::number(font.Style) +
                            QChar(1) + QString::fromStdString(html);
        auto it = FDocs.find(key);
        if (it != FDocs.end())
            return it->get();
        // Past 4000 documents the whole cache is dropped, which deletes every document, so a
        // pointer returned by Get is valid only until a later Get clears the cache; callers use it
        // at once and do not keep it.
        if (FDocs.size() > 4000)
            FDocs.clear();
        auto doc = std::make_shared<QTextDocument>();
        doc->setDocumentMargin(0);
        doc->setDefaultFont(ToQFont(font));
        // The cell's mini-HTML is translated by MiniHtmlToRichText before Qt parses it, with no
        // margin so the text starts at the cell inset.
        doc->setHtml(QString::fromStdString(MiniHtmlToRichText(html)));
        FDocs.insert(key, doc);
        return doc.get();
    }

private:
    QHash<QString, std::shared_ptr<QTextDocument>> FDocs;
};

TDocCache& DocCache()
{
    static TDocCache cache;
    return cache;
}

// Widths of plain cell texts by font and text: a grid filled again with the same texts (a
// poll week after week, a page shown again) measures each text once. A font's metrics are
// those of the primary screen's resolution; a change of it starts over.
class TWidthCache
{
public:
    int Width(const std::string& text, const TGridFont& font)
    {
        const QScreen* screen = QGuiApplication::primaryScreen();
        // With no primary screen the dpi is 0, which still counts as a resolution, so the cache is
        // cleared once when a screen appears or goes.
        const qreal dpi = screen ? screen->logicalDotsPerInchY() : 0;
        if (dpi != FDpi) {
            FWidths.clear();
            FDpi = dpi;
        }
        // FKey is a member buffer rebuilt for each lookup; the key is copied into the map only
        // when a new width is stored.
        FKey.assign(font.Name)
            .append(1, '\1')
            .append(std::to_string(font.Size))
            .append(1, '\1')
            .append(std::to_string(font.Style))
            .append(1, '\1')
            .append(text);
        if (auto it = FWidths.find(FKey); it != FWidths.end())
            return it->second;
        // Past 200000 widths everything is cleared rather than evicting single entries.
        if (FWidths.size() > 200000)
            FWidths.clear();
        const int width =
            QFontMetrics(ToQFont(font)).horizontalAdvance(QString::fromStdString(text));
        FWidths.emplace(FKey, width);
        return width;
    }

private:
    qreal FDpi = -1;
    std::string FKey;
    std::unordered_map<std::string, int> FWidths;
};

TWidthCache& WidthCache()
{
    static TWidthCache cache;
    return cache;
}

Qt::PenStyle ToQtPen(TPenStyle s)
{
    // Any style other than dash or dot is drawn solid.
    switch (s) {
    case TPenStyle::psDash:
        return Qt::DashLine;
    case TPenStyle::psDot:
        return Qt::DotLine;
    default:
        return Qt::SolidLine;
    }
}

} // namespace

// ---- Model ----

TGridModel::TGridModel(TGridData& data, QObject* parent) : QAbstractTableModel(parent), FData(data)
{
}

int TGridModel::rowCount(const QModelIndex& parent) const
{
    // Fixed rows are not model rows. With one fixed row and 11 grid rows the model has 10; a grid
    // with fewer rows than fixed rows gives 0, not a negative count.
    return parent.isValid() ? 0 : std::max(0, FData.RowCount() - FData.FixedRows());
}

int TGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : std::max(0, FData.ColCount() - FData.FixedCols());
}

QVariant TGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // Model to grid coordinates: with one fixed row, model row 0 is grid row 1.
    const int col = index.column() + FData.FixedCols();
    const int row = index.row() + FData.FixedRows();
    if (col >= FData.ColCount() || row >= FData.RowCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // The display role carries the source's text as shown; the edit role carries the stored
        // text, so an editor starts from the stored value, not the decorated one.
        return QString::fromStdString(FData.DisplayText(col, row));
    case Qt::EditRole:
        return QString::fromStdString(FData.Cells(col, row));
    default:
        return {};
    }
}

bool TGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    // Whether the value is stored is decided by SetCellFromEditor (CanEdit and the source's
    // ValidateCell); its result is what Qt gets back.
    return FData.SetCellFromEditor(index.column() + FData.FixedCols(),
                                   index.row() + FData.FixedRows(), value.toString().toStdString());
}

Qt::ItemFlags TGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Cells are editable only where TGridData::CanEdit allows it, so Qt's edit triggers do nothing
    // on other cells.
    if (FData.CanEdit(index.column() + FData.FixedCols(), index.row() + FData.FixedRows()))
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant TGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Header text comes from row 0 only (the first fixed row) for columns, and from column 0 only
    // for rows; further fixed rows or columns are reached only through paintSection.
    if (orientation == Qt::Horizontal && FData.FixedRows() > 0) {
        const int col = section + FData.FixedCols();
        if (col < FData.ColCount() && FData.RowCount() > 0)
            return QString::fromStdString(FData.DisplayText(col, 0));
    } else if (orientation == Qt::Vertical && FData.FixedCols() > 0) {
        const int row = section + FData.FixedRows();
        if (row < FData.RowCount() && FData.ColCount() > 0)
            return QString::fromStdString(FData.DisplayText(0, row));
    }
    return {};
}

void TGridModel::Reset()
{
    // An empty begin and end pair makes every attached view query counts and data again.
    beginResetModel();
    endResetModel();
}

void TGridModel::CellChanged(int col, int row)
{
    // Fixed cells give a negative model row or column, hence an invalid index, and are skipped
    // here; OnDataChange repaints the headers for them instead.
    const QModelIndex i = index(row - FData.FixedRows(), col - FData.FixedCols());
    if (i.isValid())
        emit dataChanged(i, i);
}

// ---- Delegate ----

TGridDelegate::TGridDelegate(TGridView* view) : QStyledItemDelegate(view), FView(view) {}

void TGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const
{
    const TGridData& data = FView->Data();
    TCellState state;
    // Only selection and focus come from Qt; PaintCell works out Fixed itself.
    state.Selected = (option.state & QStyle::State_Selected) != 0;
    state.Focused = (option.state & QStyle::State_HasFocus) != 0;
    FView->PaintCell(*painter, option.rect, index.column() + data.FixedCols(),
                     index.row() + data.FixedRows(), state);
}

QWidget* TGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const
{
    const TGridData& data = FView->Data();
    const TGridColumn& column = data.Column(index.column() + data.FixedCols());
    // Returning no editor for edNone means no editor opens for the column.
    switch (column.Editor) {
    case TEditorType::edNone:
        return nullptr;
    case TEditorType::edComboList:
    case TEditorType::edComboEdit: {
        auto* combo = new QComboBox(parent);
        combo->setEditable(column.Editor == TEditorType::edComboEdit);
        for (const auto& item : column.ComboItems)
            combo->addItem(QString::fromStdString(item));
        return combo;
    }
    default:
        break;
    }
    auto* edit = new QLineEdit(parent);
    edit->setFrame(false);
    // Both patterns accept intermediate text, the empty string and a lone "-" included. The float
    // pattern allows at most one ".".
    if (column.Editor == TEditorType::edNumeric)
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression("-?[0-9]*"), edit));
    else if (column.Editor == TEditorType::edFloat)
        edit->setValidator(
            new QRegularExpressionValidator(QRegularExpression("-?[0-9]*\\.?[0-9]*"), edit));
    // Only the line edit takes the column's font; combo boxes keep their own.
    edit->setFont(ToQFont(column.Font));
    return edit;
}

void TGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QString text = index.data(Qt::EditRole).toString();
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // An item matching the text exactly is selected. Otherwise an editable combo shows the
        // text, and a list-only combo keeps its current item.
        const int i = combo->findText(text);
        if (i >= 0)
            combo->setCurrentIndex(i);
        else if (combo->isEditable())
            combo->setEditText(text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        edit->setText(text);
    }
}

void TGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                 const QModelIndex& index) const
{
    QString text;
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        text = combo->currentText();
    else if (auto* edit = qobject_cast<QLineEdit*>(editor))
        text = edit->text();
    // setData goes through SetCellFromEditor, so a refused edit leaves the cell unchanged.
    model->setData(index, text, Qt::EditRole);
}

// ---- Headers ----

TGridHeader::TGridHeader(Qt::Orientation orientation, TGridView* view)
    : QHeaderView(orientation, view), FView(view)
{
    // Only column headers take clicks; these drive HeaderSectionClicked.
    setSectionsClickable(orientation == Qt::Horizontal);
    setHighlightSections(false);
    // A minimum of zero lets a section follow any width the data gives, even a very small one.
    setMinimumSectionSize(0);
    // Mouse moves without a button pressed, for the cell hints.
    viewport()->setMouseTracking(true);
}

QSize TGridHeader::sizeHint() const
{
    const TGridData& data = FView->Data();
    if (orientation() == Qt::Horizontal)
        return {QHeaderView::sizeHint().width(), data.FixedRows() * FView->DefaultRowHeight()};
    // The vertical header is as wide as the fixed columns together.
    int w = 0;
    for (int c = 0; c < data.FixedCols() && c < data.ColCount(); ++c)
        w += data.ColWidth(c);
    return {w, FView->DefaultRowHeight()};
}

bool TGridHeader::viewportEvent(QEvent* event)
{
    if ((event->type() == QEvent::ToolTip || event->type() == QEvent::MouseMove) &&
        FView->HasCellHints()) {
        const TGridData& data = FView->Data();
        QPoint pos;
        QPoint globalPos;
        if (event->type() == QEvent::ToolTip) {
            auto* help = static_cast<QHelpEvent*>(event);
            pos = help->pos();
            globalPos = help->globalPos();
        } else {
            auto* mouse = static_cast<QMouseEvent*>(event);
            pos = mouse->position().toPoint();
            globalPos = mouse->globalPosition().toPoint();
        }
        int col = -1;
        int row = -1;
        if (orientation() == Qt::Horizontal) {
            // Column headers: the section gives the column and the y position, divided by the row
            // height, gives the fixed row. With 20-pixel rows, y = 25 is fixed row 1.
            const int section = logicalIndexAt(pos.x());
            const int r = pos.y() / FView->DefaultRowHeight();
            if (section >= 0 && r >= 0 && r < data.FixedRows()) {
                col = section + data.FixedCols();
                row = r;
            }
        } else {
            // Row headers: the fixed columns' widths are summed until the x position falls inside
            // one. Past the last of them, col and row stay -1.
            const int section = logicalIndexAt(pos.y());
            int x = 0;
            for (int c = 0; section >= 0 && c < data.FixedCols() && c < data.ColCount(); ++c) {
                x += data.ColWidth(c);
                if (pos.x() < x) {
                    col = c;
                    row = section + data.FixedRows();
                    break;
                }
            }
        }
        // Outside any fixed cell the source is asked for (-1, -1). A mouse move only updates the
        // long hint, while a tooltip event also shows the short one and is consumed.
        FView->ShowCellHint(col, row, globalPos, event->type() == QEvent::ToolTip);
        if (event->type() == QEvent::ToolTip)
            return true;
    } else if (event->type() == QEvent::Leave) {
        FView->HintLeft();
    }
    return QHeaderView::viewportEvent(event);
}

void TGridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    const TGridData& data = FView->Data();
    TCellState state;
    state.Fixed = true;
    painter->save();
    if (orientation() == Qt::Horizontal) {
        const int col = logicalIndex + data.FixedCols();
        const int h = FView->DefaultRowHeight();
        // Each fixed row gets its own row-height slice of the section; rows beyond RowCount are
        // skipped.
        for (int r = 0; r < data.FixedRows() && r < data.RowCount(); ++r)
            FView->PaintCell(*painter, QRect(rect.left(), rect.top() + r * h, rect.width(), h), col,
                             r, state);
    } else {
        // A row-header section spans the fixed columns left to right at their own widths.
        const int row = logicalIndex + data.FixedRows();
        int x = rect.left();
        for (int c = 0; c < data.FixedCols() && c < data.ColCount(); ++c) {
            const int w = data.ColWidth(c);
            FView->PaintCell(*painter, QRect(x, rect.top(), w, rect.height()), c, row, state);
            x += w;
        }
    }
    painter->restore();
}

// ---- View ----

TGridView::TGridView(QWidget* parent) : QTableView(parent), FData(std::make_unique<TGridData>())
{
    // The model holds a reference to FData, which the view owns and keeps for its whole life.
    FModel = new TGridModel(*FData, this);
    FHHeader = new TGridHeader(Qt::Horizontal, this);
    FVHeader = new TGridHeader(Qt::Vertical, this);
    setHorizontalHeader(FHHeader);
    setVerticalHeader(FVHeader);
    setModel(FModel);
    setItemDelegate(new TGridDelegate(this));
    kpl::InstallMenuKeys(this);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setShowGrid(false);
    setWordWrap(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    FHHeader->setSectionResizeMode(QHeaderView::Interactive);
    FVHeader->setSectionResizeMode(QHeaderView::Fixed);
    FVHeader->setDefaultSectionSize(FRowHeight);
    FHHeader->setStretchLastSection(false);
    // Mouse moves without a button pressed, for the cell hints.
    viewport()->setMouseTracking(true);
    // The slot is registered with this view as holder, and the destructor releases it, so no
    // callback reaches a destroyed view.
    FData->OnChange.Set(
        [this](TGridData::TChange change, int col, int row) { OnDataChange(change, col, row); },
        this);
    // A width the user drags is written back into the column. FSyncing is held while SyncLayout
    // resizes sections itself, so its own calls are not written back.
    connect(FHHeader, &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        if (FSyncing)
            return;
        const int col = section + FData->FixedCols();
        if (col < FData->ColCount())
            FData->Column(col).Width = size;
    });
    connect(FHHeader, &QHeaderView::sectionClicked, this, &TGridView::HeaderSectionClicked);
    // Click signals are reported in grid coordinates, fixed offsets added.
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
        emit CellClicked(i.column() + FData->FixedCols(), i.row() + FData->FixedRows());
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
        emit CellDoubleClicked(i.column() + FData->FixedCols(), i.row() + FData->FixedRows());
    });
    SyncLayout();
}

TGridView::~TGridView()
{
    FData->OnChange.Release(this);
}

void TGridView::SetDefaultRowHeight(int height)
{
    // The row height is kept at 1 pixel or more.
    FRowHeight = std::max(1, height);
    FVHeader->setDefaultSectionSize(FRowHeight);
    SyncLayout();
}

int TGridView::ColumnsWidth(bool scrollBar) const
{
    // Both frame edges are counted. Fixed columns always count, and other columns only when their
    // model column (index minus FixedCols) is not hidden.
    int width = 2 * frameWidth();
    for (int c = 0; c < FData->ColCount(); ++c)
        if (c < FData->FixedCols() || !isColumnHidden(c - FData->FixedCols()))
            width += FData->ColWidth(c);
    if (scrollBar)
        width += verticalScrollBar()->sizeHint().width();
    return width;
}

int TGridView::ColumnsWidth(const QTableView& view, bool scrollBar)
{
    // This static form measures any table view from its header length, the row header width when
    // shown, and optionally the scroll bar.
    int width = 2 * view.frameWidth() + view.horizontalHeader()->length();
    if (!view.verticalHeader()->isHidden())
        width += view.verticalHeader()->sizeHint().width();
    if (scrollBar)
        width += view.verticalScrollBar()->sizeHint().width();
    return width;
}

int TGridView::FitToColumns(int extra)
{
    // The view is fixed at that width, scroll bar included, so it no longer stretches with its
    // layout.
    const int width = ColumnsWidth(true) + extra;
    setFixedWidth(width);
    return width;
}

int TGridView::WidestText() const
{
    // A very long name or number ends in "…" in its cell rather than widening the window or
    // its page: no column takes more than a quarter of the screen or of the window, whichever
    // is narrower (240 pixels at least).
    const QScreen* screen = this->screen();
    // Example: with a 1920-pixel screen and an 800-pixel window, room is 800, a quarter is 200,
    // and the floor of 240 applies. Inside no other window, room is 1920 and the limit is 480.
    int room = screen ? screen->availableGeometry().width() : 0;
    // A grid that is its own window does not bound itself by its own width.
    if (const QWidget* w = window(); w != this && w->width() > 0)
        room = room > 0 ? std::min(room, w->width()) : w->width();
    return std::max(240, room / 4);
}

int TGridView::TextWidthUpTo(const std::string& text, const TGridFont& font, bool isHtml,
                             int widest) const
{
    if (text.empty())
        return 0;
    // An HTML text is measured by its laid-out document's ideal width, rounded up, from the same
    // cache that paints it.
    if (isHtml)
        return std::min(widest,
                        static_cast<int>(std::ceil(DocCache().Get(text, font)->idealWidth())));
    return std::min(widest, WidthCache().Width(text, font));
}

int TGridView::TextWidth(const std::string& text, const TGridFont& font, bool isHtml) const
{
    return text.empty() ? 0 : TextWidthUpTo(text, font, isHtml, WidestText());
}

void TGridView::AutoSizeColumn(int col, bool doFixed, int padding)
{
    const TGridData& data = *FData;
    const int widest = WidestText();
    int width = 0;
    TCellState state;
    for (int r = 0; r < data.RowCount(); ++r) {
        // Fixed is set before the skip check so that Look applies the fixed font and colours to
        // the header cells it measures.
        state.Fixed = data.IsFixed(col, r);
        if (r < data.FixedRows() && !doFixed)
            continue;
        const TCellLook look = data.Look(col, r, state);
        width = std::max(width, TextWidthUpTo(look.Text, look.Font, look.IsHtml, widest));
    }
    // The width covers the padding and CellTextInset on both sides; padding 3 adds 6 pixels plus
    // twice the inset. It is written straight into the column without ColumnsChanged, so header
    // sections follow only at the next SyncLayout, which AutoSizeColumns performs.
    FData->Column(col).Width = width + 2 * (padding + CellTextInset);
}

void TGridView::AutoSizeColumns(bool doFixed, int padding)
{
    for (int c = 0; c < FData->ColCount(); ++c)
        if (doFixed || c >= FData->FixedCols())
            AutoSizeColumn(c, doFixed, padding);
    SyncLayout();
}

int TGridView::Row() const
{
    const QModelIndex i = currentIndex();
    // -1 when there is no current cell; otherwise a grid row, fixed rows included.
    return i.isValid() ? i.row() + FData->FixedRows() : -1;
}

int TGridView::Col() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() + FData->FixedCols() : -1;
}

void TGridView::SetRow(int row)
{
    // The current column is kept, but never one left of the data; with no current cell the first
    // data column is used.
    SetCurrentCell(std::max(Col(), FData->FixedCols()), row);
}

void TGridView::SetCurrentCell(int col, int row)
{
    // Fixed or out-of-range cells have no model index and leave the current cell as it was.
    const QModelIndex i = FModel->index(row - FData->FixedRows(), col - FData->FixedCols());
    if (!i.isValid())
        return;
    setCurrentIndex(i);
    ScrollToCurrent();
}

void TGridView::ScrollToCurrent()
{
    // A view not shown yet, or not laid out, would scroll as if it showed a row or two and
    // keep that top when it grows: it scrolls once it shows at its size.
    if (!isVisible() || viewport()->height() < FRowHeight) {
        // The flag makes showEvent and resizeEvent try again through PendingScroll.
        FScrollPending = true;
        return;
    }
    FScrollPending = false;
    if (currentIndex().isValid())
        scrollTo(currentIndex());
}

void TGridView::PendingScroll()
{
    if (!FScrollPending)
        return;
    // The scroll is queued to run after the show or resize event has been handled and the viewport
    // has its size. The flag is checked again because a direct scroll may have come first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (FScrollPending)
                ScrollToCurrent();
        },
        Qt::QueuedConnection);
}

void TGridView::showEvent(QShowEvent* event)
{
    QTableView::showEvent(event);
    PendingScroll();
}

void TGridView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    PendingScroll();
}

void TGridView::SetBackgroundColor(kpl::TColor color)
{
    FBackgroundColor = color;
    viewport()->update();
}

void TGridView::paintEvent(QPaintEvent* event)
{
    {
        // The painter is scoped so that it ends before QTableView opens its own on the same
        // viewport, since Qt allows only one active painter per device.
        QPainter painter(viewport());
        // Without a set background colour, the palette's base colour is used.
        painter.fillRect(event->rect(), FBackgroundColor ? kpl::ToQColor(*FBackgroundColor)
                                                         : palette().color(QPalette::Base));
    }
    QTableView::paintEvent(event);
}

void TGridView::CellAt(const QPoint& viewportPos, int& col, int& row) const
{
    const QModelIndex i = indexAt(viewportPos);
    // Only data cells are in the viewport, so a fixed cell is never found here; outside the cells
    // both values are -1.
    col = i.isValid() ? i.column() + FData->FixedCols() : -1;
    row = i.isValid() ? i.row() + FData->FixedRows() : -1;
}

QRect TGridView::CellRect(int col, int row) const
{
    // Viewport coordinates. A fixed cell has no model index and gives an empty rectangle.
    return visualRect(model()->index(row - FData->FixedRows(), col - FData->FixedCols()));
}

QRect TGridView::ScreenCellRect(int col, int row) const
{
    const QRect r = CellRect(col, row);
    return {viewport()->mapToGlobal(r.topLeft()), r.size()};
}

void TGridView::PointAtCellBottom(int col, int row) const
{
    const QRect r = CellRect(col, row);
    // Moves the mouse cursor to the middle of the cell's bottom edge.
    QCursor::setPos(viewport()->mapToGlobal(QPoint(r.center().x(), r.bottom())));
}

void TGridView::PaintCell(QPainter& painter, const QRect& rect, int col, int row,
                          const TCellState& state) const
{
    TCellState st = state;
    // Header painting passes Fixed already set, while the delegate does not, so it is worked out
    // from the grid as well.
    st.Fixed = st.Fixed || FData->IsFixed(col, row);
    const TCellLook look = FData->Look(col, row, st);
    // The background is filled before any custom painter runs, so a painter that returns true
    // draws over the cell's brush.
    painter.fillRect(rect, kpl::ToQColor(look.Brush));
    bool drawn = false;
    // The painter state is saved around the custom painter. If it returns true the text is
    // skipped, but grid lines and borders are still drawn.
    if (FCellPainter) {
        painter.save();
        drawn = FCellPainter->DrawCell(painter, rect, col, row, st);
        painter.restore();
    }
    if (!drawn && !look.Text.empty()) {
        // The text keeps CellTextInset from the sides and 1 pixel from the top and bottom; the
        // outer clip to the cell still applies.
        const QRect r = rect.adjusted(CellTextInset, 1, -CellTextInset, -1);
        painter.save();
        painter.setClipRect(rect);
        if (look.IsHtml) {
            QTextDocument* doc = DocCache().Get(look.Text, look.Font);
            const QSizeF size(doc->idealWidth(), doc->size().height());
            // A text wider than its cell (a long name) starts at its left and ends in "…".
            const bool cut = size.width() > r.width();
            int x = r.left();
            if (!cut && look.HAlign == TAlignment::taRightJustify)
                x = r.right() - static_cast<int>(size.width());
            else if (!cut && look.HAlign == TAlignment::taCenter)
                x = r.left() + (r.width() - static_cast<int>(size.width())) / 2;
            int y = r.top();
            // With vtaTop the document stays at the top of the inner rectangle.
            if (look.VAlign == TVAlignment::vtaCenter)
                y = r.top() + (r.height() - static_cast<int>(size.height())) / 2;
            else if (look.VAlign == TVAlignment::vtaBottom)
                y = r.bottom() - static_cast<int>(size.height());
            const QFont font = ToQFont(look.Font);
            const QString dots = QStringLiteral("…");
            // The ellipsis slot is one pixel wider than the glyph.
            const int dotsWidth = cut ? QFontMetrics(font).horizontalAdvance(dots) + 1 : 0;
            painter.save();
            // Narrowing the clip keeps the document from running under the ellipsis drawn after
            // it.
            if (cut)
                painter.setClipRect(rect.adjusted(0, 0, -(CellTextInset + dotsWidth), 0),
                                    Qt::IntersectClip);
            painter.translate(x, y);
            QAbstractTextDocumentLayout::PaintContext ctx;
            // The document's default text colour comes from the cell's font colour through the
            // paint context; colours set inside the HTML override it.
            ctx.palette.setColor(QPalette::Text, kpl::ToQColor(look.Font.Color));
            doc->documentLayout()->draw(&painter, ctx);
            painter.restore();
            if (cut) {
                painter.setFont(font);
                painter.setPen(kpl::ToQColor(look.Font.Color));
                painter.drawText(QRect(r.right() + 1 - dotsWidth, r.top(), dotsWidth, r.height()),
                                 Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, dots);
            }
        } else {
            int flags = Qt::TextSingleLine;
            flags |= look.HAlign == TAlignment::taRightJustify ? Qt::AlignRight
                     : look.HAlign == TAlignment::taCenter     ? Qt::AlignHCenter
                                                               : Qt::AlignLeft;
            flags |= look.VAlign == TVAlignment::vtaTop      ? Qt::AlignTop
                     : look.VAlign == TVAlignment::vtaBottom ? Qt::AlignBottom
                                                             : Qt::AlignVCenter;
            painter.setFont(ToQFont(look.Font));
            painter.setPen(kpl::ToQColor(look.Font.Color));
            QString text = QString::fromStdString(look.Text);
            // A text wider than its cell (a long name) ends in "…".
            if (WidthCache().Width(look.Text, look.Font) > r.width())
                text = painter.fontMetrics().elidedText(text, Qt::ElideRight, r.width());
            painter.drawText(r, flags, text);
        }
        painter.restore();
    }
    // Grid lines on the right and bottom edges.
    painter.setPen(st.Fixed ? QColor(160, 160, 160) : QColor(212, 212, 212));
    painter.drawLine(rect.topRight(), rect.bottomRight());
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    if (look.Borders != 0) {
        QPen pen(kpl::ToQColor(look.Pen.Color));
        pen.setWidth(std::max(1, look.Pen.Width));
        pen.setStyle(ToQtPen(look.Pen.Style));
        painter.setPen(pen);
        // The rectangle is shrunk by one pixel so that right and bottom borders fall inside the
        // cell.
        const QRect b = rect.adjusted(0, 0, -1, -1);
        if (look.Borders & cbLeft)
            painter.drawLine(b.topLeft(), b.bottomLeft());
        if (look.Borders & cbTop)
            painter.drawLine(b.topLeft(), b.topRight());
        if (look.Borders & cbRight)
            painter.drawLine(b.topRight(), b.bottomRight());
        if (look.Borders & cbBottom)
            painter.drawLine(b.bottomLeft(), b.bottomRight());
    }
}

void TGridView::SyncLayout()
{
    {
        // FSyncing is held only for this block, so width changes made here are not copied back
        // into the data by the sectionResized handler.
        const kpl::TReentryGuard guard(FSyncing);
        const int fc = FData->FixedCols();
        // Header section c is grid column c + fc; sections beyond either count are left alone.
        for (int c = 0; c + fc < FData->ColCount() && c < FHHeader->count(); ++c)
            FHHeader->resizeSection(c, FData->ColWidth(c + fc));
        // A header is hidden when it has no fixed rows or columns to show.
        FHHeader->setVisible(FData->FixedRows() > 0);
        FVHeader->setVisible(fc > 0);
    }
    updateGeometries();
    viewport()->update();
    FHHeader->viewport()->update();
    FVHeader->viewport()->update();
}

void TGridView::OnDataChange(TGridData::TChange change, int col, int row)
{
    switch (change) {
    case TGridData::TChange::Layout:
        // Layout changes reset the whole model, since rows and columns may have moved.
        FModel->Reset();
        // The header keeps its sections' sizes over a reset: rows filled anew start at the
        // default height, and the owner makes the rows that need it taller again.
        for (int i = 0; i < FVHeader->count(); ++i)
            if (FVHeader->sectionSize(i) != FRowHeight && !FVHeader->isSectionHidden(i))
                FVHeader->resizeSection(i, FRowHeight);
        SyncLayout();
        break;
    case TGridData::TChange::Columns:
        SyncLayout();
        break;
    case TGridData::TChange::Cell:
        // Fixed cells are drawn by the headers, so both headers are repainted instead of a model
        // cell.
        if (FData->IsFixed(col, row)) {
            FHHeader->viewport()->update();
            FVHeader->viewport()->update();
        } else {
            FModel->CellChanged(col, row);
        }
        break;
    }
}

void TGridView::HeaderSectionClicked(int section)
{
    if (!SortOnHeaderClick)
        return;
    const int col = section + FData->FixedCols();
    if (col >= FData->ColCount())
        return;
    // Clicking the sorted column again reverses its order; any other column starts ascending.
    const bool ascending = FData->SortColumn() == col ? !FData->SortAscending() : true;
    FData->SortByColumn(col, ascending);
}

void TGridView::ShowCellHint(int col, int row, const QPoint& globalPos, bool tooltip)
{
    if (!HasCellHints())
        return;
    const std::string hint = FData->CellSource()->CellHint(col, row);
    // The hint is split at its first "|". For "Name|Full name" the tooltip is "Name" and the
    // status bar gets "Full name"; "Score" alone is both.
    const std::size_t bar = hint.find('|');
    const std::string longHint = bar == std::string::npos ? hint : hint.substr(bar + 1);
    // The status tip is sent only when the long hint changes, so moving within one cell does not
    // send it again.
    if (longHint != FLongHint) {
        FLongHint = longHint;
        // Travels up to the window, whose status bar shows it.
        QStatusTipEvent tip(QString::fromStdString(longHint));
        QCoreApplication::sendEvent(this, &tip);
    }
    if (!tooltip)
        return;
    // substr with npos as length gives the whole hint when there is no "|".
    const std::string shortHint = hint.substr(0, bar);
    if (shortHint.empty())
        QToolTip::hideText();
    else
        QToolTip::showText(globalPos, kpl::PlainToolTip(QString::fromStdString(shortHint)), this);
}

bool TGridView::viewportEvent(QEvent* event)
{
    if ((event->type() == QEvent::ToolTip || event->type() == QEvent::MouseMove) &&
        HasCellHints()) {
        int col = -1;
        int row = -1;
        if (event->type() == QEvent::ToolTip) {
            auto* help = static_cast<QHelpEvent*>(event);
            CellAt(help->pos(), col, row);
            ShowCellHint(col, row, help->globalPos(), true);
            // The tooltip event is consumed so QTableView shows no tooltip of its own.
            return true;
        }
        auto* mouse = static_cast<QMouseEvent*>(event);
        CellAt(mouse->position().toPoint(), col, row);
        ShowCellHint(col, row, mouse->globalPosition().toPoint(), false);
    } else if (event->type() == QEvent::Leave) {
        // Leaving the viewport lets HintLeft handle the hint the pointer has left.
        HintLeft();
    }
    return QTableView::viewportEvent(event);
}

// Left empty so that typing never moves the current cell to a row starting with the typed letters.
void TGridView::keyboardSearch(const QString& /*search*/) {}

void TGridView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // While FSelectPauses is above zero, moves of the current cell emit no CellSelected.
    if (FSelectPauses == 0 && current.isValid())
        emit CellSelected(current.column() + FData->FixedCols(),
                          current.row() + FData->FixedRows());
}

} // namespace zlv
