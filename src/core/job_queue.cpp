#include "core/job_queue.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace vorlen {

struct JobQueue::State {
    mutable std::mutex lock;
    std::condition_variable changed;       // a job came, or the queue closes
    mutable std::condition_variable idle;  // a job ended
    std::deque<Job> due;
    // Jobs for later, by time; those of the same time in the order posted.
    std::multimap<Clock::time_point, Job> later;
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
    std::deque<Job> dropped;
    std::multimap<Clock::time_point, Job> droppedLater;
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
        while (!state->later.empty() && state->later.begin()->first <= now) {
            state->due.push_back(std::move(state->later.begin()->second));
            state->later.erase(state->later.begin());
        }
        if (state->closed) break;
        if (state->due.empty()) {
            state->idle.notify_all();
            if (state->later.empty())
                state->changed.wait(hold);
            else
                state->changed.wait_until(hold, state->later.begin()->first);
            continue;
        }
        Job job = std::move(state->due.front());
        state->due.pop_front();
        state->busy = true;
        hold.unlock();
        try {
            job();
        } catch (...) {
        }
        job = nullptr;  // what it holds goes before the queue counts it done
        hold.lock();
        state->busy = false;
        state->idle.notify_all();
    }
    state->ended = true;
    state->idle.notify_all();
}

void JobQueue::Poster::post(Job job) const {
    const std::lock_guard hold(state_->lock);
    if (state_->closed) return;
    state_->due.push_back(std::move(job));
    state_->changed.notify_all();
}

void JobQueue::Poster::postAt(Clock::time_point when, Job job) const {
    const std::lock_guard hold(state_->lock);
    if (state_->closed) return;
    state_->later.emplace(when, std::move(job));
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
        const bool laterDue = !state_->later.empty() && state_->later.begin()->first <= Clock::now();
        return state_->ended || (!state_->busy && state_->due.empty() && !laterDue);
    });
}

bool JobQueue::onQueueThread() const {
    const std::lock_guard hold(state_->lock);
    return state_->thread == std::this_thread::get_id();
}

}  // namespace vorlen
