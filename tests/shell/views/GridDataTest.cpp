/*
 * Tests TGridData, a table of text cells with a fixed header row, column definitions (header, tag,
 * colour, alignment, editor) and per-cell objects, font colours and styles. How a cell is sorted,
 * drawn, shown and edited can be taken over by a TGridCellSource set with SetCellSource. The tests
 * plug in small sources and check that the grid calls them and uses their answers. Change notices
 * go through OnChange and are gathered between BeginUpdate and EndUpdate. The rest covers
 * GridToHTML and the MiniHtml translator, including that no input, written by hand or random,
 * yields markup beyond a short list of tags and style properties.
 */
#include "shell/views/GridData.h"
#include "shell/views/MiniHtml.h"

#include "kpl/core/kplLib.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <stdexcept>

using namespace zlv;

namespace {

// A grid with one header row and the given column headers, then rows of texts.
void Fill(TGridData& g, const std::vector<std::string>& headers,
          const std::vector<std::vector<std::string>>& rows)
{
    // Between BeginUpdate and EndUpdate the changes are gathered and reported as one layout
    // change.
    g.BeginUpdate();
    g.ClearColumns();
    // Row 0 holds the headers, so the grid gets one more row than given.
    g.SetRowCount(static_cast<int>(rows.size()) + 1);
    for (const auto& h : headers) {
        TGridColumn c;
        c.Header = h;
        // Tags are the column index plus 100, so the second column's tag is 101.
        c.Tag = static_cast<int>(g.ColCount()) + 100;
        g.AddColumn(c);
    }
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            g.SetCells(static_cast<int>(c), static_cast<int>(r) + 1, rows[r][c]);
    g.EndUpdate();
}

} // namespace

TEST(GridData, ShapeHeadersAndRangeChecks)
{
    TGridData g;
    Fill(g, {"A", "B"}, {{"1", "x"}, {"2", "y"}});
    EXPECT_EQ(g.ColCount(), 2);
    EXPECT_EQ(g.RowCount(), 3);
    EXPECT_EQ(g.Cells(1, 0), "B");
    EXPECT_EQ(g.ColumnWithTag(101), 1);
    EXPECT_EQ(g.ColumnWithTag(7), -1);
    // Indices are checked: with two columns and three rows, column 2 and row 3 throw
    // std::out_of_range, as does a negative column.
    EXPECT_THROW(g.Cells(2, 0), std::out_of_range);
    EXPECT_THROW(g.SetCells(0, 3, "z"), std::out_of_range);
    EXPECT_THROW(g.Column(-1), std::out_of_range);
    int obj = 0;
    // Objects are looked up by column: this one is found in column 0 at row 2 and not in column 1.
    g.SetObjects(0, 2, &obj);
    EXPECT_EQ(g.RowWithObject(0, &obj), 2);
    EXPECT_EQ(g.RowWithObject(1, &obj), -1);
    // Only non-fixed cells are cleared; the header row keeps its texts.
    g.ClearNormalCells();
    EXPECT_EQ(g.Cells(0, 1), "");
    EXPECT_EQ(g.Cells(0, 0), "A");
}

TEST(GridData, ChangesAreGatheredDuringUpdate)
{
    TGridData g;
    int layouts = 0;
    int cells = 0;
    g.OnChange.Set(
        [&](TGridData::TChange ch, int, int) {
            if (ch == TGridData::TChange::Layout)
                ++layouts;
            if (ch == TGridData::TChange::Cell)
                ++cells;
        },
        &layouts);
    // Filling in one update gives one layout notice and no cell notices; a single SetCells outside
    // an update gives one cell notice.
    Fill(g, {"A"}, {{"1"}, {"2"}});
    EXPECT_EQ(layouts, 1);
    EXPECT_EQ(cells, 0);
    g.SetCells(0, 1, "3");
    EXPECT_EQ(cells, 1);
}

TEST(GridData, SortUsesRawCompareAndKeepsFixedRows)
{
    TGridData g;
    Fill(g, {"Name", "Key"}, {{"a", "3"}, {"b", "1"}, {"c", "2"}, {"d", "1"}});
    // The raw compare sees the rows as they were when the sort began.
    struct TByKeyThenName : TGridCellSource
    {
        const TGridData& G;
        mutable int Calls = 0;
        explicit TByKeyThenName(const TGridData& g) : G(g) {}
        std::optional<int> RawCompare(int col, int r1, int r2) const override
        {
            ++Calls;
            const int a = std::stoi(G.Cells(col, r1));
            const int b = std::stoi(G.Cells(col, r2));
            if (a != b)
                return a < b ? -1 : 1;
            // Equal keys fall back to the name column, so the expected order does not depend on
            // how the sort treats ties.
            return G.Cells(0, r1) < G.Cells(0, r2) ? -1 : 1;
        }
    } source(g);
    g.SetCellSource(&source);
    // Ascending by key gives b and d (key 1, in name order), then c (2), then a (3); row 0 stays
    // the header.
    g.SortByColumn(1, true);
    EXPECT_GT(source.Calls, 0);
    EXPECT_EQ(g.Cells(0, 0), "Name");
    std::vector<std::string> order;
    for (int r = 1; r < g.RowCount(); ++r)
        order.push_back(g.Cells(0, r));
    EXPECT_EQ(order, (std::vector<std::string>{"b", "d", "c", "a"}));
    // Descending negates the whole comparison, tie-break included, so d now comes before b.
    g.SortByColumn(1, false);
    order.clear();
    for (int r = 1; r < g.RowCount(); ++r)
        order.push_back(g.Cells(0, r));
    EXPECT_EQ(order, (std::vector<std::string>{"a", "c", "d", "b"}));
}

TEST(GridData, DefaultOrderNumbersByValueTextsWithoutCaseEmptyLast)
{
    struct TCase
    {
        const char* A;
        const char* B;
        int Expected;
    } cases[] = {{"9", "10", -1}, {"-2", "1.5", -1}, {"abc", "ABD", -1}, {"B", "a", 1},
                 {"", "x", 1},    {"x", "", -1},     {"", "", 0},        {"10", "10.0", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(TGridData::DefaultCompare(c.A, c.B), c.Expected) << c.A << " vs " << c.B;
}

TEST(GridData, LookTakesCellStylesThenCallbacks)
{
    TGridData g;
    Fill(g, {"A", "B"}, {{"1", "2"}, {"3", "4"}});
    // Column settings apply to body cells; SetFontColor and SetFontStyle apply to one cell only.
    g.Column(1).Color = BandColor1;
    g.Column(1).Alignment = TAlignment::taRightJustify;
    g.SetFontColor(0, 1, rgbRed);
    g.SetFontStyle(0, 1, fsBold);
    TCellLook look = g.Look(0, 1, {});
    EXPECT_EQ(look.Font.Color, rgbRed);
    EXPECT_EQ(look.Font.Style, fsBold);
    EXPECT_EQ(g.Look(1, 2, {}).Brush, BandColor1);
    EXPECT_EQ(g.Look(1, 2, {}).HAlign, TAlignment::taRightJustify);
    // Header cells: fixed colour, centred.
    TCellState fixed;
    // A cell drawn as fixed takes FixedColor and is centred, whatever the column's alignment.
    fixed.Fixed = true;
    EXPECT_EQ(g.Look(1, 0, fixed).Brush, g.FixedColor);
    EXPECT_EQ(g.Look(1, 0, fixed).HAlign, TAlignment::taCenter);

    struct TSource : TGridCellSource
    {
        // CellColor runs after the styles and can change them: even rows get BandColor2, and every
        // cell gains italic on top of its own style.
        void CellColor(int, int row, const TCellState&, kpl::TColor& brush,
                       TGridFont& font) const override
        {
            if (row % 2 == 0)
                brush = BandColor2;
            font.Style |= fsItalic;
        }
        // Sets all borders, dotted, on one cell only.
        void CellBorder(int col, int row, TBorderPen& pen, int& borders) const override
        {
            if (col == 0 && row == 2) {
                borders = cbAll;
                pen.Style = TPenStyle::psDot;
            }
        }
        // Rewrites only the shown text of column 1; the stored text stays as it was.
        void CellText(int col, int, std::string& v) const override
        {
            if (col == 1)
                v = "<" + v + ">";
        }
    } source;
    g.SetCellSource(&source);
    look = g.Look(0, 2, {});
    EXPECT_EQ(look.Brush, BandColor2);
    EXPECT_EQ(look.Borders, cbAll);
    EXPECT_EQ(look.Pen.Style, TPenStyle::psDot);
    EXPECT_TRUE(look.Font.Style & fsItalic);
    EXPECT_EQ(g.DisplayText(1, 1), "<2>");
    EXPECT_EQ(g.Cells(1, 1), "2");
}

TEST(GridData, EditingNeedsPermissionAndValidation)
{
    TGridData g;
    Fill(g, {"A", "B"}, {{"1", "2"}});
    // With Editing off, the editor's value is refused.
    EXPECT_FALSE(g.SetCellFromEditor(0, 1, "5")); // editing off
    g.Editing = true;
    // A column without an editor, and any header cell, is not editable.
    g.Column(1).Editor = TEditorType::edNone;
    EXPECT_FALSE(g.CanEdit(1, 1));
    EXPECT_FALSE(g.CanEdit(0, 0)); // header
    struct TSource : TGridCellSource
    {
        int Changed = 0;
        bool Refuse = false;
        bool CanEditCell(int, int) const override { return !Refuse; }
        // The validator can refuse a value, or rewrite it before it is stored.
        bool ValidateCell(int, int, std::string& v) override
        {
            if (v.empty() || v.find_first_not_of("0123456789") != std::string::npos)
                return false;
            v = "#" + v;
            return true;
        }
        void CellChanged(int, int) override { ++Changed; }
    } source;
    g.SetCellSource(&source);
    // A refused value leaves the cell as it was; an accepted one is stored as rewritten and
    // reported once through CellChanged.
    EXPECT_FALSE(g.SetCellFromEditor(0, 1, "x1"));
    EXPECT_EQ(g.Cells(0, 1), "1");
    EXPECT_TRUE(g.SetCellFromEditor(0, 1, "42"));
    EXPECT_EQ(g.Cells(0, 1), "#42");
    EXPECT_EQ(source.Changed, 1);
    // CanEditCell refusing stops the edit even for a value the validator would accept.
    source.Refuse = true;
    EXPECT_FALSE(g.SetCellFromEditor(0, 1, "7"));
}

TEST(GridData, HtmlExportIsOneValidTable)
{
    TGridData g;
    Fill(g, {"Team", "W-L"}, {{"<B>Ohio &amp; State</B>", "12-0"}, {"A & M", ""}});
    g.Column(1).Alignment = TAlignment::taCenter;
    // Headers become th cells, centred, on the fixed colour. Mini HTML in a cell is kept with its
    // tags lowercased, plain text is escaped, an empty cell becomes &nbsp;, and a column's
    // alignment goes on each of its td cells.
    const std::string html = GridToHTML(g);
    EXPECT_EQ(html, "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\n"
                    "<tr><th align=\"center\" bgcolor=\"#F0F0F0\">Team</th>"
                    "<th align=\"center\" bgcolor=\"#F0F0F0\">W-L</th></tr>\n"
                    "<tr><td><b>Ohio &amp; State</b></td><td align=\"center\">12-0</td></tr>\n"
                    "<tr><td>A &amp; M</td><td align=\"center\">&nbsp;</td></tr>\n"
                    "</table>\n");
}

struct THtmlCase
{
    const char* In;
    const char* Out;
};

class MiniHtmlTranslation : public ::testing::TestWithParam<THtmlCase>
{
};

TEST_P(MiniHtmlTranslation, ToQtRichText)
{
    EXPECT_EQ(MiniHtmlToRichText(GetParam().In), GetParam().Out);
}

// Known tags become lowercase Qt tags and FONT becomes a span with a style. SHAD and unknown tags
// are dropped, their text kept. Tags left open are closed at the end in reverse order, and a
// closing tag first closes those opened inside it. Bare & and < are escaped while entities pass,
// and a colour value loses ;, : and the parentheses.
INSTANTIATE_TEST_SUITE_P(
    Tags, MiniHtmlTranslation,
    ::testing::Values(
        THtmlCase{"plain", "plain"}, THtmlCase{"<B>bold</B>", "<b>bold</b>"},
        THtmlCase{"<SHAD><FONT color=\"#FF0000\">Red</FONT></SHAD>",
                  "<span style=\"color:#FF0000;\">Red</span>"},
        THtmlCase{"<FONT face=\"Trebuchet MS\" size=\"12\" color=clBlue>x</FONT>",
                  "<span style=\"font-family:'Trebuchet MS';font-size:12pt;color:#0000FF;\">x"
                  "</span>"},
        THtmlCase{"a<BR>b", "a<br/>b"}, THtmlCase{"<B><I>open", "<b><i>open</i></b>"},
        THtmlCase{"<B>x<I>y</B>z", "<b>x<i>y</i></b>z"}, THtmlCase{"A & M", "A &amp; M"},
        THtmlCase{"&lt;ok&gt;", "&lt;ok&gt;"}, THtmlCase{"1 < 2", "1 &lt; 2"},
        THtmlCase{"<BLINK>x</BLINK>", "x"},
        THtmlCase{"<FONT color=\"red;background:url(x)\">x</FONT>",
                  "<span style=\"color:redbackgroundurlx;\">x</span>"}));

// The tags of Qt rich text, each with its attributes, in the order they stand.
std::vector<std::string> TagsOf(const std::string& rich)
{
    std::vector<std::string> tags;
    for (std::size_t i = rich.find('<'); i != std::string::npos; i = rich.find('<', i + 1)) {
        const std::size_t gt = rich.find('>', i);
        tags.push_back(rich.substr(i, gt == std::string::npos ? gt : gt - i + 1));
    }
    return tags;
}

// Only the translator's own tags; a style holds only colours, a font family and a size, an
// alignment a plain word: nothing that names a resource.
void ExpectOnlyInertMarkup(const std::string& in)
{
    static const std::set<std::string> allowed = {
        "<b>",    "</b>",  "<i>",    "</i>",  "<u>",   "</u>", "<s>",  "</s>",   "<sub>",
        "</sub>", "<sup>", "</sup>", "<br/>", "<hr/>", "<p>",  "</p>", "</span>"};
    static const std::set<std::string> properties = {"color", "background-color", "font-family",
                                                     "font-size"};
    const std::string rich = MiniHtmlToRichText(in);
    for (const std::string& tag : TagsOf(rich)) {
        if (allowed.count(tag))
            continue;
        const bool span = tag.rfind("<span style=\"", 0) == 0;
        const bool para = tag.rfind("<p align=\"", 0) == 0;
        // Any other tag must be a span with a style or a p with an alignment, ending in a quote
        // and '>'.
        ASSERT_TRUE(span || para) << tag << " from " << in;
        ASSERT_EQ(tag.substr(tag.size() - 2), "\">") << tag << " from " << in;
        const std::size_t open = tag.find('"');
        // The value runs from the first quote to just before the final one: in <span
        // style="color:red;"> it is color:red;.
        const std::string value = tag.substr(open + 1, tag.size() - open - 3);
        if (para) {
            // An alignment must be a plain word, with none of these characters.
            EXPECT_EQ(value.find_first_of(":;()\\\"<>"), std::string::npos)
                << tag << " from " << in;
            continue;
        }
        // Declarations are split at ';'; a trailing ';' adds no empty declaration, since the loop
        // stops at the value's end.
        for (std::size_t from = 0, semi = 0; from < value.size(); from = semi + 1) {
            semi = std::min(value.find(';', from), value.size());
            const std::string decl = value.substr(from, semi - from);
            const std::size_t colon = decl.find(':');
            ASSERT_NE(colon, std::string::npos) << tag << " from " << in;
            EXPECT_TRUE(properties.count(decl.substr(0, colon))) << tag << " from " << in;
            const std::string v = decl.substr(colon + 1);
            // A value may hold no parenthesis for a call such as url(...), no colon, backslash,
            // quote or angle bracket.
            EXPECT_EQ(v.find_first_of(":()\\\"<>"), std::string::npos) << tag << " from " << in;
        }
    }
}

TEST(MiniHtml, NoMarkupThatLoadsAResource)
{
    const char* crafted[] = {
        "<img src=\"/dev/zero\">Alabama",
        "<IMG SRC=/tmp/fifo>Akron",
        "<a href=\"file:///etc/passwd\">Auburn</a>",
        "<link rel=\"stylesheet\" href=\"/dev/zero\">x",
        "<style>@import url(/dev/zero);</style>y",
        "<TABLE background=\"/dev/zero\"><TD background=x>z</TD></TABLE>",
        "<BODY background=/dev/zero>b",
        "<FONT color=\"red\" style=\"background-image:url(/dev/zero)\">c</FONT>",
        "<FONT face=\"x';background-image:url(/dev/zero);'\">d</FONT>",
        "<FONT bgcolor=\"url(/dev/zero)\" size=\"12;background:url(x)\">e</FONT>",
        "<P align=\"center\\\" style=\\\"background-image:url(/dev/zero)\">f</P>",
        "<P align='left\"><img src=x>'>g</P>",
        "<B <img src=x>>h</B>",
        "<<img src=x>>i",
        "&#60;img src=/dev/zero&#62;j",
        "<object data=/dev/zero></object><iframe src=x></iframe><embed src=x>",
        "<SHAD><FONT color=\"#112233\">k</FONT></SHAD><BR><HR>",
    };
    // Inputs written out by hand come first, then random ones.
    for (const char* in : crafted)
        ExpectOnlyInertMarkup(in);

    // Random texts made of markup pieces.
    const std::vector<std::string> pieces = {
        "<",    ">",       "/",      "IMG",    "img",       " src=",   "\"", "'",
        "FONT", " color=", " face=", " size=", " bgcolor=", "url(",    ")",  "/dev/zero",
        "&",    "#",       ";",      "P",      " align=",   " style=", "BR", "SHAD",
        "B",    "A",       " href=", "LINK",   ":",         " ",       "x",  "background-image",
        "=",    "\\"};
    // A fixed seed makes the 3000 random inputs the same on every run, so a failure can be
    // reproduced.
    std::mt19937 rng(38);
    std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
    std::uniform_int_distribution<int> length(1, 40);
    for (int k = 0; k < 3000; ++k) {
        std::string in;
        // Each input is made of 1 to 40 pieces.
        for (int n = length(rng); n > 0; --n)
            in += pieces[piece(rng)];
        ExpectOnlyInertMarkup(in);
        // A fatal failure inside the helper returns only from it, so the loop stops here at the
        // first one.
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

TEST(GridData, AnEscapedNameIsShownAsMiniHtml)
{
    // A name goes into a cell escaped: its entities are read even where the cell has no tag.
    struct TCase
    {
        std::string Cell;
        bool Html;
    };
    // TextToHTML escapes a name, so its entities make the cell count as mini HTML, while a plain
    // name or a lone '<' does not.
    const TCase cases[] = {{"Alabama", false},
                           {"1 < 2", false},
                           {kpl::TextToHTML("Texas A&M"), true},
                           {kpl::TextToHTML("<img src=\"/dev/zero\">Alabama"), true},
                           {"<B>Won</B> at Auburn", true}};
    for (const TCase& c : cases) {
        TGridData g;
        Fill(g, {"Team"}, {{c.Cell}});
        EXPECT_EQ(g.Look(0, 1, {}).IsHtml, c.Html) << c.Cell;
        // With EnableHTML off, no cell is treated as HTML.
        g.EnableHTML = false;
        EXPECT_FALSE(g.Look(0, 1, {}).IsHtml) << c.Cell;
    }
    // Escaped markup comes back as entities, never as tags.
    EXPECT_EQ(MiniHtmlToRichText(kpl::TextToHTML("<b>LSU</b> & <a href=x>")),
              "&lt;b&gt;LSU&lt;/b&gt; &amp; &lt;a href=x&gt;");
}

TEST(MiniHtml, DetectionAndPlainText)
{
    // One recognised tag makes a text mini HTML; a lone '<' does not.
    EXPECT_TRUE(IsMiniHtml("<B>x</B>"));
    EXPECT_FALSE(IsMiniHtml("1 < 2"));
    EXPECT_FALSE(IsMiniHtml("x"));
    // Tags are removed, <BR> becomes a space and entities are decoded.
    EXPECT_EQ(MiniHtmlToPlainText("<B>Ohio</B><BR>State &amp; co"), "Ohio State & co");
}
