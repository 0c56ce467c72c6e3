#pragma once
#include <windows.h>

#include <optional>

#include "core/watch_pause.h"
#include "core/watch_tick.h"
#include "win32/desktop/system_desktop_view.h"
#include "win32/platform/session_notifications.h"
#include "win32/platform/window.h"
#include "win32/platform/window_timer.h"
#include "win32/ui/window_messages.h"

namespace vorlen::win {

// The blade's 500 ms watch timer: it runs from the program's start to its
// end, also inside the blade's move loop and the dialogs' modal loops (they
// all dispatch WM_TIMER), and each tick decides from the desktop as it is.
// While nobody can see the desktop (the session locked or shown on no
// terminal, its display off) it is killed, and set again once someone can: a
// wipe and an open cover stay as they are meanwhile.
class WatchTimer {
public:
    // blade: the window that gets the timer's messages and the session's
    // news; monitors: the program's kept monitors.
    WatchTimer(const Window& blade, DesktopWindows& windows, const MonitorLayout& monitors)
        : blade_(blade), view_(blade, windows, monitors) {}

    // The timer, and the session's news to the blade.
    void start() {
        started_ = true;
        // The system tells the display's state at once, maybe before this returns.
        news_.emplace(blade_.hwnd());
        if (!pause_.paused()) timer_.start(blade_.hwnd());
    }
    // Before the blade goes: the system wants its news given up by then.
    void stop() {
        started_ = false;
        timer_.stop();
        news_.reset();
    }

    // Set, and not killed for a pause or the end.
    bool ticking() const { return timer_.running(); }

    // The session's and its display's news, as the blade gets them. The first
    // tick after a pause finds the state as resumeAfterPause leaves it.
    void onSessionChanged(SessionEvent event, const WiperSettings& settings, WatchState& state) {
        follow(pause_.onSession(event), settings, state);
    }
    void onDisplayStateChanged(DisplayState display, const WiperSettings& settings, WatchState& state) {
        follow(pause_.onDisplay(display), settings, state);
    }

    // One tick, on the timer's WM_TIMER: what the program is to do.
    WatchActions tick(const WiperSettings& settings, const WatchInputs& inputs, WatchState& state) const {
        return watchTick(view_, settings, inputs, state);
    }

private:
    void follow(WatchPause::Turn turn, const WiperSettings& settings, WatchState& state) {
        if (!started_) return;
        if (turn == WatchPause::Turn::Stop) {
            timer_.stop();
        } else if (turn == WatchPause::Turn::Restart) {
            resumeAfterPause(state, settings, view_.cursorPos(), view_.lastInputTime());
            timer_.start(blade_.hwnd());
        }
    }

    // A tick may come this much late, so that the system can fire it with
    // other timers: a tenth of the period, which the user does not see in a
    // half-second heartbeat, and which stretches the counts of ticks (the idle
    // minutes, the wait at an edge) by a tenth at most. The system's default
    // tolerance would coalesce nothing: with it the timer is a plain SetTimer.
    static constexpr ULONG kToleranceMs = 50;

    const Window& blade_;
    SystemDesktopView view_;
    WindowTimer timer_{kWatchTimerId, 500, kToleranceMs};
    WatchPause pause_;
    bool started_ = false;
    std::optional<SessionNotifications> news_;
};

}  // namespace vorlen::win
