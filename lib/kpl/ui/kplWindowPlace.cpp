#include "kpl/ui/kplWindowPlace.h"

#include "kpl/ui/kplWindowUtils.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLayout>
#include <QMoveEvent>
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
    if (!handle || !w->testAttribute(Qt::WA_WState_Created))
        return {};
    // While the window manager frames the window, Qt may read the frame sized but the client not
    // yet inside it: no frame has its client at its corner.
    const QMargins m = handle->frameMargins();
    return m.left() == 0 && m.top() == 0 ? QMargins() : m;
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

// Only X has a window manager's frame to place a window by; elsewhere (the offscreen platform)
// Qt's own frame rectangle and moves stand.
bool WindowManagerFrames()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

QMargins QtFrameMargins(const QWidget* w)
{
    const QMargins own = OwnFrameMargins(w);
    if (!own.isNull() || (w->isVisible() && w->testAttribute(Qt::WA_Mapped)))
        return own;
    for (const QWidget* other : QApplication::topLevelWidgets())
        if (other != w && other->isVisible() && HasTitleBar(other))
            if (const QMargins m = OwnFrameMargins(other); !m.isNull())
                return m;
    return {};
}

QRect QtFrameRect(const QWidget* w)
{
    if (w->isVisible() || !OwnFrameMargins(w).isNull())
        return w->frameGeometry();
    // A window not made yet keeps its frame corner as its position, one made its client corner.
    const QMargins m = QtFrameMargins(w);
    QPoint corner = w->pos();
    if (w->testAttribute(Qt::WA_WState_Created))
        corner -= QPoint(m.left(), m.top());
    return QRect(corner, w->size() + QSize(m.left() + m.right(), m.top() + m.bottom()));
}

void QtMoveFrameTo(QWidget* w, QPoint framePos)
{
    if (w->testAttribute(Qt::WA_WState_Created) && OwnFrameMargins(w).isNull() && !w->isVisible()) {
        const QMargins m = QtFrameMargins(w);
        framePos += QPoint(m.left(), m.top());
    }
    if (framePos != w->pos() || !w->testAttribute(Qt::WA_Moved))
        w->move(framePos);
}

// Watches a placed window at every showing until the window manager has framed it. A window
// placed while hidden is placed again as it shows (the frames of the program's shown windows
// are known by then), and once framed its frame is checked against that place for a moment (the
// window manager's own move may be told late) and put there when it is elsewhere; then it is
// kept on the screen (its size was not known when it was placed). The frame's widths are kept for
// the window hidden again and for the normal place of a window closed while maximised.
class TFrameWatch : public QObject
{
public:
    explicit TFrameWatch(QWidget* w) : QObject(w), FWindow(w)
    {
        setObjectName("kplFrameWatch");
        // The window manager's frame is not always told by an event of the window's own.
        FPoll.setInterval(25);
        connect(&FPoll, &QTimer::timeout, this, [this] {
            if (Known || !FWindow->isVisible() || ++FPolls > 120)
                FPoll.stop();
            else
                TryKnow();
        });
    }

    // Framed in this showing.
    bool Known = false;
    // Framed in some showing: Margins are its frame's widths in the normal state.
    bool Seen = false;
    QMargins Margins;
    // Where the frame's corner goes, placed while the window was hidden.
    std::optional<QPoint> Wanted;

    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Hide:
            Known = false;
            FCheck.reset();
            FSeenAt.reset();
            FPoll.stop();
            return false;
        case QEvent::Show:
            if (Wanted && !Known)
                MoveFrameTo(FWindow, *Wanted);
            if (!Known) {
                FPolls = 0;
                FPoll.start();
            }
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowActivate:
        case QEvent::Expose:
            break;
        default:
            return false;
        }
        if (!Known)
            TryKnow();
        else if (event->type() == QEvent::Move && FCheck && FSince.elapsed() < 500)
            QTimer::singleShot(0, this, [this] { Verify(); });
        return false;
    }

private:
    QWidget* FWindow;
    QTimer FPoll;
    int FPolls = 0;
    // The frame's corner checked after the window was framed.
    std::optional<QPoint> FCheck;
    // A place seen away from FCheck, put right when it is seen again.
    std::optional<QPoint> FSeenAt;
    QElapsedTimer FSince;

    void TryKnow()
    {
        const QMargins m = OwnFrameMargins(FWindow);
        if (!FWindow->isVisible() || FWindow->windowState() != Qt::WindowNoState || m.isNull())
            return;
        Known = true;
        Seen = true;
        Margins = m;
        FCheck = Wanted;
        Wanted.reset();
        FSince.start();
        FPoll.stop();
        SyncKeptFrame();
        QTimer::singleShot(0, this, [this] { Verify(); });
    }

    // Qt's frame rectangle of the widget takes the frame's widths at a move or resize of its
    // window: one framed after the window manager's last move keeps no frame until it moves.
    void SyncKeptFrame()
    {
        const QMargins m = OwnFrameMargins(FWindow);
        QWindow* handle = FWindow->windowHandle();
        if (!handle || m.isNull() || handle->geometry() != FWindow->geometry() ||
            FWindow->frameGeometry() == FWindow->geometry().marginsAdded(m))
            return;
        QMoveEvent moved(handle->position(), handle->position());
        QCoreApplication::sendEvent(handle, &moved);
    }

    void Verify()
    {
        // A window maximised meanwhile keeps its state; one being framed again is checked when
        // it has its frame.
        if (!FWindow->isVisible() || FWindow->windowState() != Qt::WindowNoState ||
            OwnFrameMargins(FWindow).isNull())
            return;
        if (FCheck) {
            // Put right only where it stays: Qt may tell a passing place while the window
            // manager frames the window.
            const QPoint at = FrameRect(FWindow).topLeft();
            if (at != *FCheck) {
                if (FSeenAt != at) {
                    FSeenAt = at;
                    QTimer::singleShot(60, this, [this] { Verify(); });
                    return;
                }
                MoveFrameTo(FWindow, *FCheck);
            }
        }
        FSeenAt.reset();
        SyncKeptFrame();
        BringControlIntoView(FWindow);
        if (FCheck)
            FCheck = FrameRect(FWindow).topLeft();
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
    if (!WindowManagerFrames())
        return QtFrameMargins(w);
    const TFrameWatch* watch = WatchOf(w);
    // A maximised frame has other widths than the normal one it goes back to.
    if (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        if (watch && watch->Seen)
            return watch->Margins;
    const QMargins own = OwnFrameMargins(w);
    if (!own.isNull() || (w->isVisible() && w->testAttribute(Qt::WA_Mapped)))
        return own;
    // Hidden again: the frame it had (the window manager frames it alike when it shows again),
    // as seen or as Qt kept it.
    if (watch && watch->Seen)
        return watch->Margins;
    const QRect kept = w->frameGeometry();
    const QRect client = w->geometry();
    if (kept != client)
        return QMargins(client.left() - kept.left(), client.top() - kept.top(),
                        kept.right() - client.right(), kept.bottom() - client.bottom());
    // Else the frame of another window of the program.
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other == w || !HasTitleBar(other))
            continue;
        const TFrameWatch* otherWatch = WatchOf(other);
        if (other->isVisible() && other->windowState() == Qt::WindowNoState) {
            if (const QMargins m = OwnFrameMargins(other); !m.isNull())
                return m;
        }
        if (otherWatch && otherWatch->Seen)
            return otherWatch->Margins;
    }
    return {};
}

QRect FrameRect(const QWidget* w)
{
    if (!w)
        return {};
    if (!w->isWindow())
        return w->geometry();
    if (!WindowManagerFrames())
        return QtFrameRect(w);
    const QMargins m = FrameMargins(w);
    // Placed while hidden: the frame goes there as the window shows, by the widths known then.
    if (const TFrameWatch* watch = WatchOf(w); watch && watch->Wanted && !w->isVisible())
        return QRect(*watch->Wanted, w->size() + QSize(m.left() + m.right(), m.top() + m.bottom()));
    // Qt's own frame rectangle keeps the widths it last heard of, which the window manager's
    // framing does not always tell it (nor a window hidden again): the client rectangle is the
    // one Qt keeps up, and the frame round it is the one the window has or will have.
    return w->geometry().adjusted(-m.left(), -m.top(), m.right(), m.bottom());
}

void MoveFrameTo(QWidget* w, QPoint framePos)
{
    if (!w)
        return;
    if (!w->isWindow()) {
        w->move(framePos);
        return;
    }
    if (!WindowManagerFrames()) {
        QtMoveFrameTo(w, framePos);
        return;
    }
    if (!w->isVisible())
        if (TFrameWatch* watch = Watch(w)) {
            // Placed again as it shows and checked once framed: not every window manager frames
            // a window where it was put.
            watch->Known = false;
            watch->Wanted = framePos;
        }
    MakeNativeWindow(w);
    // The client goes inside the frame it has or will have. Qt moves a window's client by the
    // frame widths it keeps (none before it has heard of a frame), whatever the window's state.
    const QMargins m = FrameMargins(w);
    const QPoint client = framePos + QPoint(m.left(), m.top());
    if (client != w->geometry().topLeft() || !w->testAttribute(Qt::WA_Moved))
        w->move(client - (w->geometry().topLeft() - w->pos()));
}

void MakeNativeWindow(QWidget* w)
{
    // On X, Qt takes a move of a window it has not made yet as the frame's corner and shifts
    // the client once it hears of the frame, whenever that is; a window it has made is moved by
    // its client. Made first, every window is placed by its client alike. (Elsewhere there is no
    // window manager's frame to wait for.)
    if (w && w->isWindow() && !w->testAttribute(Qt::WA_WState_Created) && WindowManagerFrames())
        w->winId();
}

void RestoreWindowPlace(QWidget* w, const TPlacement& place, bool withSize)
{
    if (!w)
        return;
    MakeNativeWindow(w);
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
