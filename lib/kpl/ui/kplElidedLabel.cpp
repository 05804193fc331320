/*
 * Provides two labels that shorten text to fit their width with "…". TkplElidedLabel keeps the
 * full text apart and puts the elided form into QLabel's text whenever the text, size or font
 * changes, with a tooltip showing the full text when cut. TkplFittedLabel keeps the full text as
 * its own text and shortens it only when painting. For rich text it lets QLabel draw and paints
 * "…" in a right margin it reserves while the text is cut.
 */
#include "kpl/ui/kplElidedLabel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QTextDocument>

#include <algorithm>

namespace kpl {

TkplElidedLabel::TkplElidedLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    // Ignored width lets layouts shrink the label below its text; minimumSizeHint reports width 0
    // for the same reason.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void TkplElidedLabel::SetFullText(const QString& text)
{
    FFullText = text;
    Elide();
}

QSize TkplElidedLabel::minimumSizeHint() const
{
    return {0, QLabel::minimumSizeHint().height()};
}

void TkplElidedLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    Elide();
}

void TkplElidedLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        Elide();
}

void TkplElidedLabel::Elide()
{
    // A negative indent, as in QLabel's default, counts as zero.
    const int room = contentsRect().width() - 2 * margin() - std::max(0, indent());
    const QString shown = fontMetrics().elidedText(FFullText, Qt::ElideRight, std::max(0, room));
    // Avoids a new setText, and the relayout that follows it, when the elided form is unchanged.
    if (shown != text())
        setText(shown);
    // On one line, as the label would show it.
    setToolTip(shown != FFullText ? Qt::convertFromPlainText(FFullText, Qt::WhiteSpaceNoWrap)
                                  : QString());
}

TkplFittedLabel::TkplFittedLabel(QWidget* parent, Qt::TextElideMode mode)
    : QLabel(parent), FMode(mode)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

QString TkplFittedLabel::ShownText() const
{
    const int margins = contentsMargins().left() + contentsMargins().right() + 2 * margin();
    // The room is the width less the contents and label margins, never negative.
    return fontMetrics().elidedText(text(), FMode, std::max(0, width() - margins));
}

QSize TkplFittedLabel::sizeHint() const
{
    const QSize whole = QLabel::sizeHint();
    return {std::min(whole.width(), maximumWidth()), whole.height()};
}

QSize TkplFittedLabel::minimumSizeHint() const
{
    const int margins = contentsMargins().left() + contentsMargins().right() + 2 * margin();
    // Enough for "Wi…", but never more than a short text itself needs.
    const int least = fontMetrics().horizontalAdvance(QStringLiteral("Wi…")) + margins;
    return {std::min(least, sizeHint().width()), QLabel::minimumSizeHint().height()};
}

bool TkplFittedLabel::IsCut() const
{
    const int margins = contentsMargins().left() + contentsMargins().right() + 2 * margin();
    // True when the label's natural width exceeds its current width.
    return QLabel::sizeHint().width() - margins > width() - margins;
}

void TkplFittedLabel::paintEvent(QPaintEvent* event)
{
    if (textFormat() != Qt::PlainText) {
        // Drawn as the label draws itself, its right margin kept free for the "…" when cut.
        const QString dots = QStringLiteral("…");
        // The reserved width is "…" plus 2 px. Only the difference from the last reserved width is
        // applied, so the other margin changes survive. Going from 0 to 10 adds 10 px to the right
        // margin.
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
            // The text block's height without vertical margins, capped at the contents height.
            const int block =
                std::min(area.height(), QLabel::sizeHint().height() - contentsMargins().top() -
                                            contentsMargins().bottom());
            // Centred by default, or at the top or bottom per the alignment, matching where QLabel
            // puts the block.
            int top = area.top() + (area.height() - block) / 2;
            if (alignment() & Qt::AlignTop)
                top = area.top();
            else if (alignment() & Qt::AlignBottom)
                top = area.bottom() + 1 - block;
            // Drawn in the reserved strip just right of contentsRect, one line high.
            painter.drawText(QRect(area.right() + 1, top, dotsWidth, fontMetrics().height()),
                             Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, dots);
        }
        return;
    }
    // The frame alone: the text is drawn below, elided.
    QFrame::paintEvent(event); // clazy:exclude=skipped-base-method
    QPainter painter(this);
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&painter, area, QStyle::visualAlignment(layoutDirection(), alignment()),
                          palette(), isEnabled(), ShownText(), foregroundRole());
}

} // namespace kpl
