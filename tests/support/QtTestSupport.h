#pragma once
// Shared helpers for widget tests: the one application object of a test program (the
// library's own application class, so the central exception catcher is in force) and
// screenshots into the build folder.

#include <QObject>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <string>

class QApplication;
class QWidget;

namespace zlv::test {

// The process's application object, made on first use (offscreen under CTest).
QApplication& qtApp();

// Writes widget->grab() to <build>/screens/<name>.png; returns the file written.
std::string saveScreenshot(QWidget* widget, const std::string& name);

// Runs `action` once the next modal dialog is open (polled from the event loop), e.g. to
// press a button of a message box that the code under test opens. Gives up after timeoutMs or
// when the test ends, whichever comes first.
void whenModalOpens(std::function<void(QWidget*)> action, int timeoutMs = 5000);

// Same, for the next modal dialog with that object name (e.g. one opened from another modal).
void whenModalNamed(const std::string& objectName, std::function<void(QWidget*)> action,
                    int timeoutMs = 5000);
// Destroys every top-level window for which which(window) holds, e.g. the timed messages a test
// left open.
void destroyTopLevels(const std::function<bool(QWidget*)>& which);
// Processes events until pred() holds or timeoutMs passes; returns pred().
bool waitUntil(const std::function<bool()>& pred, int timeoutMs = 5000);
// Running on X under a window manager (tests/support/with-openbox sets ZLV_TEST_WM); makes the
// application first when there is none.
bool UnderWindowManager();

// A window's title as the window system shows it: the "[*]" mark is "*" while the window is
// modified, else nothing.
std::string ShownTitle(const QWidget* window);

// The one descendant of root of type T with that object name, as a user finds a control by what
// it is and where it sits. Fails the test and returns null when there is none or more than one.
template <class T> T* child(const QObject* root, const char* objectName)
{
    const auto found = root->findChildren<T*>(QString::fromLatin1(objectName));
    if (found.size() != 1) {
        ADD_FAILURE() << "expected one " << objectName << " under "
                      << root->objectName().toStdString() << ", found " << found.size();
        return nullptr;
    }
    return found.front();
}

} // namespace zlv::test

// Skips the test, from its fixture's SetUp or its body, unless it runs under a window manager.
#define SKIP_UNLESS_UNDER_WINDOW_MANAGER()                                                         \
    if (::zlv::test::UnderWindowManager()) {                                                       \
    } else                                                                                         \
        GTEST_SKIP() << "needs a window manager (tests/support/with-openbox)"
