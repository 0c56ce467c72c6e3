#include "win32/ui/settings_dialog.h"

#include <commctrl.h>

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "core/dialog_template.h"
#include "win32/platform/app_identity.h"
#include "win32/platform/colors.h"
#include "win32/platform/dpi.h"
#include "win32/platform/message_font.h"
#include "win32/platform/resource_bytes.h"
#include "win32/platform/system_function.h"
#include "win32/platform/text.h"
#include "win32/ui/click_by_key.h"
#include "win32/ui/click_without_focus.h"
#include "win32/ui/dialog_text_fit.h"
#include "res/settings_dialog_ids.h"

namespace vorlen::win {

namespace {

using C = SettingsControl;

constexpr COLORREF kNavy = RGB(0, 0, 0x80);

// The resource ids of each control, in the order of SettingsControl; a spin
// edit names its arrows too.
struct ControlIds {
    C control;
    int id;
    int arrowsId = 0;
};

constexpr ControlIds kControlIds[kSettingsControlCount] = {
    {C::BladeHeading, IDC_BLADE_HEADING},
    {C::EdgeGroup, IDC_EDGE_GROUP},
    {C::EdgeLeft, IDC_EDGE_LEFT},
    {C::EdgeRight, IDC_EDGE_RIGHT},
    {C::EdgeTop, IDC_EDGE_TOP},
    {C::EdgeBottom, IDC_EDGE_BOTTOM},
    {C::BladeWidthLabel, IDC_BLADE_WIDTH_LABEL},
    {C::BladeWidth, IDC_BLADE_WIDTH, IDC_BLADE_WIDTH_ARROWS},
    {C::ColorLabel, IDC_COLOR_LABEL},
    {C::ColorPanel, IDC_COLOR_PANEL},
    {C::Offset, IDC_OFFSET, IDC_OFFSET_ARROWS},
    {C::OffsetUnit, IDC_OFFSET_UNIT},
    {C::HideBlade, IDC_HIDE_BLADE},
    {C::WaitLabel, IDC_WAIT_LABEL},
    {C::WaitTime, IDC_WAIT_TIME, IDC_WAIT_TIME_ARROWS},
    {C::WaitUnit, IDC_WAIT_UNIT},
    {C::BladeSeparator, IDC_BLADE_SEPARATOR},
    {C::RightClickSteps, IDC_RIGHT_CLICK_STEPS},
    {C::StepHotKey, IDC_STEP_HOT_KEY},
    {C::StepHotKeyModifiers, IDC_STEP_HOT_KEY_MODIFIERS},
    {C::StepHotKeyPlus, IDC_STEP_HOT_KEY_PLUS},
    {C::StepHotKeyKey, IDC_STEP_HOT_KEY_KEY},
    {C::StepCellsLabel, IDC_STEP_CELLS_LABEL},
    {C::StepCells, IDC_STEP_CELLS, IDC_STEP_CELLS_ARROWS},
    {C::StepCellsUnit, IDC_STEP_CELLS_UNIT},
    {C::StepPixels, IDC_STEP_PIXELS, IDC_STEP_PIXELS_ARROWS},
    {C::StepPixelsUnit, IDC_STEP_PIXELS_UNIT},
    {C::StepSeparator, IDC_STEP_SEPARATOR},
    {C::AllWipeHotKey, IDC_ALL_WIPE_HOT_KEY},
    {C::AllWipeHotKeyModifiers, IDC_ALL_WIPE_HOT_KEY_MODIFIERS},
    {C::AllWipeHotKeyPlus, IDC_ALL_WIPE_HOT_KEY_PLUS},
    {C::AllWipeHotKeyKey, IDC_ALL_WIPE_HOT_KEY_KEY},
    {C::AllWipeWhenIdle, IDC_ALL_WIPE_WHEN_IDLE},
    {C::AllWipeMinutes, IDC_ALL_WIPE_MINUTES, IDC_ALL_WIPE_MINUTES_ARROWS},
    {C::AllWipeMinutesUnit, IDC_ALL_WIPE_MINUTES_UNIT},
    {C::AllWipeSeparator, IDC_ALL_WIPE_SEPARATOR},
    {C::NoTrayIcon, IDC_NO_TRAY_ICON},
    {C::ButtonSeparator, IDC_BUTTON_SEPARATOR},
    {C::ExitButton, IDC_EXIT_BUTTON},
    {C::HelpButton, IDC_HELP_BUTTON},
    {C::OkButton, IDOK},
    {C::CancelButton, IDC_CANCEL_BUTTON},
};

constexpr bool inControlOrder() {
    for (int i = 0; i < kSettingsControlCount; ++i)
        if (indexOf(kControlIds[i].control) != i) return false;
    return true;
}
static_assert(inControlOrder(), "kControlIds must follow SettingsControl");

const ControlIds& idsOf(C c) { return kControlIds[indexOf(c)]; }

// The English dialog draws its buttons as Windows does, none in bold: the
// default button shows itself by its frame.
constexpr C kBoldControlsJapanese[] = {C::BladeHeading, C::OkButton, C::CancelButton};
constexpr C kBoldControlsEnglish[] = {C::BladeHeading};

int spinSlot(C c) {
    for (int i = 0; i < static_cast<int>(std::size(kSpinEdits)); ++i)
        if (kSpinEdits[i].control == c) return i;
    return -1;
}

bool isList(C c) { return c == C::AllWipeHotKeyModifiers || c == C::StepHotKeyModifiers; }
constexpr C kKeyEdits[] = {C::AllWipeHotKeyKey, C::StepHotKeyKey};
bool isKeyEdit(C c) { return std::find(std::begin(kKeyEdits), std::end(kKeyEdits), c) != std::end(kKeyEdits); }

// The bold controls keep the font this dialog gives them when the dialog
// manager scales the dialog to another DPI: it would give them its own. A
// system without this function scales no dialog.
void keepOwnFontOnDpiChange(HWND control) {
    auto fn = systemFunction<decltype(SetDialogControlDpiChangeBehavior)>(L"user32.dll",
                                                                          "SetDialogControlDpiChangeBehavior");
    if (fn) fn(control, DCDC_DISABLE_FONT_UPDATE, DCDC_DISABLE_FONT_UPDATE);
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

SettingsDialog::SettingsDialog(Services services) : services_(std::move(services)) {}

// Taken down while its own handlers and spin edits are still there.
SettingsDialog::~SettingsDialog() { close(); }

void SettingsDialog::begin(const WiperSettings& settings, Actions actions) {
    // The template holds up-down controls; the tooltip serves the hint.
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_UPDOWN_CLASS | ICC_BAR_CLASSES};
    InitCommonControlsEx(&icc);
    // Its template names the class it is made of (CLASS in the resource).
    registerDialogClass(kSettingsDialogClass);
    settings_ = &settings;
    accepted_.reset();
    excludedPrograms_ = settings.ExcludedPrograms;
    actions_ = std::move(actions);
}

std::optional<WiperSettings> SettingsDialog::run(HWND owner, const WiperSettings& settings, Actions actions) {
    if (isOpen()) {
        bringToFront();
        return std::nullopt;
    }
    begin(settings, std::move(actions));
    const bool ok = runModal(owner, dialogTemplate(owner)) == IDOK;
    settings_ = nullptr;
    std::optional<WiperSettings> accepted = std::exchange(accepted_, std::nullopt);
    if (!ok) return std::nullopt;
    return accepted;
}

HWND SettingsDialog::open(HWND owner, const WiperSettings& settings, Actions actions) {
    if (isOpen()) return hwnd();
    begin(settings, std::move(actions));
    return openModeless(owner, dialogTemplate(owner));
}

std::vector<uint8_t> SettingsDialog::dialogTemplate(HWND owner) const {
    const bool english = texts_.language() == DisplayLanguage::English;
    const std::vector<uint8_t> held = resourceBytes(RT_DIALOG, english ? IDD_SETTINGS_ENGLISH : IDD_SETTINGS);
    if (!english) return held;
    // Its font is named for the DPI the dialog opens at: the owner's.
    const auto font = messageFont(owner ? windowDpi(owner) : systemDpi());
    if (!font) return held;
    return withDialogFont(held, *font).value_or(held);
}

HWND SettingsDialog::control(SettingsControl c) const { return item(idsOf(c).id); }

SpinEdit& SettingsDialog::spin(SettingsControl c) {
    const int i = spinSlot(c);
    if (i < 0) throw std::invalid_argument("not a spin edit");
    return spins_[static_cast<size_t>(i)];
}

const SpinEdit& SettingsDialog::spinEdit(SettingsControl c) const { return const_cast<SettingsDialog*>(this)->spin(c); }

bool SettingsDialog::ticked(SettingsControl box) const {
    return IsDlgButtonChecked(hwnd(), idsOf(box).id) == BST_CHECKED;
}

void SettingsDialog::putTicked(SettingsControl box, bool on) {
    CheckDlgButton(hwnd(), idsOf(box).id, on ? BST_CHECKED : BST_UNCHECKED);
}

bool SettingsDialog::enabled(SettingsControl c) const {
    if (spinSlot(c) >= 0) return spinEdit(c).enabled();
    return IsWindowEnabled(control(c)) != FALSE;
}

void SettingsDialog::setEnabled(SettingsControl c, bool on) {
    if (spinSlot(c) >= 0)
        spin(c).enable(on);
    else
        EnableWindow(control(c), on);
}

int32_t SettingsDialog::spinValue(SettingsControl c) const { return spinEdit(c).value(); }

void SettingsDialog::setSpinValue(SettingsControl c, int32_t value) { spin(c).setValue(value); }

int32_t SettingsDialog::selectedItem(SettingsControl list) const {
    if (!isList(list)) throw std::invalid_argument("not a drop-down list");
    return static_cast<int32_t>(SendMessageW(control(list), CB_GETCURSEL, 0, 0));
}

void SettingsDialog::selectItem(SettingsControl list, int32_t index) {
    if (!isList(list)) throw std::invalid_argument("not a drop-down list");
    const int32_t count = static_cast<int32_t>(SendMessageW(control(list), CB_GETCOUNT, 0, 0));
    SendMessageW(control(list), CB_SETCURSEL, index >= 0 && index < count ? index : -1, 0);
}

std::u16string SettingsDialog::keyText(SettingsControl edit) const {
    if (!isKeyEdit(edit)) throw std::invalid_argument("not a key edit");
    const std::wstring w = windowText(control(edit));
    return std::u16string(w.begin(), w.end());
}

void SettingsDialog::setKeyText(SettingsControl edit, const std::u16string& text) {
    if (!isKeyEdit(edit)) throw std::invalid_argument("not a key edit");
    SetWindowTextW(control(edit), std::wstring(text.begin(), text.end()).c_str());
}

void SettingsDialog::setPanelColor(int32_t color) {
    panelColor_ = color;
    InvalidateRect(control(C::ColorPanel), nullptr, TRUE);
}

void SettingsDialog::warnNoTray() {
    services_.beep(MB_ICONWARNING);
    services_.warn(hwnd(), texts_.wide(TEXT_NO_TRAY_CAPTION), texts_.wide(TEXT_NO_TRAY_WARNING));
}

void SettingsDialog::setUpControls() {
    for (size_t i = 0; i < std::size(kSpinEdits); ++i) {
        const auto& s = kSpinEdits[i];
        spins_[i].attach(control(s.control), item(idsOf(s.control).arrowsId), s.range, s.startValue,
                         [this] { services_.beep(0); });
    }
    for (size_t i = 0; i < std::size(kKeyEdits); ++i)
        keyEdits_[i].attach(control(kKeyEdits[i]), [this] { services_.beep(0); });
    for (C list : {C::AllWipeHotKeyModifiers, C::StepHotKeyModifiers})
        for (TextId item : kModifierItems)
            SendMessageW(control(list), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(texts_.wide(item).c_str()));
    putTicked(C::EdgeLeft, true);
    setKeyText(C::AllWipeHotKeyKey, u"A");
    setKeyText(C::StepHotKeyKey, u"A");
    panelColor_ = kButtonFaceColor;
}

// Of all controls only the blade width shows its hint.
void SettingsDialog::addBladeWidthHint() {
    HWND tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0,
                               0, 0, hwnd(), nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!tip) return;
    const SpinEdit& bladeWidth = spinEdit(C::BladeWidth);
    // The tooltip keeps its own copy of the text.
    const std::wstring hint = texts_.wide(TEXT_BLADE_WIDTH_HINT);
    addHint(hwnd(), tip, bladeWidth.edit(), hint.c_str());
    addHint(hwnd(), tip, bladeWidth.arrows(), hint.c_str());
}

std::span<const SettingsControl> SettingsDialog::boldControls() const {
    if (texts_.language() == DisplayLanguage::English) return kBoldControlsEnglish;
    return kBoldControlsJapanese;
}

void SettingsDialog::setBoldFont(UINT dpi) {
    LOGFONTW lf = boldAtOpen_;
    lf.lfHeight = MulDiv(lf.lfHeight, static_cast<int>(dpi), static_cast<int>(openDpi_));
    FontHandle bold(CreateFontIndirectW(&lf));
    for (C c : boldControls()) SendMessageW(control(c), WM_SETFONT, reinterpret_cast<WPARAM>(bold.get()), TRUE);
    boldFont_ = std::move(bold);
}

void SettingsDialog::centerOnScreen() {
    RECT r;
    GetWindowRect(hwnd(), &r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    SetWindowPos(hwnd(), nullptr, (GetSystemMetrics(SM_CXSCREEN) - w) / 2, (GetSystemMetrics(SM_CYSCREEN) - h) / 2, 0,
                 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool SettingsDialog::onInit() {
    setUpControls();
    for (C c : {C::ExitButton, C::HelpButton, C::ColorPanel}) clickWithoutFocus(control(c));
    // The swatch is a tab stop in the English layout.
    clickByKey(control(C::ColorPanel));
    addBladeWidthHint();

    // The dialog manager has made the template's font for the display's DPI.
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(hwnd(), WM_GETFONT, 0, 0)), sizeof boldAtOpen_, &boldAtOpen_);
    boldAtOpen_.lfWeight = FW_BOLD;
    openDpi_ = windowDpi(hwnd());
    for (C c : boldControls()) keepOwnFontOnDpiChange(control(c));
    setBoldFont(openDpi_);
    // The layout was made for one font; the system may give the dialog's
    // face another (a missing face, a user's substitute), wider in places.
    fitDialogTexts(hwnd());

    centerOnScreen();
    fillSettingsDialog(*this, *settings_);
    // The focus starts on OK, in the English layout too, where OK is not the
    // first tab stop.
    SendMessageW(hwnd(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control(C::OkButton)), TRUE);
    return false;
}

void SettingsDialog::chooseBladeColor() {
    // The chooser starts from its own last choice, not from the panel.
    if (auto chosen = services_.chooseColor(hwnd(), chooserColor_, customColors_)) {
        chooserColor_ = *chosen;
        setPanelColor(static_cast<int32_t>(*chosen));
    }
}

void SettingsDialog::exitProgram() {
    // The program ends; the run ends as if cancelled, so nothing is kept.
    end(IDCANCEL);
    if (actions_.exitProgram) actions_.exitProgram();
}

void SettingsDialog::editExcludedPrograms() {
    if (!actions_.editExcludedPrograms) return;
    std::vector<std::u16string> programs = excludedPrograms_;
    // The dialog may have been taken down meanwhile (the program's end).
    if (actions_.editExcludedPrograms(hwnd(), programs) && isOpen()) excludedPrograms_ = std::move(programs);
}

void SettingsDialog::onOk() {
    // Over the settings as the caller holds them now: what the dialog does not
    // show (the blade's edge) keeps what the program made of it meanwhile.
    WiperSettings accepted = *settings_;
    readSettingsDialog(*this, accepted);
    accepted.ExcludedPrograms = excludedPrograms_;
    accepted_ = std::move(accepted);
    end(IDOK);
}

// IDCANCEL comes from Esc alone, no button carries it: Esc does not end this dialog.
void SettingsDialog::onCancel() {}

void SettingsDialog::onClose() { end(IDCANCEL); }

void SettingsDialog::onCommand(int id, int code) {
    if (code != BN_CLICKED) return;
    switch (id) {
    case IDC_CANCEL_BUTTON: end(IDCANCEL); return;
    case IDC_EXIT_BUTTON: exitProgram(); return;
    case IDC_HELP_BUTTON:
        if (actions_.help) actions_.help();
        return;
    case IDC_COLOR_PANEL: chooseBladeColor(); return;
    case IDC_EXCLUDED_PROGRAMS_BUTTON: editExcludedPrograms(); return;
    }
    for (const ControlIds& c : kControlIds)
        if (c.id == id && isCheckBox(c.control)) checkBoxClicked(*this, c.control, settings_->NoTray);
}

void SettingsDialog::drawPanel(const DRAWITEMSTRUCT& item) {
    RECT r = item.rcItem;
    BrushHandle brush(CreateSolidBrush(resolveColor(panelColor_)));
    FillRect(item.hDC, &r, brush.get());
    DrawEdge(item.hDC, &r, EDGE_RAISED, BF_RECT);
    if (GetFocus() == item.hwndItem) {
        InflateRect(&r, -2 * GetSystemMetrics(SM_CXEDGE), -2 * GetSystemMetrics(SM_CYEDGE));
        DrawFocusRect(item.hDC, &r);
    }
}

INT_PTR SettingsDialog::onMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_NOTIFY:
        for (auto& s : spins_)
            if (s.onNotify(*reinterpret_cast<const NMHDR*>(lp))) {
                SetWindowLongPtrW(hwnd(), DWLP_MSGRESULT, TRUE);  // the arrows keep their place
                return TRUE;
            }
        return FALSE;
    case WM_DRAWITEM:
        if (wp == IDC_COLOR_PANEL) {
            drawPanel(*reinterpret_cast<const DRAWITEMSTRUCT*>(lp));
            return TRUE;
        }
        return FALSE;
    case WM_CTLCOLORSTATIC:
        if (reinterpret_cast<HWND>(lp) == control(C::BladeHeading)) {
            HDC dc = reinterpret_cast<HDC>(wp);
            SetTextColor(dc, kNavy);
            SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
            return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
        }
        return FALSE;
    case WM_DPICHANGED:
        // The dialog manager scales the layout, the frame and the dialog's
        // font; the bold font is ours to scale.
        setBoldFont(HIWORD(wp));
        return FALSE;
    }
    return FALSE;
}

}  // namespace vorlen::win
