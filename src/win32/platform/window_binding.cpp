#include "win32/platform/window_binding.h"

namespace vorlen::win {

void WindowBinding::bind(HWND hwnd) {
    hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, slot_, reinterpret_cast<LONG_PTR>(this));
}

void WindowBinding::unbind() {
    if (hwnd_) SetWindowLongPtrW(hwnd_, slot_, 0);
    hwnd_ = nullptr;
}

}  // namespace vorlen::win
