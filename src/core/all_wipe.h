#pragma once
#include <cstdint>

#include "int32.h"
#include "wiper_state.h"

namespace vorlen {

// A minute is 120 ticks of 500 ms. A hand-edited AllWipeTimer may be huge or
// negative: the limit is the 32-bit product, wrapped as the machine would.
inline int32_t allWipeLimit(int32_t AllWipeTimer) { return wrapMul(AllWipeTimer, 120); }

// The cover counts as open while the idle counter stands at or above the
// limit; this is what keeps a second cover from opening.
inline bool coverCountsOpen(const WiperSettings& s, const WiperRuntime& r) {
    return r.IdleTicks >= allWipeLimit(s.AllWipeTimer);
}

}  // namespace vorlen
