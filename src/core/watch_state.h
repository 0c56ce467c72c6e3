#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "core/geometry.h"

namespace vorlen {

// What the watch tick and the hot keys keep from one call to the next; none
// of it is saved. Only their rules write it (watchTick, pressHotKey and
// noteActivity): the program hands them its input and carries out what they
// decide.
struct WatchState {
    // Set once a hot key has acted, until its modifiers are up.
    bool hotKeyLatch = false;
    int32_t idleTicks = 0;
    // Ticks the cursor has rested at an edge that would move or show the blade.
    int32_t dwellTicks = 0;
    Point lastCursor;
    // A key was pressed on the blade or on the All-Wipe cover since the last
    // tick: activity, like a mouse movement. The tick takes it and clears it.
    bool userActivity = false;
    // The last input time the tick saw, to tell new input anywhere on the
    // desktop; none before the first tick, which only takes it.
    std::optional<uint32_t> lastInputTime;
    // The idle ticks since then that did not ask for the input time, and the
    // time of each: the next tick that asks counts from the one that saw the
    // last input, as if each had asked.
    static constexpr int32_t kMaxUnaskedTicks = 120;
    int32_t unaskedTicks = 0;
    std::array<uint32_t, kMaxUnaskedTicks> unaskedAt{};
};

// A key that counts as activity was pressed on the blade or on the cover.
inline void noteActivity(WatchState& state) { state.userActivity = true; }

}  // namespace vorlen
