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

    // Paints the background of a monitor that lies at `screen` in dc's
    // coordinates, on a desktop whose monitors lie within `desktop` there:
    // the colour, then the wallpaper over it, a spanned one laid over the
    // whole desktop. What reaches beyond the monitor is for the caller to clip.
    void paint(HDC dc, const RECT& screen, const RECT& desktop) const;
    // The background of a desktop of one screen.
    void paint(HDC dc, const RECT& screen) const { paint(dc, screen, screen); }
    // Whether its wallpaper is one picture over every monitor.
    bool spans() const { return wallpaper_ && style_ == WallpaperStyle::Span; }

private:
    COLORREF color_;
    std::optional<DecodedImage> wallpaper_;
    WallpaperStyle style_;
};

}  // namespace vorlen::win
