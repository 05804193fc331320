/*
 * Opens an item view's context menu from the keyboard at the current item. A filter parented to
 * the view turns Shift+F10 on the view into a keyboard QContextMenuEvent. It then re-sends any
 * keyboard context-menu event to the viewport at the current item, as a right click there would,
 * and copies the forwarded event's acceptance back.
 */
#include "kpl/ui/kplMenuKey.h"

#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>

#include <algorithm>

namespace kpl {

namespace {

class TMenuKeys : public QObject
{
public:
    explicit TMenuKeys(QAbstractItemView* view) : QObject(view), FView(view) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != FView)
            return false;
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // The keypad modifier is ignored, but any modifier other than Shift makes the key pass
            // through untouched.
            if (key->key() != Qt::Key_F10 ||
                (key->modifiers() & ~Qt::KeypadModifier) != Qt::ShiftModifier)
                return false;
            // The event is sent to the view itself, where this same filter catches it as a
            // keyboard context-menu event and forwards it to the viewport.
            QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(0, 0),
                                   FView->mapToGlobal(QPoint(0, 0)), key->modifiers());
            QCoreApplication::sendEvent(FView, &menu);
            return true;
        }
        if (event->type() != QEvent::ContextMenu)
            return false;
        auto* menu = static_cast<QContextMenuEvent*>(event);
        if (menu->reason() != QContextMenuEvent::Keyboard)
            return false;
        // The viewport gets the event at the current item, as a right click there sends it.
        QWidget* viewport = FView->viewport();
        QRect item = FView->visualRect(FView->currentIndex());
        // With no current item, or one scrolled out of sight, the event goes to the viewport's
        // top-left pixel.
        if (!item.isValid() || !viewport->rect().intersects(item))
            item = QRect(0, 0, 1, 1);
        // The point sits at most 20 pixels in from the item's left edge, on its bottom row: for an
        // item 200 wide at x 0 it is (20, bottom).
        const QPoint pos(item.left() + std::min(item.width() / 2, 20), item.bottom());
        QContextMenuEvent forwarded(QContextMenuEvent::Keyboard, pos, viewport->mapToGlobal(pos),
                                    menu->modifiers());
        QCoreApplication::sendEvent(viewport, &forwarded);
        menu->setAccepted(forwarded.isAccepted());
        return true;
    }

private:
    QAbstractItemView* FView;
};

} // namespace

void InstallMenuKeys(QAbstractItemView* view)
{
    if (view)
        view->installEventFilter(new TMenuKeys(view));
}

} // namespace kpl
