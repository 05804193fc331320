/*
 * Makes a QScrollBar behave like a Windows scroll bar with Min, Max and PageSize, grey and block
 * its end arrows, and show a tool-tip label with the position while the thumb is dragged. Every
 * range setter goes through ApplyRange, which turns FMin, FMax and FPageSize into the QScrollBar
 * range and page step and then refreshes the arrow flags. The valueChanged signal re-emits
 * Scrolled and updates the arrows, sliderMoved drives the hint, and sliderReleased hides it.
 * FLeftEnabled and FRightEnabled are shared by mousePressEvent, which swallows clicks on a
 * disabled arrow, and by paintEvent, which veils that arrow.
 */
#include "kpl/ui/propscrl.h"

#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionSlider>

namespace kpl {

// Starts from the mouse and moves one coordinate by mode: on a horizontal bar, left and right are
// measured from the mouse and top and bottom from the bar's edges; on a vertical bar it is the
// other way round. Example: horizontal, shFixedLeft, mouse x 300, hint width 60 gives x = 300 - 70
// = 230, and then 240.
QPoint TPropScrollLogic::HintPoint(TScrollHintMode mode, bool horizontal, const QPoint& mouse,
                                   const QRect& bar, const QSize& hint)
{
    QPoint p = mouse;
    if (horizontal) {
        switch (mode) {
        case shFixedLeft:
            p.setX(mouse.x() - (hint.width() + 10));
            break;
        case shFixedRight:
            p.setX(mouse.x() + 10);
            break;
        case shFixedBottom:
            p.setY(bar.bottom() + 1 + 4);
            break;
        case shFixedTop:
            p.setY(bar.top() - (hint.height() + 4));
            break;
        case shTrack:
            break;
        }
    } else {
        switch (mode) {
        case shFixedLeft:
            p.setX(bar.left() - (hint.width() + 4));
            break;
        case shFixedRight:
            p.setX(bar.right() + 1 + 4);
            break;
        case shFixedBottom:
            p.setY(mouse.y() + 10);
            break;
        case shFixedTop:
            p.setY(mouse.y() - 10);
            break;
        case shTrack:
            break;
        }
    }
    // The 10-pixel shift applies in every mode, so shTrack returns the mouse position plus (10,
    // 0).
    return p + QPoint(10, 0);
}

TPropScrollbar::TPropScrollbar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent)
{
    // A frameless tool-tip window owned by the bar, placed in global coordinates and hidden until
    // a drag starts.
    FScrollHint = new QLabel(this, Qt::ToolTip | Qt::FramelessWindowHint);
    FScrollHint->setObjectName(QStringLiteral("ScrollHint"));
    FScrollHint->setTextFormat(Qt::PlainText);
    FScrollHint->setFrameShape(QFrame::Box);
    FScrollHint->setMargin(2);
    FScrollHint->setMaximumWidth(100);
    FScrollHint->setAutoFillBackground(true);
    FScrollHint->hide();
    // With the field defaults (0, 100, page 0), this gives range 0..100 and page step 1.
    ApplyRange();
    connect(this, &QScrollBar::sliderMoved, this, &TPropScrollbar::ThumbDragged);
    connect(this, &QScrollBar::sliderReleased, this, &TPropScrollbar::DragEnded);
    // valueChanged fires for user and code changes alike, so Scrolled and the arrow flags follow
    // both.
    connect(this, &QScrollBar::valueChanged, this, [this](int pos) {
        emit Scrolled(pos);
        SetArrowState(pos);
    });
}

TPropScrollbar::~TPropScrollbar() = default;

void TPropScrollbar::ApplyRange()
{
    // Blocks valueChanged while setRange clamps the value, so a range change emits no Scrolled;
    // the arrows are refreshed explicitly below.
    const QSignalBlocker block(this);
    // Example: Min 0, Max 100, PageSize 10 gives a largest position of 91, so a thumb covering 10
    // units ends at 100. With PageSize 0 the largest position stays at 100.
    setRange(FMin, TPropScrollLogic::MaxPosition(FMin, FMax, FPageSize));
    // A page size of 0 would give a zero page step, so the step is at least 1.
    setPageStep(std::max(1, FPageSize));
    SetArrowState(value());
}

void TPropScrollbar::SetMin(int v)
{
    FMin = v;
    // Keeps FMin <= FMax by moving the other bound along.
    if (FMax < FMin)
        FMax = FMin;
    ApplyRange();
}

void TPropScrollbar::SetMax(int v)
{
    FMax = v;
    if (FMin > FMax)
        FMin = FMax;
    ApplyRange();
}

void TPropScrollbar::SetParams(int position, int min, int max)
{
    // The arguments may come in either order. The range is set first so that setValue clamps into
    // it; that setValue is not blocked, so Scrolled fires if the position changes.
    FMin = std::min(min, max);
    FMax = std::max(min, max);
    ApplyRange();
    setValue(position);
}

void TPropScrollbar::SetPageSize(int pagesize)
{
    FPageSize = std::max(0, pagesize);
    ApplyRange();
}

void TPropScrollbar::SetAutoArrowDisable(bool value)
{
    FAutoArrowDisable = value;
    // Turning the feature on computes the flags from the current position; turning it off
    // re-enables both arrows.
    if (value) {
        SetArrowState(Position());
    } else {
        FLeftEnabled = FRightEnabled = true;
        update();
    }
}

void TPropScrollbar::SetArrowState(int pos)
{
    if (!FAutoArrowDisable)
        return;
    FLeftEnabled = TPropScrollLogic::LeftArrowEnabled(pos, FMin);
    // Example: Min 0, Max 100, page 10. At 91, 91 + 10 = 101 is not below 100, so the right arrow
    // is off; at 89 it is on. The left arrow is off only at exactly Min.
    FRightEnabled = TPropScrollLogic::RightArrowEnabled(pos, FPageSize, FMax);
    update();
}

QString TPropScrollbar::HintText() const
{
    return FScrollHint->text();
}

QWidget* TPropScrollbar::HintWindow() const
{
    return FScrollHint;
}

void TPropScrollbar::ThumbDragged(int pos)
{
    if (!FDoScrollHint)
        return;
    // The default text is the prefix, a space and the position. The handler may rewrite it before
    // it is shown.
    std::string text = FScrollHintPrefix + " " + std::to_string(pos);
    if (OnScrollBarHint)
        OnScrollBarHint(this, pos, text);
    FScrollHint->setText(QString::fromStdString(text));
    QPalette pal = FScrollHint->palette();
    pal.setColor(QPalette::Window, FScrollHintColor);
    pal.setColor(QPalette::WindowText, Qt::black);
    FScrollHint->setPalette(pal);
    FScrollHint->adjustSize();
    // The bar's rectangle is taken in global coordinates to match QCursor::pos.
    const QRect bar(mapToGlobal(QPoint(0, 0)), size());
    // The place is computed when the hint first appears in a drag and then kept, so fixed modes
    // stay put; shTrack recomputes on each move to follow the cursor.
    if (!FScrollHintShow || FScrollHintMode == shTrack)
        FScrollHintPos =
            TPropScrollLogic::HintPoint(FScrollHintMode, orientation() == Qt::Horizontal,
                                        QCursor::pos(), bar, FScrollHint->size());
    FScrollHint->move(FScrollHintPos);
    FScrollHint->show();
    FScrollHintShow = true;
}

void TPropScrollbar::DragEnded()
{
    // After release, the arrows are recomputed at the final position.
    if (FScrollHintShow) {
        FScrollHint->hide();
        FScrollHintShow = false;
    }
    SetArrowState(Position());
}

QStyle::SubControl TPropScrollbar::ControlAt(const QPoint& p) const
{
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    return style()->hitTestComplexControl(QStyle::CC_ScrollBar, &opt, p, this);
}

void TPropScrollbar::mousePressEvent(QMouseEvent* event)
{
    // Uses the same style hit test that QScrollBar itself uses. A click on a disabled arrow is
    // accepted and not passed on, so no step happens.
    const QStyle::SubControl sc = ControlAt(event->position().toPoint());
    if ((sc == QStyle::SC_ScrollBarSubLine && !FLeftEnabled) ||
        (sc == QStyle::SC_ScrollBarAddLine && !FRightEnabled)) {
        event->accept();
        return;
    }
    QScrollBar::mousePressEvent(event);
}

void TPropScrollbar::keyPressEvent(QKeyEvent* event)
{
    // Keys go straight to QScrollBar, so the arrow keys still step the bar while an arrow is shown
    // disabled.
    QScrollBar::keyPressEvent(event);
}

void TPropScrollbar::paintEvent(QPaintEvent* event)
{
    QScrollBar::paintEvent(event);
    // After the normal painting, each disabled arrow gets a fill of the button colour at alpha 170
    // out of 255 over its style rectangle.
    if (FLeftEnabled && FRightEnabled)
        return;
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    QPainter p(this);
    QColor veil = palette().color(QPalette::Button);
    veil.setAlpha(170);
    auto grey = [&](QStyle::SubControl sc) {
        QRect r = style()->subControlRect(QStyle::CC_ScrollBar, &opt, sc, this);
        p.fillRect(r, veil);
    };
    if (!FLeftEnabled)
        grey(QStyle::SC_ScrollBarSubLine);
    if (!FRightEnabled)
        grey(QStyle::SC_ScrollBarAddLine);
}

} // namespace kpl
