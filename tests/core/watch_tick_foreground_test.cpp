// The watch tick: a window brought to the front ends the wipe.
#include <gtest/gtest.h>

#include "watch_tick_fixture.h"

namespace vorlen {
namespace {

enum class Front { Notepad, Desktop, Blade, Untitled, Hidden, None, Excluded };

struct ForegroundCase {
    Front front;
    bool resets;
};

void PrintTo(const ForegroundCase& c, std::ostream* os) { *os << "foreground kind " << static_cast<int>(c.front); }

class ForegroundReset : public testing::TestWithParam<ForegroundCase> {};

TEST_P(ForegroundReset, EndsTheWipeWhenATitledWindowIsActivated) {
    const auto& c = GetParam();
    Watch w;
    w.holesCut = true;
    w.excluded = {u"other.exe", u"VLC.EXE"};
    const WindowId notepad = w.d.addWindow(u"Untitled - Notepad", Rect{100, 100, 600, 500});
    w.d.desk[notepad].program = u"notepad.exe";
    const WindowId player = w.d.addWindow(u"VLC media player", Rect{100, 100, 600, 500});
    w.d.desk[player].program = u"vlc.exe";
    const WindowId shell = w.d.addWindow(u"Program Manager", kScreen);
    const WindowId untitled = w.d.addWindow(u"", Rect{50, 50, 200, 200});
    const WindowId hidden = w.d.addWindow(u"Hidden", Rect{50, 50, 200, 200}, false);
    switch (c.front) {
    case Front::Notepad: w.d.foreground = notepad; break;
    case Front::Desktop: w.d.foreground = shell; break;
    case Front::Blade: w.d.foreground = w.d.blade; break;
    case Front::Untitled: w.d.foreground = untitled; break;
    case Front::Hidden: w.d.foreground = hidden; break;
    case Front::None: w.d.foreground = 0; break;
    case Front::Excluded: w.d.foreground = player; break;
    }
    // The tick alone: it decides, and the program ends the wipe.
    EXPECT_EQ(watchTick(w.d, w.s, w.inputs(), w.state), (WatchActions{.endWipe = c.resets}));
}

INSTANTIATE_TEST_SUITE_P(Table, ForegroundReset,
                         testing::Values(ForegroundCase{Front::Notepad, true}, ForegroundCase{Front::Desktop, false},
                                         ForegroundCase{Front::Blade, false}, ForegroundCase{Front::Untitled, false},
                                         ForegroundCase{Front::Hidden, false}, ForegroundCase{Front::None, false},
                                         ForegroundCase{Front::Excluded, false}));

// Reading a program's name opens its process: only for the window in front,
// only while windows stand cut and some program is excluded.
TEST(ForegroundReset, ReadsTheProgramOfTheWindowInFrontOnlyWhenSomeProgramIsExcluded) {
    Watch w;
    w.d.foreground = w.d.addWindow(u"Untitled - Notepad", Rect{100, 100, 600, 500});
    w.d.addWindow(u"Other", Rect{0, 0, 50, 50});
    w.holesCut = true;
    EXPECT_TRUE(endsWipe(w.tick()));
    EXPECT_EQ(w.d.desk.programNamesRead, 0);
    w.excluded = {u"vlc.exe"};
    w.holesCut = true;
    EXPECT_TRUE(endsWipe(w.tick()));
    EXPECT_EQ(w.d.desk.programNamesRead, 1);
    w.ticks(3);  // no holes: nothing read
    EXPECT_EQ(w.d.desk.programNamesRead, 1);
}

TEST(ForegroundReset, IsNotAskedWithoutHoles) {
    Watch w;
    w.d.foreground = w.d.addWindow(u"Untitled - Notepad", Rect{100, 100, 600, 500});
    EXPECT_TRUE(w.quietFor(3));
    EXPECT_EQ(w.d.foregroundAsked, 0);
}

TEST(ForegroundReset, ThenAutoHideMayHideTheBladeInTheSameTick) {
    Watch w;
    w.s.HideWiper = true;
    w.holesCut = true;
    w.d.foreground = w.d.addWindow(u"Untitled - Notepad", Rect{100, 100, 600, 500});
    EXPECT_EQ(watchTick(w.d, w.s, w.inputs(), w.state), (WatchActions{.endWipe = true, .hideBlade = true}));
}

TEST(ForegroundReset, ThenTheEdgeSeesTheBladeShownAtHome) {
    Watch w;
    w.s.HideWiper = true;
    w.s.WaitTimer = 0;
    w.holesCut = true;
    w.d.visible = false;
    w.d.foreground = w.d.addWindow(u"Untitled - Notepad", Rect{100, 100, 600, 500});
    w.d.cursor = {1, 300};  // in the band of the blade's own edge
    EXPECT_EQ(watchTick(w.d, w.s, w.inputs(), w.state), (WatchActions{.endWipe = true}));
}

}  // namespace
}  // namespace vorlen
