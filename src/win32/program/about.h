#pragma once
#include <windows.h>

#include "core/texts.h"

namespace vorlen::win {

// The system's About box with Vorlen's name, version and credits in language,
// owned by owner.
void showAbout(HWND owner, DisplayLanguage language);

}  // namespace vorlen::win
