// The level-tab pages (Conferences, Teams, Games) on the 2012 sample: the first tab on
// activation, the tabs anew after a conference-list change, a team of another level brought into
// view by its tab and conference, and the tracked team's view slot let go only by its holder.

#include "shell/app/LevelTabPageFrame.h"

#include "kpl/core/kplDate.h"
#include "kpl/ui/kplListBox.h"
#include "pages/AllPages.h"
#include "pages/conferences/ConferenceGridFrame.h"
#include "season/Conference.h"
#include "season/Season.h"
#include "season/Team.h"
#include "season/TrackTeam.h"
#include "shell/app/LevelTabPageParts.h"
#include "shell/views/GridView.h"
#include "support/QtPageHost.h"
#include "support/QtTestSupport.h"
#include "support/SeasonFixtures.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTabBar>
#include <QTest>

#include <filesystem>
#include <memory>

using namespace zlv;

namespace {

enum class TPageKind
{
    Conferences,
    Teams,
    Games
};

struct TPageCase
{
    const char* Name;
    TPageKind Kind;
};

class LevelTabPageTest : public ::testing::TestWithParam<TPageCase>
{
protected:
    void SetUp() override
    {
        PageHost = std::make_unique<test::TPageHost>(1250, 850);
        ASSERT_TRUE(test::MakeSampleSeasonCurrent(kpl::EncodeDate(2012, 11, 20)));
        NullOpponent();
        CreateGameEditors(PageHost->Window());
        PageHost->Window()->show();
    }
    void TearDown() override
    {
        for (auto& page : Pages)
            if (page)
                page->FormsOnDestroyEvent(PageHost->Window());
        Pages.clear();
        DestroyTeamEditor();
        DestroyGameEditors();
        PageHost.reset();
    }

    // A page of that kind, created and told about the season as the main window does.
    TLevelTabPageFrame* Make(TPageKind kind)
    {
        std::unique_ptr<TLevelTabPageFrame> page;
        switch (kind) {
        case TPageKind::Conferences:
            page = std::make_unique<TConferencePageFrame>(PageHost->Window());
            break;
        case TPageKind::Teams:
            page = std::make_unique<TTeamPageFrame>(PageHost->Window());
            break;
        case TPageKind::Games:
            page = std::make_unique<TGamePageFrame>(PageHost->Window());
            break;
        }
        page->FormsOnCreateEvent(PageHost->Window(), PageHost->Window());
        page->OnBringInAFBSeason();
        Pages.push_back(std::move(page));
        return Pages.back().get();
    }
    void Destroy(TLevelTabPageFrame* page)
    {
        for (auto& p : Pages)
            if (p.get() == page) {
                p->FormsOnDestroyEvent(PageHost->Window());
                p.reset();
            }
    }

    static void ClickTab(QTabBar* tabs, int index)
    {
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
        QApplication::processEvents();
    }
    static std::vector<std::string> Entries(kpl::TkplListBox* list)
    {
        std::vector<std::string> out;
        for (int i = 0; i < list->count(); ++i)
            out.push_back(list->Strings(i));
        return out;
    }
    static bool Listed(kpl::TkplListBox* list, const std::string& name)
    {
        const std::vector<std::string> e = Entries(list);
        return std::find(e.begin(), e.end(), name) != e.end();
    }
    // Whether the page shows the team: selected in the Teams list, on the standings' current
    // row, on the game grid's current row.
    static bool ShowsTeam(TLevelTabPageFrame* page, TTeam* team)
    {
        if (auto* teams = dynamic_cast<TTeamPageFrame*>(page))
            return teams->SelectedTeam() == team;
        if (auto* games = dynamic_cast<TGamePageFrame*>(page)) {
            const int row = games->Model().RowOfTeam(team);
            return row >= 0 && test::child<TGridView>(games, "FGrid")->Row() == row;
        }
        auto* confs = dynamic_cast<TConferencePageFrame*>(page);
        if (!confs)
            return false;
        auto* standings = test::child<TConferenceGridFrame>(confs, "fConferenceGridFrame");
        TTeam* atRow = nullptr;
        return standings->HasTeamAtRow(test::child<TGridView>(standings, "ConferenceGrid")->Row(),
                                       atRow) &&
               atRow == team;
    }
    void Shot(QWidget* w, const std::string& name)
    {
        QApplication::processEvents();
        test::saveScreenshot(w, name);
    }

    std::unique_ptr<test::TPageHost> PageHost;
    std::vector<std::unique_ptr<TLevelTabPageFrame>> Pages;
};

const TPageCase PageCases[] = {{"Conferences", TPageKind::Conferences},
                               {"Teams", TPageKind::Teams},
                               {"Games", TPageKind::Games}};

} // namespace

TEST_P(LevelTabPageTest, ActivationSelectsTheFirstTabOnlyWhileNoneIsSelected)
{
    TLevelTabPageFrame* page = Make(GetParam().Kind);
    QTabBar* tabs = test::LevelTabBar(page);
    ASSERT_GE(tabs->count(), 2);
    EXPECT_FALSE(page->Tabs().HasSelection());
    EXPECT_EQ(test::ConferenceList(page)->count(), 0);

    page->OnPageActivate();
    QApplication::processEvents();
    ASSERT_TRUE(page->Tabs().HasSelection());
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_TRUE(Listed(test::ConferenceList(page), "SEC"));
    EXPECT_FALSE(Listed(test::ConferenceList(page), "MVFC"));
    EXPECT_EQ(test::ConferenceList(page)->ItemIndex(), 0);

    // The user's tab stays on the next activation.
    const int fcs = page->Tabs().IndexOfLevel(test::ConferenceNamed(*FBS, "MVFC")->Level());
    ASSERT_GT(fcs, 0);
    ClickTab(tabs, fcs);
    EXPECT_EQ(tabs->currentIndex(), fcs);
    EXPECT_TRUE(Listed(test::ConferenceList(page), "MVFC"));
    page->OnPageActivate();
    QApplication::processEvents();
    EXPECT_EQ(tabs->currentIndex(), fcs);
    EXPECT_TRUE(Listed(test::ConferenceList(page), "MVFC"));

    // After a change of the conference list the first tab is selected again.
    page->ResetConferenceTab();
    EXPECT_FALSE(page->Tabs().HasSelection());
    page->OnPageActivate();
    QApplication::processEvents();
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_TRUE(Listed(test::ConferenceList(page), "SEC"));

    // The season going away empties the list; the next season has tabs anew and none selected.
    page->OnSeasonGoingAway(*FBS);
    EXPECT_EQ(test::ConferenceList(page)->count(), 0);
    page->OnBringInAFBSeason();
    EXPECT_FALSE(page->Tabs().HasSelection());
    EXPECT_EQ(tabs->count(), page->Tabs().Levels().size());
}

TEST_P(LevelTabPageTest, TheTrackedTeamBringsItsLevelsTabAndConference)
{
    TLevelTabPageFrame* page = Make(GetParam().Kind);
    page->OnPageActivate();
    QApplication::processEvents();
    ASSERT_EQ(test::LevelTabBar(page)->currentIndex(), 0);
    TrackTeam->SetEnabled(true);

    // A team of another level: its level's tab, its conference, the team.
    TTeam* jacks = test::TeamNamed(*FBS, "South Dakota State");
    ASSERT_NE(jacks, nullptr);
    TrackTeam->SetTeam(jacks);
    QApplication::processEvents();
    EXPECT_EQ(test::LevelTabBar(page)->currentIndex(),
              page->Tabs().IndexOfLevel(jacks->GetLevel()));
    EXPECT_EQ(page->Tabs().SelectedEntry(), test::ConferenceNamed(*FBS, "MVFC"));
    EXPECT_TRUE(ShowsTeam(page, jacks));
    Shot(page, std::string(GetParam().Name) + "-tracked-fcs-team");

    // Back on the first level, in another conference than the one shown.
    TTeam* bama = test::TeamNamed(*FBS, "Alabama");
    TrackTeam->SetTeam(bama);
    QApplication::processEvents();
    EXPECT_EQ(test::LevelTabBar(page)->currentIndex(), 0);
    EXPECT_EQ(page->Tabs().SelectedEntry(), test::ConferenceNamed(*FBS, "SEC"));
    EXPECT_TRUE(ShowsTeam(page, bama));

    // Under "All" a listed team is found again through its conference.
    if (kpl::TkplListBox* list = test::ConferenceList(page); list->Objects(0) == nullptr) {
        list->scrollToItem(list->item(0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(0)).center());
        TTeam* auburn = test::TeamNamed(*FBS, "Auburn");
        TrackTeam->SetTeam(auburn);
        EXPECT_TRUE(ShowsTeam(page, auburn));
        if (GetParam().Kind == TPageKind::Teams) {
            EXPECT_EQ(page->Tabs().SelectedEntry(), test::ConferenceNamed(*FBS, "SEC"));
        }
    }

    // An activation brings the tracked team back after the user went elsewhere.
    ClickTab(test::LevelTabBar(page), page->Tabs().IndexOfLevel(jacks->GetLevel()));
    page->OnPageActivate();
    QApplication::processEvents();
    EXPECT_EQ(test::LevelTabBar(page)->currentIndex(), 0);
    EXPECT_TRUE(ShowsTeam(page, TrackTeam->Team()));
}

TEST_P(LevelTabPageTest, AGoingPageLetsGoOfTheTrackedTeamOnlyWhenItHoldsIt)
{
    TLevelTabPageFrame* page = Make(GetParam().Kind);
    TLevelTabPageFrame* other =
        Make(GetParam().Kind == TPageKind::Teams ? TPageKind::Games : TPageKind::Teams);
    TrackTeam->SetEnabled(true);
    page->OnPageActivate();
    EXPECT_TRUE(TrackTeam->HoldsViewListener(page));
    other->OnPageActivate(); // the other page is active now and follows the tracked team
    QApplication::processEvents();
    ASSERT_TRUE(TrackTeam->HoldsViewListener(other));

    Destroy(page);
    ASSERT_TRUE(TrackTeam->HasViewListener());
    TTeam* jacks = test::TeamNamed(*FBS, "South Dakota State");
    TrackTeam->SetTeam(jacks);
    QApplication::processEvents();
    EXPECT_EQ(other->Tabs().SelectedEntry(), test::ConferenceNamed(*FBS, "MVFC"));
    EXPECT_TRUE(ShowsTeam(other, jacks));

    // The holder going away empties the slot: nothing is left to call it.
    Destroy(other);
    EXPECT_FALSE(TrackTeam->HasViewListener());
    TrackTeam->SetTeam(test::TeamNamed(*FBS, "Alabama"));
}

INSTANTIATE_TEST_SUITE_P(Pages, LevelTabPageTest, ::testing::ValuesIn(PageCases),
                         [](const ::testing::TestParamInfo<TPageCase>& info) {
                             return std::string(info.param.Name);
                         });
