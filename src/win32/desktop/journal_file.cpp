#include "win32/desktop/journal_file.h"

#include <windows.h>

#include "win32/platform/known_folders.h"

#include <shlobj.h>
#include <wtsapi32.h>

#include <algorithm>
#include <cwctype>
#include <unordered_set>

#include "core/journal_sessions.h"
#include "win32/platform/folders.h"
#include "win32/platform/text.h"
#include "win32/platform/whole_file.h"

namespace vorlen::win {

namespace {

constexpr std::wstring_view kNameStart = L"Vorlen.", kNameEnd = L".restore";

bool sameLetters(std::wstring_view a, std::wstring_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](wchar_t x, wchar_t y) { return std::towlower(x) == std::towlower(y); });
}

// A refused write with the system's reason; one that it gave none stands for a failed write.
JournalWrite refused() {
    const DWORD error = GetLastError();
    return {error ? error : static_cast<uint32_t>(ERROR_WRITE_FAULT)};
}

// The names of the journals in folder, sorted.
std::vector<std::wstring> journalsIn(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW((folder + L"Vorlen*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && isJournalFileName(found.cFileName))
            names.emplace_back(found.cFileName);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
}

// The lock beside a journal, held shared with no one and deleted once let go,
// by the system also when the process is killed. Null when another holds it.
KernelHandle holdLock(const std::wstring& journal) {
    return KernelHandle(
        fileHandleOrNull(CreateFileW((journal + L".lock").c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr,
                                     OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr)));
}

uint32_t sessionOfThisProcess() {
    DWORD session = 0;
    ProcessIdToSessionId(GetCurrentProcessId(), &session);
    return session;
}

std::u16string_view asUtf16(std::wstring_view s) { return {reinterpret_cast<const char16_t*>(s.data()), s.size()}; }

}  // namespace

std::optional<std::vector<uint32_t>> existingSessions() {
    WTS_SESSION_INFOW* sessions = nullptr;
    DWORD count = 0;
    if (!WTSEnumerateSessionsW(WTS_CURRENT_SERVER_HANDLE, 0, 1, &sessions, &count)) return std::nullopt;
    std::vector<uint32_t> ids;
    for (DWORD i = 0; i < count; ++i) ids.push_back(sessions[i].SessionId);
    WTSFreeMemory(sessions);
    // A list without this process's own session is no list to trust.
    if (std::find(ids.begin(), ids.end(), sessionOfThisProcess()) == ids.end()) return std::nullopt;
    return ids;
}

std::wstring journalFileName(uint32_t session) {
    // to_string: to_wstring formats through swprintf, which brings a printf of 20 KB.
    return std::wstring(kNameStart) + widen(std::to_string(session)) + std::wstring(kNameEnd);
}

bool isJournalFileName(std::wstring_view name) {
    // "Vorlen.restore" shares its dot between the two.
    return name.size() >= kNameStart.size() + kNameEnd.size() - 1 &&
           sameLetters(name.substr(0, kNameStart.size()), kNameStart) &&
           sameLetters(name.substr(name.size() - kNameEnd.size()), kNameEnd);
}

std::wstring JournalFile::pathIn(const std::wstring& localFolder, uint32_t session) {
    if (localFolder.empty()) return {};
    CreateDirectoryW(localFolder.c_str(), nullptr);
    return localFolder + journalFileName(session);
}

std::wstring JournalFile::current() { return pathIn(userFolderFor(FOLDERID_LocalAppData), sessionOfThisProcess()); }

std::wstring JournalFile::folder() const { return path_.substr(0, path_.rfind(L'\\') + 1); }

bool JournalFile::holdOwnLock() {
    if (!ownLock_ && !path_.empty()) ownLock_ = holdLock(path_);
    return static_cast<bool>(ownLock_);
}

std::optional<std::vector<JournalEntry>> JournalFile::takeLeftBehind(
    const std::optional<std::vector<uint32_t>>& existingSessions) {
    const std::lock_guard hold(lock_);
    if (path_.empty() || open_) return std::nullopt;
    const std::wstring here = folder(), own = path_.substr(here.size());
    const JournalNameOwner ownOwner = journalNameOwner(asUtf16(own));
    const uint32_t ownSession = ownOwner.kind == JournalNameOwner::Kind::Session ? ownOwner.session
                                                                                 : sessionOfThisProcess();
    const std::optional<std::span<const uint32_t>> existing = existingSessions
                                                                  ? std::optional<std::span<const uint32_t>>(
                                                                        *existingSessions)
                                                                  : std::nullopt;
    std::vector<std::wstring> names = journalsIn(here);
    // This session's first: its windows are the likeliest still to be cut.
    std::stable_partition(names.begin(), names.end(), [&](const std::wstring& n) { return sameLetters(n, own); });

    holdOwnLock();
    std::optional<std::vector<JournalEntry>> all;
    std::unordered_set<WindowId> named;
    bool ownOfAnotherVersion = false;
    for (const std::wstring& name : names) {
        const bool ours = sameLetters(name, own);
        // A signed-in session's journal is that session's to restore from.
        if (!ours && !takesOverJournal(journalNameOwner(asUtf16(name)), ownSession, existing)) continue;
        // This session's own is read also should a start elsewhere hold its
        // lock this moment: no other Vorlen runs in this session.
        KernelHandle lock = ours ? KernelHandle() : holdLock(here + name);
        if (!ours && !lock) continue;  // a running Vorlen's
        KernelHandle file = openUnshared(here + name);
        if (!file) continue;  // a running Vorlen's, or gone
        auto entries = parseJournal(readAll(file.get(), kMaxJournalBytes));
        if (!entries) {
            ownOfAnotherVersion = ownOfAnotherVersion || ours;
            continue;  // let go as it is
        }
        if (!all) all.emplace();
        for (JournalEntry& e : *entries)
            if (named.insert(e.window).second) all->push_back(std::move(e));
        if (ours) {
            // Lines are added at the end.
            LARGE_INTEGER start{};
            SetFilePointerEx(file.get(), start, nullptr, FILE_END);
            open_ = std::move(file);
        } else {
            taken_.push_back({std::move(file), std::move(lock)});
        }
    }
    // This run's journal must not take that one's place, nor its lock.
    if (ownOfAnotherVersion) {
        path_.insert(path_.size() - kNameEnd.size(), L"." + widen(std::to_string(GetCurrentProcessId())));
        ownLock_.reset();
        holdOwnLock();
    }
    return all;
}

std::optional<JournalFile::HeldText> JournalFile::readForCrash() {
    const std::lock_guard hold(lock_);
    if (!open_) return std::nullopt;
    LARGE_INTEGER start{};
    if (!SetFilePointerEx(open_.get(), start, nullptr, FILE_BEGIN)) return std::nullopt;
    HeldText read{readAll(open_.get(), kMaxJournalBytes), writes_};
    // Lines are added at the end.
    SetFilePointerEx(open_.get(), start, nullptr, FILE_END);
    return read;
}

std::optional<std::string> JournalFile::readHeld() {
    auto read = readForCrash();
    if (!read) return std::nullopt;
    return std::move(read->text);
}

bool JournalFile::removeUnlessWrittenSince(uint64_t writes) {
    const std::lock_guard hold(lock_);
    if (writes_ != writes) return false;
    // The journals taken from other runs are not named in this one unless it
    // was written since: they stay for the next start.
    deleteHeld(open_);
    closed_ = true;
    return true;
}

JournalWrite JournalFile::replace(const std::string& text) {
    const std::lock_guard hold(lock_);
    ++writes_;
    if (closed_) return {0, true};
    if (path_.empty()) return {ERROR_PATH_NOT_FOUND};
    // Held before the journal is first let go: a start that looks in that
    // moment finds the journal's lock held.
    holdOwnLock();
    // The journal matters only while this session's windows stand cut, and
    // they do not outlive a power loss either: nothing is flushed.
    KernelHandle fresh = createUnshared(path_ + L".new");
    if (!fresh) return refused();
    JournalWrite write;
    if (!writeAll(fresh.get(), text)) {
        write = refused();
    } else {
        // A file held open cannot be replaced: the former journal is let go
        // only now that the new one is whole, and held again if the new one
        // cannot take its place.
        open_.reset();
        if (renameHeld(fresh.get(), path_)) {
            open_ = std::move(fresh);
            deleteTaken();
            return {};
        }
        write = refused();
        open_ = openUnshared(path_);
    }
    deleteHeld(fresh);
    return write;
}

JournalWrite JournalFile::append(const std::string& text) {
    const std::lock_guard hold(lock_);
    ++writes_;
    if (closed_) return {0, true};
    if (!open_) return {ERROR_INVALID_HANDLE};
    return writeAll(open_.get(), text) ? JournalWrite{} : refused();
}

void JournalFile::remove() {
    const std::lock_guard hold(lock_);
    ++writes_;
    if (closed_) return;
    if (open_)
        deleteHeld(open_);
    else if (!path_.empty())
        DeleteFileW(path_.c_str());
    deleteTaken();
}

void JournalFile::deleteTaken() {
    // Each journal goes before its lock.
    for (Taken& taken : taken_) deleteHeld(taken.file);
    taken_.clear();
}

std::optional<JournalOutcome> restoreLeftBehind(WindowSystem& desktop, JournalFile& file) {
    const auto entries = file.takeLeftBehind(existingSessions());
    if (!entries) return std::nullopt;
    return restoreFromJournal(desktop, *entries, GetCurrentProcessId());
}

void restoreAfterCrash(WindowSystem& desktop, JournalFile& file, const std::function<bool()>& wiperBusy) {
    // A cut begun before the read may land after it, where the restore does
    // not see it: the journal then stays for the next start.
    const bool idleBefore = !wiperBusy();
    const auto read = file.readForCrash();
    if (!read) return;
    // The run's own journal; one of another version is no business of this run.
    const auto entries = parseJournal(read->text);
    if (!entries) return;
    const JournalOutcome outcome = restoreFromJournal(desktop, *entries, GetCurrentProcessId());
    if (idleBefore && outcome.pending.empty() && outcome.running.empty() && !wiperBusy())
        file.removeUnlessWrittenSince(read->writes);
}

}  // namespace vorlen::win
