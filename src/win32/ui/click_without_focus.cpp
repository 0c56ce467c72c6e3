#include "win32/ui/click_without_focus.h"

#include <commctrl.h>

namespace vorlen::win {

namespace {

constexpr UINT_PTR kSubclassId = 0x436C6B;

bool cursorInside(HWND hwnd, LPARAM lp) {
    RECT r;
    GetClientRect(hwnd, &r);
    POINT p{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
    return PtInRect(&r, p) != FALSE;
}

LRESULT CALLBACK proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR) {
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        SetCapture(hwnd);
        SendMessageW(hwnd, BM_SETSTATE, TRUE, 0);
        return 0;
    case WM_MOUSEMOVE:
        if (GetCapture() == hwnd) SendMessageW(hwnd, BM_SETSTATE, cursorInside(hwnd, lp), 0);
        return 0;
    case WM_LBUTTONUP:
        if (GetCapture() == hwnd) {
            const bool inside = cursorInside(hwnd, lp);
            ReleaseCapture();  // WM_CAPTURECHANGED releases the pressed look
            if (inside)
                SendMessageW(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), BN_CLICKED),
                             reinterpret_cast<LPARAM>(hwnd));
        }
        return 0;
    case WM_CAPTURECHANGED: SendMessageW(hwnd, BM_SETSTATE, FALSE, 0); return 0;
    case WM_NCDESTROY: RemoveWindowSubclass(hwnd, &proc, kSubclassId); break;
    }
    return DefSubclassProc(hwnd, msg, wp, lp);
}

}  // namespace

void clickWithoutFocus(HWND control) { SetWindowSubclass(control, &proc, kSubclassId, 0); }

}  // namespace vorlen::win
