#include "set_form_window.h"

#include <commctrl.h>

#include <iterator>
#include <stdexcept>

#include "click_without_focus.h"
#include "colors.h"
#include "set_form_layout.h"
#include "settings_dialog.h"
#include "text.h"
#include "window.h"

namespace vorlen::win {

namespace {

using C = SetFormControl;

constexpr wchar_t kFontFace[] = L"ＭＳ Ｐゴシック";
constexpr int kFontPixels = 12;
constexpr COLORREF kNavy = RGB(0, 0, 0x80);
// Height of the open list of a drop-down, at 96 DPI.
constexpr int kDropDownListHeight = 80;
constexpr wchar_t kBladeWidthHint[] =
    L"あまり幅を狭くするとﾃﾞｨｽﾌﾟﾚｲの設定によってはﾜｲﾊﾟｰが見えなくなることがありますので注意して下さい";

int spinSlot(SetFormControl c) {
    for (int i = 0; i < static_cast<int>(std::size(kSpinEdits)); ++i)
        if (kSpinEdits[i].control == c) return i;
    return -1;
}

bool isList(SetFormControl c) { return c == C::HotKeyFSet || c == C::HotKeyFSet2; }
bool isKeyEdit(SetFormControl c) { return c == C::HotKeyKSet || c == C::HotKeyKSet2; }

bool isLabel(SetFormControl c) {
    switch (c) {
    case C::Label3: case C::Label1: case C::Label2: case C::Label5: case C::WT_Label2: case C::WT_Label:
    case C::HotKeyLabel2: case C::WipeWlabel1: case C::WipeWlabel2: case C::WipeWlabel3: case C::HotKeyLabel:
    case C::AllWipeLabel:
        return true;
    default:
        return false;
    }
}

// Brings a closed drop-down list to the given height through the height of
// its selection field. Systems differ in how the height set maps to the
// window's (and to the height read back), so the result is measured and the
// height set is corrected by what is missing.
void fitClosedHeight(HWND list, int height) {
    LRESULT field = SendMessageW(list, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
    for (int attempt = 0; attempt < 4 && field != CB_ERR; ++attempt) {
        RECT now;
        GetWindowRect(list, &now);
        const int off = height - (now.bottom - now.top);
        if (off == 0 || field + off <= 0) return;
        field += off;
        SendMessageW(list, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
    }
}

// Labels are as wide as their text, never narrower than their place: the
// font that stands in for the dialog's own may be a little wider.
int labelWidth(HWND label, HFONT font, int placed) {
    const std::wstring text = windowText(label);
    HDC dc = GetDC(label);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(label, dc);
    return size.cx > placed ? size.cx : placed;
}

FontHandle makeFont(UINT dpi, int weight) {
    return FontHandle(CreateFontW(-scaleForDpi(kFontPixels, dpi), 0, 0, 0, weight, FALSE, FALSE, FALSE,
                                  SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                  DEFAULT_PITCH | FF_DONTCARE, kFontFace));
}

UINT windowDpi(HWND hwnd) {
    UINT dpi = GetDpiForWindow(hwnd);
    return dpi ? dpi : 96;
}

// Our own layout and fonts follow the monitor's DPI; the system must not
// rescale the dialog on top of that where it would.
void keepSystemFromRescaling(HWND dlg) {
    using Fn = BOOL(WINAPI*)(HWND, DIALOG_DPI_CHANGE_BEHAVIORS, DIALOG_DPI_CHANGE_BEHAVIORS);
    auto fn = reinterpret_cast<Fn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetDialogDpiChangeBehavior")));
    if (fn) fn(dlg, DDC_DISABLE_ALL, DDC_DISABLE_ALL);
}

void addHint(HWND dlg, HWND tip, HWND tool, const wchar_t* text) {
    TTTOOLINFOW ti{};
    ti.cbSize = TTTOOLINFOW_V2_SIZE;
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ti.hwnd = dlg;
    ti.uId = reinterpret_cast<UINT_PTR>(tool);
    ti.lpszText = const_cast<wchar_t*>(text);
    SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
}

}  // namespace

const wchar_t kNoTrayWarningCaption[] = L"警告";
// Five lines, each break a single carriage return.
const wchar_t kNoTrayWarningText[] =
    L"この設定をすると、以後タスクトレイのアイコンクリックで\r"
    L"設定画面を開き、各種設定やVorlenの終了をすることが\r"
    L"できなくなります。　設定後、再度この設定を解除したい場合は、\r"
    L"[CONTROL]キーを押しながらワイパーをマウスで右クリックして\r"
    L"設定画面を出し、チェックをはずして下さい。";

SetForm::SetForm(SetFormServices services) : services_(std::move(services)) {}

SetForm::~SetForm() { close(); }

void SetForm::begin(WiperSettings& settings, SetFormActions actions) {
    // The template holds up-down controls; the tooltip serves the hint.
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_UPDOWN_CLASS | ICC_BAR_CLASSES};
    InitCommonControlsEx(&icc);
    settings_ = &settings;
    actions_ = std::move(actions);
    result_ = 0;
}

bool SetForm::run(HWND owner, WiperSettings& settings, SetFormActions actions) {
    if (isOpen()) {
        bringToFront();
        return false;
    }
    begin(settings, std::move(actions));
    modal_ = true;
    INT_PTR r = DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_SETFORM), owner,
                                &SetForm::dialogProc, reinterpret_cast<LPARAM>(this));
    modal_ = false;
    settings_ = nullptr;
    if (result_ == 0) result_ = 2;  // the dialog went with its owner
    return r == 1;
}

HWND SetForm::open(HWND owner, WiperSettings& settings, SetFormActions actions) {
    if (isOpen()) return hwnd_;
    begin(settings, std::move(actions));
    modal_ = false;
    HWND h = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_SETFORM), owner,
                                &SetForm::dialogProc, reinterpret_cast<LPARAM>(this));
    if (h) ShowWindow(h, SW_SHOW);
    return h;
}

void SetForm::close() {
    if (hwnd_ && !modal_) DestroyWindow(hwnd_);
}

void SetForm::bringToFront() {
    if (hwnd_) SetForegroundWindow(hwnd_);
}

HWND SetForm::control(SetFormControl c) const { return GetDlgItem(hwnd_, placeOf(c).id); }

SpinEditControl& SetForm::spin(SetFormControl c) {
    int i = spinSlot(c);
    if (i < 0) throw std::invalid_argument("not a spin edit");
    return spins_[static_cast<size_t>(i)];
}

const SpinEditControl& SetForm::spinEdit(SetFormControl c) const { return const_cast<SetForm*>(this)->spin(c); }

bool SetForm::ticked(SetFormControl box) const { return IsDlgButtonChecked(hwnd_, placeOf(box).id) == BST_CHECKED; }

void SetForm::putTicked(SetFormControl box, bool on) {
    CheckDlgButton(hwnd_, placeOf(box).id, on ? BST_CHECKED : BST_UNCHECKED);
}

bool SetForm::enabled(SetFormControl c) const {
    if (spinSlot(c) >= 0) return spinEdit(c).enabled();
    return IsWindowEnabled(control(c)) != FALSE;
}

void SetForm::setEnabled(SetFormControl c, bool on) {
    if (spinSlot(c) >= 0)
        spin(c).enable(on);
    else
        EnableWindow(control(c), on);
}

int32_t SetForm::spinValue(SetFormControl c) const { return spinEdit(c).value(); }

void SetForm::setSpinValue(SetFormControl c, int32_t value) { spin(c).setValue(value); }

int32_t SetForm::itemIndex(SetFormControl list) const {
    if (!isList(list)) throw std::invalid_argument("not a drop-down list");
    return static_cast<int32_t>(SendMessageW(control(list), CB_GETCURSEL, 0, 0));
}

void SetForm::setItemIndex(SetFormControl list, int32_t index) {
    if (!isList(list)) throw std::invalid_argument("not a drop-down list");
    const int32_t count = static_cast<int32_t>(SendMessageW(control(list), CB_GETCOUNT, 0, 0));
    SendMessageW(control(list), CB_SETCURSEL, index >= 0 && index < count ? index : -1, 0);
}

std::u16string SetForm::keyText(SetFormControl edit) const {
    if (!isKeyEdit(edit)) throw std::invalid_argument("not a key edit");
    const std::wstring w = windowText(control(edit));
    return std::u16string(w.begin(), w.end());
}

void SetForm::setKeyText(SetFormControl edit, const std::u16string& text) {
    if (!isKeyEdit(edit)) throw std::invalid_argument("not a key edit");
    SetWindowTextW(control(edit), std::wstring(text.begin(), text.end()).c_str());
}

void SetForm::setPanelColor(int32_t color) {
    panelColor_ = color;
    InvalidateRect(control(C::ColorSet), nullptr, TRUE);
}

void SetForm::warnNoTray() {
    services_.beep(MB_ICONWARNING);
    services_.warn(hwnd_, kNoTrayWarningCaption, kNoTrayWarningText);
}

void SetForm::setDesignState() {
    for (size_t i = 0; i < std::size(kSpinEdits); ++i) {
        const auto& s = kSpinEdits[i];
        spins_[i].attach(control(s.control), GetDlgItem(hwnd_, placeOf(s.control).arrowsId), s.range,
                         s.designValue, [this] { services_.beep(0); });
    }
    for (C list : {C::HotKeyFSet, C::HotKeyFSet2})
        for (const char16_t* item : kModifierItems)
            SendMessageW(control(list), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    putTicked(C::PosLeft, true);
    setKeyText(C::HotKeyKSet, u"A");
    setKeyText(C::HotKeyKSet2, u"A");
    panelColor_ = kButtonFaceColor;
}

void SetForm::init(HWND hwnd) {
    hwnd_ = hwnd;
    setDesignState();
    for (C c : {C::SpeedButton1, C::SpeedButton2, C::ColorSet}) clickWithoutFocus(control(c));

    // Of all controls only the blade width shows its hint.
    HWND tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0,
                               0, 0, 0, hwnd_, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (tip) {
        const auto& bw = spinEdit(C::BladeWidth);
        addHint(hwnd_, tip, bw.edit(), kBladeWidthHint);
        addHint(hwnd_, tip, bw.arrows(), kBladeWidthHint);
    }

    keepSystemFromRescaling(hwnd_);
    applyDpi(windowDpi(hwnd_));
    centerOnScreen();
    fillSetForm(*this, *settings_);
}

void SetForm::applyDpi(UINT dpi) {
    FontHandle font = makeFont(dpi, FW_NORMAL);
    FontHandle bold = makeFont(dpi, FW_BOLD);
    for (const ControlPlace& p : kSetFormPlaces) {
        const bool isBold = p.control == C::Label3 || p.control == C::OKbtn || p.control == C::CanBtn;
        HWND h = control(p.control);
        const HFONT f = isBold ? bold.get() : font.get();
        SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(f), FALSE);
        if (p.arrowsId) SendMessageW(GetDlgItem(hwnd_, p.arrowsId), WM_SETFONT, reinterpret_cast<WPARAM>(f), FALSE);

        RECT r = placeAtDpi(p, dpi);
        if (p.arrowsId) {
            spin(p.control).place(r, scaleForDpi(kSpinArrowWidth, dpi));
        } else if (isList(p.control)) {
            // The window's height covers the open list; the closed box is
            // brought to its height through the height of its selection field.
            const int closed = r.bottom - r.top;
            MoveWindow(h, r.left, r.top, r.right - r.left, closed + scaleForDpi(kDropDownListHeight, dpi), TRUE);
            fitClosedHeight(h, closed);
        } else {
            int width = r.right - r.left;
            if (isLabel(p.control)) width = labelWidth(h, f, width);
            MoveWindow(h, r.left, r.top, width, r.bottom - r.top, TRUE);
        }
    }
    font_ = std::move(font);
    boldFont_ = std::move(bold);

    RECT frame{0, 0, scaleForDpi(kSetFormClientWidth, dpi), scaleForDpi(kSetFormClientHeight, dpi)};
    AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_STYLE)), FALSE,
                             static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_EXSTYLE)), dpi);
    SetWindowPos(hwnd_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(hwnd_, nullptr, TRUE);
}

void SetForm::centerOnScreen() {
    RECT r;
    GetWindowRect(hwnd_, &r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    SetWindowPos(hwnd_, nullptr, (GetSystemMetrics(SM_CXSCREEN) - w) / 2, (GetSystemMetrics(SM_CYSCREEN) - h) / 2, 0,
                 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void SetForm::end(int result) {
    result_ = result;
    if (modal_)
        EndDialog(hwnd_, result);
    else
        ShowWindow(hwnd_, SW_HIDE);
}

void SetForm::ColorSetClick() {
    // The chooser starts from its own last choice, not from the panel.
    if (auto chosen = services_.chooseColor(hwnd_, chooserColor_, customColors_)) {
        chooserColor_ = *chosen;
        setPanelColor(static_cast<int32_t>(*chosen));
    }
}

void SetForm::SpeedButton1Click() {
    // The program ends; the run ends as if cancelled, so nothing is kept.
    end(2);
    if (actions_.exitProgram) actions_.exitProgram();
}

void SetForm::SpeedButton2Click() {
    if (actions_.help) actions_.help();
}

void SetForm::onCommand(int id, int code) {
    if (id == IDOK) {
        readSetForm(*this, *settings_);
        end(1);
        return;
    }
    if (code != BN_CLICKED) return;
    switch (id) {
    case IDC_CanBtn: end(2); return;
    case IDC_SpeedButton1: SpeedButton1Click(); return;
    case IDC_SpeedButton2: SpeedButton2Click(); return;
    case IDC_ColorSet: ColorSetClick(); return;
    }
    for (const ControlPlace& p : kSetFormPlaces)
        if (p.id == id && isCheckBox(p.control)) checkBoxClicked(*this, p.control, settings_->NoTray);
}

void SetForm::drawPanel(const DRAWITEMSTRUCT& item) {
    RECT r = item.rcItem;
    BrushHandle brush(CreateSolidBrush(resolveColor(panelColor_)));
    FillRect(item.hDC, &r, brush.get());
    DrawEdge(item.hDC, &r, EDGE_RAISED, BF_RECT);
}

INT_PTR SetForm::onMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_COMMAND:
        // IDCANCEL comes from Esc: no button is bound to it, so it does nothing.
        if (LOWORD(wp) != IDCANCEL) onCommand(LOWORD(wp), HIWORD(wp));
        return TRUE;
    case WM_CLOSE:
        end(2);
        return TRUE;
    case WM_NOTIFY:
        for (auto& s : spins_)
            if (s.onNotify(*reinterpret_cast<const NMHDR*>(lp))) {
                SetWindowLongPtrW(hwnd_, DWLP_MSGRESULT, TRUE);  // the arrows keep their place
                return TRUE;
            }
        return FALSE;
    case WM_DRAWITEM:
        if (wp == IDC_ColorSet) {
            drawPanel(*reinterpret_cast<const DRAWITEMSTRUCT*>(lp));
            return TRUE;
        }
        return FALSE;
    case WM_CTLCOLORSTATIC:
        if (reinterpret_cast<HWND>(lp) == control(C::Label3)) {
            HDC dc = reinterpret_cast<HDC>(wp);
            SetTextColor(dc, kNavy);
            SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
            return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
        }
        return FALSE;
    case WM_DPICHANGED: {
        const RECT* suggested = reinterpret_cast<const RECT*>(lp);
        applyDpi(HIWORD(wp));
        SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return TRUE;
    }
    }
    return FALSE;
}

INT_PTR CALLBACK SetForm::dialogProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    auto* self = reinterpret_cast<SetForm*>(GetWindowLongPtrW(hwnd, DWLP_USER));
    try {
        if (msg == WM_INITDIALOG) {
            self = reinterpret_cast<SetForm*>(lp);
            SetWindowLongPtrW(hwnd, DWLP_USER, lp);
            self->init(hwnd);
            return TRUE;  // the focus goes to the first control in the tab order
        }
        if (!self) return FALSE;
        if (msg == WM_NCDESTROY) {
            SetWindowLongPtrW(hwnd, DWLP_USER, 0);
            self->hwnd_ = nullptr;
            if (self->result_ == 0) self->result_ = 2;
            return FALSE;
        }
        return self->onMessage(msg, wp, lp);
    } catch (const std::exception& e) {
        reportUnhandledError(e.what());
    }
    return FALSE;
}

}  // namespace vorlen::win
