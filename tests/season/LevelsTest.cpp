// The college and professional level trees, node by node.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "season/Levels.h"

namespace zlv {
namespace {

// Holds one node as read back from the tree; ParentID is the ID of the node it hangs under.
struct LevelRow
{
    std::string Name;
    int ID;
    int Priority;
    std::string TabLabel;
    bool CreateTab;
    TColor OppLstColor;
    bool Thumbnails;
    int ParentID; // -1 for the root
    int InternalRank;
    bool NoEdit;
};

// Every node of the tree, depth first in sub-level order.
void Collect(const TLevel* level, int parentID, std::vector<LevelRow>& rows)
{
    // The node is recorded before its sub-levels, so rows come out depth first with each parent
    // ahead of its children.
    rows.push_back(LevelRow{level->Name(), level->ID(), level->Priority(), level->TabLabel(),
                            level->CreateTab(), level->OppLstColor(), level->PopulateMiniImages(),
                            parentID, level->InternalRank(), level->NoEdit()});
    for (const TLevel* sub : level->SubLevels())
        Collect(sub, level->ID(), rows);
}

void ExpectTree(const TLevelsConfig& lc, const std::vector<LevelRow>& expected)
{
    std::vector<LevelRow> rows;
    // The root has no parent, so it gets -1.
    Collect(lc.Root(), -1, rows);
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const LevelRow& r = rows[i];
        const LevelRow& e = expected[i];
        SCOPED_TRACE(e.Name);
        EXPECT_EQ(r.Name, e.Name);
        EXPECT_EQ(r.ID, e.ID);
        EXPECT_EQ(r.Priority, e.Priority);
        EXPECT_EQ(r.TabLabel, e.TabLabel);
        EXPECT_EQ(r.CreateTab, e.CreateTab);
        EXPECT_EQ(r.OppLstColor, e.OppLstColor);
        EXPECT_EQ(r.Thumbnails, e.Thumbnails);
        EXPECT_EQ(r.ParentID, e.ParentID);
        // An expected InternalRank below zero means the rank is not checked.
        if (e.InternalRank >= 0) {
            EXPECT_EQ(r.InternalRank, e.InternalRank);
        }
        EXPECT_EQ(r.NoEdit, e.NoEdit);
    }
}

// Lists the IDs in LevelsList order; the expectations show it holds only nodes without sub-levels,
// so the root and Div 1 or NFL are absent.
std::vector<int> FlatIDs(const TLevelsConfig& lc)
{
    std::vector<int> ids;
    for (const TLevel* l : lc.LevelsList())
        ids.push_back(l->ID());
    return ids;
}

struct CollegeCase
{
    int Year;
    const char* FbsName;
    const char* FbsTab;
    const char* FcsName;
    const char* FcsTab;
};

class CollegeLevels : public ::testing::TestWithParam<CollegeCase>
{
};

TEST_P(CollegeLevels, TreeAsTabled)
{
    const CollegeCase& c = GetParam();
    TLevelsConfig lc;
    lc.CollegeSetup(c.Year);
    // Root and "Div 1" have sub-levels: their internal rank is not checked beyond the root's.
    ExpectTree(lc, {
                       {"All", 0, 1, "All", true, 0x000000, false, -1, -1, false},
                       {"Div 1", 10, 1, "I", true, 0x000000, false, 0, 10000, false},
                       {c.FbsName, 11, 1, c.FbsTab, true, 0x000000, true, 10, 10100, false},
                       {c.FcsName, 12, 2, c.FcsTab, true, 0x800000, true, 10, 10200, false},
                       {"Div 2", 20, 3, "II", true, 0x008000, false, 0, 30000, false},
                       {"Div 3", 30, 4, "III", true, 0x000080, false, 0, 40000, false},
                       {"<undefined>", 9999, 9999, "?", false, 0x808080, false, 0, 99990000, true},
                   });
    EXPECT_EQ(FlatIDs(lc), (std::vector<int>{11, 12, 20, 30, 9999}));
    ASSERT_NE(lc.PrimaryLevel(), nullptr);
    // The first leaf, FBS, is both the primary level and the first level.
    EXPECT_EQ(lc.PrimaryLevel()->ID(), 11);
    EXPECT_EQ(lc.GetFirstLevel(), lc.PrimaryLevel());
    EXPECT_EQ(lc.LevelsCount(), 5);
}

// Two years fall on each side of the name change, so both naming branches run.
INSTANTIATE_TEST_SUITE_P(
    Years, CollegeLevels,
    ::testing::Values(CollegeCase{2004, "Div I-A", "I-A", "Div I-AA", "I-AA"},
                      CollegeCase{2005, "Div I-A", "I-A", "Div I-AA", "I-AA"},
                      CollegeCase{2006, "Div 1 FBS", "FBS", "Div 1 FCS", "FCS"},
                      CollegeCase{2012, "Div 1 FBS", "FBS", "Div 1 FCS", "FCS"}));

TEST(ProLevels, TreeAsTabled)
{
    TLevelsConfig lc;
    lc.NFLSetup();
    ExpectTree(lc, {
                       {"All", 0, 1, "All", true, 0x000000, false, -1, -1, false},
                       {"NFL", 10, 1, "NFL", true, 0x000000, false, 0, 10000, false},
                       {"AFC", 11, 1, "AFC", true, 0x000000, true, 10, 10100, false},
                       {"NFC", 12, 1, "NFC", true, 0x000000, true, 10, 10100, false},
                       {"<undefined>", 9999, 9999, "?", false, 0x808080, false, 0, 99990000, true},
                   });
    EXPECT_EQ(FlatIDs(lc), (std::vector<int>{11, 12, 9999}));
    ASSERT_NE(lc.PrimaryLevel(), nullptr);
    // Here the primary level is NFL, a node with sub-levels, which GetLevelByID does not return,
    // as the next check shows.
    EXPECT_EQ(lc.PrimaryLevel()->ID(), 10);
    EXPECT_EQ(lc.GetLevelByID(10), nullptr);
}

TEST(Levels, SetupReplacesThePreviousTree)
{
    TLevelsConfig lc;
    // A fresh config has no tree and no first level.
    EXPECT_EQ(lc.LevelsCount(), 0);
    EXPECT_EQ(lc.GetFirstLevel(), nullptr);
    lc.NFLSetup();
    lc.CollegeSetup(2012);
    EXPECT_EQ(FlatIDs(lc), (std::vector<int>{11, 12, 20, 30, 9999}));
    // Only the college tree remains under the root: Div 1, Div 2, Div 3 and the undefined level.
    EXPECT_EQ(lc.Root()->SubLevels().Count(), 4);
    // Asking for the undefined level again does not add a second one.
    EXPECT_EQ(lc.GetUndefinedLevel(), lc.GetLevelByID(9999));
    // Rebuilding the flat list still leaves a single undefined level.
    lc.RefreshLevels();
    EXPECT_EQ(lc.LevelsCount(), 5);
}

TEST(Levels, RefreshOrdersSubLevelsByPriority)
{
    TLevelsConfig lc;
    lc.CollegeSetup(2012);
    // Swap the priorities of FBS and FCS: the flat list follows the new ranks.
    lc.GetLevelByID(11)->SetPriority(2);
    lc.GetLevelByID(12)->SetPriority(1);
    lc.RefreshLevels();
    // The flat list follows the new priorities, putting FCS before FBS.
    EXPECT_EQ(FlatIDs(lc), (std::vector<int>{12, 11, 20, 30, 9999}));
    EXPECT_EQ(lc.GetLevelByID(12)->InternalRank(), 10100);
    EXPECT_EQ(lc.GetLevelByID(11)->InternalRank(), 10200);
}

} // namespace
} // namespace zlv
