#include "win32/platform/startup_registry.h"

#include "win32/platform/handles.h"

namespace vorlen::win {

namespace {

constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr wchar_t kMarksKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";
// The installer's key, and its choice of start at sign-in: "1" when it put
// the Run value in (packaging/vorlen.wxs).
constexpr wchar_t kInstallerKey[] = L"Software\\Vorlen\\Installer";
constexpr wchar_t kInstallerChoice[] = L"AutoStart";
// The Run value's name, as the installer writes it.
constexpr wchar_t kValueName[] = L"Vorlen";

void closeKey(HKEY key) { RegCloseKey(key); }
using KeyHandle = UniqueHandle<HKEY, closeKey>;

std::wstring asWide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }
std::u16string asUtf16(std::wstring_view text) { return std::u16string(text.begin(), text.end()); }

// A value's bytes as they stand, of one of the types flags allow.
std::optional<std::vector<BYTE>> valueBytes(HKEY root, const wchar_t* key, const wchar_t* name, DWORD flags) {
    for (int tries = 0; tries < 4; ++tries) {
        DWORD size = 0;
        if (RegGetValueW(root, key, name, flags, nullptr, nullptr, &size) != ERROR_SUCCESS) return std::nullopt;
        std::vector<BYTE> bytes(size);
        const LSTATUS s = RegGetValueW(root, key, name, flags, nullptr, bytes.data(), &size);
        if (s == ERROR_MORE_DATA) continue;  // it grew meanwhile
        if (s != ERROR_SUCCESS) return std::nullopt;
        bytes.resize(size);
        return bytes;
    }
    return std::nullopt;
}

std::optional<std::wstring> stringValue(HKEY root, const wchar_t* key, const wchar_t* name) {
    auto bytes = valueBytes(root, key, name, RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND);
    if (!bytes) return std::nullopt;
    std::wstring text(reinterpret_cast<const wchar_t*>(bytes->data()), bytes->size() / sizeof(wchar_t));
    text.resize(text.find(L'\0') == std::wstring::npos ? text.size() : text.find(L'\0'));
    return text;
}

DWORD setValue(HKEY root, const wchar_t* key, DWORD type, const void* data, size_t size) {
    HKEY opened = nullptr;
    DWORD error = RegCreateKeyExW(root, key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &opened, nullptr);
    if (error != ERROR_SUCCESS) return error;
    KeyHandle held(opened);
    return RegSetValueExW(held.get(), kValueName, 0, type, static_cast<const BYTE*>(data), static_cast<DWORD>(size));
}

DWORD deleteValue(HKEY root, const wchar_t* key) {
    HKEY opened = nullptr;
    DWORD error = RegOpenKeyExW(root, key, 0, KEY_SET_VALUE, &opened);
    if (error == ERROR_FILE_NOT_FOUND) return ERROR_SUCCESS;
    if (error != ERROR_SUCCESS) return error;
    KeyHandle held(opened);
    error = RegDeleteValueW(held.get(), kValueName);
    return error == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : error;
}

DWORD setMark(HKEY root, const std::vector<uint8_t>& mark) {
    return setValue(root, kMarksKey, REG_BINARY, mark.data(), mark.size());
}

uint64_t now() {
    FILETIME t{};
    GetSystemTimeAsFileTime(&t);
    return (uint64_t{t.dwHighDateTime} << 32) | t.dwLowDateTime;
}

std::wstring expanded(const std::wstring& path) {
    const DWORD n = ExpandEnvironmentStringsW(path.c_str(), nullptr, 0);
    if (n == 0) return path;
    std::wstring out(n, L'\0');
    if (ExpandEnvironmentStringsW(path.c_str(), out.data(), n) != n) return path;
    out.resize(n - 1);
    return out;
}

std::wstring fullPath(const std::wstring& path) {
    const DWORD n = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (n == 0) return path;
    std::wstring out(n, L'\0');
    const DWORD written = GetFullPathNameW(path.c_str(), n, out.data(), nullptr);
    if (written == 0 || written >= n) return path;
    out.resize(written);
    return out;
}

// The file's volume and index, or nothing when it cannot be opened.
std::optional<BY_HANDLE_FILE_INFORMATION> identityOf(const std::wstring& path) {
    KernelHandle file(
        fileHandleOrNull(CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                     OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)));
    BY_HANDLE_FILE_INFORMATION info{};
    if (!file || !GetFileInformationByHandle(file.get(), &info)) return std::nullopt;
    return info;
}

}  // namespace

StartupEntries StartupRegistry::read() const {
    StartupEntries entries;
    if (auto run = stringValue(user_, kRunKey, kValueName)) entries.run = asUtf16(*run);
    if (auto mark = valueBytes(user_, kMarksKey, kValueName, RRF_RT_REG_BINARY))
        entries.mark = std::vector<uint8_t>(mark->begin(), mark->end());
    entries.installerOwnsRun = stringValue(user_, kInstallerKey, kInstallerChoice) == std::wstring(L"1");
    return entries;
}

DWORD StartupRegistry::write(const StartupWrites& writes, const std::wstring& programPath) const {
    using Run = StartupWrites::Run;
    using Mark = StartupWrites::Mark;
    DWORD error = ERROR_SUCCESS;
    if (writes.run == Run::WriteThisProgram) {
        const std::wstring text = asWide(runValueFor(asUtf16(programPath)));
        error = setValue(user_, kRunKey, REG_SZ, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    } else if (writes.run == Run::Remove) {
        error = deleteValue(user_, kRunKey);
    }
    if (error != ERROR_SUCCESS) return error;
    switch (writes.mark) {
    case Mark::Enabled: return setMark(user_, enabledMark());
    case Mark::Disabled: return setMark(user_, disabledMark(now()));
    case Mark::Remove: return deleteValue(user_, kMarksKey);
    case Mark::Keep: break;
    }
    return ERROR_SUCCESS;
}

bool namesSameFile(std::u16string_view runProgram, const std::wstring& programPath) {
    if (runProgram.empty()) return false;
    const std::wstring named = fullPath(expanded(asWide(runProgram)));
    const std::wstring self = fullPath(programPath);
    if (CompareStringOrdinal(named.c_str(), static_cast<int>(named.size()), self.c_str(), static_cast<int>(self.size()),
                             TRUE) == CSTR_EQUAL)
        return true;
    // A file on another machine is not opened: the menu opens on the blade's
    // thread, which waits for no network.
    if (named.rfind(L"\\\\", 0) == 0) return false;
    const auto a = identityOf(named);
    const auto b = identityOf(self);
    return a && b && a->dwVolumeSerialNumber == b->dwVolumeSerialNumber && a->nFileIndexHigh == b->nFileIndexHigh &&
           a->nFileIndexLow == b->nFileIndexLow;
}

}  // namespace vorlen::win
