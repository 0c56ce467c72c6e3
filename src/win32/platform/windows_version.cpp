#include "win32/platform/windows_version.h"

#include "win32/platform/system_function.h"

namespace vorlen::win {

namespace {
using RtlGetVersionFn = LONG WINAPI(OSVERSIONINFOW*);
}

WindowsVersion windowsVersion() {
    const auto rtlGetVersion = systemFunction<RtlGetVersionFn>(L"ntdll.dll", "RtlGetVersion");
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof info;
    if (!rtlGetVersion || rtlGetVersion(&info) != 0) return {};
    return {info.dwMajorVersion, info.dwMinorVersion, info.dwBuildNumber};
}

}  // namespace vorlen::win
