#include "win32/ui/key_edit.h"

#include <commctrl.h>

#include "core/key_text.h"

namespace vorlen::win {

namespace {

constexpr UINT_PTR kSubclassId = 0x4B657945;  // one subclass per edit

}  // namespace

KeyEdit::~KeyEdit() { detach(); }

void KeyEdit::attach(HWND edit, std::function<void()> onRefused) {
    detach();
    edit_ = edit;
    onRefused_ = std::move(onRefused);
    SetWindowSubclass(edit_, &KeyEdit::editProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

void KeyEdit::detach() {
    if (edit_ && IsWindow(edit_)) RemoveWindowSubclass(edit_, &KeyEdit::editProc, kSubclassId);
    edit_ = nullptr;
}

LRESULT CALLBACK KeyEdit::editProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR ref) {
    auto* self = reinterpret_cast<KeyEdit*>(ref);
    switch (msg) {
    // An input method's characters come as WM_IME_CHAR, or as WM_CHAR once
    // the default window procedure has passed them on.
    case WM_CHAR:
    case WM_IME_CHAR: {
        const auto key = keyCharOf(static_cast<char16_t>(wp));
        if (!key) {
            if (self->onRefused_) self->onRefused_();
            return 0;
        }
        return DefSubclassProc(hwnd, msg, *key, lp);
    }
    case WM_NCDESTROY:
        RemoveWindowSubclass(hwnd, &KeyEdit::editProc, kSubclassId);
        self->edit_ = nullptr;
        break;
    }
    return DefSubclassProc(hwnd, msg, wp, lp);
}

}  // namespace vorlen::win
