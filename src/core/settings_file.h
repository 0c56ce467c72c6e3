#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/program_names.h"
#include "core/wiper_settings.h"

namespace vorlen {

// Reads a profile (ini) file one key at a time, the way the system's profile
// functions do: names match without regard to case, a missing key reads as "".
class ProfileSource {
public:
    virtual ~ProfileSource() = default;
    virtual std::string read(const char* section, const char* key) = 0;
    // The values of every key of the section, whatever its name, in file order.
    virtual std::vector<std::string> readSection(const char* section) = 0;
};

// A profile that is written too, one key at a time.
class ProfileStore : public ProfileSource {
public:
    // False when the write was refused.
    virtual bool write(const char* section, const char* key, const std::string& value) = 0;
    // The section's keys, all of them, give way to keyStem1, keyStem2, ... with
    // the values; other lines of the section stay. No values add no section.
    virtual bool writeSection(const char* section, const char* keyStem, const std::vector<std::string>& values) = 0;
};

// A refused write; the caller turns it into the message naming the file.
class SettingsWriteError : public std::runtime_error {
public:
    explicit SettingsWriteError(const char* key) : std::runtime_error(key) {}
};

// An optional sign and decimal digits, or "$" and hexadecimal digits; "0x"/"0X"
// in front stands for "$". Anything else, or a number outside 32 bits, is no
// integer text. Hexadecimal takes the full 32 bits (so $FFFFFFFF is -1).
std::optional<int32_t> parseIntegerText(std::string_view text);

// Where the excluded programs are kept: one key for each, numbered from 1.
inline constexpr const char* kExcludedProgramsSection = "ExcludedPrograms";
inline constexpr const char* kExcludedProgramKey = "Program";

// Reads all twenty keys, each falling back to its default, and holds the
// numbers that the settings dialog shows in spin edits to their limits. The
// file keeps its text until the dialog is next accepted. The excluded
// programs are read as programListFrom makes them, names compared by same.
WiperSettings loadSettings(ProfileSource& source, SameProgramName same);

// Writes all twenty keys in file order, then the excluded programs' section;
// throws SettingsWriteError at the first refused write, leaving the later
// keys unwritten.
void saveSettings(ProfileStore& store, const WiperSettings& settings);

}  // namespace vorlen
