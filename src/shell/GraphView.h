#pragma once
// Draws a TGraphModel with Qt Charts: gaps split a line, an inverted axis shows its best value
// (rank 1) at the top with positive labels, bars for category graphs, annotations and point
// labels over the plot. Rubber-band zooming with "Undo Zoom", "Maximize" as a maximised window
// of its own, and the pop-up menu of viewing styles with "Reset Viewing Styles" (the styles
// are kept in the preferences and hold for every later graph).

#include "shell/GraphModel.h"

#include <QChartView>

#include <functional>
#include <memory>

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
    // The number of drawn line pieces of a subset (gaps split a line).
    int LinePieces(int subset) const;

    std::function<void()> OnZoomIn;
    std::function<void()> OnZoomOut;
    // After the user changed a style in the menu (the view has already redrawn).
    std::function<void()> OnStyleChanged;
    std::function<void(int subset)> OnLegendClick;
    std::function<void(int subset, int point)> OnPointClick;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void drawForeground(QPainter* painter, const QRectF& rect) override;

private:
    double XOf(const TGraphSubset& subset, int point) const;
    void ApplyStyle(QChart* chart);
    void ZoomChanged();

    TGraphModel FGraph;
    bool FWasZoomed = false;
    bool FRightDown = false;
    // Per subset, the series drawn for it (line pieces or bars).
    std::vector<std::vector<class QAbstractSeries*>> FSeries;
    // Where each bar is, in the values of its series (clicks on bars bypass the rubber band).
    struct TBarHit
    {
        int Subset;
        int Point;
        QRectF Values;
        class QAbstractSeries* Series;
    };
    std::vector<TBarHit> FBars;
};

} // namespace zlv
