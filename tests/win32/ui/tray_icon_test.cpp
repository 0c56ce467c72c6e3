#include "win32/ui/tray_icon.h"

#include <gtest/gtest.h>
#include <shellapi.h>

#include <chrono>
#include <cwctype>
#include <deque>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "win32/platform/app_identity.h"
#include "win32/platform/pending_messages.h"
#include "win32/platform/text.h"
#include "win32/ui/window_messages.h"
#include "win32_seams.h"

namespace vorlen::win {
namespace {

using TraySeam = TestSeam<TrayIcon>;

using Names = std::vector<std::string>;

// Handles messages until done() holds; false when five seconds pass first.
template <class F>
bool pumpUntil(F done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        processPendingMessages();
    }
    return true;
}

// Our icon's identity toward the shell, for window.
NOTIFYICONDATAW iconOf(HWND window) {
    NOTIFYICONDATAW n{};
    n.cbSize = NOTIFYICONDATAW_V1_SIZE;
    n.hWnd = window;
    n.uID = kTrayIconId;
    return n;
}

// Whether the shell holds our icon for window: a modify that changes nothing
// succeeds only then.
bool shellHolds(HWND window) {
    NOTIFYICONDATAW n = iconOf(window);
    return Shell_NotifyIconW(NIM_MODIFY, &n) != FALSE;
}

// The shell forgets the icon, as when its taskbar goes.
void shellForgets(HWND window) {
    NOTIFYICONDATAW n = iconOf(window);
    Shell_NotifyIconW(NIM_DELETE, &n);
}

BOOL CALLBACK noteShownMenu(HWND window, LPARAM found) {
    wchar_t cls[16] = {};
    GetClassNameW(window, cls, 16);
    if (std::wstring(cls) != L"#32768" || !IsWindowVisible(window)) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

// The pop-up menu this thread shows, or null.
HWND shownMenu() {
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), noteShownMenu, reinterpret_cast<LPARAM>(&found));
    return found;
}

// A shown top-level window.
class PlainWindow : public Window {
public:
    explicit PlainWindow(const wchar_t* className) {
        ClassArgs cls;
        cls.name = className;
        CreateArgs args;
        args.style = WS_POPUP;
        args.x = args.y = 0;
        args.width = args.height = 40;
        create(cls, args);
        ShowWindow(hwnd(), SW_SHOWNOACTIVATE);
    }
};

// The window that owns the tray icon, which also plays the user at its menu:
// each time a menu shows it notes where and what is in front, then types the
// keys planned for that menu (Esc when none is left).
class MenuUser : public PlainWindow {
public:
    struct Key {
        UINT message;
        WPARAM code;
    };
    struct SeenMenu {
        RECT rect;
        HWND foreground;
    };
    // The first and the last item, whatever the mouse has chosen meanwhile.
    static constexpr Key kFirst{WM_KEYDOWN, VK_HOME};
    static constexpr Key kLast{WM_KEYDOWN, VK_END};
    static constexpr Key kUp{WM_KEYDOWN, VK_UP};
    static constexpr Key kEnter{WM_CHAR, L'\r'};
    static constexpr Key kEsc{WM_KEYDOWN, VK_ESCAPE};

    MenuUser() : PlainWindow(L"VorlenTrayTestOwner") { SetTimer(hwnd(), 1, 10, nullptr); }

    std::deque<std::vector<Key>> plans;
    std::vector<SeenMenu> seen;
    // The icon posts the owner a null message each time its menu has closed.
    size_t closed = 0;

private:
    LRESULT onMessage(UINT msg, WPARAM wp, LPARAM lp) override {
        if (msg == WM_NULL) ++closed;
        if (msg == WM_TIMER) onTick();
        return defaultProc(msg, wp, lp);
    }

    // Runs inside the menu's own loop while a menu shows.
    void onTick() {
        HWND menu = shownMenu();
        if (!menu || seen.size() > closed) return;  // no menu, or this one has its keys
        RECT r{};
        GetWindowRect(menu, &r);
        seen.push_back({r, GetForegroundWindow()});
        std::vector<Key> keys{kEsc};
        if (!plans.empty()) {
            keys = std::move(plans.front());
            plans.pop_front();
        }
        for (const Key& k : keys) PostMessageW(hwnd(), k.message, k.code, 0);
    }
};

class TrayIconTest : public ::testing::Test {
protected:
    void SetUp() override { processPendingMessages(); }

    TrayIcon::Commands commands() {
        auto note = [this](const char* name) {
            return [this, name] {
                ran.push_back(name);
                menuShownAtCommand.push_back(shownMenu() != nullptr);
            };
        };
        return {note("settings"),
                note("help"),
                note("about"),
                note("exit"),
                note("startAtSignIn"),
                [this] { return startsAtSignIn; },
                note("excluded programs")};
    }
    TrayIcon::ErrorReport errorReport() {
        return [this](const char* text) { errors.push_back(text); };
    }

    // A press of the mouse button on the icon, with the cursor at x, y.
    void press(LPARAM button, int x = 200, int y = 150) {
        SetCursorPos(x, y);
        PostMessageW(TraySeam::hwnd(tray), kTrayCallbackMessage, kTrayIconId, button);
    }
    // Waits until count menus have shown and closed; what was seen when not.
    ::testing::AssertionResult menusDone(size_t count) {
        if (pumpUntil([&] { return owner.closed >= count && owner.seen.size() >= count; }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << owner.seen.size() << " menus seen, " << owner.closed << " closed";
    }

    MenuUser owner;
    Names ran;
    std::vector<bool> menuShownAtCommand;
    Names errors;
    // What the start at sign-in's check mark is to show.
    bool startsAtSignIn = false;
    TrayIcon tray{owner.hwnd(), commands(), DisplayLanguage::Japanese, errorReport()};
};

TEST_F(TrayIconTest, HasAHiddenTopLevelWindowOfItsOwn) {
    ASSERT_TRUE(IsWindow(TraySeam::hwnd(tray)));
    wchar_t cls[32] = {};
    GetClassNameW(TraySeam::hwnd(tray), cls, 32);
    EXPECT_STREQ(cls, kTrayWindowClass);
    EXPECT_EQ(GetAncestor(TraySeam::hwnd(tray), GA_PARENT), GetDesktopWindow());
    EXPECT_EQ(GetWindow(TraySeam::hwnd(tray), GW_OWNER), nullptr);
    EXPECT_FALSE(IsWindowVisible(TraySeam::hwnd(tray)));
    EXPECT_FALSE(tray.shown());
    EXPECT_FALSE(shellHolds(TraySeam::hwnd(tray)));
}

TEST_F(TrayIconTest, ShowAndHideReachTheShellAndTheDestructorTakesAllAway) {
    auto icon = std::make_unique<TrayIcon>(owner.hwnd(), commands(), DisplayLanguage::Japanese, errorReport());
    const HWND window = TraySeam::hwnd(*icon);
    icon->show(true);
    ASSERT_EQ(errors, Names{});
    EXPECT_TRUE(icon->shown());
    EXPECT_TRUE(shellHolds(window));

    icon->show(false);
    EXPECT_FALSE(icon->shown());
    EXPECT_FALSE(shellHolds(window));

    icon->show(true);
    EXPECT_TRUE(shellHolds(window));
    icon.reset();
    EXPECT_FALSE(shellHolds(window));
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(errors, Names{});
}

TEST_F(TrayIconTest, NewTaskbarAddsTheShownIconAgain) {
    TrayIcon hidden(owner.hwnd(), commands(), DisplayLanguage::Japanese, errorReport());
    tray.show(true);
    ASSERT_TRUE(shellHolds(TraySeam::hwnd(tray)));
    shellForgets(TraySeam::hwnd(tray));
    ASSERT_FALSE(shellHolds(TraySeam::hwnd(tray)));

    // The shell announces its new taskbar to every top-level window.
    SendNotifyMessageW(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
    EXPECT_TRUE(pumpUntil([&] { return shellHolds(TraySeam::hwnd(tray)); }));
    EXPECT_TRUE(tray.shown());
    EXPECT_FALSE(shellHolds(TraySeam::hwnd(hidden))) << "an icon not asked for stays away";

    // Announced while the shell still holds it: it stays, and no error is told.
    SendNotifyMessageW(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
    processPendingMessages();
    EXPECT_TRUE(shellHolds(TraySeam::hwnd(tray)));
    EXPECT_EQ(errors, Names{});
}

// The width of an icon's picture in pixels.
int iconWidth(HICON icon) {
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) return 0;
    BITMAP bm{};
    GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bm, &bm);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    return bm.bmWidth;
}

TEST_F(TrayIconTest, ThePictureHasTheSizeOfSmallIconsAtTheDisplaysDpi) {
    tray.show(true);
    EXPECT_EQ(iconWidth(TraySeam::picture(tray)), GetSystemMetrics(SM_CXSMICON));
    // The primary display goes to 200 %: the notification area shows its icons twice as large.
    SendMessageW(TraySeam::hwnd(tray), WM_DPICHANGED, MAKEWPARAM(192, 192), 0);
    EXPECT_EQ(iconWidth(TraySeam::picture(tray)), 32);
    EXPECT_TRUE(shellHolds(TraySeam::hwnd(tray)));
    SendMessageW(TraySeam::hwnd(tray), WM_DPICHANGED, MAKEWPARAM(96, 96), 0);
    EXPECT_EQ(iconWidth(TraySeam::picture(tray)), 16);
    EXPECT_EQ(errors, Names{});
}

TEST_F(TrayIconTest, BalloonOnlyWhileShown) {
    EXPECT_FALSE(tray.showWarningBalloon("Vorlen", "ホットキー"));
    tray.show(true);
    EXPECT_TRUE(tray.showWarningBalloon("Vorlen", "ホットキー"));
    tray.show(false);
    EXPECT_FALSE(tray.showWarningBalloon("Vorlen", "ホットキー"));
}

// The captions of the menu's six items, the separator's empty.
std::vector<std::wstring> captionsOf(HMENU menu) {
    std::vector<std::wstring> captions;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        wchar_t text[64] = {};
        GetMenuStringW(menu, i, text, 64, MF_BYPOSITION);
        captions.emplace_back(text);
    }
    return captions;
}

TEST_F(TrayIconTest, MenuSpeaksTheLanguageItIsMadeIn) {
    EXPECT_EQ(captionsOf(TraySeam::menu(tray)),
              (std::vector<std::wstring>{L"設定", L"サインイン時に起動", L"除外するプログラム", L"HELP",
                                         L"バージョン情報", L"", L"終了"}));
    TrayIcon english(owner.hwnd(), commands(), DisplayLanguage::English, errorReport());
    const std::vector<std::wstring> captions = captionsOf(TraySeam::menu(english));
    EXPECT_EQ(captions, (std::vector<std::wstring>{L"&Settings", L"Start at sign-&in", L"Excluded &programs", L"&Help",
                                                   L"&About Vorlen", L"", L"E&xit"}));
    // Each English item has an access key of its own.
    std::wstring keys;
    for (const std::wstring& caption : captions) {
        if (caption.empty()) continue;
        const size_t at = caption.find(L'&');
        ASSERT_TRUE(at != std::wstring::npos && at + 1 < caption.size()) << narrow(caption) << " has no access key";
        const wchar_t key = static_cast<wchar_t>(towupper(caption[at + 1]));
        EXPECT_EQ(keys.find(key), std::wstring::npos) << narrow(caption) << " repeats the access key of another item";
        keys += key;
    }
}

TEST_F(TrayIconTest, MenuHoldsTheItemsInOrderAndEachRunsItsCommand) {
    const std::vector<std::wstring> captions{
        L"設定", L"サインイン時に起動", L"除外するプログラム", L"HELP", L"バージョン情報", L"", L"終了"};
    HMENU menu = TraySeam::menu(tray);
    ASSERT_EQ(GetMenuItemCount(menu), 7);
    for (int i = 0; i < 7; ++i) {
        wchar_t text[64] = {};
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_STRING | MIIM_STATE | MIIM_SUBMENU;
        info.dwTypeData = text;
        info.cch = 64;
        ASSERT_TRUE(GetMenuItemInfoW(menu, i, TRUE, &info));
        EXPECT_EQ((info.fType & MFT_SEPARATOR) != 0, i == 5) << i;
        EXPECT_EQ(std::wstring(text), captions[i]) << i;
        EXPECT_EQ(info.hSubMenu, nullptr) << i;
        if (i != 5) {
            EXPECT_EQ(info.fState & (MFS_DISABLED | MFS_CHECKED | MFS_DEFAULT), 0u) << i;
        }
    }
    for (int i : {6, 5, 0, 4, 3, 2, 1}) PostMessageW(TraySeam::hwnd(tray), WM_COMMAND, GetMenuItemID(menu, i), 0);
    processPendingMessages();
    EXPECT_EQ(ran, (Names{"exit", "settings", "about", "help", "excluded programs", "startAtSignIn"}));
}

TEST_F(TrayIconTest, StartAtSignInsCheckMarkIsAskedEachTimeTheMenuOpens) {
    const UINT item = GetMenuItemID(TraySeam::menu(tray), 1);
    auto checked = [&] { return (GetMenuState(TraySeam::menu(tray), item, MF_BYCOMMAND) & MF_CHECKED) != 0; };
    for (bool on : {true, false, true}) {
        SCOPED_TRACE(on);
        startsAtSignIn = on;
        const size_t before = owner.closed;
        press(WM_RBUTTONDOWN);
        ASSERT_TRUE(menusDone(before + 1));
        EXPECT_EQ(checked(), on);
    }
    EXPECT_EQ(ran, Names{});
}

TEST_F(TrayIconTest, PressOpensTheMenuAtTheCursorWithTheOwnerInFront) {
    PlainWindow other(L"VorlenTrayTestOther");
    struct Case {
        LPARAM button;
        std::vector<MenuUser::Key> keys;
        const char* command;
    };
    // Up from the last item passes over the separator.
    for (const Case& c : {Case{WM_RBUTTONDOWN, {MenuUser::kLast, MenuUser::kUp, MenuUser::kEnter}, "about"},
                          Case{WM_LBUTTONDOWN, {MenuUser::kFirst, MenuUser::kEnter}, "settings"}}) {
        SCOPED_TRACE(c.command);
        SetForegroundWindow(other.hwnd());
        ASSERT_TRUE(pumpUntil([&] { return GetForegroundWindow() == other.hwnd(); }));
        ran.clear();
        menuShownAtCommand.clear();
        owner.seen.clear();
        owner.closed = 0;
        owner.plans = {c.keys};
        press(c.button, 200, 150);
        ASSERT_TRUE(menusDone(1));
        EXPECT_EQ(owner.seen[0].rect.left, 200);
        EXPECT_EQ(owner.seen[0].rect.top, 150);
        EXPECT_EQ(owner.seen[0].foreground, owner.hwnd());
        ASSERT_TRUE(pumpUntil([&] { return !ran.empty(); })) << "no command ran";
        EXPECT_EQ(ran, Names{c.command});
        EXPECT_EQ(menuShownAtCommand, std::vector<bool>{false}) << "the command runs once the menu has closed";
    }
}

// What the shell sends in the fourth version's form: the event and our
// identifier in lParam, the point in wParam.
void sendInVersion4(HWND tray, UINT event, int x, int y) {
    PostMessageW(tray, kTrayCallbackMessage, MAKEWPARAM(x, y), MAKELPARAM(event, kTrayIconId));
}

TEST_F(TrayIconTest, TheKeyboardOpensTheMenuAtTheIcon) {
    PlainWindow other(L"VorlenTrayTestOther");
    struct Case {
        const char* what;
        UINT event;
        std::vector<MenuUser::Key> keys;
        const char* command;
    };
    for (const Case& c :
         {Case{"Space or Enter", NIN_KEYSELECT, {MenuUser::kFirst, MenuUser::kEnter}, "settings"},
          Case{"the menu key", WM_CONTEXTMENU, {MenuUser::kLast, MenuUser::kEnter}, "exit"},
          Case{"Enter, as some shells tell it", NIN_SELECT, {MenuUser::kFirst, MenuUser::kEnter}, "settings"}}) {
        SCOPED_TRACE(c.what);
        SetForegroundWindow(other.hwnd());
        ASSERT_TRUE(pumpUntil([&] { return GetForegroundWindow() == other.hwnd(); }));
        ran.clear();
        owner.seen.clear();
        owner.closed = 0;
        owner.plans = {c.keys};
        // The cursor is anywhere: the menu opens at the icon's point.
        SetCursorPos(50, 60);
        sendInVersion4(TraySeam::hwnd(tray), c.event, 300, 200);
        ASSERT_TRUE(menusDone(1));
        EXPECT_EQ(owner.seen[0].rect.left, 300);
        EXPECT_EQ(owner.seen[0].rect.top, 200);
        EXPECT_EQ(owner.seen[0].foreground, owner.hwnd());
        ASSERT_TRUE(pumpUntil([&] { return !ran.empty(); })) << "no command ran";
        EXPECT_EQ(ran, Names{c.command});
    }
}

TEST_F(TrayIconTest, AClickInTheFourthVersionOpensOneMenuOnItsPress) {
    for (UINT down : {WM_LBUTTONDOWN, WM_RBUTTONDOWN}) {
        SCOPED_TRACE(down);
        owner.seen.clear();
        owner.closed = 0;
        // The point in wParam is where the button went down; the menu opens
        // where the cursor is as the press is handled, as in the first form.
        SetCursorPos(200, 150);
        sendInVersion4(TraySeam::hwnd(tray), down, 190, 140);
        ASSERT_TRUE(menusDone(1));
        EXPECT_EQ(owner.seen[0].rect.left, 200);
        EXPECT_EQ(owner.seen[0].rect.top, 150);
        // The release, and the shell's select that follows it, come once the
        // menu has closed: they open nothing. The menu key behind them shows
        // that they were handled by then.
        sendInVersion4(TraySeam::hwnd(tray), down + 1, 190, 140);
        sendInVersion4(TraySeam::hwnd(tray), WM_MOUSEMOVE, 191, 140);
        sendInVersion4(TraySeam::hwnd(tray), down == WM_LBUTTONDOWN ? NIN_SELECT : WM_CONTEXTMENU, 400, 250);
        sendInVersion4(TraySeam::hwnd(tray), WM_CONTEXTMENU, 300, 200);
        ASSERT_TRUE(menusDone(2));
        processPendingMessages();
        ASSERT_EQ(owner.seen.size(), 2u);
        EXPECT_EQ(owner.seen[1].rect.left, 300) << "the click's own select opened a menu";
    }
    EXPECT_EQ(ran, Names{});
}

TEST_F(TrayIconTest, OtherMessagesOpenNoMenu) {
    for (LPARAM m : {WM_LBUTTONUP, WM_RBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_MBUTTONDOWN, WM_MOUSEMOVE})
        PostMessageW(TraySeam::hwnd(tray), kTrayCallbackMessage, kTrayIconId, m);
    PostMessageW(TraySeam::hwnd(tray), kTrayCallbackMessage, kTrayIconId + 1, WM_LBUTTONDOWN);
    // The same in the fourth version's form, with the balloon's and the tip's news, and another icon's keyboard.
    for (UINT m : std::initializer_list<UINT>{WM_LBUTTONUP, WM_RBUTTONUP, WM_LBUTTONDBLCLK, WM_MOUSEMOVE,
                                              NIN_BALLOONSHOW, NIN_BALLOONTIMEOUT, NIN_BALLOONUSERCLICK, NIN_POPUPOPEN})
        sendInVersion4(TraySeam::hwnd(tray), m, 300, 200);
    PostMessageW(TraySeam::hwnd(tray), kTrayCallbackMessage, MAKEWPARAM(300, 200),
                 MAKELPARAM(NIN_KEYSELECT, kTrayIconId + 1));
    // A press behind them shows that they were handled by then.
    press(WM_LBUTTONDOWN);
    ASSERT_TRUE(menusDone(1));
    processPendingMessages();
    EXPECT_EQ(owner.seen.size(), 1u);
}

TEST_F(TrayIconTest, PressArrivingWhileOneIsHandledIsDropped) {
    // The second press waits in the queue while the first handles the pending
    // messages before its menu: it is dropped, not kept for later.
    press(WM_LBUTTONDOWN);
    press(WM_RBUTTONDOWN);
    ASSERT_TRUE(menusDone(1));
    processPendingMessages();
    EXPECT_EQ(owner.seen.size(), 1u);

    press(WM_RBUTTONDOWN);
    EXPECT_TRUE(menusDone(2)) << "a press after the first was handled opens the menu again";
    EXPECT_EQ(ran, Names{});
}

TEST_F(TrayIconTest, MenuStaysUsableWhileAChosenCommandRuns) {
    // The settings command holds the thread as a modal dialog would, and the
    // user presses on the icon meanwhile.
    TrayIcon icon(owner.hwnd(),
                  {[&] {
                       ran.push_back("settings");
                       SendMessageW(TraySeam::hwnd(icon), kTrayCallbackMessage, kTrayIconId, WM_RBUTTONDOWN);
                   },
                   {},
                   {},
                   {},
                   {},
                   {},
                   {}},
                  DisplayLanguage::Japanese, errorReport());
    owner.plans = {{MenuUser::kFirst, MenuUser::kEnter}, {MenuUser::kEsc}};
    SetCursorPos(200, 150);
    PostMessageW(TraySeam::hwnd(icon), kTrayCallbackMessage, kTrayIconId, WM_LBUTTONDOWN);
    EXPECT_TRUE(menusDone(2));
    EXPECT_EQ(ran, Names{"settings"});
}

}  // namespace
}  // namespace vorlen::win
