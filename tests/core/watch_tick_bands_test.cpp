// The watch tick: the bands along the enabled edges that hold the cursor, their depth, and the corners.
#include <gtest/gtest.h>

#include <climits>
#include <utility>

#include "watch_tick_fixture.h"

namespace vorlen {
namespace {

struct BandCase {
    int32_t bladeWidth;
    Point p;
    std::optional<int32_t> edge;
};

void PrintTo(const BandCase& c, std::ostream* os) {
    *os << "BladeWidth " << c.bladeWidth << " at (" << c.p.x << "," << c.p.y << ")";
}

class Bands : public testing::TestWithParam<BandCase> {};

TEST_P(Bands, HoldTheCursorAsTheBladeWidthSays) {
    const auto& c = GetParam();
    EXPECT_EQ(edgeAt(c.p, kScreen, c.bladeWidth, kAllEdges), c.edge) << "(" << c.p.x << "," << c.p.y << ")";
}

INSTANTIATE_TEST_SUITE_P(Table, Bands,
                         testing::Values(BandCase{6, {0, 384}, LeftEdge}, BandCase{6, {4, 384}, LeftEdge},
                                         BandCase{6, {5, 384}, std::nullopt}, BandCase{6, {1019, 384}, std::nullopt},
                                         BandCase{6, {1020, 384}, RightEdge}, BandCase{6, {1023, 384}, RightEdge},
                                         BandCase{6, {512, 4}, TopEdge}, BandCase{6, {512, 5}, std::nullopt},
                                         BandCase{6, {512, 763}, std::nullopt}, BandCase{6, {512, 764}, BottomEdge},
                                         BandCase{6, {-1, 384}, std::nullopt}, BandCase{6, {1024, 384}, std::nullopt},
                                         BandCase{6, {512, 768}, std::nullopt}, BandCase{2, {0, 384}, LeftEdge},
                                         BandCase{2, {1, 384}, std::nullopt}, BandCase{2, {1023, 384}, std::nullopt},
                                         BandCase{2, {512, 0}, TopEdge}, BandCase{2, {512, 1}, std::nullopt},
                                         BandCase{2, {512, 767}, std::nullopt}, BandCase{1, {0, 384}, std::nullopt},
                                         BandCase{1, {0, 0}, std::nullopt}, BandCase{1, {1023, 767}, std::nullopt},
                                         BandCase{1, {512, 0}, std::nullopt}));

// Columns and rows of each band along the middle lines of the screen.
struct BandDepth {
    int32_t bladeWidth, left, right, upper, bottom;
};

void PrintTo(const BandDepth& c, std::ostream* os) { *os << "BladeWidth " << c.bladeWidth; }

class BandDepths : public testing::TestWithParam<BandDepth> {};

TEST_P(BandDepths, CountColumnsAndRows) {
    const auto& c = GetParam();
    int found[4] = {};
    for (int32_t x = -10; x < 1034; ++x)
        if (auto e = edgeAt({x, 384}, kScreen, c.bladeWidth, kAllEdges)) ++found[*e];
    for (int32_t y = -10; y < 778; ++y)
        if (auto e = edgeAt({512, y}, kScreen, c.bladeWidth, kAllEdges)) ++found[*e];
    EXPECT_EQ(found[LeftEdge], c.left);
    EXPECT_EQ(found[RightEdge], c.right);
    EXPECT_EQ(found[TopEdge], c.upper);
    EXPECT_EQ(found[BottomEdge], c.bottom);
}

INSTANTIATE_TEST_SUITE_P(Table, BandDepths,
                         testing::Values(BandDepth{6, 5, 4, 5, 4}, BandDepth{2, 1, 0, 1, 0}, BandDepth{1, 0, 0, 0, 0},
                                         BandDepth{20, 19, 18, 19, 18}, BandDepth{-3, 0, 0, 0, 0}));

TEST(Bands, HugeBladeWidthsWrapLikeThirtyTwoBits) {
    // INT32_MIN - 2 wraps to INT32_MAX - 1, and 1024 - INT32_MIN + 2 to
    // INT32_MIN + 1026: every position is then in the left and the right band.
    EXPECT_EQ(edgeAt({1000, 700}, kScreen, INT32_MIN, L), LeftEdge);
    EXPECT_EQ(edgeAt({0, 0}, kScreen, INT32_MIN, R), RightEdge);
    EXPECT_EQ(edgeAt({0, 0}, kScreen, INT32_MIN, U | B), TopEdge);
    EXPECT_EQ(edgeAt({0, 0}, kScreen, INT32_MIN, B), BottomEdge);
}

struct CornerCase {
    Point p;
    int32_t wpos;
    std::optional<int32_t> edge;
};

void PrintTo(const CornerCase& c, std::ostream* os) { *os << "(" << c.p.x << "," << c.p.y << ") WPos " << c.wpos; }

class Corners : public testing::TestWithParam<CornerCase> {};

TEST_P(Corners, TakeTheFirstEnabledEdgeInOrder) {
    const auto& c = GetParam();
    EXPECT_EQ(edgeAt(c.p, kScreen, 6, c.wpos), c.edge);
}

INSTANTIATE_TEST_SUITE_P(Table, Corners,
                         testing::Values(CornerCase{{0, 0}, L | U, LeftEdge}, CornerCase{{0, 0}, U, TopEdge},
                                         CornerCase{{0, 0}, R | B, std::nullopt},
                                         CornerCase{{1023, 767}, R | B, RightEdge},
                                         CornerCase{{1023, 767}, B, BottomEdge}, CornerCase{{0, 767}, L | B, LeftEdge},
                                         CornerCase{{1023, 0}, R | U, RightEdge}, CornerCase{{1023, 0}, U, TopEdge},
                                         CornerCase{{2, 2}, 0, std::nullopt}));

TEST(Corners, TheTickMovesTheBladeToTheFirstEnabledEdge) {
    for (auto [wpos, want] : {std::pair{L | U, LeftEdge}, std::pair{U, TopEdge}}) {
        Watch w;
        w.s.Pos = RightEdge;
        w.s.WPos = wpos;
        w.s.WaitTimer = 0;
        w.d.cursor = {0, 0};
        EXPECT_EQ(w.tick(), (WatchActions{.moveBladeTo = onScreen(want)}));
    }
}

}  // namespace
}  // namespace vorlen
