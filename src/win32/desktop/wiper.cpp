#include "win32/desktop/wiper.h"

#include <chrono>
#include <utility>

#include "win32/platform/program_names.h"


namespace vorlen::win {

using Clock = JobQueue::Clock;

// What the wiper's thread alone touches.
struct Wiper::Engine : std::enable_shared_from_this<Engine> {
    Engine(std::wstring journalPath, JobQueue::Poster jobs)
        : journalFile(std::move(journalPath)), jobs(std::move(jobs)) {}

    // A program that stopped answering may answer again any time; its window
    // is given its region back soon after, whether or not the blade is in use.
    void keepRetrying() {
        if (retryPosted || !holes.hasPendingRestores()) return;
        retryPosted = true;
        jobs.postAt(Clock::now() + std::chrono::milliseconds(kRetryMs), [self = shared_from_this()] {
            self->retryPosted = false;
            self->holes.retryPendingRestores(self->desktop);
            self->keepRetrying();
        });
    }
    // The end of a call that outlasted its wait is told on its worker thread;
    // its outcome is recorded in turn on the wiper's.
    void recordLateEnds() {
        desktop.runningCalls().tellEndsTo([jobs = jobs, engine = weak_from_this()] {
            jobs.post([engine] {
                if (auto self = engine.lock()) {
                    self->holes.recordFinishedCalls(self->desktop);
                    self->keepRetrying();
                }
            });
        });
    }

    DesktopWindows desktop;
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

Wiper::Wiper(std::wstring journalPath)
    : engine_(std::make_shared<Engine>(std::move(journalPath), queue_.poster())) {}

Wiper::~Wiper() = default;

void Wiper::restoreLeftBehind(HWND noticeWindow, UINT refusedMessage) {
    queue_.post([self = engine_, noticeWindow, refusedMessage] {
        self->noticeWindow = noticeWindow;
        self->refusedMessage = refusedMessage;
        self->recordLateEnds();
        if (auto outcome = win::restoreLeftBehind(self->desktop, self->journalFile)) {
            self->holes.takeLeftBehind(*outcome);
            self->journal.takeOver(outcome->stillNamed());
        }
        self->holes.setJournal(&self->journal);
        self->keepRetrying();
    });
}

void Wiper::cut(const BladePlace& blade, bool singleWindow, std::vector<std::u16string> excludedPrograms) {
    // The job keeps its own copy of the list: the settings may change meanwhile.
    queue_.post([self = engine_, blade, singleWindow, excluded = std::move(excludedPrograms)] {
        self->holes.cut(self->desktop, blade, singleWindow, ExcludedPrograms{excluded, sameProgramName});
        self->keepRetrying();  // single-window mode may have restored first
    });
}

void Wiper::restoreAll() {
    queue_.post([self = engine_] {
        self->holes.restoreAll(self->desktop);
        self->keepRetrying();
    });
}

void Wiper::finish() {
    const auto deadline = Clock::now() + std::chrono::milliseconds(kEndWaitMs);
    restoreAll();
    queue_.post([self = engine_, deadline] {
        self->holes.settleUntil(self->desktop, deadline, std::chrono::milliseconds(DesktopWindows::kOperationWaitMs));
        self->keepRetrying();
    });
    queue_.waitUntilIdle(deadline);
}

void Wiper::restoreAfterCrash() {
    // The blade's thread or the wiper's may have crashed, or still be
    // running: nothing of the wiper's desktop is shared.
    DesktopWindows desktop;
    const RegionRounds& live = engine_->desktop.runningCalls();
    win::restoreAfterCrash(desktop, engine_->journalFile, [&live] { return live.unended() != 0; });
}

bool Wiper::waitUntilIdle(DWORD timeoutMs) const {
    return queue_.waitUntilIdle(Clock::now() + std::chrono::milliseconds(timeoutMs));
}

const HoleCutter& Wiper::holes() const { return engine_->holes; }

}  // namespace vorlen::win
