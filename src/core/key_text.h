#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vorlen {

// The texts of the settings dialog's key edits, and the key codes they stand
// for: a character's code is the key's virtual-key code, so only characters
// of one byte can be keys.

// The text a key edit shows for a key code: that one character (none for 0).
std::u16string keyTextFor(uint8_t code);

// A character as a key edit takes it. An input method for Japanese gives the
// letters and digits in their full-width forms (Ｑ, ｑ, ３): they stand for
// the ASCII capital or digit of the same key. A character of one byte is taken
// as it is (the edit itself makes letters capitals). Anything else can be no
// key: nothing, and the edit refuses it.
std::optional<char16_t> keyCharOf(char16_t typed);

// The key of a key edit's text: its first character's code, as keyCharOf
// takes it. An empty text, or a first character that can be no key, is no key,
// and the stored key stays.
std::optional<uint8_t> keyFromText(std::u16string_view text);

}  // namespace vorlen
