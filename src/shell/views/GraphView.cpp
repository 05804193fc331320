/*
 * Draws a graph description (FGraph) in a Qt Charts view, with axes, ranges and labels worked out
 * from the subsets' values. Redraw builds fresh axes each time, but swaps in a new chart only when
 * the style or the text signature of those axes differs from the shown chart; otherwise the new
 * axes are thrown away and the shown ones stay. Bars and lines are not chart series: they are kept
 * in FBars and FDrawn in data units and mapped to the screen through one invisible anchor series
 * per y axis. The legend takes room that the chart's margins leave free. A resize queues a redraw
 * only when the x labels or the legend placement would change. Clicks on legend entries or bars
 * emit signals, and the right-button menu changes the style, saves it to the preferences and
 * redraws.
 */
#include "shell/views/GraphView.h"

#include "kpl/core/kplDate.h"
#include "kpl/ui/kplGraphics.h"
#include "kpl/ui/kplWindowTitle.h"
#include "kpl/ui/kplWindowUtils.h"
#include "season/Preferences.h"

#include <QCategoryAxis>
#include <QChart>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFontMetrics>
#include <QLegend>
#include <QLineSeries>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace zlv {

namespace {

using kpl::Q;

// Qt Charts draws titles, axis texts and legend entries as rich text: a name is escaped.
QString Rich(const std::string& s)
{
    // toHtmlEscaped turns <, > and & into entities, so a label such as a<b shows as typed instead
    // of opening a tag.
    return Q(s).toHtmlEscaped();
}

// The quick styles: none, then light, medium and dark with four frames each.
QChart::ChartTheme ThemeOf(int quickStyle)
{
    // One theme per quick style, in the order of QuickStyleNames (13 entries); index 0, no quick
    // style, takes the light theme, and ApplyStyle then paints the graph's own desk and plot
    // colours over it.
    static const QChart::ChartTheme themes[] = {
        QChart::ChartThemeLight,        QChart::ChartThemeLight, QChart::ChartThemeBlueNcs,
        QChart::ChartThemeBlueIcy,      QChart::ChartThemeQt,    QChart::ChartThemeBrownSand,
        QChart::ChartThemeBlueCerulean, QChart::ChartThemeQt,    QChart::ChartThemeHighContrast,
        QChart::ChartThemeDark,         QChart::ChartThemeDark,  QChart::ChartThemeBlueCerulean,
        QChart::ChartThemeDark};
    const int n = static_cast<int>(std::size(themes));
    // A style number outside the table is clamped: -3 gives the first entry and 20 the last.
    return themes[std::clamp(quickStyle, 0, n - 1)];
}

// Menu names of the quick styles, numbered as ThemeOf and ApplyStyle number them; the menu checks
// the entry equal to Style.QuickStyle.
const char* const QuickStyleNames[] = {
    "None",         "Light Inset",   "Light Shadow",  "Light Line",       "Light No Border",
    "Medium Inset", "Medium Shadow", "Medium Line",   "Medium No Border", "Dark Inset",
    "Dark Shadow",  "Dark Line",     "Dark No Border"};

// Grey levels for the monochrome styles.
QColor MonoColor(int subset)
{
    // The levels alternate dark and light so that neighbouring subsets differ, and the cycle
    // repeats every eight subsets, e.g. subset 10 takes levels[2] = 48.
    static const int levels[] = {0, 96, 48, 144, 24, 120, 72, 168};
    const int g = levels[subset % 8];
    return QColor(g, g, g);
}

// Line type 2 is dotted in every viewing style; in monochrome the other subsets cycle through four
// patterns by index (subset 5 is dashed), and in colour they stay solid.
Qt::PenStyle PenOf(int lineType, int subset, bool mono)
{
    if (lineType == 2)
        return Qt::DotLine;
    if (mono) {
        static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine,
                                              Qt::DashDotLine};
        return styles[subset % 4];
    }
    return Qt::SolidLine;
}

// Up to this many point labels are names that may lie side by side and that every graph
// shows; more (dates) stand upright and are thinned to what fits.
constexpr int FewLabels = 8;

// What an axis shows: its kind, range, labels, title and colours.
QString Signature(QAbstractAxis* axis)
{
    // Joins type, visibility, title, grid, label angle and colours into one text; Redraw compares
    // the joined signatures of all axes to decide whether the chart must be made anew.
    QString s = QString(" |%1 %2 %3 %4 %5 %6 %7")
                    .arg(static_cast<int>(axis->type()))
                    .arg(axis->isVisible())
                    .arg(axis->titleText())
                    .arg(axis->isGridLineVisible())
                    .arg(axis->labelsAngle())
                    .arg(axis->labelsColor().rgba())
                    .arg(axis->linePenColor().rgba());
    // Ranges use 12 significant digits, so only a real change of range changes the text.
    if (auto* v = qobject_cast<QValueAxis*>(axis))
        s += QString(" %1 %2").arg(v->min(), 0, 'g', 12).arg(v->max(), 0, 'g', 12);
    // Each label is written with its end value, so another thinning of labels or other tick
    // positions gives another signature.
    if (auto* c = qobject_cast<QCategoryAxis*>(axis))
        for (const QString& label : c->categoriesLabels())
            s += QString(" %1@%2").arg(label).arg(c->endValue(label), 0, 'g', 12);
    return s;
}

} // namespace

// Starts with the empty graph so that a chart with axes exists before any data arrives.
TGraphView::TGraphView(QWidget* parent) : QChartView(parent)
{
    setRenderHint(QPainter::Antialiasing);
    setRubberBand(QChartView::RectangleRubberBand);
    // Read before the first Redraw, which enlarges the margins for the legend; every later margin
    // is this base plus the legend's room.
    FChartMargins = chart()->margins();
    FGraph.SetEmptyGraph();
    Redraw();
}

TGraphView::~TGraphView() = default;

// Measures the widest of the point names, or with no names the date labels kept by the last
// Redraw, and hands count, width, line height and room to PlanAxisLabels; names stand upright
// beyond FewLabels (8) points, dates beyond 6.
TAxisLabelPlan TGraphView::CategoryLabelPlan() const
{
    const bool dates = FGraph.PointLabels.empty();
    const int points = dates ? static_cast<int>(FDateLabels.size()) : FGraph.PointCount();
    const QFontMetrics fm(FLabelFont);
    int widest = 0;
    for (const std::string& label : FGraph.PointLabels)
        widest = std::max(widest, fm.horizontalAdvance(Q(label)));
    for (const auto& [day, label] : FDateLabels)
        widest = std::max(widest, fm.horizontalAdvance(label));
    // The plot's width as laid out; before that, the view less the legend, the chart's margins
    // and the y axes' labels.
    const int axes = std::max(1, static_cast<int>(FGraph.Axes.size()));
    // Each y axis is counted as four digits plus two line heights of label and title.
    int room = width() - FLegendWidth - FChartMargins.left() - FChartMargins.right() -
               axes * (fm.horizontalAdvance("0000") + 2 * fm.height());
    // Only when FChartLaidOutAt equals the current size; a plot width from an older size would
    // plan the labels for the wrong room.
    if (chart() && chart()->plotArea().width() > 1 && FChartLaidOutAt == size())
        room = static_cast<int>(chart()->plotArea().width());
    // Many dates stand upright, so that a narrow chart does not cut them.
    return PlanAxisLabels(points, widest, fm.height(), room, points > (dates ? 6 : FewLabels));
}

// True when a redraw at the present width would choose another label plan, move the legend between
// side and bottom, or give the bottom legend another height; with no points and no dates the label
// plan is not checked, and with nothing drawn the legend is not.
bool TGraphView::LayoutChanged() const
{
    if ((FGraph.PointCount() > 0 || !FDateLabels.empty()) && !(CategoryLabelPlan() == FLabelPlan))
        return true;
    if (!FDrawn.empty() && LegendUnderPlot() != FLegendBelow)
        return true;
    return FLegendBelow && !FDrawn.empty() && LegendHeight(width()) != FLegendHeight;
}

// The widest subset label, capped at a third of the view but never under 60, plus a line height
// and 16 pixels; a 900-pixel view with a 400-pixel label gives 300 + h + 16.
int TGraphView::SideLegendWidth() const
{
    const QFontMetrics fm(FLegendFont);
    int widest = 0;
    for (const TGraphSubset& s : FGraph.Subsets)
        widest = std::max(widest, fm.horizontalAdvance(Q(s.Label)));
    const int legend = std::min(widest, std::max(60, width() / 3)) + fm.height() + 16;
    // A narrow view keeps two fifths of its width for the plot: the legend's long entries are
    // shortened instead.
    const int legendRoom = width() - AxesRoom() - width() * 2 / 5;
    // The floor of 60 + h + 16 holds even when legendRoom goes negative on a very narrow view.
    return std::min(legend, std::max(60 + fm.height() + 16, legendRoom));
}

// The same per-axis estimate as CategoryLabelPlan, measured in the legend font; a graph without
// axes still counts one.
int TGraphView::AxesRoom() const
{
    const QFontMetrics fm(FLegendFont);
    const int axes = std::max(1, static_cast<int>(FGraph.Axes.size()));
    return FChartMargins.left() + FChartMargins.right() +
           axes * (fm.horizontalAdvance("0000") + 2 * fm.height());
}

bool TGraphView::LegendUnderPlot() const
{
    if (FGraph.LegendBelow)
        return true;
    if (FGraph.Subsets.empty())
        return false;
    // Beside the plot the legend leaves it at least MinPlotWidth, and room for each of a few
    // point labels (names, such as the polls of a group) upright; else it goes under the plot.
    // Many labels (dates) are thinned instead.
    constexpr int MinPlotWidth = 240;
    int need = MinPlotWidth;
    // Five named points with a 12-pixel line need max(240, 6 × 21) = 240; eight names at 20 pixels
    // need 9 × 29 = 261.
    if (!FGraph.PointLabels.empty() && FGraph.PointCount() <= FewLabels)
        need = std::max(need, (FGraph.PointCount() + 1) * (QFontMetrics(FLegendFont).height() + 9));
    // Measured at the current width, so widening the view can bring the legend back beside the
    // plot.
    return width() - SideLegendWidth() - AxesRoom() < need;
}

// Runs the redraw from the event loop, after the chart has laid out at the new size;
// FRelabelPending keeps a burst of resizes to one queued call, and LayoutChanged is asked again
// when it runs.
void TGraphView::RedrawWhenLaidOutAnew()
{
    if (FRelabelPending || !LayoutChanged())
        return;
    // Another width shows another choice of labels, or other legend rows.
    FRelabelPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the check, so a later resize can queue again even when this call
            // finds nothing to do.
            FRelabelPending = false;
            if (LayoutChanged())
                Redraw();
        },
        Qt::QueuedConnection);
}

void TGraphView::resizeEvent(QResizeEvent* event)
{
    QChartView::resizeEvent(event);
    RedrawWhenLaidOutAnew();
}

// A date or value graph uses the subset's own X when present; otherwise point i sits at i + 1, the
// positions where the category axis puts its labels.
double TGraphView::XOf(const TGraphSubset& subset, int point) const
{
    const auto i = static_cast<std::size_t>(point);
    if (FGraph.PointLabels.empty() && i < subset.X.size() && subset.X[i])
        return *subset.X[i];
    return point + 1;
}

// Resets the per-subset records, settles legend placement and fonts, works out the x and y ranges
// and builds new axes, then keeps the shown chart or makes a new one, and finally records bars and
// line runs for painting.
void TGraphView::Redraw()
{
    // One record per subset, even an empty one, so FDrawn indices stay equal to subset indices.
    FDrawn.assign(FGraph.Subsets.size(), {});
    FBars.clear();
    FLegendHits.clear();
    FDateLabels.clear();

    const bool mono = FGraph.Style.ViewingStyle != gColor;
    QFont small = font();
    // 90% of the widget font, or 80% beyond 15 subsets, never under 6 points: 10 points with 20
    // subsets gives 8.
    small.setPointSizeF(
        std::max(6.0, small.pointSizeF() * (FGraph.Subsets.size() > 15 ? 0.8 : 0.9)));
    FLegendFont = small;
    FLegendWidth = 0;
    FLegendHeight = 0;
    // Settled before the axes, because the legend's width or height enters the label room and the
    // chart margins.
    FLegendBelow = LegendUnderPlot();
    if (FLegendBelow)
        FLegendHeight = LegendHeight(width());
    else if (!FGraph.Subsets.empty())
        FLegendWidth = SideLegendWidth();
    const bool symbols = FGraph.Style.ViewingStyle == gMonoWithSymbols;
    // An empty graph takes the category branch, so it still gets an x axis, from 0.5 to 1.5.
    const bool categories = !FGraph.PointLabels.empty() || FGraph.Subsets.empty();
    const int points = FGraph.PointCount();

    // The x range.
    double xLo = 0.5, xHi = std::max(1, points) + 0.5;
    if (!categories) {
        xLo = std::numeric_limits<double>::max();
        xHi = std::numeric_limits<double>::lowest();
        for (const TGraphSubset& s : FGraph.Subsets)
            for (std::size_t i = 0; i < s.Y.size(); ++i)
                if (s.Y[i]) {
                    xLo = std::min(xLo, XOf(s, static_cast<int>(i)));
                    xHi = std::max(xHi, XOf(s, static_cast<int>(i)));
                }
        // With no values the minimum stays above the maximum; the range becomes 0 to 1 before
        // padding.
        if (xLo > xHi) {
            xLo = 0;
            xHi = 1;
        }
        // 3% of the span, at least half a unit: values 10 to 110 give 7 to 113. XMin and XMax,
        // when set, replace the padded ends.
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
    for (std::size_t a = 0; a < FGraph.Axes.size(); ++a) {
        const TGraphAxis& axis = FGraph.Axes[a];
        double lo = std::numeric_limits<double>::max(), hi = std::numeric_limits<double>::lowest();
        // A subset with a negative Axis counts toward axis 0; missing values are skipped.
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
                // Only on an axis that already holds values, so an empty axis stays recognisable
                // as valueless below.
                lo = std::min(lo, 0.0);
                hi = std::max(hi, 0.0);
            }
        // Horizontal lines always belong to the first axis and widen its range to include them.
        for (const TGraphAnnotation& an : FGraph.Annotations)
            if (an.Kind == TGraphAnnotation::TKind::HorizontalLine && a == 0) {
                lo = std::min(lo, an.Y);
                hi = std::max(hi, an.Y);
            }
        // Of several axes, one whose lines hold no value is left out (a poll without rankings).
        const bool valueless = lo > hi;
        if (lo > hi) {
            lo = 0;
            hi = 100;
        } else if (axis.Tick >= 1 && axis.Inverted) {
            lo -= 0.5; // ranks: half a rank of room around the best and the worst
            hi = std::min(hi + 0.5, -0.5);
        } else if (hi - lo < 1e-9) {
            // Every value the same (a poll without points): a readable range round it, which
            // does not reach below 0 for values that do not.
            const double pad = std::max(1.0, std::abs(hi) * 0.1);
            lo = lo >= 0 && !axis.Inverted ? std::max(0.0, lo - pad) : lo - pad;
            hi += pad;
        } else {
            // 5% of the span, or 2% of the top's size if that is more: values 0 to 10 give -0.5 to
            // 10.5.
            const double pad = std::max((hi - lo) * 0.05, std::abs(hi) * 0.02 + 1e-9);
            lo -= pad;
            hi += pad;
        }
        // An axis's own Min and Max replace the worked-out ends, padding included.
        if (axis.Min)
            lo = *axis.Min;
        if (axis.Max)
            hi = *axis.Max;
        // A category axis with labels on values puts ticks exactly where AxisLabels says, instead
        // of at a value axis's even spacing.
        auto* y = new QCategoryAxis();
        y->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        y->setRange(lo, hi);
        for (const auto& [v, text] : AxisLabels(lo, hi, axis.Tick, axis.Inverted, axis.Format))
            y->append(Rich(text), v);
        y->setTitleText(Rich(axis.Label));
        y->setGridLineVisible(FGraph.ShowGrid);
        // A single axis stays visible even without values, so the plot always has a y scale.
        if (valueless && FGraph.Axes.size() > 1)
            y->setVisible(false);
        yAxes.push_back(y);
    }
    if (yAxes.size() > 1)
        // Several axes: each in the colour of its line.
        for (std::size_t k = 0; k < FGraph.Subsets.size(); ++k) {
            const TGraphSubset& s = FGraph.Subsets[k];
            const QColor colour = mono ? MonoColor(static_cast<int>(k)) : kpl::ToQColor(s.Color);
            // An Axis beyond the last axis falls to the last, a negative one to the first; with
            // several subsets on one axis the last of them sets its colour.
            QAbstractAxis* y = yAxes[static_cast<std::size_t>(
                std::clamp(s.Axis, 0, static_cast<int>(yAxes.size()) - 1))];
            y->setLabelsColor(colour);
            y->setLinePenColor(colour);
        }

    QAbstractAxis* xAxis = nullptr;
    if (categories) {
        auto* x = new QCategoryAxis();
        x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        x->setRange(xLo, xHi);
        // As many labels as the axis shows whole.
        FLabelFont = small;
        FLabelPlan = CategoryLabelPlan();
        // The plan's Step thins the names: Step 3 labels the points 1, 4 and 7.
        for (int i = 0; i < points; i += FLabelPlan.Step)
            x->append(Rich(FGraph.PointLabels[static_cast<std::size_t>(i)]), i + 1);
        // An axis without labels is not laid out: its title would stand above the chart.
        if (points == 0)
            x->append(" ", xHi);
        x->setLabelsFont(small);
        // -90 turns the labels to read bottom to top.
        x->setLabelsAngle(FLabelPlan.Upright ? -90 : 0);
        xAxis = x;
    } else if (FGraph.DateX) {
        auto* dx = new QCategoryAxis();
        dx->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        dx->setRange(xLo, xHi);
        // About ten date ticks: a span of 95 steps 10 days from the first whole day in range.
        const double step = std::max(1.0, std::ceil((xHi - xLo) / 10));
        for (double d = std::ceil(xLo); d <= xHi; d += step)
            FDateLabels.emplace_back(d, Q(kpl::FormatDateTime("mmm d", d)));
        // As many dates as the axis shows whole.
        FLabelFont = small;
        FLabelPlan = CategoryLabelPlan();
        // FDateLabels keeps every candidate date, so a later CategoryLabelPlan can plan again; the
        // axis takes only every Step-th.
        for (std::size_t i = 0; i < FDateLabels.size();
             i += static_cast<std::size_t>(FLabelPlan.Step))
            dx->append(FDateLabels[i].second, FDateLabels[i].first);
        dx->setLabelsFont(small);
        dx->setLabelsAngle(FLabelPlan.Upright ? -90 : 0);
        xAxis = dx;
    } else {
        // Numeric x values without dates get evenly spaced ticks.
        auto* x = new QValueAxis();
        x->setRange(xLo, xHi);
        xAxis = x;
    }
    xAxis->setTitleText(Rich(FGraph.XAxisLabel));
    xAxis->setGridLineVisible(FGraph.ShowGrid);

    // Laying out axis labels is the chart's dear part: axes that show what they showed stay.
    QString signature = QString::number(xLo, 'g', 12) + ' ' + QString::number(xHi, 'g', 12);
    for (QAbstractAxis* axis : yAxes)
        signature += Signature(axis);
    signature += Signature(xAxis);
    for (const TGraphAnnotation& an : FGraph.Annotations)
        if (an.Kind == TGraphAnnotation::TKind::HorizontalLine)
            signature += QString(" line %1 %2").arg(an.Y, 0, 'g', 12).arg(an.Color);
    // The chart is made anew for another style or other axes (laying out axis labels is its
    // dear part); otherwise it keeps its axes and helper series.
    QChart* chart = this->chart();
    // Made anew for the first draw, for another style, or when any axis would show something else.
    const bool fresh =
        !FChartStyle || !(*FChartStyle == FGraph.Style) || signature != FAxesSignature;
    // The discarded axes would show what the shown ones show; a zoom is undone because the subsets
    // are now drawn over the unzoomed ranges.
    if (!fresh) {
        for (QAbstractAxis* axis : yAxes)
            std::unique_ptr<QAbstractAxis>{axis}.reset();
        std::unique_ptr<QAbstractAxis>{xAxis}.reset();
        if (chart->isZoomed())
            chart->zoomReset();
    } else {
        FAxesSignature = signature;
        FChartStyle = FGraph.Style;
        chart = new QChart();
        chart->setTheme(ThemeOf(FGraph.Style.QuickStyle));
        // The view draws the legend itself, in room the chart's margin keeps free.
        chart->legend()->setVisible(false);
        // A change of plot area (resize, margins, title) repaints the viewport, so what the view
        // draws over the plot follows it.
        connect(chart, &QChart::plotAreaChanged, viewport(), qOverload<>(&QWidget::update));
        // The old anchors belong to the old chart, which is deleted below.
        FAnchors.clear();
        for (std::size_t a = 0; a < yAxes.size(); ++a)
            chart->addAxis(yAxes[a], a == 0 ? Qt::AlignLeft : Qt::AlignRight);
        chart->addAxis(xAxis, Qt::AlignBottom);
        // Per y axis an invisible series spanning the axes: it maps values to positions and
        // lets the chart zoom the axes.
        for (std::size_t a = 0; a < yAxes.size(); ++a) {
            auto* y = qobject_cast<QCategoryAxis*>(yAxes[a]);
            auto* anchor = new QLineSeries();
            // Its two points span the x range and the axis's whole y range, giving ToScene a
            // series bound to each axis.
            anchor->append(xLo, y->min());
            anchor->append(xHi, y->max());
            anchor->setPen(Qt::NoPen);
            chart->addSeries(anchor);
            anchor->attachAxis(xAxis);
            anchor->attachAxis(y);
            FAnchors.push_back(anchor);
            // Zooming changes the ranges; the subsets drawn over the chart follow.
            connect(y, &QValueAxis::rangeChanged, viewport(), qOverload<>(&QWidget::update));
        }
        // Horizontal line annotations across the plot.
        for (const TGraphAnnotation& an : FGraph.Annotations) {
            if (an.Kind != TGraphAnnotation::TKind::HorizontalLine)
                continue;
            auto* line = new QLineSeries();
            line->append(xLo, an.Y);
            line->append(xHi, an.Y);
            line->setPen(QPen(kpl::ToQColor(an.Color), 1));
            chart->addSeries(line);
            line->attachAxis(xAxis);
            // Always on the first y axis, as the range widening above assumes.
            line->attachAxis(yAxes.front());
        }
        ApplyStyle(chart);
        QChart* old = this->chart();
        // The new chart is set before the old one is deleted, so the view never points at a
        // deleted chart.
        setChart(chart);
        // The view lets go of the chart it showed; it is ours to end.
        if (old && old != chart)
            std::unique_ptr<QChart>{old}.reset();
    }
    // The y axes attached to the anchors, new after a rebuild and kept otherwise, in anchor order,
    // so yRanges[a] is axis a; the x axis each anchor also holds is filtered out.
    std::vector<QCategoryAxis*> yRanges;
    for (QAbstractSeries* anchor : FAnchors)
        for (QAbstractAxis* axis : anchor->attachedAxes())
            if (axis->orientation() == Qt::Vertical)
                yRanges.push_back(qobject_cast<QCategoryAxis*>(axis));
    QString title = Rich(FGraph.MainTitle);
    if (!FGraph.SubTitle.empty())
        title += "<br><small>" + Rich(FGraph.SubTitle) + "</small>";
    // Title and margins are set only when they differ, so an unchanged chart does not lay out its
    // labels again.
    if (chart->title() != title)
        chart->setTitle(title);
    // The legend's room is added to the side where it stands: bottom, right or left.
    QMargins margins = FChartMargins;
    if (FLegendBelow)
        margins.setBottom(margins.bottom() + FLegendHeight);
    else if (FGraph.LegendRight)
        margins.setRight(margins.right() + FLegendWidth);
    else
        margins.setLeft(margins.left() + FLegendWidth);
    if (chart->margins() != margins)
        chart->setMargins(margins);

    // Bars: one filled rectangle per value, so that each can take its point's own colour; the
    // bar subsets stand side by side around their point's x.
    std::vector<std::size_t> barSubsets;
    for (std::size_t k = 0; k < FGraph.Subsets.size(); ++k)
        if (FGraph.Subsets[k].Plot == TGraphPlot::gpBar)
            barSubsets.push_back(k);
    if (!barSubsets.empty()) {
        // The narrowest distance between two x values carries one group of bars.
        std::vector<double> xs;
        for (std::size_t k : barSubsets)
            for (std::size_t i = 0; i < FGraph.Subsets[k].Y.size(); ++i)
                xs.push_back(XOf(FGraph.Subsets[k], static_cast<int>(i)));
        std::sort(xs.begin(), xs.end());
        // Bar x values 1, 2, 2 and 4 give differences 1, 0 and 2; the zero is skipped and the gap
        // is 1. A single x leaves no gap, and 1 is used.
        double gap = 0;
        for (std::size_t i = 1; i < xs.size(); ++i)
            if (const double d = xs[i] - xs[i - 1]; d > 1e-9 && (gap == 0 || d < gap))
                gap = d;
        if (gap == 0)
            gap = 1;
        // Groups fill 70% of the gap: with three bar subsets and gap 1 each bar is about 0.233
        // wide, and bar b starts at x - 0.35 + 0.233 b.
        const double groupWidth = gap * 0.7;
        const double barWidth = groupWidth / static_cast<double>(barSubsets.size());
        for (std::size_t b = 0; b < barSubsets.size(); ++b) {
            const std::size_t k = barSubsets[b];
            const TGraphSubset& s = FGraph.Subsets[k];
            const int axis = AxisOf(s);
            // AxisOf clamps to the anchors' count, which equals yRanges' size.
            QCategoryAxis* y = yRanges[static_cast<std::size_t>(axis)];
            // 0 when the range includes it, else the nearer end: on an axis from 10 to 50 bars
            // grow up from 10.
            const double base = std::clamp(0.0, y->min(), y->max());
            TDrawnSubset& drawn = FDrawn[k];
            drawn.Label = Q(s.Label);
            drawn.Color = mono ? MonoColor(static_cast<int>(k)) : kpl::ToQColor(s.Color);
            drawn.Line = false;
            for (std::size_t i = 0; i < s.Y.size(); ++i) {
                if (!s.Y[i])
                    continue;
                const double left = XOf(s, static_cast<int>(i)) - groupWidth / 2 +
                                    barWidth * static_cast<double>(b);
                // A point's own colour wins over its subset's; monochrome ignores both.
                const kpl::TColor own =
                    i < s.PointColors.size() && s.PointColors[i] ? *s.PointColors[i] : s.Color;
                const QColor fill = mono ? MonoColor(static_cast<int>(k)) : kpl::ToQColor(own);
                QBrush brush(fill);
                // Each bar's gradient runs from 40% lighter at its top to its fill at the bottom.
                if (FGraph.Style.BitmapGradientMode) {
                    QLinearGradient g(0, 0, 0, 1);
                    g.setCoordinateMode(QGradient::ObjectBoundingMode);
                    g.setColorAt(0, fill.lighter(140));
                    g.setColorAt(1, fill);
                    brush = QBrush(g);
                }
                // Kept in data units with their axis; mousePressEvent maps them at click time, so
                // they stay right after zooming.
                FBars.push_back({static_cast<int>(k), static_cast<int>(i),
                                 QRectF(QPointF(left, std::min(base, *s.Y[i])),
                                        QPointF(left + barWidth, std::max(base, *s.Y[i]))),
                                 axis, brush, QPen(fill.darker(150), 1)});
                ++drawn.Pieces;
            }
        }
    }

    // Lines: one piece per run of values without a gap.
    for (std::size_t k = 0; k < FGraph.Subsets.size(); ++k) {
        const TGraphSubset& s = FGraph.Subsets[k];
        if (s.Plot == TGraphPlot::gpBar)
            continue;
        const QColor colour = mono ? MonoColor(static_cast<int>(k)) : kpl::ToQColor(s.Color);
        // The line types: 0 thin solid, 2 dotted (thin), 5 medium solid. Thin lines take the
        // painter's one-pixel path, which many lines need to draw quickly.
        QPen pen(colour);
        pen.setWidth(s.LineType == 5 ? 3 : 1);
        pen.setStyle(PenOf(s.LineType, static_cast<int>(k), mono));
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        TDrawnSubset& drawn = FDrawn[k];
        drawn.Label = Q(s.Label);
        drawn.Color = colour;
        drawn.Pen = pen;
        drawn.Line = s.Plot != TGraphPlot::gpPoints;
        drawn.Marks = FGraph.MarkDataPoints || s.Plot == TGraphPlot::gpPoints;
        // With symbols, even subsets take symbol 1 and odd ones symbol 2; 0 means none.
        drawn.Symbol = symbols ? (k % 2 ? 2 : 1) : 0;
        // Values 1, none, 2, 3, none make two pieces: each value after a gap starts one.
        bool inPiece = false;
        for (const auto& v : s.Y) {
            if (v && !inPiece)
                ++drawn.Pieces;
            inPiece = v.has_value();
        }
    }

    viewport()->update();
    // A redraw leaves the chart unzoomed, whether made anew or reset above.
    FWasZoomed = false;
    setRubberBand(FGraph.AllowZooming ? QChartView::RectangleRubberBand : QChartView::NoRubberBand);
}

// With no quick style the chart takes the graph's desk and plot colours; a quick style keeps its
// theme's colours and sets only the frame, from (QuickStyle - 1) % 4: style 6, Medium Shadow,
// gives 1, a drop shadow.
void TGraphView::ApplyStyle(QChart* chart)
{
    if (FGraph.Style.QuickStyle == gNoStyle) {
        chart->setBackgroundBrush(kpl::ToQColor(FGraph.DeskColor));
        chart->setPlotAreaBackgroundVisible(true);
        chart->setPlotAreaBackgroundBrush(kpl::ToQColor(FGraph.GraphBackColor));
    } else {
        // The frames of the quick styles: inset, shadow, line, no border.
        const int frame = (FGraph.Style.QuickStyle - 1) % 4;
        chart->setDropShadowEnabled(frame == 1);
        chart->setBackgroundPen(frame == 3 ? QPen(Qt::NoPen) : QPen(Qt::gray, frame == 2 ? 2 : 1));
        chart->setBackgroundRoundness(frame == 0 ? 6 : 0);
    }
    // Starts from the plot's current colour, so it must follow setTheme; 15% lighter at the top,
    // 25% darker at the bottom.
    if (FGraph.Style.BitmapGradientMode) {
        const QColor base = FGraph.Style.QuickStyle == gNoStyle
                                ? kpl::ToQColor(FGraph.GraphBackColor)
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
    if (chart())
        chart()->zoomReset();
    ZoomChanged();
}

// Signals only a change between zoomed and unzoomed, so zooming in twice sends one ZoomedIn.
void TGraphView::ZoomChanged()
{
    const bool zoomed = IsZoomed();
    if (zoomed == FWasZoomed)
        return;
    FWasZoomed = zoomed;
    if (zoomed)
        emit ZoomedIn();
    else
        emit ZoomedOut();
}

// Opens a maximised dialog that deletes itself on close and holds a copy of this graph; the copy's
// style changes are written back here, redrawn and passed on.
QWidget* TGraphView::Maximize()
{
    auto* frame = new QDialog(window());
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->setWindowTitle(kpl::LiteralWindowTitle(Q(FGraph.MainTitle)));
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    TGraphView* copy = new TGraphView(frame);
    copy->Graph() = FGraph;
    // The copy needs its own Redraw after taking the graph.
    copy->Redraw();
    // The window lives on with the main window; the graph it copies may be gone by then (the
    // connection ends with it).
    connect(copy, &TGraphView::StyleChanged, this, [this, copy] {
        FGraph.Style = copy->Graph().Style;
        Redraw();
        emit StyleChanged();
    });
    layout->addWidget(copy);
    frame->showMaximized();
    return frame;
}

// Each style entry copies the current style, changes one field and hands it to ChooseStyle; the
// checks show the current values, and Undo Zoom is enabled only while zoomed.
std::unique_ptr<QMenu> TGraphView::CreatePopupMenu()
{
    auto menu = std::make_unique<QMenu>();
    QMenu* viewing = menu->addMenu("Viewing Style");
    const char* const viewingNames[] = {"Color", "Monochrome", "Monochrome + Symbols"};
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
    undo->setEnabled(IsZoomed());
    connect(undo, &QAction::triggered, this, [this]() { UndoZoom(); });
    connect(menu->addAction("Maximize"), &QAction::triggered, this, [this]() { Maximize(); });
    menu->addSeparator();
    connect(menu->addAction("Reset Viewing Styles"), &QAction::triggered, this,
            [this]() { ResetViewingStyles(); });
    return menu;
}

// Saves the style with the preferences before the redraw, then signals StyleChanged, which a
// Maximize copy's owner follows.
void TGraphView::ChooseStyle(const TGraphStyle& style)
{
    FGraph.Style = style;
    SaveGraphPrefs(FGraph, *Prefs);
    Prefs->SavePreferences();
    Redraw();
    emit StyleChanged();
}

// GraphCustomMenuEventFired resets FGraph's styles from Prefs; the result is saved and drawn as
// ChooseStyle does.
void TGraphView::ResetViewingStyles()
{
    GraphCustomMenuEventFired(FGraph, *Prefs);
    Prefs->SavePreferences();
    Redraw();
    emit StyleChanged();
}

int TGraphView::AxisOf(const TGraphSubset& subset) const
{
    // With no anchors every subset maps to 0.
    return std::clamp(subset.Axis, 0, std::max(0, static_cast<int>(FAnchors.size()) - 1));
}

// Maps a value through its axis's anchor series, which shares that axis's present range, zoom
// included; without a chart or anchors the result is the origin.
QPointF TGraphView::ToScene(double x, double y, int axis) const
{
    if (!chart() || FAnchors.empty())
        return {};
    QAbstractSeries* anchor = FAnchors[static_cast<std::size_t>(
        std::clamp(axis, 0, static_cast<int>(FAnchors.size()) - 1))];
    return chart()->mapToScene(chart()->mapToPosition(QPointF(x, y), anchor));
}

QPointF TGraphView::PointPosition(int subset, int point) const
{
    if (subset < 0 || subset >= static_cast<int>(FGraph.Subsets.size()))
        return {};
    // A bad subset index or a missing value gives a null point.
    const auto v = FGraph.Value(subset, point);
    if (!v)
        return {};
    const TGraphSubset& s = FGraph.Subsets[static_cast<std::size_t>(subset)];
    return mapFromScene(ToScene(XOf(s, point), *v, AxisOf(s)));
}

QStringList TGraphView::YAxisLabels() const
{
    // Only the first vertical axis, the left one, is read.
    const auto axes = chart()->axes(Qt::Vertical);
    if (axes.isEmpty())
        return {};
    if (auto* y = qobject_cast<QCategoryAxis*>(axes.front()))
        return y->categoriesLabels();
    return {};
}

int TGraphView::LinePieces(int subset) const
{
    // Out-of-range indices give 0 pieces rather than failing.
    if (subset < 0 || subset >= static_cast<int>(FDrawn.size()))
        return 0;
    return FDrawn[static_cast<std::size_t>(subset)].Pieces;
}

QColor TGraphView::SubsetColor(int subset) const
{
    if (subset < 0 || subset >= static_cast<int>(FDrawn.size()))
        return {};
    return FDrawn[static_cast<std::size_t>(subset)].Color;
}

std::vector<TGraphView::TLegendEntry> TGraphView::LegendEntries() const
{
    std::vector<TLegendEntry> out;
    for (const TLegendHit& hit : FLegendHits)
        out.push_back({hit.Subset, FDrawn[static_cast<std::size_t>(hit.Subset)].Label,
                       mapFromScene(hit.Rect).boundingRect()});
    return out;
}

void TGraphView::mousePressEvent(QMouseEvent* event)
{
    // The right button opens the menu; it does not zoom out as the chart view would.
    if (event->button() == Qt::RightButton) {
        // Remembered so that the matching release is swallowed too.
        FRightDown = true;
        event->accept();
        return;
    }
    if (event->button() == Qt::LeftButton && chart()) {
        const QPointF scenePos = mapToScene(event->position().toPoint());
        // The legend's entries and the bars are hot spots (the rubber band would swallow
        // their clicks).
        for (const TLegendHit& hit : FLegendHits)
            if (hit.Rect.contains(scenePos)) {
                event->accept();
                emit LegendClicked(hit.Subset);
                return;
            }
        for (const TBarHit& bar : FBars) {
            // Bars are mapped at click time so that zoom is respected; normalized because the
            // bar's lower value lies lower on screen, giving a negative height.
            const QRectF r = QRectF(ToScene(bar.Values.left(), bar.Values.top(), bar.Axis),
                                    ToScene(bar.Values.right(), bar.Values.bottom(), bar.Axis))
                                 .normalized();
            if (r.contains(scenePos)) {
                event->accept();
                emit PointClicked(bar.Subset, bar.Point);
                return;
            }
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
    QChartView::mouseReleaseEvent(event);
    // After the chart view finishes a rubber-band zoom, ZoomChanged signals the new state.
    ZoomChanged();
}

void TGraphView::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu lives until exec returns, then the unique pointer deletes it.
    auto menu = CreatePopupMenu();
    menu->exec(event->globalPos());
}

} // namespace zlv
