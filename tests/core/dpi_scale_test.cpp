#include "core/dpi_scale.h"

#include <gtest/gtest.h>

#include <climits>

namespace vorlen {
namespace {

struct ScaleCase {
    int32_t value;
    int32_t at96, at120, at144, at192;
};

TEST(DpiScale, LengthsIn96DpiUnitsRoundToTheNearestPixelWithHalvesAwayFromZero) {
    const ScaleCase cases[] = {
        {6, 6, 8, 9, 12},  // the default blade: 7.5 rounds up at 120 DPI
        {5, 5, 6, 8, 10},  // 6.25 down, 7.5 up
        {1, 1, 1, 2, 2},   // 1.25 down, 1.5 up
        {0, 0, 0, 0, 0},
        {-3, -3, -4, -5, -6},  // -3.75 and -4.5 away from zero, as MulDiv does
        {-1, -1, -1, -2, -2},
        {20, 20, 25, 30, 40},
        {INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX},  // held, not wrapped
        {INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN},
        {1 << 30, 1 << 30, 1342177280, 1610612736, INT32_MAX},
        {-(1 << 30), -(1 << 30), -1342177280, -1610612736, INT32_MIN},  // -2^31 exactly at 192 DPI
        {1431655765, 1431655765, 1789569706, INT32_MAX, INT32_MAX},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(scaleToDpi(c.value, 96), c.at96) << c.value;
        EXPECT_EQ(scaleToDpi(c.value, 120), c.at120) << c.value;
        EXPECT_EQ(scaleToDpi(c.value, 144), c.at144) << c.value;
        EXPECT_EQ(scaleToDpi(c.value, 192), c.at192) << c.value;
    }
}

TEST(DpiScale, MulDivRoundedAtTheLimitsOfItsArguments) {
    EXPECT_EQ(mulDivRounded(INT32_MIN, UINT32_MAX, UINT32_MAX), INT32_MIN);
    EXPECT_EQ(mulDivRounded(INT32_MAX, UINT32_MAX, UINT32_MAX), INT32_MAX);
    EXPECT_EQ(mulDivRounded(INT32_MIN, UINT32_MAX, 1), INT32_MIN);
    EXPECT_EQ(mulDivRounded(INT32_MAX, 1, UINT32_MAX), 0);
    EXPECT_EQ(mulDivRounded(7, 0, 96), 0);
    EXPECT_EQ(mulDivRounded(7, 144, 0), 7);  // no DPI known: unchanged
    EXPECT_EQ(mulDivRounded(-150, 96, 144), -100);
    EXPECT_EQ(mulDivRounded(151, 96, 144), 101);  // 100.67
    EXPECT_EQ(mulDivRounded(-151, 96, 144), -101);
}

TEST(DpiScale, SettingsScaleTheirLengthsOnlyAndNotAt96Dpi) {
    WiperSettings stored;
    stored.BladeWidth = 6;
    stored.Offset = 20;
    stored.WidthAdj = -10;
    stored.WipeWidth = 2;
    stored.WaitTimer = 500;
    stored.AllWipeTimer = 3;
    stored.WPos = 15;
    EXPECT_EQ(settingsAtDpi(stored, 96), stored);
    WiperSettings want = stored;
    want.BladeWidth = 9;
    want.Offset = 30;
    want.WidthAdj = -15;
    EXPECT_EQ(settingsAtDpi(stored, 144), want);
    want.BladeWidth = 12;
    want.Offset = 40;
    want.WidthAdj = -20;
    EXPECT_EQ(settingsAtDpi(stored, 192), want);
}

TEST(RegionScale, DisplayPixelsBecomeTheWindowsOwnPixels) {
    struct Case {
        RegionScale scale;
        Rect display, window;
    };
    const Case cases[] = {
        // A program that is not DPI aware, stretched to 144 DPI: 150 display pixels are 100 of its own.
        {{96, 144}, {0, 0, 150, 300}, {0, 0, 100, 200}},
        // The blade seen 151 display pixels into the window lies nearer its 101st pixel than its 100th.
        {{96, 144}, {151, 0, 450, 300}, {101, 0, 300, 200}},
        {{96, 192}, {-60, 0, 0, 200}, {-30, 0, 0, 100}},
        // Aware of a system DPI of 120 and shown on a 192-DPI display.
        {{120, 192}, {0, 0, 160, 80}, {0, 0, 100, 50}},
        // Per-monitor aware, or no DPI known: as it is.
        {{144, 144}, {3, 5, 7, 11}, {3, 5, 7, 11}},
        {{0, 144}, {3, 5, 7, 11}, {3, 5, 7, 11}},
        {{96, 0}, {3, 5, 7, 11}, {3, 5, 7, 11}},
        // Shrunk onto a display below 96 DPI.
        {{96, 72}, {0, 0, 30, 30}, {0, 0, 40, 40}},
        {{96, 144}, {INT32_MIN, 0, INT32_MAX, 3}, {-1431655765, 0, 1431655765, 2}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.scale.toWindow(c.display), c.window) << c.scale.windowDpi << " on " << c.scale.displayDpi;
}

}  // namespace
}  // namespace vorlen
