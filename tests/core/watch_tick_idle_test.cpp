// The watch tick: idle time and All Wipe: what counts as activity, and when the cover opens and closes.
#include <gtest/gtest.h>

#include <climits>
#include <utility>

#include "core/hot_key_rules.h"
#include "watch_tick_fixture.h"

namespace vorlen {
namespace {

TEST(Idle, TheCoverOpensAtTheLimitOnceAndClosesOnMovement) {
    Watch w;
    w.allWipeAfterIdle(1);
    w.tick();  // the cursor moved from (0, 0): activity
    EXPECT_EQ(w.state.idleTicks, 0);
    w.ticks(119);
    EXPECT_EQ(w.state.idleTicks, 119);
    EXPECT_EQ(w.count(opensCover), 0);
    EXPECT_EQ(w.tick(), (WatchActions{.openCover = true}));
    EXPECT_EQ(w.state.idleTicks, 120);
    w.ticks(300);
    EXPECT_EQ(w.state.idleTicks, 120);
    EXPECT_EQ(w.count(opensCover), 1);
    EXPECT_EQ(w.count(closesCover), 0);

    w.d.cursor.x += 1;
    EXPECT_EQ(w.tick(), (WatchActions{.closeCover = true}));
    EXPECT_EQ(w.state.idleTicks, 0);
    EXPECT_EQ(w.state.lastCursor.x, w.d.cursor.x);
}

TEST(Idle, AKeyPressClosesTheCoverAndIsTakenOnce) {
    Watch w;
    w.allWipeAfterIdle(1);
    w.ticks(121);
    ASSERT_EQ(w.count(opensCover), 1);
    w.state.userActivity = true;
    EXPECT_EQ(w.tick(), (WatchActions{.closeCover = true}));
    EXPECT_FALSE(w.state.userActivity);
    EXPECT_EQ(w.state.idleTicks, 0);
    EXPECT_EQ(w.tick(), WatchActions{});
    EXPECT_EQ(w.state.idleTicks, 1);
}

TEST(Idle, InputToAnyProgramIsActivityButNotTheHotKeysOwnKeys) {
    Watch w;
    w.allWipeAfterIdle(1);
    // Notepad in front keeps the keys, also while the cover shows (it could
    // not take the keyboard).
    w.d.foreground = w.d.addWindow(u"Untitled - Notepad", Rect{100, 100, 600, 500});
    w.tick();
    // Someone types in another program and never touches the mouse.
    for (int i = 0; i < 300; ++i) {
        w.d.lastInput += 500;
        w.tick();
    }
    EXPECT_EQ(w.count(opensCover), 0);
    EXPECT_EQ(w.state.idleTicks, 0);

    w.ticks(120);
    ASSERT_EQ(w.count(opensCover), 1);
    w.d.lastInput += 7;  // one key, anywhere
    EXPECT_EQ(w.tick(), (WatchActions{.closeCover = true}));

    // The hot key opens the cover with Ctrl still held; Ctrl and the key go
    // up before the next tick and the latch lets go: the cover stays.
    w.ticks(3);
    w.d.ctrl = true;
    ASSERT_TRUE(pressHotKey(
                    kAllWipeHotKeyId,
                    [] {
                        WiperSettings s;
                        s.AllWipe = true;
                        s.HotKey = true;
                        return s;
                    }(),
                    w.state)
                    .openCover);
    w.d.ctrl = false;
    w.d.lastInput += 40;
    EXPECT_EQ(w.tick(), WatchActions{}) << "the hot key's own keys going up";
    EXPECT_FALSE(w.state.hotKeyLatch);
    EXPECT_EQ(w.tick(), WatchActions{});
    w.d.lastInput += 40;
    EXPECT_EQ(w.tick(), (WatchActions{.closeCover = true})) << "the next key after it";
}

TEST(Idle, NothingCountsWithAllWipeOff) {
    Watch w;
    EXPECT_TRUE(w.quietFor(500));
    EXPECT_EQ(w.state.idleTicks, 0);
}

TEST(Idle, TheFirstTickIsActivityUnlessTheCursorIsAtTheOrigin) {
    // Whatever input the system saw before the start: the first tick has
    // nothing to compare it with.
    for (uint32_t input : {0u, 1u, 5'000'000u, UINT32_MAX})
        for (auto [p, idle] : {std::pair{Point{0, 0}, 1}, std::pair{Point{0, 1}, 0}, std::pair{Point{1, 0}, 0}}) {
            Watch w;
            w.s.AllWipe = true;
            w.d.cursor = p;
            w.d.lastInput = input;
            w.tick();
            EXPECT_EQ(w.state.idleTicks, idle) << "(" << p.x << "," << p.y << ") last input " << input;
            w.tick();
            EXPECT_EQ(w.state.idleTicks, idle + 1) << "(" << p.x << "," << p.y << ") last input " << input;
        }
}

// What the user (or the system) does between two ticks, with the cover open or not.
enum class Did {
    Nothing,
    MoveMouse,
    KeyOnCoverOrBlade,      // the window reports it
    InputWithOwnInFront,    // a click on the cover; the cover's own showing
    InputWithOtherInFront,  // typing in another program
    InputWithNoneInFront,
};

struct ActivityCase {
    bool coverOpen;
    Did did;
    bool activity;
};

void PrintTo(const ActivityCase& c, std::ostream* os) {
    *os << (c.coverOpen ? "cover open, " : "cover closed, ") << "did " << static_cast<int>(c.did);
}

class Activity : public testing::TestWithParam<ActivityCase> {};

TEST_P(Activity, IsAMoveOrAKeyAndWithoutTheCoverAnyInput) {
    const auto& c = GetParam();
    Watch w;
    w.allWipeAfterIdle(1);
    const WindowId notepad = w.d.addWindow(u"Untitled - Notepad", Rect{100, 100, 600, 500});
    const WindowId cover = w.d.addWindow(u"" VORLEN_COVER_TITLE, kScreen);
    w.d.own.insert(cover);
    w.d.foreground = c.coverOpen ? cover : notepad;
    // Ticks have seen the cursor and the input time as they stand.
    w.state.lastCursor.x = w.d.cursor.x;
    w.state.lastCursor.y = w.d.cursor.y;
    w.state.lastInputTime = w.d.lastInput;
    w.state.idleTicks = c.coverOpen ? 120 : 50;

    switch (c.did) {
    case Did::Nothing: break;
    case Did::MoveMouse: w.d.cursor.y += 1; break;
    case Did::KeyOnCoverOrBlade: w.state.userActivity = true; break;
    case Did::InputWithOwnInFront: w.d.foreground = c.coverOpen ? cover : w.d.blade; break;
    case Did::InputWithOtherInFront: w.d.foreground = notepad; break;
    case Did::InputWithNoneInFront: w.d.foreground = 0; break;
    }
    if (c.did >= Did::InputWithOwnInFront) w.d.lastInput += 250;
    const int32_t before = w.state.idleTicks;
    EXPECT_EQ(w.tick(), (WatchActions{.closeCover = c.coverOpen && c.activity}));
    EXPECT_EQ(w.state.idleTicks, c.activity ? 0 : std::min(before + 1, 120));
    if (!c.activity && c.coverOpen) {
        // It stays open for as long as nobody moves or types.
        EXPECT_TRUE(w.quietFor(20));
        EXPECT_EQ(w.state.idleTicks, 120);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Activity,
    testing::Values(
        ActivityCase{false, Did::Nothing, false}, ActivityCase{false, Did::MoveMouse, true},
        ActivityCase{false, Did::KeyOnCoverOrBlade, true}, ActivityCase{false, Did::InputWithOwnInFront, true},
        ActivityCase{false, Did::InputWithOtherInFront, true}, ActivityCase{false, Did::InputWithNoneInFront, true},
        ActivityCase{true, Did::Nothing, false}, ActivityCase{true, Did::MoveMouse, true},
        ActivityCase{true, Did::KeyOnCoverOrBlade, true}, ActivityCase{true, Did::InputWithOwnInFront, false},
        ActivityCase{true, Did::InputWithOtherInFront, true}, ActivityCase{true, Did::InputWithNoneInFront, false}));

TEST(Idle, TheCoverStaysOpenThroughItsOwnOpeningAndAClickUntilAKeyOrAMove) {
    for (bool byHotKey : {false, true}) {
        for (bool closeByKey : {false, true}) {
            Watch w;
            w.allWipeAfterIdle(1);
            w.s.HotKey = true;
            w.d.foreground = w.d.addWindow(u"Untitled - Notepad", Rect{100, 100, 600, 500});
            w.tick();
            if (byHotKey) {
                ASSERT_TRUE(pressHotKey(kAllWipeHotKeyId, w.s, w.state).openCover);
            } else {
                ASSERT_EQ(w.ticksUntil(opensCover, 200), 120);
            }
            showCover(w);
            // Ten seconds with nothing touched.
            EXPECT_TRUE(w.quietFor(20)) << "opened by " << (byHotKey ? "the hot key" : "idle time");
            // A click on the cover without a move.
            w.d.lastInput += 1000;
            EXPECT_TRUE(w.quietFor(10)) << "a click without a move closed the cover";
            EXPECT_EQ(w.state.idleTicks, 120);
            if (closeByKey)
                w.state.userActivity = true;
            else
                w.d.cursor.x -= 1;
            EXPECT_EQ(w.tick(), (WatchActions{.closeCover = true}));
        }
    }
}

struct LimitCase {
    int32_t minutes, limit;
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << "AllWipeTimer " << c.minutes; }

class IdleLimits : public testing::TestWithParam<LimitCase> {};

TEST_P(IdleLimits, AreTheWrappedThirtyTwoBitProduct) { EXPECT_EQ(idleLimit(GetParam().minutes), GetParam().limit); }

INSTANTIATE_TEST_SUITE_P(Table, IdleLimits,
                         testing::Values(LimitCase{1, 120}, LimitCase{10, 1200}, LimitCase{0, 0}, LimitCase{-1, -120},
                                         LimitCase{17895697, 2147483640}, LimitCase{17895698, -2147483536},
                                         LimitCase{35791395, 104}, LimitCase{INT32_MAX, -120},
                                         LimitCase{INT32_MIN, 0}));

class NoCover : public testing::TestWithParam<int32_t> {};

TEST_P(NoCover, ALimitOfZeroOrLessOpensNothing) {
    Watch w;
    w.allWipeAfterIdle(GetParam());
    w.ticks(300);
    EXPECT_EQ(w.count(opensCover), 0);
    EXPECT_EQ(w.state.idleTicks, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, NoCover, testing::Values(0, -1, -10, 17895698, INT32_MAX, INT32_MIN));

TEST(Idle, AHugeTimerWrapsToAShortLimit) {
    Watch w;
    w.allWipeAfterIdle(35791395);  // times 120 wraps to 104
    w.tick();
    EXPECT_EQ(w.ticksUntil(opensCover, 200), 104);
}

}  // namespace
}  // namespace vorlen
