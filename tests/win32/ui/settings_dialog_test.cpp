// The settings dialog made from its resource, driven with messages.
#include "win32/ui/settings_dialog.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <imm.h>

#include <algorithm>
#include <cstdlib>
#include <cwctype>
#include <functional>
#include <iterator>
#include <tuple>
#include <vector>

#include "win32/platform/app_identity.h"
#include "win32/platform/text.h"
#include "res/settings_dialog_ids.h"
#include "host_window.h"
#include "settings_dialog_model.h"
#include "win32_seams.h"

namespace vorlen::win {
namespace {

using C = SettingsControl;
using DialogSeam = TestSeam<SettingsDialog>;

// Stands in for the desktop: records beeps and warnings, answers the colour
// chooser with what the test asks for.
struct Desk {
    std::vector<std::wstring> events;
    std::wstring caption, text;
    std::vector<COLORREF> chooserOpenedWith;
    std::optional<COLORREF> choice;
    int help = 0, exits = 0;

    SettingsDialog::Services services() {
        SettingsDialog::Services s;
        s.beep = [this](UINT type) { events.push_back(L"beep " + std::to_wstring(type)); };
        s.warn = [this](HWND, const std::wstring& c, const std::wstring& t) {
            events.push_back(L"warn");
            caption = c;
            text = t;
        };
        s.chooseColor = [this](HWND, COLORREF initial, COLORREF*) {
            chooserOpenedWith.push_back(initial);
            return choice;
        };
        return s;
    }
    SettingsDialog::Actions actions() {
        return {[this] { ++help; }, [this] { ++exits; }, {}};
    }
};

RECT rectInParent(HWND h) {
    RECT r;
    GetWindowRect(h, &r);
    MapWindowPoints(nullptr, GetParent(h), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

bool isSpin(C c) {
    return std::any_of(std::begin(kSpinEdits), std::end(kSpinEdits),
                       [c](const SettingsSpinEdit& s) { return s.control == c; });
}

bool isLabel(C c) {
    switch (c) {
    case C::BladeHeading:
    case C::BladeWidthLabel:
    case C::ColorLabel:
    case C::OffsetUnit:
    case C::WaitLabel:
    case C::WaitUnit:
    case C::StepHotKeyPlus:
    case C::StepCellsLabel:
    case C::StepCellsUnit:
    case C::StepPixelsUnit:
    case C::AllWipeHotKeyPlus:
    case C::AllWipeMinutesUnit: return true;
    default: return false;
    }
}

// Where the layout puts each control at 96 DPI: left, top, right, bottom
// in the dialog's client area (a spin edit's edit and arrows together, a
// drop-down list closed).
struct LayoutPlace {
    C control;
    RECT rect;
};
constexpr LayoutPlace kLayoutPlaces[] = {
    {C::BladeHeading, {15, 6, 149, 18}},
    {C::EdgeGroup, {8, 28, 305, 73}},
    {C::EdgeLeft, {31, 50, 84, 63}},
    {C::EdgeRight, {101, 46, 158, 67}},
    {C::EdgeTop, {171, 46, 221, 63}},
    {C::EdgeBottom, {241, 46, 291, 63}},
    {C::BladeWidthLabel, {12, 89, 33, 104}},
    {C::BladeWidth, {30, 86, 67, 107}},
    {C::ColorLabel, {70, 90, 102, 102}},
    {C::ColorPanel, {106, 86, 143, 107}},
    {C::Offset, {164, 86, 201, 107}},
    {C::OffsetUnit, {204, 90, 296, 102}},
    {C::HideBlade, {16, 120, 121, 133}},
    {C::WaitLabel, {36, 141, 172, 153}},
    {C::WaitTime, {180, 137, 229, 158}},
    {C::WaitUnit, {234, 141, 296, 153}},
    {C::BladeSeparator, {0, 165, 313, 167}},
    {C::RightClickSteps, {16, 179, 161, 196}},
    {C::StepHotKey, {16, 203, 153, 220}},
    {C::StepHotKeyModifiers, {161, 201, 261, 221}},
    {C::StepHotKeyPlus, {264, 205, 276, 217}},
    {C::StepHotKeyKey, {280, 201, 297, 221}},
    {C::StepCellsLabel, {34, 234, 75, 246}},
    {C::StepCells, {81, 230, 115, 251}},
    {C::StepCellsUnit, {117, 234, 153, 246}},
    {C::StepPixels, {161, 230, 202, 251}},
    {C::StepPixelsUnit, {208, 234, 279, 246}},
    {C::StepSeparator, {0, 261, 313, 263}},
    {C::AllWipeHotKey, {16, 279, 153, 296}},
    {C::AllWipeHotKeyModifiers, {161, 277, 261, 297}},
    {C::AllWipeHotKeyPlus, {264, 281, 276, 293}},
    {C::AllWipeHotKeyKey, {280, 277, 297, 297}},
    {C::AllWipeWhenIdle, {16, 311, 197, 328}},
    {C::AllWipeMinutes, {200, 309, 237, 330}},
    {C::AllWipeMinutesUnit, {242, 313, 266, 325}},
    {C::AllWipeSeparator, {0, 343, 313, 345}},
    {C::NoTrayIcon, {16, 358, 153, 371}},
    {C::ButtonSeparator, {0, 379, 313, 382}},
    {C::ExitButton, {16, 392, 105, 417}},
    {C::HelpButton, {108, 392, 149, 417}},
    {C::OkButton, {188, 393, 247, 418}},
    {C::CancelButton, {252, 393, 311, 418}},
};
constexpr int kArrowsWidth = 15;
// The layout is in dialog units, which come to whole pixels only by rounding.
constexpr int kRounding = 1;

::testing::AssertionResult roundsTo(const char* what, long actual, long expected) {
    if (std::abs(actual - expected) <= kRounding) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << what << " is " << actual << ", not " << expected;
}

::testing::AssertionResult standsAt(const RECT& r, const RECT& place, bool checkRight = true) {
    for (auto [what, actual, expected] : {std::tuple{"left", r.left, place.left}, std::tuple{"top", r.top, place.top},
                                          std::tuple{"bottom", r.bottom, place.bottom}})
        if (auto ok = roundsTo(what, actual, expected); !ok) return ok;
    if (checkRight) return roundsTo("right", r.right, place.right);
    return ::testing::AssertionSuccess();
}

// The width of a control's text in its own font, as the control draws it:
// an access key's ampersand is not drawn, unless the label shows ampersands.
int textWidth(HWND label) {
    const std::wstring text = windowText(label);
    wchar_t cls[32] = {};
    GetClassNameW(label, cls, 32);
    const bool noPrefix = lstrcmpiW(cls, L"Static") == 0 && (GetWindowLongW(label, GWL_STYLE) & SS_NOPREFIX);
    HDC dc = GetDC(label);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
    RECT r{};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
              DT_CALCRECT | DT_SINGLELINE | (noPrefix ? DT_NOPREFIX : 0));
    SelectObject(dc, old);
    ReleaseDC(label, dc);
    return r.right - r.left;
}

// The access key of a control's text: the character after its single '&', upper-cased; 0 for none.
wchar_t accessKey(HWND h) {
    const std::wstring text = windowText(h);
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != L'&') continue;
        if (text[i + 1] != L'&') return static_cast<wchar_t>(towupper(text[i + 1]));
        ++i;
    }
    return 0;
}

// Every box that governs controls is on, so that every control can take the focus.
WiperSettings allOn() {
    WiperSettings s;
    s.HideWiper = s.AllWipe = s.HotKey = s.HotKey2 = s.ClickOpen = true;
    return s;
}

class SettingsDialogWindow : public ::testing::Test {
public:
    void TearDown() override { dialog.close(); }

    HWND open() {
        HWND h = DialogSeam::open(dialog, nullptr, settings, desk.actions());
        EXPECT_NE(h, nullptr);
        return h;
    }
    // What the last OK gave (it throws when nothing was given).
    const WiperSettings& accepted() const { return DialogSeam::accepted(dialog).value(); }
    HWND ctl(C c) { return DialogSeam::control(dialog, c); }
    HWND edit(C spin) { return DialogSeam::spinEdit(dialog, spin).edit(); }
    HWND arrows(C spin) { return DialogSeam::spinEdit(dialog, spin).arrows(); }
    void click(C c) { SendMessageW(ctl(c), BM_CLICK, 0, 0); }
    // A press and release of the left button inside a control.
    void mouseClick(HWND h, int x = 3, int y = 3) {
        SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        SendMessageW(h, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    }
    void clickArrow(C spin, bool up) {
        RECT r;
        GetClientRect(arrows(spin), &r);
        mouseClick(arrows(spin), r.right / 2, up ? r.bottom / 4 : r.bottom * 3 / 4);
    }
    // Focuses the field, empties it and types the characters one by one.
    void typeInto(HWND h, const std::wstring& chars) {
        SetFocus(h);
        SendMessageW(h, EM_SETSEL, 0, -1);
        SendMessageW(h, WM_CHAR, VK_BACK, 0);
        for (wchar_t c : chars) SendMessageW(h, WM_CHAR, c, 0);
    }

    Desk desk;
    SettingsDialog dialog{desk.services()};
    WiperSettings settings;
};

TEST_F(SettingsDialogWindow, FixedFrameCentredWithTheClientAreaOfTheLayout) {
    HWND dlg = open();
    EXPECT_EQ(windowText(dlg), L"各種設定");
    wchar_t cls[32] = {};
    GetClassNameW(dlg, cls, 32);
    EXPECT_STREQ(cls, kSettingsDialogClass);
    RECT client;
    GetClientRect(dlg, &client);
    EXPECT_TRUE(roundsTo("client width", client.right, 315));
    EXPECT_TRUE(roundsTo("client height", client.bottom, 422));
    const LONG style = GetWindowLongW(dlg, GWL_STYLE);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    RECT w;
    GetWindowRect(dlg, &w);
    EXPECT_NEAR((w.left + w.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1);
    EXPECT_NEAR((w.top + w.bottom) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 1);
}

TEST_F(SettingsDialogWindow, ControlsStandAtTheirLayoutPlaces) {
    HWND dlg = open();
    // The template's units are made for the dialog's font as the prefix of
    // these tests maps it (scripts/wine-japanese-fonts.sh): with another font
    // every place scales with it.
    RECT units{0, 0, 4, 8};
    MapDialogRect(dlg, &units);
    ASSERT_EQ(units.right, 7) << "the dialog's font is not mapped to IPA P Gothic";
    ASSERT_EQ(units.bottom, 13) << "the dialog's font is not mapped to IPA P Gothic";

    for (const LayoutPlace& p : kLayoutPlaces) {
        SCOPED_TRACE(indexOf(p.control));
        if (isSpin(p.control)) {
            // The arrows start where the edit ends.
            const RECT e = rectInParent(edit(p.control)), a = rectInParent(arrows(p.control));
            EXPECT_TRUE(standsAt(e, {p.rect.left, p.rect.top, p.rect.right - kArrowsWidth, p.rect.bottom}));
            EXPECT_TRUE(standsAt(a, {p.rect.right - kArrowsWidth, p.rect.top, p.rect.right, p.rect.bottom}));
            EXPECT_EQ(e.right, a.left);
        } else if (isLabel(p.control) || isCheckBox(p.control)) {
            // A label or a check box is at least as wide as its place and wide
            // enough for its text (the box "常にWiperを隠す " is a pixel short
            // for it as designed, and is widened).
            const RECT r = rectInParent(ctl(p.control));
            EXPECT_TRUE(standsAt(r, p.rect, false));
            EXPECT_GE(r.right, p.rect.right - kRounding);
            EXPECT_GE(r.right - r.left, textWidth(ctl(p.control)));
        } else {
            EXPECT_TRUE(standsAt(rectInParent(ctl(p.control)), p.rect));
        }
    }
}

TEST_F(SettingsDialogWindow, FontsAndTheNavyHeading) {
    HWND dlg = open();
    struct Case {
        C control;
        LONG weight;
    } cases[] = {{C::BladeWidthLabel, FW_NORMAL}, {C::EdgeLeft, FW_NORMAL}, {C::AllWipeHotKeyModifiers, FW_NORMAL},
                 {C::BladeHeading, FW_BOLD},      {C::OkButton, FW_BOLD},   {C::CancelButton, FW_BOLD}};
    for (const auto& c : cases) {
        LOGFONTW lf{};
        HFONT font = reinterpret_cast<HFONT>(SendMessageW(ctl(c.control), WM_GETFONT, 0, 0));
        ASSERT_TRUE(GetObjectW(font, sizeof lf, &lf));
        EXPECT_EQ(lf.lfHeight, -12);
        EXPECT_EQ(lf.lfWeight, c.weight);
        EXPECT_STREQ(lf.lfFaceName, L"ＭＳ Ｐゴシック");
    }
    HDC dc = CreateCompatibleDC(nullptr);
    SendMessageW(dlg, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(ctl(C::BladeHeading)));
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0x80));
    DeleteDC(dc);
}

// The dialog manager scales the layout and its own font to a new display's
// DPI; the bold font is the dialog's to scale.
TEST_F(SettingsDialogWindow, ANewDisplayDpiScalesTheBoldFont) {
    HWND dlg = open();
    RECT suggested;
    GetWindowRect(dlg, &suggested);
    SendMessageW(dlg, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    for (C c : {C::BladeHeading, C::OkButton, C::CancelButton}) {
        LOGFONTW lf{};
        ASSERT_TRUE(GetObjectW(reinterpret_cast<HFONT>(SendMessageW(ctl(c), WM_GETFONT, 0, 0)), sizeof lf, &lf));
        EXPECT_EQ(lf.lfHeight, -18) << indexOf(c);
        EXPECT_EQ(lf.lfWeight, FW_BOLD) << indexOf(c);
        EXPECT_STREQ(lf.lfFaceName, L"ＭＳ Ｐゴシック");
    }
}

TEST_F(SettingsDialogWindow, TextsOfTheControls) {
    open();
    struct Case {
        C control;
        const wchar_t* text;
    } cases[] = {
        {C::BladeHeading, L"ワイパーブレードの設定"},
        {C::EdgeGroup, L"配置（複数選択可）"},
        {C::EdgeLeft, L"左辺"},
        {C::EdgeRight, L"右辺"},
        {C::EdgeTop, L"上辺"},
        {C::EdgeBottom, L"下辺"},
        {C::BladeWidthLabel, L"幅"},
        {C::ColorLabel, L"／　色"},
        {C::OffsetUnit, L"ﾄﾞｯﾄ内側へｵﾌｾｯﾄ"},
        {C::HideBlade, L"常にWiperを隠す "},
        {C::WaitLabel, L"ﾏｳｽを画面端に置いてから"},
        {C::WaitUnit, L"ms後に表示"},
        {C::RightClickSteps, L"マウス右クリックで開く"},
        {C::StepHotKey, L"HotKeyでﾜｲﾊﾟｰを開く"},
        {C::StepHotKeyPlus, L"＋"},
        {C::StepCellsLabel, L"アイコン"},
        {C::StepCellsUnit, L"個分＋"},
        {C::StepPixelsUnit, L"ドット　　　づつ"},
        {C::AllWipeHotKey, L"HotKeyでAll Wipeする"},
        {C::AllWipeHotKeyPlus, L"＋"},
        {C::AllWipeWhenIdle, L"マウス非操作でAll Wipeする － "},
        {C::AllWipeMinutesUnit, L"分後"},
        {C::NoTrayIcon, L"タスクトレイに入れない"},
        {C::ExitButton, L"Vorlenの終了"},
        {C::HelpButton, L"HELP"},
        {C::OkButton, L"OK"},
        {C::CancelButton, L"CANCEL"},
    };
    for (const auto& c : cases) EXPECT_EQ(windowText(ctl(c.control)), c.text) << indexOf(c.control);
    for (C list : {C::AllWipeHotKeyModifiers, C::StepHotKeyModifiers}) {
        ASSERT_EQ(SendMessageW(ctl(list), CB_GETCOUNT, 0, 0), 3);
        wchar_t item[32];
        SendMessageW(ctl(list), CB_GETLBTEXT, 2, reinterpret_cast<LPARAM>(item));
        EXPECT_STREQ(item, L"CTRL+SHIFT");
    }
}

// The English dialog: its texts, in the system's message font.
TEST_F(SettingsDialogWindow, EnglishTextsInTheMessageFont) {
    dialog.setLanguage(DisplayLanguage::English);
    HWND dlg = open();
    EXPECT_EQ(windowText(dlg), L"Vorlen Settings");
    wchar_t cls[32] = {};
    GetClassNameW(dlg, cls, 32);
    EXPECT_STREQ(cls, kSettingsDialogClass);
    struct Case {
        C control;
        const wchar_t* text;
    } cases[] = {
        {C::BladeHeading, L"Blade"},
        {C::EdgeGroup, L"Show at these edges"},
        {C::EdgeLeft, L"&Left"},
        {C::EdgeRight, L"&Right"},
        {C::EdgeTop, L"&Top"},
        {C::EdgeBottom, L"&Bottom"},
        {C::BladeWidthLabel, L"&Width:"},
        {C::ColorLabel, L"&Color:"},
        {C::OffsetUnit, L"pixels inward"},
        {C::HideBlade, L"&Auto-hide the blade"},
        {C::WaitLabel, L"&Show it after the mouse rests at an edge for"},
        {C::WaitUnit, L"ms"},
        {C::RightClickSteps, L"Right-clic&k steps the blade in"},
        {C::StepHotKey, L"Ste&p the blade in with a hot key"},
        {C::StepHotKeyPlus, L"+"},
        {C::StepCellsLabel, L"&Each step:"},
        {C::StepCellsUnit, L"icon widths +"},
        {C::StepPixelsUnit, L"pixels"},
        {C::AllWipeHotKey, L"All W&ipe with a hot key"},
        {C::AllWipeHotKeyPlus, L"+"},
        {C::AllWipeWhenIdle, L"All Wipe a&fter"},
        {C::AllWipeMinutesUnit, L"minutes without input"},
        {C::NoTrayIcon, L"&No icon in the notification area"},
        {C::ExitButton, L"E&xit Vorlen"},
        {C::HelpButton, L"&Help"},
        {C::OkButton, L"OK"},
        {C::CancelButton, L"Cancel"},
    };
    for (const auto& c : cases) EXPECT_EQ(windowText(ctl(c.control)), c.text) << indexOf(c.control);
    EXPECT_EQ(windowText(GetDlgItem(dlg, IDC_OFFSET_LABEL)), L"&Offset:");
    // The modifiers as the messages name them (Ctrl+Q).
    for (C list : {C::AllWipeHotKeyModifiers, C::StepHotKeyModifiers}) {
        std::vector<std::wstring> items;
        for (int i = 0; i < SendMessageW(ctl(list), CB_GETCOUNT, 0, 0); ++i) {
            wchar_t item[32];
            SendMessageW(ctl(list), CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item));
            items.emplace_back(item);
        }
        EXPECT_EQ(items, (std::vector<std::wstring>{L"Ctrl", L"Shift", L"Ctrl+Shift"}));
    }

    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
    for (C c : {C::BladeWidthLabel, C::EdgeLeft, C::AllWipeHotKeyModifiers, C::BladeHeading, C::OkButton}) {
        LOGFONTW lf{};
        ASSERT_TRUE(GetObjectW(reinterpret_cast<HFONT>(SendMessageW(ctl(c), WM_GETFONT, 0, 0)), sizeof lf, &lf));
        EXPECT_STREQ(lf.lfFaceName, metrics.lfMessageFont.lfFaceName) << indexOf(c);
        EXPECT_EQ(lf.lfHeight, metrics.lfMessageFont.lfHeight) << indexOf(c);
    }

    // Only the heading is bold; the default button shows itself by its frame.
    for (auto [c, weight] : {std::pair{C::BladeHeading, FW_BOLD}, std::pair{C::OkButton, FW_NORMAL},
                             std::pair{C::CancelButton, FW_NORMAL}, std::pair{C::ExitButton, FW_NORMAL}}) {
        LOGFONTW lf{};
        ASSERT_TRUE(GetObjectW(reinterpret_cast<HFONT>(SendMessageW(ctl(c), WM_GETFONT, 0, 0)), sizeof lf, &lf));
        EXPECT_EQ(lf.lfWeight, weight) << indexOf(c);
    }
    EXPECT_EQ(LOWORD(SendMessageW(dlg, DM_GETDEFID, 0, 0)), IDOK);

    click(C::NoTrayIcon);
    EXPECT_EQ(desk.caption, L"Vorlen");
    // One paragraph, which the message box wraps: no line breaks of its own.
    EXPECT_EQ(desk.text.rfind(L"With this setting, Vorlen no longer shows its icon in the notification area", 0), 0u)
        << narrow(desk.text);
    EXPECT_EQ(desk.text.find_first_of(L"\r\n"), std::wstring::npos) << narrow(desk.text);
}

// Every text of the English dialog fits its control, and no control covers
// another or leaves the dialog.
TEST_F(SettingsDialogWindow, EnglishLayoutCutsNoText) {
    dialog.setLanguage(DisplayLanguage::English);
    settings = allOn();
    HWND dlg = open();
    RECT client;
    GetClientRect(dlg, &client);
    const int box = GetSystemMetrics(SM_CXMENUCHECK) + 6;  // a check box's box and the gap after it
    std::vector<std::pair<int, RECT>> places;
    for (int i = 0; i < kSettingsControlCount; ++i) {
        const C c = static_cast<C>(i);
        SCOPED_TRACE(i);
        std::vector<HWND> parts{ctl(c)};
        if (isSpin(c)) parts = {edit(c), arrows(c)};
        for (HWND h : parts) {
            RECT r = rectInParent(h);
            if (c == C::AllWipeHotKeyModifiers || c == C::StepHotKeyModifiers) {
                COMBOBOXINFO info{};
                info.cbSize = sizeof info;
                GetComboBoxInfo(h, &info);
                r.bottom = r.top + (info.rcItem.bottom - info.rcItem.top) + 2 * info.rcItem.top;  // closed
            }
            EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.right && r.bottom <= client.bottom)
                << r.left << "," << r.top << "," << r.right << "," << r.bottom;
            if (c != C::EdgeGroup) places.emplace_back(i, r);
        }
        // What a control needs beside its text: a check box its box, a
        // button and a group box their edges.
        wchar_t cls[32] = {};
        GetClassNameW(ctl(c), cls, 32);
        const LONG type = GetWindowLongW(ctl(c), GWL_STYLE) & BS_TYPEMASK;
        int beside = -1;
        if (isLabel(c))
            beside = 0;
        else if (lstrcmpiW(cls, L"Button") == 0)
            beside = type == BS_AUTOCHECKBOX ? box : type == BS_GROUPBOX ? 16 : 8;
        if (beside >= 0) {
            const RECT r = rectInParent(ctl(c));
            EXPECT_GE(r.right - r.left, textWidth(ctl(c)) + beside)
                << "\"" << narrow(windowText(ctl(c))) << "\" is cut";
        }
    }
    for (size_t a = 0; a < places.size(); ++a)
        for (size_t b = a + 1; b < places.size(); ++b) {
            RECT both;
            EXPECT_FALSE(IntersectRect(&both, &places[a].second, &places[b].second))
                << "controls " << places[a].first << " and " << places[b].first << " overlap";
        }
}

// The Japanese layout keeps the order it has always had.
TEST_F(SettingsDialogWindow, JapaneseTabOrder) {
    settings = allOn();
    HWND dlg = open();
    const C expected[] = {C::OkButton,         C::CancelButton,  C::RightClickSteps,
                          C::StepCells,        C::BladeWidth,    C::StepPixels,
                          C::NoTrayIcon,       C::Offset,        C::AllWipeWhenIdle,
                          C::AllWipeMinutes,   C::AllWipeHotKey, C::AllWipeHotKeyModifiers,
                          C::AllWipeHotKeyKey, C::StepHotKey,    C::StepHotKeyModifiers,
                          C::StepHotKeyKey,    C::EdgeLeft,      C::EdgeRight,
                          C::EdgeTop,          C::EdgeBottom,    C::HideBlade,
                          C::WaitTime};
    std::vector<HWND> wanted;
    for (C c : expected) wanted.push_back(isSpin(c) ? edit(c) : ctl(c));
    // The excluded programs' button comes last, then OK again.
    wanted.push_back(GetDlgItem(dlg, IDC_EXCLUDED_PROGRAMS_BUTTON));
    wanted.push_back(ctl(C::OkButton));
    EXPECT_EQ(GetFocus(), ctl(C::OkButton)) << "the focus starts on OK";
    HWND at = ctl(C::OkButton);
    for (size_t i = 1; i < wanted.size(); ++i) {
        at = GetNextDlgTabItem(dlg, at, FALSE);
        ASSERT_EQ(at, wanted[i]) << "step " << i << ": " << GetDlgCtrlID(at);
    }
}

// A key pressed and let go in the dialog, each message handed over as the
// dialog's message loop does: to the dialog manager (Tab, Enter, access
// keys) first, then to the focused control.
void pressKey(HWND dlg, WORD vk) {
    for (UINT msg : {WM_KEYDOWN, WM_KEYUP}) {
        MSG m{GetFocus(), msg, vk, msg == WM_KEYUP ? static_cast<LPARAM>(0xC0000001) : LPARAM(1), 0, {}};
        if (!IsDialogMessageW(dlg, &m)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
        MSG pending;
        while (PeekMessageW(&pending, nullptr, 0, 0, PM_REMOVE))
            if (!IsDialogMessageW(dlg, &pending)) DispatchMessageW(&pending);
    }
}

// Alt and a letter: the access key of a control's text.
void pressAccessKey(HWND dlg, wchar_t key) {
    MSG m{GetFocus(), WM_SYSCHAR, static_cast<WPARAM>(towlower(key)), LPARAM(1) | (LPARAM(1) << 29), 0, {}};
    if (!IsDialogMessageW(dlg, &m)) DispatchMessageW(&m);
}

// The English layout goes top to bottom: Tab from the first control reaches
// every control that acts, row by row, left to right, and comes round again.
TEST_F(SettingsDialogWindow, EnglishTabGoesThroughEveryControlTopToBottom) {
    dialog.setLanguage(DisplayLanguage::English);
    settings = allOn();
    HWND dlg = open();
    EXPECT_EQ(GetFocus(), ctl(C::OkButton)) << "the focus starts on OK";
    const C expected[] = {C::EdgeLeft,
                          C::EdgeRight,
                          C::EdgeTop,
                          C::EdgeBottom,
                          C::BladeWidth,
                          C::ColorPanel,
                          C::Offset,
                          C::HideBlade,
                          C::WaitTime,
                          C::RightClickSteps,
                          C::StepHotKey,
                          C::StepHotKeyModifiers,
                          C::StepHotKeyKey,
                          C::StepCells,
                          C::StepPixels,
                          C::AllWipeHotKey,
                          C::AllWipeHotKeyModifiers,
                          C::AllWipeHotKeyKey,
                          C::AllWipeWhenIdle,
                          C::AllWipeMinutes,
                          C::NoTrayIcon,
                          C::ExitButton,
                          C::HelpButton,
                          C::OkButton,
                          C::CancelButton,
                          C::EdgeLeft};
    std::vector<HWND> wanted;
    for (C c : expected) {
        wanted.push_back(isSpin(c) ? edit(c) : ctl(c));
        // The excluded programs' button stands at the right of the last box.
        if (c == C::NoTrayIcon) wanted.push_back(GetDlgItem(dlg, IDC_EXCLUDED_PROGRAMS_BUTTON));
    }
    SetFocus(ctl(C::EdgeLeft));
    std::vector<HWND> reached{GetFocus()};
    for (size_t i = 1; i < wanted.size(); ++i) {
        pressKey(dlg, VK_TAB);
        HWND want = wanted[i];
        ASSERT_EQ(GetFocus(), want) << "Tab " << i << " reached control " << GetDlgCtrlID(GetFocus()) << ", not "
                                    << GetDlgCtrlID(want);
        reached.push_back(GetFocus());
    }
    // Every control that can take the focus was among them, and each stands
    // after the one before it: to its right in the same row, or lower.
    for (HWND h = GetWindow(dlg, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
        if (GetWindowLongW(h, GWL_STYLE) & WS_TABSTOP) {
            EXPECT_NE(std::find(reached.begin(), reached.end(), h), reached.end())
                << "control " << GetDlgCtrlID(h) << " is never reached";
        }
    }
    for (size_t i = 1; i + 1 < reached.size(); ++i) {
        const RECT before = rectInParent(reached[i - 1]), now = rectInParent(reached[i]);
        const bool sameRow = now.top < before.bottom && before.top < now.bottom;
        EXPECT_TRUE(sameRow ? now.left >= before.right - kRounding : now.top >= before.top)
            << "control " << GetDlgCtrlID(reached[i]) << " comes after " << GetDlgCtrlID(reached[i - 1])
            << " but stands before it";
    }
}

// Each access key of the English dialog is its own, and reaches what it names:
// a label's the field after it, a box's and a button's the control itself.
TEST_F(SettingsDialogWindow, EnglishAccessKeysAreUniqueAndReachTheirControls) {
    dialog.setLanguage(DisplayLanguage::English);
    settings = allOn();
    HWND dlg = open();
    std::wstring seen;
    for (HWND h = GetWindow(dlg, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
        wchar_t cls[32] = {};
        GetClassNameW(h, cls, 32);
        if (lstrcmpiW(cls, L"Static") == 0 && (GetWindowLongW(h, GWL_STYLE) & SS_NOPREFIX)) continue;
        if (const wchar_t key = accessKey(h)) {
            EXPECT_EQ(seen.find(key), std::wstring::npos)
                << "\"" << narrow(windowText(h)) << "\" repeats the access key " << narrow(std::wstring(1, key));
            seen += key;
        }
    }
    // Every box, every label before a field and the exit and help buttons have one.
    for (C c : {C::EdgeLeft, C::EdgeRight, C::EdgeTop, C::EdgeBottom, C::BladeWidthLabel, C::ColorLabel, C::HideBlade,
                C::WaitLabel, C::RightClickSteps, C::StepHotKey, C::StepCellsLabel, C::AllWipeHotKey,
                C::AllWipeWhenIdle, C::NoTrayIcon, C::ExitButton, C::HelpButton})
        EXPECT_NE(accessKey(ctl(c)), 0) << "\"" << narrow(windowText(ctl(c))) << "\" has no access key";
    EXPECT_NE(accessKey(GetDlgItem(dlg, IDC_OFFSET_LABEL)), 0) << "the offset's label has no access key";

    struct Case {
        wchar_t key;
        C reaches;
    } cases[] = {
        {L'W', C::BladeWidth}, {L'C', C::ColorPanel},    {L'O', C::Offset},          {L'S', C::WaitTime},
        {L'E', C::StepCells},  {L'L', C::EdgeLeft},      {L'A', C::HideBlade},       {L'K', C::RightClickSteps},
        {L'P', C::StepHotKey}, {L'I', C::AllWipeHotKey}, {L'F', C::AllWipeWhenIdle}, {L'N', C::NoTrayIcon},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(narrow(std::wstring(1, c.key)));
        SetFocus(ctl(C::OkButton));
        const bool field = isSpin(c.reaches) || c.reaches == C::ColorPanel;
        if (field) {
            pressAccessKey(dlg, c.key);
            EXPECT_EQ(GetFocus(), isSpin(c.reaches) ? edit(c.reaches) : ctl(c.reaches));
        } else {
            const bool before = dialog.ticked(c.reaches);
            pressAccessKey(dlg, c.key);
            EXPECT_NE(dialog.ticked(c.reaches), before) << "the box's key does not tick it";
            pressAccessKey(dlg, c.key);
        }
    }
    pressAccessKey(dlg, L'H');
    EXPECT_EQ(desk.help, 1) << "the help button's key presses it";
    EXPECT_TRUE(dialog.isOpen());
}

// In the English dialog the colour swatch, the help and the exit button are
// reached by Tab and act on Space and Enter as buttons do; Enter on the
// swatch opens the colour chooser and does not accept the dialog.
TEST_F(SettingsDialogWindow, EnglishSwatchHelpAndExitWorkByKeyboard) {
    dialog.setLanguage(DisplayLanguage::English);
    desk.choice = RGB(1, 2, 3);
    HWND dlg = open();
    SetFocus(edit(C::BladeWidth));
    pressKey(dlg, VK_TAB);
    ASSERT_EQ(GetFocus(), ctl(C::ColorPanel)) << "Tab reaches the swatch";
    pressKey(dlg, VK_SPACE);
    EXPECT_EQ(desk.chooserOpenedWith.size(), 1u) << "Space opens the colour chooser";
    EXPECT_EQ(dialog.panelColor(), static_cast<int32_t>(RGB(1, 2, 3)));
    pressKey(dlg, VK_RETURN);
    EXPECT_EQ(desk.chooserOpenedWith.size(), 2u) << "Enter opens the colour chooser";
    EXPECT_EQ(dialog.result(), 0) << "Enter on the swatch pressed OK";
    EXPECT_EQ(GetFocus(), ctl(C::ColorPanel));

    // The excluded programs' button stands before them.
    SetFocus(GetDlgItem(dlg, IDC_EXCLUDED_PROGRAMS_BUTTON));
    pressKey(dlg, VK_TAB);
    ASSERT_EQ(GetFocus(), ctl(C::ExitButton)) << "Tab reaches the exit button";
    pressKey(dlg, VK_TAB);
    ASSERT_EQ(GetFocus(), ctl(C::HelpButton)) << "Tab reaches the help button";
    pressKey(dlg, VK_SPACE);
    EXPECT_EQ(desk.help, 1) << "Space presses help";
    pressKey(dlg, VK_RETURN);
    EXPECT_EQ(desk.help, 2) << "Enter presses help";
    EXPECT_EQ(dialog.result(), 0);
    SetFocus(ctl(C::ExitButton));
    pressKey(dlg, VK_SPACE);
    EXPECT_EQ(desk.exits, 1) << "Space presses exit";
    EXPECT_EQ(dialog.result(), IDCANCEL);
}

// The excluded programs' dialog opens over this one with the list as edited
// so far in this run; what it keeps comes into the settings with OK alone.
TEST_F(SettingsDialogWindow, TheExcludedProgramsEditedThereAreKeptWithOkAlone) {
    for (bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "CANCEL");
        settings = WiperSettings{};
        settings.ExcludedPrograms = {u"vlc.exe"};
        std::vector<std::vector<std::u16string>> given;
        SettingsDialog::Actions actions = desk.actions();
        actions.editExcludedPrograms = [&](HWND owner, std::vector<std::u16string>& programs) {
            EXPECT_EQ(owner, dialog.hwnd());
            given.push_back(programs);
            programs.push_back(given.size() == 1 ? u"notepad.exe" : u"regedit.exe");
            return true;
        };
        HWND dlg = DialogSeam::open(dialog, nullptr, settings, actions);
        ASSERT_NE(dlg, nullptr);
        HWND button = GetDlgItem(dlg, IDC_EXCLUDED_PROGRAMS_BUTTON);
        ASSERT_NE(button, nullptr);
        for (int i = 0; i < 2; ++i)
            SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDC_EXCLUDED_PROGRAMS_BUTTON, BN_CLICKED),
                         reinterpret_cast<LPARAM>(button));
        EXPECT_EQ(given, (std::vector<std::vector<std::u16string>>{{u"vlc.exe"}, {u"vlc.exe", u"notepad.exe"}}));
        EXPECT_FALSE(DialogSeam::accepted(dialog)) << "nothing kept before OK";
        if (ok)
            SendMessageW(dlg, WM_COMMAND, IDOK, 0);
        else
            SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDC_CANCEL_BUTTON, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(dlg, IDC_CANCEL_BUTTON)));
        if (ok)
            EXPECT_EQ(accepted().ExcludedPrograms,
                      (std::vector<std::u16string>{u"vlc.exe", u"notepad.exe", u"regedit.exe"}));
        else
            EXPECT_FALSE(DialogSeam::accepted(dialog));
        EXPECT_EQ(settings.ExcludedPrograms, std::vector<std::u16string>{u"vlc.exe"}) << "the dialog writes nothing";
        dialog.close();
    }
}

TEST_F(SettingsDialogWindow, FillShowsTheSettingsAndOkReadsThemBack) {
    settings.Pos = TopEdge;
    settings.WPos = 17;
    settings.Offset = 42;
    settings.ClickOpen = true;
    settings.WaitTimer = 5000;
    settings.HotKey = true;
    settings.ModFlag = 3;
    settings.ModFlag2 = 2;
    settings.DefKey = 0;
    settings.DefKey2 = '7';
    settings.BladeColor = 255;
    open();
    EXPECT_EQ(IsDlgButtonChecked(dialog.hwnd(), IDC_EDGE_LEFT), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog.hwnd(), IDC_EDGE_RIGHT), BST_UNCHECKED);
    EXPECT_EQ(windowText(edit(C::Offset)), L"42");
    EXPECT_EQ(windowText(edit(C::WaitTime)), L"3000");
    EXPECT_EQ(SendMessageW(ctl(C::AllWipeHotKeyModifiers), CB_GETCURSEL, 0, 0), -1);
    EXPECT_EQ(SendMessageW(ctl(C::StepHotKeyModifiers), CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(windowText(ctl(C::AllWipeHotKeyKey)), L"");
    EXPECT_EQ(windowText(ctl(C::StepHotKeyKey)), L"7");
    EXPECT_EQ(dialog.panelColor(), 255);

    // A letter typed into a key edit becomes its capital.
    typeInto(ctl(C::AllWipeHotKeyKey), L"qw");
    EXPECT_EQ(windowText(ctl(C::AllWipeHotKeyKey)), L"QW");
    // The program moves the blade to another edge while the dialog is open.
    settings.Pos = BottomEdge;
    const WiperSettings given = settings;
    click(C::OkButton);
    EXPECT_EQ(dialog.result(), 1);
    const WiperSettings& s = accepted();
    EXPECT_EQ(s.Pos, BottomEdge) << "the edge as the program holds it at OK";
    EXPECT_EQ(s.WPos, 1);
    EXPECT_EQ(s.Offset, 42);
    EXPECT_EQ(s.WaitTimer, 3000);
    EXPECT_EQ(s.ModFlag, -1);
    EXPECT_EQ(s.ModFlag2, 2);
    EXPECT_EQ(s.DefKey, 'Q');
    EXPECT_EQ(s.DefKey2, '7');
    EXPECT_EQ(s.BladeColor, 255);
    EXPECT_TRUE(s.ClickOpen);
    EXPECT_EQ(settings, given) << "the dialog writes nothing";
}

TEST_F(SettingsDialogWindow, ClicksEnableAndDisableAsTheRulesSay) {
    struct Case {
        const char* name;
        std::vector<C> clicks;
    } cases[] = {
        {"right click on", {C::RightClickSteps}},
        {"open hot key on", {C::StepHotKey}},
        {"both on, then right click off", {C::RightClickSteps, C::StepHotKey, C::RightClickSteps}},
        {"both on, then both off", {C::RightClickSteps, C::StepHotKey, C::StepHotKey, C::RightClickSteps}},
        {"hide, All Wipe and its hot key on", {C::HideBlade, C::AllWipeWhenIdle, C::AllWipeHotKey}},
        {"hide on and off", {C::HideBlade, C::HideBlade}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings = WiperSettings{};
        open();
        SettingsDialogModel model;
        fillSettingsDialog(model, settings);
        for (C box : c.clicks) {
            click(box);
            model.click(box, settings.NoTray);
        }
        for (int i = 0; i < kSettingsControlCount; ++i) {
            const C control = static_cast<C>(i);
            EXPECT_EQ(dialog.enabled(control), model.enabled(control)) << "control " << i;
            EXPECT_EQ(IsWindowEnabled(ctl(control)) != FALSE, model.enabled(control)) << "control " << i;
            if (isSpin(control)) {
                EXPECT_EQ(IsWindowEnabled(arrows(control)) != FALSE, model.enabled(control)) << "arrows " << i;
            }
        }
        dialog.close();
    }
    // Spot checks of what the model says.
    settings = WiperSettings{};
    open();
    EXPECT_FALSE(IsWindowEnabled(edit(C::StepCells)));
    EXPECT_FALSE(IsWindowEnabled(ctl(C::StepPixelsUnit)));
    click(C::StepHotKey);
    EXPECT_TRUE(IsWindowEnabled(edit(C::StepCells)));
    EXPECT_TRUE(IsWindowEnabled(ctl(C::StepPixelsUnit)));
    EXPECT_TRUE(IsWindowEnabled(ctl(C::StepHotKeyKey)));
}

TEST_F(SettingsDialogWindow, TypedCharactersAreFilteredWithABeep) {
    settings.WidthAdj = 0;
    settings.ClickOpen = true;
    open();
    typeInto(edit(C::StepPixels), L"-1a2,x");
    EXPECT_EQ(windowText(edit(C::StepPixels)), L"-12");
    EXPECT_EQ(desk.events, (std::vector<std::wstring>{L"beep 0", L"beep 0", L"beep 0"}));
    EXPECT_EQ(dialog.spinValue(C::StepPixels), -12);
}

TEST_F(SettingsDialogWindow, StepCellsTakeOneTypedCharacterYetTheirArrowsReachTwenty) {
    settings.ClickOpen = true;
    open();
    typeInto(edit(C::StepCells), L"15");
    EXPECT_EQ(windowText(edit(C::StepCells)), L"1");
    for (int i = 0; i < 25; ++i) clickArrow(C::StepCells, true);
    EXPECT_EQ(windowText(edit(C::StepCells)), L"20");
    SendMessageW(edit(C::StepCells), WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(windowText(edit(C::StepCells)), L"19");
    SendMessageW(edit(C::StepCells), WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(dialog.spinValue(C::StepCells), 20);
    // A value set by the program is not cut to one character either.
    dialog.setSpinValue(C::StepCells, 17);
    EXPECT_EQ(windowText(edit(C::StepCells)), L"17");
}

TEST_F(SettingsDialogWindow, WaitTimeStepsBy500AndKeepsATypedValue) {
    settings.HideWiper = true;
    settings.WaitTimer = 0;
    open();
    std::vector<std::wstring> seen;
    for (int i = 0; i < 7; ++i) {
        clickArrow(C::WaitTime, true);
        seen.push_back(windowText(edit(C::WaitTime)));
    }
    EXPECT_EQ(seen, (std::vector<std::wstring>{L"500", L"1000", L"1500", L"2000", L"2500", L"3000", L"3000"}));
    typeInto(edit(C::WaitTime), L"750");
    SetFocus(ctl(C::OkButton));
    EXPECT_EQ(windowText(edit(C::WaitTime)), L"750");
}

TEST_F(SettingsDialogWindow, LeavingAFieldClampsWhatWasTyped) {
    settings.AllWipe = true;
    open();
    struct Case {
        const wchar_t* typed;
        const wchar_t* shownAfter;
        int32_t read;
    } cases[] = {{L"50", L"10", 10}, {L"-", L"-", 1}, {L"0", L"1", 1}, {L"7", L"7", 7}};
    for (const auto& c : cases) {
        typeInto(edit(C::AllWipeMinutes), c.typed);
        EXPECT_EQ(windowText(edit(C::AllWipeMinutes)), c.typed) << "typing alone does not clamp";
        SetFocus(edit(C::Offset));
        EXPECT_EQ(windowText(edit(C::AllWipeMinutes)), c.shownAfter) << c.typed;
        EXPECT_EQ(dialog.spinValue(C::AllWipeMinutes), c.read) << c.typed;
    }
}

// An input method for Japanese gives full-width letters and digits, as
// WM_IME_CHAR or, passed on by the default window procedure, as WM_CHAR.
TEST_F(SettingsDialogWindow, KeyEditsTakeFullWidthLettersAsTheirKeysAndRefuseWhatCanBeNoKey) {
    settings.HotKey = true;
    settings.DefKey = 'A';
    open();
    HWND key = ctl(C::AllWipeHotKeyKey);
    struct Case {
        UINT message;
        wchar_t typed;
        const wchar_t* shown;  // after the text was emptied and the character typed
        bool refused;
    } cases[] = {
        {WM_CHAR, L'Ｑ', L"Q", false},
        {WM_IME_CHAR, L'Ｑ', L"Q", false},
        {WM_IME_CHAR, L'ｑ', L"Q", false},
        {WM_CHAR, L'３', L"3", false},
        {WM_CHAR, L'q', L"Q", false},
        {WM_IME_CHAR, L'あ', L"", true},
        {WM_CHAR, L'＠', L"", true},
        {WM_CHAR, L'ｱ', L"", true},
        // Signs whose codes would name other keys: "!" Page Up, "." Delete, "%" Left.
        {WM_CHAR, L'!', L"", true},
        {WM_CHAR, L'.', L"", true},
        {WM_CHAR, L'%', L"", true},
        {WM_CHAR, L'\u00C4', L"", true},
        {WM_IME_CHAR, L'!', L"", true},
        {WM_CHAR, L'z', L"Z", false},
        {WM_CHAR, L'0', L"0", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.typed));
        desk.events.clear();
        typeInto(key, L"");
        SendMessageW(key, c.message, c.typed, 1);
        pumpMessages();  // the default window procedure posts WM_IME_CHAR on as WM_CHAR
        EXPECT_EQ(windowText(key), c.shown);
        EXPECT_EQ(desk.events, c.refused ? std::vector<std::wstring>{L"beep 0"} : std::vector<std::wstring>{});
    }
    typeInto(key, L"");
    SendMessageW(key, WM_IME_CHAR, L'ｗ', 1);
    pumpMessages();
    click(C::OkButton);
    EXPECT_EQ(accepted().DefKey, 'W');
}

TEST_F(SettingsDialogWindow, AKeyReadFromTheFileShowsAsItStandsAndStaysUntilALetterIsTyped) {
    settings.HotKey = settings.HotKey2 = true;
    settings.DefKey = 33;  // "!", which names Page Up
    settings.DefKey2 = 'W';
    open();
    EXPECT_EQ(windowText(ctl(C::AllWipeHotKeyKey)), L"!");
    // Backspace still empties the text.
    typeInto(ctl(C::StepHotKeyKey), L"");
    EXPECT_EQ(windowText(ctl(C::StepHotKeyKey)), L"");
    typeInto(ctl(C::StepHotKeyKey), L"e");
    EXPECT_EQ(windowText(ctl(C::StepHotKeyKey)), L"E");
    EXPECT_EQ(desk.events, std::vector<std::wstring>{});
    click(C::OkButton);
    EXPECT_EQ(accepted().DefKey, 33);
    EXPECT_EQ(accepted().DefKey2, 'E');
}

// What an input method hands over when the user confirms what was composed.
void composeAndConfirm(HWND edit, const std::wstring& text) {
    HIMC context = ImmGetContext(edit);
    ImmSetOpenStatus(context, TRUE);
    ImmSetCompositionStringW(context, SCS_SETSTR, const_cast<wchar_t*>(text.c_str()),
                             static_cast<DWORD>(text.size() * sizeof(wchar_t)), nullptr, 0);
    ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_COMPLETE, 0);
    pumpMessages();
    ImmSetOpenStatus(context, FALSE);
    ImmReleaseContext(edit, context);
    pumpMessages();
}

DWORD WINAPI runWork(void* work) {
    (*static_cast<std::function<void()>*>(work))();
    return 0;
}

// Runs work on a thread of its own and waits until it has ended.
void onThreadOfItsOwn(std::function<void()> work) {
    HANDLE thread = CreateThread(nullptr, 0, &runWork, &work, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
}

// Under Wine the input method's window belongs to the thread that first
// opened it, and a window of any other thread that later takes the focus
// sends to it: the composing runs on a thread of its own, whose end takes
// that window away, so that no later test waits for a thread that does not answer.
TEST(SettingsDialogInputMethod, AKeyComposedWithAnInputMethodIsTakenOrRefused) {
    struct Seen {
        bool opened = false;
        std::wstring afterFullWidthQ, afterHiragana;
        std::vector<std::wstring> beepsAfterQ, beepsAfterHiragana;
        uint8_t stored = 0;
    } seen;
    onThreadOfItsOwn([&seen] {
        Desk desk;
        SettingsDialog dialog(desk.services());
        WiperSettings settings;
        settings.HotKey2 = true;
        settings.DefKey2 = 'W';
        HWND dlg = DialogSeam::open(dialog, nullptr, settings, desk.actions());
        if (!(seen.opened = dlg != nullptr)) return;
        SetForegroundWindow(dlg);
        HWND key = DialogSeam::control(dialog, C::StepHotKeyKey);
        SetFocus(key);
        SetWindowTextW(key, L"");
        composeAndConfirm(key, L"Ｑ");
        seen.afterFullWidthQ = windowText(key);
        seen.beepsAfterQ = desk.events;
        composeAndConfirm(key, L"あ");
        seen.afterHiragana = windowText(key);
        seen.beepsAfterHiragana = desk.events;
        SendMessageW(DialogSeam::control(dialog, C::OkButton), BM_CLICK, 0, 0);
        if (const auto& accepted = DialogSeam::accepted(dialog)) seen.stored = accepted->DefKey2;
    });
    ASSERT_TRUE(seen.opened);
    EXPECT_EQ(seen.afterFullWidthQ, L"Q");
    EXPECT_TRUE(seen.beepsAfterQ.empty());
    EXPECT_EQ(seen.afterHiragana, L"Q") << "refused";
    EXPECT_EQ(seen.beepsAfterHiragana, std::vector<std::wstring>{L"beep 0"});
    EXPECT_EQ(seen.stored, 'Q');
}

TEST_F(SettingsDialogWindow, TickingNoTrayIconWarnsEachTimeWhileTheStoredSettingIsOff) {
    struct Case {
        bool stored;
        int clicks;
        int warnings;
    } cases[] = {{false, 3, 2}, {false, 1, 1}, {true, 4, 0}};
    for (const auto& c : cases) {
        desk.events.clear();
        settings = WiperSettings{};
        settings.NoTray = c.stored;
        open();
        EXPECT_TRUE(desk.events.empty()) << "the fill never warns";
        for (int i = 0; i < c.clicks; ++i) click(C::NoTrayIcon);
        std::vector<std::wstring> expected;
        for (int i = 0; i < c.warnings; ++i) {
            expected.push_back(L"beep 48");  // MB_ICONWARNING, before the box
            expected.push_back(L"warn");
        }
        EXPECT_EQ(desk.events, expected) << c.stored << "/" << c.clicks;
        EXPECT_EQ(dialog.ticked(C::NoTrayIcon), c.stored != (c.clicks % 2 == 1)) << "the warning leaves the box ticked";
        dialog.close();
    }
    EXPECT_EQ(desk.caption, L"警告");
    EXPECT_EQ(desk.text, L"この設定をすると、以後タスクトレイのアイコンクリックで\r"
                         L"設定画面を開き、各種設定やVorlenの終了をすることが\r"
                         L"できなくなります。\u3000設定後、再度この設定を解除したい場合は、\r"
                         L"[CONTROL]キーを押しながらワイパーをマウスで右クリックして\r"
                         L"設定画面を出し、チェックをはずして下さい。");
}

TEST_F(SettingsDialogWindow, ColourChooserStartsFromItsOwnLastChoice) {
    settings.BladeColor = kButtonFaceColor;
    open();
    SetFocus(edit(C::Offset));
    desk.choice = RGB(1, 2, 3);
    mouseClick(ctl(C::ColorPanel));
    EXPECT_EQ(dialog.panelColor(), static_cast<int32_t>(RGB(1, 2, 3)));
    EXPECT_EQ(GetFocus(), edit(C::Offset)) << "the panel takes no focus";
    desk.choice.reset();  // cancelled: the panel keeps its colour
    mouseClick(ctl(C::ColorPanel));
    EXPECT_EQ(dialog.panelColor(), static_cast<int32_t>(RGB(1, 2, 3)));
    dialog.close();

    // Another run shows the stored colour again, but the chooser remembers.
    open();
    EXPECT_EQ(dialog.panelColor(), kButtonFaceColor);
    mouseClick(ctl(C::ColorPanel));
    EXPECT_EQ(desk.chooserOpenedWith, (std::vector<COLORREF>{0, RGB(1, 2, 3), RGB(1, 2, 3)}));
}

TEST_F(SettingsDialogWindow, HelpKeepsTheDialogAndExitEndsItAsCancelled) {
    open();
    SetFocus(edit(C::Offset));
    mouseClick(ctl(C::HelpButton));
    EXPECT_EQ(desk.help, 1);
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(GetFocus(), edit(C::Offset)) << "speed buttons take no focus";
    click(C::EdgeTop);
    mouseClick(ctl(C::ExitButton));
    EXPECT_EQ(desk.exits, 1);
    EXPECT_EQ(dialog.result(), 2);
    EXPECT_FALSE(DialogSeam::accepted(dialog)) << "nothing is read back";
}

// The modal run, driven by a thread timer whose ticks the dialog's own loop
// dispatches: each tick takes the next step; a dialog still open long after
// the last step is ended and reported.
struct Script {
    SettingsDialog* dialog = nullptr;
    std::vector<std::function<void(HWND)>> steps;
    size_t next = 0;
    int idle = 0;
    bool timedOut = false;
};
Script* gScript = nullptr;

void CALLBACK scriptTick(HWND, UINT, UINT_PTR, DWORD) {
    Script& s = *gScript;
    HWND dlg = s.dialog->hwnd();
    if (!dlg) return;
    if (s.next < s.steps.size()) {
        s.steps[s.next++](dlg);
    } else if (++s.idle > 100) {
        s.timedOut = true;
        EndDialog(dlg, 99);
    }
}

struct RunResult {
    std::optional<WiperSettings> accepted;
    INT_PTR result;
};

RunResult runScripted(SettingsDialog& dialog, const WiperSettings& settings, SettingsDialog::Actions actions,
                      std::vector<std::function<void(HWND)>> steps) {
    Script script{&dialog, std::move(steps)};
    gScript = &script;
    UINT_PTR timer = SetTimer(nullptr, 0, 20, &scriptTick);
    std::optional<WiperSettings> accepted = dialog.run(nullptr, settings, std::move(actions));
    KillTimer(nullptr, timer);
    gScript = nullptr;
    EXPECT_FALSE(script.timedOut) << "the dialog did not end";
    EXPECT_EQ(script.next, script.steps.size());
    return {std::move(accepted), dialog.result()};
}

void postKey(WORD vk) { PostMessageW(GetFocus(), WM_KEYDOWN, vk, 0); }

TEST(SettingsDialogRun, KeysButtonsAndTheCloseBox) {
    Desk desk;
    SettingsDialog dialog(desk.services());
    auto press = [&dialog](C button) {
        return [&dialog, button](HWND) { SendMessageW(DialogSeam::control(dialog, button), BM_CLICK, 0, 0); };
    };
    auto typeAllWipeMinutes = [&dialog](const wchar_t* text) {
        return [&dialog, text](HWND) {
            HWND e = DialogSeam::spinEdit(dialog, C::AllWipeMinutes).edit();
            SetFocus(e);
            SendMessageW(e, EM_SETSEL, 0, -1);
            for (const wchar_t* p = text; *p; ++p) SendMessageW(e, WM_CHAR, *p, 0);
        };
    };
    auto expectOpen = [&dialog](HWND) { EXPECT_TRUE(dialog.isOpen()) << "Esc must not end the dialog"; };
    struct Case {
        const char* name;
        std::vector<std::function<void(HWND)>> steps;
        bool accepted;
        int32_t allWipeTimer;  // as stored afterwards
    } cases[] = {
        {"Esc does nothing; the close box cancels",
         {[](HWND) { postKey(VK_ESCAPE); }, expectOpen,
          [](HWND dlg) { PostMessageW(dlg, WM_SYSCOMMAND, SC_CLOSE, 0); }},
         false,
         1},
        {"Enter in a field presses OK, and the typed value is stored within the limits",
         {typeAllWipeMinutes(L"50"), [](HWND) { postKey(VK_RETURN); }},
         true,
         10},
        {"a typed 0 and Enter store the least wait, not All Wipe off",
         {typeAllWipeMinutes(L"0"), [](HWND) { postKey(VK_RETURN); }},
         true,
         1},
        {"a click on OK moves the focus first, so the value is clamped",
         {typeAllWipeMinutes(L"50"), press(C::OkButton)},
         true,
         10},
        {"CANCEL keeps the settings", {typeAllWipeMinutes(L"9"), press(C::CancelButton)}, false, 1},
        {"another run while the dialog is open only comes back",
         {[&](HWND) {
              WiperSettings other;
              EXPECT_FALSE(dialog.run(nullptr, other, desk.actions()));
              EXPECT_TRUE(dialog.isOpen());
          },
          press(C::CancelButton)},
         false,
         1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        WiperSettings settings;
        settings.AllWipe = true;
        RunResult r = runScripted(dialog, settings, desk.actions(), c.steps);
        EXPECT_EQ(r.accepted.has_value(), c.accepted);
        EXPECT_EQ(r.result, c.accepted ? IDOK : IDCANCEL);
        EXPECT_EQ(r.accepted.value_or(settings).AllWipeTimer, c.allWipeTimer);
        EXPECT_FALSE(dialog.isOpen());
    }
}

}  // namespace
}  // namespace vorlen::win
