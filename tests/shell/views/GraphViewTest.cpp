/*
 * Drives TGraphView as a shown Qt widget and checks what it draws. Each test starts from a fixture
 * that installs recording hooks, replaces the global Prefs with a fresh one, and shows a 640 by
 * 420 view of a rank graph with two subsets over four dates. Tests change the model through
 * Graph(), call Redraw() to rebuild the chart from it, and read the result back through the view's
 * own queries (LinePieces, PointPosition, YAxisLabels, LegendEntries, SubsetColor), the text items
 * in its scene, or pixels of a grab; several also save screenshots. Signals for zooming and for
 * clicks on points and legend entries are counted through connected lambdas.
 */
#include "shell/views/GraphView.h"
#include "kpl/core/kplDate.h"
#include "kpl/ui/kplGraphics.h"
#include "season/Poll.h"
#include "season/Preferences.h"
#include "season/Season.h"
#include "support/QtTestSupport.h"
#include "support/RecordingHooks.h"
#include "support/Season2012.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QMenu>
#include <QTest>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace zlv;

namespace {

class GraphViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kpl::InstallHooks(&hooks); // the settings file goes into a scratch folder
        // The replacement is made after the hooks are in place, and TearDown ends it before
        // removing them.
        freshPrefs.emplace(Prefs);
        view = std::make_unique<TGraphView>();
        view->resize(640, 420);
        TGraphModel& g = view->Graph();
        // Defaults first, then the fields the tests rely on; SetSize(2, 4) gives two subsets of
        // four values each.
        g.DoGraphDefaults();
        g.MainTitle = "AP";
        g.YAxis().Label = "Rank";
        g.SetScale(true, true);
        g.SetSize(2, 4);
        g.PointLabels = {"Sep 1", "Sep 8", "Sep 15", "Sep 22"};
        g.Subsets[0].Label = "Alabama";
        g.Subsets[0].Color = 0x00007F;
        // Values are negated ranks, so -1 is rank 1; std::nullopt is a gap.
        g.Subsets[0].Y = {-1.0, -2.0, std::nullopt, -1.0}; // a gap on Sep 15
        g.Subsets[1].Label = "Oregon";
        g.Subsets[1].Color = 0x007F00;
        g.Subsets[1].Y = {-5.0, -3.0, -2.0, -4.0};
        // Redraw builds the chart before the window is shown; the wait then makes sure geometry
        // queries see an exposed window.
        view->Redraw();
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }
    void TearDown() override
    {
        freshPrefs.reset();
        kpl::InstallHooks(nullptr);
    }

    // Declared first, so test::qtApp() runs before any other member is built; the comma expression
    // only gives the bool a value.
    bool app = (test::qtApp(), true);
    test::TempDir home;
    test::TRecordingHooks hooks{home.str()};
    // Held in an optional so TearDown can end the replacement explicitly, before the hooks are
    // removed.
    std::optional<kpl::TGlobalObject<TPreferences>::TReplacement> freshPrefs;
    std::unique_ptr<TGraphView> view;
};

TEST_F(GraphViewTest, AGapSplitsTheLineAndRankOneIsOnTop)
{
    // The gap on Sep 15 splits the first line into Sep 1 to Sep 8 and Sep 22 alone; the second
    // line has no gap and is one piece.
    EXPECT_EQ(view->LinePieces(0), 2);
    EXPECT_EQ(view->LinePieces(1), 1);
    // Rank 1 is drawn above rank 5; labels are positive.
    EXPECT_LT(view->PointPosition(0, 0).y(), view->PointPosition(1, 0).y());
    const QStringList labels = view->YAxisLabels();
    EXPECT_TRUE(labels.contains("1"));
    EXPECT_TRUE(labels.contains("5"));
    // Values are stored negated, but the axis labels must show ranks without a sign.
    for (const QString& l : labels)
        EXPECT_FALSE(l.startsWith('-')) << l.toStdString();
    test::saveScreenshot(view.get(), "graph_rank_gap");
}

TEST_F(GraphViewTest, TitlesLegendAndAxisTextsShowNamesAsTheyStand)
{
    // Qt Charts reads these texts as rich text: names must come out as they stand.
    TGraphModel& g = view->Graph();
    g.MainTitle = "<i>AP</i> & <img src=\"/no/such/zlv-probe.gif\">";
    g.SubTitle = "Texas A&amp;M";
    g.Subsets[0].Label = "<b>LSU</b> & co";
    g.Subsets[1].Label = "<a href=\"x\">Auburn</a>";
    g.PointLabels = {"<i>", "Sep 8", "Sep 15", "Sep 22"};
    g.XAxisLabel = "<s>Week</s>";
    // Wide enough that the chart does not shorten the long title.
    view->resize(1400, 420);
    view->Redraw();
    QApplication::processEvents();
    QStringList shown;
    // Texts are read with toPlainText, so any markup taken as rich text would lose its tags and
    // the names below would not be found.
    for (QGraphicsItem* item : view->scene()->items())
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item))
            shown << text->toPlainText();
    // The legend is drawn by the view as plain text; the chart's texts are scene items.
    view->grab();
    for (const auto& entry : view->LegendEntries())
        shown << entry.Label;
    const std::string all = shown.join('|').toStdString();
    // Each name must appear verbatim somewhere in the joined texts.
    for (const char* name : {"<i>AP</i> & <img src=\"/no/such/zlv-probe.gif\">", "Texas A&amp;M",
                             "<b>LSU</b> & co", "<a href=\"x\">Auburn</a>", "<s>Week</s>"})
        EXPECT_NE(all.find(name), std::string::npos) << name << " in " << all;
    // A label made of a bare tag must still be shown, as one whole text.
    EXPECT_TRUE(shown.contains("<i>")) << all; // the first point's label
    test::saveScreenshot(view.get(), "graph_crafted_names");
}

TEST_F(GraphViewTest, AStylePickedInTheMenuHoldsForTheNextGraph)
{
    // The menu is searched by action text: "Monochrome" inside the "Viewing Style" submenu, and
    // the top-level "Reset Viewing Styles" action.
    auto menu = view->CreatePopupMenu();
    QAction* mono = nullptr;
    QAction* reset = nullptr;
    for (QAction* a : menu->actions()) {
        if (a->menu() && a->text() == "Viewing Style")
            for (QAction* b : a->menu()->actions())
                if (b->text() == "Monochrome")
                    mono = b;
        if (a->text() == "Reset Viewing Styles")
            reset = a;
    }
    ASSERT_NE(mono, nullptr);
    ASSERT_NE(reset, nullptr);
    mono->trigger();
    // Picking a style writes it to the global Prefs, and a new graph set up from Prefs starts in
    // that style.
    EXPECT_EQ(Prefs->ViewingStyle, gMonochrome);
    TGraphView next;
    GraphZLVCustomStuffSetup(next.Graph(), *Prefs);
    EXPECT_EQ(next.Graph().Style.ViewingStyle, gMonochrome);
    // The reset goes back to colour in Prefs and to the default style on this view's own graph.
    reset->trigger();
    EXPECT_EQ(Prefs->ViewingStyle, gColor);
    EXPECT_EQ(view->Graph().Style, TGraphStyle{});
}

TEST_F(GraphViewTest, ZoomingSignalsAndUndoZoom)
{
    int in = 0, out = 0;
    QObject::connect(view.get(), &TGraphView::ZoomedIn, view.get(), [&] { ++in; });
    QObject::connect(view.get(), &TGraphView::ZoomedOut, view.get(), [&] { ++out; });
    view->chart()->zoomIn();
    // After the chart is zoomed in and the plot is clicked, ZoomedIn has fired exactly once and
    // the view reports itself zoomed.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(300, 200));
    EXPECT_EQ(in, 1);
    EXPECT_TRUE(view->IsZoomed());
    // UndoZoom fires ZoomedOut once and clears the zoomed state.
    view->UndoZoom();
    EXPECT_EQ(out, 1);
    EXPECT_FALSE(view->IsZoomed());
}

TEST_F(GraphViewTest, TheEmptyGraphRunsFromZeroToAHundred)
{
    // The empty graph's axis labels run from "0" first to "100" last.
    view->Graph().SetEmptyGraph();
    view->Redraw();
    const QStringList labels = view->YAxisLabels();
    ASSERT_FALSE(labels.isEmpty());
    EXPECT_EQ(labels.front(), "0");
    EXPECT_EQ(labels.back(), "100");
}

// The chart's texts as drawn: each text item and its place in the scene.
std::vector<std::pair<QString, QRectF>> ChartTexts(TGraphView& view)
{
    // Pending events are run and the view is grabbed, so the chart has laid out its texts before
    // their places are read; hidden items are skipped.
    QApplication::processEvents();
    view.grab();
    std::vector<std::pair<QString, QRectF>> texts;
    for (QGraphicsItem* item : view.scene()->items())
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible())
            texts.emplace_back(text->toPlainText(), text->sceneBoundingRect());
    return texts;
}

TEST_F(GraphViewTest, TheEmptyGraphHasItsDateTitleUnderThePlot)
{
    view->Graph().SetEmptyGraph();
    view->Redraw();
    // The plot area is mapped to scene coordinates to compare it with the texts' scene rectangles.
    const QRectF plot = view->chart()->mapRectToScene(view->chart()->plotArea());
    int titles = 0;
    for (const auto& [text, rect] : ChartTexts(*view))
        if (text == "Date") {
            ++titles;
            // The title must start at or below the plot's bottom, with one pixel of slack, and end
            // inside the view; exactly one "Date" text may be shown.
            EXPECT_GE(rect.top(), plot.bottom() - 1) << "title at " << rect.top();
            EXPECT_LE(rect.bottom(), view->height());
        }
    EXPECT_EQ(titles, 1);
    test::saveScreenshot(view.get(), "graph_empty");
}

TEST_F(GraphViewTest, PointLabelsThatDoNotFitAreThinnedNotCut)
{
    TGraphModel& g = view->Graph();
    std::vector<std::string> dates;
    for (int i = 0; i < 20; ++i)
        dates.push_back(kpl::FormatDateTime("mmm d", kpl::EncodeDate(2012, 9, 2) + 7 * i));
    const std::vector<std::string> polls = {"AP", "Coaches", "Harris", "BCS", "ZLV"};
    struct Case
    {
        // A reference: the cases refer to dates and polls, which outlive the loop.
        const std::vector<std::string>& Labels;
        int Width;
        std::size_t AtLeast; // labels drawn
    };
    const Case cases[] = {
        {dates, 420, 5},  // twenty dates in a narrow chart: some of them, whole
        {polls, 330, 5},  // five poll names: upright, all of them
        {polls, 1400, 5}, // side by side
    };
    for (const Case& c : cases) {
        // The model is resized to the case's label count and every value set to rank 3, so each
        // subset has a line across all points.
        g.SetSize(2, static_cast<int>(c.Labels.size()));
        g.PointLabels = c.Labels;
        for (TGraphSubset& s : g.Subsets)
            for (auto& y : s.Y)
                y = -3.0;
        // The resize is processed before Redraw, so the chart plans its labels for the new width.
        view->resize(c.Width, 420);
        QApplication::processEvents();
        view->Redraw();
        std::size_t shown = 0;
        for (const auto& [text, rect] : ChartTexts(*view)) {
            // No text may be shortened, with three dots or the single ellipsis character U+2026;
            // labels that do not fit are left out instead.
            EXPECT_FALSE(text.contains("...") || text.contains(QChar(0x2026)))
                << text.toStdString() << " at " << c.Width;
            // Only whole labels count: a text is counted when it equals one of the case's labels.
            shown +=
                std::find(c.Labels.begin(), c.Labels.end(), text.toStdString()) != c.Labels.end();
        }
        EXPECT_GE(shown, c.AtLeast) << c.Width;
        test::saveScreenshot(view.get(), "graph_labels_" + std::to_string(c.Labels.size()) + "_" +
                                             std::to_string(c.Width));
    }
    // Resized narrower, the chart chooses its labels again.
    view->resize(330, 420);
    QApplication::processEvents();
    QApplication::processEvents();
    for (const auto& [text, rect] : ChartTexts(*view))
        EXPECT_FALSE(text.contains("...") || text.contains(QChar(0x2026))) << text.toStdString();
}

TEST_F(GraphViewTest, TheAPPollOf2012ByRank)
{
    auto season = std::make_unique<TFBSeason>();
    // The global FBS points at the season built here and is put back at the end.
    TFBSeason* previous = FBS;
    FBS = season.get();
    std::string error;
    ASSERT_TRUE(BuildSeasonFromCsv(test::Season2012CsvFolder(), *season, error)) << error;
    TPoll* ap = season->GetPollByType(ptAP);
    ASSERT_NE(ap, nullptr);
    // Ranks 1 to 25 of the AP poll give one subset per team in the newest ranking's top 25.
    GraphPoll(&view->Graph(), ap, 1, 25, nullptr, *Prefs);
    view->resize(1000, 620);
    view->Redraw();
    EXPECT_EQ(view->Graph().Subsets.size(), 25u);
    EXPECT_EQ(view->Graph().PointLabels.front().substr(0, 3), "Aug");
    const QStringList labels = view->YAxisLabels();
    EXPECT_TRUE(labels.contains("1"));
    EXPECT_TRUE(labels.contains("25"));
    test::saveScreenshot(view.get(), "graph_ap_2012");
    FBS = previous;
}

} // namespace

namespace {

TEST_F(GraphViewTest, BarsTakeTheirPointsColoursAndReportClicks)
{
    // SetSize(2, 3) resizes the fixture's graph to two subsets of three points; the first is drawn
    // as bars.
    TGraphModel& g = view->Graph();
    g.DoGraphDefaults();
    g.SetSize(2, 3);
    g.PointLabels = {"A", "B", "C"};
    g.Subsets[0].Label = "Weights";
    g.Subsets[0].Plot = TGraphPlot::gpBar;
    g.Subsets[0].Color = 0x00C6C6;
    g.Subsets[0].Y = {40.0, std::nullopt, 100.0};
    // PointColors overrides the subset's colour for this one point only.
    g.Subsets[0].PointColors[2] = 0xFF0000; // blue in $BBGGRR
    g.Subsets[1].Label = "Team";
    g.Subsets[1].Y = {80.0, 60.0, 20.0};
    view->Redraw();
    // The gap at B leaves the bar subset two pieces.
    EXPECT_EQ(view->LinePieces(0), 2); // one bar per value
    EXPECT_EQ(view->LinePieces(1), 1);
    std::vector<std::pair<int, int>> clicks;
    QObject::connect(view.get(), &TGraphView::PointClicked, view.get(), [&](int s, int p) {
        clicks.push_back({s, p});
    });
    const QImage shot = view->grab().toImage();
    const QPointF top = view->PointPosition(0, 2);
    // A pixel 20 pixels below the top of bar C lies inside it and must be mostly blue: high blue,
    // low red.
    const QColor inside = shot.pixelColor((top + QPointF(0, 20)).toPoint());
    EXPECT_GT(inside.blue(), 180);
    EXPECT_LT(inside.red(), 80);
    // Clicking the same spot reports subset 0, point 2.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, (top + QPointF(0, 20)).toPoint());
    ASSERT_FALSE(clicks.empty());
    EXPECT_EQ(clicks.back(), (std::pair<int, int>{0, 2}));
    test::saveScreenshot(view.get(), "graph_bars");
}

} // namespace

namespace {

TEST_F(GraphViewTest, MaximizeShowsTheGraphInAWindowOfItsOwn)
{
    // Maximize returns a visible, maximised top-level window holding a copy of the view with the
    // same subsets and lines.
    QWidget* window = view->Maximize();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
    auto* copy = window->findChild<TGraphView*>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Graph().Subsets.size(), view->Graph().Subsets.size());
    EXPECT_EQ(copy->LinePieces(0), 2);
    // A style picked there comes back to the graph it was opened from.
    copy->ChooseStyle(TGraphStyle{gMonochrome, false, gNoStyle});
    EXPECT_EQ(view->Graph().Style.ViewingStyle, gMonochrome);
    // Closes the window so it does not outlive the test.
    window->close();
}

} // namespace

namespace {

// Every subset is drawn, and listed in the legend, in the colour it was given, also when an
// earlier subset has the same colour (the records and points charts' bars, the strength of
// schedule's two black opponent lines beside a team without colours).
TEST_F(GraphViewTest, SubsetsKeepTheColoursTheyAreGiven)
{
    TGraphModel& g = view->Graph();
    g.DoGraphDefaults();
    g.SetSize(3, 3);
    g.PointLabels = {"A", "B", "C"};
    // Subsets 0 and 2 share a colour; each subset must still keep the colour it was given.
    const kpl::TColor colours[] = {0x000000, 0x808080, 0x000000};
    for (int k = 0; k < 3; ++k) {
        g.Subsets[k].Label = "Subset " + std::to_string(k);
        g.Subsets[k].Color = colours[k];
        g.Subsets[k].Y = {10.0 * (k + 1), 20.0 * (k + 1), 15.0 * (k + 1)};
    }
    g.Subsets[1].Plot = TGraphPlot::gpBar;
    // The bar's point colour must change neither the subset's colour nor its legend entry.
    g.Subsets[1].PointColors[0] = 0xFF0000; // a bar in its point's own colour
    view->Redraw();
    // A short wait lets pending events run before the grab.
    QTest::qWait(20);
    const QImage shot = view->grab().toImage(); // lays the legend out
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(view->SubsetColor(k), kpl::ToQColor(colours[k])) << "subset " << k;
    const auto legend = view->LegendEntries();
    ASSERT_EQ(legend.size(), 3u);
    EXPECT_EQ(legend[1].Subset, 1);
    EXPECT_EQ(legend[1].Label, "Subset 1");
    // The third line is black where it is drawn.
    const QPoint p = view->PointPosition(2, 1).toPoint();
    // The pixel under subset 2's middle point must be dark: qGray below 60.
    EXPECT_LT(qGray(shot.pixel(p)), 60);
    test::saveScreenshot(view.get(), "graph_given_colours");
}

// A poll without points (every value 0) has an axis from 0 up, and a poll without rankings
// on an axis of its own leaves that axis out.
TEST_F(GraphViewTest, AnAxisWithoutValuesIsLeftOutAndZeroPointsStayAboveZero)
{
    TGraphModel& g = view->Graph();
    g.DoGraphDefaults();
    g.SetSize(2, 4);
    g.Axes.assign(2, TGraphAxis{});
    g.Subsets[0].Y = {0.0, 0.0, 0.0, 0.0};
    g.Subsets[1].Axis = 1; // no values
    view->Redraw();
    QApplication::processEvents();
    // There is one vertical axis per model axis: the first is shown, and the second is hidden
    // because no subset on it has a value.
    const auto axes = view->chart()->axes(Qt::Vertical);
    ASSERT_EQ(axes.size(), 2);
    EXPECT_TRUE(axes[0]->isVisible());
    EXPECT_FALSE(axes[1]->isVisible());
    // All-zero values keep the axis at 0 and above, so no label has a minus sign.
    for (const QString& label : view->YAxisLabels())
        EXPECT_FALSE(label.startsWith('-')) << label.toStdString();
}

TEST_F(GraphViewTest, ALegendEntryReportsItsClick)
{
    std::vector<int> clicked;
    QObject::connect(view.get(), &TGraphView::LegendClicked, view.get(),
                     [&](int subset) { clicked.push_back(subset); });
    QTest::qWait(20);
    (void)view->grab(); // lays the legend out
    const auto legend = view->LegendEntries();
    ASSERT_EQ(legend.size(), 2u);
    EXPECT_EQ(legend[0].Label, "Alabama");
    EXPECT_EQ(legend[1].Label, "Oregon");
    // Beside the plot on the right, the second below the first.
    EXPECT_GT(legend[0].Rect.left(), view->PointPosition(0, 3).x());
    EXPECT_GT(legend[1].Rect.top(), legend[0].Rect.top());
    // A click on the second entry reports subset 1 once and does not zoom the chart.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, legend[1].Rect.center());
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked.front(), 1);
    EXPECT_FALSE(view->IsZoomed());
}

} // namespace
