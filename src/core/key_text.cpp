#include "core/key_text.h"

namespace vorlen {

namespace {

// The full-width forms of ASCII stand at U+FF01..U+FF5E, each 0xFEE0 above its ASCII character.
constexpr char16_t kFullWidthOffset = 0xFEE0;
constexpr char16_t kDelete = 0x7F;

bool between(char16_t c, char16_t first, char16_t last) { return c >= first && c <= last; }

char16_t capitalOf(char16_t small) { return static_cast<char16_t>(small - u'a' + u'A'); }

}  // namespace

std::u16string keyTextFor(uint8_t code) {
    if (code == 0) return {};
    return std::u16string(1, static_cast<char16_t>(code));
}

std::optional<char16_t> keyCharOf(char16_t typed) {
    if (between(typed, u'０', u'９') || between(typed, u'Ａ', u'Ｚ') || between(typed, u'ａ', u'ｚ'))
        typed = static_cast<char16_t>(typed - kFullWidthOffset);
    if (between(typed, u'0', u'9') || between(typed, u'A', u'Z')) return typed;
    if (between(typed, u'a', u'z')) return capitalOf(typed);
    return std::nullopt;
}

bool editsKeyText(char16_t typed) { return typed < u' ' || typed == kDelete; }

std::optional<uint8_t> keyFromText(std::u16string_view text) {
    if (text.empty()) return std::nullopt;
    const std::optional<char16_t> key = keyCharOf(text[0]);
    if (!key) return std::nullopt;
    return static_cast<uint8_t>(*key);
}

}  // namespace vorlen
