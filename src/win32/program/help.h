#pragma once
#include <windows.h>

#include <string>

#include "core/texts.h"

namespace vorlen::win {

// What the help command opens, from the program's folder: the help in the
// display language when it is there, else the help in the other one. The
// Japanese help is VORLEN.HLP (for systems that still have its viewer), else
// vorlen.html; the English help is vorlen.en.html.
struct HelpTarget {
    enum class Kind { None, HelpFile, HelpPage } kind = Kind::None;
    std::wstring path;
};
HelpTarget findHelp(const std::wstring& folder, DisplayLanguage language);

// The help page of a language.
const wchar_t* helpPageName(DisplayLanguage language);

// What the help command says when no help is there: it names the help page of
// the display language that it looked for in folder, so that the user knows
// which file to put back.
std::wstring missingHelpMessage(const std::wstring& folder, DisplayLanguage language);

// Opens the help at its first topic (context 1), owned by owner; when there is
// no help, says so in a warning owned by owner.
void openHelp(HWND owner, DisplayLanguage language);

}  // namespace vorlen::win
