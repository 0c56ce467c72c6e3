#pragma once
#include <windows.h>

#include "core/watch_tick.h"
#include "win32/desktop/system_desktop_view.h"
#include "win32/platform/window.h"
#include "win32/platform/window_timer.h"
#include "win32/ui/window_messages.h"

namespace vorlen::win {

// The blade's 500 ms watch timer: it runs for the program's whole life, also
// inside the blade's move loop and the dialogs' modal loops (they all
// dispatch WM_TIMER), and each tick decides from the desktop as it is.
class WatchTimer {
public:
    // blade: the window that gets the timer's messages; monitors: the
    // program's kept monitors.
    WatchTimer(const Window& blade, DesktopWindows& windows, const MonitorLayout& monitors)
        : blade_(blade), view_(blade, windows, monitors) {}

    void start() { timer_.start(blade_.hwnd()); }
    void stop() { timer_.stop(); }

    // One tick, on the timer's WM_TIMER: what the program is to do.
    WatchActions tick(const WiperSettings& settings, const WatchInputs& inputs, WatchState& state) const {
        return watchTick(view_, settings, inputs, state);
    }

private:
    const Window& blade_;
    SystemDesktopView view_;
    WindowTimer timer_{kWatchTimerId, 500};
};

}  // namespace vorlen::win
