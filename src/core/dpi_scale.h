#pragma once
#include <cstdint>

#include "core/geometry.h"
#include "core/wiper_settings.h"

namespace vorlen {

// The DPI at which a pixel is what the settings call a pixel: the 100 % display.
inline constexpr uint32_t kBaseDpi = 96;

// value * numerator / denominator, rounded to the nearest integer with halves
// away from zero, as the system's MulDiv rounds; held to the 32-bit range
// instead of overflowing. A denominator of 0 leaves the value as it is.
int32_t mulDivRounded(int32_t value, uint32_t numerator, uint32_t denominator);

// A length given in 96-DPI units, in pixels of a display of dpi.
inline int32_t scaleToDpi(int32_t value, uint32_t dpi) { return mulDivRounded(value, dpi, kBaseDpi); }

// The settings as the blade's display measures them: BladeWidth (and with it
// the edge bands), Offset and WidthAdj are stored in 96-DPI units and scaled to
// dpi; every other setting is no length and stays as it is. At 96 DPI the
// settings are returned unchanged, so the files keep their meaning.
WiperSettings settingsAtDpi(const WiperSettings& stored, uint32_t dpi);

// How the pixels of a window's own coordinates (those of its window region)
// relate to the pixels of this program, which is per-monitor DPI aware and so
// sees every window in the display's pixels. A window that is not DPI aware
// keeps its region in 96-DPI pixels, and one that is aware of the system DPI
// in pixels of that DPI; the system stretches both to the DPI of their
// display. For a per-monitor aware window the two are the same.
struct RegionScale {
    uint32_t windowDpi = kBaseDpi;   // the DPI the window's program draws at
    uint32_t displayDpi = kBaseDpi;  // the DPI of the display it is shown on

    bool identity() const { return windowDpi == displayDpi || windowDpi == 0 || displayDpi == 0; }
    // A rectangle in window coordinates measured in display pixels, in the
    // window's own coordinates: each edge scaled from the window's corner and
    // rounded to the nearest pixel, so that a cut ends where the blade is seen.
    Rect toWindow(const Rect& displayPixels) const;

    friend bool operator==(const RegionScale&, const RegionScale&) = default;
};

}  // namespace vorlen
