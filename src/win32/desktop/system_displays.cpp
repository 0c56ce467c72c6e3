#include "win32/desktop/system_displays.h"

#include <windows.h>

#include <algorithm>

#include "win32/platform/rect_conversions.h"

namespace vorlen::win {

namespace {

BOOL CALLBACK addToSummary(HMONITOR, HDC, LPRECT rect, LPARAM data) {
    auto& s = *reinterpret_cast<DisplaySummary*>(data);
    const Rect r = toRect(*rect);
    s.around = s.count++ == 0 ? r
                              : Rect{std::min(s.around.left, r.left), std::min(s.around.top, r.top),
                                     std::max(s.around.right, r.right), std::max(s.around.bottom, r.bottom)};
    return TRUE;
}

}  // namespace

// The monitors' rectangles in one question, where the virtual screen's four
// metrics and the count would be five, each a look at the displays.
DisplaySummary SystemDisplays::summary() const {
    DisplaySummary s;
    EnumDisplayMonitors(nullptr, nullptr, addToSummary, reinterpret_cast<LPARAM>(&s));
    return s;
}

}  // namespace vorlen::win
