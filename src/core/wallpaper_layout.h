#pragma once
// Where the desktop's wallpaper lies on the screen, for each of the styles the
// system offers, so that a painting of the background matches the desktop.
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/geometry.h"

namespace vorlen {

enum class WallpaperStyle { Center, Tile, Stretch, Fit, Fill, Span };

// The style from the texts of the values WallpaperStyle and TileWallpaper
// (empty when missing): 0 centres, or tiles when TileWallpaper is not 0;
// 2 stretches, 6 fits, 10 fills, 22 spans; anything else centres.
WallpaperStyle wallpaperStyle(std::string_view styleText, std::string_view tileText);

struct WallpaperLayout {
    // The whole image is drawn scaled into dest; tiled, dest is the tile at
    // the screen's origin and copies of it repeat across the screen. Parts
    // outside the screen are clipped.
    Rect dest;
    bool tiled = false;
    friend bool operator==(const WallpaperLayout&, const WallpaperLayout&) = default;
};

// Nothing for an empty image or screen. On one screen, spanning is filling.
std::optional<WallpaperLayout> layoutWallpaper(WallpaperStyle style, int32_t imageWidth, int32_t imageHeight,
                                               const Rect& screen);

// The wallpaper on the monitor at `monitor` of a desktop whose monitors lie
// within `desktop` (the rectangle around them all): spanned, one picture fills
// the desktop and each monitor shows its part of it; in every other style each
// monitor has a picture of its own. Nothing for an empty image or rectangle.
std::optional<WallpaperLayout> layoutWallpaper(WallpaperStyle style, int32_t imageWidth, int32_t imageHeight,
                                               const Rect& monitor, const Rect& desktop);

}  // namespace vorlen
