// The screen's work area shrinks while the program runs (on an X server of its own without a
// window manager, which would move the windows itself; the test announces the work area as a
// window manager or a panel does): a dialog that stood near the edge comes back onto what is
// left, its buttons on the screen, as windows are placed at start.

#include "shell/app/MainForm.h"
#include "shell/app/ShellFixture.h"
#include "shell/dialogs/RefDateDialog.h"
#include "support/QtRootWorkArea.h"
#include "support/QtTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace zlv;

namespace {

class XcbScreenChangeTest : public test::ShellFixture
{
protected:
    void SetUp() override
    {
        test::qtApp();
        if (QGuiApplication::platformName() != QLatin1String("xcb") || test::UnderWindowManager())
            GTEST_SKIP() << "needs an X server without a window manager (xvfb-run)";
        ShellFixture::SetUp();
        ASSERT_TRUE(start());
        form = program->MainForm();
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(test::waitUntil([this] { return form->windowHandle()->isExposed(); }));
        // No window manager gives it the focus.
        form->activateWindow();
        ASSERT_TRUE(test::waitUntil([this] { return QApplication::activeWindow() == form; }));
    }

    void TearDown() override
    {
        if (program)
            closeAndShutDown();
        ShellFixture::TearDown();
    }

    TZLVMainForm* form = nullptr;
};

TEST_F(XcbScreenChangeTest, ADialogNearTheEdgeComesBackOntoASmallerScreen)
{
    QTest::keyClick(form, Qt::Key_R, Qt::ControlModifier);
    ASSERT_TRUE(test::waitUntil([] {
        return RefDateDialog && RefDateDialog->isVisible() &&
               RefDateDialog->windowHandle()->isExposed();
    }));
    QScreen* screen = form->screen();
    const QRect whole = screen->availableGeometry();
    ASSERT_GT(whole.width(), 800);
    // It stood in the bottom right corner of the larger screen.
    RefDateDialog->move(whole.right() - RefDateDialog->width() - 10,
                        whole.bottom() - RefDateDialog->height() - 10);
    ASSERT_TRUE(
        test::waitUntil([&] { return RefDateDialog->geometry().left() > whole.width() / 2; }));

    const test::TRootWorkArea smaller(0, 0, 800, 600);
    ASSERT_TRUE(smaller.Set());
    ASSERT_TRUE(
        test::waitUntil([&] { return screen->availableGeometry() == QRect(0, 0, 800, 600); }));
    const QRect left = screen->availableGeometry();
    EXPECT_TRUE(test::waitUntil([&] { return left.contains(RefDateDialog->frameGeometry()); }))
        << RefDateDialog->frameGeometry().x() << "," << RefDateDialog->frameGeometry().y();
    for (const QAbstractButton* b : RefDateDialog->findChildren<QAbstractButton*>())
        if (b->isVisible()) {
            EXPECT_TRUE(left.contains(QRect(b->mapToGlobal(QPoint(0, 0)), b->size())))
                << b->text().toStdString();
        }
    QTest::keyClick(RefDateDialog, Qt::Key_Escape);
}

} // namespace
