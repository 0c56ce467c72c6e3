/*
 * Edits the text the way the control would for one key, asking the filter first, so even backspace
 * counts only when the filter accepts it.
 */
#include "spin_edit_model.h"

namespace vorlen {

SpinEditModel::Typed SpinEditModel::type(char c, char decimalSeparator) {
    if (!spinAcceptsChar(static_cast<unsigned char>(c), static_cast<unsigned char>(decimalSeparator)))
        return Typed::Dropped;
    if (c == '\b') {
        if (!text_.empty()) text_.pop_back();
        return Typed::Taken;
    }
    // Other control characters the filter lets through leave the text as it is.
    if (static_cast<unsigned char>(c) < 0x20) return Typed::Taken;
    if (range_.maxLength > 0 && text_.size() >= static_cast<size_t>(range_.maxLength)) return Typed::TooLong;
    text_ += c;
    return Typed::Taken;
}

}  // namespace vorlen
