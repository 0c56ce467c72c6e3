#pragma once
#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>

#include "core/spin_range.h"
#include "win32/ui/subclassed_edit.h"

namespace vorlen::win {

// A spin edit made of a native edit and an up-down control beside it, both
// placed by the dialog's template: typed characters are filtered, the arrows
// (keys and buttons) step by increment within the limits, and a typed value is
// clamped when the focus leaves. The up-down control only reports its clicks;
// the text is ours. The fields are narrow, so the text has no margins, under
// every font the edit is given: two digits must show in the narrowest.
class SpinEdit : public SubclassedEdit {
public:
    // Takes over an edit and an up-down control of the same parent and shows
    // value. onDropped runs for each typed character that is refused.
    void attach(HWND edit, HWND arrows, const SpinRange& range, int32_t value, std::function<void()> onDropped);

    HWND arrows() const { return arrows_; }
    const SpinRange& range() const { return range_; }

    // The text as a number, minValue when it is none; not clamped.
    int32_t value() const;
    // Clamped to the limits.
    void setValue(int32_t value);
    void step(int direction);
    bool enabled() const { return IsWindowEnabled(edit()) != FALSE; }
    void enable(bool on);

    // The parent passes its WM_NOTIFY here; true when it was the arrows'
    // click, which has then been handled.
    bool onNotify(const NMHDR& hdr);

private:
    std::optional<LRESULT> onEditMessage(HWND edit, UINT msg, WPARAM wp, LPARAM lp) override;
    void onEditGone() override { arrows_ = nullptr; }
    std::string text() const;
    void setText(const std::string& text);

    HWND arrows_ = nullptr;
    SpinRange range_;
    char32_t decimalSeparator_ = U'.';
    std::function<void()> onDropped_;
};

}  // namespace vorlen::win
