#include "core/wallpaper_layout.h"

#include <charconv>

namespace vorlen {

namespace {

int64_t numberOf(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    int64_t n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    return ec == std::errc{} ? n : 0;
}

// Half of a difference, rounded down, so that an odd pixel always falls to the
// right or bottom side.
int64_t halfDown(int64_t d) { return d >= 0 ? d / 2 : -((-d + 1) / 2); }

// a * b / c rounded to the nearest integer; all positive.
int64_t scaled(int64_t a, int64_t b, int64_t c) { return (a * b + c / 2) / c; }

Rect centred(const Rect& screen, int64_t w, int64_t h) {
    const int64_t left = screen.left + halfDown(screen.width() - w);
    const int64_t top = screen.top + halfDown(screen.height() - h);
    return Rect{static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(left + w),
                static_cast<int32_t>(top + h)};
}

}  // namespace

WallpaperStyle wallpaperStyle(std::string_view styleText, std::string_view tileText) {
    switch (numberOf(styleText)) {
    case 0: return numberOf(tileText) != 0 ? WallpaperStyle::Tile : WallpaperStyle::Center;
    case 2: return WallpaperStyle::Stretch;
    case 6: return WallpaperStyle::Fit;
    case 10: return WallpaperStyle::Fill;
    case 22: return WallpaperStyle::Span;
    default: return WallpaperStyle::Center;
    }
}

std::optional<WallpaperLayout> layoutWallpaper(WallpaperStyle style, int32_t imageWidth, int32_t imageHeight,
                                               const Rect& screen) {
    if (imageWidth <= 0 || imageHeight <= 0 || screen.empty()) return std::nullopt;
    const int64_t iw = imageWidth, ih = imageHeight, sw = screen.width(), sh = screen.height();
    // Whether the image is relatively wider than the screen: then fitting is
    // limited by the width and filling by the height.
    const bool wider = iw * sh >= ih * sw;
    switch (style) {
    case WallpaperStyle::Tile:
        return WallpaperLayout{Rect{screen.left, screen.top, static_cast<int32_t>(screen.left + iw),
                                    static_cast<int32_t>(screen.top + ih)},
                               true};
    case WallpaperStyle::Stretch: return WallpaperLayout{screen, false};
    case WallpaperStyle::Fit:
        return WallpaperLayout{
            wider ? centred(screen, sw, scaled(ih, sw, iw)) : centred(screen, scaled(iw, sh, ih), sh), false};
    case WallpaperStyle::Fill:
    case WallpaperStyle::Span:
        return WallpaperLayout{
            wider ? centred(screen, scaled(iw, sh, ih), sh) : centred(screen, sw, scaled(ih, sw, iw)), false};
    case WallpaperStyle::Center: break;
    }
    return WallpaperLayout{centred(screen, iw, ih), false};
}

std::optional<WallpaperLayout> layoutWallpaper(WallpaperStyle style, int32_t imageWidth, int32_t imageHeight,
                                               const Rect& monitor, const Rect& desktop) {
    if (monitor.empty()) return std::nullopt;
    return layoutWallpaper(style, imageWidth, imageHeight, style == WallpaperStyle::Span ? desktop : monitor);
}

}  // namespace vorlen
