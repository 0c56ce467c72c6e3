#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "core/settings_file.h"

namespace vorlen::win {

// The settings file read through the system's profile functions, one key at a time.
class ProfileFile : public ProfileSource {
public:
    explicit ProfileFile(std::wstring path) : path_(std::move(path)) {}
    std::string read(const char* section, const char* key) override;
    std::vector<std::string> readSection(const char* section) override;

private:
    std::wstring path_;
};

// Where the settings file is read and written: beside the program when its
// folder can be written, otherwise in the user's own folder.
class SettingsFiles {
public:
    // The program's folder and the user's folder for Vorlen, each with a
    // trailing separator.
    SettingsFiles(std::wstring programFolder, std::wstring userFolder);
    // The folders of this run: the program's, and %APPDATA%\Vorlen.
    static SettingsFiles current();

    std::wstring loadPath() const;
    // Makes the user's folder when the file goes there.
    std::wstring savePath() const;

private:
    bool programFolderWritable() const;
    std::wstring programFolder_, userFolder_;
};

// Loads the settings from the file at path (defaults for anything missing).
WiperSettings loadSettingsFrom(const std::wstring& path);

// Saves them: the whole file, with every line and section that Vorlen does not
// write kept as it was, is written anew and takes the old one's place in one
// step, so that a crash or a power loss leaves the old file or the new one,
// never a part. A file that cannot be written throws with the message naming
// it, in language.
void saveSettingsTo(const std::wstring& path, const WiperSettings& settings, DisplayLanguage language);

// Saves the excluded programs alone, the same way, into the file at path; a
// file not there yet starts as a copy of the one at from (the file read until
// now), so that the other settings come along.
void saveExcludedProgramsTo(const std::wstring& from, const std::wstring& path,
                            const std::vector<std::u16string>& programs, DisplayLanguage language);

}  // namespace vorlen::win
