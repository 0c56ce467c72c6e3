#include "win32/program/about.h"

#include <shellapi.h>

#include <string>

#include "win32/platform/app_identity.h"
#include "win32/platform/resource_texts.h"
#include "res/program_resource_ids.h"

namespace vorlen::win {

void showAbout(HWND owner, DisplayLanguage language) {
    // Before "#": the box's title; after it: the first line, after the system's name.
    const std::wstring app = std::wstring(kAboutLine) + L"#" + L"Windows & " + kAppName;
    // The credits stand under the system's own version lines.
    ShellAboutW(owner, app.c_str(), ResourceTexts(language).wide(TEXT_ABOUT_CREDITS).c_str(),
                LoadIconW(GetModuleHandleW(nullptr), IDI_MAINICON));
}

}  // namespace vorlen::win
