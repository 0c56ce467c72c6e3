#include "core/region_rounds.h"

#include <condition_variable>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace vorlen {

// What outlives the caller: the outcomes of calls that outlasted their wait,
// and whom to tell of their ends.
struct RegionRounds::Shared {
    mutable std::mutex lock;
    std::condition_variable ended;
    // A list, so that a worker keeps an outcome in room made before the call.
    std::list<FinishedRegionCall> finished;
    size_t running = 0;
    std::function<void()> told;
    std::atomic<size_t> unended{0};
};

// The calls of one run: each worker makes its share, and the caller takes
// the outcomes that have come when it stops waiting. Every field but calls
// is guarded by lock; each call belongs to the one thread that makes it.
struct RegionRounds::Round {
    std::shared_ptr<Shared> shared;
    std::vector<Call> calls;
    std::mutex lock;
    std::condition_variable ended;
    std::vector<std::optional<bool>> taken;
    // Room in shared's finished calls for each call made on a worker.
    std::list<FinishedRegionCall> room;
    size_t left = 0;
    bool waitOver = false;  // the caller has gone: outcomes go to shared
};

RegionRounds::RegionRounds(StartThread startThread)
    : startThread_(std::move(startThread)), shared_(std::make_shared<Shared>()) {}

RegionRounds::~RegionRounds() { tellEndsTo(nullptr); }

bool RegionRounds::startDetached(std::function<void()> work) {
    std::thread(std::move(work)).detach();
    return true;
}

void RegionRounds::tellEndsTo(std::function<void()> told) {
    const std::lock_guard hold(shared_->lock);
    shared_->told = std::move(told);
}

void RegionRounds::work(const std::shared_ptr<Round>& round, const std::vector<size_t>& calls) {
    Shared& shared = *round->shared;
    for (size_t i : calls) {
        Call& call = round->calls[i];
        bool taken = false;
        try {
            taken = call.make();
        } catch (...) {
            // A region that could not be made was not given: refused.
        }
        call.make = nullptr;  // what it gave and the window did not take goes now
        std::unique_lock hold(round->lock);
        if (!round->waitOver) {
            round->taken[i] = taken;
            --round->left;
            --shared.unended;
            hold.unlock();
            round->ended.notify_all();
            continue;
        }
        // Kept in room made with the round: keeping an outcome never fails.
        std::list<FinishedRegionCall> kept;
        kept.splice(kept.end(), round->room, round->room.begin());
        hold.unlock();
        kept.front() = FinishedRegionCall{call.window, call.id, taken};
        bool told = false;
        {
            const std::lock_guard holdShared(shared.lock);
            shared.finished.splice(shared.finished.end(), kept);
            --shared.running;
            --shared.unended;
            told = tell(shared);
        }
        shared.ended.notify_all();
        // The note may fail for want of memory; the outcome is kept, so it is
        // given again a little later, for as long as anyone is to be told.
        while (!told) {
            std::this_thread::sleep_for(kTellAgain);
            const std::lock_guard holdShared(shared.lock);
            told = tell(shared);
        }
    }
}

bool RegionRounds::tell(Shared& shared) {
    try {
        if (shared.told) shared.told();
        return true;
    } catch (...) {
        return false;
    }
}

std::vector<RegionCallOutcome> RegionRounds::run(std::vector<Call> calls, Clock::time_point deadline) {
    // Everything the round needs is made before the first call starts, so
    // that once one has started nothing here can fail.
    auto round = std::make_shared<Round>();
    round->shared = shared_;
    round->taken.resize(calls.size());
    round->calls = std::move(calls);
    std::vector<RegionCallOutcome> outcomes(round->taken.size(), RegionCallOutcome::Running);
    // The calls for each other thread's windows, in order; the calling
    // thread's own are made here.
    std::map<std::uint64_t, std::vector<size_t>> byThread;
    std::vector<size_t> here;
    for (size_t i = 0; i < round->calls.size(); ++i) {
        const std::uint64_t thread = round->calls[i].thread;
        if (thread == 0)
            here.push_back(i);
        else
            byThread[thread].push_back(i);
    }
    round->room.resize(round->calls.size() - here.size());
    shared_->unended += round->calls.size();
    {
        // Every call is counted before the first worker can count one off.
        const std::lock_guard hold(round->lock);
        round->left = round->calls.size() - here.size();
    }
    for (const auto& group : byThread) {
        const std::vector<size_t>& indices = group.second;
        bool started = false;
        try {
            started = startThread_([round, indices] { work(round, indices); });
        } catch (...) {
        }
        if (started) continue;
        // No thread to be had: these calls are refused, what they would give freed.
        for (size_t i : indices) round->calls[i].make = nullptr;
        const std::lock_guard hold(round->lock);
        round->left -= indices.size();
        shared_->unended -= indices.size();
        for (size_t i : indices) round->taken[i] = false;
    }
    for (size_t i : here) {
        bool taken = false;
        try {
            taken = round->calls[i].make();
        } catch (...) {
            // A region that could not be made was not given: refused.
        }
        round->calls[i].make = nullptr;
        const std::lock_guard hold(round->lock);
        round->taken[i] = taken;
        --shared_->unended;
    }

    std::unique_lock hold(round->lock);
    round->ended.wait_until(hold, deadline, [&] { return round->left == 0; });
    round->waitOver = true;
    {
        // Still under the round's lock: no worker counts a late end off
        // before it is counted here.
        const std::lock_guard holdShared(shared_->lock);
        shared_->running += round->left;
    }
    for (size_t i = 0; i < outcomes.size(); ++i)
        if (round->taken[i]) outcomes[i] = *round->taken[i] ? RegionCallOutcome::Taken : RegionCallOutcome::Refused;
    return outcomes;
}

std::vector<FinishedRegionCall> RegionRounds::takeFinished() {
    const std::lock_guard hold(shared_->lock);
    // Copied before they are let go: a copy that fails leaves them for the next take.
    std::vector<FinishedRegionCall> taken(shared_->finished.begin(), shared_->finished.end());
    shared_->finished.clear();
    return taken;
}

size_t RegionRounds::running() const {
    const std::lock_guard hold(shared_->lock);
    return shared_->running;
}

size_t RegionRounds::unended() const { return shared_->unended.load(); }

bool RegionRounds::waitForAnEnd(Clock::time_point deadline) {
    std::unique_lock hold(shared_->lock);
    return shared_->ended.wait_until(hold, deadline, [&] { return !shared_->finished.empty(); });
}

}  // namespace vorlen
