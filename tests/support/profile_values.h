#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/settings_file.h"

namespace vorlen {

// A profile store that is only its values: a key holds exactly the text last
// written to it, blanks, quotes and line breaks included, so that a reader
// meets every text as it was given. Unlike a profile file it matches section
// and key names as written, which is all a reader that asks with the names it
// writes needs. No write is refused.
class ProfileValues : public ProfileStore {
public:
    std::string read(const char* section, const char* key) override;
    bool write(const char* section, const char* key, const std::string& value) override;
    // A section written whole holds its values, in order, apart from the keys.
    std::vector<std::string> readSection(const char* section) override;
    bool writeSection(const char* section, const char* keyStem, const std::vector<std::string>& values) override;

private:
    std::map<std::pair<std::string, std::string>, std::string> values_;
    std::map<std::string, std::vector<std::string>> sections_;
};

}  // namespace vorlen
