/*
 * A grid's data: its columns, and rows of cells, each row owned by the grid and always holding one
 * cell per column. Every change goes through Changed, which passes it to OnChange straight away,
 * or, between BeginUpdate and EndUpdate, holds it as one pending layout change. An optional
 * TGridCellSource lets the owner change displayed text, colours, alignment, borders, sort order,
 * editing and validation, and its defaults leave everything as it is. Look builds a cell's
 * appearance from the column or fixed settings, the cell's own overrides, selection and then the
 * source, and both painting and GridToHTML use it.
 */
#include "shell/views/GridData.h"

#include "kpl/core/kplFormat.h"
#include "kpl/core/kplLib.h"
#include "kpl/core/kplSort.h"
#include "shell/views/MiniHtml.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace zlv {

std::string ColorToHtmlHex(kpl::TColor aColor)
{
    // '#' plus six hex digits plus the terminator. The lowest byte is written first and bits above
    // the third byte are ignored, so 0x0000FF gives "#FF0000".
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", aColor & 0xFF, (aColor >> 8) & 0xFF,
                  (aColor >> 16) & 0xFF);
    return buf;
}

TGridData::TGridData()
{
    // A new grid has two rows and no columns.
    SetRowCount(2);
}

// ---- Shape ----

void TGridData::SetColCount(int count)
{
    if (count < 0)
        throw std::out_of_range("Grid column count out of range");
    const int old = ColCount();
    FColumns.resize(static_cast<std::size_t>(count));
    // Only columns added here get a tag, equal to their index; existing columns keep theirs.
    for (int c = old; c < count; ++c)
        FColumns[static_cast<std::size_t>(c)].Tag = c;
    for (auto& row : FRows)
        row->Cells.resize(static_cast<std::size_t>(count));
    // A sort column that no longer exists is forgotten.
    if (FSortColumn >= count)
        FSortColumn = -1;
    Changed(TChange::Layout);
}

void TGridData::SetRowCount(int count)
{
    if (count < 0)
        throw std::out_of_range("Grid row count out of range");
    const auto n = static_cast<std::size_t>(count);
    // Shrinking drops rows from the end; new rows get one cell per current column.
    if (n < FRows.size())
        FRows.resize(n);
    while (FRows.size() < n) {
        auto row = std::make_unique<TRow>();
        row->Cells.resize(FColumns.size());
        FRows.push_back(std::move(row));
    }
    Changed(TChange::Layout);
}

void TGridData::SetFixedRows(int count)
{
    if (count < 0)
        throw std::out_of_range("Fixed row count out of range");
    FFixedRows = count;
    Changed(TChange::Layout);
}

void TGridData::SetFixedCols(int count)
{
    if (count < 0)
        throw std::out_of_range("Fixed column count out of range");
    FFixedCols = count;
    Changed(TChange::Layout);
}

void TGridData::ClearColumns()
{
    FColumns.clear();
    for (auto& row : FRows)
        row->Cells.clear();
    FSortColumn = -1;
    Changed(TChange::Layout);
}

TGridColumn& TGridData::AddColumn(const TGridColumn& column)
{
    FColumns.push_back(column);
    for (auto& row : FRows)
        row->Cells.emplace_back();
    const int c = ColCount() - 1;
    // The header goes into row 0 only when there is a fixed row to show it. The returned reference
    // stays good only until the columns are reallocated.
    if (FFixedRows > 0 && RowCount() > 0)
        CellAt(c, 0).Text = column.Header;
    Changed(TChange::Layout);
    return FColumns.back();
}

int TGridData::AddRow()
{
    auto row = std::make_unique<TRow>();
    row->Cells.resize(FColumns.size());
    FRows.push_back(std::move(row));
    Changed(TChange::Layout);
    return RowCount() - 1;
}

void TGridData::InsertRow(int row)
{
    // row == RowCount() is allowed and appends a row.
    if (row < 0 || row > RowCount())
        throw std::out_of_range("Grid row index out of range");
    auto r = std::make_unique<TRow>();
    r->Cells.resize(FColumns.size());
    FRows.insert(FRows.begin() + row, std::move(r));
    Changed(TChange::Layout);
}

void TGridData::RemoveRow(int row)
{
    if (row < 0 || row >= RowCount())
        throw std::out_of_range("Grid row index out of range");
    FRows.erase(FRows.begin() + row);
    Changed(TChange::Layout);
}

void TGridData::ClearNormalCells()
{
    // Fixed rows, and with them the headers, are kept; the cells of every other row are reset
    // whole, text, object and style flags alike.
    for (int r = FFixedRows; r < RowCount(); ++r)
        for (auto& cell : FRows[static_cast<std::size_t>(r)]->Cells)
            cell = TCell{};
    Changed(TChange::Layout);
}

void TGridData::ClearAllCells()
{
    for (auto& row : FRows)
        for (auto& cell : row->Cells)
            cell = TCell{};
    Changed(TChange::Layout);
}

// ---- Columns ----

const TGridColumn& TGridData::Column(int col) const
{
    if (col < 0 || col >= ColCount())
        throw std::out_of_range("Grid column index out of range");
    return FColumns[static_cast<std::size_t>(col)];
}

TGridColumn& TGridData::Column(int col)
{
    if (col < 0 || col >= ColCount())
        throw std::out_of_range("Grid column index out of range");
    return FColumns[static_cast<std::size_t>(col)];
}

void TGridData::ColumnsChanged()
{
    Changed(TChange::Columns);
}

int TGridData::ColumnWithTag(int tag) const
{
    for (int c = 0; c < ColCount(); ++c)
        if (FColumns[static_cast<std::size_t>(c)].Tag == tag)
            return c;
    return -1;
}

void TGridData::SetColWidth(int col, int width)
{
    // Column throws on a bad index before anything changes; negative widths become 0.
    Column(col).Width = std::max(0, width);
    Changed(TChange::Columns);
}

void TGridData::ApplyHeaders()
{
    if (FFixedRows <= 0 || RowCount() == 0)
        return;
    for (int c = 0; c < ColCount(); ++c)
        CellAt(c, 0).Text = FColumns[static_cast<std::size_t>(c)].Header;
    Changed(TChange::Layout);
}

// ---- Cells ----

TGridData::TCell& TGridData::CellAt(int col, int row)
{
    // Both overloads take the column first and throw on any index outside the grid; every cell
    // accessor below relies on this check.
    if (row < 0 || row >= RowCount() || col < 0 || col >= ColCount())
        throw std::out_of_range("Grid index out of range");
    return FRows[static_cast<std::size_t>(row)]->Cells[static_cast<std::size_t>(col)];
}

const TGridData::TCell& TGridData::CellAt(int col, int row) const
{
    if (row < 0 || row >= RowCount() || col < 0 || col >= ColCount())
        throw std::out_of_range("Grid index out of range");
    return FRows[static_cast<std::size_t>(row)]->Cells[static_cast<std::size_t>(col)];
}

const std::string& TGridData::Cells(int col, int row) const
{
    return CellAt(col, row).Text;
}

void TGridData::SetCells(int col, int row, const std::string& text)
{
    CellAt(col, row).Text = text;
    Changed(TChange::Cell, col, row);
}

void* TGridData::Objects(int col, int row) const
{
    return CellAt(col, row).Object;
}

void TGridData::SetObjects(int col, int row, void* object)
{
    // Only the pointer is stored, with no change notice; clearing the cells overwrites it without
    // freeing it.
    CellAt(col, row).Object = object;
}

void TGridData::SetFontColor(int col, int row, kpl::TColor color)
{
    auto& c = CellAt(col, row);
    c.FontColor = color;
    // Flag bits mark per-cell overrides: 1 font colour, 2 font style, 4 cell colour.
    c.Flags |= 1;
    Changed(TChange::Cell, col, row);
}

void TGridData::SetFontStyle(int col, int row, std::uint8_t style)
{
    auto& c = CellAt(col, row);
    c.FontStyle = style;
    c.Flags |= 2;
    Changed(TChange::Cell, col, row);
}

void TGridData::SetCellColor(int col, int row, kpl::TColor color)
{
    auto& c = CellAt(col, row);
    c.Color = color;
    c.Flags |= 4;
    Changed(TChange::Cell, col, row);
}

void TGridData::ResetCellStyle(int col, int row)
{
    // All three overrides end; the stored values stay in the cell but are ignored.
    CellAt(col, row).Flags = 0;
    Changed(TChange::Cell, col, row);
}

bool TGridData::HasFontColor(int col, int row) const
{
    return (CellAt(col, row).Flags & 1) != 0;
}

kpl::TColor TGridData::FontColor(int col, int row) const
{
    const auto& c = CellAt(col, row);
    if (c.Flags & 1)
        return c.FontColor;
    // Without an override, fixed cells take the fixed font and other cells the column's font.
    return IsFixed(col, row) ? FixedFont.Color : Column(col).Font.Color;
}

std::uint8_t TGridData::FontStyle(int col, int row) const
{
    const auto& c = CellAt(col, row);
    if (c.Flags & 2)
        return c.FontStyle;
    return IsFixed(col, row) ? FixedFont.Style : Column(col).Font.Style;
}

int TGridData::RowWithObject(int col, const void* object, int startRow) const
{
    // A bad column gives -1 instead of throwing; a negative startRow searches from row 0, and the
    // first match at or after it is returned.
    if (col < 0 || col >= ColCount())
        return -1;
    for (int r = std::max(0, startRow); r < RowCount(); ++r)
        if (CellAt(col, r).Object == object)
            return r;
    return -1;
}

// ---- The owner's answers: the defaults ----

void TGridCellSource::CellText(int, int, std::string&) const {}
// The default answers leave their out-arguments unchanged, so Look keeps what it has built.
void TGridCellSource::CellColor(int, int, const TCellState&, kpl::TColor&, TGridFont&) const {}
void TGridCellSource::CellBorder(int, int, TBorderPen&, int&) const {}
void TGridCellSource::CellAlignment(int, int, TAlignment&, TVAlignment&) const {}
std::optional<int> TGridCellSource::RawCompare(int, int, int) const
{
    // No answer means DefaultCompare decides.
    return std::nullopt;
}
bool TGridCellSource::CanEditCell(int, int) const
{
    return true;
}
bool TGridCellSource::ValidateCell(int, int, std::string&)
{
    return true;
}
void TGridCellSource::CellChanged(int, int) {}
std::string TGridCellSource::CellHint(int, int) const
{
    return {};
}

// ---- Appearance ----

std::string TGridData::DisplayText(int col, int row) const
{
    // The source may rewrite the stored text for display only; Cells still returns what was
    // stored.
    std::string value = Cells(col, row);
    if (FCellSource)
        FCellSource->CellText(col, row, value);
    return value;
}

TCellLook TGridData::Look(int col, int row, const TCellState& state) const
{
    TCellLook look;
    const auto& cell = CellAt(col, row);
    const auto& column = Column(col);
    look.Text = DisplayText(col, row);
    // Names go into the cells escaped; an entity is mini-HTML too, even without a tag.
    look.IsHtml = EnableHTML && (IsMiniHtml(look.Text) || look.Text.find('&') != std::string::npos);
    if (state.Fixed) {
        look.Brush = FixedColor;
        look.Font = FixedFont;
        // Header rows are centred; fixed columns in data rows keep the column's alignment.
        look.HAlign = row < FFixedRows ? TAlignment::taCenter : column.Alignment;
    } else {
        look.Brush = column.Color;
        look.Font = column.Font;
        look.HAlign = column.Alignment;
    }
    if (cell.Flags & 1)
        look.Font.Color = cell.FontColor;
    if (cell.Flags & 2)
        look.Font.Style = cell.FontStyle;
    if (cell.Flags & 4)
        look.Brush = cell.Color;
    // Header rows keep TCellLook's own vertical alignment.
    if (row >= FFixedRows)
        look.VAlign = DataRowsVAlign;
    // Selection overrides even per-cell colours, but never on fixed cells.
    if (state.Selected && ShowSelection && !state.Fixed) {
        look.Brush = SelectionColor;
        look.Font.Color = SelectionTextColor;
    }
    // The source comes last, so its answers override everything above.
    if (FCellSource) {
        FCellSource->CellColor(col, row, state, look.Brush, look.Font);
        FCellSource->CellAlignment(col, row, look.HAlign, look.VAlign);
        FCellSource->CellBorder(col, row, look.Pen, look.Borders);
    }
    return look;
}

// ---- Sorting ----

int TGridData::DefaultCompare(const std::string& a, const std::string& b)
{
    const std::string ta = kpl::Trim(a);
    const std::string tb = kpl::Trim(b);
    // Blanks, after trimming, sort after any text in ascending order; two blanks are equal.
    if (ta.empty() || tb.empty())
        return ta.empty() == tb.empty() ? 0 : (ta.empty() ? 1 : -1);
    char* endA = nullptr;
    char* endB = nullptr;
    const double va = std::strtod(ta.c_str(), &endA);
    const double vb = std::strtod(tb.c_str(), &endB);
    // Only when both strings parse as numbers to their very end are they compared as numbers, so
    // "9" < "10"; "10a" against "9" falls back to a text comparison.
    if (endA && *endA == '\0' && endB && *endB == '\0')
        return va < vb ? -1 : (va > vb ? 1 : 0);
    const int c = kpl::CompareText(ta, tb);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

void TGridData::SortRows(const std::function<int(int row1, int row2)>& cmp)
{
    // Fewer than two non-fixed rows have nothing to sort.
    if (RowCount() - FFixedRows < 2)
        return;
    // Each row's SortIndex is its position before sorting, which is what cmp is given, so the
    // comparison still reads rows where they are.
    for (int r = 0; r < RowCount(); ++r)
        FRows[static_cast<std::size_t>(r)]->SortIndex = r;
    // Sort a copy of the row pointers so that the compare sees the grid unchanged.
    std::vector<TRow*> order;
    order.reserve(FRows.size() - static_cast<std::size_t>(FFixedRows));
    for (std::size_t r = static_cast<std::size_t>(FFixedRows); r < FRows.size(); ++r)
        order.push_back(FRows[r].get());
    kpl::FullQuickSort(order, [&cmp](const TRow* a, const TRow* b) {
        if (a == b)
            return 0;
        return cmp(a->SortIndex, b->SortIndex);
    });
    std::vector<std::unique_ptr<TRow>> sorted;
    sorted.reserve(FRows.size());
    // Fixed rows stay on top in their own order; the sorted rows are then moved out of their old
    // places by SortIndex.
    for (int r = 0; r < FFixedRows; ++r)
        sorted.push_back(std::move(FRows[static_cast<std::size_t>(r)]));
    for (TRow* row : order)
        sorted.push_back(std::move(FRows[static_cast<std::size_t>(row->SortIndex)]));
    FRows = std::move(sorted);
    Changed(TChange::Layout);
}

void TGridData::SortByColumn(int col, bool ascending)
{
    // The call only throws on a bad column, before any sort state changes.
    Column(col); // range check
    FSortColumn = col;
    FSortAscending = ascending;
    const int sign = ascending ? 1 : -1;
    SortRows([&](int r1, int r2) {
        if (FCellSource) {
            // The source's answer is given in ascending terms, so it is negated for a descending
            // sort, like the default.
            if (const std::optional<int> raw = FCellSource->RawCompare(col, r1, r2))
                return sign * *raw;
        }
        return sign * DefaultCompare(DisplayText(col, r1), DisplayText(col, r2));
    });
}

// ---- Editing ----

bool TGridData::CanEdit(int col, int row) const
{
    // Out-of-range cells give false here rather than throwing.
    if (!Editing || row < 0 || row >= RowCount() || col < 0 || col >= ColCount())
        return false;
    if (IsFixed(col, row))
        return false;
    const auto& column = Column(col);
    if (column.ReadOnly || column.Editor == TEditorType::edNone)
        return false;
    return !FCellSource || FCellSource->CanEditCell(col, row);
}

// The value is taken by copy, so ValidateCell may rewrite it before it is stored; CellChanged is
// called only after the store and its change notice.
bool TGridData::SetCellFromEditor(int col, int row, std::string value)
{
    if (!CanEdit(col, row))
        return false;
    if (FCellSource && !FCellSource->ValidateCell(col, row, value))
        return false;
    SetCells(col, row, value);
    if (FCellSource)
        FCellSource->CellChanged(col, row);
    return true;
}

// ---- Updates ----

void TGridData::BeginUpdate()
{
    ++FUpdateCount;
}

void TGridData::EndUpdate()
{
    // Updates nest; an EndUpdate with no matching BeginUpdate does nothing. Only the outermost
    // one, and only if something changed, sends a single layout change for the whole grid.
    if (FUpdateCount > 0 && --FUpdateCount == 0 && FPendingChange) {
        FPendingChange = false;
        OnChange(TChange::Layout, -1, -1);
    }
}

void TGridData::Changed(TChange change, int col, int row)
{
    // A held change loses its kind and cell; it always comes back as a layout change.
    if (FUpdateCount > 0) {
        FPendingChange = true;
        return;
    }
    OnChange(change, col, row);
}

// ---- Export ----

std::string GridToHTML(const TGridData& grid)
{
    std::string html = "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\n";
    for (int r = 0; r < grid.RowCount(); ++r) {
        html += "<tr>";
        for (int c = 0; c < grid.ColCount(); ++c) {
            TCellState state;
            // Only Fixed is set, so selection colours never reach the export.
            state.Fixed = grid.IsFixed(c, r);
            const TCellLook look = grid.Look(c, r, state);
            const char* tag = r < grid.FixedRows() ? "th" : "td";
            html += "<";
            html += tag;
            if (look.HAlign == TAlignment::taCenter)
                html += " align=\"center\"";
            else if (look.HAlign == TAlignment::taRightJustify)
                html += " align=\"right\"";
            // A white background and a black font are the defaults and are not written out.
            if (look.Brush != rgbWhite)
                html += " bgcolor=\"" + ColorToHtmlHex(look.Brush) + "\"";
            html += ">";
            std::string body =
                look.IsHtml ? MiniHtmlToRichText(look.Text) : kpl::TextToHTML(look.Text);
            // A blank cell gets a non-breaking space so that it is not empty.
            if (kpl::Trim(body).empty())
                body = "&nbsp;";
            // The tags nest with the font colour outermost, then italic, then bold.
            if (look.Font.Style & fsBold)
                body = "<b>" + body + "</b>";
            if (look.Font.Style & fsItalic)
                body = "<i>" + body + "</i>";
            if (look.Font.Color != rgbBlack)
                body =
                    "<font color=\"" + ColorToHtmlHex(look.Font.Color) + "\">" + body + "</font>";
            html += body;
            html += "</";
            html += tag;
            html += ">";
        }
        html += "</tr>\n";
    }
    html += "</table>\n";
    return html;
}

} // namespace zlv
