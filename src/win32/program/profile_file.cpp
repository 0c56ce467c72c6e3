#include "win32/program/profile_file.h"

#include <windows.h>

#include "win32/platform/known_folders.h"
#include "win32/platform/program_names.h"

#include <cstdint>
#include <stdexcept>

#include "core/profile_encoding.h"
#include "core/profile_text.h"
#include "core/settings_location.h"
#include "core/utf_text.h"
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

std::vector<std::string> ProfileFile::readSection(const char* section) {
    // A hand-edited section may hold thousands of lines; what lies beyond this
    // much is left unread, and no more than the first few hundred names are
    // kept anyway.
    constexpr DWORD kChars = 1 << 17;
    std::vector<wchar_t> buffer(kChars + 2, L'\0');  // ends in NULs whatever the system leaves
    const DWORD n = GetPrivateProfileSectionW(widen(section).c_str(), buffer.data(), kChars, path_.c_str());
    std::vector<std::string> values;
    for (size_t i = 0; i < n && buffer[i] != L'\0';) {
        const std::wstring_view line(&buffer[i]);
        if (auto v = keyLineValue(narrow(line))) values.push_back(std::move(*v));
        i += line.size() + 1;
    }
    return values;
}

SettingsFiles::SettingsFiles(std::wstring programFolder, std::wstring userFolder)
    : programFolder_(std::move(programFolder)), userFolder_(std::move(userFolder)) {}

SettingsFiles SettingsFiles::current() {
    return SettingsFiles(programFolder(), userFolderFor(FOLDERID_RoamingAppData));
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

WiperSettings loadSettingsFrom(const std::wstring& path) {
    ProfileFile file(path);
    return loadSettings(file, sameProgramName);
}

namespace {

// The file at path changed by change as a whole, or, when it is not there yet,
// the one at from.
template <class Change>
void changeProfile(const std::wstring& from, const std::wstring& path, DisplayLanguage language, Change change) {
    const auto refused = [&] {
        return std::runtime_error(ResourceTexts(language).textWith(TEXT_SETTINGS_NOT_WRITTEN, narrow(path)));
    };
    // Opened for writing too, as the system's profile functions would: a
    // write-protected file, or one another program holds, is not replaced.
    KernelHandle old(fileHandleOrNull(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)));
    if (!old && GetLastError() != ERROR_FILE_NOT_FOUND) throw refused();
    if (!old && from != path)
        old.reset(fileHandleOrNull(CreateFileW(from.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)));
    DecodedProfile file = decodeProfile(old ? readAll(old.get(), SIZE_MAX) : std::string());
    old.reset();
    ProfileText text(file.text);
    change(text);
    file.text = text.text();
    if (!replaceFile(path, encodeProfile(file))) throw refused();
}

}  // namespace

void saveSettingsTo(const std::wstring& path, const WiperSettings& settings, DisplayLanguage language) {
    changeProfile(path, path, language, [&](ProfileText& text) { saveSettings(text, settings); });
}

void saveExcludedProgramsTo(const std::wstring& from, const std::wstring& path,
                            const std::vector<std::u16string>& programs, DisplayLanguage language) {
    changeProfile(from, path, language, [&](ProfileText& text) {
        std::vector<std::string> names;
        for (const std::u16string& n : programs) names.push_back(utf8FromUtf16(n));
        if (!text.writeSection(kExcludedProgramsSection, kExcludedProgramKey, names))
            throw std::runtime_error(kExcludedProgramKey);
    });
}

}  // namespace vorlen::win
