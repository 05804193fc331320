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
#include <utility>
#include <vector>

namespace zlv {

namespace {

using kpl::Q;

// A filled round dot of `size` pixels.
QPixmap Dot(const QColor& colour, int size, qreal ratio)
{
    QPixmap dot(QSize(size, size) * ratio);
    dot.setDevicePixelRatio(ratio);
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
    const QGradient* gradient = brush.gradient();
    if (!gradient || gradient->stops().isEmpty())
        return brush.color();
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
    auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double Contrast(const QColor& a, const QColor& b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A text in its own colour; one too close to the background gets a halo of the other lightness.
void DrawReadableText(QPainter* painter, const QPointF& at, const QString& text,
                      const QColor& colour, const QColor& background)
{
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

QColor TGraphView::PlotBackground() const
{
    const QChart* c = chart();
    return MeanColor(c->isPlotAreaBackgroundVisible() ? c->plotAreaBackgroundBrush()
                                                      : c->backgroundBrush());
}

void TGraphView::DrawSubsets(QPainter* painter) const
{
    QChart* c = chart();
    painter->save();
    painter->setClipRect(c->mapRectToScene(c->plotArea()));
    for (const TBarHit& bar : FBars) {
        const QRectF r = QRectF(ToScene(bar.Values.left(), bar.Values.top(), bar.Axis),
                                ToScene(bar.Values.right(), bar.Values.bottom(), bar.Axis))
                             .normalized();
        painter->setPen(bar.Pen);
        painter->setBrush(bar.Brush);
        painter->drawRect(r);
    }
    QPolygonF piece;
    QPolygonF marks;
    for (std::size_t k = 0; k < FDrawn.size(); ++k) {
        const TDrawnSubset& d = FDrawn[k];
        const TGraphSubset& s = FGraph.Subsets[k];
        if (s.Plot == TGraphPlot::gpBar)
            continue;
        const int axis = AxisOf(s);
        marks.clear();
        piece.clear();
        painter->setPen(d.Pen);
        painter->setBrush(Qt::NoBrush);
        auto flush = [&]() {
            if (d.Line && piece.size() > 1)
                painter->drawPolyline(piece);
            piece.clear();
        };
        for (std::size_t i = 0; i < s.Y.size(); ++i) {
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

void TGraphView::DrawLegend(QPainter* painter) const
{
    FLegendHits.clear();
    QChart* c = chart();
    if (FDrawn.empty() || FLegendWidth <= 0)
        return;
    const QRectF chartRect = c->mapRectToScene(c->rect());
    const QMarginsF m = c->margins();
    const double left = FGraph.LegendRight ? chartRect.right() - m.right()
                                           : chartRect.left() + m.left() - FLegendWidth;
    const double top = chartRect.top() + m.top();
    const double bottom = chartRect.bottom() - m.bottom();
    const QFontMetricsF fm(FLegendFont);
    const double rowHeight = fm.height() + 3;
    const int fit = std::max(0, static_cast<int>((bottom - top) / rowHeight));
    const int rows = std::min(fit, static_cast<int>(FDrawn.size()));
    // Centred beside the plot, as many entries as there is room for.
    double y = top + ((bottom - top) - rows * rowHeight) / 2;
    const double box = std::max(6.0, fm.height() - 4);
    const double textLeft = left + 8 + box + 6;
    const double textWidth = std::max(10.0, left + FLegendWidth - textLeft);
    painter->save();
    painter->setFont(FLegendFont);
    const QColor text = c->legend()->labelColor();
    for (int k = 0; k < rows; ++k) {
        const TDrawnSubset& d = FDrawn[static_cast<std::size_t>(k)];
        const QRectF row(left, y, FLegendWidth, rowHeight);
        painter->setPen(QPen(d.Color.darker(130), 1));
        painter->setBrush(d.Color);
        painter->drawRect(QRectF(left + 8, y + (rowHeight - box) / 2, box, box));
        painter->setPen(text);
        painter->drawText(QRectF(textLeft, y, textWidth, rowHeight),
                          Qt::AlignLeft | Qt::AlignVCenter,
                          fm.elidedText(d.Label, Qt::ElideRight, textWidth));
        FLegendHits.push_back({k, row});
        y += rowHeight;
    }
    painter->restore();
}

void TGraphView::drawForeground(QPainter* painter, const QRectF& rect)
{
    QChartView::drawForeground(painter, rect);
    QChart* c = chart();
    if (!c || FAnchors.empty())
        return;
    DrawSubsets(painter);
    DrawLegend(painter);
    painter->save();
    QFont f = font();
    f.setPointSizeF(f.pointSizeF() * 0.85);
    painter->setFont(f);
    const QFontMetrics fm(f);
    const QRectF plot = c->mapRectToScene(c->plotArea());
    const QColor background = PlotBackground();
    // Texts along the bottom of the plot, on two lines where they would overlap; one with no
    // room on either line is left out.
    std::vector<const TGraphAnnotation*> texts;
    for (const TGraphAnnotation& an : FGraph.Annotations)
        if (an.Kind == TGraphAnnotation::TKind::XAxisText)
            texts.push_back(&an);
    std::stable_sort(
        texts.begin(), texts.end(),
        [](const TGraphAnnotation* a, const TGraphAnnotation* b) { return a->X < b->X; });
    std::vector<std::pair<double, double>> spans;
    for (const TGraphAnnotation* an : texts)
        spans.emplace_back(ToScene(an->X, 0, 0).x(), fm.horizontalAdvance(Q(an->Text)));
    FAxisTextLines = StackLabels(spans, 4);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (FAxisTextLines[i] < 0)
            continue;
        const QString text = Q(texts[i]->Text);
        const double y = plot.bottom() - 4 - FAxisTextLines[i] * fm.height();
        DrawReadableText(painter, QPointF(spans[i].first - spans[i].second / 2.0, y), text,
                         kpl::ToQColor(texts[i]->Color), background);
    }
    // Point labels.
    if (FGraph.ShowPointLabels) {
        for (std::size_t k = 0; k < FGraph.Subsets.size(); ++k) {
            const TGraphSubset& s = FGraph.Subsets[k];
            for (std::size_t i = 0; i < s.PointLabels.size() && i < s.Y.size(); ++i) {
                if (s.PointLabels[i].empty() || !s.Y[i])
                    continue;
                const QPointF p = ToScene(XOf(s, static_cast<int>(i)), *s.Y[i], AxisOf(s));
                DrawReadableText(
                    painter, p + QPointF(4, -4), Q(s.PointLabels[i]),
                    kpl::ToQColor(s.PointColors.size() > i ? s.PointColors[i].value_or(0) : 0),
                    background);
            }
        }
    }
    painter->restore();
}

} // namespace zlv
