#pragma once
// The shared grid's contents and behaviour, without any window: columns (tag, name, header,
// alignment, editor, font, colour, width), cells with their texts, objects and own styles,
// fixed rows and columns, and the owner's TGridCellSource (display text, cell colour, border,
// alignment, raw compare, can-edit, validation, hint). TGridView shows one of these.
//
// Coordinates are (col, row) over the whole grid, fixed rows and columns included: with one
// fixed row, row 0 is the header and the data rows start at 1.

#include "kpl/core/kplColor.h"
#include "kpl/core/kplHeldSlot.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zlv {

// Colours are kpl::TColor values $BBGGRR (red in the lowest byte). The rgb* constants below are
// plain RGB values; the cl* system colours of kpl/core/kplColor.h go through kpl::ColorToRGB
// before their bytes are used.
inline constexpr kpl::TColor rgbBlack = 0x000000;
inline constexpr kpl::TColor rgbWhite = 0xFFFFFF;
inline constexpr kpl::TColor rgbRed = 0x0000FF;
inline constexpr kpl::TColor rgbBlue = 0xFF0000;
inline constexpr kpl::TColor rgbNavy = 0x800000;
inline constexpr kpl::TColor rgbMaroon = 0x000080;
inline constexpr kpl::TColor rgbGreen = 0x008000;
inline constexpr kpl::TColor rgbGray = 0x808080;
inline constexpr kpl::TColor rgbSilver = 0xC0C0C0;
// The grid's own fixed-cell and selection colours (fixed values, not the palette's).
inline constexpr kpl::TColor rgbGridFixed = 0xF0F0F0;
inline constexpr kpl::TColor rgbGridSelection = 0xD77800; // RGB 0,120,215
inline constexpr kpl::TColor rgbGridSelectionText = 0xFFFFFF;
// The list boxes' selected-and-focused background (a pale yellow).
inline constexpr kpl::TColor rgbPaleYellow = 0xE0FFFF;

// The grids' two band colours and the opponent columns' background.
inline constexpr kpl::TColor BandColor1 = 0xE0EEE0;
inline constexpr kpl::TColor BandColor2 = 0xFAFAFF;

// "#RRGGBB" (upper-case digits) of a colour value; the high byte is dropped.
std::string ColorToHtmlHex(kpl::TColor aColor);

enum class TAlignment
{
    taLeftJustify,
    taRightJustify,
    taCenter
};

enum class TVAlignment
{
    vtaTop,
    vtaCenter,
    vtaBottom
};

// The in-place editor of a column.
enum class TEditorType
{
    edNormal,
    edNone,
    edNumeric,
    edFloat,
    edComboList,
    edComboEdit
};

enum TFontStyle : std::uint8_t
{
    fsBold = 1,
    fsItalic = 2,
    fsUnderline = 4,
    fsStrikeOut = 8
};

struct TGridFont
{
    std::string Name = "Trebuchet MS";
    int Size = 9; // points
    std::uint8_t Style = 0;
    kpl::TColor Color = rgbBlack;
    bool operator==(const TGridFont&) const = default;
};

struct TGridColumn
{
    int Tag = 0;
    std::string Name;
    std::string Header;
    TAlignment Alignment = TAlignment::taLeftJustify;
    TEditorType Editor = TEditorType::edNormal;
    TGridFont Font{};
    kpl::TColor Color = rgbWhite;
    int Width = 64;
    bool ReadOnly = false;
    std::vector<std::string> ComboItems{}; // edComboList / edComboEdit
};

struct TCellState
{
    bool Selected = false;
    bool Focused = false;
    bool Fixed = false;
};

enum TCellBorder : int
{
    cbLeft = 1,
    cbTop = 2,
    cbRight = 4,
    cbBottom = 8,
    cbAll = 15
};

enum class TPenStyle
{
    psSolid,
    psDash,
    psDot
};

struct TBorderPen
{
    kpl::TColor Color = rgbBlack;
    int Width = 1;
    TPenStyle Style = TPenStyle::psSolid;
};

// Everything needed to draw one cell, after the cell's own styles and the callbacks.
struct TCellLook
{
    std::string Text;
    bool IsHtml = false;
    kpl::TColor Brush = rgbWhite;
    TGridFont Font;
    TAlignment HAlign = TAlignment::taLeftJustify;
    TVAlignment VAlign = TVAlignment::vtaCenter;
    int Borders = 0; // TCellBorder flags
    TBorderPen Pen;
};

// What the owner of a grid says about its cells. Every answer starts from the grid's own (the
// cell's text, the column's look); an owner overrides the ones it changes.
class TGridCellSource
{
public:
    virtual ~TGridCellSource() = default;
    // The text as shown.
    virtual void CellText(int col, int row, std::string& value) const;
    virtual void CellColor(int col, int row, const TCellState& state, kpl::TColor& brush,
                           TGridFont& font) const;
    virtual void CellBorder(int col, int row, TBorderPen& pen, int& borders) const;
    virtual void CellAlignment(int col, int row, TAlignment& hAlign, TVAlignment& vAlign) const;
    // <0 when row1 goes before row2 (ascending); rows are grid rows as they were when the sort
    // began. None: the default order of the texts.
    virtual std::optional<int> RawCompare(int col, int row1, int row2) const;
    // Asked only for a cell the grid and its column let edit.
    virtual bool CanEditCell(int col, int row) const;
    // May change value; false refuses the edit.
    virtual bool ValidateCell(int col, int row, std::string& value);
    // An edit was stored.
    virtual void CellChanged(int col, int row);
    // The hint of a cell, header cells included ((-1, -1) outside the cells): the part before
    // "|" is the tooltip, the part after it the long hint for the window's status bar; a hint
    // without "|" is both.
    virtual std::string CellHint(int col, int row) const;
};

class TGridData
{
public:
    // What changed, for the model over this grid.
    enum class TChange
    {
        Layout, // rows or columns added, removed, moved, or many cells at once
        Cell,   // one cell (col, row)
        Columns // column properties (widths, fonts, headers)
    };

    TGridData();

    // ---- Shape ----
    int ColCount() const { return static_cast<int>(FColumns.size()); }
    int RowCount() const { return static_cast<int>(FRows.size()); }
    // New columns are default columns (tag = index); new rows are empty.
    void SetColCount(int count);
    void SetRowCount(int count);
    int FixedRows() const { return FFixedRows; }
    int FixedCols() const { return FFixedCols; }
    void SetFixedRows(int count);
    void SetFixedCols(int count);
    bool IsFixed(int col, int row) const { return row < FFixedRows || col < FFixedCols; }
    // Removes every column (cells go with them).
    void ClearColumns();
    // Appends a column; its header goes into row 0 when there is a fixed row.
    TGridColumn& AddColumn(const TGridColumn& column = {});
    // Appends a row; returns its index.
    int AddRow();
    void InsertRow(int row);
    void RemoveRow(int row);
    // Empties the cells (texts, objects, own styles) below the fixed rows; columns stay.
    void ClearNormalCells();
    // Empties all cells, the header row included.
    void ClearAllCells();

    // ---- Columns (throw std::out_of_range for a bad index) ----
    const TGridColumn& Column(int col) const;
    // Changes of the returned column must be announced with ColumnsChanged().
    TGridColumn& Column(int col);
    void ColumnsChanged();
    // The first column with this tag, or -1.
    int ColumnWithTag(int tag) const;
    void SetColWidth(int col, int width);
    int ColWidth(int col) const { return Column(col).Width; }
    // Copies every column's header into row 0 (when there is a fixed row).
    void ApplyHeaders();

    // ---- Cells (throw std::out_of_range for a bad index) ----
    const std::string& Cells(int col, int row) const;
    void SetCells(int col, int row, const std::string& text);
    void* Objects(int col, int row) const;
    void SetObjects(int col, int row, void* object);
    template <class T> T* ObjectAs(int col, int row) const
    {
        return static_cast<T*>(Objects(col, row));
    }
    // The cell's own font colour, font style and background (none until set).
    void SetFontColor(int col, int row, kpl::TColor color);
    void SetFontStyle(int col, int row, std::uint8_t style);
    void SetCellColor(int col, int row, kpl::TColor color);
    void ResetCellStyle(int col, int row);
    bool HasFontColor(int col, int row) const;
    kpl::TColor FontColor(int col, int row) const;
    std::uint8_t FontStyle(int col, int row) const;
    // The first row from startRow whose object in column col is `object`, or -1.
    int RowWithObject(int col, const void* object, int startRow = 0) const;

    // ---- Appearance ----
    kpl::TColor FixedColor = rgbGridFixed;
    TGridFont FixedFont{"Trebuchet MS", 9, 0, rgbBlack};
    kpl::TColor SelectionColor = rgbGridSelection;
    kpl::TColor SelectionTextColor = rgbGridSelectionText;
    // Draw the selection colour over selected rows (off when the source's CellColor does it).
    bool ShowSelection = true;
    // The vertical alignment of the cells below the fixed rows (a source may change it).
    TVAlignment DataRowsVAlign = TVAlignment::vtaCenter;
    // Cell texts are mini-HTML (a name goes in through kpl::TextToHTML), translated when they
    // hold a tag or an entity.
    bool EnableHTML = true;
    // The text as shown: the cell's text through the source's CellText.
    std::string DisplayText(int col, int row) const;
    // Everything needed to draw the cell in this state.
    TCellLook Look(int col, int row, const TCellState& state) const;

    // The owner's answers about its cells (none: every default). The grid does not own it; the
    // owner sets nullptr before it goes, unless the grid goes first.
    void SetCellSource(TGridCellSource* source)
    {
        FOwnedSource.reset();
        FCellSource = source;
    }
    // A source the grid keeps until another replaces it (one made for this grid alone).
    void SetOwnedCellSource(std::unique_ptr<TGridCellSource> source)
    {
        FOwnedSource = std::move(source);
        FCellSource = FOwnedSource.get();
    }
    TGridCellSource* CellSource() const { return FCellSource; }

    // ---- Sorting (data rows only, through the common quicksort) ----
    // By the source's RawCompare when it gives one, else numbers by value and texts without regard
    // to case (empty last).
    void SortByColumn(int col, bool ascending);
    // By any compare of two grid rows (indexes as they were when the sort began).
    void SortRows(const std::function<int(int row1, int row2)>& cmp);
    int SortColumn() const { return FSortColumn; }
    bool SortAscending() const { return FSortAscending; }
    // The default order of two texts (numbers by value, else case-insensitive, empty last).
    static int DefaultCompare(const std::string& a, const std::string& b);

    // ---- Editing ----
    bool Editing = false; // the grid allows in-place editing at all
    bool CanEdit(int col, int row) const;
    // Stores an edited value when the cell may be edited and the validation accepts it.
    bool SetCellFromEditor(int col, int row, std::string value);

    // ---- Updates ----
    // Between BeginUpdate and EndUpdate changes are gathered into one layout change.
    void BeginUpdate();
    void EndUpdate();
    bool Updating() const { return FUpdateCount > 0; }
    // The view's hook.
    kpl::THeldSlot<void(TChange change, int col, int row)> OnChange;

private:
    struct TCell
    {
        std::string Text;
        void* Object = nullptr;
        std::uint8_t Flags = 0; // 1 font colour, 2 font style, 4 colour
        std::uint8_t FontStyle = 0;
        kpl::TColor FontColor = rgbBlack;
        kpl::TColor Color = rgbWhite;
    };
    struct TRow
    {
        std::vector<TCell> Cells;
        int SortIndex = 0;
    };

    TCell& CellAt(int col, int row);
    const TCell& CellAt(int col, int row) const;
    void Changed(TChange change, int col = -1, int row = -1);

    std::vector<TGridColumn> FColumns;
    std::vector<std::unique_ptr<TRow>> FRows;
    int FFixedRows = 1;
    int FFixedCols = 0;
    int FSortColumn = -1;
    bool FSortAscending = true;
    int FUpdateCount = 0;
    bool FPendingChange = false;
    TGridCellSource* FCellSource = nullptr;
    std::unique_ptr<TGridCellSource> FOwnedSource;
};

// The grid as one HTML table (display texts; mini-HTML translated, other text escaped).
std::string GridToHTML(const TGridData& grid);

} // namespace zlv
