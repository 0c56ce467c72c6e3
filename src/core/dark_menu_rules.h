#pragma once
// Which of the theme library's unnamed functions let a desktop program's
// menus follow the dark theme, by the Windows build that has them. They are
// exported by number only, and number 135 changed its meaning with build
// 18362: before, it allows the dark theme for the whole program; from then
// on, it sets the program's preferred theme.
#include <cstdint>

namespace vorlen {

// The theme library's function numbers.
inline constexpr uint16_t kRefreshImmersiveColorPolicyStateOrdinal = 104;
inline constexpr uint16_t kAllowDarkModeForWindowOrdinal = 133;
inline constexpr uint16_t kProgramThemeOrdinal = 135;
inline constexpr uint16_t kFlushMenuThemesOrdinal = 136;

// The form of function 135 on a build.
enum class ProgramThemeForm {
    None,                 // older than Windows 10 1809: menus stay plain
    AllowDarkModeForApp,  // BOOL (BOOL allow), builds 17763 to 18361
    SetPreferredAppMode,  // int (int mode), build 18362 and later
};

// Windows 10 and 11 both say major version 10; the build tells them apart.
ProgramThemeForm programThemeFormFor(uint32_t majorVersion, uint32_t build);

// What to call function 135 with: the argument for its form, or none.
struct ProgramThemeCall {
    ProgramThemeForm form = ProgramThemeForm::None;
    int argument = 0;
    bool operator==(const ProgramThemeCall&) const = default;
};

// The menus dark when the user's apps use the dark theme (and no high
// contrast theme is on, whose colours the menus keep), plain otherwise. The
// preferred-theme form takes 2 for always dark and 0 for the default, plain.
ProgramThemeCall programThemeCallFor(ProgramThemeForm form, bool appsUseDarkTheme, bool highContrast);

}  // namespace vorlen
