#include "kpl/ui/kplDateTimeEdit.h"

#include "kpl/core/kplDate.h"
#include "kpl/ui/kplClockPop.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <cmath>
#include <numbers>

namespace kpl {

namespace {

// A small clock face for the button.
QIcon clockGlyph()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.2));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 8), QPointF(8, 4));
    p.setPen(QPen(QColor(0xC0, 0x20, 0x20), 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 8), QPointF(11, 9.5));
    return QIcon(pm);
}

} // namespace

TkplDateTimeButton::TkplDateTimeButton(TkplCustomDateTimeEdit* edit)
    : QToolButton(edit), FEdit(edit)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
}

void TkplDateTimeButton::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = event->button() == Qt::LeftButton && isDown() &&
                       rect().contains(event->position().toPoint());
    QToolButton::mouseReleaseEvent(event);
    if (click)
        FEdit->ProcessButtonClick();
}

TkplCustomDateTimeEdit::TkplCustomDateTimeEdit(QWidget* parent) : QLineEdit(parent)
{
    FButton = new TkplDateTimeButton(this);
    FButton->setObjectName(QStringLiteral("Button"));
    resize(130, sizeHint().height());
    PlaceButton();
}

void TkplCustomDateTimeEdit::SetCtl3D(bool v)
{
    FCtl3D = v;
    PlaceButton();
}

void TkplCustomDateTimeEdit::ProcessButtonClick()
{
    if (OnButtonClick)
        OnButtonClick(this);
}

void TkplCustomDateTimeEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    PlaceButton();
}

void TkplCustomDateTimeEdit::PlaceButton()
{
    if (FCtl3D) {
        int side = std::max(0, height() - 4);
        FButton->setGeometry(width() - side - 2, 2, side, side);
    } else {
        int side = std::max(0, height() - 2);
        FButton->setGeometry(width() - side - 1, 1, side, side);
    }
    setTextMargins(0, 0, FButton->width() + 2, 0);
}

TkplTimeEdit::TkplTimeEdit(QWidget* parent) : TkplCustomDateTimeEdit(parent)
{
    FModel.OnTextChanged = [this](const std::string& t) { setText(QString::fromStdString(t)); };
    FModel.OnTimeChange = [this] {
        if (OnTimeChange)
            OnTimeChange(this);
    };
    FModel.SetTimeNoChangeEvent(TimeOf(Now()));
    FModel.SetRangeHour(7);
    setText(QString::fromStdString(FModel.Text()));
    Button()->setIcon(clockGlyph());
    Button()->setToolTip(QStringLiteral("Pick the time on a clock"));
    PickTime = [](QWidget* edit, int rh, int rm, double t) {
        return ClockPopGetTime(edit, rh, rm, t);
    };
}

void TkplTimeEdit::ProcessButtonClick()
{
    TkplCustomDateTimeEdit::ProcessButtonClick();
    if (PickTime)
        SetTime(PickTime(this, RangeHour(), RangeMin(), Time()));
    setFocus(Qt::OtherFocusReason);
}

void TkplTimeEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    if (OnDblClick)
        OnDblClick(this);
    SetTime(-1);
}

void TkplTimeEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason)
        FModel.Exit(text().toStdString());
    if (OnExit)
        OnExit(this);
}

} // namespace kpl
