// Published final records of the 2012 season, computed from the sample season's games.
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "kpl/core/kplDate.h"
#include "season/Conference.h"
#include "season/Levels.h"
#include "season/Season.h"
#include "season/Team.h"
#include "season/TeamRecords.h"
#include "season/WinLose.h"
#include "support/RecordingHooks.h"
#include "support/Season2012.h"

using namespace zlv;

namespace {

class Records2012 : public test::TSeason2012Suite<>
{
protected:
    // The reference date is set once for the whole suite, after the shared 2012 season is built,
    // to a day past its last games, so the records below are final ones.
    static void SetUpTestSuite()
    {
        TSeason2012Suite::SetUpTestSuite();
        const test::TSeasonGuard guard(&season());
        season().RestoreRefDate(kpl::EncodeDate(2013, 1, 31));
    }
    // Linear search by exact name; gives null when no team matches, which each caller turns into
    // an assertion failure.
    TTeam* team(const std::string& name)
    {
        for (TTeam* t : season().TeamList)
            if (t->Name() == name)
                return t;
        return nullptr;
    }
};

TEST_F(Records2012, FinalRecordsArePublishedOnes)
{
    const struct
    {
        const char* team;
        const char* record;
    } cases[] = {
        {"Alabama", "13-1"},      {"Notre Dame", "12-1"}, {"Ohio State", "12-0"},
        {"Kansas State", "11-2"}, {"Texas A&M", "11-2"},  {"Georgia", "12-2"},
        {"Stanford", "12-2"},     {"Louisville", "11-2"}, {"Kent State", "11-3"},
        {"Missouri", "5-7"},      {"USC", "7-6"},
    };
    for (const auto& c : cases) {
        TTeam* t = team(c.team);
        ASSERT_NE(t, nullptr) << c.team;
        // The false argument is what gives the plain "wins-losses" form used in the table.
        EXPECT_EQ(season().TR->WinLossRecord(t).WinsAndLossesAsText(false), c.record) << c.team;
    }
}

TEST_F(Records2012, EarlierReferenceDateCountsFewerGames)
{
    TTeam* bama = team("Alabama");
    ASSERT_NE(bama, nullptr);
    const double saved = season().RefDate();
    // The shared season's reference date is moved and then restored before any check runs, so a
    // failing check here cannot leave the other tests seeing 1 November.
    season().RestoreRefDate(kpl::EncodeDate(2012, 11, 1));
    const std::string oct = season().TR->WinLossRecord(bama).WinsAndLossesAsText(false);
    season().RestoreRefDate(saved);
    EXPECT_EQ(oct, "8-0");
    // RecordAtDate gives the same answer for that date without moving the reference date.
    EXPECT_EQ(
        season().TR->RecordAtDate(bama, kpl::EncodeDate(2012, 11, 1)).WinsAndLossesAsText(false),
        "8-0");
}

// The weights of data/season-2012/SOURCES.md: 100 times a conference's share of wins against
// top-division teams of other conferences, counted by hand from games.csv.
TEST_F(Records2012, TopDivisionConferencesCarryTheSourcesWeights)
{
    const struct
    {
        const char* conference;
        int weight;
    } cases[] = {
        {"ACC", 44},          {"Big 12", 70},         {"Big East", 57},
        {"Big Ten", 60},      {"Conference USA", 23}, {"FBS Independents", 58},
        {"Mid-American", 38}, {"Mountain West", 34},  {"Pac-12", 60},
        {"SEC", 78},          {"Sun Belt", 34},       {"Western Athletic", 46},
    };
    // The number of top-level conferences must equal the table's length, so the table lists every
    // one of them.
    int topDivision = 0;
    for (TConference* c : season().ConferenceList)
        if (c->Level() == season().LC->PrimaryLevel())
            ++topDivision;
    EXPECT_EQ(topDivision, static_cast<int>(std::size(cases)));
    for (const auto& c : cases) {
        TConference* conf = nullptr;
        for (TConference* x : season().ConferenceList)
            if (x->Name() == c.conference)
                conf = x;
        ASSERT_NE(conf, nullptr) << c.conference;
        EXPECT_EQ(conf->GetFBSRankingWeight(), c.weight) << c.conference;
    }
    TTeam* fsu = team("Florida State");
    ASSERT_NE(fsu, nullptr);
    // A team carries its conference's weight, and a team below the top division carries 0.
    EXPECT_EQ(fsu->GetFBSRankingWeight(), 44); // the ACC's
    TTeam* murray = team("Murray State");
    ASSERT_NE(murray, nullptr);
    EXPECT_EQ(murray->GetFBSRankingWeight(), 0); // below the top division
}

// Florida State, 12-2: ten wins over top-division teams (eight of the ACC at 44, South Florida
// at 57, Northern Illinois at 38), two over FCS teams (0); losses to NC State (101 - 44) and
// Florida (101 - 78).
TEST_F(Records2012, WeightedRecordCountsTheOpponentsWeights)
{
    TTeam* fsu = team("Florida State");
    ASSERT_NE(fsu, nullptr);
    // Worked out: the wins weigh 8 × 44 + 57 + 38 = 447, the losses 57 + 23 = 80, and 447 / (447 +
    // 80) = 0.848.
    const TWeightedWinLossRecord& r = season().TR->FBSWeightedWinLossRecord(fsu);
    EXPECT_EQ(r.WinsAndLossesAsText(false), "12-2");
    EXPECT_EQ(r.WeightedWinsAndLossesAsText(false), "447-80");
    EXPECT_EQ(r.WeightedPercentageAsText(), ".848");
}

} // namespace
