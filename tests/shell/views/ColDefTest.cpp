/*
 * Tests of the column catalogues. Each Define function fills a TColDefList, and ReadIniSettings
 * takes each column's used flag and position from a settings section, writing the defaults when
 * there are none. BuildUsedList orders the used columns, WriteIniSettings stores them, and
 * BuildGridColumns turns them into grid columns. Each test works on a fresh zlv.ini in the
 * recording hooks' folder.
 */
#include "shell/views/ColDef.h"
#include "kpl/core/kplIniFile.h"
#include "shell/views/GridData.h"
#include "support/RecordingHooks.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

using namespace zlv;

namespace {

// Gives the Idx of each used column in UsedItems order, so a test can compare the visible order as
// a list of ids.
std::vector<int> UsedIds(const TColDefList& list)
{
    std::vector<int> ids;
    for (const TColDef* d : list.UsedItems())
        ids.push_back(d->Idx());
    return ids;
}

class ColDefFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Ini = Hooks.folderStr() + "/zlv.ini";
        // The ini cache is cleared so each test starts from what is on disk in its own folder.
        kpl::ResetIniFileCache();
    }
    test::TScopedRecordingHooks Hooks;
    std::string Ini;
};

// One row per catalogue: Define fills the list, Count and Help are the expected column count and
// help context, DefaultIds the used columns on first start, and Folder a piece of SettingsDir.
struct TCatalogue
{
    const char* Name;
    void (*Define)(TColDefList&);
    int Count;
    int Help;
    std::vector<int> DefaultIds;
    const char* Folder;
};

class Catalogues : public ColDefFixture, public ::testing::WithParamInterface<TCatalogue>
{
};

} // namespace

TEST_P(Catalogues, FirstStartGivesDefaultLayoutAndWritesIt)
{
    const TCatalogue& c = GetParam();
    TColDefList list;
    c.Define(list);
    EXPECT_EQ(list.Count(), c.Count);
    EXPECT_EQ(list.HelpContext(), c.Help);
    EXPECT_NE(list.SettingsDir().find(c.Folder), std::string::npos) << list.SettingsDir();
    // Each column's Idx equals its index in the list.
    for (int i = 0; i < list.Count(); ++i)
        EXPECT_EQ(list.ColDefs(i)->Idx(), i);
    list.ReadIniSettings(Ini, "ZLVMainForm", "Ident", false);
    EXPECT_EQ(UsedIds(list), c.DefaultIds);
    kpl::TIniFile ini(Ini);
    EXPECT_EQ(ini.ReadInteger("ZLVMainForm_Ident", "ColDef_IO_Version", 0), 1);
    std::vector<std::string> keys;
    ini.ReadSection("ZLVMainForm_Ident", keys);
    // On first start the section "ZLVMainForm_Ident" gets the version key and an IsUsed and a Pos
    // key for each column. For Conf's 29 columns that makes 1 + 58 = 59 keys.
    EXPECT_EQ(keys.size(), static_cast<std::size_t>(1 + 2 * c.Count));
    // Reading again gives the same.
    TColDefList again;
    // A second list read from the file just written gives the same defaults, so the written values
    // read back unchanged.
    c.Define(again);
    again.ReadIniSettings(Ini, "ZLVMainForm", "Ident", false);
    EXPECT_EQ(UsedIds(again), c.DefaultIds);
}

INSTANTIATE_TEST_SUITE_P(
    All, Catalogues,
    ::testing::Values(
        TCatalogue{"Conf", DefineColumnsForConferences, 29, 480, {0, 1, 2, 3}, "ColDefs/Conf/"},
        TCatalogue{
            "Team", DefineColumnsForTeamSchedules, 31, 230, {0, 1, 2, 3, 4}, "ColDefs/Team/"},
        TCatalogue{
            "Games", DefineColumnsForGameListing, 10, 0, {0, 3, 4, 5, 6, 7, 8}, "ColDefs/Games/"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ColDefFixture, CatalogueDetails)
{
    TColDefList games;
    DefineColumnsForGameListing(games);
    EXPECT_EQ(games.ColDefs(7)->Name(), "cScore ");
    EXPECT_EQ(games.ColDefs(5)->Name(), games.ColDefs(9)->Name());
    EXPECT_EQ(games.ColDefs(6)->ColFont().Size, 12);
    EXPECT_EQ(games.ColDefs(6)->ColFont().Style, fsBold);
    EXPECT_TRUE(games.ColDefs(8)->NotFutureGame());
    TColDefList conf;
    DefineColumnsForConferences(conf);
    EXPECT_EQ(conf.ColDefs(16)->ColColor(), SOPPCOLOR);
    EXPECT_EQ(conf.ColDefs(12)->CenterChr(), '.');
    EXPECT_EQ(conf.ColDefs(2)->CenterChr(), '-');
    EXPECT_TRUE(conf.ColDefs(2)->NotForIndpendant());
    EXPECT_EQ(conf.ColDefs(22)->MinWidth(), 16);
    TColDefList team;
    DefineColumnsForTeamSchedules(team);
    EXPECT_EQ(team.ColDefs(9)->ColFont().Color, rgbBlue);
    EXPECT_EQ(team.ColDefs(9)->ColFont().Style, fsBold | fsItalic);
    EXPECT_TRUE(team.ColDefs(0)->UseWhenNoGame());
    // Defining a catalogue a second time into a list that already holds it throws
    // std::logic_error.
    EXPECT_THROW(DefineColumnsForTeamSchedules(team), std::logic_error);
}

TEST_F(ColDefFixture, RoundTripThroughSettingsAndCdsFile)
{
    TColDefList list;
    DefineColumnsForConferences(list);
    // After ClearUsed(false) only the mandatory columns 1, 2 and 3 stay used, and then 12 and 5
    // are added.
    list.ClearUsed(false);
    list.ColDefs(12)->SetIsUsed(true);
    list.ColDefs(12)->SetPosIdx(0);
    list.ColDefs(5)->SetIsUsed(true);
    list.ColDefs(5)->SetPosIdx(9);
    list.BuildUsedList();
    // Mandatory columns stay, hidden ones first (PosIdx -1 before the others).
    EXPECT_EQ(UsedIds(list), (std::vector<int>{1, 2, 3, 12, 5}));
    ASSERT_TRUE(list.WriteIniSettings(Ini, "ZLVMainForm", "ConferenceGridColDef", false));
    const std::string cds = Hooks.folderStr() + "/Week 5.2.cds";
    ASSERT_TRUE(list.WriteIniSettings(cds, "ColDefs", "ColDef", true));
    kpl::TIniFile file(cds);
    EXPECT_TRUE(file.ValueExists("ColDefs", "ColDef_12_IsUsed"));
    // The stored Pos is the column's place in the rebuilt used list: {1, 2, 3, 12, 5} puts 12 at
    // index 3, not at the 0 it was given.
    EXPECT_EQ(file.ReadInteger("ColDefs", "ColDef_12_Pos", -9), 3);
    kpl::TIniFile ini(Ini);
    EXPECT_TRUE(ini.ReadBool("ZLVMainForm_ConferenceGridColDef", "ConferenceGridColDef_0_IsUsed",
                             true) == false);

    // With isFile false the section is the section name, "_" and the ident; with isFile true it is
    // the section name alone ("ColDefs"). Both forms read back to the same order and positions.
    for (auto [file, section, ident, isFile] :
         {std::tuple{Ini, "ZLVMainForm", "ConferenceGridColDef", false},
          std::tuple{cds, "ColDefs", "ColDef", true}}) {
        TColDefList back;
        DefineColumnsForConferences(back);
        back.ReadIniSettings(file, section, ident, isFile);
        EXPECT_EQ(UsedIds(back), (std::vector<int>{1, 2, 3, 12, 5})) << file;
        for (int i = 0; i < back.Count(); ++i)
            EXPECT_EQ(back.ColDefs(i)->PosIdx(), list.ColDefs(i)->PosIdx()) << i;
    }
}

TEST_F(ColDefFixture, MissingAndBadValues)
{
    kpl::TIniFile ini(Ini);
    const std::string s = "ZLVMainForm_GamesGridColDef";
    // Version 1 is what the conversion in OldKeyFormIsConvertedOnce leaves, so these keys are read
    // as they stand.
    ini.WriteInteger(s, "ColDef_IO_Version", 1);
    // 1: used, no Pos key (no default position: first); 2: "IsUsed" unreadable (hidden);
    // 4: bad Pos (default position 2); 3 mandatory although stored hidden.
    ini.WriteString(s, "GamesGridColDef_1_IsUsed", "1");
    ini.WriteString(s, "GamesGridColDef_2_IsUsed", "maybe");
    ini.WriteString(s, "GamesGridColDef_2_Pos", "4");
    ini.WriteString(s, "GamesGridColDef_3_IsUsed", "0");
    ini.WriteString(s, "GamesGridColDef_3_Pos", "1");
    ini.WriteString(s, "GamesGridColDef_4_IsUsed", "1");
    ini.WriteString(s, "GamesGridColDef_4_Pos", "x7");
    ini.WriteString(s, "GamesGridColDef_0_IsUsed", "0");
    ini.WriteString(s, "GamesGridColDef_0_Pos", "3");
    ini.WriteString(s, "GamesGridColDef_6_Pos", "3"); // same place as 0: by id
    TColDefList list;
    DefineColumnsForGameListing(list);
    list.ReadIniSettings(Ini, "ZLVMainForm", "GamesGridColDef", false);
    // Defaults for missing Pos: 7 -> 5, 8 -> 6; 1 -> -1 (first).
    EXPECT_EQ(UsedIds(list), (std::vector<int>{1, 3, 4, 0, 6, 7, 8}));
}

TEST_F(ColDefFixture, OldKeyFormIsConvertedOnce)
{
    {
        kpl::TIniFile ini(Ini);
        ini.WriteString("ZLVMainForm", "GameGridColDef5IsUsed", "1");
        ini.WriteString("ZLVMainForm", "GameGridColDef5Pos", "0");
        ini.WriteString("ZLVMainForm", "GameGridColDef1IsUsed", "0");
        ini.WriteString("ZLVMainForm", "Left", "12");
    }
    TColDefList list;
    DefineColumnsForTeamSchedules(list);
    // Reading converts the old keys once. They are removed and written to
    // "ZLVMainForm_GameGridColDef" with version 1, while Left stays. Column 5 lands at Pos 5, its
    // index in the used list {0, 1, 2, 3, 4, 5}.
    list.ReadIniSettings(Ini, "ZLVMainForm", "GameGridColDef", false);
    EXPECT_EQ(UsedIds(list), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    kpl::TIniFile ini(Ini);
    EXPECT_FALSE(ini.ValueExists("ZLVMainForm", "GameGridColDef5IsUsed"));
    EXPECT_FALSE(ini.ValueExists("ZLVMainForm", "GameGridColDef1IsUsed"));
    EXPECT_EQ(ini.ReadString("ZLVMainForm", "Left", ""), "12");
    EXPECT_EQ(ini.ReadInteger("ZLVMainForm_GameGridColDef", "GameGridColDef_5_Pos", -9), 5);
    EXPECT_EQ(ini.ReadInteger("ZLVMainForm_GameGridColDef", "ColDef_IO_Version", 0), 1);
}

TEST_F(ColDefFixture, OldCdsFileSectionIsReplaced)
{
    const std::string cds = Hooks.folderStr() + "/old.cds";
    {
        kpl::TIniFile f(cds);
        f.WriteString("ColDefs", "ColDef9IsUsed", "1");
        f.WriteString("ColDefs", "ColDef9Pos", "2");
    }
    TColDefList list;
    DefineColumnsForConferences(list);
    // For a cds file the old keys live in the same section "ColDefs", which is rewritten in the
    // new form. Column 9 gets Pos 4, its index in {0, 1, 2, 3, 9}.
    list.ReadIniSettings(cds, "ColDefs", "ColDef", true);
    EXPECT_EQ(UsedIds(list), (std::vector<int>{0, 1, 2, 3, 9}));
    kpl::TIniFile f(cds);
    EXPECT_FALSE(f.ValueExists("ColDefs", "ColDef9IsUsed"));
    EXPECT_EQ(f.ReadInteger("ColDefs", "ColDef_9_Pos", -9), 4);
}

TEST_F(ColDefFixture, FixColumnNamesBySeason)
{
    TColDefList list;
    DefineColumnsForConferences(list);
    // Two passes with the same season give the same names, so the renaming can be repeated.
    for (int pass = 0; pass < 2; ++pass) {
        list.FixColumnNames(2014);
        EXPECT_EQ(list.ColDefs(15)->Name(), "gMajorWLinConf");
        EXPECT_EQ(list.ColDefs(15)->Header(), "mWL");
        EXPECT_EQ(list.ColDefs(15)->Desc(), "Major W-L record");
    }
    list.FixColumnNames(2013);
    EXPECT_EQ(list.ColDefs(15)->Name(), "gBCSWLinConf");
    EXPECT_EQ(list.ColDefs(15)->Header(), "bWL");
    EXPECT_EQ(list.ColDefs(15)->Desc(), "BCS W-L record");
    TColDefList games;
    DefineColumnsForGameListing(games);
    // The games list has only 10 columns, so the season rename leaves it as it was.
    games.FixColumnNames(2020); // no column 15: nothing
    EXPECT_EQ(games.Count(), 10);
}

TEST_F(ColDefFixture, BuildGridColumnsTagsById)
{
    TColDefList list;
    DefineColumnsForGameListing(list);
    // ClearUsed(true) leaves the games list with the used columns 0, 3, 6, 7 and 8, which the
    // checks below rely on.
    list.ClearUsed(true);
    TGridData grid;
    grid.SetColCount(3);
    grid.SetRowCount(9);
    // The grid takes one column per used column (3 becomes 5) and exactly 2 rows (9 becomes 2).
    // Each column's Tag holds the column id, so id 7 is found at grid column 3.
    list.BuildGridColumns(grid);
    ASSERT_EQ(grid.ColCount(), 5);
    EXPECT_EQ(grid.RowCount(), 2);
    const int ids[] = {0, 3, 6, 7, 8};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(grid.Column(c).Tag, ids[c]);
    EXPECT_EQ(grid.Cells(2, 0), "Teams");
    EXPECT_EQ(grid.Column(3).Name, "cScore ");
    EXPECT_EQ(grid.Column(3).Alignment, TAlignment::taRightJustify);
    EXPECT_EQ(TColDefList::FindGridColumnWithIdx(grid, 7), 3);
    int col = 0;
    // An id with no grid column gives false and sets col to -1.
    EXPECT_FALSE(TColDefList::FindGridColumnWithIdx(grid, 5, col));
    EXPECT_EQ(col, -1);
}

TEST_F(ColDefFixture, LayoutSaveKilledMidwayLeavesTheOldOrTheNewLayout)
{
    TColDefList list;
    DefineColumnsForConferences(list);
    const std::string section = "ZLVMainForm_ConferenceGridColDef";
    // Save g stores the position g * 1000 + id in every column.
    auto save = [&](int g) {
        for (TColDef* d : list.Items())
            d->SetPosIdx(g * 1000 + d->Idx());
        list.WriteIniSettings(Ini, "ZLVMainForm", "ConferenceGridColDef", false);
    };
    save(0);
    // However a save is killed, the section must be whole: it holds 1 + 2 * Count keys, and every
    // Pos comes from the same save, the one column 0 names.
    test::killDuringSaves(40, save, [&] {
        kpl::TIniFile ini(Ini);
        std::vector<std::string> keys;
        ini.ReadSection(section, keys);
        ASSERT_EQ(keys.size(), 1u + 2u * static_cast<unsigned>(list.Count()));
        const int g = ini.ReadInteger(section, "ConferenceGridColDef_0_Pos", -1) / 1000;
        for (const TColDef* d : list.Items()) {
            const std::string key = "ConferenceGridColDef_" + std::to_string(d->Idx()) + "_Pos";
            ASSERT_EQ(ini.ReadInteger(section, key, -1), g * 1000 + d->Idx()) << key;
        }
    });
}

TEST_F(ColDefFixture, LayoutOfASettingsFileThatCannotBeReadIsDefaultAndNotWritten)
{
    // A FIFO in place of the settings file: no read blocks, no write replaces it.
    ASSERT_EQ(::mkfifo(Ini.c_str(), 0600), 0);
    TColDefList list;
    DefineColumnsForConferences(list);
    // The FIFO cannot be read as settings, so the layout falls back to the defaults {0, 1, 2, 3}.
    list.ReadIniSettings(Ini, "ZLVMainForm", "ConferenceGridColDef", false);
    EXPECT_EQ(UsedIds(list), (std::vector<int>{0, 1, 2, 3}));
    // The write reports failure, and the FIFO is still there afterwards rather than being replaced
    // by a file.
    EXPECT_FALSE(list.WriteIniSettings(Ini, "ZLVMainForm", "ConferenceGridColDef", false));
    EXPECT_TRUE(std::filesystem::is_fifo(Ini));
}
