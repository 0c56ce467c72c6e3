#pragma once
#include <functional>
#include <utility>

#include "core/blade_home.h"
#include "win32/desktop/monitors.h"

namespace vorlen::win {

// The displays as the system reports them to the blade's home.
class SystemDisplays final : public Displays {
public:
    // monitors: asks for every monitor, currentMonitors but in tests.
    explicit SystemDisplays(std::function<MonitorLayout()> monitors = currentMonitors)
        : monitors_(std::move(monitors)) {}

    MonitorLayout monitors() const override { return monitors_(); }
    DisplaySummary summary() const override;

private:
    std::function<MonitorLayout()> monitors_;
};

}  // namespace vorlen::win
