// The settings dialog's texts fit their controls at every display scale, in
// the font the prefix maps the dialog's face to and in others. The display's
// DPI and the font substitutes are read when a program starts, so each case
// runs the check in a new process of this test program, started with the
// case's values in the prefix's registry (given back afterwards).
#include "win32/ui/dialog_text_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "win32/platform/dpi.h"
#include "win32/platform/gdi_scopes.h"
#include "win32/platform/text.h"
#include "win32/ui/settings_dialog.h"
#include "win32_seams.h"

namespace vorlen::win {
namespace {

using C = SettingsControl;
using DialogSeam = TestSeam<SettingsDialog>;

constexpr wchar_t kDialogFace[] = L"ＭＳ Ｐゴシック";
constexpr wchar_t kCaseDpi[] = L"VORLEN_FIT_DPI";
constexpr int kRounding = 1;

// A registry value set for the life of the object; the one before goes back.
class RegistryValue {
public:
    RegistryValue(HKEY root, const wchar_t* key, const wchar_t* name, std::optional<std::wstring> sz,
                  std::optional<DWORD> dword = std::nullopt)
        : name_(name) {
        RegCreateKeyExW(root, key, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key_, nullptr);
        DWORD size = 0;
        if (RegQueryValueExW(key_, name, nullptr, &type_, nullptr, &size) == ERROR_SUCCESS) {
            before_.resize(size);
            RegQueryValueExW(key_, name, nullptr, &type_, before_.data(), &size);
            had_ = true;
        }
        if (dword)
            RegSetValueExW(key_, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&*dword), sizeof *dword);
        else if (sz)
            RegSetValueExW(key_, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(sz->c_str()),
                           static_cast<DWORD>((sz->size() + 1) * sizeof(wchar_t)));
        else
            RegDeleteValueW(key_, name);
    }
    ~RegistryValue() {
        if (had_)
            RegSetValueExW(key_, name_.c_str(), 0, type_, before_.data(), static_cast<DWORD>(before_.size()));
        else
            RegDeleteValueW(key_, name_.c_str());
        RegCloseKey(key_);
    }
    RegistryValue(const RegistryValue&) = delete;
    RegistryValue& operator=(const RegistryValue&) = delete;

private:
    HKEY key_ = nullptr;
    std::wstring name_;
    bool had_ = false;
    DWORD type_ = 0;
    std::vector<BYTE> before_;
};

// Runs this program with the filter and gives its exit code.
DWORD runChild(const std::wstring& filter) {
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring cmd = L"\"" + std::wstring(exe) + L"\" --gtest_filter=" + filter;
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(exe, cmd.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) return 1000;
    DWORD code = 1001;
    if (WaitForSingleObject(pi.hProcess, 120000) == WAIT_OBJECT_0)
        GetExitCodeProcess(pi.hProcess, &code);
    else
        TerminateProcess(pi.hProcess, 1002);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return code;
}

TEST(SettingsDialogTextFit, EveryTextFitsAtEveryScaleInEveryFont) {
    struct Font {
        const char* name;
        std::optional<std::wstring> substitute;  // nothing: the face is not mapped
    } fonts[] = {{"mapped to IPA P Gothic", L"IPAPGothic"},
                 {"mapped to the wider IPA Gothic", L"IPAGothic"},
                 {"not mapped", std::nullopt}};
    for (DWORD dpi : {96u, 120u, 144u, 192u})
        for (const Font& font : fonts) {
            SCOPED_TRACE(std::to_string(dpi) + " DPI, the dialog's face " + font.name);
            DWORD code = 0;
            {
                RegistryValue logPixels(HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"LogPixels", std::nullopt, dpi);
                RegistryValue face(HKEY_LOCAL_MACHINE,
                                   L"Software\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes", kDialogFace,
                                   font.substitute);
                SetEnvironmentVariableW(kCaseDpi, std::to_wstring(dpi).c_str());
                code = runChild(L"SettingsDialogTextFitCase.*");
                SetEnvironmentVariableW(kCaseDpi, nullptr);
            }
            EXPECT_EQ(code, 0u) << "see the output of the case above";
        }
}

RECT rectInParent(HWND h) {
    RECT r;
    GetWindowRect(h, &r);
    MapWindowPoints(nullptr, GetParent(h), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

struct Extent {
    int text = 0, zero = 0;
};

// As the control draws its text: an access key's ampersand takes no room,
// unless the label shows ampersands.
Extent extentOf(HWND control) {
    std::wstring text = windowText(control);
    text.erase(text.find_last_not_of(L' ') + 1);  // a space at the end draws nothing
    wchar_t cls[32] = {};
    GetClassNameW(control, cls, 32);
    const bool noPrefix = lstrcmpiW(cls, L"Static") == 0 && (GetWindowLongW(control, GWL_STYLE) & SS_NOPREFIX);
    WindowDCScope dc(control);
    SelectScope font(dc.dc(), reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
    RECT r{};
    if (!text.empty())
        DrawTextW(dc.dc(), text.c_str(), static_cast<int>(text.size()), &r,
                  DT_CALCRECT | DT_SINGLELINE | (noPrefix ? DT_NOPREFIX : 0));
    INT zero = 0;
    GetCharWidth32W(dc.dc(), L'0', L'0', &zero);
    return {static_cast<int>(r.right - r.left), zero};
}

// The width a control needs to show its whole text as the system draws it:
// a check box its box (twelve pixels at 96 DPI and one more, as Wine draws
// it, or the system's check mark where that is wider), half a '0' and a pixel
// before the text; a button its frame and focus rectangle; a group box its
// frame's corners. A button's text stays off its frame. Nothing for a control
// without a text to fit.
std::optional<int> neededWidth(HWND h, UINT dpi) {
    wchar_t cls[32] = {};
    GetClassNameW(h, cls, 32);
    const LONG style = GetWindowLongW(h, GWL_STYLE);
    const Extent e = extentOf(h);
    if (lstrcmpiW(cls, L"Static") == 0)
        return (style & SS_TYPEMASK) == SS_LEFTNOWORDWRAP ? std::optional<int>(e.text) : std::nullopt;
    if (lstrcmpiW(cls, L"Button") != 0) return std::nullopt;
    switch (style & BS_TYPEMASK) {
    case BS_AUTOCHECKBOX: {
        const int box = std::max(systemMetricAt(SM_CXMENUCHECK, dpi), static_cast<int>(12 * dpi / 96 + 1));
        return box + e.zero / 2 + 1 + e.text;
    }
    case BS_GROUPBOX: return e.text + 16;
    default: return e.text + 4;
    }
}

// A text with an access key is measured as it is drawn, without its
// ampersand: a control just wide enough for what shows keeps its width, one
// a pixel narrower grows to it. A label that shows ampersands needs their room.
TEST(DialogTextFit, AnAccessKeysAmpersandTakesNoRoom) {
    HWND parent = CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 400, 200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(parent, nullptr);
    struct Case {
        const wchar_t* cls;
        const wchar_t* text;
        LONG style;
        int beside;  // what the control draws beside its text
        int short_;  // pixels fewer than it needs
    } cases[] = {
        {L"Static", L"&Width:", SS_LEFTNOWORDWRAP, 0, 0},
        {L"Static", L"&Width:", SS_LEFTNOWORDWRAP, 0, 1},
        {L"Static", L"Ctrl & Shift", SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0, 0},
        {L"Button", L"E&xit Vorlen", BS_PUSHBUTTON, 2 * GetSystemMetrics(SM_CXEDGE), 0},
        {L"Button", L"E&xit Vorlen", BS_PUSHBUTTON, 2 * GetSystemMetrics(SM_CXEDGE), 1},
    };
    HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    std::vector<std::pair<HWND, int>> controls;  // each with the width it should have afterwards
    int top = 0;
    for (const Case& c : cases) {
        HWND h = CreateWindowExW(0, c.cls, c.text, WS_CHILD | WS_VISIBLE | c.style, 10, top, 10, 20, parent, nullptr,
                                 nullptr, nullptr);
        SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        const int needed = extentOf(h).text + c.beside;
        SetWindowPos(h, nullptr, 0, 0, needed - c.short_, 20, SWP_NOMOVE | SWP_NOZORDER);
        controls.emplace_back(h, needed);
        top += 30;
    }
    fitDialogTexts(parent);
    for (size_t i = 0; i < controls.size(); ++i) {
        const RECT r = rectInParent(controls[i].first);
        EXPECT_EQ(r.right - r.left, controls[i].second)
            << narrow(cases[i].text) << ", made " << cases[i].short_ << " pixels short of what it shows";
    }
    DestroyWindow(parent);
}

// One case, run by the test above in a process of its own.
TEST(SettingsDialogTextFitCase, TextsFitNothingOverlapsAndAllStaysInside) {
    wchar_t value[16] = {};
    if (!GetEnvironmentVariableW(kCaseDpi, value, 16)) GTEST_SKIP() << "run by SettingsDialogTextFit";
    const UINT dpi = static_cast<UINT>(_wtoi(value));
    ASSERT_EQ(systemDpi(), dpi) << "the display's DPI did not reach this process";
    for (DisplayLanguage language : {DisplayLanguage::Japanese, DisplayLanguage::English}) {
        SCOPED_TRACE(language == DisplayLanguage::English ? "English" : "Japanese");
        SettingsDialog::Services services{[](UINT) {}, [](HWND, const std::wstring&, const std::wstring&) {},
                                          [](HWND, COLORREF, COLORREF*) { return std::optional<COLORREF>(); }};
        SettingsDialog dialog(services);
        dialog.setLanguage(language);
        WiperSettings settings;
        HWND dlg = DialogSeam::open(dialog, nullptr, settings, {});
        ASSERT_NE(dlg, nullptr);
        LOGFONTW lf{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(dlg, WM_GETFONT, 0, 0)), sizeof lf, &lf);
        HDC dc = GetDC(dlg);
        SelectScope font(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(dlg, WM_GETFONT, 0, 0)));
        wchar_t face[LF_FACESIZE] = {};
        GetTextFaceW(dc, LF_FACESIZE, face);
        ReleaseDC(dlg, dc);
        std::cout << "  " << dpi << " DPI, " << (language == DisplayLanguage::English ? "English" : "Japanese")
                  << ": the dialog's font is " << narrow(face) << ", " << -lf.lfHeight << " pixels\n";

        RECT client;
        GetClientRect(dlg, &client);
        const RECT group = rectInParent(DialogSeam::control(dialog, C::EdgeGroup));
        std::vector<std::pair<HWND, RECT>> places;
        for (HWND h = GetWindow(dlg, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
            RECT r = rectInParent(h);
            const std::string name = narrow(windowText(h)) + " (" + std::to_string(GetDlgCtrlID(h)) + ")";
            wchar_t cls[32] = {};
            GetClassNameW(h, cls, 32);
            if (lstrcmpiW(cls, L"ComboBox") == 0) {
                COMBOBOXINFO info{};
                info.cbSize = sizeof info;
                GetComboBoxInfo(h, &info);
                r.bottom = r.top + (info.rcItem.bottom - info.rcItem.top) + 2 * info.rcItem.top;  // closed
            }
            EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.right && r.bottom <= client.bottom)
                << name << " at " << r.left << "," << r.top << "," << r.right << "," << r.bottom << " leaves the "
                << client.right << "x" << client.bottom << " dialog";
            if (auto needed = neededWidth(h, dpi)) {
                EXPECT_GE(r.right - r.left, *needed) << "\"" << name << "\" is cut";
            }
            if (h == DialogSeam::control(dialog, C::EdgeGroup)) continue;
            // A label shows only its text: its rectangle may reach under the field after it.
            if (lstrcmpiW(cls, L"Static") == 0 && (GetWindowLongW(h, GWL_STYLE) & SS_TYPEMASK) == SS_LEFTNOWORDWRAP)
                r.right = r.left + extentOf(h).text;
            places.emplace_back(h, r);
        }
        for (C box : kEdgeBoxes) {
            const RECT r = rectInParent(DialogSeam::control(dialog, box));
            EXPECT_TRUE(r.left > group.left && r.right < group.right) << "an edge box leaves its group";
        }
        // Controls that meet in dialog units may share a pixel column after
        // rounding (a spin edit's arrows are as wide as the system makes them).
        for (size_t a = 0; a < places.size(); ++a)
            for (size_t b = a + 1; b < places.size(); ++b) {
                RECT both;
                EXPECT_FALSE(IntersectRect(&both, &places[a].second, &places[b].second) &&
                             both.right - both.left > kRounding)
                    << narrow(windowText(places[a].first)) << " (" << GetDlgCtrlID(places[a].first) << ") and "
                    << narrow(windowText(places[b].first)) << " (" << GetDlgCtrlID(places[b].first)
                    << ") overlap: " << places[a].second.left << ".." << places[a].second.right << " and "
                    << places[b].second.left << ".." << places[b].second.right;
            }
        dialog.close();
    }
}

}  // namespace
}  // namespace vorlen::win
