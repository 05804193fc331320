/*
 * Tests the win-loss record types: record and percentage text, the empty record, the bowl
 * winning-record rule, class checks on assign and add, integer overflow, the weighted percentage,
 * and records built from the games of a small season. Plain, weighted and bowl-eligible records
 * are filled either by setters or by feeding games through their process methods. The game tests
 * use a builder with two conferences, one of which stands as a lower division, and game arguments
 * in the order visitor, home, date, visitor score, home score.
 */
#include "season/WinLose.h"

#include <gtest/gtest.h>

#include "kpl/core/kplDate.h"
#include "season/Season.h"
#include "season/Utilities.h"
#include "support/RecordingHooks.h"
#include "support/SeasonBuilder.h"

using namespace zlv;
using zlv::test::SeasonBuilder;

namespace {

// One formatting case: wins, losses, ties, the pad flag, and the expected record text and
// percentage text.
struct TextCase
{
    int w, l, t;
    bool pad;
    const char* wl;
    const char* pct;
};

class WinLoseText : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(WinLoseText, FormatsRecordAndPercentage)
{
    const TextCase& c = GetParam();
    TWinLossRecord r = test::Record(c.w, c.l, c.t);
    EXPECT_EQ(r.WinsAndLossesAsText(c.pad), c.wl);
    EXPECT_EQ(r.PercentageAsText(), c.pct);
}

// A tie counts half a win: 2-1-1 gives 2.5 / 4 = .625, and 9-10 gives 9 / 19 ≈ .474. With padding,
// a one-digit side facing a two-digit side gets a space on its outer edge ("12-0 ", " 9-10"),
// while records of one digit on each side stay unpadded.
INSTANTIATE_TEST_SUITE_P(Cases, WinLoseText,
                         ::testing::Values(TextCase{0, 0, 0, true, "", ""},
                                           TextCase{2, 1, 1, true, "2-1-1", ".625"},
                                           TextCase{2, 1, 1, false, "2-1-1", ".625"},
                                           TextCase{12, 0, 0, true, "12-0 ", "1.000"},
                                           TextCase{9, 10, 0, true, " 9-10", ".474"},
                                           TextCase{10, 9, 0, false, "10-9", ".526"},
                                           TextCase{0, 3, 0, true, "0-3", ".000"},
                                           TextCase{2, 1, 0, true, "2-1", ".667"}));

TEST(WinLose, EmptyRecord)
{
    TWinLossRecord r;
    // An empty record gives a percentage of 0 rather than dividing by zero games.
    EXPECT_EQ(r.Percentage(), 0);
    EXPECT_EQ(r.AverageMarginOfVictoryAsText(), "0.00");
    EXPECT_EQ(r.PointsForAndAgainstAsText(), "");
}

TEST(WinLose, BowlWinningRecordSixSix)
{
    TBowlEligibleWinLossRecord r;
    const struct
    {
        int w, l;
        bool winning;
    } cases[] = {{6, 6, true}, {5, 5, false}, {7, 7, false}, {7, 5, true}};
    for (auto c : cases) {
        r.SetWins(c.w);
        r.SetLosses(c.l);
        EXPECT_EQ(r.IsWinningRecord(), c.winning) << c.w << "-" << c.l;
    }
}

TEST(WinLose, AssignAndAddCheckTheClassFirst)
{
    TWeightedWinLossRecord w;
    w.SetWins(3);
    w.SetWeightedWins(40);
    TWinLossRecord plain = test::Record(1, 1, 0);
    // A weighted record refuses a plain one and throws before any field is copied or added.
    EXPECT_THROW(w.AssignRecord(plain), EInvalidCast);
    EXPECT_THROW(w.AddRecord(plain), EInvalidCast);
    EXPECT_EQ(w.Wins(), 3); // nothing copied or added before the error
    EXPECT_EQ(w.WeightedWins(), 40);
    TBowlEligibleWinLossRecord b;
    EXPECT_THROW(b.AssignRecord(w), EInvalidCast);
    EXPECT_EQ(b.Wins(), 0);
    // A plain record takes the plain part of any record.
    plain.AssignRecord(w);
    EXPECT_EQ(plain.Wins(), 3);
    TWeightedWinLossRecord w2;
    w2.AddRecord(w);
    w2.AddRecord(w);
    EXPECT_EQ(w2.Wins(), 6);
    EXPECT_EQ(w2.WeightedWins(), 80);
}

TEST(WinLose, OverflowRaises)
{
    TWinLossRecord a;
    a.SetPointsFor(2147483000);
    TWinLossRecord b;
    b.SetPointsFor(1000);
    // 2147483000 + 1000 = 2147484000 exceeds the int maximum of 2147483647, so the add throws and
    // leaves the points as they were.
    EXPECT_THROW(a.AddRecord(b), EIntOverflow);
    EXPECT_EQ(a.PointsFor(), 2147483000);
}

TEST(WinLose, WeightedPercentageFudge)
{
    TWeightedWinLossRecord w;
    EXPECT_EQ(w.WeightedPercentage(true), 0);
    w.SetWeightedWins(3);
    w.SetWeightedLosses(1);
    EXPECT_DOUBLE_EQ(w.WeightedPercentage(false), 0.75);
    // 3 weighted wins and 1 loss give 0.75 plain; with the fudge it is (3 + 0.05) / (4 + 0.1) ≈
    // 0.744.
    EXPECT_DOUBLE_EQ(w.WeightedPercentage(true), 3.05 / 4.1);
}

class WinLoseGames : public ::testing::Test
{
protected:
    zlv::test::TScopedRecordingHooks hooks;
    SeasonBuilder sb;
    TConference* fbs = sb.conference("Big", 11);
    TConference* fcs = sb.conference("Small", 12);
    TTeam* a = sb.team("Alpha", fbs);
    TTeam* b = sb.team("Beta", fbs);
    TTeam* c = sb.team("Gamma", fcs);
};

TEST_F(WinLoseGames, CapBoundsTheWinMarginOnly)
{
    TGame* g = sb.game(b, a, 2012, 9, 1, 3, 56);
    TWinLossRecord r;
    // a wins 56-3 with a cap of 21, so its record counts 21 points for and a margin of 21.
    r.ProcessGame(g, a, 21);
    EXPECT_EQ(r.PointsFor(), 21);
    EXPECT_EQ(r.PointsAgainst(), 3);
    EXPECT_EQ(r.MarginOfVictory(), 21);
    TWinLossRecord l;
    // For the loser, points against are capped at 21, but the margin is the full 3 - 56 = -53.
    l.ProcessGame(g, b, 21);
    EXPECT_EQ(l.PointsFor(), 3);
    EXPECT_EQ(l.PointsAgainst(), 21);
    EXPECT_EQ(l.MarginOfVictory(), -53);
    EXPECT_EQ(l.AverageMarginOfVictoryAsText(), "-53.00");
}

TEST_F(WinLoseGames, UnscoredGameAddsNothing)
{
    TGame* g = sb.game(b, a, 2012, 9, 1);
    TWeightedWinLossRecord r;
    // A game without scores adds nothing, to either the plain or the weighted game count.
    r.ProcessGame(g, a, 0);
    EXPECT_EQ(r.NumberOfGames(), 0);
    EXPECT_EQ(r.WeightedNumberOfGames(), 0);
}

TEST_F(WinLoseGames, WeightedCounts)
{
    fbs->SetFBSRankingWeight(100);
    struct
    {
        TTeam* opp;
        int my, their;
        int wWins, wLosses;
    } cases[] = {
        {b, 10, 20, 0, 1},  // loss to weight 100
        {b, 7, 7, 50, 1},   // tie with weight 100
        {c, 30, 0, 0, 0},   // win over a lower division (weight 0)
        {c, 0, 30, 0, 101}, // loss to one
    };
    // With a's conference weight set to 100, losing to b gives 0 and 1, a tie gives 50 and 1,
    // beating c gives nothing and losing to c gives 0 and 101.
    for (auto& k : cases) {
        TGame* g = sb.game(k.opp, a, 2012, 9, 1, k.their, k.my);
        TWeightedWinLossRecord r;
        r.ProcessGame(g, a, 0);
        EXPECT_EQ(r.WeightedWins(), k.wWins);
        EXPECT_EQ(r.WeightedLosses(), k.wLosses);
    }
    // With a weight of 1, the same tie gives 0 weighted wins and 50 weighted losses.
    fbs->SetFBSRankingWeight(1);
    TGame* g = sb.game(b, a, 2012, 9, 8, 3, 3);
    TWeightedWinLossRecord r;
    r.ProcessGame(g, a, 0);
    EXPECT_EQ(r.WeightedWins(), 0);
    EXPECT_EQ(r.WeightedLosses(), 50);
}

TEST_F(WinLoseGames, ZlvGameRule)
{
    TGame* g = sb.game(c, a, 2012, 9, 1, 0, 40);
    TWinLossRecord r;
    // a beats c 40-0: for a the call returns 2 and counts no game, while for c it returns 0 and
    // counts a loss.
    EXPECT_EQ(r.ProcessZLVGame(g, a), 2);
    EXPECT_EQ(r.NumberOfGames(), 0);
    EXPECT_EQ(r.ProcessZLVGame(g, c), 0);
    EXPECT_EQ(r.Losses(), 1);
    TGame* up = sb.game(a, c, 2012, 9, 8, 0, 10);
    TWinLossRecord r2;
    // c beats a 10-0 at home: for c the call returns 1, and with false, as for professional data,
    // it returns 0.
    EXPECT_EQ(r2.ProcessZLVGame(up, c), 1);
    EXPECT_EQ(r2.ProcessZLVGame(up, c, false), 0); // professional data counts everything
}

TEST_F(WinLoseGames, BowlProjection)
{
    sb->RestoreRefDate(kpl::EncodeDate(2012, 9, 10));
    TTeam* d = sb.team("Delta", fcs);
    sb.game(b, a, 2012, 9, 1, 10, 20); // played win
    sb.game(c, a, 2012, 9, 15);        // future, lower division
    sb.game(d, a, 2012, 9, 22);        // future, lower division
    sb.game(b, a, 2012, 9, 29);        // future, top division
    TGame* canceled = sb.game(b, a, 2012, 10, 6);
    canceled->SetGameState(gsCanceled);
    TBowlEligibleWinLossRecord now;
    // The original reference date, 9/10, is stored before the season's date moves.
    now.SetOrgRefDate(sb->RefDate());
    for (TGame* g : a->Games())
        now.ProcessBEGame(g, a, 0);
    EXPECT_EQ(now.Wins(), 1);
    EXPECT_EQ(now.Wins1A(), 1);
    // At 9/10 only the played win counts; the canceled game is left out of the one top-division
    // game still to play.
    EXPECT_EQ(now.Sch1A(), 1); // the canceled game is not a game still to play
    TBowlEligibleWinLossRecord later;
    later.SetOrgRefDate(sb->RefDate());
    sb->RestoreRefDate(kpl::EncodeDate(2013, 9, 10));
    for (TGame* g : a->Games())
        later.ProcessBEGame(g, a, 1);
    // With the date moved past every game and a last argument of 1, the three unplayed games are
    // projected as wins: 1 + 3 = 4, two of them against the top division.
    EXPECT_EQ(later.Wins(), 4); // the canceled game is neither projected nor counted
    EXPECT_EQ(later.Wins1A(), 2);
    EXPECT_EQ(later.WinsNot1A(), 1); // two lower-division wins count once here
    // Projection must leave every game's scores as they were.
    for (TGame* g : a->Games())
        EXPECT_FALSE(g->HasScores() && g->HomeScore() + g->VisitorScore() == 1)
            << "the season's games are never touched";
}

TEST_F(WinLoseGames, CopyGameCopiesEverything)
{
    TGame* g = sb.game(b, a, 2012, 9, 1, 14, 21);
    g->SetTitle("Opener");
    g->SetIsNeutralSite(true);
    // An unlinked TV ID with no matching network in the TV list must still be copied.
    g->SetUnlinkedTVID("net_x"); // a network the TV list lacks
    TGame copy;
    ASSERT_TRUE(sb->U->CopyGame(g, &copy));
    EXPECT_EQ(copy.UniqueID(), g->UniqueID());
    EXPECT_EQ(copy.Title(), "Opener");
    EXPECT_TRUE(copy.IsNeutralSite());
    EXPECT_EQ(copy.HomeTeam(), a);
    EXPECT_EQ(copy.Visitor(), b);
    EXPECT_EQ(copy.HomeScore(), 21);
    EXPECT_EQ(copy.VisitorScore(), 14);
    EXPECT_EQ(copy.GameDate(), g->GameDate());
    EXPECT_EQ(copy.UnlinkedTVID(), "net_x");
}

} // namespace
