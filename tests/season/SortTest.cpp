/*
 * Tests the comparison functions that order records, teams and games, and the list sorts built on
 * them. Each standings test builds a fresh season with one level-11 conference of four teams.
 * Games are added with sb.game, whose comments show the later score belongs to the second team
 * named. The sorted helper always starts from D, C, B, A and runs kpl::FullQuickSort with the
 * comparison under test. An expected order therefore has to come from the comparison and not from
 * the starting order. Comparisons return a negative value when the first argument sorts first.
 */
#include "season/Sort.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kpl/core/kplDate.h"
#include "kpl/core/kplSort.h"
#include "season/Season.h"
#include "season/TeamRecords.h"
#include "support/RecordingHooks.h"
#include "support/SeasonBuilder.h"

using namespace zlv;
using zlv::test::SeasonBuilder;

namespace {

std::string Names(const std::vector<TTeam*>& teams)
{
    // Joins the names with commas so a whole order can be checked in one readable comparison.
    std::string s;
    for (const TTeam* t : teams)
        s += (s.empty() ? "" : ",") + t->Name();
    return s;
}

TEST(SortRecords, CompareWinLossRecord)
{
    // Each case gives the expected sign of comparing x with y. For example, 3-1 and 6-2 are both
    // .750, and the record with fewer losses sorts first. 5-5-0 and 4-4-2 are both .500 over ten
    // games, so they compare equal.
    const struct
    {
        TWinLossRecord x, y;
        int sign;
    } cases[] = {
        {test::Record(3, 1, 0), test::Record(6, 2, 0), -1}, // same percentage, fewer losses first
        {test::Record(5, 5, 0), test::Record(4, 4, 2), 0},  // same percentage and game count
        {test::Record(6, 2, 0), test::Record(5, 2, 0), -1}, // higher percentage first
        {test::Record(0, 0, 0), test::Record(0, 0, 0), 0},
    };
    for (const auto& c : cases) {
        const int r = CompareWinLossRecord(&c.x, &c.y);
        // Only the sign matters, so (r > 0) - (r < 0) reduces any result to -1, 0 or 1 before the
        // check.
        EXPECT_EQ((r > 0) - (r < 0), c.sign);
        // Swapping the arguments must flip the sign, so the comparison stays antisymmetric for the
        // sort.
        const int back = CompareWinLossRecord(&c.y, &c.x);
        EXPECT_EQ((back > 0) - (back < 0), -c.sign);
    }
    TWinLossRecord r = test::Record(1, 1, 0);
    EXPECT_EQ(CompareWinLossRecord(&r, &r), 0);
}

class SortStandings : public ::testing::Test
{
protected:
    zlv::test::TScopedRecordingHooks hooks;
    SeasonBuilder sb;
    TConference* conf = sb.conference("League", 11);
    TTeam* a = sb.team("Able", conf);
    TTeam* b = sb.team("Baker", conf);
    TTeam* c = sb.team("Charlie", conf);
    TTeam* d = sb.team("Dog", conf);

    std::vector<TTeam*> sorted(int (*cmp)(const TTeam*, const TTeam*))
    {
        std::vector<TTeam*> v = {d, c, b, a};
        kpl::FullQuickSort(v, cmp);
        return v;
    }
};

TEST_F(SortStandings, HeadToHeadLastMeetingDecides)
{
    // The most recent meeting decides. After A wins 14-7, a later meeting with no score makes the
    // pair compare equal again. Teams that never met compare 0 when the last argument is false,
    // and nonzero when it is true. A team compared with itself is always 0.
    sb.game(b, a, 2012, 9, 1, 7, 14); // A beat B
    EXPECT_LT(CompareTeamHeadToHead(a, b, false), 0);
    EXPECT_GT(CompareTeamHeadToHead(b, a, false), 0);
    sb.game(a, b, 2012, 12, 1); // a later meeting without scores
    EXPECT_EQ(CompareTeamHeadToHead(a, b, false), 0);
    EXPECT_EQ(CompareTeamHeadToHead(a, c, false), 0);
    EXPECT_NE(CompareTeamHeadToHead(a, c, true), 0);
    EXPECT_EQ(CompareTeamHeadToHead(a, a, true), 0);
}

TEST_F(SortStandings, ThreeWayTieBrokenByHeadToHeadBetweenTwo)
{
    // Conference play: A 2-1, B 2-1 (B beat A), C 0-2 with a win over D... build:
    sb.game(a, b, 2012, 9, 1, 10, 20); // B beats A
    // Tracing the five games gives A 2-1, B 2-1, C 0-2 and D 1-1. B ranks above A at the same
    // record because B won their meeting.
    sb.game(c, a, 2012, 9, 8, 3, 30);  // A beats C
    sb.game(d, a, 2012, 9, 15, 3, 30); // A beats D
    sb.game(b, c, 2012, 9, 22, 30, 3); // B beats C
    sb.game(b, d, 2012, 9, 29, 7, 9);  // D beats B
    // A 2-1, B 2-1, C 0-2, D 1-1.
    EXPECT_EQ(Names(sorted(CompareTeamConferenceRecordNoDivisions)), "Baker,Able,Dog,Charlie");
    EXPECT_EQ(Names(sorted(CompareTeamRecord)), "Baker,Able,Dog,Charlie");
    // Sorting twice gives the same order.
    EXPECT_EQ(Names(sorted(CompareTeamConferenceRecordNoDivisions)), "Baker,Able,Dog,Charlie");
}

// A is 2-0 but marked not eligible, so it must still sort last when the conference has no
// divisions.
TEST_F(SortStandings, IneligibleTeamSortsLastWithoutDivisions)
{
    sb.game(b, a, 2012, 9, 1, 3, 30);
    sb.game(c, a, 2012, 9, 8, 3, 30);
    a->SetNotEligibleForConferenceChampionship(true);
    const auto v = sorted(CompareTeamConferenceRecordNoDivisions);
    EXPECT_EQ(v.back(), a);
}

TEST_F(SortStandings, IneligibleTeamStaysInItsDivision)
{
    SeasonBuilder other;
    TConference* dc = other.conference("Div", 11, false, {"North", "South"});
    TTeam* n1 = other.team("N1", dc, 0);
    TTeam* n2 = other.team("N2", dc, 0);
    TTeam* s1 = other.team("S1", dc, 1);
    TTeam* s2 = other.team("S2", dc, 1);
    // N1 wins both its games (10-0 twice) and S2 beats S1, giving N1 2-0, N2 0-1, S2 1-0 and S1
    // 0-2.
    other.game(n2, n1, 2012, 9, 1, 0, 10);
    other.game(s1, n1, 2012, 9, 8, 0, 10);
    other.game(s2, s1, 2012, 9, 15, 10, 0);
    n1->SetNotEligibleForConferenceChampionship(true);
    std::vector<TTeam*> v = {s2, s1, n2, n1};
    kpl::FullQuickSort(v, CompareTeamConferenceRecord);
    // The not-eligible N1 drops below N2 but stays inside North, and North sorts ahead of South.
    EXPECT_EQ(Names(v), "N2,N1,S2,S1");
}

TEST_F(SortStandings, GamesOfOneDayByKickOff)
{
    TGame* untimed = sb.game(a, b, 2012, 9, 1);
    TGame* evening = sb.game(c, d, 2012, 9, 1);
    evening->SetTime(kpl::EncodeTime(19, 30, 0));
    TGame* noon = sb.game(b, c, 2012, 9, 1);
    noon->SetTime(kpl::EncodeTime(12, 0, 0));
    std::vector<TGame*> v = {untimed, evening, noon};
    // On the same date, the noon game comes before the 19:30 game, and the game with no time set
    // goes last.
    kpl::FullQuickSort(v, CompareGameDate);
    EXPECT_EQ(v[0], noon);
    EXPECT_EQ(v[1], evening);
    EXPECT_EQ(v[2], untimed);
}

TEST_F(SortStandings, RankedGameOrders)
{
    // Only the BCS poll gets a ranked list (C third, D ninth), so the ZLV and CFP orders are
    // checked only for a zero self-compare and a completed sort.
    TPoll* bcs = sb->GetPollByType(ptBCS);
    ASSERT_NE(bcs, nullptr);
    TRankedList* l = bcs->AddRankedList(kpl::EncodeDate(2012, 8, 30));
    l->AddNew(c, 3, 0.9);
    l->AddNew(d, 9, 0.5);
    TGame* unranked = sb.game(a, b, 2012, 9, 1);
    TGame* third = sb.game(a, c, 2012, 9, 1);
    TGame* ninth = sb.game(b, d, 2012, 9, 1);
    for (auto cmp :
         {CompareGameBCSRankedTeam, CompareGameZLVRankedTeam, CompareGameCFPRankedTeam}) {
        EXPECT_EQ(cmp(third, third), 0);
        std::vector<TGame*> v = {unranked, ninth, third};
        kpl::FullQuickSort(v, cmp);
        if (cmp == CompareGameBCSRankedTeam) {
            EXPECT_EQ(v[0], third);
            EXPECT_EQ(v[1], ninth);
        }
        EXPECT_TRUE(v[2] == unranked || cmp != CompareGameBCSRankedTeam);
    }
}

TEST_F(SortStandings, WinPercentageMatchups)
{
    sb.game(b, a, 2012, 9, 1, 0, 7); // A 1-0, B 0-1
    sb.game(d, c, 2012, 9, 1, 0, 7); // C 1-0, D 0-1
    // A and C are both 1-0 and B and D are both 0-1. So strong pairs two winning teams, weak pairs
    // two losing ones, and mixed pairs one of each.
    TGame* strong = sb.game(c, a, 2012, 9, 8);
    TGame* weak = sb.game(d, b, 2012, 9, 8);
    TGame* mixed = sb.game(a, d, 2012, 9, 15);
    std::vector<TGame*> v = {weak, mixed, strong};
    kpl::FullQuickSort(v, CompareGameTeamsWinPercentage);
    EXPECT_EQ(v[0], strong);
    EXPECT_EQ(v[2], weak);
    // After this list sort with wtHA, the global GamePageWinLossSortType must read wtWL.
    sb->GameList.SortByBestWinPercMatchup(wtHA);
    EXPECT_EQ(GamePageWinLossSortType, wtWL);
}

TEST_F(SortStandings, ListSortsRestoreTheReferenceDate)
{
    // The fractional quarter day means the sort has to put back this exact value, not a rounded or
    // bounds-checked date.
    const double before = kpl::EncodeDate(2012, 12, 31) + 0.25; // not a bounded value
    sb->RestoreRefDate(before);
    sb.game(b, a, 2012, 9, 1, 0, 7);
    sb.game(a, c, 2012, 10, 1, 0, 7);
    TTeamList list(false);
    for (TTeam* t : {a, b, c, d})
        list.AddItem(t);
    // On 2 September only the 1 September game counts, so A leads at 1-0. With every game counted,
    // C's 7-0 win on 1 October puts C first by record and by streak.
    list.SortByRecordAtDateForPollSelections(kpl::EncodeDate(2012, 9, 2));
    EXPECT_EQ(list.GetTeam(0), a); // A was 1-0 then
    EXPECT_EQ(sb->RefDate(), before);
    list.SortByRecord();
    EXPECT_EQ(list.GetTeam(0), c);
    list.SortByHotStreak();
    EXPECT_EQ(list.GetTeam(0), c);
}

} // namespace
