#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings_file.h"

namespace vorlen {

// The text of a profile (ini) file, read and changed in memory the way the
// system's profile functions read and change the file: section and key names
// match without regard to case, a value loses its surrounding blanks and one
// pair of enclosing quotes, a write replaces the key's value or adds the key
// at the end of its section (adding the section at the end of the text as
// needed), and every other line stays as it was. The settings file is changed
// here as a whole and then written in one piece, so that it is never left half
// written.
// The value of a line "key=value" of a section as the system's profile
// functions list them: blanks around it and one pair of quotes gone; nothing
// for a line with no key before a "=", or a comment.
std::optional<std::string> keyLineValue(std::string_view line);

class ProfileText : public ProfileStore {
public:
    ProfileText() = default;
    // Lines end in LF or CR LF.
    explicit ProfileText(std::string_view text);

    std::string read(const char* section, const char* key) override;
    bool write(const char* section, const char* key, const std::string& value) override;
    std::vector<std::string> readSection(const char* section) override;
    bool writeSection(const char* section, const char* keyStem, const std::vector<std::string>& values) override;

    // The whole text, every line ending in CR LF.
    std::string text() const;

private:
    struct Line {
        std::string raw;
        std::string section;  // set on section header lines
        std::string key;      // set on key lines
        size_t valueStart = 0;
    };
    static Line classify(std::string raw);
    std::string valueOf(const Line& line) const;
    // Index of the section header, or npos.
    size_t findSection(std::string_view section) const;
    // One past the last line of the section whose header is at index header.
    size_t sectionEnd(size_t header) const;

    std::vector<Line> lines_;
};

}  // namespace vorlen
