#include "window.h"

#include <exception>
#include <string>

#include "app_identity.h"
#include "text.h"

namespace vorlen::win {

Window::~Window() { destroy(); }

void Window::destroy() {
    if (hwnd_) DestroyWindow(hwnd_);
}

bool Window::create(const ClassArgs& cls, const CreateArgs& a) {
    HINSTANCE inst = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    if (!GetClassInfoExW(inst, cls.name, &wc)) {
        wc = WNDCLASSEXW{};
        wc.cbSize = sizeof wc;
        wc.style = cls.style;
        wc.lpfnWndProc = &Window::staticProc;
        wc.hInstance = inst;
        wc.hCursor = cls.cursor ? cls.cursor : LoadCursorW(nullptr, IDC_ARROW);
        wc.hIcon = cls.icon;
        wc.hbrBackground = cls.background;
        wc.lpszClassName = cls.name;
        if (!RegisterClassExW(&wc)) return false;
    }
    return CreateWindowExW(a.exStyle, cls.name, a.title, a.style, a.x, a.y, a.width, a.height, a.parent, nullptr,
                           inst, this) != nullptr;
}

LRESULT Window::onMessage(UINT msg, WPARAM wp, LPARAM lp) { return defaultProc(msg, wp, lp); }

LRESULT CALLBACK Window::staticProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    auto* self = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (msg == WM_NCCREATE) {
        self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
    if (msg == WM_NCDESTROY) {
        LRESULT r = self->defaultProc(msg, wp, lp);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        self->hwnd_ = nullptr;
        self->onDestroyed();
        return r;
    }
    // An error escaping a handler is shown and the message loop goes on.
    try {
        return self->onMessage(msg, wp, lp);
    } catch (const std::exception& e) {
        reportUnhandledError(e.what());
    }
    return 0;
}

void reportUnhandledError(const char* utf8Message) {
    std::wstring text = widen(utf8Message);
    if (!text.empty() && text.back() != L'.') text += L'.';
    MessageBoxW(nullptr, text.c_str(), kAppTitle, MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

}  // namespace vorlen::win
