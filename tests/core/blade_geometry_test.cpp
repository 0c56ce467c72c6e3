#include "core/blade_geometry.h"

#include <gtest/gtest.h>

namespace vorlen {
namespace {

struct HomeCase {
    int32_t bladeWidth, pos, offset;
    Bounds expected;
};

TEST(BladeGeometry, HomeBoundsOnA1024By768Screen) {
    const Rect screen{0, 0, 1024, 768};
    const HomeCase cases[] = {
        {6, LeftEdge, 0, {-3, 0, 6, 768}},      {6, RightEdge, 0, {1021, 0, 6, 768}},
        {6, TopEdge, 0, {0, -3, 1024, 6}},      {6, BottomEdge, 0, {0, 765, 1024, 6}},
        {5, LeftEdge, 0, {-2, 0, 5, 768}},      {5, RightEdge, 0, {1022, 0, 5, 768}},
        {1, LeftEdge, 0, {0, 0, 1, 768}},       {1, RightEdge, 0, {1024, 0, 1, 768}},
        {6, LeftEdge, 20, {17, 0, 6, 768}},     {6, RightEdge, 20, {1001, 0, 6, 768}},
        {6, BottomEdge, 20, {0, 745, 1024, 6}}, {-3, LeftEdge, 0, {1, 0, -3, 768}},
    };
    for (const auto& c : cases) {
        auto b = homeBounds(c.pos, c.bladeWidth, c.offset, screen);
        ASSERT_TRUE(b.has_value());
        EXPECT_EQ(*b, c.expected) << "width " << c.bladeWidth << " pos " << c.pos << " offset " << c.offset;
    }
    EXPECT_FALSE(homeBounds(4, 6, 0, screen).has_value());
    EXPECT_FALSE(homeBounds(-1, 6, 0, screen).has_value());
}

TEST(BladeGeometry, HugeHandEditedValuesWrapInsteadOfOverflowing) {
    auto b = homeBounds(LeftEdge, 6, INT32_MAX, Rect{0, 0, 1024, 768});
    ASSERT_TRUE(b);
    EXPECT_EQ(b->left, INT32_MAX - 3);
    b = homeBounds(RightEdge, INT32_MIN, INT32_MAX, Rect{0, 0, 1024, 768});
    ASSERT_TRUE(b);
    // 1024 - (INT32_MIN / 2) - INT32_MAX, taken modulo 2^32.
    EXPECT_EQ(b->left, static_cast<int32_t>(1024u + 1073741824u - 2147483647u));
}

constexpr Rect kScreen{0, 0, 1024, 768};

TEST(BladeGeometry, DragKeepsOneAxis) {
    const Bounds vertical{-3, 0, 6, 768};
    const Rect proposed{97, 40, 103, 808};
    EXPECT_EQ(constrainMove(LeftEdge, proposed, vertical, kScreen), (Rect{97, 0, 103, 768}));
    EXPECT_EQ(constrainMove(RightEdge, proposed, vertical, kScreen), (Rect{97, 0, 103, 768}));
    const Bounds horizontal{0, -3, 1024, 6};
    const Rect down{50, 120, 1074, 126};
    EXPECT_EQ(constrainMove(TopEdge, down, horizontal, kScreen), (Rect{0, 120, 1024, 126}));
    EXPECT_EQ(constrainMove(BottomEdge, down, horizontal, kScreen), (Rect{0, 120, 1024, 126}));
    EXPECT_EQ(constrainMove(7, down, horizontal, kScreen), down);
    EXPECT_EQ(constrainMove(-1, down, horizontal, kScreen), down);
}

struct KeepCase {
    const char* name;
    int32_t pos;
    Rect proposed;
    Bounds current;
    Rect monitor;
    Rect expected;
};

TEST(BladeGeometry, DragStopsAtTheMonitorsFarSideAndAtItsEdge) {
    constexpr Rect kNeighbour{1024, 0, 1824, 600};
    constexpr Rect kLeftOf{-800, 0, 0, 600};
    const KeepCase cases[] = {
        {"left edge, dragged past the far side",
         LeftEdge,
         {1500, 0, 1506, 768},
         {-3, 0, 6, 768},
         kScreen,
         {1021, 0, 1027, 768}},
        {"left edge, dragged out beyond its edge",
         LeftEdge,
         {-40, 0, -34, 768},
         {-3, 0, 6, 768},
         kScreen,
         {-3, 0, 3, 768}},
        {"right edge of the neighbour, dragged onto the primary",
         RightEdge,
         {900, 0, 906, 600},
         {1821, 0, 6, 600},
         kNeighbour,
         {1021, 0, 1027, 600}},
        {"inside the neighbour: as proposed",
         RightEdge,
         {1300, 0, 1306, 600},
         {1821, 0, 6, 600},
         kNeighbour,
         {1300, 0, 1306, 600}},
        {"a monitor at negative coordinates", LeftEdge, {40, 0, 46, 600}, {-803, 0, 6, 600}, kLeftOf, {-3, 0, 3, 600}},
        {"top edge, dragged below the bottom",
         TopEdge,
         {0, 900, 1024, 906},
         {0, -3, 1024, 6},
         kScreen,
         {0, 765, 1024, 771}},
        {"bottom edge, dragged above the top",
         BottomEdge,
         {0, -50, 1024, -44},
         {0, 765, 1024, 6},
         kScreen,
         {0, -3, 1024, 3}},
        {"a 9-pixel blade keeps its centre line on",
         LeftEdge,
         {1100, 0, 1109, 768},
         {-4, 0, 9, 768},
         kScreen,
         {1020, 0, 1029, 768}},
    };
    for (const auto& c : cases) EXPECT_EQ(constrainMove(c.pos, c.proposed, c.current, c.monitor), c.expected) << c.name;
}

TEST(BladeGeometry, KeepOnMonitorHoldsHugeValuesToThirtyTwoBits) {
    constexpr Rect kWhole{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
    EXPECT_EQ(keepOnMonitor(LeftEdge, {INT32_MIN, 5}, 6, kWhole), (Point{INT32_MIN, 5}));
    EXPECT_EQ(keepOnMonitor(LeftEdge, {INT32_MAX, 5}, -6, kWhole), (Point{INT32_MAX, 5}));
    EXPECT_EQ(keepOnMonitor(TopEdge, {7, 2000}, 6, kScreen), (Point{7, 765}));
    EXPECT_EQ(keepOnMonitor(9, {7, 2000}, 6, kScreen), (Point{7, 2000}));
}

TEST(BladeGeometry, StepAddsWidthAdjAtEveryEdge) {
    // Two icon cells of 75 pixels and 10 more: 160 to the right at the left
    // edge, 140 to the left at the right edge.
    EXPECT_EQ(stepBlade(LeftEdge, {-3, 0}, 75, 80, 2, 10), (Point{157, 0}));
    EXPECT_EQ(stepBlade(RightEdge, {1021, 0}, 75, 80, 2, 10), (Point{881, 0}));
    EXPECT_EQ(stepBlade(TopEdge, {0, -3}, 75, 80, 2, 10), (Point{0, 167}));
    EXPECT_EQ(stepBlade(BottomEdge, {0, 765}, 75, 80, 2, 10), (Point{0, 615}));
    EXPECT_FALSE(stepBlade(9, {0, 0}, 75, 80, 2, 10));
    EXPECT_EQ(stepBlade(LeftEdge, {INT32_MAX, 0}, 75, 80, 1, 0)->x, static_cast<int32_t>(0x8000004Au));
}

}  // namespace
}  // namespace vorlen
