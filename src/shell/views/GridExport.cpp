/*
 * Turns a TGridData into report lines. Clean reads every cell's display text once, reduces it to
 * plain text with CleanGridText, and notes which columns hold text below the fixed rows.
 * GridToText and GridToCSV then walk only those columns, in grid order, and emit one line per grid
 * row, fixed rows included. GridToText sizes each column to its widest cleaned text, widens it
 * further so a centre character lines up, and pads with the kpl fitting functions or, for wider
 * fields, with the local padding here.
 */
#include "shell/views/GridExport.h"

#include "kpl/core/kplLib.h"
#include "season/MiscUtils.h"
#include "shell/views/ColDef.h"
#include "shell/views/GridData.h"

#include <algorithm>

namespace zlv {

namespace {

// The fitting functions take at most 255 characters; wider fields are padded here the same
// way (the text always fits, so nothing is cut).
constexpr int MaxFitWidth = 255;

int Len(const std::string& s)
{
    // Widths are counted in code points, not bytes, so a multibyte character takes one place.
    return static_cast<int>(kpl::CodePointCount(s));
}

std::string Spaces(int n)
{
    // A negative count gives an empty string, so a text already as wide as its field gets no
    // padding.
    return std::string(static_cast<std::size_t>(std::max(0, n)), ' ');
}

std::string FitLeft(int w, const std::string& s)
{
    return w <= MaxFitWidth ? kpl::ChopString(w, s, true) : s + Spaces(w - Len(s));
}

std::string FitRight(int w, const std::string& s)
{
    return w <= MaxFitWidth ? kpl::ChopStringRight(w, s) : Spaces(w - Len(s)) + s;
}

std::string FitCenter(int w, const std::string& s)
{
    if (w <= MaxFitWidth)
        return kpl::CenterString(w, s);
    const int extra = w - Len(s);
    // An odd extra space goes to the left. With w = 7 and a 4-character text, extra is 3: 2 blanks
    // before and 1 after.
    return Spaces(extra / 2 + extra % 2) + s + Spaces(extra / 2);
}

// Code points before and after the first ch, or false when the text has none.
bool SplitOnChar(const std::string& s, char ch, int& before, int& after)
{
    const std::size_t p = s.find(ch);
    if (p == std::string::npos)
        return false;
    before = Len(s.substr(0, p));
    after = Len(s.substr(p + 1));
    return true;
}

std::string FitOnChar(int w, char ch, const std::string& s)
{
    if (w <= MaxFitWidth)
        return kpl::CenterOnChar(w, ch, s);
    int before = 0;
    int after = 0;
    if (!SplitOnChar(s, ch, before, after))
        return FitCenter(w, s);
    const int c = w / 2 + 1; // place of the character, from 1
    // Example: w = 9, ch '.', "12.5": c is 5 and before is 2, so 2 blanks put the "." at place 5,
    // and 3 more blanks fill out the 9 places.
    std::string out = Spaces(c - 1 - before) + s;
    return out + Spaces(w - Len(out));
}

struct TCleanGrid
{
    std::vector<std::vector<std::string>> Cells; // [row][col]
    std::vector<int> DataCols;
};

TCleanGrid Clean(const TGridData& grid)
{
    TCleanGrid g;
    g.Cells.resize(static_cast<std::size_t>(grid.RowCount()));
    std::vector<bool> hasData(static_cast<std::size_t>(grid.ColCount()), false);
    for (int r = 0; r < grid.RowCount(); ++r) {
        auto& row = g.Cells[static_cast<std::size_t>(r)];
        row.resize(static_cast<std::size_t>(grid.ColCount()));
        for (int c = 0; c < grid.ColCount(); ++c) {
            row[static_cast<std::size_t>(c)] = CleanGridText(grid.DisplayText(c, r));
            // Only rows below the fixed rows count, so a column with a header but no values is
            // left out.
            if (r >= grid.FixedRows() && !row[static_cast<std::size_t>(c)].empty())
                hasData[static_cast<std::size_t>(c)] = true;
        }
    }
    for (int c = 0; c < grid.ColCount(); ++c)
        if (hasData[static_cast<std::size_t>(c)])
            g.DataCols.push_back(c);
    return g;
}

} // namespace

std::string CleanGridText(const std::string& text)
{
    // "<BR>" is replaced before the tags are stripped, so a line break becomes a blank between
    // words rather than nothing.
    return kpl::Trim(MU.HtmlToText(kpl::StringReplaceAll(text, "<BR>", " ")));
}

void GridToText(const TGridData& aGrid, const TColDefList& aColDefList,
                std::vector<std::string>& aList)
{
    aList.clear();
    const TCleanGrid g = Clean(aGrid);
    struct TColFit
    {
        int Col;
        int Width;
        TAlignment Align;
        char CenterChr;
    };
    std::vector<TColFit> fits;
    for (int c : g.DataCols) {
        // The definition is found by the grid column's Tag. Without one, the column is
        // left-aligned with no centre character.
        const TColDef* def = aColDefList.GetColDefWithIdx(aGrid.Column(c).Tag);
        TColFit fit{c, 0, def ? def->Alignment() : TAlignment::taLeftJustify,
                    def ? def->CenterChr() : '\0'};
        int maxBefore = 0;
        int maxAfter = 0;
        for (const auto& row : g.Cells) {
            const std::string& s = row[static_cast<std::size_t>(c)];
            fit.Width = std::max(fit.Width, Len(s));
            int before = 0;
            int after = 0;
            // '\0' and a blank both mean no centre character.
            if (fit.CenterChr != '\0' && fit.CenterChr != ' ' &&
                SplitOnChar(s, fit.CenterChr, before, after)) {
                maxBefore = std::max(maxBefore, before);
                maxAfter = std::max(maxAfter, after);
            }
        }
        // Example: maxBefore 3, maxAfter 2, widest text 4. Widths 4 and 5 fail because width/2 is
        // less than 3, so the loop stops at 6: 3 places before the character and 2 after.
        if (fit.Align == TAlignment::taCenter && fit.CenterChr != '\0' && fit.CenterChr != ' ') {
            // Wide enough that every value lines up on its character without being cut.
            while (fit.Width / 2 < maxBefore || fit.Width - fit.Width / 2 - 1 < maxAfter)
                ++fit.Width;
        }
        fits.push_back(fit);
    }
    for (int r = 0; r < aGrid.RowCount(); ++r) {
        std::string line;
        for (const TColFit& fit : fits) {
            const std::string& s =
                g.Cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(fit.Col)];
            switch (fit.Align) {
            case TAlignment::taLeftJustify:
                line += FitLeft(fit.Width, s);
                break;
            case TAlignment::taRightJustify:
                line += FitRight(fit.Width, s);
                break;
            case TAlignment::taCenter:
                line += (fit.CenterChr != '\0' && fit.CenterChr != ' ')
                            ? FitOnChar(fit.Width, fit.CenterChr, s)
                            : FitCenter(fit.Width, s);
                break;
            }
            // The two blanks follow the last column too, so every line ends in them.
            line += "  ";
        }
        aList.push_back(line);
        // The dashed line follows the last fixed row; with no fixed rows r never equals -1 and no
        // line is added.
        if (r == aGrid.FixedRows() - 1) {
            std::string sep;
            for (const TColFit& fit : fits)
                sep += std::string(static_cast<std::size_t>(fit.Width), '-') + "  ";
            aList.push_back(sep);
        }
    }
}

void GridToCSV(const TGridData& aGrid, std::vector<std::string>& aList)
{
    aList.clear();
    const TCleanGrid g = Clean(aGrid);
    for (const auto& row : g.Cells) {
        std::string line;
        bool first = true;
        for (int c : g.DataCols) {
            if (!first)
                line += ",";
            first = false;
            // Every value is quoted, even an empty one, so the columns stay in place; fixed rows
            // come out like data rows.
            line +=
                "\"" + kpl::StringReplaceAll(row[static_cast<std::size_t>(c)], "\"", "\"\"") + "\"";
        }
        aList.push_back(line);
    }
}

} // namespace zlv
