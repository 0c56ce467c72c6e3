#pragma once
#include <windows.h>

#include "win32/platform/handles.h"

namespace vorlen::win {

// Whether a window is cloaked: visible to the system but shown nowhere (on
// another virtual desktop, a suspended app, a part of the shell). The desktop
// window manager's library is loaded once, from the system folder only; where
// it cannot be had, nothing is cloaked.
class CloakQuery {
public:
    CloakQuery();
    bool isCloaked(HWND w) const;

private:
    using GetWindowAttribute = HRESULT(WINAPI*)(HWND, DWORD, PVOID, DWORD);
    LibraryHandle dwm_;
    GetWindowAttribute getAttribute_ = nullptr;
};

}  // namespace vorlen::win
