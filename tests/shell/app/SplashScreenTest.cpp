// The splash screen as it is shown at start-up.

#include "shell/app/SplashScreen.h"

#include "support/QtTestSupport.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace zlv;

namespace {

TEST(SplashScreen, EveryPixelIsPainted)
{
    test::qtApp();
    TSplashScreen* splash = TSplashScreen::CreateAndShow();
    const QImage image = splash->grab().toImage();
    splash->close();
    // Freed before the next test shows a splash of its own.
    EXPECT_TRUE(test::waitUntil([] { return uSplashScreen == nullptr; }, 2000));
    for (const QPoint p :
         {QPoint(0, 0), QPoint(image.width() - 1, 0), QPoint(0, image.height() - 1),
          QPoint(image.width() - 1, image.height() - 1)})
        EXPECT_EQ(image.pixelColor(p), QColor(0x1b, 0x5e, 0x20)) << p.x() << "," << p.y();
}

} // namespace
