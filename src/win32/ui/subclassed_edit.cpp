#include "win32/ui/subclassed_edit.h"

#include <commctrl.h>

namespace vorlen::win {

namespace {

constexpr UINT_PTR kSubclassId = 0x45646974;  // one subclass per edit

}  // namespace

SubclassedEdit::~SubclassedEdit() { letGo(); }

void SubclassedEdit::takeOver(HWND edit) {
    letGo();
    edit_ = edit;
    SetWindowSubclass(edit_, &SubclassedEdit::editProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

void SubclassedEdit::letGo() {
    if (edit_ && IsWindow(edit_)) RemoveWindowSubclass(edit_, &SubclassedEdit::editProc, kSubclassId);
    edit_ = nullptr;
}

LRESULT CALLBACK SubclassedEdit::editProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR ref) {
    auto* self = reinterpret_cast<SubclassedEdit*>(ref);
    if (msg == WM_NCDESTROY) {
        RemoveWindowSubclass(hwnd, &SubclassedEdit::editProc, kSubclassId);
        self->edit_ = nullptr;
        self->onEditGone();
    } else if (const std::optional<LRESULT> handled = self->onEditMessage(hwnd, msg, wp, lp)) {
        return *handled;
    }
    return DefSubclassProc(hwnd, msg, wp, lp);
}

}  // namespace vorlen::win
