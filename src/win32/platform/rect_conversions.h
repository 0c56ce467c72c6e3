#pragma once
#include <windows.h>

#include "core/geometry.h"

namespace vorlen::win {

// The system's rectangle and the core's hold the same four 32-bit edges.
inline Rect toRect(const RECT& r) { return Rect{r.left, r.top, r.right, r.bottom}; }
inline RECT toRECT(const Rect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

}  // namespace vorlen::win
