/*
 * Copies a ranked list into display rows and renders those rows as a grid, plain text, CSV or an
 * HTML page. Assign must run first, because every renderer reads only FRows, FHeaders and FTitle.
 * That is why the four outputs agree. CSV is not built from the rows directly but from the cells
 * FillGrid writes into a temporary grid.
 */
#include "pages/rankings/RankResultsModel.h"

#include "kpl/core/kplLib.h"
#include "season/Poll.h"
#include "season/Team.h"
#include "season/TeamUtils.h"
#include "shell/views/GridExport.h"

#include <algorithm>

namespace zlv {

// FHeaders always holds four entries, and FillGrid, TextReport and HtmlReport index them 0 to 3
// without checking.
TRankResultsModel::TRankResultsModel(bool combined)
    : FHeaders{"Rk", "Name", combined ? "Avg Rnk" : "Criteria", "Points  "}
{
}

void TRankResultsModel::Assign(const TRankedList* list)
{
    FRows.clear();
    if (list == nullptr)
        return;
    // The band is an index into RowBgColors that flips only when the rank changes, so tied teams
    // share a background. Ranks 1, 2, 2, 4 give bands 0, 1, 1, 0, and the first kept row is always
    // band 0.
    int band = 0;
    for (int i = 0; i < list->Count(); ++i) {
        const TRankedTeam* rt = list->GetRankedTeam(i);
        // Entries without a team are skipped, so FRows can be shorter than the list and row
        // indexes need not match list indexes.
        if (rt == nullptr || rt->Team() == nullptr)
            continue;
        if (!FRows.empty() && rt->Rank() != FRows.back().Rank)
            band = 1 - band;
        TRankResultRow row;
        row.Team = rt->Team();
        row.Rank = rt->Rank();
        row.Name = rt->Team()->Name();
        row.Criteria = rt->Criteria;
        row.Points = rt->PointsAsText(2, false) + "  ";
        row.Band = RowBgColors[band];
        row.NameColor = TTeamHelper::Color(rt->Team(), tcPrimary);
        FRows.push_back(std::move(row));
    }
}

// Linear search by pointer. Because Assign never stores a null team, a null argument or an absent
// team gives -1.
int TRankResultsModel::IndexOfTeam(const TTeam* team) const
{
    for (size_t i = 0; i < FRows.size(); ++i)
        if (FRows[i].Team == team)
            return static_cast<int>(i);
    return -1;
}

void TRankResultsModel::FillGrid(TGridData& grid) const
{
    grid.SetFixedRows(1);
    grid.SetFixedCols(0);
    // Columns are rebuilt only when the grid does not already have four, so a reused grid keeps
    // its columns and just gets new headers below.
    if (grid.ColCount() != 4) {
        grid.ClearColumns();
        for (const std::string& h : FHeaders) {
            TGridColumn c;
            c.Header = h;
            c.Alignment = TAlignment::taCenter;
            c.ReadOnly = true;
            grid.AddColumn(c);
        }
    }
    // A header row plus at least one data row: no rows gives 2, ten rows give 11, so an empty
    // model still shows one blank row.
    grid.SetRowCount(std::max(2, static_cast<int>(FRows.size()) + 1));
    for (int c = 0; c < 4; ++c) {
        grid.Column(c).Header = FHeaders[c];
        grid.SetCells(c, 0, FHeaders[c]);
    }
    // Row 1's style is reset after clearing so that the blank placeholder row does not keep a band
    // colour from an earlier fill.
    grid.ClearNormalCells();
    for (int c = 0; c < 4; ++c)
        grid.ResetCellStyle(c, 1);
    for (size_t i = 0; i < FRows.size(); ++i) {
        const TRankResultRow& r = FRows[i];
        const int row = static_cast<int>(i) + 1;
        // Each row's team pointer is stored as column 0's object. Only the HTML-escaped name cell
        // gets the team colour.
        grid.SetObjects(0, row, r.Team);
        grid.SetCells(0, row, std::to_string(r.Rank));
        grid.SetCells(1, row, kpl::TextToHTML(r.Name));
        grid.SetCells(2, row, r.Criteria);
        grid.SetCells(3, row, r.Points);
        for (int c = 0; c < 4; ++c)
            grid.SetCellColor(c, row, r.Band);
        grid.SetFontColor(1, row, r.NameColor);
    }
}

// Only space characters are removed, and an empty title gives an empty name.
std::string TRankResultsModel::DefaultFileName() const
{
    std::string s;
    for (char ch : FTitle)
        if (ch != ' ')
            s += ch;
    return s;
}

std::vector<std::string> TRankResultsModel::TextReport() const
{
    // Every column as wide as its widest value, never narrower than its usual width.
    int widths[4] = {3, 20, 12, 6};
    // Widths are measured on trimmed text, so the two trailing blanks of Points do not count:
    // "12.50  " measures 5, and the column stays at its minimum of 6.
    auto widen = [&](int c, const std::string& text) {
        widths[c] = std::max(widths[c], static_cast<int>(kpl::Trim(text).size()));
    };
    for (int c = 0; c < 4; ++c)
        widen(c, FHeaders[c]);
    for (const TRankResultRow& r : FRows) {
        widen(0, std::to_string(r.Rank));
        widen(1, r.Name);
        widen(2, r.Criteria);
        widen(3, r.Points);
    }
    auto line = [&](const std::string& c0, const std::string& c1, const std::string& c2,
                    const std::string& c3) {
        // Rank and Points are right-aligned, Name is left-aligned and Criteria is centred, with
        // one blank between columns.
        return kpl::ChopStringRight(widths[0], c0) + " " + kpl::ChopString(widths[1], c1, true) +
               " " + kpl::CenterOnChar(widths[2], c2) + " " + kpl::ChopStringRight(widths[3], c3);
    };
    std::vector<std::string> lines{FTitle, ""};
    lines.push_back(line(FHeaders[0], FHeaders[1], FHeaders[2], FHeaders[3]));
    // Each column gets a run of hyphens plus a blank, and the last blank is trimmed. At the
    // minimum widths the rule is 3+1+20+1+12+1+6 = 44 characters.
    std::string hyphens;
    for (int w : widths)
        hyphens += std::string(static_cast<size_t>(w), '-') + " ";
    lines.push_back(kpl::Trim(hyphens));
    for (const TRankResultRow& r : FRows)
        lines.push_back(line(std::to_string(r.Rank), r.Name, r.Criteria, r.Points));
    return lines;
}

std::vector<std::string> TRankResultsModel::CsvReport() const
{
    TGridData grid;
    FillGrid(grid);
    std::vector<std::string> lines;
    GridToCSV(grid, lines);
    return lines;
}

std::vector<std::string> TRankResultsModel::HtmlReport() const
{
    std::vector<std::string> l{"<table cellspacing=\"2\" cellpadding=\"2\" border=\"1\">",
                               "<tr>",
                               "<th colspan=\"4\" align=\"center\">",
                               "  " + kpl::TextToHTML(FTitle),
                               "</th>",
                               "</tr>",
                               "<tr>"};
    for (int c = 0; c < 4; ++c) {
        l.push_back(c == 1 ? "<th>" : "<th align=\"center\">");
        l.push_back("  " + kpl::TextToHTML(FHeaders[c]));
        l.push_back("</th>");
    }
    l.push_back("</tr>");
    // A null row writes four empty cells. This happens once when there are no rows, so the table
    // still has a body row, as the grid does.
    auto dataRow = [&](const TRankResultRow* r) {
        l.push_back("<tr>");
        l.push_back("<td align=\"center\">");
        l.push_back("  " + (r != nullptr ? std::to_string(r->Rank) : std::string()));
        l.push_back("</td>");
        l.push_back("<td>");
        if (r != nullptr)
            l.push_back("  <font color=\"" + ColorToHtmlHex(r->NameColor) + "\">" +
                        kpl::TextToHTML(r->Name) + "</font>");
        else
            l.push_back("  ");
        l.push_back("</td>");
        l.push_back("<td align=\"center\">");
        l.push_back("  " + (r != nullptr ? kpl::TextToHTML(r->Criteria) : std::string()));
        l.push_back("</td>");
        l.push_back("<td align=\"center\">");
        // Points are trimmed here, dropping the padding meant for fixed-width views.
        l.push_back("  " + (r != nullptr ? kpl::TextToHTML(kpl::Trim(r->Points)) : std::string()));
        l.push_back("</td>");
        l.push_back("</tr>");
    };
    if (FRows.empty())
        dataRow(nullptr);
    for (const TRankResultRow& r : FRows)
        dataRow(&r);
    l.push_back("</table>");
    // A whole document round the table, one line apart from the next as the table's lines are.
    std::string table;
    // The table's lines are joined with newlines and wrapped into a page by HtmlDocument. The page
    // is then split on each newline, so the report remains one string per line.
    for (const std::string& line : l)
        table += line + '\n';
    const std::string html = kpl::HtmlDocument(FTitle, table);
    std::vector<std::string> doc;
    for (std::size_t start = 0, nl; (nl = html.find('\n', start)) != std::string::npos;
         start = nl + 1)
        doc.push_back(html.substr(start, nl - start));
    return doc;
}

std::vector<std::string> TRankResultsModel::Report(TReportType type) const
{
    switch (type) {
    case rtText:
        return TextReport();
    case rtCSV:
        return CsvReport();
    case rtHTML:
        return HtmlReport();
    default:
        return {};
    }
}

} // namespace zlv
