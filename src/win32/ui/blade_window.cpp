#include "win32/ui/blade_window.h"

#include <windowsx.h>

#include "core/blade_geometry.h"
#include "win32/platform/app_identity.h"
#include "win32/platform/colors.h"
#include "win32/platform/gdi_scopes.h"
#include "win32/platform/rect_conversions.h"
#include "win32/platform/session_notifications.h"
#include "win32/ui/window_messages.h"
#include "res/program_resource_ids.h"

namespace vorlen::win {

namespace {

// The session's news reaches the listener by the system's own numbers.
static_assert(static_cast<WPARAM>(SessionEvent::ConsoleConnect) == WTS_CONSOLE_CONNECT &&
              static_cast<WPARAM>(SessionEvent::ConsoleDisconnect) == WTS_CONSOLE_DISCONNECT &&
              static_cast<WPARAM>(SessionEvent::RemoteConnect) == WTS_REMOTE_CONNECT &&
              static_cast<WPARAM>(SessionEvent::RemoteDisconnect) == WTS_REMOTE_DISCONNECT &&
              static_cast<WPARAM>(SessionEvent::Logon) == WTS_SESSION_LOGON &&
              static_cast<WPARAM>(SessionEvent::Logoff) == WTS_SESSION_LOGOFF &&
              static_cast<WPARAM>(SessionEvent::Lock) == WTS_SESSION_LOCK &&
              static_cast<WPARAM>(SessionEvent::Unlock) == WTS_SESSION_UNLOCK &&
              static_cast<WPARAM>(SessionEvent::RemoteControl) == WTS_SESSION_REMOTE_CONTROL);

// Where the blade stands from its making until goHome places it at its edge,
// before it first shows. An edge setting that names no edge leaves it there,
// shown; and the blade's first DPI is that of the monitor there.
constexpr Bounds kStartPlace{9, 459, 104, 313};

HeldInput mouseHeld(WPARAM wp, bool doubleClick) {
    HeldInput s = 0;
    if (wp & MK_SHIFT) s |= ShiftHeld;
    if (wp & MK_CONTROL) s |= CtrlHeld;
    if (GetKeyState(VK_MENU) < 0) s |= AltHeld;
    if (wp & MK_LBUTTON) s |= LeftButtonHeld;
    if (wp & MK_RBUTTON) s |= RightButtonHeld;
    if (wp & MK_MBUTTON) s |= MiddleButtonHeld;
    if (doubleClick) s |= DoubleClick;
    return s;
}

HeldInput keyHeld(LPARAM lp) {
    HeldInput s = 0;
    if (GetKeyState(VK_SHIFT) < 0) s |= ShiftHeld;
    if (GetKeyState(VK_CONTROL) < 0) s |= CtrlHeld;
    if (lp & (KF_ALTDOWN << 16)) s |= AltHeld;
    return s;
}

// The button of a press message, and whether it is one.
bool pressedButton(UINT msg, MouseButton& button, bool& doubleClick) {
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: button = MouseButton::Left; break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK: button = MouseButton::Right; break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK: button = MouseButton::Middle; break;
    default: return false;
    }
    doubleClick = msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDBLCLK || msg == WM_MBUTTONDBLCLK;
    return true;
}

}  // namespace

BladeWindow::BladeWindow(Listener& listener)
    : listener_(listener), secondStartMessage_(RegisterWindowMessageW(kSecondStartMessageName)) {}

bool BladeWindow::create() {
    HINSTANCE inst = GetModuleHandleW(nullptr);
    ClassArgs cls;
    cls.name = kBladeWindowClass;
    cls.style = CS_DBLCLKS;
    cls.icon = LoadIconW(inst, IDI_MAINICON);
    // The blade is owned by a window that is never shown, and is a tool window:
    // either keeps it off the taskbar, and some shells honour only one.
    owner_.reset(CreateWindowExW(0, L"STATIC", kAppTitle, WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, inst, nullptr));
    CreateArgs args;
    args.parent = owner_.get();
    args.exStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
    args.title = kAppTitle;
    args.style = WS_POPUP;
    args.x = kStartPlace.left;
    args.y = kStartPlace.top;
    args.width = kStartPlace.width;
    args.height = kStartPlace.height;
    return Window::create(cls, args);
}

void BladeWindow::goHome(int32_t edge, int32_t width, int32_t offset, const Rect& screen) {
    edge_ = edge;
    monitor_ = screen;
    // A shown blade moves home without hiding: hiding the window that has the
    // keyboard hands activation to the window below it, whose program then
    // raises it while the blade is away; the blade would show again under it
    // and lose the next press to it.
    if (auto b = homeBounds(edge, width, offset, screen))
        SetWindowPos(hwnd(), nullptr, b->left, b->top, b->width, b->height, SWP_NOZORDER | SWP_NOACTIVATE);
    // The blade is activated, but not over another program's window: the
    // system's foreground lock refuses that anyway, and where none applies the
    // window the user has just clicked would lose the keyboard to the blade.
    DWORD frontProcess = 0;
    HWND front = GetForegroundWindow();
    if (front) GetWindowThreadProcessId(front, &frontProcess);
    const bool othersInFront = frontProcess != 0 && frontProcess != GetCurrentProcessId();
    if (!visible())
        ShowWindow(hwnd(), othersInFront ? SW_SHOWNA : SW_SHOWNORMAL);
    else if (!othersInFront && front != hwnd())
        SetForegroundWindow(hwnd());
    raise();
}

void BladeWindow::moveTo(Point topLeft) {
    SetWindowPos(hwnd(), nullptr, topLeft.x, topLeft.y, 0, 0, SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE);
}

void BladeWindow::show() {
    ShowWindow(hwnd(), SW_SHOW);
    raise();
}

// Showing without activation leaves the blade under a window activated while
// it was hidden, and a top-most window shown since covers it too: the blade
// takes the top of the top-most band again, so that a press on it is its own.
// It steps out of the band first: a window that is first in the z-order
// already is not restacked on the display when placed first again, though the
// display may have raised another window over it (Wine, after the blade was
// hidden); on Windows the step is not seen.
void BladeWindow::raise() {
    constexpr UINT kOnlyOrder = SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOOWNERZORDER;
    SetWindowPos(hwnd(), HWND_NOTOPMOST, 0, 0, 0, 0, kOnlyOrder);
    SetWindowPos(hwnd(), HWND_TOPMOST, 0, 0, 0, 0, kOnlyOrder);
}

void BladeWindow::hide() {
    if (visible()) ShowWindow(hwnd(), SW_HIDE);
}

Bounds BladeWindow::bounds() const {
    RECT r{};
    GetWindowRect(hwnd(), &r);
    return boundsOf(toRect(r));
}

void BladeWindow::setColor(int32_t color) {
    brush_.reset(CreateSolidBrush(resolveColor(color)));
    if (hwnd()) InvalidateRect(hwnd(), nullptr, TRUE);
}

void BladeWindow::onButtonDown(MouseButton button, HeldInput held, int x, int y) {
    if (opensSettings(button, held)) {
        listener_.onOpenSettingsRequested();
        return;
    }
    if (button == MouseButton::Right) listener_.onStepRequested();
    ReleaseCapture();
    if (button == MouseButton::Left) {
        inDrag_ = true;
        // The system's move loop, as if the caption were dragged; it returns
        // when the button is released.
        SendMessageW(hwnd(), WM_SYSCOMMAND, SC_MOVE | HTCAPTION, MAKELPARAM(x, y));
        inDrag_ = false;
        listener_.onMoveLoopEnded();
        // Closed inside the loop: there is no blade to cut at, and its place
        // would be read from a window that no longer exists.
        if (!hwnd()) return;
    }
    listener_.onCutRequested(isSingleWindowPress(held));
}

LRESULT BladeWindow::onMoving(RECT* proposed) {
    if (!inDrag_) return defaultProc(WM_MOVING, 0, reinterpret_cast<LPARAM>(proposed));
    *proposed = toRECT(constrainMove(edge_, toRect(*proposed), bounds(), monitor_));
    return TRUE;
}

void BladeWindow::paint() {
    PaintScope paint(hwnd());
    const HDC dc = paint.dc();
    RECT r;
    GetClientRect(hwnd(), &r);
    FillRect(dc, &r, brush_.get());
    // A raised inner bevel over the raised outer one, one pixel each.
    HBRUSH light = GetSysColorBrush(COLOR_BTNHIGHLIGHT);
    HBRUSH dark = GetSysColorBrush(COLOR_BTNSHADOW);
    for (int i = 0; i < 2 && r.right - r.left > 1 && r.bottom - r.top > 1; ++i) {
        RECT top{r.left, r.top, r.right, r.top + 1}, left{r.left, r.top, r.left + 1, r.bottom};
        RECT bottom{r.left, r.bottom - 1, r.right, r.bottom}, right{r.right - 1, r.top, r.right, r.bottom};
        FillRect(dc, &top, light);
        FillRect(dc, &left, light);
        FillRect(dc, &bottom, dark);
        FillRect(dc, &right, dark);
        InflateRect(&r, -1, -1);
    }
}

LRESULT BladeWindow::onMessage(UINT msg, WPARAM wp, LPARAM lp) {
    MouseButton button{};
    bool doubleClick = false;
    if (pressedButton(msg, button, doubleClick)) {
        onButtonDown(button, mouseHeld(wp, doubleClick), GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
        return 0;
    }
    switch (msg) {
    case WM_PAINT: paint(); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SETCURSOR:
        if (LOWORD(lp) == HTCLIENT) {
            SetCursor(LoadCursorW(GetModuleHandleW(nullptr),
                                  bladeMovesAlongX(edge_) ? IDC_BLADE_SPLIT_WE : IDC_BLADE_SPLIT_NS));
            return TRUE;
        }
        break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: return 0;  // a press was all: its release asks nothing more
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (keyCountsAsActivity(keyHeld(lp))) listener_.onKeyActivity();
        if (wp == VK_ESCAPE) listener_.onEscape();
        if (msg == WM_SYSKEYDOWN) break;  // Alt+F4 and friends keep working
        return 0;
    case WM_KEYUP: return 0;
    case WM_MOVING: return onMoving(reinterpret_cast<RECT*>(lp));
    case WM_DESTROY: listener_.onBladeDestroyed(); return 0;
    case WM_TIMER:
        switch (wp) {
        case kWatchTimerId: listener_.onWatchTick(); return 0;
        }
        break;
    case WM_HOTKEY:
        switch (wp) {
        case kAllWipeHotKeyId:
        case kStepHotKeyId: listener_.onHotKey(static_cast<int32_t>(wp)); return 0;
        }
        break;
    case WM_DISPLAYCHANGE: listener_.onDisplayChanged(); break;
    // The system's suggested rectangle is not taken: the blade has its home.
    case WM_DPICHANGED: listener_.onDpiChanged(HIWORD(wp)); return 0;
    case WM_QUERYENDSESSION: return listener_.onQueryEndSession() ? TRUE : FALSE;
    case WM_ENDSESSION:
        if (wp) listener_.onSessionEnding();
        return 0;
    case WM_WTSSESSION_CHANGE: listener_.onSessionChanged(static_cast<SessionEvent>(wp)); return 0;
    case WM_POWERBROADCAST:
        if (wp != PBT_POWERSETTINGCHANGE || !lp) break;
        if (auto state = displayStateIn(*reinterpret_cast<const POWERBROADCAST_SETTING*>(lp)))
            listener_.onDisplayStateChanged(static_cast<DisplayState>(*state));
        return TRUE;
    case kJournalRefusedMessage: listener_.onJournalRefused(static_cast<uint32_t>(wp)); return 0;
    }
    // Registered at run time: no case can name it.
    if (msg == secondStartMessage_) {
        listener_.onSecondStart(wp == 1);
        return 0;
    }
    return defaultProc(msg, wp, lp);
}

}  // namespace vorlen::win
