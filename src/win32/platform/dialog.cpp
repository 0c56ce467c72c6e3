#include "win32/platform/dialog.h"

#include <algorithm>

#include "win32/platform/resource_bytes.h"

namespace vorlen::win {

Dialog::~Dialog() { close(); }

void Dialog::bringToFront() {
    if (isOpen()) SetForegroundWindow(hwnd());
}

void Dialog::close() {
    if (isOpen() && !modal_) DestroyWindow(hwnd());
}

void Dialog::begin(bool modal) {
    modal_ = modal;
    result_ = 0;
}

namespace {

// The template's bytes as the system takes them; null for none.
const DLGTEMPLATE* asTemplate(std::span<const uint8_t> bytes) {
    return bytes.empty() ? nullptr : reinterpret_cast<const DLGTEMPLATE*>(bytes.data());
}

}  // namespace

bool Dialog::registerDialogClass(const wchar_t* name) {
    const HINSTANCE module = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    if (GetClassInfoExW(module, name, &wc)) return true;
    // The dialog manager keeps its own data in the window's extra bytes.
    if (!GetClassInfoExW(nullptr, MAKEINTATOM(0x8002), &wc)) return false;  // the system's dialog class, #32770
    wc.hInstance = module;
    wc.lpszClassName = name;
    wc.cbWndExtra = std::max(wc.cbWndExtra, static_cast<int>(DLGWINDOWEXTRA));
    return RegisterClassExW(&wc) != 0;
}

INT_PTR Dialog::runModal(HWND owner, int templateId) { return runModal(owner, resourceBytes(RT_DIALOG, templateId)); }

INT_PTR Dialog::runModal(HWND owner, std::span<const uint8_t> dialogTemplate) {
    begin(true);
    if (const DLGTEMPLATE* t = asTemplate(dialogTemplate))
        DialogBoxIndirectParamW(GetModuleHandleW(nullptr), t, owner, &Dialog::dialogProc,
                                reinterpret_cast<LPARAM>(this));
    modal_ = false;
    if (result_ == 0) result_ = IDCANCEL;  // the template was not found
    return result_;
}

HWND Dialog::openModeless(HWND owner, int templateId) {
    return openModeless(owner, resourceBytes(RT_DIALOG, templateId));
}

HWND Dialog::openModeless(HWND owner, std::span<const uint8_t> dialogTemplate) {
    begin(false);
    const DLGTEMPLATE* t = asTemplate(dialogTemplate);
    HWND h = t ? CreateDialogIndirectParamW(GetModuleHandleW(nullptr), t, owner, &Dialog::dialogProc,
                                            reinterpret_cast<LPARAM>(this))
               : nullptr;
    if (h) ShowWindow(h, SW_SHOW);
    return h;
}

void Dialog::end(INT_PTR result) {
    result_ = result;
    if (modal_)
        EndDialog(hwnd(), result);
    else
        ShowWindow(hwnd(), SW_HIDE);
}

INT_PTR Dialog::route(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_INITDIALOG: return onInit() ? TRUE : FALSE;
    case WM_COMMAND:
        switch (LOWORD(wp)) {
        case IDOK: onOk(); break;
        case IDCANCEL: onCancel(); break;
        default: onCommand(LOWORD(wp), HIWORD(wp)); break;
        }
        return TRUE;
    case WM_CLOSE: onClose(); return TRUE;
    }
    return onMessage(msg, wp, lp);
}

INT_PTR CALLBACK Dialog::dialogProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_INITDIALOG) reinterpret_cast<Dialog*>(lp)->bind(hwnd);
    Dialog* self = boundTo<Dialog>(hwnd, DWLP_USER);
    if (!self) return FALSE;
    if (msg == WM_NCDESTROY) {
        self->unbind();
        if (self->result_ == 0) self->result_ = IDCANCEL;  // the dialog went with its owner
        return FALSE;
    }
    return guarded([&] { return self->route(msg, wp, lp); }, INT_PTR{FALSE});
}

}  // namespace vorlen::win
