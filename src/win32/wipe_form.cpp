#include "wipe_form.h"

#include <windowsx.h>

#include "app_identity.h"
#include "blade_geometry.h"
#include "colors.h"
#include "hot_key_registration.h"
#include "monitors.h"
#include "profile_file.h"
#include "resource.h"

namespace vorlen::win {

namespace {


HeldInput mouseShift(WPARAM wp, bool doubleClick) {
    HeldInput s = 0;
    if (wp & MK_SHIFT) s |= kShiftHeld;
    if (wp & MK_CONTROL) s |= kCtrlHeld;
    if (GetKeyState(VK_MENU) < 0) s |= kAltHeld;
    if (wp & MK_LBUTTON) s |= kLeftButtonHeld;
    if (wp & MK_RBUTTON) s |= kRightButtonHeld;
    if (wp & MK_MBUTTON) s |= kMiddleButtonHeld;
    if (doubleClick) s |= kDoubleClick;
    return s;
}

HeldInput keyShift(LPARAM lp) {
    HeldInput s = 0;
    if (GetKeyState(VK_SHIFT) < 0) s |= kShiftHeld;
    if (GetKeyState(VK_CONTROL) < 0) s |= kCtrlHeld;
    if (lp & (KF_ALTDOWN << 16)) s |= kAltHeld;
    return s;
}

}  // namespace

bool WipeForm::create(bool trayFromSwitch) {
    HINSTANCE inst = GetModuleHandleW(nullptr);
    ClassArgs cls;
    cls.name = kWipeFormClass;
    cls.style = CS_DBLCLKS;
    cls.icon = LoadIconW(inst, IDI_MAINICON);
    // The blade is owned by a window that is never shown, and is a tool window:
    // either keeps it off the taskbar, and some shells honour only one.
    appWindow_.reset(CreateWindowExW(0, L"STATIC", kAppTitle, WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, inst, nullptr));
    CreateArgs args;
    // The design bounds are replaced by SetFormPos before the blade is first shown.
    args.parent = appWindow_.get();
    args.exStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
    args.title = kAppTitle;
    args.style = WS_POPUP;
    args.x = 9;
    args.y = 459;
    args.width = 104;
    args.height = 313;
    secondStartMessage_ = RegisterWindowMessageW(kSecondStartMessage);
    if (!Window::create(cls, args)) return false;
    FormCreate(trayFromSwitch);
    return true;
}

void WipeForm::FormCreate(bool trayFromSwitch) {
    refreshHomeMonitor();
    settings_ = loadProgramSettings();
    setBladeColor(settings_.BladeColor);
    tray_ = std::make_unique<TrayIcon>(
        hwnd(), TrayIcon::Commands{[this] { Set1Click(); }, [this] { HELP1Click(); }, [this] { VerViewClick(); },
                                   [this] { Exit1Click(); }});
    tray_->show(!settings_.NoTray);
    SetFormPos();
    pendingHotKeyWarning_ = hotKeyRefusalMessage(SetToHotKey());
    // Before anything is cut: the windows a former run left cut get their
    // regions back, and from now on the journal follows the wipe.
    restoreLeftBehind(desktop_, journalFile_);
    holes_.setJournal(&journal_);
    runtime_.HolesActive = false;
    runtime_.Dragging = false;
    SetTimer(hwnd(), WatchTimerId, 500, nullptr);
    runtime_.IdleTicks = 0;
    runtime_.DwellTicks = 0;
    UserActivity = false;
    if (trayFromSwitch) showTrayForThisRun();
    showPendingHotKeyWarning();
}

void WipeForm::FormDestroy() {
    WndRgnReset();
    KillTimer(hwnd(), WatchTimerId);
    unregisterHotKeys(hwnd());
}

// The blade lives on the primary monitor, and the watch timer watches its edges.
void WipeForm::refreshHomeMonitor() { homeMonitor_ = primaryMonitorRect(); }

Bounds WipeForm::bounds() const {
    RECT r{};
    GetWindowRect(hwnd(), &r);
    return Bounds{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void WipeForm::SetFormPos() {
    ShowWindow(hwnd(), SW_HIDE);
    if (auto b = homeBounds(settings_.Pos, settings_.BladeWidth, settings_.Offset, screenRect()))
        SetWindowPos(hwnd(), nullptr, b->left, b->top, b->width, b->height, SWP_NOZORDER | SWP_NOACTIVATE);
    runtime_.HolesActive = false;
    // Showing activates the blade, but not over another program's window: the
    // system's foreground lock refuses that anyway, and where none applies the
    // window the user has just clicked would lose the keyboard to the blade.
    DWORD frontProcess = 0;
    if (HWND front = GetForegroundWindow()) GetWindowThreadProcessId(front, &frontProcess);
    const bool othersInFront = frontProcess != 0 && frontProcess != GetCurrentProcessId();
    ShowWindow(hwnd(), othersInFront ? SW_SHOWNA : SW_SHOWNORMAL);
}

void WipeForm::WipeBarMouseDown(MouseButton button, HeldInput shift, int x, int y) {
    if (opensSettings(button, shift)) {
        Set1Click();
        return;
    }
    if (button == RightButton) WipeBarClick();
    ReleaseCapture();
    if (button == LeftButton) {
        runtime_.Dragging = true;
        inBladeDrag_ = true;
        // The system's move loop, as if the caption were dragged; it returns
        // when the button is released.
        SendMessageW(hwnd(), WM_SYSCOMMAND, SC_MOVE | HTCAPTION, MAKELPARAM(x, y));
        inBladeDrag_ = false;
    }
    runtime_.SingleWindow = isSingleWindowPress(shift);
    MakeHole();
}

void WipeForm::WipeBarMouseUp(MouseButton, HeldInput, int, int) { runtime_.Dragging = false; }

void WipeForm::WipeBarClick() {
    if (!settings_.ClickOpen) return;
    Bounds b = bounds();
    if (auto p = stepBlade(settings_.Pos, Point{b.left, b.top}, GetSystemMetrics(SM_CXICONSPACING),
                           GetSystemMetrics(SM_CYICONSPACING), settings_.WipeWidth, settings_.WidthAdj))
        SetWindowPos(hwnd(), nullptr, p->x, p->y, 0, 0, SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE);
    MakeHole();
    SetForegroundWindow(hwnd());
}

void WipeForm::FormKeyDown(WORD& key, HeldInput shift) {
    if (keyCountsAsActivity(shift)) UserActivity = true;
    if (key == VK_ESCAPE) {
        SetFormPos();
        WndRgnReset();
    }
}

void WipeForm::FormKeyUp(WORD&, HeldInput) {}

LRESULT WipeForm::onMoving(WPARAM, RECT* proposed) {
    if (!inBladeDrag_) return defaultProc(WM_MOVING, 0, reinterpret_cast<LPARAM>(proposed));
    Rect r = constrainMove(settings_.Pos, Rect{proposed->left, proposed->top, proposed->right, proposed->bottom},
                           bounds());
    *proposed = RECT{r.left, r.top, r.right, r.bottom};
    return TRUE;
}

void WipeForm::setBladeColor(int32_t color) {
    bladeBrush_.reset(CreateSolidBrush(resolveColor(color)));
    if (hwnd()) InvalidateRect(hwnd(), nullptr, TRUE);
}

void WipeForm::paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd(), &ps);
    RECT r;
    GetClientRect(hwnd(), &r);
    FillRect(dc, &r, bladeBrush_.get());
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
    EndPaint(hwnd(), &ps);
}

LRESULT WipeForm::onMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_PAINT: paint(); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SETCURSOR:
        if (LOWORD(lp) == HTCLIENT) {
            SetCursor(LoadCursorW(nullptr, bladeMovesAlongX(settings_.Pos) ? IDC_SIZEWE : IDC_SIZENS));
            return TRUE;
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        WipeBarMouseDown(LeftButton, mouseShift(wp, msg == WM_LBUTTONDBLCLK), GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
        return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        WipeBarMouseDown(RightButton, mouseShift(wp, msg == WM_RBUTTONDBLCLK), GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
        return 0;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        WipeBarMouseDown(MiddleButton, mouseShift(wp, msg == WM_MBUTTONDBLCLK), GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
        return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
        MouseButton b = msg == WM_LBUTTONUP ? LeftButton : msg == WM_RBUTTONUP ? RightButton : MiddleButton;
        WipeBarMouseUp(b, mouseShift(wp, false), GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
        return 0;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        WORD key = static_cast<WORD>(wp);
        FormKeyDown(key, keyShift(lp));
        if (msg == WM_SYSKEYDOWN) break;  // Alt+F4 and friends keep working
        return 0;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP: {
        WORD key = static_cast<WORD>(wp);
        FormKeyUp(key, keyShift(lp));
        if (msg == WM_SYSKEYUP) break;
        return 0;
    }
    case WM_MOVING: return onMoving(wp, reinterpret_cast<RECT*>(lp));
    case WM_TIMER:
        if (wp == RestoreRetryTimerId)
            RetryPendingRestores();
        else
            onTimer();
        return 0;
    case WM_DISPLAYCHANGE:
    case WM_DPICHANGED: refreshHomeMonitor(); break;
    case WM_HOTKEY: onHotKey(wp); return 0;
    // The session may end; the program may be ended without WM_DESTROY after
    // WM_ENDSESSION, so every window gets its region back now.
    case WM_QUERYENDSESSION: return TRUE;
    case WM_ENDSESSION:
        if (wp) WndRgnReset();
        return 0;
    case WM_DESTROY:
        FormDestroy();
        tray_.reset();  // the icon leaves the notification area
        PostQuitMessage(0);
        return 0;
    }
    if (msg == secondStartMessage_) {
        onSecondStart(wp == 1);
        return 0;
    }
    return defaultProc(msg, wp, lp);
}

// "/s": the icon shows for this run; the file keeps its NoTray until the
// settings dialog is next accepted.
void WipeForm::showTrayForThisRun() {
    tray_->show(true);
    showPendingHotKeyWarning();
    settings_.NoTray = false;
}

void WipeForm::onSecondStart(bool traySwitch) {
    if (traySwitch)
        showTrayForThisRun();
    else
        Set1Click();
}

}  // namespace vorlen::win
