// The desktop's usual keys typed into the main window (Ctrl+S saves, Ctrl+Q ends the program),
// and a close with the closing animation on, which writes the window's normal place. Offscreen;
// as the Wm suite framed by a window manager (tests/support/with-openbox), as the Wl suite on a
// Wayland compositor (tests/support/with-weston).

#include "kpl/core/kplIniFile.h"
#include "kpl/ui/kplWindowPlace.h"
#include "season/Season.h"
#include "shell/app/MainForm.h"
#include "shell/app/ShellFixture.h"
#include "shell/app/SplashScreen.h"
#include "support/QtTestSupport.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QStringList>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>

using namespace zlv;

namespace {

class DesktopKeysTest : public test::ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        kpl::TIniFile ini(iniPath().string());
        ini.WriteBool("pStartup", "ShowRefDateDlg", false);
        ini.WriteBool("pStartup", "UseAnimation", true);
        ini.WriteInteger(MainFormSection, "Left", 40);
        ini.WriteInteger(MainFormSection, "Top", 30);
        ini.WriteInteger(MainFormSection, "Width", 700);
        ini.WriteInteger(MainFormSection, "Height", 500);
    }

    // Started and shown (with the keyboard focus unless `focus` is false).
    TZLVMainForm* startShown(bool focus = true)
    {
        if (!start())
            return nullptr;
        TZLVMainForm* form = program->MainForm();
        form->activateWindow();
        if (!QTest::qWaitForWindowExposed(form))
            ADD_FAILURE() << "the main window is not shown";
        else if (focus && !test::waitUntil([form] {
                     return QGuiApplication::focusWindow() == form->windowHandle();
                 }))
            ADD_FAILURE() << "the main window has not the focus";
        return form;
    }

    void typeCtrl(TZLVMainForm* form, Qt::Key key)
    {
        QTest::keyClick(form->windowHandle(), key, Qt::ControlModifier);
        QApplication::processEvents();
    }

    kpl::TPlacement stored() const
    {
        kpl::TIniFile ini(iniPath().string());
        return {ini.ReadInteger(MainFormSection, "Left", INT_MIN),
                ini.ReadInteger(MainFormSection, "Top", INT_MIN),
                ini.ReadInteger(MainFormSection, "Width", INT_MIN),
                ini.ReadInteger(MainFormSection, "Height", INT_MIN)};
    }

    void ctrlSSavesAndCtrlQEnds()
    {
        TZLVMainForm* form = startShown();
        ASSERT_NE(form, nullptr);
        // File > Save and File > Exit show the keys; no page's own menu takes them.
        const QKeySequence ctrlS(Qt::CTRL | Qt::Key_S);
        const QKeySequence ctrlQ(Qt::CTRL | Qt::Key_Q);
        EXPECT_EQ(test::child<QAction>(form, "miSave")->shortcut(), ctrlS);
        EXPECT_EQ(test::child<QAction>(form, "Exit1")->shortcut(), ctrlQ);
        for (const QAction* a : form->findChildren<QAction*>()) {
            if (a->objectName() == "miSave" || a->objectName() == "Exit1")
                continue;
            EXPECT_FALSE(a->shortcuts().contains(ctrlS)) << a->objectName().toStdString();
            EXPECT_FALSE(a->shortcuts().contains(ctrlQ)) << a->objectName().toStdString();
        }

        const std::string file = (data() / "2012.fbd").string();
        const std::string before = test::readFile(file);
        FBS->SetUploadNotes("typed Ctrl+S");
        typeCtrl(form, Qt::Key_S);
        EXPECT_NE(test::readFile(file), before) << "Ctrl+S wrote the season";
        TFBSeason read;
        ASSERT_TRUE(read.ReadData(file));
        EXPECT_EQ(read.UploadNotes, "typed Ctrl+S");
        EXPECT_TRUE(form->isVisible());

        const kpl::TPlacement shown = kpl::WindowPlace(form);
        typeCtrl(form, Qt::Key_Q);
        EXPECT_TRUE(test::waitUntil([form] { return !form->isVisible(); })) << "Ctrl+Q closed it";
        program->Shutdown();
        const kpl::TPlacement written = stored();
        EXPECT_EQ(written.Width, shown.Width);
        EXPECT_EQ(written.Height, shown.Height);
        EXPECT_EQ(written.Left, shown.Left);
        EXPECT_EQ(written.Top, shown.Top);
    }

    // Closed from its close box with the closing animation on: the place written is the one the
    // window had, not the shrunk one of the animation's end.
    void animatedCloseWritesTheNormalPlace(bool focus = true)
    {
        TZLVMainForm* form = startShown(focus);
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(test::waitUntil([] { return uSplashScreen == nullptr; })) << "splash gone";
        EXPECT_EQ(form->size(), QSize(700, 500));
        const kpl::TPlacement shown = kpl::WindowPlace(form);
        form->close();
        // The events that come in before the program ends.
        QTest::qWait(300);
        program->Shutdown();
        const kpl::TPlacement written = stored();
        EXPECT_EQ(written.Width, 700);
        EXPECT_EQ(written.Height, 500);
        EXPECT_EQ(written.Left, shown.Left);
        EXPECT_EQ(written.Top, shown.Top);
    }
};

TEST_F(DesktopKeysTest, CtrlSSavesAndCtrlQEndsTheProgram)
{
    ctrlSSavesAndCtrlQEnds();
}

TEST_F(DesktopKeysTest, AnAnimatedCloseWritesTheWindowsNormalPlace)
{
    animatedCloseWritesTheNormalPlace();
}

class WmDesktopKeysTest : public DesktopKeysTest
{
protected:
    void SetUp() override
    {
        SKIP_UNLESS_UNDER_WINDOW_MANAGER();
        DesktopKeysTest::SetUp();
    }
};

TEST_F(WmDesktopKeysTest, CtrlSSavesAndCtrlQEndsTheProgram)
{
    ctrlSSavesAndCtrlQEnds();
}

TEST_F(WmDesktopKeysTest, AnAnimatedCloseWritesTheWindowsNormalPlace)
{
    animatedCloseWritesTheNormalPlace();
}

// On a Wayland compositor (tests/support/with-weston), whose windows take no opacity and tell a
// size of theirs only after a change: the start fades nothing and warns of nothing, and the close
// writes the normal place. A compositor without input gives no window the focus.
class WlDesktopKeysTest : public DesktopKeysTest
{
protected:
    void SetUp() override
    {
        if (!std::getenv("ZLV_TEST_WAYLAND"))
            GTEST_SKIP() << "needs a Wayland compositor (tests/support/with-weston)";
        DesktopKeysTest::SetUp();
        Previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& text) { Messages << text; });
    }
    void TearDown() override
    {
        qInstallMessageHandler(Previous);
        Messages.clear();
        DesktopKeysTest::TearDown();
    }

    static inline QStringList Messages;
    QtMessageHandler Previous = nullptr;
};

TEST_F(WlDesktopKeysTest, AnAnimatedCloseWritesTheWindowsNormalPlaceAndNothingWarns)
{
    ASSERT_EQ(QGuiApplication::platformName(), "wayland");
    animatedCloseWritesTheNormalPlace(false);
    for (const QString& m : Messages)
        EXPECT_FALSE(m.contains("opacity")) << m.toStdString();
}

} // namespace
