// Merging a downloaded season file into the local one: the progress lines, what is taken over,
// what is kept, and the files refused.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kpl/core/kplDate.h"
#include "season/Conference.h"
#include "season/MergeUtils.h"
#include "season/MiscUtils.h"
#include "season/Preferences.h"
#include "season/Season.h"
#include "season/TeamHistory.h"
#include "support/DiskFaults.h"
#include "support/RecordingHooks.h"
#include "support/Season2012.h"
#include "support/SeasonBuilder.h"
#include "support/SeasonFixtures.h"
#include "support/SeasonJson.h"

using namespace zlv;
using zlv::test::SeasonBuilder;

namespace {

// Drives MergeDatafiles on pairs of season files saved from SmallSeason: a downloaded file and a
// local file, of which only the local one is rewritten. Each test saves both files into the hooks'
// folder and then changes one side, either by building more before the second save or through
// edit. It then merges and checks the progress lines gathered in log and the re-read local file,
// mostly through its JSON form so that whole seasons compare as strings. kPlainLog is the exact
// line sequence of a merge with nothing to add or update; a merge that updates only scores yields
// one more line.
const std::vector<std::string> kPlainLog = {"Merge process is beginning...",
                                            "- merging conferences...",
                                            "- merging teams...",
                                            "- merging games...",
                                            "- merging polls...",
                                            "Merging is finished!"};

// A small 2012 season with fixed IDs: two FBS teams and one FCS team, two Div 2 teams, five
// games (one between the Div 2 teams) and an AP poll with two weekly lists.
struct SmallSeason
{
    // The builder owns the season; members reach it through b-> and, where a TFBSeason& is needed,
    // through b.season().
    SeasonBuilder b;
    TConference* fbs;
    TConference* fcs;
    TConference* d2;
    TTeam* alpha;
    TTeam* bravo;
    TTeam* charlie;
    TTeam* delta;
    TTeam* echo;

    // Conferences come before teams and teams before games, since each call takes items made
    // earlier; the fixed IDs let two saves of one SmallSeason match item by item.
    explicit SmallSeason(int year = 2012, TDatafileType type = dtCollege) : b(year, type)
    {
        fbs = conf("cfbs_12", "FBS Conf", 11);
        fcs = conf("cfcs_12", "FCS Conf", 12);
        d2 = conf("cdii_12", "D2 Conf", 20);
        alpha = team("alph_12", "Alpha", fbs);
        bravo = team("brav_12", "Bravo", fbs);
        charlie = team("char_12", "Charlie", fcs);
        delta = team("delt_12", "Delta", d2);
        echo = team("echo_12", "Echo", d2);
        // Arguments are ID, visitor, home, month, day, visitor score and home score, so g001 is
        // Bravo at Alpha on 9/1, 10 to 20.
        game("g001_12", bravo, alpha, 9, 1, 10, 20);
        game("g002_12", charlie, alpha, 9, 8, 3, 42);
        game("g003_12", bravo, charlie, 9, 15, 24, 21);
        game("g004_12", alpha, bravo, 11, 24, 17, 14);
        game("g005_12", delta, echo, 9, 8, 7, 6);
        TPoll* ap = b->GetPollByType(ptAP);
        // Returning here leaves a season without an AP poll with teams and games but no rankings.
        if (!ap)
            return; // professional data has no AP poll
        addRanking(ap, kpl::EncodeDate(year, 9, 2), {alpha, bravo});
        addRanking(ap, kpl::EncodeDate(year, 9, 9), {bravo, alpha});
    }
    TConference* conf(const std::string& id, const std::string& name, int level)
    {
        // A level ID unknown to the season's level list is replaced by 11, so the same three calls
        // also build a professional season.
        if (!b->LC->GetLevelByID(level))
            level = 11; // professional data: AFC
        TConference* c = b.conference(name, level);
        c->SetUniqueID(id);
        return c;
    }
    TTeam* team(const std::string& id, const std::string& name, TConference* c)
    {
        TTeam* t = b.team(name, c);
        t->SetUniqueID(id);
        return t;
    }
    TGame* game(const std::string& id, TTeam* v, TTeam* h, int m, int d, int vs, int hs)
    {
        // The year comes from the season itself, so SmallSeason(2013) dates every game in 2013.
        TGame* g = b.game(v, h, b->FBYear, m, d, vs, hs);
        g->SetUniqueID(id);
        return g;
    }
    // Ranks count from 1 in the order given and points are 100 minus the rank: {alpha, bravo}
    // gives Alpha rank 1 with 99 and Bravo rank 2 with 98.
    static void addRanking(TPoll* poll, double date, std::initializer_list<TTeam*> teams)
    {
        TRankedList* list = poll->AddRankedList(date);
        int rank = 0;
        for (TTeam* t : teams) {
            ++rank;
            list->AddNew(t, rank, 100.0 - rank);
        }
    }
    // A failed save is recorded with EXPECT rather than ASSERT, so the test goes on; returning the
    // path lets callers write w = s.save(...).
    std::string save(const std::string& path)
    {
        EXPECT_TRUE(b->SaveData(path));
        return path;
    }
};

class Merge : public ::testing::Test
{
protected:
    void SetUp() override { InstallTeamHistoryMaker(); }
    std::string path(const std::string& name) const { return hooks.folderStr() + "/" + name; }

    // Clears log first so it holds this merge's lines only, each arriving through the callback.
    // The downloaded path comes first and the local path second; the attributes go by pointer and
    // default to a fresh TMergeAttributes, which keeps local names and titles, as the naming test
    // shows.
    bool merge(const std::string& downloaded, const std::string& local,
               const TMergeAttributes& attrs = TMergeAttributes())
    {
        log.clear();
        return MergeDatafiles(
            downloaded, local, [this](const std::string& line) { log.push_back(line); }, &attrs);
    }
    bool logHas(const std::string& line) const
    {
        return std::find(log.begin(), log.end(), line) != log.end();
    }
    // Reads into a fresh season and serialises it at FILEVERSION, so equal strings stand for equal
    // seasons; a failed read is recorded with the file name and a string is still returned.
    static std::string json(const std::string& file)
    {
        TFBSeason s;
        EXPECT_TRUE(s.ReadData(file)) << file;
        return zlv::test::SeasonToJson(s, FILEVERSION);
    }
    // Reads, changes and writes back a season file.
    template <class F> static void edit(const std::string& file, F change)
    {
        TFBSeason s;
        ASSERT_TRUE(s.ReadData(file));
        TFBSeason* previous = FBS;
        FBS = &s;
        change(s);
        FBS = previous;
        ASSERT_TRUE(s.SaveData(file));
    }
    // Tests treat a game ID that is not found as nullptr.
    static TGame* gameById(TFBSeason& s, const std::string& id)
    {
        return s.GameList.GetItemWithUniqueID(id, true);
    }

    zlv::test::TScopedRecordingHooks hooks;
    std::vector<std::string> log;
};

// Merging identical files must print only the plain lines and leave the local season as it was.
TEST_F(Merge, FileIntoItselfChangesNothing)
{
    // Both files come from one SmallSeason, so they agree in every item and ID.
    std::string w, l;
    {
        SmallSeason s;
        w = s.save(path("w.fbd"));
        l = s.save(path("l.fbd"));
    }
    const std::string before = json(l);
    ASSERT_TRUE(merge(w, l));
    EXPECT_EQ(log, kPlainLog);
    EXPECT_EQ(json(l), before);
}

// Each case clears the listed games' scores in the local file only; the merge must bring them back
// and report the count, in singular or plural wording.
TEST_F(Merge, RemovedScoresAreRestoredAndCounted)
{
    struct
    {
        std::vector<std::string> cleared;
        const char* line;
    } cases[] = {
        {{"g002_12"}, "  - 1 score was updated"},
        {{"g001_12", "g003_12", "g004_12"}, "  - 3 scores were updated"},
    };
    // Both files are saved afresh for each case, since the previous case's merge rewrote l.
    for (const auto& c : cases) {
        std::string w, l;
        {
            SmallSeason s;
            w = s.save(path("w.fbd"));
            l = s.save(path("l.fbd"));
        }
        const std::string full = json(w);
        edit(l, [&](TFBSeason& s) {
            for (const std::string& id : c.cleared)
                gameById(s, id)->ClearScores();
        });
        // Guards against a clearing that changed nothing, which would let the final comparison
        // pass trivially.
        ASSERT_NE(json(l), full);
        ASSERT_TRUE(merge(w, l));
        EXPECT_TRUE(logHas(c.line)) << c.line;
        // The only line beyond the plain ones is the score count.
        EXPECT_EQ(log.size(), kPlainLog.size() + 1);
        EXPECT_EQ(json(l), full);
    }
}

// A download for another year, or of professional data, must be refused, with the local file left
// byte for byte as it was.
TEST_F(Merge, OtherYearOrDataTypeIsRefusedAndNothingWritten)
{
    std::string l;
    {
        SmallSeason s;
        l = s.save(path("l.fbd"));
    }
    std::string other[2];
    {
        SmallSeason s(2013);
        other[0] = s.save(path("y2013.fbd"));
    }
    {
        SmallSeason s(2012, dtPro);
        other[1] = s.save(path("pro.fbd"));
    }
    // Raw bytes are compared rather than JSON, so even a rewrite with the same content would show.
    const std::string before = zlv::test::readFile(l);
    for (const std::string& w : other) {
        EXPECT_FALSE(merge(w, l)) << w;
        // The two lines are the opening line and the refusal; ASSERT keeps log[1] from being read
        // when the log is shorter.
        ASSERT_EQ(log.size(), 2u);
        EXPECT_NE(log[1].find("cannot be merged"), std::string::npos) << log[1];
        EXPECT_EQ(zlv::test::readFile(l), before);
    }
}

// While the local file is read-only, the merge fails, appends the disk-fault object's reason to
// the program's text and leaves the folder's snapshot unchanged. Once the file is writable again,
// a file with owner read-write and group read keeps those bits after the merge rewrites it.
TEST_F(Merge, AReadOnlySeasonFileIsNotReplacedAndAReplacedOneKeepsItsMode)
{
    std::string w, l;
    {
        SmallSeason s;
        w = s.save(path("w.fbd"));
        l = s.save(path("l.fbd"));
    }
    // Clearing one score makes the two files differ, so the merge has a change to write.
    edit(l, [&](TFBSeason& s) { gameById(s, "g002_12")->ClearScores(); });
    const auto before = zlv::test::folderSnapshot(hooks.folder());
    {
        // The fault lasts only to the closing brace, so the later merge writes normally.
        zlv::test::TScopedDiskFault fault(zlv::test::TDiskFault::ReadOnlyFile, l);
        EXPECT_FALSE(merge(w, l));
        EXPECT_EQ(log.back(),
                  "Was unable to write the merged datafile \"" + l + "\": " + fault.Reason());
    }
    EXPECT_EQ(zlv::test::folderSnapshot(hooks.folder()), before);
    // A file the user may write keeps its permission bits (not the program's own 0644).
    namespace fs = std::filesystem;
    fs::permissions(l, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(merge(w, l));
    // Masking with perms::all compares the permission bits only.
    EXPECT_EQ(fs::status(l).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// Text that is not a season and a local file that does not exist are each refused, with the
// reader's reason following the program's line.
TEST_F(Merge, UnreadableFilesAreReported)
{
    std::string l;
    {
        SmallSeason s;
        l = s.save(path("l.fbd"));
    }
    zlv::test::writeFile(path("broken.fbd"), "not a season");
    EXPECT_FALSE(merge(path("broken.fbd"), l));
    // The reader's reason follows the program's line.
    EXPECT_EQ(log.back(), "Was unable to read the downloaded datafile: the version field: "
                          "Integer expected, found tag $6E at byte 0");
    // The expected message names the file under the folder's Data subfolder, not the path handed
    // to merge.
    EXPECT_FALSE(merge(l, path("missing.fbd")));
    EXPECT_EQ(log.back(), "Was unable to read the local datafile: file not found: " +
                              hooks.folderStr() + "/Data/missing.fbd");
}

// A downloaded score of 1000, one past the limit, or of the largest 32-bit int is refused while
// reading, and neither the local file nor a backup folder is touched.
TEST_F(Merge, DownloadWithAScoreOutOfRangeIsRefusedBeforeAnythingChanges)
{
    std::string l;
    {
        SmallSeason s;
        l = s.save(path("l.fbd"));
    }
    const std::string before = zlv::test::readFile(l);
    for (const int score : {1000, 2147483647}) {
        // The fixture's first game is the one named in the expected message: 9/1/2012, Brinton
        // visiting Ashford.
        zlv::test::FixtureSeason f = zlv::test::SmallSeasonFixture();
        f.games[0].home.score = score;
        const std::string w = path("w.fbd");
        zlv::test::writeFile(w, zlv::test::WriteSeasonFixture(f, 13));
        log.clear();
        EXPECT_FALSE(merge(w, l));
        EXPECT_EQ(log.back(), "Was unable to read the downloaded datafile: \"" + w +
                                  "\": the game of 9/1/2012 between \"Brinton\" (visitor) and "
                                  "\"Ashford\" (home) holds the score " +
                                  std::to_string(score) + "; a score is 0 to 999");
        EXPECT_EQ(zlv::test::readFile(l), before);
        // No Data/Backup folder exists afterwards, so nothing was backed up for a refused
        // download.
        EXPECT_FALSE(std::filesystem::exists(hooks.folderStr() + "/Data/Backup"));
    }
}

// Items found only in the download are added under their own IDs and names. The local FBS-FCS game
// g003 is dropped because the download lacks it, while the Div 2 game g005 stays.
TEST_F(Merge, NewItemsAreAddedAndLocalGamesTheDownloadLacksAreDropped)
{
    std::string w, l;
    {
        SmallSeason s;
        // The local file is saved before any addition, so it lacks every new item.
        l = s.save(path("l.fbd"));
        // Downloaded: a new conference with a new team and two new games, the local game
        // g003 (FBS-FCS) and the Div 2 game g005 gone.
        TConference* c = s.conf("cnew_12", "New Conf", 11);
        TTeam* fox = s.team("foxt_12", "Foxtrot", c);
        s.game("g006_12", fox, s.alpha, 10, 6, 0, 35);
        s.game("g007_12", s.bravo, fox, 10, 13, 28, 27);
        s.b->RemoveThisGame(gameById(s.b.season(), "g003_12"), false);
        s.b->RemoveThisGame(gameById(s.b.season(), "g005_12"), false);
        w = s.save(path("w.fbd"));
    }
    ASSERT_TRUE(merge(w, l));
    // There is one adding line per kind of new item, then a score count for games; no line reports
    // the dropped game.
    const std::vector<std::string> expected = {"Merge process is beginning...",
                                               "- merging conferences...",
                                               "  - adding 1 conference...",
                                               "- merging teams...",
                                               "  - adding 1 team...",
                                               "- merging games...",
                                               "  - adding 2 games...",
                                               "  - 2 scores were updated",
                                               "- merging polls...",
                                               "Merging is finished!"};
    EXPECT_EQ(log, expected);
    TFBSeason merged;
    ASSERT_TRUE(merged.ReadData(l));
    EXPECT_NE(gameById(merged, "g006_12"), nullptr);
    EXPECT_NE(gameById(merged, "g007_12"), nullptr);
    EXPECT_EQ(gameById(merged, "g003_12"), nullptr);
    // Between two Div 2 teams: not the merge's business.
    EXPECT_NE(gameById(merged, "g005_12"), nullptr);
    // The added team keeps its link to the added conference, checked by ID.
    TTeam* fox = merged.TeamList.GetItemWithUniqueID("foxt_12", true);
    ASSERT_NE(fox, nullptr);
    ASSERT_NE(fox->Conference(), nullptr);
    EXPECT_EQ(fox->Conference()->UniqueID(), "cnew_12");
    EXPECT_EQ(fox->Name(), "Foxtrot");
}

// The download turns Alpha at Bravo, 17 to 14, into Bravo at Alpha, 3 to 21; the merged game must
// pair the downloaded sides with the downloaded scores: Alpha at home with 21, Bravo visiting with
// 3.
TEST_F(Merge, SwappedSidesAreTakenOverBeforeTheScores)
{
    std::string w, l;
    {
        SmallSeason s;
        l = s.save(path("l.fbd"));
        TGame* g = gameById(s.b.season(), "g004_12"); // Alpha at Bravo, 17-14
        g->SwapHomeAndVisitor();                      // Bravo at Alpha
        g->SetHomeScore(21);
        g->SetVisitorScore(3);
        w = s.save(path("w.fbd"));
    }
    ASSERT_TRUE(merge(w, l));
    TFBSeason merged;
    ASSERT_TRUE(merged.ReadData(l));
    TGame* g = gameById(merged, "g004_12");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->HomeTeam()->Name(), "Alpha");
    EXPECT_EQ(g->Visitor()->Name(), "Bravo");
    EXPECT_EQ(g->VisitorScore(), 3);
    EXPECT_EQ(g->HomeScore(), 21);
    EXPECT_TRUE(logHas("  - 1 score was updated"));
    // Alpha plays g001, g002 and g004, so 3 games means the swap neither dropped nor doubled g004
    // in its schedule.
    EXPECT_EQ(g->HomeTeam()->Games().Count(), 3); // still in both teams' schedules
    EXPECT_TRUE(g->Visitor()->Games().Contains(g));
}

// With the default attributes the local name, city, conference name and game title stay; with all
// four flags set, the downloaded values replace them.
TEST_F(Merge, UserNamesSurviveUnlessThePreferencesAllowOverwriting)
{
    std::string w, l;
    {
        SmallSeason s;
        l = s.save(path("l.fbd"));
        s.alpha->SetName("Alpha Renamed");
        s.alpha->SetCity("Springfield");
        s.fbs->SetName("FBS Renamed");
        gameById(s.b.season(), "g004_12")->SetTitle("Rivalry");
        w = s.save(path("w.fbd"));
    }
    const std::string local = zlv::test::readFile(l);
    for (bool overwrite : {false, true}) {
        // The unmerged local bytes are restored before each pass, so the second pass does not
        // start from the first pass's result.
        zlv::test::writeFile(l, local);
        TMergeAttributes attrs;
        // The chained assignment sets all four flags to the same value.
        attrs.Team.Name = attrs.Team.City = attrs.Conference.Name = attrs.Game.Title = overwrite;
        ASSERT_TRUE(merge(w, l, attrs));
        TFBSeason merged;
        ASSERT_TRUE(merged.ReadData(l));
        TTeam* a = merged.TeamList.GetItemWithUniqueID("alph_12", true);
        EXPECT_EQ(a->Name(), overwrite ? "Alpha Renamed" : "Alpha");
        // The local team was built without a city, so the kept city is empty.
        EXPECT_EQ(a->City(), overwrite ? "Springfield" : "");
        EXPECT_EQ(a->Conference()->Name(), overwrite ? "FBS Renamed" : "FBS Conf");
        EXPECT_EQ(gameById(merged, "g004_12")->Title(), overwrite ? "Rivalry" : "");
    }
}

// The local BCS poll has one list, Alpha on 10/14. The download replaces it with Bravo on 10/14
// and Bravo on 10/21. It also adds AP lists for 9/16 (w1) and then 9/23 (w2) to the two that
// SmallSeason builds.
TEST_F(Merge, PollsAreReplacedAddedRankingsCountedAndSkippedPollsKept)
{
    std::string l, w1, w2;
    {
        SmallSeason s;
        TPoll* bcs = s.b->GetPollByType(ptBCS);
        SmallSeason::addRanking(bcs, kpl::EncodeDate(2012, 10, 14), {s.alpha});
        l = s.save(path("l.fbd"));
        // Clearing and rebuilding BCS after the local save makes the 10/14 list differ between the
        // files.
        bcs->Clear();
        SmallSeason::addRanking(bcs, kpl::EncodeDate(2012, 10, 14), {s.bravo});
        SmallSeason::addRanking(bcs, kpl::EncodeDate(2012, 10, 21), {s.bravo});
        TPoll* ap = s.b->GetPollByType(ptAP);
        SmallSeason::addRanking(ap, kpl::EncodeDate(2012, 9, 16), {s.alpha, s.bravo});
        w1 = s.save(path("w1.fbd"));
        SmallSeason::addRanking(ap, kpl::EncodeDate(2012, 9, 23), {s.alpha, s.bravo});
        w2 = s.save(path("w2.fbd"));
    }
    const std::string local = zlv::test::readFile(l);
    TMergeAttributes skipBcs;
    // An entry set to true skips its poll; the AP entry is false, so AP is still merged and gains
    // one list, 2 plus 1 giving 3.
    skipBcs.Polls.PollsNotMerged = {{ptBCS, true}, {ptAP, false}};

    ASSERT_TRUE(merge(w1, l, skipBcs));
    EXPECT_TRUE(logHas("  - 1 AP ranking was added"));
    EXPECT_TRUE(logHas("  - not merging poll: BCS"));
    {
        TFBSeason merged;
        ASSERT_TRUE(merged.ReadData(l));
        TPoll* bcs = merged.GetPollByType(ptBCS);
        // The skipped BCS poll keeps its single local list, topped by Alpha.
        ASSERT_EQ(bcs->Count(), 1);
        EXPECT_EQ(bcs->GetRankedList(0)->GetRankedTeam(0)->Team()->Name(), "Alpha");
        EXPECT_EQ(merged.GetPollByType(ptAP)->Count(), 3);
    }

    zlv::test::writeFile(l, local);
    ASSERT_TRUE(merge(w2, l));
    EXPECT_TRUE(logHas("  - 2 AP rankings were added"));
    // Only the 10/21 list counts as added; the 10/14 list exists on both sides and is replaced, so
    // its first team becomes Bravo.
    EXPECT_TRUE(logHas("  - 1 BCS ranking was added"));
    EXPECT_FALSE(logHas("  - not merging poll: BCS"));
    TFBSeason merged;
    ASSERT_TRUE(merged.ReadData(l));
    EXPECT_EQ(merged.GetPollByType(ptBCS)->GetRankedList(0)->GetRankedTeam(0)->Team()->Name(),
              "Bravo");
}

// Two new games sharing one ID must both be added with distinct IDs: 5 local games plus 2 new ones
// gives 7.
TEST_F(Merge, NewGamesAlwaysGetUnusedIds)
{
    std::string w, l;
    {
        SmallSeason s;
        l = s.save(path("l.fbd"));
        // The download holds two new games under one ID.
        s.game("dupl_12", s.alpha, s.charlie, 10, 20, 30, 0);
        s.game("dupl_12", s.alpha, s.charlie, 10, 27, 31, 0);
        w = s.save(path("w.fbd"));
    }
    ASSERT_TRUE(merge(w, l));
    EXPECT_TRUE(logHas("  - adding 2 games..."));
    TFBSeason merged;
    ASSERT_TRUE(merged.ReadData(l));
    std::vector<std::string> ids;
    for (const TGame* g : merged.GameList)
        ids.push_back(g->UniqueID());
    // Sorting puts equal IDs next to each other, so adjacent_find reaching the end means no ID
    // repeats.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
    EXPECT_EQ(ids.size(), 7u);
}

// A local game without an ID takes the ID of its downloaded counterpart; never one a local
// game already holds.
TEST_F(Merge, TryToMatchGameGivesOnlyUnusedIds)
{
    // w1 is X at Y on 9/1 with a score; l1 to l3 are X at Y without scores on 9/1, 9/3 and 10/6,
    // and all three start with empty IDs.
    SeasonBuilder b(2012);
    TConference* c = b.conference("C", 11);
    TTeam* x = b.team("X", c);
    TTeam* y = b.team("Y", c);
    TGame* w1 = b.game(x, y, 2012, 9, 1, 1, 2);
    TGame* w2 = b.game(y, x, 2012, 11, 3, 1, 2);
    w1->SetUniqueID("wone_12");
    w2->SetUniqueID("wtwo_12");
    TGame* l1 = b.game(x, y, 2012, 9, 1);
    TGame* l2 = b.game(x, y, 2012, 9, 3); // same game week as w1, not the same day
    TGame* l3 = b.game(x, y, 2012, 10, 6);
    l1->SetUniqueID("");
    l2->SetUniqueID("");
    l3->SetUniqueID("");

    TryToMatchGame(l1, {l1}, {w1});
    EXPECT_EQ(l1->UniqueID(), "wone_12"); // one game on each side

    // The ID is emptied again so the next call starts from an unmatched l1.
    l1->SetUniqueID("");
    const std::vector<TGame*> local = {l1, l2, l3};
    const std::vector<TGame*> downloaded = {w1, w2};
    TryToMatchGame(l1, local, downloaded); // same day
    EXPECT_EQ(l1->UniqueID(), "wone_12");
    // l2 falls in w1's week, but l1 in the local list already holds wone_12, so l2 stays empty.
    TryToMatchGame(l2, local, downloaded); // same week, but wone_12 is taken
    EXPECT_EQ(l2->UniqueID(), "");
    TryToMatchGame(l3, local, downloaded); // no counterpart
    EXPECT_EQ(l3->UniqueID(), "");
    // l3 is missing from the local list passed, and it still gets no ID.
    TryToMatchGame(l3, {l1, l2}, downloaded); // not among the local games
    EXPECT_EQ(l3->UniqueID(), "");
}

// Builds the sample 2012 season from CSV and saves it whole as the download. It then clears 25
// scored games whose home team is at level 11 and saves that as the local file; the merge must
// restore all 25.
TEST_F(Merge, Sample2012RestoresRemovedScores)
{
    const std::string w = path("2012full.fbd");
    const std::string l = path("2012.fbd");
    {
        TFBSeason s;
        // Building and saving run while the global FBS points at s; the earlier pointer is
        // restored afterwards.
        TFBSeason* previous = FBS;
        FBS = &s;
        std::string error;
        ASSERT_TRUE(zlv::BuildSeasonFromCsv(zlv::test::Season2012CsvFolder(), s, error)) << error;
        ASSERT_TRUE(s.SaveData(w));
        int cleared = 0;
        for (TGame* g : s.GameList)
            if (cleared < 25 && g->HomeScore() >= 0 && g->HomeTeam()->GetLevel()->ID() == 11) {
                g->ClearScores();
                ++cleared;
            }
        // With fewer matching games the expected count line would not fit, so the count is checked
        // before merging.
        ASSERT_EQ(cleared, 25);
        ASSERT_TRUE(s.SaveData(l));
        FBS = previous;
    }
    const std::string full = json(w);
    ASSERT_TRUE(merge(w, l));
    EXPECT_TRUE(logHas("  - 25 scores were updated"));
    EXPECT_EQ(log.size(), kPlainLog.size() + 1);
    EXPECT_EQ(json(l), full);
}

} // namespace
