#include "core/watch_pause.h"

#include "core/int32.h"
#include "core/watch_tick.h"

namespace vorlen {

namespace {

constexpr uint32_t kLocked = 1;
// The session shows on no terminal: another user's came to the console, or
// the remote desktop's client went away.
constexpr uint32_t kDisconnected = 2;
constexpr uint32_t kDisplayOff = 4;

// The watch timer's period.
constexpr int32_t kTickMs = 500;

}  // namespace

WatchPause::Turn WatchPause::onSession(SessionEvent event) {
    switch (event) {
    case SessionEvent::Lock: return set(kLocked, true);
    case SessionEvent::Unlock: return set(kLocked, false);
    // A session that moves from the console to a remote client, or back, is
    // told disconnected from the one and then connected to the other.
    case SessionEvent::ConsoleDisconnect:
    case SessionEvent::RemoteDisconnect: return set(kDisconnected, true);
    case SessionEvent::ConsoleConnect:
    case SessionEvent::RemoteConnect: return set(kDisconnected, false);
    default: return Turn::None;
    }
}

WatchPause::Turn WatchPause::onDisplay(DisplayState state) { return set(kDisplayOff, state == DisplayState::Off); }

WatchPause::Turn WatchPause::set(uint32_t reason, bool holds) {
    const bool wasPaused = paused();
    reasons_ = holds ? reasons_ | reason : reasons_ & ~reason;
    if (paused() == wasPaused) return Turn::None;
    return paused() ? Turn::Stop : Turn::Restart;
}

void resumeAfterPause(WatchState& state, const WiperSettings& settings, Point cursor, uint32_t inputTime) {
    const int32_t limit = idleLimit(settings.AllWipeTimer);
    const bool coverOpen = limit > 0 && state.idleTicks >= limit;
    if (!coverOpen) state.idleTicks = 0;
    if (state.dwellTicks < truncDiv(settings.WaitTimer, kTickMs)) state.dwellTicks = 0;
    state.lastCursor = cursor;
    state.lastInputTime = inputTime;
    // Ticks from before the pause that left the input time unasked say
    // nothing of the time since the return.
    state.unaskedTicks = 0;
    state.userActivity = false;
}

}  // namespace vorlen
