#include "kpl/ui/kplElidedLabel.h"

#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace kpl {

TElidedLabel::TElidedLabel(QWidget* parent, Qt::TextElideMode mode) : QLabel(parent), FMode(mode)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

QString TElidedLabel::ShownText() const
{
    const int margins = contentsMargins().left() + contentsMargins().right() + 2 * margin();
    return fontMetrics().elidedText(text(), FMode, std::max(0, width() - margins));
}

QSize TElidedLabel::sizeHint() const
{
    const QSize whole = QLabel::sizeHint();
    return {std::min(whole.width(), maximumWidth()), whole.height()};
}

QSize TElidedLabel::minimumSizeHint() const
{
    const int margins = contentsMargins().left() + contentsMargins().right() + 2 * margin();
    const int least = fontMetrics().horizontalAdvance(QStringLiteral("Wi…")) + margins;
    return {std::min(least, sizeHint().width()), QLabel::minimumSizeHint().height()};
}

void TElidedLabel::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&painter, area, QStyle::visualAlignment(layoutDirection(), alignment()),
                          palette(), isEnabled(), ShownText(), foregroundRole());
}

} // namespace kpl
