/*
 * Defines the fixed tables of ranking methods: a tree of 23 groups and 89 method rows, where each
 * row names its group by index into RankCatalogueGroups. Every group's Parent is a smaller index
 * than its own, so reading the group table in order meets each parent before its children. Groups
 * 5, 8, 9 and 14 hold no rows and only nest other groups. Rows are listed in nondecreasing group
 * order, not MIdx order. Every MIdx from 0 to 88 occurs exactly once, but the fifth row carries
 * MIdx 59, so finding a method by MIdx takes a search rather than an index. Only group 1 rows set
 * Major, and only group 4 rows set Sos.
 */
#include "ranking/RankCatalogue.h"

namespace zlv {

// Groups in creation order; the group index of a row refers to this table.
const TRankCatalogueGroup RankCatalogueGroups[RankCatalogueGroupCount] = {
    {-1, "All Games"},                // 0
    {-1, "BCS Teams"},                // 1
    {-1, "Weighted"},                 // 2
    {-1, "Home & Away Games"},        // 3
    {-1, "ZLV Strength of Schedule"}, // 4
    {-1, "Winning Teams"},            // 5
    {5, "At Game Date"},              // 6
    {5, "Now"},                       // 7
    {-1, "Ranked Teams"},             // 8
    {8, "At Game Date"},              // 9
    {9, "Any Voter Poll"},            // 10
    {9, "AP Poll"},                   // 11
    {9, "Coaches Poll"},              // 12
    {9, "Harris Poll"},               // 13
    {8, "Now"},                       // 14
    {14, "Any Voter Poll"},           // 15
    {14, "AP Poll"},                  // 16
    {14, "Coaches Poll"},             // 17
    {14, "Harris Poll"},              // 18
    {-1, "Unranked Teams"},           // 19
    {-1, "Hot Teams"},                // 20
    {-1, "Upsets"},                   // 21
    {-1, "Voter Polls"},              // 22
};

namespace {
using K = TRankMethodKind;
using P = TCatPoll;
} // namespace

// WL abbreviates the WinLoss kind, which most rows use. It is undefined right after the table so
// the short name does not reach code that follows.
#define WL K::WinLoss

// Each row is a positional aggregate in field order: MIdx, Group, Kind, DisplayName, Name,
// ShortName, RMType, OppType, Flags, Poll, ExcludedPro, Major, Sos. Because the array size is
// fixed, an extra row fails to compile, while a missing row is value-initialized with Group 0, the
// WinLoss kind and null strings, so RankCatalogueCount must change with the rows. Across all rows,
// ExcludedPro is true and Poll is not None exactly where Flags contains P. For example, MIdx 67
// (wins against teams with better records) has flags "G", no poll and ExcludedPro false.
const TRankCatalogueEntry RankCatalogue[RankCatalogueCount] = {
    // All Games
    {0, 0, WL, "Win Percentage", "Win-Loss Percentage", "Win %", rmPerc, otAll, "", P::None, false,
     false, false},
    {1, 0, WL, "Fewest Losses", "Fewest Losses", "Fewest Ls", rmFewestLs, otAll, "", P::None, false,
     false, false},
    {2, 0, WL, "Most Wins", "Most Wins", "Most Ws", rmMostWs, otAll, "", P::None, false, false,
     false},
    {3, 0, WL, "Margin of Victory", "Margin of Victory", "Avg MoV", rmMoV, otAll, "M", P::None,
     false, false, false},
    {59, 0, WL, "Points Scored", "Most Points Scored per Game", "Most Pts", rmMostPs, otAll, "M",
     P::None, false, false, false},
    {60, 0, WL, "Points Allowed", "Fewest Points Allowed per Game", "Fewest OPts", rmFewestOPs,
     otAll, "M", P::None, false, false, false},
    // BCS Teams
    {8, 1, WL, "Win Percentage", "Win Percentage Against BCS Teams", "%->BCS", rmPerc, otMajorTeam,
     "", P::None, false, true, false},
    {9, 1, WL, "Fewest Losses", "Fewest Losses Against BCS Teams", "L->BCS", rmFewestLs,
     otMajorTeam, "", P::None, false, true, false},
    {10, 1, WL, "Most Wins", "Most Wins Against BCS Teams", "W->BCS", rmMostWs, otMajorTeam, "",
     P::None, false, true, false},
    {11, 1, WL, "Margin of Victory", "Margin of Victory Against BCS Teams", "MoV->BCS", rmMoV,
     otMajorTeam, "M", P::None, false, true, false},
    {81, 1, WL, "Points Scored", "Most Points Scored per Game Against BCS Teams", "Most Pts->BCS",
     rmMostPs, otMajorTeam, "M", P::None, false, true, false},
    {82, 1, WL, "Points Allowed", "Fewest Points Allowed per Game Against BCS Teams",
     "Fewest OPts->BCS", rmFewestOPs, otMajorTeam, "M", P::None, false, true, false},
    {12, 1, WL, "Most Games", "Most Games Against BCS Teams", "#->BCS", rmMostGs, otMajorTeam, "",
     P::None, false, true, false},
    {13, 1, WL, "Fewest Games Against Non-BCS Teams", "Fewest Games Against Non-BCS Teams",
     "#->xBCS", rmFewestGs, otNonMajorTeam, "", P::None, false, true, false},
    // Weighted
    {83, 2, K::Weighted, "Weighted Win Percentage", "Weighted Win-Loss Percentage", "Wgh Win %",
     rmPerc, otAll, "", P::None, false, false, false},
    {84, 2, K::Weighted, "Fewest Weighted Losses", "Fewest WeightedLosses", "Fewest Wgh Ls",
     rmFewestLs, otAll, "", P::None, false, false, false},
    {85, 2, K::Weighted, "Most Weighted Wins", "Most Weighted Wins", "Most Wgh Ws", rmMostWs, otAll,
     "", P::None, false, false, false},
    {86, 2, K::Weighted, "Weighted Wins divided by Games", "Weighted Wins div Games", "WW/Games",
     rmMostPs, otAll, "", P::None, false, false, false},
    // Home & Away Games
    {4, 3, WL, "Home Win Percentage", "Home Win Percentage", "HWin %", rmPerc, otHome, "", P::None,
     false, false, false},
    {5, 3, WL, "Fewest Home Losses", "Fewest Home Losses", "Fewest HLs", rmFewestLs, otHome, "",
     P::None, false, false, false},
    {6, 3, WL, "Away Win Percentage", "Away Win Percentage", "AWin %", rmPerc, otAway, "", P::None,
     false, false, false},
    {7, 3, WL, "Most Away Wins", "Most Away Wins", "Most AWs", rmMostWs, otAway, "", P::None, false,
     false, false},
    // ZLV Strength of Schedule
    {14, 4, K::Sos, "Strength of Schedule", "ZLV's Strength of Schedule", "ZLV sos", rmMostWs,
     otNone, "", P::None, false, false, true},
    {15, 4, K::Opponents, "Opponents' Record", "ZLV's Opponents' Record", "ZLV oWL", rmPerc, otNone,
     "", P::None, false, false, true},
    {16, 4, K::OpponentsOpponents, "Opponents' Opponents' Record",
     "ZLV's Opponents' Opponents' Record", "ZLV ooWL", rmPerc, otNone, "", P::None, false, false,
     true},
    // Winning Teams > At Game Date
    {20, 6, WL, "Most Games", "Most Games Against Winning Teams (game date)", "#->wt(gd)", rmMostGs,
     otWinning, "G", P::None, false, false, false},
    {17, 6, WL, "Win Percentage", "Win Percentage Against Winning Teams (game date)", "%->wt(gd)",
     rmPerc, otWinning, "G", P::None, false, false, false},
    {18, 6, WL, "Most Wins", "Most Wins Against Winning Teams (game date)", "W->wt(gd)", rmMostWs,
     otWinning, "G", P::None, false, false, false},
    {19, 6, WL, "Margin of Victory", "Margin of Victory Against Winning Teams (game date)",
     "MoV->wt(gd)", rmMoV, otWinning, "GM", P::None, false, false, false},
    // Winning Teams > Now
    {24, 7, WL, "Most Games", "Most Games Against Winning Teams (now)", "#->wt(n)", rmMostGs,
     otWinning, "", P::None, false, false, false},
    {21, 7, WL, "Win Percentage", "Win Percentage Against Winning Teams (now)", "%->wt(n)", rmPerc,
     otWinning, "", P::None, false, false, false},
    {22, 7, WL, "Most Wins", "Most Wins Against Winning Teams (now)", "W->wt(now)", rmMostWs,
     otWinning, "", P::None, false, false, false},
    {23, 7, WL, "Margin of Victory", "Margin of Victory Against Winning Teams (now)", "MoV->wt(n)",
     rmMoV, otWinning, "M", P::None, false, false, false},
    // Ranked Teams > At Game Date > Any Voter Poll
    {25, 10, WL, "Most Games", "Most Games Against Ranked Teams (game date)[Voter Polls]",
     "#->rt(gd)[any]", rmMostGs, otRanked, "GP", P::Voter, true, false, false},
    {26, 10, WL, "Win Percentage", "Win Percentage Against Ranked Teams (game date)[Voter Polls]",
     "%->rt(gd)[any]", rmPerc, otRanked, "GP", P::Voter, true, false, false},
    {27, 10, WL, "Most Wins", "Most Wins Against Ranked Teams (game date)[Voter Polls]",
     "W->rt(gd)[any]", rmMostWs, otRanked, "GP", P::Voter, true, false, false},
    {28, 10, WL, "Margin of Victory",
     "Margin of Victory Against Ranked Teams (game date)[Voter Polls]", "mv->rt(gd)[any]", rmMoV,
     otRanked, "GMP", P::Voter, true, false, false},
    // ... > AP Poll
    {29, 11, WL, "Most Games", "Most Games Against Ranked Teams (game date)[AP]", "#->rt(gd)[AP]",
     rmMostGs, otRanked, "GP", P::AP, true, false, false},
    {30, 11, WL, "Win Percentage", "Win Percentage Against Ranked Teams (game date)[AP]",
     "%->rt(gd)[AP]", rmPerc, otRanked, "GP", P::AP, true, false, false},
    {31, 11, WL, "Most Wins", "Most Wins Against Ranked Teams (game date)[AP]", "W->rt(gd)[AP]",
     rmMostWs, otRanked, "GP", P::AP, true, false, false},
    {32, 11, WL, "Margin of Victory", "Margin of Victory Against Ranked Teams (game date)[AP]",
     "mv->rt(gd)[AP]", rmMoV, otRanked, "GMP", P::AP, true, false, false},
    // ... > Coaches Poll
    {33, 12, WL, "Most Games", "Most Games Against Ranked Teams (game date)[Coaches]",
     "#->rt(gd)[Coaches]", rmMostGs, otRanked, "GP", P::Coaches, true, false, false},
    {34, 12, WL, "Win Percentage", "Win Percentage Against Ranked Teams (game date)[Coaches]",
     "%->rt(gd)[Coaches]", rmPerc, otRanked, "GP", P::Coaches, true, false, false},
    {35, 12, WL, "Most Wins", "Most Wins Against Ranked Teams (game date)[Coaches]",
     "W->rt(gd)[Coaches]", rmMostWs, otRanked, "GP", P::Coaches, true, false, false},
    {36, 12, WL, "Margin of Victory", "Margin of Victory Against Ranked Teams (game date)[Coaches]",
     "mv->rt(gd)[Coaches]", rmMoV, otRanked, "GMP", P::Coaches, true, false, false},
    // ... > Harris Poll
    {71, 13, WL, "Most Games", "Most Games Against Ranked Teams (game date)[Harris]",
     "#->rt(gd)[Harris]", rmMostGs, otRanked, "GP", P::Harris, true, false, false},
    {72, 13, WL, "Win Percentage", "Win Percentage Against Ranked Teams (game date)[Harris]",
     "%->rt(gd)[Harris]", rmPerc, otRanked, "GP", P::Harris, true, false, false},
    {73, 13, WL, "Most Wins", "Most Wins Against Ranked Teams (game date)[Harris]",
     "W->rt(gd)[Harris]", rmMostWs, otRanked, "GP", P::Harris, true, false, false},
    {74, 13, WL, "Margin of Victory", "Margin of Victory Against Ranked Teams (game date)[Harris]",
     "mv->rt(gd)[Harris]", rmMoV, otRanked, "GMP", P::Harris, true, false, false},
    // Ranked Teams > Now > Any Voter Poll
    {37, 15, WL, "Most Games", "Most Games Against Ranked Teams (now)[Voter Polls]",
     "#->rt(n)[any]", rmMostGs, otRanked, "P", P::Voter, true, false, false},
    {38, 15, WL, "Win Percentage", "Win Percentage Against Ranked Teams (now)[Voter Polls]",
     "%->rt(n)[any]", rmPerc, otRanked, "P", P::Voter, true, false, false},
    {39, 15, WL, "Most Wins", "Most Wins Against Ranked Teams (now)[Voter Polls]", "W->rt(n)[any]",
     rmMostWs, otRanked, "P", P::Voter, true, false, false},
    {40, 15, WL, "Margin of Victory", "Margin of Victory Against Ranked Teams (now)[Voter Polls]",
     "mv->rt(n)[any]", rmMoV, otRanked, "MP", P::Voter, true, false, false},
    // ... > AP Poll
    {41, 16, WL, "Most Games", "Most Games Against Ranked Teams (now)[AP]", "#->rt(n)[AP]",
     rmMostGs, otRanked, "P", P::AP, true, false, false},
    {42, 16, WL, "Win Percentage", "Win Percentage Against Ranked Teams (now)[AP]", "%->rt(n)[AP]",
     rmPerc, otRanked, "P", P::AP, true, false, false},
    {43, 16, WL, "Most Wins", "Most Wins Against Ranked Teams (now)[AP]", "W->rt(n)[AP]", rmMostWs,
     otRanked, "P", P::AP, true, false, false},
    {44, 16, WL, "Margin of Victory", "Margin of Victory Against Ranked Teams (now)[AP]",
     "mv->rt(n)[AP]", rmMoV, otRanked, "MP", P::AP, true, false, false},
    // ... > Coaches Poll
    {45, 17, WL, "Most Games", "Most Games Against Ranked Teams (now)[Coaches]",
     "#->rt(n)[Coaches]", rmMostGs, otRanked, "P", P::Coaches, true, false, false},
    {46, 17, WL, "Win Percentage", "Win Percentage Against Ranked Teams (now)[Coaches]",
     "%->rt(n)[Coaches]", rmPerc, otRanked, "P", P::Coaches, true, false, false},
    {47, 17, WL, "Most Wins", "Most Wins Against Ranked Teams (now)[Coaches]", "W->rt(n)[Coaches]",
     rmMostWs, otRanked, "P", P::Coaches, true, false, false},
    {48, 17, WL, "Margin of Victory", "Margin of Victory Against Ranked Teams (now)[Coaches]",
     "mv->rt(n)[Coaches]", rmMoV, otRanked, "MP", P::Coaches, true, false, false},
    // ... > Harris Poll
    {75, 18, WL, "Most Games", "Most Games Against Ranked Teams (now)[Harris]", "#->rt(n)[Harris]",
     rmMostGs, otRanked, "P", P::Harris, true, false, false},
    {76, 18, WL, "Win Percentage", "Win Percentage Against Ranked Teams (now)[Harris]",
     "%->rt(n)[Harris]", rmPerc, otRanked, "P", P::Harris, true, false, false},
    {77, 18, WL, "Most Wins", "Most Wins Against Ranked Teams (now)[Harris]", "W->rt(n)[Harris]",
     rmMostWs, otRanked, "P", P::Harris, true, false, false},
    {78, 18, WL, "Margin of Victory", "Margin of Victory Against Ranked Teams (now)[Harris]",
     "mv->rt(n)[Harris]", rmMoV, otRanked, "MP", P::Harris, true, false, false},
    // Unranked Teams
    {49, 19, WL, "Fewest Losses (game date) [Any Poll]",
     "Fewest losses against unranked teams (game date)[Any Poll]", "L->urt(gd)[any]", rmFewestLs,
     otUnranked, "GP", P::Voter, true, false, false},
    {50, 19, WL, "Fewest Losses (game date) [AP]",
     "Fewest losses against unranked teams (game date)[AP]", "L->urt(gd)[AP]", rmFewestLs,
     otUnranked, "GP", P::AP, true, false, false},
    {51, 19, WL, "Fewest Losses (game date) [Coaches]",
     "Fewest losses against unranked teams (game date)[Coaches]", "L->urt(gd)[Coaches]", rmFewestLs,
     otUnranked, "GP", P::Coaches, true, false, false},
    {79, 19, WL, "Fewest Losses (game date) [Harris]",
     "Fewest losses against unranked teams (game date)[Harris]", "L->urt(gd)[Harris]", rmFewestLs,
     otUnranked, "GP", P::Harris, true, false, false},
    {87, 19, WL, "Margin of Victory (game date)",
     "Margin of Victory Against unranked teams (game date)[Any Poll]", "MoV->urt(gd)[any]", rmMoV,
     otUnranked, "GMP", P::Voter, true, false, false},
    {52, 19, WL, "Fewest Losses (now) [Any Poll]",
     "Fewest losses against unranked teams (now)[Any Poll]", "L->urt(n)[any]", rmFewestLs,
     otUnranked, "P", P::Voter, true, false, false},
    {53, 19, WL, "Fewest Losses (now) [AP]", "Fewest losses against unranked teams (now)[AP] ",
     "L->urt(n)[AP]", rmFewestLs, otUnranked, "P", P::AP, true, false, false},
    {54, 19, WL, "Fewest Losses (now) [Coaches]",
     "Fewest losses against unranked teams (now)[Coaches]", "L->urt(n)[Coaches]", rmFewestLs,
     otUnranked, "P", P::Coaches, true, false, false},
    {80, 19, WL, "Fewest Losses (now) [Harris]",
     "Fewest losses against unranked teams (now)[Harris]", "L->urt(n)[Harris]", rmFewestLs,
     otUnranked, "P", P::Harris, true, false, false},
    {88, 19, WL, "Margin of Victory (now)",
     "Margin of Victory Against unranked teams (now)[Any Poll]", "MoV->urt(n)[any]", rmMoV,
     otUnranked, "MP", P::Voter, true, false, false},
    // Hot Teams
    {55, 20, WL, "Win Percentage in Hot Streak", "Win Percentage in Hot Streak", "%->HS", rmPerc,
     otHot, "", P::None, false, false, false},
    {56, 20, WL, "Most Wins in Hot Streak", "Most Wins in Hot Streak", "W->HS", rmMostWs, otHot, "",
     P::None, false, false, false},
    {57, 20, WL, "Fewest Losses in Hot Streak", "Fewest Losses in Hot Streak", "L->HS", rmFewestLs,
     otHot, "", P::None, false, false, false},
    {58, 20, K::WinStreak, "Winning Streak", "Winning Streak", "WS", rmUndef, otNone, "", P::None,
     false, false, false},
    // Upsets
    {65, 21, WL, "Most Wins Against Better Ranked Teams",
     "Most Wins Against Better Ranked Teams (game date)[Any Poll]", "W->brt(gd)[any]", rmMostWs,
     otBetterRanked, "GP", P::Voter, true, false, false},
    {66, 21, WL, "Fewest Losses Against Worst Ranked Teams",
     "Fewest losses against worst ranked teams (game date)[Any Poll]", "L->wrt(gd)[any]",
     rmFewestLs, otWorseRanked, "GP", P::Voter, true, false, false},
    {67, 21, WL, "Most Wins Against Teams with Better Records",
     "Most Wins Against Teams with Better Records (game date)", "W->tbr(gd)", rmMostWs,
     otBetterRecord, "G", P::None, false, false, false},
    {68, 21, WL, "Fewest Losses Against Teams with Worse Records",
     "Fewest Losses Against Teams with Worse Records (game date)", "L->twr(gd)", rmFewestLs,
     otWorseRecord, "G", P::None, false, false, false},
    // Voter Polls
    {61, 22, K::VoterPoll, "AP Rank", "AP Rank", "AP->rk", rmBestRk, otNone, "P", P::AP, true,
     false, false},
    {62, 22, K::VoterPoll, "AP Ranking Points", "AP Ranking Points", "AP->rkpts", rmMostRkPs,
     otNone, "P", P::AP, true, false, false},
    {63, 22, K::VoterPoll, "Coaches Rank", "Coaches Rank", "Coach->rk", rmBestRk, otNone, "P",
     P::Coaches, true, false, false},
    {64, 22, K::VoterPoll, "Coaches Ranking Points", "Coaches Ranking Points", "Coach->rkpts",
     rmMostRkPs, otNone, "P", P::Coaches, true, false, false},
    {69, 22, K::VoterPoll, "Harris Rank", "Harris Rank", "Har->rk", rmBestRk, otNone, "P",
     P::Harris, true, false, false},
    {70, 22, K::VoterPoll, "Harris Ranking Points", "Harris Ranking Points", "Har->rkpts",
     rmMostRkPs, otNone, "P", P::Harris, true, false, false},
};

#undef WL

} // namespace zlv
