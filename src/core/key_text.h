#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vorlen {

// The texts of the settings dialog's key edits, and the key codes they stand
// for: a key's character code is its virtual-key code, which is the key's own
// only for the capitals A to Z and the digits 0 to 9. Other codes of one byte
// name other keys ("!" is 33, Page Up), so nothing else is taken as typed.

// The text a key edit shows for a key code: that one character (none for 0).
// A code read from the file is shown as it stands, whatever key it names.
std::u16string keyTextFor(uint8_t code);

// A character as a key edit takes it: a capital or a digit as it is, a small
// letter as its capital. An input method for Japanese gives the letters and
// digits in their full-width forms (Ｑ, ｑ, ３): they stand for the ASCII
// capital or digit of the same key. Anything else can be no key: nothing, and
// the edit refuses it.
std::optional<char16_t> keyCharOf(char16_t typed);

// The control characters that keys such as Backspace and Ctrl+X give: they
// edit the text and pass to the edit as they are.
bool editsKeyText(char16_t typed);

// The key of a key edit's text: its first character's code, as keyCharOf
// takes it. An empty text, or a first character that can be no key, is no key,
// and the stored key stays.
std::optional<uint8_t> keyFromText(std::u16string_view text);

}  // namespace vorlen
