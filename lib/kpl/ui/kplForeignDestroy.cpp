#include "kpl/ui/kplForeignDestroy.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <xcb/xproto.h>

namespace kpl {

namespace {

void EndDestroyedWindow(QWidget* w)
{
    const QPointer<QWidget> alive(w);
    if (auto* dialog = qobject_cast<QDialog*>(w))
        dialog->reject();
    else
        w->close();
    // Qt's window for it goes with the native one: the next showing makes both anew.
    if (alive && !alive->isVisible())
        if (QWindow* handle = alive->windowHandle())
            handle->destroy();
}

class TForeignDestroyFilter : public QObject, public QAbstractNativeEventFilter
{
public:
    explicit TForeignDestroyFilter(QObject* parent) : QObject(parent)
    {
        setObjectName("kplForeignDestroyFilter");
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY)
            return false;
        const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
        if (destroyed->event != destroyed->window)
            return false; // told to a parent or the root
        // Qt destroys its own native windows once the widget is hidden or gone; a shown one
        // was destroyed by someone else.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->internalWinId() != destroyed->window || !w->isVisible())
                continue;
            // After the event's own handling, outside Qt's event processing.
            QMetaObject::invokeMethod(
                this,
                [w = QPointer<QWidget>(w)] {
                    if (w && w->isVisible())
                        EndDestroyedWindow(w);
                },
                Qt::QueuedConnection);
            break;
        }
        return false;
    }
};

} // namespace

void EndWindowsDestroyedFromOutside(QCoreApplication* app)
{
    if (!app || app->findChild<TForeignDestroyFilter*>("kplForeignDestroyFilter",
                                                       Qt::FindDirectChildrenOnly))
        return;
    app->installNativeEventFilter(new TForeignDestroyFilter(app));
}

} // namespace kpl
