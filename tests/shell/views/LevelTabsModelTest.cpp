/*
 * Checks the conference tab items built for a season level. A tab that is not selected gets no
 * items. Major conferences come before the rest, and each group is ordered by name. An "All" item
 * leads when it is asked for and the level has more than one conference. The fixture puts MAC and
 * SEC on level 11 and Big Sky on level 12, with one team each, and makes SEC major.
 */
#include "shell/views/LevelTabsModel.h"
#include "season/Conference.h"
#include "season/Levels.h"
#include "support/SeasonBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zlv;

namespace {

// Reduces the items to their captions so each case compares as a plain string list.
std::vector<std::string> Texts(const std::vector<TConferenceTabItem>& items)
{
    std::vector<std::string> out;
    for (const auto& i : items)
        out.push_back(i.Text);
    return out;
}

class LevelTabsModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mac = b.conference("MAC", 11);
        sec = b.conference("SEC", 11);
        sec->SetMajorConference(true);
        big = b.conference("Big Sky", 12);
        b.team("Akron", mac);
        b.team("Alabama", sec);
        b.team("Montana", big);
    }
    test::SeasonBuilder b;
    TConference* mac = nullptr;
    TConference* sec = nullptr;
    TConference* big = nullptr;
};

struct TTabCase
{
    bool Selected;
    int LevelId; // 0: a tab without a level
    bool InsertAll;
    std::vector<std::string> Expected;
};

class LevelTabsModelCases : public LevelTabsModelTest,
                            public ::testing::WithParamInterface<TTabCase>
{
};

TEST_P(LevelTabsModelCases, ItemsOfATab)
{
    const TTabCase& c = GetParam();
    // A LevelId of 0 passes a null level, and the tab then lists the conferences of every level.
    const TLevel* level = c.LevelId ? b->LC->GetLevelByID(c.LevelId) : nullptr;
    EXPECT_EQ(Texts(ConferenceTabItems(&b.season(), c.Selected, level, c.InsertAll)), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelTabsModelCases,
                         ::testing::Values(
                             // No tab selected: nothing, whatever the rest says.
                             TTabCase{false, 11, true, {}},
                             // Major conferences first, then by name.
                             TTabCase{true, 11, false, {"SEC", "MAC"}},
                             TTabCase{true, 11, true, {"All", "SEC", "MAC"}},
                             // A level with one conference gets no "All".
                             TTabCase{true, 12, true, {"Big Sky"}},
                             // A tab without a level lists every conference.
                             TTabCase{true, 0, true, {"All", "SEC", "Big Sky", "MAC"}}));

TEST_F(LevelTabsModelTest, ItemsCarryTheirConferenceAndAllNone)
{
    const auto items = ConferenceTabItems(&b.season(), true, b->LC->GetLevelByID(11), true);
    ASSERT_EQ(items.size(), 3u);
    // The "All" item carries no conference, and each other item carries the pointer the builder
    // returned for it.
    EXPECT_EQ(items[0].Conference, nullptr);
    EXPECT_EQ(items[1].Conference, sec);
    EXPECT_EQ(items[2].Conference, mac);
    // A null season with a null level yields no conferences.
    EXPECT_TRUE(ConferencesOfTab(nullptr, nullptr).empty());
}

} // namespace
