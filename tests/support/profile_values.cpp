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

}  // namespace vorlen
