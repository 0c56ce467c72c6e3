#pragma once
#include <windows.h>

#include "region_owner.h"
#include "window_system.h"

namespace vorlen::win {

// The system's top-level windows, for cutting and restoring their regions.
class DesktopWindows : public WindowSystem {
public:
    static WindowId idOf(HWND w) { return reinterpret_cast<uintptr_t>(w); }
    static HWND hwndOf(WindowId id) { return reinterpret_cast<HWND>(static_cast<uintptr_t>(id)); }

    WindowId topWindow() override;
    WindowId nextWindow(WindowId w) override;
    bool isVisible(WindowId w) override;
    std::u16string title(WindowId w) override;
    Rect windowRect(WindowId w) override;
    std::optional<Region> windowRegion(WindowId w) override;
    bool setWindowRegion(WindowId w, const Region* region) override;
    std::optional<WindowIdentity> identity(WindowId w) override;

    const RegionOwner& regions() const { return regions_; }

private:
    RegionOwner regions_;
};

}  // namespace vorlen::win
