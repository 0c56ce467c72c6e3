#include "win32/desktop/system_desktop_view.h"

#include <iterator>

#include "win32/platform/rect_conversions.h"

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

Point SystemDesktopView::cursorPos() const {
    // With one monitor: where the cursor stood when this tick's message was
    // taken from the queue, as good as asking now, and free, where asking can
    // cost a round trip to the display server at every tick. With several it
    // is asked now: the position a message carries does not follow the cursor
    // onto the other monitors under Wine without its virtual desktop.
    if (monitors_.size() < 2) {
        const DWORD pos = GetMessagePos();
        return Point{static_cast<short>(LOWORD(pos)), static_cast<short>(HIWORD(pos))};
    }
    POINT now{};
    GetCursorPos(&now);
    return Point{now.x, now.y};
}

bool SystemDesktopView::ctrlHeld() const { return keyHeld(VK_CONTROL); }

bool SystemDesktopView::shiftHeld() const { return keyHeld(VK_SHIFT); }

bool SystemDesktopView::mouseButtonHeld() const {
    // The buttons as the system has them now, not as this thread's messages
    // left them: the drag is another program's. They are the physical ones,
    // whichever the user swapped; any of them counts.
    for (const int vk : {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON, VK_XBUTTON1, VK_XBUTTON2})
        if (GetAsyncKeyState(vk) < 0) return true;
    return false;
}

Rect SystemDesktopView::clientRect(WindowId w) const {
    const HWND h = DesktopWindows::hwndOf(w);
    RECT r{};
    GetClientRect(h, &r);
    MapWindowPoints(h, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return toRect(r);
}

bool SystemDesktopView::isOwnWindow(WindowId w) const {
    DWORD pid = 0;
    GetWindowThreadProcessId(DesktopWindows::hwndOf(w), &pid);
    return pid == GetCurrentProcessId();
}

bool SystemDesktopView::isDesktopShell(WindowId w) const {
    const HWND h = DesktopWindows::hwndOf(w);
    return h == GetDesktopWindow() || h == GetShellWindow() || isShellBackdrop(h);
}

uint32_t SystemDesktopView::lastInputTime() const {
    LASTINPUTINFO info{sizeof info, 0};
    return GetLastInputInfo(&info) ? info.dwTime : 0;
}

}  // namespace vorlen::win
