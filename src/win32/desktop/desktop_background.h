#pragma once
#include <windows.h>

#include <optional>
#include <string>

#include "core/wallpaper_layout.h"
#include "win32/platform/image_file.h"

namespace vorlen::win {

// The desktop's background as the user set it: its colour and the wallpaper
// in its style. The wallpaper is decoded once, when the object is made.
class DesktopBackground {
public:
    DesktopBackground(COLORREF color, std::optional<DecodedImage> wallpaper, WallpaperStyle style);

    // What the desktop is set to show now: its colour and style, and the
    // wallpaper at `wallpaper`, or the desktop's one wallpaper when empty.
    static DesktopBackground current(const std::wstring& wallpaper = {});

    // Paints the background of a screen that lies at `screen` in dc's
    // coordinates: the colour, then the wallpaper over it.
    void paint(HDC dc, const RECT& screen) const;

private:
    COLORREF color_;
    std::optional<DecodedImage> wallpaper_;
    WallpaperStyle style_;
};

}  // namespace vorlen::win
