#pragma once
#include <windows.h>

#include "win32/platform/handles.h"

namespace vorlen::win {

// A function of a system library that every program with windows has loaded
// (user32, kernel32), looked up when it is needed instead of imported. Vorlen
// runs on Windows 7 SP1, and a program that imports a function of a later
// Windows does not start there at all. Fn is the function's own type, such as
// decltype(GetDpiForWindow): naming it there imports nothing. Null where the
// system lacks the function.
template <typename Fn>
Fn* systemFunction(const wchar_t* library, const char* name) {
    const HMODULE module = GetModuleHandleW(library);
    if (!module) return nullptr;
    return reinterpret_cast<Fn*>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// A library of the system folder, never one of the same name elsewhere.
// Windows 7 without its update KB2533623 refuses the search flag: there the
// library is named by its full path in the system folder.
inline HMODULE loadSystemLibrary(const wchar_t* libraryName) {
    if (HMODULE m = LoadLibraryExW(libraryName, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) return m;
    if (GetLastError() != ERROR_INVALID_PARAMETER) return nullptr;
    wchar_t path[MAX_PATH];
    const UINT folder = GetSystemDirectoryW(path, MAX_PATH);
    if (folder == 0 || folder + 1 + lstrlenW(libraryName) >= MAX_PATH) return nullptr;
    path[folder] = L'\\';
    lstrcpyW(path + folder + 1, libraryName);
    return LoadLibraryW(path);
}

// A function of a system library that a program does not load by itself
// (dwmapi, shcore, comdlg32): the library is loaded from the system folder
// only, and kept loaded by `library` for as long as the function is used.
// Null where the system lacks the library or the function.
template <typename Fn>
Fn* loadedSystemFunction(LibraryHandle& library, const wchar_t* libraryName, const char* name) {
    library.reset(loadSystemLibrary(libraryName));
    if (!library) return nullptr;
    return reinterpret_cast<Fn*>(reinterpret_cast<void*>(GetProcAddress(library.get(), name)));
}

// A function that a library exports by number only, from a library already
// loaded as above. Null where the library lacks that number.
template <typename Fn>
Fn* systemFunctionByNumber(HMODULE library, WORD number) {
    if (!library) return nullptr;
    return reinterpret_cast<Fn*>(reinterpret_cast<void*>(GetProcAddress(library, MAKEINTRESOURCEA(number))));
}

}  // namespace vorlen::win
