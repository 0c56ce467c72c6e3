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
    const int32_t between = monitors_.size() > 1 ? kTicksBetweenChecks : kTicksBetweenChecksOnOneMonitor;
    if (++ticksSinceChecked_ < between) return false;
    ticksSinceChecked_ = 0;
    const DisplaySummary now = displays_.summary();
    return now != summary_ && takeMonitors(now, autoHide);
}

bool BladeHome::displaysChanged(bool autoHide) { return takeMonitors(displays_.summary(), autoHide); }

bool BladeHome::takeMonitors(const DisplaySummary& summary, bool autoHide) {
    // Asked now: the next comparison of the summary can wait its whole time.
    ticksSinceChecked_ = 0;
    summary_ = summary;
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
