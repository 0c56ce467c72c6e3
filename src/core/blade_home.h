#pragma once
#include <cstdint>

#include "core/geometry.h"
#include "core/monitor_layout.h"

namespace vorlen {

// Two figures that change with the monitors and cost little to ask: the
// rectangle around them and their count.
struct DisplaySummary {
    Rect around;
    int32_t count = 0;
    friend bool operator==(const DisplaySummary&, const DisplaySummary&) = default;
};

// The displays as the blade's home asks the system for them.
class Displays {
public:
    virtual ~Displays() = default;
    // Every monitor, the primary first, with its DPI. Asking may cost much
    // on some systems.
    virtual MonitorLayout monitors() const = 0;
    virtual DisplaySummary summary() const = 0;
};

// Where the blade lives: the desktop's monitors as last asked, the monitor
// of the blade's home among them and the DPI the blade's sizes are scaled
// to. The monitors are kept, not asked at each tick, and asked again when
// the displays change. Where the displays' news makes the cuts and the
// blade's place wrong it says so, and the program gives the windows their
// regions back and puts the blade home.
class BladeHome {
public:
    explicit BladeHome(const Displays& displays) : displays_(displays) {}

    // At start: the blade lives on the primary, at dpi, its window's DPI.
    void start(uint32_t dpi);

    // Kept for the program's life: the watch tick reads them where they are.
    const MonitorLayout& monitors() const { return monitors_; }
    // The rectangle of the blade's monitor, and the DPI its sizes are scaled to.
    const Rect& monitor() const { return monitor_; }
    uint32_t dpi() const { return dpi_; }

    // The blade lives on m from now on, scaled to its DPI; nothing changes
    // when it lives there already.
    void moveTo(const Monitor& m);
    // The blade's monitor among the kept ones as the settings allow: the
    // primary without auto-hide.
    void keep(bool autoHide);

    // One tick of the watch timer. The system does not always announce a
    // change of the monitors (Wine without its virtual desktop does not), so
    // now and then their summary is compared with the one last asked: every
    // five seconds while several monitors are known, and every minute while
    // one is, so that an idle tick on the common desktop costs what a bare
    // timer costs. True when they changed: the windows get their regions
    // back, then the blade goes home.
    bool tick(bool autoHide);
    // The system tells that the displays changed. True when the monitors
    // are not as they were: a monitor added, removed, moved or resized, or
    // another DPI. The blade keeps its monitor if that is still there as it
    // was (with auto-hide), else it goes to the primary.
    bool displaysChanged(bool autoHide);
    // The display the blade is on now has dpi; bladeCentre: the middle of the
    // blade. A blade dragged or stepped onto another display keeps the scale
    // of its home, and coming back home changes nothing. True when the blade
    // is scaled anew: its home is the blade's monitor in the monitors as they
    // are now, at dpi.
    bool dpiChanged(uint32_t dpi, Point bladeCentre, bool autoHide);

private:
    // The monitors asked again, the displays' summary being this now.
    bool takeMonitors(const DisplaySummary& summary, bool autoHide);

    // The ticks between two comparisons of the summary, with several
    // monitors and with one: asking costs.
    static constexpr int32_t kTicksBetweenChecks = 10;
    static constexpr int32_t kTicksBetweenChecksOnOneMonitor = 120;

    const Displays& displays_;
    MonitorLayout monitors_;
    Rect monitor_{};
    uint32_t dpi_ = kBaseDpi;
    // The summary when the monitors were last asked because of a change, and
    // the ticks since it was last compared with the system's or told.
    DisplaySummary summary_;
    int32_t ticksSinceChecked_ = 0;
};

}  // namespace vorlen
