// Published final records of the 2012 season, computed from the sample season's games.
#include <string>

#include <gtest/gtest.h>

#include "kpl/core/kplDate.h"
#include "season/Season.h"
#include "season/TeamRecords.h"
#include "support/RecordingHooks.h"
#include "support/Season2012.h"

using namespace zlv;

namespace {

class Records2012 : public test::TSeason2012Suite<>
{
protected:
    static void SetUpTestSuite()
    {
        TSeason2012Suite::SetUpTestSuite();
        const test::TSeasonGuard guard(&season());
        season().RestoreRefDate(kpl::EncodeDate(2013, 1, 31));
    }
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
        EXPECT_EQ(season().TR->WinLossRecord(t).WinsAndLossesAsText(false), c.record) << c.team;
    }
}

TEST_F(Records2012, EarlierReferenceDateCountsFewerGames)
{
    TTeam* bama = team("Alabama");
    ASSERT_NE(bama, nullptr);
    const double saved = season().RefDate();
    season().RestoreRefDate(kpl::EncodeDate(2012, 11, 1));
    const std::string oct = season().TR->WinLossRecord(bama).WinsAndLossesAsText(false);
    season().RestoreRefDate(saved);
    EXPECT_EQ(oct, "8-0");
    EXPECT_EQ(
        season().TR->RecordAtDate(bama, kpl::EncodeDate(2012, 11, 1)).WinsAndLossesAsText(false),
        "8-0");
}

} // namespace
