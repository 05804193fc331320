/*
 * Exercises the backup purge and the temporary-file cleanup through their public calls. The
 * fixture builds a Data/Backup folder inside a temporary directory, writes each file with a chosen
 * modification date, runs TPurgeBackupFiles with a given "today" and lists the folder's direct
 * entries afterwards. The tests cover how the keep date is worked out, which backups of a base
 * name and month survive, which names count as backups, threaded runs with stop and destroy, and
 * the start-up entry point run under recording hooks. The last tests cover OwnTemporaryFilePid and
 * RemoveStaleTemporaryFiles, which remove files tagged with the id of a process that has ended.
 */
#include "season/PurgeBackupFiles.h"

#include "kpl/core/kplDate.h"
#include "kpl/core/kplLib.h"
#include "support/RecordingHooks.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace zlv;

namespace {

// A file to create and the calendar day its modification time is set to.
struct DatedFile
{
    // Not owned: the string must stay valid until make() returns.
    const char* Name;
    int Year, Month, Day;
};

class PurgeBackupFilesTest : public ::testing::Test
{
protected:
    // The same Data/Backup layout that StartPurgeBackupFiles is pointed at under the hooks folder
    // in the later tests.
    fs::path folder() const { return dir.path() / "Data" / "Backup"; }

    // Each file's content is its own name, and its time is set to noon (+0.5 day), which keeps it
    // well clear of both day boundaries after conversion to a file time.
    void make(const std::vector<DatedFile>& files)
    {
        fs::create_directories(folder());
        for (const DatedFile& f : files) {
            const fs::path p = folder() / f.Name;
            test::writeFile(p, f.Name);
            fs::last_write_time(p,
                                DayNumberToFileTime(kpl::EncodeDate(f.Year, f.Month, f.Day) + 0.5));
        }
    }

    // Direct entries only, so directories and links count by name and files in subfolders are not
    // seen.
    std::set<std::string> remaining() const
    {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(folder()))
            names.insert(e.path().filename().string());
        return names;
    }

    // Runs the purge with today = the given date, on the calling thread.
    void purge(int y, int m, int d)
    {
        // "Today" is 06:00 of the given date; KeepDateFor drops the time of day, as the 15 June +
        // 0.7 case below shows.
        TPurgeBackupFiles p(folder(), kpl::EncodeDate(y, m, d) + 0.25);
        p.Execute();
        EXPECT_TRUE(p.Finished());
    }

    test::TempDir dir;
};

} // namespace

// The cases include noon, midnight, 23:59:59 (0.999988425926 of a day is 86399 seconds) and 06:00;
// each must come back to within one second.
TEST(PurgeBackupFilesTime, DayNumbersRoundTripThroughFileTimes)
{
    for (double dn : {41153.5, 41000.0, 41336.999988425926, 45000.25})
        EXPECT_NEAR(FileTimeToDayNumber(DayNumberToFileTime(dn)), dn, 1.0 / 86400.0);
}

// One calendar month back with the time dropped: 31 March 2012 has no 31 February, so it clamps to
// the 29th (a leap year), and January steps back into December of the year before.
TEST(PurgeBackupFilesTime, KeepDateIsOneMonthBackClampedToMonthEnd)
{
    EXPECT_EQ(TPurgeBackupFiles::KeepDateFor(kpl::EncodeDate(2012, 6, 15) + 0.7),
              kpl::EncodeDate(2012, 5, 15));
    EXPECT_EQ(TPurgeBackupFiles::KeepDateFor(kpl::EncodeDate(2012, 3, 31)),
              kpl::EncodeDate(2012, 2, 29));
    EXPECT_EQ(TPurgeBackupFiles::KeepDateFor(kpl::EncodeDate(2013, 1, 10)),
              kpl::EncodeDate(2012, 12, 10));
}

// Today 10 June gives a keep date of 10 May, so all three March files are old; only the one of the
// 25th, the newest, is expected to stay.
TEST_F(PurgeBackupFilesTest, KeepsOnlyNewestOfAnOldMonth)
{
    make({{"2012.a.bak", 2012, 3, 3}, {"2012.b.bak", 2012, 3, 20}, {"2012.c.bak", 2012, 3, 25}});
    purge(2012, 6, 10);
    EXPECT_EQ(remaining(), (std::set<std::string>{"2012.c.bak"}));
}

// Keep date 10 May. In the 2012 group, March keeps the 2nd over the 1st and April keeps the 20th
// over the 10th, while May and June files are at or after the keep date. In the 2011 group, March
// 2012 keeps y (6th) over x (5th), and z is alone in March 2011.
TEST_F(PurgeBackupFilesTest, ThinsPerSeasonAndPerMonthAndSparesRecentOnes)
{
    make({
        {"2012.20120301-100000.bak", 2012, 3, 1},
        {"2012.20120302-100000.bak", 2012, 3, 2},
        {"2012.20120410-100000.bak", 2012, 4, 10},
        {"2012.20120420-100000.bak", 2012, 4, 20},
        // Within the last month (keep date 10 May): never deleted.
        {"2012.20120512-100000.bak", 2012, 5, 12},
        {"2012.20120601-100000.bak", 2012, 6, 1},
        {"2012.20120602-100000.bak", 2012, 6, 2},
        // Another season, same months.
        {"2011.x.bak", 2012, 3, 5},
        {"2011.y.bak", 2012, 3, 6},
        // Same month number of another year is another month.
        {"2011.z.bak", 2011, 3, 6},
    });
    purge(2012, 6, 10);
    EXPECT_EQ(remaining(), (std::set<std::string>{
                               "2012.20120302-100000.bak",
                               "2012.20120420-100000.bak",
                               "2012.20120512-100000.bak",
                               "2012.20120601-100000.bak",
                               "2012.20120602-100000.bak",
                               "2011.y.bak",
                               "2011.z.bak",
                           }));
}

// Of the made entries only 2012.a.bak and 20*.a.bak are gone afterwards, which matches the two
// deletions; 20*.b.bak, the later of the two 20* files, stays. The directory named like a backup
// and the file one level down are left alone.
TEST_F(PurgeBackupFilesTest, TouchesOnlyBakFilesAndMatchesNamesLiterally)
{
    make({
        {"2012.a.bak", 2012, 1, 2},
        {"2012.b.BAK", 2012, 1, 3},
        {"2012.old", 2012, 1, 1},    // not a backup
        {"2012.fbd", 2012, 1, 1},    // not a backup
        {".hidden.bak", 2012, 1, 1}, // no base name
        {".other.bak", 2012, 1, 2},  // no base name
        {"20*.a.bak", 2012, 1, 1},   // "*" is a letter, not a wildcard
        {"20*.b.bak", 2012, 1, 5},
        {"2?12.a.bak", 2012, 1, 1},
        {"nodot", 2012, 1, 1},
    });
    fs::create_directories(folder() / "2012.sub.bak");
    fs::create_directories(folder() / "deeper");
    test::writeFile(folder() / "deeper" / "2012.z.bak", "x");
    fs::last_write_time(folder() / "deeper" / "2012.z.bak",
                        DayNumberToFileTime(kpl::EncodeDate(2012, 1, 1)));

    // Today at midnight with no time of day; only the effects are checked here, not Finished().
    TPurgeBackupFiles p(folder(), kpl::EncodeDate(2012, 6, 10));
    p.Execute();
    // The base names come in this order: "*" sorts before "1" and "0" before "?" in byte order.
    EXPECT_EQ(p.BaseNames(), (std::vector<std::string>{"20*", "2012", "2?12"}));
    EXPECT_EQ(remaining(), (std::set<std::string>{
                               "2012.b.BAK", "2012.old", "2012.fbd", ".hidden.bak", ".other.bak",
                               "20*.b.bak", "2?12.a.bak", "nodot", "2012.sub.bak", "deeper"}));
    EXPECT_TRUE(fs::exists(folder() / "deeper" / "2012.z.bak"));
    EXPECT_EQ(p.Deleted().size(), 2u);
}

// The link has a backup's name and points at an older file outside the folder; the outside file
// must survive, and so must the only real backup.
TEST_F(PurgeBackupFilesTest, SymlinkIsNotFollowed)
{
    make({{"2012.a.bak", 2012, 1, 20}});
    const fs::path outside = dir.path() / "outside.bak";
    test::writeFile(outside, "keep");
    fs::last_write_time(outside, DayNumberToFileTime(kpl::EncodeDate(2012, 1, 1)));
    fs::create_symlink(outside, folder() / "2012.link.bak");
    purge(2012, 6, 10);
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_TRUE(fs::exists(folder() / "2012.a.bak"));
}

// A missing folder finishes with no base names and is not created; an empty one finishes with
// nothing left to list.
TEST_F(PurgeBackupFilesTest, EmptyOrMissingFolderEndsWithoutEffect)
{
    TPurgeBackupFiles missing(folder(), kpl::EncodeDate(2012, 6, 10));
    missing.Execute();
    EXPECT_TRUE(missing.Finished());
    EXPECT_TRUE(missing.BaseNames().empty());
    EXPECT_FALSE(fs::exists(folder()));

    fs::create_directories(folder());
    purge(2012, 6, 10);
    EXPECT_TRUE(remaining().empty());
}

// Start() runs the purge on a worker thread and WaitFor() joins it. Reading the seed back
// unchanged shows the run neither reseeded nor advanced the shared generator. The 20 March file is
// the newer of the two, so it stays.
TEST_F(PurgeBackupFilesTest, WorkerThreadPurgesWithoutTouchingRandomGenerator)
{
    make({{"2012.a.bak", 2012, 3, 3}, {"2012.b.bak", 2012, 3, 20}});
    kpl::RandSeed(777);
    {
        TPurgeBackupFiles p(folder(), kpl::EncodeDate(2012, 6, 10));
        EXPECT_FALSE(p.Finished()); // made suspended
        p.Start();
        p.Start(); // a second start is ignored
        p.WaitFor();
        EXPECT_TRUE(p.Finished());
    }
    EXPECT_EQ(kpl::RandSeed(), 777u);
    EXPECT_EQ(remaining(), (std::set<std::string>{"2012.b.bak"}));
}

// 200 January 2012 backups spread over days 1 to 28, so several share the newest day.
TEST_F(PurgeBackupFilesTest, StopBeforeStartAndDestroyWhileRunningAreSafe)
{
    std::vector<DatedFile> files;
    // The entries of files point into these strings.
    static std::vector<std::string> names;
    names.clear();
    for (int i = 0; i < 200; ++i)
        names.push_back("2012." + std::to_string(i) + ".bak");
    // The pointers are taken only once the first loop has finished growing names, because growing
    // it could move the strings and leave the pointers dangling.
    for (int i = 0; i < 200; ++i)
        files.push_back({names[static_cast<std::size_t>(i)].c_str(), 2012, 1, 1 + i % 28});
    make(files);
    {
        TPurgeBackupFiles stopped(folder(), kpl::EncodeDate(2012, 6, 10));
        stopped.Stop(); // never started: returns at once
        stopped.Start();
        stopped.WaitFor();
        // A Stop() made before Start() means the run deletes nothing.
        EXPECT_TRUE(remaining().size() == 200u); // told to stop before it ran
    }
    {
        TPurgeBackupFiles running(folder(), kpl::EncodeDate(2012, 6, 10));
        running.Start();
    } // destructor stops and joins
    // The run may be cut off at any point, so anything from none to all of the old files may be
    // gone; the month's newest is never deleted, which gives at least one file left.
    const std::size_t left = remaining().size();
    EXPECT_GE(left, 1u);
    EXPECT_LE(left, 200u);
}

// The clock hook sets today to 10 June 2012, and the program folder comes from the hooks, so the
// March file of the 3rd goes while the one of the 20th stays.
TEST(PurgeBackupFilesStart, RunsOnProgramBackupFolderAsOfClockHook)
{
    test::TScopedRecordingHooks hooks;
    hooks->SetNow(kpl::EncodeDate(2012, 6, 10) + 0.5);
    const fs::path backup = hooks.folder() / "Data" / "Backup";
    fs::create_directories(backup);
    for (const auto& [name, day] : {std::pair{"2012.a.bak", 3}, std::pair{"2012.b.bak", 20}}) {
        test::writeFile(backup / name, "x");
        fs::last_write_time(backup / name, DayNumberToFileTime(kpl::EncodeDate(2012, 3, day)));
    }
    auto purge = StartPurgeBackupFiles();
    purge->WaitFor();
    EXPECT_FALSE(fs::exists(backup / "2012.a.bak"));
    EXPECT_TRUE(fs::exists(backup / "2012.b.bak"));
}

// The numbered copies are ranked by their numbers, not as text: by text "-3" would sort after
// "-10", yet "-10" is expected to stay.
TEST_F(PurgeBackupFilesTest, BackupsOfOneSecondKeepTheHighestCopy)
{
    // All written in the same second, in March: the last copy made is the month's newest.
    make({{"2012.20120320-101500.bak", 2012, 3, 20},
          {"2012.20120320-101500-2.bak", 2012, 3, 20},
          {"2012.20120320-101500-10.bak", 2012, 3, 20},
          {"2012.20120320-101500-3.bak", 2012, 3, 20}});
    purge(2012, 6, 10);
    EXPECT_EQ(remaining(), std::set<std::string>{"2012.20120320-101500-10.bak"});
}

// A pid is read only from a name ending ".tmp<digits>" or ".tmp<digits>-<digits>" with a name
// before ".tmp". A missing or zero number, a sign, trailing letters, a dangling "-" and a ".tmp"
// that does not end the name all give 0.
TEST(TemporaryFiles, OwnNamingPatternGivesThePid)
{
    const struct
    {
        const char* name;
        long pid;
    } cases[] = {
        {"2012.fbd.tmp4242", 4242},
        {"2012.20121115-143000.bak.tmp17-0", 17},
        {"zlv.ini.tmp99-19", 99},
        {"2012.fbd.tmp", 0},
        {".tmp123", 0},
        {"2012.fbd.tmp12a", 0},
        {"2012.fbd.tmp12-", 0},
        {"2012.fbd.tmp12-x", 0},
        {"2012.fbd.tmp0", 0},
        {"2012.fbd.tmp-3", 0},
        {"2012.fbd", 0},
        {"notes.tmp.txt", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OwnTemporaryFilePid(c.name), c.pid) << c.name;
}

// The callback reports which pids still run. Only the two files tagged with pid 100 may go; the
// live pid's file, the untagged names, the malformed tag and the directory stay.
TEST(TemporaryFiles, StaleOnesOfDeadProcessesAreRemovedAndNothingElse)
{
    test::TempDir dir;
    const fs::path d = dir.path();
    for (const char* name : {"2012.fbd.tmp100", "2012.x.bak.tmp100-0", "2012.fbd.tmp200",
                             "2012.fbd", "2012.fbd.tmp", "other.tmp100x"})
        test::writeFile(d / name, name);
    fs::create_directories(d / "folder.tmp100");
    // 100 has ended, 200 still runs.
    const auto removed = RemoveStaleTemporaryFiles(d, [](long pid) { return pid == 200; });
    EXPECT_EQ(removed.size(), 2u);
    std::set<std::string> left;
    for (const auto& e : fs::directory_iterator(d))
        left.insert(e.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{"2012.fbd.tmp200", "2012.fbd", "2012.fbd.tmp",
                                           "other.tmp100x", "folder.tmp100"}));
}

TEST(TemporaryFiles, StartUpPurgeRemovesThoseOfAnEndedProcessOnly)
{
    test::TScopedRecordingHooks hooks;
    const fs::path data = hooks.folder() / "Data";
    fs::create_directories(data / "Backup");
    // A child that has ended and been waited for is no longer running.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ASSERT_GT(child, 0);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    ASSERT_FALSE(ProcessIsRunning(child));
    ASSERT_TRUE(ProcessIsRunning(::getpid()));
    const std::string dead = std::to_string(child);
    const std::string alive = std::to_string(::getpid());
    test::writeFile(data / ("2012.fbd.tmp" + dead), "x");
    test::writeFile(data / "Backup" / ("2012.20121115-143000.bak.tmp" + dead + "-0"), "x");
    test::writeFile(data / ("2012.fbd.tmp" + alive), "x");
    test::writeFile(data / "2012.fbd", "x");
    // The start-up run is expected to clear both Data and Data/Backup, and to keep files of the
    // running process and non-temporary files.
    auto purge = StartPurgeBackupFiles();
    purge->WaitFor();
    EXPECT_EQ(purge->RemovedTemporaries().size(), 2u);
    EXPECT_FALSE(fs::exists(data / ("2012.fbd.tmp" + dead)));
    EXPECT_FALSE(fs::exists(data / "Backup" / ("2012.20121115-143000.bak.tmp" + dead + "-0")));
    EXPECT_TRUE(fs::exists(data / ("2012.fbd.tmp" + alive)));
    EXPECT_TRUE(fs::exists(data / "2012.fbd"));
}

TEST(TemporaryFiles, StartUpPurgeCleansEveryFolderThatGetsTemporaryFiles)
{
    test::TScopedRecordingHooks hooks;
    const fs::path home = hooks.folder();
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ASSERT_GT(child, 0);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    const std::string dead = ".tmp" + std::to_string(child) + "-0";
    const std::string alive = ".tmp" + std::to_string(::getpid()) + "-0";
    const std::vector<fs::path> stale = {
        home / ("zlv.ini" + dead),
        home / ("ZLVColors.dat" + dead),
        home / "RankConf" / ("K.rcc" + dead),
        home / "ColDefs" / "Conf" / ("A.cds" + dead),
        home / "ColDefs" / "Team" / ("A.cds" + dead),
        home / "ColDefs" / "Games" / ("A.cds" + dead),
        home / "TV" / ("TVInfo.tvd" + dead),
        home / "Data" / "Download" / ("2012.fbd" + dead),
        home / "Images" / "Team" / "Opt" / ("x75.bmp" + dead),
    };
    for (const fs::path& p : stale) {
        test::writeFile(p, "x");
        // Each folder also gets a temporary file tagged with this process's pid, which must
        // survive beside the stale one.
        test::writeFile(p.parent_path() / ("keep" + alive), "x");
    }
    auto purge = StartPurgeBackupFiles();
    purge->WaitFor();
    for (const fs::path& p : stale) {
        EXPECT_FALSE(fs::exists(p)) << p;
        EXPECT_TRUE(fs::exists(p.parent_path() / ("keep" + alive))) << p.parent_path();
    }
    EXPECT_EQ(purge->RemovedTemporaries().size(), stale.size());
}
