#pragma once
#include <cstdint>
#include <stdexcept>

#include "core/spin_range.h"
#include "core/wiper_settings.h"

namespace vorlen {

// A number of the settings that a spin edit of the settings dialog shows,
// with that spin edit's limits. The dialog and the reading of Vorlen.ini hold
// these numbers to the same limits: a hand-edited file could otherwise make a
// blade wider than the screen or place it where nobody finds it.
struct RangedSetting {
    int32_t WiperSettings::*field;
    SpinRange range;
};

inline constexpr RangedSetting kRangedSettings[] = {
    {&WiperSettings::BladeWidth, {1, 20, 1, 2}},    {&WiperSettings::Offset, {0, 99, 1, 0}},
    {&WiperSettings::WaitTimer, {0, 3000, 500, 0}}, {&WiperSettings::WipeWidth, {1, 20, 1, 1}},
    {&WiperSettings::WidthAdj, {-100, 100, 1, 0}},  {&WiperSettings::AllWipeTimer, {1, 10, 1, 0}},
};

// The limits of a ranged setting; a field without limits is a fault of the caller.
constexpr const SpinRange& rangeOf(int32_t WiperSettings::*field) {
    for (const RangedSetting& r : kRangedSettings)
        if (r.field == field) return r.range;
    throw std::invalid_argument("not a ranged setting");  // in a constant expression: does not compile
}

// Every ranged setting brought within its limits; the others stay as they are.
void clampToRanges(WiperSettings& settings);

}  // namespace vorlen
