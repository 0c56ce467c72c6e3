#pragma once
#include <windows.h>

#include <string>
#include <string_view>

#include "core/start_at_sign_in.h"

namespace vorlen::win {

// The user's registry entries for Vorlen's start at sign-in: the Run value
// under the name the installer gives it, the mark the system's startup apps
// list keeps for that value, and the installer's own start-at-sign-in choice.
class StartupRegistry {
public:
    // user: the root the keys stand under; HKEY_CURRENT_USER but in tests.
    explicit StartupRegistry(HKEY user = HKEY_CURRENT_USER) : user_(user) {}

    StartupEntries read() const;
    // Writes what a click decided, the Run value naming programPath; stops at
    // the first refused write and returns the system's error code for it,
    // ERROR_SUCCESS when all went in.
    DWORD write(const StartupWrites& writes, const std::wstring& programPath) const;

private:
    HKEY user_;
};

// The program a Run value names is the file at programPath: after expanding
// its environment variables, the same full path in any case, or else the same
// file by its identity (a hard link, a short name) where both can be opened
// on this machine.
bool namesSameFile(std::u16string_view runProgram, const std::wstring& programPath);

}  // namespace vorlen::win
