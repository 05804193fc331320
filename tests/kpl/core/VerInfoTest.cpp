/*
 * Checks the version-information reader and the manifest writer. A TVerInfoRes built with no
 * argument reports the build's own version macros, and one built from a TVersionRecord reports
 * that record's fields. One built from a path throws ENoVerInfoError for a file without version
 * data. The manifest tests run under TScopedRecordingHooks, whose folder receives zlv.manifest.
 * UseManifest(true) writes or replaces that file, UseManifest(false) deletes it, and each reports
 * failure through its result instead of throwing.
 */
#include "kpl/core/VerInfo.h"

#include "kpl/core/kplManifest.h"
#include "kplVersionRecord.h"
#include "support/RecordingHooks.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

using namespace kpl;

namespace {

TEST(VerInfoTest, ProgramRecordComesFromTheBuild)
{
    TVerInfoRes info;
    // FileVersion is all four parts joined by dots, while GetVersionAndBuild below splits off the
    // fourth.
    const std::string expected =
        std::to_string(ZLV_VER_MAJOR) + "." + std::to_string(ZLV_VER_MINOR) + "." +
        std::to_string(ZLV_VER_PATCH) + "." + std::to_string(ZLV_VER_BUILD + 0);
    EXPECT_EQ(info.FileVersion(), expected);
    EXPECT_EQ(info.GetPreDefKeyString(viProductName), ZLV_VER_PRODUCT_NAME);
    EXPECT_EQ(info.GetPreDefKeyString(viCompanyName), ZLV_VER_COMPANY_NAME);
    EXPECT_EQ(info.GetPreDefKeyString(viFileVersion), expected);
    // VerNameArray is indexed by the same vi constants that GetPreDefKeyString takes, so these two
    // lookups check the table's order.
    EXPECT_STREQ(VerNameArray[viOriginalFilename], "OriginalFilename");
    EXPECT_STREQ(VerNameArray[viComments], "Comments");
}

struct SplitCase
{
    int major, minor, patch, build;
    const char* version;
    const char* buildText;
};

class VersionSplitTest : public ::testing::TestWithParam<SplitCase>
{
};

TEST_P(VersionSplitTest, SplitsAtThirdDot)
{
    const auto& c = GetParam();
    TVersionRecord r;
    r.Major = c.major;
    r.Minor = c.minor;
    r.Patch = c.patch;
    r.Build = c.build;
    TVerInfoRes info(r);
    // Both outputs start as junk, so the test proves GetVersionAndBuild overwrites them instead of
    // appending to them.
    std::string v = "junk", b = "junk";
    info.GetVersionAndBuild(v, b);
    EXPECT_EQ(v, c.version);
    EXPECT_EQ(b, c.buildText);
}

// 65535 is the largest value a 16-bit word holds, so the split is checked at the top of each
// part's range.
INSTANTIATE_TEST_SUITE_P(Table, VersionSplitTest,
                         ::testing::Values(SplitCase{1, 0, 0, 0, "1.0.0", "0"},
                                           SplitCase{4, 2, 0, 17, "4.2.0", "17"},
                                           SplitCase{65535, 1, 2, 65535, "65535.1.2", "65535"}));

TEST(VerInfoTest, VersionStringUsesHighAndLowWords)
{
    // The first argument's high word gives the major part (4) and its low word the minor (2); the
    // second gives patch 0 and build 0x11, which is 17.
    EXPECT_EQ(TVerInfoRes::VersionString(0x00040002, 0x00000011), "4.2.0.17");
}

TEST(VerInfoTest, FlagNamesInOrder)
{
    TVersionRecord r;
    // FileFlags lists names in its own fixed order, not the order in which the bits are or'ed
    // here.
    r.FileFlags = VS_FF_DEBUG | VS_FF_PRERELEASE | VS_FF_SPECIALBUILD;
    TVerInfoRes info(r);
    EXPECT_EQ(info.FileFlags(),
              (std::vector<std::string>{"Pre-release", "Special build", "Debug"}));
    // A record with no string values yields an empty text for a predefined key.
    EXPECT_EQ(info.GetPreDefKeyString(viComments), "");
}

TEST(VerInfoTest, OtherFilesHaveNoVersionInfo)
{
    zlv::test::TempDir dir;
    // A file with a minimal header but no version data must raise ENoVerInfoError with the fixed
    // message.
    zlv::test::writeFile(dir.path() / "plain.exe", "MZ");
    try {
        TVerInfoRes info((dir.path() / "plain.exe").string());
        FAIL() << "no exception";
    } catch (const ENoVerInfoError& e) {
        EXPECT_STREQ(e.what(), "No Version Info Available.");
    }
    // The running program is its own file.
    EXPECT_NO_THROW(TVerInfoRes(std::filesystem::read_symlink("/proc/self/exe").string()));
}

TEST(ManifestTest, WrittenAndDeleted)
{
    zlv::test::TScopedRecordingHooks hooks;
    const auto file = hooks.folder() / "zlv.manifest";
    // The manifest path is the hook folder plus zlv.manifest, and it is known before any file
    // exists.
    EXPECT_EQ(ApplicationsManifest(), file.string());
    EXPECT_TRUE(UseManifest(true));
    const std::string text = zlv::test::readFile(file);
    // rfind with start 0 returning 0 means the text begins with the XML declaration, and lines end
    // in CRLF.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n", 0),
              0u);
    EXPECT_NE(text.find(std::string("    name=\"") + ZLV_VER_COMPANY_NAME + "." +
                        ZLV_VER_PRODUCT_NAME + "." + ZLV_VER_INTERNAL_NAME + "\"\r\n"),
              std::string::npos);
    EXPECT_NE(
        text.find(std::string("  <description>") + ZLV_VER_FILE_DESCRIPTION + "</description>\r\n"),
        std::string::npos);
    // The 13 characters are the closing tag plus CRLF, so nothing follows it.
    EXPECT_EQ(text.substr(text.size() - 13), "</assembly>\r\n");
    int lines = 0;
    // Counts CRLF pairs, stepping two past each one so no pair is counted twice.
    for (std::size_t p = 0; (p = text.find("\r\n", p)) != std::string::npos; p += 2)
        ++lines;
    EXPECT_EQ(lines, 22);
    EXPECT_TRUE(UseManifest(true)); // replaces
    EXPECT_TRUE(UseManifest(false));
    EXPECT_FALSE(std::filesystem::exists(file));
    // Deleting when no file exists still reports success.
    EXPECT_TRUE(UseManifest(false)); // a missing file is no error
}

TEST(ManifestTest, UnwritableFolderIsNotFatal)
{
    zlv::test::TScopedRecordingHooks hooks;
    // A folder under /proc cannot be created, so writing fails; removing succeeds because there is
    // no file to remove.
    hooks->SetProgramFolder("/proc/self/no-such-folder");
    EXPECT_FALSE(UseManifest(true));
    EXPECT_TRUE(UseManifest(false));
}

TEST(ManifestTest, ReadOnlyFolderIsNotFatal)
{
    // Root is not held back by mode bits, so the write would succeed and the test would prove
    // nothing.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root ignores folder permissions";
    zlv::test::TScopedRecordingHooks hooks;
    ::chmod(hooks.folderStr().c_str(), 0500);
    const bool ok = UseManifest(true);
    ::chmod(hooks.folderStr().c_str(), 0700);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(std::filesystem::exists(hooks.folder() / "zlv.manifest"));
}

} // namespace
