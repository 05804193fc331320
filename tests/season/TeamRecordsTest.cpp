#include "season/TeamRecords.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kpl/core/kplDate.h"
#include "season/Game.h"
#include "season/Season.h"
#include "season/TeamUtils.h"
#include "support/RecordingHooks.h"
#include "support/Season2012.h"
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

// The record up to a date counted game by game, as the team's list has them.
TWinLossRecord CountUpTo(const TTeam* team, double date)
{
    TWinLossRecord r;
    for (const TGame* g : team->Games())
        if (std::floor(g->GameDate()) <= std::floor(date))
            r.ProcessGame(g, team, 0);
    return r;
}

std::string Fields(const TWinLossRecord& r)
{
    return r.WinsAndLossesAsText(false) + "-" + std::to_string(r.Ties()) + " " +
           std::to_string(r.PointsFor()) + ":" + std::to_string(r.PointsAgainst()) + " " +
           std::to_string(r.MarginOfVictory());
}

TEST_F(TeamRecordsTest, RecordAtDateFollowsAChangedScore)
{
    EXPECT_EQ(tr.RecordAtDate(a, D(9, 8)).WinsAndLossesAsText(false), "1-1");
    TGame* indy = a->Games().Items(1);
    indy->SetVisitorScore(30); // A, the visitor, wins 30-24
    EXPECT_EQ(tr.RecordAtDate(a, D(9, 8)).WinsAndLossesAsText(false), "2-0");
    EXPECT_EQ(tr.RecordAtDate(i, D(9, 30)).WinsAndLossesAsText(false), "0-1");
}

// A list out of date order (a game added without sorting) still counts every game up to the
// date, wherever it stands in the list.
TEST_F(TeamRecordsTest, RecordAtDateOfAListOutOfDateOrder)
{
    TGame* first = a->Games().Items(0);
    a->RemoveFromGameList(first);
    a->AddToGameList(first, false);
    ASSERT_EQ(a->Games().Items(a->NumberOfGames() - 1), first);
    EXPECT_EQ(tr.RecordAtDate(a, D(8, 31)).NumberOfGames(), 0);
    EXPECT_EQ(tr.RecordAtDate(a, D(9, 7)).WinsAndLossesAsText(false), "1-0");
    EXPECT_EQ(tr.RecordAtDate(a, D(9, 8)).WinsAndLossesAsText(false), "1-1");
    EXPECT_EQ(tr.RecordAtDate(a, D(9, 30)).WinsAndLossesAsText(false), "2-2");
}

// A game that cannot be counted (a scored game of other teams in the team's list, a points
// sum out of range) raises for the dates on or after its day; the dates before it count.
template <class E> void ExpectRaisesFromSeptember26(TTeamRecords& tr, TTeam* team)
{
    EXPECT_EQ(tr.RecordAtDate(team, D(9, 25)).WinsAndLossesAsText(false), "2-2");
    EXPECT_THROW(tr.RecordAtDate(team, D(9, 26)), E);
    EXPECT_THROW(tr.RecordAtDate(team, D(9, 30)), E);
    EXPECT_EQ(tr.RecordAtDate(team, D(9, 1)).WinsAndLossesAsText(false), "1-0");
}

TEST_F(TeamRecordsTest, RecordAtDateRaisesFromAGameOfOtherTeams)
{
    a->AddToGameList(sb.game(b, c, 2012, 9, 26, 10, 3), true);
    ExpectRaisesFromSeptember26<std::logic_error>(tr, a);
}

TEST_F(TeamRecordsTest, RecordAtDateRaisesFromAPointsSumOutOfRange)
{
    sb.game(s, a, 2012, 9, 26, 0, INT_MAX);
    ExpectRaisesFromSeptember26<EIntOverflow>(tr, a);
}

// On the 2012 season and four linked copies of it, at a reference date within the season and
// one after it: every team's record up to each of its game days, the day before, a time of
// day and dates outside the season, asked latest first and then earliest first, equals the
// count game by game.
class RecordAtDateSeasons : public ::testing::TestWithParam<int>
{
};

TEST_P(RecordAtDateSeasons, EveryTeamEqualsCountingGameByGame)
{
    test::TSeason2012 built(GetParam());
    ASSERT_TRUE(built.Ok()) << built.Error();
    test::TSeasonGuard guard(&built.Season());
    TFBSeason& season = built.Season();
    TTeamRecords& records = *season.TR;
    int counted = 0;
    for (double refDate : {kpl::EncodeDate(2012, 10, 27), kpl::EncodeDate(2013, 1, 31)}) {
        season.RestoreRefDate(refDate);
        for (TTeam* t : season.TeamList) {
            std::vector<double> dates = {kpl::EncodeDate(2012, 7, 1), kpl::EncodeDate(2013, 3, 1)};
            for (const TGame* g : t->Games())
                for (double d : {g->GameDate(), g->GameDate() - 1, g->GameDate() + 0.75})
                    dates.push_back(d);
            std::sort(dates.begin(), dates.end());
            for (int pass = 0; pass < 2; ++pass) {
                for (double d : dates) {
                    const TWinLossRecord expected = CountUpTo(t, d);
                    ASSERT_EQ(Fields(records.RecordAtDate(t, d)), Fields(expected))
                        << t->Name() << " " << kpl::FormatDateTime("m/d/yyyy", d);
                    counted += expected.NumberOfGames() > 0;
                }
                std::reverse(dates.begin(), dates.end());
            }
        }
    }
    EXPECT_GT(counted, 0);
}

INSTANTIATE_TEST_SUITE_P(Copies, RecordAtDateSeasons, ::testing::Values(1, 4));

} // namespace
