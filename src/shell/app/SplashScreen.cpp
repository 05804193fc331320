#include "shell/app/SplashScreen.h"

#include "kpl/core/kplLib.h"
#include "kpl/ui/kplWindowUtils.h"
#include "shell/app/ProductArt.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace zlv {

TSplashScreen* uSplashScreen = nullptr;

TSplashScreen::TSplashScreen()
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::SplashScreen)
{
    setObjectName("SplashScreen");
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(174, 194);
    // The window fades out only where windows take an opacity; elsewhere it just closes.
    FTransparent = kpl::AnimationsAvailable() && kpl::WindowOpacityAvailable();
    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setGeometry(12, 12, 150, 170);
    Image1->setPixmap(ProductLogo(150, 170));
    ShutdownTimer = new QTimer(this);
    ShutdownTimer->setObjectName("ShutdownTimer");
    ShutdownTimer->setInterval(100);
    connect(ShutdownTimer, &QTimer::timeout, this, [this] { TimerFired(); });

    // A random place on the screen.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        // 0 .. screen size - window size - 1.
        const int top = s.height() > height() ? kpl::Random(s.height() - height()) : 0;
        const int left = s.width() > width() ? kpl::Random(s.width() - width()) : 0;
        move(s.left() + left, s.top() + top);
    }
    kpl::AdjustFormOnCreate(this, true);
}

TSplashScreen* TSplashScreen::CreateAndShow()
{
    auto* splash = new TSplashScreen();
    uSplashScreen = splash;
    // Only this splash's end clears the global: a later splash may have taken it already.
    connect(splash, &QObject::destroyed, qApp, [splash] {
        if (uSplashScreen == splash)
            uSplashScreen = nullptr;
    });
    splash->show();
    splash->repaint();
    // The events let it paint; one of them may close it (it frees itself then).
    QApplication::processEvents();
    return uSplashScreen;
}

void TSplashScreen::ShutDown()
{
    if (FTransparent)
        FadeOut();
    else
        close();
}

void TSplashScreen::FadeOut()
{
    FBlend = 255;
    ShutdownTimer->setInterval(100);
    ShutdownTimer->start();
}

void TSplashScreen::TimerFired()
{
    // One step of the fade a tick, so that nothing waits inside the window while it may be
    // closed and freed (a quit closes every window).
    if (FBlend > 15) {
        FBlend -= 15;
        setWindowOpacity(FBlend / 255.0);
        ShutdownTimer->setInterval(FadeStepMs);
        return;
    }
    ShutdownTimer->stop();
    close();
}

void TSplashScreen::paintEvent(QPaintEvent* /*event*/)
{
    // A plain rectangle: every pixel of the window is painted.
    QPainter p(this);
    p.fillRect(rect(), QColor(0xf4, 0xf8, 0xf0));
    p.setPen(QPen(QColor(0x1b, 0x5e, 0x20), 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(1, 1, width() - 3, height() - 3));
}

} // namespace zlv
