#include "pages/games/GamePageFrame.h"

#include "kpl/core/kplDate.h"
#include "kpl/ui/kplListBox.h"
#include "pages/games/EditGameScoresDialog.h"
#include "pages/games/GameEditors.h"
#include "season/Conference.h"
#include "season/Game.h"
#include "season/Preferences.h"
#include "season/Season.h"
#include "season/TrackTeam.h"
#include "shell/ColDef.h"
#include "shell/FBDatePicker.h"
#include "shell/GridView.h"
#include "shell/VisibleColumnsDialog.h"
#include "support/QtPageHost.h"
#include "support/QtTestSupport.h"
#include "support/RecordingHooks.h"
#include "support/SeasonFixtures.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>

#include <functional>
#include <memory>

using namespace zlv;

namespace {

// The Games page in a window named like the main window, on the sample 2012 season with the
// reference date 12 November 2012.
class GamePageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PageHost = std::make_unique<test::TPageHost>(1250, 900);
        ASSERT_TRUE(test::MakeSampleSeasonCurrent(kpl::EncodeDate(2012, 11, 12)));
        NullOpponent();
        CreateGameEditors(PageHost->Window());
        Page = std::make_unique<TGamePageFrame>(PageHost->Window());
        Page->FormsOnCreateEvent(PageHost->Window(), PageHost->Window());
        Page->OnBringInAFBSeason();
        PageHost->Window()->show();
        Page->OnPageActivate();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        Page->FormsOnDestroyEvent(PageHost->Window());
        Page.reset();
        DestroyGameEditors();
        PageHost.reset();
    }

    // Clicks the level tab with that level ID, then the conference entry with that name.
    void ShowConference(int levelId, const std::string& name)
    {
        for (int t = 0; t < Page->ConferenceTabControl->count(); ++t) {
            const auto* level = reinterpret_cast<const TLevel*>(
                Page->ConferenceTabControl->tabData(t).value<quintptr>());
            if (level && level->ID() == levelId) {
                const QRect r = Page->ConferenceTabControl->tabRect(t);
                QTest::mouseClick(Page->ConferenceTabControl, Qt::LeftButton, {}, r.center());
                QApplication::processEvents();
            }
        }
        kpl::TkplListBox* list = Page->ConferenceListBox;
        for (int i = 0; i < list->count(); ++i) {
            auto* c = static_cast<TConference*>(list->Objects(i));
            if (c && (c->Name() == name || c->ShortName() == name)) {
                const QRect r = list->visualItemRect(list->item(i));
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
                QApplication::processEvents();
            }
        }
    }

    QRect CellRect(int col, int row) const
    {
        TGridView* g = Page->Grid();
        return g->visualRect(g->model()->index(row - g->Data().FixedRows(), col));
    }

    std::unique_ptr<test::TPageHost> PageHost;
    test::TScopedRecordingHooks Hooks;
    std::unique_ptr<TGamePageFrame> Page;
};

TEST_F(GamePageTest, ActivationListsTheFirstTabAndAConferenceWeekShowsItsGames)
{
    EXPECT_EQ(Page->ConferenceListBox->ItemIndex(), 0);
    EXPECT_FALSE(Page->GameList().empty());
    ShowConference(11, "SEC");
    ASSERT_NE(Page->Conference(), nullptr);
    Page->gpDate->SetPickerDate(kpl::EncodeDate(2012, 11, 10));
    QApplication::processEvents();
    EXPECT_EQ(Page->cGameCount->text().toStdString(), "7 games");
    const TGridData& d = Page->Grid()->Data();
    EXPECT_EQ(d.RowCount(), 15);
    EXPECT_EQ(d.Cells(Page->Model().ColOf(gcTeam), 1), "Arkansas");
    EXPECT_EQ(d.Cells(Page->Model().ColOf(gcTeam), 2), "South Carolina");
    PageHost->Window()->resize(1250, 900);
    QApplication::processEvents();
    test::saveScreenshot(PageHost->Window(), "games-sec-week-2012-11-10");
    Prefs->UseImages = true;
    Page->RefreshGameGrid();
    test::saveScreenshot(PageHost->Window(), "games-sec-week-2012-11-10-pictures");

    // Game Day on a Sunday of that week: nothing.
    Page->cGameDates->setCurrentIndex(gdGameDay);
    Page->gpDate->SetPickerDate(kpl::EncodeDate(2012, 11, 11));
    QApplication::processEvents();
    EXPECT_EQ(Page->cGameCount->text().toStdString(), "0 games");
}

TEST_F(GamePageTest, SelectingAScoreCellOpensScoreEntryOnlyForAGameWithoutScores)
{
    ShowConference(11, "SEC");
    Page->gpDate->SetPickerDate(kpl::EncodeDate(2012, 11, 10));
    QApplication::processEvents();
    const int sc = Page->Model().ColOf(gcScore);
    ASSERT_GE(sc, 0);
    bool opened = false;
    test::whenModalOpens(
        [&](QWidget* w) {
            opened = qobject_cast<TEditGameScoresDialog*>(w) != nullptr;
            w->close();
        },
        300);
    QTest::mouseClick(Page->Grid()->viewport(), Qt::LeftButton, {}, CellRect(sc, 1).center());
    QApplication::processEvents();
    EXPECT_FALSE(opened);
    test::whenModalOpens([&](QWidget* w) {
        opened = qobject_cast<TEditGameScoresDialog*>(w) != nullptr;
        w->close();
    });
    QTest::mouseDClick(Page->Grid()->viewport(), Qt::LeftButton, {}, CellRect(sc, 1).center());
    EXPECT_TRUE(opened);
}

TEST_F(GamePageTest, TVColumnOffPutsTheFilterBack)
{
    ASSERT_GE(Page->cTV->count(), 2);
    EXPECT_EQ(Page->cTV->itemText(0).toStdString(), "All TV & Non-TV Games");
    EXPECT_EQ(Page->cTV->itemText(1).toStdString(), "All TV Games");
    EXPECT_FALSE(Page->cTV->isEnabled()); // the TV column is off by default
    Page->cTV->setCurrentIndex(1);
    Page->RefreshGamesDisplay(true);
    EXPECT_EQ(Page->cTV->currentIndex(), 0);
}

TEST_F(GamePageTest, ViewAllBowlsListsEveryBowlByDate)
{
    Page->ViewAll(3);
    ASSERT_FALSE(Page->GameList().empty());
    for (const TGame* g : Page->GameList())
        EXPECT_EQ(g->GameType(), gtBowl);
    EXPECT_EQ(Page->cGameTypes->currentIndex(), 4);
    EXPECT_EQ(Page->cGameDates->currentIndex(), gdAllGameDates);
    EXPECT_EQ(Page->SortType(), stDate);
}

} // namespace

namespace {

// One look of the page: which games, pictures, the analysis view, the window's height.
struct LayoutCase
{
    const char* Name;
    std::function<void(TGamePageFrame*)> List;
    bool Pictures;
    bool Analysis;
    int HostHeight;
    bool Scrolls; // more rows than the grid shows
};

void PrintTo(const LayoutCase& c, std::ostream* os)
{
    *os << c.Name;
}

class GamePageLayout : public GamePageTest, public ::testing::WithParamInterface<LayoutCase>
{
};

void SecWeek(TGamePageFrame* page)
{
    page->gpDate->SetPickerDate(kpl::EncodeDate(2012, 11, 10));
}

const LayoutCase LayoutCases[] = {
    {"SecWeek", SecWeek, false, false, 900, false},
    {"SecWeekPictures", SecWeek, true, false, 900, false},
    {"SecWeekAnalysis", SecWeek, false, true, 900, false},
    {"SecWeekPicturesAnalysis", SecWeek, true, true, 900, false},
    // Without the criteria panel the page follows a low window.
    {"SecWeekLowWindow",
     [](TGamePageFrame* page) {
         SecWeek(page);
         page->miHideCriteriaPanel->trigger();
     },
     true, true, 300, true},
    {"SecAllGameDates",
     [](TGamePageFrame* page) { page->cGameDates->setCurrentIndex(gdAllGameDates); }, true, false,
     900, true},
    {"PostSeason", [](TGamePageFrame* page) { page->ViewAll(PostSeasonTypeIndex); }, true, true,
     900, true},
};

// Every visible column shows whole: the viewport holds them all, nothing scrolls sideways.
TEST_P(GamePageLayout, TheGridShowsEveryColumnWhole)
{
    const LayoutCase& c = GetParam();
    ShowConference(11, "SEC");
    Prefs->UseImages = c.Pictures;
    c.List(Page.get());
    QApplication::processEvents();
    Page->RefreshGameGrid();
    if (c.Analysis) {
        QCheckBox* box = Page->cDoGameAnalysis;
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    }
    PageHost->Window()->resize(1280, c.HostHeight);
    QApplication::processEvents();
    TGridView* g = Page->Grid();
    ASSERT_GT(Page->Model().GameCount(), 0);
    EXPECT_EQ(Page->GameAnalysisPanel->isVisible(), c.Analysis);
    EXPECT_EQ(g->verticalScrollBar()->isVisible(), c.Scrolls);
    EXPECT_GE(g->viewport()->width(), g->horizontalHeader()->length());
    EXPECT_FALSE(g->horizontalScrollBar()->isVisible());
    test::saveScreenshot(PageHost->Window(), std::string("games-layout-") + c.Name);

    // The window grows again: the grid keeps fitting.
    PageHost->Window()->resize(1280, 900);
    QApplication::processEvents();
    EXPECT_GE(g->viewport()->width(), g->horizontalHeader()->length());
    EXPECT_FALSE(g->horizontalScrollBar()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Cases, GamePageLayout, ::testing::ValuesIn(LayoutCases),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
