#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "win32/desktop/desktop_background.h"
#include "win32/desktop/monitor_backgrounds.h"
#include "win32/platform/gdi_scopes.h"
#include "temp_folder.h"

namespace vorlen::win {
namespace {

using Rgb = std::array<uint8_t, 3>;

// A small picture of four coloured quadrants, as files of two formats.
constexpr int kW = 8, kH = 6;
constexpr Rgb kQuadrant[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}};  // TL, TR, BL, BR

Rgb quadrantAt(int x, int y) { return kQuadrant[(y >= kH / 2 ? 2 : 0) + (x >= kW / 2 ? 1 : 0)]; }

void put16(std::string& s, uint16_t v) { s += {char(v & 0xFF), char(v >> 8)}; }
void put32(std::string& s, uint32_t v) {
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}
void put32be(std::string& s, uint32_t v) { s += {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }

// A 24-bit bottom-up BMP.
std::string bmpFile() {
    const int rowBytes = (kW * 3 + 3) & ~3;
    std::string s = "BM";
    put32(s, 54 + rowBytes * kH);
    put32(s, 0);
    put32(s, 54);
    put32(s, 40);
    put32(s, kW);
    put32(s, kH);
    put16(s, 1);
    put16(s, 24);
    for (int i = 0; i < 6; ++i) put32(s, 0);
    for (int y = kH - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < kW; ++x) {
            Rgb c = quadrantAt(x, y);
            row += {char(c[2]), char(c[1]), char(c[0])};
        }
        row.resize(rowBytes, '\0');
        s += row;
    }
    return s;
}

uint32_t crc32(const std::string& data) {
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : data) {
        c ^= b;
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
    }
    return ~c;
}

// A truecolour PNG whose image data is one stored (uncompressed) deflate block.
std::string pngFile() {
    std::string raw;
    for (int y = 0; y < kH; ++y) {
        raw += '\0';  // no filter
        for (int x = 0; x < kW; ++x) {
            Rgb c = quadrantAt(x, y);
            raw += {char(c[0]), char(c[1]), char(c[2])};
        }
    }
    uint32_t a = 1, b = 0;
    for (unsigned char ch : raw) {
        a = (a + ch) % 65521;
        b = (b + a) % 65521;
    }
    std::string z = "\x78\x01";
    z += '\x01';  // the final block, stored
    put16(z, static_cast<uint16_t>(raw.size()));
    put16(z, static_cast<uint16_t>(~raw.size()));
    z += raw;
    put32be(z, (b << 16) | a);

    auto chunk = [](const std::string& kind, const std::string& data) {
        std::string c;
        put32be(c, static_cast<uint32_t>(data.size()));
        c += kind + data;
        put32be(c, crc32(kind + data));
        return c;
    };
    std::string header;
    put32be(header, kW);
    put32be(header, kH);
    header += {8, 2, 0, 0, 0};  // 8 bits, truecolour
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", z) + chunk("IEND", "");
}

// A memory DC over a 32-bit DIB whose pixels the test reads back.
class Canvas {
public:
    Canvas(int w, int h) : w_(w) {
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = w;
        bi.bmiHeader.biHeight = -h;  // top-down
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        bitmap_.reset(CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0));
        select_.emplace(dc_.get(), bitmap_.get());
    }
    HDC dc() const { return dc_.get(); }
    Rgb at(int x, int y) const {
        GdiFlush();
        uint32_t p = bits_[y * w_ + x];
        return {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)};
    }

private:
    int w_;
    BitmapHandle bitmap_;
    uint32_t* bits_ = nullptr;
    MemoryDC dc_ = compatibleDC(nullptr);
    std::optional<SelectScope> select_;
};

constexpr Rgb kDesk{0, 128, 128};
constexpr COLORREF kDeskRef = RGB(0, 128, 128);

std::optional<DecodedImage> decoded(const TempFolder& dir, const std::wstring& name, const std::string& bytes) {
    writeFileBytes(dir.path() + name, bytes);
    return decodeImageFile(dir.path() + name);
}

TEST(DesktopBackground, DecodesBmpAndPng) {
    TempFolder dir;
    for (const auto& [name, bytes] : {std::pair{L"w.bmp", bmpFile()}, std::pair{L"w.png", pngFile()}}) {
        auto img = decoded(dir, name, bytes);
        ASSERT_TRUE(img);
        EXPECT_EQ(img->width, kW);
        EXPECT_EQ(img->height, kH);
    }
    EXPECT_FALSE(decodeImageFile(dir.path() + L"missing.png"));
    EXPECT_FALSE(decoded(dir, L"not-an-image.png", "just text"));
}

TEST(DesktopBackground, CentredWallpaperOverTheColour) {
    TempFolder dir;
    for (const auto& [name, bytes] : {std::pair{L"w.bmp", bmpFile()}, std::pair{L"w.png", pngFile()}}) {
        Canvas canvas(40, 30);
        DesktopBackground(kDeskRef, decoded(dir, name, bytes), WallpaperStyle::Center)
            .paint(canvas.dc(), RECT{0, 0, 40, 30});
        // (40 - 8) / 2 = 16, (30 - 6) / 2 = 12
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                const bool inside = x >= 16 && x < 24 && y >= 12 && y < 18;
                ASSERT_EQ(canvas.at(x, y), inside ? quadrantAt(x - 16, y - 12) : kDesk) << x << "," << y;
            }
    }
}

TEST(DesktopBackground, TilesFromTheScreensCorner) {
    TempFolder dir;
    Canvas canvas(40, 30);
    // The screen lies 5 pixels left of and 3 above the DC's origin.
    DesktopBackground(kDeskRef, decoded(dir, L"w.png", pngFile()), WallpaperStyle::Tile)
        .paint(canvas.dc(), RECT{-5, -3, 35, 27});
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const int sx = x + 5, sy = y + 3;
            const bool onScreen = x < 35 && y < 27;
            ASSERT_EQ(canvas.at(x, y), (onScreen ? quadrantAt(sx % kW, sy % kH) : Rgb{0, 0, 0})) << x << "," << y;
        }
}

TEST(DesktopBackground, StretchedAndFittedWallpaper) {
    TempFolder dir;
    struct Case {
        WallpaperStyle style;
        RECT image;  // where the picture must land on a 48x24 screen
    };
    for (const Case& c : {Case{WallpaperStyle::Stretch, {0, 0, 48, 24}}, Case{WallpaperStyle::Fit, {8, 0, 40, 24}},
                          Case{WallpaperStyle::Fill, {0, -6, 48, 30}}}) {
        Canvas canvas(48, 24);
        DesktopBackground(kDeskRef, decoded(dir, L"w.bmp", bmpFile()), c.style).paint(canvas.dc(), RECT{0, 0, 48, 24});
        const int w = c.image.right - c.image.left, h = c.image.bottom - c.image.top;
        // The middle of each quadrant, away from the blending of its edges.
        for (int q = 0; q < 4; ++q) {
            const int x = c.image.left + w / 4 + (q & 1) * w / 2, y = c.image.top + h / 4 + (q >> 1) * h / 2;
            EXPECT_EQ(canvas.at(x, y), kQuadrant[q]) << static_cast<int>(c.style) << " quadrant " << q;
        }
        if (c.image.left > 0) {
            EXPECT_EQ(canvas.at(0, 12), kDesk) << "the colour beside a fitted picture";
            EXPECT_EQ(canvas.at(47, 12), kDesk);
        }
    }
}

TEST(DesktopBackground, ColourAloneWithoutWallpaper) {
    Canvas canvas(10, 10);
    DesktopBackground(RGB(200, 40, 90), std::nullopt, WallpaperStyle::Tile).paint(canvas.dc(), RECT{0, 0, 10, 10});
    EXPECT_EQ(canvas.at(0, 0), (Rgb{200, 40, 90}));
    EXPECT_EQ(canvas.at(9, 9), (Rgb{200, 40, 90}));
}

// A value of the user's desktop settings, set for the test's length and then
// put back as it was (or taken away when there was none).
class DesktopSettingScope {
public:
    DesktopSettingScope(const wchar_t* name, const std::wstring& value) : name_(name) {
        wchar_t old[64];
        DWORD size = sizeof old;
        if (RegGetValueW(HKEY_CURRENT_USER, kKey, name, RRF_RT_REG_SZ, nullptr, old, &size) == ERROR_SUCCESS)
            old_ = old;
        set(value);
    }
    ~DesktopSettingScope() {
        if (old_)
            set(*old_);
        else
            RegDeleteKeyValueW(HKEY_CURRENT_USER, kKey, name_);
    }
    DesktopSettingScope(const DesktopSettingScope&) = delete;
    DesktopSettingScope& operator=(const DesktopSettingScope&) = delete;

private:
    static constexpr wchar_t kKey[] = L"Control Panel\\Desktop";
    void set(const std::wstring& value) const {
        RegSetKeyValueW(HKEY_CURRENT_USER, kKey, name_, REG_SZ, value.c_str(),
                        static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    }
    const wchar_t* name_;
    std::optional<std::wstring> old_;
};

TEST(MonitorBackgrounds, ASpannedWallpaperIsOnePictureAcrossTheMonitors) {
    TempFolder dir;
    const std::wstring path = dir.path() + L"w.bmp";
    writeFileBytes(path, bmpFile());
    // A monitor at negative x and a lower one right of it: 192x96 around
    // them, which the 8x6 picture fills as 192x144, 24 rows cut above and
    // below. Its quadrants meet at the monitors' seam and 48 rows down.
    const MonitorLayout monitors{{Rect{-96, 0, 0, 96}}, {Rect{0, 0, 96, 48}}};
    const MonitorWallpapers own{{monitors[0].rect, path}, {monitors[1].rect, path}};
    const DesktopSettingScope span(L"WallpaperStyle", L"22");
    Canvas canvas(192, 96);
    MonitorBackgrounds::current(monitors, own).paint(canvas.dc(), POINT{-96, 0});
    // Away from where the quadrants meet, which the stretching blends. The
    // picture filling each monitor would show the upper right quadrant at
    // (60, 12) and the upper left at (132, 12).
    struct Spot {
        int x, y;  // in the canvas
        Rgb want;
    };
    for (const Spot& p : {Spot{12, 12, kQuadrant[0]}, Spot{60, 12, kQuadrant[0]}, Spot{12, 84, kQuadrant[2]},
                          Spot{60, 84, kQuadrant[2]}, Spot{132, 12, kQuadrant[1]}, Spot{180, 12, kQuadrant[1]}})
        EXPECT_EQ(canvas.at(p.x, p.y), p.want) << p.x << "," << p.y;
}

}  // namespace
}  // namespace vorlen::win
