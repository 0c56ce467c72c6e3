#pragma once
#include <windows.h>

#include "core/geometry.h"
#include "core/monitor_layout.h"

namespace vorlen::win {

// Every monitor of the desktop, the primary first, each with the DPI the
// system scales its windows to (the system DPI where there is none per
// monitor). Asking may cost much on some systems: ask when the displays change.
MonitorLayout currentMonitors();

// The rectangle around every monitor, in screen coordinates.
Rect virtualScreen();

}  // namespace vorlen::win
