#include "core/blade_geometry.h"

#include <algorithm>
#include <limits>

#include "core/int32.h"

namespace vorlen {

std::optional<Bounds> homeBounds(int32_t pos, int32_t bladeWidth, int32_t offset, const Rect& screen) {
    const int32_t h = truncDiv(bladeWidth, 2);
    const int32_t w = wrapSub(screen.right, screen.left);
    const int32_t ht = wrapSub(screen.bottom, screen.top);
    switch (pos) {
    case LeftEdge: return Bounds{wrapSub(wrapAdd(screen.left, offset), h), screen.top, bladeWidth, ht};
    case RightEdge: return Bounds{wrapSub(wrapSub(screen.right, h), offset), screen.top, bladeWidth, ht};
    case TopEdge: return Bounds{screen.left, wrapSub(wrapAdd(screen.top, offset), h), w, bladeWidth};
    case BottomEdge: return Bounds{screen.left, wrapSub(wrapSub(screen.bottom, h), offset), w, bladeWidth};
    default: return std::nullopt;
    }
}

namespace {

// v held to [low, high] (v itself when they cross), in 64 bits, then to 32.
int32_t clampedTo(int64_t v, int64_t low, int64_t high) {
    if (low <= high) v = std::clamp(v, low, high);
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

Point keepOnMonitor(int32_t pos, Point p, int32_t thickness, const Rect& m) {
    // The centre line lies half the thickness (rounded toward zero) inside the
    // corner, as at home; it may stand on the monitor's first to last pixel line
    // and one beyond, where the far edge's home puts it.
    const int64_t h = truncDiv(thickness, 2);
    switch (pos) {
    case LeftEdge:
    case RightEdge: p.x = clampedTo(p.x, int64_t{m.left} - h, int64_t{m.right} - h); break;
    case TopEdge:
    case BottomEdge: p.y = clampedTo(p.y, int64_t{m.top} - h, int64_t{m.bottom} - h); break;
    default: break;
    }
    return p;
}

Rect constrainMove(int32_t pos, Rect proposed, const Bounds& current, const Rect& monitor) {
    int32_t thickness = 0;
    switch (pos) {
    case LeftEdge:
    case RightEdge:
        proposed.top = current.top;
        proposed.bottom = wrapAdd(current.top, current.height);
        thickness = current.width;
        break;
    case TopEdge:
    case BottomEdge:
        proposed.left = current.left;
        proposed.right = wrapAdd(current.left, current.width);
        thickness = current.height;
        break;
    default: return proposed;
    }
    const Point kept = keepOnMonitor(pos, Point{proposed.left, proposed.top}, thickness, monitor);
    return Rect{kept.x, kept.y, wrapAdd(kept.x, wrapSub(proposed.right, proposed.left)),
                wrapAdd(kept.y, wrapSub(proposed.bottom, proposed.top))};
}

std::optional<Point> stepBlade(int32_t pos, Point p, int32_t a, int32_t b, int32_t wipeWidth, int32_t widthAdj) {
    switch (pos) {
    case LeftEdge: p.x = wrapAdd(wrapAdd(p.x, wrapMul(a, wipeWidth)), widthAdj); break;
    case RightEdge: p.x = wrapAdd(wrapSub(p.x, wrapMul(a, wipeWidth)), widthAdj); break;
    case TopEdge: p.y = wrapAdd(wrapAdd(p.y, wrapMul(b, wipeWidth)), widthAdj); break;
    case BottomEdge: p.y = wrapAdd(wrapSub(p.y, wrapMul(b, wipeWidth)), widthAdj); break;
    default: return std::nullopt;
    }
    return p;
}

}  // namespace vorlen
