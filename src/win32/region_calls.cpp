#include "region_calls.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "desktop_windows.h"

namespace vorlen::win {

// What outlives the caller: the outcomes of calls that outlasted their wait,
// and where their ends are told.
struct RegionCalls::Shared {
    mutable std::mutex lock;
    std::condition_variable ended;
    std::vector<FinishedRegionCall> finished;
    size_t running = 0;
    HWND tellWindow = nullptr;
    UINT tellMessage = 0;
};

// The calls of one run: each worker makes its share, and the caller takes
// the outcomes that have come when it stops waiting.
struct RegionCalls::Round {
    std::shared_ptr<Shared> shared;
    std::vector<Call> calls;
    std::mutex lock;
    std::condition_variable ended;
    std::vector<std::optional<bool>> taken;
    size_t left = 0;
    bool waitOver = false;  // the caller has gone: outcomes go to shared
};

namespace {

// SetWindowRgn, after which the region is the window's or deleted.
bool give(RegionCalls::Call& call) {
    if (call.removesRegion) return SetWindowRgn(call.window, nullptr, TRUE) != 0;
    if (!call.region || !SetWindowRgn(call.window, call.region.get(), TRUE)) return false;
    call.region.release();  // the system's now
    return true;
}

}  // namespace

RegionCalls::RegionCalls() : shared_(std::make_shared<Shared>()) {}

RegionCalls::~RegionCalls() { tellEndsTo(nullptr, 0); }

void RegionCalls::tellEndsTo(HWND window, UINT message) {
    const std::lock_guard hold(shared_->lock);
    shared_->tellWindow = window;
    shared_->tellMessage = message;
}

void RegionCalls::work(std::shared_ptr<Round> round, std::vector<size_t> calls) {
    for (size_t i : calls) {
        Call& call = round->calls[i];
        const bool taken = give(call);
        call.region.reset();
        std::unique_lock hold(round->lock);
        if (!round->waitOver) {
            round->taken[i] = taken;
            --round->left;
            hold.unlock();
            round->ended.notify_all();
            continue;
        }
        hold.unlock();
        Shared& shared = *round->shared;
        {
            const std::lock_guard holdShared(shared.lock);
            shared.finished.push_back(FinishedRegionCall{DesktopWindows::idOf(call.window), taken});
            --shared.running;
            if (shared.tellWindow) PostMessageW(shared.tellWindow, shared.tellMessage, 0, 0);
        }
        shared.ended.notify_all();
    }
}

std::vector<RegionCallOutcome> RegionCalls::run(std::vector<Call> calls, Clock::time_point deadline) {
    auto round = std::make_shared<Round>();
    round->shared = shared_;
    round->taken.resize(calls.size());
    round->calls = std::move(calls);
    // The calls for each other thread's windows, in order; the calling
    // thread's own and those of windows gone are made here.
    const DWORD self = GetCurrentThreadId();
    std::map<DWORD, std::vector<size_t>> byThread;
    std::vector<size_t> here;
    for (size_t i = 0; i < round->calls.size(); ++i) {
        const DWORD thread = GetWindowThreadProcessId(round->calls[i].window, nullptr);
        if (thread == 0 || thread == self)
            here.push_back(i);
        else
            byThread[thread].push_back(i);
    }
    for (auto& [thread, indices] : byThread) {
        round->left += indices.size();
        try {
            std::thread(work, round, indices).detach();
        } catch (...) {
            // No thread to be had: these calls are refused, their regions deleted.
            round->left -= indices.size();
            for (size_t i : indices) round->taken[i] = false;
        }
    }
    for (size_t i : here) round->taken[i] = give(round->calls[i]);

    std::vector<RegionCallOutcome> outcomes(round->taken.size(), RegionCallOutcome::Running);
    std::unique_lock hold(round->lock);
    round->ended.wait_until(hold, deadline, [&] { return round->left == 0; });
    round->waitOver = true;
    {
        const std::lock_guard holdShared(shared_->lock);
        shared_->running += round->left;
    }
    for (size_t i = 0; i < outcomes.size(); ++i)
        if (round->taken[i]) outcomes[i] = *round->taken[i] ? RegionCallOutcome::Taken : RegionCallOutcome::Refused;
    return outcomes;
}

std::vector<FinishedRegionCall> RegionCalls::finished() {
    const std::lock_guard hold(shared_->lock);
    return std::exchange(shared_->finished, {});
}

size_t RegionCalls::running() const {
    const std::lock_guard hold(shared_->lock);
    return shared_->running;
}

bool RegionCalls::waitForAnEnd(Clock::time_point deadline) {
    std::unique_lock hold(shared_->lock);
    return shared_->ended.wait_until(hold, deadline, [&] { return !shared_->finished.empty(); });
}

}  // namespace vorlen::win
