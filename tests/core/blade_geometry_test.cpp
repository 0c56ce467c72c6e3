#include "blade_geometry.h"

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
        {6, LeftEdge, 0, {-3, 0, 6, 768}},     {6, RightEdge, 0, {1021, 0, 6, 768}},
        {6, TopEdge, 0, {0, -3, 1024, 6}},   {6, BottomEdge, 0, {0, 765, 1024, 6}},
        {5, LeftEdge, 0, {-2, 0, 5, 768}},     {5, RightEdge, 0, {1022, 0, 5, 768}},
        {1, LeftEdge, 0, {0, 0, 1, 768}},      {1, RightEdge, 0, {1024, 0, 1, 768}},
        {6, LeftEdge, 20, {17, 0, 6, 768}},    {6, RightEdge, 20, {1001, 0, 6, 768}},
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

TEST(BladeGeometry, DragKeepsOneAxis) {
    const Bounds vertical{-3, 0, 6, 768};
    const Rect proposed{97, 40, 103, 808};
    EXPECT_EQ(constrainMove(LeftEdge, proposed, vertical), (Rect{97, 0, 103, 768}));
    EXPECT_EQ(constrainMove(RightEdge, proposed, vertical), (Rect{97, 0, 103, 768}));
    const Bounds horizontal{0, -3, 1024, 6};
    const Rect down{50, 120, 1074, 126};
    EXPECT_EQ(constrainMove(TopEdge, down, horizontal), (Rect{0, 120, 1024, 126}));
    EXPECT_EQ(constrainMove(BottomEdge, down, horizontal), (Rect{0, 120, 1024, 126}));
    EXPECT_EQ(constrainMove(7, down, horizontal), down);
    EXPECT_EQ(constrainMove(-1, down, horizontal), down);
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
