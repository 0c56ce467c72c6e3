#include "win32/platform/folders.h"

#include <shlobj.h>

#include "win32/platform/handles.h"
#include "win32/platform/text.h"

namespace vorlen::win {

std::wstring programPath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return {};
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    return path;
}

std::wstring programFolder() {
    std::wstring path = programPath();
    size_t cut = path.find_last_of(L"\\/");
    path.resize(cut == std::wstring::npos ? 0 : cut + 1);
    return path;
}

bool folderWritable(const std::wstring& folder) {
    // Only a real attempt tells: access rights, a read-only medium and the
    // folder's own attributes all play a part.
    // to_string: to_wstring formats through swprintf, which brings a printf of 20 KB.
    std::wstring probe = folder + L"Vorlen-" + widen(std::to_string(GetCurrentProcessId())) + L".tmp";
    const KernelHandle made(
        fileHandleOrNull(CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                     FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr)));
    return static_cast<bool>(made);
}

std::wstring userFolderFor(const GUID& knownFolder) {
    std::wstring folder;
    PWSTR path = nullptr;
    if (SUCCEEDED(SHGetKnownFolderPath(knownFolder, 0, nullptr, &path))) folder = std::wstring(path) + L"\\Vorlen\\";
    CoTaskMemFree(path);  // also when the call failed, which may leave memory behind
    return folder;
}

}  // namespace vorlen::win
