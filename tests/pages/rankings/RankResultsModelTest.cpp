/*
 * Tests the model that turns a ranked list into display rows, a grid and text, HTML and CSV
 * reports. The fixture fills a TRankedList by hand with the season's teams and a rank, points and
 * criteria text for each. Once `Assign` receives the list, `Rows`, `FillGrid` and the report
 * methods read from it. Tests check the colour bands of tied ranks, the third column heading, text
 * column widths, HTML escaping and CSV quoting.
 */
#include "pages/rankings/RankResultsModel.h"

#include "season/Poll.h"
#include "season/Team.h"
#include "support/RankPageFixture.h"

#include <vector>

using namespace zlv;

namespace {

class RankResults : public test::RankPageFixture
{
protected:
    // Built with a null argument and filled only through Fill, never by a ranking run.
    TRankedList list{nullptr};

    // Entries (team index, rank, points, criteria) of the season's teams.
    void Fill(const std::vector<std::tuple<int, int, double, std::string>>& entries)
    {
        // Each tuple is a team index, rank, points and criteria; AddNew takes the first three, and
        // the criteria string is set on the returned entry.
        for (const auto& [t, rank, points, criteria] : entries) {
            TRankedTeam* rt = list.AddNew(rr->Teams()[static_cast<size_t>(t)], rank, points);
            rt->Criteria = criteria;
        }
    }
    std::string Name(int t) const { return rr->Teams()[static_cast<size_t>(t)]->Name(); }
};

TEST_F(RankResults, TiedTeamsShareABand)
{
    MakeSeason(5);
    // The band colour changes only when the rank changes. Rank 1 gets colour 0, the three teams
    // tied at rank 2 share colour 1, and rank 5 returns to colour 0.
    Fill({{0, 1, 100, "1"}, {1, 2, 80, "2"}, {2, 2, 80, "2"}, {3, 2, 80, "2"}, {4, 5, 10, "5"}});
    TRankResultsModel model;
    model.Assign(&list);
    std::vector<kpl::TColor> bands;
    for (const TRankResultRow& r : model.Rows())
        bands.push_back(r.Band);
    EXPECT_EQ(bands, (std::vector<kpl::TColor>{RowBgColors[0], RowBgColors[1], RowBgColors[1],
                                               RowBgColors[1], RowBgColors[0]}));
    // Points are shown with two decimals followed by two spaces.
    EXPECT_EQ(model.Rows()[1].Points, "80.00  ");
    TGridData grid;
    model.FillGrid(grid);
    // One header row plus five teams gives 6 rows. Cells and Objects take (column, row), so (1, 0)
    // is the "Name" heading and (0, 3) is a rank of "2".
    EXPECT_EQ(grid.RowCount(), 6);
    EXPECT_EQ(grid.Cells(1, 0), "Name");
    EXPECT_EQ(grid.Cells(0, 3), "2");
    EXPECT_EQ(grid.Objects(0, 5), model.Rows()[4].Team);
}

TEST_F(RankResults, CombinedPanelHeadsAvgRnk)
{
    // Passing true to the constructor renames the third column from "Criteria" to "Avg Rnk".
    EXPECT_EQ(TRankResultsModel(true).Headers()[2], "Avg Rnk");
    EXPECT_EQ(TRankResultsModel(false).Headers()[2], "Criteria");
}

TEST_F(RankResults, EmptyRankingReports)
{
    TRankResultsModel model(true);
    model.SetTitle("Football Zolvane Ranking");
    // Assigning null gives a title, a blank line, the headings and the dashes, with no team lines.
    model.Assign(nullptr);
    // The default file name is the title with its spaces removed.
    EXPECT_EQ(model.DefaultFileName(), "FootballZolvaneRanking");
    EXPECT_EQ(model.TextReport(),
              (std::vector<std::string>{"Football Zolvane Ranking", "",
                                        " Rk Name                    Avg Rnk   Points",
                                        "--- -------------------- ------------ ------"}));
    const std::vector<std::string> html = model.HtmlReport();
    // Even with no teams, the HTML keeps one empty table row, and the grid keeps its header plus
    // one row.
    EXPECT_EQ(std::count(html.begin(), html.end(), "<tr>"), 3); // title, header, one empty row
    EXPECT_EQ(html.front(), "<!DOCTYPE html>");
    EXPECT_NE(std::find(html.begin(), html.end(), "</table>"), html.end());
    EXPECT_EQ(html.back(), "</html>");
    TGridData grid;
    model.FillGrid(grid);
    EXPECT_EQ(grid.RowCount(), 2);
}

TEST_F(RankResults, TextReportWidensToTheLongestValue)
{
    MakeSeason(2);
    rr->Teams()[0]->SetName("Southeastern Louisiana U"); // 24 characters
    // The name becomes 25 characters long, one more than the default width shown in the empty
    // report.
    rr->Teams()[0]->SetName(rr->Teams()[0]->Name() + "X");
    Fill({{0, 1, 100, "12.500"}, {1, 2, 7.5, "123456789.12345"}});
    TRankResultsModel model;
    model.SetTitle("Win %");
    model.Assign(&list);
    const std::vector<std::string> lines = model.TextReport();
    ASSERT_EQ(lines.size(), 6U);
    // The name column widens to 25 and the criteria column to 15, the length of "123456789.12345".
    // Rank is right-aligned in 3 characters and points in 6.
    EXPECT_EQ(lines[2], " Rk Name                          Criteria    Points");
    EXPECT_EQ(lines[3], "--- ------------------------- --------------- ------");
    EXPECT_EQ(lines[4], "  1 Southeastern Louisiana UX      12.500     100.00");
    EXPECT_EQ(lines[5], "  2 T1                        123456789.12345   7.50");
}

// Ampersands, quotes and angle brackets are escaped in the title, the team name and the criteria,
// and the headings carry no bold tags.
TEST_F(RankResults, HtmlReportIsValidAndEscaped)
{
    MakeSeason(1);
    rr->Teams()[0]->SetName("A&M \"Aggies\"");
    Fill({{0, 1, 100, "<1>"}});
    TRankResultsModel model;
    model.SetTitle("Q&A");
    model.Assign(&list);
    const std::vector<std::string> html = model.HtmlReport();
    const std::string all = [&] {
        std::string s;
        for (const auto& l : html)
            s += l + "\n";
        return s;
    }();
    EXPECT_NE(all.find("  Q&amp;A\n"), std::string::npos) << all;
    EXPECT_NE(all.find("<th>\n  Name\n</th>"), std::string::npos) << all;
    EXPECT_NE(all.find("<th align=\"center\">\n  Rk\n</th>"), std::string::npos) << all;
    EXPECT_NE(all.find(">A&amp;M &quot;Aggies&quot;</font>"), std::string::npos) << all;
    EXPECT_NE(all.find("  &lt;1&gt;\n"), std::string::npos) << all;
    EXPECT_EQ(all.find("<b>"), std::string::npos);
}

TEST_F(RankResults, CsvReportQuotesEveryCell)
{
    MakeSeason(1);
    Fill({{0, 1, 100, "1.000"}});
    TRankResultsModel model;
    model.Assign(&list);
    // Every cell, headings included, is wrapped in double quotes and separated by commas.
    EXPECT_EQ(model.CsvReport(),
              (std::vector<std::string>{"\"Rk\",\"Name\",\"Criteria\",\"Points\"",
                                        "\"1\",\"T0\",\"1.000\",\"100.00\""}));
    // Asking for the XML report type gives an empty list of lines.
    EXPECT_EQ(model.Report(rtXML), std::vector<std::string>{});
}

} // namespace
