// TGraphView's own drawing over the chart: the subsets' lines, bars, marks and symbols, the
// legend beside the plot, the texts under the x axis and the point labels.

#include "shell/views/GraphView.h"

#include "kpl/ui/kplGraphics.h"
#include "kpl/ui/kplWindowUtils.h"

#include <QChart>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLegend>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace zlv {

namespace {

using kpl::Q;

// A filled round dot of `size` pixels.
QPixmap Dot(const QColor& colour, int size, qreal ratio)
{
    // The pixmap is made in device pixels and then tagged with the ratio, so it still paints at
    // `size` logical pixels but stays sharp: at a ratio of 2, a 5-pixel dot is a 10 by 10 pixmap.
    QPixmap dot(QSize(size, size) * ratio);
    dot.setDevicePixelRatio(ratio);
    // A transparent start, so that the corners outside the ellipse do not cover the plot under the
    // dot.
    dot.fill(Qt::transparent);
    QPainter p(&dot);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QRectF(0, 0, size, size));
    return dot;
}

// A brush's colour; a gradient's mean colour.
QColor MeanColor(const QBrush& brush)
{
    // A solid brush, or a gradient with no stops, gives the brush's own colour.
    const QGradient* gradient = brush.gradient();
    if (!gradient || gradient->stops().isEmpty())
        return brush.color();
    // The stops are averaged without weighting by their positions, and alpha is dropped: stops of
    // white and black give a grey of 0.5 in each channel.
    double r = 0, g = 0, b = 0;
    for (const QGradientStop& stop : gradient->stops()) {
        r += stop.second.redF();
        g += stop.second.greenF();
        b += stop.second.blueF();
    }
    const auto n = static_cast<double>(gradient->stops().size());
    return QColor::fromRgbF(static_cast<float>(r / n), static_cast<float>(g / n),
                            static_cast<float>(b / n));
}

// The relative luminance of a colour, 0 (black) to 1 (white).
double Luminance(const QColor& c)
{
    // Each sRGB channel is made linear and then weighted, so white gives 1, black gives 0 and
    // green counts far more than blue.
    auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double Contrast(const QColor& a, const QColor& b)
{
    const double la = Luminance(a), lb = Luminance(b);
    // The ratio does not depend on the order of its arguments and runs from 1 for equal luminances
    // to 21 for black against white.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A text in its own colour; one too close to the background gets a halo of the other lightness.
void DrawReadableText(QPainter* painter, const QPointF& at, const QString& text,
                      const QColor& colour, const QColor& background)
{
    // Below a ratio of 3, the text is first drawn eight times, one pixel off in every direction,
    // in dark grey behind a light text or white behind a dark one; the text itself then goes on
    // top.
    if (Contrast(colour, background) < 3) {
        painter->setPen(Luminance(colour) > 0.3 ? QColor(48, 48, 48) : QColor(Qt::white));
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (dx != 0 || dy != 0)
                    painter->drawText(at + QPointF(dx, dy), text);
    }
    painter->setPen(colour);
    painter->drawText(at, text);
}

} // namespace

// The colour that on-plot texts are measured against: the plot area's own brush when it is
// visible, otherwise the chart's background.
QColor TGraphView::PlotBackground() const
{
    const QChart* c = chart();
    return MeanColor(c->isPlotAreaBackgroundVisible() ? c->plotAreaBackgroundBrush()
                                                      : c->backgroundBrush());
}

// Bars come first, so that lines, dots and symbols lie over them; everything is clipped to the
// plot area, so values zoomed out of view are cut at its edges.
void TGraphView::DrawSubsets(QPainter* painter) const
{
    QChart* c = chart();
    painter->save();
    painter->setClipRect(c->mapRectToScene(c->plotArea()));
    for (const TBarHit& bar : FBars) {
        // Bar rectangles are kept in axis values and mapped at each paint, so they follow the
        // zoom; normalizing is needed because an inverted axis maps top below bottom.
        const QRectF r = QRectF(ToScene(bar.Values.left(), bar.Values.top(), bar.Axis),
                                ToScene(bar.Values.right(), bar.Values.bottom(), bar.Axis))
                             .normalized();
        painter->setPen(bar.Pen);
        painter->setBrush(bar.Brush);
        painter->drawRect(r);
    }
    QPolygonF piece;
    QPolygonF marks;
    // FDrawn runs in step with FGraph.Subsets, so both are indexed by the same k.
    for (std::size_t k = 0; k < FDrawn.size(); ++k) {
        const TDrawnSubset& d = FDrawn[k];
        const TGraphSubset& s = FGraph.Subsets[k];
        // Bar subsets are drawn from FBars above and have no line here.
        if (s.Plot == TGraphPlot::gpBar)
            continue;
        const int axis = AxisOf(s);
        marks.clear();
        piece.clear();
        painter->setPen(d.Pen);
        painter->setBrush(Qt::NoBrush);
        // A piece is drawn only with two or more points, so a lone value between two gaps gets no
        // line, only its dot or symbol if those are on.
        auto flush = [&]() {
            if (d.Line && piece.size() > 1)
                painter->drawPolyline(piece);
            piece.clear();
        };
        for (std::size_t i = 0; i < s.Y.size(); ++i) {
            // A missing value ends the current piece, which is how a gap splits a line.
            if (!s.Y[i]) {
                flush();
                continue;
            }
            const QPointF p = ToScene(XOf(s, static_cast<int>(i)), *s.Y[i], axis);
            piece << p;
            marks << p;
        }
        flush();
        if (d.Marks) {
            // One drawn dot per subset, copied to every value.
            const int size = d.Pen.width() > 1 ? 7 : 5;
            const QPixmap dot = Dot(d.Color, size, painter->device()->devicePixelRatioF());
            const QPointF half(size / 2.0, size / 2.0);
            for (const QPointF& p : marks)
                painter->drawPixmap(p - half, dot);
        }
        if (d.Symbol) {
            painter->setPen(QPen(d.Color, 1));
            painter->setBrush(d.Color);
            for (const QPointF& p : marks) {
                // A 7 by 7 box centred on the value: symbol 2 draws a square, and any other
                // non-zero symbol draws a circle.
                const QRectF box(p - QPointF(3.5, 3.5), QSizeF(7, 7));
                if (d.Symbol == 2)
                    painter->drawRect(box);
                else
                    painter->drawEllipse(box);
            }
        }
    }
    painter->restore();
}

// The rows are laid out over the chart's width without its own side margins, the same width
// DrawLegend uses. Each row is a font height plus 3, plus 6 in all: two rows in a 15-pixel font
// give 2 × 18 + 6 = 42.
int TGraphView::LegendHeight(double width) const
{
    if (!FLegendBelow || FGraph.Subsets.empty())
        return 0;
    const QFontMetricsF fm(FLegendFont);
    const auto rows = LegendRows(width - FChartMargins.left() - FChartMargins.right());
    return static_cast<int>(std::ceil(static_cast<double>(rows.size()) * (fm.height() + 3) + 6));
}

std::size_t TGraphView::LegendRowLimit() const
{
    // A legend the graph put under the plot for want of width takes at most a quarter of the
    // height, as many entries as there is room for; one the graph asks for there shows whole.
    if (FGraph.LegendBelow)
        return std::numeric_limits<std::size_t>::max();
    const QFontMetricsF fm(FLegendFont);
    // A quarter of the view's height, less 6, divided by the row height and truncated, with at
    // least 1: a 400-pixel view and 18-pixel rows give (100 − 6) / 18 = 5 rows.
    return static_cast<std::size_t>(std::max(1.0, (height() / 4.0 - 6) / (fm.height() + 3)));
}

// Each entry takes 8 + box + 6 + label + 8 pixels, where the box is the font height less 4, but at
// least 6.
std::vector<std::vector<int>> TGraphView::LegendRows(double width) const
{
    // Each entry whole: its box, its text and a gap; as many to a row as the width holds.
    const QFontMetricsF fm(FLegendFont);
    const double box = std::max(6.0, fm.height() - 4);
    std::vector<std::vector<int>> rows;
    double used = 0;
    for (std::size_t k = 0; k < FGraph.Subsets.size(); ++k) {
        const double entry = 8 + box + 6 + fm.horizontalAdvance(Q(FGraph.Subsets[k].Label)) + 8;
        // A new row starts only when the current one already holds an entry, so an entry wider
        // than the whole width still gets a row of its own and no row is ever empty.
        if (rows.empty() || (used + entry > width && !rows.back().empty())) {
            // Once the limit of rows is full and another row would be needed, the remaining
            // subsets are left out of the legend.
            if (rows.size() == LegendRowLimit())
                break;
            rows.emplace_back();
            used = 0;
        }
        rows.back().push_back(static_cast<int>(k));
        used += entry;
    }
    return rows;
}

// The scene rectangle keeps later point labels clear of this text; the view rectangle is what
// DrawnTexts reports.
void TGraphView::Drew(const QString& text, const QRectF& sceneRect)
{
    FTaken.push_back(sceneRect);
    FDrawnTexts.push_back({text, mapFromScene(sceneRect).boundingRect()});
}

void TGraphView::DrawLegend(QPainter* painter)
{
    // Hits are cleared first, so a legend that is not drawn leaves no click targets behind.
    FLegendHits.clear();
    QChart* c = chart();
    if (FDrawn.empty() || (FLegendWidth <= 0 && FLegendHeight <= 0))
        return;
    const QRectF chartRect = c->mapRectToScene(c->rect());
    const QMarginsF m = c->margins();
    const QFontMetricsF fm(FLegendFont);
    const double rowHeight = fm.height() + 3;
    const double box = std::max(6.0, fm.height() - 4);
    painter->save();
    painter->setFont(FLegendFont);
    const QColor text = c->legend()->labelColor();
    // One entry: a colour box with a darker border, centred in the row, then the label elided to
    // textWidth. Its click rectangle runs from the row's left edge to the end of the text.
    const auto entry = [&](int k, double x, double y, double textWidth) {
        const TDrawnSubset& d = FDrawn[static_cast<std::size_t>(k)];
        painter->setPen(QPen(d.Color.darker(130), 1));
        painter->setBrush(d.Color);
        painter->drawRect(QRectF(x + 8, y + (rowHeight - box) / 2, box, box));
        painter->setPen(text);
        const QString shown = fm.elidedText(d.Label, Qt::ElideRight, textWidth);
        const QRectF textRect(x + 8 + box + 6, y, fm.horizontalAdvance(shown), rowHeight);
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, shown);
        FLegendHits.push_back({k, QRectF(x, y, textRect.right() - x, rowHeight)});
        Drew(shown, textRect);
    };
    if (FLegendBelow) {
        // In rows under the plot, below the axis texts, each entry whole.
        const double left = chartRect.left() + FChartMargins.left();
        const double width = chartRect.width() - FChartMargins.left() - FChartMargins.right();
        // The terms reduce to the chart's bottom less FLegendHeight, plus 3: the legend fills the
        // lowest FLegendHeight pixels of the bottom margin, under the axis labels.
        double y = chartRect.bottom() - m.bottom() + (m.bottom() - FLegendHeight) + 3;
        for (const std::vector<int>& row : LegendRows(width)) {
            double x = left;
            for (const int k : row) {
                // The label's full width, but no more than the row leaves after the box and
                // padding (at least 10), so only an entry alone on an over-narrow row is elided.
                const double textWidth =
                    std::min(fm.horizontalAdvance(FDrawn[static_cast<std::size_t>(k)].Label),
                             std::max(10.0, width - (8 + box + 6 + 8)));
                entry(k, x, y, textWidth);
                x += 8 + box + 6 + textWidth + 8;
            }
            y += rowHeight;
        }
        painter->restore();
        return;
    }
    // Beside the plot on the right, the legend starts where the right margin begins; on the left,
    // it ends where the plot begins.
    const double left = FGraph.LegendRight ? chartRect.right() - m.right()
                                           : chartRect.left() + m.left() - FLegendWidth;
    const double top = chartRect.top() + m.top();
    const double bottom = chartRect.bottom() - m.bottom();
    // As many rows as the plot's height holds; entries past that are not drawn and get no hit.
    const int fit = std::max(0, static_cast<int>((bottom - top) / rowHeight));
    const int rows = std::min(fit, static_cast<int>(FDrawn.size()));
    // Centred beside the plot, as many entries as there is room for.
    double y = top + ((bottom - top) - rows * rowHeight) / 2;
    const double textLeft = left + 8 + box + 6;
    // Whatever FLegendWidth leaves after the padding and box, at least 10 pixels.
    const double textWidth = std::max(10.0, left + FLegendWidth - textLeft);
    for (int k = 0; k < rows; ++k) {
        entry(k, left, y, textWidth);
        y += rowHeight;
    }
    painter->restore();
}

void TGraphView::DrawAxisTexts(QPainter* painter)
{
    // The painter's font is the reduced one set by drawForeground.
    const QFontMetricsF fm(painter->font());
    QChart* c = chart();
    const QRectF plot = c->mapRectToScene(c->plotArea());
    const QColor background = PlotBackground();
    // Texts along the bottom of the plot, each whole inside it: on two lines where they would
    // overlap; where even two lines do not hold them, all stand upright, and one with no room
    // beside its neighbours is left out.
    std::vector<const TGraphAnnotation*> texts;
    for (const TGraphAnnotation& an : FGraph.Annotations)
        if (an.Kind == TGraphAnnotation::TKind::XAxisText)
            texts.push_back(&an);
    // A stable sort by X, so texts at the same X keep the order of the annotations.
    std::stable_sort(
        texts.begin(), texts.end(),
        [](const TGraphAnnotation* a, const TGraphAnnotation* b) { return a->X < b->X; });
    std::vector<std::pair<double, double>> spans;
    for (const TGraphAnnotation* an : texts) {
        // Each span is the text's centre in scene x and its width, capped at the plot's width and
        // clamped so that the whole text stays inside the plot.
        const double w = std::min(fm.horizontalAdvance(Q(an->Text)), plot.width());
        const double x = ToScene(an->X, 0, 0).x();
        spans.emplace_back(std::clamp(x, plot.left() + w / 2, plot.right() - w / 2), w);
    }
    FAxisTextLines = StackLabels(spans, 4);
    // If any text got -1 from the stacking, every text is drawn upright instead of on lines.
    const bool upright =
        std::find(FAxisTextLines.begin(), FAxisTextLines.end(), -1) != FAxisTextLines.end();
    double lastRight = std::numeric_limits<double>::lowest();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const QColor colour = kpl::ToQColor(texts[i]->Color);
        if (!upright) {
            const QString text = fm.elidedText(Q(texts[i]->Text), Qt::ElideRight, plot.width());
            const double y = plot.bottom() - 4 - FAxisTextLines[i] * fm.height();
            const QPointF at(spans[i].first - spans[i].second / 2.0, y - fm.descent());
            DrawReadableText(painter, at, text, colour, background);
            // The recorded rectangle uses the span's width, measured before eliding.
            Drew(text, QRectF(at.x(), y - fm.height(), spans[i].second, fm.height()));
            continue;
        }
        const double x = ToScene(texts[i]->X, 0, 0).x();
        const double h = fm.height();
        const double centre = std::clamp(x, plot.left() + h / 2, plot.right() - h / 2);
        // Upright texts are one font height wide and are placed left to right; one that would
        // start within 2 pixels of the previous one is left out and marked -1.
        if (centre - h / 2 < lastRight + 2) {
            FAxisTextLines[i] = -1;
            continue;
        }
        FAxisTextLines[i] = 2;
        lastRight = centre + h / 2;
        const QString text =
            fm.elidedText(Q(texts[i]->Text), Qt::ElideRight, std::max(10.0, plot.height() - 8));
        const double length = fm.horizontalAdvance(text);
        painter->save();
        // After the −90° turn, the text runs upward from 4 pixels above the plot's bottom;
        // shifting by the ascent puts the glyphs inside the column from centre − h/2 to centre +
        // h/2.
        painter->translate(centre - h / 2 + fm.ascent(), plot.bottom() - 4);
        painter->rotate(-90);
        DrawReadableText(painter, QPointF(0, 0), text, colour, background);
        painter->restore();
        Drew(text, QRectF(centre - h / 2, plot.bottom() - 4 - length, h, length));
    }
}

void TGraphView::DrawPointLabels(QPainter* painter)
{
    if (!FGraph.ShowPointLabels)
        return;
    const QFontMetricsF fm(painter->font());
    QChart* c = chart();
    const QRectF plot = c->mapRectToScene(c->plotArea());
    const QColor background = PlotBackground();
    // Each label beside its point where it is whole inside the plot and clear of the bars and of
    // every text drawn before it (the first subsets first); one with no such place is left out.
    for (const TBarHit& bar : FBars)
        FTaken.push_back(QRectF(ToScene(bar.Values.left(), bar.Values.top(), bar.Axis),
                                ToScene(bar.Values.right(), bar.Values.bottom(), bar.Axis))
                             .normalized());
    // A place is free only if it is wholly inside the plot and at least one pixel away from
    // everything drawn so far.
    const auto clear = [&](const QRectF& r) {
        if (!plot.contains(r))
            return false;
        const QRectF padded = r.adjusted(-1, -1, 1, 1);
        for (const QRectF& taken : FTaken)
            if (taken.intersects(padded))
                return false;
        return true;
    };
    for (std::size_t k = 0; k < FGraph.Subsets.size(); ++k) {
        const TGraphSubset& s = FGraph.Subsets[k];
        for (std::size_t i = 0; i < s.PointLabels.size() && i < s.Y.size(); ++i) {
            if (s.PointLabels[i].empty() || !s.Y[i])
                continue;
            const QPointF p = ToScene(XOf(s, static_cast<int>(i)), *s.Y[i], AxisOf(s));
            // Points outside the plot, with one pixel of slack, get no label.
            if (!plot.adjusted(-1, -1, 1, 1).contains(p))
                continue;
            const QString text = Q(s.PointLabels[i]);
            const double w = fm.horizontalAdvance(text);
            const double h = fm.height();
            // The candidates in order of preference: above right, above left, below right, below
            // left, centred above and centred below; the first free one is used.
            const QPointF corners[] = {
                {p.x() + 4, p.y() - 4 - h},     {p.x() - 4 - w, p.y() - 4 - h},
                {p.x() + 4, p.y() + 4},         {p.x() - 4 - w, p.y() + 4},
                {p.x() - w / 2, p.y() - 6 - h}, {p.x() - w / 2, p.y() + 6}};
            for (const QPointF& corner : corners) {
                const QRectF r(corner, QSizeF(w, h));
                if (!clear(r))
                    continue;
                DrawReadableText(
                    painter, QPointF(r.left(), r.top() + fm.ascent()), text,
                    kpl::ToQColor(s.PointColors.size() > i ? s.PointColors[i].value_or(0) : 0),
                    background);
                // Recording the label keeps later labels, and later subsets, from covering it, so
                // earlier subsets get the first choice of places.
                Drew(text, r);
                break;
            }
        }
    }
}

void TGraphView::drawForeground(QPainter* painter, const QRectF& rect)
{
    QChartView::drawForeground(painter, rect);
    QChart* c = chart();
    // Without anchors, no values can be mapped to positions, so nothing of the view's own is
    // drawn.
    if (!c || FAnchors.empty())
        return;
    // The size at this paint is what LayoutChanged compares against.
    FChartLaidOutAt = size();
    // Both lists are rebuilt at every paint; point labels go last, so they avoid every text
    // recorded before them.
    FTaken.clear();
    FDrawnTexts.clear();
    DrawSubsets(painter);
    DrawLegend(painter);
    painter->save();
    QFont f = font();
    // The texts over the plot use 85% of the view's font size.
    f.setPointSizeF(f.pointSizeF() * 0.85);
    painter->setFont(f);
    DrawAxisTexts(painter);
    DrawPointLabels(painter);
    painter->restore();
    // Laid out anew at another size: the labels and legend rows that fit it.
    RedrawWhenLaidOutAnew();
}

} // namespace zlv
