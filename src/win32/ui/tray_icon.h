#pragma once
#include <windows.h>

#include <shellapi.h>

#include <functional>
#include <string>
#include <string_view>

#include "core/test_seam.h"
#include "core/tray_icon_rules.h"
#include "win32/platform/dark_menus.h"
#include "win32/platform/error_box.h"
#include "win32/platform/handles.h"
#include "win32/platform/resource_texts.h"
#include "win32/platform/window.h"

namespace vorlen::win {

// The program's icon in the notification area, with the tip "Vorlen", and the
// menu that a left or right press on it opens, or the keyboard on the icon
// (Win+B, the arrows, then Enter, Space or the menu key). It has a hidden top-level
// window of its own, so that the shell's callback messages and its
// "TaskbarCreated" broadcast come straight to it.
class TrayIcon : private Window, private NotificationArea {
public:
    // The menu's commands. The chosen one runs from the message loop once the
    // menu has closed.
    struct Commands {
        std::function<void()> settings, help, about, exit;
        // The start at sign-in: a click turns it the other way; the item's
        // check mark is asked each time the menu opens.
        std::function<void()> startAtSignIn;
        std::function<bool()> startsAtSignIn;
        // The excluded programs' dialog, whose OK applies and saves at once.
        std::function<void()> excludedPrograms;
    };
    // Shows an error the user must hear of (a UTF-8 text).
    using ErrorReport = std::function<void(const char* utf8Message)>;

    // owner: the window brought to the front before the menu opens, and the
    // menu's owner; language: the menu's and the errors'. The icon is not
    // shown until show(true).
    TrayIcon(HWND owner, Commands commands, DisplayLanguage language, ErrorReport report = reportUnhandledError);
    // Takes the icon out of the notification area; its window and menu go too.
    ~TrayIcon() override;

    // Adds the icon to the notification area or takes it out. A refused add
    // is reported, and the icon is added when the shell next announces a new
    // taskbar; asking again meanwhile does nothing.
    void show(bool shown);
    // The icon is in the notification area.
    bool shown() const { return presence_.added(); }
    // A warning balloon over the icon, once. False when the icon is not in
    // the notification area or the shell refused the balloon.
    bool showWarningBalloon(const std::string& titleUtf8, const std::string& textUtf8) {
        return showBalloon(titleUtf8, textUtf8, NIIF_WARNING);
    }
    // The same with the information sign.
    bool showInfoBalloon(const std::string& titleUtf8, const std::string& textUtf8) {
        return showBalloon(titleUtf8, textUtf8, NIIF_INFO);
    }

private:
    friend struct TestSeam<TrayIcon>;

    LRESULT onMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    bool add() override;
    void remove() override;
    // fromKeyboard: opened at the icon by the keyboard.
    void openMenu(POINT at, bool fromKeyboard);
    // sign: NIIF_WARNING or NIIF_INFO.
    bool showBalloon(const std::string& titleUtf8, const std::string& textUtf8, DWORD sign);
    // Each check mark as its question answers now.
    void markChecks() const;
    void runCommand(UINT id) const;
    void report(std::optional<TextId> error) const;
    // The picture at the size for dpi, and the icon shown with it.
    void changePicture(UINT dpi);

    HWND owner_;
    Commands commands_;
    ResourceTexts texts_;
    ErrorReport report_;
    IconHandle picture_;
    MenuHandle menu_;
    UINT taskbarCreated_;
    // The menu dark while the user's apps use the dark theme.
    DarkMenus darkMenus_;
    TrayIconPresence presence_{*this};
    TrayMessageGuard guard_;
    TrayMenuTrigger trigger_;
};

}  // namespace vorlen::win
