#include "wiper.h"

namespace vorlen::win {

Wiper::Wiper(const Window& timerOwner, std::wstring journalPath)
    : timerOwner_(timerOwner), journalFile_(std::move(journalPath)) {}

void Wiper::restoreLeftBehind() {
    win::restoreLeftBehind(desktop_, journalFile_);
    holes_.setJournal(&journal_);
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

void Wiper::keepRetryingRestores() {
    if (holes_.HasPendingRestores())
        retryTimer_.start(timerOwner_.hwnd());
    else
        retryTimer_.stop();
}

}  // namespace vorlen::win
