#include "eligibility.h"

#include <gtest/gtest.h>

namespace vorlen {
namespace {

TEST(Eligibility, VisibleTitledWindowsOtherThanTheBladeAndTheShell) {
    EXPECT_TRUE(isEligibleWindow(true, false, u"Notepad"));
    EXPECT_FALSE(isEligibleWindow(false, false, u"Notepad"));
    EXPECT_FALSE(isEligibleWindow(true, true, u"Notepad"));
    EXPECT_FALSE(isEligibleWindow(true, false, u""));
    EXPECT_FALSE(isEligibleWindow(true, false, u"Program Manager"));
    EXPECT_FALSE(isEligibleWindow(true, false, u"My Program Manager 2"));
    EXPECT_TRUE(isEligibleWindow(true, false, u"program manager"));  // the test is case-sensitive
}

}  // namespace
}  // namespace vorlen
