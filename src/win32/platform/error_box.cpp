#include "win32/platform/error_box.h"

#include <windows.h>

#include <string>

#include "win32/platform/app_identity.h"
#include "win32/platform/text.h"

namespace vorlen::win {

void reportUnhandledError(const char* utf8Message) {
    std::wstring text = widen(utf8Message);
    if (!text.empty() && text.back() != L'.') text += L'.';
    MessageBoxW(nullptr, text.c_str(), kAppTitle, MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

}  // namespace vorlen::win
