#pragma once
#include <windows.h>

namespace vorlen::win {

// The DPI that the system draws a window at: the DPI of its display, where
// the system knows one per display (Windows 10 1607 and later), otherwise the
// system DPI, to which earlier systems scale every window.
UINT windowDpi(HWND hwnd);

// As above, given the system's GetDpiForWindow, or null where it lacks it.
UINT windowDpi(HWND hwnd, decltype(&GetDpiForWindow) dpiForWindow);

// The system DPI: the screen's pixels per logical inch.
UINT systemDpi();

// A system metric (GetSystemMetrics' index) at dpi, where the system gives
// metrics per DPI (Windows 10 1607 and later); otherwise at the system DPI.
int systemMetricAt(int index, UINT dpi);

}  // namespace vorlen::win
