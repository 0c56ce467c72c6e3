#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/cut_journal.h"
#include "core/region.h"
#include "core/window_system.h"

namespace vorlen {

// The restore journal: a small text file that names every window the wipe has
// cut now, its former region and the regions it was cut to. A line is added
// before each cut; the whole file is written anew, a new file taking the old
// one's place, whenever windows leave it, so that it never names more than the
// windows cut now; it is removed once every window has its region back. A
// Vorlen that was killed or crashed finds it at its next start and gives the
// windows their regions back.
//
// Format (UTF-8, lines ending in LF; a CR before the LF is allowed):
//   Vorlen restore journal 3
//   window <handle> pid <process id> started <time> class <class> region none cuts <k> <cut> x k sum <checksum>
//   window <handle> pid <process id> started <time> class <class> region <n> <l t r b> x n cuts <k> <cut> x k sum <checksum>
//   recut <handle> <cut> sum <checksum>
// Handles, process ids, process creation times (as the system gives them,
// 100 ns since 1601; 0 when it would not tell) and counts are unsigned decimal,
// coordinates signed decimal 32-bit, the rectangles in the banded form of a window region. The
// class is printable ASCII but for "%", every other UTF-16 unit written as "%"
// and four hexadecimal digits. A cut is the region checksum (below) of a region
// the window was given; a recut line adds one to the window named last under
// its handle, and only the latest kMaxJournalCuts of a window count. Checksums
// are FNV-1a (32 bits, eight lowercase hexadecimal digits): a line's of the
// line up to the blank before "sum", a region's of its text as written after
// "region" (count and rectangles).
//
// Between two rewrites lines are only added, so a write cut short by a kill
// damages at most the last line, whose checksum or missing line end then gives
// it away. A later window line for the same handle stands for a later window
// that got the handle of a closed one, and replaces the earlier line.
//
// The file is untrusted: a journal with another first line, one of an earlier
// version too, is ignored as a whole, and a line that breaks any rule is
// skipped. Only the first kMaxJournalBytes are read, and lines for at most
// kMaxJournalEntries windows.
inline constexpr std::string_view kJournalHeader = "Vorlen restore journal 3";
inline constexpr size_t kMaxJournalBytes = size_t{8} << 20;
inline constexpr size_t kMaxJournalEntries = 4096;
inline constexpr size_t kMaxJournalRects = 65536;     // per window
inline constexpr size_t kMaxJournalClassChars = 256;  // the system's own limit of a class name
inline constexpr size_t kMaxJournalCuts = 8;          // per window

struct JournalEntry {
    WindowId window = 0;
    WindowIdentity identity;
    std::optional<Region> former;  // nothing: the window had no region
    // The region checksums of the cuts the window may stand in, oldest first.
    std::vector<uint32_t> cuts{};
    friend bool operator==(const JournalEntry&, const JournalEntry&) = default;
};

// The checksum of a region that a journal keeps of a cut.
uint32_t regionChecksum(const Region& region);

// The journal's first line, the line of one entry, and the line that adds a
// cut to an entry, each with its line end.
std::string journalHeaderLine();
std::string formatJournalLine(const JournalEntry& entry);
std::string formatRecutLine(WindowId window, uint32_t cut);
// A whole journal: the first line, then a line per entry.
std::string formatJournal(std::span<const JournalEntry> entries);

// The entries of a journal's text, at most kMaxJournalEntries; nothing when the
// text is no journal of this version.
std::optional<std::vector<JournalEntry>> parseJournal(std::string_view text);

// What became of the windows a journal names.
struct JournalOutcome {
    // How many were given their former region.
    size_t restored = 0;
    // The entries of windows that are still the recorded ones and stand cut,
    // but whose programs did not answer or that refused their region: they
    // are to be tried again, and the journal must keep naming them.
    std::vector<JournalEntry> pending;
    // The entries of windows whose calls were still running when their wait
    // ended, with each call's number: the journal keeps naming them until
    // their outcomes have come.
    std::vector<std::pair<JournalEntry, RegionCallId>> running;
    // The entries the journal must go on naming: the pending ones and those
    // whose calls still run.
    std::vector<JournalEntry> stillNamed() const;
};

// Gives each window named in the entries exactly its former region back, but
// only a window that still exists with the recorded process (id and start)
// and class, that still stands in one of its recorded cuts, and that is no
// window of ownProcessId (a handle can be reused; a program may have reshaped
// its window since). Others are left alone, and are done with. The calls are
// started together and waited for once, as every other operation's are.
JournalOutcome restoreFromJournal(WindowSystem& desktop, std::span<const JournalEntry> entries, uint32_t ownProcessId);

// What became of a write to the journal.
struct JournalWrite {
    // The system's error code when the write was refused; 0 when it was done.
    uint32_t error = 0;
    // The journal was closed for good, as the crash restore closes it once it
    // has given the windows back: no cut may be made that it does not name.
    bool closed = false;
    explicit operator bool() const { return error == 0 && !closed; }
};

// Where the journal's text is kept.
class JournalStore {
public:
    virtual ~JournalStore() = default;
    // The journal with this text in place of any former one; the former one
    // stays whole until the new one has taken its place.
    virtual JournalWrite replace(const std::string& text) = 0;
    // Adds text at the end of the journal written last.
    virtual JournalWrite append(const std::string& text) = 0;
    virtual void remove() = 0;
};

// Keeps the journal up to date while the wipe cuts and restores.
class RestoreJournal : public CutJournal {
public:
    // The recut lines added since the last rewrite may take this many bytes
    // more than the rest of the file before the journal is written anew, so
    // the file stays within twice what the windows cut now need, and this.
    static constexpr size_t kRecutBytesAllowed = 4096;

    // Told, with the system's error code, of the first write the store
    // refuses, once in the journal's life: from then on a cut may not be
    // recorded, and a process that ends by force may leave it standing.
    using RefusalListener = std::function<void(uint32_t error)>;

    RestoreJournal(WindowSystem& desktop, JournalStore& store, RefusalListener refused = {})
        : desktop_(desktop), store_(store), refused_(std::move(refused)) {}

    // Each false only once the store is closed; a journal that cannot be
    // written (no folder, a full disk) lets the cut be made all the same.
    bool beforeFirstCut(WindowId w, const Region* former, const Region& cut) override;
    bool beforeCutAgain(WindowId w, const Region& cut) override;
    void cutAgainRefused(WindowId w) override;
    void forget(std::span<const WindowId> windows) override;

    // Takes over the journal a former run left behind, as far as it names
    // windows still to be given their regions back: the file is written anew
    // with just these, or removed when there are none. Called once, before
    // the first cut.
    void takeOver(std::vector<JournalEntry> pending);

    // The windows the journal names now, in the order of their first cuts.
    const std::vector<JournalEntry>& entries() const { return entries_; }

private:
    // Adds the line, or writes the whole journal anew when the file is not in
    // a state to take it, or when recut lines would outgrow the rest.
    JournalWrite add(const std::string& line, bool recut);
    JournalWrite rewrite();
    // Tells the listener of a refused write, the first one only.
    void heard(JournalWrite write);
    void reindex();
    JournalEntry* find(WindowId w);

    WindowSystem& desktop_;
    JournalStore& store_;
    RefusalListener refused_;
    bool refusalTold_ = false;
    std::vector<JournalEntry> entries_;
    std::unordered_map<WindowId, size_t> indexOf_;
    // The file holds the entries as written last, and lines can be added to it.
    bool whole_ = false;
    // The file may exist: something was written since the last removal.
    bool written_ = false;
    // The bytes of the header and the window lines, and of the recut lines.
    size_t liveBytes_ = 0, recutBytes_ = 0;
};

}  // namespace vorlen
