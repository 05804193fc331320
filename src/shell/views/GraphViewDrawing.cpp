// TGraphView's own drawing over the chart: the subsets' lines, bars, marks and symbols, the
// legend beside the plot, the texts under the x axis and the point labels.

#include "shell/views/GraphView.h"

#include "kpl/ui/kplGraphics.h"
#include "kpl/ui/kplVCLUtils.h"

#include <QChart>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLegend>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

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

} // namespace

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
    // Texts under the x axis.
    for (const TGraphAnnotation& an : FGraph.Annotations) {
        if (an.Kind != TGraphAnnotation::TKind::XAxisText)
            continue;
        const QPointF p = ToScene(an.X, 0, 0);
        painter->setPen(kpl::ToQColor(an.Color));
        const QString text = Q(an.Text);
        painter->drawText(QPointF(p.x() - fm.horizontalAdvance(text) / 2.0, plot.bottom() - 4),
                          text);
    }
    // Point labels.
    if (FGraph.ShowPointLabels) {
        for (std::size_t k = 0; k < FGraph.Subsets.size(); ++k) {
            const TGraphSubset& s = FGraph.Subsets[k];
            for (std::size_t i = 0; i < s.PointLabels.size() && i < s.Y.size(); ++i) {
                if (s.PointLabels[i].empty() || !s.Y[i])
                    continue;
                const QPointF p = ToScene(XOf(s, static_cast<int>(i)), *s.Y[i], AxisOf(s));
                painter->setPen(
                    kpl::ToQColor(s.PointColors.size() > i ? s.PointColors[i].value_or(0) : 0));
                painter->drawText(p + QPointF(4, -4), Q(s.PointLabels[i]));
            }
        }
    }
    painter->restore();
}

} // namespace zlv
