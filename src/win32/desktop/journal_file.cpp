#include "win32/desktop/journal_file.h"

#include <windows.h>

#include "win32/platform/known_folders.h"

#include <shlobj.h>

#include <algorithm>
#include <cwctype>
#include <unordered_set>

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

}  // namespace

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

std::wstring JournalFile::current() {
    DWORD session = 0;
    ProcessIdToSessionId(GetCurrentProcessId(), &session);
    return pathIn(userFolderFor(FOLDERID_LocalAppData), session);
}

std::wstring JournalFile::folder() const { return path_.substr(0, path_.rfind(L'\\') + 1); }

std::optional<std::vector<JournalEntry>> JournalFile::takeLeftBehind() {
    const std::lock_guard hold(lock_);
    if (path_.empty() || open_) return std::nullopt;
    const std::wstring here = folder(), own = path_.substr(here.size());
    std::vector<std::wstring> names = journalsIn(here);
    // This session's first: its windows are the likeliest still to be cut.
    std::stable_partition(names.begin(), names.end(), [&](const std::wstring& n) { return sameLetters(n, own); });

    std::optional<std::vector<JournalEntry>> all;
    std::unordered_set<WindowId> named;
    bool ownOfAnotherVersion = false;
    for (const std::wstring& name : names) {
        KernelHandle file = openUnshared(here + name);
        if (!file) continue;  // a running Vorlen's, or gone
        auto entries = parseJournal(readAll(file.get(), kMaxJournalBytes));
        const bool ours = sameLetters(name, own);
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
            taken_.push_back(std::move(file));
        }
    }
    // This run's journal must not take that one's place.
    if (ownOfAnotherVersion)
        path_.insert(path_.size() - kNameEnd.size(), L"." + widen(std::to_string(GetCurrentProcessId())));
    return all;
}

std::optional<std::string> JournalFile::readHeld() {
    const std::lock_guard hold(lock_);
    if (!open_) return std::nullopt;
    LARGE_INTEGER start{};
    if (!SetFilePointerEx(open_.get(), start, nullptr, FILE_BEGIN)) return std::nullopt;
    std::string text = readAll(open_.get(), kMaxJournalBytes);
    // Lines are added at the end.
    SetFilePointerEx(open_.get(), start, nullptr, FILE_END);
    return text;
}

JournalWrite JournalFile::replace(const std::string& text) {
    const std::lock_guard hold(lock_);
    if (path_.empty()) return {ERROR_PATH_NOT_FOUND};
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
    if (!open_) return {ERROR_INVALID_HANDLE};
    return writeAll(open_.get(), text) ? JournalWrite{} : refused();
}

void JournalFile::remove() {
    const std::lock_guard hold(lock_);
    if (open_)
        deleteHeld(open_);
    else if (!path_.empty())
        DeleteFileW(path_.c_str());
    deleteTaken();
}

void JournalFile::deleteTaken() {
    for (KernelHandle& file : taken_) deleteHeld(file);
    taken_.clear();
}

std::optional<JournalOutcome> restoreLeftBehind(WindowSystem& desktop, JournalFile& file) {
    const auto entries = file.takeLeftBehind();
    if (!entries) return std::nullopt;
    return restoreFromJournal(desktop, *entries, GetCurrentProcessId());
}

void restoreAfterCrash(WindowSystem& desktop, JournalFile& file, const std::function<bool()>& callsRunning) {
    const auto text = file.readHeld();
    if (!text) return;
    // The run's own journal; one of another version is no business of this run.
    const auto entries = parseJournal(*text);
    if (!entries) return;
    const JournalOutcome outcome = restoreFromJournal(desktop, *entries, GetCurrentProcessId());
    if (outcome.pending.empty() && outcome.running.empty() && !callsRunning()) file.remove();
}

}  // namespace vorlen::win
