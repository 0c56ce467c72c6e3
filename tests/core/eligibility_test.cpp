#include "core/eligibility.h"

#include <vector>

#include <gtest/gtest.h>

#include "core/open_programs.h"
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
        {true, true, false, false, false},  // on another virtual desktop, or a suspended app
        {false, true, false, false, false},
        {false, false, false, false, false},
        {true, false, true, false, true},   // a hung program's window is eligible; whether it is cut is asked apart
        {true, false, false, true, false},  // minimised: it shows nothing to cut
        {false, false, false, true, false},
    };
    for (const auto& c : cases) {
        FakeDesktop desktop;
        WindowId w = desktop.add(FakeDesktop::Window{u"Notepad", Rect{0, 0, 10, 10}, c.visible, std::nullopt});
        desktop[w].cloaked = c.cloaked;
        desktop[w].hung = c.hung;
        desktop[w].minimised = c.minimised;
        EXPECT_EQ(isEligibleWindow(desktop, w, 0, ExcludedPrograms{}), c.eligible)
            << "visible " << c.visible << " cloaked " << c.cloaked << " hung " << c.hung << " minimised "
            << c.minimised;
        EXPECT_FALSE(isEligibleWindow(desktop, w, w, ExcludedPrograms{})) << "the blade";
    }
    FakeDesktop empty;
    EXPECT_FALSE(isEligibleWindow(empty, 0, 0, ExcludedPrograms{}));
}

// The programs offered for exclusion: those a cut would reach, each once, with
// the title of its topmost window.
TEST(OpenPrograms, EachProgramOnceWithItsTopmostTitle) {
    FakeDesktop desktop;
    const struct {
        const char16_t* title;
        const char16_t* program;
        bool visible;
    } windows[] = {
        {u"Vorlen", u"vorlen.exe", true},  // the blade
        {u"Untitled - Notepad", u"notepad.exe", true},
        {u"Hidden", u"hidden.exe", false},
        {u"VLC media player", u"vlc.exe", true},
        {u"notes.txt - Notepad", u"NOTEPAD.EXE", true},
        {u"", u"untitled.exe", true},
        {u"No name read", u"", true},
        {u"メモ", u"メモ帳.exe", true},
    };
    WindowId blade = 0;
    for (const auto& w : windows) {
        const WindowId id = desktop.add(FakeDesktop::Window{w.title, Rect{0, 0, 10, 10}, w.visible, std::nullopt});
        desktop[id].program = w.program;
        if (!blade) blade = id;
    }
    EXPECT_EQ(
        openPrograms(desktop, blade, sameIgnoringAsciiCase),
        (std::vector<OpenProgram>{
            {u"notepad.exe", u"Untitled - Notepad"}, {u"vlc.exe", u"VLC media player"}, {u"メモ帳.exe", u"メモ"}}));
}

TEST(Eligibility, AWindowOfAnExcludedProgramIsNotEligible) {
    FakeDesktop desktop;
    const WindowId w = desktop.add(FakeDesktop::Window{u"Notepad", Rect{0, 0, 10, 10}, true, std::nullopt});
    desktop[w].program = u"notepad.exe";
    const std::vector<std::u16string> none, others{u"vlc.exe"}, notepad{u"vlc.exe", u"Notepad.EXE"};
    EXPECT_TRUE(isEligibleWindow(desktop, w, 0, ExcludedPrograms{none, sameIgnoringAsciiCase}));
    EXPECT_TRUE(isEligibleWindow(desktop, w, 0, ExcludedPrograms{others, sameIgnoringAsciiCase}));
    EXPECT_FALSE(isEligibleWindow(desktop, w, 0, ExcludedPrograms{notepad, sameIgnoringAsciiCase}));
    // A name that could not be read excludes nothing.
    desktop[w].program.clear();
    EXPECT_TRUE(isEligibleWindow(desktop, w, 0, ExcludedPrograms{notepad, sameIgnoringAsciiCase}));
}

}  // namespace
}  // namespace vorlen
