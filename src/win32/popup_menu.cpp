#include "popup_menu.h"

namespace vorlen::win {

PopupMenu::PopupMenu(const Window& form, std::vector<Item> items)
    : form_(form), items_(std::move(items)), menu_(CreatePopupMenu()) {
    for (size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].caption == L"-")
            AppendMenuW(menu_.get(), MF_SEPARATOR, 0, nullptr);
        else
            AppendMenuW(menu_.get(), MF_STRING, i + 1, items_[i].caption.c_str());
    }
    // A window of its own receives the chosen command after the menu closes.
    ClassArgs cls;
    cls.name = L"TPopupList";
    CreateArgs args;
    args.style = 0;
    args.parent = HWND_MESSAGE;
    Window::create(cls, args);
}

void PopupMenu::Popup(int32_t x, int32_t y) {
    HWND owner = form_.hwnd();
    SetForegroundWindow(owner);
    const UINT flags = TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY;
    const UINT command = TrackPopupMenuEx(menu_.get(), flags, x, y, owner, nullptr);
    // Lets the menu's own loop finish closing before the next one opens.
    PostMessageW(owner, WM_NULL, 0, 0);
    if (command) PostMessageW(hwnd(), WM_COMMAND, command, 0);
}

void PopupMenu::click(size_t index) {
    if (index < items_.size() && items_[index].onClick) items_[index].onClick();
}

LRESULT PopupMenu::onMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_COMMAND && HIWORD(wp) == 0 && LOWORD(wp) >= 1) {
        click(LOWORD(wp) - 1u);
        return 0;
    }
    return defaultProc(msg, wp, lp);
}

}  // namespace vorlen::win
