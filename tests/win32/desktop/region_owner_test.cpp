#include <gtest/gtest.h>

#include <vector>

#include "win32/desktop/desktop_windows.h"
#include "win32/desktop/region_owner.h"
#include "host_window.h"
#include "window_regions.h"

namespace vorlen::win {
namespace {

TEST(RegionOwner, RegionsRoundTripThroughTheSystem) {
    RegionOwner owner;
    HRGN ellipse = CreateEllipticRgn(0, 0, 300, 200);
    const Region ellipseRects = readRegion(ellipse);
    DeleteObject(ellipse);
    ASSERT_GT(ellipseRects.rects().size(), 100u);
    const std::vector<Region> cases = {
        Region(),
        Region(Rect{3, 4, 50, 60}),
        Region(Rect{-20, -10, 5, 5}),
        Region(Rect{0, 0, 100, 100}).subtract(Rect{40, 40, 60, 60}),
        ellipseRects,
        ellipseRects.subtract(Rect{0, 0, 120, 200}),
    };
    for (const Region& r : cases) {
        RegionOwner::Held h = owner.fromRegion(r);
        ASSERT_TRUE(h);
        EXPECT_EQ(owner.held(), 1u);
        EXPECT_EQ(readRegion(h.get()), r);
    }
    EXPECT_EQ(owner.held(), 0u);
}

TEST(RegionOwner, ARegionGivenAwayIsNoLongerCounted) {
    RegionOwner owner;
    RegionOwner::Held kept = owner.rect(RECT{0, 0, 10, 10});
    RegionOwner::Held given = owner.rect(RECT{0, 0, 10, 10});
    EXPECT_EQ(owner.held(), 2u);
    const RegionHandle handedOn(given.release());
    EXPECT_FALSE(given);
    EXPECT_TRUE(kept);
    EXPECT_EQ(owner.held(), 1u) << "only the one kept is left";
}

// The one way a region reaches a window: a region call, which hands it to
// SetWindowRgn; the region is the system's only after a successful call, and
// a refused one is deleted.
TEST(RegionOwner, ARegionIsTheSystemsOnlyAfterASuccessfulSetWindowRgn) {
    HostWindow taker;
    const Region strip(Rect{0, 0, 10, 10});
    for (const bool refuses : {true, false}) {
        HRGN given = nullptr;
        DesktopWindows desktop([&](HWND w, HRGN r, BOOL redraw) {
            given = r;
            return refuses ? 0 : SetWindowRgn(w, r, redraw);
        });
        EXPECT_EQ(desktop.setWindowRegion(DesktopWindows::idOf(taker.hwnd()), &strip), !refuses);
        EXPECT_EQ(desktop.regions().held(), 0u) << "handed on to the call";
        if (refuses) {
            EXPECT_EQ(GetObjectType(given), 0u) << "a refused region is deleted";
            EXPECT_FALSE(hasRegion(taker.hwnd()));
        } else {
            HRGN now = CreateRectRgn(0, 0, 0, 0);
            ASSERT_NE(GetWindowRgn(taker.hwnd(), now), ERROR);
            EXPECT_EQ(readRegion(now), strip) << "the window's now";
            DeleteObject(now);
        }
    }
}

}  // namespace
}  // namespace vorlen::win
