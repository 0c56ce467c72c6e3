#include "monitors.h"

namespace vorlen::win {

namespace {

Rect rectOf(HMONITOR m) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(m, &info))
        return Rect{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    const RECT& r = info.rcMonitor;
    return Rect{r.left, r.top, r.right, r.bottom};
}

}  // namespace

Rect primaryMonitorRect() { return rectOf(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY)); }

Rect monitorRectOf(HWND w) { return rectOf(MonitorFromWindow(w, MONITOR_DEFAULTTONEAREST)); }

}  // namespace vorlen::win
