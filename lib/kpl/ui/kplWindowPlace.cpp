#include "kpl/ui/kplWindowPlace.h"

#include "kpl/ui/kplWindowUtils.h"

#include <QApplication>
#include <QLayout>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <optional>

namespace kpl {

namespace {

QMargins OwnFrameMargins(const QWidget* w)
{
    const QWindow* handle = w->windowHandle();
    return handle && w->testAttribute(Qt::WA_WState_Created) ? handle->frameMargins() : QMargins();
}

bool HasTitleBar(const QWidget* w)
{
    const Qt::WindowFlags flags = w->windowFlags();
    return !(flags & Qt::FramelessWindowHint) && (flags & Qt::WindowType_Mask) != Qt::ToolTip &&
           (flags & Qt::WindowType_Mask) != Qt::Popup &&
           (flags & Qt::WindowType_Mask) != Qt::SplashScreen;
}

TScreenRect ToScreenRect(const QRect& r)
{
    return {r.x(), r.y(), r.width(), r.height()};
}

// Watches a placed window until the window manager has framed it: then the frame is kept on
// the screen (its size was not known when the window was placed) and its widths in the normal
// state are kept, for the normal place of a window closed while maximised.
class TFrameWatch : public QObject
{
public:
    explicit TFrameWatch(QWidget* w) : QObject(w) { setObjectName("kplFrameWatch"); }

    bool Known = false;
    QMargins Margins;
    // Where the frame's corner goes once the frame is known (placed before it was).
    std::optional<QPoint> Wanted;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type t = event->type();
        if (!Known && (t == QEvent::Move || t == QEvent::Resize || t == QEvent::Show ||
                       t == QEvent::WindowActivate || t == QEvent::Expose)) {
            auto* w = static_cast<QWidget*>(watched);
            const QMargins m = OwnFrameMargins(w);
            if (w->isVisible() && w->windowState() == Qt::WindowNoState && !m.isNull()) {
                Known = true;
                Margins = m;
                const std::optional<QPoint> wanted = Wanted;
                QTimer::singleShot(0, w, [w, wanted] {
                    if (wanted && w->frameGeometry().topLeft() != *wanted)
                        w->move(*wanted);
                    BringControlIntoView(w);
                });
            }
        }
        return false;
    }
};

TFrameWatch* WatchOf(const QWidget* w)
{
    return w->findChild<TFrameWatch*>("kplFrameWatch", Qt::FindDirectChildrenOnly);
}

TFrameWatch* Watch(QWidget* w)
{
    if (!w->isWindow())
        return nullptr;
    TFrameWatch* watch = WatchOf(w);
    if (!watch) {
        watch = new TFrameWatch(w);
        w->installEventFilter(watch);
    }
    return watch;
}

} // namespace

std::vector<TScreenRect> WorkAreas()
{
    std::vector<TScreenRect> areas;
    QScreen* primary = QGuiApplication::primaryScreen();
    if (primary)
        areas.push_back(ToScreenRect(primary->availableGeometry()));
    for (QScreen* s : QGuiApplication::screens())
        if (s != primary)
            areas.push_back(ToScreenRect(s->availableGeometry()));
    if (areas.empty())
        areas.push_back({0, 0, 1024, 768});
    return areas;
}

QMargins FrameMargins(const QWidget* w)
{
    if (!w || !w->isWindow() || !HasTitleBar(w))
        return {};
    // A maximised frame has other widths than the normal one it goes back to.
    if (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        if (const TFrameWatch* watch = WatchOf(w); watch && watch->Known)
            return watch->Margins;
    const QMargins own = OwnFrameMargins(w);
    if (!own.isNull() || (w->isVisible() && w->testAttribute(Qt::WA_Mapped)))
        return own;
    for (const QWidget* other : QApplication::topLevelWidgets())
        if (other != w && other->isVisible() && HasTitleBar(other)) {
            const QMargins m = OwnFrameMargins(other);
            if (!m.isNull())
                return m;
        }
    return {};
}

QRect FrameRect(const QWidget* w)
{
    if (!w)
        return {};
    if (w->isVisible() || !OwnFrameMargins(w).isNull())
        return w->frameGeometry();
    // Not framed yet: a window not made yet keeps its frame corner as its position, one made
    // but never framed its client corner (see MoveFrameTo).
    const QMargins m = FrameMargins(w);
    QPoint corner = w->pos();
    if (w->testAttribute(Qt::WA_WState_Created))
        corner -= QPoint(m.left(), m.top());
    return QRect(corner, w->size() + QSize(m.left() + m.right(), m.top() + m.bottom()));
}

void MoveFrameTo(QWidget* w, QPoint framePos)
{
    if (!w)
        return;
    if (!w->isWindow()) {
        w->move(framePos);
        return;
    }
    // Qt takes a move as the frame's corner for a window it has not made yet and for one it
    // has framed; a window made but never framed takes it as the client's corner.
    if (w->testAttribute(Qt::WA_WState_Created) && OwnFrameMargins(w).isNull() && !w->isVisible()) {
        // Framed as the program's other windows are, or else put right once framed.
        if (TFrameWatch* watch = Watch(w); watch && !watch->Known)
            watch->Wanted = framePos;
        const QMargins m = FrameMargins(w);
        framePos += QPoint(m.left(), m.top());
    }
    if (framePos != w->pos() || !w->testAttribute(Qt::WA_Moved))
        w->move(framePos);
}

void RestoreWindowPlace(QWidget* w, const TPlacement& place, bool withSize)
{
    if (!w)
        return;
    Watch(w);
    TPlacement p = place;
    if (withSize) {
        // Cut before the window is given it: a huge size is never applied.
        const TPlacement sized = FitPlacement(p, {}, WorkAreas());
        w->resize(std::max(sized.Width, w->minimumWidth()),
                  std::max(sized.Height, w->minimumHeight()));
    } else {
        w->ensurePolished();
        if (QLayout* layout = w->layout())
            layout->activate();
        if (!w->testAttribute(Qt::WA_Resized))
            w->adjustSize();
    }
    p.Width = w->width();
    p.Height = w->height();
    const QMargins m = FrameMargins(w);
    const TPlacement fitted = FitPlacement(p, {m.left(), m.top(), m.right(), m.bottom()},
                                           WorkAreas(), w->minimumWidth(), w->minimumHeight());
    if (fitted.Width != w->width() || fitted.Height != w->height())
        w->resize(fitted.Width, fitted.Height);
    MoveFrameTo(w, QPoint(fitted.Left, fitted.Top));
    // Checked once the window is framed: not every platform takes a move before then as the
    // frame's corner.
    if (TFrameWatch* watch = Watch(w); watch && !watch->Known)
        watch->Wanted = QPoint(fitted.Left, fitted.Top);
}

TPlacement WindowPlace(const QWidget* w)
{
    if (!w)
        return {};
    if (w->isMaximized() || w->isMinimized() || w->isFullScreen()) {
        const QRect normal = w->normalGeometry();
        if (normal.isValid()) {
            const QMargins m = FrameMargins(w);
            return PlacementToKeep(
                {normal.x() - m.left(), normal.y() - m.top(), normal.width(), normal.height()},
                {m.left(), m.top(), m.right(), m.bottom()}, WorkAreas());
        }
    }
    const QRect frame = FrameRect(w);
    const QMargins m = FrameMargins(w);
    return PlacementToKeep({frame.x(), frame.y(), w->width(), w->height()},
                           {m.left(), m.top(), m.right(), m.bottom()}, WorkAreas());
}

bool WindowIsOnScreen(const QWidget* w)
{
    if (!w)
        return false;
    const QRect frame = FrameRect(w);
    for (QScreen* s : QGuiApplication::screens())
        if (s->geometry().contains(frame))
            return true;
    return false;
}

} // namespace kpl
