#include "journal_file.h"

#include <windows.h>

#include <shlobj.h>

#include "handles.h"
#include "profile_file.h"

namespace vorlen::win {

namespace {

void closeFile(HANDLE h) {
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
}
using FileHandle = UniqueHandle<HANDLE, closeFile>;

bool writeAll(HANDLE h, const std::string& text) {
    for (size_t done = 0; done < text.size();) {
        DWORD wrote = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(text.size() - done, 1u << 20));
        if (!WriteFile(h, text.data() + done, chunk, &wrote, nullptr) || wrote == 0) return false;
        done += wrote;
    }
    return true;
}

}  // namespace

std::wstring JournalFile::pathFor(const std::wstring& programFolder, const std::wstring& localFolder) {
    if (folderWritable(programFolder) || localFolder.empty()) return programFolder + kJournalFileName;
    CreateDirectoryW(localFolder.c_str(), nullptr);
    return localFolder + kJournalFileName;
}

std::wstring JournalFile::current() {
    std::wstring local;
    PWSTR folder = nullptr;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &folder))) {
        local = std::wstring(folder) + L"\\Vorlen\\";
        CoTaskMemFree(folder);
    }
    return pathFor(programFolder(), local);
}

bool JournalFile::replace(const std::string& text) {
    const std::wstring temp = path_ + L"." + std::to_wstring(GetCurrentProcessId()) + L".tmp";
    {
        FileHandle h(CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                 nullptr));
        if (h.get() == INVALID_HANDLE_VALUE) return false;
        if (!writeAll(h.get(), text)) {
            h.reset();
            DeleteFileW(temp.c_str());
            return false;
        }
    }
    // The journal is of use only while this session's windows live, and they
    // do not outlive the system, so the rename need not wait for the disk.
    if (MoveFileExW(temp.c_str(), path_.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
    DeleteFileW(temp.c_str());
    return false;
}

void JournalFile::remove() { DeleteFileW(path_.c_str()); }

std::optional<std::string> JournalFile::read() const {
    FileHandle h(CreateFileW(path_.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr));
    if (h.get() == INVALID_HANDLE_VALUE) return std::nullopt;
    std::string text;
    char buffer[65536];
    DWORD got = 0;
    while (text.size() < kMaxJournalBytes && ReadFile(h.get(), buffer, sizeof buffer, &got, nullptr) && got > 0)
        text.append(buffer, std::min<size_t>(got, kMaxJournalBytes - text.size()));
    return text;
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
