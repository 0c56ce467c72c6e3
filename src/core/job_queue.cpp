#include "core/job_queue.h"

#include <algorithm>
#include <condition_variable>
#include <list>
#include <mutex>
#include <thread>
#include <utility>

namespace vorlen {

// Jobs are kept in lists whose items are made by whoever posts them and only
// moved after, so that the queue's own thread never allocates.
struct JobQueue::State {
    struct Entry {
        Clock::time_point when;  // for a job posted for later
        Job job;
    };
    using Entries = std::list<Entry>;
    mutable std::mutex lock;
    std::condition_variable changed;       // a job came, or the queue closes
    mutable std::condition_variable idle;  // a job ended
    Entries due;
    // Jobs for later, by time; those of the same time in the order posted.
    Entries later;
    bool busy = false;
    bool closed = false;
    bool ended = false;  // the thread has left its loop
    std::thread::id thread;
};

JobQueue::JobQueue() : state_(std::make_shared<State>()) {
    std::thread worker([state = state_] { run(state); });
    {
        const std::lock_guard hold(state_->lock);
        state_->thread = worker.get_id();
    }
    worker.detach();
}

JobQueue::~JobQueue() {
    // Dropped jobs go once the lock is let go: what they hold may be the last
    // hold on something whose end takes the lock again.
    State::Entries dropped, droppedLater;
    std::unique_lock hold(state_->lock);
    state_->closed = true;
    dropped.swap(state_->due);
    droppedLater.swap(state_->later);
    // The thread holds the state, so it ends on its own.
    state_->changed.notify_all();
}

void JobQueue::run(const std::shared_ptr<State>& state) {
    std::unique_lock hold(state->lock);
    for (;;) {
        // Jobs for later whose time has come join the due ones in order.
        const auto now = Clock::now();
        while (!state->later.empty() && state->later.front().when <= now)
            state->due.splice(state->due.end(), state->later, state->later.begin());
        if (state->closed) break;
        if (state->due.empty()) {
            state->idle.notify_all();
            if (state->later.empty())
                state->changed.wait(hold);
            else
                state->changed.wait_until(hold, state->later.front().when);
            continue;
        }
        State::Entries job;
        job.splice(job.end(), state->due, state->due.begin());
        state->busy = true;
        hold.unlock();
        try {
            job.front().job();
        } catch (...) {
        }
        job.clear();  // what it holds goes before the queue counts it done
        hold.lock();
        state->busy = false;
        state->idle.notify_all();
    }
    state->ended = true;
    state->idle.notify_all();
}

void JobQueue::Poster::post(Job job) const {
    // Made before the lock is taken; a job not taken goes after it is let go.
    State::Entries entry;
    entry.push_back(State::Entry{Clock::time_point{}, std::move(job)});
    const std::lock_guard hold(state_->lock);
    if (state_->closed) return;
    state_->due.splice(state_->due.end(), entry);
    state_->changed.notify_all();
}

void JobQueue::Poster::postAt(Clock::time_point when, Job job) const {
    State::Entries entry;
    entry.push_back(State::Entry{when, std::move(job)});
    const std::lock_guard hold(state_->lock);
    if (state_->closed) return;
    auto after = std::find_if(state_->later.begin(), state_->later.end(),
                              [when](const State::Entry& e) { return e.when > when; });
    state_->later.splice(after, entry);
    state_->changed.notify_all();
}

bool JobQueue::Poster::stop(Clock::time_point deadline) const {
    std::unique_lock hold(state_->lock);
    state_->closed = true;
    state_->changed.notify_all();
    return state_->idle.wait_until(hold, deadline, [&] { return state_->ended || !state_->busy; });
}

bool JobQueue::waitUntilIdle(Clock::time_point deadline) const {
    std::unique_lock hold(state_->lock);
    return state_->idle.wait_until(hold, deadline, [&] {
        const bool laterDue = !state_->later.empty() && state_->later.front().when <= Clock::now();
        return state_->ended || (!state_->busy && state_->due.empty() && !laterDue);
    });
}

bool JobQueue::onQueueThread() const {
    const std::lock_guard hold(state_->lock);
    return state_->thread == std::this_thread::get_id();
}

}  // namespace vorlen
