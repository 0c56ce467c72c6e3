#pragma once
#include <cstdint>

namespace vorlen {

enum MouseButton : int32_t { mbLeft = 0, mbRight = 1, mbMiddle = 2 };

// The modifier keys and mouse buttons held at a mouse or key event, as bits.
enum ShiftBits : uint32_t {
    ssShift = 1,
    ssAlt = 2,
    ssCtrl = 4,
    ssLeft = 8,
    ssRight = 16,
    ssMiddle = 32,
    ssDouble = 64,
};
using ShiftState = uint32_t;

// A left press cuts only the topmost window when Shift and the left button are
// all that is held: no other modifier, no other button, not a double click.
inline bool isSingleWindowPress(ShiftState s) { return s == (ssShift | ssLeft); }

// Ctrl with the right button (whatever else is held) opens the settings.
inline bool opensSettings(MouseButton b, ShiftState s) { return b == mbRight && (s & ssCtrl) != 0; }

// Every key counts as activity except Shift or Ctrl alone, or a key with only
// one of them held.
inline bool keyCountsAsActivity(ShiftState s) { return s != ssShift && s != ssCtrl; }

}  // namespace vorlen
