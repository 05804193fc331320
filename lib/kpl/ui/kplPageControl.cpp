/*
 * A tab widget in document mode whose pages fill the area below the tabs, with PageRect reporting
 * that area as the geometry of its QStackedWidget child. SetPageControlButtonStyle switches any
 * QTabWidget between plain tabs and tabs drawn as push buttons by replacing its whole style sheet.
 * It records the choice in the dynamic property "kplButtonStyle", which PageControlHasButtonStyle
 * reads back.
 */
#include "kpl/ui/kplPageControl.h"

#include <QStackedWidget>
#include <QTabBar>

namespace kpl {

TkplPageControl::TkplPageControl(QWidget* parent) : QTabWidget(parent)
{
    // Document mode: no frame round the pages, a page fills the control below the tabs.
    setDocumentMode(true);
    setContentsMargins(0, 0, 0, 0);
}

QRect TkplPageControl::PageRect() const
{
    // Falls back to the whole control when no stacked child is found.
    const QWidget* stack = findChild<QStackedWidget*>();
    return stack ? stack->geometry() : rect();
}

void SetPageControlButtonStyle(QTabWidget* control, bool buttons, int tabHeight)
{
    if (!control)
        return;
    // A tabHeight of 0 or less adds no rule; 24 gives "min-height: 24px; ", whose trailing space
    // keeps it apart from the padding rule that follows in the button sheet.
    const QString height =
        tabHeight > 0 ? QStringLiteral("min-height: %1px; ").arg(tabHeight) : QString();
    // Set before either branch, so the property always reflects the last call, including a switch
    // back to plain tabs.
    control->setProperty("kplButtonStyle", buttons);
    if (!buttons) {
        control->setDocumentMode(false);
        // Replacing the sheet drops any earlier button sheet; with no height the control gets no
        // style sheet at all.
        control->setStyleSheet(height.isEmpty() ? QString()
                                                : QStringLiteral("QTabBar::tab { %1}").arg(height));
        return;
    }
    control->setDocumentMode(true);
    control->setStyleSheet(
        QStringLiteral("QTabWidget::pane { border: none; }"
                       "QTabBar::tab { %1padding: 2px 10px; margin: 3px 3px 3px 0px;"
                       " border: 1px solid #8C8C8C; border-radius: 3px;"
                       " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FFFFFF, "
                       "stop:1 #E3E3E3); }"
                       "QTabBar::tab:hover:!selected { border-color: #3C7FB1; }"
                       "QTabBar::tab:selected { border-color: #5A5A5A;"
                       " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #C8C8C8, "
                       "stop:1 #DCDCDC); }")
            .arg(height));
}

bool PageControlHasButtonStyle(const QTabWidget* control)
{
    return control && control->property("kplButtonStyle").toBool();
}

} // namespace kpl
