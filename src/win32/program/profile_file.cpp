#include "win32/program/profile_file.h"

#include <windows.h>

#include "win32/platform/known_folders.h"

#include <shlobj.h>

#include <cstdint>
#include <stdexcept>

#include "win32/program/app_identity.h"
#include "win32/platform/handles.h"
#include "core/profile_encoding.h"
#include "core/profile_text.h"
#include "win32/platform/resource_texts.h"
#include "core/settings_location.h"
#include "win32/platform/text.h"
#include "win32/platform/whole_file.h"

namespace vorlen::win {

std::string ProfileFile::read(const char* section, const char* key) {
    wchar_t buffer[1024];
    GetPrivateProfileStringW(widen(section).c_str(), widen(key).c_str(), L"", buffer, 1024, path_.c_str());
    return narrow(buffer);
}

std::wstring programFolder() {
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
    size_t cut = path.find_last_of(L"\\/");
    path.resize(cut == std::wstring::npos ? 0 : cut + 1);
    return path;
}

std::wstring settingsPath() { return programFolder() + kSettingsFileName; }

SettingsFiles::SettingsFiles(std::wstring programFolder, std::wstring userFolder)
    : programFolder_(std::move(programFolder)), userFolder_(std::move(userFolder)) {}

std::wstring userFolderFor(const GUID& knownFolder) {
    std::wstring folder;
    PWSTR path = nullptr;
    if (SUCCEEDED(SHGetKnownFolderPath(knownFolder, 0, nullptr, &path))) folder = std::wstring(path) + L"\\Vorlen\\";
    CoTaskMemFree(path);  // also when the call failed, which may leave memory behind
    return folder;
}

SettingsFiles SettingsFiles::current() { return SettingsFiles(programFolder(), userFolderFor(FOLDERID_RoamingAppData)); }

bool folderWritable(const std::wstring& folder) {
    // Only a real attempt tells: access rights, a read-only medium and the
    // folder's own attributes all play a part.
    // to_string: to_wstring formats through swprintf, which brings a printf of 20 KB.
    std::wstring probe = folder + L"Vorlen-" + widen(std::to_string(GetCurrentProcessId())) + L".tmp";
    HANDLE h = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    CloseHandle(h);
    return true;
}

bool SettingsFiles::programFolderWritable() const { return folderWritable(programFolder_); }

std::wstring SettingsFiles::loadPath() const {
    const std::wstring user = userFolder_ + kSettingsFileName;
    bool userFileExists = !userFolder_.empty() && GetFileAttributesW(user.c_str()) != INVALID_FILE_ATTRIBUTES;
    if (userFolder_.empty() || placeToRead(programFolderWritable(), userFileExists) == SettingsPlace::BesideProgram)
        return programFolder_ + kSettingsFileName;
    return user;
}

std::wstring SettingsFiles::savePath() const {
    if (userFolder_.empty() || placeToWrite(programFolderWritable()) == SettingsPlace::BesideProgram)
        return programFolder_ + kSettingsFileName;
    CreateDirectoryW(userFolder_.c_str(), nullptr);
    return userFolder_ + kSettingsFileName;
}

WiperSettings loadProgramSettings() { return loadSettingsFrom(SettingsFiles::current().loadPath()); }

void saveProgramSettings(const WiperSettings& settings, DisplayLanguage language) {
    saveSettingsTo(SettingsFiles::current().savePath(), settings, language);
}

WiperSettings loadSettingsFrom(const std::wstring& path) {
    ProfileFile file(path);
    return loadSettings(file);
}

void saveSettingsTo(const std::wstring& path, const WiperSettings& settings, DisplayLanguage language) {
    const auto refused = [&] {
        return std::runtime_error(ResourceTexts(language).textWith(TEXT_SETTINGS_NOT_WRITTEN, narrow(path)));
    };
    // Opened for writing too, as the system's profile functions would: a
    // write-protected file, or one another program holds, is not replaced.
    KernelHandle old(fileHandleOrNull(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)));
    if (!old && GetLastError() != ERROR_FILE_NOT_FOUND) throw refused();
    DecodedProfile file = decodeProfile(old ? readAll(old.get(), SIZE_MAX) : std::string());
    old.reset();
    ProfileText text(file.text);
    saveSettings(text, settings);
    file.text = text.text();
    if (!replaceFile(path, encodeProfile(file), Durability::Disk)) throw refused();
}

}  // namespace vorlen::win
