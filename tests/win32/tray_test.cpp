#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "help.h"
#include "notify_window.h"
#include "popup_menu.h"
#include "shell_tray.h"
#include "temp_folder.h"

namespace vorlen::win {
namespace {

TEST(ShellRecord, FieldsAndTipFitTheUnicodeRecord) {
    const std::string pair = "\xF0\x9F\x98\x80";  // one character, two UTF-16 units
    struct Case {
        std::string tip;
        std::wstring expected;
    };
    for (const Case& c : {Case{"Vorlen", L"Vorlen"}, Case{"", L""}, Case{"設定", L"設定"},
                          Case{std::string(70, 'a'), std::wstring(63, L'a')},
                          Case{std::string(62, 'a') + pair, std::wstring(62, L'a')},
                          Case{std::string(61, 'a') + pair, std::wstring(61, L'a') + L"\U0001F600"}}) {
        IconData d;
        d.hWnd = 0x1234;
        d.uID = 7;
        d.uFlags = 7;
        d.uCallbackMessage = 1126;
        d.hIcon = 0x5678;
        d.szTip = c.tip;
        NOTIFYICONDATAW n = toNotifyIconData(d);
        EXPECT_EQ(n.cbSize, NOTIFYICONDATAW_V1_SIZE);
        EXPECT_EQ(n.hWnd, reinterpret_cast<HWND>(0x1234));
        EXPECT_EQ(n.uID, 7u);
        EXPECT_EQ(n.uFlags, 7u);
        EXPECT_EQ(n.uCallbackMessage, 1126u);
        EXPECT_EQ(n.hIcon, reinterpret_cast<HICON>(0x5678));
        EXPECT_EQ(std::wstring(n.szTip), c.expected) << c.tip.size() << " bytes";
    }
}

// A plain top-level window standing in for the form that owns the icons.
class HostForm : public Window {
public:
    bool make() {
        ClassArgs cls;
        cls.name = L"VorlenTrayTestForm";
        CreateArgs args;
        args.style = WS_POPUP;
        return create(cls, args);
    }
    void destroy() { DestroyWindow(hwnd()); }
};

class NullShell : public TrayShell {
public:
    bool notifyIcon(TrayOp, const IconData& data) override {
        last = data;
        return true;
    }
    IconData last;
};

class Picture : public IconPicture {
public:
    uintptr_t handle() const override { return 1; }
};

TEST(NotifyWindow, CallbackMessagesReachTheComponentThroughTheRealWindow) {
    HostForm form;
    ASSERT_TRUE(form.make());
    FormTrayOwner owner(form);
    NullShell shell;
    TTaskTray tray(owner, shell);
    tray.Icon().setPicture(std::make_shared<Picture>());
    std::vector<std::string> seen;
    tray.OnMouseDown = [&](TTaskTray&, MouseButton b, HeldInput s, int32_t x, int32_t y) {
        seen.push_back("down " + std::to_string(b) + " " + std::to_string(s) + " " + std::to_string(x) + "," +
                       std::to_string(y));
    };
    tray.OnMouseUp = [&](TTaskTray&, MouseButton, HeldInput, int32_t, int32_t) { seen.push_back("up"); };
    tray.setRegistered(true);

    const HWND notify = reinterpret_cast<HWND>(NotifyWindowHandle());
    ASSERT_TRUE(IsWindow(notify));
    EXPECT_EQ(GetParent(notify), form.hwnd());
    EXPECT_EQ(shell.last.hWnd, reinterpret_cast<uintptr_t>(notify));

    POINT cursor{};
    GetCursorPos(&cursor);
    // The release is already queued when the press is handled: the press
    // handles pending messages first, so the release comes while it runs.
    PostMessageW(notify, 1126, tray.IconID(), WM_LBUTTONDOWN);
    PostMessageW(notify, 1126, tray.IconID(), WM_LBUTTONUP);
    processPendingMessages();
    EXPECT_EQ(seen, (std::vector<std::string>{"down 0 8 " + std::to_string(cursor.x) + "," + std::to_string(cursor.y)}));

    PostMessageW(notify, 1126, tray.IconID(), WM_RBUTTONUP);
    processPendingMessages();
    EXPECT_EQ(seen.back(), "up");

    tray.setRegistered(false);
    form.destroy();
    EXPECT_EQ(NotifyWindowHandle(), 0u) << "the next icon makes a new window";
}

TEST(PopupMenu, HoldsTheItemsInOrderWithASeparator) {
    HostForm form;
    ASSERT_TRUE(form.make());
    std::vector<int> clicked;
    PopupMenu menu(form, {{L"設定", [&] { clicked.push_back(0); }},
                          {L"HELP", [&] { clicked.push_back(1); }},
                          {L"-", {}},
                          {L"終了", [&] { clicked.push_back(3); }}});
    HMENU h = menu.handle();
    ASSERT_EQ(GetMenuItemCount(h), 4);
    const std::vector<std::wstring> captions{L"設定", L"HELP", L"", L"終了"};
    for (int i = 0; i < 4; ++i) {
        wchar_t text[64] = {};
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_STRING | MIIM_STATE;
        info.dwTypeData = text;
        info.cch = 64;
        ASSERT_TRUE(GetMenuItemInfoW(h, i, TRUE, &info));
        EXPECT_EQ((info.fType & MFT_SEPARATOR) != 0, i == 2) << i;
        EXPECT_EQ(std::wstring(text), captions[i]) << i;
        if (i != 2) {
            EXPECT_EQ(info.fState & (MFS_DISABLED | MFS_CHECKED), 0u) << i;
        }
    }
    menu.click(3);
    menu.click(2);
    menu.click(0);
    EXPECT_EQ(clicked, (std::vector<int>{3, 0}));
}

TEST(Help, FileBesideTheProgramComesFirstThenThePage) {
    TempFolder dir;
    EXPECT_EQ(findHelp(dir.path()).kind, HelpTarget::None);
    writeFileBytes(dir.path() + L"vorlen.html", "<html></html>");
    HelpTarget page = findHelp(dir.path());
    EXPECT_EQ(page.kind, HelpTarget::HelpPage);
    EXPECT_EQ(page.path, dir.path() + L"vorlen.html");
    writeFileBytes(dir.path() + L"VORLEN.HLP", "?_");
    HelpTarget file = findHelp(dir.path());
    EXPECT_EQ(file.kind, HelpTarget::HelpFile);
    EXPECT_EQ(file.path, dir.path() + L"VORLEN.HLP");
}

}  // namespace
}  // namespace vorlen::win
