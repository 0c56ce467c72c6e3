#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace vorlen {

// The limits of a spin edit. MaxLength limits typing only (0: no limit).
struct SpinRange {
    int32_t MinValue = 0;
    int32_t MaxValue = 0;
    int32_t Increment = 1;
    int32_t MaxLength = 0;
};

// Digits, the signs, the decimal separator and control characters such as
// backspace; anything else typed is dropped with a beep.
bool spinAcceptsChar(char32_t c, char32_t decimalSeparator);

// A value set by the program or by the arrows ends up within the limits.
int32_t clampSpin(const SpinRange& range, int64_t value);

// The text as an integer; a text that is no integer reads as MinValue. No clamping.
int32_t readSpin(const SpinRange& range, std::string_view text);

// The text that shows a value after clamping it.
std::string spinText(const SpinRange& range, int64_t value);

// The text after an arrow: the value read plus or minus Increment, clamped.
std::string spinStepText(const SpinRange& range, std::string_view text, int direction);

// The text once the focus leaves the field: a typed value outside the limits
// is clamped; a text that is no number stays as it is (it already reads as
// MinValue, which is within the limits).
std::string spinTextOnExit(const SpinRange& range, std::string_view text);

// The spin edit's state without a window: its limits and its text.
class SpinEditModel {
public:
    SpinEditModel(SpinRange range, int32_t value) : range_(range), text_(spinText(range, value)) {}

    const SpinRange& range() const { return range_; }
    const std::string& text() const { return text_; }
    int32_t value() const { return readSpin(range_, text_); }
    void setValue(int32_t value) { text_ = spinText(range_, value); }
    void step(int direction) { text_ = spinStepText(range_, text_, direction); }
    void leaveField() { text_ = spinTextOnExit(range_, text_); }

    // One typed character at the end of the text: dropped (the control beeps)
    // when the filter refuses it, ignored when the text already has MaxLength
    // characters; backspace takes the last one away.
    enum class Typed { Taken, Dropped, TooLong };
    Typed type(char c, char decimalSeparator = '.');

private:
    SpinRange range_;
    std::string text_;
};

}  // namespace vorlen
