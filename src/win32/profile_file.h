#pragma once
#include <string>

#include "settings_file.h"

namespace vorlen::win {

// The settings file through the system's profile functions, one key at a time.
class ProfileFile : public ProfileStore {
public:
    explicit ProfileFile(std::wstring path) : path_(std::move(path)) {}
    std::string read(const char* section, const char* key) override;
    bool write(const char* section, const char* key, const std::string& value) override;
    const std::wstring& path() const { return path_; }

private:
    std::wstring path_;
};

// The folder of the running program, with its trailing separator.
std::wstring programFolder();

// Vorlen.ini beside the program, built anew for each load and save.
std::wstring settingsPath();

// Loads the settings from the file at path (defaults for anything missing).
WiperSettings loadSettingsFrom(const std::wstring& path);

// Saves them; a refused write throws with the message naming the file.
void saveSettingsTo(const std::wstring& path, const WiperSettings& settings);

}  // namespace vorlen::win
