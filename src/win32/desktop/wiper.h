#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/hole_cutter.h"
#include "core/job_queue.h"
#include "core/restore_journal.h"
#include "core/test_seam.h"
#include "win32/desktop/desktop_windows.h"
#include "win32/desktop/journal_file.h"

namespace vorlen::win {

// Cutting the strip out of the other programs' windows and giving them their
// former regions back: the record of former regions, the restore journal that
// outlives a crash, the retry of restores whose programs did not answer, and
// the outcomes of region calls that outlasted their wait.
//
// All of it runs in order on the wiper's own thread, which owns no windows:
// it asks the programs, starts the region calls and waits for them, so the
// blade's thread only posts what it wants done and never waits on another
// program, nor takes a message in the middle of an operation.
class Wiper {
public:
    // How often the windows whose programs did not answer are tried again.
    static constexpr DWORD kRetryMs = 500;
    // How long the end of the program or of the session waits, in all, for
    // the operations asked before and for the region calls still running,
    // before it leaves their windows to the journal.
    static constexpr DWORD kEndWaitMs = 1000;

    // journalPath is where the restore journal lives; desktop, for tests, the
    // system's windows as the wiper sees them (the system's own when null).
    explicit Wiper(std::wstring journalPath, std::unique_ptr<DesktopWindows> desktop = nullptr);
    // What is still running goes on without being waited for.
    ~Wiper();
    Wiper(const Wiper&) = delete;
    Wiper& operator=(const Wiper&) = delete;

    // Each of these is posted to the wiper's thread and returns at once.
    //
    // The windows a former run left cut get their regions back; those whose
    // programs do not answer, or that refuse, stay in the journal and are
    // tried again like this run's own. From now on the journal follows every
    // cut, and a journal that cannot be written is told to noticeWindow by
    // refusedMessage, once, with the system's error code in wParam. Asked
    // once, before the first cut.
    void restoreLeftBehind(HWND noticeWindow, UINT refusedMessage);
    // Cuts the strip between the blade's edge and the blade, where it stands
    // now, out of every eligible window (only the topmost one in single-window
    // mode); the windows of the excluded programs are never cut.
    void cut(const BladePlace& blade, bool singleWindow, std::vector<std::u16string> excludedPrograms);
    // Gives every cut window its former region back.
    void restoreAll();

    // At the end of the program or of the session: every window is given its
    // region back, and the calls still running are waited for; the blade's
    // thread waits for this at most kEndWaitMs in all. Windows still waiting
    // then stay in the journal for the next start.
    void finish();

    // How long the crash restore waits for the wiper's job that runs.
    static constexpr DWORD kCrashStopWaitMs = 500;

    // For the crash guard: what gives every window the journal names its
    // region back, as at the next start, on a thread of its own, also once
    // the wiper has gone. It first stops the wiper's thread: no job begins
    // after it, and the one running is waited for kCrashStopWaitMs at most.
    // It touches nothing of the wiper's but the journal's file, under its
    // lock, and the count of calls running.
    std::function<void()> crashRestore() const;

private:
    friend struct TestSeam<Wiper>;

    // Waits until everything asked so far is done (a retry not yet due
    // excepted), at most timeoutMs; false when it is not.
    bool waitUntilIdle(DWORD timeoutMs) const;
    // Only while the wiper is idle: its records.
    const HoleCutter& holes() const;
    // The text of the journal this run holds; nothing when it holds none.
    std::optional<std::string> journalText() const;

    struct Engine;
    JobQueue queue_;
    // Held also by every job posted, so that a job left running at the end
    // keeps what it works on.
    std::shared_ptr<Engine> engine_;
};

}  // namespace vorlen::win
