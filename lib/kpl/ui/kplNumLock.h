#pragma once
// The Num Lock key. On X11 through XKB; on other platforms (Wayland, offscreen) Num Lock is
// reported off and setting it does nothing.

namespace kpl {

// Whether Num Lock is locked on.
bool NumLockIsOn();
// Locks Num Lock on or off when its state differs from `turnOn`; otherwise sends nothing.
// True when a change was sent.
bool SetNumLock(bool turnOn);

} // namespace kpl
