// Ten thousand cuts and restores of a few small real windows, one of them
// another thread's: every cycle each window must stand in exactly the region
// it must have, and the program must hold as many regions and have as much
// room for GDI objects afterwards as before. A program of its own, as it runs
// for minutes under Wine.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <vector>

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

// How many more GDI objects the process can make: regions are made until the
// system refuses one, then all freed. It works where GetGuiResources does
// not: every object the process holds, leaked or not, takes a place of the
// same table, on Windows within the process's quota, under Wine within its
// table of handles.
size_t gdiRoom() {
    std::vector<HRGN> made;
    for (;;) {
        const HRGN r = CreateRectRgn(0, 0, 1, 1);
        if (!r) break;
        made.push_back(r);
    }
    for (HRGN r : made) DeleteObject(r);
    return made.size();
}

struct Shown {
    WindowId id;
    Rect rect;                      // on the screen
    std::optional<Region> former;   // nothing: no region
};

TEST(LongRun, TenThousandCutsAndRestoresLeaveEveryWindowRightAndNoGdiObjectBehind) {
    const HWND plain = popup(L"Plain", RECT{100, 80, 180, 140});
    const HWND shaped = popup(L"Elliptic", RECT{110, 90, 190, 150});
    SetWindowRgn(shaped, CreateEllipticRgn(0, 0, 80, 60), FALSE);
    ForeignWindow foreign(L"Another thread's", RECT{120, 100, 200, 160});
    DesktopWindows desktop;
    const std::optional<Region> ellipse = desktop.windowRegion(DesktopWindows::idOf(shaped));
    ASSERT_TRUE(ellipse && ellipse->rects().size() > 10);
    const std::array<Shown, 3> windows{{
        {DesktopWindows::idOf(plain), Rect{100, 80, 180, 140}, std::nullopt},
        {DesktopWindows::idOf(shaped), Rect{110, 90, 190, 150}, ellipse},
        {DesktopWindows::idOf(foreign.hwnd()), Rect{120, 100, 200, 160}, std::nullopt},
    }};
    // The region each window must stand in while the blade is at each of its 50 places.
    constexpr int kPlaces = 50;
    std::vector<std::array<Region, 3>> cutAt(kPlaces);
    for (int x = 0; x < kPlaces; ++x)
        for (size_t k = 0; k < windows.size(); ++k) {
            const Shown& w = windows[k];
            const Rect whole{0, 0, w.rect.right - w.rect.left, w.rect.bottom - w.rect.top};
            cutAt[x][k] = w.former.value_or(Region(whole))
                              .subtract(*stripFor(LeftEdge, w.rect, Point{130 + x, 0}, kWholePlane));
        }
    HoleCutter holes;
    WiperRuntime runtime;

    const size_t heldBefore = desktop.regions().held();
    const DWORD gdiBefore = gdiObjects();
    const size_t roomBefore = gdiRoom();
    const auto start = std::chrono::steady_clock::now();
    constexpr int kCycles = 10000;
    // On a busy machine the other thread misses the answer bound now and
    // then: its window is passed over, or left pending, as it must be. The run
    // then cuts again, or retries the restore as the retry timer would, a
    // bounded number of times.
    constexpr int kTries = 50;
    int retries = 0;
    for (int i = 0; i < kCycles; ++i) {
        const BladePlace blade{LeftEdge, Point{130 + i % kPlaces, 0}, 0};
        holes.MakeHole(desktop, blade, runtime);
        for (int t = 0; t < kTries && holes.SavedRegions().size() < windows.size(); ++t, ++retries)
            holes.MakeHole(desktop, blade, runtime);
        ASSERT_GE(holes.SavedRegions().size(), windows.size()) << "cycle " << i;
        for (size_t k = 0; k < windows.size(); ++k)
            ASSERT_EQ(desktop.windowRegion(windows[k].id), cutAt[i % kPlaces][k])
                << "cut, cycle " << i << " window " << k;
        holes.WndRgnReset(desktop);
        for (int t = 0; t < kTries && holes.HasPendingRestores(); ++t, ++retries) holes.RetryPendingRestores(desktop);
        ASSERT_TRUE(holes.SavedRegions().empty()) << "cycle " << i;
        for (const Shown& w : windows) ASSERT_EQ(desktop.windowRegion(w.id), w.former) << "restored, cycle " << i;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const size_t roomAfter = gdiRoom();
    std::printf("%d cycles in %.1f s, %d tried again; regions held %zu -> %zu; GDI objects %lu -> %lu; "
                "room for GDI objects %zu -> %zu\n",
                kCycles, seconds, retries, heldBefore, desktop.regions().held(), gdiBefore, gdiObjects(), roomBefore,
                roomAfter);

    EXPECT_EQ(desktop.regions().held(), heldBefore);
    EXPECT_LE(gdiObjects(), gdiBefore);
    // A few objects the system makes once for the process may come; one a
    // cycle would take ten thousand places.
    EXPECT_GE(roomAfter + 100, roomBefore) << "GDI objects leaked";
    DestroyWindow(plain);
    DestroyWindow(shaped);
}

}  // namespace
}  // namespace vorlen::win
