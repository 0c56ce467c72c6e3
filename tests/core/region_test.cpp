#include "core/region.h"

#include <gtest/gtest.h>

#include <random>

namespace vorlen {
namespace {

using Rects = std::vector<Rect>;

struct UnionCase {
    const char* name;
    Rects in;
    Rects banded;
};

TEST(Region, UnionOfRectanglesTakesTheUniqueBandedForm) {
    const UnionCase cases[] = {
        {"nothing", {}, {}},
        {"empty rectangles add nothing", {{5, 5, 5, 9}, {0, 3, 4, 3}, {9, 9, 2, 2}}, {}},
        {"one rectangle", {{1, 2, 3, 4}}, {{1, 2, 3, 4}}},
        {"same rectangle twice", {{1, 2, 3, 4}, {1, 2, 3, 4}}, {{1, 2, 3, 4}}},
        {"side by side, touching", {{0, 0, 5, 5}, {5, 0, 9, 5}}, {{0, 0, 9, 5}}},
        {"one above the other, same spans", {{0, 5, 9, 8}, {0, 0, 9, 5}}, {{0, 0, 9, 8}}},
        {"overlapping crosswise", {{0, 4, 10, 6}, {4, 0, 6, 10}}, {{4, 0, 6, 4}, {0, 4, 10, 6}, {4, 6, 6, 10}}},
        {"apart in one band", {{6, 0, 9, 3}, {0, 0, 3, 3}}, {{0, 0, 3, 3}, {6, 0, 9, 3}}},
        {"an L", {{0, 0, 2, 6}, {0, 4, 6, 6}}, {{0, 0, 2, 4}, {0, 4, 6, 6}}},
        {"negative coordinates", {{-8, -8, -2, -4}}, {{-8, -8, -2, -4}}},
    };
    for (const auto& c : cases) {
        Region r = Region::fromRects(c.in);
        EXPECT_EQ(r.rects(), c.banded) << c.name;
        EXPECT_EQ(Region::fromRects(r.rects()), r) << c.name << ": the banded form is kept as it stands";
    }
}

struct SubtractCase {
    const char* name;
    Rects from;
    Rect cut;
    Rects left;
};

TEST(Region, SubtractingARectangle) {
    const SubtractCase cases[] = {
        {"a hole in the middle",
         {{0, 0, 10, 10}},
         {3, 3, 6, 6},
         {{0, 0, 10, 3}, {0, 3, 3, 6}, {6, 3, 10, 6}, {0, 6, 10, 10}}},
        {"the left strip", {{0, 0, 10, 10}}, {0, 0, 4, 10}, {{4, 0, 10, 10}}},
        {"a strip longer than the region", {{0, 0, 10, 10}}, {-5, -5, 4, 50}, {{4, 0, 10, 10}}},
        {"the upper strip", {{0, 0, 10, 10}}, {0, 0, 10, 4}, {{0, 4, 10, 10}}},
        {"everything", {{0, 0, 10, 10}}, {0, 0, 10, 10}, {}},
        {"nothing it covers", {{0, 0, 10, 10}}, {20, 0, 30, 10}, {{0, 0, 10, 10}}},
        {"an empty rectangle", {{0, 0, 10, 10}}, {4, 4, 4, 8}, {{0, 0, 10, 10}}},
        {"from an empty region", {}, {0, 0, 10, 10}, {}},
        {"bands that become alike join", {{0, 0, 10, 5}, {0, 5, 20, 10}}, {10, 0, 20, 10}, {{0, 0, 10, 10}}},
        {"a band split at the top of the cut",
         {{0, 0, 4, 4}, {6, 0, 10, 4}},
         {0, 2, 5, 4},
         {{0, 0, 4, 2}, {6, 0, 10, 2}, {6, 2, 10, 4}}},
    };
    for (const auto& c : cases) EXPECT_EQ(Region::fromRects(c.from).subtract(c.cut).rects(), c.left) << c.name;
}

TEST(Region, BoundsAndEquality) {
    EXPECT_EQ(Region().bounds(), Rect{});
    EXPECT_EQ(Region::fromRects(Rects{{4, 0, 6, 10}, {0, 4, 10, 6}}).bounds(), (Rect{0, 0, 10, 10}));
    EXPECT_EQ(Region::fromRects(Rects{{0, 0, 5, 5}, {5, 0, 10, 5}}), Region(Rect{0, 0, 10, 5}));
    EXPECT_NE(Region(Rect{0, 0, 10, 5}), Region(Rect{0, 0, 10, 6}));
    EXPECT_NE(Region(), Region(Rect{0, 0, 1, 1}));
    EXPECT_TRUE(Region(Rect{3, 3, 3, 9}).empty());
}

// Every pixel of a small grid, against a plain bitmap: random rectangles,
// unions and cuts must cover exactly the pixels they should, in banded form.
TEST(Region, AgreesPixelByPixelWithABitmap) {
    static constexpr int kSize = 24;
    using Bitmap = std::vector<bool>;
    auto paint = [](Bitmap& bits, const Rect& r, bool on) {
        for (int y = std::max(r.top, 0); y < std::min(r.bottom, kSize); ++y)
            for (int x = std::max(r.left, 0); x < std::min(r.right, kSize); ++x) bits[y * kSize + x] = on;
    };
    auto pixels = [&](const Region& reg) {
        Bitmap bits(kSize * kSize, false);
        for (const Rect& r : reg.rects()) paint(bits, r, true);
        return bits;
    };
    std::mt19937 rng(20240607);
    std::uniform_int_distribution<int> coord(-2, kSize + 2);
    auto randomRect = [&] {
        int a = coord(rng), b = coord(rng), c = coord(rng), d = coord(rng);
        return Rect{std::min(a, b), std::min(c, d), std::max(a, b), std::max(c, d)};
    };
    for (int round = 0; round < 300; ++round) {
        Rects rects(round % 7);
        Bitmap expected(kSize * kSize, false);
        for (Rect& r : rects) {
            r = randomRect();
            r.left = std::max(r.left, 0);
            r.top = std::max(r.top, 0);
            r.right = std::min(r.right, kSize);
            r.bottom = std::min(r.bottom, kSize);
            paint(expected, r, true);
        }
        Region reg = Region::fromRects(rects);
        ASSERT_EQ(pixels(reg), expected) << "union, round " << round;
        const Rect cut = randomRect();
        paint(expected, cut, false);
        Region less = reg.subtract(cut);
        ASSERT_EQ(pixels(less), expected) << "cut, round " << round;
        // Rebuilding from single pixels must give the very same rectangles.
        Rects singles;
        for (int i = 0; i < kSize * kSize; ++i)
            if (expected[i]) singles.push_back(Rect{i % kSize, i / kSize, i % kSize + 1, i / kSize + 1});
        ASSERT_EQ(Region::fromRects(singles), less) << "unique form, round " << round;
    }
}

}  // namespace
}  // namespace vorlen
