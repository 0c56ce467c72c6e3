#pragma once
#include <windows.h>

#include "desktop_windows.h"
#include "watch_tick.h"
#include "window.h"
#include "window_timer.h"

namespace vorlen::win {

// The blade's 500 ms watch timer, and the desktop as its tick sees it. It
// runs for the program's whole life, also inside the blade's move loop and
// the dialogs' modal loops (they all dispatch WM_TIMER), so each question asks
// the system only what the step at hand needs.
class WatchTimer final : public WatchDesktop {
public:
    static constexpr UINT_PTR kTimerId = 1;

    // What the tick does to the program.
    class Actions {
    public:
        virtual ~Actions() = default;
        virtual void goHome() = 0;
        virtual void restoreAll() = 0;
        virtual void openCover() = 0;
        virtual void closeCover() = 0;
        virtual void hideBlade() = 0;
    };

    // blade: the window that gets the timer's messages; homeMonitor: the
    // program's kept rectangle of the blade's monitor.
    WatchTimer(const Window& blade, DesktopWindows& windows, const Rect& homeMonitor, Actions& actions)
        : blade_(blade), windows_(windows), homeMonitor_(homeMonitor), actions_(actions) {}

    void start() { timer_.start(blade_.hwnd()); }
    void stop() { timer_.stop(); }

    // One tick, on the timer's WM_TIMER.
    void tick(WiperSettings& settings, WiperRuntime& runtime, bool& userActivity) {
        watchTick(*this, settings, runtime, userActivity);
    }

private:
    Point cursorPos() override;
    bool ctrlHeld() override;
    bool shiftHeld() override;
    WindowSystem& windows() override { return windows_; }
    WindowId bladeWindow() override { return DesktopWindows::idOf(blade_.hwnd()); }
    WindowId foregroundWindow() override { return DesktopWindows::idOf(GetForegroundWindow()); }
    Rect homeMonitor() override { return homeMonitor_; }
    Rect monitorOf(WindowId w) override;
    Rect clientRect(WindowId w) override;
    bool isOwnWindow(WindowId w) override;
    bool isDesktopShell(WindowId w) override;
    bool bladeVisible() override { return IsWindowVisible(blade_.hwnd()) != FALSE; }

    void SetFormPos() override { actions_.goHome(); }
    void WndRgnReset() override { actions_.restoreAll(); }
    void OpenCleaner() override { actions_.openCover(); }
    void CloseCleaner() override { actions_.closeCover(); }
    void hideBlade() override { actions_.hideBlade(); }

    const Window& blade_;
    DesktopWindows& windows_;
    const Rect& homeMonitor_;
    Actions& actions_;
    WindowTimer timer_{kTimerId, 500};
};

}  // namespace vorlen::win
