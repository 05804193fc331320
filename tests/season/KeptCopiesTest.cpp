#include "season/KeptCopies.h"

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplDate.h"
#include "kpl/core/kplIniFile.h"
#include "season/AppFolders.h"
#include "support/RecordingHooks.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace zlv;

namespace {

void KeptPut(const fs::path& file, const std::string& bytes)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string KeptRead(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Moves a file's modification time by `seconds`.
void KeptAge(const fs::path& file, int seconds)
{
    fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(seconds));
}

class KeptCopiesTest : public ::testing::Test
{
protected:
    fs::path data() const { return hooks.folder() / "Data"; }
    fs::path state() const { return hooks.folder() / "state" / "zlv"; }
    fs::path temp() const { return hooks.folder() / "tmp"; }
    std::string season() const { return (data() / "2012.fbd").string(); }
    std::string folder(const fs::path& p) const { return p.string() + "/"; }
    std::vector<TKeptCopy> copies() const
    {
        return KeptCopiesOf(season(), folder(state()), folder(temp()));
    }
    // The recovery copy of the season kept at 21:00:05 on 17 December 2012.
    fs::path recovery() const
    {
        return RecoveryCopyName(season(), kpl::EncodeDate(2012, 12, 17) + kpl::EncodeTime(21, 0, 5),
                                folder(state()));
    }

    test::TScopedRecordingHooks hooks;
};

} // namespace

TEST(KeptCopyNames, OnlyTheNamesAKeptCopyGetsAreKeptCopies)
{
    const struct
    {
        const char* Name;
        bool Kept;
    } cases[] = {
        {"2012.unsaved-20121217-203015", true},
        {"2012.unsaved-20121217-203015-2", true},
        {"Week 5.2.unsaved-20121217-203015-12", true},
        {"2012", false},
        {"2012.unsaved", false},
        {"2012.unsaved-20121217", false},
        {"2012.unsaved-20121317-203015", false}, // no 13th month
        {"2012.unsaved-20121217-203015-", false},
        {"2012.unsaved-20121217-203015-x", false},
        {"2012.unsaved-20121217-2030150", false},
        {".unsaved-20121217-203015", false},
        {"2012.recovery-20121217-203015.0a1b2c3d", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsKeptCopyName(c.Name), c.Kept) << c.Name;
}

TEST_F(KeptCopiesTest, TheSeasonListShowsNoKeptCopy)
{
    for (const char* name : {"2012.fbd", "2011.fbd", "2012.unsaved-20121217-203015.fbd",
                             "2012.unsaved-20121217-203015-2.fbd", "2012.unsaved-notes.fbd"})
        KeptPut(data() / name, "x");
    std::vector<std::string> list;
    GetFootballDataFileList(list);
    EXPECT_EQ(list, (std::vector<std::string>{"2011", "2012", "2012.unsaved-notes"}));
}

// Beside the file, in the state folder and in the temporary folder: the season's own copies,
// newest first; another season's, another file's recovery copy and one older than the file
// are not offered.
TEST_F(KeptCopiesTest, TheSeasonsOwnCopiesAreFoundNewestFirst)
{
    KeptPut(season(), "season");
    KeptPut(data() / "2012.unsaved-20121216-100000.fbd", "a");
    KeptPut(data() / "2012.unsaved-20121217-203015-2.fbd", "b");
    KeptPut(data() / "2011.unsaved-20121217-203015.fbd", "other season");
    KeptPut(data() / "2012.unsaved-later.fbd", "no copy");
    KeptPut(state() / "2012.unsaved-20121217-090000.fbd", "c");
    KeptPut(temp() / "2012.unsaved-20121215-080000.FBD", "d");
    KeptPut(recovery(), "e");
    KeptAge(recovery(), 60);
    const fs::path elsewhere = RecoveryCopyName((hooks.folder() / "other" / "2012.fbd").string(),
                                                kpl::EncodeDate(2012, 12, 18), folder(state()));
    KeptPut(elsewhere, "another file's");
    KeptAge(elsewhere, 60);

    const std::vector<TKeptCopy> found = copies();
    ASSERT_EQ(found.size(), 5u);
    const struct
    {
        fs::path File;
        TKeptKind Kind;
        double Kept;
    } expected[] = {
        {recovery(), TKeptKind::Recovery,
         kpl::EncodeDate(2012, 12, 17) + kpl::EncodeTime(21, 0, 5)},
        {data() / "2012.unsaved-20121217-203015-2.fbd", TKeptKind::Unsaved,
         kpl::EncodeDate(2012, 12, 17) + kpl::EncodeTime(20, 30, 15)},
        {state() / "2012.unsaved-20121217-090000.fbd", TKeptKind::Unsaved,
         kpl::EncodeDate(2012, 12, 17) + kpl::EncodeTime(9, 0, 0)},
        {data() / "2012.unsaved-20121216-100000.fbd", TKeptKind::Unsaved,
         kpl::EncodeDate(2012, 12, 16) + kpl::EncodeTime(10, 0, 0)},
        {temp() / "2012.unsaved-20121215-080000.FBD", TKeptKind::Unsaved,
         kpl::EncodeDate(2012, 12, 15) + kpl::EncodeTime(8, 0, 0)},
    };
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].File, expected[i].File.string()) << i;
        EXPECT_EQ(found[i].Kind, expected[i].Kind) << i;
        EXPECT_NEAR(found[i].Kept, expected[i].Kept, 1e-6) << i;
    }

    // A season saved after its recovery copy was kept: the copy is old news.
    KeptAge(season(), 120);
    EXPECT_EQ(copies().size(), 4u);
    // No season file: every copy is offered.
    fs::remove(season());
    EXPECT_EQ(copies().size(), 5u);
}

TEST_F(KeptCopiesTest, TheOfferSaysWhenAndWhereTheCopyWasKept)
{
    const TKeptCopy unsaved{(data() / "2012.unsaved-20121217-203015.fbd").string(),
                            TKeptKind::Unsaved,
                            kpl::EncodeDate(2012, 12, 17) + kpl::EncodeTime(20, 30, 15)};
    const std::string text = KeptCopyText(unsaved, season());
    for (const std::string& part :
         {std::string("could not be saved"), std::string("12/17/2012 at 8:30:15 PM"), unsaved.File,
          std::string("backup folder"), std::string("does not ask")})
        EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
    const TKeptCopy recovered{recovery().string(), TKeptKind::Recovery,
                              kpl::EncodeDate(2012, 12, 17) + kpl::EncodeTime(21, 0, 5)};
    EXPECT_NE(KeptCopyText(recovered, season()).find("recovery copy"), std::string::npos);
    EXPECT_NE(
        KeptCopyLine(recovered, season()).find("12/17/2012 at 9:00:05 PM as " + recovered.File),
        std::string::npos);
}

// Yes restores: the file in place goes to the backup folder, the copy takes its place and is
// gone. No leaves both and is remembered: the next start does not ask again.
TEST_F(KeptCopiesTest, RestoreAndDecline)
{
    KeptPut(season(), "season as saved");
    const fs::path older = data() / "2012.unsaved-20121216-100000.fbd";
    const fs::path newer = state() / "2012.unsaved-20121217-203015.fbd";
    KeptPut(older, "older work");
    KeptPut(newer, "newer work");
    kpl::TIniFile ini(hooks.folderStr() + "/zlv.ini");

    hooks->QueueAnswer(kpl::IDNO);  // the newer one first: declined
    hooks->QueueAnswer(kpl::IDYES); // the older one: restored
    EXPECT_EQ(OfferKeptCopies(copies(), season(), ini, true, nullptr), 1);
    ASSERT_EQ(hooks->Messages.size(), 2u);
    EXPECT_TRUE(hooks->Messages[0].IsQuestion);
    EXPECT_EQ(hooks->Messages[0].Caption, KeptCopyCaption);
    EXPECT_NE(hooks->Messages[0].Text.find(newer.string()), std::string::npos);
    EXPECT_NE(hooks->Messages[1].Text.find(older.string()), std::string::npos);

    EXPECT_EQ(KeptRead(season()), "older work");
    EXPECT_FALSE(fs::exists(older));
    EXPECT_EQ(KeptRead(newer), "newer work");
    const fs::path backup = data() / "Backup" / "2012.20120901-120000.bak";
    EXPECT_EQ(KeptRead(backup), "season as saved");

    // The next start: the declined copy is not offered again, nothing is asked.
    hooks->ClearRecords();
    kpl::TIniFile again(hooks.folderStr() + "/zlv.ini");
    EXPECT_EQ(OfferKeptCopies(copies(), season(), again, true, nullptr), 0);
    EXPECT_TRUE(hooks->Messages.empty());
    EXPECT_EQ(TDeclinedCopies(again).Files(), std::vector<std::string>{newer.string()});

    // Once the copy is gone, it is forgotten.
    fs::remove(newer);
    EXPECT_EQ(OfferKeptCopies(copies(), season(), again, true, nullptr), 0);
    EXPECT_TRUE(TDeclinedCopies(again).Files().empty());
}

// A question ended by the program's end is no answer: nothing is remembered or asked further.
TEST_F(KeptCopiesTest, AQuestionEndedByTheProgramsEndIsNoDecline)
{
    KeptPut(season(), "season");
    KeptPut(data() / "2012.unsaved-20121217-203015.fbd", "work");
    KeptPut(data() / "2012.unsaved-20121216-203015.fbd", "older work");
    kpl::TIniFile ini(hooks.folderStr() + "/zlv.ini");
    hooks->QueueAnswer(kpl::IDNO);
    EXPECT_EQ(OfferKeptCopies(copies(), season(), ini, true, nullptr, [] { return true; }), 0);
    EXPECT_EQ(hooks->Messages.size(), 1u);
    EXPECT_TRUE(TDeclinedCopies(ini).Files().empty());
    EXPECT_EQ(KeptRead(season()), "season");
}

// Without a window the copy is said on standard error, left alone and asked about next time.
TEST_F(KeptCopiesTest, WithoutAWindowTheCopyIsToldOnStandardError)
{
    KeptPut(season(), "season");
    const fs::path kept = data() / "2012.unsaved-20121217-203015.fbd";
    KeptPut(kept, "work");
    kpl::TIniFile ini(hooks.folderStr() + "/zlv.ini");
    std::FILE* err = std::tmpfile();
    ASSERT_NE(err, nullptr);
    EXPECT_EQ(OfferKeptCopies(copies(), season(), ini, false, err), 0);
    std::rewind(err);
    char line[2048] = {};
    ASSERT_NE(std::fgets(line, sizeof line, err), nullptr);
    std::fclose(err);
    EXPECT_NE(std::string(line).find("kept on 12/17/2012 at 8:30:15 PM as " + kept.string()),
              std::string::npos)
        << line;
    EXPECT_TRUE(hooks->Messages.empty());
    EXPECT_EQ(KeptRead(season()), "season");
    EXPECT_TRUE(fs::exists(kept));
    EXPECT_TRUE(TDeclinedCopies(ini).Files().empty());
}

// A restore that cannot write the season file leaves it and the copy as they were.
TEST_F(KeptCopiesTest, AFailedRestoreChangesNothing)
{
    const fs::path kept = data() / "2012.unsaved-20121217-203015.fbd";
    KeptPut(kept, "work");
    fs::create_directories(season()); // a folder where the season file should be
    std::string error;
    EXPECT_FALSE(
        RestoreKeptCopy({kept.string(), TKeptKind::Unsaved, 0}, season(), hooks->Now(), error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(fs::is_directory(season()));
    EXPECT_EQ(KeptRead(kept), "work");
}
