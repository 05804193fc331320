#include "pages/games/GameCriteriaPanel.h"

#include "kpl/core/kplDate.h"
#include "shell/views/FBDatePicker.h"
#include "support/QtPageHost.h"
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
        Panel->OnChanged = [this] { ++Changed; };
        Panel->OnSortShownChanged = [this] { ++SortShown; };
        Panel->FormsOnCreateEvent(Host->Window());
        Panel->FillTVList(FBS);
        Panel->RebuildRankingGroup();
        Host->Window()->show();
    }
    void TearDown() override
    {
        Host.reset(); // the window and the panel on it first
    }

    void Click(QButtonGroup* group, int id)
    {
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
    Panel->cGameTypes->setCurrentIndex(4);
    EXPECT_EQ(Changed, 1);
    EXPECT_EQ(Panel->GameType(), gtBowl);
    Panel->gpDate->SetPickerDate(kpl::EncodeDate(2012, 11, 3));
    EXPECT_EQ(Changed, 2);
    Click(Panel->SortButtons, stDate);
    EXPECT_EQ(Changed, 3);
    EXPECT_EQ(Panel->SortType(), stDate);
    EXPECT_EQ(Panel->Criteria().SortType, stDate);
    EXPECT_EQ(Panel->Criteria().GameTypes, 4);

    // The ranking and record choices change the sort texts and headers first.
    Click(Panel->WinLossButtons, 2);
    EXPECT_EQ(SortShown, 1);
    EXPECT_EQ(Changed, 3);
    EXPECT_EQ(Panel->Look().WinLossSortType, 2);
    EXPECT_EQ(Panel->Look().WinLossHeader, "HS");
    Panel->SyncSortControls(true, true);
    EXPECT_EQ(Panel->SortButtons->button(3)->text().toStdString(), "Best matchup (HS)");
}

TEST_F(GameCriteriaPanelTest, WithAllGameDatesADateChangesNothing)
{
    Panel->cGameDates->setCurrentIndex(gdAllGameDates);
    ASSERT_EQ(Changed, 1);
    Panel->gpDate->SetPickerDate(kpl::EncodeDate(2012, 10, 6));
    EXPECT_EQ(Changed, 1);
}

TEST_F(GameCriteriaPanelTest, TheTVListIsOffAndOnItsFirstEntryWithoutTheTVColumn)
{
    ASSERT_GE(Panel->cTV->count(), 2);
    Panel->cTV->setCurrentIndex(1);
    const int before = Changed;
    EXPECT_FALSE(Panel->CheckTVList(true));
    EXPECT_TRUE(Panel->cTV->isEnabled());
    EXPECT_TRUE(Panel->CheckTVList(false));
    EXPECT_EQ(Panel->cTV->currentIndex(), 0);
    EXPECT_FALSE(Panel->cTV->isEnabled());
    EXPECT_FALSE(Panel->CheckTVList(false));
    EXPECT_EQ(Changed, before) << "the page lists the games once the check is done";
}

TEST_F(GameCriteriaPanelTest, ResetAndViewAllSetTheCriteriaQuietly)
{
    Panel->cGameDisplay->setCurrentIndex(2);
    Click(Panel->SortButtons, stAlph);
    const int before = Changed;
    Panel->ViewAll(3);
    EXPECT_EQ(Panel->cGameTypes->currentIndex(), 4);
    EXPECT_EQ(Panel->cGameDates->currentIndex(), gdAllGameDates);
    EXPECT_EQ(Panel->SortType(), stDate);
    Panel->Reset();
    EXPECT_EQ(Panel->cGameTypes->currentIndex(), 0);
    EXPECT_EQ(Panel->cGameDates->currentIndex(), gdGameWeek);
    EXPECT_EQ(Panel->ScoreSort(), 0);
    EXPECT_EQ(Panel->cGameDisplay->currentIndex(), 0);
    EXPECT_EQ(Changed, before);
}

} // namespace
