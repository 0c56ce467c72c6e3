#include "wiper.h"

#include <utility>

namespace vorlen::win {

Wiper::Wiper(const Window& timerOwner, std::wstring journalPath)
    : timerOwner_(timerOwner), journalFile_(std::move(journalPath)) {}

void Wiper::restoreLeftBehind() {
    desktop_.runningCalls().tellEndsTo(timerOwner_.hwnd(), kCallEndedMessage);
    if (auto pending = win::restoreLeftBehind(desktop_, journalFile_)) {
        holes_.takePending(*pending);
        journal_.takeOver(std::move(*pending));
    }
    holes_.setJournal(&journal_);
    keepRetryingRestores();
}

void Wiper::restoreAfterCrash() {
    // The blade's thread may still be running, or be the one that crashed:
    // nothing of its desktop is shared.
    DesktopWindows desktop;
    win::restoreAfterCrash(desktop, journalFile_);
}

void Wiper::MakeHole(const BladePlace& blade, WiperRuntime& runtime) {
    holes_.MakeHole(desktop_, blade, runtime);
    keepRetryingRestores();  // single-window mode may have restored first
}

void Wiper::WndRgnReset() {
    holes_.WndRgnReset(desktop_);
    keepRetryingRestores();
}

void Wiper::RetryPendingRestores() {
    holes_.RetryPendingRestores(desktop_);
    keepRetryingRestores();
}

void Wiper::RecordFinishedCalls() {
    holes_.RecordFinishedCalls(desktop_);
    keepRetryingRestores();
}

void Wiper::settleRunningCalls() {
    const auto deadline = RegionCalls::Clock::now() + std::chrono::milliseconds(kEndWaitMs);
    holes_.RecordFinishedCalls(desktop_);
    while (holes_.HasRunningCalls() && desktop_.runningCalls().waitForAnEnd(deadline)) {
        holes_.RecordFinishedCalls(desktop_);
        holes_.RetryPendingRestores(desktop_);
    }
    keepRetryingRestores();
}

void Wiper::keepRetryingRestores() {
    if (holes_.HasPendingRestores())
        retryTimer_.start(timerOwner_.hwnd());
    else
        retryTimer_.stop();
}

}  // namespace vorlen::win
