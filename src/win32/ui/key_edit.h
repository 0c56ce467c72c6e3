#pragma once
#include <windows.h>

#include <functional>

#include "win32/ui/subclassed_edit.h"

namespace vorlen::win {

// A key edit of the settings dialog: a native edit that makes typed letters
// capitals (its template says so), of which each typed character goes through
// keyCharOf. A full-width letter or digit, as an input method for Japanese
// gives it, is taken as its ASCII key; a character that can be no key is
// refused, and onRefused runs for it.
class KeyEdit : public SubclassedEdit {
public:
    void attach(HWND edit, std::function<void()> onRefused);

private:
    std::optional<LRESULT> onEditMessage(HWND edit, UINT msg, WPARAM wp, LPARAM lp) override;

    std::function<void()> onRefused_;
};

}  // namespace vorlen::win
