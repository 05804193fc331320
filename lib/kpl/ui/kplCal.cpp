/*
 * Draws and drives the month calendar and the panel that wraps it. TkplCal keeps its date logic in
 * a TkplCalModel. The model's change and repaint callbacks become the DateChanged signal and
 * update(), and keys and clicks are translated and handed to the model. Relayout asks the model
 * for the column widths and row heights that CellRect, CellAt and DrawCell then share.
 * TkplCalPanel builds a caption label, two arrow buttons and a pop-up menu around an embedded
 * TkplCal, gives the menu to the calendar for right clicks, and refreshes the caption whenever the
 * calendar reports a date change.
 */
#include "kpl/ui/kplCal.h"

#include "kpl/core/kplDate.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QToolButton>

namespace kpl {

namespace {

const QColor kBtnFace(0xF0, 0xF0, 0xF0);
const QColor kGrayText(0x6D, 0x6D, 0x6D);
const QColor kGray(0x80, 0x80, 0x80);
const QColor k3DLight(0xE3, 0xE3, 0xE3);
const QColor kNavy(0x00, 0x00, 0x80);
const QColor kYellow(0xFF, 0xFF, 0x00);

// The font for the grid and, in its bold form, for the caption. The style hint lets Qt pick a
// sans-serif font where the named family is missing.
QFont calendarFont(bool bold)
{
    QFont f(QStringLiteral("Trebuchet MS"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSize(9);
    f.setBold(bold);
    return f;
}

} // namespace

// The mark colour holds blue in the high byte and red in the low byte, so the bytes are read in
// reverse order. Example: 0x0000FF gives QColor(255, 0, 0), which is red.
QColor CalMarkColor(std::uint32_t bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// ---------------------------------------------------------------------------------------
// TkplCal

TkplCal::TkplCal(QWidget* parent) : QWidget(parent), FModel(Today()), FColor(kBtnFace)
{
    setFocusPolicy(Qt::StrongFocus);
    setFont(calendarFont(false));
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A date change in the model surfaces as DateChanged, and a repaint request from the model
    // becomes update().
    FModel.OnChange.Set([this] { emit DateChanged(); }, this);
    FModel.OnRepaint.Set([this] { update(); }, this);
    // Relayout is called directly because a widget that is not shown gets its resize event only
    // when it is shown, and CellRect needs sizes before the first paint.
    resize(145, 96);
    Relayout();
}

void TkplCal::SetAutoAdjust(bool v)
{
    FModel.SetAutoAdjust(v);
    Relayout();
}

void TkplCal::SetGridLineWidth(int v)
{
    // Negative widths are clamped to 0, because CellRect adds this width between cells.
    FGridLineWidth = std::max(0, v);
    Relayout();
}

void TkplCal::SetBorderSingle(bool v)
{
    FBorderSingle = v;
    Relayout();
}

void TkplCal::SetCtl3D(bool v)
{
    // Ctl3D only changes drawing colours, not cell sizes, so a repaint is enough.
    FCtl3D = v;
    update();
}

void TkplCal::SetColor(const QColor& c)
{
    FColor = c;
    update();
}

// Every setting that changes cell sizes comes through here: the widget size, the grid line width,
// the border and auto-adjust. This keeps the cached widths and heights in step with them.
void TkplCal::Relayout()
{
    TkplCalModel::ComputeSizes(width(), height(), FGridLineWidth, FBorderSingle,
                               FModel.AutoAdjust(), FColWidths, FRowHeights);
    update();
}

void TkplCal::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Relayout();
}

QRect TkplCal::CellRect(int aCol, int aRow) const
{
    // Each position is the sum of the preceding widths or heights plus one grid line for each,
    // shifted by a 1-pixel border. Example: no border, grid width 1 and columns 20 wide put column
    // 2 at x = 42. aCol and aRow must lie in 0..6.
    int border = FBorderSingle ? 1 : 0;
    int x = border, y = border;
    for (int c = 0; c < aCol; ++c)
        x += FColWidths[c] + FGridLineWidth;
    for (int r = 0; r < aRow; ++r)
        y += FRowHeights[r] + FGridLineWidth;
    return QRect(x, y, FColWidths[aCol], FRowHeights[aRow]);
}

bool TkplCal::CellAt(const QPoint& p, int& aCol, int& aRow) const
{
    // Scans all 49 cells in row order. Grid lines and the border belong to no cell, so a click on
    // them yields false.
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 7; ++c)
            if (CellRect(c, r).contains(p)) {
                aCol = c;
                aRow = r;
                return true;
            }
    return false;
}

void TkplCal::DrawCell(QPainter& painter, int aCol, int aRow)
{
    const QRect r = CellRect(aCol, aRow);
    // current marks the model's cursor cell. selectedFocused also requires keyboard focus; the
    // model uses it to choose the look, and this method uses it for the dark box and the focus
    // frame.
    const bool current = aCol == FModel.CurCol() && aRow == FModel.CurRow();
    const bool selectedFocused = current && hasFocus();
    TCalCellLook look = FModel.CellLook(aCol, aRow, selectedFocused);

    painter.fillRect(r, FColor);

    QFont f = font();
    // Font styles apply only to marked dates; every other cell uses the widget font as it is.
    if (look.Color == TCalTextColor::Mark) {
        f.setBold(look.Style & cfsBold);
        f.setItalic(look.Style & cfsItalic);
        f.setUnderline(look.Style & cfsUnderline);
        f.setStrikeOut(look.Style & cfsStrikeOut);
    }
    painter.setFont(f);
    QFontMetrics fm(f);

    QColor textColor = Qt::black;
    switch (look.Color) {
    case TCalTextColor::Black:
        break;
    case TCalTextColor::GrayText:
        textColor = kGrayText;
        break;
    case TCalTextColor::Yellow:
        textColor = kYellow;
        break;
    case TCalTextColor::Navy:
        textColor = kNavy;
        break;
    case TCalTextColor::Mark:
        textColor = CalMarkColor(look.MarkColor);
        break;
    }

    // The selected day: a sunken box the size of "181" x "88", kept inside the cell.
    if (current && FModel.EmphasizeDay() && aRow > 0) {
        // Row 0 holds day names and never gets the box. The box is measured with the plain widget
        // font, so a styled mark does not change its size.
        QFontMetrics bm(font());
        int bw = std::min(bm.horizontalAdvance(QStringLiteral("181")), r.width() - 2);
        int bh = std::min(bm.height(), r.height() - 2);
        QRect box(r.left() + (r.width() - bw) / 2, r.top() + (r.height() - bh) / 2, bw, bh);
        // The intersection keeps the box at least one pixel inside the cell even when centring
        // would push it past the edge.
        box = box.intersected(r.adjusted(1, 1, -1, -1));
        if (selectedFocused)
            painter.fillRect(box, kNavy); // the yellow day number reads on a dark box
        // Dark top and left edges with light right and bottom edges make the box look sunken;
        // without Ctl3D all four edges are black.
        painter.setPen(FCtl3D ? kGray : Qt::black);
        painter.drawLine(box.left(), box.top() - 1, box.right(), box.top() - 1);
        painter.drawLine(box.left(), box.top(), box.left(), box.bottom());
        painter.setPen(FCtl3D ? Qt::white : Qt::black);
        painter.drawLine(box.right(), box.top(), box.right(), box.bottom());
        painter.drawLine(box.left(), box.bottom(), box.right(), box.bottom());
    }

    const QString text = QString::fromStdString(look.Text);
    int tw = fm.horizontalAdvance(text);
    int th = fm.height();
    int left = r.left() + (r.width() - tw) / 2;
    // Day names in row 0 are raised by one pixel to leave room for the rule beneath them.
    int top = r.top() + (r.height() - th) / 2 - (aRow == 0 ? 1 : 0);
    painter.setPen(textColor);
    painter.drawText(QRect(left, top, tw, th), Qt::AlignLeft | Qt::AlignTop, text);

    // Row 0 gets a rule two or three pixels above the cell bottom, inset by 2 pixels in the outer
    // columns. With Ctl3D a lighter line under it gives an etched look.
    if (aRow == 0) {
        int y = r.bottom() + 1 - (FCtl3D ? 3 : 2);
        int x1 = r.left() + (aCol == 0 ? 2 : 0);
        int x2 = r.right() - (aCol == 6 ? 2 : 0);
        painter.setPen(kGray);
        painter.drawLine(x1, y, x2, y);
        if (FCtl3D) {
            painter.setPen(k3DLight);
            painter.drawLine(x1 + (aCol == 0 ? 1 : 0), y + 1, x2 + (aCol == 6 ? 1 : 0), y + 1);
        }
    }

    // The focus frame surrounds the whole current cell only when the day is emphasized and the
    // widget has focus. The focus handlers repaint so the frame appears and disappears.
    if (selectedFocused && FModel.EmphasizeDay()) {
        QStyleOptionFocusRect opt;
        opt.initFrom(this);
        opt.rect = r;
        opt.backgroundColor = FColor;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &opt, &painter, this);
    }
}

void TkplCal::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The whole widget is filled first so that grid lines and border gaps, which no cell covers,
    // show the background colour.
    painter.fillRect(rect(), FColor);
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 7; ++c)
            DrawCell(painter, c, r);
    if (FBorderSingle) {
        painter.setPen(Qt::black);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void TkplCal::keyPressEvent(QKeyEvent* event)
{
    // The keypad flag is dropped so keypad arrows act like the main ones. Ctrl counts only when it
    // is the only modifier left.
    Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    bool ctrlOnly = mods == Qt::ControlModifier;
    TCalKey key = TCalKey::Other;
    switch (event->key()) {
    case Qt::Key_PageUp:
        key = TCalKey::PageUp;
        break;
    case Qt::Key_PageDown:
        key = TCalKey::PageDown;
        break;
    case Qt::Key_Home:
        key = TCalKey::Home;
        break;
    case Qt::Key_End:
        key = TCalKey::End;
        break;
    case Qt::Key_Left:
        key = TCalKey::Left;
        break;
    case Qt::Key_Right:
        key = TCalKey::Right;
        break;
    case Qt::Key_Up:
        key = TCalKey::Up;
        break;
    case Qt::Key_Down:
        key = TCalKey::Down;
        break;
    case Qt::Key_Space:
        key = TCalKey::Space;
        break;
    default:
        break;
    }
    // The cursor cell is read before the model moves it, so the code can tell whether a Ctrl+arrow
    // actually changed cell.
    int col = FModel.CurCol(), row = FModel.CurRow();
    if (key != TCalKey::Other && FModel.KeyDown(key, ctrlOnly)) {
        // A Ctrl+arrow move of the grid's own counts as a click on the new cell.
        if (ctrlOnly && (key == TCalKey::Left || key == TCalKey::Right) &&
            (col != FModel.CurCol() || row != FModel.CurRow()))
            emit DayClicked();
        event->accept();
        return;
    }
    // Keys the model does not map or does not take go to the base class, so parent widgets can
    // handle them.
    QWidget::keyPressEvent(event);
}

void TkplCal::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    int c, r;
    // Only a left click on a cell that the model accepts through ClickCell is reported as
    // DayClicked.
    if (CellAt(event->position().toPoint(), c, r) && FModel.ClickCell(c, r))
        emit DayClicked();
}

void TkplCal::mouseDoubleClickEvent(QMouseEvent* event)
{
    QWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit DoubleClicked();
}

void TkplCal::contextMenuEvent(QContextMenuEvent* event)
{
    // When a menu is set, which the panel does, a right click opens it at the cursor. Otherwise
    // the base class handles the event.
    if (FPopupMenu) {
        FPopupMenu->popup(event->globalPos());
        event->accept();
        return;
    }
    QWidget::contextMenuEvent(event);
}

void TkplCal::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // A focus change alters the current cell's look and its focus frame, so the grid is repainted.
    update();
}

void TkplCal::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

// ---------------------------------------------------------------------------------------
// TkplCalPanel

TkplCalPanel::TkplCalPanel(QWidget* parent) : QWidget(parent)
{
    // The panel background is filled from the palette in the button-face colour, which shows
    // around the caption and the buttons.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kBtnFace);
    setPalette(pal);

    FkplCal = new TkplCal(this);
    FkplCal->setObjectName(QStringLiteral("kplCal"));
    FCaption = new QLabel(this);
    FCaption->setObjectName(QStringLiteral("Caption"));
    FCaption->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    FCaption->setFont(calendarFont(true));
    // The filter lets a press on the caption open the pop-up menu; see eventFilter.
    FCaption->installEventFilter(this);

    auto makeButton = [this](Qt::ArrowType arrow, const char* name) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoRaise(true);
        b->setArrowType(arrow);
        b->setFocusPolicy(Qt::NoFocus);
        b->setIconSize(QSize(8, 8));
        return b;
    };
    FLeftBtn = makeButton(Qt::LeftArrow, "LeftBtn");
    FRightBtn = makeButton(Qt::RightArrow, "RightBtn");
    connect(FLeftBtn, &QToolButton::clicked, this, [this] { FkplCal->PrevMonth(); });
    connect(FRightBtn, &QToolButton::clicked, this, [this] { FkplCal->NextMonth(); });

    FPopupMenu = new QMenu(this);
    FPopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    puToday = FPopupMenu->addAction(QStringLiteral("Today"));
    puToday->setObjectName(QStringLiteral("puToday"));
    FPopupMenu->addSeparator()->setObjectName(QStringLiteral("Spacer1"));
    puMonth = FPopupMenu->addMenu(QStringLiteral("Month"));
    puMonth->setObjectName(QStringLiteral("puMonth"));
    // Adds one item per month, numbered 1 to 12. Choosing an item moves the date by the difference
    // in months through IncMonth. Example: in March, choosing 7 moves the date 4 months forward.
    for (int m = 1; m <= 12; ++m) {
        const QString name = QString::fromStdString(LongMonthName(m));
        QAction* a = puMonth->addAction(QString::number(m) + QStringLiteral(" ") + name);
        a->setObjectName(QStringLiteral("ps") + name);
        a->setData(m);
        connect(a, &QAction::triggered, this, [this, m] {
            FkplCal->SetCalendarDate(IncMonth(FkplCal->CalendarDate(), m - FkplCal->Month()));
        });
    }
    FPopupMenu->addSeparator()->setObjectName(QStringLiteral("Spacer2"));
    puNextYear = FPopupMenu->addAction(QStringLiteral("Next Year"));
    puNextYear->setObjectName(QStringLiteral("puNextYear"));
    puLastYear = FPopupMenu->addAction(QStringLiteral("Last Year"));
    puLastYear->setObjectName(QStringLiteral("puLastYear"));
    connect(puToday, &QAction::triggered, this, [this] { FkplCal->SetCalendarDate(Today()); });
    connect(puNextYear, &QAction::triggered, this, [this] { FkplCal->NextYear(); });
    connect(puLastYear, &QAction::triggered, this, [this] { FkplCal->PrevYear(); });
    // The year items are relabelled just before each showing, so they name the actual next and
    // previous years.
    connect(FPopupMenu, &QMenu::aboutToShow, this, &TkplCalPanel::PrepareMenu);
    // The calendar gets the same menu for its right clicks; the panel is the menu's Qt parent.
    FkplCal->SetPopupMenu(FPopupMenu);

    connect(FkplCal, &TkplCal::DateChanged, this, &TkplCalPanel::CalChange);
    connect(FkplCal, &TkplCal::DayClicked, this, &TkplCalPanel::DayClicked);
    connect(FkplCal, &TkplCal::DoubleClicked, this, &TkplCalPanel::DoubleClicked);

    // Focus given to the panel passes on to the calendar.
    setFocusProxy(FkplCal);
    resize(145, 116);
    // The caption and layout are set up directly, because the constructor's own resize does not
    // reach resizeEvent while the panel is hidden.
    UpdateCaption();
    Relayout();
}

void TkplCalPanel::PrepareMenu()
{
    // Only the labels change. Example: in 2024 the items read 2025 and 2023, while their handlers
    // still step the year by one.
    puNextYear->setText(QString::number(FkplCal->Year() + 1));
    puLastYear->setText(QString::number(FkplCal->Year() - 1));
}

void TkplCalPanel::UpdateCaption()
{
    FCaption->setText(
        QString::fromStdString(FormatDateTime(FCaptionDateFmt, FkplCal->CalendarDate())));
}

void TkplCalPanel::CalChange()
{
    UpdateCaption();
    emit DateChanged();
}

void TkplCalPanel::SetCalendarDateNoEvent(double aDate)
{
    // A silent date set emits no DateChanged and so triggers no CalChange, so the caption is
    // refreshed here.
    FkplCal->SetCalendarDateNoEvent(aDate);
    UpdateCaption();
}

QFont TkplCalPanel::CalFont() const
{
    return FkplCal->font();
}

void TkplCalPanel::SetCalFont(const QFont& f)
{
    FkplCal->setFont(f);
}

QFont TkplCalPanel::CaptionFont() const
{
    return FCaption->font();
}

void TkplCalPanel::SetCaptionFont(const QFont& f)
{
    FCaption->setFont(f);
    Relayout();
}

void TkplCalPanel::SetCalFocus()
{
    FkplCal->setFocus(Qt::OtherFocusReason);
}

void TkplCalPanel::SetNoButtons(bool value)
{
    FNoButtons = value;
    FLeftBtn->setVisible(!value);
    FRightBtn->setVisible(!value);
    update();
}

void TkplCalPanel::SetCaptionDateFormat(const std::string& value)
{
    FCaptionDateFmt = value;
    // CalChange redraws the caption in the new format and also emits DateChanged, even though the
    // date has not changed.
    CalChange();
}

void TkplCalPanel::Relayout()
{
    // The caption spans the full width. The 23-pixel buttons sit over its ends, raised above it
    // and at least 15 pixels high. The calendar fills the rest, with its height clamped at 0.
    // Example: a caption 16 high in a panel 116 high puts the calendar at top 18 with height 98.
    const int capH = FCaption->sizeHint().height();
    FCaption->setGeometry(0, 0, width(), capH);
    const int btnH = std::max(15, capH);
    const int btnW = 23;
    FLeftBtn->setGeometry(0, 0, btnW, btnH);
    FRightBtn->setGeometry(width() - btnW, 0, btnW, btnH);
    FLeftBtn->raise();
    FRightBtn->raise();
    const int calTop = btnH + 2;
    FkplCal->setGeometry(0, calTop, width(), std::max(0, height() - calTop));
}

void TkplCalPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Relayout();
}

bool TkplCalPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Acts only until RemoveLabelClick is called. Returning true consumes the press, so the label
    // never sees it.
    if (watched == FCaption && event->type() == QEvent::MouseButtonPress && FLabelClickOpensMenu) {
        // The caption's left and top, read as a point of the calendar: just under the caption.
        FPopupMenu->popup(FkplCal->mapToGlobal(FCaption->geometry().topLeft()));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kpl
