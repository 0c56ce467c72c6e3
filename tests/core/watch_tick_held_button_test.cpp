// The watch tick: a mouse button held at an edge keeps it quiet; the dwell starts again at the release.
#include <gtest/gtest.h>

#include "watch_tick_fixture.h"

namespace vorlen {
namespace {

struct HeldCase {
    const char* name;
    bool hideWiper;  // hidden at its own left edge; else showing there, and the cursor at the right
    int32_t waitTimer;
    int ticks;       // the dwell: the tick, counted from the first with the button up, that moves the blade
    int restBefore;  // ticks at the edge before the button goes down, fewer than the dwell
};

void PrintTo(const HeldCase& c, std::ostream* os) { *os << c.name; }

class HeldButton : public testing::TestWithParam<HeldCase> {};

TEST_P(HeldButton, KeepsTheEdgeQuietAndTheDwellStartsAgainAtTheRelease) {
    const auto& c = GetParam();
    Watch w;
    w.s.Pos = LeftEdge;
    w.s.WPos = L | R;
    w.s.WaitTimer = c.waitTimer;
    w.s.HideWiper = c.hideWiper;
    w.d.visible = !c.hideWiper;
    w.d.cursor = c.hideWiper ? Point{1, 300} : Point{1022, 300};
    ASSERT_TRUE(w.quietFor(c.restBefore));
    // A window dragged by its caption, or a file, rests at the edge.
    w.d.button = true;
    EXPECT_TRUE(w.quietFor(20)) << "the blade neither moves nor shows, nor hides";
    EXPECT_EQ(w.d.visible, !c.hideWiper);
    EXPECT_EQ(w.state.dwellTicks, 0);
    w.d.button = false;
    EXPECT_EQ(w.ticksUntil(movesBlade), c.ticks) << "a whole dwell after the release";
    EXPECT_EQ(w.done.back(), (WatchActions{.moveBladeTo = onScreen(c.hideWiper ? LeftEdge : RightEdge)}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, HeldButton,
    testing::Values(HeldCase{"move, no wait", false, 0, 1, 0}, HeldCase{"move, two ticks", false, 1000, 3, 0},
                    HeldCase{"move, rested before the press", false, 1000, 3, 2},
                    HeldCase{"move, long wait, rested", false, 3000, 7, 5}, HeldCase{"show, no wait", true, 0, 1, 0},
                    HeldCase{"show, one tick", true, 500, 2, 1}, HeldCase{"show, long wait, rested", true, 3000, 7, 6}),
    kCaseName);

TEST(HeldButton, TheBladesOwnDragStillTakesItToTheEdge) {
    Watch w;
    w.s.WPos = L | R;
    w.s.WaitTimer = 1000;
    w.d.button = true;
    w.dragging = true;
    w.d.cursor = {1022, 300};
    EXPECT_EQ(w.ticksUntil(movesBlade), 3);
    EXPECT_EQ(w.done.back(), (WatchActions{.moveBladeTo = onScreen(RightEdge)}));
}

TEST(HeldButton, IsAskedOnlyWhereTheBladeWouldMoveOrShow) {
    // A right click on the blade showing at its edge, and a button held in
    // the middle: the blade stays, or hides, as without the button.
    Watch w;
    w.s.WPos = L | R;
    w.s.HideWiper = true;
    w.d.button = true;
    w.d.cursor = {1, 300};
    w.state.dwellTicks = 1;
    EXPECT_TRUE(w.quietFor(5));
    EXPECT_EQ(w.state.dwellTicks, 1);
    w.d.cursor = kMiddle;
    EXPECT_EQ(w.tick(), (WatchActions{.hideBlade = true}));
    EXPECT_EQ(w.d.buttonAsked, 0);
}

}  // namespace
}  // namespace vorlen
