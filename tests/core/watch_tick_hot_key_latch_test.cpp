// The watch tick: the hot keys' latch, released once neither Ctrl nor Shift is held.
#include <gtest/gtest.h>

#include "watch_tick_fixture.h"

namespace vorlen {
namespace {

struct LatchCase {
    bool ctrl, shift, released;
    int shiftAsked;
};

void PrintTo(const LatchCase& c, std::ostream* os) { *os << "Ctrl " << c.ctrl << " Shift " << c.shift; }

class Latch : public testing::TestWithParam<LatchCase> {};

TEST_P(Latch, IsReleasedWhenNeitherCtrlNorShiftIsHeld) {
    const auto& c = GetParam();
    Watch w;
    w.state.hotKeyLatch = true;
    w.d.ctrl = c.ctrl;
    w.d.shift = c.shift;
    w.tick();
    EXPECT_EQ(w.state.hotKeyLatch, !c.released);
    EXPECT_EQ(w.d.shiftAsked, c.shiftAsked);
}

INSTANTIATE_TEST_SUITE_P(Table, Latch,
                         testing::Values(LatchCase{false, false, true, 1}, LatchCase{true, false, false, 0},
                                         LatchCase{false, true, false, 1}, LatchCase{true, true, false, 0}));

}  // namespace
}  // namespace vorlen
