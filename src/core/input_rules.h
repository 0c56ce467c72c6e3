#pragma once
#include <cstdint>

namespace vorlen {

enum MouseButton : int32_t { LeftButton = 0, RightButton = 1, MiddleButton = 2 };

// The modifier keys and mouse buttons held at a mouse or key event, as bits.
enum HeldInputBits : uint32_t {
    kShiftHeld = 1,
    kAltHeld = 2,
    kCtrlHeld = 4,
    kLeftButtonHeld = 8,
    kRightButtonHeld = 16,
    kMiddleButtonHeld = 32,
    kDoubleClick = 64,
};
using HeldInput = uint32_t;

// A left press cuts only the topmost window when Shift and the left button are
// all that is held: no other modifier, no other button, not a double click.
inline bool isSingleWindowPress(HeldInput s) { return s == (kShiftHeld | kLeftButtonHeld); }

// Ctrl with the right button (whatever else is held) opens the settings.
inline bool opensSettings(MouseButton b, HeldInput s) { return b == RightButton && (s & kCtrlHeld) != 0; }

// Every key counts as activity except Shift or Ctrl alone, or a key with only
// one of them held.
inline bool keyCountsAsActivity(HeldInput s) { return s != kShiftHeld && s != kCtrlHeld; }

}  // namespace vorlen
