#include "win32/desktop/region_scale_query.h"

#include "win32/platform/rect_conversions.h"
#include "win32/platform/system_function.h"

namespace vorlen::win {

RegionScaleQuery::RegionScaleQuery()
    : dpiForWindow_(systemFunction<decltype(GetDpiForWindow)>(L"user32.dll", "GetDpiForWindow")),
      windowAwareness_(
          systemFunction<decltype(GetWindowDpiAwarenessContext)>(L"user32.dll", "GetWindowDpiAwarenessContext")),
      setThreadAwareness_(
          systemFunction<decltype(SetThreadDpiAwarenessContext)>(L"user32.dll", "SetThreadDpiAwarenessContext")) {}

bool RegionScaleQuery::rectInOwnAwareness(HWND w, RECT& r) const {
    const DPI_AWARENESS_CONTEXT own = windowAwareness_(w);
    if (!own) return false;
    const DPI_AWARENESS_CONTEXT before = setThreadAwareness_(own);
    if (!before) return false;
    const bool got = GetWindowRect(w, &r) != FALSE;
    setThreadAwareness_(before);
    return got;
}

RegionScale RegionScaleQuery::of(HWND w) const {
    if (!dpiForWindow_ || !windowAwareness_ || !setThreadAwareness_) return RegionScale{};
    // Zero for a window that has gone, or without DPI per monitor: one to one.
    const RegionScale scale{dpiForWindow_(w), monitorDpi_.of(MonitorFromWindow(w, MONITOR_DEFAULTTONEAREST))};
    if (scale.identity()) return RegionScale{};
    RECT seen{}, own{};
    if (!GetWindowRect(w, &seen) || !rectInOwnAwareness(w, own) || toRect(seen) == toRect(own)) return RegionScale{};
    return scale;
}

}  // namespace vorlen::win
