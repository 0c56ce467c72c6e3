#pragma once
#include <windows.h>

#include <string>
#include <string_view>

namespace vorlen::win {

std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view utf16);

// The whole text of a window or control.
std::wstring windowText(HWND hwnd);

}  // namespace vorlen::win
