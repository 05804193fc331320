/*
 * Shows checkable items whose text can be redrawn by the owner through OnGetItemColor. A private
 * delegate lets Qt paint each item as usual and then, only when the event is set, paints over the
 * text area with DrawColoredItem. Each itemChanged signal becomes CheckClicked with the item's
 * row, except while FQuiet is held by a TReentryGuard. AddItem and SetCheckedNoEvent use that
 * guard so changes made by code do not look like user clicks.
 */
#include "kpl/ui/kplCheckListBox.h"

#include "kpl/core/kplReentryGuard.h"
#include "kpl/ui/kplMenuKey.h"

#include <QPainter>
#include <QStyledItemDelegate>

namespace kpl {

namespace {

class TkplCheckListDelegate : public QStyledItemDelegate
{
public:
    explicit TkplCheckListDelegate(TkplCheckListBox* list) : QStyledItemDelegate(list), FList(list)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        // The default paint draws the check box and the standard text; the owner's drawing then
        // covers the text area only.
        QStyledItemDelegate::paint(painter, option, index);
        if (!FList->OnGetItemColor)
            return;
        QStyleOptionViewItem opt(option);
        // initStyleOption fills in the item's text and check state, which the passed option does
        // not carry.
        initStyleOption(&opt, index);
        QRect textRect = FList->style()->subElementRect(QStyle::SE_ItemViewItemText, &opt, FList);
        // The text area is stretched to the item's right edge so the owner can use the whole
        // width.
        textRect.setRight(option.rect.right());
        TOwnerDrawState state = 0;
        if (option.state & QStyle::State_Selected)
            state |= odSelected;
        if (option.state & QStyle::State_HasFocus)
            state |= odFocused;
        if (opt.checkState == Qt::Checked)
            state |= odChecked;
        const QPalette& pal = FList->palette();
        const bool selected = state & odSelected;
        // Background and text colours follow the palette's selection colours, as the default paint
        // uses, and are passed to DrawColoredItem along with the state bits.
        QBrush brush = selected ? pal.brush(QPalette::Highlight) : pal.brush(QPalette::Base);
        QColor fontColor =
            selected ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text);
        DrawColoredItem(FList, *painter, textRect, index.row(), opt.text, state, brush,
                        FList->font(), fontColor, FList->OnGetItemColor);
    }

private:
    TkplCheckListBox* FList;
};

} // namespace

TkplCheckListBox::TkplCheckListBox(QWidget* parent) : QListWidget(parent)
{
    setItemDelegate(new TkplCheckListDelegate(this));
    InstallMenuKeys(this);
    // itemChanged fires for any change to an item's data, not only its check state, so every such
    // change outside the guard reaches CheckClicked.
    connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem* it) {
        if (!FQuiet)
            emit CheckClicked(row(it));
    });
}

int TkplCheckListBox::AddItem(const std::string& text, bool checked)
{
    QListWidgetItem* it = nullptr;
    {
        // Both the flag change and setCheckState on an item already in the list emit itemChanged;
        // the guard keeps them from reaching CheckClicked.
        const kpl::TReentryGuard guard(FQuiet);
        it = new QListWidgetItem(QString::fromStdString(text), this);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
    // Constructing the item with the list as parent appends it, so its row is the new last index.
    return row(it);
}

bool TkplCheckListBox::Checked(int index) const
{
    const QListWidgetItem* it = item(index);
    // A row with no item counts as unchecked.
    return it && it->checkState() == Qt::Checked;
}

void TkplCheckListBox::SetChecked(int index, bool value)
{
    // An index with no item is ignored; unlike SetCheckedNoEvent, a resulting itemChanged is
    // reported as CheckClicked.
    if (QListWidgetItem* it = item(index))
        it->setCheckState(value ? Qt::Checked : Qt::Unchecked);
}

void TkplCheckListBox::SetCheckedNoEvent(int index, bool value)
{
    const kpl::TReentryGuard guard(FQuiet);
    SetChecked(index, value);
}

QRect TkplCheckListBox::TextRect(int index) const
{
    QStyleOptionViewItem opt;
    // The option is set up like the view's own, with a check indicator and display text, so the
    // style's text rectangle starts right of the check box just as painted.
    initViewItemOption(&opt);
    opt.rect = visualItemRect(item(index));
    opt.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    opt.text = item(index) ? item(index)->text() : QString();
    QRect r = style()->subElementRect(QStyle::SE_ItemViewItemText, &opt, this);
    r.setRight(opt.rect.right());
    return r;
}

} // namespace kpl
