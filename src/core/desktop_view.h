#pragma once
#include <cstdint>
#include <optional>
#include <span>

#include "core/geometry.h"
#include "core/monitor_layout.h"
#include "core/window_system.h"

namespace vorlen {

// The desktop and the blade as the watch timer sees them. Questions only: the
// tick decides, and the program carries out what it decided.
class DesktopView {
public:
    virtual ~DesktopView() = default;

    virtual Point cursorPos() const = 0;
    virtual bool ctrlHeld() const = 0;
    virtual bool shiftHeld() const = 0;
    // Whether any mouse button is down: the left, right, middle or an extra
    // one, however the user swapped them.
    virtual bool mouseButtonHeld() const = 0;
    // When the user last gave any input, to any program: a count of
    // milliseconds that wraps. Only its changes mean anything.
    virtual uint32_t lastInputTime() const = 0;
    // The time now in the count of lastInputTime, where it costs nothing to
    // ask: an idle tick then need not ask for the input time, and a later
    // one tells from it which tick saw the last input. None: the input time
    // is asked at every tick.
    virtual std::optional<uint32_t> timeNow() const { return std::nullopt; }
    // The top-level windows, for the eligibility of the foreground window.
    // The tick only asks them; it changes no window.
    virtual WindowSystem& windows() const = 0;
    virtual WindowId bladeWindow() const = 0;
    virtual WindowId foregroundWindow() const = 0;
    // Every monitor, the primary first, with its DPI.
    virtual std::span<const Monitor> monitors() const = 0;
    // w's client area, in screen coordinates.
    virtual Rect clientRect(WindowId w) const = 0;
    // A window of this program (the blade, the All-Wipe cover, the dialog).
    virtual bool isOwnWindow(WindowId w) const = 0;
    // The desktop itself or the shell's window behind the icons.
    virtual bool isDesktopShell(WindowId w) const = 0;
    virtual bool bladeVisible() const = 0;
};

}  // namespace vorlen
