#include "profile_values.h"

namespace vorlen {

std::string ProfileValues::read(const char* section, const char* key) {
    auto it = values_.find({section, key});
    return it == values_.end() ? std::string() : it->second;
}

bool ProfileValues::write(const char* section, const char* key, const std::string& value) {
    values_[{section, key}] = value;
    return true;
}

std::vector<std::string> ProfileValues::readSection(const char* section) {
    auto it = sections_.find(section);
    return it == sections_.end() ? std::vector<std::string>() : it->second;
}

bool ProfileValues::writeSection(const char* section, const char* keyStem, const std::vector<std::string>& values) {
    sections_[section] = values;
    return true;
}

}  // namespace vorlen
