#include "spin_edit_control.h"

#include "text.h"

namespace vorlen::win {

namespace {

constexpr UINT_PTR kSubclassId = 0x5370696E;  // one subclass per edit

char32_t localeDecimalSeparator() {
    wchar_t buf[8] = {};
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, buf, 8) > 1) return buf[0];
    return U'.';
}

}  // namespace

SpinEditControl::~SpinEditControl() { detach(); }

void SpinEditControl::attach(HWND edit, HWND arrows, const SpinRange& range, int32_t value,
                             std::function<void()> onDropped) {
    detach();
    edit_ = edit;
    arrows_ = arrows;
    range_ = range;
    onDropped_ = std::move(onDropped);
    decimalSeparator_ = localeDecimalSeparator();
    SetWindowSubclass(edit_, &SpinEditControl::editProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
    // MaxLength limits typing only; text set by the program is not cut.
    SendMessageW(edit_, EM_LIMITTEXT, range_.MaxLength > 0 ? range_.MaxLength : 0, 0);
    // The arrows stay in the middle of a small range and never move: each
    // click is one step of ours, reported through UDN_DELTAPOS. The edit as
    // their buddy gets the focus when they are clicked.
    SendMessageW(arrows_, UDM_SETRANGE32, 0, 2);
    SendMessageW(arrows_, UDM_SETPOS32, 0, 1);
    UDACCEL accel{0, 1};
    SendMessageW(arrows_, UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&accel));
    SendMessageW(arrows_, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit_), 0);
    setValue(value);
}

void SpinEditControl::detach() {
    if (edit_ && IsWindow(edit_)) RemoveWindowSubclass(edit_, &SpinEditControl::editProc, kSubclassId);
    edit_ = arrows_ = nullptr;
}

std::string SpinEditControl::text() const { return narrow(windowText(edit_)); }

void SpinEditControl::setText(const std::string& text) {
    if (text != this->text()) SetWindowTextW(edit_, widen(text).c_str());
}

int32_t SpinEditControl::value() const { return readSpin(range_, text()); }

void SpinEditControl::setValue(int32_t value) { setText(spinText(range_, value)); }

void SpinEditControl::step(int direction) {
    setText(spinStepText(range_, text(), direction));
}

void SpinEditControl::enable(bool on) {
    EnableWindow(edit_, on);
    EnableWindow(arrows_, on);
}

bool SpinEditControl::onNotify(const NMHDR& hdr) {
    if (hdr.hwndFrom != arrows_ || hdr.code != UDN_DELTAPOS) return false;
    const auto& ud = reinterpret_cast<const NMUPDOWN&>(hdr);
    if (ud.iDelta != 0) step(ud.iDelta > 0 ? +1 : -1);
    return true;
}

void SpinEditControl::place(const RECT& outer, int arrowWidth) {
    const int width = outer.right - outer.left, height = outer.bottom - outer.top;
    MoveWindow(edit_, outer.left, outer.top, width - arrowWidth, height, TRUE);
    SendMessageW(edit_, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(0, 0));
    MoveWindow(arrows_, outer.right - arrowWidth, outer.top, arrowWidth, height, TRUE);
}

LRESULT CALLBACK SpinEditControl::editProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR ref) {
    auto* self = reinterpret_cast<SpinEditControl*>(ref);
    switch (msg) {
    case WM_CHAR:
        if (!spinAcceptsChar(static_cast<char32_t>(wp), self->decimalSeparator_)) {
            if (self->onDropped_) self->onDropped_();
            return 0;
        }
        break;
    case WM_KEYDOWN:
        if (wp == VK_UP || wp == VK_DOWN) {
            self->step(wp == VK_UP ? +1 : -1);
            return 0;
        }
        break;
    case WM_KILLFOCUS:
        self->setText(spinTextOnExit(self->range_, self->text()));
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(hwnd, &SpinEditControl::editProc, kSubclassId);
        self->edit_ = self->arrows_ = nullptr;
        break;
    }
    return DefSubclassProc(hwnd, msg, wp, lp);
}

}  // namespace vorlen::win
