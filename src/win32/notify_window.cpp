#include "notify_window.h"

namespace vorlen::win {

void processPendingMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

NotifyWindow::NotifyWindow()
    : dispatch_([] {
          POINT p{};
          GetCursorPos(&p);
          return Point{p.x, p.y};
      }) {}

bool NotifyWindow::create(HWND parent) {
    ClassArgs cls;
    cls.name = L"TNotifyWindow";
    CreateArgs args;
    args.style = WS_CHILD;
    args.x = args.y = args.width = args.height = 0;
    args.parent = parent;
    return Window::create(cls, args);
}

LRESULT NotifyWindow::onMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_TASKTRAY: dispatch_.WMTaskTray(wp, lp); return 0;
    case WM_DESTROY: NotifyWindowDestroyed(reinterpret_cast<uintptr_t>(hwnd())); break;
    }
    return defaultProc(msg, wp, lp);
}

uintptr_t FormTrayOwner::createNotifyWindow() {
    auto window = std::make_unique<NotifyWindow>();
    if (!window->create(form_.hwnd())) return 0;
    notify_ = std::move(window);
    return reinterpret_cast<uintptr_t>(notify_->hwnd());
}

}  // namespace vorlen::win
