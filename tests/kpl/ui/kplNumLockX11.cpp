// Num Lock on a real X server: the program runs this under xvfb-run.
#include "kpl/ui/kplNumLock.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

TEST(NumLockX11, SetsAndReadsTheLockState)
{
    // Only the xcb platform talks to an X server with a real lock state, so any other platform
    // skips the test.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "not on X11 (" << QGuiApplication::platformName().toStdString() << ")";
    // The state found at the start is restored at the end, so the X server's keyboard is left as
    // it was.
    const bool before = kpl::NumLockIsOn();

    kpl::SetNumLock(true);
    EXPECT_TRUE(kpl::NumLockIsOn());
    // SetNumLock returns true only when it actually changed the state, so asking for the current
    // state returns false.
    EXPECT_FALSE(kpl::SetNumLock(true)) << "the state it already has sends nothing";

    EXPECT_TRUE(kpl::SetNumLock(false));
    EXPECT_FALSE(kpl::NumLockIsOn());
    EXPECT_FALSE(kpl::SetNumLock(false));

    EXPECT_TRUE(kpl::SetNumLock(true));
    EXPECT_TRUE(kpl::NumLockIsOn());

    kpl::SetNumLock(before);
}

} // namespace

int main(int argc, char** argv)
{
    // The platform is chosen when QApplication is built, so the variable must be set before that
    // line.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
