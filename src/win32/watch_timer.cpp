#include "watch_timer.h"

#include <windowsx.h>

#include <iterator>

#include "monitors.h"

namespace vorlen::win {

namespace {

bool keyHeld(int vk) { return (GetKeyState(vk) & 0x80) != 0; }

// The shell's window behind the desktop icons, and the one it puts behind them
// for animated wallpapers.
bool isShellBackdrop(HWND w) {
    wchar_t cls[16];
    if (GetClassNameW(w, cls, static_cast<int>(std::size(cls))) == 0) return false;
    return lstrcmpW(cls, L"Progman") == 0 || lstrcmpW(cls, L"WorkerW") == 0;
}

}  // namespace

Point WatchTimer::cursorPos() {
    // Where the cursor stood when this tick's message was taken from the
    // queue: as good as asking now, and free, where asking can cost a round
    // trip to the display server at every tick.
    const DWORD pos = GetMessagePos();
    return Point{GET_X_LPARAM(pos), GET_Y_LPARAM(pos)};
}

bool WatchTimer::ctrlHeld() { return keyHeld(VK_CONTROL); }
bool WatchTimer::shiftHeld() { return keyHeld(VK_SHIFT); }

Rect WatchTimer::monitorOf(WindowId w) { return monitorRectOf(DesktopWindows::hwndOf(w)); }

Rect WatchTimer::clientRect(WindowId w) {
    const HWND h = DesktopWindows::hwndOf(w);
    RECT r{};
    GetClientRect(h, &r);
    MapWindowPoints(h, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return Rect{r.left, r.top, r.right, r.bottom};
}

bool WatchTimer::isOwnWindow(WindowId w) {
    DWORD pid = 0;
    GetWindowThreadProcessId(DesktopWindows::hwndOf(w), &pid);
    return pid == GetCurrentProcessId();
}

bool WatchTimer::isDesktopShell(WindowId w) {
    const HWND h = DesktopWindows::hwndOf(w);
    return h == GetDesktopWindow() || h == GetShellWindow() || isShellBackdrop(h);
}

}  // namespace vorlen::win
