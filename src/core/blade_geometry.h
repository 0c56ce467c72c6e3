#pragma once
#include <optional>

#include "core/geometry.h"
#include "core/wiper_settings.h"

namespace vorlen {

// Home place of the blade at edge pos of the screen rectangle: its centre line
// lies offset pixels inside the edge. No place for a value that is no edge.
std::optional<Bounds> homeBounds(int32_t pos, int32_t bladeWidth, int32_t offset, const Rect& screen);

// Whether the blade at pos is dragged along x (left and right edges); any other
// value, including one that is no edge, shows the horizontal-split cursor.
inline bool bladeMovesAlongX(int32_t pos) { return pos != TopEdge && pos != BottomEdge; }

// Holds the blade's top-left corner where its centre line stays on its
// monitor, between the monitor's edge at pos and the far side: a drag or a
// step stops there. thickness: the blade's width across its axis.
Point keepOnMonitor(int32_t pos, Point topLeft, int32_t thickness, const Rect& monitor);

// Holds a proposed move of the blade to its one axis, from its current place,
// and to its monitor.
Rect constrainMove(int32_t pos, Rect proposed, const Bounds& current, const Rect& monitor);

// One inward step of the blade from its current top-left corner by wipeWidth
// icon cells plus widthAdj pixels (added at every edge). Nothing for no edge.
std::optional<Point> stepBlade(int32_t pos, Point topLeft, int32_t iconCellWidth, int32_t iconCellHeight,
                               int32_t wipeWidth, int32_t widthAdj);

}  // namespace vorlen
