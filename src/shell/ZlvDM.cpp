/*
 * Builds the shared data module: a 13-slot table of icons and the report-type pop-up menu. Some
 * icons come from the current application style and one is painted here. GU fills the menu, so GU
 * must exist before a TZlvDM is made. MainMenuImage reads the table by index.
 */
#include "shell/ZlvDM.h"

#include "shell/GuiUtilities.h"

#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>

namespace zlv {

std::unique_ptr<TZlvDM> ZlvDM;

namespace {

constexpr int ImageSize = 19;

// Standard icons come from the application style, so a QApplication must already exist.
QIcon StyleIcon(QStyle::StandardPixmap sp)
{
    return QApplication::style()->standardIcon(sp);
}

// A small football: the glyph of the Track Team button.
QIcon FootballIcon()
{
    QPixmap pm(ImageSize, ImageSize);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Moving the origin to the pixmap's centre makes the rotation turn the ellipse about its own
    // middle.
    p.translate(ImageSize / 2.0, ImageSize / 2.0);
    p.rotate(-35);
    p.setPen(QPen(QColor(0x4a, 0x25, 0x0e), 1));
    p.setBrush(QColor(0x8b, 0x45, 0x13));
    p.drawEllipse(QRectF(-8.5, -5, 17, 10));
    p.setPen(QPen(Qt::white, 1.2));
    p.drawLine(QPointF(-3.5, 0), QPointF(3.5, 0));
    // Three short cross strokes, at x = -2, 0 and 2, go over the 7-unit lace line.
    for (int x = -2; x <= 2; x += 2)
        p.drawLine(QPointF(x, -1.7), QPointF(x, 1.7));
    return QIcon(pm);
}

} // namespace

TZlvDM::TZlvDM(QObject* parent) : QObject(parent)
{
    setObjectName("ZlvDM");
    FMainMenuImages.resize(13);
    FMainMenuImages[0] = StyleIcon(QStyle::SP_DialogOpenButton);
    FMainMenuImages[6] = StyleIcon(QStyle::SP_DialogSaveButton);
    FMainMenuImages[10] = StyleIcon(QStyle::SP_ArrowDown);
    FMainMenuImages[11] = StyleIcon(QStyle::SP_FileDialogContentsView);
    FMainMenuImages[12] = FootballIcon();
    FReportTypePopupMenu = std::make_unique<QMenu>();
    // FReportTypePopupMenu owns the menu. ReportTypePopupMenu is a plain pointer for callers and
    // is valid only while this object lives.
    ReportTypePopupMenu = FReportTypePopupMenu.get();
    ReportTypePopupMenu->setObjectName("ReportTypePopupMenu");
    GU->CreateReportTypeMenu(ReportTypePopupMenu, 2);
}

TZlvDM::~TZlvDM() = default;

QIcon TZlvDM::MainMenuImage(int index) const
{
    // An index outside the table gives a null QIcon instead of an out-of-bounds read.
    if (index < 0 || index >= MainMenuImageCount())
        return {};
    return FMainMenuImages[static_cast<std::size_t>(index)];
}

} // namespace zlv
