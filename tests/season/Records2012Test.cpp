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

class Records2012 : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        hooks = new zlv::test::TScopedRecordingHooks();
        season = new TFBSeason();
        previous = FBS;
        FBS = season;
        std::string error;
        ok = zlv::test::BuildSeasonFromCsv(zlv::test::Season2012CsvFolder(), *season, error);
        if (!ok)
            std::fprintf(stderr, "%s\n", error.c_str());
        season->RestoreRefDate(kpl::EncodeDate(2013, 1, 31));
    }
    static void TearDownTestSuite()
    {
        FBS = previous;
        delete season;
        delete hooks;
    }
    TTeam* team(const std::string& name)
    {
        for (TTeam* t : season->TeamList)
            if (t->Name() == name)
                return t;
        return nullptr;
    }
    static inline zlv::test::TScopedRecordingHooks* hooks = nullptr;
    static inline TFBSeason* season = nullptr;
    static inline TFBSeason* previous = nullptr;
    static inline bool ok = false;
};

TEST_F(Records2012, FinalRecordsArePublishedOnes)
{
    ASSERT_TRUE(ok);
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
        EXPECT_EQ(season->TR->WinLossRecord(t).WinsAndLossesAsText(false), c.record) << c.team;
    }
}

TEST_F(Records2012, EarlierReferenceDateCountsFewerGames)
{
    ASSERT_TRUE(ok);
    TTeam* bama = team("Alabama");
    ASSERT_NE(bama, nullptr);
    const double saved = season->RefDate();
    season->RestoreRefDate(kpl::EncodeDate(2012, 11, 1));
    const std::string oct = season->TR->WinLossRecord(bama).WinsAndLossesAsText(false);
    season->RestoreRefDate(saved);
    EXPECT_EQ(oct, "8-0");
    EXPECT_EQ(
        season->TR->RecordAtDate(bama, kpl::EncodeDate(2012, 11, 1)).WinsAndLossesAsText(false),
        "8-0");
}

} // namespace
