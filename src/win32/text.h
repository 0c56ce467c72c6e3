#pragma once
#include <string>
#include <string_view>

namespace vorlen::win {

std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view utf16);

}  // namespace vorlen::win
