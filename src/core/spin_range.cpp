#include "core/spin_range.h"

#include <algorithm>

#include "core/settings_file.h"

namespace vorlen {

bool spinAcceptsChar(char32_t c, char32_t decimalSeparator) {
    return (c >= U'0' && c <= U'9') || c == U'+' || c == U'-' || c == decimalSeparator || c < 0x20;
}

int32_t clampSpin(const SpinRange& range, int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, range.minValue, range.maxValue));
}

int32_t readSpin(const SpinRange& range, std::string_view text) {
    return parseIntegerText(text).value_or(range.minValue);
}

std::string spinText(const SpinRange& range, int64_t value) { return std::to_string(clampSpin(range, value)); }

std::string spinStepText(const SpinRange& range, std::string_view text, int direction) {
    // Summed in 64 bits: a typed value near the 32-bit limit must not wrap
    // around to the other end.
    int64_t step = int64_t{range.increment} * (direction < 0 ? -1 : 1);
    return spinText(range, int64_t{readSpin(range, text)} + step);
}

std::string spinTextOnExit(const SpinRange& range, std::string_view text) {
    int32_t v = readSpin(range, text);
    if (clampSpin(range, v) != v) return spinText(range, v);
    return std::string(text);
}

}  // namespace vorlen
