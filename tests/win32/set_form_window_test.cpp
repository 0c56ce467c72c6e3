// The settings dialog made from its resource, driven with messages.
#include "set_form_window.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "set_form_layout.h"
#include "set_form_state.h"
#include "settings_dialog.h"
#include "text.h"

namespace vorlen::win {
namespace {

using C = SetFormControl;

// Stands in for the desktop: records beeps and warnings, answers the colour
// chooser with what the test asks for.
struct Desk {
    std::vector<std::wstring> events;
    std::wstring caption, text;
    std::vector<COLORREF> chooserOpenedWith;
    std::optional<COLORREF> choice;
    int help = 0, exits = 0;

    SetFormServices services() {
        SetFormServices s;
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
    SetFormActions actions() {
        return {[this] { ++help; }, [this] { ++exits; }};
    }
};

RECT rectInParent(HWND h) {
    RECT r;
    GetWindowRect(h, &r);
    MapWindowPoints(nullptr, GetParent(h), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Every box that governs controls is on, so that every control can take the focus.
WiperSettings allOn() {
    WiperSettings s;
    s.HideWiper = s.AllWipe = s.HotKey = s.HotKey2 = s.ClickOpen = true;
    return s;
}

class SetFormWindow : public ::testing::Test {
public:
    void TearDown() override { form.close(); }

    HWND open() {
        HWND h = form.open(nullptr, settings, desk.actions());
        EXPECT_NE(h, nullptr);
        return h;
    }
    HWND ctl(C c) { return form.control(c); }
    HWND edit(C spin) { return form.spinEdit(spin).edit(); }
    HWND arrows(C spin) { return form.spinEdit(spin).arrows(); }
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
    SetForm form{desk.services()};
    WiperSettings settings;
};

TEST_F(SetFormWindow, FixedFrameCentredWithTheClientAreaOfTheDesign) {
    HWND dlg = open();
    EXPECT_EQ(windowText(dlg), L"各種設定");
    RECT client;
    GetClientRect(dlg, &client);
    EXPECT_EQ(client.right, 315);
    EXPECT_EQ(client.bottom, 422);
    const LONG style = GetWindowLongW(dlg, GWL_STYLE);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    RECT w;
    GetWindowRect(dlg, &w);
    EXPECT_NEAR((w.left + w.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1);
    EXPECT_NEAR((w.top + w.bottom) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 1);
}

TEST_F(SetFormWindow, ControlsStandAtTheirPixelPlaces) {
    open();
    struct Case {
        const char* name;
        HWND (*find)(SetFormWindow&);
        RECT expected;  // left, top, right, bottom in the dialog's client area
    } cases[] = {
        {"group box", [](SetFormWindow& t) { return t.ctl(C::PosCheck); }, {8, 28, 305, 73}},
        {"left box, inside the group", [](SetFormWindow& t) { return t.ctl(C::PosLeft); }, {31, 50, 84, 63}},
        {"bottom box, inside the group", [](SetFormWindow& t) { return t.ctl(C::PosBottom); }, {241, 46, 291, 63}},
        {"blade width's edit", [](SetFormWindow& t) { return t.edit(C::BladeWidth); }, {30, 86, 52, 107}},
        {"blade width's arrows", [](SetFormWindow& t) { return t.arrows(C::BladeWidth); }, {52, 86, 67, 107}},
        {"colour panel", [](SetFormWindow& t) { return t.ctl(C::ColorSet); }, {106, 86, 143, 107}},
        {"closed drop-down", [](SetFormWindow& t) { return t.ctl(C::HotKeyFSet2); }, {161, 201, 261, 221}},
        {"key edit", [](SetFormWindow& t) { return t.ctl(C::HotKeyKSet); }, {280, 277, 297, 297}},
        {"lowest separator", [](SetFormWindow& t) { return t.ctl(C::Bevel1); }, {0, 379, 313, 382}},
        {"exit button", [](SetFormWindow& t) { return t.ctl(C::SpeedButton1); }, {16, 392, 105, 417}},
        {"OK", [](SetFormWindow& t) { return t.ctl(C::OKbtn); }, {188, 393, 247, 418}},
        {"CANCEL", [](SetFormWindow& t) { return t.ctl(C::CanBtn); }, {252, 393, 311, 418}},
    };
    for (const auto& c : cases) {
        RECT r = rectInParent(c.find(*this));
        EXPECT_EQ(r.left, c.expected.left) << c.name;
        EXPECT_EQ(r.top, c.expected.top) << c.name;
        EXPECT_EQ(r.right, c.expected.right) << c.name;
        EXPECT_EQ(r.bottom, c.expected.bottom) << c.name;
    }
    // A label is at least as wide as its place and wide enough for its text.
    RECT label = rectInParent(ctl(C::Label2));
    EXPECT_EQ(label.left, 70);
    EXPECT_EQ(label.top, 90);
    EXPECT_GE(label.right - label.left, 32);
}

TEST_F(SetFormWindow, FontsAndTheNavyHeading) {
    HWND dlg = open();
    struct Case {
        C control;
        LONG weight;
    } cases[] = {{C::Label1, FW_NORMAL}, {C::PosLeft, FW_NORMAL}, {C::HotKeyFSet, FW_NORMAL},
                 {C::Label3, FW_BOLD},   {C::OKbtn, FW_BOLD},    {C::CanBtn, FW_BOLD}};
    for (const auto& c : cases) {
        LOGFONTW lf{};
        ASSERT_TRUE(GetObjectW(reinterpret_cast<HFONT>(SendMessageW(ctl(c.control), WM_GETFONT, 0, 0)), sizeof lf, &lf));
        EXPECT_EQ(lf.lfHeight, -12);
        EXPECT_EQ(lf.lfWeight, c.weight);
        EXPECT_STREQ(lf.lfFaceName, L"ＭＳ Ｐゴシック");
    }
    HDC dc = CreateCompatibleDC(nullptr);
    SendMessageW(dlg, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(ctl(C::Label3)));
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0x80));
    DeleteDC(dc);
}

TEST_F(SetFormWindow, TextsOfTheControls) {
    open();
    struct Case {
        C control;
        const wchar_t* text;
    } cases[] = {
        {C::Label3, L"ワイパーブレードの設定"},   {C::PosCheck, L"配置（複数選択可）"},
        {C::PosLeft, L"左辺"},                     {C::PosRight, L"右辺"},
        {C::PosUpper, L"上辺"},                    {C::PosBottom, L"下辺"},
        {C::Label1, L"幅"},                        {C::Label2, L"／　色"},
        {C::Label5, L"ﾄﾞｯﾄ内側へｵﾌｾｯﾄ"},           {C::HideWiper, L"常にWiperを隠す "},
        {C::WT_Label2, L"ﾏｳｽを画面端に置いてから"}, {C::WT_Label, L"ms後に表示"},
        {C::ClickWipe, L"マウス右クリックで開く"}, {C::SetHotKey2, L"HotKeyでﾜｲﾊﾟｰを開く"},
        {C::HotKeyLabel2, L"＋"},                  {C::WipeWlabel1, L"アイコン"},
        {C::WipeWlabel2, L"個分＋"},               {C::WipeWlabel3, L"ドット　　　づつ"},
        {C::SetHotKey, L"HotKeyでAll Wipeする"},   {C::HotKeyLabel, L"＋"},
        {C::AllWipe, L"マウス非操作でAll Wipeする － "}, {C::AllWipeLabel, L"分後"},
        {C::NoTray, L"タスクトレイに入れない"},   {C::SpeedButton1, L"Vorlenの終了"},
        {C::SpeedButton2, L"HELP"},                {C::OKbtn, L"OK"},
        {C::CanBtn, L"CANCEL"},
    };
    for (const auto& c : cases) EXPECT_EQ(windowText(ctl(c.control)), c.text) << indexOf(c.control);
    for (C list : {C::HotKeyFSet, C::HotKeyFSet2}) {
        ASSERT_EQ(SendMessageW(ctl(list), CB_GETCOUNT, 0, 0), 3);
        wchar_t item[32];
        SendMessageW(ctl(list), CB_GETLBTEXT, 2, reinterpret_cast<LPARAM>(item));
        EXPECT_STREQ(item, L"CTRL+SHIFT");
    }
}

TEST_F(SetFormWindow, TabOrder) {
    settings = allOn();
    HWND dlg = open();
    const C expected[] = {C::OKbtn,       C::CanBtn,     C::ClickWipe,  C::WipeWidth,  C::BladeWidth, C::WidthAdj,
                          C::NoTray,      C::Offset,     C::AllWipe,    C::AllWipeTime, C::SetHotKey, C::HotKeyFSet,
                          C::HotKeyKSet,  C::SetHotKey2, C::HotKeyFSet2, C::HotKeyKSet2, C::PosLeft,  C::PosRight,
                          C::PosUpper,    C::PosBottom,  C::HideWiper,  C::WaitTime,   C::OKbtn};
    HWND at = ctl(C::OKbtn);
    for (size_t i = 1; i < std::size(expected); ++i) {
        at = GetNextDlgTabItem(dlg, at, FALSE);
        HWND want = isCheckBox(expected[i]) || placeOf(expected[i]).arrowsId == 0 ? ctl(expected[i])
                                                                                  : edit(expected[i]);
        ASSERT_EQ(at, want) << "step " << i << ": " << GetDlgCtrlID(at);
    }
}

TEST_F(SetFormWindow, FillShowsTheSettingsAndOkReadsThemBack) {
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
    EXPECT_EQ(IsDlgButtonChecked(form.hwnd(), IDC_PosLeft), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(form.hwnd(), IDC_PosRight), BST_UNCHECKED);
    EXPECT_EQ(windowText(edit(C::Offset)), L"42");
    EXPECT_EQ(windowText(edit(C::WaitTime)), L"3000");
    EXPECT_EQ(SendMessageW(ctl(C::HotKeyFSet), CB_GETCURSEL, 0, 0), -1);
    EXPECT_EQ(SendMessageW(ctl(C::HotKeyFSet2), CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(windowText(ctl(C::HotKeyKSet)), L"");
    EXPECT_EQ(windowText(ctl(C::HotKeyKSet2)), L"7");
    EXPECT_EQ(form.panelColor(), 255);

    // A letter typed into a key edit becomes its capital.
    typeInto(ctl(C::HotKeyKSet), L"qw");
    EXPECT_EQ(windowText(ctl(C::HotKeyKSet)), L"QW");
    click(C::OKbtn);
    EXPECT_EQ(form.result(), 1);
    EXPECT_EQ(settings.Pos, TopEdge);
    EXPECT_EQ(settings.WPos, 1);
    EXPECT_EQ(settings.Offset, 42);
    EXPECT_EQ(settings.WaitTimer, 3000);
    EXPECT_EQ(settings.ModFlag, -1);
    EXPECT_EQ(settings.ModFlag2, 2);
    EXPECT_EQ(settings.DefKey, 'Q');
    EXPECT_EQ(settings.DefKey2, '7');
    EXPECT_EQ(settings.BladeColor, 255);
    EXPECT_TRUE(settings.ClickOpen);
}

TEST_F(SetFormWindow, ClicksEnableAndDisableAsTheRulesSay) {
    struct Case {
        const char* name;
        std::vector<C> clicks;
    } cases[] = {
        {"right click on", {C::ClickWipe}},
        {"open hot key on", {C::SetHotKey2}},
        {"both on, then right click off", {C::ClickWipe, C::SetHotKey2, C::ClickWipe}},
        {"both on, then both off", {C::ClickWipe, C::SetHotKey2, C::SetHotKey2, C::ClickWipe}},
        {"hide, All Wipe and its hot key on", {C::HideWiper, C::AllWipe, C::SetHotKey}},
        {"hide on and off", {C::HideWiper, C::HideWiper}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings = WiperSettings{};
        open();
        SetFormState model;
        fillSetForm(model, settings);
        for (C box : c.clicks) {
            click(box);
            model.click(box, settings.NoTray);
        }
        for (int i = 0; i < kSetFormControlCount; ++i) {
            const C control = static_cast<C>(i);
            EXPECT_EQ(form.enabled(control), model.enabled(control)) << "control " << i;
            EXPECT_EQ(IsWindowEnabled(ctl(control)) != FALSE, model.enabled(control)) << "control " << i;
            if (placeOf(control).arrowsId) {
                EXPECT_EQ(IsWindowEnabled(arrows(control)) != FALSE, model.enabled(control)) << "arrows " << i;
            }
        }
        form.close();
    }
    // Spot checks of what the model says.
    settings = WiperSettings{};
    open();
    EXPECT_FALSE(IsWindowEnabled(edit(C::WipeWidth)));
    EXPECT_FALSE(IsWindowEnabled(ctl(C::WipeWlabel3)));
    click(C::SetHotKey2);
    EXPECT_TRUE(IsWindowEnabled(edit(C::WipeWidth)));
    EXPECT_TRUE(IsWindowEnabled(ctl(C::WipeWlabel3)));
    EXPECT_TRUE(IsWindowEnabled(ctl(C::HotKeyKSet2)));
}

TEST_F(SetFormWindow, TypedCharactersAreFilteredWithABeep) {
    settings.WidthAdj = 0;
    settings.ClickOpen = true;
    open();
    typeInto(edit(C::WidthAdj), L"-1a2,x");
    EXPECT_EQ(windowText(edit(C::WidthAdj)), L"-12");
    EXPECT_EQ(desk.events, (std::vector<std::wstring>{L"beep 0", L"beep 0", L"beep 0"}));
    EXPECT_EQ(form.spinValue(C::WidthAdj), -12);
}

TEST_F(SetFormWindow, WipeWidthTakesOneTypedCharacterYetItsArrowsReachTwenty) {
    settings.ClickOpen = true;
    open();
    typeInto(edit(C::WipeWidth), L"15");
    EXPECT_EQ(windowText(edit(C::WipeWidth)), L"1");
    for (int i = 0; i < 25; ++i) clickArrow(C::WipeWidth, true);
    EXPECT_EQ(windowText(edit(C::WipeWidth)), L"20");
    SendMessageW(edit(C::WipeWidth), WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(windowText(edit(C::WipeWidth)), L"19");
    SendMessageW(edit(C::WipeWidth), WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(form.spinValue(C::WipeWidth), 20);
    // A value set by the program is not cut to one character either.
    form.setSpinValue(C::WipeWidth, 17);
    EXPECT_EQ(windowText(edit(C::WipeWidth)), L"17");
}

TEST_F(SetFormWindow, WaitTimeStepsBy500AndKeepsATypedValue) {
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
    SetFocus(ctl(C::OKbtn));
    EXPECT_EQ(windowText(edit(C::WaitTime)), L"750");
}

TEST_F(SetFormWindow, LeavingAFieldClampsWhatWasTyped) {
    settings.AllWipe = true;
    open();
    struct Case {
        const wchar_t* typed;
        const wchar_t* shownAfter;
        int32_t read;
    } cases[] = {{L"50", L"10", 10}, {L"-", L"-", 1}, {L"0", L"1", 1}, {L"7", L"7", 7}};
    for (const auto& c : cases) {
        typeInto(edit(C::AllWipeTime), c.typed);
        EXPECT_EQ(windowText(edit(C::AllWipeTime)), c.typed) << "typing alone does not clamp";
        SetFocus(edit(C::Offset));
        EXPECT_EQ(windowText(edit(C::AllWipeTime)), c.shownAfter) << c.typed;
        EXPECT_EQ(form.spinValue(C::AllWipeTime), c.read) << c.typed;
    }
}

TEST_F(SetFormWindow, TickingNoTrayWarnsEachTimeWhileTheStoredSettingIsOff) {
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
        for (int i = 0; i < c.clicks; ++i) click(C::NoTray);
        std::vector<std::wstring> expected;
        for (int i = 0; i < c.warnings; ++i) {
            expected.push_back(L"beep 48");  // MB_ICONWARNING, before the box
            expected.push_back(L"warn");
        }
        EXPECT_EQ(desk.events, expected) << c.stored << "/" << c.clicks;
        EXPECT_EQ(form.ticked(C::NoTray), c.stored != (c.clicks % 2 == 1)) << "the warning leaves the box ticked";
        form.close();
    }
    EXPECT_EQ(desk.caption, L"警告");
    EXPECT_EQ(desk.text,
              L"この設定をすると、以後タスクトレイのアイコンクリックで\r"
              L"設定画面を開き、各種設定やVorlenの終了をすることが\r"
              L"できなくなります。\u3000設定後、再度この設定を解除したい場合は、\r"
              L"[CONTROL]キーを押しながらワイパーをマウスで右クリックして\r"
              L"設定画面を出し、チェックをはずして下さい。");
}

TEST_F(SetFormWindow, ColourChooserStartsFromItsOwnLastChoice) {
    settings.BladeColor = kButtonFaceColor;
    open();
    SetFocus(edit(C::Offset));
    desk.choice = RGB(1, 2, 3);
    mouseClick(ctl(C::ColorSet));
    EXPECT_EQ(form.panelColor(), static_cast<int32_t>(RGB(1, 2, 3)));
    EXPECT_EQ(GetFocus(), edit(C::Offset)) << "the panel takes no focus";
    desk.choice.reset();  // cancelled: the panel keeps its colour
    mouseClick(ctl(C::ColorSet));
    EXPECT_EQ(form.panelColor(), static_cast<int32_t>(RGB(1, 2, 3)));
    form.close();

    // Another run shows the stored colour again, but the chooser remembers.
    open();
    EXPECT_EQ(form.panelColor(), kButtonFaceColor);
    mouseClick(ctl(C::ColorSet));
    EXPECT_EQ(desk.chooserOpenedWith, (std::vector<COLORREF>{0, RGB(1, 2, 3), RGB(1, 2, 3)}));
}

TEST_F(SetFormWindow, HelpKeepsTheDialogAndExitEndsItAsCancelled) {
    open();
    SetFocus(edit(C::Offset));
    mouseClick(ctl(C::SpeedButton2));
    EXPECT_EQ(desk.help, 1);
    EXPECT_EQ(form.result(), 0);
    EXPECT_EQ(GetFocus(), edit(C::Offset)) << "speed buttons take no focus";
    click(C::PosUpper);
    mouseClick(ctl(C::SpeedButton1));
    EXPECT_EQ(desk.exits, 1);
    EXPECT_EQ(form.result(), 2);
    EXPECT_EQ(settings.WPos, 1) << "nothing is read back";
}

// The modal run, driven by a thread timer whose ticks the dialog's own loop
// dispatches: each tick takes the next step; a dialog still open long after
// the last step is ended and reported.
struct Script {
    SetForm* form = nullptr;
    std::vector<std::function<void(HWND)>> steps;
    size_t next = 0;
    int idle = 0;
    bool timedOut = false;
};
Script* gScript = nullptr;

void CALLBACK scriptTick(HWND, UINT, UINT_PTR, DWORD) {
    Script& s = *gScript;
    HWND dlg = s.form->hwnd();
    if (!dlg) return;
    if (s.next < s.steps.size()) {
        s.steps[s.next++](dlg);
    } else if (++s.idle > 100) {
        s.timedOut = true;
        EndDialog(dlg, 99);
    }
}

struct RunResult {
    bool accepted;
    int result;
};

RunResult runScripted(SetForm& form, WiperSettings& settings, SetFormActions actions,
                      std::vector<std::function<void(HWND)>> steps) {
    Script script{&form, std::move(steps)};
    gScript = &script;
    UINT_PTR timer = SetTimer(nullptr, 0, 20, &scriptTick);
    bool accepted = form.run(nullptr, settings, std::move(actions));
    KillTimer(nullptr, timer);
    gScript = nullptr;
    EXPECT_FALSE(script.timedOut) << "the dialog did not end";
    EXPECT_EQ(script.next, script.steps.size());
    return {accepted, form.result()};
}

void postKey(WORD vk) { PostMessageW(GetFocus(), WM_KEYDOWN, vk, 0); }

TEST(SetFormRun, KeysButtonsAndTheCloseBox) {
    Desk desk;
    SetForm form(desk.services());
    auto typeAllWipeTime = [&form](const wchar_t* text) {
        return [&form, text](HWND) {
            HWND e = form.spinEdit(C::AllWipeTime).edit();
            SetFocus(e);
            SendMessageW(e, EM_SETSEL, 0, -1);
            for (const wchar_t* p = text; *p; ++p) SendMessageW(e, WM_CHAR, *p, 0);
        };
    };
    auto expectOpen = [&form](HWND) { EXPECT_TRUE(form.isOpen()) << "Esc must not end the dialog"; };
    struct Case {
        const char* name;
        std::vector<std::function<void(HWND)>> steps;
        bool accepted;
        int32_t allWipeTimer;  // as stored afterwards
    } cases[] = {
        {"Esc does nothing; the close box cancels",
         {[](HWND) { postKey(VK_ESCAPE); }, expectOpen, [](HWND dlg) { PostMessageW(dlg, WM_SYSCOMMAND, SC_CLOSE, 0); }},
         false, 1},
        {"Enter in a field presses OK and stores the typed value unclamped",
         {typeAllWipeTime(L"50"), [](HWND) { postKey(VK_RETURN); }}, true, 50},
        {"a click on OK moves the focus first, so the value is clamped",
         {typeAllWipeTime(L"50"), [&form](HWND) { SendMessageW(form.control(C::OKbtn), BM_CLICK, 0, 0); }}, true, 10},
        {"CANCEL keeps the settings",
         {typeAllWipeTime(L"9"), [&form](HWND) { SendMessageW(form.control(C::CanBtn), BM_CLICK, 0, 0); }}, false, 1},
        {"another run while the dialog is open only comes back",
         {[&](HWND) {
              WiperSettings other;
              EXPECT_FALSE(form.run(nullptr, other, desk.actions()));
              EXPECT_TRUE(form.isOpen());
          },
          [&form](HWND) { SendMessageW(form.control(C::CanBtn), BM_CLICK, 0, 0); }},
         false, 1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        WiperSettings settings;
        settings.AllWipe = true;
        RunResult r = runScripted(form, settings, desk.actions(), c.steps);
        EXPECT_EQ(r.accepted, c.accepted);
        EXPECT_EQ(r.result, c.accepted ? 1 : 2);
        EXPECT_EQ(settings.AllWipeTimer, c.allWipeTimer);
        EXPECT_FALSE(form.isOpen());
    }
}

}  // namespace
}  // namespace vorlen::win
