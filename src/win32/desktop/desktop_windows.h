#pragma once
#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "core/region_rounds.h"
#include "core/window_system.h"
#include "win32/desktop/answer_probe.h"
#include "win32/desktop/cloak_query.h"
#include "win32/desktop/region_owner.h"
#include "win32/desktop/region_scale_query.h"
#include "win32/platform/handles.h"

namespace vorlen::win {

// The system's top-level windows, for cutting and restoring their regions.
// Only giving a region waits on a window's program, and it is done on other
// threads (RegionRounds); titles are read as the system keeps them, without
// asking the program.
using RegionHandle = UniqueHandle<HRGN, freeGdiObject>;

class DesktopWindows : public WindowSystem {
public:
    // How long a wipe or a restore may wait on other programs, in all,
    // however many of them hang: it asks once whether they answer, then waits
    // for its region calls until this long after it asked.
    static constexpr DWORD kOperationWaitMs = 200;
    // How much of that the question may take. A healthy program answers
    // within a few milliseconds even on a busy machine.
    static constexpr DWORD kAnswerWaitMs = 100;

    // What gives a window its region: SetWindowRgn, or for tests a window
    // that refuses, as an elevated program's does.
    using SetRegion = std::function<int(HWND, HRGN, BOOL)>;

    explicit DesktopWindows(SetRegion setRegion = SetWindowRgn)
        : setRegion_(std::make_shared<const SetRegion>(std::move(setRegion))) {}

    static WindowId idOf(HWND w) { return reinterpret_cast<uintptr_t>(w); }
    static HWND hwndOf(WindowId id) { return reinterpret_cast<HWND>(static_cast<uintptr_t>(id)); }

    WindowId topWindow() override;
    WindowId nextWindow(WindowId w) override;
    bool isVisible(WindowId w) override;
    bool isCloaked(WindowId w) override;
    bool isMinimised(WindowId w) override;
    bool exists(WindowId w) override;
    std::u16string title(WindowId w) override;
    Rect windowRect(WindowId w) override;
    RegionScale regionScale(WindowId w) override { return scale_.of(hwndOf(w)); }
    std::optional<Region> windowRegion(WindowId w) override;
    std::vector<WindowId> answering(std::span<const WindowId> windows) override;
    bool setWindowRegion(WindowId w, const Region* region) override;
    RegionCallId startRegionCall(WindowId w, const Region* region) override;
    std::vector<RegionCallOutcome> awaitRegionCalls() override;
    std::vector<FinishedRegionCall> finishedRegionCalls() override;
    bool waitForFinishedCall(RegionRounds::Clock::time_point deadline) override;
    std::optional<WindowIdentity> identity(WindowId w) override;
    // Read once for each window: a window never changes its program, and the
    // tick asks of the window in front twice a second.
    std::u16string programName(WindowId w) override;

    const RegionOwner& regions() const { return regions_; }
    // The calls that outlasted their wait: where their ends are told, how
    // many still run, the wait for the next end.
    RegionRounds& runningCalls() { return calls_; }

private:
    // Held by the calls too, which may outlive this.
    std::shared_ptr<const SetRegion> setRegion_;
    // The z-order as it was when the walk began (see topWindow).
    std::vector<HWND> zOrder_;
    size_t cursor_ = 0;
    RegionOwner regions_;
    CloakQuery cloak_;
    RegionScaleQuery scale_;
    AnswerProbe probe_{kAnswerWaitMs};
    // When the operation's round of asking began, and the calls started since.
    RegionRounds::Clock::time_point asked_{};
    std::vector<RegionRounds::Call> started_;
    RegionCallId lastCall_ = 0;
    RegionRounds calls_;
    // The program names read, by window and process (a handle used again by
    // another program's window comes with another process id).
    static constexpr size_t kProgramNamesKept = 1024;
    std::map<std::pair<HWND, DWORD>, std::u16string> programNames_;
};

}  // namespace vorlen::win
