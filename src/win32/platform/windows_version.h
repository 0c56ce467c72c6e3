#pragma once
#include <windows.h>

#include <cstdint>

namespace vorlen::win {

// The version of the running Windows as the system itself knows it: without
// a manifest entry for each new version, GetVersionEx says 6.2 on Windows 8
// and everything after.
struct WindowsVersion {
    uint32_t major = 0, minor = 0, build = 0;
};
WindowsVersion windowsVersion();

}  // namespace vorlen::win
