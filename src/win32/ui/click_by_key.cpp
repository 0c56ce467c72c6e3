#include "win32/ui/click_by_key.h"

#include <commctrl.h>

namespace vorlen::win {

namespace {

constexpr UINT_PTR kSubclassId = 0x4B6579;

// Enter going down, and the character that Enter and Space make after it,
// which the dialog manager would otherwise take for an access key.
bool isOurKey(const MSG* m) {
    if (!m) return false;
    if (m->message == WM_KEYDOWN) return m->wParam == VK_RETURN;
    return m->message == WM_CHAR && (m->wParam == L'\r' || m->wParam == L' ');
}

void click(HWND hwnd) {
    SendMessageW(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), BN_CLICKED),
                 reinterpret_cast<LPARAM>(hwnd));
}

// A key held down repeats its WM_KEYDOWN with bit 30 set.
bool firstPress(LPARAM lp) { return (lp & (1 << 30)) == 0; }

LRESULT CALLBACK proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR) {
    switch (msg) {
    case WM_GETDLGCODE:
        if (isOurKey(reinterpret_cast<const MSG*>(lp))) return DefSubclassProc(hwnd, msg, wp, lp) | DLGC_WANTMESSAGE;
        break;
    case WM_KEYDOWN:
        if ((wp == VK_SPACE || wp == VK_RETURN) && firstPress(lp)) {
            click(hwnd);
            return 0;
        }
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: InvalidateRect(hwnd, nullptr, FALSE); break;
    case WM_NCDESTROY: RemoveWindowSubclass(hwnd, &proc, kSubclassId); break;
    }
    return DefSubclassProc(hwnd, msg, wp, lp);
}

}  // namespace

void clickByKey(HWND control) { SetWindowSubclass(control, &proc, kSubclassId, 0); }

}  // namespace vorlen::win
