#include "core/monitor_layout.h"

#include <gtest/gtest.h>

#include <climits>

#include "core/wiper_settings.h"

namespace vorlen {
namespace {

constexpr Rect kPrimary{0, 0, 1024, 768};
constexpr Rect kRight{1024, 0, 1824, 600};

TEST(MonitorLayout, TheBladeKeepsItsMonitorWithAutoHideWhileItIsThereAsItWas) {
    const MonitorLayout layout{{kPrimary}, {kRight, 144}};
    EXPECT_EQ(bladeMonitorIn(layout, kRight, true), (Monitor{kRight, 144})) << "with its DPI of now";
    EXPECT_EQ(bladeMonitorIn(layout, Rect{1024, 0, 2048, 768}, true), Monitor{kPrimary}) << "resized: gone";
    EXPECT_EQ(bladeMonitorIn(MonitorLayout{{kPrimary}}, kRight, true), Monitor{kPrimary}) << "switched off";
    EXPECT_EQ(bladeMonitorIn(layout, kRight, false), Monitor{kPrimary}) << "without auto-hide: the primary";
    EXPECT_EQ(bladeMonitorIn(MonitorLayout{}, kRight, true), std::nullopt);
}

TEST(MonitorLayout, TheRectangleAroundTheMonitors) {
    struct Case {
        MonitorLayout layout;
        Rect around;
    };
    for (const Case& c :
         {Case{{}, Rect{}}, Case{{{kPrimary}}, kPrimary}, Case{{{kPrimary}, {kRight}}, {0, 0, 1824, 768}},
          Case{{{kPrimary}, {{-800, 0, 0, 600}}, {{0, -480, 640, 0}}}, {-800, -480, 1024, 768}},
          Case{{{kRight}, {kPrimary}}, {0, 0, 1824, 768}}})
        EXPECT_EQ(rectAround(c.layout), c.around) << c.layout.size() << " monitors";
}

TEST(MonitorLayout, AnEdgeAtTheEndOfThePlaneIsOuter) {
    const Rect whole{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
    const MonitorLayout layout{{whole}};
    EXPECT_TRUE(isOuterEdgeAt(LeftEdge, {INT32_MIN, 0}, whole, layout));
    EXPECT_TRUE(isOuterEdgeAt(TopEdge, {0, INT32_MIN}, whole, layout));
    EXPECT_TRUE(isOuterEdgeAt(RightEdge, {INT32_MAX - 1, 0}, whole, layout));
    EXPECT_FALSE(isOuterEdgeAt(7, {0, 0}, whole, layout));
    EXPECT_EQ(monitorAt(layout, {5, 5}), &layout.front());
    EXPECT_EQ(monitorAt(MonitorLayout{{kPrimary}}, {1024, 5}), nullptr);
}

}  // namespace
}  // namespace vorlen
