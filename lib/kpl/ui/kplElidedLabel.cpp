#include "kpl/ui/kplElidedLabel.h"

#include <QPainter>
#include <QSignalBlocker>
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

bool TElidedLabel::IsCut() const
{
    const int margins = contentsMargins().left() + contentsMargins().right() + 2 * margin();
    return QLabel::sizeHint().width() - margins > width() - margins;
}

void TElidedLabel::paintEvent(QPaintEvent* event)
{
    if (textFormat() != Qt::PlainText) {
        // Drawn as the label draws itself, its right margin kept free for the "…" when cut.
        const QString dots = QStringLiteral("…");
        const int dotsWidth = IsCut() ? fontMetrics().horizontalAdvance(dots) + 2 : 0;
        if (dotsWidth != FDotsMargin) {
            QMargins m = contentsMargins();
            m.setRight(m.right() - FDotsMargin + dotsWidth);
            FDotsMargin = dotsWidth;
            const QSignalBlocker block(this);
            setContentsMargins(m);
        }
        QLabel::paintEvent(event);
        if (dotsWidth > 0) {
            QPainter painter(this);
            painter.setPen(palette().color(foregroundRole()));
            // On the first line of the text block, placed as the label places the block.
            const QRect area = contentsRect();
            const int block =
                std::min(area.height(), QLabel::sizeHint().height() - contentsMargins().top() -
                                            contentsMargins().bottom());
            int top = area.top() + (area.height() - block) / 2;
            if (alignment() & Qt::AlignTop)
                top = area.top();
            else if (alignment() & Qt::AlignBottom)
                top = area.bottom() + 1 - block;
            painter.drawText(QRect(area.right() + 1, top, dotsWidth, fontMetrics().height()),
                             Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, dots);
        }
        return;
    }
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&painter, area, QStyle::visualAlignment(layoutDirection(), alignment()),
                          palette(), isEnabled(), ShownText(), foregroundRole());
}

} // namespace kpl
