#include "season/TeamRecords.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "kpl/core/kplDate.h"
#include "season/Season.h"
#include "season/TeamUtils.h"
#include "support/RecordingHooks.h"
#include "support/SeasonBuilder.h"

using namespace zlv;
using zlv::test::SeasonBuilder;

namespace {

double D(int m, int d)
{
    return kpl::EncodeDate(m >= 7 ? 2012 : 2013, m, d);
}

// A: Big East-division member playing a mix of games.
class TeamRecordsTest : public ::testing::Test
{
protected:
    zlv::test::TScopedRecordingHooks hooks;
    SeasonBuilder sb;
    TConference* big = sb.conference("Big", 11, false, {"East", "West"});
    TConference* ind = sb.conference("Independents", 11, true);
    TConference* fcs = sb.conference("Small", 12);
    TTeam* a = sb.team("Alpha", big, 0);
    TTeam* b = sb.team("Beta", big, 0);
    TTeam* c = sb.team("Gamma", big, 1);
    TTeam* i = sb.team("Indy", ind);
    TTeam* s = sb.team("Smallville", fcs);
    TTeamRecords& tr = *sb->TR;

    void SetUp() override
    {
        ind->SetMajorConference(false);
        big->SetMajorConference(true);
        sb.game(s, a, 2012, 9, 1, 0, 35);              // home win over FCS
        sb.game(a, i, 2012, 9, 8, 20, 24);             // away loss to independent
        TGame* n = sb.game(a, b, 2012, 9, 15, 28, 21); // away win over Beta (division)
        (void)n;
        TGame* neutral = sb.game(c, a, 2012, 9, 22, 17, 10); // neutral loss to Gamma
        neutral->SetIsNeutralSite(true);
        sb.game(a, c, 2012, 10, 6); // unscored future conference game
        sb->RestoreRefDate(D(9, 30));
    }
};

struct FilterCase
{
    const char* name;
    std::function<TWinLossRecord&(TTeamRecords&, TTeam*)> query;
    const char* record;
};

TEST_F(TeamRecordsTest, Filters)
{
    const FilterCase cases[] = {
        {"all", [](TTeamRecords& t, TTeam* x) -> TWinLossRecord& { return t.WinLossRecord(x); },
         "2-2"},
        {"home",
         [](TTeamRecords& t, TTeam* x) -> TWinLossRecord& {
             return t.HomeWinLossRecordAtDate(x, 0, -1);
         },
         "1-0"},
        {"away",
         [](TTeamRecords& t, TTeam* x) -> TWinLossRecord& {
             return t.AwayWinLossRecordAtDate(x, 0, -1);
         },
         "1-1"},
        {"conference",
         [](TTeamRecords& t, TTeam* x) -> TWinLossRecord& { return t.ConferenceWinLossRecord(x); },
         "1-1"},
        {"division",
         [](TTeamRecords& t, TTeam* x) -> TWinLossRecord& {
             return t.ConferenceDivisionWinLossRecord(x);
         },
         "1-0"},
        {"other division",
         [](TTeamRecords& t, TTeam* x) -> TWinLossRecord& {
             return t.ConferenceOtherDivisionWinLossRecord(x);
         },
         "0-1"},
        {"major",
         [](TTeamRecords& t, TTeam* x) -> TWinLossRecord& { return t.RecordAgainstMajorTeams(x); },
         "1-1"},
        {"non-major",
         [](TTeamRecords& t, TTeam* x) -> TWinLossRecord& {
             return t.RecordAgainstNonMajorTeams(x);
         },
         "1-1"},
        {"fbs",
         [](TTeamRecords& t, TTeam* x) -> TWinLossRecord& { return t.RecordAgainstFBSTeams(x); },
         "1-2"},
        {"non-fbs",
         [](TTeamRecords& t, TTeam* x) -> TWinLossRecord& { return t.RecordAgainstNonFBSTeams(x); },
         "1-0"},
        {"up to 9/8",
         [](TTeamRecords& t, TTeam* x) -> TWinLossRecord& { return t.RecordAtDate(x, D(9, 8)); },
         "1-1"},
        {"up to 9/7",
         [](TTeamRecords& t, TTeam* x) -> TWinLossRecord& { return t.RecordAtDate(x, D(9, 7)); },
         "1-0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.query(tr, a).WinsAndLossesAsText(false), c.record) << c.name;
}

TEST_F(TeamRecordsTest, IndependentHasNoConferenceRecord)
{
    EXPECT_EQ(tr.ConferenceWinLossRecord(i).NumberOfGames(), 0);
    EXPECT_EQ(tr.WinLossRecord(i).WinsAndLossesAsText(false), "1-0");
}

TEST_F(TeamRecordsTest, ReferenceDateLimitsEveryQuery)
{
    sb->RestoreRefDate(D(9, 10));
    EXPECT_EQ(tr.WinLossRecord(a).WinsAndLossesAsText(false), "1-1");
    EXPECT_EQ(tr.RecordAtDate(a, D(12, 31)).WinsAndLossesAsText(false), "1-1");
}

TEST_F(TeamRecordsTest, RecordFilters)
{
    // As of the reference date: Smallville 0-1, Indy 1-0, Beta 0-1, Gamma 1-0.
    EXPECT_EQ(tr.RecordAgainstTeamsWithWinningRecord(a, false).WinsAndLossesAsText(false), "0-2");
    EXPECT_EQ(tr.RecordAgainstTeamsWithLosingRecord(a, false).WinsAndLossesAsText(false), "2-0");
    // At game date the records exclude the game itself: everyone was 0-0 before meeting A.
    EXPECT_EQ(tr.RecordAgainstTeamsWithWinningRecord(a, true).NumberOfGames(), 0);
    EXPECT_EQ(tr.RecordAgainstTeamsWithBetterRecord(a, true).NumberOfGames(), 0);
    // A is .500; Indy and Gamma 1.000, Smallville and Beta .000.
    EXPECT_EQ(tr.RecordAgainstTeamsWithBetterRecord(a, false).WinsAndLossesAsText(false), "0-2");
    EXPECT_EQ(tr.RecordAgainstTeamsWithWorseRecord(a, false).WinsAndLossesAsText(false), "2-0");
}

TEST_F(TeamRecordsTest, RankedFilters)
{
    TPoll* ap = sb->GetPollByType(ptAP);
    ASSERT_NE(ap, nullptr);
    TRankedList* l = ap->AddRankedList(D(9, 2));
    l->AddNew(i, 5, 100);
    l->AddNew(c, 30, 10);
    const TPollTypeSet apOnly{ptAP};
    EXPECT_EQ(tr.RecordAgainstRankedTeams(a, false, apOnly, 0, 0).WinsAndLossesAsText(false),
              "0-2");
    EXPECT_EQ(tr.RecordAgainstRankedTeams(a, false, apOnly, 0, 25).WinsAndLossesAsText(false),
              "0-1");
    EXPECT_EQ(tr.RecordAgainstUnRankedTeams(a, false, apOnly, 0, 25).WinsAndLossesAsText(false),
              "2-1");
    // A is unranked: every game against a ranked team is against a better-ranked one.
    EXPECT_EQ(tr.RecordAgainstBetterRankedTeams(a, false, apOnly, 0, 0).NumberOfGames(), 2);
    EXPECT_EQ(tr.RecordAgainstWorseRankedTeams(a, false, apOnly, 0, 0).NumberOfGames(), 0);
    // At game date: the poll of 9/2 is not in force for the game of 9/1.
    l->AddNew(a, 10, 50);
    EXPECT_EQ(tr.RecordAgainstWorseRankedTeams(a, false, apOnly, 0, 0).WinsAndLossesAsText(false),
              "2-1");
    EXPECT_EQ(tr.RecordAgainstWorseRankedTeams(a, true, apOnly, 0, 0).WinsAndLossesAsText(false),
              "1-1");
}

TEST_F(TeamRecordsTest, HotStreak)
{
    // Newest first: W, W, L, W as in the worked case; 2-0 gives way to 2-1, then 3-1.
    SeasonBuilder other;
    TConference* conf = other.conference("X", 11);
    TTeam* t = other.team("T", conf);
    TTeam* o = other.team("O", conf);
    other.game(o, t, 2012, 9, 1, 0, 7);  // W (oldest)
    other.game(o, t, 2012, 9, 8, 7, 0);  // L
    other.game(o, t, 2012, 9, 15, 0, 7); // W
    other.game(o, t, 2012, 9, 22, 0, 7); // W (newest)
    TTeamRecords& r = *other->TR;
    EXPECT_EQ(r.HotStreakRecordAtDate(t, D(9, 15)).WinsAndLossesAsText(false), "2-1");
    EXPECT_EQ(r.HotStreakRecordAtDate(t, -1).WinsAndLossesAsText(false), "3-1");
    EXPECT_EQ(r.HotStreakRecordAtDate(t, D(9, 8)).WinsAndLossesAsText(false), "1-1");
}

TEST_F(TeamRecordsTest, OpponentsRecords)
{
    // A's conference opponents: Beta (0-1), Gamma (1-0); non-conference: Smallville, Indy.
    EXPECT_EQ(tr.RecordOfConferenceOpponents(a).WinsAndLossesAsText(false), "1-1");
    EXPECT_EQ(tr.RecordOfNonConferenceOpponents(a).WinsAndLossesAsText(false), "1-1");
    EXPECT_EQ(tr.RecordOfFutureOpponents(a, false).WinsAndLossesAsText(false), "1-0");
    EXPECT_EQ(tr.RecordOfFutureOpponents(i, true).NumberOfGames(), 0);
}

TEST_F(TeamRecordsTest, SameConferenceRecordCount)
{
    EXPECT_GE(tr.NumberOfTeamsWithSameConferenceRecord(a, false), 1);
    // A 1-1, Beta 0-1, Gamma 1-0 in conference play: A alone.
    EXPECT_EQ(tr.NumberOfTeamsWithSameConferenceRecord(a, false), 1);
    sb.game(b, c, 2012, 9, 29, 10, 7); // Beta beats Gamma: Beta 1-1, Gamma 1-1
    EXPECT_EQ(tr.NumberOfTeamsWithSameConferenceRecord(a, false), 3);
    EXPECT_EQ(tr.NumberOfTeamsWithSameConferenceRecord(a, true), 2);
}

TEST_F(TeamRecordsTest, WeightedRecord)
{
    big->SetFBSRankingWeight(80);
    const TWeightedWinLossRecord& w = tr.FBSWeightedWinLossRecord(a);
    EXPECT_EQ(w.NumberOfGames(), 4);
    // Win over FCS (0), loss to Indy (weight 1: 100), win over Beta (80), loss to Gamma (21).
    EXPECT_EQ(w.WeightedWins(), 80);
    EXPECT_EQ(w.WeightedLosses(), 121);
}

TEST_F(TeamRecordsTest, TeamListWLSums)
{
    TTeamListWL list;
    list.AddItem(a);
    list.AddItem(i);
    EXPECT_EQ(list.WinLossRecord().WinsAndLossesAsText(false), "3-2");
}

} // namespace
