// The watch tick: the auto-hidden blade: hidden off the bands unless windows stand cut or it is dragged.
#include <gtest/gtest.h>

#include "watch_tick_fixture.h"

namespace vorlen {
namespace {

struct HideCase {
    bool hideWiper, holes, dragging, hides;
};

void PrintTo(const HideCase& c, std::ostream* os) {
    *os << "HideWiper " << c.hideWiper << " holes cut " << c.holes << " dragging " << c.dragging;
}

class AutoHide : public testing::TestWithParam<HideCase> {};

TEST_P(AutoHide, HidesOutsideTheBandsUnlessCutOrDragged) {
    const auto& c = GetParam();
    Watch w;
    w.s.HideWiper = c.hideWiper;
    w.holesCut = c.holes;
    w.dragging = c.dragging;
    w.state.dwellTicks = 1;
    w.d.cursor = {1, 300};  // in the left band, where the blade stands
    EXPECT_EQ(w.tick(), WatchActions{});
    w.d.cursor = kMiddle;
    EXPECT_EQ(w.tick(), (WatchActions{.hideBlade = c.hides}));
    EXPECT_EQ(w.state.dwellTicks, c.hides ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Table, AutoHide,
                         testing::Values(HideCase{true, false, false, true}, HideCase{true, true, false, false},
                                         HideCase{true, false, true, false}, HideCase{false, false, false, false}));

TEST(AutoHide, ADisabledEdgeIsNoBand) {
    Watch w;
    w.s.HideWiper = true;
    w.s.WPos = R;
    w.d.cursor = {1, 300};
    EXPECT_EQ(w.tick(), (WatchActions{.hideBlade = true}));
}

}  // namespace
}  // namespace vorlen
