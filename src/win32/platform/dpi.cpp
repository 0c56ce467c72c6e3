#include "win32/platform/dpi.h"

#include "win32/platform/gdi_scopes.h"
#include "win32/platform/system_function.h"

namespace vorlen::win {

namespace {

constexpr UINT kDefaultDpi = 96;

}  // namespace

UINT windowDpi(HWND hwnd) {
    return windowDpi(hwnd, systemFunction<decltype(GetDpiForWindow)>(L"user32.dll", "GetDpiForWindow"));
}

UINT windowDpi(HWND hwnd, decltype(&GetDpiForWindow) dpiForWindow) {
    const UINT dpi = dpiForWindow ? dpiForWindow(hwnd) : systemDpi();
    return dpi ? dpi : kDefaultDpi;
}

UINT systemDpi() {
    const WindowDCScope screen;
    const int dpi = screen.dc() ? GetDeviceCaps(screen.dc(), LOGPIXELSY) : 0;
    return dpi > 0 ? static_cast<UINT>(dpi) : kDefaultDpi;
}

int systemMetricAt(int index, UINT dpi) {
    if (auto forDpi = systemFunction<decltype(GetSystemMetricsForDpi)>(L"user32.dll", "GetSystemMetricsForDpi"))
        return forDpi(index, dpi);
    return GetSystemMetrics(index);
}

}  // namespace vorlen::win
