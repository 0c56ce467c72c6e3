#include "win32/desktop/monitors.h"

#include <utility>

#include "win32/desktop/monitor_dpi.h"
#include "win32/platform/dpi.h"
#include "win32/platform/rect_conversions.h"

namespace vorlen::win {

namespace {

Rect rectOf(HMONITOR m) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(m, &info)) return Rect{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return toRect(info.rcMonitor);
}

struct Enumeration {
    const MonitorDpi& dpi;
    UINT fallbackDpi;
    MonitorLayout layout;
};

BOOL CALLBACK addMonitor(HMONITOR m, HDC, LPRECT, LPARAM data) {
    auto& e = *reinterpret_cast<Enumeration*>(data);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(m, &info)) return TRUE;
    const UINT dpi = e.dpi.of(m);
    const Monitor monitor{toRect(info.rcMonitor), dpi ? dpi : e.fallbackDpi};
    if (info.dwFlags & MONITORINFOF_PRIMARY)
        e.layout.insert(e.layout.begin(), monitor);
    else
        e.layout.push_back(monitor);
    return TRUE;
}

}  // namespace

MonitorLayout currentMonitors() {
    const MonitorDpi dpi;
    Enumeration e{dpi, systemDpi(), {}};
    EnumDisplayMonitors(nullptr, nullptr, addMonitor, reinterpret_cast<LPARAM>(&e));
    // A system that names no monitor still has its screen.
    if (e.layout.empty())
        e.layout.push_back(Monitor{rectOf(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY)), e.fallbackDpi});
    return std::move(e.layout);
}

Rect virtualScreen() {
    const int x = GetSystemMetrics(SM_XVIRTUALSCREEN), y = GetSystemMetrics(SM_YVIRTUALSCREEN);
    return Rect{x, y, x + GetSystemMetrics(SM_CXVIRTUALSCREEN), y + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

}  // namespace vorlen::win
