#include "win32/desktop/system_displays.h"

#include <windows.h>

namespace vorlen::win {

DisplaySummary SystemDisplays::summary() const {
    return DisplaySummary{virtualScreen(), GetSystemMetrics(SM_CMONITORS)};
}

}  // namespace vorlen::win
