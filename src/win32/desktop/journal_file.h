#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/restore_journal.h"
#include "win32/platform/handles.h"

namespace vorlen::win {

// The journal's file name for a session: Vorlen.<session id>.restore. Each
// session of a user who is signed in more than once runs a Vorlen of its own,
// and each keeps its journal.
std::wstring journalFileName(uint32_t session);
// Whether a file is a journal that a run may have left behind: named
// Vorlen.<anything>.restore, or Vorlen.restore as earlier versions named it.
bool isJournalFileName(std::wstring_view name);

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
    // The session's journal in localFolder, the folder made if need be;
    // empty, so that no journal is kept, when localFolder is. Always the
    // user's own local folder, never the program's: a program folder may be
    // shared with other users or travel to another machine, where window
    // handles mean nothing.
    static std::wstring pathIn(const std::wstring& localFolder, uint32_t session);
    // The path of this run: this session's journal in %LOCALAPPDATA%\Vorlen.
    static std::wstring current();

    // The entries of every journal in this journal's folder that former runs
    // left behind, of this session and of any other, at most kMaxJournalBytes
    // of each; nothing when there was no journal of this version to take.
    // A journal that another process holds is a running Vorlen's, and is left
    // alone; one of another version is left as it is, unread, for the Vorlen
    // that wrote it (when it has this run's name, this run keeps its own
    // journal beside it under a name of its own). From now on this run holds
    // the journals it took, and deletes the others' once its own journal
    // stands for them: written with their windows, or removed.
    std::optional<std::vector<JournalEntry>> takeLeftBehind();
    // The text of the journal this run holds, at most kMaxJournalBytes of it,
    // read through its own handle; nothing when it holds none.
    std::optional<std::string> readHeld();

    JournalWrite replace(const std::string& text) override;
    JournalWrite append(const std::string& text) override;
    // Deletes the journal this run holds, or one nobody holds.
    void remove() override;
    const std::wstring& path() const { return path_; }
    // The folder of the journal, with its final backslash.
    std::wstring folder() const;

private:
    // Deletes the journals taken over from other runs.
    void deleteTaken();

    std::wstring path_;
    std::mutex lock_;
    KernelHandle open_;
    // The journals of other runs, held until this run's own stands for them.
    std::vector<KernelHandle> taken_;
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
