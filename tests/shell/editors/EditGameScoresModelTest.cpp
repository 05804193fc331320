// Score entry rules without a window: commits, the Enter rule and Cancel.

#include "shell/editors/EditGameScoresModel.h"

#include "kpl/core/kplDate.h"
#include "season/Game.h"
#include "support/SeasonBuilder.h"

#include <gtest/gtest.h>

using namespace zlv;

namespace {

// Fixture with two teams in one conference and the season's reference date set to October 31,
// after the October 6 games that newGame makes. Each test gets a fresh model m.
class ScoresModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TConference* c = s.conference("Big Sky");
        a = s.team("Alpha", c);
        b = s.team("Beta", c);
        s->RestoreRefDate(kpl::EncodeDate(2012, 10, 31));
    }
    // Makes a game with a as visitor and b as home. vs and hs are the visitor and home scores, and
    // -1 means no score yet. The time 0.75 is set so that the Cancel cases can check that Restore
    // leaves it alone.
    TGame* newGame(int vs = -1, int hs = -1)
    {
        TGame* g = s.game(a, b, 2012, 10, 6, vs, hs);
        g->SetTime(0.75);
        return g;
    }
    test::SeasonBuilder s;
    TTeam* a = nullptr;
    TTeam* b = nullptr;
    TEditGameScoresModel m;
};

// With no game, Open fails, SetEditing(true) does not take (Editing stays false), and Commit
// returns None.
TEST_F(ScoresModelTest, NoGameOpensNothing)
{
    EXPECT_FALSE(m.Open(nullptr, true));
    m.SetEditing(true);
    EXPECT_FALSE(m.Editing());
    EXPECT_EQ(m.Commit(0, 3, true), TScoreCommit::None);
}

TEST_F(ScoresModelTest, NewEntryMovesOnThenClosesWhenBothAreIn)
{
    TGame* g = newGame();
    ASSERT_TRUE(m.Open(g, true));
    EXPECT_TRUE(m.NeededScores());
    EXPECT_EQ(m.StartScore(0), -1);
    EXPECT_EQ(m.StartScore(1), -1);
    m.SetEditing(true);
    EXPECT_FALSE(m.EnterCloses());
    EXPECT_EQ(m.Commit(0, 21, true), TScoreCommit::FocusOther);
    EXPECT_FALSE(m.EnterCloses());
    EXPECT_EQ(m.Commit(1, 14, true), TScoreCommit::CloseOK);
    EXPECT_EQ(g->VisitorScore(), 21);
    EXPECT_EQ(g->HomeScore(), 14);
}

// Opened with false, the active field is HomeField. Because SetEditing(true) was never called, the
// commit is ignored and the home score stays -1.
TEST_F(ScoresModelTest, CommitsAreIgnoredUntilEditing)
{
    TGame* g = newGame();
    m.Open(g, false);
    EXPECT_EQ(m.ActiveField(), TEditGameScoresModel::HomeField);
    EXPECT_EQ(m.Commit(1, 7, true), TScoreCommit::None);
    EXPECT_EQ(g->HomeScore(), -1);
}

// A first score that makes the sum 1 with the missing side's -1 is not a result.
TEST_F(ScoresModelTest, FirstScoreOfTwoIsNoResult)
{
    TGame* g = newGame();
    m.Open(g, true);
    m.SetEditing(true);
    // Visitor 2 against the home side's -1 sums to 1, yet HasScores stays false and focus moves
    // on.
    EXPECT_EQ(m.Commit(0, 2, true), TScoreCommit::FocusOther);
    EXPECT_FALSE(g->HasScores());
    EXPECT_FALSE(m.EnterCloses());
}

// Three commits that store nothing: the has-value flag is false, the value is negative, or the
// field index is 2, past the two fields 0 and 1.
TEST_F(ScoresModelTest, NoValueAndBadValuesCommitNothing)
{
    TGame* g = newGame();
    m.Open(g, true);
    m.SetEditing(true);
    EXPECT_EQ(m.Commit(0, 5, false), TScoreCommit::None);
    EXPECT_EQ(m.Commit(0, -3, true), TScoreCommit::None);
    EXPECT_EQ(m.Commit(2, 5, true), TScoreCommit::None);
    EXPECT_EQ(g->VisitorScore(), -1);
}

// A value above the highest score is refused, not stored as another number; the highest is
// taken.
TEST_F(ScoresModelTest, AboveTheHighestScoreIsRefusedAndNothingIsStored)
{
    TGame* g = newGame(17, 10);
    m.Open(g, true);
    m.SetEditing(true);
    EXPECT_EQ(m.Commit(0, 1000, true), TScoreCommit::Refused);
    // 5000000000 does not fit a 32-bit int. It is still refused, not wrapped, so the 17–10 score
    // survives both attempts.
    EXPECT_EQ(m.Commit(1, 5000000000LL, true), TScoreCommit::Refused);
    EXPECT_EQ(g->VisitorScore(), 17);
    EXPECT_EQ(g->HomeScore(), 10);
    // 999 is accepted. Because both sides were already scored, the result is None rather than a
    // focus move.
    EXPECT_EQ(m.Commit(0, 999, true), TScoreCommit::None);
    EXPECT_EQ(g->VisitorScore(), 999);

    // The static check refuses a fraction above the limit as well. With no value (false), even
    // 1000 is not refused.
    EXPECT_TRUE(TEditGameScoresModel::Refuses(999.5, true));
    EXPECT_TRUE(TEditGameScoresModel::Refuses(1e300, true));
    EXPECT_FALSE(TEditGameScoresModel::Refuses(999, true));
    EXPECT_FALSE(TEditGameScoresModel::Refuses(1000, false)); // no value: nothing to refuse
}

// A game that already has both scores needs none, so Enter closes from the start. A commit stores
// the new score and returns None instead of moving focus.
TEST_F(ScoresModelTest, ScoredGameChangeStaysOpenAndEnterCloses)
{
    TGame* g = newGame(17, 10);
    m.Open(g, true);
    EXPECT_FALSE(m.NeededScores());
    EXPECT_EQ(m.StartScore(0), 17);
    EXPECT_EQ(m.StartScore(1), 10);
    m.SetEditing(true);
    EXPECT_TRUE(m.EnterCloses());
    EXPECT_EQ(m.Commit(0, 24, true), TScoreCommit::None);
    EXPECT_EQ(g->VisitorScore(), 24);
}

// One Cancel case: the scores the game opens with, and one field/value committed before Restore.
struct TRestoreCase
{
    const char* Name;
    int V, H;       // at opening
    int TypedField; // a field committed before Cancel
    int TypedValue;
};

// Runs the Cancel test once for each TRestoreCase listed at the instantiation below.
class ScoresRestoreTest : public ScoresModelTest, public ::testing::WithParamInterface<TRestoreCase>
{
};

// After one commit, Restore puts back the opening visitor and home scores, for both new and scored
// games. The game time set by newGame is left at 0.75.
TEST_P(ScoresRestoreTest, CancelPutsBackTheOpeningScoresAndKeepsTheTime)
{
    const TRestoreCase& c = GetParam();
    TGame* g = newGame(c.V, c.H);
    m.Open(g, true);
    m.SetEditing(true);
    m.Commit(c.TypedField, c.TypedValue, true);
    m.Restore();
    EXPECT_EQ(g->VisitorScore(), c.V);
    EXPECT_EQ(g->HomeScore(), c.H);
    EXPECT_DOUBLE_EQ(g->GameTime(), 0.75);
}

// The Name field becomes each case's test-name suffix.
INSTANTIATE_TEST_SUITE_P(Cases, ScoresRestoreTest,
                         ::testing::Values(TRestoreCase{"NewVisitor", -1, -1, 0, 28},
                                           TRestoreCase{"NewHome", -1, -1, 1, 3},
                                           TRestoreCase{"ScoredVisitor", 17, 10, 0, 35},
                                           TRestoreCase{"ScoredHome", 17, 10, 1, 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
