#pragma once
#include <windows.h>

#include "geometry.h"

namespace vorlen::win {

// The primary monitor's rectangle, in screen coordinates: the blade's home.
// Its top-left corner is (0, 0) on every desktop, but nothing relies on that.
Rect primaryMonitorRect();

// The rectangle of the monitor that holds most of w (the nearest one when none does).
Rect monitorRectOf(HWND w);

}  // namespace vorlen::win
