#pragma once
#include <windows.h>

#include "win32/platform/handles.h"

namespace vorlen::win {

// The DPI the system scales a monitor's windows to. The scaling library is
// loaded once, from the system folder only; where the system has no DPI per
// monitor (before Windows 8.1) there is none: 0.
class MonitorDpi {
public:
    MonitorDpi();
    UINT of(HMONITOR monitor) const;

private:
    using DpiForMonitor = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    LibraryHandle shcore_;
    DpiForMonitor dpiForMonitor_ = nullptr;
};

}  // namespace vorlen::win
