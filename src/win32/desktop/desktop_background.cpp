#include "win32/desktop/desktop_background.h"

#include <string>

#include "win32/platform/gdi_scopes.h"
#include "win32/platform/handles.h"
#include "win32/platform/rect_conversions.h"
#include "win32/platform/text.h"

namespace vorlen::win {

namespace {

constexpr wchar_t kDesktopKey[] = L"Control Panel\\Desktop";

// A text value of the user's desktop settings; empty when missing.
std::string desktopSetting(const wchar_t* name) {
    wchar_t buf[64];
    DWORD size = sizeof buf;
    if (RegGetValueW(HKEY_CURRENT_USER, kDesktopKey, name, RRF_RT_REG_SZ, nullptr, buf, &size) != ERROR_SUCCESS)
        return {};
    return narrow(buf);
}

std::wstring wallpaperPath() {
    wchar_t path[MAX_PATH + 1] = {};
    if (!SystemParametersInfoW(SPI_GETDESKWALLPAPER, MAX_PATH, path, 0)) return {};
    return path;
}

}  // namespace

DesktopBackground::DesktopBackground(COLORREF color, std::optional<DecodedImage> wallpaper, WallpaperStyle style)
    : color_(color), wallpaper_(std::move(wallpaper)), style_(style) {}

DesktopBackground DesktopBackground::current(const std::wstring& wallpaper) {
    const std::wstring path = wallpaper.empty() ? wallpaperPath() : wallpaper;
    return DesktopBackground(GetSysColor(COLOR_DESKTOP), path.empty() ? std::nullopt : decodeImageFile(path),
                             wallpaperStyle(desktopSetting(L"WallpaperStyle"), desktopSetting(L"TileWallpaper")));
}

void DesktopBackground::paint(HDC dc, const RECT& screen, const RECT& desktop) const {
    BrushHandle color(CreateSolidBrush(color_));
    FillRect(dc, &screen, color.get());
    if (!wallpaper_) return;
    auto layout = layoutWallpaper(style_, wallpaper_->width, wallpaper_->height, toRect(screen), toRect(desktop));
    if (!layout) return;
    const Rect& d = layout->dest;
    if (layout->tiled) {
        BrushHandle tiles(CreatePatternBrush(wallpaper_->bitmap.get()));
        BrushOriginScope origin(dc, d.left, d.top);
        FillRect(dc, &screen, tiles.get());
        return;
    }
    MemoryDC source = compatibleDC(dc);
    SelectScope picture(source.get(), wallpaper_->bitmap.get());
    const int w = static_cast<int>(d.width()), h = static_cast<int>(d.height());
    if (w == wallpaper_->width && h == wallpaper_->height) {
        BitBlt(dc, d.left, d.top, w, h, source.get(), 0, 0, SRCCOPY);
    } else {
        const int oldMode = SetStretchBltMode(dc, HALFTONE);
        {
            BrushOriginScope origin(dc, 0, 0);  // as HALFTONE requires
            StretchBlt(dc, d.left, d.top, w, h, source.get(), 0, 0, wallpaper_->width, wallpaper_->height, SRCCOPY);
        }
        SetStretchBltMode(dc, oldMode);
    }
}

}  // namespace vorlen::win
