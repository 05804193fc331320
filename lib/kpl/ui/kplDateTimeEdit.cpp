/*
 * Provides a line edit with a square button at its right end, plus the time and date edits built
 * on it. A left click released on the button calls the virtual ProcessButtonClick; each subclass
 * then opens its picker through a replaceable function and stores the result in its model. The
 * models drive the widget: their OnTextChanged callbacks set the shown text, and their change
 * callbacks become signals. Typed text reaches the time model only on focus loss, and the date
 * model key by key, with commits skipped when focus moves to a popup.
 */
#include "kpl/ui/kplDateTimeEdit.h"

#include "kpl/core/kplDate.h"
#include "kpl/ui/kplCal.h"
#include "kpl/ui/kplClockPop.h"
#include "kpl/ui/kplWindowUtils.h"

#include <QDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>
#include <numbers>

namespace kpl {

namespace {

// A small clock face for the button.
QIcon clockGlyph()
{
    // Draws a white dial with a short dark hand pointing up and a red hand toward the lower right.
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

// A small calendar page for the date edit's button.
QIcon calendarGlyph()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QColor(0x30, 0x30, 0x30));
    p.setBrush(Qt::white);
    p.drawRect(1, 2, 13, 12);
    p.fillRect(2, 3, 12, 3, QColor(0xC0, 0x20, 0x20));
    // Draws three rows of four dashes standing for the days.
    for (int y = 8; y <= 12; y += 2)
        for (int x = 3; x <= 12; x += 3)
            p.fillRect(x, y, 2, 1, QColor(0x30, 0x30, 0x30));
    return QIcon(pm);
}

} // namespace

TkplDateTimeButton::TkplDateTimeButton(TkplCustomDateTimeEdit* edit)
    : QToolButton(edit), FEdit(edit)
{
    // Clicks leave the focus in the edit. Without its own cursor, the button would show the edit's
    // text cursor.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
}

void TkplDateTimeButton::mouseReleaseEvent(QMouseEvent* event)
{
    // Decided before the base handler runs, because the base handler releases the button and
    // isDown() would then be false. Only a left release inside the pressed button counts.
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
    emit ButtonClicked();
}

void TkplCustomDateTimeEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    PlaceButton();
}

void TkplCustomDateTimeEdit::PlaceButton()
{
    if (FCtl3D) {
        // The button is kept square: inset 2 px with the 3-D look, 1 px without.
        int side = std::max(0, height() - 4);
        FButton->setGeometry(width() - side - 2, 2, side, side);
    } else {
        int side = std::max(0, height() - 2);
        FButton->setGeometry(width() - side - 1, 1, side, side);
    }
    // Keeps the typed text from running under the button.
    setTextMargins(0, 0, FButton->width() + 2, 0);
}

TkplTimeEdit::TkplTimeEdit(QWidget* parent) : TkplCustomDateTimeEdit(parent)
{
    // Every model text change, from SetTime or otherwise, is shown through these callbacks.
    FModel.OnTextChanged.Set([this](const std::string& t) { setText(QString::fromStdString(t)); },
                             this);
    FModel.OnTimeChange.Set([this] { emit TimeChanged(); }, this);
    // Starts at the current time of day without firing TimeChanged, with the target range at 7:00.
    FModel.SetTimeNoChangeEvent(TimeOf(Now()));
    FModel.SetRangeHour(7);
    // Shown explicitly, because the callback fires only when the text actually changed.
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
    // Goes through SetTime, so TimeChanged fires only when the picked time differs.
    if (PickTime)
        SetTime(PickTime(this, RangeHour(), RangeMin(), Time()));
    setFocus(Qt::OtherFocusReason);
}

void TkplTimeEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    emit DoubleClicked();
    // -1 clears the time and shows "None".
    SetTime(-1);
}

void TkplTimeEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Focus lost to a popup, such as the clock picker, does not parse the text, but Exited is
    // still emitted.
    if (event->reason() != Qt::PopupFocusReason)
        FModel.Exit(text().toStdString());
    emit Exited();
}

double CalPopGetDate(QWidget* control, double defaultDate)
{
    // On a Qt::Popup, closing without a day click leaves exec() unaccepted, so defaultDate is
    // returned.
    QDialog popup(control, Qt::Popup);
    // The layout and panel are owned by the popup, which is destroyed when the function returns.
    auto* layout = new QVBoxLayout(&popup);
    layout->setContentsMargins(1, 1, 1, 1);
    auto* panel = new TkplCalPanel(&popup);
    panel->setMinimumSize(panel->sizeHint());
    layout->addWidget(panel);
    // A negative default shows today.
    panel->SetCalendarDateNoEvent(defaultDate >= 0 ? defaultDate : DateOf(Now()));
    QObject::connect(panel, &TkplCalPanel::DayClicked, &popup, &QDialog::accept);
    popup.adjustSize();
    if (control) {
        // Places the popup's top-left corner at the control's bottom-left corner.
        QPoint below = control->mapToGlobal(QPoint(0, control->height()));
        popup.move(below);
        BringControlIntoView(&popup);
    }
    panel->SetCalFocus();
    return popup.exec() == QDialog::Accepted ? panel->CalendarDate() : defaultDate;
}

TkplDateEdit::TkplDateEdit(QWidget* parent) : TkplCustomDateTimeEdit(parent)
{
    // Like the blocked Paste, Cut and Delete keys below, a context menu would change the text
    // without going through the model.
    setContextMenuPolicy(Qt::NoContextMenu);
    FModel.OnTextChanged.Set([this](const std::string& t) { setText(QString::fromStdString(t)); },
                             this);
    FModel.OnDateChange.Set([this] { emit DateChanged(); }, this);
    setText(QString::fromStdString(FModel.Text()));
    Button()->setIcon(calendarGlyph());
    Button()->setToolTip(QStringLiteral("Pick the date on a calendar"));
    PickDate = [](QWidget* edit, double d) { return CalPopGetDate(edit, d); };
}

void TkplDateEdit::ProcessButtonClick()
{
    TkplCustomDateTimeEdit::ProcessButtonClick();
    // Drops half-typed digits, so the picker starts from the stored date.
    FModel.KeyEscape();
    if (PickDate)
        SetDate(PickDate(this, Date()));
    setFocus(Qt::OtherFocusReason);
}

void TkplDateEdit::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    // Escape and Enter are taken only while digits are pending; otherwise QLineEdit handles them.
    // Backspace always goes to the model, even when it has nothing to undo.
    switch (event->key()) {
    case Qt::Key_Escape:
        if (!FModel.Buffer().Empty()) {
            FModel.KeyEscape();
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!FModel.Buffer().Empty()) {
            FModel.KeyEnter();
            return;
        }
        break;
    case Qt::Key_Backspace:
        FModel.KeyBackspace();
        return;
    default:
        if (plain && text.size() == 1) {
            const QChar c = text.at(0);
            if (c.isDigit())
                FModel.KeyDigit(c.toLatin1());
            else if (c == '/' || c == '-' || c == '.')
                FModel.KeySeparator();
            // Any other printable character is swallowed, so the text changes only through the
            // model.
            if (c.isPrint())
                return; // no other text is typed into a date
        }
        if (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut) ||
            event->matches(QKeySequence::Delete))
            return;
    }
    QLineEdit::keyPressEvent(event);
}

void TkplDateEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Commits pending digits as Enter does, except when focus moves to a popup.
    if (event->reason() != Qt::PopupFocusReason)
        FModel.Exit();
}

} // namespace kpl
