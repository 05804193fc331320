/*
 * Opens its own connection to the X display, saves the root window's _NET_WORKAREA, replaces it
 * with one rectangle, and on destruction puts back the saved values or removes the property.
 * Without a display, both the constructor and the destructor do nothing.
 */
#include "support/QtRootWorkArea.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace zlv::test {

TRootWorkArea::TRootWorkArea(int left, int top, int width, int height)
{
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return;
    FDisplay = d;
    const Window root = DefaultRootWindow(d);
    const Atom workArea = XInternAtom(d, "_NET_WORKAREA", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // Reads up to 64 32-bit values; Xlib returns format-32 data as an array of long, hence the
    // cast.
    if (XGetWindowProperty(d, root, workArea, 0, 64, False, XA_CARDINAL, &type, &format, &count,
                           &after, &data) == Success &&
        data) {
        if (format == 32 && count > 0) {
            const long* values = reinterpret_cast<const long*>(data);
            FBefore.assign(values, values + count);
            FHadOne = true;
        }
        XFree(data);
    }
    const long area[4] = {left, top, width, height};
    XChangeProperty(d, root, workArea, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(area), 4);
    // Syncing makes the server hold the new area before the test goes on.
    XSync(d, False);
}

TRootWorkArea::~TRootWorkArea()
{
    auto* d = static_cast<Display*>(FDisplay);
    if (!d)
        return;
    const Atom workArea = XInternAtom(d, "_NET_WORKAREA", False);
    if (FHadOne)
        XChangeProperty(d, DefaultRootWindow(d), workArea, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(FBefore.data()),
                        static_cast<int>(FBefore.size()));
    else
        XDeleteProperty(d, DefaultRootWindow(d), workArea);
    XCloseDisplay(d);
}

} // namespace zlv::test
