// The watch tick: a tick that opens or closes the cover, and what the edges do in it.
#include <gtest/gtest.h>

#include "watch_tick_fixture.h"

namespace vorlen {
namespace {

enum class CoverChange { Opens, Closes };

struct CoverEdgeCase {
    const char* name;
    CoverChange change;
    bool hideWiper;
    int32_t wpos;
    bool visible;
    Point cursor;
    // This tick, besides the cover: the blade hides (and its dwell restarts).
    bool hides;
    // The tick after it, the cursor still resting.
    WatchActions next;
};

void PrintTo(const CoverEdgeCase& c, std::ostream* os) { *os << c.name; }

class CoverChangingTick : public testing::TestWithParam<CoverEdgeCase> {};

TEST_P(CoverChangingTick, HandlesAnEnabledEdgeByWaitingAndHidesOnlyOffTheBands) {
    const auto& c = GetParam();
    Watch w;
    w.allWipeAfterIdle(1);
    w.s.Pos = LeftEdge;
    w.s.WPos = c.wpos;
    w.s.HideWiper = c.hideWiper;
    w.s.WaitTimer = 500;
    w.d.visible = c.visible;
    w.d.cursor = c.cursor;
    w.state.dwellTicks = 1;  // the rest is long enough: the blade would move or show at this tick
    w.state.lastInputTime = w.d.lastInput;
    w.state.lastCursor.y = c.cursor.y;
    if (c.change == CoverChange::Opens) {
        w.state.lastCursor.x = c.cursor.x;
        w.state.idleTicks = 119;
    } else {
        w.state.lastCursor.x = c.cursor.x + 7;  // the mouse came here and closes the cover
        w.state.idleTicks = 120;
    }
    const WatchActions cover{.closeCover = c.change == CoverChange::Closes,
                             .openCover = c.change == CoverChange::Opens};
    WatchActions want = cover;
    want.hideBlade = c.hides;
    EXPECT_EQ(w.tick(), want);
    EXPECT_EQ(w.state.dwellTicks, c.hides ? 0 : 1) << "the dwell count";
    EXPECT_EQ(w.d.visible, c.visible && !c.hides);
    if (c.change == CoverChange::Opens) showCover(w);
    EXPECT_EQ(w.tick(), c.next) << "the tick after";
}

INSTANTIATE_TEST_SUITE_P(
    Table, CoverChangingTick,
    testing::Values(
        // The blade shows at its edge where the mouse rests: it stays.
        CoverEdgeCase{"opens at the blade's own edge", CoverChange::Opens, true, L, true, {1, 300}, false, {}},
        CoverEdgeCase{"closes at the blade's own edge", CoverChange::Closes, true, L, true, {1, 300}, false, {}},
        // Hidden at its edge: it shows at the next tick.
        CoverEdgeCase{"opens, hidden at its edge",
                      CoverChange::Opens,
                      true,
                      L,
                      false,
                      {1, 300},
                      false,
                      {.moveBladeTo = onScreen(LeftEdge)}},
        CoverEdgeCase{"closes, hidden at its edge",
                      CoverChange::Closes,
                      true,
                      L,
                      false,
                      {1, 300},
                      false,
                      {.moveBladeTo = onScreen(LeftEdge)}},
        // At another enabled edge: the switch comes a tick later, without auto-hide too.
        CoverEdgeCase{"opens at another edge",
                      CoverChange::Opens,
                      true,
                      L | R,
                      true,
                      {1022, 300},
                      false,
                      {.moveBladeTo = onScreen(RightEdge)}},
        CoverEdgeCase{"closes at another edge, no auto-hide",
                      CoverChange::Closes,
                      false,
                      L | R,
                      true,
                      {1022, 300},
                      false,
                      {.moveBladeTo = onScreen(RightEdge)}},
        // Off the enabled bands, auto-hide goes on as at any tick.
        CoverEdgeCase{"opens at a disabled edge",
                      CoverChange::Opens,
                      true,
                      L,
                      true,
                      {1022, 300},
                      true,
                      {.hideBlade = true}},
        CoverEdgeCase{"closes in the middle", CoverChange::Closes, true, L, true, kMiddle, true, {.hideBlade = true}},
        CoverEdgeCase{"closes in the middle, no auto-hide", CoverChange::Closes, false, L, true, kMiddle, false, {}}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& c : n)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

}  // namespace
}  // namespace vorlen
