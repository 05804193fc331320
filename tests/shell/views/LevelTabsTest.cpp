/*
 * Checks the level tab helpers against a season with two conferences at level 11, one of them
 * marked major, and one conference at level 12. The tests cover which conferences the selected tab
 * yields and how the conference list box is filled. The fixture records the list's ItemIndex at
 * every ItemChosen, so a test can tell whether filling the list also chose an item.
 */
#include "shell/views/LevelTabs.h"

#include "kpl/ui/kplListBox.h"
#include "season/Conference.h"
#include "season/Levels.h"
#include "support/QtTestSupport.h"
#include "support/SeasonBuilder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTabBar>
#include <QTest>

using namespace zlv;

namespace {

class GuiLevelTabs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mac = b.conference("MAC", 11);
        sec = b.conference("SEC", 11);
        // The list is expected to put SEC ahead of MAC, although MAC sorts first by name; this
        // flag is the only thing that sets the two apart here.
        sec->SetMajorConference(true);
        b.conference("Big Sky", 12);
        tabs.resize(400, 30);
        list.resize(200, 200);
        // TabOfLevel relies on each tab's data holding its level's pointer as a quintptr.
        InitializeConferenceTabControl(&tabs);
        QObject::connect(&list, &kpl::TkplListBox::ItemChosen, &list,
                         [this] { clicked.push_back(list.ItemIndex()); });
        tabs.show();
    }
    // Returns -1 when no tab carries the level with this id, for example when the id has no level.
    int TabOfLevel(int id)
    {
        for (int i = 0; i < tabs.count(); ++i)
            if (tabs.tabData(i).value<quintptr>() ==
                reinterpret_cast<quintptr>(b.season().LC->GetLevelByID(id)))
                return i;
        return -1;
    }
    // Members are built in declaration order, so this comma expression starts the Qt application
    // before the tab bar and list box are constructed.
    bool app = (test::qtApp(), true); // before the widgets
    test::SeasonBuilder b;
    TConference* mac = nullptr;
    TConference* sec = nullptr;
    QTabBar tabs;
    kpl::TkplListBox list;
    std::vector<int> clicked;
};

TEST_F(GuiLevelTabs, NoTabSelectedGivesAnEmptyList)
{
    // The left-over item and the preset vector show that both helpers clear their output rather
    // than leaving it as they found it.
    list.AddObject("left over", nullptr);
    std::vector<TConference*> confs{mac};
    GetConferenceListPerTabControlSelection(&tabs, confs);
    EXPECT_TRUE(confs.empty());
    // Even with item index 0 asked for, an empty list chooses nothing, so `clicked` stays empty.
    ChangeConferenceTabControl(&tabs, &list, true, 0);
    EXPECT_EQ(list.count(), 0);
    EXPECT_TRUE(clicked.empty());
}

TEST_F(GuiLevelTabs, AClickedTabFillsTheListAndClicksTheItem)
{
    const int fbs = TabOfLevel(11);
    ASSERT_GE(fbs, 0);
    // A real mouse click selects the tab, the same way a user would, rather than setting the index
    // directly.
    QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(fbs).center());
    ASSERT_EQ(LevelTabIndex(&tabs), fbs);
    std::vector<TConference*> confs;
    GetConferenceListPerTabControlSelection(&tabs, confs);
    EXPECT_THAT(confs, ::testing::UnorderedElementsAre(mac, sec));

    // Row 0 is the added "All" entry with a null object, so index 1 chooses the first conference
    // and is recorded as 1.
    ChangeConferenceTabControl(&tabs, &list, true, 1);
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.Strings(0), "All");
    EXPECT_EQ(list.Objects(0), nullptr);
    EXPECT_EQ(list.Objects(1), sec);
    EXPECT_EQ(list.Objects(2), mac);
    EXPECT_EQ(clicked, std::vector<int>{1});

    // -1 clicks nothing; a level with one conference has no "All".
    const int fcs = TabOfLevel(12);
    QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(fcs).center());
    // The recorded clicks stay {1} after this call, which shows that -1 chose nothing.
    ChangeConferenceTabControl(&tabs, &list, true, -1);
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.Strings(0), "Big Sky");
    EXPECT_EQ(clicked, std::vector<int>{1});
}

} // namespace
