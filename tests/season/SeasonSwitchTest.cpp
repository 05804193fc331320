// The steps that replace the current season: whoever points into a season is told before it is
// freed (also after a failed read and at exit), a failed save stops a load, and "Close without
// saving" saves nothing. Runs under the sanitizers: a dangling pointer would be reported.

#include "season/SeasonSwitch.h"

#include "season/FileIO.h"
#include "season/Season.h"
#include "season/SeasonEvents.h"
#include "season/TrackTeam.h"
#include "support/RecordingHooks.h"
#include "support/SeasonFixtures.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using namespace zlv;

namespace {

// A view that keeps a team of the current season, as pages do, and checks on every notice that
// the season it points into still exists.
struct TViewHoldingATeam
{
    TTeam* Team = nullptr;
    TFBSeason* Season = nullptr;
    int Notices = 0;
    std::string LastTeamName;
    std::unique_ptr<TSeasonListenerGuard> Guard;

    TViewHoldingATeam()
    {
        TSeasonListener l;
        l.SeasonGoingAway = [this](TFBSeason& season) {
            ++Notices;
            if (Season == &season) {
                // Still alive here: reading it must be fine (ASan watches).
                LastTeamName = Team ? Team->Name() : "";
                Team = nullptr;
                Season = nullptr;
            }
        };
        Guard = std::make_unique<TSeasonListenerGuard>(std::move(l));
    }

    void Take()
    {
        // Copies the current global season and its first team. The team is nullptr when there is
        // no season or the season has no teams.
        Season = FBS;
        Team = FBS && FBS->TeamList.Count() ? FBS->TeamList.GetTeam(0) : nullptr;
    }
};

class SeasonSwitchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Two fixtures are written, both with 13. They differ only in notes ("second"), so a test
        // can tell which file was loaded.
        fs::create_directories(data());
        test::writeFile(data() / "2012.fbd",
                        test::WriteSeasonFixture(test::SmallSeasonFixture(), 13));
        auto other = test::SmallSeasonFixture();
        other.notes = "second";
        test::writeFile(data() / "other.fbd", test::WriteSeasonFixture(other, 13));
        // Each test starts from an empty season with no recorded messages, so message counts
        // reflect only the test's own steps.
        PutEmptySeason();
        hooks->ClearRecords();
    }
    // Frees the global season after every test, so none outlives its fixture's data folder or
    // hooks.
    void TearDown() override { FreeSeasonAtExit(); }

    fs::path data() const { return hooks.folder() / "Data"; }

    test::TScopedRecordingHooks hooks;
    TFileIO io;
};

TEST_F(SeasonSwitchTest, BlankNameDoesNothing)
{
    TFBSeason* before = FBS;
    for (const char* name : {"", "   ", "\t"}) {
        bool ran = false;
        // Names that are empty or only whitespace return NoName before the callback runs. The
        // season stays the same and no message is shown.
        EXPECT_EQ(LoadSeason(name, &io, [&] { ran = true; }), TSeasonLoadResult::NoName);
        EXPECT_FALSE(ran);
        EXPECT_EQ(FBS, before);
    }
    EXPECT_TRUE(hooks->Messages.empty());
}

TEST_F(SeasonSwitchTest, LoadingAnotherSeasonTellsHoldersBeforeTheOldOneIsFreed)
{
    TViewHoldingATeam view;
    ASSERT_EQ(LoadSeason("2012", &io), TSeasonLoadResult::Loaded);
    ASSERT_TRUE(FBS->FileLoaded);
    view.Take();
    ASSERT_NE(view.Team, nullptr);
    const std::string name = view.Team->Name();

    int beforeReplaceCalls = 0;
    bool seasonStillThere = false;
    TFBSeason* old = FBS;
    // The callback runs exactly once and sees the old season with the view still holding its team.
    // The view has let go only by the time the load returns.
    ASSERT_EQ(LoadSeason((data() / "other.fbd").string(), &io,
                         [&] {
                             ++beforeReplaceCalls;
                             seasonStillThere = FBS == old && view.Team != nullptr;
                         }),
              TSeasonLoadResult::Loaded);
    EXPECT_EQ(beforeReplaceCalls, 1);
    EXPECT_TRUE(seasonStillThere);
    EXPECT_EQ(view.Team, nullptr);
    EXPECT_EQ(view.LastTeamName, name);
    EXPECT_EQ(FBS->UploadNotes, "second");
}

TEST_F(SeasonSwitchTest, FailedReadLeavesAnEmptySeasonAndNoDanglingPointer)
{
    TViewHoldingATeam view;
    ASSERT_EQ(LoadSeason("2012", &io), TSeasonLoadResult::Loaded);
    view.Take();

    // A truncated file: the read starts, fills part of the season and fails.
    const std::string bytes = test::WriteSeasonFixture(test::SmallSeasonFixture(), 13);
    // Keeping only the first half of the file makes the read start and then fail part way through.
    test::writeFile(data() / "broken.fbd", bytes.substr(0, bytes.size() / 2));
    EXPECT_EQ(LoadSeason((data() / "broken.fbd").string(), &io), TSeasonLoadResult::ReadFailed);
    ASSERT_NE(FBS, nullptr);
    // After a failed read the global season is not null but empty: no teams, no games and
    // FileLoaded false. The view's team pointer has been cleared.
    EXPECT_FALSE(FBS->FileLoaded);
    EXPECT_EQ(FBS->TeamList.Count(), 0);
    EXPECT_EQ(FBS->GameList.Count(), 0);
    EXPECT_EQ(view.Team, nullptr);

    // A missing file and a newer version fail the same way, with the reader's message.
    for (const char* name : {"1999", "newer"}) {
        if (std::string(name) == "newer") {
            std::string newer = bytes;
            // Byte 1 becomes 14, one above the 13 the fixture was written with, and the read must
            // fail as it does for a missing file.
            newer[1] = 14;
            test::writeFile(data() / "newer.fbd", newer);
        }
        hooks->ClearRecords();
        EXPECT_EQ(LoadSeason(name, &io), TSeasonLoadResult::ReadFailed) << name;
        EXPECT_FALSE(FBS->FileLoaded) << name;
        // Each failure shows exactly one message, from the reader.
        EXPECT_EQ(hooks->Messages.size(), 1u) << name;
    }
}

TEST_F(SeasonSwitchTest, FailedSaveStopsTheLoadAndKeepsTheSeason)
{
    ASSERT_EQ(LoadSeason("2012", &io), TSeasonLoadResult::Loaded);
    TFBSeason* loaded = FBS;
    // A folder where the season file should be: the save cannot replace it.
    const fs::path blocked = data() / "blocked.fbd";
    // A directory at the season's file name makes the save fail. The load then returns SaveFailed
    // before the callback runs, keeps the loaded season and shows one message under
    // SaveFailedCaption.
    fs::create_directories(blocked);
    FBS->Filename = blocked.string();
    hooks->ClearRecords();

    bool ran = false;
    EXPECT_EQ(LoadSeason((data() / "other.fbd").string(), &io, [&] { ran = true; }),
              TSeasonLoadResult::SaveFailed);
    EXPECT_FALSE(ran);
    EXPECT_EQ(FBS, loaded);
    EXPECT_TRUE(FBS->FileLoaded);
    ASSERT_EQ(hooks->Messages.size(), 1u);
    EXPECT_EQ(hooks->Messages[0].Caption, SaveFailedCaption);
}

TEST_F(SeasonSwitchTest, CloseWithoutSavingSavesNothingAndTellsHolders)
{
    TViewHoldingATeam view;
    ASSERT_EQ(LoadSeason("2012", &io), TSeasonLoadResult::Loaded);
    view.Take();
    // The file's bytes are taken before the change, so the check after closing proves nothing was
    // written to the file.
    const std::string before = test::readFile(data() / "2012.fbd");
    FBS->SetUploadNotes("changed but not saved");

    CloseSeasonWithoutSaving();
    EXPECT_EQ(view.Team, nullptr);
    ASSERT_NE(FBS, nullptr);
    EXPECT_FALSE(FBS->FileLoaded);
    EXPECT_EQ(test::readFile(data() / "2012.fbd"), before);
}

TEST_F(SeasonSwitchTest, LoadSavesTheLoadedSeasonFirst)
{
    ASSERT_EQ(LoadSeason("2012", &io), TSeasonLoadResult::Loaded);
    FBS->SetUploadNotes("saved on the way out");
    // Loading other.fbd saves the changed notes into 2012 first. Loading 2012 again then reads
    // them back.
    ASSERT_EQ(LoadSeason((data() / "other.fbd").string(), &io), TSeasonLoadResult::Loaded);
    ASSERT_EQ(LoadSeason("2012", &io), TSeasonLoadResult::Loaded);
    EXPECT_EQ(FBS->UploadNotes, "saved on the way out");
}

TEST_F(SeasonSwitchTest, TrackedTeamLetsGoAndIsFoundAgainByItsID)
{
    TTrackTeam track;
    track.SetEnabled(true);
    ASSERT_EQ(LoadSeason("2012", &io), TSeasonLoadResult::Loaded);
    TTeam* team = FBS->TeamList.GetTeam(1);
    ASSERT_NE(team, nullptr);
    const std::string uid = team->UniqueID();
    track.SetTeam(team);
    ASSERT_EQ(track.Team(), team);

    ASSERT_EQ(LoadSeason((data() / "other.fbd").string(), &io), TSeasonLoadResult::Loaded);
    // The team pointer is cleared when its season goes away, but the unique ID is kept.
    // ReInitTeamWithCurrentUID can then find the team with that ID in the new season.
    EXPECT_EQ(track.Team(), nullptr);
    EXPECT_EQ(track.TeamUID(), uid);
    track.ReInitTeamWithCurrentUID(FBS);
    ASSERT_NE(track.Team(), nullptr);
    EXPECT_EQ(track.Team()->UniqueID(), uid);

    CloseSeasonWithoutSaving();
    EXPECT_EQ(track.Team(), nullptr);
}

TEST_F(SeasonSwitchTest, FreeAtExitTellsHoldersAndLeavesNoSeason)
{
    TViewHoldingATeam view;
    ASSERT_EQ(LoadSeason("2012", &io), TSeasonLoadResult::Loaded);
    view.Take();
    // At exit the season is freed without a replacement, so FBS ends null after holders have had
    // at least one notice.
    FreeSeasonAtExit();
    EXPECT_EQ(FBS, nullptr);
    EXPECT_EQ(view.Team, nullptr);
    EXPECT_GE(view.Notices, 1);
}

} // namespace
