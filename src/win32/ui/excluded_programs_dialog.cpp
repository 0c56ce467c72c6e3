#include "win32/ui/excluded_programs_dialog.h"

#include <utility>

#include "core/dialog_template.h"
#include "win32/platform/dpi.h"
#include "win32/platform/message_font.h"
#include "win32/platform/program_names.h"
#include "win32/platform/resource_bytes.h"
#include "win32/platform/text.h"
#include "win32/ui/dialog_text_fit.h"
#include "res/excluded_programs_dialog_ids.h"

namespace vorlen::win {

namespace {

std::wstring wide(std::u16string_view s) { return std::wstring(s.begin(), s.end()); }
std::u16string narrow16(std::wstring_view s) { return std::u16string(s.begin(), s.end()); }

// A program offered in the drop-down: its name and the title of its window.
std::wstring offeredText(const OpenProgram& p) { return wide(p.name) + L"  \u2014  " + wide(p.title); }

}  // namespace

ExcludedProgramsDialog::ExcludedProgramsDialog(OpenPrograms openPrograms) : openPrograms_(std::move(openPrograms)) {}

ExcludedProgramsDialog::~ExcludedProgramsDialog() { close(); }

void ExcludedProgramsDialog::begin(std::vector<std::u16string>& programs) {
    programs_ = &programs;
    edited_ = programs;
    offered_ = openPrograms_ ? openPrograms_() : std::vector<OpenProgram>{};
}

bool ExcludedProgramsDialog::run(HWND owner, std::vector<std::u16string>& programs) {
    if (isOpen()) {
        bringToFront();
        return false;
    }
    begin(programs);
    const bool accepted = runModal(owner, dialogTemplate(owner)) == IDOK;
    programs_ = nullptr;
    return accepted;
}

HWND ExcludedProgramsDialog::open(HWND owner, std::vector<std::u16string>& programs) {
    if (isOpen()) return hwnd();
    begin(programs);
    return openModeless(owner, dialogTemplate(owner));
}

std::vector<uint8_t> ExcludedProgramsDialog::dialogTemplate(HWND owner) const {
    const bool english = texts_.language() == DisplayLanguage::English;
    const std::vector<uint8_t> held = resourceBytes(RT_DIALOG,
                                                    english ? IDD_EXCLUDED_PROGRAMS_ENGLISH : IDD_EXCLUDED_PROGRAMS);
    if (!english) return held;
    const auto font = messageFont(owner ? windowDpi(owner) : systemDpi());
    if (!font) return held;
    return withDialogFont(held, *font).value_or(held);
}

bool ExcludedProgramsDialog::onInit() {
    HWND names = item(IDC_EXCLUDED_NAME);
    for (const OpenProgram& p : offered_)
        SendMessageW(names, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(offeredText(p).c_str()));
    // The longest name the list keeps.
    SendMessageW(names, CB_LIMITTEXT, MAX_PATH, 0);
    showList(edited_.empty() ? -1 : 0);
    fitDialogTexts(hwnd());
    // Over its owner's middle: the settings dialog or the blade's screen.
    RECT own{}, me{};
    HWND owner = GetWindow(hwnd(), GW_OWNER);
    if (!owner || !IsWindowVisible(owner) || !GetWindowRect(owner, &own) || own.right - own.left < 100)
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &own, 0);
    GetWindowRect(hwnd(), &me);
    SetWindowPos(hwnd(), nullptr, (own.left + own.right - (me.right - me.left)) / 2,
                 (own.top + own.bottom - (me.bottom - me.top)) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return true;  // the focus goes to the first control
}

void ExcludedProgramsDialog::showList(int selected) {
    HWND list = item(IDC_EXCLUDED_LIST);
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (const std::u16string& n : edited_)
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(n).c_str()));
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
    if (selected >= static_cast<int>(edited_.size())) selected = static_cast<int>(edited_.size()) - 1;
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
    updateButtons();
}

std::wstring ExcludedProgramsDialog::typedName() const {
    const std::wstring text = windowText(item(IDC_EXCLUDED_NAME));
    // A program picked from the drop-down stands there with its window's title.
    for (const OpenProgram& p : offered_)
        if (text == offeredText(p)) return wide(p.name);
    return text;
}

void ExcludedProgramsDialog::add() {
    const std::wstring typed = typedName();
    if (!addProgram(edited_, narrow16(typed), sameProgramName)) {
        MessageBeep(MB_OK);
        return;
    }
    SetWindowTextW(item(IDC_EXCLUDED_NAME), L"");
    showList(static_cast<int>(edited_.size()) - 1);
}

void ExcludedProgramsDialog::removeSelected() {
    const LRESULT at = SendMessageW(item(IDC_EXCLUDED_LIST), LB_GETCURSEL, 0, 0);
    if (at < 0 || static_cast<size_t>(at) >= edited_.size()) return;
    edited_.erase(edited_.begin() + at);
    showList(static_cast<int>(at));
}

void ExcludedProgramsDialog::updateButtons() {
    const LRESULT at = SendMessageW(item(IDC_EXCLUDED_LIST), LB_GETCURSEL, 0, 0);
    HWND remove = item(IDC_EXCLUDED_REMOVE);
    const bool canRemove = at >= 0;
    // A disabled button with the focus would leave the keyboard nowhere.
    if (!canRemove && GetFocus() == remove) SetFocus(item(IDC_EXCLUDED_LIST));
    EnableWindow(remove, canRemove);
}

void ExcludedProgramsDialog::onCommand(int id, int code) {
    switch (id) {
    case IDC_EXCLUDED_ADD:
        if (code == BN_CLICKED) add();
        return;
    case IDC_EXCLUDED_REMOVE:
        if (code == BN_CLICKED) removeSelected();
        return;
    case IDC_EXCLUDED_LIST:
        if (code == LBN_SELCHANGE) updateButtons();
        return;
    }
}

void ExcludedProgramsDialog::onOk() {
    // Enter in the name's field adds the name typed there; elsewhere it is OK.
    HWND names = item(IDC_EXCLUDED_NAME);
    HWND focus = GetFocus();
    if (focus && (focus == names || IsChild(names, focus)) && !windowText(names).empty()) {
        add();
        return;
    }
    *programs_ = edited_;
    end(IDOK);
}

}  // namespace vorlen::win
