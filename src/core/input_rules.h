#pragma once
#include <cstdint>

namespace vorlen {

enum class MouseButton { Left, Right, Middle };

// The modifier keys and mouse buttons held at a mouse or key event, as bits
// (a plain enum, so that they combine with | into a HeldInput).
enum HeldInputBits : uint32_t {
    ShiftHeld = 1,
    AltHeld = 2,
    CtrlHeld = 4,
    LeftButtonHeld = 8,
    RightButtonHeld = 16,
    MiddleButtonHeld = 32,
    DoubleClick = 64,
};
using HeldInput = uint32_t;

// A left press cuts only the topmost window when Shift and the left button are
// all that is held: no other modifier, no other button, not a double click.
inline bool isSingleWindowPress(HeldInput s) { return s == (ShiftHeld | LeftButtonHeld); }

// Ctrl with the right button (whatever else is held) opens the settings.
inline bool opensSettings(MouseButton b, HeldInput s) { return b == MouseButton::Right && (s & CtrlHeld) != 0; }

// Every key counts as activity except Shift or Ctrl alone, or a key with only
// one of them held.
inline bool keyCountsAsActivity(HeldInput s) { return s != ShiftHeld && s != CtrlHeld; }

}  // namespace vorlen
