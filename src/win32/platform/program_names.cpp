#include "win32/platform/program_names.h"

#include "core/program_names.h"
#include "win32/platform/handles.h"

namespace vorlen::win {

bool sameProgramName(std::u16string_view a, std::u16string_view b) {
    return CompareStringOrdinal(reinterpret_cast<const wchar_t*>(a.data()), static_cast<int>(a.size()),
                                reinterpret_cast<const wchar_t*>(b.data()), static_cast<int>(b.size()),
                                TRUE) == CSTR_EQUAL;
}

std::u16string programNameOfProcess(DWORD pid) {
    KernelHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid));
    if (!process) return {};
    wchar_t path[MAX_PATH * 2];
    DWORD size = static_cast<DWORD>(std::size(path));
    if (!QueryFullProcessImageNameW(process.get(), 0, path, &size)) return {};
    return programFileName(std::u16string_view(reinterpret_cast<const char16_t*>(path), size)).value_or(u"");
}

std::u16string programNameOfWindow(HWND w) {
    DWORD pid = 0;
    if (!GetWindowThreadProcessId(w, &pid) || pid == 0) return {};
    return programNameOfProcess(pid);
}

}  // namespace vorlen::win
