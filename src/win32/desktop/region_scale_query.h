#pragma once
#include <windows.h>

#include "core/dpi_scale.h"
#include "win32/desktop/monitor_dpi.h"

namespace vorlen::win {

// How a window's region coordinates relate to the display's pixels, in which
// this per-monitor aware program sees every window. The system stretches the
// window of a program that is not DPI aware (or aware of the system DPI only)
// to its display's DPI, and such a program gives and reads its region in its
// own, unstretched pixels: the DPI it draws at is what GetDpiForWindow tells
// (96, or the system DPI), the display's is its monitor's.
//
// A window counts as stretched only where the system shows it so: where its
// rectangle, asked in the window's own DPI awareness, differs from the one
// this program sees. A system that reports the DPIs but draws every window
// one to one (Wine) gives both the same, and its windows are cut as they are
// seen. Where the system has no DPI per window or per monitor (before
// Windows 10 1607), every window is taken one to one.
class RegionScaleQuery {
public:
    RegionScaleQuery();
    RegionScale of(HWND w) const;

private:
    // The window's rectangle as a thread of its own DPI awareness sees it.
    bool rectInOwnAwareness(HWND w, RECT& r) const;

    MonitorDpi monitorDpi_;
    decltype(&GetDpiForWindow) dpiForWindow_ = nullptr;
    decltype(&GetWindowDpiAwarenessContext) windowAwareness_ = nullptr;
    decltype(&SetThreadDpiAwarenessContext) setThreadAwareness_ = nullptr;
};

}  // namespace vorlen::win
