#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/window_system.h"

namespace vorlen {

// Region calls made without letting another program hold up the caller. A
// call waits for the thread of its window, which may stop answering in the
// middle; so the calls for each other thread's windows run on a worker thread
// of their own, which owns no windows, and one program that hangs delays no
// other. The caller waits until a deadline at the latest; a call still running
// then goes on, and when it ends its outcome is kept for finished() and told.
class RegionRounds {
public:
    using Clock = std::chrono::steady_clock;

    // One call. make gives the window its region and says whether the window
    // took it; what it gives is its own, freed with it when not taken.
    struct Call {
        RegionCallId id = 0;
        WindowId window = 0;
        // The thread of the window, as the system names it; 0 for a call
        // made on the calling thread (its own windows, and windows gone).
        std::uint64_t thread = 0;
        std::function<bool()> make;
    };
    // Runs work on a new thread that is not waited for; false when no thread
    // could be had.
    using StartThread = std::function<bool(std::function<void()> work)>;

    explicit RegionRounds(StartThread startThread = startDetached);
    // Calls still running go on; their outcomes are no longer told.
    ~RegionRounds();
    RegionRounds(const RegionRounds&) = delete;
    RegionRounds& operator=(const RegionRounds&) = delete;

    // Called on the worker thread whenever a call that outlasted its wait has
    // ended, after its outcome is kept; nothing for an empty function. Should
    // it throw, it is called again kTellAgain later, until it returns or is
    // replaced.
    void tellEndsTo(std::function<void()> told);
    static constexpr std::chrono::milliseconds kTellAgain{50};

    // Makes the calls and returns their outcomes in order once all have ended
    // or the deadline has come. Calls for which no thread can be had, and
    // calls that throw, are refused. Throws (std::bad_alloc) only before any
    // call has started.
    std::vector<RegionCallOutcome> run(std::vector<Call> calls, Clock::time_point deadline);

    // The calls that outlasted their wait and have ended since, each once.
    std::vector<FinishedRegionCall> takeFinished();
    // How many calls that outlasted their wait still run.
    size_t running() const;
    // How many calls have been started and have not ended, in a wait or after
    // it. Read without a lock, so that a crash that left one taken can ask.
    size_t unended() const;
    // Waits until a call that outlasted its wait ends, or until the deadline;
    // false when none ended by then.
    bool waitForAnEnd(Clock::time_point deadline);

    // A std::thread, detached.
    static bool startDetached(std::function<void()> work);

private:
    struct Shared;
    struct Round;
    static void work(const std::shared_ptr<Round>& round, const std::vector<size_t>& calls);
    // Tells of a late end, under shared's lock; false when the note failed.
    static bool tell(Shared& shared);
    StartThread startThread_;
    std::shared_ptr<Shared> shared_;
};

}  // namespace vorlen
