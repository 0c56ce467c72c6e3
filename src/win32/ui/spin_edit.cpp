#include "win32/ui/spin_edit.h"

#include "win32/platform/text.h"

namespace vorlen::win {

namespace {

// A new font resets the margins, so they are taken away again after each.
void dropMargins(HWND edit) { SendMessageW(edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(0, 0)); }

char32_t localeDecimalSeparator() {
    wchar_t buf[8] = {};
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, buf, 8) > 1) return buf[0];
    return U'.';
}

}  // namespace

void SpinEdit::attach(HWND edit, HWND arrows, const SpinRange& range, int32_t value, std::function<void()> onDropped) {
    arrows_ = arrows;
    range_ = range;
    onDropped_ = std::move(onDropped);
    decimalSeparator_ = localeDecimalSeparator();
    takeOver(edit);
    dropMargins(edit);
    // maxLength limits typing only; text set by the program is not cut.
    SendMessageW(edit, EM_LIMITTEXT, range_.maxLength > 0 ? range_.maxLength : 0, 0);
    // The arrows stay in the middle of a small range and never move: each
    // click is one step of ours, reported through UDN_DELTAPOS. The edit as
    // their buddy gets the focus when they are clicked.
    SendMessageW(arrows_, UDM_SETRANGE32, 0, 2);
    SendMessageW(arrows_, UDM_SETPOS32, 0, 1);
    UDACCEL accel{0, 1};
    SendMessageW(arrows_, UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&accel));
    SendMessageW(arrows_, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit), 0);
    setValue(value);
}

std::string SpinEdit::text() const { return narrow(windowText(edit())); }

void SpinEdit::setText(const std::string& text) {
    if (text != this->text()) SetWindowTextW(edit(), widen(text).c_str());
}

int32_t SpinEdit::value() const { return readSpin(range_, text()); }

void SpinEdit::setValue(int32_t value) { setText(spinText(range_, value)); }

void SpinEdit::step(int direction) { setText(spinStepText(range_, text(), direction)); }

void SpinEdit::enable(bool on) {
    EnableWindow(edit(), on);
    EnableWindow(arrows_, on);
}

bool SpinEdit::onNotify(const NMHDR& hdr) {
    if (hdr.hwndFrom != arrows_ || hdr.code != UDN_DELTAPOS) return false;
    const auto& ud = reinterpret_cast<const NMUPDOWN&>(hdr);
    if (ud.iDelta != 0) step(ud.iDelta > 0 ? +1 : -1);
    return true;
}

std::optional<LRESULT> SpinEdit::onEditMessage(HWND edit, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_CHAR:
        if (!spinAcceptsChar(static_cast<char32_t>(wp), decimalSeparator_)) {
            if (onDropped_) onDropped_();
            return 0;
        }
        break;
    case WM_KEYDOWN:
        if (wp == VK_UP || wp == VK_DOWN) {
            step(wp == VK_UP ? +1 : -1);
            return 0;
        }
        break;
    case WM_SETFONT: {
        const LRESULT r = DefSubclassProc(edit, msg, wp, lp);
        dropMargins(edit);
        return r;
    }
    case WM_KILLFOCUS: setText(spinTextOnExit(range_, text())); break;
    }
    return std::nullopt;
}

}  // namespace vorlen::win
