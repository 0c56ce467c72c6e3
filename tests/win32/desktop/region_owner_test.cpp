#include <gtest/gtest.h>

#include <vector>

#include "win32/desktop/region_owner.h"
#include "host_window.h"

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

TEST(RegionOwner, ARegionIsTheSystemsOnlyAfterASuccessfulSetWindowRgn) {
    RegionOwner owner;
    RegionOwner::Held refused = owner.rect(RECT{0, 0, 10, 10});
    EXPECT_FALSE(refused.giveTo(nullptr));
    EXPECT_TRUE(refused) << "still ours after a refusal";
    EXPECT_EQ(owner.held(), 1u);

    HostWindow taker;
    RegionOwner::Held taken = owner.rect(RECT{0, 0, 10, 10});
    EXPECT_TRUE(taken.giveTo(taker.hwnd()));
    EXPECT_FALSE(taken);
    EXPECT_EQ(owner.held(), 1u) << "only the refused one is left";
}

}  // namespace
}  // namespace vorlen::win
