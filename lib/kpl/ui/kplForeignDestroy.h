#pragma once
// Top-level windows whose native window another program destroyed (xdotool windowclose, a
// session tool): a dialog ends as cancelled, any other window is closed as by its close box, so
// that no modal loop waits for a window that is gone. Its next showing gets a new native window.

class QCoreApplication;

namespace kpl {

// Once per application (further calls do nothing); harmless on platforms other than xcb.
void EndWindowsDestroyedFromOutside(QCoreApplication* app);

} // namespace kpl
