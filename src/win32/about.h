#pragma once
#include <windows.h>

namespace vorlen::win {

// The system's About box with Vorlen's name, version and credits, owned by owner.
void showAbout(HWND owner);

}  // namespace vorlen::win
