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
        const DesktopBackground& background = backgrounds_[index];
        // One picture over every monitor is the same wherever it reaches:
        // it is stretched whole, unclipped, as a stretch clipped to a part
        // of it is not drawn true everywhere (Wine squeezes it into the clip).
        // Between the monitors the cover's shape leaves it out.
        if (background.spans()) {
            background.paint(dc, monitor, desktop);
            continue;
        }
        // A wallpaper that fills its monitor may reach beyond it; the
        // neighbours keep their own.
        const int saved = SaveDC(dc);
        IntersectClipRect(dc, monitor.left, monitor.top, monitor.right, monitor.bottom);
        background.paint(dc, monitor, desktop);
        RestoreDC(dc, saved);
    }
}

}  // namespace vorlen::win
