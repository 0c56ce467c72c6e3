#include "core/spin_range.h"

#include <gtest/gtest.h>

#include "core/settings_dialog_rules.h"
#include "spin_edit_model.h"

namespace vorlen {
namespace {

using C = SettingsControl;

SpinEditModel spin(C control) {
    const auto& s = settingsSpinEdit(control);
    return SpinEditModel(s.range, s.startValue);
}

// The control after the user has emptied it and typed text.
SpinEditModel typed(C control, const std::string& text) {
    SpinEditModel m = spin(control);
    while (!m.text().empty()) m.type('\b');
    for (char ch : text) m.type(ch);
    return m;
}

TEST(SpinRange, SetValuesAreClamped) {
    struct Case {
        C control;
        int32_t set;
        const char* shown;
    } cases[] = {
        {C::WaitTime, 5000, "3000"},   {C::WaitTime, 750, "750"},        {C::Offset, -5, "0"},
        {C::AllWipeMinutes, 50, "10"}, {C::StepPixels, -101, "-100"},    {C::StepPixels, INT32_MIN, "-100"},
        {C::StepCells, 20, "20"},      {C::BladeWidth, INT32_MAX, "20"},
    };
    for (const auto& c : cases) {
        SpinEditModel m = spin(c.control);
        m.setValue(c.set);
        EXPECT_EQ(m.text(), c.shown) << c.set;
    }
}

TEST(SpinRange, ReadingTakesTheTextAsItStandsOrMinValue) {
    struct Case {
        C control;
        const char* text;
        int32_t read;
    } cases[] = {
        {C::AllWipeMinutes, "50", 50},  // typed beyond the limit: not clamped by reading
        {C::AllWipeMinutes, "-", 1},    // a lone sign is no number
        {C::AllWipeMinutes, "", 1},    {C::StepPixels, ".", -100}, {C::StepPixels, "-7", -7},
        {C::Offset, "+12", 12},        {C::Offset, "1.5", 0},      {C::Offset, "99999999999", 0},
    };
    for (const auto& c : cases) {
        SpinEditModel m = typed(c.control, c.text);
        ASSERT_EQ(m.text(), c.text);
        EXPECT_EQ(m.value(), c.read) << c.text;
    }
}

TEST(SpinRange, LeavingTheFieldClampsOnlyANumberBeyondTheLimits) {
    struct Case {
        C control;
        const char* typed;
        const char* after;
    } cases[] = {
        {C::AllWipeMinutes, "50", "10"}, {C::AllWipeMinutes, "-", "-"},   {C::AllWipeMinutes, "0", "1"},
        {C::WaitTime, "750", "750"},     {C::StepPixels, "-555", "-100"}, {C::Offset, "", ""},
    };
    for (const auto& c : cases) {
        SpinEditModel m = typed(c.control, c.typed);
        m.leaveField();
        EXPECT_EQ(m.text(), c.after) << c.typed;
    }
}

TEST(SpinRange, ArrowsStepByIncrementWithinTheLimits) {
    SpinEditModel wait = spin(C::WaitTime);
    wait.setValue(0);
    std::vector<std::string> seen;
    for (int i = 0; i < 8; ++i) {
        wait.step(+1);
        seen.push_back(wait.text());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"500", "1000", "1500", "2000", "2500", "3000", "3000", "3000"}));
    wait.step(-1);
    EXPECT_EQ(wait.text(), "2500");

    // A text that is no number steps from minValue; a typed huge number does
    // not wrap around.
    SpinEditModel adj = typed(C::StepPixels, "-");
    adj.step(+1);
    EXPECT_EQ(adj.text(), "-99");
    SpinEditModel offset = typed(C::Offset, "2147483647");
    offset.step(+1);
    EXPECT_EQ(offset.text(), "99");
}

TEST(SpinRange, MaxLengthLimitsTypingButNotTheArrows) {
    SpinEditModel w = typed(C::StepCells, "");
    EXPECT_EQ(w.type('1'), SpinEditModel::Typed::Taken);
    EXPECT_EQ(w.type('5'), SpinEditModel::Typed::TooLong);
    EXPECT_EQ(w.text(), "1");
    for (int i = 0; i < 30; ++i) w.step(+1);
    EXPECT_EQ(w.text(), "20");
    w.setValue(17);
    EXPECT_EQ(w.value(), 17);
}

TEST(SpinRange, TypedCharacterFilter) {
    for (char32_t c : {U'0', U'9', U'+', U'-', U'.', U'\b', U'\x01', U'\x16'})
        EXPECT_TRUE(spinAcceptsChar(c, U'.')) << static_cast<int>(c);
    for (char32_t c : {U'a', U'Z', U' ', U',', U'$', U'/', U':', U'０', U'\x7f'})
        EXPECT_FALSE(spinAcceptsChar(c, U'.')) << static_cast<int>(c);
    // The locale's separator, whatever it is.
    EXPECT_TRUE(spinAcceptsChar(U',', U','));
    EXPECT_FALSE(spinAcceptsChar(U'.', U','));

    SpinEditModel m = spin(C::Offset);
    EXPECT_EQ(m.type('x'), SpinEditModel::Typed::Dropped);
    EXPECT_EQ(m.text(), "0");
}

}  // namespace
}  // namespace vorlen
