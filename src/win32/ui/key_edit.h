#pragma once
#include <windows.h>

#include <functional>

#include "win32/ui/subclassed_edit.h"

namespace vorlen::win {

// A key edit of the settings dialog: a native edit of which each typed
// character goes through keyCharOf. A letter is taken as its capital, a
// full-width letter or digit, as an input method for Japanese gives it, as its
// ASCII key; the control characters of Backspace and the Ctrl keys edit as in
// any edit; any other character can be no key, or would name another key than
// it shows, and is refused, and onRefused runs for it.
class KeyEdit : public SubclassedEdit {
public:
    void attach(HWND edit, std::function<void()> onRefused);

private:
    std::optional<LRESULT> onEditMessage(HWND edit, UINT msg, WPARAM wp, LPARAM lp) override;

    std::function<void()> onRefused_;
};

}  // namespace vorlen::win
