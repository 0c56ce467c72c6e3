// The watch timer's tick. It runs every 500 ms for the program's whole life,
// also inside the blade's move loop and the dialogs' modal loops (they all
// dispatch WM_TIMER), so each call asks the system only what the step at hand
// needs and allocates nothing.
#include <iterator>

#include "monitors.h"
#include "watch_tick.h"
#include "wipe_form.h"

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

void WipeForm::onTimer() {
    // The desktop and the blade as the tick sees them.
    class Desktop final : public WatchDesktop {
    public:
        explicit Desktop(WipeForm& form) : f_(form) {}

        Point cursorPos() override {
            // A failed read (a locked workstation) counts as no movement.
            POINT p{f_.runtime_.LastCursorX, f_.runtime_.LastCursorY};
            GetCursorPos(&p);
            return Point{p.x, p.y};
        }
        bool ctrlHeld() override { return keyHeld(VK_CONTROL); }
        bool shiftHeld() override { return keyHeld(VK_SHIFT); }
        WindowSystem& windows() override { return f_.desktop_; }
        WindowId bladeWindow() override { return DesktopWindows::idOf(f_.hwnd()); }
        WindowId foregroundWindow() override { return DesktopWindows::idOf(GetForegroundWindow()); }
        Rect homeMonitor() override { return f_.screenRect(); }
        Rect monitorOf(WindowId w) override { return monitorRectOf(DesktopWindows::hwndOf(w)); }
        Rect clientRect(WindowId w) override {
            const HWND h = DesktopWindows::hwndOf(w);
            RECT r{};
            GetClientRect(h, &r);
            MapWindowPoints(h, nullptr, reinterpret_cast<POINT*>(&r), 2);
            return Rect{r.left, r.top, r.right, r.bottom};
        }
        bool isOwnWindow(WindowId w) override {
            DWORD pid = 0;
            GetWindowThreadProcessId(DesktopWindows::hwndOf(w), &pid);
            return pid == GetCurrentProcessId();
        }
        bool isDesktopShell(WindowId w) override {
            const HWND h = DesktopWindows::hwndOf(w);
            return h == GetDesktopWindow() || h == GetShellWindow() || isShellBackdrop(h);
        }
        bool bladeVisible() override { return IsWindowVisible(f_.hwnd()) != FALSE; }

        void SetFormPos() override { f_.SetFormPos(); }
        void WndRgnReset() override { f_.WndRgnReset(); }
        void OpenCleaner() override { f_.OpenCleaner(); }
        void CloseCleaner() override { f_.CloseCleaner(); }
        void hideBlade() override {
            if (IsWindowVisible(f_.hwnd())) ShowWindow(f_.hwnd(), SW_HIDE);
        }

    private:
        WipeForm& f_;
    };

    Desktop desktop(*this);
    watchTick(desktop, settings_, runtime_, UserActivity);
}

}  // namespace vorlen::win
