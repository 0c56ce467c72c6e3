#include "region_scale_query.h"

#include "system_function.h"

namespace vorlen::win {

namespace {

// MDT_EFFECTIVE_DPI: the DPI the system scales the monitor's windows to.
constexpr int kEffectiveDpi = 0;

bool sameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

RegionScaleQuery::RegionScaleQuery()
    : shcore_(LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)),
      dpiForWindow_(systemFunction<decltype(GetDpiForWindow)>(L"user32.dll", "GetDpiForWindow")),
      windowAwareness_(
          systemFunction<decltype(GetWindowDpiAwarenessContext)>(L"user32.dll", "GetWindowDpiAwarenessContext")),
      setThreadAwareness_(
          systemFunction<decltype(SetThreadDpiAwarenessContext)>(L"user32.dll", "SetThreadDpiAwarenessContext")) {
    if (shcore_)
        dpiForMonitor_ = reinterpret_cast<DpiForMonitor>(
            reinterpret_cast<void*>(GetProcAddress(shcore_.get(), "GetDpiForMonitor")));
}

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
    if (!dpiForWindow_ || !dpiForMonitor_ || !windowAwareness_ || !setThreadAwareness_) return RegionScale{};
    UINT x = 0, y = 0;
    const HMONITOR monitor = MonitorFromWindow(w, MONITOR_DEFAULTTONEAREST);
    if (!monitor || FAILED(dpiForMonitor_(monitor, kEffectiveDpi, &x, &y))) return RegionScale{};
    const RegionScale scale{dpiForWindow_(w), y};
    if (scale.identity()) return RegionScale{};
    RECT seen{}, own{};
    if (!GetWindowRect(w, &seen) || !rectInOwnAwareness(w, own) || sameRect(seen, own)) return RegionScale{};
    return scale;
}

}  // namespace vorlen::win
