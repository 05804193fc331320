/*
 * Tests for the program's folder helpers, with the program folder set to the recording hooks'
 * folder. Each folder getter returns a path under that folder and creates the folder on its first
 * call. The sub-folder table keeps its names, and reading one past its end throws. The file-list
 * helpers give file names without their extension, sorted ignoring case, and ListedFileName finds
 * a file whatever the case of its extension. The picture folders follow the data type of the
 * current season.
 */
#include "season/AppFolders.h"

#include "season/Season.h"

#include "support/RecordingHooks.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using namespace zlv;

namespace {

struct FolderCase
{
    // A getter and the path it must return, relative to the program folder, with a trailing slash.
    std::string (*Getter)();
    const char* Relative;
};

class AppFoldersTest : public ::testing::TestWithParam<FolderCase>
{
protected:
    test::TScopedRecordingHooks hooks;
    std::string root() const { return hooks.folderStr() + "/"; }
};

// Lambdas without captures convert to the plain function pointer Getter, which lets the
// picture-folder getters that take a data type fit the table.
const FolderCase Folders[] = {
    {GetFooballDataDir, "Data/"},
    {GetRankCriteriaDir, "RankConf/"},
    {GetFootballDataArchiveDir, "Data/Backup/"},
    {GetDataDownloadDir, "Data/Download/"},
    {GetConfColDefsDir, "ColDefs/Conf/"},
    {GetTeamColDefsDir, "ColDefs/Team/"},
    {GetGamesColDefDir, "ColDefs/Games/"},
    {GetTVDir, "TV/"},
    {[] { return GetConferenceImageDir(dtCollege); }, "Images/Conf/"},
    {[] { return GetTeamImageDir(dtCollege); }, "Images/Team/"},
    {[] { return GetConferenceImageDir(dtPro); }, "Images/NFL_Conf/"},
    {[] { return GetTeamImageDir(dtPro); }, "Images/NFL_Team/"},
};

} // namespace

TEST_P(AppFoldersTest, GetterCreatesFolderUnderProgramFolder)
{
    const FolderCase& c = GetParam();
    const fs::path expected = fs::path(root()) / c.Relative;
    // The folder must be absent first, so the getter is what creates it.
    ASSERT_FALSE(fs::exists(expected));
    EXPECT_EQ(c.Getter(), root() + c.Relative);
    EXPECT_TRUE(fs::is_directory(expected));
    // Asking again changes nothing.
    EXPECT_EQ(c.Getter(), root() + c.Relative);
}

INSTANTIATE_TEST_SUITE_P(Table, AppFoldersTest, ::testing::ValuesIn(Folders));

TEST(AppFolders, SubDirTableKeepsNamesAndCase)
{
    EXPECT_STREQ(AppSubDirs[sdKPL], "KPL/");
    EXPECT_STREQ(AppSubDirs[sdTemp], "temp/");
    EXPECT_STREQ(AppSubDirs[sdHelp], "Help/");
    // SubDirCount is one past the last entry.
    EXPECT_THROW(GetAppSubDir(static_cast<TSubDir>(SubDirCount)), std::out_of_range);
}

TEST(AppFolders, HelpFileIsInHelpFolder)
{
    test::TScopedRecordingHooks hooks;
    EXPECT_EQ(GetHelpFile(), hooks.folderStr() + "/Help/ZLV.chm");
}

TEST(AppFolders, SeasonFileListHasNamesWithoutExtensionSortedIgnoringCase)
{
    test::TScopedRecordingHooks hooks;
    const fs::path data = hooks.folder() / "Data";
    fs::create_directories(data / "sub.fbd");
    for (const char* n : {"2012.fbd", "2011.FBD", "notes.txt", "nfl_2010.fbd", "NFL_2009.fbd",
                          "a*b.fbd", "2012.fbd.bak"})
        test::writeFile(data / n, "x");
    std::vector<std::string> list{"stale"};
    GetFootballDataFileList(list);
    // The directory named sub.fbd, the .txt file and the .bak file are left out; the .FBD name is
    // kept, and NFL_2009 sorts before nfl_2010 because case is ignored.
    EXPECT_EQ(list, (std::vector<std::string>{"2011", "2012", "a*b", "NFL_2009", "nfl_2010"}));
}

TEST(AppFolders, RankConfigurationListKeepsDotsInNames)
{
    test::TScopedRecordingHooks hooks;
    const fs::path rc = hooks.folder() / "RankConf";
    fs::create_directories(rc);
    for (const char* n : {"Week 5.2.rcc", "basic.rcc", "Zeta.RCC", "other.cds"})
        test::writeFile(rc / n, "x");
    std::vector<std::string> list;
    GetRankCriteriaConfigFileList(list);
    // Only the last extension is removed, so Week 5.2 keeps its dot.
    EXPECT_EQ(list, (std::vector<std::string>{"basic", "Week 5.2", "Zeta"}));
}

TEST(AppFolders, ListedFileNameFindsTheExtensionInAnyCase)
{
    test::TScopedRecordingHooks hooks;
    const fs::path rc = hooks.folder() / "RankConf";
    fs::create_directories(rc);
    for (const char* n : {"exact.rcc", "Upper.RCC", "Week 5.2.Rcc", "upper2.rcc"})
        test::writeFile(rc / n, "x");
    const std::string dir = rc.string() + "/";
    struct
    {
        const char* name;
        const char* file; // as found, or the name with ".rcc" when there is none
    } cases[] = {
        {"exact", "exact.rcc"},       {"Upper", "Upper.RCC"},
        {"Week 5.2", "Week 5.2.Rcc"}, {"upper", "upper.rcc"}, // the name itself keeps its case
        {"missing", "missing.rcc"},   {"Upper2", "Upper2.rcc"},
    };
    // The extension matches in any case, but the name does not: upper and Upper2 fall back to the
    // name plus .rcc although Upper.RCC and upper2.rcc exist.
    for (const auto& c : cases)
        EXPECT_EQ(ListedFileName(rc.string(), c.name, ".rcc"), dir + c.file) << c.name;
}

TEST(AppFolders, MissingFolderGivesEmptyListAndCreatesIt)
{
    test::TScopedRecordingHooks hooks;
    std::vector<std::string> list{"stale"};
    GetFootballDataFileList(list);
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(fs::is_directory(hooks.folder() / "Data"));
}

TEST(AppFolders, PictureFoldersFollowCurrentSeasonType)
{
    test::TScopedRecordingHooks hooks;
    const std::string root = hooks.folderStr() + "/";
    FreeCurrentSeason();
    EXPECT_EQ(GetTeamImageDir(), root + "Images/Team/");
    auto pro = std::make_unique<TFBSeason>();
    pro->DatafileType = dtPro;
    SetCurrentSeason(std::move(pro));
    EXPECT_EQ(GetTeamImageDir(), root + "Images/NFL_Team/");
    EXPECT_EQ(GetConferenceImageDir(), root + "Images/NFL_Conf/");
    // Freed again so the tests after it start without a current season.
    FreeCurrentSeason();
}
