#include "journal_file.h"

#include <windows.h>

#include "known_folders.h"

#include <shlobj.h>

#include "whole_file.h"
#include "profile_file.h"

namespace vorlen::win {

std::wstring JournalFile::pathFor(const std::wstring& programFolder, const std::wstring& localFolder) {
    if (folderWritable(programFolder) || localFolder.empty()) return programFolder + kJournalFileName;
    CreateDirectoryW(localFolder.c_str(), nullptr);
    return localFolder + kJournalFileName;
}

std::wstring JournalFile::current() { return pathFor(programFolder(), userFolderFor(FOLDERID_LocalAppData)); }

bool JournalFile::replace(const std::string& text) {
    // The journal matters only while this session's windows stand cut, and
    // they do not outlive a power loss either.
    open_.reset();
    open_ = replaceFile(path_, text, Durability::Process);
    return static_cast<bool>(open_);
}

bool JournalFile::append(const std::string& text) {
    return open_ && writeAll(open_.get(), text);
}

void JournalFile::remove() {
    open_.reset();
    DeleteFileW(path_.c_str());
}

std::optional<std::string> JournalFile::read() const {
    KernelHandle h(fileHandleOrNull(CreateFileW(path_.c_str(), GENERIC_READ,
                                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)));
    if (!h) return std::nullopt;
    return readAll(h.get(), kMaxJournalBytes);
}

size_t restoreLeftBehind(WindowSystem& desktop, JournalFile& file) {
    const auto text = file.read();
    if (!text) return 0;
    size_t restored = 0;
    if (auto entries = parseJournal(*text)) restored = restoreFromJournal(desktop, *entries, GetCurrentProcessId());
    file.remove();
    return restored;
}

}  // namespace vorlen::win
