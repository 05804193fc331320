/*
 * Tests the tracked-team object, which holds one team, its ID, an enabled flag, a history of
 * earlier teams and two change callbacks that fire main first, then view. The fixture turns
 * tracking on and records every callback call with its slot, its active flag and its team, and it
 * clears the ini cache around each test so settings are read afresh. `newSeason` makes a season
 * with zero-padded team IDs the current one. The tests cover how history is kept, disabling and
 * clearing, finding the team again from a stored ID, team removal, season replacement, find-team
 * mode, saved settings and who owns the view callback slot.
 */
#include "season/TrackTeam.h"

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplIniFile.h"
#include "season/Season.h"
#include "support/RecordingHooks.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zlv;

namespace {

// One recorded callback call: the slot that fired ("main" or "view"), and the active flag and team
// passed to it.
struct EventCall
{
    std::string Slot;
    bool Active;
    TTeam* Team;
};

class TrackTeamTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Clearing the ini cache keeps settings cached by an earlier test from leaking into this
        // one.
        kpl::ResetIniFileCache();
        tt.SetEnabled(true);
        tt.SetOnTrackTeamChangeForMain([this](bool a, TTeam* t) {
            calls.push_back({"main", a, t});
        });
        tt.SetOnTrackTeamChange([this](bool a, TTeam* t) { calls.push_back({"view", a, t}); });
        // Emptied last, so each test counts calls from zero.
        calls.clear();
    }
    void TearDown() override
    {
        // Freeing the season here also exercises the tracker letting go of teams it points into,
        // as tested below.
        FreeCurrentSeason();
        kpl::ResetIniFileCache();
    }

    // A season with `n` teams whose IDs are "t00_12", "t01_12", ...; made the current one.
    TFBSeason& newSeason(int n)
    {
        auto s = std::make_unique<TFBSeason>();
        s->FBYear = 2012;
        for (int i = 0; i < n; ++i) {
            TTeam* t = s->TeamList.AddItem(std::make_unique<TTeam>());
            t->SetUniqueID(id(i));
        }
        SetCurrentSeason(std::move(s));
        return *FBS;
    }
    // Pads to two digits: 3 gives "t03_12" and 11 gives "t11_12".
    static std::string id(int i) { return (i < 10 ? "t0" : "t") + std::to_string(i) + "_12"; }
    TTeam* team(int i) const { return FBS->TeamList.Items(i); }
    // Copies the history into a vector so tests can compare it with == against an expected order.
    std::vector<TTeam*> history() const { return {tt.HistoyList().begin(), tt.HistoyList().end()}; }

    test::TScopedRecordingHooks hooks;
    TTrackTeam tt;
    std::vector<EventCall> calls;
};

} // namespace

TEST_F(TrackTeamTest, SetTeamFiresMainThenViewAndFillsHistory)
{
    newSeason(3);
    tt.SetTeam(team(0));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].Slot, "main");
    EXPECT_EQ(calls[1].Slot, "view");
    EXPECT_TRUE(calls[1].Active);
    EXPECT_EQ(calls[1].Team, team(0));
    EXPECT_EQ(tt.TeamUID(), id(0));
    // The first team tracked leaves history empty, because there was no earlier team to push.
    EXPECT_FALSE(tt.HasHistory());

    tt.SetTeam(team(1));
    // Re-tracking the current team fires no callbacks, so the count stays at the 4 from two real
    // changes.
    tt.SetTeam(team(1)); // same team: nothing
    EXPECT_EQ(calls.size(), 4u);
    EXPECT_EQ(history(), (std::vector<TTeam*>{team(0)}));
}

// Twelve teams in turn leave 11 current; the eleven earlier teams exceed the cap of ten, so team 0
// drops and history runs 10 down to 1.
TEST_F(TrackTeamTest, TwelveTeamsLeaveTenMostRecentFirst)
{
    newSeason(12);
    for (int i = 0; i < 12; ++i)
        tt.SetTeam(team(i));
    std::vector<TTeam*> expected;
    for (int i = 10; i >= 1; --i)
        expected.push_back(team(i));
    EXPECT_EQ(history(), expected);
}

TEST_F(TrackTeamTest, TrackingTeamFromHistoryMovesItOut)
{
    newSeason(4);
    for (int i = 0; i < 4; ++i)
        tt.SetTeam(team(i)); // history 2, 1, 0
    // A team taken from history leaves it, and the team it replaces goes to the front: 2, 1, 0
    // becomes 3, 2, 0.
    tt.SetTeam(team(1));
    EXPECT_EQ(history(), (std::vector<TTeam*>{team(3), team(2), team(0)}));
}

TEST_F(TrackTeamTest, NullOpponentAndNoneAreIgnoredWithoutMakingANullOpponent)
{
    TFBSeason& s = newSeason(2);
    tt.SetTeam(team(0));
    calls.clear();
    TTeam* fakeNull = s.TeamList.AddItem(std::make_unique<TTeam>());
    fakeNull->SetUniqueID("XXX");
    // A team with the ID "XXX" is ignored just like nullptr: the team stays, no callback fires,
    // and the season's cached null opponent is not created by the check.
    tt.SetTeam(fakeNull);
    tt.SetTeam(nullptr);
    EXPECT_EQ(tt.Team(), team(0));
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(s.CachedNullOpponent(), nullptr);
}

TEST_F(TrackTeamTest, DisabledSetTeamChangesTeamOnly)
{
    newSeason(3);
    tt.SetTeam(team(0));
    tt.SetEnabled(false);
    calls.clear();
    // While disabled, the team and ID still change, but no history is kept, no callback fires and
    // tracking is not active.
    tt.SetTeam(team(1));
    EXPECT_EQ(tt.Team(), team(1));
    EXPECT_EQ(tt.TeamUID(), id(1));
    EXPECT_FALSE(tt.HasHistory());
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(tt.IsActive());
}

TEST_F(TrackTeamTest, ClearTeamEndsTracking)
{
    newSeason(2);
    tt.SetTeam(team(0));
    calls.clear();
    // Ending tracking empties the team and ID and fires both callbacks with active false; a second
    // clear has nothing to end and fires none.
    tt.ClearTeam();
    EXPECT_EQ(tt.Team(), nullptr);
    EXPECT_EQ(tt.TeamUID(), "");
    EXPECT_FALSE(tt.IsActive());
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_FALSE(calls[0].Active);
    tt.ClearTeam(); // nothing to end
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(TrackTeamTest, ReInitFindsTeamByStoredIdAndKeepsListOrder)
{
    // Swapping 0 with 4 and 1 with 3 reverses five teams, so the lookup cannot rely on ID order;
    // the list order afterwards must be unchanged.
    TFBSeason& s = newSeason(5);
    // Reverse the list so that it is not in ID order.
    for (int i = 0; i < 2; ++i)
        s.TeamList.Exchange(i, 4 - i);
    const std::vector<TTeam*> before(s.TeamList.begin(), s.TeamList.end());
    tt.SetTeamUID("T03_12"); // IDs compare without case
    tt.ReInitTeamWithCurrentUID();
    ASSERT_NE(tt.Team(), nullptr);
    EXPECT_EQ(tt.Team()->UniqueID(), id(3));
    EXPECT_TRUE(tt.IsActive());
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(std::vector<TTeam*>(s.TeamList.begin(), s.TeamList.end()), before);
}

TEST_F(TrackTeamTest, SeasonWithoutStoredIdLeavesTrackingOnWithNoTeamAndKeepsId)
{
    newSeason(2);
    tt.SetTeamUID("zz99_11");
    // An ID missing from the season keeps tracking enabled with no team and keeps the ID for a
    // later season; both callbacks still fire, main with active false.
    tt.ReInitTeamWithCurrentUID();
    EXPECT_TRUE(tt.Enabled());
    EXPECT_EQ(tt.Team(), nullptr);
    EXPECT_FALSE(tt.IsActive());
    EXPECT_EQ(tt.TeamUID(), "zz99_11");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_FALSE(calls[0].Active);
}

TEST_F(TrackTeamTest, RemovingTrackedTeamClearsItAndItsHistoryEntries)
{
    TFBSeason& s = newSeason(4);
    tt.SetTeam(team(0));
    tt.SetTeam(team(1));
    tt.SetTeam(team(2)); // history 1, 0
    TTeam* gone = team(1);
    // Removing a team in history drops it from history; the tracked team is untouched, though its
    // list index moves down by one.
    s.RemoveThisTeam(gone);
    EXPECT_EQ(tt.Team(), team(1)); // team(1) is now the old team(2)
    EXPECT_EQ(history(), (std::vector<TTeam*>{team(0)}));
    calls.clear();
    TTeam* tracked = tt.Team();
    // Removing the tracked team itself clears team and ID and fires both callbacks, view with
    // active false.
    s.RemoveThisTeam(tracked);
    EXPECT_EQ(tt.Team(), nullptr);
    EXPECT_EQ(tt.TeamUID(), "");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_FALSE(calls[1].Active);
}

TEST_F(TrackTeamTest, ReplacingSeasonLetsGoAndNextSeasonFindsTeamAgain)
{
    newSeason(3);
    tt.SetTeam(team(1));
    tt.SetTeam(team(2));
    // Replacing the current season drops the team and the history but keeps the ID, so the next
    // season can find the same ID again.
    newSeason(3); // the old season is freed
    EXPECT_EQ(tt.Team(), nullptr);
    EXPECT_FALSE(tt.HasHistory());
    EXPECT_EQ(tt.TeamUID(), id(2));
    tt.ReInitTeamWithCurrentUID();
    EXPECT_EQ(tt.Team(), team(2));
}

TEST_F(TrackTeamTest, TemporarySeasonGoingAwayLeavesCurrentTeam)
{
    newSeason(2);
    tt.SetTeam(team(0));
    tt.SetTeam(team(1));
    {
        // A season that is not the current one going away, even with a team of the tracked ID,
        // changes neither team nor history.
        TFBSeason temp;
        temp.TeamList.AddItem(std::make_unique<TTeam>())->SetUniqueID(id(1));
    }
    EXPECT_EQ(tt.Team(), team(1));
    EXPECT_EQ(history(), (std::vector<TTeam*>{team(0)}));
}

TEST_F(TrackTeamTest, FindTeamModeForcesTrackingAndPutsStateBack)
{
    newSeason(3);
    tt.SetTeam(team(0));
    tt.SetEnabled(false);
    calls.clear();
    // Find-team mode forces tracking on and fires both callbacks; while it is on, changing team
    // records no history.
    tt.SetFindTeamEnabled(true);
    EXPECT_TRUE(tt.Enabled());
    EXPECT_EQ(calls.size(), 2u);
    tt.SetTeam(team(1)); // no history in find-team mode
    EXPECT_FALSE(tt.HasHistory());
    calls.clear();
    // Leaving the mode puts the disabled state back and fires only main, with active false.
    tt.SetFindTeamEnabled(false);
    EXPECT_FALSE(tt.Enabled());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Slot, "main");
    EXPECT_FALSE(calls[0].Active);
}

TEST_F(TrackTeamTest, SettingsRoundTripAndSurviveRunWithoutSeason)
{
    {
        kpl::TIniFile ini(kpl::AppIniFilename());
        TTrackTeam fresh;
        // With no stored values, tracking defaults to enabled with an empty ID.
        fresh.LoadSettings(ini);
        EXPECT_TRUE(fresh.Enabled()); // defaults
        EXPECT_EQ(fresh.TeamUID(), "");
    }
    test::writeFile(kpl::AppIniFilename(), "[TrackedTeam]\nTrackTeam=0\nTrackTeamID=ab12_12\n");
    kpl::ResetIniFileCache();
    {
        TTrackTeam run; // a run that never loads a season
        // A run that never loads a season still reads both keys and writes them back unchanged on
        // save.
        run.LoadSettings();
        EXPECT_FALSE(run.Enabled());
        EXPECT_EQ(run.TeamUID(), "ab12_12");
        ASSERT_TRUE(run.SaveSettings());
    }
    kpl::TIniFile ini(kpl::AppIniFilename());
    EXPECT_EQ(ini.ReadString("TrackedTeam", "TrackTeamID", ""), "ab12_12");
    EXPECT_FALSE(ini.ReadBool("TrackedTeam", "TrackTeam", true));
}

TEST_F(TrackTeamTest, GlobalIsLoadedOnCreateAndSavedOnFree)
{
    // Swaps in a fresh global for this test's scope, so the tracker the program uses is left
    // alone.
    const kpl::TGlobalObject<TTrackTeam>::TReplacement freshTrackTeam(TrackTeam);
    test::writeFile(kpl::AppIniFilename(), "[TrackedTeam]\nTrackTeamID=t01_12\n");
    kpl::ResetIniFileCache();
    newSeason(2);
    // Creating the global loads the stored ID, so the re-init finds t01_12, which is team(1).
    CreateTrackTeam();
    TrackTeam->ReInitTeamWithCurrentUID();
    EXPECT_EQ(TrackTeam->Team(), team(1));
    TrackTeam->SetTeam(team(0));
    int mainCalls = 0;
    TrackTeam->SetOnTrackTeamChangeForMain([&mainCalls](bool, TTeam*) { ++mainCalls; });
    // Freeing saves the current team's ID, team(0)'s, and puts a fresh object in place whose
    // callbacks are empty, so the main callback set above is never called.
    EXPECT_TRUE(FreeTrackTeam());
    kpl::TIniFile ini(kpl::AppIniFilename());
    EXPECT_EQ(ini.ReadString("TrackedTeam", "TrackTeamID", ""), id(0));
    // A fresh one takes its place: no team, and the slots of the windows gone are empty.
    EXPECT_EQ(TrackTeam->Team(), nullptr);
    EXPECT_FALSE(TrackTeam->HasViewListener());
    TrackTeam->SetEnabled(true);
    EXPECT_EQ(mainCalls, 0);
}

// A view going away empties the view slot only while it holds it: the slot belongs to whoever
// set it last, held or anonymous.
TEST_F(TrackTeamTest, ReleaseEmptiesTheViewSlotOnlyForItsHolder)
{
    newSeason(2);
    int a = 0;
    int b = 0;
    // The slot records &a as its holder; releasing with &b or nullptr leaves it, so a's callback
    // fires once on the team change.
    tt.SetOnTrackTeamChange([&](bool, TTeam*) { ++a; }, &a);
    EXPECT_TRUE(tt.HoldsViewListener(&a));
    tt.ReleaseOnTrackTeamChange(&b); // not the holder
    tt.ReleaseOnTrackTeamChange(nullptr);
    tt.SetTeam(team(0));
    EXPECT_EQ(a, 1);

    // A new setter takes the slot over, so a's release is ignored and only b's callback fires; b's
    // own release then empties it.
    tt.SetOnTrackTeamChange([&](bool, TTeam*) { ++b; }, &b);
    tt.ReleaseOnTrackTeamChange(&a); // a no longer holds it
    tt.SetTeam(team(1));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    tt.ReleaseOnTrackTeamChange(&b);
    EXPECT_FALSE(tt.HasViewListener());
    EXPECT_FALSE(tt.HoldsViewListener(&b));

    tt.SetOnTrackTeamChange([&](bool, TTeam*) { ++a; }, &a);
    // An anonymous setter holds the slot too, so a's release no longer empties it; setting nullptr
    // leaves the slot with no holder.
    tt.SetOnTrackTeamChange([](bool, TTeam*) {}); // an anonymous setter takes it over
    EXPECT_FALSE(tt.HoldsViewListener(&a));
    tt.ReleaseOnTrackTeamChange(&a);
    EXPECT_TRUE(tt.HasViewListener());
    tt.SetOnTrackTeamChange(nullptr, &a); // emptied: nobody holds it
    EXPECT_FALSE(tt.HoldsViewListener(&a));
}
