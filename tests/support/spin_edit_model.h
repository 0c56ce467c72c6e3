#pragma once
#include <cstdint>
#include <string>

#include "core/spin_range.h"

namespace vorlen {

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
    // when the filter refuses it, ignored when the text already has maxLength
    // characters; backspace takes the last one away.
    enum class Typed { Taken, Dropped, TooLong };
    Typed type(char c, char decimalSeparator = '.');

private:
    SpinRange range_;
    std::string text_;
};

}  // namespace vorlen
