#include "win32/program/help.h"

#include <shellapi.h>

#include <span>

#include "win32/platform/app_identity.h"
#include "win32/platform/folders.h"
#include "win32/platform/resource_texts.h"

namespace vorlen::win {

namespace {

bool isFile(const std::wstring& path) {
    DWORD a = GetFileAttributesW(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

struct HelpCandidate {
    HelpTarget::Kind kind;
    const wchar_t* name;
};

constexpr HelpCandidate kJapaneseHelp[] = {{HelpTarget::Kind::HelpFile, kHelpFileName},
                                           {HelpTarget::Kind::HelpPage, kHelpPageName}};
constexpr HelpCandidate kEnglishHelp[] = {{HelpTarget::Kind::HelpPage, kEnglishHelpPageName}};

// The first help there: one of the display language's, else one of the other's.
HelpTarget firstThere(const std::wstring& folder, std::span<const HelpCandidate> own,
                      std::span<const HelpCandidate> other) {
    for (std::span<const HelpCandidate> candidates : {own, other})
        for (const HelpCandidate& c : candidates)
            if (std::wstring path = folder + c.name; isFile(path)) return {c.kind, path};
    return {};
}

}  // namespace

HelpTarget findHelp(const std::wstring& folder, DisplayLanguage language) {
    if (language == DisplayLanguage::English) return firstThere(folder, kEnglishHelp, kJapaneseHelp);
    return firstThere(folder, kJapaneseHelp, kEnglishHelp);
}

const wchar_t* helpPageName(DisplayLanguage language) {
    return language == DisplayLanguage::English ? kEnglishHelpPageName : kHelpPageName;
}

std::wstring missingHelpMessage(const std::wstring& folder, DisplayLanguage language) {
    return ResourceTexts(language).wideWith(TEXT_HELP_MISSING, folder + helpPageName(language));
}

void openHelp(HWND owner, DisplayLanguage language) {
    const std::wstring folder = programFolder();
    const HelpTarget help = findHelp(folder, language);
    switch (help.kind) {
    case HelpTarget::Kind::HelpFile: WinHelpW(owner, help.path.c_str(), HELP_CONTEXT, 1); break;
    // The page's first topic is context 1, so it opens there.
    case HelpTarget::Kind::HelpPage:
        ShellExecuteW(owner, L"open", help.path.c_str(), nullptr, folder.c_str(), SW_SHOWNORMAL);
        break;
    case HelpTarget::Kind::None:
        MessageBoxW(owner, missingHelpMessage(folder, language).c_str(), kAppTitle, MB_OK | MB_ICONWARNING);
        break;
    }
}

}  // namespace vorlen::win
