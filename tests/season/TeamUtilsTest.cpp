/*
 * Tests the team helper functions on a small built season: poll ranks as text and HTML, rank
 * averages, the mean rank across polls, schedules with open dates, winning streaks and search
 * matching. The fixture builds one conference with two teams and gives a `rank` helper that puts a
 * team into a poll's ranking for a date. Each test first sets ranks or games through the builder
 * and then checks what the utilities report.
 */
#include "season/TeamUtils.h"

#include <gtest/gtest.h>

#include "kpl/core/kplDate.h"
#include "season/Season.h"
#include "support/RecordingHooks.h"
#include "support/SeasonBuilder.h"

using namespace zlv;
using zlv::test::SeasonBuilder;

namespace {

class TeamUtilsTest : public ::testing::Test
{
protected:
    zlv::test::TScopedRecordingHooks hooks;
    SeasonBuilder sb; // college 2012: AP, Coaches, Harris, BCS, ZLV
    TConference* conf = sb.conference("League", 11);
    TTeam* a = sb.team("Alpha State", conf);
    TTeam* b = sb.team("Beta", conf);
    TTeamUtils& tu = *sb->TU;

    // Looks for a ranking with exactly this date, keeping the last one found, and adds one only if
    // none exists, so repeated calls for the same date share a list. Points are 100 minus the
    // rank, so rank 5 gets 95.
    void rank(TPollType pt, double date, TTeam* t, int r)
    {
        TPoll* p = sb->GetPollByType(pt);
        TRankedList* l = nullptr;
        for (TRankedList* x : *p)
            if (x->RankDate() == date)
                l = x;
        if (!l)
            l = p->AddRankedList(date);
        l->AddNew(t, r, 100 - r);
    }
};

TEST_F(TeamUtilsTest, PollTexts)
{
    const double d = kpl::EncodeDate(2012, 10, 1);
    rank(ptAP, d, a, 5);
    rank(ptCoaches, d, a, 5);
    // AP and Coaches both rank the team 5, yet the text shows a single 5; once BCS ranks it 2,
    // that rank follows after a comma, in brackets.
    EXPECT_EQ(tu.PollAsTextOnDate(a, {}, -1), "5");
    rank(ptBCS, d, a, 2);
    EXPECT_EQ(tu.PollAsTextOnDate(a, {}, -1), "5,[2]");
    EXPECT_EQ(tu.PollAsTextOnDate(a, TPollTypeSet{ptBCS}, -1), "2");
    // When BCS is in the set, the HTML puts its rank in bold on a coloured background and adds an
    // exclamation mark inside the brackets.
    EXPECT_EQ(tu.PollAsHTMLOnDate(a, "", TPollTypeSet{ptBCS, ptAP}, -1),
              "5,<B><FONT bgcolor=\"#90EE90\">[2!]</FONT></B>");
    EXPECT_EQ(tu.PollAsHTMLOnDate(a, "center", TPollTypeSet{ptAP}, -1),
              "<P align=\"center\">5</P>");
    // An unranked team gives an empty string, with no paragraph around it even when an alignment
    // is given.
    EXPECT_EQ(tu.PollAsHTMLOnDate(b, "center", {}, -1), "");
}

TEST_F(TeamUtilsTest, RanksAndAverages)
{
    const double d = kpl::EncodeDate(2012, 10, 1);
    rank(ptAP, d, a, 4);
    rank(ptBCS, d, a, 10);
    // AP 4 and BCS 10 give 8.0 rather than the plain mean 7, so the two polls do not count
    // equally.
    EXPECT_DOUBLE_EQ(tu.RankAverageOnDate(a, TPollTypeSet{ptAP, ptBCS}, -1, false), 8.0);
    // A team with no ranks gets 1000.0 as its average.
    EXPECT_DOUBLE_EQ(tu.RankAverageOnDate(b, {}, -1, false), 1000.0);
    TRankedTeam* rt = nullptr;
    sb->RestoreRefDate(d - 1);
    EXPECT_FALSE(tu.HasPollRankOnDate(a, ptAP, d + 5, rt)); // dates after the reference date
    sb->RestoreRefDate(d);
    EXPECT_TRUE(tu.HasPollRankOnDate(a, ptAP, d + 5, rt));
    // With 3 as the last argument, the AP rank of 4 is not accepted.
    EXPECT_FALSE(tu.HasPollRankOnDate(a, ptAP, d, rt, 3));
}

TEST_F(TeamUtilsTest, RankedTeamsMeanRank)
{
    const double d = kpl::EncodeDate(2012, 10, 1);
    rank(ptAP, d, a, 3);
    rank(ptAP, d, b, 3);
    rank(ptCoaches, d, b, 3);
    std::vector<TTeam*> list;
    // Team a is ranked 3 by AP only and b is ranked 3 by both polls, so each mean is 3; the mean
    // is left in sort value 0.
    tu.GetRankedTeams(TPollTypeSet{ptAP, ptCoaches}, list, d);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(a->GetSortValue(0), 3.0);
    EXPECT_EQ(b->GetSortValue(0), 3.0);
    // The list had two teams before this call, so an empty poll set also clears what the list
    // already held.
    tu.GetRankedTeams({}, list, d);
    EXPECT_TRUE(list.empty());
}

TEST_F(TeamUtilsTest, AnEntryWithoutARankLeavesItsPollOutOfTheMeanRank)
{
    const double d = kpl::EncodeDate(2012, 10, 1);
    // A rank of 0 still puts the team in the list, but that poll is left out of its mean: a
    // averages only Coaches 4, and b, which has only a 0, gets UnrankedAverage.
    rank(ptAP, d, a, 0);
    rank(ptCoaches, d, a, 4);
    rank(ptAP, d, b, 0);
    std::vector<TTeam*> list;
    tu.GetRankedTeams(TPollTypeSet{ptAP, ptCoaches}, list, d);
    ASSERT_EQ(list, (std::vector<TTeam*>{a, b}));
    EXPECT_EQ(a->GetSortValue(0), 4.0);
    EXPECT_EQ(b->GetSortValue(0), TTeamUtils::UnrankedAverage) << "no poll ranks it";
}

TEST_F(TeamUtilsTest, ScheduleWithOpenDates)
{
    // Arguments are visitor, home, date, visitor score, home score: a beats b 7-0 at home, then
    // loses 0-7 at b two weeks later.
    sb.game(b, a, 2012, 9, 1, 0, 7);
    sb.game(a, b, 2012, 9, 15, 0, 7); // bye on 9/8
    std::vector<TGameOrOpen> list;
    // With false, the free week between 9/1 and 9/15 comes back as an entry with no game, dated
    // 9/8; true leaves open dates out.
    tu.GetGamesList(a, list, false);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].g, nullptr);
    EXPECT_EQ(list[1].d, kpl::EncodeDate(2012, 9, 8));
    tu.GetGamesList(a, list, true);
    EXPECT_EQ(list.size(), 2u);
    // Each team's last game decides its streak: a lost on 9/15, so 0, and b won it, so 1.
    EXPECT_EQ(TTeamHelper::GetWinningStreak(a), 0);
    EXPECT_EQ(TTeamHelper::GetWinningStreak(b), 1);
    EXPECT_EQ(TTeamHelper::NumberOfGamesWith(a, b), 2);
}

TEST_F(TeamUtilsTest, SearchMatches)
{
    a->SetNickname("Hornets");
    a->SetCity("Montgomery");
    // Upper-case search strings match the mixed-case name; a match at the start of the name leaves
    // sort value 0, and a nickname match sets it to 100.
    EXPECT_TRUE(TTeamHelper::IsSearchStrMatch(a, "ALP"));
    EXPECT_EQ(a->GetSortValue(0), 0);
    EXPECT_TRUE(TTeamHelper::IsSearchStrMatch(a, "HOR"));
    EXPECT_EQ(a->GetSortValue(0), 100);
    EXPECT_FALSE(TTeamHelper::IsSearchStrMatch(a, "S")); // not for "STATE" alone
    EXPECT_TRUE(TTeamHelper::IsSearchStrMatch(a, "STATE"));
    EXPECT_TRUE(TTeamHelper::IsSearchStrMatch(a, "GOMERY"));
    EXPECT_FALSE(TTeamHelper::IsSearchStrMatch(a, "GOM")); // 3 characters: no city search
    EXPECT_FALSE(TTeamHelper::IsSearchStrMatch(a, ""));
}

} // namespace
