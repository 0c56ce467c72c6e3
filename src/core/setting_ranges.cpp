#include "core/setting_ranges.h"

namespace vorlen {

void clampToRanges(WiperSettings& s) {
    for (const RangedSetting& r : kRangedSettings) s.*r.field = clampSpin(r.range, s.*r.field);
}

}  // namespace vorlen
