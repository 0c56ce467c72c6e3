#pragma once
#include <windows.h>

#include <functional>

namespace vorlen::win {

// A key edit of the settings dialog: a native edit that makes typed letters
// capitals (its template says so), of which each typed character goes through
// keyCharOf. A full-width letter or digit, as an input method for Japanese
// gives it, is taken as its ASCII key; a character that can be no key is
// refused, and onRefused runs for it.
class KeyEdit {
public:
    KeyEdit() = default;
    KeyEdit(const KeyEdit&) = delete;
    KeyEdit& operator=(const KeyEdit&) = delete;
    ~KeyEdit();

    void attach(HWND edit, std::function<void()> onRefused);
    void detach();

    HWND edit() const { return edit_; }

private:
    static LRESULT CALLBACK editProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR self);

    HWND edit_ = nullptr;
    std::function<void()> onRefused_;
};

}  // namespace vorlen::win
