#include "core/dark_menu_rules.h"

#include <gtest/gtest.h>

namespace vorlen {
namespace {

using Form = ProgramThemeForm;

TEST(DarkMenuRulesTest, TheFormOfFunction135FollowsTheBuild) {
    struct Case {
        uint32_t major, build;
        Form form;
    };
    const Case cases[] = {
        {6, 7601, Form::None},    // 7 SP1
        {6, 9600, Form::None},    // 8.1
        {10, 10240, Form::None},  // 10 1507
        {10, 17134, Form::None},  // 10 1803
        {10, 17762, Form::None},
        {10, 17763, Form::AllowDarkModeForApp},  // 10 1809
        {10, 18361, Form::AllowDarkModeForApp},
        {10, 18362, Form::SetPreferredAppMode},  // 10 1903
        {10, 19045, Form::SetPreferredAppMode},  // 10 22H2
        {10, 22631, Form::SetPreferredAppMode},  // 11 23H2
        {6, 18362, Form::None},                  // a build number without Windows 10 is no such build
    };
    for (const Case& c : cases) EXPECT_EQ(programThemeFormFor(c.major, c.build), c.form) << c.major << "." << c.build;
}

TEST(DarkMenuRulesTest, TheCallTakesTheArgumentOfItsFormForTheTheme) {
    struct Case {
        Form form;
        bool dark, highContrast;
        ProgramThemeCall call;
    };
    const Case cases[] = {
        {Form::None, true, false, {}},
        {Form::None, false, false, {}},
        {Form::AllowDarkModeForApp, true, false, {Form::AllowDarkModeForApp, 1}},
        {Form::AllowDarkModeForApp, false, false, {Form::AllowDarkModeForApp, 0}},
        {Form::AllowDarkModeForApp, true, true, {Form::AllowDarkModeForApp, 0}},
        {Form::SetPreferredAppMode, true, false, {Form::SetPreferredAppMode, 2}},
        {Form::SetPreferredAppMode, false, false, {Form::SetPreferredAppMode, 0}},
        {Form::SetPreferredAppMode, true, true, {Form::SetPreferredAppMode, 0}},
    };
    for (const Case& c : cases) {
        const ProgramThemeCall call = programThemeCallFor(c.form, c.dark, c.highContrast);
        EXPECT_EQ(call, c.call) << static_cast<int>(c.form) << " dark " << c.dark << " high contrast " << c.highContrast
                                << ": got " << static_cast<int>(call.form) << " " << call.argument;
    }
}

}  // namespace
}  // namespace vorlen
