#pragma once
// The work area the X screen announces (the root window's _NET_WORKAREA, which a window manager
// or a panel sets), set by a test on a display without a window manager; the previous value
// comes back when it ends.

#include <vector>

namespace zlv::test {

class TRootWorkArea
{
public:
    // The work area becomes left, top, width and height on the display of $DISPLAY.
    TRootWorkArea(int left, int top, int width, int height);
    ~TRootWorkArea();
    TRootWorkArea(const TRootWorkArea&) = delete;
    TRootWorkArea& operator=(const TRootWorkArea&) = delete;

    // It was set (false without an X display).
    bool Set() const { return FDisplay != nullptr; }

private:
    void* FDisplay = nullptr;
    std::vector<long> FBefore;
    bool FHadOne = false;
};

} // namespace zlv::test
