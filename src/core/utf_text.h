#pragma once
#include <string>
#include <string_view>

namespace vorlen {

// UTF-8 and UTF-16 into each other. A sequence that is no character (a bad
// byte, a lone surrogate) becomes U+FFFD.
std::u16string utf16FromUtf8(std::string_view text);
std::string utf8FromUtf16(std::u16string_view text);
// One character, as UTF-8, at the end of out.
void appendUtf8(std::string& out, char32_t c);

}  // namespace vorlen
