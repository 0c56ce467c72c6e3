// The watch tick: the dwell: the blade moves to an edge, or shows at its own, after WaitTimer.
#include <gtest/gtest.h>

#include <tuple>
#include <utility>

#include "watch_tick_fixture.h"

namespace vorlen {
namespace {

struct DwellCase {
    int32_t waitTimer;
    int ticks;  // the tick, counted from the first in the band, at which the blade moves
};

void PrintTo(const DwellCase& c, std::ostream* os) { *os << "WaitTimer " << c.waitTimer; }

class Dwell : public testing::TestWithParam<std::tuple<DwellCase, bool>> {};

TEST_P(Dwell, TheBladeMovesAfterWaitTimerAndOnlyAHideStartsTheCountAgain) {
    const auto [c, hideWiper] = GetParam();
    Watch w;
    w.s.Pos = LeftEdge;
    w.s.WPos = L | R;
    w.s.WaitTimer = c.waitTimer;
    w.s.HideWiper = hideWiper;
    w.d.cursor = {1022, 300};
    EXPECT_EQ(w.ticksUntil(movesBlade), c.ticks);
    EXPECT_EQ(w.done.back(), (WatchActions{.moveBladeTo = onScreen(RightEdge)}));

    // It stays where it is while the cursor stays.
    EXPECT_TRUE(w.quietFor(10));

    w.d.cursor = kMiddle;
    EXPECT_EQ(w.tick(), (WatchActions{.hideBlade = hideWiper}));
    if (hideWiper) {
        // Hidden at its edge: it shows there after the same dwell.
        EXPECT_EQ(w.state.dwellTicks, 0);
        w.d.cursor = {1021, 500};
        EXPECT_EQ(w.ticksUntil(movesBlade), c.ticks);
        EXPECT_EQ(w.done.back(), (WatchActions{.moveBladeTo = onScreen(RightEdge)}));
    } else {
        // Nothing reset the count: the next switch comes at the first tick.
        w.d.cursor = {2, 300};
        EXPECT_EQ(w.ticksUntil(movesBlade), 1);
        EXPECT_EQ(w.done.back(), (WatchActions{.moveBladeTo = onScreen(LeftEdge)}));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Dwell,
                         testing::Combine(testing::Values(DwellCase{0, 1}, DwellCase{500, 2}, DwellCase{3000, 7},
                                                          DwellCase{-500, 1}, DwellCase{499, 1}, DwellCase{999, 2},
                                                          DwellCase{1000, 3}),
                                          testing::Bool()));

TEST(Dwell, LeavingTheBandDoesNotResetTheCount) {
    Watch w;
    w.s.WPos = L | R;
    w.s.WaitTimer = 1000;  // two ticks to wait
    w.d.cursor = {1022, 300};
    w.tick();
    w.d.cursor = kMiddle;
    w.ticks(5);
    EXPECT_EQ(w.state.dwellTicks, 1);
    w.d.cursor = {1022, 300};
    EXPECT_EQ(w.tick(), WatchActions{});
    EXPECT_EQ(w.tick(), (WatchActions{.moveBladeTo = onScreen(RightEdge)}));
}

TEST(Dwell, TheBladeAtItsEdgeAndShowingWaitsForNothing) {
    Watch w;
    w.s.WPos = L;
    w.s.WaitTimer = 0;
    w.d.cursor = {1, 300};
    EXPECT_TRUE(w.quietFor(5));
    EXPECT_EQ(w.state.dwellTicks, 0);
}

class HiddenAtItsEdge : public testing::TestWithParam<std::pair<int32_t, Point>> {};

TEST_P(HiddenAtItsEdge, ShowsAfterTheDwellAndStaysShown) {
    const auto [edge, p] = GetParam();
    Watch w;
    w.s.Pos = edge;
    w.s.WPos = kAllEdges;
    w.s.HideWiper = true;
    w.d.visible = false;
    w.d.cursor = p;
    EXPECT_EQ(w.ticksUntil(movesBlade), 2);
    EXPECT_EQ(w.done.back(), (WatchActions{.moveBladeTo = onScreen(edge)}));
    EXPECT_TRUE(w.quietFor(10));
}

INSTANTIATE_TEST_SUITE_P(Edges, HiddenAtItsEdge,
                         testing::Values(std::pair{LeftEdge, Point{0, 300}}, std::pair{RightEdge, Point{1023, 300}},
                                         std::pair{TopEdge, Point{300, 0}}, std::pair{BottomEdge, Point{300, 767}}));

}  // namespace
}  // namespace vorlen
