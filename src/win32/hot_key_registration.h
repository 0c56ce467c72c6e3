#pragma once
#include <windows.h>

#include <vector>

#include "hot_key_rules.h"

namespace vorlen::win {

// Releases both hot keys of hwnd, then registers those the settings switch
// on. Returns the combinations the system refused, with the reason.
std::vector<RefusedHotKey> registerHotKeys(HWND hwnd, const WiperSettings& s);

void unregisterHotKeys(HWND hwnd);

}  // namespace vorlen::win
