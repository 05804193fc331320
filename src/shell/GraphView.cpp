/*
 * TGraphView is a chart view that builds a whole new QChart from its graph description, FGraph, on
 * each Redraw and swaps it in for the old one. Redraw works out the x and y ranges and builds one
 * category-labelled y axis per described axis, plus an x axis of categories, dates or plain
 * values. It then adds bars as area rectangles, lines split at gaps, optional symbol markers and
 * horizontal annotation lines. Along the way it records each subset's series in FSeries and each
 * bar's value rectangle in FBars, which the mouse handlers, PointPosition, LinePieces and
 * drawForeground read afterwards. Style changes from the popup menu go through ChooseStyle or
 * ResetViewingStyles, which save preferences when Prefs is set, redraw and raise OnStyleChanged.
 * OnPointClick, OnLegendClick, OnZoomIn and OnZoomOut report bar clicks, legend clicks and zoom
 * changes.
 */
#include "shell/GraphView.h"

#include "kpl/core/kplDate.h"
#include "kpl/ui/kplGraphics.h"
#include "season/Preferences.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QScatterSeries>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace zlv {

namespace {

QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

// Qt Charts draws titles, axis texts and legend entries as rich text: a name is escaped.
QString Rich(const std::string& s)
{
    return Q(s).toHtmlEscaped();
}

QColor C(kpl::TColor c)
{
    return kpl::ToQColor(c);
}

// The quick styles: none, then light, medium and dark with four frames each.
QChart::ChartTheme ThemeOf(int quickStyle)
{
    // Thirteen entries: index 0 is for no style and 1 to 12 follow the order of QuickStyleNames.
    // Values outside the table are clamped to its first or last entry, so a QuickStyle of 20 gets
    // the last theme.
    static const QChart::ChartTheme themes[] = {
        QChart::ChartThemeLight,        QChart::ChartThemeLight, QChart::ChartThemeBlueNcs,
        QChart::ChartThemeBlueIcy,      QChart::ChartThemeQt,    QChart::ChartThemeBrownSand,
        QChart::ChartThemeBlueCerulean, QChart::ChartThemeQt,    QChart::ChartThemeHighContrast,
        QChart::ChartThemeDark,         QChart::ChartThemeDark,  QChart::ChartThemeBlueCerulean,
        QChart::ChartThemeDark};
    const int n = static_cast<int>(std::size(themes));
    return themes[std::clamp(quickStyle, 0, n - 1)];
}

// Indexed by the QuickStyle value: the Quick Style menu lists these in order, and entry i sets
// QuickStyle to i.
const char* const QuickStyleNames[] = {
    "None",         "Light Inset",   "Light Shadow",  "Light Line",       "Light No Border",
    "Medium Inset", "Medium Shadow", "Medium Line",   "Medium No Border", "Dark Inset",
    "Dark Shadow",  "Dark Line",     "Dark No Border"};

// Grey levels for the monochrome styles.
QColor MonoColor(int subset)
{
    // Subsets beyond eight repeat the grey of the subset eight places earlier, e.g. subset 9 gets
    // the same level as subset 1.
    static const int levels[] = {0, 96, 48, 144, 24, 120, 72, 168};
    const int g = levels[subset % 8];
    return QColor(g, g, g);
}

Qt::PenStyle PenOf(int lineType, int subset, bool mono)
{
    // Line type 2 is dotted in every viewing style. Otherwise only monochrome varies the dash,
    // cycling through four patterns by subset, so subset 5 is dashed like subset 1.
    if (lineType == 2)
        return Qt::DotLine;
    if (mono) {
        static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine,
                                              Qt::DashDotLine};
        return styles[subset % 4];
    }
    return Qt::SolidLine;
}

// Colours for lines that would repeat an earlier line's colour (teams without colours of
// their own, or two teams of one colour), so that every line can be told apart.
const kpl::TColor SpareColors[] = {
    0x0000C0, 0xC00000, 0x008000, 0x0080FF, 0x800080, 0x808000, 0x004080, 0xFF00FF, 0x00C0C0,
    0x404040, 0x8080FF, 0xFF8080, 0x00FF80, 0x0040C0, 0xC08000, 0x400080, 0x80C000, 0x2020A0,
    0xA02020, 0x20A020, 0x606000, 0x006060, 0x600060, 0x0060C0, 0x909090};

// The colour each subset is drawn in: its own, unless an earlier subset has it already.
std::vector<kpl::TColor> DistinctColors(const std::vector<TGraphSubset>& subsets)
{
    // out[k] is the colour for Subsets[k]. A repeated colour is swapped for the next spare not yet
    // used. The spare index keeps advancing across subsets, so a later repeat starts where the
    // last search stopped. If a full round finds no unused spare, the subset keeps its repeated
    // colour.
    std::vector<kpl::TColor> out;
    std::size_t spare = 0;
    for (const TGraphSubset& s : subsets) {
        kpl::TColor c = s.Color;
        if (std::find(out.begin(), out.end(), c) != out.end()) {
            for (std::size_t tries = 0; tries < std::size(SpareColors); ++tries) {
                const kpl::TColor candidate = SpareColors[spare++ % std::size(SpareColors)];
                if (std::find(out.begin(), out.end(), candidate) == out.end()) {
                    c = candidate;
                    break;
                }
            }
        }
        out.push_back(c);
    }
    return out;
}

} // namespace

// Builds a first chart from an empty graph so the view never starts blank; Redraw then sets the
// rubber band again from AllowZooming.
TGraphView::TGraphView(QWidget* parent) : QChartView(parent)
{
    setRenderHint(QPainter::Antialiasing);
    setRubberBand(QChartView::RectangleRubberBand);
    FGraph.SetEmptyGraph();
    Redraw();
}

TGraphView::~TGraphView() = default;

// Explicit x values are used only when the graph has no point labels. Otherwise, or when the
// point's x is absent, the point sits at its 1-based index, e.g. point 0 at x = 1, which matches
// the category ticks placed at i + 1.
double TGraphView::XOf(const TGraphSubset& subset, int point) const
{
    const auto i = static_cast<std::size_t>(point);
    if (FGraph.PointLabels.empty() && i < subset.X.size() && subset.X[i])
        return *subset.X[i];
    return point + 1;
}

void TGraphView::Redraw()
{
    // A fresh chart is built each time and swapped in at the end, so nothing of the previous
    // chart's series or axes carries over.
    auto* chart = new QChart();
    chart->setTheme(ThemeOf(FGraph.Style.QuickStyle));
    QString title = Rich(FGraph.MainTitle);
    if (!FGraph.SubTitle.empty())
        title += "<br><small>" + Rich(FGraph.SubTitle) + "</small>";
    chart->setTitle(title);
    chart->legend()->setAlignment(FGraph.LegendRight ? Qt::AlignRight : Qt::AlignLeft);
    chart->legend()->setVisible(!FGraph.Subsets.empty());
    // FSeries[k] will hold every series drawn for subset k (bar rectangles or line pieces); FBars
    // is cleared so its hit rectangles describe only the new chart.
    FSeries.assign(FGraph.Subsets.size(), {});
    FBars.clear();

    const bool mono = FGraph.Style.ViewingStyle != gColor;
    const std::vector<kpl::TColor> colours = DistinctColors(FGraph.Subsets);
    QFont small = font();
    // Legend and category labels use a smaller font: 80% with more than 15 subsets, else 90%, and
    // never under 6 points; e.g. 10 pt becomes 9 pt for three subsets.
    small.setPointSizeF(
        std::max(6.0, small.pointSizeF() * (FGraph.Subsets.size() > 15 ? 0.8 : 0.9)));
    chart->legend()->setFont(small);
    const bool symbols = FGraph.Style.ViewingStyle == gMonoWithSymbols;
    // Category mode is used when the graph has point labels, and also for a graph with no subsets,
    // so an empty chart still gets its axes.
    const bool categories = !FGraph.PointLabels.empty() || FGraph.Subsets.empty();
    const int points = FGraph.PointCount();

    // The x range.
    double xLo = 0.5, xHi = std::max(1, points) + 0.5;
    // Categories keep the range set above, half a unit either side of points 1..n (4 points give
    // 0.5 to 4.5, none give 0.5 to 1.5). Otherwise the range spans the x of every present value.
    if (!categories) {
        xLo = std::numeric_limits<double>::max();
        xHi = std::numeric_limits<double>::lowest();
        for (const TGraphSubset& s : FGraph.Subsets)
            for (std::size_t i = 0; i < s.Y.size(); ++i)
                if (s.Y[i]) {
                    xLo = std::min(xLo, XOf(s, static_cast<int>(i)));
                    xHi = std::max(xHi, XOf(s, static_cast<int>(i)));
                }
        // With no present value lo is still above hi, so fall back to 0..1 before padding.
        if (xLo > xHi) {
            xLo = 0;
            xHi = 1;
        }
        // The padding is 3% of the span but at least half a unit, e.g. x from 0 to 100 becomes -3
        // to 103. XMin and XMax, when set, replace the padded ends.
        const double pad = std::max(0.5, (xHi - xLo) * 0.03);
        xLo -= pad;
        xHi += pad;
        if (FGraph.XMin)
            xLo = *FGraph.XMin;
        if (FGraph.XMax)
            xHi = *FGraph.XMax;
    }

    // One y axis per described axis.
    std::vector<QAbstractAxis*> yAxes;
    // Values go to the axis named by subset.Axis, with a negative index counted as axis 0; a
    // subset whose index has no axis adds to no range here.
    for (std::size_t a = 0; a < FGraph.Axes.size(); ++a) {
        const TGraphAxis& axis = FGraph.Axes[a];
        double lo = std::numeric_limits<double>::max(), hi = std::numeric_limits<double>::lowest();
        for (const TGraphSubset& s : FGraph.Subsets)
            if (static_cast<std::size_t>(std::max(0, s.Axis)) == a)
                for (const auto& v : s.Y)
                    if (v) {
                        lo = std::min(lo, *v);
                        hi = std::max(hi, *v);
                    }
        // Bars stand on 0.
        for (const TGraphSubset& s : FGraph.Subsets)
            if (s.Plot == TGraphPlot::gpBar && static_cast<std::size_t>(std::max(0, s.Axis)) == a &&
                lo <= hi) {
                // Zero joins the range only if the axis already has values (lo <= hi), so an axis
                // with nothing still falls to the 0..100 default below.
                lo = std::min(lo, 0.0);
                hi = std::max(hi, 0.0);
            }
        for (const TGraphAnnotation& an : FGraph.Annotations)
            if (an.Kind == TGraphAnnotation::TKind::HorizontalLine && a == 0) {
                lo = std::min(lo, an.Y);
                hi = std::max(hi, an.Y);
            }
        if (lo > hi) {
            lo = 0;
            hi = 100;
        } else if (axis.Tick >= 1 && axis.Inverted) {
            lo -= 0.5; // ranks: half a rank of room around the best and the worst
            // The top is capped at -0.5, e.g. values -1 to -20 give the range -20.5 to -0.5.
            hi = std::min(hi + 0.5, -0.5);
        } else if (hi - lo < 1e-9) {
            // Every value the same (a poll without points): a readable range round it.
            const double pad = std::max(1.0, std::abs(hi) * 0.1);
            lo -= pad;
            hi += pad;
        } else {
            // 5% of the span, but at least 2% of the top value plus a tiny amount so the pad is
            // never zero; e.g. 0..200 gives -10..210.
            const double pad = std::max((hi - lo) * 0.05, std::abs(hi) * 0.02 + 1e-9);
            lo -= pad;
            hi += pad;
        }
        // An explicit Min or Max in the axis description replaces the computed end.
        if (axis.Min)
            lo = *axis.Min;
        if (axis.Max)
            hi = *axis.Max;
        // A category axis with its labels on their values lets AxisLabels pick both the tick
        // positions and their texts from the range, tick, inversion and format. Axis 0 goes on the
        // left and every other axis on the right.
        auto* y = new QCategoryAxis();
        y->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        y->setRange(lo, hi);
        for (const auto& [v, text] : AxisLabels(lo, hi, axis.Tick, axis.Inverted, axis.Format))
            y->append(Rich(text), v);
        y->setTitleText(Rich(axis.Label));
        y->setGridLineVisible(FGraph.ShowGrid);
        chart->addAxis(y, a == 0 ? Qt::AlignLeft : Qt::AlignRight);
        yAxes.push_back(y);
    }

    QAbstractAxis* xAxis = nullptr;
    if (categories) {
        auto* x = new QCategoryAxis();
        x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        x->setRange(xLo, xHi);
        // Label i sits at i + 1, matching XOf's 1-based positions; more than 8 labels are turned
        // upright.
        for (int i = 0; i < points; ++i)
            x->append(Rich(FGraph.PointLabels[static_cast<std::size_t>(i)]), i + 1);
        x->setLabelsFont(small);
        x->setLabelsAngle(points > 8 ? -90 : 0);
        xAxis = x;
    } else if (FGraph.DateX) {
        auto* dx = new QCategoryAxis();
        dx->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        dx->setRange(xLo, xHi);
        // About ten date ticks across the range, at least one unit apart, starting at the first
        // whole value; e.g. a 45-unit range gives a step of 5.
        const double step = std::max(1.0, std::ceil((xHi - xLo) / 10));
        for (double d = std::ceil(xLo); d <= xHi; d += step)
            dx->append(Q(kpl::FormatDateTime("mmm d", d)), d);
        // Many dates stand upright, so that a narrow chart does not cut them.
        dx->setLabelsAngle(dx->count() > 6 ? -90 : 0);
        xAxis = dx;
    } else {
        // A plain numeric x axis for explicit x values that are not dates.
        auto* x = new QValueAxis();
        x->setRange(xLo, xHi);
        xAxis = x;
    }
    xAxis->setTitleText(Rich(FGraph.XAxisLabel));
    xAxis->setGridLineVisible(FGraph.ShowGrid);
    chart->addAxis(xAxis, Qt::AlignBottom);

    // Bars: one filled rectangle per value, so that each can take its point's own colour; the
    // bar subsets stand side by side around their point's x.
    std::vector<std::size_t> barSubsets;
    // b, a subset's position in this list, decides where in its group each of its bars stands.
    for (std::size_t k = 0; k < FGraph.Subsets.size(); ++k)
        if (FGraph.Subsets[k].Plot == TGraphPlot::gpBar)
            barSubsets.push_back(k);
    if (!barSubsets.empty()) {
        // The narrowest distance between two x values carries one group of bars.
        std::vector<double> xs;
        // Every bar x counts toward the narrowest gap, including x values of missing points. Equal
        // x values are skipped, and if no two differ the gap is 1.
        for (std::size_t k : barSubsets)
            for (std::size_t i = 0; i < FGraph.Subsets[k].Y.size(); ++i)
                xs.push_back(XOf(FGraph.Subsets[k], static_cast<int>(i)));
        std::sort(xs.begin(), xs.end());
        double gap = 0;
        for (std::size_t i = 1; i < xs.size(); ++i)
            if (const double d = xs[i] - xs[i - 1]; d > 1e-9 && (gap == 0 || d < gap))
                gap = d;
        if (gap == 0)
            gap = 1;
        // A group fills 70% of that gap, and its bars share it equally. E.g. with gap 1 and two
        // bar subsets, the group is 0.7 wide and each bar 0.35. The second bar subset (b = 1) at x
        // = 3 then spans 3.0 to 3.35, and the first spans 2.65 to 3.0.
        const double groupWidth = gap * 0.7;
        const double barWidth = groupWidth / static_cast<double>(barSubsets.size());
        for (std::size_t b = 0; b < barSubsets.size(); ++b) {
            const std::size_t k = barSubsets[b];
            const TGraphSubset& s = FGraph.Subsets[k];
            // The subset's axis index is clamped into the axes built above.
            QAbstractAxis* y = yAxes[static_cast<std::size_t>(
                std::clamp(s.Axis, 0, static_cast<int>(yAxes.size()) - 1))];
            // The base is 0 held inside the axis range, so on an axis of 10..50 bars rise from 10.
            const double base = std::clamp(0.0, qobject_cast<QCategoryAxis*>(y)->min(),
                                           qobject_cast<QCategoryAxis*>(y)->max());
            bool legendShown = false;
            for (std::size_t i = 0; i < s.Y.size(); ++i) {
                if (!s.Y[i])
                    continue;
                const double left = XOf(s, static_cast<int>(i)) - groupWidth / 2 +
                                    barWidth * static_cast<double>(b);
                // Each bar is an area between a top line at the value and a bottom line at the
                // base, one series per present value.
                auto* upper = new QLineSeries();
                upper->append(left, *s.Y[i]);
                upper->append(left + barWidth, *s.Y[i]);
                auto* lower = new QLineSeries();
                lower->append(left, base);
                lower->append(left + barWidth, base);
                auto* bar = new QAreaSeries(upper, lower);
                bar->setName(Rich(s.Label));
                const kpl::TColor own =
                    i < s.PointColors.size() && s.PointColors[i] ? *s.PointColors[i] : colours[k];
                const QColor fill = mono ? MonoColor(static_cast<int>(k)) : C(own);
                // Gradient mode shades the bar from a lighter tone at the top to its colour at the
                // bottom.
                if (FGraph.Style.BitmapGradientMode) {
                    QLinearGradient g(0, 0, 0, 1);
                    g.setCoordinateMode(QGradient::ObjectBoundingMode);
                    g.setColorAt(0, fill.lighter(140));
                    g.setColorAt(1, fill);
                    bar->setBrush(g);
                } else {
                    bar->setBrush(fill);
                }
                bar->setPen(QPen(fill.darker(150), 1));
                chart->addSeries(bar);
                bar->attachAxis(xAxis);
                bar->attachAxis(y);
                // Only a subset's first bar keeps a legend entry. It is painted in the subset
                // colour rather than any point colour, and its click forwards the subset index to
                // OnLegendClick.
                const auto markers = chart->legend()->markers(bar);
                for (QLegendMarker* m : markers) {
                    m->setVisible(!legendShown);
                    if (!legendShown) {
                        m->setBrush(C(colours[k]));
                        const int subset = static_cast<int>(k);
                        connect(m, &QLegendMarker::clicked, this, [this, subset]() {
                            if (OnLegendClick)
                                OnLegendClick(subset);
                        });
                    }
                }
                legendShown = true;
                // The hit rectangle, in axis values, runs between the base and the value whichever
                // is higher, so bars below the base can be clicked too.
                FBars.push_back({static_cast<int>(k), static_cast<int>(i),
                                 QRectF(QPointF(left, std::min(base, *s.Y[i])),
                                        QPointF(left + barWidth, std::max(base, *s.Y[i]))),
                                 bar});
                FSeries[k].push_back(bar);
            }
        }
    }

    // Lines: one piece per run of values without a gap.
    for (std::size_t k = 0; k < FGraph.Subsets.size(); ++k) {
        // Each non-bar subset becomes one or more line series.
        const TGraphSubset& s = FGraph.Subsets[k];
        if (s.Plot == TGraphPlot::gpBar)
            continue;
        const QColor colour = mono ? MonoColor(static_cast<int>(k)) : C(colours[k]);
        QPen pen(colour);
        // Line type 5 is drawn 4 pixels wide; all others are 2.
        pen.setWidth(s.LineType == 5 ? 4 : 2);
        pen.setStyle(PenOf(s.LineType, static_cast<int>(k), mono));
        QAbstractAxis* y = yAxes[static_cast<std::size_t>(
            std::clamp(s.Axis, 0, static_cast<int>(yAxes.size()) - 1))];
        // With several axes, each axis takes the colour of a subset drawn on it; if several share
        // an axis, the last one's colour stays.
        if (yAxes.size() > 1) {
            // Several axes: each in the colour of its line.
            y->setLabelsColor(colour);
            y->setLinePenColor(colour);
        }
        bool legendShown = false;
        QLineSeries* piece = nullptr;
        // finish adds the current piece to the chart before attaching the axes, as Qt Charts
        // requires. Only a subset's first piece shows a legend entry and forwards clicks. A points
        // plot keeps the markers visible and hides the line with NoPen.
        auto finish = [&]() {
            if (!piece)
                return;
            chart->addSeries(piece);
            piece->attachAxis(xAxis);
            piece->attachAxis(y);
            piece->setPen(pen);
            piece->setPointsVisible(FGraph.MarkDataPoints || s.Plot == TGraphPlot::gpPoints);
            if (s.Plot == TGraphPlot::gpPoints) {
                QPen none = pen;
                none.setStyle(Qt::NoPen);
                piece->setPen(none);
            }
            const auto markers = chart->legend()->markers(piece);
            for (QLegendMarker* m : markers)
                m->setVisible(!legendShown);
            if (!legendShown) {
                const int subset = static_cast<int>(k);
                for (QLegendMarker* m : markers)
                    connect(m, &QLegendMarker::clicked, this, [this, subset]() {
                        if (OnLegendClick)
                            OnLegendClick(subset);
                    });
            }
            legendShown = true;
            FSeries[k].push_back(piece);
            piece = nullptr;
        };
        // A missing value ends the current piece: values at points 0, 1 and 3 with point 2 missing
        // give two pieces, x 1 to 2 and x 4.
        for (std::size_t i = 0; i < s.Y.size(); ++i) {
            if (!s.Y[i]) {
                finish();
                continue;
            }
            if (!piece) {
                piece = new QLineSeries();
                piece->setName(Rich(s.Label));
            }
            piece->append(XOf(s, static_cast<int>(i)), *s.Y[i]);
        }
        finish();
        // Monochrome with symbols adds a scatter of every present value, circles for even subsets
        // and squares for odd ones, with no legend entry of its own.
        if (symbols) {
            auto* marks = new QScatterSeries();
            marks->setMarkerShape(k % 2 ? QScatterSeries::MarkerShapeRectangle
                                        : QScatterSeries::MarkerShapeCircle);
            marks->setMarkerSize(7);
            marks->setColor(colour);
            for (std::size_t i = 0; i < s.Y.size(); ++i)
                if (s.Y[i])
                    marks->append(XOf(s, static_cast<int>(i)), *s.Y[i]);
            chart->addSeries(marks);
            marks->attachAxis(xAxis);
            marks->attachAxis(y);
            for (QLegendMarker* m : chart->legend()->markers(marks))
                m->setVisible(false);
        }
        if (!legendShown) {
            // A subset without any value still has its legend entry.
            auto* empty = new QLineSeries();
            empty->setName(Rich(s.Label));
            empty->setPen(pen);
            chart->addSeries(empty);
            empty->attachAxis(xAxis);
            empty->attachAxis(y);
        }
    }

    // Horizontal line annotations across the plot.
    for (const TGraphAnnotation& an : FGraph.Annotations) {
        // These lines span the computed x range and use the first y axis, whose range already
        // includes their Y.
        if (an.Kind != TGraphAnnotation::TKind::HorizontalLine)
            continue;
        auto* line = new QLineSeries();
        line->append(xLo, an.Y);
        line->append(xHi, an.Y);
        line->setPen(QPen(C(an.Color), 1));
        chart->addSeries(line);
        line->attachAxis(xAxis);
        line->attachAxis(yAxes.front());
        for (QLegendMarker* m : chart->legend()->markers(line))
            m->setVisible(false);
    }

    // Styling runs on the finished chart, so it can override the theme's backgrounds.
    ApplyStyle(chart);
    QChart* old = this->chart();
    setChart(chart);
    // The view lets go of the chart it showed; it is ours to end.
    if (old && old != chart)
        std::unique_ptr<QChart>{old}.reset();
    // The new chart starts unzoomed; FWasZoomed is reset without raising OnZoomOut.
    FWasZoomed = false;
    setRubberBand(FGraph.AllowZooming ? QChartView::RectangleRubberBand : QChartView::NoRubberBand);
}

// With no quick style, the graph's own desk and plot colours are used. A quick style instead picks
// a frame from its index, cycling inset, shadow, line and no border; e.g. style 6 gives (6 - 1) %
// 4 = 1, a shadow, matching "Medium Shadow".
void TGraphView::ApplyStyle(QChart* chart)
{
    if (FGraph.Style.QuickStyle == gNoStyle) {
        chart->setBackgroundBrush(C(FGraph.DeskColor));
        chart->setPlotAreaBackgroundVisible(true);
        chart->setPlotAreaBackgroundBrush(C(FGraph.GraphBackColor));
    } else {
        // The frames of the quick styles: inset, shadow, line, no border.
        const int frame = (FGraph.Style.QuickStyle - 1) % 4;
        chart->setDropShadowEnabled(frame == 1);
        chart->setBackgroundPen(frame == 3 ? QPen(Qt::NoPen) : QPen(Qt::gray, frame == 2 ? 2 : 1));
        chart->setBackgroundRoundness(frame == 0 ? 6 : 0);
    }
    if (FGraph.Style.BitmapGradientMode) {
        // The gradient goes from a lighter top to a darker bottom of a base colour; with a quick
        // style the base comes from the theme's plot brush.
        const QColor base = FGraph.Style.QuickStyle == gNoStyle
                                ? C(FGraph.GraphBackColor)
                                : chart->plotAreaBackgroundBrush().color();
        QLinearGradient g(0, 0, 0, 1);
        g.setCoordinateMode(QGradient::ObjectBoundingMode);
        g.setColorAt(0, base.lighter(115));
        g.setColorAt(1, base.darker(125));
        chart->setPlotAreaBackgroundVisible(true);
        chart->setPlotAreaBackgroundBrush(g);
    }
}

bool TGraphView::IsZoomed() const
{
    return chart() && chart()->isZoomed();
}

void TGraphView::UndoZoom()
{
    // ZoomChanged afterwards raises OnZoomOut if the view counted as zoomed before.
    if (chart())
        chart()->zoomReset();
    ZoomChanged();
}

void TGraphView::ZoomChanged()
{
    // Callbacks fire only when the state differs from FWasZoomed, so repeated calls while zoomed
    // report one zoom in.
    const bool zoomed = IsZoomed();
    if (zoomed == FWasZoomed)
        return;
    FWasZoomed = zoomed;
    if (zoomed && OnZoomIn)
        OnZoomIn();
    if (!zoomed && OnZoomOut)
        OnZoomOut();
}

QWidget* TGraphView::Maximize()
{
    // The dialog is parented to the top window and deletes itself on close; it shows a separate
    // view over a copy of this graph.
    auto* frame = new QDialog(window());
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->setWindowTitle(Q(FGraph.MainTitle));
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    TGraphView* copy = new TGraphView(frame);
    copy->Graph() = FGraph;
    copy->Redraw();
    // The window lives on with the main window; the graph it copies may be gone by then.
    const QPointer<TGraphView> self(this);
    // A style picked in the maximized view is carried back here and redrawn; once this view is
    // destroyed, the QPointer turns this into a no-op.
    copy->OnStyleChanged = [self, copy]() {
        if (!self)
            return;
        self->FGraph.Style = copy->Graph().Style;
        self->Redraw();
        if (self->OnStyleChanged)
            self->OnStyleChanged();
    };
    layout->addWidget(copy);
    frame->showMaximized();
    return frame;
}

std::unique_ptr<QMenu> TGraphView::CreatePopupMenu()
{
    // The caller owns the returned menu. Each style entry copies the current style, changes one
    // field and hands it to ChooseStyle, and the checkmarks show the style as it was when the menu
    // was built.
    auto menu = std::make_unique<QMenu>();
    QMenu* viewing = menu->addMenu("Viewing Style");
    const char* const viewingNames[] = {"Color", "Monochrome", "Monochrome + Symbols"};
    // The menu index i is stored directly as the ViewingStyle value.
    for (int i = 0; i < 3; ++i) {
        QAction* a = viewing->addAction(viewingNames[i]);
        a->setCheckable(true);
        a->setChecked(FGraph.Style.ViewingStyle == i);
        connect(a, &QAction::triggered, this, [this, i]() {
            TGraphStyle s = FGraph.Style;
            s.ViewingStyle = i;
            ChooseStyle(s);
        });
    }
    QAction* gradient = menu->addAction("Gradient Background");
    gradient->setCheckable(true);
    gradient->setChecked(FGraph.Style.BitmapGradientMode);
    connect(gradient, &QAction::triggered, this, [this](bool on) {
        TGraphStyle s = FGraph.Style;
        s.BitmapGradientMode = on;
        ChooseStyle(s);
    });
    QMenu* quick = menu->addMenu("Quick Style");
    for (int i = 0; i < static_cast<int>(std::size(QuickStyleNames)); ++i) {
        QAction* a = quick->addAction(QuickStyleNames[i]);
        a->setCheckable(true);
        a->setChecked(FGraph.Style.QuickStyle == i);
        connect(a, &QAction::triggered, this, [this, i]() {
            TGraphStyle s = FGraph.Style;
            s.QuickStyle = i;
            ChooseStyle(s);
        });
    }
    menu->addSeparator();
    QAction* undo = menu->addAction("Undo Zoom");
    // Undo Zoom is enabled only while the chart is zoomed.
    undo->setEnabled(IsZoomed());
    connect(undo, &QAction::triggered, this, [this]() { UndoZoom(); });
    connect(menu->addAction("Maximize"), &QAction::triggered, this, [this]() { Maximize(); });
    menu->addSeparator();
    connect(menu->addAction("Reset Viewing Styles"), &QAction::triggered, this,
            [this]() { ResetViewingStyles(); });
    return menu;
}

void TGraphView::ChooseStyle(const TGraphStyle& style)
{
    FGraph.Style = style;
    // With Prefs, the style is written into the preferences and saved before the redraw; without
    // Prefs, the change stays in this graph only.
    if (Prefs) {
        SaveGraphPrefs(FGraph, *Prefs);
        Prefs->SavePreferences();
    }
    Redraw();
    if (OnStyleChanged)
        OnStyleChanged();
}

void TGraphView::ResetViewingStyles()
{
    // With Prefs, the graph and preferences go to GraphCustomMenuEventFired and are then saved;
    // without Prefs, the style returns to a default TGraphStyle.
    if (Prefs) {
        GraphCustomMenuEventFired(FGraph, *Prefs);
        Prefs->SavePreferences();
    } else {
        FGraph.Style = TGraphStyle{};
    }
    Redraw();
    if (OnStyleChanged)
        OnStyleChanged();
}

QPointF TGraphView::PointPosition(int subset, int point) const
{
    if (subset < 0 || subset >= static_cast<int>(FSeries.size()))
        return {};
    const auto v = FGraph.Value(subset, point);
    if (!v || FSeries[static_cast<std::size_t>(subset)].empty())
        return {};
    // The value is mapped through the subset's first series, so it uses that series' axes, then
    // goes from chart to scene to view coordinates. A bad subset, a missing value or a subset with
    // no series give a null point.
    const QPointF pos = chart()->mapToPosition(
        QPointF(XOf(FGraph.Subsets[static_cast<std::size_t>(subset)], point), *v),
        FSeries[static_cast<std::size_t>(subset)].front());
    return mapFromScene(chart()->mapToScene(pos));
}

QStringList TGraphView::YAxisLabels() const
{
    // Returns the labels of the first vertical axis as placed by AxisLabels; the list is empty
    // when there is no such axis or it is not a category axis.
    const auto axes = chart()->axes(Qt::Vertical);
    if (axes.isEmpty())
        return {};
    if (auto* y = qobject_cast<QCategoryAxis*>(axes.front()))
        return y->categoriesLabels();
    return {};
}

int TGraphView::LinePieces(int subset) const
{
    if (subset < 0 || subset >= static_cast<int>(FSeries.size()))
        return 0;
    // One entry per run of values for lines and one per present value for bars.
    return static_cast<int>(FSeries[static_cast<std::size_t>(subset)].size());
}

void TGraphView::mousePressEvent(QMouseEvent* event)
{
    // The right button opens the menu; it does not zoom out as the chart view would.
    if (event->button() == Qt::RightButton) {
        // FRightDown pairs this press with its release, so mouseReleaseEvent swallows that too;
        // the menu itself comes from contextMenuEvent.
        FRightDown = true;
        event->accept();
        return;
    }
    if (event->button() == Qt::LeftButton && chart()) {
        const QPointF scenePos = mapToScene(event->position().toPoint());
        // A bar is a hot spot.
        for (const TBarHit& bar : FBars) {
            // Each bar is tested in its own series' value space, so bars on different y axes map
            // correctly; the first bar that holds the click wins.
            const QPointF v = chart()->mapToValue(chart()->mapFromScene(scenePos), bar.Series);
            if (bar.Values.contains(v)) {
                event->accept();
                if (OnPointClick)
                    OnPointClick(bar.Subset, bar.Point);
                return;
            }
        }
        // The legend takes its own clicks (the rubber band would swallow them).
        if (chart()->legend()->isVisible() &&
            chart()->legend()->sceneBoundingRect().contains(scenePos)) {
            // QGraphicsView's handler is called directly, skipping QChartView's rubber band
            // handling.
            QGraphicsView::mousePressEvent(event);
            return;
        }
    }
    QChartView::mousePressEvent(event);
}

void TGraphView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton && FRightDown) {
        FRightDown = false;
        event->accept();
        return;
    }
    // After the view finishes any rubber-band zoom, ZoomChanged compares the chart's zoom state
    // with the last one it knew.
    QChartView::mouseReleaseEvent(event);
    ZoomChanged();
}

void TGraphView::contextMenuEvent(QContextMenuEvent* event)
{
    auto menu = CreatePopupMenu();
    // The menu runs modally and is destroyed when exec returns and the unique_ptr goes out of
    // scope.
    menu->exec(event->globalPos());
}

void TGraphView::drawForeground(QPainter* painter, const QRectF& rect)
{
    // Extra texts are painted over the chart after the view's own foreground. They are mapped
    // through the first series of any subset, so nothing is drawn when no subset has a series.
    QChartView::drawForeground(painter, rect);
    QChart* c = chart();
    if (!c || FSeries.empty())
        return;
    QAbstractSeries* anySeries = nullptr;
    for (const auto& list : FSeries)
        if (!list.empty()) {
            anySeries = list.front();
            break;
        }
    if (!anySeries)
        return;
    painter->save();
    QFont f = font();
    f.setPointSizeF(f.pointSizeF() * 0.85);
    painter->setFont(f);
    const QFontMetrics fm(f);
    const QRectF plot = c->plotArea();
    // Texts under the x axis.
    for (const TGraphAnnotation& an : FGraph.Annotations) {
        if (an.Kind != TGraphAnnotation::TKind::XAxisText)
            continue;
        // An x-axis text is centred on its x value, with y 0 used only for the mapping. Its
        // baseline sits 4 pixels above the plot area's bottom edge.
        const QPointF p = c->mapToScene(c->mapToPosition(QPointF(an.X, 0), anySeries));
        painter->setPen(C(an.Color));
        const QString text = Q(an.Text);
        painter->drawText(QPointF(p.x() - fm.horizontalAdvance(text) / 2.0,
                                  c->mapToScene(plot.bottomLeft()).y() - 4),
                          text);
    }
    // Point labels.
    if (FGraph.ShowPointLabels) {
        // Point labels use each subset's first series for mapping. They sit 4 pixels right of and
        // above their point, in the point's own colour, or colour 0 when it has none.
        for (std::size_t k = 0; k < FGraph.Subsets.size(); ++k) {
            const TGraphSubset& s = FGraph.Subsets[k];
            if (FSeries[k].empty())
                continue;
            for (std::size_t i = 0; i < s.PointLabels.size() && i < s.Y.size(); ++i) {
                if (s.PointLabels[i].empty() || !s.Y[i])
                    continue;
                const QPointF p = c->mapToScene(c->mapToPosition(
                    QPointF(XOf(s, static_cast<int>(i)), *s.Y[i]), FSeries[k].front()));
                painter->setPen(C(s.PointColors[i].value_or(0)));
                painter->drawText(p + QPointF(4, -4), Q(s.PointLabels[i]));
            }
        }
    }
    painter->restore();
}

} // namespace zlv
