#pragma once
#include <windows.h>

#include <functional>

#include "core/dark_menu_rules.h"
#include "win32/platform/handles.h"

namespace vorlen::win {

// The theme library's functions that let a desktop program's menus follow
// the dark theme, as this system has them.
struct ThemeFunctions {
    ProgramThemeForm form = ProgramThemeForm::None;
    std::function<void(int argument)> programTheme;  // 135, in its form
    std::function<void(HWND, bool allow)> allowForWindow;
    std::function<void()> refreshColorPolicy;
    std::function<void()> flushMenuThemes;
};

// The program's menus dark while the user's apps use the dark theme, and
// plain again when they no longer do. Windows offers this only by functions of
// its theme library exported by number (10 1809 and later); where the build
// is older or a function is missing, menus stay plain and nothing is called.
// Nothing but menus changes look: no window is given a dark theme.
class DarkMenus {
public:
    // The functions of this system, found by its build.
    DarkMenus();
    explicit DarkMenus(ThemeFunctions functions);

    // Menus can follow the theme here.
    bool available() const { return static_cast<bool>(functions_.programTheme); }
    // The menus as the theme stands now; menuOwner is the window that owns
    // them. Called at start and whenever the theme changes.
    void follow(HWND menuOwner) const;
    // A WM_SETTINGCHANGE's lParam that tells of a change of the apps' theme.
    static bool isThemeChange(LPARAM lp);

private:
    LibraryHandle library_;
    ThemeFunctions functions_;
};

// The user's apps use the dark theme (AppsUseLightTheme is 0).
bool appsUseDarkTheme();

}  // namespace vorlen::win
