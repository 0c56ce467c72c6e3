#pragma once
#include <windows.h>

#include <chrono>
#include <memory>
#include <vector>

#include "handles.h"
#include "window_system.h"

namespace vorlen::win {

using RegionHandle = UniqueHandle<HRGN, freeGdiObject>;

// Gives windows their regions without letting another program hold up the
// calling thread. SetWindowRgn sends the window messages and waits for its
// thread, which may stop answering in the middle; so the calls for the
// windows of other threads run on worker threads that own no windows, one for
// each thread of the windows, so that one program that hangs delays no other.
// The caller waits until a deadline at the latest; a call still running then
// goes on, and when it ends its outcome is kept for finished() and a message
// is posted to tell of it.
class RegionCalls {
public:
    using Clock = std::chrono::steady_clock;

    // One region for one window, or, with removesRegion, the window's region
    // taken away. A call with neither (its region could not be made) is
    // refused.
    struct Call {
        HWND window;
        RegionHandle region;
        bool removesRegion;
    };

    RegionCalls();
    // Calls still running go on; their outcomes are no longer told.
    ~RegionCalls();
    RegionCalls(const RegionCalls&) = delete;
    RegionCalls& operator=(const RegionCalls&) = delete;

    // Where to post message (no parameters) whenever a call that outlasted
    // its wait ends; none when window is null.
    void tellEndsTo(HWND window, UINT message);

    // Makes the calls, the ones for windows of the calling thread at once on
    // it, and returns their outcomes in order once all have ended or the
    // deadline has come. Each region belongs to its call from now on: the
    // window takes it, or it is deleted.
    std::vector<RegionCallOutcome> run(std::vector<Call> calls, Clock::time_point deadline);

    // The calls that outlasted their wait and have ended since, each once.
    std::vector<FinishedRegionCall> finished();
    // How many calls that outlasted their wait still run.
    size_t running() const;
    // Waits until a call that outlasted its wait ends, or until the deadline;
    // false when none ended by then.
    bool waitForAnEnd(Clock::time_point deadline);

private:
    struct Shared;
    struct Round;
    static void work(std::shared_ptr<Round> round, std::vector<size_t> calls);
    std::shared_ptr<Shared> shared_;
};

}  // namespace vorlen::win
