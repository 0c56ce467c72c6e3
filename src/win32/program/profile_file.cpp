#include "win32/program/profile_file.h"

#include <windows.h>

#include "win32/platform/known_folders.h"

#include <cstdint>
#include <stdexcept>

#include "core/profile_encoding.h"
#include "core/profile_text.h"
#include "core/settings_location.h"
#include "win32/platform/app_identity.h"
#include "win32/platform/folders.h"
#include "win32/platform/handles.h"
#include "win32/platform/resource_texts.h"
#include "win32/platform/text.h"
#include "win32/platform/whole_file.h"

namespace vorlen::win {

std::string ProfileFile::read(const char* section, const char* key) {
    wchar_t buffer[1024];
    GetPrivateProfileStringW(widen(section).c_str(), widen(key).c_str(), L"", buffer, 1024, path_.c_str());
    return narrow(buffer);
}

SettingsFiles::SettingsFiles(std::wstring programFolder, std::wstring userFolder)
    : programFolder_(std::move(programFolder)), userFolder_(std::move(userFolder)) {}

SettingsFiles SettingsFiles::current() { return SettingsFiles(programFolder(), userFolderFor(FOLDERID_RoamingAppData)); }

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
    if (!replaceFile(path, encodeProfile(file))) throw refused();
}

}  // namespace vorlen::win
