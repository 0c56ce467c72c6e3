#pragma once
#include <windows.h>

#include "desktop_windows.h"
#include "hole_cutter.h"
#include "journal_file.h"
#include "restore_journal.h"
#include "window.h"
#include "window_timer.h"
#include "wiper_state.h"

namespace vorlen::win {

// Cutting the strip out of the other programs' windows and giving them their
// former regions back: the record of former regions, the restore journal that
// outlives a crash, the retry of restores whose programs did not answer, and
// the outcomes of region calls that outlasted their wait.
class Wiper {
public:
    // Runs only while a window whose program did not answer still stands cut.
    static constexpr UINT_PTR kRetryTimerId = 2;
    // Posted to the timer owner's window whenever a region call that outlasted
    // its wait has ended.
    static constexpr UINT kCallEndedMessage = WM_APP + 1;
    // Posted to the timer owner's window, once in the run, when the journal
    // could not be written; wParam is the system's error code.
    static constexpr UINT kJournalRefusedMessage = WM_APP + 2;
    // How long the end of the program or of the session waits for region calls
    // still running before it leaves their windows to the journal.
    static constexpr DWORD kEndWaitMs = 1000;

    // timerOwner's window receives the retry timer's WM_TIMER; journalPath
    // is where the restore journal lives.
    Wiper(const Window& timerOwner, std::wstring journalPath);

    // The windows a former run left cut get their regions back; those whose
    // programs do not answer, or that refuse, stay in the journal and are
    // tried again like this run's own. From now on the journal follows every
    // cut. Called once, before the first cut.
    void restoreLeftBehind();
    // In a crash, on a thread of its own: every window the journal names gets
    // its region back, as at the next start. Touches nothing but the journal's
    // file of this object's state.
    void restoreAfterCrash();

    // Cuts the strip between the blade's edge and the blade out of every
    // eligible window (only the topmost one in single-window mode).
    void MakeHole(const BladePlace& blade, WiperRuntime& runtime);
    // Gives every cut window its former region back.
    void WndRgnReset();
    // Gives the windows whose programs did not answer before, and answer now,
    // their former regions back.
    void RetryPendingRestores();
    // Records what became of the region calls that outlasted their wait and
    // have ended since (on kCallEndedMessage).
    void RecordFinishedCalls();
    // At the end of the program or of the session, after every window was
    // asked to get its region back: waits up to kEndWaitMs for the calls
    // still running, and gives back the windows whose cuts they made after
    // all. Windows still waiting then stay in the journal for the next start.
    void settleRunningCalls();

    DesktopWindows& windows() { return desktop_; }
    const HoleCutter& holes() const { return holes_; }

private:
    // A program that stopped answering may answer again any time; its window is
    // given back its region soon after, whether or not the blade is in use.
    void keepRetryingRestores();

    const Window& timerOwner_;
    DesktopWindows desktop_;
    HoleCutter holes_;
    JournalFile journalFile_;
    // Whatever thread writes the journal, the notice reaches the blade's.
    RestoreJournal journal_{desktop_, journalFile_, [this](uint32_t error) {
                                PostMessageW(timerOwner_.hwnd(), kJournalRefusedMessage, error, 0);
                            }};
    WindowTimer retryTimer_{kRetryTimerId, 500};
};

}  // namespace vorlen::win
