/*
 * Exercises kpl::TIniFile against real files in a temporary folder. It covers defaults for missing
 * or unparsable values, writes that reach disk at once, and section and key lookup that ignores
 * case. It also covers odd line ends and foreign lines, refused keys, re-reading after outside
 * changes, failed writes that keep the old file, and unreadable files that are never written over.
 * Several TIniFile objects naming one file see each other's writes. Tests that write the file
 * directly call ResetIniFileCache before opening a reader. TIniUpdate holds writes back until the
 * last open update ends.
 */
#include "kpl/core/kplIniFile.h"
#include "kpl/core/kplLib.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kpl;

namespace {

class IniFileTest : public ::testing::Test
{
protected:
    zlv::test::TempDir FDir;
    std::string Name() const { return FDir.str() + "/zlv.ini"; }
    std::string Text() const { return zlv::test::readFile(FDir.path() / "zlv.ini"); }
    // Counts every entry in the folder, so a result of 1 shows that only the settings file is left
    // and no temporary file.
    int EntriesInFolder() const
    {
        int n = 0;
        for (auto& e : std::filesystem::directory_iterator(FDir.path())) {
            (void)e;
            ++n;
        }
        return n;
    }
};

TEST_F(IniFileTest, MissingFileReadsAsDefaults)
{
    TIniFile ini(Name());
    EXPECT_EQ(ini.ReadString("Main", "Key", "dflt"), "dflt");
    EXPECT_EQ(ini.ReadInteger("Main", "Key", 7), 7);
    EXPECT_TRUE(ini.ReadBool("Main", "Key", true));
    EXPECT_EQ(ini.ReadFloat("Main", "Key", 1.5), 1.5);
    EXPECT_FALSE(ini.SectionExists("Main"));
    EXPECT_FALSE(ini.ValueExists("Main", "Key"));
    std::vector<std::string> list{"stale"};
    // ReadSections clears the vector it is given even when there is no file, so the "stale" entry
    // is gone.
    ini.ReadSections(list);
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(std::filesystem::exists(Name())); // reading creates nothing
}

TEST_F(IniFileTest, WritesThroughAndRoundTrips)
{
    {
        TIniFile ini(Name());
        EXPECT_TRUE(ini.WriteString("Main", "Name", "Señor Smith"));
        EXPECT_TRUE(ini.WriteInteger("Main", "Count", -42));
        EXPECT_TRUE(ini.WriteBool("Main", "On", true));
        EXPECT_TRUE(ini.WriteBool("Main", "Off", false));
        EXPECT_TRUE(ini.WriteFloat("Main", "Weight", 0.125));
        // WriteDate keeps only the whole part: 41153.75 is stored as 41153. WriteDateTime keeps
        // the fraction, and -1 is stored as -1.
        EXPECT_TRUE(ini.WriteDate("Main", "RefDate", 41153.75));
        EXPECT_TRUE(ini.WriteDateTime("Main", "Stamp", 41153.75));
        EXPECT_TRUE(ini.WriteDateTime("Main", "Never", -1));
    }
    // Keys appear in the order written, and bools are stored as 1 and 0.
    EXPECT_EQ(Text(), "[Main]\nName=Señor Smith\nCount=-42\nOn=1\nOff=0\nWeight=0.125\n"
                      "RefDate=41153\nStamp=41153.75\nNever=-1\n");
    TIniFile ini(Name());
    EXPECT_EQ(ini.ReadString("Main", "Name", ""), "Señor Smith");
    EXPECT_EQ(ini.ReadInteger("Main", "Count", 0), -42);
    EXPECT_TRUE(ini.ReadBool("Main", "On", false));
    EXPECT_FALSE(ini.ReadBool("Main", "Off", true));
    EXPECT_EQ(ini.ReadFloat("Main", "Weight", 0), 0.125);
    EXPECT_EQ(ini.ReadDate("Main", "RefDate", 0), 41153);
    EXPECT_EQ(ini.ReadDateTime("Main", "Stamp", 0), 41153.75);
    EXPECT_EQ(ini.ReadDateTime("Main", "Never", 0), -1);
}

TEST_F(IniFileTest, TwoObjectsSeeEachOthersWrites)
{
    TIniFile a(Name());
    // Both objects name one file through different paths, so a write through either is seen by the
    // other.
    TIniFile b(FDir.str() + "/./zlv.ini"); // another spelling of the same file
    a.WriteString("S", "K", "1");
    EXPECT_EQ(b.ReadString("S", "K", ""), "1");
    b.WriteString("S", "K", "2");
    EXPECT_EQ(a.ReadString("S", "K", ""), "2");
    b.EraseSection("S");
    EXPECT_FALSE(a.SectionExists("S"));
}

TEST_F(IniFileTest, SectionsAndKeysIgnoreCase)
{
    TIniFile ini(Name());
    ini.WriteString("MainForm", "Width", "800");
    EXPECT_EQ(ini.ReadString("MAINFORM", "width", ""), "800");
    ini.WriteString("mainform", "WIDTH", "900");
    EXPECT_EQ(ini.ReadString("MainForm", "Width", ""), "900");
    std::vector<std::string> keys;
    ini.ReadSection("MainForm", keys);
    // The second write, in other letter case, updated the same key; the spelling from the first
    // write is kept.
    EXPECT_EQ(keys, (std::vector<std::string>{"Width"})); // one key, first spelling kept
    EXPECT_TRUE(ini.ValueExists("MAINFORM", "WIDTH"));
}

TEST_F(IniFileTest, EraseSectionRemovesItsKeysOnly)
{
    TIniFile ini(Name());
    ini.WriteString("A", "x", "1");
    ini.WriteString("A", "y", "2");
    ini.WriteString("B", "x", "3");
    // "a" matches section "A". The file is rewritten at once with only [B] left.
    EXPECT_TRUE(ini.EraseSection("a"));
    EXPECT_FALSE(ini.SectionExists("A"));
    EXPECT_EQ(ini.ReadString("A", "x", "none"), "none");
    EXPECT_EQ(ini.ReadString("B", "x", ""), "3");
    EXPECT_EQ(Text(), "[B]\nx=3\n");
    // Writing again after the erase starts a fresh section.
    ini.WriteString("A", "z", "4");
    std::vector<std::string> keys;
    ini.ReadSection("A", keys);
    EXPECT_EQ(keys, (std::vector<std::string>{"z"}));
    // DeleteKey finds "z" by "Z". It leaves the section in place even though the section is now
    // empty.
    EXPECT_TRUE(ini.DeleteKey("A", "Z"));
    EXPECT_FALSE(ini.ValueExists("A", "z"));
    EXPECT_TRUE(ini.SectionExists("A"));
    EXPECT_TRUE(ini.EraseSection("Nothing")); // no such section: fine
}

// One stored text and what it reads as through each reader, given the defaults -9, true and -9.5.
struct BadValueCase
{
    const char* text;
    int asInt;
    bool asBool;
    double asFloat;
};

class IniBadValueTest : public ::testing::TestWithParam<BadValueCase>
{
};

TEST_P(IniBadValueTest, UnparsableValuesGiveDefaults)
{
    zlv::test::TempDir dir;
    const auto f = dir.path() / "x.ini";
    zlv::test::writeFile(f, std::string("[S]\nK=") + GetParam().text + "\n");
    TIniFile ini(f.string());
    EXPECT_EQ(ini.ReadInteger("S", "K", -9), GetParam().asInt);
    EXPECT_EQ(ini.ReadBool("S", "K", true), GetParam().asBool);
    EXPECT_EQ(ini.ReadFloat("S", "K", -9.5), GetParam().asFloat);
}

// "$10" reads as the integer 16 but gives the float default. "2.5" is a float but no integer.
// "99999999999" is too large for an integer yet reads as a float. "false" reads as bool false but
// as no number. "abc", "" and "1,5" give every default.
INSTANTIATE_TEST_SUITE_P(
    Table, IniBadValueTest,
    ::testing::Values(BadValueCase{"abc", -9, true, -9.5}, BadValueCase{"", -9, true, -9.5},
                      BadValueCase{"12", 12, true, 12}, BadValueCase{"0", 0, false, 0},
                      BadValueCase{"$10", 16, true, -9.5}, BadValueCase{"1,5", -9, true, -9.5},
                      BadValueCase{"2.5", -9, true, 2.5},
                      BadValueCase{"99999999999", -9, true, 99999999999.0},
                      BadValueCase{"false", -9, false, -9.5}));

TEST_F(IniFileTest, ToleratesOddFilesAndKeepsForeignLines)
{
    // Holds CR LF ends, a comment, a padded key, a line without '=', a line with an empty key, an
    // unclosed section header and a repeated section.
    zlv::test::writeFile(Name(), "\xEF\xBB\xBF; a comment\r\n"
                                 "[Main]\r\n"
                                 "  Key = value with spaces  \r\n"
                                 "no equals sign here\r\n"
                                 "=orphan\r\n"
                                 "[Broken\r\n"
                                 "k=v\r\n"
                                 "[Main]\r\n"
                                 "Other=2\r\n");
    TIniFile ini(Name());
    // Spaces around the key and the value are trimmed.
    EXPECT_EQ(ini.ReadString("Main", "Key", ""), "value with spaces");
    EXPECT_EQ(ini.ReadString("Main", "Other", ""), "2"); // a repeated section merges
    // The unclosed "[Broken" header still opens a section named Broken.
    EXPECT_EQ(ini.ReadString("Broken", "k", ""), "v");
    std::vector<std::string> sections;
    ini.ReadSections(sections);
    // A section is listed once, in the order it first appears.
    EXPECT_EQ(sections, (std::vector<std::string>{"Main", "Broken"}));
    ini.WriteString("Main", "New", "3");
    const std::string text = Text();
    EXPECT_NE(text.find("; a comment"), std::string::npos);
    EXPECT_NE(text.find("no equals sign here"), std::string::npos);
    EXPECT_NE(text.find("New=3"), std::string::npos);
    std::vector<std::string> values;
    ini.ReadSectionValues("Main", values);
    // Only key=value pairs are listed: the line without '=' and the "=orphan" line are left out,
    // and the new key follows those already in the merged section.
    EXPECT_EQ(values, (std::vector<std::string>{"Key=value with spaces", "Other=2", "New=3"}));
}

TEST_F(IniFileTest, ReadsAnyLineEndsAndWritesLF)
{
    const struct
    {
        const char* name;
        const char* eol;
    } cases[] = {{"LF", "\n"}, {"CR LF", "\r\n"}, {"CR", "\r"}};
    for (const auto& c : cases) {
        const std::string e = c.eol;
        // The file has no final line end and a blank line between sections.
        zlv::test::writeFile(Name(), "[Main]" + e + "LastSeasonUsed=2012" + e + e + "[Other]" + e +
                                         "A=1" + e + "B=two");
        ResetIniFileCache();
        TIniFile ini(Name());
        EXPECT_EQ(ini.ReadString("Main", "LastSeasonUsed", ""), "2012") << c.name;
        EXPECT_EQ(ini.ReadInteger("Other", "A", 0), 1) << c.name;
        EXPECT_EQ(ini.ReadString("Other", "B", ""), "two") << c.name;
        std::vector<std::string> sections;
        ini.ReadSections(sections);
        EXPECT_EQ(sections, (std::vector<std::string>{"Main", "Other"})) << c.name;
        ASSERT_TRUE(ini.WriteString("Other", "C", "3"));
        const std::string text = Text();
        EXPECT_EQ(text.find('\r'), std::string::npos) << c.name;
        // Rewriting turns every line end into LF, keeps the blank line and adds C at the end of
        // [Other].
        EXPECT_EQ(text, "[Main]\nLastSeasonUsed=2012\n\n[Other]\nA=1\nB=two\nC=3\n") << c.name;
    }
    // Mixed ends in one file.
    zlv::test::writeFile(Name(), "[S]\rA=1\r\nB=2\nC=3\r");
    // CR, CR LF and LF mixed in one file still split into three values.
    ResetIniFileCache();
    TIniFile ini(Name());
    std::vector<std::string> values;
    ini.ReadSectionValues("S", values);
    EXPECT_EQ(values, (std::vector<std::string>{"A=1", "B=2", "C=3"}));
}

TEST_F(IniFileTest, RefusesKeysThatWouldBreakTheFile)
{
    TIniFile ini(Name());
    // Keys holding '=', an empty key, a key with a line break and a section name with ']' are each
    // refused.
    EXPECT_FALSE(ini.WriteString("S", "a=b", "1"));
    EXPECT_FALSE(ini.WriteString("S", "", "1"));
    EXPECT_FALSE(ini.WriteString("S", "a\nb", "1"));
    EXPECT_FALSE(ini.WriteString("S]x", "a", "1"));
    // A line break in a value is stored as a space: "line one\nline two" reads back as "line one
    // line two".
    EXPECT_TRUE(ini.WriteString("S", "multi", "line one\nline two"));
    EXPECT_EQ(ini.ReadString("S", "multi", ""), "line one line two");
    // The refused "a=b" write did not create a key "a".
    EXPECT_EQ(ini.ReadString("S", "a", "none"), "none");
    // The value may hold '=' and '[' freely.
    EXPECT_TRUE(ini.WriteString("S", "Url", "http://x/?a=b[1]"));
    // A new object reads the value back from disk unchanged.
    TIniFile again(Name());
    EXPECT_EQ(again.ReadString("S", "Url", ""), "http://x/?a=b[1]");
}

TEST_F(IniFileTest, OutsideChangesAreReRead)
{
    TIniFile ini(Name());
    ini.WriteString("S", "K", "1");
    EXPECT_EQ(ini.ReadString("S", "K", ""), "1");
    // Another program replaces the file.
    zlv::test::writeFile(FDir.path() / "other.tmp", "[S]\nK=outside\n");
    // The rename replaces the file in one step, as another program saving it would.
    std::filesystem::rename(FDir.path() / "other.tmp", Name());
    // The next read sees the outside value without ResetIniFileCache.
    EXPECT_EQ(ini.ReadString("S", "K", ""), "outside");
    std::filesystem::remove(Name());
    // Once the file is deleted, reads give the default.
    EXPECT_EQ(ini.ReadString("S", "K", "gone"), "gone");
}

TEST_F(IniFileTest, AtomicWritesLeaveNoTemporaryFiles)
{
    TIniFile ini(Name());
    for (int i = 0; i < 50; ++i)
        ini.WriteInteger("S", "K" + std::to_string(i), i);
    // Fifty writes, each reaching disk, leave nothing in the folder but the file itself.
    EXPECT_EQ(EntriesInFolder(), 1);
    TIniFile fresh(Name());
    EXPECT_EQ(fresh.ReadInteger("S", "K49", -1), 49);
}

TEST_F(IniFileTest, FailedWriteKeepsTheOldFile)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root ignores folder permissions";
    TIniFile ini(Name());
    ASSERT_TRUE(ini.WriteString("S", "K", "old"));
    ::chmod(FDir.str().c_str(), 0500); // no new files in the folder
    // The folder now takes no new entries, so the write cannot make a file beside the settings
    // file.
    const bool ok = ini.WriteString("S", "K", "new");
    ::chmod(FDir.str().c_str(), 0700);
    EXPECT_FALSE(ok);
    EXPECT_EQ(Text(), "[S]\nK=old\n");
    EXPECT_EQ(EntriesInFolder(), 1);
}

TEST_F(IniFileTest, FailedWriteIsReportedAndOldFileKept)
{
    TIniFile ini(Name());
    ASSERT_TRUE(ini.WriteString("S", "K", "old"));
    // Occupy every temporary name beside the file so that no new file can be made.
    for (int i = 0; i < 20; ++i)
        std::filesystem::create_directory(Name() + ".tmp" + std::to_string(::getpid()) + "-" +
                                          std::to_string(i));
    EXPECT_FALSE(ini.WriteString("S", "K", "new"));
    EXPECT_EQ(Text(), "[S]\nK=old\n");
}

TEST_F(IniFileTest, ObjectsOnSeveralThreads)
{
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // Each of four threads uses its own object and its own section, T0 to T3, writing K0 to
        // K19. After the joins every section's last key must be present, so no write was lost.
        threads.emplace_back([this, t] {
            TIniFile ini(Name());
            for (int i = 0; i < 20; ++i)
                ini.WriteInteger("T" + std::to_string(t), "K" + std::to_string(i), i);
        });
    }
    for (auto& th : threads)
        th.join();
    TIniFile ini(Name());
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(ini.ReadInteger("T" + std::to_string(t), "K19", -1), 19);
}

// A settings file that is there but cannot be read: defaults, never written over, told once.
class IniUnreadableTest : public ::testing::TestWithParam<zlv::test::TFileKind>
{
};

TEST_P(IniUnreadableTest, GivesDefaultsAndIsNeverWritten)
{
    namespace fs = std::filesystem;
    zlv::test::TempDir dir;
    // Makes an entry of the given kind at the path; for OverLimit the file is one byte over
    // MaxSettingsFileBytes, as checked at 544.
    const std::string name = zlv::test::makeFileOfKind(
        dir.path() / "file", GetParam(), static_cast<std::size_t>(MaxSettingsFileBytes));
    ResetIniFileCache();
    const auto before = fs::symlink_status(name).type();
    TIniFile ini(name);
    EXPECT_EQ(ini.ReadString("S", "K", "dflt"), "dflt");
    EXPECT_FALSE(ini.ReadError().empty());
    const std::string notice = ini.TakeReadErrorNotice();
    EXPECT_EQ(notice, ini.ReadError());
    // A second object on the same file gets an empty notice, so the notice is given once for the
    // file, not once per object.
    EXPECT_TRUE(TIniFile(name).TakeReadErrorNotice().empty()); // told once
    // A write is refused, the run keeps it in memory, and the file stays what it was.
    EXPECT_FALSE(ini.WriteString("S", "K", "new"));
    // Like the write above it, an erase of an unreadable file is refused.
    EXPECT_FALSE(ini.EraseSection("S"));
    {
        TIniUpdate update(ini);
        ini.WriteString("S", "K2", "v");
        // A commit to an unreadable file reports failure.
        EXPECT_FALSE(update.Commit());
    }
    // The refused write is still readable through the object for the rest of the run.
    EXPECT_EQ(ini.ReadString("S", "K2", ""), "v");
    EXPECT_EQ(fs::symlink_status(name).type(), before);
    if (GetParam() == zlv::test::TFileKind::OverLimit) {
        EXPECT_EQ(fs::file_size(name), MaxSettingsFileBytes + 1);
    }
    int entries = 0;
    for (const auto& e : fs::directory_iterator(dir.path()))
        entries += e.path().filename() == "file" ? 1 : 100; // no temporary file left
    EXPECT_EQ(entries, 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, IniUnreadableTest,
                         ::testing::Values(zlv::test::TFileKind::OverLimit,
                                           zlv::test::TFileKind::Folder, zlv::test::TFileKind::Fifo,
                                           zlv::test::TFileKind::LinkToDevZero,
                                           zlv::test::TFileKind::ReadError));

// The file is mode 600 and owned by someone other than the reader. It must give the default, an
// error naming "Permission denied", a refused write, an unchanged text and no temporary file.
TEST_F(IniFileTest, FileOfAnotherOwnerIsNeitherReadNorWritten)
{
    // Mode 600 of another owner. As root, the reading runs in a child that is not root.
    zlv::test::writeFile(FDir.path() / "zlv.ini", "[S]\nK=old\n");
    ::chmod(Name().c_str(), 0600);
    ::chmod(FDir.str().c_str(), 0777); // the folder would take a new file
    // Adds one for each outcome that is not as expected, so 0 means all held; the child passes
    // this count out as its exit code.
    auto attempt = [this] {
        TIniFile ini(Name());
        int fails = 0;
        fails += ini.ReadString("S", "K", "dflt") != "dflt";
        fails += ini.ReadError().find("Permission denied") == std::string::npos;
        fails += ini.WriteString("S", "K", "new");
        return fails;
    };
    if (::geteuid() == 0) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ResetIniFileCache();
            // The child resets the cache so it reads the file itself. It then switches to group
            // and user 65534; exit code 100 means the switch failed.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(100);
            ::_exit(attempt());
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    } else {
        ::chmod(Name().c_str(), 0);
        // Without root, mode 0 makes the file unreadable to its own owner, which gives the same
        // failure.
        EXPECT_EQ(attempt(), 0);
        ::chmod(Name().c_str(), 0600);
    }
    ::chmod(FDir.str().c_str(), 0700);
    EXPECT_EQ(Text(), "[S]\nK=old\n");
    EXPECT_EQ(EntriesInFolder(), 1);
}

TEST_F(IniFileTest, FileThatBecomesReadableIsReadAgain)
{
    std::filesystem::create_directory(Name());
    TIniFile ini(Name());
    // A folder at the file's path makes the read fail and the write be refused.
    EXPECT_FALSE(ini.WriteString("S", "K", "lost"));
    std::filesystem::remove(Name());
    zlv::test::writeFile(Name(), "[S]\nK=disk\n");
    // Once a real file replaces the folder, the next read loads it and clears ReadError, and
    // writes work again.
    EXPECT_EQ(ini.ReadString("S", "K", ""), "disk");
    EXPECT_TRUE(ini.ReadError().empty());
    EXPECT_TRUE(ini.WriteString("S", "K", "new"));
    EXPECT_EQ(Text(), "[S]\nK=new\n");
}

TEST_F(IniFileTest, UpdateWritesTheFileOnceWhenTheLastOneEnds)
{
    TIniFile ini(Name());
    ASSERT_TRUE(ini.WriteString("S", "K", "old"));
    // An unchanged inode number together with an unchanged text shows the file on disk was not
    // replaced.
    auto inode = [this] {
        struct stat st
        {
        };
        ::stat(Name().c_str(), &st);
        return st.st_ino;
    };
    const auto first = inode();
    {
        // The outer update names the file by path, while the inner one and the erase go through an
        // object.
        TIniUpdate outer(Name());
        EXPECT_TRUE(ini.EraseSection("S"));
        {
            TIniUpdate inner(ini);
            EXPECT_TRUE(ini.WriteString("S", "A", "1"));
            // The inner commit reports success but writes nothing while the outer update is open.
            EXPECT_TRUE(inner.Commit());
        }
        TIniFile other(Name());
        EXPECT_TRUE(other.WriteString("S", "B", "2"));
        // Every object reads the pending writes; the disk still holds the old file.
        EXPECT_EQ(ini.ReadString("S", "B", ""), "2");
        EXPECT_FALSE(other.ValueExists("S", "K"));
        EXPECT_EQ(Text(), "[S]\nK=old\n");
        EXPECT_EQ(inode(), first);
        EXPECT_TRUE(outer.Commit());
        EXPECT_TRUE(outer.Commit()); // a second call changes nothing
    }
    // Only when the outer update ends do the erase of K and the writes of A and B reach disk, in
    // one file.
    EXPECT_EQ(Text(), "[S]\nA=1\nB=2\n");
    EXPECT_EQ(EntriesInFolder(), 1);
    // An update without writes does not touch the file.
    const auto second = inode();
    {
        // An update that wrote nothing leaves the inode unchanged, so the file was not rewritten.
        TIniUpdate nothing(ini);
    }
    EXPECT_EQ(inode(), second);
}

} // namespace
