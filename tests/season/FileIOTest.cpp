/*
 * Drives TFileIO, which opens and saves the season, against a recording hooks object. The hooks
 * queue file-chooser choices and message-box answers, record every chooser call and message, and
 * set the clock. Each test installs a current season with SetCurrentSeason and calls
 * OpenAFootballDataFile, SaveTheFootballSeason or SaveFootballDataFileAs. It then checks the files
 * left in the hooks' Data folder and its Backup subfolder, along with the recorded prompts. The
 * cases cover saving in place, Save As for other extensions, files changed, replaced, linked or
 * made read-only by other programs, unattended saves, and failures that stop the calling action.
 */
#include "season/FileIO.h"

#include "kpl/core/kplDate.h"
#include "kpl/core/kplLib.h"
#include "season/AppFolders.h"
#include "season/Season.h"
#include "support/DiskFaults.h"
#include "support/RecordingHooks.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace zlv;

namespace {

class FileIOTest : public ::testing::Test
{
protected:
    // Records from an earlier test would otherwise be counted by the size checks on FileChoices
    // and Messages.
    void SetUp() override { hooks->ClearRecords(); }
    // The current season is global; freeing it keeps one test's season from reaching the next
    // test.
    void TearDown() override { FreeCurrentSeason(); }

    // This is the folder TFileIO takes as its data directory, as the first test checks against
    // DataDir.
    fs::path data() const { return hooks.folder() / "Data"; }

    // A loaded season as read from `fileName` (not written yet).
    TFBSeason& loadedSeason(const fs::path& fileName)
    {
        // The season gets year 2012 and FileLoaded true, but nothing is written at Filename, so
        // the first save starts with no file on disk.
        auto s = std::make_unique<TFBSeason>();
        s->FBYear = 2012;
        s->FileLoaded = true;
        s->Filename = fileName.string();
        SetCurrentSeason(std::move(s));
        // FBS is the season just installed, so the returned reference lets a test change the
        // season between saves.
        return *FBS;
    }

    // Declared before io because members are built in declaration order, so the hooks and their
    // folder exist when TFileIO's constructor takes its data folder.
    test::TScopedRecordingHooks hooks;
    TFileIO io;
};

} // namespace

TEST_F(FileIOTest, DataFolderAndFilterAreSetAtCreation)
{
    EXPECT_EQ(io.DataDir(), hooks.folderStr() + "/Data");
    EXPECT_EQ(io.FileFilter(), "*.fbd");
}

TEST_F(FileIOTest, OpenShowsChooserOnDataFolder)
{
    std::string name = "stale";
    // Nothing is queued, so the chooser reports a cancel: the call returns false and clears the
    // stale name.
    EXPECT_FALSE(io.OpenAFootballDataFile(name)); // cancelled
    EXPECT_EQ(name, "");
    hooks->QueueFileChoice((data() / "2011.fbd").string());
    EXPECT_TRUE(io.OpenAFootballDataFile(name));
    EXPECT_EQ(name, (data() / "2011.fbd").string());
    // The cancelled call is recorded too, so the queued choice is the second entry.
    ASSERT_EQ(hooks->FileChoices.size(), 2u);
    const test::TFileChoiceCall& c = hooks->FileChoices[1];
    EXPECT_EQ(c.Mode, kpl::TFileChooserMode::fcOpen);
    EXPECT_EQ(c.Folder, io.DataDir());
    EXPECT_EQ(c.Mask, "*.fbd");
    EXPECT_EQ(c.Caption, "Open a Football Data File");
}

TEST_F(FileIOTest, NoSeasonLoadedSavesNothingAndShowsNothing)
{
    // With no season installed the save returns true and writes nothing; an installed but unloaded
    // season is treated the same.
    EXPECT_TRUE(io.SaveTheFootballSeason());
    auto s = std::make_unique<TFBSeason>();
    SetCurrentSeason(std::move(s)); // empty, not loaded
    EXPECT_TRUE(io.SaveTheFootballSeason());
    EXPECT_TRUE(hooks->FileChoices.empty());
    EXPECT_TRUE(hooks->Messages.empty());
    EXPECT_TRUE(fs::is_empty(data()));
}

TEST_F(FileIOTest, FbdSeasonIsWrittenToItsOwnFileWhateverTheCase)
{
    // The extension is upper case yet still counts as the data extension, so no Save As chooser
    // appears.
    loadedSeason(data() / "2012.FBD");
    EXPECT_TRUE(io.SaveTheFootballSeason());
    EXPECT_TRUE(fs::exists(data() / "2012.FBD"));
    EXPECT_TRUE(hooks->FileChoices.empty());
    EXPECT_TRUE(hooks->Messages.empty());
}

TEST_F(FileIOTest, OwnFileIsRewrittenOnlyWhenTheSeasonDiffersFromIt)
{
    struct Case
    {
        const char* name;
        std::function<void(TFBSeason&, const fs::path&)> between; // after the first save
        bool rewritten;
    };
    const Case cases[] = {
        {"unchanged", [](TFBSeason&, const fs::path&) {}, false},
        {"changed", [](TFBSeason& s, const fs::path&) { s.UploadNotes = "new notes"; }, true},
        {"file altered on disk, replaced when asked",
         [this](TFBSeason&, const fs::path& p) {
             test::writeFile(p, "other bytes");
             hooks->QueueAnswer(kpl::IDYES);
         },
         true},
        {"file removed", [](TFBSeason&, const fs::path& p) { fs::remove(p); }, true},
    };
    // Gives each save in every case its own clock value; dividing by 86400 turns a count of
    // seconds into the fraction of a day that EncodeDate's day values use.
    int second = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path target = data() / "2012.fbd";
        // Each case starts from an empty Data folder so that backups left by earlier cases are not
        // counted.
        fs::remove_all(data());
        fs::create_directories(data());
        TFBSeason& season = loadedSeason(target);
        hooks->SetNow(kpl::EncodeDate(2012, 10, 7) + second++ / 86400.0);
        // The first save writes the file that the second save compares against.
        ASSERT_TRUE(io.SaveTheFootballSeason());
        c.between(season, target);
        // This is checked before the second save, which recreates the file in the removed case.
        const bool existed = fs::exists(target);
        hooks->SetNow(kpl::EncodeDate(2012, 10, 8) + second++ / 86400.0);
        ASSERT_TRUE(io.SaveTheFootballSeason());
        ASSERT_TRUE(fs::exists(target));
        const fs::path backups = data() / "Backup";
        const auto count = fs::exists(backups) ? std::distance(fs::directory_iterator(backups),
                                                               fs::directory_iterator())
                                               : 0;
        // A backup is expected only when the second save rewrote an existing file: "unchanged"
        // writes nothing and "file removed" has no old file to copy, so both expect 0.
        EXPECT_EQ(count, c.rewritten && existed ? 1 : 0);
        if (c.rewritten) {
            TFBSeason reread;
            ASSERT_TRUE(reread.ReadData(target.string()));
            EXPECT_EQ(reread.UploadNotes, season.UploadNotes);
        }
        // Only the third case has "asked" in its name; its queued yes answers the replace
        // question.
        const bool asked = std::string(c.name).find("asked") != std::string::npos;
        ASSERT_EQ(hooks->Messages.size(), asked ? 1u : 0u);
        if (asked) {
            EXPECT_EQ(hooks->Messages[0].Text, FileReplacedText(target.string()));
            EXPECT_EQ(hooks->Messages[0].Caption, "Football data file changed");
            // Clears the answered question so the next case's message count starts from zero.
            hooks->ClearRecords();
        }
    }
}

// Another program replaced the season's file while this one ran: the save asks, and "No" (the
// default) keeps the other program's file; nothing was saved, so the action that needed the
// save stops (at exit the user is asked whether to exit without saving).
TEST_F(FileIOTest, AFileReplacedByAnotherProgramIsKeptUnlessTheUserSaysReplace)
{
    const fs::path target = data() / "2012.fbd";
    fs::create_directories(data());
    TFBSeason& season = loadedSeason(target);
    ASSERT_TRUE(io.SaveTheFootballSeason());
    // Appending one byte gives content that differs from what this program saved.
    const std::string theirs = test::readFile(target) + "x";
    test::writeFile(target.string() + ".new", theirs);
    // Writing beside the file and renaming over it replaces the file as a whole instead of
    // changing it in place.
    fs::rename(target.string() + ".new", target); // replaced, as an editor saves
    season.UploadNotes = "ours";
    // No answer is queued, so the question gets its default No and the save returns false.
    EXPECT_FALSE(io.SaveTheFootballSeason()) << "nothing was saved";
    ASSERT_EQ(hooks->Messages.size(), 1u);
    // rfind from position 0 matches only at the start, so this checks that the message begins with
    // that text.
    EXPECT_EQ(hooks->Messages[0].Text.rfind("The football data file ", 0), 0u);
    EXPECT_TRUE(test::readFile(target) == theirs);
    // The refused save makes no backup folder either.
    EXPECT_FALSE(fs::exists(data() / "Backup"));
}

// What other programs do to the season's file while this one holds it (read from it, or saved
// to it): only other bytes are a change that the save asks about. A new time stamp (a backup
// or sync tool's touch), the same bytes written again, or a new mode are none; a file made
// read-only fails the save with the system's reason, asked or unattended (a signal's save).
TEST_F(FileIOTest, OnlyOtherBytesAreAChangeByAnotherProgram)
{
    enum TOutcome
    {
        Saved,
        Asked,
        PermissionDenied
    };
    struct Case
    {
        const char* name;
        std::function<void(const fs::path&)> other;
        TOutcome outcome;
    };
    // There are five cases, each run with the season read from the file or saved by this program,
    // attended or unattended: twenty runs.
    const Case cases[] = {
        {"touched",
         [](const fs::path& p) {
             // Moves only the modification time, one hour later; the bytes stay the same.
             fs::last_write_time(p, fs::last_write_time(p) + std::chrono::hours(1));
         },
         Saved},
        {"sameBytesWrittenAgain",
         [](const fs::path& p) {
             test::writeFile(p.string() + ".new", test::readFile(p));
             fs::rename(p.string() + ".new", p);
         },
         Saved},
        {"madeReadOnly",
         [](const fs::path& p) {
             // Leaves only the read bits, removing every write permission.
             fs::permissions(p, fs::perms::owner_read | fs::perms::group_read |
                                    fs::perms::others_read);
         },
         PermissionDenied},
        {"otherBytesOfTheSameSize",
         [](const fs::path& p) {
             std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
             // Overwrites the last byte in place, so the size stays the same and only the bytes
             // differ.
             f.seekp(-1, std::ios::end);
             f.put('\x7f');
         },
         Asked},
        {"otherBytes", [](const fs::path& p) { test::writeFile(p, test::readFile(p) + "x"); },
         Asked},
    };
    const fs::path target = data() / "2012.fbd";
    for (const Case& c : cases)
        for (const bool readFromFile : {true, false})
            for (const bool unattended : {false, true}) {
                SCOPED_TRACE(std::string(c.name) + (readFromFile ? ", read" : ", saved") +
                             (unattended ? ", unattended" : ""));
                fs::remove_all(data());
                fs::create_directories(data());
                if (readFromFile) {
                    TFBSeason written;
                    written.FBYear = 2012;
                    ASSERT_TRUE(written.SaveData(target.string()));
                    auto s = std::make_unique<TFBSeason>();
                    ASSERT_TRUE(s->ReadData(target.string()));
                    SetCurrentSeason(std::move(s));
                } else {
                    loadedSeason(target);
                    ASSERT_TRUE(io.SaveTheFootballSeason());
                }
                // Drops the setup save's records so the message count covers only the save under
                // test.
                hooks->ClearRecords();
                c.other(target);
                // The mode stops every user but root; for root the refused write stands in.
                std::unique_ptr<test::TScopedDiskFault> asRoot;
                if (c.outcome == PermissionDenied && ::geteuid() == 0)
                    asRoot = std::make_unique<test::TScopedDiskFault>(
                        test::TDiskFault::ReadOnlyFile, data());
                // Taken after the other program's change, so a refused save must leave exactly
                // these bytes.
                const std::string before = test::readFile(target);
                FBS->UploadNotes = "ours";
                io.SetUnattended(unattended);
                const bool saved = io.SaveTheFootballSeason();
                // Later setup saves in this loop must not run unattended.
                io.SetUnattended(false);
                EXPECT_EQ(saved, c.outcome == Saved);
                // An unattended save never shows the question; it fails, and LastFailure carries
                // the reason instead.
                const bool asked = c.outcome == Asked && !unattended;
                const bool told = c.outcome == PermissionDenied && !unattended;
                ASSERT_EQ(hooks->Messages.size(), asked || told ? 1u : 0u)
                    << hooks->LastMessageText();
                if (asked) {
                    EXPECT_EQ(hooks->Messages[0].Caption, FileReplacedCaption);
                }
                // LastFailure holds the permission text in both modes, so it is checked even when
                // no message was shown.
                const std::string denied = SaveFailedText(target.string(), "Permission denied");
                if (told) {
                    EXPECT_EQ(hooks->Messages[0].Text, denied);
                }
                if (c.outcome == PermissionDenied) {
                    EXPECT_EQ(io.LastFailure(), denied);
                }
                if (c.outcome == Asked && unattended) {
                    EXPECT_NE(io.LastFailure().find("another program changed the file"),
                              std::string::npos)
                        << io.LastFailure();
                }
                if (c.outcome == Saved) {
                    TFBSeason reread;
                    ASSERT_TRUE(reread.ReadData(target.string()));
                    EXPECT_EQ(reread.UploadNotes, "ours");
                } else {
                    EXPECT_TRUE(test::readFile(target) == before);
                }
                // Ends the simulated fault before the permissions are reset and the season is
                // freed.
                asRoot.reset();
                // Gives the owner write permission back after the madeReadOnly case; the add
                // option keeps the other bits as they are.
                fs::permissions(target, fs::perms::owner_write, fs::perm_options::add);
                FreeCurrentSeason();
            }
}

// The season's file is a symbolic link (absolute or relative): Save writes the file it names,
// the link stays a link, and the backup is a copy of the old file under the season's name.
TEST_F(FileIOTest, ASaveThroughALinkWritesWhereTheLinkPoints)
{
    fs::create_directories(data());
    fs::create_directories(hooks.folder() / "real");
    for (const bool relative : {false, true}) {
        SCOPED_TRACE(relative ? "relative" : "absolute");
        const fs::path real = hooks.folder() / "real" / (relative ? "b.fbd" : "a.fbd");
        const fs::path link = data() / "2012.fbd";
        // Clears the previous pass's link and backups; the real file is rewritten below.
        fs::remove(link);
        fs::remove_all(data() / "Backup");
        {
            TFBSeason first;
            first.FBYear = 2012;
            first.UploadNotes = "old";
            // Written directly with SaveData so the real file exists before the link is made; the
            // scope frees this season before another is installed.
            ASSERT_TRUE(first.SaveData(real.string()));
        }
        const std::string oldBytes = test::readFile(real);
        // The relative target is resolved from the link's Data folder, so it reaches real/b.fbd in
        // the hooks folder.
        fs::create_symlink(relative ? fs::path("../real/b.fbd") : real, link);
        TFBSeason& season = loadedSeason(link);
        season.UploadNotes = "new";
        // Each pass gets a clock one day apart from the other.
        hooks->SetNow(kpl::EncodeDate(2012, 10, 7) + (relative ? 1 : 0));
        ASSERT_TRUE(io.SaveTheFootballSeason());
        EXPECT_TRUE(fs::is_symlink(link));
        TFBSeason reread;
        ASSERT_TRUE(reread.ReadData(real.string()));
        EXPECT_EQ(reread.UploadNotes, "new");
        // Matches this season's backups by a wildcard name; gfWithPath returns full paths.
        const auto backups =
            kpl::GetFileNameList((data() / "Backup" / "2012.*.bak").string(), kpl::gfWithPath);
        ASSERT_EQ(backups.size(), 1u);
        // The backup is a regular file holding the old bytes, not a copy of the link.
        EXPECT_FALSE(fs::is_symlink(backups[0]));
        EXPECT_TRUE(test::readFile(backups[0]) == oldBytes);
        // A second save finds the file as it left it: no question.
        season.UploadNotes = "newer";
        // After its own save the program finds the file as it left it, so no replace question
        // follows.
        EXPECT_TRUE(io.SaveTheFootballSeason());
        EXPECT_TRUE(hooks->Messages.empty());
        FreeCurrentSeason();
    }
}

TEST_F(FileIOTest, OtherExtensionGoesThroughSaveAs)
{
    // A .dat extension is not the data extension, so saving goes through the Save As chooser.
    loadedSeason(data() / "2012.dat");
    hooks->QueueFileChoice((data() / "copy.fbd").string());
    EXPECT_TRUE(io.SaveTheFootballSeason());
    ASSERT_EQ(hooks->FileChoices.size(), 1u);
    const test::TFileChoiceCall& c = hooks->FileChoices[0];
    EXPECT_EQ(c.Mode, kpl::TFileChooserMode::fcSave);
    EXPECT_EQ(c.Caption, "Save 2012 Football Data File As...");
    EXPECT_EQ(c.Mask, "*.fbd");
    EXPECT_TRUE(fs::exists(data() / "copy.fbd"));
    // The .dat file is never written; the season goes to the chosen file instead.
    EXPECT_FALSE(fs::exists(data() / "2012.dat"));
}

TEST_F(FileIOTest, CancellingSaveAsReturnsFalseAndWritesNothing)
{
    loadedSeason(data() / "2012.dat");
    // No choice is queued, so the chooser cancels.
    EXPECT_FALSE(io.SaveFootballDataFileAs());
    EXPECT_FALSE(io.SaveTheFootballSeason()); // the action that needed the save stops
    EXPECT_TRUE(fs::is_empty(data()));
    EXPECT_TRUE(hooks->Messages.empty());
}

TEST_F(FileIOTest, SaveAsAddsDefaultExtensionAndKeepsTypedDots)
{
    loadedSeason(data() / "2012.fbd");
    // A bare name lands in the data folder; ".2" is not taken as an extension, so .fbd is
    // appended.
    hooks->QueueFileChoice("Week 5.2");
    EXPECT_TRUE(io.SaveFootballDataFileAs());
    EXPECT_TRUE(fs::exists(data() / "Week 5.2.fbd"));
    hooks->QueueFileChoice((data() / "other.FBD").string());
    // An upper-case .FBD already counts as the data extension, so no second extension is added.
    EXPECT_TRUE(io.SaveFootballDataFileAs());
    EXPECT_TRUE(fs::exists(data() / "other.FBD"));
    EXPECT_FALSE(fs::exists(data() / "other.FBD.fbd"));
}

TEST_F(FileIOTest, FailedSaveIsReportedWithFileNameAndStopsTheAction)
{
    // A folder standing where the season file should be cannot be replaced.
    const fs::path target = data() / "2012.fbd";
    // Makes a folder at the path where the season file should be.
    fs::create_directories(target);
    loadedSeason(target);
    EXPECT_FALSE(io.SaveTheFootballSeason());
    ASSERT_EQ(hooks->Messages.size(), 1u);
    const test::TMessageCall& m = hooks->Messages[0];
    EXPECT_EQ(m.Caption, "Football data not saved!");
    EXPECT_NE(m.Text.find(target.string()), std::string::npos);
    EXPECT_NE(m.Text.find("a folder has that name"), std::string::npos);

    // A file standing where the folder should be (fails for every user, root included).
    hooks->ClearRecords();
    test::writeFile(data() / "plain", "x");
    // The path runs through a regular file, so its parent folder cannot exist.
    hooks->QueueFileChoice((data() / "plain" / "x.fbd").string());
    EXPECT_FALSE(io.SaveFootballDataFileAs());
    ASSERT_EQ(hooks->Messages.size(), 1u);
    EXPECT_NE(hooks->Messages[0].Text.find("plain/x.fbd"), std::string::npos);
    EXPECT_NE(hooks->Messages[0].Text.find("does not exist"), std::string::npos);
}

TEST_F(FileIOTest, GlobalIsMadeAndFreed)
{
    // Makes the global TFileIO, which takes the same data folder as the fixture's object.
    CreateFileIO();
    ASSERT_TRUE(FileIO);
    EXPECT_EQ(FileIO->DataDir(), io.DataDir());
    FreeFileIO();
    EXPECT_FALSE(FileIO);
}
