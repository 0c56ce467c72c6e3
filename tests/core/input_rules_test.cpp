#include "input_rules.h"

#include <gtest/gtest.h>

namespace vorlen {
namespace {

TEST(InputRules, SingleWindowOnlyForShiftWithTheLeftButton) {
    EXPECT_TRUE(isSingleWindowPress(ssShift | ssLeft));
    EXPECT_FALSE(isSingleWindowPress(ssLeft));
    EXPECT_FALSE(isSingleWindowPress(ssShift | ssCtrl | ssLeft));
    EXPECT_FALSE(isSingleWindowPress(ssShift | ssLeft | ssDouble));
    EXPECT_FALSE(isSingleWindowPress(ssShift | ssLeft | ssRight));
    EXPECT_FALSE(isSingleWindowPress(ssShift | ssRight));
}

TEST(InputRules, CtrlWithTheRightButtonOpensSettings) {
    EXPECT_TRUE(opensSettings(mbRight, ssCtrl | ssRight));
    EXPECT_TRUE(opensSettings(mbRight, ssCtrl | ssShift | ssAlt | ssRight));
    EXPECT_FALSE(opensSettings(mbLeft, ssCtrl | ssLeft));
    EXPECT_FALSE(opensSettings(mbRight, ssRight));
}

TEST(InputRules, ShiftOrCtrlAloneIsNoActivity) {
    EXPECT_FALSE(keyCountsAsActivity(ssShift));
    EXPECT_FALSE(keyCountsAsActivity(ssCtrl));
    EXPECT_TRUE(keyCountsAsActivity(0));
    EXPECT_TRUE(keyCountsAsActivity(ssShift | ssCtrl));
    EXPECT_TRUE(keyCountsAsActivity(ssAlt));
    EXPECT_TRUE(keyCountsAsActivity(ssCtrl | ssAlt));
}

}  // namespace
}  // namespace vorlen
