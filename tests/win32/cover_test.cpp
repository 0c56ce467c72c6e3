/*
 * Tests the painted desktop background, the covering window and the hot key registration against
 * real windows and GDI. The background tests build a small picture as BMP or PNG bytes, write it
 * to a temporary folder, decode it, paint it on a Canvas and compare pixels with quadrantAt, which
 * serves both as source and as expected result. The window tests use hidden Host windows as owners
 * and as holders of hot keys. Hot keys are shared by the whole desktop session, so the tests need
 * their combinations to be free at the start and give them back at the end.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "cleaner.h"
#include "desktop_background.h"
#include "hot_key_registration.h"
#include "pending_messages.h"
#include "temp_folder.h"

namespace vorlen::win {
namespace {

using Rgb = std::array<uint8_t, 3>;

// A small picture of four coloured quadrants, as files of two formats.
constexpr int kW = 8, kH = 6;
constexpr Rgb kQuadrant[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}};  // TL, TR, BL, BR

// The lower half adds 2 and the right half adds 1, so (5, 1) gives index 1 (green) and (5, 4)
// gives index 3 (yellow).
Rgb quadrantAt(int x, int y) { return kQuadrant[(y >= kH / 2 ? 2 : 0) + (x >= kW / 2 ? 1 : 0)]; }

// Low byte first, as BMP and the stored deflate lengths need it; put32 builds on it, so 198
// becomes C6 00 00 00.
void put16(std::string& s, uint16_t v) { s += {char(v & 0xFF), char(v >> 8)}; }
void put32(std::string& s, uint32_t v) {
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}
// PNG numbers and the zlib checksum go high byte first, so put32 can't serve for them.
void put32be(std::string& s, uint32_t v) { s += {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }

// A 24-bit bottom-up BMP.
std::string bmpFile() {
    // BMP rows are padded to a multiple of 4 bytes. Eight pixels take 24 bytes and need no
    // padding; seven would take 21 and be padded to 24.
    const int rowBytes = (kW * 3 + 3) & ~3;
    std::string s = "BM";
    // The pixels start at byte 54, after a 14-byte file header and a 40-byte info header, which
    // makes the whole file 54 + 24 * 6 = 198 bytes.
    put32(s, 54 + rowBytes * kH);
    put32(s, 0);
    put32(s, 54);
    put32(s, 40);
    put32(s, kW);
    put32(s, kH);
    put16(s, 1);
    put16(s, 24);
    // Zero in the last six header fields means no compression, and leaves image size, resolution
    // and palette counts at their defaults.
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

// The CRC that PNG chunks carry, worked out bit by bit without a table. 0u - (c & 1) is all ones
// when the low bit is set and zero otherwise, so the polynomial is applied only for a set bit.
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
    // Adler-32 over the unpacked bytes, filter bytes included. It closes the zlib stream, and a
    // decoder may reject the picture when it doesn't match.
    uint32_t a = 1, b = 0;
    for (unsigned char ch : raw) {
        a = (a + ch) % 65521;
        b = (b + a) % 65521;
    }
    std::string z = "\x78\x01";
    z += '\x01';  // the final block, stored
    // A stored block gives its length and then the complement for checking: 6 rows of 1 + 24 bytes
    // are 150, written as 0x0096 and 0xFF69.
    put16(z, static_cast<uint16_t>(raw.size()));
    put16(z, static_cast<uint16_t>(~raw.size()));
    z += raw;
    put32be(z, (b << 16) | a);

    // The length counts the data alone, while the CRC covers the kind and the data.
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
    // The negative height puts row 0 first in memory, and 32-bit rows have no padding, so pixel
    // (x, y) is at bits_[y * w + x]. A new DIB section starts zeroed, which is why unpainted
    // pixels read as black.
    Canvas(int w, int h) : w_(w) {
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = w;
        bi.bmiHeader.biHeight = -h;  // top-down
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        bitmap_.reset(CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0));
        dc_ = CreateCompatibleDC(nullptr);
        old_ = SelectObject(dc_, bitmap_.get());
    }
    // The former bitmap goes back in before the DC is deleted. bitmap_ is destroyed after this
    // body, when it is no longer selected anywhere.
    ~Canvas() {
        SelectObject(dc_, old_);
        DeleteDC(dc_);
    }
    HDC dc() const { return dc_; }
    // GDI may batch drawing calls, so they are flushed before memory is read directly. A pixel is
    // 0x00RRGGBB, with red in bits 16 to 23.
    Rgb at(int x, int y) const {
        GdiFlush();
        uint32_t p = bits_[y * w_ + x];
        return {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)};
    }

private:
    int w_;
    BitmapHandle bitmap_;
    uint32_t* bits_ = nullptr;
    HDC dc_;
    HGDIOBJ old_;
};

// The same colour twice, because a COLORREF keeps red in its low byte while the DIB keeps blue
// there. Change both together.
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

// Canvas pixel (0, 0) is screen pixel (5, 3) and shows the yellow quadrant; at x = 3 the next tile
// begins. Columns from 35 and rows from 27 are outside the screen and must stay black, so painting
// may not spill over.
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
    // Stretch takes the whole screen. Fit scales by the smaller of 48/8 = 6 and 24/6 = 4, giving
    // 32x24 with 8 columns free on each side. Fill scales by 6, giving 48x36 with 6 rows lost
    // above and below.
    for (const Case& c : {Case{WallpaperStyle::Stretch, {0, 0, 48, 24}}, Case{WallpaperStyle::Fit, {8, 0, 40, 24}},
                          Case{WallpaperStyle::Fill, {0, -6, 48, 30}}}) {
        Canvas canvas(48, 24);
        DesktopBackground(kDeskRef, decoded(dir, L"w.bmp", bmpFile()), c.style).paint(canvas.dc(), RECT{0, 0, 48, 24});
        const int w = c.image.right - c.image.left, h = c.image.bottom - c.image.top;
        // The middle of each quadrant, away from the blending of its edges.
        for (int q = 0; q < 4; ++q) {
            // For Fit this gives x = 16 and 32, y = 6 and 18. For Fill the rows are 3 and 21,
            // still on the canvas though the picture starts at -6.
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
    // Right and bottom of a RECT are exclusive, so (9, 9) is the last pixel to be painted.
    EXPECT_EQ(canvas.at(9, 9), (Rgb{200, 40, 90}));
}

// A plain hidden window to own things and hold hot keys.
class Host : public Window {
public:
    Host() {
        ClassArgs cls;
        cls.name = L"VorlenCoverTestHost";
        CreateArgs args;
        args.style = WS_POPUP;
        create(cls, args);
    }
    void destroy() { DestroyWindow(hwnd()); }
};

// Creating the cover must not show it yet; the style and size checks come after show() and a round
// of messages, when the window has its final place.
TEST(Cover, FullScreenTopMostOwnedAndKeysAreActivity) {
    Host owner;
    int keys = 0;
    TCleaner cover([&] { ++keys; });
    ASSERT_TRUE(cover.create(owner.hwnd()));
    EXPECT_FALSE(IsWindowVisible(cover.hwnd()));
    cover.show();
    processPendingMessages();

    wchar_t title[32] = {};
    GetWindowTextW(cover.hwnd(), title, 32);
    EXPECT_STREQ(title, L"Cleaner");
    EXPECT_EQ(GetWindow(cover.hwnd(), GW_OWNER), owner.hwnd());
    EXPECT_TRUE(GetWindowLongPtrW(cover.hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    // WS_CAPTION is made of two bits, and the comparison with 0 demands that both are absent.
    EXPECT_EQ(GetWindowLongPtrW(cover.hwnd(), GWL_STYLE) & WS_CAPTION, 0);
    EXPECT_TRUE(IsZoomed(cover.hwnd()));
    RECT r{};
    GetWindowRect(cover.hwnd(), &r);
    // The maximised window must match the primary screen exactly: one kept to the work area would
    // leave the taskbar free, and one with a sizing frame would reach past the edges.
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(r.bottom, GetSystemMetrics(SM_CYSCREEN));

    // SendMessageW calls the window procedure directly, so the count is up to date on return and
    // the cover doesn't need the focus.
    SendMessageW(cover.hwnd(), WM_KEYDOWN, 'A', 0);
    SendMessageW(cover.hwnd(), WM_KEYUP, 'A', 0);
    EXPECT_EQ(keys, 1) << "a key going down, and only that, is activity";

    // Destroyed with its owner.
    owner.destroy();
    EXPECT_EQ(cover.hwnd(), nullptr);
}

// Finds out by trying: Windows refuses a combination that is already registered, even by another
// window of this thread. A free one is released at once, so asking leaves nothing behind.
bool heldElsewhere(UINT mods, UINT vk) {
    Host probe;
    const bool free = RegisterHotKey(probe.hwnd(), 1, mods, vk);
    if (free) UnregisterHotKey(probe.hwnd(), 1);
    return !free;
}

// Switches both hot keys on. mod and mod2 are ModFlag numbers, not Windows flags: in the tests
// below 0 goes with MOD_CONTROL (2), 1 with MOD_SHIFT (4) and 2 with both (6).
WiperSettings hotKeys(int32_t mod, uint8_t key, int32_t mod2, uint8_t key2) {
    WiperSettings s;
    s.HotKey = true;
    s.ModFlag = mod;
    s.DefKey = key;
    s.HotKey2 = true;
    s.ModFlag2 = mod2;
    s.DefKey2 = key2;
    return s;
}

TEST(HotKeyRegistration, ReportsACombinationHeldByAnotherRegistration) {
    Host other, form;
    ASSERT_TRUE(RegisterHotKey(other.hwnd(), 7, MOD_CONTROL | MOD_SHIFT, VK_F11));
    const auto refused = registerHotKeys(form.hwnd(), hotKeys(2, VK_F11, 1, VK_F9));
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0], (RefusedHotKey{{100, 6, VK_F11}, HotKeyRefusal::TakenElsewhere}));
    EXPECT_TRUE(heldElsewhere(MOD_SHIFT, VK_F9)) << "the free one is registered";

    // Registering anew keeps its own combinations, and a ModFlag out of range
    // releases the hot key.
    EXPECT_EQ(registerHotKeys(form.hwnd(), hotKeys(2, VK_F11, 1, VK_F9)).size(), 1u);
    // 5 and -1 are both out of range, so nothing is asked of Windows that it could refuse, and the
    // earlier Shift+F9 is let go.
    EXPECT_TRUE(registerHotKeys(form.hwnd(), hotKeys(5, VK_F11, -1, VK_F9)).empty());
    EXPECT_FALSE(heldElsewhere(MOD_SHIFT, VK_F9));

    UnregisterHotKey(other.hwnd(), 7);
    // With the other holder gone, the same settings now register in full.
    EXPECT_TRUE(registerHotKeys(form.hwnd(), hotKeys(2, VK_F11, 1, VK_F9)).empty());
    unregisterHotKeys(form.hwnd());
    EXPECT_FALSE(heldElsewhere(MOD_CONTROL | MOD_SHIFT, VK_F11));
}

TEST(HotKeyRegistration, SameCombinationTwiceAndSwapping) {
    Host form;
    const auto refused = registerHotKeys(form.hwnd(), hotKeys(0, VK_F10, 0, VK_F10));
    ASSERT_EQ(refused.size(), 1u);
    // The first hot key wins and the second, with id 101, is refused. The reason differs from
    // TakenElsewhere, since the holder is the form itself.
    EXPECT_EQ(refused[0], (RefusedHotKey{{101, 2, VK_F10}, HotKeyRefusal::SameAsOtherHotKey}));

    // Swapping the two combinations registers both.
    ASSERT_TRUE(registerHotKeys(form.hwnd(), hotKeys(0, VK_F10, 0, VK_F12)).empty());
    // Exchanging the keys one at a time would fail, as the first would ask for Ctrl+F12 while the
    // second still holds it.
    EXPECT_TRUE(registerHotKeys(form.hwnd(), hotKeys(0, VK_F12, 0, VK_F10)).empty());
    unregisterHotKeys(form.hwnd());
}

}  // namespace
}  // namespace vorlen::win
