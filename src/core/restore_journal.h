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
// cut and its former region, one line added before each window is first cut,
// and removed once every window has its region back. A Vorlen that was killed
// or crashed finds it at its next start and gives the windows their regions
// back.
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
// Lines are only ever added, so a write cut short by a kill damages at most the
// last line, whose checksum or missing line end then gives it away. A later
// line for the same handle stands for a later window that got the handle of a
// closed one, and replaces the earlier line.
//
// The file is untrusted: a journal with another first line is ignored as a
// whole, and a line that breaks any rule is skipped. Only the first
// kMaxJournalBytes are read, and lines for at most kMaxJournalEntries windows.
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

// The journal's first line, and the line of one entry, each with its line end.
std::string journalHeaderLine();
std::string formatJournalLine(const JournalEntry& entry);
// A whole journal: the first line, then a line per entry.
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
    // A new journal with this text, in place of any former one. False when it
    // could not be written.
    virtual bool begin(const std::string& text) = 0;
    // Adds text at the end of the journal begun last. False when refused.
    virtual bool append(const std::string& text) = 0;
    virtual void remove() = 0;
};

// Keeps the journal up to date while the wipe cuts and restores.
class RestoreJournal : public CutJournal {
public:
    RestoreJournal(WindowSystem& desktop, JournalStore& store) : desktop_(desktop), store_(store) {}

    void beforeFirstCut(WindowId w, const Region* former) override;
    void nothingRecorded() override;

    // How many lines the journal holds now.
    size_t lines() const { return lines_; }

private:
    WindowSystem& desktop_;
    JournalStore& store_;
    size_t lines_ = 0;
    bool begun_ = false;
    bool lineBroken_ = false;
};

}  // namespace vorlen
