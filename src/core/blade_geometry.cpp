#include "blade_geometry.h"

#include "int32.h"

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

Rect constrainMove(int32_t pos, Rect proposed, const Bounds& current) {
    switch (pos) {
    case LeftEdge:
    case RightEdge:
        proposed.top = current.top;
        proposed.bottom = wrapAdd(current.top, current.height);
        break;
    case TopEdge:
    case BottomEdge:
        proposed.left = current.left;
        proposed.right = wrapAdd(current.left, current.width);
        break;
    default: break;
    }
    return proposed;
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
