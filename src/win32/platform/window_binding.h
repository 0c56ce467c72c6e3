#pragma once
#include <windows.h>

#include <exception>

#include "win32/platform/error_box.h"

namespace vorlen::win {

// Ties a C++ object to the window whose messages it handles. The window holds
// the object in one of its slots (a plain window in its user data, a dialog in
// DWLP_USER), from the message that first carries the object until
// WM_NCDESTROY, and the object holds the window's handle as long.
class WindowBinding {
public:
    WindowBinding(const WindowBinding&) = delete;
    WindowBinding& operator=(const WindowBinding&) = delete;

    HWND hwnd() const { return hwnd_; }

protected:
    explicit WindowBinding(int slot) : slot_(slot) {}
    ~WindowBinding() = default;

    void bind(HWND hwnd);
    // At WM_NCDESTROY: from here on neither knows the other.
    void unbind();

    // The object that a window of this kind holds in slot, or null before its
    // binding and after it.
    template <class Bound>
    static Bound* boundTo(HWND hwnd, int slot) {
        return static_cast<Bound*>(reinterpret_cast<WindowBinding*>(GetWindowLongPtrW(hwnd, slot)));
    }

    // Runs a message handler. An error escaping it is shown, the message gets
    // fallback as its result, and the message loop goes on.
    template <class Result, class Handler>
    static Result guarded(Handler&& handler, Result fallback) {
        try {
            return handler();
        } catch (const std::exception& e) {
            reportUnhandledError(e.what());
        }
        return fallback;
    }

private:
    HWND hwnd_ = nullptr;
    int slot_;
};

}  // namespace vorlen::win
