#pragma once
#include <chrono>
#include <optional>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/cut_journal.h"
#include "core/geometry.h"
#include "core/program_names.h"
#include "core/region.h"
#include "core/window_system.h"
#include "core/wiper_settings.h"

namespace vorlen {

// Every point of the 32-bit plane: a blade on it clips no cut.
inline constexpr Rect kWholePlane{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};

// Where the blade stands when it cuts.
struct BladePlace {
    int32_t edge = LeftEdge;  // its screen edge
    Point topLeft;            // its upper-left corner on the screen
    WindowId window = 0;      // the blade itself, never cut
    // Its monitor, in screen coordinates. Only the part of a window that lies
    // on it is cut, and a window wholly on another monitor is not touched.
    Rect monitor = kWholePlane;
};

// The strip between the blade's screen edge and the blade, in the window
// coordinates of a window whose rectangle (screen coordinates) is windowRect,
// clipped to the blade's monitor. At the left and upper edges it stops where
// the blade begins; at the right and bottom edges it begins at the blade's
// left or top side. Like a rectangle region of the system it is normalised, so
// a window wholly on the far side of the blade gets a strip outside itself.
// Nothing for a pos that is no edge.
std::optional<Rect> stripFor(int32_t pos, const Rect& windowRect, Point bladeTopLeft, const Rect& monitor);

// Whether any pixel of the window's rectangle lies on the monitor.
bool liesOn(const Rect& windowRect, const Rect& monitor);

// What a call to a window that is still running was for.
enum class RegionCallKind : unsigned char { None, FirstCut, CutAgain, Restore };

// A window's region from before its first cut.
struct SavedRegion {
    WindowId window = 0;
    bool noRegion = true;  // the window had no region: it gets none back
    Region region;         // its former region when noRegion is false
    // Its program did not answer, or the window refused, when the region was
    // to be given back; it still stands cut and is tried again.
    bool pending = false;
    // The call to the window that was still running when the wait for it
    // ended. The window gets no other call until its outcome has come: it is
    // neither cut nor given back meanwhile, only marked pending when its region
    // is to come back. A window whose first cut still runs is recorded, as it
    // may stand cut.
    RegionCallKind running = RegionCallKind::None;
    // That call's number: only its own outcome ends it.
    RegionCallId call = 0;
    friend bool operator==(const SavedRegion&, const SavedRegion&) = default;
};

struct JournalEntry;
struct JournalOutcome;

// Cuts the strip out of the windows and gives them their former regions back.
// Every cut starts again from the region recorded at the window's first cut,
// so cuts never accumulate. The calls of one operation are started together
// and waited for a bounded time (see WindowSystem); what becomes of the ones
// still running then is recorded by recordFinishedCalls.
class HoleCutter {
public:
    // Cuts every eligible window on the blade's monitor from the top of the
    // z-order down, or only the topmost one in single-window mode. A blade
    // whose edge is no screen edge cuts and records nothing. A window whose
    // program does not answer is passed over as if it were not eligible: it is
    // neither cut nor recorded; so is a window that refuses its first cut. A
    // window whose call still runs is passed over and keeps what it has. The
    // windows of the excluded programs are never eligible: single-window
    // mode cuts the topmost window of another program.
    void cut(WindowSystem& desktop, const BladePlace& blade, bool singleWindow, const ExcludedPrograms& excluded);

    // Gives every recorded window its former region back, in the order of the
    // first cuts, and forgets it; windows that have gone are forgotten too. A
    // window whose program does not answer, or that refuses its region, keeps
    // its item, marked pending; so does a window whose call still runs, or
    // whose restore outlasts the wait. Should a call fail to start, the
    // records stay, each marked pending, so that the retry gives them back (a
    // window given back already is given the same region again).
    void restoreAll(WindowSystem& desktop);

    // Gives the pending windows whose programs answer now their former
    // regions back (those that refuse again stay pending); leaves the windows
    // of the current wipe alone.
    void retryPendingRestores(WindowSystem& desktop);
    bool hasPendingRestores() const;

    // Records the outcomes of the calls that were still running when their
    // wait ended and have ended since, each for the call it belongs to (the
    // outcome of a call no longer recorded changes nothing): a cut taken keeps its window recorded
    // (pending if its region was asked back meanwhile, so that the retry gives
    // it back), a first cut refused forgets it, a restore taken or a window
    // gone forgets it, a restore refused keeps it pending.
    void recordFinishedCalls(WindowSystem& desktop);
    bool hasRunningCalls() const;

    // Windows a former run left cut that could not be given their regions
    // back at start: they are recorded as pending, tried again like the
    // others, and cut again from their former regions should the wipe reach
    // them. The journal knows them already. Called before the first cut.
    void takePending(std::span<const JournalEntry> entries);
    // The same for windows whose restore from the journal was still running
    // when its wait ended: recorded with that call, as a restore of this run's
    // own, and given nothing else until its outcome has come.
    void takeRunningRestores(std::span<const std::pair<JournalEntry, RegionCallId>> restores);
    // Both, from what the restore at start made of the journal left behind.
    void takeLeftBehind(const JournalOutcome& outcome);

    // At the end of the program or of the session, after every window was
    // asked to get its region back: waits for the calls still running until
    // the deadline, and gives back the windows whose cuts they made after all,
    // as far as a restore's whole wait still fits before the deadline.
    // operationWait is how long one restore may wait on other programs.
    void settleUntil(WindowSystem& desktop, std::chrono::steady_clock::time_point deadline,
                     std::chrono::steady_clock::duration operationWait);

    // Told of every cut before it is made and of every window no longer
    // recorded; null for none.
    void setJournal(CutJournal* journal) { journal_ = journal; }

    // The recorded windows, in the order of their first cuts, one item each.
    const std::vector<SavedRegion>& savedRegions() const { return saved_; }

private:
    // strip: in window coordinates, in the display's pixels.
    void cutWindow(WindowSystem& desktop, WindowId w, const Rect& windowRect, const Rect& displayStrip);
    // A recorded window keeps its earlier cut when it refuses the new one.
    void cutAgain(WindowSystem& desktop, SavedRegion& item, const Region& cut);
    // A window stays recorded only once it has taken its first cut.
    void cutFirst(WindowSystem& desktop, SavedRegion item, const Region& cut);
    // Starts the call for the item and marks it running until its outcome comes.
    void start(WindowSystem& desktop, SavedRegion& item, RegionCallKind kind, const Region* region);
    // Waits for the calls started, and records what became of the ones that
    // ended; keepRecords (after a failed restore) only unmarks them.
    void finishRound(WindowSystem& desktop, bool keepRecords);
    void settle(WindowSystem& desktop, std::span<const FinishedRegionCall> calls, bool keepRecords);
    // Gives the items that pass `which` their former regions back, where their
    // windows answered; keeps the rest. Should it throw, the records stay as
    // they were but for the items it was for, which are all marked pending.
    template <class Which>
    void restore(WindowSystem& desktop, const std::unordered_set<WindowId>& answered, Which which);
    // Forgets the windows, in the records and the journal. Strongly exception-safe.
    void drop(const std::unordered_set<WindowId>& windows);
    bool isRunning(WindowId w) const;
    // The recorded windows with no call running, or only the pending ones of them.
    std::vector<WindowId> savedWindows(bool onlyPending) const;

    // The calls started in the current round, in order.
    struct Started {
        WindowId window;
        RegionCallId call;
    };
    std::vector<Started> round_;
    std::vector<SavedRegion> saved_;
    std::unordered_map<WindowId, size_t> indexOf_;
    CutJournal* journal_ = nullptr;
};

}  // namespace vorlen
