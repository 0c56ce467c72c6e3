#pragma once
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace vorlen {

// Holds the threads that pass it until it opens; tells whether one is held.
class Gate {
public:
    void open() {
        const std::lock_guard hold(lock_);
        open_ = true;
        changed_.notify_all();
    }
    void pass() {
        std::unique_lock hold(lock_);
        ++waiting_;
        changed_.notify_all();
        changed_.wait(hold, [&] { return open_; });
        --waiting_;
    }
    // Waits up to ten seconds until n threads are held here.
    bool holds(int n) {
        std::unique_lock hold(lock_);
        return changed_.wait_for(hold, std::chrono::seconds(10), [&] { return waiting_ >= n; });
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    bool open_ = false;
    int waiting_ = 0;
};

}  // namespace vorlen
