#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace vorlen {

// The limits of a spin edit. maxLength limits typing only (0: no limit).
struct SpinRange {
    int32_t minValue = 0;
    int32_t maxValue = 0;
    int32_t increment = 1;
    int32_t maxLength = 0;
};

// Digits, the signs, the decimal separator and control characters such as
// backspace; anything else typed is dropped with a beep.
bool spinAcceptsChar(char32_t c, char32_t decimalSeparator);

// A value set by the program or by the arrows ends up within the limits.
int32_t clampSpin(const SpinRange& range, int64_t value);

// The text as an integer; a text that is no integer reads as minValue. No clamping.
int32_t readSpin(const SpinRange& range, std::string_view text);

// The text that shows a value after clamping it.
std::string spinText(const SpinRange& range, int64_t value);

// The text after an arrow: the value read plus or minus increment, clamped.
std::string spinStepText(const SpinRange& range, std::string_view text, int direction);

// The text once the focus leaves the field: a typed value outside the limits
// is clamped; a text that is no number stays as it is (it already reads as
// minValue, which is within the limits).
std::string spinTextOnExit(const SpinRange& range, std::string_view text);

}  // namespace vorlen
