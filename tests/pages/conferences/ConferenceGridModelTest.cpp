/*
 * Tests the conference standings model on a small built season: rows grouped by division under
 * header rows, sorting by name, and the blank conference columns of an independent conference.
 * They also cover the this-week and next-opponent texts at several reference dates and the bowl
 * verdict pictures. The fixture builds every column into the grid before the model loads a
 * conference. The model's Today reads a fixture field, so each test sets the date it sees as
 * today.
 */
#include "pages/conferences/ConferenceGridModel.h"

#include "kpl/core/kplDate.h"
#include "season/Conference.h"
#include "season/Game.h"
#include "season/Season.h"
#include "shell/views/ColDef.h"
#include "shell/views/GridData.h"
#include "shell/views/MiniHtml.h"
#include "support/SeasonBuilder.h"

#include <gtest/gtest.h>

using namespace zlv;

namespace {

// "Big" with divisions East and West and a team without division; "Free" is independent.
class StandingsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every column is marked used at its own index before the used list and grid columns are
        // built, so each column tag has a grid column.
        DefineColumnsForConferences(Cols);
        for (TColDef* d : Cols.Items())
            d->SetIsUsed(true), d->SetPosIdx(d->Idx());
        Cols.BuildUsedList();
        Cols.BuildGridColumns(Grid);
        Big = B.conference("Big", 11, false, {"East", "West"});
        Free = B.conference("Free", 11, true);
        // The third argument is the division index: 0 for East, 1 for West, -1 for none.
        E1 = B.team("East One", Big, 0);
        E2 = B.team("East Two", Big, 0);
        W1 = B.team("West One", Big, 1);
        Lost = B.team("Lost", Big, -1);
        F1 = B.team("Free One", Free);
        // E1 beats E2 20-10 at home and wins 14-7 at W1, making E1 2-0 in conference; E2 wins 6-3
        // at W1, and W1 beats F1 1-0.
        B.game(E2, E1, 2012, 9, 1, 10, 20);
        B.game(W1, E2, 2012, 9, 8, 3, 6);
        B.game(E1, W1, 2012, 9, 15, 14, 7);
        B.game(F1, W1, 2012, 9, 22, 0, 1);
        // Thursday (Sep 27) and Later (Oct 20) stay unscored and are kept so tests can change
        // them.
        Thursday = B.game(E1, Lost, 2012, 9, 27);
        Later = B.game(W1, E1, 2012, 10, 20);
        // A regular game whose scores are both -1.
        B.game(Lost, F1, 2012, 10, 6, -1, -1, gtRegular);
        B.season().RestoreRefDate(kpl::EncodeDate(2012, 9, 17));
        // The lambda reads TodayValue on each call, so tests can move it between calls.
        M.Today = [this] { return TodayValue; };
    }

    int Col(int id) const { return Grid.ColumnWithTag(id); }
    std::string Plain(int id, int row) const
    {
        // Turns the cell's mini-HTML into text and trims blanks at both ends. An all-blank cell
        // ends empty: the first erase clears it, and the second erases from 0.
        std::string s = MiniHtmlToPlainText(Grid.Cells(Col(id), row));
        s.erase(0, s.find_first_not_of(' '));
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    }
    std::vector<std::string> TeamColumn() const
    {
        std::vector<std::string> names;
        for (int r = 1; r < Grid.RowCount(); ++r)
            names.push_back(Grid.Cells(Col(ccTeam), r));
        return names;
    }

    test::SeasonBuilder B;
    TColDefList Cols;
    TGridData Grid;
    TConferenceGridModel M{Grid, Cols};
    double TodayValue = kpl::EncodeDate(2012, 9, 17);
    TConference* Big = nullptr;
    TConference* Free = nullptr;
    TTeam* E1 = nullptr;
    TTeam* E2 = nullptr;
    TTeam* W1 = nullptr;
    TTeam* Lost = nullptr;
    TTeam* F1 = nullptr;
    TGame* Thursday = nullptr;
    TGame* Later = nullptr;
};

} // namespace

TEST_F(StandingsFixture, ConferenceOrderGroupsByDivisionWithHeaders)
{
    // Teams sit under an East header, then a West header, then a NotAssignedToDivision header for
    // Lost. Header rows are bold and underlined and carry no team, and Lost lands in row 7.
    M.Load(Big, tsConference);
    EXPECT_EQ(TeamColumn(), (std::vector<std::string>{"East", "East One", "East Two", "West",
                                                      "West One", NotAssignedToDivision, "Lost"}));
    EXPECT_TRUE(M.IsHeaderRow(1));
    EXPECT_TRUE(M.IsHeaderRow(6));
    EXPECT_FALSE(M.IsHeaderRow(2));
    TTeam* t = nullptr;
    EXPECT_FALSE(M.HasTeamAtRow(1, t));
    EXPECT_TRUE(M.HasTeamAtRow(2, t));
    EXPECT_EQ(t, E1);
    EXPECT_EQ(M.RowOfTeam(Lost), 7);
    EXPECT_EQ(Grid.FontStyle(Col(ccTeam), 1), fsBold | fsUnderline);
    EXPECT_EQ(Plain(ccCWL, 2), "2-0");
    // A conference with games narrows no column.
    EXPECT_TRUE(M.NarrowedColumns().empty());
}

TEST_F(StandingsFixture, WithoutGroupingNoHeaders)
{
    // Ignoring divisions leaves a header row plus four teams.
    M.IgnoreDivisions = true;
    M.Load(Big, tsConference);
    EXPECT_EQ(Grid.RowCount(), 5);
    for (int r = 1; r < Grid.RowCount(); ++r)
        EXPECT_FALSE(M.IsHeaderRow(r));
    M.IgnoreDivisions = false;
    // By name, the teams run alphabetically with no headers even though divisions exist.
    M.Load(Big, tsName);
    EXPECT_EQ(TeamColumn(), (std::vector<std::string>{"East One", "East Two", "Lost", "West One"}));
    // No header for the unassigned teams when every team has a division.
    B.season().RestoreRefDate(kpl::EncodeDate(2012, 9, 17));
    // With Lost moved into West and the lists rebuilt, the unassigned header goes. That leaves one
    // grid header, two division headers and four teams, with West at row 4.
    Lost->SetDivision(1);
    B->BuildConferencesTeamLists();
    M.Load(Big, tsConference);
    EXPECT_EQ(Grid.RowCount(), 7);
    EXPECT_EQ(Grid.Cells(Col(ccTeam), 4), "West");
}

TEST_F(StandingsFixture, IndependentConferenceLeavesConferenceColumnsEmpty)
{
    // An independent conference leaves all six conference columns blank, headers included, and
    // reports each of them as narrowed.
    M.Load(Free, tsConference);
    EXPECT_EQ(Grid.Cells(Col(ccTeam), 1), "Free One");
    for (int id :
         {ccCWL, ccConfOppWL, ccNonConfOppWL, ccFutureConfOppWL, ccDivisionWL, ccOtherDivisionWL}) {
        EXPECT_EQ(Grid.Cells(Col(id), 1), "") << id;
        EXPECT_EQ(Grid.Cells(Col(id), 0), "") << id;
        EXPECT_NE(std::find(M.NarrowedColumns().begin(), M.NarrowedColumns().end(), Col(id)),
                  M.NarrowedColumns().end())
            << id;
    }
    EXPECT_EQ(M.NarrowedColumns().size(), 6u);
    // F1's only game is the 0-1 loss at W1; its negative margin is drawn red.
    EXPECT_EQ(Plain(ccWL, 1), "0-1");
    EXPECT_EQ(Grid.FontColor(Col(ccMoV), 1), rgbRed);
}

TEST_F(StandingsFixture, ThisWeekAndNextOpponent)
{
    struct TCase
    {
        TTeam* Team;
        int Y, Mo, D; // reference date
        double Today;
        const char* ThisWeek;
        const char* Next;
    };
    const double early = kpl::EncodeDate(2012, 9, 1);
    // A Today of 0 stands for Jan 1 2013, after every reference date used here.
    const TCase cases[] = {
        {E1, 2012, 9, 17, 0, "Won at West One", "Sep 27, at Lost"},
        {E1, 2012, 9, 10, 0, "open", "at West One"}, // no game this week
        {E2, 2012, 9, 17, 0, "Season finished", ""},
        {W1, 2012, 9, 17, 0, "Lost to East One", "Free One"}, // Saturday: no date
        {Lost, 2012, 9, 10, 0, "", "Sep 27, East One"},       // before its first game
        {F1, 2012, 10, 1, 0, "open", "Lost"},
        {W1, 2012, 10, 30, early, "", ""}, // today before the reference date
        {W1, 2012, 10, 30, 0, "?", ""},
    };
    // For example, at Sep 17 E1's week holds its Sep 15 win at W1, and its next game is the
    // Thursday game at Lost, shown with its date.
    for (const TCase& c : cases) {
        B.season().RestoreRefDate(kpl::EncodeDate(c.Y, c.Mo, c.D));
        TodayValue = c.Today > 0 ? c.Today : kpl::EncodeDate(2013, 1, 1);
        EXPECT_EQ(MiniHtmlToPlainText(M.ThisWeek(c.Team)), c.ThisWeek) << c.Team->Name();
        EXPECT_EQ(MiniHtmlToPlainText(M.NextOpponent(c.Team)), c.Next) << c.Team->Name();
    }
    B.season().RestoreRefDate(kpl::EncodeDate(2012, 9, 17));
    B.season().RestoreRefDate(kpl::EncodeDate(2012, 9, 10));
    // "open" is set in italics.
    EXPECT_NE(M.ThisWeek(E1).find("<I>open</I>"), std::string::npos);
    B.season().RestoreRefDate(kpl::EncodeDate(2012, 9, 17));
    // A loss is coloured red, and a win is bold.
    EXPECT_NE(M.ThisWeek(W1).find("color=\"#FF0000\">Lost</FONT> to "), std::string::npos);
    EXPECT_NE(M.ThisWeek(E1).find("<B>Won</B> at "), std::string::npos);
    // Conference games bold their date.
    EXPECT_EQ(M.NextOpponent(E1).rfind("<B>Sep 27</B>, at ", 0), 0u);
    // A postponed game with a title asks for wrapping, and its text starts with the state in
    // brackets, then the title.
    Thursday->SetGameState(gsPostponed);
    Thursday->SetTitle("Big Game");
    bool wrap = false;
    const std::string next = M.NextOpponent(E1, &wrap);
    EXPECT_TRUE(wrap);
    EXPECT_EQ(MiniHtmlToPlainText(next).rfind("[Postponed] Big Game"), 0u) << next;
}

TEST_F(StandingsFixture, SeasonFinishedAfterTheLastGame)
{
    // Solo's one game is a 3-0 win at F1 on Oct 6. W1's Oct 27 game against Other puts the
    // season's last game after Solo's.
    TTeam* solo = B.team("Solo", Free);
    B.game(solo, F1, 2012, 10, 6, 3, 0);
    B.game(W1, B.team("Other", B.conference("Other")), 2012, 10, 27);
    B.season().RestoreRefDate(kpl::EncodeDate(2012, 10, 8));
    EXPECT_EQ(MiniHtmlToPlainText(M.ThisWeek(solo)), "Won at Free One");
    EXPECT_EQ(MiniHtmlToPlainText(M.NextOpponent(solo)), "Season finished");
    // A week later, the this-week text greys out "Season finished" in italics and the
    // next-opponent text is empty.
    B.season().RestoreRefDate(kpl::EncodeDate(2012, 10, 15));
    EXPECT_EQ(M.ThisWeek(solo), "<FONT color=\"#C0C0C0\"><I>Season finished</I></FONT>");
    EXPECT_EQ(M.NextOpponent(solo), "");
}

TEST_F(StandingsFixture, BowlVerdictsComputedWithTheRows)
{
    // E1 gets a No verdict in both bowl columns, and a record column has no picture.
    M.Load(Big, tsName);
    TBowlEligibleType type = beYes;
    const int row = M.RowOfTeam(E1);
    EXPECT_TRUE(M.BowlPicture(Col(ccBowlEligible), row, type));
    EXPECT_EQ(type, beNo);
    EXPECT_TRUE(M.BowlPicture(Col(ccBowlTeam), row, type));
    EXPECT_EQ(type, beNo);
    EXPECT_FALSE(M.BowlPicture(Col(ccWL), row, type));
    // Clear leaves three rows and no picture in row 1.
    M.Clear();
    EXPECT_EQ(Grid.RowCount(), 3);
    EXPECT_FALSE(M.BowlPicture(Col(ccBowlEligible), 1, type));
}
