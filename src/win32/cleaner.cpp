#include "cleaner.h"

#include "monitors.h"

namespace vorlen::win {

bool TCleaner::create(HWND owner) {
    background_ = DesktopBackground::current();
    ClassArgs cls;
    cls.name = L"TCleaner";
    CreateArgs args;
    args.exStyle = WS_EX_TOPMOST;
    args.title = L"Cleaner";
    args.style = WS_POPUP;
    // The design size; maximising replaces it.
    args.x = (GetSystemMetrics(SM_CXSCREEN) - 104) / 2;
    args.y = (GetSystemMetrics(SM_CYSCREEN) - 213) / 2;
    args.width = 104;
    args.height = 213;
    args.parent = owner;
    return Window::create(cls, args);
}

void TCleaner::show() {
    // A maximised window without a caption covers the whole monitor.
    ShowWindow(hwnd(), SW_SHOWMAXIMIZED);
    SetForegroundWindow(hwnd());
}

void TCleaner::eraseBackground(HDC dc) {
    // The screen as it lies in the cover's client coordinates.
    const Rect home = primaryMonitorRect();
    RECT screen{home.left, home.top, home.right, home.bottom};
    MapWindowPoints(nullptr, hwnd(), reinterpret_cast<POINT*>(&screen), 2);
    if (background_) background_->paint(dc, screen);
    // Where the system still paints the desktop itself, it paints over ours.
    DefWindowProcW(GetDesktopWindow(), WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
}

LRESULT TCleaner::onMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_ERASEBKGND: eraseBackground(reinterpret_cast<HDC>(wp)); return 0;
    case WM_KEYDOWN: FormKeyDown(); return 0;
    case WM_SYSKEYDOWN: FormKeyDown(); break;
    }
    return defaultProc(msg, wp, lp);
}

}  // namespace vorlen::win
