#include "core/blade_home.h"

#include <gtest/gtest.h>

namespace vorlen {
namespace {

constexpr Rect kPrimary{0, 0, 1024, 768};
constexpr Rect kRight{1024, 0, 1824, 600};
constexpr Point kOnPrimary{2, 300};
constexpr Point kOnRight{1822, 300};

// The system's displays as a test sets them, counting what the home asks.
struct FakeDisplays final : Displays {
    MonitorLayout layout{{kPrimary}};
    mutable int layoutsAsked = 0;
    mutable int summariesAsked = 0;

    MonitorLayout monitors() const override {
        ++layoutsAsked;
        return layout;
    }
    DisplaySummary summary() const override {
        ++summariesAsked;
        return DisplaySummary{rectAround(layout), static_cast<int32_t>(layout.size())};
    }
};

// A home started on displays, the blade moved to the right monitor when there is one.
struct Home {
    FakeDisplays displays;
    BladeHome home{displays};

    explicit Home(MonitorLayout layout, bool onRight = false) {
        displays.layout = std::move(layout);
        home.start(96);
        if (onRight) home.moveTo(displays.layout.at(1));
    }
    // Ticks until one returns true; how many, 0 for none of n.
    int ticksUntilHome(int n, bool autoHide = true) {
        for (int i = 1; i <= n; ++i)
            if (home.tick(autoHide)) return i;
        return 0;
    }
};

TEST(BladeHome, StartsOnThePrimaryAtItsWindowsDpi) {
    FakeDisplays displays;
    displays.layout = {{kRight, 144}, {kPrimary, 120}};
    BladeHome home(displays);
    home.start(168);
    EXPECT_EQ(home.monitors(), displays.layout);
    EXPECT_EQ(home.monitor(), kRight) << "the layout's first monitor is the primary";
    EXPECT_EQ(home.dpi(), 168u) << "the DPI the blade's window has, not the monitor's";
    EXPECT_EQ(displays.layoutsAsked, 1);
}

TEST(BladeHome, AMoveTakesTheMonitorsDpiUnlessTheBladeLivesThereAlready) {
    Home h({{kPrimary}, {kRight, 144}});
    h.home.moveTo(Monitor{kRight, 144});
    EXPECT_EQ(h.home.monitor(), kRight);
    EXPECT_EQ(h.home.dpi(), 144u);
    h.home.moveTo(Monitor{kRight, 192});
    EXPECT_EQ(h.home.dpi(), 144u) << "its own monitor again: the scale it has stays";
}

TEST(BladeHome, TheSettingsKeepTheBladesMonitorOnlyWithAutoHide) {
    Home h({{kPrimary}, {kRight, 144}}, true);
    h.home.keep(true);
    EXPECT_EQ(h.home.monitor(), kRight);
    h.home.keep(false);
    EXPECT_EQ(h.home.monitor(), kPrimary);
    EXPECT_EQ(h.home.dpi(), 96u);
}

// A change of the displays that the system tells: the blade goes home on its
// monitor while it is there as it was, else on the primary.
TEST(BladeHome, ToldOfNewDisplaysTheBladeGoesHomeWhereItMayLive) {
    const MonitorLayout both{{kPrimary}, {kRight, 144}};
    struct Case {
        const char* what;
        MonitorLayout now;
        bool autoHide;
        bool goesHome;
        Monitor home;
    };
    for (const Case& c : {
             Case{"the same", both, true, false, {kRight, 144}},
             Case{"switched off", {{kPrimary}}, true, true, {kPrimary}},
             Case{"resized", {{kPrimary}, {{1024, 0, 2048, 768}}}, true, true, {kPrimary}},
             Case{"another DPI", {{kPrimary}, {kRight, 192}}, true, true, {kRight, 144}},
             Case{"a third added", {{kPrimary}, {kRight, 144}, {{-800, 0, 0, 600}}}, true, true, {kRight, 144}},
             Case{"a third added, no auto-hide",
                  {{kPrimary}, {kRight, 144}, {{-800, 0, 0, 600}}},
                  false,
                  true,
                  {kPrimary}},
         }) {
        Home h(both, true);
        h.displays.layout = c.now;
        EXPECT_EQ(h.home.displaysChanged(c.autoHide), c.goesHome) << c.what;
        EXPECT_EQ(h.home.monitors(), c.now) << c.what;
        EXPECT_EQ(h.home.monitor(), c.home.rect) << c.what;
        EXPECT_EQ(h.home.dpi(), c.home.dpi) << c.what << ": the DPI of a monitor it stays on stays";
    }
}

TEST(BladeHome, ANewDpiOfTheBladesHomeScalesItAnew) {
    struct Case {
        const char* what;
        uint32_t dpi;
        Point centre;
        bool scaled;
    };
    for (const Case& c :
         {Case{"at home", 144, kOnPrimary, true}, Case{"the same DPI", 96, kOnPrimary, false},
          Case{"no DPI", 0, kOnPrimary, false}, Case{"dragged onto another display", 144, kOnRight, false}}) {
        Home h({{kPrimary}, {kRight, 120}});
        h.displays.layout = {{kPrimary, 144}, {kRight, 120}};
        EXPECT_EQ(h.home.dpiChanged(c.dpi, c.centre, true), c.scaled) << c.what;
        EXPECT_EQ(h.home.dpi(), c.scaled ? c.dpi : 96u) << c.what;
        EXPECT_EQ(h.displays.layoutsAsked, c.scaled ? 2 : 1) << c.what << ": the monitors asked only to scale";
        if (c.scaled) {
            EXPECT_EQ(h.home.monitors(), h.displays.layout) << c.what;
        }
    }
}

TEST(BladeHome, ANewDpiKeepsTheBladesMonitorAsTheSettingsAllow) {
    for (const bool autoHide : {true, false}) {
        Home h({{kPrimary}, {kRight, 120}}, true);
        h.displays.layout = {{kPrimary}, {kRight, 144}};
        EXPECT_TRUE(h.home.dpiChanged(144, kOnRight, autoHide));
        EXPECT_EQ(h.home.monitor(), autoHide ? kRight : kPrimary);
        EXPECT_EQ(h.home.dpi(), 144u) << "the DPI told, whichever monitor";
    }
}

// The system did not tell: the monitors' summary, compared now and then,
// does. Every five seconds while several monitors are known; every minute
// while one is, which keeps an idle tick as cheap as a bare timer's.
TEST(BladeHome, AnUnannouncedChangeIsSeenAtTheNextComparison) {
    const MonitorLayout one{{kPrimary}}, both{{kPrimary}, {kRight, 144}};
    struct Case {
        const char* what;
        MonitorLayout before, after;
        int ticks;
    };
    for (const Case& c :
         {Case{"the second switched off", both, one, 10},
          Case{"the second resized", both, {{kPrimary}, {{1024, 0, 2048, 768}}}, 10},
          Case{"a second plugged in", one, both, 120}, Case{"the one resized", one, {{{0, 0, 800, 600}}}, 120}}) {
        Home h(c.before, c.before.size() > 1);
        h.displays.layout = c.after;
        EXPECT_EQ(h.ticksUntilHome(200), c.ticks) << c.what;
        EXPECT_EQ(h.displays.summariesAsked, 2) << c.what << ": at start and at that tick only";
        EXPECT_EQ(h.home.monitors(), c.after) << c.what;
        EXPECT_EQ(h.home.monitor(), c.after.front().rect) << c.what;
    }
}

TEST(BladeHome, AnUnchangedSummaryAsksForNoMonitors) {
    Home h({{kPrimary}, {kRight}});
    EXPECT_EQ(h.ticksUntilHome(35), 0);
    EXPECT_EQ(h.displays.summariesAsked, 1 + 3);
    EXPECT_EQ(h.displays.layoutsAsked, 1) << "only at start";
}

TEST(BladeHome, AChangeToldWaitsAWholeTimeForTheNextComparison) {
    Home h({{kPrimary}, {kRight}});
    EXPECT_EQ(h.ticksUntilHome(6), 0);
    h.displays.layout = {{kPrimary}, {kRight, 120}};
    EXPECT_TRUE(h.home.displaysChanged(true));
    h.displays.layout = {{kPrimary}};
    EXPECT_EQ(h.ticksUntilHome(20), 10) << "ten ticks from the change told, not from the last comparison";
}

}  // namespace
}  // namespace vorlen
