#include "win32/desktop/monitor_dpi.h"

#include <type_traits>

#include "win32/platform/system_function.h"

namespace vorlen::win {

namespace {

// MDT_EFFECTIVE_DPI: the DPI the system scales the monitor's windows to.
constexpr int kEffectiveDpi = 0;

}  // namespace

MonitorDpi::MonitorDpi()
    : dpiForMonitor_(
          loadedSystemFunction<std::remove_pointer_t<DpiForMonitor>>(shcore_, L"shcore.dll", "GetDpiForMonitor")) {}

UINT MonitorDpi::of(HMONITOR monitor) const {
    UINT x = 0, y = 0;
    if (!dpiForMonitor_ || !monitor || FAILED(dpiForMonitor_(monitor, kEffectiveDpi, &x, &y))) return 0;
    return y;
}

}  // namespace vorlen::win
