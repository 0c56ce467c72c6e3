#include "win32/platform/window.h"

namespace vorlen::win {

Window::~Window() { destroy(); }

void Window::destroy() {
    if (hwnd()) DestroyWindow(hwnd());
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
    return CreateWindowExW(a.exStyle, cls.name, a.title, a.style, a.x, a.y, a.width, a.height, a.parent, nullptr, inst,
                           this) != nullptr;
}

LRESULT Window::onMessage(UINT msg, WPARAM wp, LPARAM lp) { return defaultProc(msg, wp, lp); }

LRESULT CALLBACK Window::staticProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams)->bind(hwnd);
    Window* self = boundTo<Window>(hwnd, GWLP_USERDATA);
    if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
    if (msg == WM_NCDESTROY) {
        LRESULT r = self->defaultProc(msg, wp, lp);
        self->unbind();
        return r;
    }
    return guarded([&] { return self->onMessage(msg, wp, lp); }, LRESULT{0});
}

}  // namespace vorlen::win
