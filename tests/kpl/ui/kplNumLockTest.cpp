#include "kpl/ui/kplNumLock.h"
#include "kpl/core/kplHooks.h"
#include "kpl/ui/kplQtHooks.h"
#include "support/QtTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Without an X server (the offscreen platform) Num Lock is off and setting it is harmless.
TEST(NumLock, HarmlessWithoutX11)
{
    zlv::test::qtApp();
    EXPECT_FALSE(kpl::NumLockIsOn());
    EXPECT_FALSE(kpl::SetNumLock(true));
    EXPECT_FALSE(kpl::NumLockIsOn());
    EXPECT_FALSE(kpl::SetNumLock(false));
}

TEST(NumLock, ReachedThroughThePlatformHooks)
{
    zlv::test::qtApp();
    kpl::TPlatformHooks defaults;
    EXPECT_FALSE(defaults.NumLockIsOn());
    defaults.SetNumLock(true);
    EXPECT_FALSE(defaults.NumLockIsOn());

    kpl::TQtPlatformHooks qt;
    qt.SetNumLock(true);
    EXPECT_FALSE(qt.NumLockIsOn());
}

} // namespace
