#include "core/dpi_scale.h"

#include <limits>

namespace vorlen {

int32_t mulDivRounded(int32_t value, uint32_t numerator, uint32_t denominator) {
    if (denominator == 0) return value;
    // |value| <= 2^31 and numerator < 2^32: the product stays below 2^63 and
    // fits an unsigned 64-bit value with the half-denominator added.
    const bool negative = value < 0;
    const uint64_t magnitude = negative ? uint64_t{0} - static_cast<uint64_t>(static_cast<int64_t>(value))
                                        : static_cast<uint64_t>(value);
    const uint64_t product = magnitude * numerator;
    const uint64_t rounded = (product + denominator / 2) / denominator;
    constexpr uint64_t kMaxUp = std::numeric_limits<int32_t>::max();
    constexpr uint64_t kMaxDown = kMaxUp + 1;
    if (negative) {
        if (rounded >= kMaxDown) return std::numeric_limits<int32_t>::min();
        return static_cast<int32_t>(-static_cast<int64_t>(rounded));
    }
    if (rounded >= kMaxUp) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(rounded);
}

WiperSettings settingsAtDpi(const WiperSettings& stored, uint32_t dpi) {
    WiperSettings s = stored;
    s.BladeWidth = scaleToDpi(stored.BladeWidth, dpi);
    s.Offset = scaleToDpi(stored.Offset, dpi);
    s.WidthAdj = scaleToDpi(stored.WidthAdj, dpi);
    return s;
}

Rect RegionScale::toWindow(const Rect& r) const {
    if (identity()) return r;
    return Rect{mulDivRounded(r.left, windowDpi, displayDpi), mulDivRounded(r.top, windowDpi, displayDpi),
                mulDivRounded(r.right, windowDpi, displayDpi), mulDivRounded(r.bottom, windowDpi, displayDpi)};
}

}  // namespace vorlen
