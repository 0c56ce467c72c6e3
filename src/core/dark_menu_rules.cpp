#include "core/dark_menu_rules.h"

#include <iterator>

namespace vorlen {

namespace {

// The first build of each form, newest first.
struct FormSince {
    uint32_t build;
    ProgramThemeForm form;
};
constexpr FormSince kFormsByBuild[] = {
    {18362, ProgramThemeForm::SetPreferredAppMode},  // 10 1903
    {17763, ProgramThemeForm::AllowDarkModeForApp},  // 10 1809
};

constexpr int kPreferredModeDefault = 0;
constexpr int kPreferredModeForceDark = 2;

}  // namespace

ProgramThemeForm programThemeFormFor(uint32_t majorVersion, uint32_t build) {
    if (majorVersion < 10) return ProgramThemeForm::None;
    for (const FormSince& f : kFormsByBuild)
        if (build >= f.build) return f.form;
    return ProgramThemeForm::None;
}

ProgramThemeCall programThemeCallFor(ProgramThemeForm form, bool appsUseDarkTheme, bool highContrast) {
    const bool dark = appsUseDarkTheme && !highContrast;
    switch (form) {
    case ProgramThemeForm::AllowDarkModeForApp: return {form, dark ? 1 : 0};
    case ProgramThemeForm::SetPreferredAppMode: return {form, dark ? kPreferredModeForceDark : kPreferredModeDefault};
    case ProgramThemeForm::None: break;
    }
    return {};
}

}  // namespace vorlen
