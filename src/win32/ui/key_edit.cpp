#include "win32/ui/key_edit.h"

#include <commctrl.h>

#include "core/key_text.h"

namespace vorlen::win {

void KeyEdit::attach(HWND edit, std::function<void()> onRefused) {
    onRefused_ = std::move(onRefused);
    takeOver(edit);
}

std::optional<LRESULT> KeyEdit::onEditMessage(HWND edit, UINT msg, WPARAM wp, LPARAM lp) {
    // An input method's characters come as WM_IME_CHAR, or as WM_CHAR once
    // the default window procedure has passed them on.
    if (msg != WM_CHAR && msg != WM_IME_CHAR) return std::nullopt;
    const auto typed = static_cast<char16_t>(wp);
    if (editsKeyText(typed)) return std::nullopt;
    const auto key = keyCharOf(typed);
    if (!key) {
        if (onRefused_) onRefused_();
        return 0;
    }
    return DefSubclassProc(edit, msg, *key, lp);
}

}  // namespace vorlen::win
