// The watch tick: several monitors: only the outer edges of the layout hold bands, each monitor its own.
#include <gtest/gtest.h>

#include "watch_tick_fixture.h"

namespace vorlen {
namespace {

struct Layout {
    const char* name;
    Rect home;
    Rect other;
};

void PrintTo(const Layout& l, std::ostream* os) { *os << l.name; }

class Monitors : public testing::TestWithParam<Layout> {};

std::vector<Point> samplesOf(const Rect& m) {
    std::vector<Point> out;
    const int32_t xs[] = {m.left,      m.left + 1,  m.left + 4, (m.left + m.right) / 2,
                          m.right - 5, m.right - 2, m.right - 1};
    const int32_t ys[] = {m.top,        m.top + 1,    m.top + 4,   (m.top + m.bottom) / 2,
                          m.bottom - 5, m.bottom - 2, m.bottom - 1};
    for (int32_t x : xs)
        for (int32_t y : ys) out.push_back({x, y});
    return out;
}

TEST_P(Monitors, NoPositionOnTheOtherMonitorIsAtAnEdge) {
    const auto& l = GetParam();
    for (int32_t width : {6, 2, 20})
        for (Point p : samplesOf(l.other))
            EXPECT_EQ(edgeAt(p, l.home, width, kAllEdges), std::nullopt)
                << l.name << ": (" << p.x << "," << p.y << ") BladeWidth " << width;
}

TEST_P(Monitors, TheHomeMonitorsOwnEdgesHoldTheirBands) {
    const auto& l = GetParam();
    const Rect& m = l.home;
    const int32_t midX = (m.left + m.right) / 2, midY = (m.top + m.bottom) / 2;
    EXPECT_EQ(edgeAt({m.left + 4, midY}, m, 6, kAllEdges), LeftEdge) << l.name;
    EXPECT_EQ(edgeAt({m.left + 5, midY}, m, 6, kAllEdges), std::nullopt) << l.name;
    EXPECT_EQ(edgeAt({m.right - 4, midY}, m, 6, kAllEdges), RightEdge) << l.name;
    EXPECT_EQ(edgeAt({m.right - 5, midY}, m, 6, kAllEdges), std::nullopt) << l.name;
    EXPECT_EQ(edgeAt({midX, m.top + 4}, m, 6, kAllEdges), TopEdge) << l.name;
    EXPECT_EQ(edgeAt({midX, m.bottom - 4}, m, 6, kAllEdges), BottomEdge) << l.name;
    EXPECT_EQ(edgeAt({midX, m.bottom - 5}, m, 6, kAllEdges), std::nullopt) << l.name;
}

TEST_P(Monitors, WithoutAutoHideRestingOnTheOtherMonitorNeverMovesTheBlade) {
    const auto& l = GetParam();
    for (Point p : samplesOf(l.other)) {
        Watch w;
        w.d.layout = {{l.home}, {l.other}};
        w.s.WPos = kAllEdges;
        w.s.WaitTimer = 0;
        w.d.cursor = p;
        w.ticks(3);
        EXPECT_EQ(w.count(movesBlade), 0) << l.name << ": (" << p.x << "," << p.y << ")";
        EXPECT_TRUE(w.d.visible) << l.name;
    }
}

TEST_P(Monitors, WithAutoHideTheOtherMonitorsMiddleNeitherMovesNorShowsTheBlade) {
    const auto& l = GetParam();
    Watch w;
    w.d.layout = {{l.home}, {l.other}};
    w.s.WPos = kAllEdges;
    w.s.WaitTimer = 0;
    w.s.HideWiper = true;
    w.d.cursor = {static_cast<int32_t>((int64_t{l.other.left} + l.other.right) / 2),
                  static_cast<int32_t>((int64_t{l.other.top} + l.other.bottom) / 2)};
    w.ticks(3);
    EXPECT_EQ(w.count(movesBlade), 0) << l.name;
    EXPECT_FALSE(w.d.visible) << l.name;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, Monitors,
    testing::Values(Layout{"second right", kScreen, {1024, 0, 2944, 1080}},
                    Layout{"second left", kScreen, {-1280, 0, 0, 1024}},
                    Layout{"second above", kScreen, {0, -1080, 1920, 0}},
                    Layout{"second below left, negative origin", kScreen, {-1920, 768, 0, 1848}},
                    Layout{"second larger, higher DPI, offset", kScreen, {1024, -500, 4864, 1660}},
                    Layout{"home with a negative origin", {-1280, -200, 0, 824}, {0, 0, 1024, 768}}),
    kCaseName);

// ---------------------------------------------------------------- edges of several monitors

constexpr Rect kRightOf{1024, 0, 2944, 1080};    // taller: the primary's right edge is all seam
constexpr Rect kSmallRight{1024, 0, 1824, 600};  // shorter: the seam ends at y = 600
constexpr Rect kLeftOf{-1280, 0, 0, 1024};
constexpr Rect kAbove{0, -600, 800, 0};

struct LayoutEdgeCase {
    const char* name;
    MonitorLayout layout;
    Point p;
    std::optional<MonitorEdge> edge;
};

void PrintTo(const LayoutEdgeCase& c, std::ostream* os) { *os << c.name; }

class LayoutEdges : public testing::TestWithParam<LayoutEdgeCase> {};

TEST_P(LayoutEdges, OnlyOuterEdgesHoldBandsAndEachMonitorScalesItsOwn) {
    const auto& c = GetParam();
    EXPECT_EQ(edgeAt(c.p, c.layout, 6, kAllEdges), c.edge) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, LayoutEdges,
    testing::Values(
        LayoutEdgeCase{"the primary's outer left edge", {{kScreen}, {kRightOf}}, {2, 300}, onScreen(LeftEdge)},
        LayoutEdgeCase{"the primary's side of the seam", {{kScreen}, {kRightOf}}, {1022, 300}, std::nullopt},
        LayoutEdgeCase{"the neighbour's side of the seam", {{kScreen}, {kRightOf}}, {1025, 300}, std::nullopt},
        LayoutEdgeCase{"the seam at the primary's bottom corner",
                       {{kScreen}, {kRightOf}},
                       {1023, 767},
                       onScreen(BottomEdge)},
        LayoutEdgeCase{"the neighbour's outer right edge",
                       {{kScreen}, {kRightOf}},
                       {2942, 500},
                       MonitorEdge{RightEdge, {kRightOf}}},
        LayoutEdgeCase{"the neighbour's bottom edge, below the primary's",
                       {{kScreen}, {kRightOf}},
                       {1500, 1078},
                       MonitorEdge{BottomEdge, {kRightOf}}},
        LayoutEdgeCase{"below the primary, beside the neighbour", {{kScreen}, {kRightOf}}, {500, 900}, std::nullopt},
        LayoutEdgeCase{"a shorter neighbour: the seam", {{kScreen}, {kSmallRight}}, {1022, 599}, std::nullopt},
        LayoutEdgeCase{"a shorter neighbour: the primary's edge below it",
                       {{kScreen}, {kSmallRight}},
                       {1022, 600},
                       onScreen(RightEdge)},
        LayoutEdgeCase{"a neighbour at negative coordinates: the seam", {{kScreen}, {kLeftOf}}, {2, 300}, std::nullopt},
        LayoutEdgeCase{"a neighbour at negative coordinates: its left edge",
                       {{kScreen}, {kLeftOf}},
                       {-1278, 300},
                       MonitorEdge{LeftEdge, {kLeftOf}}},
        LayoutEdgeCase{"a taller left neighbour: its right edge below the primary",
                       {{kScreen}, {kLeftOf}},
                       {-2, 900},
                       MonitorEdge{RightEdge, {kLeftOf}}},
        LayoutEdgeCase{"a neighbour above: the seam", {{kScreen}, {kAbove}}, {400, 2}, std::nullopt},
        LayoutEdgeCase{"a neighbour above: the primary's top beside it",
                       {{kScreen}, {kAbove}},
                       {900, 2},
                       onScreen(TopEdge)},
        LayoutEdgeCase{"a neighbour above: its own top",
                       {{kScreen}, {kAbove}},
                       {400, -598},
                       MonitorEdge{TopEdge, {kAbove}}},
        LayoutEdgeCase{"a 144-DPI neighbour: its band is 9 pixels deep",
                       {{kScreen}, {kRightOf, 144}},
                       {2944 - 7, 500},
                       MonitorEdge{RightEdge, {kRightOf, 144}}},
        LayoutEdgeCase{"the 96-DPI primary beside it: 6", {{kScreen}, {kRightOf, 144}}, {5, 300}, std::nullopt},
        LayoutEdgeCase{"no monitor at all", {}, {2, 300}, std::nullopt}),
    kCaseName);

TEST(LayoutEdges, WithAutoHideTheBladeGoesToTheOuterEdgeOfAnyMonitorAndBack) {
    Watch w;
    w.d.layout = {{kScreen}, {kRightOf}};
    w.s.WPos = L | R;
    w.s.WaitTimer = 0;
    w.s.HideWiper = true;
    w.d.visible = false;
    w.d.cursor = {2943, 500};
    EXPECT_EQ(w.tick(), (WatchActions{.moveBladeTo = MonitorEdge{RightEdge, {kRightOf}}}));
    EXPECT_TRUE(w.quietFor(3)) << "the blade stands at that edge of that monitor now";
    // Resting at the primary's left edge, the same kind of edge as before on the
    // neighbour, brings it back.
    w.s.Pos = LeftEdge;
    w.d.cursor = {0, 300};
    EXPECT_EQ(w.tick(), (WatchActions{.moveBladeTo = onScreen(LeftEdge)}));
    EXPECT_EQ(w.inputs().homeMonitor, kScreen);
}

TEST(LayoutEdges, AtTheSeamTheAutoHiddenBladeStaysHidden) {
    Watch w;
    w.d.layout = {{kScreen}, {kRightOf}};
    w.s.WPos = kAllEdges;
    w.s.WaitTimer = 0;
    w.s.HideWiper = true;
    w.d.visible = false;
    for (Point p : {Point{1023, 300}, Point{1024, 300}, Point{1020, 10}, Point{1027, 700}}) {
        w.d.cursor = p;
        w.ticks(3);
    }
    EXPECT_EQ(w.count(movesBlade), 0);
    EXPECT_FALSE(w.d.visible);
}

TEST(LayoutEdges, TheSameEdgeOfAnotherMonitorIsAMove) {
    Watch w;
    w.d.layout = {{kScreen}, {kRightOf}};
    w.s.Pos = RightEdge;
    w.s.WPos = R;
    w.s.WaitTimer = 0;
    w.s.HideWiper = true;
    w.d.cursor = {1022, 700};
    w.ticks(2);
    EXPECT_EQ(w.count(movesBlade), 0) << "the primary's right edge is all seam here";
    w.d.cursor = {2943, 700};
    EXPECT_EQ(w.tick(), (WatchActions{.moveBladeTo = MonitorEdge{RightEdge, {kRightOf}}}))
        << "Pos is the same edge, but on another monitor";
}

}  // namespace
}  // namespace vorlen
