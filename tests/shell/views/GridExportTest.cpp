/*
 * Checks that a grid exports as aligned plain text and as CSV. TSmallGrid fills a grid whose
 * columns come from a definition list, and both exports read that grid; the text export also takes
 * the definitions for each column's alignment. Fixed rows become a header line followed by a dash
 * line. Mini-HTML is stripped from cells, and columns empty in every data row drop out of both
 * outputs.
 */
#include "shell/views/GridExport.h"
#include "shell/views/ColDef.h"
#include "shell/views/GridData.h"
#include "support/RecordingHooks.h"

#include <gtest/gtest.h>

using namespace zlv;

namespace {

// Three definitions: a left name, a centred W-L on "-", a right number.
struct TSmallGrid
{
    TColDefList Defs;
    TGridData Grid;

    // rows[r][c] goes to column c, row r; a fixedRows of 0 makes every row a data row.
    TSmallGrid(const std::vector<std::vector<std::string>>& rows, int fixedRows = 1)
    {
        auto* name = Defs.AddColDefn();
        name->SetHeader("Team");
        auto* wl = Defs.AddColDefn();
        wl->SetHeader("W-L");
        wl->SetAlignment(TAlignment::taCenter);
        wl->SetCenterChr('-');
        auto* pts = Defs.AddColDefn();
        pts->SetHeader("Pts");
        pts->SetAlignment(TAlignment::taRightJustify);
        for (auto* d : {name, wl, pts})
            d->SetIsUsed(true);
        // The grid columns are built from the used list, so that list is built first, after the
        // SetIsUsed calls.
        Defs.BuildUsedList();
        Defs.BuildGridColumns(Grid);
        Grid.SetFixedRows(fixedRows);
        Grid.SetRowCount(static_cast<int>(rows.size()));
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < rows[r].size(); ++c)
                Grid.SetCells(static_cast<int>(c), static_cast<int>(r), rows[r][c]);
    }
    std::vector<std::string> Text()
    {
        std::vector<std::string> out;
        GridToText(Grid, Defs, out);
        return out;
    }
    std::vector<std::string> Csv()
    {
        std::vector<std::string> out;
        GridToCSV(Grid, out);
        return out;
    }
};

} // namespace

TEST(GridExport, TextAlignsColumnsAndRecordsOnTheirMinus)
{
    TSmallGrid g({{"Team", "W-L", "Pts"},
                  {"<B>Ohio</B><BR>State", "12-0", "9"},
                  {"Navy", "7-5", "120"},
                  {"A&amp;M", "", ""}});
    // Each column is its widest value plus two spaces, so "Ohio State" sets Team to 10. W-L pads
    // the left of the minus to 2 ("12"), turning "7-5" into " 7-5". Pts right-justifies "9" under
    // "120".
    EXPECT_EQ(g.Text(), (std::vector<std::string>{
                            "Team         W-L  Pts  ",
                            "----------  ----  ---  ",
                            "Ohio State  12-0    9  ",
                            "Navy         7-5  120  ",
                            "A&M                    ",
                        }));
}

TEST(GridExport, CsvQuotesEveryValueAndDoublesInnerQuotes)
{
    TSmallGrid g({{"Team", "W-L", "Pts"}, {"The \"U\"", "1-0", "7"}});
    EXPECT_EQ(g.Csv(), (std::vector<std::string>{"\"Team\",\"W-L\",\"Pts\"",
                                                 "\"The \"\"U\"\"\",\"1-0\",\"7\""}));
}

TEST(GridExport, ColumnsWithoutDataDisappear)
{
    TSmallGrid g({{"Team", "W-L", "Pts"}, {"Navy", "", "3"}});
    EXPECT_EQ(g.Text(), (std::vector<std::string>{"Team  Pts  ", "----  ---  ", "Navy    3  "}));
    EXPECT_EQ(g.Csv(), (std::vector<std::string>{"\"Team\",\"Pts\"", "\"Navy\",\"3\""}));
    // With no data at all every column goes, leaving three empty text lines (header, dashes, row)
    // and two empty CSV lines.
    TSmallGrid empty({{"Team", "W-L", "Pts"}, {"", "", ""}});
    EXPECT_EQ(empty.Text(), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(empty.Csv(), (std::vector<std::string>{"", ""}));
}

TEST(GridExport, NoFixedRowNoSeparator)
{
    TSmallGrid g({{"Navy", "1-0", "3"}}, 0);
    EXPECT_EQ(g.Text(), (std::vector<std::string>{"Navy  1-0  3  "}));
}

TEST(GridExport, OffCentreRecordsWidenTheColumnInsteadOfCutting)
{
    // Both sides of the minus are at most 3 wide ("100"), so W-L takes 7 characters and "1-100"
    // gets two leading spaces.
    TSmallGrid g({{"T", "W-L", "P"}, {"a", "1-100", "1"}, {"b", "100-1", "1"}});
    const auto lines = g.Text();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2], "a    1-100  1  ");
    EXPECT_EQ(lines[3], "b  100-1    1  ");
}

TEST(GridExport, ValuesLongerThanTheFittingLimitAreNotCut)
{
    const std::string longText(300, 'x');
    TSmallGrid g({{"Team", "W-L", "Pts"}, {longText, "1-0", "2"}, {"a", "10-10", "3"}});
    const auto lines = g.Text();
    ASSERT_EQ(lines.size(), 4u);
    // "10-10" has 2 characters on each side of the minus, so "1-0" is padded to " 1-0 " in a
    // 5-wide column; the 300-character name sets the Team width.
    EXPECT_EQ(lines[2], longText + "  " + " 1-0 " + "  " + "  2  ");
    EXPECT_EQ(lines[3], "a" + std::string(299, ' ') + "  " + "10-10" + "  " + "  3  ");
}
