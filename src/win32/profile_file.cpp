#include "profile_file.h"

#include <windows.h>

#include <stdexcept>

#include "app_identity.h"
#include "text.h"

namespace vorlen::win {

std::string ProfileFile::read(const char* section, const char* key) {
    wchar_t buffer[1024];
    GetPrivateProfileStringW(widen(section).c_str(), widen(key).c_str(), L"", buffer, 1024, path_.c_str());
    return narrow(buffer);
}

bool ProfileFile::write(const char* section, const char* key, const std::string& value) {
    return WritePrivateProfileStringW(widen(section).c_str(), widen(key).c_str(), widen(value).c_str(),
                                      path_.c_str()) != 0;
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

WiperSettings loadSettingsFrom(const std::wstring& path) {
    ProfileFile file(path);
    return loadSettings(file);
}

void saveSettingsTo(const std::wstring& path, const WiperSettings& settings) {
    ProfileFile file(path);
    try {
        saveSettings(file, settings);
    } catch (const SettingsWriteError&) {
        throw std::runtime_error(narrow(path) + " に書き込めません");
    }
}

}  // namespace vorlen::win
