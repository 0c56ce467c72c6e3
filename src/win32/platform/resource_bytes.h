#pragma once
#include <windows.h>

#include <cstdint>
#include <vector>

namespace vorlen::win {

// A copy of one of the program's resources, by type and id; empty when the
// program holds none.
std::vector<uint8_t> resourceBytes(LPCWSTR type, int id);

}  // namespace vorlen::win
