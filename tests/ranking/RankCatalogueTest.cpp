#include "ranking/RankMethods.h"
#include "ranking/RankMethodsLst.h"

#include "support/RecordingHooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

using namespace zlv;

namespace {

class Catalogue : public ::testing::Test
{
protected:
    test::TScopedRecordingHooks hooks;
    TRankMethodsList rr;

    TRankMethodsGroup* Group(std::initializer_list<int> path)
    {
        TRankMethodsGroup* g = &rr;
        for (int i : path)
            g = g->GetSubGroups(i);
        return g;
    }
};

TEST_F(Catalogue, RootHoldsEveryIndexOnceInOrder)
{
    ASSERT_EQ(rr.Count(), 89);
    for (int i = 0; i < 89; ++i)
        EXPECT_EQ(rr.GetMethod(i)->MIdx(), i);
    EXPECT_EQ(rr.GetMethod(89), nullptr);
    EXPECT_EQ(rr.Title(), "Football Ranking");
}

TEST_F(Catalogue, ClassCountsAndFlags)
{
    std::map<std::string, int> classes;
    int mov = 0, poll = 0, pro = 0;
    for (TRankMethod* m : rr) {
        ++classes[typeid(*m).name()];
        mov += m->UsesMovLimit();
        poll += m->UsesPollLimit();
        pro += m->ExcludedDatatypes().Contains(dtPro);
        EXPECT_EQ(m->StoredWeight(), 0);
        EXPECT_EQ(m->MovLimit(), 0);
        EXPECT_EQ(m->PollLimit(), 25);
        EXPECT_FALSE(m->Locked());
    }
    EXPECT_EQ(classes[typeid(TRankWinLossRecord).name()], 75);
    EXPECT_EQ(classes[typeid(TRankVoterPolls).name()], 6);
    EXPECT_EQ(classes[typeid(TIAWeightedWinLossRecord).name()], 4);
    EXPECT_EQ(classes[typeid(TRankZLVSosWinPerc).name()], 1);
    EXPECT_EQ(classes[typeid(TRankZLVOpponentsPrec).name()], 1);
    EXPECT_EQ(classes[typeid(TRankZLVOpponentsOpponentsPrec).name()], 1);
    EXPECT_EQ(classes[typeid(TRankWinStreak).name()], 1);
    EXPECT_EQ(mov, 18);
    EXPECT_EQ(poll, 50);
    EXPECT_EQ(pro, 50);
    // The same 50 methods.
    for (TRankMethod* m : rr)
        EXPECT_EQ(m->UsesPollLimit(), m->ExcludedDatatypes().Contains(dtPro)) << m->MIdx();
}

TEST_F(Catalogue, GroupsInCreationOrder)
{
    const char* top[] = {"All Games",
                         "BCS Teams",
                         "Weighted",
                         "Home & Away Games",
                         "ZLV Strength of Schedule",
                         "Winning Teams",
                         "Ranked Teams",
                         "Unranked Teams",
                         "Hot Teams",
                         "Upsets",
                         "Voter Polls"};
    ASSERT_EQ(rr.NumberOfSubGroups(), 11);
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(rr.GetSubGroups(i)->Title(), top[i]);
        EXPECT_EQ(rr.GetSubGroups(i)->Level(), 1);
    }
    EXPECT_EQ(rr.GetSubGroups(11), nullptr);
    EXPECT_EQ(rr.GetSubGroups(-1), nullptr);
    TRankMethodsGroup* ranked = Group({6});
    EXPECT_EQ(ranked->Count(), 32);
    EXPECT_EQ(Group({6, 0})->Count(), 16);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Group({6, 0, i})->Count(), 4);
        EXPECT_EQ(Group({6, 1, i})->Count(), 4);
        EXPECT_EQ(Group({6, 0, i})->Level(), 3);
    }
    EXPECT_EQ(Group({6, 0, 1})->GetRecursiveTitle(), "Ranked Teams | At Game Date | AP Poll");
    EXPECT_EQ(Group({0})->GetRecursiveTitle(), "All Games");
    EXPECT_EQ(rr.GetRecursiveTitle(), "");
    EXPECT_EQ(Group({0})->Count(), 6);
    EXPECT_EQ(Group({0})->GetMethod(4)->MIdx(), 59); // tree order, not index order
    EXPECT_EQ(rr.SosMethodsList().Count(), 3);
    EXPECT_EQ(rr.MajorMethodsList().Count(), 8);
    EXPECT_EQ(rr.MajorGroup()->Title(), "BCS Teams");
    // Every method of the tree is in exactly one leaf group.
    int inTop = 0;
    for (int i = 0; i < rr.NumberOfSubGroups(); ++i)
        inTop += rr.GetSubGroups(i)->Count();
    EXPECT_EQ(inTop, 89);
}

struct NameCase
{
    int idx;
    const char* display;
    const char* name;
    const char* shortName;
    TRMType type;
    TOppType opp;
};

class CatalogueNames : public Catalogue, public ::testing::WithParamInterface<NameCase>
{
};

TEST_P(CatalogueNames, AsTheCatalogueSays)
{
    const NameCase& c = GetParam();
    TRankMethod* m = rr.MethodWithMIdx(c.idx);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->DisplayName(), c.display);
    EXPECT_EQ(m->Name(), c.name);
    EXPECT_EQ(m->ShortName(), c.shortName);
    EXPECT_EQ(m->RMType(), c.type);
    EXPECT_EQ(m->OppType(), c.opp);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CatalogueNames,
    ::testing::Values(NameCase{0, "Win Percentage", "Win-Loss Percentage", "Win %", rmPerc, otAll},
                      NameCase{22, "Most Wins", "Most Wins Against Winning Teams (now)",
                               "W->wt(now)", rmMostWs, otWinning},
                      NameCase{84, "Fewest Weighted Losses", "Fewest WeightedLosses",
                               "Fewest Wgh Ls", rmFewestLs, otAll},
                      NameCase{53, "Fewest Losses (now) [AP]",
                               "Fewest losses against unranked teams (now)[AP] ", "L->urt(n)[AP]",
                               rmFewestLs, otUnranked},
                      NameCase{58, "Winning Streak", "Winning Streak", "WS", rmUndef, otNone},
                      NameCase{61, "AP Rank", "AP Rank", "AP->rk", rmBestRk, otNone},
                      NameCase{14, "Strength of Schedule", "ZLV's Strength of Schedule", "ZLV sos",
                               rmMostWs, otNone},
                      NameCase{88, "Margin of Victory (now)",
                               "Margin of Victory Against unranked teams (now)[Any Poll]",
                               "MoV->urt(n)[any]", rmMoV, otUnranked}));

TEST_F(Catalogue, FlagsAndPollSets)
{
    TRankMethod* m28 = rr.MethodWithMIdx(28);
    EXPECT_TRUE(m28->AtGameDate());
    EXPECT_TRUE(m28->UsesMovLimit());
    EXPECT_TRUE(m28->UsesPollLimit());
    EXPECT_TRUE(m28->PollSet().Empty());
    EXPECT_EQ(rr.MethodWithMIdx(72)->PollSet(), TPollTypeSet{ptHarris});
    EXPECT_EQ(rr.MethodWithMIdx(63)->PollSet(), TPollTypeSet{ptCoaches});
    EXPECT_FALSE(rr.MethodWithMIdx(0)->ExcludedDatatypes().Contains(dtPro));
    EXPECT_FALSE(rr.MethodWithMIdx(40)->AtGameDate());
}

TEST_F(Catalogue, ShortNamesAreUnique)
{
    std::set<std::string> names;
    for (TRankMethod* m : rr)
        EXPECT_TRUE(names.insert(m->ShortName()).second) << m->ShortName();
}

TEST_F(Catalogue, FixMethodNamesGoesBothWays)
{
    rr.FixMethodNames(2015);
    EXPECT_EQ(rr.MajorGroup()->Title(), "Major Teams");
    EXPECT_EQ(rr.MethodWithMIdx(8)->ShortName(), "%->Mjr");
    EXPECT_EQ(rr.MethodWithMIdx(8)->Name(), "Win Percentage Against Major Teams");
    EXPECT_EQ(rr.MethodWithMIdx(13)->ShortName(), "#->xMjr");
    EXPECT_EQ(rr.MethodWithMIdx(13)->Name(), "Fewest Games Against Non-Major Teams");
    EXPECT_EQ(rr.FBSGroup()->Title(), "FBS Weighted");
    rr.FixMethodNames(2015);
    EXPECT_EQ(rr.MethodWithMIdx(8)->ShortName(), "%->Mjr");
    rr.FixMethodNames(2010);
    EXPECT_EQ(rr.MajorGroup()->Title(), "BCS Teams");
    EXPECT_EQ(rr.MethodWithMIdx(8)->ShortName(), "%->BCS");
    EXPECT_EQ(rr.MethodWithMIdx(13)->DisplayName(), "Fewest Games Against Non-BCS Teams");
    rr.FixMethodNames(2004);
    EXPECT_EQ(rr.FBSGroup()->Title(), "I-A Weighted");
}

// ---- Every row of the catalogue, in tree order ----

enum class C
{
    WinLoss,
    Weighted,
    Sos,
    Opponents,
    OppOpp,
    Streak,
    Voter
};

enum class L
{
    None,
    Major,
    Sos
};

struct CatalogueRow
{
    int idx;
    const char* group; // titles from the top-level group down, joined by " > "
    C cls;
    const char* display;
    const char* name;
    const char* shortName;
    TRMType type;
    TOppType opp;
    const char* flags; // G = AtGameDate, M = UsesMovLimit, P = UsesPollLimit
    TPollTypeSet pollSet;
    bool excludedPro;
    L list;
};

const CatalogueRow kRows[] = {
    {0, "All Games", C::WinLoss, "Win Percentage", "Win-Loss Percentage", "Win %", rmPerc, otAll,
     "", TPollTypeSet{}, false, L::None},
    {1, "All Games", C::WinLoss, "Fewest Losses", "Fewest Losses", "Fewest Ls", rmFewestLs, otAll,
     "", TPollTypeSet{}, false, L::None},
    {2, "All Games", C::WinLoss, "Most Wins", "Most Wins", "Most Ws", rmMostWs, otAll, "",
     TPollTypeSet{}, false, L::None},
    {3, "All Games", C::WinLoss, "Margin of Victory", "Margin of Victory", "Avg MoV", rmMoV, otAll,
     "M", TPollTypeSet{}, false, L::None},
    {59, "All Games", C::WinLoss, "Points Scored", "Most Points Scored per Game", "Most Pts",
     rmMostPs, otAll, "M", TPollTypeSet{}, false, L::None},
    {60, "All Games", C::WinLoss, "Points Allowed", "Fewest Points Allowed per Game", "Fewest OPts",
     rmFewestOPs, otAll, "M", TPollTypeSet{}, false, L::None},
    {8, "BCS Teams", C::WinLoss, "Win Percentage", "Win Percentage Against BCS Teams", "%->BCS",
     rmPerc, otMajorTeam, "", TPollTypeSet{}, false, L::Major},
    {9, "BCS Teams", C::WinLoss, "Fewest Losses", "Fewest Losses Against BCS Teams", "L->BCS",
     rmFewestLs, otMajorTeam, "", TPollTypeSet{}, false, L::Major},
    {10, "BCS Teams", C::WinLoss, "Most Wins", "Most Wins Against BCS Teams", "W->BCS", rmMostWs,
     otMajorTeam, "", TPollTypeSet{}, false, L::Major},
    {11, "BCS Teams", C::WinLoss, "Margin of Victory", "Margin of Victory Against BCS Teams",
     "MoV->BCS", rmMoV, otMajorTeam, "M", TPollTypeSet{}, false, L::Major},
    {81, "BCS Teams", C::WinLoss, "Points Scored", "Most Points Scored per Game Against BCS Teams",
     "Most Pts->BCS", rmMostPs, otMajorTeam, "M", TPollTypeSet{}, false, L::Major},
    {82, "BCS Teams", C::WinLoss, "Points Allowed",
     "Fewest Points Allowed per Game Against BCS Teams", "Fewest OPts->BCS", rmFewestOPs,
     otMajorTeam, "M", TPollTypeSet{}, false, L::Major},
    {12, "BCS Teams", C::WinLoss, "Most Games", "Most Games Against BCS Teams", "#->BCS", rmMostGs,
     otMajorTeam, "", TPollTypeSet{}, false, L::Major},
    {13, "BCS Teams", C::WinLoss, "Fewest Games Against Non-BCS Teams",
     "Fewest Games Against Non-BCS Teams", "#->xBCS", rmFewestGs, otNonMajorTeam, "",
     TPollTypeSet{}, false, L::Major},
    {83, "Weighted", C::Weighted, "Weighted Win Percentage", "Weighted Win-Loss Percentage",
     "Wgh Win %", rmPerc, otAll, "", TPollTypeSet{}, false, L::None},
    {84, "Weighted", C::Weighted, "Fewest Weighted Losses", "Fewest WeightedLosses",
     "Fewest Wgh Ls", rmFewestLs, otAll, "", TPollTypeSet{}, false, L::None},
    {85, "Weighted", C::Weighted, "Most Weighted Wins", "Most Weighted Wins", "Most Wgh Ws",
     rmMostWs, otAll, "", TPollTypeSet{}, false, L::None},
    {86, "Weighted", C::Weighted, "Weighted Wins divided by Games", "Weighted Wins div Games",
     "WW/Games", rmMostPs, otAll, "", TPollTypeSet{}, false, L::None},
    {4, "Home & Away Games", C::WinLoss, "Home Win Percentage", "Home Win Percentage", "HWin %",
     rmPerc, otHome, "", TPollTypeSet{}, false, L::None},
    {5, "Home & Away Games", C::WinLoss, "Fewest Home Losses", "Fewest Home Losses", "Fewest HLs",
     rmFewestLs, otHome, "", TPollTypeSet{}, false, L::None},
    {6, "Home & Away Games", C::WinLoss, "Away Win Percentage", "Away Win Percentage", "AWin %",
     rmPerc, otAway, "", TPollTypeSet{}, false, L::None},
    {7, "Home & Away Games", C::WinLoss, "Most Away Wins", "Most Away Wins", "Most AWs", rmMostWs,
     otAway, "", TPollTypeSet{}, false, L::None},
    {14, "ZLV Strength of Schedule", C::Sos, "Strength of Schedule", "ZLV's Strength of Schedule",
     "ZLV sos", rmMostWs, otNone, "", TPollTypeSet{}, false, L::Sos},
    {15, "ZLV Strength of Schedule", C::Opponents, "Opponents' Record", "ZLV's Opponents' Record",
     "ZLV oWL", rmPerc, otNone, "", TPollTypeSet{}, false, L::Sos},
    {16, "ZLV Strength of Schedule", C::OppOpp, "Opponents' Opponents' Record",
     "ZLV's Opponents' Opponents' Record", "ZLV ooWL", rmPerc, otNone, "", TPollTypeSet{}, false,
     L::Sos},
    {20, "Winning Teams > At Game Date", C::WinLoss, "Most Games",
     "Most Games Against Winning Teams (game date)", "#->wt(gd)", rmMostGs, otWinning, "G",
     TPollTypeSet{}, false, L::None},
    {17, "Winning Teams > At Game Date", C::WinLoss, "Win Percentage",
     "Win Percentage Against Winning Teams (game date)", "%->wt(gd)", rmPerc, otWinning, "G",
     TPollTypeSet{}, false, L::None},
    {18, "Winning Teams > At Game Date", C::WinLoss, "Most Wins",
     "Most Wins Against Winning Teams (game date)", "W->wt(gd)", rmMostWs, otWinning, "G",
     TPollTypeSet{}, false, L::None},
    {19, "Winning Teams > At Game Date", C::WinLoss, "Margin of Victory",
     "Margin of Victory Against Winning Teams (game date)", "MoV->wt(gd)", rmMoV, otWinning, "GM",
     TPollTypeSet{}, false, L::None},
    {24, "Winning Teams > Now", C::WinLoss, "Most Games", "Most Games Against Winning Teams (now)",
     "#->wt(n)", rmMostGs, otWinning, "", TPollTypeSet{}, false, L::None},
    {21, "Winning Teams > Now", C::WinLoss, "Win Percentage",
     "Win Percentage Against Winning Teams (now)", "%->wt(n)", rmPerc, otWinning, "",
     TPollTypeSet{}, false, L::None},
    {22, "Winning Teams > Now", C::WinLoss, "Most Wins", "Most Wins Against Winning Teams (now)",
     "W->wt(now)", rmMostWs, otWinning, "", TPollTypeSet{}, false, L::None},
    {23, "Winning Teams > Now", C::WinLoss, "Margin of Victory",
     "Margin of Victory Against Winning Teams (now)", "MoV->wt(n)", rmMoV, otWinning, "M",
     TPollTypeSet{}, false, L::None},
    {25, "Ranked Teams > At Game Date > Any Voter Poll", C::WinLoss, "Most Games",
     "Most Games Against Ranked Teams (game date)[Voter Polls]", "#->rt(gd)[any]", rmMostGs,
     otRanked, "GP", TPollTypeSet{}, true, L::None},
    {26, "Ranked Teams > At Game Date > Any Voter Poll", C::WinLoss, "Win Percentage",
     "Win Percentage Against Ranked Teams (game date)[Voter Polls]", "%->rt(gd)[any]", rmPerc,
     otRanked, "GP", TPollTypeSet{}, true, L::None},
    {27, "Ranked Teams > At Game Date > Any Voter Poll", C::WinLoss, "Most Wins",
     "Most Wins Against Ranked Teams (game date)[Voter Polls]", "W->rt(gd)[any]", rmMostWs,
     otRanked, "GP", TPollTypeSet{}, true, L::None},
    {28, "Ranked Teams > At Game Date > Any Voter Poll", C::WinLoss, "Margin of Victory",
     "Margin of Victory Against Ranked Teams (game date)[Voter Polls]", "mv->rt(gd)[any]", rmMoV,
     otRanked, "GMP", TPollTypeSet{}, true, L::None},
    {29, "Ranked Teams > At Game Date > AP Poll", C::WinLoss, "Most Games",
     "Most Games Against Ranked Teams (game date)[AP]", "#->rt(gd)[AP]", rmMostGs, otRanked, "GP",
     TPollTypeSet{ptAP}, true, L::None},
    {30, "Ranked Teams > At Game Date > AP Poll", C::WinLoss, "Win Percentage",
     "Win Percentage Against Ranked Teams (game date)[AP]", "%->rt(gd)[AP]", rmPerc, otRanked, "GP",
     TPollTypeSet{ptAP}, true, L::None},
    {31, "Ranked Teams > At Game Date > AP Poll", C::WinLoss, "Most Wins",
     "Most Wins Against Ranked Teams (game date)[AP]", "W->rt(gd)[AP]", rmMostWs, otRanked, "GP",
     TPollTypeSet{ptAP}, true, L::None},
    {32, "Ranked Teams > At Game Date > AP Poll", C::WinLoss, "Margin of Victory",
     "Margin of Victory Against Ranked Teams (game date)[AP]", "mv->rt(gd)[AP]", rmMoV, otRanked,
     "GMP", TPollTypeSet{ptAP}, true, L::None},
    {33, "Ranked Teams > At Game Date > Coaches Poll", C::WinLoss, "Most Games",
     "Most Games Against Ranked Teams (game date)[Coaches]", "#->rt(gd)[Coaches]", rmMostGs,
     otRanked, "GP", TPollTypeSet{ptCoaches}, true, L::None},
    {34, "Ranked Teams > At Game Date > Coaches Poll", C::WinLoss, "Win Percentage",
     "Win Percentage Against Ranked Teams (game date)[Coaches]", "%->rt(gd)[Coaches]", rmPerc,
     otRanked, "GP", TPollTypeSet{ptCoaches}, true, L::None},
    {35, "Ranked Teams > At Game Date > Coaches Poll", C::WinLoss, "Most Wins",
     "Most Wins Against Ranked Teams (game date)[Coaches]", "W->rt(gd)[Coaches]", rmMostWs,
     otRanked, "GP", TPollTypeSet{ptCoaches}, true, L::None},
    {36, "Ranked Teams > At Game Date > Coaches Poll", C::WinLoss, "Margin of Victory",
     "Margin of Victory Against Ranked Teams (game date)[Coaches]", "mv->rt(gd)[Coaches]", rmMoV,
     otRanked, "GMP", TPollTypeSet{ptCoaches}, true, L::None},
    {71, "Ranked Teams > At Game Date > Harris Poll", C::WinLoss, "Most Games",
     "Most Games Against Ranked Teams (game date)[Harris]", "#->rt(gd)[Harris]", rmMostGs, otRanked,
     "GP", TPollTypeSet{ptHarris}, true, L::None},
    {72, "Ranked Teams > At Game Date > Harris Poll", C::WinLoss, "Win Percentage",
     "Win Percentage Against Ranked Teams (game date)[Harris]", "%->rt(gd)[Harris]", rmPerc,
     otRanked, "GP", TPollTypeSet{ptHarris}, true, L::None},
    {73, "Ranked Teams > At Game Date > Harris Poll", C::WinLoss, "Most Wins",
     "Most Wins Against Ranked Teams (game date)[Harris]", "W->rt(gd)[Harris]", rmMostWs, otRanked,
     "GP", TPollTypeSet{ptHarris}, true, L::None},
    {74, "Ranked Teams > At Game Date > Harris Poll", C::WinLoss, "Margin of Victory",
     "Margin of Victory Against Ranked Teams (game date)[Harris]", "mv->rt(gd)[Harris]", rmMoV,
     otRanked, "GMP", TPollTypeSet{ptHarris}, true, L::None},
    {37, "Ranked Teams > Now > Any Voter Poll", C::WinLoss, "Most Games",
     "Most Games Against Ranked Teams (now)[Voter Polls]", "#->rt(n)[any]", rmMostGs, otRanked, "P",
     TPollTypeSet{}, true, L::None},
    {38, "Ranked Teams > Now > Any Voter Poll", C::WinLoss, "Win Percentage",
     "Win Percentage Against Ranked Teams (now)[Voter Polls]", "%->rt(n)[any]", rmPerc, otRanked,
     "P", TPollTypeSet{}, true, L::None},
    {39, "Ranked Teams > Now > Any Voter Poll", C::WinLoss, "Most Wins",
     "Most Wins Against Ranked Teams (now)[Voter Polls]", "W->rt(n)[any]", rmMostWs, otRanked, "P",
     TPollTypeSet{}, true, L::None},
    {40, "Ranked Teams > Now > Any Voter Poll", C::WinLoss, "Margin of Victory",
     "Margin of Victory Against Ranked Teams (now)[Voter Polls]", "mv->rt(n)[any]", rmMoV, otRanked,
     "MP", TPollTypeSet{}, true, L::None},
    {41, "Ranked Teams > Now > AP Poll", C::WinLoss, "Most Games",
     "Most Games Against Ranked Teams (now)[AP]", "#->rt(n)[AP]", rmMostGs, otRanked, "P",
     TPollTypeSet{ptAP}, true, L::None},
    {42, "Ranked Teams > Now > AP Poll", C::WinLoss, "Win Percentage",
     "Win Percentage Against Ranked Teams (now)[AP]", "%->rt(n)[AP]", rmPerc, otRanked, "P",
     TPollTypeSet{ptAP}, true, L::None},
    {43, "Ranked Teams > Now > AP Poll", C::WinLoss, "Most Wins",
     "Most Wins Against Ranked Teams (now)[AP]", "W->rt(n)[AP]", rmMostWs, otRanked, "P",
     TPollTypeSet{ptAP}, true, L::None},
    {44, "Ranked Teams > Now > AP Poll", C::WinLoss, "Margin of Victory",
     "Margin of Victory Against Ranked Teams (now)[AP]", "mv->rt(n)[AP]", rmMoV, otRanked, "MP",
     TPollTypeSet{ptAP}, true, L::None},
    {45, "Ranked Teams > Now > Coaches Poll", C::WinLoss, "Most Games",
     "Most Games Against Ranked Teams (now)[Coaches]", "#->rt(n)[Coaches]", rmMostGs, otRanked, "P",
     TPollTypeSet{ptCoaches}, true, L::None},
    {46, "Ranked Teams > Now > Coaches Poll", C::WinLoss, "Win Percentage",
     "Win Percentage Against Ranked Teams (now)[Coaches]", "%->rt(n)[Coaches]", rmPerc, otRanked,
     "P", TPollTypeSet{ptCoaches}, true, L::None},
    {47, "Ranked Teams > Now > Coaches Poll", C::WinLoss, "Most Wins",
     "Most Wins Against Ranked Teams (now)[Coaches]", "W->rt(n)[Coaches]", rmMostWs, otRanked, "P",
     TPollTypeSet{ptCoaches}, true, L::None},
    {48, "Ranked Teams > Now > Coaches Poll", C::WinLoss, "Margin of Victory",
     "Margin of Victory Against Ranked Teams (now)[Coaches]", "mv->rt(n)[Coaches]", rmMoV, otRanked,
     "MP", TPollTypeSet{ptCoaches}, true, L::None},
    {75, "Ranked Teams > Now > Harris Poll", C::WinLoss, "Most Games",
     "Most Games Against Ranked Teams (now)[Harris]", "#->rt(n)[Harris]", rmMostGs, otRanked, "P",
     TPollTypeSet{ptHarris}, true, L::None},
    {76, "Ranked Teams > Now > Harris Poll", C::WinLoss, "Win Percentage",
     "Win Percentage Against Ranked Teams (now)[Harris]", "%->rt(n)[Harris]", rmPerc, otRanked, "P",
     TPollTypeSet{ptHarris}, true, L::None},
    {77, "Ranked Teams > Now > Harris Poll", C::WinLoss, "Most Wins",
     "Most Wins Against Ranked Teams (now)[Harris]", "W->rt(n)[Harris]", rmMostWs, otRanked, "P",
     TPollTypeSet{ptHarris}, true, L::None},
    {78, "Ranked Teams > Now > Harris Poll", C::WinLoss, "Margin of Victory",
     "Margin of Victory Against Ranked Teams (now)[Harris]", "mv->rt(n)[Harris]", rmMoV, otRanked,
     "MP", TPollTypeSet{ptHarris}, true, L::None},
    {49, "Unranked Teams", C::WinLoss, "Fewest Losses (game date) [Any Poll]",
     "Fewest losses against unranked teams (game date)[Any Poll]", "L->urt(gd)[any]", rmFewestLs,
     otUnranked, "GP", TPollTypeSet{}, true, L::None},
    {50, "Unranked Teams", C::WinLoss, "Fewest Losses (game date) [AP]",
     "Fewest losses against unranked teams (game date)[AP]", "L->urt(gd)[AP]", rmFewestLs,
     otUnranked, "GP", TPollTypeSet{ptAP}, true, L::None},
    {51, "Unranked Teams", C::WinLoss, "Fewest Losses (game date) [Coaches]",
     "Fewest losses against unranked teams (game date)[Coaches]", "L->urt(gd)[Coaches]", rmFewestLs,
     otUnranked, "GP", TPollTypeSet{ptCoaches}, true, L::None},
    {79, "Unranked Teams", C::WinLoss, "Fewest Losses (game date) [Harris]",
     "Fewest losses against unranked teams (game date)[Harris]", "L->urt(gd)[Harris]", rmFewestLs,
     otUnranked, "GP", TPollTypeSet{ptHarris}, true, L::None},
    {87, "Unranked Teams", C::WinLoss, "Margin of Victory (game date)",
     "Margin of Victory Against unranked teams (game date)[Any Poll]", "MoV->urt(gd)[any]", rmMoV,
     otUnranked, "GMP", TPollTypeSet{}, true, L::None},
    {52, "Unranked Teams", C::WinLoss, "Fewest Losses (now) [Any Poll]",
     "Fewest losses against unranked teams (now)[Any Poll]", "L->urt(n)[any]", rmFewestLs,
     otUnranked, "P", TPollTypeSet{}, true, L::None},
    {53, "Unranked Teams", C::WinLoss, "Fewest Losses (now) [AP]",
     "Fewest losses against unranked teams (now)[AP] ", "L->urt(n)[AP]", rmFewestLs, otUnranked,
     "P", TPollTypeSet{ptAP}, true, L::None},
    {54, "Unranked Teams", C::WinLoss, "Fewest Losses (now) [Coaches]",
     "Fewest losses against unranked teams (now)[Coaches]", "L->urt(n)[Coaches]", rmFewestLs,
     otUnranked, "P", TPollTypeSet{ptCoaches}, true, L::None},
    {80, "Unranked Teams", C::WinLoss, "Fewest Losses (now) [Harris]",
     "Fewest losses against unranked teams (now)[Harris]", "L->urt(n)[Harris]", rmFewestLs,
     otUnranked, "P", TPollTypeSet{ptHarris}, true, L::None},
    {88, "Unranked Teams", C::WinLoss, "Margin of Victory (now)",
     "Margin of Victory Against unranked teams (now)[Any Poll]", "MoV->urt(n)[any]", rmMoV,
     otUnranked, "MP", TPollTypeSet{}, true, L::None},
    {55, "Hot Teams", C::WinLoss, "Win Percentage in Hot Streak", "Win Percentage in Hot Streak",
     "%->HS", rmPerc, otHot, "", TPollTypeSet{}, false, L::None},
    {56, "Hot Teams", C::WinLoss, "Most Wins in Hot Streak", "Most Wins in Hot Streak", "W->HS",
     rmMostWs, otHot, "", TPollTypeSet{}, false, L::None},
    {57, "Hot Teams", C::WinLoss, "Fewest Losses in Hot Streak", "Fewest Losses in Hot Streak",
     "L->HS", rmFewestLs, otHot, "", TPollTypeSet{}, false, L::None},
    {58, "Hot Teams", C::Streak, "Winning Streak", "Winning Streak", "WS", rmUndef, otNone, "",
     TPollTypeSet{}, false, L::None},
    {65, "Upsets", C::WinLoss, "Most Wins Against Better Ranked Teams",
     "Most Wins Against Better Ranked Teams (game date)[Any Poll]", "W->brt(gd)[any]", rmMostWs,
     otBetterRanked, "GP", TPollTypeSet{}, true, L::None},
    {66, "Upsets", C::WinLoss, "Fewest Losses Against Worst Ranked Teams",
     "Fewest losses against worst ranked teams (game date)[Any Poll]", "L->wrt(gd)[any]",
     rmFewestLs, otWorseRanked, "GP", TPollTypeSet{}, true, L::None},
    {67, "Upsets", C::WinLoss, "Most Wins Against Teams with Better Records",
     "Most Wins Against Teams with Better Records (game date)", "W->tbr(gd)", rmMostWs,
     otBetterRecord, "G", TPollTypeSet{}, false, L::None},
    {68, "Upsets", C::WinLoss, "Fewest Losses Against Teams with Worse Records",
     "Fewest Losses Against Teams with Worse Records (game date)", "L->twr(gd)", rmFewestLs,
     otWorseRecord, "G", TPollTypeSet{}, false, L::None},
    {61, "Voter Polls", C::Voter, "AP Rank", "AP Rank", "AP->rk", rmBestRk, otNone, "P",
     TPollTypeSet{ptAP}, true, L::None},
    {62, "Voter Polls", C::Voter, "AP Ranking Points", "AP Ranking Points", "AP->rkpts", rmMostRkPs,
     otNone, "P", TPollTypeSet{ptAP}, true, L::None},
    {63, "Voter Polls", C::Voter, "Coaches Rank", "Coaches Rank", "Coach->rk", rmBestRk, otNone,
     "P", TPollTypeSet{ptCoaches}, true, L::None},
    {64, "Voter Polls", C::Voter, "Coaches Ranking Points", "Coaches Ranking Points",
     "Coach->rkpts", rmMostRkPs, otNone, "P", TPollTypeSet{ptCoaches}, true, L::None},
    {69, "Voter Polls", C::Voter, "Harris Rank", "Harris Rank", "Har->rk", rmBestRk, otNone, "P",
     TPollTypeSet{ptHarris}, true, L::None},
    {70, "Voter Polls", C::Voter, "Harris Ranking Points", "Harris Ranking Points", "Har->rkpts",
     rmMostRkPs, otNone, "P", TPollTypeSet{ptHarris}, true, L::None},
};

const std::type_info& ClassOf(C c)
{
    switch (c) {
    case C::WinLoss:
        return typeid(TRankWinLossRecord);
    case C::Weighted:
        return typeid(TIAWeightedWinLossRecord);
    case C::Sos:
        return typeid(TRankZLVSosWinPerc);
    case C::Opponents:
        return typeid(TRankZLVOpponentsPrec);
    case C::OppOpp:
        return typeid(TRankZLVOpponentsOpponentsPrec);
    case C::Streak:
        return typeid(TRankWinStreak);
    case C::Voter:
        break;
    }
    return typeid(TRankVoterPolls);
}

std::string PathOf(const TRankMethodsGroup* g)
{
    std::string path;
    for (; g != nullptr && g->Parent() != nullptr; g = g->Parent())
        path = path.empty() ? g->Title() : g->Title() + " > " + path;
    return path;
}

// The methods of the leaf groups, depth first: the order of the method tree.
void CollectLeaves(const TRankMethodsGroup* g,
                   std::vector<std::pair<std::string, const TRankMethod*>>& out)
{
    if (g->NumberOfSubGroups() == 0) {
        for (const TRankMethod* m : *g)
            out.emplace_back(PathOf(g), m);
        return;
    }
    for (int i = 0; i < g->NumberOfSubGroups(); ++i)
        CollectLeaves(g->GetSubGroups(i), out);
}

void CollectGroups(const TRankMethodsGroup* g, std::vector<const TRankMethodsGroup*>& out)
{
    out.push_back(g);
    for (int i = 0; i < g->NumberOfSubGroups(); ++i)
        CollectGroups(g->GetSubGroups(i), out);
}

TEST_F(Catalogue, TreeOrderAndGroupOfEveryMethod)
{
    std::vector<std::pair<std::string, const TRankMethod*>> leaves;
    CollectLeaves(&rr, leaves);
    ASSERT_EQ(leaves.size(), std::size(kRows));
    for (std::size_t i = 0; i < leaves.size(); ++i) {
        EXPECT_EQ(leaves[i].second->MIdx(), kRows[i].idx) << "tree position " << i;
        EXPECT_EQ(leaves[i].first, kRows[i].group) << "method " << kRows[i].idx;
    }
}

TEST_F(Catalogue, EveryGroupHoldsItsSubtreeInTreeOrder)
{
    std::vector<const TRankMethodsGroup*> groups;
    CollectGroups(&rr, groups);
    ASSERT_EQ(groups.size(), 24u); // the root and 23 groups
    for (const TRankMethodsGroup* g : groups) {
        if (g == &rr)
            continue;
        const std::string path = PathOf(g);
        std::vector<int> expected;
        for (const CatalogueRow& row : kRows) {
            const std::string rowPath = row.group;
            if (rowPath == path || rowPath.rfind(path + " > ", 0) == 0)
                expected.push_back(row.idx);
        }
        std::vector<int> actual;
        for (const TRankMethod* m : *g)
            actual.push_back(m->MIdx());
        EXPECT_EQ(actual, expected) << path;
        EXPECT_EQ(g->Level(), 1 + static_cast<int>(std::count(path.begin(), path.end(), '>')))
            << path;
    }
}

void PrintTo(const CatalogueRow& row, std::ostream* os)
{
    *os << "method " << row.idx << " (" << row.name << ")";
}

class CatalogueRows : public Catalogue, public ::testing::WithParamInterface<CatalogueRow>
{
};

TEST_P(CatalogueRows, EveryAttributeAsListed)
{
    const CatalogueRow& row = GetParam();
    TRankMethod* m = rr.MethodWithMIdx(row.idx);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(typeid(*m), ClassOf(row.cls));
    EXPECT_EQ(m->StoredDisplayName(), row.display);
    EXPECT_EQ(m->Name(), row.name);
    EXPECT_EQ(m->ShortName(), row.shortName);
    EXPECT_EQ(m->RMType(), row.type);
    EXPECT_EQ(m->OppType(), row.opp);
    const std::string flags = row.flags;
    EXPECT_EQ(m->AtGameDate(), flags.find('G') != std::string::npos);
    EXPECT_EQ(m->UsesMovLimit(), flags.find('M') != std::string::npos);
    EXPECT_EQ(m->UsesPollLimit(), flags.find('P') != std::string::npos);
    EXPECT_EQ(m->PollSet(), row.pollSet);
    EXPECT_EQ(m->ExcludedDatatypes(),
              row.excludedPro ? TDatafileTypeSet{dtPro} : TDatafileTypeSet{});
    EXPECT_EQ(rr.MajorMethodsList().Contains(m), row.list == L::Major);
    EXPECT_EQ(rr.SosMethodsList().Contains(m), row.list == L::Sos);
    EXPECT_EQ(rr.IsSosMethod(m), row.list == L::Sos);
    EXPECT_EQ(m->StoredWeight(), 0);
    EXPECT_EQ(m->MovLimit(), 0);
    EXPECT_EQ(m->PollLimit(), 25);
    EXPECT_FALSE(m->Locked());
}

INSTANTIATE_TEST_SUITE_P(All, CatalogueRows, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<CatalogueRow>& info) {
                             return "M" + std::to_string(info.param.idx);
                         });

TEST(CatalogueTable, MajorAndSosListsInTreeOrder)
{
    test::TScopedRecordingHooks hooks;
    TRankMethodsList rr;
    std::vector<int> major, sos, gotMajor, gotSos;
    for (const CatalogueRow& row : kRows) {
        if (row.list == L::Major)
            major.push_back(row.idx);
        if (row.list == L::Sos)
            sos.push_back(row.idx);
    }
    for (const TRankMethod* m : rr.MajorMethodsList())
        gotMajor.push_back(m->MIdx());
    for (const TRankMethod* m : rr.SosMethodsList())
        gotSos.push_back(m->MIdx());
    EXPECT_EQ(gotMajor, major);
    EXPECT_EQ(gotSos, sos);
}

} // namespace
