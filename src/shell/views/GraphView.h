#pragma once
// Draws a TGraphModel over a Qt Charts chart (axes, titles, background): gaps split a line,
// an inverted axis shows its best value (rank 1) at the top with positive labels, bars for
// category graphs, annotations and point labels over the plot, a legend beside it. Rubber-band
// zooming with "Undo Zoom", "Maximize" as a maximised window of its own, and the pop-up menu of
// viewing styles with "Reset Viewing Styles" (the styles are kept in the preferences and hold for
// every later graph).

#include "shell/views/GraphModel.h"

#include <QChartView>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QMenu;

namespace zlv {

class TGraphView : public QChartView
{
    Q_OBJECT
public:
    explicit TGraphView(QWidget* parent = nullptr);
    ~TGraphView() override;

    TGraphModel& Graph() { return FGraph; }
    const TGraphModel& Graph() const { return FGraph; }
    // Draws the graph anew from the description (the kit's re-initialise and reset).
    void Redraw();

    bool IsZoomed() const;
    void UndoZoom();
    // The graph in a maximised window of its own (closed by the user); returns it.
    QWidget* Maximize();
    // The pop-up menu as it would open now (tests).
    std::unique_ptr<QMenu> CreatePopupMenu();

    // Applies a viewing style chosen in the menu: kept in the preferences (and saved), redrawn.
    void ChooseStyle(const TGraphStyle& style);
    // "Reset Viewing Styles".
    void ResetViewingStyles();

    // The position in the view of a subset's value at a point (for tests and hot spots).
    QPointF PointPosition(int subset, int point) const;
    // The y-axis label texts as drawn (tests).
    QStringList YAxisLabels() const;
    // The number of drawn line pieces of a subset (gaps split a line), or of its bars.
    int LinePieces(int subset) const;
    // The colour a subset is drawn in: its line and its legend entry (tests).
    QColor SubsetColor(int subset) const;
    // The legend entries as last drawn, top to bottom (tests).
    struct TLegendEntry
    {
        int Subset;
        QString Label;
        QRect Rect; // in the view
    };
    std::vector<TLegendEntry> LegendEntries() const;
    // The texts along the plot's bottom as last drawn, left to right: 0 or 1 for their line,
    // 2 standing upright, -1 for one left out (tests).
    const std::vector<int>& AxisTextLines() const { return FAxisTextLines; }
    // The texts the view drew over and beside the plot as last drawn (the point labels, the
    // texts along the plot's bottom, the legend's entries), each with its rectangle in the view.
    struct TDrawnText
    {
        QString Text;
        QRectF Rect;
    };
    const std::vector<TDrawnText>& DrawnTexts() const { return FDrawnTexts; }

signals:
    void ZoomedIn();
    void ZoomedOut();
    // After the user changed a style in the menu (the view has already redrawn).
    void StyleChanged();
    void LegendClicked(int subset);
    void PointClicked(int subset, int point);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void drawForeground(QPainter* painter, const QRectF& rect) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    double XOf(const TGraphSubset& subset, int point) const;
    // The labels the x axis shows at the view's width: of the categories, or of the dates.
    TAxisLabelPlan CategoryLabelPlan() const;
    // Where the legend goes at the view's width: under the plot when asked for, or when beside
    // it the plot would be too narrow; its width beside the plot; the y axes' room.
    bool LegendUnderPlot() const;
    int SideLegendWidth() const;
    int AxesRoom() const;
    // The most rows the legend under the plot takes.
    std::size_t LegendRowLimit() const;
    // The height of the legend under the plot at a chart width (0 for none).
    int LegendHeight(double width) const;
    // Whether the view's size or the plot's width asks for other labels or legend rows; if so
    // the graph is drawn again once the events at hand are done.
    bool LayoutChanged() const;
    void RedrawWhenLaidOutAnew();
    // The plot's background colour (a gradient's mean), which texts over the plot must stand
    // out from.
    QColor PlotBackground() const;
    void ApplyStyle(QChart* chart);
    void ZoomChanged();
    // A value of an axis in scene coordinates.
    QPointF ToScene(double x, double y, int axis) const;
    int AxisOf(const TGraphSubset& subset) const;
    void DrawSubsets(QPainter* painter) const;
    void DrawLegend(QPainter* painter);
    void DrawAxisTexts(QPainter* painter);
    void DrawPointLabels(QPainter* painter);
    // The legend's rows under the plot at a width: the entries of each row.
    std::vector<std::vector<int>> LegendRows(double width) const;
    // Notes a drawn text (scene coordinates).
    void Drew(const QString& text, const QRectF& sceneRect);

    TGraphModel FGraph;
    // The style the chart was made with, and its own margins.
    std::optional<TGraphStyle> FChartStyle;
    QMargins FChartMargins;
    // What the chart's axes show (an unchanged one keeps its axes and their laid-out labels).
    QString FAxesSignature;
    QFont FLabelFont;
    // The line of each text along the plot's bottom as last drawn, by position (-1 left out).
    std::vector<int> FAxisTextLines;
    TAxisLabelPlan FLabelPlan;
    // A date axis's dates before thinning (day numbers and texts).
    std::vector<std::pair<double, QString>> FDateLabels;
    bool FRelabelPending = false;
    // The view's size when the chart's plot area was last drawn.
    QSize FChartLaidOutAt;
    bool FWasZoomed = false;
    bool FRightDown = false;
    // The chart holds the axes, the title and the background; the subsets are drawn over it
    // by the view itself, so that a redraw with many lines stays quick (no series, legend
    // marker and graphics item per line). Per y axis an invisible series maps values to
    // positions and carries the axes' zoom.
    std::vector<class QAbstractSeries*> FAnchors;
    // How each subset is drawn.
    struct TDrawnSubset
    {
        QString Label;
        QColor Color;
        QPen Pen;
        bool Line = true;
        bool Marks = false; // the values marked with dots
        int Symbol = 0;     // 0 none, 1 circle, 2 square (monochrome with symbols)
        int Pieces = 0;     // line pieces, or bars
    };
    std::vector<TDrawnSubset> FDrawn;
    // Every bar, in the values of its axis (clicks on bars bypass the rubber band).
    struct TBarHit
    {
        int Subset;
        int Point;
        QRectF Values;
        int Axis;
        QBrush Brush;
        QPen Pen;
    };
    std::vector<TBarHit> FBars;
    // The legend beside the plot: its width (kept free by the chart's margin) and font, and
    // where each entry was drawn (scene coordinates) for clicks.
    int FLegendWidth = 0;
    QFont FLegendFont;
    struct TLegendHit
    {
        int Subset;
        QRectF Rect;
    };
    mutable std::vector<TLegendHit> FLegendHits;
    std::vector<TDrawnText> FDrawnTexts;
    // The rectangles taken by texts drawn so far in this paint (scene coordinates).
    std::vector<QRectF> FTaken;
    // The legend under the plot: its height (kept free by the chart's bottom margin).
    int FLegendHeight = 0;
    bool FLegendBelow = false;
};

} // namespace zlv
