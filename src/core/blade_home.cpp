#include "core/blade_home.h"

#include <utility>

namespace vorlen {

void BladeHome::start(uint32_t dpi) {
    monitors_ = displays_.monitors();
    summary_ = displays_.summary();
    if (!monitors_.empty()) monitor_ = monitors_.front().rect;
    dpi_ = dpi;
}

void BladeHome::moveTo(const Monitor& m) {
    if (m.rect == monitor_) return;
    monitor_ = m.rect;
    dpi_ = m.dpi;
}

void BladeHome::keep(bool autoHide) {
    if (auto m = bladeMonitorIn(monitors_, monitor_, autoHide)) moveTo(*m);
}

bool BladeHome::tick(bool autoHide) {
    if (++ticksSinceChecked_ < kTicksBetweenChecks) return false;
    ticksSinceChecked_ = 0;
    return displays_.summary() != summary_ && displaysChanged(autoHide);
}

bool BladeHome::displaysChanged(bool autoHide) {
    summary_ = displays_.summary();
    MonitorLayout now = displays_.monitors();
    if (now == monitors_) return false;
    monitors_ = std::move(now);
    keep(autoHide);
    return true;
}

bool BladeHome::dpiChanged(uint32_t dpi, Point bladeCentre, bool autoHide) {
    if (dpi == 0 || dpi == dpi_ || !monitor_.contains(bladeCentre)) return false;
    monitors_ = displays_.monitors();
    keep(autoHide);
    dpi_ = dpi;
    return true;
}

}  // namespace vorlen
