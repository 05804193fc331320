// Redraws a shown chart view with many team lines, as the Polls page does with "Teams to graph:
// All" when the tracked team changes: the redraw, then the layout and the paint (offscreen).

#include "shell/views/GraphView.h"
#include "support/QtTestSupport.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <string>

namespace {

using namespace zlv;

// `subsets` team lines over `points` weeks of ranks as a poll has them: each team drifts a few
// places a week, and now and then drops out of the poll for a week (a gap).
void FillRanks(TGraphModel& g, int subsets, int points)
{
    g.DoGraphDefaults();
    g.MainTitle = "AP";
    g.YAxis().Label = "Rank";
    g.SetScale(true, true);
    g.SetSize(subsets, points);
    g.PointLabels.clear();
    for (int p = 0; p < points; ++p)
        g.PointLabels.push_back("Week " + std::to_string(p + 1));
    for (int s = 0; s < subsets; ++s) {
        TGraphSubset& sub = g.Subsets[static_cast<std::size_t>(s)];
        sub.Label = "Team " + std::to_string(s + 1);
        sub.Color = static_cast<kpl::TColor>((s * 0x3A5F1B) & 0xFFFFFF);
        sub.LineType = s == 0 ? 5 : 0;
        const int drift = s % 7 - 3;
        for (int p = 0; p < points; ++p) {
            auto& y = sub.Y[static_cast<std::size_t>(p)];
            if ((s + p) % 11 == 5)
                y.reset();
            else
                y = -static_cast<double>(std::clamp(s + 1 + drift * p / 2, 1, subsets));
        }
    }
}

void Redraw(benchmark::State& state, int subsets)
{
    test::qtApp();
    TGraphView view;
    view.resize(900, 600);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view)) {
        state.SkipWithError("the chart view was not shown");
        return;
    }
    FillRanks(view.Graph(), subsets, 20);
    view.Redraw();
    QApplication::processEvents();
    int focus = 0;
    for (auto _ : state) {
        // Another tracked team: its line becomes the thick one.
        auto& lines = view.Graph().Subsets;
        lines[static_cast<std::size_t>(focus)].LineType = 0;
        focus = (focus + 1) % subsets;
        lines[static_cast<std::size_t>(focus)].LineType = 5;
        view.Redraw();
        // The layout and the paint run from the event loop.
        QApplication::processEvents();
    }
}

void BM_GraphRedraw300Series(benchmark::State& state)
{
    Redraw(state, 300);
}
BENCHMARK(BM_GraphRedraw300Series)->Unit(benchmark::kMillisecond);

void BM_GraphRedraw25Series(benchmark::State& state)
{
    Redraw(state, 25);
}
BENCHMARK(BM_GraphRedraw25Series)->Unit(benchmark::kMillisecond);

} // namespace
