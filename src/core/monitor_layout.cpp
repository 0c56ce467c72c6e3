#include "core/monitor_layout.h"

#include <algorithm>

#include "core/int32.h"
#include "core/wiper_settings.h"

namespace vorlen {

Rect rectAround(std::span<const Monitor> layout) {
    if (layout.empty()) return Rect{};
    Rect r = layout.front().rect;
    for (const Monitor& m : layout.subspan(1)) {
        r.left = std::min(r.left, m.rect.left);
        r.top = std::min(r.top, m.rect.top);
        r.right = std::max(r.right, m.rect.right);
        r.bottom = std::max(r.bottom, m.rect.bottom);
    }
    return r;
}

const Monitor* monitorAt(std::span<const Monitor> layout, Point p) {
    for (const Monitor& m : layout)
        if (m.rect.contains(p)) return &m;
    return nullptr;
}

bool isOuterEdgeAt(int32_t edge, Point p, const Rect& m, std::span<const Monitor> layout) {
    // The pixel beyond the edge; an edge at the end of the 32-bit plane has none.
    Point beyond = p;
    switch (edge) {
    case LeftEdge:
        if (m.left == INT32_MIN) return true;
        beyond.x = m.left - 1;
        break;
    case RightEdge: beyond.x = m.right; break;
    case TopEdge:
        if (m.top == INT32_MIN) return true;
        beyond.y = m.top - 1;
        break;
    case BottomEdge: beyond.y = m.bottom; break;
    default: return false;
    }
    return monitorAt(layout, beyond) == nullptr;
}

std::optional<Monitor> bladeMonitorIn(std::span<const Monitor> layout, const Rect& former, bool autoHide) {
    if (layout.empty()) return std::nullopt;
    if (autoHide)
        for (const Monitor& m : layout)
            if (m.rect == former) return m;
    return layout.front();
}

}  // namespace vorlen
