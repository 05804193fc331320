/*
 * Tests the games grid model, which lays a list of games out as pairs of grid rows, and the report
 * helper that puts dashed lines between games. The fixture builds a small season with
 * SeasonBuilder, turns on every game-listing column and builds the grid's columns before any Load,
 * so ColumnWithTag can turn a column tag into a grid column. Each test then loads some of the
 * fixture's games into M and reads back cell text, fonts, colours, borders, fixed widths and which
 * cells open score entry. The season's reference date and the hooks' clock are both set to 12
 * November 2012, so which games count as past, today or future is fixed.
 */
#include "pages/games/GameGridModel.h"

#include "kpl/core/kplDate.h"
#include "season/Game.h"
#include "season/Season.h"
#include "season/TV.h"
#include "shell/views/ColDef.h"
#include "shell/views/GridData.h"
#include "support/RecordingHooks.h"
#include "support/SeasonBuilder.h"

#include <gtest/gtest.h>

using namespace zlv;

namespace {

// Four games around the reference date Monday 12 November 2012, every column shown.
class GameGridFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The columns are defined, all marked used and the used list built before
        // BuildGridColumns, so that every tag the tests ask for has a grid column.
        DefineColumnsForGameListing(Cols);
        for (TColDef* d : Cols.Items())
            d->SetIsUsed(true);
        Cols.BuildUsedList();
        Cols.BuildGridColumns(Grid);
        TConference* big = B.conference("Big", 11);
        A = B.team("Alpha", big);
        Bt = B.team("Beta", big);
        TTV* tv = B->TVList.GetNewTVInfo();
        tv->SetName("ESPN");
        // The team given first is the visitor: Played puts Alpha on row 1 and Beta on row 2 once
        // loaded. Scores of -1, -1 mean no scores.
        Played = B.game(A, Bt, 2012, 11, 10, 21, 14);          // Saturday, scored
        Thursday = B.game(Bt, A, 2012, 11, 8);                 // needs scores
        Future = B.game(A, Bt, 2012, 11, 17, -1, -1, gtBowl);  // future bowl, no title
        Canceled = B.game(Bt, A, 2012, 11, 12);                // canceled
        NoOne = B.game(A, B->GetNullOpponent(), 2012, 11, 12); // against no one
        // Game times are fractions of a day: 19.5 / 24 is 7:30 pm, which row 4 shows as "7:30p".
        Thursday->SetTime(19.5 / 24);
        Thursday->SetTV(tv);
        Canceled->SetGameState(gsCanceled);
        B.season().RestoreRefDate(kpl::EncodeDate(2012, 11, 12));
        // The clock is noon of the reference day (+0.5 of a day), so games on or before that day
        // count as past.
        Hooks->SetNow(kpl::EncodeDate(2012, 11, 12) + 0.5);
    }

    // Row 0 is the header row, so a game's rows start at 1 and HasGameAtRow(0) fails.
    int Col(int id) const { return Grid.ColumnWithTag(id); }
    const std::string& Cell(int id, int row) const { return Grid.Cells(Col(id), row); }

    test::TScopedRecordingHooks Hooks;
    test::SeasonBuilder B;
    TColDefList Cols;
    TGridData Grid;
    TGameGridModel M{Grid, Cols};
    TTeam* A = nullptr;
    TTeam* Bt = nullptr;
    TGame* Played = nullptr;
    TGame* Thursday = nullptr;
    TGame* Future = nullptr;
    TGame* Canceled = nullptr;
    TGame* NoOne = nullptr;
};

TEST_F(GameGridFixture, TwoRowsPerGameVisitorFirst)
{
    M.Load({Played, Thursday, Future, Canceled});
    // One header row plus two rows per game: 1 + 4 * 2 = 9.
    ASSERT_EQ(Grid.RowCount(), 9);
    EXPECT_EQ(M.CountText(), "4 games");
    struct Row
    {
        int row;
        std::string date, time, tv, team, score, winRight, winLeft;
    };
    const Row rows[] = {
        {1, "", "", "", "Alpha", "21 ", ">", "<"},
        {2, "Nov 10", "", "", "Beta", "14 ", "", ""},
        {3, "Thu", "", "", "Beta", "? ", "", ""},
        {4, "Nov 8", "7:30p", "ESPN", "Alpha", "? ", "", ""},
        {5, "Bowl?", "", "", "Alpha", " ", "", ""},
        {6, "Nov 17", "", "", "Beta", " ", "", ""},
        {7, "Mon", "", "", "Beta", "CAN ", "", ""},
        {8, "Nov 12", "", "", "Alpha", "CAN ", "", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(Cell(gcDate, r.row), r.date);
        EXPECT_EQ(Cell(gcTime, r.row), r.time);
        EXPECT_EQ(Cell(gcTV, r.row), r.tv);
        EXPECT_EQ(Cell(gcTeam, r.row), r.team);
        EXPECT_EQ(Cell(gcScore, r.row), r.score);
        EXPECT_EQ(Cell(gcWinnerRight, r.row), r.winRight);
        EXPECT_EQ(Cell(gcWinnerLeft, r.row), r.winLeft);
    }
    TGame* g = nullptr;
    TTeam* t = nullptr;
    // Row 4 is the home row of the second loaded game, Thursday, whose home team is Alpha.
    EXPECT_TRUE(M.HasGameAtRow(4, g));
    EXPECT_EQ(g, Thursday);
    EXPECT_TRUE(M.HasTeamAtRow(4, t));
    EXPECT_EQ(t, A);
    EXPECT_FALSE(M.HasGameAtRow(0, g));
    // A game's row is its visitor row: Future is the third game, so 2 * 2 + 1 = 5.
    EXPECT_EQ(M.RowOfGame(Future), 5);
    // The canceled game's home row (row 8) has its date struck out. The checks that follow cover
    // the future bowl's visitor row (row 5), which shows "Bowl?".
    EXPECT_EQ(Grid.FontStyle(Col(gcDate), 8) & fsStrikeOut, fsStrikeOut);
    EXPECT_EQ(Grid.FontStyle(Col(gcDate), 5), fsBold | fsItalic);
    EXPECT_EQ(Grid.FontColor(Col(gcDate), 5), 0xFF0000u);
    EXPECT_EQ(Grid.FontColor(Col(gcScore), 7), rgbGray);
    TGridFont f;
    M.CellFont(Col(gcScore), 7, f);
    EXPECT_EQ(f.Name, "Arial");
    EXPECT_EQ(f.Size, 8);
}

TEST_F(GameGridFixture, RowColoursAndBorders)
{
    M.Load({Played, Thursday, Future});
    const int c = Col(gcTeam);
    // Rows 1 and 2 (Played) share a brush. Row 3 (Thursday) has another, and row 5 (Future) has
    // the same brush as Played.
    EXPECT_EQ(Grid.Look(c, 1, {}).Brush, 0xFAFAFFu);
    EXPECT_EQ(Grid.Look(c, 2, {}).Brush, 0xFAFAFFu);
    EXPECT_EQ(Grid.Look(c, 3, {}).Brush, 0xE0EEE0u);
    EXPECT_EQ(Grid.Look(c, 5, {}).Brush, 0xFAFAFFu);
    // With ScoreSort set, the game that needs scores (Thursday, rows 3 and 4) takes
    // NeedsScoresColor after a fresh Load. The other games keep their brush.
    M.ScoreSort = 1;
    M.Load({Played, Thursday, Future});
    EXPECT_EQ(Grid.Look(c, 3, {}).Brush, NeedsScoresColor);
    EXPECT_EQ(Grid.Look(c, 1, {}).Brush, 0xFAFAFFu);

    // Only the home row of a game has a bottom border, which closes each pair. Row 3 of the last
    // column has a right border.
    EXPECT_EQ(M.CellBorders(0, 1), 0);
    EXPECT_EQ(M.CellBorders(0, 2), cbBottom);
    EXPECT_EQ(M.CellBorders(Grid.ColCount() - 1, 3), cbRight);
    // The visitor row aligns to the bottom and the home row to the top, so the two rows of a game
    // read as one block.
    EXPECT_EQ(M.RowAlignment(1), TVAlignment::vtaBottom);
    EXPECT_EQ(M.RowAlignment(2), TVAlignment::vtaTop);
}

TEST_F(GameGridFixture, WinnerColumnsOnlyForAListWithResults)
{
    struct Case
    {
        std::vector<TGame*> games;
        bool images;
        int winner;
        int picture;
    };
    // Winner columns are 15 wide for a list holding a played or past game and 0 for a lone future
    // game or an empty list. The team picture column is 25 only when images are on. gcTeam has no
    // fixed width (-1).
    const Case cases[] = {
        {{Future}, false, 0, 0},
        {{Played, Future}, false, 15, 0},
        {{Thursday}, true, 15, 25},
        {{}, false, 0, 0},
    };
    for (const Case& c : cases) {
        M.UseImages = c.images;
        M.Load(c.games);
        EXPECT_EQ(M.FixedWidth(Col(gcWinnerRight)), c.winner);
        EXPECT_EQ(M.FixedWidth(Col(gcWinnerLeft)), c.winner);
        EXPECT_EQ(M.FixedWidth(Col(gcTeamGraphic)), c.picture);
        EXPECT_EQ(M.FixedWidth(Col(gcTeam)), -1);
    }
    EXPECT_EQ(M.CountText(), "0 games");
    // An empty list still leaves two rows, and the count reads "0 games".
    EXPECT_EQ(Grid.RowCount(), 2);
    M.UseImages = true;
    M.Load({Played});
    // With images on, the winner mark is drawn as a picture instead of text, and only on the
    // winning team's row.
    EXPECT_EQ(Cell(gcWinnerRight, 1), "");
    EXPECT_TRUE(M.WinnerPicture(Col(gcWinnerRight), 1));
    EXPECT_FALSE(M.WinnerPicture(Col(gcWinnerRight), 2));
}

TEST_F(GameGridFixture, ScoreEntryOpensOnlyForGamesThatCanHaveScores)
{
    M.Load({Played, Thursday, Future, Canceled, NoOne});
    struct Case
    {
        int row;
        bool force;
        bool opens;
    };
    // A scored game opens score entry only when forced. A past game without scores opens it
    // unforced on either row. A game after the reference date, a canceled game and a game against
    // no one never open it, even when forced.
    const Case cases[] = {
        {1, false, false}, {2, true, true},  // scored: only forced
        {3, false, true},  {4, false, true}, // needs scores
        {5, true, false},                    // after the reference date
        {7, true, false},                    // canceled
        {9, true, false},                    // against no one
    };
    const int sc = Col(gcScore);
    for (const Case& c : cases) {
        TGame* g = nullptr;
        EXPECT_EQ(M.OpensScoreEntry(sc, c.row, g, c.force), c.opens) << c.row;
    }
    TGame* g = nullptr;
    // Only the score column opens score entry.
    EXPECT_FALSE(M.OpensScoreEntry(Col(gcTeam), 3, g, true));
    // General editing is not limited like score entry: the row of the game against no one can
    // still be edited.
    EXPECT_TRUE(M.CanEditGame(sc, 9, g, false));
}

} // namespace

namespace {

TEST(GameReport, DashedLineBeforeEveryGameButTheFirst)
{
    // Header, dashes, then two lines per game.
    std::vector<std::string> lines = {"H", "--", "v1", "h1", "v2", "h2", "v3", "h3"};
    // With the flag set, a "--" line goes before every game after the first. Each game is two
    // lines after the header and its dashes, so 8 lines become 10. With the flag off the lines are
    // left as they are, and a single game gains nothing.
    GameReportFinished(lines, true);
    EXPECT_EQ(lines, (std::vector<std::string>{"H", "--", "v1", "h1", "--", "v2", "h2", "--", "v3",
                                               "h3"}));
    std::vector<std::string> csv = {"H", "--", "v1", "h1", "v2", "h2"};
    GameReportFinished(csv, false);
    EXPECT_EQ(csv.size(), 6u);
    std::vector<std::string> one = {"H", "--", "v1", "h1"};
    GameReportFinished(one, true);
    EXPECT_EQ(one.size(), 4u);
}

} // namespace
