#pragma once
#include <windows.h>

#include <vector>

#include "answer_probe.h"
#include "cloak_query.h"
#include "region_owner.h"
#include "region_scale_query.h"
#include "window_system.h"

namespace vorlen::win {

// The system's top-level windows, for cutting and restoring their regions.
// Only giving a region waits on a window's program; titles are read as the
// system keeps them, without asking the program.
class DesktopWindows : public WindowSystem {
public:
    // How long one round of asking whether programs answer may wait, in all.
    // A healthy program answers within a few milliseconds even on a busy
    // machine; a wipe or a restore asks once, so one of them never stalls the
    // blade for longer than this, however many programs have hung.
    static constexpr DWORD kAnswerWaitMs = 200;

    static WindowId idOf(HWND w) { return reinterpret_cast<uintptr_t>(w); }
    static HWND hwndOf(WindowId id) { return reinterpret_cast<HWND>(static_cast<uintptr_t>(id)); }

    WindowId topWindow() override;
    WindowId nextWindow(WindowId w) override;
    bool isVisible(WindowId w) override;
    bool isCloaked(WindowId w) override;
    bool exists(WindowId w) override;
    std::u16string title(WindowId w) override;
    Rect windowRect(WindowId w) override;
    RegionScale regionScale(WindowId w) override { return scale_.of(hwndOf(w)); }
    std::optional<Region> windowRegion(WindowId w) override;
    std::vector<WindowId> answering(std::span<const WindowId> windows) override;
    bool setWindowRegion(WindowId w, const Region* region) override;
    std::optional<WindowIdentity> identity(WindowId w) override;

    const RegionOwner& regions() const { return regions_; }

private:
    // The z-order as it was when the walk began (see topWindow).
    std::vector<HWND> zOrder_;
    size_t cursor_ = 0;
    RegionOwner regions_;
    CloakQuery cloak_;
    RegionScaleQuery scale_;
    AnswerProbe probe_{kAnswerWaitMs};
};

}  // namespace vorlen::win
