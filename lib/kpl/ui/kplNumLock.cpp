/*
 * Reads and locks Num Lock through XKB on the X11 display Qt uses. Each public call gets the
 * display, asks XKB which modifier bit Num Lock is bound to, and only then reads or locks that
 * bit. A missing display or an unbound key makes both calls return false.
 */
#include "kpl/ui/kplNumLock.h"

#include <QGuiApplication>

#include <X11/XKBlib.h>
#include <X11/keysym.h>

namespace kpl {

namespace {

// Null when no QGuiApplication exists or the platform is not X11, so every caller checks it before
// any XKB call.
Display* X11Display()
{
    auto* app = qGuiApp;
    if (!app)
        return nullptr;
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

// The modifier mask that Num Lock sets, or 0 when the keyboard has none.
unsigned NumLockMask(Display* display)
{
    return XkbKeysymToModifiers(display, XK_Num_Lock);
}

bool LockedOn(Display* display, unsigned mask)
{
    XkbStateRec state{};
    if (XkbGetState(display, XkbUseCoreKbd, &state) != Success)
        return false;
    return (state.locked_mods & mask) != 0;
}

} // namespace

bool NumLockIsOn()
{
    Display* display = X11Display();
    if (!display)
        return false;
    const unsigned mask = NumLockMask(display);
    return mask != 0 && LockedOn(display, mask);
}

bool SetNumLock(bool turnOn)
{
    Display* display = X11Display();
    if (!display)
        return false;
    const unsigned mask = NumLockMask(display);
    if (mask == 0 || LockedOn(display, mask) == turnOn)
        return false;
    // The first mask limits the request to the Num Lock bit and the second gives its new value, so
    // other locked modifiers keep their state.
    XkbLockModifiers(display, XkbUseCoreKbd, mask, turnOn ? mask : 0);
    // Waits until the server has handled the request, so a NumLockIsOn right after sees the new
    // state.
    XSync(display, False);
    return true;
}

} // namespace kpl
