#pragma once
#include <optional>
#include <span>
#include <vector>

#include "core/geometry.h"

namespace vorlen {

// A set of pixels held the way the system holds a window region: rectangles in
// y-x bands. The rectangles of a band share top and bottom and stand left to
// right without touching; bands stand top to bottom, and two touching bands
// never have the same spans (they would be one band). This form is unique, so
// two regions are equal exactly when they cover the same pixels.
class Region {
public:
    Region() = default;
    explicit Region(const Rect& r);

    // The union of any rectangles; empty ones add nothing. Rectangles already
    // in the banded form (as the system reports them) are taken as they stand.
    static Region fromRects(std::span<const Rect> rects);
    // The region of rectangles that already stand in the banded form, or
    // nothing when they do not; linear, so it suits untrusted input.
    static std::optional<Region> fromBanded(std::span<const Rect> rects);

    const std::vector<Rect>& rects() const { return rects_; }
    bool empty() const { return rects_.empty(); }
    // The smallest rectangle holding every pixel; all zero when empty.
    Rect bounds() const;

    // This region less the pixels of r.
    Region subtract(const Rect& r) const;

    friend bool operator==(const Region&, const Region&) = default;

private:
    std::vector<Rect> rects_;
};

}  // namespace vorlen
