#include "win32/platform/window_binding.h"

#include <string>

#include "win32/program/app_identity.h"
#include "win32/platform/text.h"

namespace vorlen::win {

void WindowBinding::bind(HWND hwnd) {
    hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, slot_, reinterpret_cast<LONG_PTR>(this));
}

void WindowBinding::unbind() {
    if (hwnd_) SetWindowLongPtrW(hwnd_, slot_, 0);
    hwnd_ = nullptr;
}

void reportUnhandledError(const char* utf8Message) {
    std::wstring text = widen(utf8Message);
    if (!text.empty() && text.back() != L'.') text += L'.';
    MessageBoxW(nullptr, text.c_str(), kAppTitle, MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

}  // namespace vorlen::win
