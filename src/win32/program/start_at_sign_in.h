#pragma once
#include <windows.h>

#include <string>

#include "win32/platform/startup_registry.h"

namespace vorlen::win {

// The tray menu's start at sign-in for this very program, read from the
// registry each time it is asked, so that the check mark tells what Windows
// will do whoever changed the entries last.
class StartAtSignIn {
public:
    StartAtSignIn(std::wstring programPath, StartupRegistry registry = StartupRegistry())
        : programPath_(std::move(programPath)), registry_(registry) {}

    // The Run value starts this program and the startup apps list leaves it on.
    bool on() const;
    // Turns it the other way from what the registry says now; the system's
    // error code of a refused write, else ERROR_SUCCESS.
    DWORD toggle() const;

private:
    std::wstring programPath_;
    StartupRegistry registry_;
};

}  // namespace vorlen::win
