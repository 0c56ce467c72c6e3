#pragma once
#include <windows.h>

#include <span>
#include <utility>
#include <vector>

#include "core/monitor_layout.h"
#include "win32/desktop/desktop_background.h"
#include "win32/desktop/monitor_wallpapers.h"

namespace vorlen::win {

// The desktop's background on every monitor: each monitor's own wallpaper
// where the system keeps one per monitor, the one wallpaper elsewhere, laid
// out on each monitor as the desktop lays it out there (a spanned one as one
// picture over all of them).
class MonitorBackgrounds {
public:
    // What the monitors show now, with the wallpapers of the monitors that
    // have their own; each picture is decoded once.
    static MonitorBackgrounds current(std::span<const Monitor> monitors, const MonitorWallpapers& own = {});

    // Paints every monitor's background into dc, whose point (0, 0) lies at
    // `origin` in screen coordinates.
    void paint(HDC dc, POINT origin) const;

private:
    std::vector<DesktopBackground> backgrounds_;
    // Each monitor's rectangle and the index of its background.
    std::vector<std::pair<Rect, size_t>> monitors_;
    // The rectangle around them all, which a spanned wallpaper fills.
    Rect desktop_;
};

}  // namespace vorlen::win
