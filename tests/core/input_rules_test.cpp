#include "core/input_rules.h"

#include <gtest/gtest.h>

namespace vorlen {
namespace {

TEST(InputRules, SingleWindowOnlyForShiftWithTheLeftButton) {
    EXPECT_TRUE(isSingleWindowPress(ShiftHeld | LeftButtonHeld));
    EXPECT_FALSE(isSingleWindowPress(LeftButtonHeld));
    EXPECT_FALSE(isSingleWindowPress(ShiftHeld | CtrlHeld | LeftButtonHeld));
    EXPECT_FALSE(isSingleWindowPress(ShiftHeld | LeftButtonHeld | DoubleClick));
    EXPECT_FALSE(isSingleWindowPress(ShiftHeld | LeftButtonHeld | RightButtonHeld));
    EXPECT_FALSE(isSingleWindowPress(ShiftHeld | RightButtonHeld));
}

TEST(InputRules, CtrlWithTheRightButtonOpensSettings) {
    EXPECT_TRUE(opensSettings(MouseButton::Right, CtrlHeld | RightButtonHeld));
    EXPECT_TRUE(opensSettings(MouseButton::Right, CtrlHeld | ShiftHeld | AltHeld | RightButtonHeld));
    EXPECT_FALSE(opensSettings(MouseButton::Left, CtrlHeld | LeftButtonHeld));
    EXPECT_FALSE(opensSettings(MouseButton::Right, RightButtonHeld));
}

TEST(InputRules, ShiftOrCtrlAloneIsNoActivity) {
    EXPECT_FALSE(keyCountsAsActivity(ShiftHeld));
    EXPECT_FALSE(keyCountsAsActivity(CtrlHeld));
    EXPECT_TRUE(keyCountsAsActivity(0));
    EXPECT_TRUE(keyCountsAsActivity(ShiftHeld | CtrlHeld));
    EXPECT_TRUE(keyCountsAsActivity(AltHeld));
    EXPECT_TRUE(keyCountsAsActivity(CtrlHeld | AltHeld));
}

}  // namespace
}  // namespace vorlen
