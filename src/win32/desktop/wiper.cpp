#include "win32/desktop/wiper.h"

#include <chrono>
#include <utility>

#include "win32/platform/program_names.h"

namespace vorlen::win {

using Clock = JobQueue::Clock;

// What the wiper's thread alone touches.
struct Wiper::Engine : std::enable_shared_from_this<Engine> {
    Engine(std::wstring journalPath, JobQueue::Poster jobs, std::unique_ptr<DesktopWindows> windows)
        : ownDesktop(windows ? std::move(windows) : std::make_unique<DesktopWindows>()),
          journalFile(std::move(journalPath)),
          jobs(std::move(jobs)) {}

    // Every job ends here, whether or not its operation threw: the records
    // stay whole (the hole cutter's operations keep them so), and the windows
    // a failed operation left pending are tried again like the others.
    template <class Operation>
    void runJob(Operation operation) {
        try {
            operation();
        } catch (...) {
        }
        keepRetrying();
    }
    // A program that stopped answering may answer again any time; its window
    // is given its region back soon after, whether or not the blade is in use.
    void keepRetrying() {
        if (retryPosted || !holes.hasPendingRestores()) return;
        jobs.postAt(Clock::now() + std::chrono::milliseconds(kRetryMs), [self = shared_from_this()] {
            self->retryPosted = false;
            self->runJob([&] { self->holes.retryPendingRestores(self->desktop); });
        });
        // Only once it is posted: a post that failed leaves the retry to the next job.
        retryPosted = true;
    }
    // The end of a call that outlasted its wait is told on its worker thread;
    // its outcome is recorded in turn on the wiper's.
    void recordLateEnds() {
        desktop.runningCalls().tellEndsTo([jobs = jobs, engine = weak_from_this()] {
            jobs.post([engine] {
                if (auto self = engine.lock()) self->runJob([&] { self->holes.recordFinishedCalls(self->desktop); });
            });
        });
    }

    std::unique_ptr<DesktopWindows> ownDesktop;
    DesktopWindows& desktop = *ownDesktop;
    HoleCutter holes;
    JournalFile journalFile;
    // Where and by which message a journal that cannot be written is told;
    // set on this thread.
    HWND noticeWindow = nullptr;
    UINT refusedMessage = 0;
    RestoreJournal journal{desktop, journalFile, [this](uint32_t error) {
                               if (noticeWindow) PostMessageW(noticeWindow, refusedMessage, error, 0);
                           }};
    JobQueue::Poster jobs;
    bool retryPosted = false;
};

Wiper::Wiper(std::wstring journalPath, std::unique_ptr<DesktopWindows> desktop)
    : engine_(std::make_shared<Engine>(std::move(journalPath), queue_.poster(), std::move(desktop))) {}

Wiper::~Wiper() = default;

void Wiper::restoreLeftBehind(HWND noticeWindow, UINT refusedMessage) {
    queue_.post([self = engine_, noticeWindow, refusedMessage] {
        self->noticeWindow = noticeWindow;
        self->refusedMessage = refusedMessage;
        self->runJob([&] {
            self->recordLateEnds();
            if (auto outcome = win::restoreLeftBehind(self->desktop, self->journalFile)) {
                self->holes.takeLeftBehind(*outcome);
                self->journal.takeOver(outcome->stillNamed());
            }
            self->holes.setJournal(&self->journal);
        });
    });
}

void Wiper::cut(const BladePlace& blade, bool singleWindow, std::vector<std::u16string> excludedPrograms) {
    // Single-window mode may have restored first. The job keeps its own copy
    // of the list: the settings may change meanwhile.
    queue_.post([self = engine_, blade, singleWindow, excluded = std::move(excludedPrograms)] {
        self->runJob([&] {
            self->holes.cut(self->desktop, blade, singleWindow, ExcludedPrograms{excluded, sameProgramName});
        });
    });
}

void Wiper::restoreAll() {
    queue_.post([self = engine_] { self->runJob([&] { self->holes.restoreAll(self->desktop); }); });
}

void Wiper::finish() {
    const auto deadline = Clock::now() + std::chrono::milliseconds(kEndWaitMs);
    restoreAll();
    queue_.post([self = engine_, deadline] {
        self->runJob([&] {
            self->holes.settleUntil(self->desktop, deadline,
                                    std::chrono::milliseconds(DesktopWindows::kOperationWaitMs));
        });
    });
    queue_.waitUntilIdle(deadline);
}

std::function<void()> Wiper::crashRestore() const {
    // Holds what it touches, so that it also serves once the wiper has gone.
    return [self = engine_, jobs = queue_.poster()] {
        // No job begins from here on; the one running may still journal and
        // cut, and is waited for a while.
        const bool stopped = jobs.stop(Clock::now() + std::chrono::milliseconds(kCrashStopWaitMs));
        // The blade's thread or the wiper's may have crashed, or still be
        // running: nothing of the wiper's desktop is shared.
        DesktopWindows desktop;
        const RegionRounds& live = self->desktop.runningCalls();
        win::restoreAfterCrash(desktop, self->journalFile, [&] { return !stopped || live.unended() != 0; });
    };
}

bool Wiper::waitUntilIdle(DWORD timeoutMs) const {
    return queue_.waitUntilIdle(Clock::now() + std::chrono::milliseconds(timeoutMs));
}

const HoleCutter& Wiper::holes() const { return engine_->holes; }

std::optional<std::string> Wiper::journalText() const { return engine_->journalFile.readHeld(); }

}  // namespace vorlen::win
