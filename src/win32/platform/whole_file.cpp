#include "win32/platform/whole_file.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

namespace vorlen::win {

bool writeAll(HANDLE file, std::string_view text) {
    for (size_t done = 0; done < text.size();) {
        DWORD wrote = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(text.size() - done, 1u << 20));
        if (!WriteFile(file, text.data() + done, chunk, &wrote, nullptr) || wrote == 0) return false;
        done += wrote;
    }
    return true;
}

std::string readAll(HANDLE file, size_t limit) {
    std::string text;
    char buffer[65536];
    DWORD got = 0;
    while (text.size() < limit && ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
        text.append(buffer, std::min<size_t>(got, limit - text.size()));
    return text;
}

namespace {

KernelHandle openAlone(const std::wstring& path, DWORD disposition) {
    return KernelHandle(fileHandleOrNull(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr,
                                                     disposition, FILE_ATTRIBUTE_NORMAL, nullptr)));
}

}  // namespace

KernelHandle createUnshared(const std::wstring& path) { return openAlone(path, CREATE_ALWAYS); }

KernelHandle openUnshared(const std::wstring& path) { return openAlone(path, OPEN_EXISTING); }

bool renameHeld(HANDLE file, const std::wstring& path) {
    // Through the handle itself: a rename by name would have to open the file
    // again, which its share mode forbids.
    const size_t nameBytes = path.size() * sizeof(wchar_t);
    std::vector<unsigned char> buffer(offsetof(FILE_RENAME_INFO, FileName) + nameBytes + sizeof(wchar_t));
    auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    info->ReplaceIfExists = TRUE;
    info->RootDirectory = nullptr;
    info->FileNameLength = static_cast<DWORD>(nameBytes);
    std::memcpy(info->FileName, path.c_str(), nameBytes + sizeof(wchar_t));
    return SetFileInformationByHandle(file, FileRenameInfo, info, static_cast<DWORD>(buffer.size())) != FALSE;
}

void deleteHeld(KernelHandle& file) {
    if (!file) return;
    FILE_DISPOSITION_INFO gone{TRUE};
    SetFileInformationByHandle(file.get(), FileDispositionInfo, &gone, sizeof gone);
    file.reset();
}

bool replaceFile(const std::wstring& path, std::string_view text) {
    // Beside the file, so that taking its place is a rename within one volume.
    const std::wstring fresh = path + L".new";
    // Shared for deleting, so that it can be renamed while it is held open.
    KernelHandle file(fileHandleOrNull(CreateFileW(fresh.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                                   nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)));
    if (!file) return false;
    if (writeAll(file.get(), text) && FlushFileBuffers(file.get()) &&
        MoveFileExW(fresh.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    file.reset();
    DeleteFileW(fresh.c_str());
    return false;
}

}  // namespace vorlen::win
