#pragma once
#include <windows.h>

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "handles.h"
#include "restore_journal.h"

namespace vorlen::win {

inline constexpr wchar_t kJournalFileName[] = L"Vorlen.restore";

// The journal on disk. The run holds it open, shared with no one, from the
// moment it takes it over or first writes it until it removes it: no other
// process can read it, restore from it or delete it while the windows it
// names may be cut. An added line costs one write. Its handle and file
// position are used under a lock, so that the crash restore may read the
// journal on a thread of its own while the wiper's thread writes it.
class JournalFile : public JournalStore {
public:
    explicit JournalFile(std::wstring path) : path_(std::move(path)) {}
    ~JournalFile() override = default;
    JournalFile(const JournalFile&) = delete;
    JournalFile& operator=(const JournalFile&) = delete;
    // Vorlen.restore in localFolder, the folder made if need be; empty, so
    // that no journal is kept, when localFolder is. Always the user's own
    // local folder, never the program's: a program folder may be shared with
    // other users or travel to another machine, where window handles mean
    // nothing.
    static std::wstring pathIn(const std::wstring& localFolder);
    // The path of this run: in %LOCALAPPDATA%\Vorlen.
    static std::wstring current();

    // The text of a journal that a former run left behind, at most
    // kMaxJournalBytes of it; from now on this run holds the file. Nothing
    // when there is none, or when another process holds it: a running Vorlen's
    // journal is live, and is left alone.
    std::optional<std::string> takeLeftBehind();
    // The text of the journal this run holds, at most kMaxJournalBytes of it,
    // read through its own handle; nothing when it holds none.
    std::optional<std::string> readHeld();

    bool replace(const std::string& text) override;
    bool append(const std::string& text) override;
    // Deletes the journal this run holds, or one nobody holds.
    void remove() override;
    const std::wstring& path() const { return path_; }

private:
    std::optional<std::string> readHeldLocked();
    std::wstring path_;
    std::mutex lock_;
    KernelHandle open_;
};

// What a Vorlen that ended without restoring left behind: every window it
// names that is still the window recorded gets its former region back. What
// became of them: the windows that could not be given it (their programs did
// not answer, or they refused), still to be tried, and those whose calls still
// run; nothing when there was no journal to take.
std::optional<JournalOutcome> restoreLeftBehind(WindowSystem& desktop, JournalFile& file);

// In a crash: the same restore from the journal this run holds, which was
// written before each cut, rather than from the records in memory that the
// crash may have broken. The journal goes only when no window it names is
// left cut and no call runs, neither one of this restore nor one of the run
// (callsRunning): such a call may yet cut its window. Otherwise the next start
// tries the rest.
void restoreAfterCrash(WindowSystem& desktop, JournalFile& file, const std::function<bool()>& callsRunning);

}  // namespace vorlen::win
