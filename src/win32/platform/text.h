#pragma once
#include <windows.h>

#include <string>
#include <string_view>

namespace vorlen::win {

std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view utf16);

// The system's text for an error code, in the system's language, without its
// line end and full stop; the code itself when the system has no text for it.
std::wstring systemErrorText(DWORD error);

// The whole text of a window or control.
std::wstring windowText(HWND hwnd);

}  // namespace vorlen::win
