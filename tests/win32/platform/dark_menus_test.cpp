// The menus' theme: the calls made with the theme library's functions, given
// as fakes (Wine has none of them), and the system's own lookup under Wine.
#include "win32/platform/dark_menus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win32/platform/windows_version.h"

namespace vorlen::win {
namespace {

constexpr wchar_t kPersonalize[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

// The user's apps' theme set for a test, and put back as it was.
class AppsTheme {
public:
    AppsTheme() {
        DWORD size = sizeof was_;
        had_ = RegGetValueW(HKEY_CURRENT_USER, kPersonalize, L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &was_,
                            &size) == ERROR_SUCCESS;
    }
    ~AppsTheme() {
        if (had_)
            RegSetKeyValueW(HKEY_CURRENT_USER, kPersonalize, L"AppsUseLightTheme", REG_DWORD, &was_, sizeof was_);
        else
            RegDeleteKeyValueW(HKEY_CURRENT_USER, kPersonalize, L"AppsUseLightTheme");
    }
    void set(bool light) {
        const DWORD value = light ? 1 : 0;
        ASSERT_EQ(
            RegSetKeyValueW(HKEY_CURRENT_USER, kPersonalize, L"AppsUseLightTheme", REG_DWORD, &value, sizeof value),
            ERROR_SUCCESS);
    }

private:
    DWORD was_ = 1;
    bool had_ = false;
};

using Calls = std::vector<std::string>;

ThemeFunctions recording(ProgramThemeForm form, Calls& calls) {
    ThemeFunctions f;
    f.form = form;
    f.programTheme = [&calls](int argument) { calls.push_back("135(" + std::to_string(argument) + ")"); };
    f.allowForWindow = [&calls](HWND w, bool allow) {
        calls.push_back(std::string(w ? "window" : "null") + (allow ? " allowed" : " not allowed"));
    };
    f.refreshColorPolicy = [&calls] { calls.push_back("refresh"); };
    f.flushMenuThemes = [&calls] { calls.push_back("flush"); };
    return f;
}

TEST(DarkMenusTest, TheMenusFollowTheAppsThemeInEachForm) {
    AppsTheme theme;
    const HWND owner = GetDesktopWindow();
    struct Case {
        ProgramThemeForm form;
        bool light;
        Calls calls;
    };
    const Case cases[] = {
        {ProgramThemeForm::SetPreferredAppMode, false, {"135(2)", "window allowed", "refresh", "flush"}},
        {ProgramThemeForm::SetPreferredAppMode, true, {"135(0)", "window not allowed", "refresh", "flush"}},
        {ProgramThemeForm::AllowDarkModeForApp, false, {"135(1)", "window allowed", "refresh", "flush"}},
        {ProgramThemeForm::AllowDarkModeForApp, true, {"135(0)", "window not allowed", "refresh", "flush"}},
        {ProgramThemeForm::None, false, {}},
    };
    for (const Case& c : cases) {
        theme.set(c.light);
        Calls calls;
        DarkMenus menus(recording(c.form, calls));
        menus.follow(owner);
        EXPECT_EQ(calls, c.calls) << static_cast<int>(c.form) << (c.light ? " light" : " dark");
    }
}

TEST(DarkMenusTest, WithoutFunction135NothingIsCalled) {
    AppsTheme theme;
    theme.set(false);
    Calls calls;
    ThemeFunctions f = recording(ProgramThemeForm::SetPreferredAppMode, calls);
    f.programTheme = nullptr;
    DarkMenus menus(std::move(f));
    EXPECT_FALSE(menus.available());
    menus.follow(GetDesktopWindow());
    EXPECT_EQ(calls, Calls{});
}

TEST(DarkMenusTest, OnlyTheAppsThemeChangeIsATheme) {
    EXPECT_TRUE(DarkMenus::isThemeChange(reinterpret_cast<LPARAM>(L"ImmersiveColorSet")));
    EXPECT_FALSE(DarkMenus::isThemeChange(reinterpret_cast<LPARAM>(L"WindowsThemeElement")));
    EXPECT_FALSE(DarkMenus::isThemeChange(reinterpret_cast<LPARAM>(L"Policy")));
    EXPECT_FALSE(DarkMenus::isThemeChange(reinterpret_cast<LPARAM>(L"")));
    EXPECT_FALSE(DarkMenus::isThemeChange(0));
}

// Wine reports a build of Windows 10 that has the functions, but its theme
// library exports none of them by number: the menus stay plain, and following
// the theme calls nothing.
TEST(DarkMenusTest, TheSystemsFunctionsAreThereOnlyWhereTheLibraryHasThem) {
    AppsTheme theme;
    theme.set(false);
    const WindowsVersion v = windowsVersion();
    EXPECT_GE(v.major, 6u);
    const ProgramThemeForm form = programThemeFormFor(v.major, v.build);
    const HMODULE uxtheme = LoadLibraryExW(L"uxtheme.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    ASSERT_NE(uxtheme, nullptr);
    const bool exported = GetProcAddress(uxtheme, MAKEINTRESOURCEA(kProgramThemeOrdinal)) != nullptr &&
                          GetProcAddress(uxtheme, MAKEINTRESOURCEA(kFlushMenuThemesOrdinal)) != nullptr;
    FreeLibrary(uxtheme);
    DarkMenus menus;
    EXPECT_EQ(menus.available(), form != ProgramThemeForm::None && exported)
        << "Windows " << v.major << "." << v.minor << "." << v.build;
    menus.follow(GetDesktopWindow());
}

}  // namespace
}  // namespace vorlen::win
