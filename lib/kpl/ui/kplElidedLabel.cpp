#include "kpl/ui/kplElidedLabel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QResizeEvent>
#include <QTextDocument>

#include <algorithm>

namespace kpl {

TkplElidedLabel::TkplElidedLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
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
    const int room = contentsRect().width() - 2 * margin() - std::max(0, indent());
    const QString shown = fontMetrics().elidedText(FFullText, Qt::ElideRight, std::max(0, room));
    if (shown != text())
        setText(shown);
    // On one line, as the label would show it.
    setToolTip(shown != FFullText ? Qt::convertFromPlainText(FFullText, Qt::WhiteSpaceNoWrap)
                                  : QString());
}

} // namespace kpl
