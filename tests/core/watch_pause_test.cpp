#include "core/watch_pause.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "core/watch_tick.h"
#include "fake_desktop_view.h"

namespace vorlen {
namespace {

using Turn = WatchPause::Turn;
using News = std::variant<SessionEvent, DisplayState>;

// One piece of news and what it asks of the timer.
struct Step {
    News news;
    Turn turn;
};

struct PauseCase {
    std::string name;
    std::vector<Step> steps;
};

void PrintTo(const PauseCase& c, std::ostream* os) { *os << c.name; }

class Pauses : public testing::TestWithParam<PauseCase> {};

TEST_P(Pauses, StopTheTimerWhileAnyReasonHoldsAndRestartItWhenNoneDoes) {
    WatchPause pause;
    int step = 0;
    for (const Step& s : GetParam().steps) {
        ++step;
        const bool wasPaused = pause.paused();
        const Turn got = std::holds_alternative<SessionEvent>(s.news) ? pause.onSession(std::get<SessionEvent>(s.news))
                                                                      : pause.onDisplay(std::get<DisplayState>(s.news));
        EXPECT_EQ(got, s.turn) << "step " << step;
        EXPECT_EQ(pause.paused(), s.turn == Turn::None ? wasPaused : s.turn == Turn::Stop) << "step " << step;
    }
}

constexpr Turn kStop = Turn::Stop, kRestart = Turn::Restart, kNone = Turn::None;
constexpr SessionEvent kLock = SessionEvent::Lock, kUnlock = SessionEvent::Unlock;
constexpr DisplayState kOff = DisplayState::Off, kOn = DisplayState::On, kDimmed = DisplayState::Dimmed;

INSTANTIATE_TEST_SUITE_P(
    Table, Pauses,
    testing::Values(
        PauseCase{"LockAndUnlock", {{kLock, kStop}, {kUnlock, kRestart}}},
        PauseCase{"DisplayOffAndOn", {{kOff, kStop}, {kOn, kRestart}}},
        PauseCase{"ADimmedDisplayCanBeSeen", {{kDimmed, kNone}, {kOff, kStop}, {kDimmed, kRestart}}},
        // The system tells the display's state as soon as it is asked to.
        PauseCase{"TheDisplayOnAtTheStart", {{kOn, kNone}, {kLock, kStop}}},
        PauseCase{"TheDisplayOnWhileStillLocked", {{kLock, kStop}, {kOff, kNone}, {kOn, kNone}, {kUnlock, kRestart}}},
        PauseCase{"UnlockedWhileTheDisplayIsOff", {{kOff, kStop}, {kLock, kNone}, {kUnlock, kNone}, {kOn, kRestart}}},
        PauseCase{"AnotherUserAtTheConsoleAndBack",
                  {{kLock, kStop},
                   {SessionEvent::ConsoleDisconnect, kNone},
                   {SessionEvent::ConsoleConnect, kNone},
                   {kUnlock, kRestart}}},
        PauseCase{"TheRemoteClientGoneAndBack",
                  {{SessionEvent::RemoteDisconnect, kStop}, {SessionEvent::RemoteConnect, kRestart}}},
        PauseCase{"FromTheConsoleToARemoteClient",
                  {{SessionEvent::ConsoleDisconnect, kStop}, {SessionEvent::RemoteConnect, kRestart}}},
        PauseCase{"ReconnectedButStillLocked",
                  {{SessionEvent::RemoteDisconnect, kStop},
                   {kLock, kNone},
                   {SessionEvent::ConsoleConnect, kNone},
                   {kUnlock, kRestart}}},
        PauseCase{"NewsTwiceCountsOnce", {{kLock, kStop}, {kLock, kNone}, {kUnlock, kRestart}, {kUnlock, kNone}}},
        PauseCase{"AnUnlockWithoutALock", {{kUnlock, kNone}, {SessionEvent::ConsoleConnect, kNone}}},
        PauseCase{"OtherNewsChangesNothing",
                  {{SessionEvent::Logon, kNone},
                   {SessionEvent::Logoff, kNone},
                   {SessionEvent::RemoteControl, kNone},
                   {SessionEvent{10}, kNone},
                   {kLock, kStop},
                   {SessionEvent::RemoteControl, kNone},
                   {SessionEvent{11}, kNone},
                   {kUnlock, kRestart}}}),
    [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------- the return

constexpr Rect kScreen{0, 0, 1024, 768};
constexpr Point kMiddle{512, 384};

// A program's watch, ticked by hand, that the user leaves and comes back to;
// the parameter: whether the mouse and the keys were used while nobody could
// see the desktop (the movement or the key that woke the display, the
// password typed to unlock the session).
class Return : public testing::TestWithParam<bool> {
protected:
    WatchActions tick() {
        const WatchActions a = watchTick(d, s, WatchInputs{kScreen, false, false, ExcludedPrograms{}}, state);
        if (a.moveBladeTo) {
            s.Pos = a.moveBladeTo->edge;
            d.visible = true;
        }
        if (a.hideBlade) d.visible = false;
        return a;
    }
    // Ticks until a tick asks for what `asked` looks for; how many ticks that
    // took (0: not within max).
    template <class F>
    int ticksUntil(F asked, int max = 300) {
        for (int i = 1; i <= max; ++i)
            if (asked(tick())) return i;
        return 0;
    }
    // The user leaves: the session is locked, or the display goes off, and
    // while nobody looks there are no ticks. Then the user is back.
    void leaveAndComeBack() {
        if (GetParam()) {
            d.cursor = Point{d.cursor.x + 40, d.cursor.y + 30};
            d.lastInput += 5000;
            noteActivity(state);  // a key that reached the cover while the display was dark
        }
        resumeAfterPause(state, s, d.cursor, d.lastInput);
    }

    WiperSettings s;
    WatchState state;
    FakeDesktopView d;
};

bool opensCover(const WatchActions& a) { return a.openCover; }
bool movesBlade(const WatchActions& a) { return a.moveBladeTo.has_value(); }

// Idle for all but the last tick of the limit, then away: the idle time did
// not run on, nor does the time before the user left count after the return.
TEST_P(Return, TheIdleTimeCountsFromTheReturn) {
    s.AllWipe = true;
    s.AllWipeTimer = 1;
    tick();  // the first tick is the start's activity
    ASSERT_EQ(ticksUntil(opensCover, kTicksPerMinute - 1), 0);
    leaveAndComeBack();
    EXPECT_EQ(ticksUntil(opensCover), kTicksPerMinute) << "a whole idle limit from the return";
}

// The cover open when the user left is still open at the return; the input
// that brought them back, made where the cover could not see it, leaves it
// open, and their next move or key closes it.
TEST_P(Return, AnOpenCoverStaysUntilTheUserMovesAfterTheReturn) {
    s.AllWipe = true;
    s.AllWipeTimer = 1;
    tick();
    ASSERT_EQ(ticksUntil(opensCover), kTicksPerMinute);
    leaveAndComeBack();
    for (int i = 1; i <= 4; ++i) {
        const WatchActions a = tick();
        EXPECT_FALSE(a.closeCover || a.openCover) << "tick " << i << " after the return";
    }
    noteActivity(state);  // a key pressed on the cover
    EXPECT_TRUE(tick().closeCover);
    ASSERT_EQ(ticksUntil(opensCover), kTicksPerMinute);
    leaveAndComeBack();
    d.cursor.x += 1;  // the mouse moved after the return, before the first tick
    EXPECT_TRUE(tick().closeCover);
}

// The cursor rests at the edge where the auto-hidden blade will show, and the
// user leaves before the wait is over: back with the cursor there, the wait
// starts again.
TEST_P(Return, ARestAtAnEdgeThatThePauseInterruptedStartsAgain) {
    s.HideWiper = true;
    s.WaitTimer = 1500;  // the blade shows at the fourth tick at the edge
    d.visible = false;
    const Point atEdge{0, 300};
    d.cursor = atEdge;
    tick();
    tick();
    ASSERT_FALSE(d.visible);
    ASSERT_EQ(state.dwellTicks, 2);
    leaveAndComeBack();
    d.cursor = atEdge;
    EXPECT_EQ(ticksUntil(movesBlade), 4) << "the whole wait after the return";
    EXPECT_TRUE(d.visible);
}

// Without auto-hide only the first move waits (the count keeps the wait it
// reached): a wait served before the pause stays served.
TEST_P(Return, AServedWaitStaysServed) {
    s.WPos = kEdgeBit[LeftEdge] | kEdgeBit[TopEdge];
    s.WaitTimer = 1000;
    d.cursor = Point{500, 0};
    ASSERT_EQ(ticksUntil(movesBlade), 3);
    ASSERT_EQ(s.Pos, TopEdge);
    d.cursor = kMiddle;
    tick();
    leaveAndComeBack();
    d.cursor = Point{0, 300};
    EXPECT_EQ(ticksUntil(movesBlade), 1);
    EXPECT_EQ(s.Pos, LeftEdge);
}

INSTANTIATE_TEST_SUITE_P(Away, Return, testing::Bool(),
                         [](const auto& info) { return info.param ? "WithInputWhileAway" : "WithoutInput"; });

}  // namespace
}  // namespace vorlen
