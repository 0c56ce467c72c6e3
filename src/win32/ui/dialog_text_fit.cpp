#include "win32/ui/dialog_text_fit.h"

#include <string>
#include <vector>

#include "core/text_fit.h"
#include "win32/platform/dpi.h"
#include "win32/platform/gdi_scopes.h"
#include "win32/platform/rect_conversions.h"
#include "win32/platform/text.h"

namespace vorlen::win {

namespace {

struct Measured {
    HWND hwnd;
    RECT window;  // in the dialog's client area, as the window stands
    FitControl fit;
};

RECT rectInParent(HWND h, HWND parent) {
    RECT r;
    GetWindowRect(h, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The text's width in the control's own font, and the width of a '0' in it:
// a check box leaves half of that between its box and its text.
struct TextExtent {
    int width = 0;
    int zero = 0;
};

TextExtent measureText(HWND control, UINT format) {
    // A space at the end draws nothing.
    std::wstring text = windowText(control);
    text.erase(text.find_last_not_of(L' ') + 1);
    WindowDCScope dc(control);
    SelectScope font(dc.dc(), reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
    TextExtent e;
    INT zero = 0;
    if (GetCharWidth32W(dc.dc(), L'0', L'0', &zero)) e.zero = zero;
    if (text.empty()) return e;
    RECT r{0, 0, 0, 0};
    DrawTextW(dc.dc(), text.c_str(), static_cast<int>(text.size()), &r, format | DT_CALCRECT | DT_SINGLELINE);
    e.width = r.right - r.left;
    return e;
}

bool isClass(HWND h, const wchar_t* name) {
    wchar_t cls[32] = {};
    GetClassNameW(h, cls, 32);
    return lstrcmpiW(cls, name) == 0;
}

// What the control is to the layout, and the width its text needs with what
// it draws beside the text, in the dialog's pixels at dpi.
FitControl classify(HWND h, const RECT& r, UINT dpi) {
    const LONG style = GetWindowLongW(h, GWL_STYLE);
    FitControl f{FitKind::Plain, toRect(r), 0};
    const int edge = systemMetricAt(SM_CXEDGE, dpi);
    if (isClass(h, L"Static")) {
        switch (style & SS_TYPEMASK) {
        case SS_LEFT:
        case SS_CENTER:
        case SS_RIGHT:
        case SS_SIMPLE:
        case SS_LEFTNOWORDWRAP:
            f.kind = FitKind::Text;
            f.needed = measureText(h, (style & SS_NOPREFIX) ? DT_NOPREFIX : 0).width;
            break;
        case SS_ETCHEDHORZ: f.kind = FitKind::Stretch; break;
        }
    } else if (isClass(h, L"Button")) {
        const TextExtent text = measureText(h, 0);
        switch (style & BS_TYPEMASK) {
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE:
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            // The box, half a character, then the text inside its focus rectangle.
            f.kind = FitKind::Text;
            f.needed = systemMetricAt(SM_CXMENUCHECK, dpi) + text.zero / 2 + edge + text.width;
            break;
        case BS_PUSHBUTTON:
        case BS_DEFPUSHBUTTON:
            // The text stays off the raised frame.
            f.kind = FitKind::Text;
            f.needed = text.width + 2 * edge;
            break;
        case BS_GROUPBOX:
            // The frame's corner and a character's room on either side of the caption.
            f.kind = FitKind::Group;
            f.needed = text.width + 2 * (text.zero + edge);
            break;
        }
    }
    return f;
}

// A drop-down list's window holds its list's height too; the layout sees it closed.
void closedHeight(HWND combo, FitControl& f) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    if (GetComboBoxInfo(combo, &info))
        f.rect.bottom = f.rect.top + (info.rcItem.bottom - info.rcItem.top) + 2 * info.rcItem.top;
}

}  // namespace

void fitDialogTexts(HWND dialog) {
    const UINT dpi = windowDpi(dialog);
    std::vector<Measured> children;
    for (HWND h = GetWindow(dialog, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
        const RECT r = rectInParent(h, dialog);
        Measured m{h, r, classify(h, r, dpi)};
        if (isClass(h, L"ComboBox")) closedHeight(h, m.fit);
        children.push_back(m);
    }
    std::vector<FitControl> controls;
    for (const Measured& m : children) controls.push_back(m.fit);
    RECT client;
    GetClientRect(dialog, &client);
    const FittedLayout fitted = fitTexts(controls, client.right);

    for (size_t i = 0; i < children.size(); ++i) {
        const Rect& was = controls[i].rect;
        const Rect& now = fitted.rects[i];
        if (now == was) continue;
        const RECT& w = children[i].window;
        SetWindowPos(children[i].hwnd, nullptr, w.left + (now.left - was.left), w.top,
                     static_cast<int>((w.right - w.left) + (now.width() - was.width())), w.bottom - w.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (fitted.clientWidth != client.right) {
        RECT frame;
        GetWindowRect(dialog, &frame);
        SetWindowPos(dialog, nullptr, 0, 0, (frame.right - frame.left) + (fitted.clientWidth - client.right),
                     frame.bottom - frame.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

}  // namespace vorlen::win
