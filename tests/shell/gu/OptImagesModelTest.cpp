/*
 * Tests the plain helpers behind the optimized images: the cache key, the path of an Opt bitmap,
 * the size lists of each folder, the notice text, the age rules that decide whether a bitmap has
 * to be made and whether it may be used, and the listing of GIF files in a folder. The age test
 * builds a GIF and a bitmap in a temporary folder with chosen modification times.
 */
#include "shell/gu/OptImagesModel.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

using namespace zlv;
namespace fs = std::filesystem;

namespace {

TEST(OptImagesModel, KeysFileNamesAndFolders)
{
    EXPECT_EQ(MiniImageKey("ab3x_12", 25), "ab3x_12-25");
    EXPECT_EQ(MiniImageKey("ab3x_12", 20), "ab3x_12-20");
    // The bitmap goes into an Opt subfolder, named after the GIF without its extension plus the
    // size: Ohio.gif at 75 becomes Opt/Ohio75.bmp.
    EXPECT_EQ(OptFileName("/p/Images/Team/Ohio.gif", 75), "/p/Images/Team/Opt/Ohio75.bmp");
    // The folders come in the order team, conference, TV, each with its own sizes.
    const auto folders = OptFolders("/t/", "/c/", "/tv/");
    ASSERT_EQ(folders.size(), 3u);
    EXPECT_EQ(folders[0].Sizes, (std::vector<int>{75, 100}));
    EXPECT_EQ(folders[1].Sizes, (std::vector<int>{75, 25, 20}));
    EXPECT_EQ(folders[2].Sizes, (std::vector<int>{25, 20}));
    EXPECT_EQ(folders[2].Folder, "/tv/");
}

struct TNoticeCase
{
    int Count;
    const char* Text;
};

class OptimizedNoticeTest : public ::testing::TestWithParam<TNoticeCase>
{
};

TEST_P(OptimizedNoticeTest, Text)
{
    EXPECT_EQ(OptimizedNotice(GetParam().Count), GetParam().Text);
}

// One takes the singular, and large counts get a thousands separator: 1234 becomes "1,234".
INSTANTIATE_TEST_SUITE_P(Cases, OptimizedNoticeTest,
                         ::testing::Values(TNoticeCase{1, "1 image has been optimized"},
                                           TNoticeCase{3, "3 images have been optimized"},
                                           TNoticeCase{1234, "1,234 images have been optimized"}));

// The bitmap's age against its GIF: -1 older, 0 the same time, 1 newer; 2 missing.
struct TAgeCase
{
    bool GifExists;
    // Offset of the bitmap's time from the GIF's in minutes, with 2 meaning no bitmap file.
    int Bitmap;
    bool Needed;
    bool Usable;
};

class OptBitmapAgeTest : public ::testing::TestWithParam<TAgeCase>
{
};

TEST_P(OptBitmapAgeTest, SkipAndUseRules)
{
    const TAgeCase& c = GetParam();
    test::TempDir dir;
    const std::string gif = (dir.path() / "Ohio.gif").string();
    const std::string bmp = (dir.path() / "Opt" / "Ohio75.bmp").string();
    // An hour in the past, so even the one-minute-newer bitmap is not dated in the future.
    const auto base = fs::file_time_type::clock::now() - std::chrono::hours(1);
    if (c.GifExists) {
        test::writeFile(gif, "GIF89a");
        fs::last_write_time(gif, base);
    }
    if (c.Bitmap != 2) {
        fs::create_directories(dir.path() / "Opt");
        test::writeFile(bmp, "BM");
        fs::last_write_time(bmp, base + std::chrono::minutes(c.Bitmap));
    }
    EXPECT_EQ(OptBitmapNeeded(gif, bmp), c.Needed);
    EXPECT_EQ(OptBitmapUsable(gif, bmp), c.Usable);
}

// A bitmap is needed unless it is strictly newer than its GIF, and usable unless it is older; with
// no GIF neither holds.
INSTANTIATE_TEST_SUITE_P(Cases, OptBitmapAgeTest,
                         ::testing::Values(
                             // A bitmap newer than its GIF is skipped and used.
                             TAgeCase{true, 1, false, true},
                             // The same date: made again, and still used.
                             TAgeCase{true, 0, true, true},
                             // An older bitmap (the logo was replaced) is made again, not used.
                             TAgeCase{true, -1, true, false},
                             // No bitmap yet.
                             TAgeCase{true, 2, true, false},
                             // No GIF: nothing to make.
                             TAgeCase{false, 2, false, false}));

TEST(OptImagesModel, GifFilesOfAFolderSortedByName)
{
    test::TempDir dir;
    for (const char* n : {"b.gif", "A.GIF", "c.bmp", "d.gif.txt"})
        test::writeFile(dir.path() / n, "x");
    fs::create_directories(dir.path() / "sub.gif");
    const auto files = GifFilesOf(dir.str() + "/");
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(fs::path(files[0]).filename(), "A.GIF");
    EXPECT_EQ(fs::path(files[1]).filename(), "b.gif");
    EXPECT_TRUE(GifFilesOf(dir.str() + "/missing/").empty());
}

} // namespace
