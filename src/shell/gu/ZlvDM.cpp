/*
 * Builds the shared icons and images in code and owns the report-type popup menu. The constructor
 * fills a table of menu icons by index, mixing style icons with pictures drawn on 19-pixel
 * transparent pixmaps. MainMenuImage hands these icons out and gives an empty icon for an index
 * outside the table. BEImage draws its three disc images once, on first use, and returns
 * references to them.
 */
#include "shell/gu/ZlvDM.h"

#include "kpl/ui/kplGraphics.h"
#include "shell/gu/GuiUtilities.h"

#include <QApplication>
#include <QFont>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>

namespace zlv {

std::unique_ptr<TZlvDM> ZlvDM;

namespace {

constexpr int ImageSize = 19;

QIcon StyleIcon(QStyle::StandardPixmap sp)
{
    return QApplication::style()->standardIcon(sp);
}

// A small football: the glyph of the Track Team button.
QIcon FootballIcon()
{
    // Antialiased drawing on a transparent pixmap gives soft edges over any background.
    QPixmap pm(ImageSize, ImageSize);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Coordinates are taken from the centre, so the rotation turns the ball about its middle.
    p.translate(ImageSize / 2.0, ImageSize / 2.0);
    p.rotate(-35);
    p.setPen(QPen(QColor(0x4a, 0x25, 0x0e), 1));
    p.setBrush(QColor(0x8b, 0x45, 0x13));
    p.drawEllipse(QRectF(-8.5, -5, 17, 10));
    p.setPen(QPen(Qt::white, 1.2));
    p.drawLine(QPointF(-3.5, 0), QPointF(3.5, 0));
    // Three short white cross strokes at -2, 0 and 2 over the seam line form the laces.
    for (int x = -2; x <= 2; x += 2)
        p.drawLine(QPointF(x, -1.7), QPointF(x, 1.7));
    return QIcon(pm);
}

// The drawn pictures of the page menus: 7 add (a green plus), 8 delete (a red cross), 9 edit (a
// pencil), 13 configure columns (a grid of three columns).
QIcon DrawnMenuIcon(int index)
{
    QPixmap pm(ImageSize, ImageSize);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Any other index gives a blank transparent icon.
    switch (index) {
    case 7: {
        p.setPen(QPen(QColor(0, 90, 0), 1));
        p.setBrush(QColor(40, 170, 40));
        // Half-pixel coordinates put one-pixel outlines on whole pixels, so they stay sharp under
        // antialiasing.
        const QPointF plus[] = {{7.5, 2.5},   {11.5, 2.5},  {11.5, 7.5},  {16.5, 7.5},
                                {16.5, 11.5}, {11.5, 11.5}, {11.5, 16.5}, {7.5, 16.5},
                                {7.5, 11.5},  {2.5, 11.5},  {2.5, 7.5},   {7.5, 7.5}};
        p.drawPolygon(plus, 12);
        break;
    }
    case 8:
        // The wide dark stroke is drawn first and the narrower bright one over it, which gives the
        // cross an outline.
        p.setPen(QPen(QColor(120, 0, 0), 4.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4.5, 4.5), QPointF(14.5, 14.5));
        p.drawLine(QPointF(4.5, 14.5), QPointF(14.5, 4.5));
        p.setPen(QPen(QColor(220, 30, 30), 2.8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4.5, 4.5), QPointF(14.5, 14.5));
        p.drawLine(QPointF(4.5, 14.5), QPointF(14.5, 4.5));
        break;
    case 9: {
        // The pencil is drawn along the vertical axis and turned 45 degrees: the body, an eraser
        // band at the top and the point at the bottom.
        p.translate(ImageSize / 2.0, ImageSize / 2.0);
        p.rotate(45);
        p.setPen(QPen(QColor(90, 60, 0), 1));
        p.setBrush(QColor(250, 200, 40));
        p.drawRect(QRectF(-2.5, -8.5, 5, 12));
        p.setBrush(QColor(230, 120, 140));
        p.drawRect(QRectF(-2.5, -9.5, 5, 2));
        p.setBrush(QColor(240, 220, 180));
        const QPointF tip[] = {{-2.5, 3.5}, {2.5, 3.5}, {0, 8.5}};
        p.drawPolygon(tip, 3);
        break;
    }
    case 13:
        p.setPen(QPen(QColor(40, 60, 120), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 3.5, 16, 12));
        p.setBrush(QColor(90, 130, 210));
        p.drawRect(QRectF(1.5, 3.5, 16, 3));
        p.drawLine(QPointF(6.8, 3.5), QPointF(6.8, 15.5));
        p.drawLine(QPointF(12.2, 3.5), QPointF(12.2, 15.5));
        break;
    default:
        break;
    }
    p.end();
    return QIcon(pm);
}

QImage MakeBEImage(int index)
{
    constexpr int n = TZlvDM::BEImageSize;
    QImage pm(n, n, QImage::Format_ARGB32_Premultiplied);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The disc is inset by half a pixel so its one-pixel outline fits inside the image.
    const QRectF disc(0.5, 0.5, n - 1.0, n - 1.0);
    switch (index) {
    case 0: { // eligible: a white check mark on green
        p.setPen(QPen(QColor(0, 100, 0), 1));
        p.setBrush(QColor(0, 160, 0));
        p.drawEllipse(disc);
        p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The points are fractions of n, so the tick scales with BEImageSize.
        const QPointF tick[] = {{n * 0.26, n * 0.52}, {n * 0.44, n * 0.70}, {n * 0.75, n * 0.32}};
        p.drawPolyline(tick, 3);
        break;
    }
    case 1: { // may change: a dark question mark on amber
        p.setPen(QPen(QColor(160, 110, 0), 1));
        p.setBrush(QColor(255, 200, 40));
        p.drawEllipse(disc);
        QFont f = kpl::ProgramFont("Arial");
        f.setPixelSize(n - 3);
        f.setBold(true);
        p.setFont(f);
        p.setPen(QColor(60, 40, 0));
        p.drawText(QRectF(0, 0, n, n), Qt::AlignCenter, "?");
        break;
    }
    // Every index except 0 and 1 gets the red cross.
    default: { // not eligible: a white cross on red
        p.setPen(QPen(QColor(130, 0, 0), 1));
        p.setBrush(QColor(210, 20, 20));
        p.drawEllipse(disc);
        p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
        const double a = n * 0.31;
        const double b = n * 0.69;
        p.drawLine(QPointF(a, a), QPointF(b, b));
        p.drawLine(QPointF(a, b), QPointF(b, a));
        break;
    }
    }
    p.end();
    return pm;
}

} // namespace

const QImage& TZlvDM::BEImage(int index)
{
    // A function-local static, built on the first call only; an index outside 0 to 2 gives the
    // red-cross image.
    static const QImage images[3] = {MakeBEImage(0), MakeBEImage(1), MakeBEImage(2)};
    return images[index >= 0 && index < 3 ? index : 2];
}

TZlvDM::TZlvDM(QObject* parent) : QObject(parent)
{
    setObjectName("ZlvDM");
    // Fourteen slots; the ones not set below (1 to 5) stay null icons.
    FMainMenuImages.resize(14);
    FMainMenuImages[0] = StyleIcon(QStyle::SP_DialogOpenButton);
    FMainMenuImages[6] = StyleIcon(QStyle::SP_DialogSaveButton);
    for (int i : {7, 8, 9, 13})
        FMainMenuImages[static_cast<std::size_t>(i)] = DrawnMenuIcon(i);
    FMainMenuImages[10] = StyleIcon(QStyle::SP_ArrowDown);
    FMainMenuImages[11] = StyleIcon(QStyle::SP_FileDialogContentsView);
    FMainMenuImages[12] = FootballIcon();
    FReportTypePopupMenu = std::make_unique<QMenu>();
    // ReportTypePopupMenu is a plain pointer to the menu that FReportTypePopupMenu owns, valid as
    // long as this object lives.
    ReportTypePopupMenu = FReportTypePopupMenu.get();
    ReportTypePopupMenu->setObjectName("ReportTypePopupMenu");
    GU->CreateReportTypeMenu(ReportTypePopupMenu, 2);
}

TZlvDM::~TZlvDM() = default;

void TZlvDM::PopupReportTypeMenu(const QPoint& globalPos)
{
    // popup() shows the menu at the screen position and returns without waiting for a choice.
    ReportTypePopupMenu->popup(globalPos);
}

QIcon TZlvDM::MainMenuImage(int index) const
{
    // An index outside the table gives an empty icon instead of reading past the vector.
    if (index < 0 || index >= MainMenuImageCount())
        return {};
    return FMainMenuImages[static_cast<std::size_t>(index)];
}

} // namespace zlv
