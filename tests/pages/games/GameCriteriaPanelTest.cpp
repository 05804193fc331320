/*
 * Tests of the games page's criteria panel, hosted alone in a window on the sample 2012 season.
 * They cover game type, date, sort, ranking and record choices, the TV list, and Reset and
 * ViewAll. Each test drives components found by object name, then checks how many Changed and
 * SortShownChanged signals were emitted along with the panel's criteria and look values.
 */
#include "pages/games/GameCriteriaPanel.h"

#include "kpl/core/kplDate.h"
#include "shell/views/FBDatePicker.h"
#include "support/QtPageHost.h"
#include "support/QtTestSupport.h"
#include "support/RecordingHooks.h"
#include "support/SeasonFixtures.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QTabBar>
#include <QTest>

#include <functional>
#include <memory>
#include <string>

using namespace zlv;

namespace {

// The panel alone on the sample 2012 season, counting what it tells the page.
class GameCriteriaPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Host = std::make_unique<test::TPageHost>(300, 900);
        ASSERT_TRUE(test::MakeSampleSeasonCurrent(kpl::EncodeDate(2012, 11, 12)));
        Panel =
            new TGameCriteriaPanel(Host->Window(), [](QWidget* host) { return new QTabBar(host); });
        // The signals are connected before the panel is set up and filled, so the counts include
        // every emission from then on.
        QObject::connect(Panel, &TGameCriteriaPanel::Changed, Panel, [this] { ++Changed; });
        QObject::connect(Panel, &TGameCriteriaPanel::SortShownChanged, Panel,
                         [this] { ++SortShown; });
        Panel->FormsOnCreateEvent(Host->Window(), nullptr);
        Panel->FillTVList(FBS);
        Panel->RebuildRankingGroup();
        // Showing the window lets simulated mouse clicks reach the buttons.
        Host->Window()->show();
    }
    void TearDown() override
    {
        Host.reset(); // the window and the panel on it first
    }

    // The panel's components, found by type and name.
    template <class T> T* Find(const char* name) const { return test::child<T>(Panel, name); }
    QComboBox* Combo(const char* name) const { return Find<QComboBox>(name); }
    QButtonGroup* Buttons(const char* name) const { return Find<QButtonGroup>(name); }

    // A failed ASSERT here returns only from this helper, so the calling test goes on.
    void Click(QButtonGroup* group, int id)
    {
        ASSERT_NE(group, nullptr);
        QAbstractButton* b = group->button(id);
        ASSERT_NE(b, nullptr) << id;
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }

    test::TScopedRecordingHooks Hooks;
    std::unique_ptr<test::TPageHost> Host;
    TGameCriteriaPanel* Panel = nullptr;
    int Changed = 0;
    int SortShown = 0;
};

TEST_F(GameCriteriaPanelTest, ListsDatesAndSortsListTheGamesAnewAndTheLookFollows)
{
    Combo("cGameTypes")->setCurrentIndex(4);
    // Each criteria control emits Changed once per change. Game type index 4 is gtBowl and is
    // stored as GameTypes 4.
    EXPECT_EQ(Changed, 1);
    EXPECT_EQ(Panel->GameType(), gtBowl);
    Find<TFBDatePickerFrame>("gpDate")->SetPickerDate(kpl::EncodeDate(2012, 11, 3));
    EXPECT_EQ(Changed, 2);
    Click(Buttons("SortButtons"), stDate);
    EXPECT_EQ(Changed, 3);
    EXPECT_EQ(Panel->SortType(), stDate);
    EXPECT_EQ(Panel->Criteria().SortType, stDate);
    EXPECT_EQ(Panel->Criteria().GameTypes, 4);

    // The ranking and record choices change the sort texts and headers first.
    Click(Buttons("WinLossButtons"), 2);
    EXPECT_EQ(SortShown, 1);
    EXPECT_EQ(Changed, 3);
    EXPECT_EQ(Panel->Look().WinLossSortType, 2);
    EXPECT_EQ(Panel->Look().WinLossHeader, "HS");
    Panel->SyncSortControls(true, true);
    // The sort button text follows the record choice once SyncSortControls runs.
    EXPECT_EQ(Buttons("SortButtons")->button(3)->text().toStdString(), "Best matchup (HS)");
}

TEST_F(GameCriteriaPanelTest, WithAllGameDatesADateChangesNothing)
{
    // This first change counts once, and once all game dates are shown the picker date no longer
    // affects the list.
    Combo("cGameDates")->setCurrentIndex(gdAllGameDates);
    ASSERT_EQ(Changed, 1);
    Find<TFBDatePickerFrame>("gpDate")->SetPickerDate(kpl::EncodeDate(2012, 10, 6));
    EXPECT_EQ(Changed, 1);
}

TEST_F(GameCriteriaPanelTest, TheTVListIsOffAndOnItsFirstEntryWithoutTheTVColumn)
{
    ASSERT_GE(Combo("cTV")->count(), 2);
    Combo("cTV")->setCurrentIndex(1);
    const int before = Changed;
    // With the TV column shown, the check leaves the list as it is. Without the column it moves
    // the list to entry 0, disables it and returns true once; a repeat returns false because
    // nothing changes.
    EXPECT_FALSE(Panel->CheckTVList(true));
    EXPECT_TRUE(Combo("cTV")->isEnabled());
    EXPECT_TRUE(Panel->CheckTVList(false));
    EXPECT_EQ(Combo("cTV")->currentIndex(), 0);
    EXPECT_FALSE(Combo("cTV")->isEnabled());
    EXPECT_FALSE(Panel->CheckTVList(false));
    EXPECT_EQ(Changed, before) << "the page lists the games once the check is done";
}

TEST_F(GameCriteriaPanelTest, ResetAndViewAllSetTheCriteriaQuietly)
{
    Combo("cGameDisplay")->setCurrentIndex(2);
    Click(Buttons("SortButtons"), stAlph);
    const int before = Changed;
    // ViewAll and Reset set the controls directly: neither emits Changed, so the page lists the
    // games itself.
    Panel->ViewAll(3);
    EXPECT_EQ(Combo("cGameTypes")->currentIndex(), 4);
    EXPECT_EQ(Combo("cGameDates")->currentIndex(), gdAllGameDates);
    EXPECT_EQ(Panel->SortType(), stDate);
    Panel->Reset();
    EXPECT_EQ(Combo("cGameTypes")->currentIndex(), 0);
    EXPECT_EQ(Combo("cGameDates")->currentIndex(), gdGameWeek);
    EXPECT_EQ(Panel->ScoreSort(), 0);
    EXPECT_EQ(Combo("cGameDisplay")->currentIndex(), 0);
    EXPECT_EQ(Changed, before);
}

} // namespace
