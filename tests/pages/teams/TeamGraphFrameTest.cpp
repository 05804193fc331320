/*
 * Tests the team graph frame inside a host widget, with the sample season current and the global
 * preferences replaced for each test. It covers the polls, records, points and SoS sheets, the
 * poll checklist, the record-label switch, the status-tip hint for each sheet, the colour of each
 * subset, and release of the SosOptions auto-update slot. SetUp creates the frame, brings the
 * season in and shows the host. TearDown destroys the frame unless a test already did, then frees
 * the season and drops the preference replacement.
 */
#include "pages/teams/TeamGraphFrame.h"

#include "kpl/core/kplDate.h"
#include "kpl/ui/kplGraphics.h"
#include "ranking/SoSUtils.h"
#include "season/Preferences.h"
#include "season/Season.h"
#include "season/SeasonSwitch.h"
#include "season/Team.h"
#include "shell/views/GraphView.h"
#include "support/QtTestSupport.h"
#include "support/RecordingHooks.h"
#include "support/SeasonFixtures.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QStatusTipEvent>
#include <QTabBar>
#include <QTest>

#include <optional>
#include <string>
#include <vector>

using namespace zlv;

namespace {

class TeamGraphFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::qtApp();
        // Held in an optional so TearDown can end the replacement after the season is freed.
        FreshPrefs.emplace(Prefs);
        ASSERT_TRUE(test::MakeSampleSeasonCurrent(kpl::EncodeDate(2012, 12, 2)));
        Alabama = test::TeamNamed(*FBS, "Alabama");
        ASSERT_NE(Alabama, nullptr);
        Host = std::make_unique<QWidget>();
        Host->setObjectName("ZLVMainForm");
        Host->resize(1000, 600);
        Frame = new TTeamGraphFrame(Host.get());
        Frame->FormsOnCreateEvent(Host.get(), Host.get());
        Frame->OnBringInAFBSeason();
        Host->show();
    }
    void TearDown() override
    {
        if (Frame)
            Frame->FormsOnDestroyEvent(Host.get());
        Host.reset();
        FreeCurrentSeason();
        FreshPrefs.reset();
    }

    TGraphView* Graph() const { return test::child<TGraphView>(Frame, "FGraph"); }
    QTabBar* Sheets() const { return test::child<QTabBar>(Frame, "GraphPageControl"); }
    QListWidget* Polls() const { return test::child<QListWidget>(Frame, "cPollsUsing"); }
    // Clicks the sheet's tab.
    void ClickSheet(int sheet) const
    {
        QTest::mouseClick(Sheets(), Qt::LeftButton, {}, Sheets()->tabRect(sheet).center());
    }

    test::TScopedRecordingHooks hooks;
    std::optional<kpl::TGlobalObject<TPreferences>::TReplacement> FreshPrefs;
    TTeam* Alabama = nullptr;
    std::unique_ptr<QWidget> Host;
    TTeamGraphFrame* Frame = nullptr;
};

TEST_F(TeamGraphFrameTest, SheetsAndSwitchesRedraw)
{
    Frame->OnTeamGraphActivate(Alabama);
    // A reference to the view's model, so later checks see each redraw without fetching it again.
    const TGraphModel& g = Graph()->Graph();
    ASSERT_GE(Polls()->count(), 1);
    EXPECT_FALSE(g.IsEmpty()) << "the AP poll of 2012";
    QApplication::processEvents();
    test::saveScreenshot(Host.get(), "teams_graph_polls");

    // Unchecking every poll empties the chart.
    for (int i = 0; i < Polls()->count(); ++i)
        Polls()->item(i)->setCheckState(Qt::Unchecked);
    // Each uncheck redraws the chart at once, so once every poll is off it is empty.
    EXPECT_TRUE(g.IsEmpty());

    // Indexed by sheet number, and slot 0 is unused because the loop starts at sheet 1.
    const char* names[] = {"", "teams_graph_records", "teams_graph_points", "teams_graph_sos"};
    for (int sheet = 1; sheet < 4; ++sheet) {
        ClickSheet(sheet);
        EXPECT_EQ(Frame->Sheet(), sheet);
        ASSERT_EQ(g.Subsets.size(), 3u) << sheet;
        QApplication::processEvents();
        test::saveScreenshot(Host.get(), names[sheet]);
    }
    // The loop ended on sheet 3, the SoS chart.
    EXPECT_EQ(g.Subsets[0].Label, "Alabama's Strength of Schedule");

    ClickSheet(1);
    // With record labels on, the y axis reaches higher. Turning them off drops the maximum to
    // 1.02.
    const double withLabels = *g.YAxis().Max;
    QCheckBox* labels = test::child<QCheckBox>(Frame, "cShowRecord");
    QTest::mouseClick(labels, Qt::LeftButton, {}, QPoint(8, labels->height() / 2));
    EXPECT_LT(*g.YAxis().Max, withLabels) << "record labels off: 1.02";
}

// Records the long hints that reach the window's status bar.
class TStatusTips : public QObject
{
public:
    std::vector<std::string> Tips;

protected:
    // Collects the text of each StatusTip event and returns false, so the event still reaches its
    // target.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::StatusTip)
            Tips.push_back(static_cast<QStatusTipEvent*>(event)->tip().toStdString());
        return false;
    }
};

TEST_F(TeamGraphFrameTest, ADestroyedViewNoLongerHoldsTheAutoUpdate)
{
    Frame->OnTeamGraphActivate(Alabama);
    EXPECT_EQ(SosOptions.OnAutoUpdateHolder(), Frame);
    Frame->FormsOnDestroyEvent(Host.get());
    delete Frame;
    Frame = nullptr;
    EXPECT_EQ(SosOptions.OnAutoUpdateHolder(), nullptr);
}

TEST_F(TeamGraphFrameTest, TheHintFollowsTheSheetClicked)
{
    Frame->OnTeamGraphActivate(Alabama);
    TStatusTips tips;
    // Installed on the host, the filter catches the status tips that reach the window.
    Host->installEventFilter(&tips);
    const char* hints[] = {"Voter polls, BCS and ZLV rankings", "Win-lose records", "Points Scored",
                           "Strength of Schedule"};
    // The sheets are clicked out of order, so each hint must match the sheet just clicked and not
    // the one before.
    for (int sheet : {1, 3, 2, 0}) {
        ClickSheet(sheet);
        ASSERT_FALSE(tips.Tips.empty()) << sheet;
        EXPECT_EQ(tips.Tips.back(), hints[sheet]);
        EXPECT_EQ(Frame->statusTip().toStdString(), hints[sheet]);
    }
    Host->removeEventFilter(&tips);
}

// The charts draw every subset in the colour the chart gives it: the points chart's score bars
// in the team's colour, the records chart's "Right Bar" legend grey like "Left Bar", the
// strength of schedule's opponent lines black (Alabama has no colours of its own here: black).
TEST_F(TeamGraphFrameTest, ChartsKeepTheirSubsetsColours)
{
    Frame->OnTeamGraphActivate(Alabama);
    // Subset 0 on every sheet must be drawn in this team colour.
    const kpl::TColor team = Alabama->GetColors(0);
    struct TCase
    {
        int Sheet;
        const char* Label;
        int Subset;
        kpl::TColor Color;
    } cases[] = {
        {1, "Left Bar: Opponent's record on game day", 1, 0x808080},
        {1, "Right Bar: Opponent's record now", 2, 0x808080},
        {2, "Alabama's Points", 1, team},
        {3, "Opponents", 1, 0x000000},
        {3, "Opponents' Opponents", 2, 0x000000},
    };
    const TGraphModel& g = Graph()->Graph();
    for (const TCase& c : cases) {
        ClickSheet(c.Sheet);
        // Checked first so the subset index below stays in range.
        ASSERT_GT(g.Subsets.size(), static_cast<std::size_t>(c.Subset));
        EXPECT_EQ(g.Subsets[c.Subset].Label, c.Label);
        EXPECT_EQ(g.Subsets[c.Subset].Color, c.Color) << c.Label;
        // The colour the view draws with must be the model colour converted by ToQColor.
        EXPECT_EQ(Graph()->SubsetColor(c.Subset), kpl::ToQColor(c.Color)) << c.Label;
        EXPECT_EQ(Graph()->SubsetColor(0), kpl::ToQColor(team)) << c.Label;
    }
}

} // namespace
