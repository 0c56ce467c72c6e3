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
    //
    // Another session's journal is taken only once that session is gone
    // (takesOverJournal): existingSessions are the sessions there are now,
    // nothing when the system cannot tell.
    //
    // Each journal has a lock beside it (its name and ".lock"), held shared
    // with no one and deleted as it is let go, also when the process is
    // killed: a start takes a journal only once it holds its lock, and the
    // run holds its own journal's lock from here to its end, so that its
    // journal stays its own also in the moment a new file takes its place.
    std::optional<std::vector<JournalEntry>> takeLeftBehind(
        const std::optional<std::vector<uint32_t>>& existingSessions);
    // The text of the journal this run holds, at most kMaxJournalBytes of it,
    // read through its own handle; nothing when it holds none.
    std::optional<std::string> readHeld();

    // For the crash restore: the text as readHeld gives it, and the count of
    // writes so far.
    struct HeldText {
        std::string text;
        uint64_t writes = 0;
    };
    std::optional<HeldText> readForCrash();
    // For the crash restore: deletes the journal this run holds, unless it
    // was written since writes were counted, and closes it for good: every
    // later write is refused as closed, so that no cut is made that nothing
    // names. False when it was kept.
    bool removeUnlessWrittenSince(uint64_t writes);

    JournalWrite replace(const std::string& text) override;
    JournalWrite append(const std::string& text) override;
    // Deletes the journal this run holds, or one nobody holds.
    void remove() override;
    const std::wstring& path() const { return path_; }
    // The folder of the journal, with its final backslash.
    std::wstring folder() const;

private:
    // A journal of another run, with its lock.
    struct Taken {
        KernelHandle file, lock;
    };
    // Deletes the journals taken over from other runs.
    void deleteTaken();
    // Holds this run's lock, when it does not yet; false when it cannot.
    bool holdOwnLock();

    std::wstring path_;
    std::mutex lock_;
    KernelHandle open_;
    // The lock of this run's journal, from its first use to the run's end.
    KernelHandle ownLock_;
    // The journals of other runs, held until this run's own stands for them.
    std::vector<Taken> taken_;
    // Every write tried, counted; the journal closed for good by the crash restore.
    uint64_t writes_ = 0;
    bool closed_ = false;
};

// The sessions there are now; nothing when the system cannot tell, as when
// it does not list this process's own.
std::optional<std::vector<uint32_t>> existingSessions();

// What a Vorlen that ended without restoring left behind: every window it
// names that is still the window recorded gets its former region back. What
// became of them: the windows that could not be given it (their programs did
// not answer, or they refused), still to be tried, and those whose calls still
// run; nothing when there was no journal to take.
std::optional<JournalOutcome> restoreLeftBehind(WindowSystem& desktop, JournalFile& file);

// In a crash: the same restore from the journal this run holds, which was
// written before each cut, rather than from the records in memory that the
// crash may have broken. The journal goes only when no window it names is
// left cut and no call of this restore runs; otherwise the next start tries
// the rest.
//
// wiperBusy tells whether the wiper may still cut: one of its jobs still
// runs, or a region call of the run. The journal goes only when it was idle
// before the read and after the restore, and the journal was not written in
// between; then the journal is closed for good (removeUnlessWrittenSince).
void restoreAfterCrash(WindowSystem& desktop, JournalFile& file, const std::function<bool()>& wiperBusy);

}  // namespace vorlen::win
