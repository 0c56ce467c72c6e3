// Ten thousand cuts and restores of a few small real windows, one of them
// another thread's: the program must hold as many regions afterwards as
// before. A program of its own, as it runs for minutes under Wine.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "desktop_windows.h"
#include "foreign_window.h"
#include "hole_cutter.h"

namespace vorlen::win {
namespace {

// Popups: with no window manager on the test display, captioned windows wait for one.
HWND popup(const wchar_t* title, RECT r) {
    return CreateWindowExW(0, L"STATIC", title, WS_POPUP | WS_BORDER | WS_VISIBLE, r.left, r.top,
                           r.right - r.left, r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
}

// The GDI objects of the process, where the system counts them (Wine reports 0).
DWORD gdiObjects() { return GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS); }

TEST(LongRun, TenThousandCutsAndRestoresLeaveNoRegionBehind) {
    const HWND plain = popup(L"Plain", RECT{100, 80, 180, 140});
    const HWND shaped = popup(L"Elliptic", RECT{110, 90, 190, 150});
    SetWindowRgn(shaped, CreateEllipticRgn(0, 0, 80, 60), FALSE);
    ForeignWindow foreign(L"Another thread's", RECT{120, 100, 200, 160});
    DesktopWindows desktop;
    const std::optional<Region> ellipse = desktop.windowRegion(DesktopWindows::idOf(shaped));
    ASSERT_TRUE(ellipse && ellipse->rects().size() > 10);
    HoleCutter holes;
    WiperRuntime runtime;

    const size_t heldBefore = desktop.regions().held();
    const DWORD gdiBefore = gdiObjects();
    const auto start = std::chrono::steady_clock::now();
    constexpr int kCycles = 10000;
    for (int i = 0; i < kCycles; ++i) {
        holes.MakeHole(desktop, BladePlace{LeftEdge, Point{130 + i % 50, 0}, 0}, runtime);
        ASSERT_GE(holes.SavedRegions().size(), 3u) << "cycle " << i;
        holes.WndRgnReset(desktop);
        ASSERT_TRUE(holes.SavedRegions().empty()) << "cycle " << i;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%d cycles in %.1f s; regions held %zu -> %zu; GDI objects %lu -> %lu\n", kCycles, seconds,
                heldBefore, desktop.regions().held(), gdiBefore, gdiObjects());

    EXPECT_EQ(desktop.regions().held(), heldBefore);
    EXPECT_LE(gdiObjects(), gdiBefore);
    EXPECT_EQ(desktop.windowRegion(DesktopWindows::idOf(shaped)), ellipse) << "the ellipse survives";
    EXPECT_FALSE(desktop.windowRegion(DesktopWindows::idOf(plain)));
    EXPECT_FALSE(desktop.windowRegion(DesktopWindows::idOf(foreign.hwnd())));
    DestroyWindow(plain);
    DestroyWindow(shaped);
}

}  // namespace
}  // namespace vorlen::win
