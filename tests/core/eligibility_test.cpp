#include "core/eligibility.h"

#include <gtest/gtest.h>

#include "fake_desktop.h"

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

// The same test serves the cut and the foreground window that ends a wipe:
// a minimised window is neither cut nor ends a wipe, wherever the system
// keeps its rectangle meanwhile.
TEST(Eligibility, OfTheDesktopACloakedOrMinimisedWindowCountsAsHidden) {
    struct Case {
        bool visible, cloaked, hung, minimised;
        bool eligible;
    } cases[] = {
        {true, false, false, false, true},
        {true, true, false, false, false},   // on another virtual desktop, or a suspended app
        {false, true, false, false, false},
        {false, false, false, false, false},
        {true, false, true, false, true},    // a hung program's window is eligible; whether it is cut is asked apart
        {true, false, false, true, false},   // minimised: it shows nothing to cut
        {false, false, false, true, false},
    };
    for (const auto& c : cases) {
        FakeDesktop desktop;
        WindowId w = desktop.add(FakeDesktop::Window{u"Notepad", Rect{0, 0, 10, 10}, c.visible, std::nullopt});
        desktop[w].cloaked = c.cloaked;
        desktop[w].hung = c.hung;
        desktop[w].minimised = c.minimised;
        EXPECT_EQ(isEligibleWindow(desktop, w, 0), c.eligible) << "visible " << c.visible << " cloaked " << c.cloaked
                                                               << " hung " << c.hung << " minimised " << c.minimised;
        EXPECT_FALSE(isEligibleWindow(desktop, w, w)) << "the blade";
    }
    FakeDesktop empty;
    EXPECT_FALSE(isEligibleWindow(empty, 0, 0));
}

}  // namespace
}  // namespace vorlen
