/*
 * Helpers for the strength-of-schedule tests. ExpectSameRecord compares the twelve counts and
 * weighted counts of two records with non-fatal EXPECT_EQ, so every differing value is reported,
 * each tagged with where.
 */
#include "support/SosTestSupport.h"

#include "ranking/SoSUtils.h"
#include "season/WinLose.h"

#include <gtest/gtest.h>

namespace zlv::test {

void ExpectSameRecord(const TWeightedWinLossRecord& a, const TWeightedWinLossRecord& b,
                      const std::string& where)
{
    EXPECT_EQ(a.Wins(), b.Wins()) << where;
    EXPECT_EQ(a.Losses(), b.Losses()) << where;
    EXPECT_EQ(a.Ties(), b.Ties()) << where;
    EXPECT_EQ(a.PointsFor(), b.PointsFor()) << where;
    EXPECT_EQ(a.PointsAgainst(), b.PointsAgainst()) << where;
    EXPECT_EQ(a.MarginOfVictory(), b.MarginOfVictory()) << where;
    EXPECT_EQ(a.WeightedWins(), b.WeightedWins()) << where;
    EXPECT_EQ(a.WeightedLosses(), b.WeightedLosses()) << where;
    EXPECT_EQ(a.WeightedTies(), b.WeightedTies()) << where;
    EXPECT_EQ(a.WeightedPointsFor(), b.WeightedPointsFor()) << where;
    EXPECT_EQ(a.WeightedPointsAgainst(), b.WeightedPointsAgainst()) << where;
    EXPECT_EQ(a.WeightedMarginOfVictory(), b.WeightedMarginOfVictory()) << where;
}

void SetCounting(TSosOptions& o, unsigned mask)
{
    // Bits 0 to 5 each switch one option, so looping mask over 0 to 63 covers every combination.
    // For example, mask 5 turns on future opponents and multiple opponents' opponents and turns
    // the other four off.
    o.SetIncludeFutureOpps(mask & 1u);
    o.SetIncludeCommonOppGames(mask & 2u);
    o.SetAllowMultipleOppOpps(mask & 4u);
    o.SetAllowOppInOppOpps(mask & 8u);
    o.SetAllowOppGamesInOppOppGames(mask & 16u);
    o.SetAllowRepeatOpps(mask & 32u);
}

} // namespace zlv::test
