#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/dpi_scale.h"
#include "core/geometry.h"
#include "core/region.h"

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

// What a region call had come to when the wait for it ended.
enum class RegionCallOutcome : unsigned char { Taken, Refused, Running };

// Names one region call among all the calls of the run; 0 is no call. An
// outcome is told with its call's number, so that it is never taken for the
// outcome of another call to the same window.
using RegionCallId = std::uint64_t;

// A call that was still running when the wait for it ended, and has ended since.
struct FinishedRegionCall {
    WindowId window = 0;
    RegionCallId call = 0;
    bool taken = false;
    friend bool operator==(const FinishedRegionCall&, const FinishedRegionCall&) = default;
};

// The little of the desktop that cutting and restoring window regions needs.
// Regions are in the window's own coordinates (relative to its upper-left
// corner, in the pixels its program draws in); rectangles of windows are in
// screen coordinates, in the display's pixels.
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
    // Minimised: the window shows nothing but its button, wherever the
    // system keeps its rectangle meanwhile.
    virtual bool isMinimised(WindowId w) = 0;
    // Whether w is still a window at all.
    virtual bool exists(WindowId w) = 0;
    // The title as far as it is read: at most kTitleCharsSeen characters, up to the first NUL.
    virtual std::u16string title(WindowId w) = 0;
    virtual Rect windowRect(WindowId w) = 0;
    // How w's region coordinates relate to the display's pixels: other than
    // one to one for the window of a program that is not aware of the
    // display's DPI and is stretched by the system.
    virtual RegionScale regionScale(WindowId w) = 0;
    // The window's region, or nothing when it has none (the whole window shows).
    virtual std::optional<Region> windowRegion(WindowId w) = 0;
    // Which of the windows belong to programs that answer now, in the order
    // given. Giving a window a region waits for its program, so it is asked
    // first; all windows are asked at once, so that the wait stays within one
    // fixed bound however many programs have stopped answering. The other
    // calls here never wait on another program.
    virtual std::vector<WindowId> answering(std::span<const WindowId> windows) = 0;
    // Gives w the region, or takes its region away for null; false when the
    // window refused it (for instance because it no longer exists), or when
    // its program did not let it be done within the wait of
    // awaitRegionCalls. Only for windows that answered just before.
    virtual bool setWindowRegion(WindowId w, const Region* region) = 0;

    // Giving a region waits on the window's program, even one that answered
    // just before: it may stop in the middle. So the calls of an operation are
    // started first, then waited for together, each program's apart from the
    // others', so that one program that hangs delays no other.
    //
    // Starts giving w the region, or taking its region away for null: only for
    // windows that answered just before, and for a window with no call still
    // running. Throws (std::bad_alloc) when the call cannot be made; that one
    // is then not started, and the ones started before stay started. Returns
    // the call's number, never 0.
    virtual RegionCallId startRegionCall(WindowId w, const Region* region) = 0;
    // Waits for the calls started since the last wait and returns what became
    // of each, in the order they were started. The wait ends at the latest a
    // fixed bound after the last round of answering() began, so that an
    // operation waits on other programs for that long in all. A call still
    // running then goes on, and its outcome comes from finishedRegionCalls.
    virtual std::vector<RegionCallOutcome> awaitRegionCalls() = 0;
    // The calls left running by a wait that have ended since, each once, in
    // the order they ended.
    virtual std::vector<FinishedRegionCall> finishedRegionCalls() = 0;
    // Waits until a call left running by a wait has ended, or until the
    // deadline; false when none has ended by then.
    virtual bool waitForFinishedCall(std::chrono::steady_clock::time_point deadline) = 0;
    // Who made the window, or nothing when no window has that handle now.
    virtual std::optional<WindowIdentity> identity(WindowId w) = 0;
    // The file name of the program that made the window ("notepad.exe"), read
    // without waiting on that program; empty when it cannot be read.
    virtual std::u16string programName(WindowId w) = 0;
};

}  // namespace vorlen
