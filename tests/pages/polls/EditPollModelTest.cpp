/*
 * Unit tests for TEditPollModel, the model behind the poll editor, run on a season made by
 * SeasonBuilder with "now" held at noon on Oct 15 by the recording hooks. Each test calls Open
 * with a poll, an existing ranking or nullptr for a new one, the current time and a TTrackTeam
 * whose date should follow the ranking. It then works with the candidate teams and the ranking,
 * and checks what the poll holds or what Close returns: a reference date, or -1 to leave it. The
 * last test checks how the model sets up and fills the TGridData of the editor's team and ranking
 * grids.
 */
#include "pages/polls/EditPollModel.h"

#include "kpl/core/kplDate.h"
#include "season/Poll.h"
#include "season/Season.h"
#include "season/TrackTeam.h"
#include "support/RecordingHooks.h"
#include "support/SeasonBuilder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace zlv;

namespace {

// Fixture shared by every test: six teams in one conference, the AP poll, and a reference date of
// Oct 1.
class EditPollModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Day(10, 15) + 0.5 is noon, so every date the model takes from "today" comes out as
        // Day(10, 15).
        hooks->SetNow(test::Day(10, 15) + 0.5);
        TConference* c = b.conference("Big Ten");
        // The index of each name in teams is what Ranking and the tests use: 0 Ohio State, 1
        // Michigan, 2 Oregon, 3 Texas, 4 Tulsa, 5 Ohio.
        for (const char* n : {"Ohio State", "Michigan", "Oregon", "Texas", "Tulsa", "Ohio"})
            teams.push_back(b.team(n, c));
        ap = b->GetPollByType(ptAP);
        // An Oct 1 reference date lies before today, so closing a new ranking dated today moves
        // it.
        b->RestoreRefDate(test::Day(10, 1));
    }

    // Adds a ranked list on date and enters the teams at those indexes with ranks 1, 2, ... and
    // points 100 - rank, so {2, 0, 1} gives Oregon rank 1 with 99 points, Ohio State 2 with 98 and
    // Michigan 3 with 97.
    TRankedList* Ranking(TPoll* poll, double date, std::initializer_list<int> order)
    {
        TRankedList* r = poll->AddRankedList(date);
        int rank = 1;
        for (int i : order) {
            r->AddNew(teams[static_cast<std::size_t>(i)], rank, 100.0 - rank);
            ++rank;
        }
        return r;
    }

    test::TScopedRecordingHooks hooks;
    test::SeasonBuilder b;
    std::vector<TTeam*> teams;
    TPoll* ap = nullptr;
    // Passed to every Open; tests read its Date to see that it follows the ranking being edited.
    TTrackTeam track;
};

TEST_F(EditPollModelTest, NewRankingDate)
{
    // With today Oct 15, a last ranking on Oct 12 gives today, one on Oct 1 gives Oct 8, and none
    // at all gives today.
    struct
    {
        double last; // -1: no ranking yet
        double expected;
    } cases[] = {
        {test::Day(10, 12), test::Day(10, 15)}, // three days ago: today
        {test::Day(10, 1), test::Day(10, 8)},   // older than a week: seven days after it
        {-1, test::Day(10, 15)},                // no ranking: today
    };
    for (const auto& c : cases) {
        TPoll* poll = b->GetPollByType(ptCoaches);
        // The Coaches poll is shared by every case, so each case starts from an empty poll.
        poll->Clear();
        if (c.last > 0)
            poll->AddRankedList(c.last);
        TEditPollModel m(b.season());
        ASSERT_TRUE(m.Open(poll, nullptr, kpl::Now(), &track));
        EXPECT_TRUE(m.IsNewRanking());
        EXPECT_EQ(m.Ranking()->RankDate(), c.expected);
        EXPECT_EQ(track.Date(), c.expected) << "the tracked date follows";
        // Open has already added the new ranking, so the count is one more than before the call.
        EXPECT_EQ(poll->Count(), c.last > 0 ? 2 : 1) << "the new ranking belongs to the poll";
    }
}

TEST_F(EditPollModelTest, OwnPollIsRefused)
{
    TEditPollModel m(b.season());
    // Open refuses the ptZLV poll and adds no ranking to it.
    EXPECT_FALSE(m.Open(b->GetPollByType(ptZLV), nullptr, kpl::Now(), &track));
    EXPECT_EQ(b->GetPollByType(ptZLV)->Count(), 0);
}

TEST_F(EditPollModelTest, EmptyNewRankingIsKeptAndTheReferenceDateMoves)
{
    TEditPollModel m(b.season());
    ASSERT_TRUE(m.Open(ap, nullptr, kpl::Now(), &track));
    TRankedList* empty = m.Ranking();
    EXPECT_EQ(m.Close(kpl::Now()), test::Day(10, 15)) << "reference date last week, ranking today";
    ASSERT_EQ(ap->Count(), 1) << "the new ranking without teams stays in the poll";
    EXPECT_EQ(ap->GetRankedList(0), empty);
    // Emptied so that the next Open makes a new ranking again rather than finding this one.
    ap->Clear();

    ASSERT_TRUE(m.Open(ap, nullptr, kpl::Now(), &track));
    m.AddTeam(teams[0]);
    EXPECT_EQ(m.Close(kpl::Now()), test::Day(10, 15));
    EXPECT_EQ(ap->Count(), 1);

    b->RestoreRefDate(test::Day(10, 20));
    // Passing the existing ranking reopens it, so no ranking is added.
    ASSERT_TRUE(m.Open(ap, ap->GetRankedList(0), kpl::Now(), &track));
    EXPECT_EQ(m.Close(kpl::Now()), -1) << "a reference date after today stays";
}

TEST_F(EditPollModelTest, SelectLastWeeksRankedTeams)
{
    Ranking(ap, test::Day(9, 30), {2, 0, 1}); // Oregon 1, Ohio State 2, Michigan 3
    TPoll* bcs = b->GetPollByType(ptBCS);
    // BCS ranking of Sep 30: teams 0 to 4 at ranks 1 to 5 with points 0.9 down to 0.5, and Ohio
    // (index 5) at rank 16.
    TRankedList* old = bcs->AddRankedList(test::Day(9, 30));
    for (int i = 0; i < 6; ++i)
        old->AddNew(teams[static_cast<std::size_t>(i)], i == 5 ? 16 : i + 1, 0.9 - i / 10.0);

    TEditPollModel m(b.season());
    ASSERT_TRUE(m.Open(bcs, nullptr, kpl::Now(), &track));
    // Oct 7 is one week after the Sep 30 ranking, so that ranking is "last week's".
    m.SetDate(test::Day(10, 7));
    EXPECT_EQ(m.SelectNumber(), 15);
    EXPECT_EQ(m.SelectLastCaption(), "<P align=\"center\">Select last week's 15 ranked teams</P>");
    EXPECT_EQ(m.DateLabel(), "Poll date: Oct 7");
    m.SelectLast();
    int flagged = 0;
    for (const auto& c : m.Candidates()) {
        flagged += c.Selected;
        // A candidate is flagged exactly when its last rank is 1 to 15, the BCS SelectNumber.
        EXPECT_EQ(c.Selected, c.LastRank >= 1 && c.LastRank <= 15) << c.Name;
    }
    EXPECT_EQ(flagged, 5) << "Ohio, ranked 16th, is not flagged";
    // Moves the five flagged teams into the ranking; only Ohio stays a candidate.
    EXPECT_EQ(m.MoveSelected(0, false), 0);
    EXPECT_EQ(m.Ranking()->Count(), 5);
    EXPECT_EQ(m.Candidates().size(), 1u) << "teams in the ranking leave the list";

    TEditPollModel ap2(b.season());
    ASSERT_TRUE(ap2.Open(ap, nullptr, kpl::Now(), &track));
    EXPECT_EQ(ap2.SelectNumber(), 25);
    // The points format depends on the poll: whole numbers for AP, four decimals for BCS.
    EXPECT_EQ(ap2.PointsFormat(), "%.0f");
    EXPECT_EQ(m.PointsFormat(), "%.4f");
}

TEST_F(EditPollModelTest, LetterJumpWrapsAndStartsAfterTheFocusedRow)
{
    TEditPollModel m(b.season());
    ASSERT_TRUE(m.Open(ap, nullptr, kpl::Now(), &track));
    m.SortByColumn(0); // by name: Michigan, Ohio, Ohio State, Oregon, Texas, Tulsa
    ASSERT_EQ(m.Candidates().size(), 6u);
    EXPECT_EQ(m.Candidates()[1].Name, "Ohio");
    // LetterJump(letter, row, focused) matches case-insensitively; it starts at row itself when
    // the list lacks focus and at the next row when it has it.
    EXPECT_EQ(m.LetterJump('o', 1, false), 1) << "from the current row";
    EXPECT_EQ(m.LetterJump('O', 1, true), 2) << "after it when the list has the focus";
    EXPECT_EQ(m.LetterJump('t', 3, false), 4);
    // From row 5 (Tulsa) the search wraps to row 0 (Michigan).
    EXPECT_EQ(m.LetterJump('m', 5, true), 0) << "wraps to the first data row";
    EXPECT_EQ(m.LetterJump('z', 0, false), -1);
    EXPECT_EQ(m.LetterJump('m', -1, false), -1) << "nothing from the header";
    EXPECT_EQ(m.LetterJump('m', 6, false), -1) << "nothing beyond the last row";
}

TEST_F(EditPollModelTest, PointsRanksAndRemovals)
{
    TEditPollModel m(b.season());
    ASSERT_TRUE(m.Open(ap, nullptr, kpl::Now(), &track));
    m.AddTeam(teams[0]);
    m.AddTeam(teams[1]);
    m.AddTeam(teams[2]);
    // A team already in the ranking is refused with -1.
    EXPECT_EQ(m.AddTeam(teams[2]), -1) << "once only";
    // The ranking always shows 25 rows, here with three entries.
    EXPECT_EQ(m.RankingRowCount(), 25);
    EXPECT_TRUE(m.SetPoints(0, "1200"));
    EXPECT_TRUE(m.SetPoints(1, "1450.4"));
    EXPECT_FALSE(m.SetPoints(2, "many"));
    EXPECT_TRUE(m.SetRank(2, "4")); // a rank without points
    EXPECT_FALSE(m.SetRank(2, "2.5"));
    // Ranks a poll holds: 0 (none) to 9999.
    for (const char* refused : {"-1", "10000", "2147483647", "2147483648", "1e300"})
        EXPECT_FALSE(m.SetRank(2, refused)) << refused;
    EXPECT_TRUE(m.SetRank(2, "9999"));
    EXPECT_TRUE(m.SetRank(2, "0"));
    EXPECT_TRUE(m.SetRank(2, "4"));
    // Points up to 9,999,999 either side of 0; a 309-digit number is not taken.
    for (const char* refused : {"10000000", "-10000000", "1e308", "nan", "inf"})
        EXPECT_FALSE(m.SetPoints(2, refused)) << refused;
    EXPECT_TRUE(m.SetPoints(2, "9999999"));
    EXPECT_TRUE(m.SetPoints(2, "0"));
    // What the grid makes room for, in the poll's format.
    EXPECT_EQ(m.WidestPointsText(), "-9999999");

    auto rows = m.RankingRows();
    EXPECT_EQ(rows[0].Points, "1200");
    EXPECT_EQ(rows[0].Rank, "") << "no rank given yet";
    // 1450.4 shows as 1450 in the AP's "%.0f" format.
    EXPECT_EQ(rows[1].Points, "1450");
    EXPECT_EQ(rows[2].Points, "");
    EXPECT_EQ(rows[2].Rank, "") << "entries without points show neither";

    // Ranks come from points, highest first: Michigan (1450.4) takes 1 and moves to row 0, Ohio
    // State (1200) takes 2.
    m.AssignRankFromPoints();
    rows = m.RankingRows();
    EXPECT_EQ(rows[0].Name, "Michigan");
    EXPECT_EQ(rows[0].Rank, "1");
    EXPECT_EQ(rows[1].Name, "Ohio State");
    EXPECT_EQ(rows[1].Rank, "2");

    // Removes Michigan, now first; four of the six teams are candidates again.
    m.Remove(0);
    EXPECT_EQ(m.Ranking()->Count(), 2);
    EXPECT_EQ(m.Candidates().size(), 4u) << "the removed team is a candidate again";
}

// Both lists in the grids the editor shows: the selection mark, the teams' objects, and the
// ranking's 25 rows with its entries first.
TEST_F(EditPollModelTest, GridsHoldTheCandidatesAndTheEntries)
{
    TEditPollModel m(b.season());
    ASSERT_TRUE(m.Open(ap, nullptr, kpl::Now(), &track));
    m.SortByColumn(0); // Michigan, Ohio, Ohio State, Oregon, Texas, Tulsa
    TGridData teamGrid;
    // Static set-up: column 2 of the header row is "Last", and the data cells cannot be edited.
    TEditPollModel::SetupTeamGrid(teamGrid);
    EXPECT_EQ(teamGrid.Cells(2, 0), "Last");
    EXPECT_FALSE(teamGrid.CanEdit(0, 1));
    // Marks Ohio, row 1 in name order; FillTeamGrid then prefixes its name with the mark that
    // CandidateCell gives.
    m.ToggleSelection(1);
    m.FillTeamGrid(teamGrid);
    // 7 rows: the header and six candidates.
    ASSERT_EQ(teamGrid.RowCount(), 7);
    EXPECT_EQ(teamGrid.Cells(0, 1), "Michigan");
    EXPECT_EQ(teamGrid.Cells(0, 2), "\u2714 Ohio");
    EXPECT_EQ(teamGrid.Cells(0, 2), m.CandidateCell(1));
    EXPECT_EQ(teamGrid.ObjectAs<TTeam>(0, 2), m.Candidates()[1].Team);
    EXPECT_EQ(teamGrid.FontColor(0, 2), m.Candidates()[1].Color);

    TGridData rankGrid;
    TEditPollModel::SetupRankingGrid(rankGrid);
    // 26 rows: the header and 25 ranking rows. The name column is read-only, points take floats
    // and ranks take whole numbers.
    EXPECT_EQ(rankGrid.RowCount(), 26);
    EXPECT_TRUE(rankGrid.Editing);
    EXPECT_TRUE(rankGrid.Column(0).ReadOnly);
    EXPECT_EQ(rankGrid.Column(1).Editor, TEditorType::edFloat);
    EXPECT_EQ(rankGrid.Column(2).Editor, TEditorType::edNumeric);
    // Moves Ohio, the one marked team, into the ranking.
    EXPECT_EQ(m.MoveSelected(0, false), 0);
    ASSERT_TRUE(m.SetPoints(0, "1200"));
    m.FillRankingGrid(rankGrid);
    EXPECT_EQ(rankGrid.RowCount(), 26);
    EXPECT_EQ(rankGrid.Cells(0, 1), "Ohio");
    EXPECT_EQ(rankGrid.Cells(1, 1), "1200");
    EXPECT_NE(rankGrid.Objects(0, 1), nullptr);
    EXPECT_EQ(rankGrid.Cells(0, 2), "");
    m.FillTeamGrid(teamGrid);
    // 6 rows: the header and the five teams left.
    EXPECT_EQ(teamGrid.RowCount(), 6) << "the moved team leaves the list";
}

} // namespace
