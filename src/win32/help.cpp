#include "help.h"

#include <shellapi.h>

#include "app_identity.h"
#include "profile_file.h"

namespace vorlen::win {

namespace {

bool isFile(const std::wstring& path) {
    DWORD a = GetFileAttributesW(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

HelpTarget findHelp(const std::wstring& folder) {
    if (std::wstring hlp = folder + kHelpFileName; isFile(hlp)) return {HelpTarget::HelpFile, hlp};
    if (std::wstring page = folder + kHelpPageName; isFile(page)) return {HelpTarget::HelpPage, page};
    return {};
}

std::wstring missingHelpMessage(const std::wstring& folder) {
    return L"ヘルプ " + folder + kHelpPageName + L" が見つかりません。";
}

void openHelp(HWND owner) {
    const std::wstring folder = programFolder();
    const HelpTarget help = findHelp(folder);
    switch (help.kind) {
    case HelpTarget::HelpFile: WinHelpW(owner, help.path.c_str(), HELP_CONTEXT, 1); break;
    // The page's first topic is context 1, so it opens there.
    case HelpTarget::HelpPage:
        ShellExecuteW(owner, L"open", help.path.c_str(), nullptr, folder.c_str(), SW_SHOWNORMAL);
        break;
    case HelpTarget::None:
        MessageBoxW(owner, missingHelpMessage(folder).c_str(), kAppTitle, MB_OK | MB_ICONWARNING);
        break;
    }
}

}  // namespace vorlen::win
