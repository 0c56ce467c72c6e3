#include "core/key_text.h"

namespace vorlen {

namespace {

// The full-width forms of ASCII stand at U+FF01..U+FF5E, each 0xFEE0 above its ASCII character.
constexpr char16_t kFullWidthOffset = 0xFEE0;

bool between(char16_t c, char16_t first, char16_t last) { return c >= first && c <= last; }

}  // namespace

std::u16string keyTextFor(uint8_t code) {
    if (code == 0) return {};
    return std::u16string(1, static_cast<char16_t>(code));
}

std::optional<char16_t> keyCharOf(char16_t typed) {
    if (typed <= 0xFF) return typed;
    const char16_t ascii = static_cast<char16_t>(typed - kFullWidthOffset);
    if (between(typed, u'０', u'９') || between(typed, u'Ａ', u'Ｚ')) return ascii;
    if (between(typed, u'ａ', u'ｚ')) return static_cast<char16_t>(ascii - u'a' + u'A');
    return std::nullopt;
}

std::optional<uint8_t> keyFromText(std::u16string_view text) {
    if (text.empty()) return std::nullopt;
    const std::optional<char16_t> key = keyCharOf(text[0]);
    if (!key) return std::nullopt;
    return static_cast<uint8_t>(*key);
}

}  // namespace vorlen
