#include "journal_file.h"

#include <windows.h>

#include "known_folders.h"

#include <shlobj.h>

#include "profile_file.h"
#include "whole_file.h"

namespace vorlen::win {

std::wstring JournalFile::pathIn(const std::wstring& localFolder) {
    if (localFolder.empty()) return {};
    CreateDirectoryW(localFolder.c_str(), nullptr);
    return localFolder + kJournalFileName;
}

std::wstring JournalFile::current() { return pathIn(userFolderFor(FOLDERID_LocalAppData)); }

std::optional<std::string> JournalFile::takeLeftBehind() {
    const std::lock_guard hold(lock_);
    if (path_.empty() || open_) return std::nullopt;
    open_ = openUnshared(path_);
    return readHeldLocked();
}

std::optional<std::string> JournalFile::readHeld() {
    const std::lock_guard hold(lock_);
    return readHeldLocked();
}

std::optional<std::string> JournalFile::readHeldLocked() {
    if (!open_) return std::nullopt;
    LARGE_INTEGER start{};
    if (!SetFilePointerEx(open_.get(), start, nullptr, FILE_BEGIN)) return std::nullopt;
    std::string text = readAll(open_.get(), kMaxJournalBytes);
    // Lines are added at the end.
    SetFilePointerEx(open_.get(), start, nullptr, FILE_END);
    return text;
}

bool JournalFile::replace(const std::string& text) {
    const std::lock_guard hold(lock_);
    if (path_.empty()) return false;
    // The journal matters only while this session's windows stand cut, and
    // they do not outlive a power loss either: nothing is flushed.
    KernelHandle fresh = createUnshared(path_ + L".new");
    if (!fresh) return false;
    if (writeAll(fresh.get(), text)) {
        // A file held open cannot be replaced: the former journal is let go
        // only now that the new one is whole, and held again if the new one
        // cannot take its place.
        open_.reset();
        if (renameHeld(fresh.get(), path_)) {
            open_ = std::move(fresh);
            return true;
        }
        open_ = openUnshared(path_);
    }
    deleteHeld(fresh);
    return false;
}

bool JournalFile::append(const std::string& text) {
    const std::lock_guard hold(lock_);
    return open_ && writeAll(open_.get(), text);
}

void JournalFile::remove() {
    const std::lock_guard hold(lock_);
    if (open_)
        deleteHeld(open_);
    else if (!path_.empty())
        DeleteFileW(path_.c_str());
}

namespace {

std::optional<JournalOutcome> restoreNamed(WindowSystem& desktop, const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    // A journal of another version is ignored as a whole.
    const auto entries = parseJournal(*text);
    if (!entries) return JournalOutcome{};
    return restoreFromJournal(desktop, *entries, GetCurrentProcessId());
}

}  // namespace

std::optional<JournalOutcome> restoreLeftBehind(WindowSystem& desktop, JournalFile& file) {
    return restoreNamed(desktop, file.takeLeftBehind());
}

void restoreAfterCrash(WindowSystem& desktop, JournalFile& file, const std::function<bool()>& callsRunning) {
    const auto outcome = restoreNamed(desktop, file.readHeld());
    if (outcome && outcome->pending.empty() && outcome->running.empty() && !callsRunning()) file.remove();
}

}  // namespace vorlen::win
