// The about box opened from the running program's Help menu.

#include "shell/app/AboutBox.h"

#include "shell/app/MainForm.h"
#include "shell/app/ShellFixture.h"
#include "support/QtTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

using namespace zlv;

namespace {

class AboutBoxTest : public test::ShellFixture
{
};

TEST_F(AboutBoxTest, AboutBoxIsModal)
{
    ASSERT_TRUE(start());
    TZLVMainForm* form = program->MainForm();
    // A box shown before its exec() was not modal: the main window took clicks meanwhile.
    bool modal = false;
    test::whenModalOpens([&modal](QWidget* w) {
        modal = qobject_cast<TAboutBox*>(w) != nullptr;
        w->close();
    });
    QTimer::singleShot(3000, form, [] { // a box that is not modal ends the test too
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TAboutBox*>(w))
                w->close();
    });
    test::child<QAction>(form, "About1")->trigger();
    EXPECT_TRUE(modal);
    closeAndShutDown();
}

} // namespace
