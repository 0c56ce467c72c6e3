// An idle tick leaves the input time unasked where the view has a clock: the
// tick that asks later tells from the kept times which tick saw the last
// input, and the program does exactly what a tick that asks every time does.
#include <gtest/gtest.h>

#include <random>

#include "core/hot_key_rules.h"
#include "core/watch_tick.h"
#include "fake_desktop_view.h"

namespace vorlen {
namespace {

// The desktop with the system's clock, counting the input time's askings.
struct ClockedView final : FakeDesktopView {
    uint32_t now = 0;
    mutable int inputAsked = 0;
    uint32_t lastInputTime() const override {
        ++inputAsked;
        return FakeDesktopView::lastInputTime();
    }
    std::optional<uint32_t> timeNow() const override { return now; }
};

// One program's watch: the tick's state on a view.
template <class View>
struct Watch {
    View view;
    WatchState state;
};

// Two programs on the same desktop, one asking at every tick, one with the
// clock, driven through the same input at the same times.
struct Twins {
    WiperSettings s;
    Watch<FakeDesktopView> asking;
    Watch<ClockedView> clocked;

    Twins() {
        s.AllWipe = true;
        s.AllWipeTimer = 1;
        s.HotKey = true;
    }
    template <class F>
    void both(F f) {
        f(asking.view, asking.state);
        f(clocked.view, clocked.state);
    }
    // A tick at time t: the input time as the system gives it then.
    std::pair<WatchActions, WatchActions> tick(uint32_t t, uint32_t lastInput) {
        clocked.view.now = t;
        both([&](FakeDesktopView& v, WatchState&) { v.lastInput = lastInput; });
        const WatchInputs in{Rect{0, 0, 1024, 768}, false, false, ExcludedPrograms{}};
        return {watchTick(asking.view, s, in, asking.state), watchTick(clocked.view, s, in, clocked.state)};
    }
};

// Minutes of ticks 500 ms apart, give or take a few, with input now and then
// between them (sometimes in the very millisecond of a tick), the cursor moved
// or a key pressed on the blade or the cover at times, and the All-Wipe hot
// key: the same actions at every tick.
TEST(WatchTickUnaskedInput, TicksThatLeaveTheInputUnaskedActAsTicksThatAsk) {
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        std::mt19937 random(seed);
        auto chance = [&](int inThousand) { return std::uniform_int_distribution<int>(0, 999)(random) < inThousand; };
        Twins w;
        uint32_t t = 4'294'000'000u;  // the count wraps during the run
        uint32_t lastInput = t - 100;
        int opened = 0, closed = 0;
        for (int tick = 0; tick < 6000; ++tick) {
            const uint32_t next = t + 500 + std::uniform_int_distribution<uint32_t>(0, 30)(random);
            if (chance(8))
                lastInput = chance(200) ? next
                                        : t + 1 + std::uniform_int_distribution<uint32_t>(0, next - t - 1)(random);
            if (chance(3)) {
                w.both([&](FakeDesktopView& v, WatchState&) { v.cursor.x = (v.cursor.x + 7) % 1000; });
                lastInput = next - 1;
            }
            if (chance(2)) w.both([](FakeDesktopView&, WatchState& st) { noteActivity(st); });
            if (chance(2)) {
                // Its keys are input, but for a hot key sent as a message.
                if (chance(500)) lastInput = next - 2;
                HotKeyOutcome a, b;
                w.both([&](FakeDesktopView& v, WatchState& st) {
                    (&v == &w.asking.view ? a : b) = pressHotKey(kAllWipeHotKeyId, w.s, st);
                    v.ctrl = true;
                });
                ASSERT_EQ(a.openCover, b.openCover) << "seed " << seed << ", tick " << tick;
            } else if (chance(300)) {
                w.both([](FakeDesktopView& v, WatchState&) { v.ctrl = false; });
            }
            t = next;
            const auto [asked, kept] = w.tick(t, lastInput);
            ASSERT_EQ(asked, kept) << "seed " << seed << ", tick " << tick;
            opened += asked.openCover;
            closed += asked.closeCover;
        }
        EXPECT_GT(opened, 3) << "seed " << seed << ": the cover should have opened by itself";
        EXPECT_GT(closed, 3) << "seed " << seed;
        EXPECT_LT(w.clocked.view.inputAsked, 6000) << "seed " << seed << ": no tick left the input unasked";
    }
}

TEST(WatchTickUnaskedInput, AnIdleTickAsksForTheInputTimeOnceAMinute) {
    Twins w;
    w.s.AllWipeTimer = 10;
    for (uint32_t t = 1; t <= 1089; ++t) w.tick(t * 500, 0);
    EXPECT_EQ(w.clocked.view.inputAsked, 9) << "at the first tick and then at every 121st";
}

// The step hot key's latch would hide the input before its keys: with that
// hot key on, and while the cover counts no more, every tick asks.
TEST(WatchTickUnaskedInput, EveryTickAsksWhereTheAnswerCannotWait) {
    struct Case {
        const char* what;
        bool allWipe;
        bool stepHotKey;
    };
    for (const Case& c : {Case{"All Wipe off", false, false}, Case{"the step hot key on", true, true}}) {
        Twins w;
        w.s.AllWipe = c.allWipe;
        w.s.HotKey2 = c.stepHotKey;
        for (uint32_t t = 1; t <= 100; ++t) w.tick(t * 500, 0);
        EXPECT_EQ(w.clocked.view.inputAsked, 100) << c.what;
    }
}

}  // namespace
}  // namespace vorlen
