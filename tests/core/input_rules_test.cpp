#include "core/input_rules.h"

#include <gtest/gtest.h>

namespace vorlen {
namespace {

TEST(InputRules, SingleWindowOnlyForShiftWithTheLeftButton) {
    EXPECT_TRUE(isSingleWindowPress(kShiftHeld | kLeftButtonHeld));
    EXPECT_FALSE(isSingleWindowPress(kLeftButtonHeld));
    EXPECT_FALSE(isSingleWindowPress(kShiftHeld | kCtrlHeld | kLeftButtonHeld));
    EXPECT_FALSE(isSingleWindowPress(kShiftHeld | kLeftButtonHeld | kDoubleClick));
    EXPECT_FALSE(isSingleWindowPress(kShiftHeld | kLeftButtonHeld | kRightButtonHeld));
    EXPECT_FALSE(isSingleWindowPress(kShiftHeld | kRightButtonHeld));
}

TEST(InputRules, CtrlWithTheRightButtonOpensSettings) {
    EXPECT_TRUE(opensSettings(RightButton, kCtrlHeld | kRightButtonHeld));
    EXPECT_TRUE(opensSettings(RightButton, kCtrlHeld | kShiftHeld | kAltHeld | kRightButtonHeld));
    EXPECT_FALSE(opensSettings(LeftButton, kCtrlHeld | kLeftButtonHeld));
    EXPECT_FALSE(opensSettings(RightButton, kRightButtonHeld));
}

TEST(InputRules, ShiftOrCtrlAloneIsNoActivity) {
    EXPECT_FALSE(keyCountsAsActivity(kShiftHeld));
    EXPECT_FALSE(keyCountsAsActivity(kCtrlHeld));
    EXPECT_TRUE(keyCountsAsActivity(0));
    EXPECT_TRUE(keyCountsAsActivity(kShiftHeld | kCtrlHeld));
    EXPECT_TRUE(keyCountsAsActivity(kAltHeld));
    EXPECT_TRUE(keyCountsAsActivity(kCtrlHeld | kAltHeld));
}

}  // namespace
}  // namespace vorlen
