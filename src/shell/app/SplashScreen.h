#pragma once
// The splash window shown while the program starts (preference ShowSplashScreen): the product
// logo in a small borderless window at a random place on the screen.

#include <QWidget>

class QLabel;
class QTimer;

namespace zlv {

class TSplashScreen : public QWidget
{
    Q_OBJECT

public:
    // Made (owned by the application), shown and painted at once.
    static TSplashScreen* CreateAndShow();

    // Ends the splash window: with the transparent-colour mode it fades out first, otherwise
    // it closes at once. The window frees itself when closed.
    void ShutDown();

    // Fading needs windows that take an opacity (X); elsewhere (Wayland) it closes at once.
    bool TransparentMode() const { return FTransparent; }
    // The fade: after 100 ms the opacity drops by 15 of 255 every 50 ms down to 15, then the
    // window closes. The event loop runs on between the steps.
    void FadeOut();
    static constexpr int FadeStepMs = 50;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* Image1 = nullptr;
    QTimer* ShutdownTimer = nullptr;

    TSplashScreen();
    void TimerFired();

    bool FTransparent = false;
    int FBlend = 255;
};

// The splash window while it exists.
extern TSplashScreen* uSplashScreen;

} // namespace zlv
