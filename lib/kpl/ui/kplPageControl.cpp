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
    const QWidget* stack = findChild<QStackedWidget*>();
    return stack ? stack->geometry() : rect();
}

} // namespace kpl
