/*
 * Draws the winner's mark as a filled dark-green triangle without outline. Pointing right at the
 * 10-pixel size, its tip is at (x+10, y+5).
 */
#include "pages/games/WinnerMark.h"

#include <QPainter>
#include <QPolygon>

namespace zlv {

void DrawWinnerMark(QPainter& painter, int x, int y, bool pointsRight)
{
    const int w = WinnerMarkSize;
    const int h = WinnerMarkSize;
    QPolygon tri;
    if (pointsRight)
        tri << QPoint(x, y) << QPoint(x + w, y + h / 2) << QPoint(x, y + h);
    else
        tri << QPoint(x + w, y) << QPoint(x, y + h / 2) << QPoint(x + w, y + h);
    // save and restore leave the caller's pen, brush and render hints as they were.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 130, 0));
    painter.drawPolygon(tri);
    painter.restore();
}

} // namespace zlv
