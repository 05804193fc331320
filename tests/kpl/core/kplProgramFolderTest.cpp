#include "kpl/core/kplProgramFolder.h"
#include "kpl/core/kplHooks.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using zlv::test::readFile;
using zlv::test::TempDir;
using zlv::test::writeFile;

// ZLV_HOME unset for the test's run, as it was afterwards.
class ProgramFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (const char* home = std::getenv("ZLV_HOME")) {
            FHadHome = true;
            FHome = home;
        }
        ::unsetenv("ZLV_HOME");
        // A build folder (bin/) and an installed copy's tree (prefix/bin,
        // prefix/share/football-zolvane).
        fs::create_directories(build());
        fs::create_directories(prefix() / "bin");
        writeFile(installed() / "Data" / "2012.fbd", "season 2012");
        writeFile(installed() / "Data" / "2011.fbd", "season 2011");
    }
    void TearDown() override
    {
        if (FHadHome)
            ::setenv("ZLV_HOME", FHome.c_str(), 1);
        else
            ::unsetenv("ZLV_HOME");
        kpl::SetProgramFolder("");
    }

    fs::path build() const { return FRoot.path() / "build" / "bin"; }
    fs::path prefix() const { return FRoot.path() / "prefix"; }
    fs::path installed() const { return prefix() / "share" / "football-zolvane"; }
    fs::path user() const { return FRoot.path() / "home" / ".local" / "share" / "zlv"; }
    // The folder beside a build folder's executable where an installed copy has its files.
    fs::path besideBuild() const { return build() / ".." / "share" / "football-zolvane"; }

    std::string choose(const fs::path& exe, const fs::path& inst, std::string& error) const
    {
        return kpl::ChooseProgramFolder(exe.string(), inst.string(), user().string(), error);
    }

    TempDir FRoot;
    bool FHadHome = false;
    std::string FHome;
};

TEST_F(ProgramFolderTest, BuildCopyKeepsItsFilesBesideTheExecutable)
{
    std::string error;
    EXPECT_EQ(choose(build(), besideBuild(), error), build().string());
    EXPECT_EQ(error, "");
    EXPECT_FALSE(fs::exists(user()));
}

TEST_F(ProgramFolderTest, ZlvHomeWinsOverEveryCopy)
{
    ::setenv("ZLV_HOME", "/some/where/", 1);
    for (const fs::path& exe : {build(), prefix() / "bin"}) {
        std::string error;
        EXPECT_EQ(choose(exe, exe / ".." / "share" / "football-zolvane", error), "/some/where");
    }
    EXPECT_FALSE(fs::exists(user()));
}

// The installed layout marks an installed copy even where its folder can be written (a prefix
// in the user's home, a package unpacked by hand, any copy run by root).
TEST_F(ProgramFolderTest, InstalledCopyGetsTheUsersFolderWithTheSampleSeasons)
{
    std::string error;
    EXPECT_EQ(
        choose(prefix() / "bin", prefix() / "bin" / ".." / "share" / "football-zolvane", error),
        user().string());
    EXPECT_EQ(error, "");
    EXPECT_EQ(readFile(user() / "Data" / "2012.fbd"), "season 2012");
    EXPECT_EQ(readFile(user() / "Data" / "2011.fbd"), "season 2011");
    EXPECT_TRUE(fs::is_empty(prefix() / "bin"));
}

// Installed into ~/.local, the installed files and the user's folder lie side by side.
TEST_F(ProgramFolderTest, CopyInstalledIntoTheUsersHomeKeepsTheInstalledFilesApart)
{
    const fs::path local = FRoot.path() / "home" / ".local";
    writeFile(local / "share" / "football-zolvane" / "Data" / "2012.fbd", "season 2012");
    fs::create_directories(local / "bin");
    std::string error;
    EXPECT_EQ(choose(local / "bin", local / "bin" / ".." / "share" / "football-zolvane", error),
              user().string());
    EXPECT_EQ(readFile(user() / "Data" / "2012.fbd"), "season 2012");
    writeFile(user() / "Data" / "2012.fbd", "edited");
    EXPECT_EQ(readFile(local / "share" / "football-zolvane" / "Data" / "2012.fbd"), "season 2012");
}

// Only the first start fills the folder: seasons the user changed or deleted stay so.
TEST_F(ProgramFolderTest, LaterStartsLeaveTheUsersFolderAsItIs)
{
    std::string error;
    ASSERT_EQ(choose(prefix() / "bin", installed(), error), user().string());
    writeFile(user() / "Data" / "2012.fbd", "edited");
    fs::remove(user() / "Data" / "2011.fbd");
    EXPECT_EQ(choose(prefix() / "bin", installed(), error), user().string());
    EXPECT_EQ(error, "");
    EXPECT_EQ(readFile(user() / "Data" / "2012.fbd"), "edited");
    EXPECT_FALSE(fs::exists(user() / "Data" / "2011.fbd"));
}

// A folder another tool made, or one whose seasons were all removed, holds no season: it gets
// the installed ones beside what it holds.
TEST_F(ProgramFolderTest, UsersFolderWithoutASeasonGetsTheSampleSeasons)
{
    const struct
    {
        const char* name;
        std::vector<std::string> files; // under the user's folder
    } cases[] = {
        {"empty", {}},
        {"settings only", {"zlv.ini"}},
        {"empty data folder", {"Data/"}},
        {"no season in the data folder",
         {"Data/notes.txt", "Data/Backup/2012.20121201-101010.bak"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(user());
        fs::create_directories(user());
        for (const std::string& f : c.files) {
            if (f.back() == '/')
                fs::create_directories(user() / f);
            else
                writeFile(user() / f, "kept");
        }
        std::string error;
        EXPECT_EQ(choose(prefix() / "bin", installed(), error), user().string());
        EXPECT_EQ(error, "");
        EXPECT_EQ(readFile(user() / "Data" / "2012.fbd"), "season 2012");
        EXPECT_EQ(readFile(user() / "Data" / "2011.fbd"), "season 2011");
        for (const std::string& f : c.files) {
            if (f.back() != '/') {
                EXPECT_EQ(readFile(user() / f), "kept") << f;
            }
        }
    }
    // A season of any case of extension is a season: the folder stays as it is.
    fs::remove_all(user());
    writeFile(user() / "Data" / "MINE.FBD", "mine");
    std::string error;
    EXPECT_EQ(choose(prefix() / "bin", installed(), error), user().string());
    EXPECT_FALSE(fs::exists(user() / "Data" / "2012.fbd"));
}

TEST_F(ProgramFolderTest, ReadOnlyFolderWithoutInstalledFilesIsAnInstalledCopy)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into every folder";
    const fs::path exe = FRoot.path() / "readonly";
    fs::create_directories(exe);
    ::chmod(exe.c_str(), 0555);
    std::string error;
    EXPECT_EQ(choose(exe, exe / ".." / "share" / "football-zolvane", error), user().string());
    EXPECT_EQ(error, "");
    EXPECT_TRUE(fs::is_directory(user() / "Data"));
    EXPECT_TRUE(fs::is_empty(user() / "Data"));
    ::chmod(exe.c_str(), 0755);
}

TEST_F(ProgramFolderTest, FolderThatCannotBeMadeIsTold)
{
    writeFile(FRoot.path() / "home" / ".local", "a file where the folder should be");
    std::string error;
    EXPECT_EQ(choose(prefix() / "bin", installed(), error), user().string());
    EXPECT_NE(error.find("Cannot make the folder \"" + user().string() + "\""), std::string::npos)
        << error;
}

TEST_F(ProgramFolderTest, SeasonThatCannotBeCopiedIsTold)
{
    const fs::path unreadable = installed() / "Data" / "2011.fbd";
    fs::remove(unreadable);
    zlv::test::makeFileOfKind(unreadable, zlv::test::TFileKind::ReadError, 0);
    std::string error;
    EXPECT_FALSE(kpl::PrepareUserProgramFolder(user().string(), installed().string(), error));
    EXPECT_NE(error.find("Cannot copy \"" + unreadable.string() + "\" to \"" + user().string() +
                         "/Data\""),
              std::string::npos)
        << error;
    // Nothing is left half made: the next start tries again.
    EXPECT_FALSE(fs::exists(user()));
    EXPECT_EQ(std::distance(fs::directory_iterator(user().parent_path()), {}), 0);
    fs::remove(unreadable);
    error.clear();
    EXPECT_TRUE(kpl::PrepareUserProgramFolder(user().string(), installed().string(), error));
    EXPECT_EQ(error, "");
    EXPECT_EQ(readFile(user() / "Data" / "2012.fbd"), "season 2012");
}

TEST_F(ProgramFolderTest, SetProgramFolderIsTheDefaultFolderUntilCleared)
{
    ::setenv("ZLV_HOME", "/some/where", 1);
    kpl::SetProgramFolder(user().string() + "/");
    EXPECT_EQ(kpl::DefaultProgramFolder(), user().string());
    kpl::SetProgramFolder("");
    EXPECT_EQ(kpl::DefaultProgramFolder(), "/some/where");
}

} // namespace
