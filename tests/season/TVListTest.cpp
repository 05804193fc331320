// The TV network list file "TVInfo.tvd".
#include <gtest/gtest.h>

#include <filesystem>

#include "season/TV.h"
#include "support/SeasonBuilder.h"
#include "support/TestSupport.h"

namespace zlv {
namespace {

// A saved list reads back with the same order and IDs. Each graphic keeps only its file name,
// joined to the folder passed to ReadMasterTVData, so a path outside that folder ends up inside
// it.
TEST(TVList, SaveAndReadBack)
{
    test::TempDir dir;
    const std::string file = dir.str() + "/TVInfo.tvd";
    const std::string folder = dir.str() + "/";
    test::SeasonBuilder b;
    TTVList list;
    TTV* espn = list.GetNewTVInfo();
    espn->SetName("ESPN");
    espn->SetGraphic(folder + "espn.gif");
    TTV* odd = list.GetNewTVInfo();
    // A newline and a ']' in a name must not break the section layout. The newline reads back as a
    // space, and the bracket survives.
    odd->SetName("Line\nbreak ] name");
    odd->SetGraphic("../../elsewhere/abc.gif");
    ASSERT_TRUE(list.SaveMasterTVData(file));

    TTVList back;
    ASSERT_TRUE(back.ReadMasterTVData(file, folder));
    ASSERT_EQ(back.Count(), 2);
    EXPECT_EQ(back.GetTV(0)->UniqueID(), espn->UniqueID());
    EXPECT_EQ(back.GetTV(0)->Name(), "ESPN");
    EXPECT_EQ(back.GetTV(0)->Graphic(), folder + "espn.gif");
    EXPECT_EQ(back.GetTV(1)->UniqueID(), odd->UniqueID());
    EXPECT_EQ(back.GetTV(1)->Name(), "Line break ] name");
    EXPECT_EQ(back.GetTV(1)->Graphic(), folder + "abc.gif");
    // An index past the end throws std::out_of_range rather than returning null.
    EXPECT_THROW(back.GetTV(2), std::out_of_range);
}

// Each section header is the network's ID. A section without a Name line gets "?". A "../" graphic
// path is cut to its file name in the given folder.
TEST(TVList, ReadDefaultsAndOutsideNames)
{
    test::TempDir dir;
    const std::string file = dir.str() + "/TVInfo.tvd";
    test::writeFile(file, "[Ab_12]\nGraphic=../../etc/passwd\n[cbs]\nName=CBS\n");
    TTVList list;
    ASSERT_TRUE(list.ReadMasterTVData(file, dir.str()));
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetTV(0)->UniqueID(), "Ab_12");
    EXPECT_EQ(list.GetTV(0)->Name(), "?");
    // The folder here has no trailing slash, yet the result has exactly one separator, as with the
    // slash-ended folder in the test above.
    EXPECT_EQ(list.GetTV(0)->Graphic(), dir.str() + "/passwd");
    EXPECT_EQ(list.GetTV(1)->Name(), "CBS");
    // A failed read returns false and also drops the two networks read before it, leaving the list
    // empty.
    EXPECT_FALSE(list.ReadMasterTVData(dir.str() + "/missing.tvd", dir.str()));
    EXPECT_EQ(list.Count(), 0);
}

// Each kind of file that cannot be read must fail the read, set ReadFailed, and name the path in
// the error text. The list then refuses to save, even after a network is added.
TEST(TVList, ListFileThatCannotBeReadIsNeverWrittenOver)
{
    test::SeasonBuilder b;
    for (test::TFileKind kind : {test::TFileKind::Fifo, test::TFileKind::LinkToDevZero,
                                 test::TFileKind::OverLimit, test::TFileKind::ReadError}) {
        test::TempDir dir;
        const std::string file = test::makeFileOfKind(dir.path() / "TVInfo.tvd", kind, 1024 * 1024);
        // symlink_status examines the link itself, so the check after the refused save shows a
        // link was not replaced by a regular file.
        const auto type = std::filesystem::symlink_status(file).type();
        TTVList list;
        EXPECT_FALSE(list.ReadMasterTVData(file, dir.str()));
        EXPECT_TRUE(list.ReadFailed());
        EXPECT_NE(list.ReadError().find(file), std::string::npos) << list.ReadError();
        // An empty list saved now would wipe every network the user has.
        list.GetNewTVInfo()->SetName("New");
        EXPECT_FALSE(list.SaveMasterTVData(file));
        EXPECT_EQ(std::filesystem::symlink_status(file).type(), type);
    }
}

// An ID containing ']' cannot be written as a section header, so the save fails. The existing file
// keeps its exact bytes.
TEST(TVList, UnwritableIdLeavesTheFileAlone)
{
    test::TempDir dir;
    const std::string file = dir.str() + "/TVInfo.tvd";
    test::writeFile(file, "[cbs]\nName=CBS\n");
    TTVList list;
    // AddItem is used instead of GetNewTVInfo so the ID can be set by hand.
    TTV* tv = list.AddItem(std::make_unique<TTV>());
    tv->SetUniqueID("bad]id");
    EXPECT_FALSE(list.SaveMasterTVData(file));
    EXPECT_EQ(test::readFile(file), "[cbs]\nName=CBS\n");
}

// Sections "[]" and "[  ]" have empty or blank IDs and are dropped on read. Otherwise the list
// would hold IDs that SaveMasterTVData rejects, and saving it would fail.
TEST(TVList, SectionsWithoutUsableIdAreSkippedSoTheListStaysSaveable)
{
    test::TempDir dir;
    const std::string file = dir.str() + "/TVInfo.tvd";
    test::writeFile(file, "[]\nName=Nameless\n[  ]\nName=Blank\n[abc]\nName=ABC\n");
    test::SeasonBuilder b;
    TTVList list;
    ASSERT_TRUE(list.ReadMasterTVData(file, dir.str()));
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetTV(0)->UniqueID(), "abc");
    list.GetNewTVInfo()->SetName("New");
    ASSERT_TRUE(list.SaveMasterTVData(file));
    TTVList back;
    ASSERT_TRUE(back.ReadMasterTVData(file, dir.str()));
    // The kept network plus the added one.
    EXPECT_EQ(back.Count(), 2);
}

} // namespace
} // namespace zlv
