#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <utility>

#include "core/test_seam.h"

namespace vorlen {

// Jobs run one after another, in the order they were posted, on a thread of
// the queue's own, so that whoever posts them never waits on them. A job may
// also be posted for a later time; it then runs once that time has come and
// the jobs posted before it have run. A job that throws ends, and the next
// one runs; the queue's thread itself allocates nothing, so no exception
// ends it.
class JobQueue {
    struct State;

public:
    using Clock = std::chrono::steady_clock;
    using Job = std::function<void()>;

    JobQueue();
    // The jobs not begun are dropped. The job running is not waited for: it
    // is left to end on its own, with everything it holds.
    ~JobQueue();
    JobQueue(const JobQueue&) = delete;
    JobQueue& operator=(const JobQueue&) = delete;

    // Posts to the queue for as long as it lives, and does nothing after:
    // for jobs and workers that may outlive it.
    class Poster {
    public:
        void post(Job job) const;
        void postAt(Clock::time_point when, Job job) const;
        // For a crash, from any thread, also once the queue has gone: no job
        // begins from now on, none is posted, and those waiting are left as
        // they are. Waits until the job running, if any, has ended, until the
        // deadline at the latest; false when it has not.
        bool stop(Clock::time_point deadline) const;

    private:
        friend class JobQueue;
        explicit Poster(std::shared_ptr<State> state) : state_(std::move(state)) {}
        std::shared_ptr<State> state_;
    };

    // Thread-safe. Nothing once the queue is closed. Throws (std::bad_alloc)
    // when the job cannot be kept; it is then not posted.
    void post(Job job) const { poster().post(std::move(job)); }
    Poster poster() const { return Poster(state_); }

    // Waits until every job posted so far has run (those posted for a later
    // time that has not come excepted), until the deadline at the latest;
    // false when some have not. Jobs posted meanwhile are waited for too.
    bool waitUntilIdle(Clock::time_point deadline) const;

private:
    friend struct TestSeam<JobQueue>;

    // Whether the caller is the queue's own thread.
    bool onQueueThread() const;
    static void run(const std::shared_ptr<State>& state);
    std::shared_ptr<State> state_;
};

}  // namespace vorlen
