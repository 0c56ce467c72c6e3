#include "cover_window.h"

#include "app_identity.h"
#include "monitors.h"

namespace vorlen::win {

bool CoverWindow::create(HWND owner) {
    background_ = DesktopBackground::current();
    ClassArgs cls;
    cls.name = kCoverWindowClass;
    CreateArgs args;
    args.exStyle = WS_EX_TOPMOST;
    args.title = kCoverTitle;
    args.style = WS_POPUP;
    // The design size; maximising replaces it.
    args.x = (GetSystemMetrics(SM_CXSCREEN) - 104) / 2;
    args.y = (GetSystemMetrics(SM_CYSCREEN) - 213) / 2;
    args.width = 104;
    args.height = 213;
    args.parent = owner;
    return Window::create(cls, args);
}

void CoverWindow::show() {
    // A maximised window without a caption covers the whole monitor.
    ShowWindow(hwnd(), SW_SHOWMAXIMIZED);
    SetForegroundWindow(hwnd());
}

void CoverWindow::eraseBackground(HDC dc) {
    // The screen as it lies in the cover's client coordinates.
    const Rect home = primaryMonitorRect();
    RECT screen{home.left, home.top, home.right, home.bottom};
    MapWindowPoints(nullptr, hwnd(), reinterpret_cast<POINT*>(&screen), 2);
    if (background_) background_->paint(dc, screen);
    // Where the system still paints the desktop itself, it paints over ours.
    DefWindowProcW(GetDesktopWindow(), WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
}

LRESULT CoverWindow::onMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_ERASEBKGND: eraseBackground(reinterpret_cast<HDC>(wp)); return 0;
    case WM_DPICHANGED:
        // The display's DPI changed under the cover: it covers the monitor
        // again at its new size and paints the background anew.
        ShowWindow(hwnd(), SW_SHOWMAXIMIZED);
        InvalidateRect(hwnd(), nullptr, TRUE);
        return 0;
    case WM_KEYDOWN: onKeyDown_(); return 0;
    case WM_SYSKEYDOWN: onKeyDown_(); break;
    }
    return defaultProc(msg, wp, lp);
}

}  // namespace vorlen::win
