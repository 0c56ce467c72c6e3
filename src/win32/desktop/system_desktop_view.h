#pragma once
#include <windows.h>

#include "core/desktop_view.h"
#include "win32/desktop/desktop_windows.h"
#include "win32/platform/window.h"

namespace vorlen::win {

// The desktop and the blade as the system reports them to the watch timer.
// It runs every 500 ms for the program's whole life, also inside the blade's
// move loop and the dialogs' modal loops (they all dispatch WM_TIMER), so each
// question asks the system only what it needs and allocates nothing.
class SystemDesktopView final : public DesktopView {
public:
    // monitors: the program's kept monitors, which it asks again when the
    // displays change.
    SystemDesktopView(const Window& blade, DesktopWindows& windows, const MonitorLayout& monitors)
        : blade_(blade), windows_(windows), monitors_(monitors) {}

    Point cursorPos() const override;
    bool ctrlHeld() const override;
    bool shiftHeld() const override;
    bool mouseButtonHeld() const override;
    uint32_t lastInputTime() const override;
    // The tick count, read from memory the system shares: the input time's clock.
    std::optional<uint32_t> timeNow() const override { return GetTickCount(); }
    WindowSystem& windows() const override { return windows_; }
    WindowId bladeWindow() const override { return DesktopWindows::idOf(blade_.hwnd()); }
    WindowId foregroundWindow() const override { return DesktopWindows::idOf(GetForegroundWindow()); }
    std::span<const Monitor> monitors() const override { return monitors_; }
    Rect clientRect(WindowId w) const override;
    bool isOwnWindow(WindowId w) const override;
    bool isDesktopShell(WindowId w) const override;
    bool bladeVisible() const override { return IsWindowVisible(blade_.hwnd()) != FALSE; }

private:
    const Window& blade_;
    DesktopWindows& windows_;
    const MonitorLayout& monitors_;
};

}  // namespace vorlen::win
