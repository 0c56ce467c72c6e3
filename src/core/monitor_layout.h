#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/dpi_scale.h"
#include "core/geometry.h"

namespace vorlen {

// One monitor: its rectangle in screen coordinates and the DPI the system
// scales its windows to.
struct Monitor {
    Rect rect;
    uint32_t dpi = kBaseDpi;
    friend bool operator==(const Monitor&, const Monitor&) = default;
};

// The desktop's monitors, the primary first.
using MonitorLayout = std::vector<Monitor>;

// The rectangle around every monitor; empty for no monitor.
Rect rectAround(std::span<const Monitor> layout);

// The first monitor that holds p; none when p lies between or beyond them.
const Monitor* monitorAt(std::span<const Monitor> layout, Point p);

// Whether edge of the monitor rectangle is an outer edge in p's row (left and
// right edges) or column (upper and bottom edges): the pixel just beyond it
// lies on no monitor, so the mouse stops there. Where another monitor adjoins,
// the edge is shared and no edge: the mouse passes through it. An edge may be
// shared along part of its length only, by a smaller neighbour.
bool isOuterEdgeAt(int32_t edge, Point p, const Rect& monitor, std::span<const Monitor> layout);

// The monitor the blade lives on in the layout, when it lived on former: with
// auto-hide the monitor with that rectangle while there is one (it may have
// changed its DPI), else the primary (that monitor was switched off, resized
// or moved); without auto-hide always the primary. None for an empty layout.
std::optional<Monitor> bladeMonitorIn(std::span<const Monitor> layout, const Rect& former, bool autoHide);

}  // namespace vorlen
