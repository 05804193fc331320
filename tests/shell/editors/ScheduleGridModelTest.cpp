/*
 * Tests the team schedule grid model against one fixed season. It checks one row per game or open
 * week between a header row and a totals footer, score cells and their styles, opponent pictures,
 * which cells open score entry, and how a new score rewrites the record columns of later rows. The
 * fixture builds every schedule column into the grid once. Each test then calls Load for a team
 * and reads cells by column tag through Col and Cell, so a team must be loaded before any row is
 * read. Row 0 is the header, so game rows start at 1.
 */
#include "shell/editors/ScheduleGridModel.h"

#include "kpl/core/kplDate.h"
#include "kpl/core/kplLib.h"
#include "season/Conference.h"
#include "season/Game.h"
#include "season/Season.h"
#include "shell/views/ColDef.h"
#include "shell/views/GridData.h"
#include "support/RecordingHooks.h"
#include "support/SeasonBuilder.h"

#include <gtest/gtest.h>

using namespace zlv;

namespace {

// A 2012 season around team "Alpha": a lower-level home opponent, an open week, a Thursday
// division game, a future game recorded 1-0 and a Thursday bowl; "Idle" has no games.
class ScheduleFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every definition is marked used before the used list is built, and the grid columns come
        // from that list, so each tag the tests look up through Col has a column.
        DefineColumnsForTeamSchedules(Cols);
        for (TColDef* d : Cols.Items())
            d->SetIsUsed(true);
        Cols.BuildUsedList();
        Cols.BuildGridColumns(Grid);
        TConference* big = B.conference("Big", 11, false, {"East", "West"});
        Alpha = B.team("Alpha", big, 0);
        Beta = B.team("Beta", big, 0);
        Gamma = B.team("Gamma", big, 1);
        Lowly = B.team("Lowly", B.conference("Small", 12));
        Idle = B.team("Idle", big, 1);
        // The first team visits and the second is home, with scores in the same order: Alpha beats
        // Lowly 35-7 at home, wins 21-14 at Beta and beats Gamma 1-0 at home. The bowl gets -1 for
        // both scores and adds nothing to the footer totals.
        Opener = B.game(Lowly, Alpha, 2012, 9, 1, 7, 35);
        Thursday = B.game(Alpha, Beta, 2012, 9, 13, 21, 14);
        Future = B.game(Gamma, Alpha, 2012, 9, 22, 0, 1);
        Bowl = B.game(Alpha, Gamma, 2012, 12, 27, -1, -1, gtBowl);
        B.game(B.team("Delta", big, 1), Beta, 2012, 9, 8, 3, 28); // counts for the SoS
        Bowl->SetIsNeutralSite(true);
        Bowl->SetTitle("Fun Bowl");
        // The reference date of Sep 17 falls after the Thursday game of Sep 13 and before the 1-0
        // game of Sep 22. That places row 3 in the shaded current week and leaves row 4's week not
        // yet begun.
        B.season().RestoreRefDate(kpl::EncodeDate(2012, 9, 17));
    }

    // Looks columns up by tag, so the tests hold whatever order the used columns take in the grid.
    int Col(int id) const { return Grid.ColumnWithTag(id); }
    const std::string& Cell(int id, int row) const { return Grid.Cells(Col(id), row); }

    test::TScopedRecordingHooks Hooks;
    test::SeasonBuilder B;
    TColDefList Cols;
    TGridData Grid;
    // Members are initialised in declaration order, so Grid and Cols already exist when the model
    // is built over them.
    TScheduleGridModel M{Grid, Cols};
    TTeam* Alpha = nullptr;
    TTeam* Beta = nullptr;
    TTeam* Gamma = nullptr;
    TTeam* Lowly = nullptr;
    TTeam* Idle = nullptr;
    TGame* Opener = nullptr;
    TGame* Thursday = nullptr;
    TGame* Future = nullptr;
    TGame* Bowl = nullptr;
};

} // namespace

TEST_F(ScheduleFixture, RowsForGamesAndOpenWeeksThenTheFooter)
{
    M.Load(Alpha);
    // The five middle rows are four games plus the open week of Sep 8.
    ASSERT_EQ(Grid.RowCount(), 7); // header, five rows, footer
    struct TRow
    {
        TGame* Game;
        const char* Date;
    } rows[] = {{Opener, "Sep 1"},
                {nullptr, "Sep 8"},
                {Thursday, "Sep 13 (Th)"},
                {Future, "Sep 22"},
                {Bowl, "Dec 27"}}; // a Thursday bowl has no day name
    // rows[r - 1] lines up with grid row r because row 0 is the header; on the open week
    // HasGameAtRow returns false and g is expected to stay null.
    for (int r = 1; r <= 5; ++r) {
        TGame* g = nullptr;
        EXPECT_EQ(M.HasGameAtRow(r, g), rows[r - 1].Game != nullptr) << r;
        EXPECT_EQ(g, rows[r - 1].Game) << r;
        EXPECT_EQ(Cell(scDate, r), rows[r - 1].Date) << r;
    }
    EXPECT_EQ(Grid.Cells(Col(scUs), 0), "Alpha");
    EXPECT_EQ(Cell(scOpponent, 2), "open");
    EXPECT_EQ(Grid.FontColor(Col(scDate), 2), rgbGray);
    // Only an open row yields a date; a game row gives -1.
    EXPECT_EQ(M.DateOfOpenRow(2), kpl::EncodeDate(2012, 9, 8));
    EXPECT_EQ(M.DateOfOpenRow(1), -1);
    EXPECT_EQ(Cell(scOpponent, 1), "Lowly*"); // a lower-level opponent, in plain text
    EXPECT_EQ(Grid.FontColor(Col(scOpponent), 1), rgbMaroon);
    EXPECT_EQ(Cell(scOpponent, 3), "at Beta");
    EXPECT_EQ(Cell(scType, 5), "Fun Bowl");
    EXPECT_EQ(Cell(scType, 1), "");

    // Scores and their styles: a win bold.
    EXPECT_EQ(Cell(scUs, 1), "35");
    EXPECT_EQ(Cell(scOpp, 1), "7");
    EXPECT_TRUE(Grid.FontStyle(Col(scUs), 1) & fsBold);
    // By row 3 the record holds two wins, the opener and the Thursday game.
    EXPECT_EQ(Cell(scWL, 3), "2-0");
    EXPECT_FALSE(Cell(scCWL, 3).empty());
    EXPECT_EQ(Cell(scCWL, 1), ""); // not a conference game
    // The week of the 1-0 game has not begun: no records, SoS or own rank.
    EXPECT_EQ(Cell(scUs, 4), "1");
    for (int id : {scWL, scSosOwl, scSosOOwl, scSos, scZLVRank, scCWL, scOWLG})
        EXPECT_EQ(Cell(id, 4), "") << id;
    EXPECT_FALSE(Cell(scSosOwl, 3).empty());
    EXPECT_FALSE(Cell(scSos, 3).empty());
    // The reference date's game week is shaded.
    EXPECT_EQ(Grid.Look(Col(scNote), 3, {}).Brush, 0xFFF8F0u);
    EXPECT_EQ(Grid.Look(Col(scOConf), 3, {}).Brush, 0xE0E7E0u);
    EXPECT_EQ(Grid.Look(Col(scNote), 1, {}).Brush, rgbWhite);

    // Footer: number of games, points, record.
    EXPECT_EQ(Cell(scOpponent, 6), "4 games");
    EXPECT_EQ(Cell(scUs, 6), "57"); // the 1-0 result counts whatever its date
    // The opponents' 21 is 7 + 14 + 0, while 57 is 35 + 21 + 1; the record stays 2-0 because the
    // week of the 1-0 game has not begun.
    EXPECT_EQ(Cell(scOpp, 6), "21");
    // The record cell may carry padding, so it is trimmed before the comparison.
    EXPECT_EQ(kpl::Trim(Cell(scWL, 6)), "2-0");
    EXPECT_TRUE(Grid.FontStyle(Col(scDate), 6) & fsBold);
    EXPECT_EQ(Grid.Look(Col(scDate), 6, {}).Brush, Grid.FixedColor);
}

// Hiding open dates drops the Sep 8 row, leaving header, four games and footer, so the Thursday
// game moves up to row 2 and loses its day suffix.
TEST_F(ScheduleFixture, HiddenOpenDatesAndDayNamesOff)
{
    M.HideOpenDates = true;
    M.ShowDayIfNotPrimaryDay = false;
    M.Load(Alpha);
    ASSERT_EQ(Grid.RowCount(), 6);
    EXPECT_EQ(Cell(scDate, 2), "Sep 13");
}

TEST_F(ScheduleFixture, ATeamWithoutGamesShowsOnlyTheFooter)
{
    M.Load(Idle);
    ASSERT_EQ(Grid.RowCount(), 2);
    EXPECT_EQ(Cell(scOpponent, 1), "0 games");
    for (int id : {scUs, scOpp, scWL, scCWL})
        EXPECT_EQ(Cell(id, 1), "") << id;
    EXPECT_EQ(M.LastGameRow(), -1);
    // With no games, RowAfterRemoval points at row 1, the footer, even for a row beyond the grid.
    EXPECT_EQ(M.RowAfterRemoval(3), 1);
    // Loading null still leaves a header and a footer row, and the model then has no team.
    M.Load(nullptr);
    EXPECT_EQ(Grid.RowCount(), 2);
    EXPECT_EQ(M.Team(), nullptr);
}

TEST_F(ScheduleFixture, PicturesOfTheOpponentCell)
{
    M.UseImages = true;
    M.Load(Alpha);
    using P = std::vector<TGamePicture>;
    EXPECT_EQ(M.OpponentPictures(1), (P{gpLowerLevel}));
    EXPECT_EQ(M.OpponentPictures(2), P{});
    EXPECT_EQ(M.OpponentPictures(3), (P{gpDivision}));   // same division
    EXPECT_EQ(M.OpponentPictures(4), (P{gpConference})); // other division
    EXPECT_EQ(M.OpponentPictures(5), (P{gpBowl}));
    // be starts as beMaybe, so the later check shows that BowlPicture wrote beYes.
    TBowlEligibleType be = beMaybe;
    EXPECT_TRUE(M.BowlPicture(Col(scIsBowlTeam), 4, be));
    EXPECT_EQ(be, beYes);                                  // Gamma plays the bowl
    EXPECT_FALSE(M.BowlPicture(Col(scIsBowlTeam), 5, be)); // nothing on the bowl row
    // Row 3 is the game against Beta, and the bowl-eligible column also reports a picture there.
    EXPECT_TRUE(M.BowlPicture(Col(scBowlEligible), 3, be));
    // With images off, BowlPicture returns false for the same cell that gave a picture above.
    M.UseImages = false;
    EXPECT_FALSE(M.BowlPicture(Col(scIsBowlTeam), 4, be));
}

TEST_F(ScheduleFixture, ScoreEntryRules)
{
    // Given no scores, this Sep 15 game is unscored and falls before the Sep 17 reference date; it
    // has to be added before Load so that it gets a row.
    TGame* later = B.game(Alpha, Gamma, 2012, 9, 15); // unscored, before the reference date
    M.Load(Alpha);
    const int row = M.RowOfGame(later);
    ASSERT_GT(row, 0);
    struct TCase
    {
        int Row;
        int Id;
        bool Force;
        bool Opens;
        bool Visitor;
    } cases[] = {
        {row, scUs, false, true, true}, // Alpha visits: its own score is the visitor's
        {row, scOpp, false, true, false},
        {row, scDate, true, false, false}, // not a score column
        {1, scUs, false, false, false},    // scored: only when forced
        {1, scUs, true, true, false},
        {2, scUs, true, false, false},                 // open date
        {M.RowOfGame(Bowl), scUs, true, false, false}, // after the reference date
    };
    // Each case starts from a fresh entry, and IsVisitor is checked only when the entry opens.
    for (const auto& c : cases) {
        TScoreEntry e;
        EXPECT_EQ(M.ScoreEntryFor(Col(c.Id), c.Row, c.Force, e), c.Opens) << c.Row << " " << c.Id;
        if (c.Opens) {
            EXPECT_EQ(e.IsVisitor, c.Visitor) << c.Row;
        }
    }
    // A postponed game refuses entry even when forced, and so does a game whose home team is
    // NullOpponent; the state goes back to gsOK in between, so the second refusal comes from the
    // opponent alone.
    later->SetGameState(gsPostponed);
    TScoreEntry e;
    EXPECT_FALSE(M.ScoreEntryFor(Col(scUs), row, true, e));
    later->SetGameState(gsOK);
    later->SetHomeTeam(NullOpponent());
    EXPECT_FALSE(M.ScoreEntryFor(Col(scUs), row, true, e));
}

TEST_F(ScheduleFixture, UnscoredGameIsBoldOnlyAfterKickOffPlusThreeAndAHalfHours)
{
    // The score is cleared and the reference date moved to the game day, so only the current time
    // differs between cases.
    const double day = kpl::EncodeDate(2012, 9, 22);
    Future->ClearScores();
    Future->SetTime(kpl::EncodeTime(12, 0, 0));
    B.season().RestoreRefDate(day);
    struct TCase
    {
        int Hour, Minute;
        bool Bold;
    } cases[] = {{11, 0, false}, {15, 29, false}, {15, 30, true}, {18, 0, true}};
    for (const auto& c : cases) {
        // The current time comes from the recording hooks, and the model is reloaded after each
        // change so the cells are refilled at that moment.
        Hooks->SetNow(day + kpl::EncodeTime(c.Hour, c.Minute, 0));
        M.Load(Alpha);
        // Kick-off at 12:00 plus three and a half hours is 15:30, so 15:29 stays plain and 15:30
        // turns bold.
        const int row = M.RowOfGame(Future);
        EXPECT_EQ((Grid.FontStyle(Col(scUs), row) & fsBold) != 0, c.Bold)
            << c.Hour << ":" << c.Minute;
        // Whether bold or not, CellFont reports size 11.
        TGridFont f;
        M.CellFont(Col(scUs), row, f);
        EXPECT_EQ(f.Size, 11);
    }
}

TEST_F(ScheduleFixture, ScoreEntryRewritesLaterRowsAndTheFooter)
{
    TGame* later = B.game(Alpha, Gamma, 2012, 9, 15);
    // With the reference date at Dec 31 every week has begun, so the record column counts all
    // scored games: 3-0 by Sep 22, because the Sep 15 game is still unscored.
    B.season().RestoreRefDate(kpl::EncodeDate(2012, 12, 31));
    M.Load(Alpha);
    const int row = M.RowOfGame(later);
    const int futureRow = M.RowOfGame(Future);
    EXPECT_EQ(kpl::Trim(Cell(scWL, futureRow)), "3-0");
    // Alpha visits in the Sep 15 game, so 0-10 is a loss; UpdateDueToScoreEntry takes that row and
    // refreshes it, the records of later rows and the footer.
    later->SetVisitorScore(0);
    later->SetHomeScore(10);
    M.UpdateDueToScoreEntry(row);
    EXPECT_EQ(Cell(scUs, row), "0");
    EXPECT_EQ(Grid.FontColor(Col(scUs), row), rgbRed);
    EXPECT_EQ(kpl::Trim(Cell(scWL, futureRow)), "3-1");
    // The opponents' points in the footer grow by 10, from 21 to 31.
    EXPECT_EQ(Cell(scOpp, Grid.RowCount() - 1), "31");
    // Gamma's first row is the Sep 15 game, which comes before the Sep 22 game against the same
    // team.
    EXPECT_EQ(M.RowWithTeam(Gamma), row);
}
