/*
 * Draws list items the owner-drawn way. The delegate turns the view's style flags into owner-draw
 * state bits and passes each row to TkplListBox::DrawItem, which picks palette colours, lets
 * OnGetItemColor change them, and paints through DrawColoredItem. The text actually drawn for each
 * row is kept in FDrawn, and the tooltip handling compares it with the item's text so that only
 * shortened items show their whole text. Each item can carry an untyped pointer in its
 * Qt::UserRole data. Mouse and key handling emit ItemChosen, and a right click selects only when
 * RightClickSelects is set.
 */
#include "kpl/ui/kplListBox.h"

#include "kpl/ui/kplGraphics.h"
#include "kpl/ui/kplMenuKey.h"
#include "kpl/ui/kplWindowUtils.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolTip>

#include <algorithm>

namespace kpl {

// Left alignment keeps margin plus 2 pixels on the left and right alignment keeps the same on the
// right; centring ignores the margin. With r at x 10, width 100, text 40 and margin 3, left gives
// 15, centre 40 and right 65.
int TItemTextFit::TextLeft(const QRect& r, int textWidth, int justify, int margin)
{
    switch (justify) {
    case 1:
        return r.left() + (r.width() - textWidth) / 2;
    case 2:
        return r.left() + r.width() - margin - 2 - textWidth;
    default:
        return r.left() + margin + 2;
    }
}

std::string DrawColoredItem(QWidget* sender, QPainter& painter, const QRect& r, int index,
                            const QString& text, TOwnerDrawState state, QBrush brush, QFont font,
                            QColor fontColor, const TItemColorEvent& onGetItemColor)
{
    // Brush, font and colour are copies, so the callback's changes apply to this item only.
    std::uint8_t justify = 0;
    bool chop = false;
    std::uint8_t margin = 0;
    if (onGetItemColor)
        onGetItemColor(sender, index, state, brush, font, fontColor, justify, chop, margin);
    std::string s = text.toStdString();
    QFontMetrics fm(font);
    // The cut width is wider than the room checked below. With width 100 and margin 2, the cut
    // fits 99 pixels but the room is 94, so the elision may still shorten the cut text.
    if (chop)
        s = CanvasChopString(fm, TItemTextFit::ChopWidth(r.width(), margin), s, false);
    // The clip keeps drawing inside r, and save/restore keeps the font, pen and clip from carrying
    // over to the next item.
    painter.save();
    painter.fillRect(r, brush);
    painter.setClipRect(r);
    painter.setFont(font);
    painter.setPen(fontColor);
    QString q = QString::fromStdString(s);
    // A text too long for the item ends in "…" (the list shows it whole as its tool tip).
    const int room = r.width() - margin - 4;
    // The room is clamped at 0 for elision, and s is updated so that the returned text matches
    // what is painted.
    if (fm.horizontalAdvance(q) > room) {
        q = fm.elidedText(q, Qt::ElideRight, std::max(0, room));
        s = q.toStdString();
    }
    const int tw = fm.horizontalAdvance(q);
    const int left = TItemTextFit::TextLeft(r, tw, justify, margin);
    const int top = TItemTextFit::TextTop(r, fm.height());
    painter.drawText(QRect(left, top, tw + 1, fm.height()), Qt::AlignLeft | Qt::AlignTop, q);
    painter.restore();
    return s;
}

namespace {

class TkplListBoxDelegate : public QStyledItemDelegate
{
public:
    explicit TkplListBoxDelegate(TkplListBox* list) : QStyledItemDelegate(list), FList(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        // Only the selected, focused and disabled states are mapped; the other bits stay clear.
        TOwnerDrawState state = 0;
        if (option.state & QStyle::State_Selected)
            state |= odSelected;
        if (option.state & QStyle::State_HasFocus)
            state |= odFocused;
        if (!(option.state & QStyle::State_Enabled))
            state |= odDisabled;
        FList->DrawItem(*painter, index.row(), option.rect, state);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        // An ItemHeight of 0 gives the font height plus 4 pixels.
        s.setHeight(FList->ItemHeight() > 0 ? FList->ItemHeight()
                                            : QFontMetrics(FList->font()).height() + 4);
        // Without a horizontal scroll bar the items fit the list's width.
        if (FList->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
            s.setWidth(std::min(s.width(), FList->viewport()->width()));
        return s;
    }

private:
    TkplListBox* FList;
};

} // namespace

void TkplListBox::SetItemHeight(int height)
{
    // Negative heights become 0, which means the height follows the font. doItemsLayout asks the
    // size hints again, so the new height shows at once.
    FItemHeight = std::max(0, height);
    doItemsLayout();
}

TkplListBox::TkplListBox(QWidget* parent) : QListWidget(parent)
{
    setItemDelegate(new TkplListBoxDelegate(this));
    InstallMenuKeys(this);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Uniform sizes match sizeHint, which gives every row the same height.
    setUniformItemSizes(true);
}

int TkplListBox::AddObject(const std::string& text, void* object)
{
    auto* item = new QListWidgetItem(QString::fromStdString(text), this);
    // The pointer is stored as an integer so that QVariant can hold it; the list never deletes it.
    item->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(object)));
    return row(item);
}

void* TkplListBox::Objects(int index) const
{
    const QListWidgetItem* it = item(index);
    if (!it)
        return nullptr;
    // An index out of range gives null, and so does an item without UserRole data, whose value
    // converts to 0.
    return reinterpret_cast<void*>(it->data(Qt::UserRole).value<quintptr>());
}

std::string TkplListBox::Strings(int index) const
{
    const QListWidgetItem* it = item(index);
    return it ? it->text().toStdString() : std::string();
}

void TkplListBox::SetItemIndex(int index)
{
    // Any index out of range, such as -1, clears both the selection and the current row.
    if (index < 0 || index >= count()) {
        clearSelection();
        setCurrentRow(-1);
        return;
    }
    setCurrentRow(index);
}

int TkplListBox::ItemAtPos(const QPoint& p) const
{
    QListWidgetItem* it = itemAt(p);
    return it ? row(it) : -1;
}

std::string TkplListBox::DrawnText(int index) const
{
    // A row that has not been drawn yet gives an empty string.
    return index >= 0 && static_cast<size_t>(index) < FDrawn.size() ? FDrawn[index] : std::string();
}

void TkplListBox::DrawItem(QPainter& painter, int index, const QRect& r, TOwnerDrawState state)
{
    const QPalette& pal = palette();
    const bool selected = state & odSelected;
    // The highlight takes the active or inactive palette colours depending on whether the list has
    // focus.
    const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
    QBrush brush = selected ? pal.brush(group, QPalette::Highlight) : pal.brush(QPalette::Base);
    QColor fontColor =
        selected ? pal.color(group, QPalette::HighlightedText) : pal.color(QPalette::Text);
    const QListWidgetItem* it = item(index);
    std::string drawn = DrawColoredItem(this, painter, r, index, it ? it->text() : QString(), state,
                                        brush, font(), fontColor, OnGetItemColor);
    // FDrawn grows as needed up to the highest row drawn; a negative index is drawn but not
    // recorded.
    if (index >= 0) {
        if (FDrawn.size() <= static_cast<size_t>(index))
            FDrawn.resize(index + 1);
        FDrawn[index] = drawn;
    }
    // The dotted frame is drawn only when the row is focused and the list holds focus. The
    // adjustment keeps its 1-pixel line inside r.
    if ((state & odFocused) && hasFocus()) {
        painter.save();
        QPen pen(fontColor, 1, Qt::DotLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        painter.restore();
    }
    // OnDrawItem runs after the text and the focus frame, so it draws on top of them.
    if (OnDrawItem)
        OnDrawItem(this, index, painter, r, state);
}

bool TkplListBox::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const int index = ItemAtPos(help->pos());
        const QListWidgetItem* it = index >= 0 ? item(index) : nullptr;
        // The whole text is shown only when the item has no tooltip of its own and its last drawn
        // text differs, that is, it was cut or elided. Passing the item's rectangle hides the tip
        // once the mouse leaves that item.
        if (it && it->toolTip().isEmpty() && DrawnText(index) != it->text().toStdString()) {
            QToolTip::showText(help->globalPos(), PlainToolTip(it->text()), viewport(),
                               visualItemRect(it));
            return true;
        }
    }
    return QListWidget::viewportEvent(event);
}

void TkplListBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        // The view's own handling would select on a right click; only RightClickSelects may.
        if (FRightClickSelects) {
            // A click below the last item gives -1, which clears the selection, and ItemChosen is
            // still emitted.
            SetItemIndex(ItemAtPos(event->position().toPoint()));
            emit ItemChosen();
        }
        // The right press is accepted and returned in both cases, so QListWidget never sees it.
        event->accept();
        return;
    }
    QListWidget::mousePressEvent(event);
    // The base class handles the press first, so the current row is already updated when
    // ItemChosen fires. A click on empty space emits nothing.
    if (event->button() == Qt::LeftButton && itemAt(event->position().toPoint()))
        emit ItemChosen();
}

void TkplListBox::keyPressEvent(QKeyEvent* event)
{
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    // Only keys that move the current row count as a choice.
    if (currentRow() != before)
        emit ItemChosen();
}

} // namespace kpl
