#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "geometry.h"
#include "region.h"

namespace vorlen {

// A top-level window as the desktop names it; 0 is no window.
using WindowId = std::uint64_t;

// What tells a window apart from a later one that happens to get the same
// handle: the process that made it and its class. Process ids are reused too,
// so the process is named also by when it started.
struct WindowIdentity {
    std::uint32_t processId = 0;
    std::u16string className;
    // The process's creation time as the system gives it (100 ns since 1601);
    // 0 when the system would not tell it.
    std::uint64_t processStarted = 0;
    friend bool operator==(const WindowIdentity&, const WindowIdentity&) = default;
};

// The little of the desktop that cutting and restoring window regions needs.
// Regions are in window coordinates (relative to the window's upper-left
// corner); rectangles of windows are in screen coordinates.
class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    // The top-level window at the top of the z-order, and the one below w.
    virtual WindowId topWindow() = 0;
    virtual WindowId nextWindow(WindowId w) = 0;
    virtual bool isVisible(WindowId w) = 0;
    // Visible to the system but shown nowhere: on another virtual desktop,
    // a suspended app, a part of the shell.
    virtual bool isCloaked(WindowId w) = 0;
    // Whether w is still a window at all.
    virtual bool exists(WindowId w) = 0;
    // The title as far as it is read: at most kTitleCharsSeen characters, up to the first NUL.
    virtual std::u16string title(WindowId w) = 0;
    virtual Rect windowRect(WindowId w) = 0;
    // The window's region, or nothing when it has none (the whole window shows).
    virtual std::optional<Region> windowRegion(WindowId w) = 0;
    // Which of the windows belong to programs that answer now, in the order
    // given. Giving a window a region waits for its program, so it is asked
    // first; all windows are asked at once, so that the wait stays within one
    // fixed bound however many programs have stopped answering. The other
    // calls here never wait on another program.
    virtual std::vector<WindowId> answering(std::span<const WindowId> windows) = 0;
    // Gives w the region, or takes its region away for null; false when the
    // window refused it (for instance because it no longer exists). Waits for
    // w's program: only for windows that answered just before.
    virtual bool setWindowRegion(WindowId w, const Region* region) = 0;
    // Who made the window, or nothing when no window has that handle now.
    virtual std::optional<WindowIdentity> identity(WindowId w) = 0;
};

}  // namespace vorlen
