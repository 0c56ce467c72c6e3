#include "core/wallpaper_layout.h"

#include <gtest/gtest.h>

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
        {WallpaperStyle::Fit, 1920, 1080, {0, 96, 1024, 672}, false},   // wider: bars above and below
        {WallpaperStyle::Fit, 100, 200, {320, 0, 704, 768}, false},     // taller: bars left and right
        {WallpaperStyle::Fit, 32, 24, kScreen, false},                  // same shape, enlarged
        // Fill: the screen covered, the overflow cut evenly.
        {WallpaperStyle::Fill, 1920, 1080, {-171, 0, 1194, 768}, false},
        {WallpaperStyle::Fill, 100, 200, {0, -640, 1024, 1408}, false},
        {WallpaperStyle::Fill, 4096, 3072, kScreen, false},
        {WallpaperStyle::Span, 1920, 1080, {-171, 0, 1194, 768}, false},
    };
    for (const Case& c : cases) {
        auto got = layoutWallpaper(c.style, c.w, c.h, kScreen);
        ASSERT_TRUE(got) << static_cast<int>(c.style) << " " << c.w << "x" << c.h;
        EXPECT_EQ(got->dest, c.dest) << static_cast<int>(c.style) << " " << c.w << "x" << c.h << ": "
                                     << got->dest.left << "," << got->dest.top << "," << got->dest.right << ","
                                     << got->dest.bottom;
        EXPECT_EQ(got->tiled, c.tiled);
    }
}

TEST(WallpaperLayout, FollowsAScreenAwayFromTheOrigin) {
    const Rect screen{-20, 10, 1004, 778};
    EXPECT_EQ(layoutWallpaper(WallpaperStyle::Center, 64, 48, screen)->dest, (Rect{460, 370, 524, 418}));
    EXPECT_EQ(layoutWallpaper(WallpaperStyle::Tile, 64, 48, screen)->dest, (Rect{-20, 10, 44, 58}));
    EXPECT_EQ(layoutWallpaper(WallpaperStyle::Fit, 1920, 1080, screen)->dest, (Rect{-20, 106, 1004, 682}));
}

TEST(WallpaperLayout, NothingForEmptyImagesOrScreens) {
    EXPECT_FALSE(layoutWallpaper(WallpaperStyle::Center, 0, 48, kScreen));
    EXPECT_FALSE(layoutWallpaper(WallpaperStyle::Fill, 64, -1, kScreen));
    EXPECT_FALSE(layoutWallpaper(WallpaperStyle::Stretch, 64, 48, Rect{0, 0, 0, 768}));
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
