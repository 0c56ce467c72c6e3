// The watch tick: a full-screen program in front keeps the edges from moving or showing the blade.
#include <gtest/gtest.h>

#include "watch_tick_fixture.h"

namespace vorlen {
namespace {

struct FullScreenCase {
    const char* name;
    Rect window;
    std::optional<Rect> client;
    bool own, shell, suppresses;
};

void PrintTo(const FullScreenCase& c, std::ostream* os) { *os << c.name; }

class FullScreen : public testing::TestWithParam<FullScreenCase> {
protected:
    // A Watch whose foreground window is the case's.
    void front(Watch& w) {
        const auto& c = GetParam();
        w.d.layout = {{kScreen}, {kRightOf}};
        const WindowId f = w.d.addWindow(u"Front", c.window);
        if (c.client) w.d.clients[f] = *c.client;
        if (c.own) w.d.own.insert(f);
        if (c.shell) w.d.shell.insert(f);
        w.d.foreground = f;
    }
};

TEST_P(FullScreen, KeepsTheEdgesFromMovingTheBlade) {
    Watch w;
    front(w);
    w.s.WPos = kAllEdges;
    w.s.WaitTimer = 0;
    w.d.cursor = {512, 766};
    w.ticks(5);
    EXPECT_EQ(w.count(movesBlade), GetParam().suppresses ? 0 : 1) << GetParam().name;
    EXPECT_EQ(w.s.Pos, GetParam().suppresses ? LeftEdge : BottomEdge) << GetParam().name;
}

TEST_P(FullScreen, KeepsTheEdgesFromShowingTheBlade) {
    Watch w;
    front(w);
    w.s.HideWiper = true;
    w.s.WaitTimer = 0;
    w.d.visible = false;
    w.d.cursor = {1, 300};
    w.ticks(5);
    EXPECT_EQ(w.d.visible, !GetParam().suppresses) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, FullScreen,
    testing::Values(FullScreenCase{"game", kScreen, std::nullopt, false, false, true},
                    FullScreenCase{"larger than the monitor", Rect{-8, -8, 1032, 776}, std::nullopt, false, false,
                                   true},
                    FullScreenCase{"game on the second monitor", kRightOf, std::nullopt, false, false, false},
                    FullScreenCase{"game over both monitors", Rect{0, 0, 2944, 1080}, std::nullopt, false, false, true},
                    FullScreenCase{"maximised, caption inside", Rect{-8, -8, 1032, 776}, Rect{0, 23, 1024, 768}, false,
                                   false, false},
                    FullScreenCase{"ordinary window", Rect{100, 100, 600, 500}, std::nullopt, false, false, false},
                    FullScreenCase{"the All-Wipe cover", kScreen, std::nullopt, true, false, false},
                    FullScreenCase{"the desktop", kScreen, std::nullopt, false, true, false}),
    kCaseName);

TEST(FullScreen, AGameOnTheNeighbourQuietsOnlyTheNeighboursEdges) {
    Watch w;
    w.d.layout = {{kScreen}, {kRightOf}};
    w.d.foreground = w.d.addWindow(u"Game", kRightOf);
    w.s.WPos = kAllEdges;
    w.s.WaitTimer = 0;
    w.s.HideWiper = true;
    w.d.visible = false;
    w.d.cursor = {2943, 500};
    w.ticks(3);
    EXPECT_EQ(w.count(movesBlade), 0) << "the game's monitor keeps quiet";
    w.d.cursor = {1, 300};
    EXPECT_EQ(w.tick(), (WatchActions{.moveBladeTo = onScreen(LeftEdge)}));
}

TEST(FullScreen, TheCoverClosingOverAGameDoesNotBringTheBladeOut) {
    Watch w;
    w.d.foreground = w.d.addWindow(u"Game", kScreen);
    w.s.AllWipe = true;
    w.s.HideWiper = true;
    w.s.WaitTimer = 0;
    w.d.visible = false;
    w.d.cursor = {500, 300};
    w.ticks(121);
    ASSERT_EQ(w.count(opensCover), 1);
    // The cover is in front now; the mouse moves to the edge and closes it.
    const WindowId cover = w.d.addWindow(u"" VORLEN_COVER_TITLE, kScreen);
    w.d.own.insert(cover);
    w.d.foreground = cover;
    w.d.cursor = {1, 300};
    EXPECT_EQ(w.tick(), (WatchActions{.closeCover = true}));
    // The game is back in front at the next tick.
    w.d.foreground = w.d.addWindow(u"Game again", kScreen);
    EXPECT_EQ(w.tick(), (WatchActions{.hideBlade = true}));
    EXPECT_FALSE(w.d.visible);
}

TEST(FullScreen, LeavesTheWipeTheIdleTimeTheLatchAndAutoHideWorking) {
    Watch w;
    const WindowId game = w.d.addWindow(u"Game", kScreen);
    w.d.foreground = game;
    w.s.AllWipe = true;
    w.s.HideWiper = true;
    w.s.WaitTimer = 0;
    w.state.hotKeyLatch = true;
    w.holesCut = true;
    w.d.cursor = {1, 300};
    EXPECT_EQ(w.tick(), (WatchActions{.endWipe = true, .hideBlade = true}));
    EXPECT_FALSE(w.state.hotKeyLatch);
    w.ticks(120);
    EXPECT_EQ(w.count(opensCover), 1);
    EXPECT_EQ(w.count(endsWipe), 1);
    EXPECT_EQ(w.count(movesBlade), 0);
    // Every tick but the one that opened the cover, at which the edge waits.
    EXPECT_EQ(w.count(hidesBlade), 120);
    EXPECT_FALSE(w.done.back().hideBlade);
    EXPECT_TRUE(w.done.back().openCover);
    EXPECT_FALSE(w.d.visible);
}

}  // namespace
}  // namespace vorlen
