/*
 * Draws the product's two pictures with QPainter onto fresh pixmaps of the requested size: a ball
 * over a green, striped rounded field with initials beneath, and the product name in bold italic
 * on white. Every measurement scales with the width and height, so any size keeps the same layout.
 */
#include "shell/app/ProductArt.h"

#include "kpl/ui/kplGraphics.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace zlv {

QPixmap ProductLogo(int width, int height)
{
    QPixmap pm(width, height);
    // A transparent fill keeps the corners outside the rounded rectangle see-through.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient field(0, 0, 0, height);
    field.setColorAt(0, QColor(0x2e, 0x8b, 0x3a));
    field.setColorAt(1, QColor(0x1b, 0x5e, 0x20));
    p.setBrush(field);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(0, 0, width, height), 10, 10);
    // Yard lines.
    p.setPen(QPen(QColor(255, 255, 255, 90), 2));
    // Four lines at 1/5 to 4/5 of the height, inset 8 px from each side; a height of 170 gives y =
    // 34, 68, 102 and 136.
    for (int i = 1; i < 5; ++i) {
        const double y = height * i / 5.0;
        p.drawLine(QPointF(8, y), QPointF(width - 8, y));
    }
    // The ball.
    p.save();
    // Moves the origin to the ball's centre, 42% down, and tilts it by 30 degrees, so the ellipse
    // and laces are drawn around (0,0); restore undoes this before the text.
    p.translate(width / 2.0, height * 0.42);
    p.rotate(-30);
    // The ball's size follows the width: a width of 150 gives bw = 108 and bh = 60.48.
    const double bw = width * 0.72;
    const double bh = bw * 0.56;
    QLinearGradient leather(0, -bh / 2, 0, bh / 2);
    leather.setColorAt(0, QColor(0xb0, 0x62, 0x2c));
    leather.setColorAt(1, QColor(0x6b, 0x34, 0x12));
    p.setBrush(leather);
    p.setPen(QPen(QColor(0x3e, 0x1c, 0x08), 2));
    p.drawEllipse(QRectF(-bw / 2, -bh / 2, bw, bh));
    p.setPen(QPen(Qt::white, 3));
    p.drawLine(QPointF(-bw * 0.42, -bh * 0.16), QPointF(-bw * 0.42, bh * 0.16));
    p.drawLine(QPointF(bw * 0.42, -bh * 0.16), QPointF(bw * 0.42, bh * 0.16));
    p.setPen(QPen(Qt::white, 2.5));
    p.drawLine(QPointF(-bw * 0.2, 0), QPointF(bw * 0.2, 0));
    // Seven short stitches, 5% of the ball's width apart, centred across the lace line.
    for (int i = -3; i <= 3; ++i)
        p.drawLine(QPointF(i * bw * 0.05, -bh * 0.1), QPointF(i * bw * 0.05, bh * 0.1));
    p.restore();
    // The initials.
    QFont f = kpl::ProgramFont("Trebuchet MS");
    f.setBold(true);
    f.setPixelSize(height / 6);
    p.setFont(f);
    p.setPen(Qt::white);
    // The text band starts at 72% of the height, below the ball.
    p.drawText(QRectF(0, height * 0.72, width, height * 0.25), Qt::AlignCenter, "ZLV");
    return pm;
}

QPixmap ProductNamePicture(int width, int height)
{
    QPixmap pm(width, height);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f = kpl::ProgramFont("Trebuchet MS");
    f.setBold(true);
    f.setItalic(true);
    // Integer arithmetic: a height of 40 gives a 22 px font.
    f.setPixelSize(height * 55 / 100);
    p.setFont(f);
    p.setPen(QColor(0x1b, 0x5e, 0x20));
    p.drawText(QRect(0, 0, width, height), Qt::AlignCenter, "Football Zolvane");
    return pm;
}

} // namespace zlv
