/*
 * Makes one process-wide Qt application for widget tests and turns unexpected Qt warnings into
 * test failures. Modal dialogs block the test in their own event loop, so timers poll for the
 * active modal widget and run a callback; a Google Test listener stops all such timers when the
 * test ends. Other helpers wait while running events, remove top-level windows and read titles.
 */
#include "QtTestSupport.h"

#include "TestSupport.h"
#include "kpl/ui/kplApplication.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace zlv::test {

namespace {

QtMessageHandler previousHandler = nullptr;

// Qt messages a test may cause without a fault of the program, each with its reason.
struct AllowedMessage
{
    const char* text;
    const char* reason;
};
// Each text is matched as a substring of the message, so only a distinctive part of it is needed.
constexpr AllowedMessage allowedMessages[] = {
    {"This plugin does not support", "the offscreen platform lacks window features the real "
                                     "ones have (raise, grab, propagating size hints)"},
    {"not accepted by receiving widget", "QTest's note that a widget let a synthetic mouse "
                                         "event pass, as real widgets may"},
    {"XDG_RUNTIME_DIR", "the test machine's session may have no runtime folder; Qt uses one of "
                        "its own"},
};

// Fails the running test on every Qt warning, critical or fatal message not allowed above.
void failOnQtWarning(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // The message is passed on or printed before any failure is added, so it stays in the log.
    if (previousHandler)
        previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    for (const auto& allowed : allowedMessages)
        if (message.contains(QLatin1String(allowed.text)))
            return;
    // Messages outside a running test, such as those during start-up, are only printed.
    if (::testing::UnitTest::GetInstance()->current_test_info())
        ADD_FAILURE() << "Qt warning: " << message.toStdString();
}

// The watchers of modal dialogs still waiting; each ends with the test that started it, so
// that none acts on a later test's dialog or on the locals of a test that has returned.
std::vector<QPointer<QTimer>>& pendingWatchers()
{
    // Held as QPointer, so a timer that has already been deleted reads as null and is skipped.
    static std::vector<QPointer<QTimer>> watchers;
    return watchers;
}

void endWatchers()
{
    for (const QPointer<QTimer>& t : pendingWatchers())
        if (t) {
            t->stop();
            t->deleteLater();
        }
    pendingWatchers().clear();
}

class TEndWatchersWithTheTest : public ::testing::EmptyTestEventListener
{
    void OnTestEnd(const ::testing::TestInfo&) override { endWatchers(); }
};

// Runs `found` on the first visible modal dialog for which `wanted` holds, polled every 20 ms.
void watchModal(std::function<bool(QWidget*)> wanted, std::function<void(QWidget*)> found,
                int timeoutMs)
{
    // The listener is appended once, on the first watch; Google Test owns it from then on.
    static const bool listening = [] {
        ::testing::UnitTest::GetInstance()->listeners().Append(new TEndWatchersWithTheTest);
        return true;
    }();
    (void)listening;
    auto* timer = new QTimer(QApplication::instance());
    pendingWatchers().emplace_back(timer);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    // The clock is shared so that the copied lambda sees the start time. The timer stops before
    // found runs, so a dialog cannot be acted on twice even if found itself runs events.
    QObject::connect(timer, &QTimer::timeout, timer, [timer, clock, wanted, found, timeoutMs]() {
        QWidget* w = QApplication::activeModalWidget();
        if (w && w->isVisible() && wanted(w)) {
            timer->stop();
            timer->deleteLater();
            found(w);
        } else if (clock->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(20);
}

} // namespace

QApplication& qtApp()
{
    // Static because QApplication keeps references to argc and argv for its whole life.
    static int argc = 1;
    static char name[] = "zlv-test";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) {
        // Offscreen is only the default; a platform already named in the environment, such as xcb,
        // is kept.
        if (!std::getenv("QT_QPA_PLATFORM"))
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // Never destroyed: Qt's globals are gone by the time static objects are freed.
        new kpl::TkplApplication(argc, argv);
        previousHandler = qInstallMessageHandler(failOnQtWarning);
    }
    return *qobject_cast<QApplication*>(QApplication::instance());
}

std::string saveScreenshot(QWidget* widget, const std::string& name)
{
    auto dir = binaryDir() / "screens";
    std::filesystem::create_directories(dir);
    auto file = (dir / (name + ".png")).string();
    widget->grab().save(QString::fromStdString(file));
    return file;
}

void whenModalOpens(std::function<void(QWidget*)> action, int timeoutMs)
{
    watchModal([](QWidget*) { return true; }, std::move(action), timeoutMs);
}

void whenModalNamed(const std::string& objectName, std::function<void(QWidget*)> action,
                    int timeoutMs)
{
    const QString name = QString::fromStdString(objectName);
    watchModal([name](QWidget* w) { return w->objectName() == name; }, std::move(action),
               timeoutMs);
}

void destroyTopLevels(const std::function<bool(QWidget*)>& which)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (which(w))
            std::unique_ptr<QWidget>{w}.reset();
}

bool UnderWindowManager()
{
    qtApp();
    const char* wm = std::getenv("ZLV_TEST_WM");
    // Both a non-empty ZLV_TEST_WM and the xcb platform are needed; the application is made first
    // so that the platform name is known.
    return wm && *wm && QGuiApplication::platformName() == QLatin1String("xcb");
}

bool waitUntil(const std::function<bool()>& pred, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!pred() && clock.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Objects released with deleteLater are deleted here as well, so a condition on their
        // removal can come true.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(5);
    }
    // Checked once more after the loop, so a condition that holds right at the deadline still
    // counts.
    return pred();
}

std::string ShownTitle(const QWidget* window)
{
    if (window->windowHandle())
        return window->windowHandle()->title().toStdString();
    QString title = window->windowTitle();
    // Without a native window the mark is resolved by hand: "Season[*]" shows as "Season*" while
    // modified, else as "Season".
    return title.replace("[*]", window->isWindowModified() ? "*" : "").toStdString();
}

} // namespace zlv::test
