#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cut_journal.h"
#include "region.h"
#include "window_system.h"

namespace vorlen {

// The restore journal: a small text file that names every window the wipe has
// cut and its former region, written before a window is first cut and removed
// once every window has its region back. A Vorlen that was killed or crashed
// finds it at its next start and gives the windows their regions back.
//
// Format (UTF-8, lines ending in LF; a CR before the LF is allowed):
//   Vorlen restore journal 1
//   window <handle> pid <process id> class <class> region none sum <checksum>
//   window <handle> pid <process id> class <class> region <n> <l t r b> x n sum <checksum>
// Handles, process ids and counts are unsigned decimal, coordinates signed
// decimal 32-bit, the rectangles in the banded form of a window region. The
// class is printable ASCII but for "%", every other UTF-16 unit written as "%"
// and four hexadecimal digits. The checksum is FNV-1a (32 bits, eight lowercase
// hexadecimal digits) of the line up to the blank before "sum".
//
// The file is untrusted: a journal with another first line is ignored as a
// whole, a line that breaks any rule is skipped, and so is a second line for a
// handle already named. Only the first kMaxJournalBytes are read.
inline constexpr std::string_view kJournalHeader = "Vorlen restore journal 1";
inline constexpr size_t kMaxJournalBytes = size_t{8} << 20;
inline constexpr size_t kMaxJournalEntries = 4096;
inline constexpr size_t kMaxJournalRects = 65536;    // per window
inline constexpr size_t kMaxJournalClassChars = 256;  // the system's own limit of a class name

struct JournalEntry {
    WindowId window = 0;
    WindowIdentity identity;
    std::optional<Region> former;  // nothing: the window had no region
    friend bool operator==(const JournalEntry&, const JournalEntry&) = default;
};

std::string formatJournal(std::span<const JournalEntry> entries);

// The entries of a journal's text, at most kMaxJournalEntries; nothing when the
// text is no journal of this version.
std::optional<std::vector<JournalEntry>> parseJournal(std::string_view text);

// Gives each window named in the entries exactly its former region back, but
// only a window that still exists with the recorded process and class and that
// is no window of ownProcessId (a handle can be reused). Others are left alone.
// Returns how many windows were given their region.
size_t restoreFromJournal(WindowSystem& desktop, std::span<const JournalEntry> entries, uint32_t ownProcessId);

// Where the journal's text is kept.
class JournalStore {
public:
    virtual ~JournalStore() = default;
    // Replaces the whole text at once: a reader finds the old text or the new,
    // never a mixture. False when it could not be written.
    virtual bool replace(const std::string& text) = 0;
    virtual void remove() = 0;
};

// Keeps the journal up to date while the wipe cuts and restores.
class RestoreJournal : public CutJournal {
public:
    RestoreJournal(WindowSystem& desktop, JournalStore& store) : desktop_(desktop), store_(store) {}

    void beforeFirstCut(WindowId w, const Region* former) override;
    void nothingRecorded() override;

    const std::vector<JournalEntry>& entries() const { return entries_; }

private:
    WindowSystem& desktop_;
    JournalStore& store_;
    std::vector<JournalEntry> entries_;
    bool written_ = false;
};

}  // namespace vorlen
