// The blade's wipe: cutting the strip out of the windows and giving them back.
#include "wipe_form.h"

namespace vorlen::win {

void WipeForm::MakeHole() {
    const Bounds b = bounds();
    holes_.MakeHole(desktop_, BladePlace{settings_.Pos, Point{b.left, b.top}, DesktopWindows::idOf(hwnd())}, runtime_);
    keepRetryingRestores();  // single-window mode may have restored first
}

void WipeForm::WndRgnReset() {
    holes_.WndRgnReset(desktop_);
    keepRetryingRestores();
}

void WipeForm::RetryPendingRestores() {
    holes_.RetryPendingRestores(desktop_);
    keepRetryingRestores();
}

// A program that stopped answering may answer again any time; its window is
// given back its region soon after, whether or not the blade is in use.
void WipeForm::keepRetryingRestores() {
    if (holes_.HasPendingRestores())
        SetTimer(hwnd(), RestoreRetryTimerId, 500, nullptr);
    else
        KillTimer(hwnd(), RestoreRetryTimerId);
}

}  // namespace vorlen::win
