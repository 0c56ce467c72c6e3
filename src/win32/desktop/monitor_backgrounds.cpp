#include "win32/desktop/monitor_backgrounds.h"

#include <algorithm>
#include <string>

namespace vorlen::win {

MonitorBackgrounds MonitorBackgrounds::current(std::span<const Monitor> monitors, const MonitorWallpapers& own) {
    MonitorBackgrounds out;
    out.desktop_ = rectAround(monitors);
    // The paths decoded so far, by index; "" is the desktop's one wallpaper.
    std::vector<std::wstring> paths;
    for (const Monitor& m : monitors) {
        const auto it = std::ranges::find(own, m.rect, [](const auto& p) { return p.first; });
        const std::wstring path = it != own.end() ? it->second : std::wstring{};
        auto at = std::ranges::find(paths, path);
        if (at == paths.end()) {
            out.backgrounds_.push_back(DesktopBackground::current(path));
            paths.push_back(path);
            at = paths.end() - 1;
        }
        out.monitors_.emplace_back(m.rect, static_cast<size_t>(at - paths.begin()));
    }
    return out;
}

void MonitorBackgrounds::paint(HDC dc, POINT origin) const {
    const auto inDc = [origin](const Rect& r) {
        return RECT{r.left - origin.x, r.top - origin.y, r.right - origin.x, r.bottom - origin.y};
    };
    const RECT desktop = inDc(desktop_);
    for (const auto& [r, index] : monitors_) {
        const RECT monitor = inDc(r);
        // A wallpaper that fills its monitor, or spans them all, reaches
        // beyond it; each monitor shows its own part.
        const int saved = SaveDC(dc);
        IntersectClipRect(dc, monitor.left, monitor.top, monitor.right, monitor.bottom);
        backgrounds_[index].paint(dc, monitor, desktop);
        RestoreDC(dc, saved);
    }
}

}  // namespace vorlen::win
