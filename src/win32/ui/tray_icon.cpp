#include "win32/ui/tray_icon.h"

#include <shellapi.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "win32/platform/app_identity.h"
#include "win32/platform/dpi.h"
#include "win32/platform/pending_messages.h"
#include "win32/platform/text.h"
#include "win32/ui/window_messages.h"
#include "res/program_resource_ids.h"

namespace vorlen::win {

namespace {

// The record's first, shortest form, which every shell version accepts: its
// tip field holds 63 characters and the terminating zero.
constexpr size_t kTipFieldUnits = 64;

// The menu's items in order; a command number is its item's place plus one,
// and an item without a command is the separator line.
struct MenuItem {
    TextId caption;
    std::function<void()> TrayIcon::Commands::*command;
    // What the item's check mark shows, for an item that has one.
    std::function<bool()> TrayIcon::Commands::*checked = nullptr;
};
const MenuItem kMenuItems[] = {
    {TEXT_MENU_SETTINGS, &TrayIcon::Commands::settings},
    {TEXT_MENU_START_AT_SIGN_IN, &TrayIcon::Commands::startAtSignIn, &TrayIcon::Commands::startsAtSignIn},
    {TEXT_MENU_EXCLUDED_PROGRAMS, &TrayIcon::Commands::excludedPrograms},
    {TEXT_MENU_HELP, &TrayIcon::Commands::help},
    {TEXT_MENU_ABOUT, &TrayIcon::Commands::about},
    {0, nullptr},
    {TEXT_MENU_EXIT, &TrayIcon::Commands::exit},
};

MenuHandle makeMenu(const ResourceTexts& texts) {
    MenuHandle menu(CreatePopupMenu());
    for (UINT i = 0; i < std::size(kMenuItems); ++i) {
        if (kMenuItems[i].command)
            AppendMenuW(menu.get(), MF_STRING, i + 1, texts.wide(kMenuItems[i].caption).c_str());
        else
            AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
    }
    return menu;
}

// The tray picture from the program's resources, at the size of small icons
// at dpi: the size the notification area shows it at, on the primary display.
IconHandle loadPicture(UINT dpi) {
    return IconHandle(
        static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), IDI_TRAYICON, IMAGE_ICON,
                                      systemMetricAt(SM_CXSMICON, dpi), systemMetricAt(SM_CYSMICON, dpi), 0)));
}

// Copies text into a zero-terminated field of fieldUnits units, cut to fit.
void copyField(std::wstring_view text, wchar_t* field, size_t fieldUnits) {
    const size_t units = unitsThatFit(text, fieldUnits);
    std::copy_n(text.begin(), units, field);
    field[units] = L'\0';
}

// The shell's record of our icon, whose messages go to window.
NOTIFYICONDATAW iconRecord(HWND window, HICON picture) {
    NOTIFYICONDATAW n{};
    n.cbSize = NOTIFYICONDATAW_V1_SIZE;
    n.hWnd = window;
    n.uID = kTrayIconId;
    // In the fourth version the shell shows the tip only when asked to.
    n.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_SHOWTIP;
    n.uCallbackMessage = kTrayCallbackMessage;
    n.hIcon = picture;
    copyField(kAppName, n.szTip, kTipFieldUnits);
    return n;
}

}  // namespace

TrayIcon::TrayIcon(HWND owner, Commands commands, DisplayLanguage language, ErrorReport report)
    : owner_(owner),
      commands_(std::move(commands)),
      texts_(language),
      report_(std::move(report)),
      menu_(makeMenu(texts_)),
      taskbarCreated_(RegisterWindowMessageW(kTaskbarCreatedMessageName)) {
    // Top-level, as the shell broadcasts its new taskbar to top-level windows only.
    ClassArgs cls;
    cls.name = kTrayWindowClass;
    CreateArgs args;
    args.style = WS_POPUP;
    args.x = args.y = args.width = args.height = 0;
    create(cls, args);
    // The window lies on the primary display, where the notification area is.
    picture_ = loadPicture(windowDpi(hwnd()));
    darkMenus_.follow(owner_);
}

void TrayIcon::changePicture(UINT dpi) {
    IconHandle picture = loadPicture(dpi);
    if (!picture) return;
    picture_ = std::move(picture);
    if (!shown()) return;
    NOTIFYICONDATAW n = iconRecord(hwnd(), picture_.get());
    Shell_NotifyIconW(NIM_MODIFY, &n);
}

TrayIcon::~TrayIcon() {
    presence_.hide();
    destroy();
}

void TrayIcon::show(bool shown) {
    if (shown)
        report(presence_.show(picture_.get() != nullptr));
    else
        presence_.hide();
}

bool TrayIcon::add() {
    NOTIFYICONDATAW n = iconRecord(hwnd(), picture_.get());
    if (!Shell_NotifyIconW(NIM_ADD, &n)) return false;
    // The fourth version tells the keyboard's choices on the icon, with the
    // icon's place. Asked at every add, as the shell forgets it; a shell that
    // refuses it reports the mouse as before.
    n.cbSize = NOTIFYICONDATAW_V3_SIZE;
    n.uVersion = NOTIFYICON_VERSION_4;
    Shell_NotifyIconW(NIM_SETVERSION, &n);
    return true;
}

void TrayIcon::remove() {
    NOTIFYICONDATAW n = iconRecord(hwnd(), picture_.get());
    Shell_NotifyIconW(NIM_DELETE, &n);
}

bool TrayIcon::showBalloon(const std::string& titleUtf8, const std::string& textUtf8, DWORD sign) {
    if (!shown()) return false;
    NOTIFYICONDATAW n = iconRecord(hwnd(), picture_.get());
    // Balloons came with the record's second form.
    n.cbSize = NOTIFYICONDATAW_V2_SIZE;
    n.uFlags |= NIF_INFO;
    copyField(widen(textUtf8), n.szInfo, std::size(n.szInfo));
    copyField(widen(titleUtf8), n.szInfoTitle, std::size(n.szInfoTitle));
    n.dwInfoFlags = sign;
    return Shell_NotifyIconW(NIM_MODIFY, &n) != FALSE;
}

void TrayIcon::report(std::optional<TextId> error) const {
    if (error && report_) report_(texts_.text(*error).c_str());
}

void TrayIcon::openMenu(POINT at, bool fromKeyboard) {
    // The owner in front, or the menu would not close when the user clicks
    // elsewhere. The pending messages may bring another window forward.
    SetForegroundWindow(owner_);
    processPendingMessages();
    SetForegroundWindow(owner_);
    markChecks();
    const UINT flags = TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY;
    const UINT command = TrackPopupMenuEx(menu_.get(), flags, at.x, at.y, owner_, nullptr);
    // Lets the menu's own loop finish closing before the next one opens.
    PostMessageW(owner_, WM_NULL, 0, 0);
    // The command runs once this tray message is done with: a settings
    // dialog it opens must not hold the tray's messages back.
    if (command) PostMessageW(hwnd(), WM_COMMAND, command, 0);
    // A menu the keyboard opened and left gives the keyboard back to the
    // notification area, where the user was.
    if (!command && fromKeyboard && shown()) {
        NOTIFYICONDATAW n = iconRecord(hwnd(), picture_.get());
        Shell_NotifyIconW(NIM_SETFOCUS, &n);
    }
}

void TrayIcon::markChecks() const {
    for (UINT i = 0; i < std::size(kMenuItems); ++i) {
        const auto checked = kMenuItems[i].checked;
        if (!checked) continue;
        const bool on = commands_.*checked && (commands_.*checked)();
        CheckMenuItem(menu_.get(), i + 1, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
    }
}

void TrayIcon::runCommand(UINT id) const {
    if (id < 1 || id > std::size(kMenuItems)) return;
    if (auto command = kMenuItems[id - 1].command; command && commands_.*command) (commands_.*command)();
}

LRESULT TrayIcon::onMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == kTrayCallbackMessage) {
        // Every event passes the trigger, also one the guard drops: it must
        // see a click's release to know the shell's select that follows.
        const TrayEvent event = trayEventOf(wp, lp);
        const TrayMenuPlace place = trigger_.onEvent(event);
        if (place == TrayMenuPlace::None) return 0;
        // A press's menu opens where the cursor is as the message is handled,
        // not where the button went down; the keyboard's at the icon.
        POINT at{};
        if (place == TrayMenuPlace::AtIcon)
            at = POINT{event.at->x, event.at->y};
        else
            GetCursorPos(&at);
        guard_.handle([&] { openMenu(at, place == TrayMenuPlace::AtIcon); });
        return 0;
    }
    if (msg == WM_COMMAND && HIWORD(wp) == 0) {
        runCommand(LOWORD(wp));
        return 0;
    }
    if (msg == WM_DPICHANGED) {
        // The notification area shows its icons at the new DPI.
        changePicture(HIWORD(wp));
        return 0;
    }
    if (msg == WM_SETTINGCHANGE && DarkMenus::isThemeChange(lp)) {
        // The user switched the apps' theme: the next menu shows it.
        darkMenus_.follow(owner_);
        return 0;
    }
    if (taskbarCreated_ != 0 && msg == taskbarCreated_) {
        report(presence_.taskbarCreated());
        return 0;
    }
    return defaultProc(msg, wp, lp);
}

}  // namespace vorlen::win
