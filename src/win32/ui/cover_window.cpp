#include "win32/ui/cover_window.h"

#include "win32/desktop/monitors.h"
#include "win32/platform/app_identity.h"
#include "win32/ui/window_messages.h"

namespace vorlen::win {

bool CoverWindow::create(HWND owner) {
    monitors_ = currentMonitors();
    // The one wallpaper at first; the monitors' own ones when the system has named them.
    background_ = MonitorBackgrounds::current(monitors_);
    ClassArgs cls;
    cls.name = kCoverWindowClass;
    CreateArgs args;
    args.exStyle = WS_EX_TOPMOST;
    args.title = kCoverTitle;
    args.style = WS_POPUP;
    // Hidden, and of no size until show() spreads it over every monitor.
    args.x = 0;
    args.y = 0;
    args.width = 0;
    args.height = 0;
    args.parent = owner;
    if (!Window::create(cls, args)) return false;
    ownWallpapers_ = askMonitorWallpapers(hwnd(), kWallpapersNamedMessage);
    return true;
}

void CoverWindow::takeOwnWallpapers() {
    MonitorWallpapers own;
    {
        std::lock_guard lock(ownWallpapers_->mutex);
        own = ownWallpapers_->found;
    }
    background_ = MonitorBackgrounds::current(monitors_, own);
    InvalidateRect(hwnd(), nullptr, TRUE);
}

// Not maximised: that would cover one monitor only. Shaped to the monitors:
// the corners of the rectangle around them that no monitor shows are no part
// of it, so that a mouse there is on no window.
void CoverWindow::coverMonitors() {
    const Rect r = virtualScreen();
    SetWindowPos(hwnd(), HWND_TOPMOST, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOACTIVATE);
    HRGN shape = CreateRectRgn(0, 0, 0, 0);
    for (const Monitor& m : monitors_) {
        HRGN one = CreateRectRgn(m.rect.left - r.left, m.rect.top - r.top, m.rect.right - r.left,
                                 m.rect.bottom - r.top);
        CombineRgn(shape, shape, one, RGN_OR);
        DeleteObject(one);
    }
    // Monitors that fill their rectangle need no shape.
    HRGN whole = CreateRectRgn(0, 0, r.right - r.left, r.bottom - r.top);
    const bool filled = EqualRgn(shape, whole);
    DeleteObject(whole);
    if (filled) {
        DeleteObject(shape);
        RECT box;
        if (GetWindowRgnBox(hwnd(), &box) != ERROR) SetWindowRgn(hwnd(), nullptr, TRUE);
        return;
    }
    // The system owns the region from here on.
    if (!SetWindowRgn(hwnd(), shape, TRUE)) DeleteObject(shape);
}

void CoverWindow::show() {
    coverMonitors();
    ShowWindow(hwnd(), SW_SHOW);
    SetForegroundWindow(hwnd());
}

void CoverWindow::eraseBackground(HDC dc) {
    // Where the cover's client area begins on the screen.
    POINT origin{0, 0};
    ClientToScreen(hwnd(), &origin);
    if (background_) background_->paint(dc, origin);
    // Where the system still paints the desktop itself, it paints over ours.
    DefWindowProcW(GetDesktopWindow(), WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
}

LRESULT CoverWindow::onMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_ERASEBKGND: eraseBackground(reinterpret_cast<HDC>(wp)); return 0;
    case kWallpapersNamedMessage: takeOwnWallpapers(); return 0;
    case WM_DISPLAYCHANGE:
        monitors_ = currentMonitors();
        background_ = MonitorBackgrounds::current(monitors_);
        ownWallpapers_ = askMonitorWallpapers(hwnd(), kWallpapersNamedMessage);
        [[fallthrough]];
    case WM_DPICHANGED:
        // A display's DPI or the monitors changed under the cover: it covers
        // every monitor again and paints the background anew.
        coverMonitors();
        InvalidateRect(hwnd(), nullptr, TRUE);
        return 0;
    case WM_KEYDOWN: onKeyDown_(); return 0;
    case WM_SYSKEYDOWN: onKeyDown_(); break;
    }
    return defaultProc(msg, wp, lp);
}

}  // namespace vorlen::win
