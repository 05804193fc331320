// What makes a season's work unsaved, who hears of it, and the recovery copy written off the
// calling thread.

#include "season/RecoveryCopy.h"

#include "kpl/core/kplDate.h"
#include "kpl/core/kplLib.h"
#include "season/FileIO.h"
#include "season/KeptCopies.h"
#include "season/Season.h"
#include "support/RecordingHooks.h"
#include "support/SeasonFixtures.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace fs = std::filesystem;
using namespace zlv;

namespace {

std::string UnsavedRead(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TGame* FirstScoredGameOf(TFBSeason& season)
{
    for (TGame* g : season.GameList)
        if (g->HasScores())
            return g;
    return nullptr;
}

// The first poll ranking with entries.
TRankedList* FirstRankingOf(TFBSeason& season)
{
    for (TPoll* poll : season.PollList)
        for (TRankedList* list : *poll)
            if (list->Count())
                return list;
    return nullptr;
}

struct UnsavedEditCase
{
    const char* Name;
    std::function<void(TFBSeason&)> Edit;
};

const UnsavedEditCase UnsavedEditCases[] = {
    {"typed score",
     [](TFBSeason& s) {
         TGame* g = FirstScoredGameOf(s);
         g->SetHomeScore(g->HomeScore() + 1);
     }},
    {"game state", [](TFBSeason& s) { FirstScoredGameOf(s)->SetGameState(gsCanceled); }},
    {"game removed", [](TFBSeason& s) { s.GameList.Delete(0); }},
    {"game title", [](TFBSeason& s) { FirstScoredGameOf(s)->SetTitle("A new bowl"); }},
    {"game time", [](TFBSeason& s) { FirstScoredGameOf(s)->SetTime(0.75); }},
    {"game TV",
     [](TFBSeason& s) {
         TTV* tv = s.TVList.Count() ? s.TVList.GetTV(0) : s.TVList.GetNewTVInfo();
         s.MarkSaved(); // only the game's network counts here
         TGame* g = FirstScoredGameOf(s);
         g->SetTV(g->TV() == tv ? nullptr : tv);
     }},
    {"game notes", [](TFBSeason& s) { FirstScoredGameOf(s)->SetNotes("noted"); }},
    {"team name", [](TFBSeason& s) { s.TeamList.Items(5)->SetName("Bama"); }},
    {"team nickname", [](TFBSeason& s) { s.TeamList.Items(5)->SetNickname("Tide"); }},
    {"team city", [](TFBSeason& s) { s.TeamList.Items(5)->SetCity("Somewhere"); }},
    {"team colour", [](TFBSeason& s) { s.TeamList.Items(5)->SetColors(0, 0x123456); }},
    {"team picture", [](TFBSeason& s) { s.TeamList.Items(5)->SetGraphic("x.gif"); }},
    {"conference name", [](TFBSeason& s) { s.ConferenceList.Items(1)->SetName("SEC 2"); }},
    {"conference long name",
     [](TFBSeason& s) { s.ConferenceList.Items(1)->SetLongName("Southeastern"); }},
    {"conference short name", [](TFBSeason& s) { s.ConferenceList.Items(1)->SetShortName("S"); }},
    {"poll entry rank",
     [](TFBSeason& s) {
         TRankedTeam* entry = *FirstRankingOf(s)->begin();
         entry->SetRank(entry->Rank() + 30);
     }},
    {"poll ranking added",
     [](TFBSeason& s) {
         FirstRankingOf(s)->MyPoll()->AddRankedList(kpl::EncodeDate(2012, 12, 21));
     }},
};

class UnsavedWorkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(test::MakeSampleSeasonCurrent(kpl::EncodeDate(2013, 1, 14)));
    }
    void TearDown() override { FreeCurrentSeason(); }

    test::TScopedRecordingHooks hooks;
};

} // namespace

// Every kind of edit makes the work unsaved and tells the season's watcher; a save, and a read
// of the file, make it saved again.
TEST_F(UnsavedWorkTest, EveryEditIsUnsavedUntilTheSeasonIsSaved)
{
    EXPECT_FALSE(FBS->HasUnsavedChanges()) << "as read";
    const std::string asRead = test::SeasonFileBytes(*FBS);
    int told = 0;
    const int holder = 0;
    FBS->SetOnChange([&told] { ++told; }, &holder);
    for (const UnsavedEditCase& c : UnsavedEditCases) {
        const int before = told;
        c.Edit(*FBS);
        EXPECT_TRUE(FBS->HasUnsavedChanges()) << c.Name;
        EXPECT_GT(told, before) << c.Name;
        FBS->MarkSaved();
        EXPECT_FALSE(FBS->HasUnsavedChanges()) << c.Name;
    }
    EXPECT_NE(test::SeasonFileBytes(*FBS), asRead) << "each edit changed what a save writes";

    // Set again to the same value: no change.
    FBS->MarkSaved();
    told = 0;
    TTeam* team = test::TeamNamed(*FBS, "Clemson");
    team->SetName(team->Name());
    team->SetNickname(team->Nickname());
    FirstScoredGameOf(*FBS)->SetTitle(FirstScoredGameOf(*FBS)->Title());
    EXPECT_FALSE(FBS->HasUnsavedChanges());
    EXPECT_EQ(told, 0);

    // A save to the season's own file.
    FirstScoredGameOf(*FBS)->SetTitle("Saved bowl");
    const fs::path file = hooks.folder() / "saved.fbd";
    ASSERT_TRUE(FBS->SaveData(file.string()));
    EXPECT_FALSE(FBS->HasUnsavedChanges());
    // The watcher is released by its holder only.
    told = 0;
    FBS->ReleaseOnChange(&told);
    FirstScoredGameOf(*FBS)->SetTitle("Told");
    EXPECT_EQ(told, 1);
    FBS->ReleaseOnChange(&holder);
    FirstScoredGameOf(*FBS)->SetTitle("Not told");
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(FBS->HasUnsavedChanges());
    // A season found as it was at a count it has moved past stays unsaved.
    const std::uint64_t at = FBS->Changes();
    FirstScoredGameOf(*FBS)->SetTitle("Later");
    FBS->MarkSavedAt(at);
    EXPECT_TRUE(FBS->HasUnsavedChanges());
    FBS->MarkSavedAt(FBS->Changes());
    EXPECT_FALSE(FBS->HasUnsavedChanges());
}

TEST(StateFolder, FollowsXdgStateHomeElseHome)
{
    const char* savedState = std::getenv("XDG_STATE_HOME");
    const std::string keepState = savedState ? savedState : "";
    const char* savedHome = std::getenv("HOME");
    const std::string keepHome = savedHome ? savedHome : "";
    ::setenv("HOME", "/home/fan", 1);
    ::setenv("XDG_STATE_HOME", "/var/state", 1);
    EXPECT_EQ(StateFolder(), "/var/state/zlv/");
    ::setenv("XDG_STATE_HOME", "relative", 1);
    EXPECT_EQ(StateFolder(), "/home/fan/.local/state/zlv/");
    ::unsetenv("XDG_STATE_HOME");
    EXPECT_EQ(StateFolder(), "/home/fan/.local/state/zlv/");
    savedState ? ::setenv("XDG_STATE_HOME", keepState.c_str(), 1) : ::unsetenv("XDG_STATE_HOME");
    savedHome ? ::setenv("HOME", keepHome.c_str(), 1) : ::unsetenv("HOME");
}

// Each copy replaces the one before; a season its file holds as it is needs none; a removal
// takes the copy away; a write that fails says why and leaves the last copy.
TEST(RecoveryCopy, KeepsOneCopyOfTheLatestBytes)
{
    test::TScopedRecordingHooks hooks;
    const fs::path state = hooks.folder() / "state" / "zlv";
    const fs::path season = hooks.folder() / "Data" / "2012.fbd";
    fs::create_directories(season.parent_path());
    std::ofstream(season, std::ios::binary) << "as saved";
    const double first = kpl::EncodeDate(2012, 12, 17) + kpl::EncodeTime(21, 0, 5);
    const double second = first + kpl::EncodeTime(0, 0, 7);

    TRecoveryCopy copy(state.string() + "/");
    EXPECT_FALSE(copy.Pending());
    copy.Keep(season.string(), "work 1", first);
    copy.Wait();
    const std::string one = RecoveryCopyName(season.string(), first, state.string() + "/");
    EXPECT_EQ(copy.Current(), one);
    EXPECT_EQ(UnsavedRead(one), "work 1");
    EXPECT_TRUE(copy.Pending());

    copy.Keep(season.string(), "work 2", second);
    copy.Wait();
    const std::string two = RecoveryCopyName(season.string(), second, state.string() + "/");
    EXPECT_EQ(UnsavedRead(two), "work 2");
    EXPECT_FALSE(fs::exists(one));
    // Offered at start: the copy is newer than the file.
    const std::vector<TKeptCopy> offered = KeptCopiesOf(season.string(), state.string() + "/", "");
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0].File, two);

    // The change undone: the file holds these bytes.
    std::atomic<bool> same{false};
    std::atomic<bool> onWorker{false};
    const auto caller = std::this_thread::get_id();
    copy.Keep(season.string(), "as saved", second + kpl::EncodeTime(0, 0, 5), [&] {
        onWorker = std::this_thread::get_id() != caller;
        same = true;
    });
    copy.Wait();
    EXPECT_TRUE(same);
    EXPECT_TRUE(onWorker);
    EXPECT_FALSE(fs::exists(two));
    EXPECT_TRUE(copy.Current().empty());

    copy.Keep(season.string(), "work 3", first);
    copy.Remove();
    copy.Wait();
    EXPECT_TRUE(fs::is_empty(state));
    EXPECT_FALSE(copy.Pending());

    // The state folder cannot be made: a file has its name.
    const fs::path blocked = hooks.folder() / "blocked";
    std::ofstream(blocked) << "x";
    TRecoveryCopy cannot(blocked.string() + "/zlv/");
    cannot.Keep(season.string(), "work", first);
    cannot.Wait();
    EXPECT_FALSE(cannot.LastError().empty());
    EXPECT_TRUE(cannot.Current().empty());
}

// Work handed over just before the end is still written.
TEST(RecoveryCopy, TheEndFinishesTheWorkHandedOver)
{
    test::TScopedRecordingHooks hooks;
    const fs::path state = hooks.folder() / "state";
    const std::string season = (hooks.folder() / "2012.fbd").string();
    const double now = kpl::EncodeDate(2012, 12, 17);
    {
        TRecoveryCopy copy(state.string() + "/");
        copy.Keep(season, "last work", now);
    }
    EXPECT_EQ(UnsavedRead(RecoveryCopyName(season, now, state.string() + "/")), "last work");
}
