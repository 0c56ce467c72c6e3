#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "handles.h"
#include "task_tray.h"
#include "window.h"

namespace vorlen::win {

// A pop-up menu of text items, shown for a form. A chosen item's handler runs
// from the message loop once the menu has closed, as a menu command does.
class PopupMenu : public TPopupMenu, private Window {
public:
    struct Item {
        std::wstring caption;  // "-" makes a separator line
        std::function<void()> onClick;
    };

    PopupMenu(const Window& form, std::vector<Item> items);

    // Brings the form to the foreground first, so that the menu closes when
    // the user clicks elsewhere.
    void Popup(int32_t x, int32_t y) override;
    HMENU handle() const { return menu_.get(); }
    // Runs the handler of the item at index, as choosing it does.
    void click(size_t index);

private:
    LRESULT onMessage(UINT msg, WPARAM wp, LPARAM lp) override;

    const Window& form_;
    std::vector<Item> items_;
    MenuHandle menu_;
};

}  // namespace vorlen::win
