#include "win32/platform/dark_menus.h"

#include "win32/platform/system_function.h"
#include "win32/platform/windows_version.h"

namespace vorlen::win {

namespace {

using AllowDarkModeForAppFn = BOOL WINAPI(BOOL);
using SetPreferredAppModeFn = int WINAPI(int);
using AllowDarkModeForWindowFn = BOOL WINAPI(HWND, BOOL);
using NoArgumentsFn = void WINAPI();

bool highContrast() {
    HIGHCONTRASTW hc{};
    hc.cbSize = sizeof hc;
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof hc, &hc, 0) && (hc.dwFlags & HCF_HIGHCONTRASTON);
}

// Finds the functions of the form this build has; none of them when any the
// menus need is missing.
ThemeFunctions loadThemeFunctions(LibraryHandle& library) {
    const WindowsVersion v = windowsVersion();
    const ProgramThemeForm form = programThemeFormFor(v.major, v.build);
    if (form == ProgramThemeForm::None) return {};
    library.reset(loadSystemLibrary(L"uxtheme.dll"));
    const HMODULE m = library.get();
    ThemeFunctions f;
    f.form = form;
    if (form == ProgramThemeForm::AllowDarkModeForApp) {
        if (auto allow = systemFunctionByNumber<AllowDarkModeForAppFn>(m, kProgramThemeOrdinal))
            f.programTheme = [allow](int argument) { allow(argument != 0); };
    } else if (auto set = systemFunctionByNumber<SetPreferredAppModeFn>(m, kProgramThemeOrdinal)) {
        f.programTheme = [set](int argument) { set(argument); };
    }
    auto flush = systemFunctionByNumber<NoArgumentsFn>(m, kFlushMenuThemesOrdinal);
    if (!f.programTheme || !flush) {
        library.reset();
        return {};
    }
    f.flushMenuThemes = flush;
    if (auto refresh = systemFunctionByNumber<NoArgumentsFn>(m, kRefreshImmersiveColorPolicyStateOrdinal))
        f.refreshColorPolicy = refresh;
    if (auto allowWindow = systemFunctionByNumber<AllowDarkModeForWindowFn>(m, kAllowDarkModeForWindowOrdinal))
        f.allowForWindow = [allowWindow](HWND w, bool allow) { allowWindow(w, allow); };
    return f;
}

}  // namespace

DarkMenus::DarkMenus() : functions_(loadThemeFunctions(library_)) {}

DarkMenus::DarkMenus(ThemeFunctions functions) : functions_(std::move(functions)) {}

void DarkMenus::follow(HWND menuOwner) const {
    if (!available()) return;
    const bool dark = appsUseDarkTheme();
    const ProgramThemeCall call = programThemeCallFor(functions_.form, dark, highContrast());
    if (call.form == ProgramThemeForm::None) return;
    functions_.programTheme(call.argument);
    // Before 18362 a menu is dark only when its owner window allows it too.
    if (functions_.allowForWindow && menuOwner) functions_.allowForWindow(menuOwner, call.argument != 0);
    if (functions_.refreshColorPolicy) functions_.refreshColorPolicy();
    if (functions_.flushMenuThemes) functions_.flushMenuThemes();
}

bool DarkMenus::isThemeChange(LPARAM lp) {
    const auto* area = reinterpret_cast<const wchar_t*>(lp);
    return area && CompareStringOrdinal(area, -1, L"ImmersiveColorSet", -1, TRUE) == CSTR_EQUAL;
}

bool appsUseDarkTheme() {
    DWORD light = 1;
    DWORD size = sizeof light;
    const LSTATUS s = RegGetValueW(HKEY_CURRENT_USER,
                                   L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                                   L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &light, &size);
    return s == ERROR_SUCCESS && light == 0;
}

}  // namespace vorlen::win
