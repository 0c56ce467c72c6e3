#include "core/wallpaper_layout.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "core/monitor_layout.h"

namespace vorlen {
namespace {

TEST(WallpaperStyle, FromTheDesktopSettings) {
    struct Case {
        const char* style;
        const char* tile;
        WallpaperStyle want;
    };
    for (const Case& c : {Case{"0", "0", WallpaperStyle::Center}, Case{"0", "1", WallpaperStyle::Tile},
                          Case{"", "1", WallpaperStyle::Tile}, Case{"", "", WallpaperStyle::Center},
                          Case{"2", "0", WallpaperStyle::Stretch}, Case{"2", "1", WallpaperStyle::Stretch},
                          Case{"6", "0", WallpaperStyle::Fit}, Case{"10", "0", WallpaperStyle::Fill},
                          Case{"22", "0", WallpaperStyle::Span}, Case{" 10", "", WallpaperStyle::Fill},
                          Case{"7", "0", WallpaperStyle::Center}, Case{"x", "yes", WallpaperStyle::Center}})
        EXPECT_EQ(wallpaperStyle(c.style, c.tile), c.want) << c.style << "/" << c.tile;
}

constexpr Rect kScreen{0, 0, 1024, 768};  // 4:3

TEST(WallpaperLayout, EachStyleForLargerAndSmallerImages) {
    struct Case {
        WallpaperStyle style;
        int32_t w, h;
        Rect dest;
        bool tiled;
    };
    const Case cases[] = {
        // Centred at its own size; an odd pixel of difference falls right and below.
        {WallpaperStyle::Center, 64, 48, {480, 360, 544, 408}, false},
        {WallpaperStyle::Center, 65, 49, {479, 359, 544, 408}, false},
        {WallpaperStyle::Center, 2048, 1000, {-512, -116, 1536, 884}, false},
        {WallpaperStyle::Center, 1025, 769, {-1, -1, 1024, 768}, false},
        // Tiles start at the screen's corner.
        {WallpaperStyle::Tile, 64, 48, {0, 0, 64, 48}, true},
        {WallpaperStyle::Tile, 2000, 1000, {0, 0, 2000, 1000}, true},
        {WallpaperStyle::Stretch, 64, 48, kScreen, false},
        {WallpaperStyle::Stretch, 1920, 1080, kScreen, false},
        // Fit: the whole image, bars at the sides of the narrower dimension.
        {WallpaperStyle::Fit, 1920, 1080, {0, 96, 1024, 672}, false},  // wider: bars above and below
        {WallpaperStyle::Fit, 100, 200, {320, 0, 704, 768}, false},    // taller: bars left and right
        {WallpaperStyle::Fit, 32, 24, kScreen, false},                 // same shape, enlarged
        // Fill: the screen covered, the overflow cut evenly.
        {WallpaperStyle::Fill, 1920, 1080, {-171, 0, 1194, 768}, false},
        {WallpaperStyle::Fill, 100, 200, {0, -640, 1024, 1408}, false},
        {WallpaperStyle::Fill, 4096, 3072, kScreen, false},
        {WallpaperStyle::Span, 1920, 1080, {-171, 0, 1194, 768}, false},
    };
    for (const Case& c : cases) {
        auto got = layoutWallpaper(c.style, c.w, c.h, kScreen);
        ASSERT_TRUE(got) << static_cast<int>(c.style) << " " << c.w << "x" << c.h;
        EXPECT_EQ(got->dest, c.dest) << static_cast<int>(c.style) << " " << c.w << "x" << c.h << ": " << got->dest.left
                                     << "," << got->dest.top << "," << got->dest.right << "," << got->dest.bottom;
        EXPECT_EQ(got->tiled, c.tiled);
    }
}

TEST(WallpaperLayout, FollowsAScreenAwayFromTheOrigin) {
    const Rect screen{-20, 10, 1004, 778};
    EXPECT_EQ(layoutWallpaper(WallpaperStyle::Center, 64, 48, screen)->dest, (Rect{460, 370, 524, 418}));
    EXPECT_EQ(layoutWallpaper(WallpaperStyle::Tile, 64, 48, screen)->dest, (Rect{-20, 10, 44, 58}));
    EXPECT_EQ(layoutWallpaper(WallpaperStyle::Fit, 1920, 1080, screen)->dest, (Rect{-20, 106, 1004, 682}));
}

// Each monitor of a desktop, in one style: where its picture lies.
struct DesktopCase {
    const char* name;
    MonitorLayout layout;
    WallpaperStyle style;
    int32_t w, h;
    std::vector<Rect> dest;  // for each monitor
};

void PrintTo(const DesktopCase& c, std::ostream* os) { *os << c.name; }

class OnTheDesktop : public testing::TestWithParam<DesktopCase> {};

TEST_P(OnTheDesktop, ASpannedPictureFillsTheRectangleAroundTheMonitorsAndEachShowsItsPart) {
    const auto& c = GetParam();
    const Rect around = rectAround(c.layout);
    for (size_t i = 0; i < c.layout.size(); ++i) {
        auto got = layoutWallpaper(c.style, c.w, c.h, c.layout[i].rect, around);
        ASSERT_TRUE(got) << "monitor " << i;
        EXPECT_EQ(got->dest, c.dest[i]) << "monitor " << i << ": " << got->dest.left << "," << got->dest.top << ","
                                        << got->dest.right << "," << got->dest.bottom;
        EXPECT_FALSE(got->tiled);
    }
}

constexpr Rect kRightOf{1024, 0, 1824, 600};

INSTANTIATE_TEST_SUITE_P(
    Table, OnTheDesktop,
    testing::Values(
        // 1824x768 around both; the picture is relatively taller: as wide as the desktop, cut above and below.
        DesktopCase{"span side by side",
                    {{kScreen}, {kRightOf}},
                    WallpaperStyle::Span,
                    1920,
                    1080,
                    {{0, -129, 1824, 897}, {0, -129, 1824, 897}}},
        DesktopCase{"span with a neighbour at negative x",
                    {{kScreen}, {{-800, 0, 0, 600}}},
                    WallpaperStyle::Span,
                    1920,
                    1080,
                    {{-800, -129, 1024, 897}, {-800, -129, 1024, 897}}},
        // 1024x1368 around both: the picture is relatively wider, cut left and right.
        DesktopCase{"span stacked",
                    {{kScreen}, {{0, -600, 800, 0}}},
                    WallpaperStyle::Span,
                    1920,
                    1080,
                    {{-704, -600, 1728, 768}, {-704, -600, 1728, 768}}},
        DesktopCase{"span on one monitor fills it",
                    {{kScreen}},
                    WallpaperStyle::Span,
                    1920,
                    1080,
                    {{-171, 0, 1194, 768}}},
        DesktopCase{"fill on each",
                    {{kScreen}, {kRightOf}},
                    WallpaperStyle::Fill,
                    1920,
                    1080,
                    {{-171, 0, 1194, 768}, {890, 0, 1957, 600}}},
        DesktopCase{"stretch on each", {{kScreen}, {kRightOf}}, WallpaperStyle::Stretch, 64, 48, {kScreen, kRightOf}},
        DesktopCase{"centre on each",
                    {{kScreen}, {kRightOf}},
                    WallpaperStyle::Center,
                    64,
                    48,
                    {{480, 360, 544, 408}, {1392, 276, 1456, 324}}}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(WallpaperLayout, NothingForEmptyImagesOrScreens) {
    EXPECT_FALSE(layoutWallpaper(WallpaperStyle::Center, 0, 48, kScreen));
    EXPECT_FALSE(layoutWallpaper(WallpaperStyle::Fill, 64, -1, kScreen));
    EXPECT_FALSE(layoutWallpaper(WallpaperStyle::Stretch, 64, 48, Rect{0, 0, 0, 768}));
    EXPECT_FALSE(layoutWallpaper(WallpaperStyle::Span, 64, 48, Rect{0, 0, 0, 768}, kScreen)) << "an empty monitor";
    EXPECT_FALSE(layoutWallpaper(WallpaperStyle::Span, 64, 48, kScreen, Rect{})) << "an empty desktop";
}

TEST(WallpaperLayout, HugeImagesDoNotOverflow) {
    auto got = layoutWallpaper(WallpaperStyle::Fit, INT32_MAX, 1, kScreen);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->dest.left, 0);
    EXPECT_EQ(got->dest.right, 1024);
    EXPECT_EQ(got->dest.height(), 0);  // too thin to show at all
}

}  // namespace
}  // namespace vorlen
