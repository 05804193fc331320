#pragma once
// The shared grid widget: a QTableView over a TGridData through a model and a delegate that
// draw every cell themselves (no widget per cell). Fixed rows are drawn in the horizontal
// header and fixed columns in the vertical header, so they stay in place while the rest
// scrolls. Cells whose text holds mini-HTML are drawn as rich text.

#include "kpl/ui/kplGraphics.h"
#include "kpl/ui/kplWindowUtils.h"
#include "shell/views/GridCellPainter.h"
#include "shell/views/GridData.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableView>

#include <memory>
#include <optional>
#include <string>

class QPainter;

namespace zlv {

class TColDefList;
class TGridView;

// Qt font of the grid's plain values (colours go through kpl::ToQColor, which also converts
// system colours).
QFont ToQFont(const TGridFont& aFont);

// (Re)creates the view's columns from the used list of aColDefs, fonts scaled for the screen's
// resolution, then auto-sizes them.
void BuildGridColumns(TGridView& aGrid, const TColDefList& aColDefs);

// Model index (r, c) is grid cell (c + FixedCols, r + FixedRows).
class TGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    TGridModel(TGridData& data, QObject* parent);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void Reset();
    void CellChanged(int col, int row);

private:
    TGridData& FData;
};

class TGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit TGridDelegate(TGridView* view);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

private:
    TGridView* FView;
};

// Draws the fixed rows (horizontal) or fixed columns (vertical) of the grid.
class TGridHeader : public QHeaderView
{
    Q_OBJECT
public:
    TGridHeader(Qt::Orientation orientation, TGridView* view);
    QSize sizeHint() const override;

protected:
    bool viewportEvent(QEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    TGridView* FView;
};

class TGridView : public QTableView
{
    Q_OBJECT
public:
    explicit TGridView(QWidget* parent = nullptr);
    ~TGridView() override;

    TGridData& Data() { return *FData; }
    const TGridData& Data() const { return *FData; }

    // Row height of every row, fixed rows included. A change of the data's rows (a fill, a
    // sort) puts every row back at this height; an owner sets taller rows after its fill.
    int DefaultRowHeight() const { return FRowHeight; }
    void SetDefaultRowHeight(int height);
    // Sets every column to the width of its widest text (header rows when doFixed) plus
    // padding pixels on each side of the text area a cell paints into.
    void AutoSizeColumns(bool doFixed, int padding);
    void AutoSizeColumn(int col, bool doFixed, int padding);
    // The width that shows every column not hidden, fixed columns included, without a
    // horizontal scroll bar: the columns, the frame, and with `scrollBar` room for the
    // vertical scroll bar.
    int ColumnsWidth(bool scrollBar) const;
    // The same for any table view, from its header sections (hidden ones left out).
    static int ColumnsWidth(const QTableView& view, bool scrollBar);
    // Fixes the view's width at ColumnsWidth(true) plus `extra` pixels; returns that width.
    int FitToColumns(int extra = 0);
    // The width a cell's text needs, at most a quarter of the screen or the window (a longer
    // text is cut off).
    int TextWidth(const std::string& text, const TGridFont& font, bool isHtml) const;
    // Pixels on each side of a cell between its edge and its text.
    static constexpr int CellTextInset = 3;

    // The current cell in grid coordinates (-1 when none).
    int Row() const;
    int Col() const;
    // Makes the cell current and scrolls only as far as needed to show it (a cell in view
    // leaves the top where it is); a view not shown yet scrolls when it shows.
    void SetRow(int row);
    void SetCurrentCell(int col, int row);
    // The grid cell at a point of the viewport (-1, -1 when none).
    void CellAt(const QPoint& viewportPos, int& col, int& row) const;
    // A cell's rectangle in the viewport and on the screen (empty for a cell not shown).
    QRect CellRect(int col, int row) const;
    QRect ScreenCellRect(int col, int row) const;
    // Puts the mouse pointer at the bottom centre of a cell, where a pop-up for it opens.
    void PointAtCellBottom(int col, int row) const;
    // Draws one cell; used by the delegate and the headers.
    void PaintCell(QPainter& painter, const QRect& rect, int col, int row,
                   const TCellState& state) const;

    // Header clicks sort by the column (raw compare or default order), the second click on
    // the same column reverses.
    bool SortOnHeaderClick = false;

    // Custom drawing over the cells (none: the texts only). Not owned; the owner sets nullptr
    // before it goes, unless the grid goes first.
    void SetCellPainter(TGridCellPainter* painter) { FCellPainter = painter; }
    // While paused (the pauses nest), a cell made current announces no CellSelected.
    void PauseCellSelected() { ++FSelectPauses; }
    void ResumeCellSelected() { --FSelectPauses; }
    // Whether the cells have hints: the data has a cell source, whose CellHint gives them.
    bool HasCellHints() const { return FData->CellSource() != nullptr; }
    // Shows the hint of a cell: the long part to the status bar when it changed, the short
    // part as a tooltip at globalPos when `tooltip` (the headers and the viewport call it).
    void ShowCellHint(int col, int row, const QPoint& globalPos, bool tooltip);
    // The mouse left the cells: entering again sends the long hint anew.
    void HintLeft() { FLongHint.clear(); }

    // Applies the data's columns to the view (widths, header heights) after they changed.
    void SyncLayout();

    // No type-ahead: a typed key never moves the current cell to another row.
    void keyboardSearch(const QString& search) override;
    // The grid's own colour: the area that no cell covers (until set, the palette's base).
    void SetBackgroundColor(kpl::TColor color);

signals:
    // A click on a data cell (grid coordinates).
    void CellClicked(int col, int row);
    void CellDoubleClicked(int col, int row);
    // A cell became current (by key, click or code).
    void CellSelected(int col, int row);

protected:
    bool viewportEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    // The widest a cell's text is measured: a quarter of the screen or of the window, whichever
    // is narrower, 240 pixels at least.
    int WidestText() const;
    int TextWidthUpTo(const std::string& text, const TGridFont& font, bool isHtml,
                      int widest) const;
    void OnDataChange(TGridData::TChange change, int col, int row);
    void HeaderSectionClicked(int section);
    // Scrolls only as far as needed to show the current cell, once the view shows.
    void ScrollToCurrent();
    void PendingScroll();

    std::unique_ptr<TGridData> FData;
    TGridModel* FModel = nullptr;
    TGridHeader* FHHeader = nullptr;
    TGridHeader* FVHeader = nullptr;
    int FRowHeight = 20;
    std::optional<kpl::TColor> FBackgroundColor;
    bool FSyncing = false;
    bool FScrollPending = false;
    // The long hint last sent to the status bar.
    std::string FLongHint;
    TGridCellPainter* FCellPainter = nullptr;
    int FSelectPauses = 0;
};

// Lets `cellFont(font)` choose a cell's font; a size it changes is scaled to the screen's
// resolution (for a source's CellColor).
template <class TCellFont> void ScaledCellFont(TGridFont& font, TCellFont&& cellFont)
{
    const int before = font.Size;
    cellFont(font);
    if (font.Size != before)
        font.Size = kpl::GetScaledFontSize(font.Size);
}

} // namespace zlv
