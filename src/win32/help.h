#pragma once
#include <windows.h>

#include <string>

namespace vorlen::win {

// What the help command opens: VORLEN.HLP when it stands in the program's
// folder (for systems that still have its viewer), else the help page shipped
// there, else nothing.
struct HelpTarget {
    enum Kind { None, HelpFile, HelpPage } kind = None;
    std::wstring path;
};
HelpTarget findHelp(const std::wstring& folder);

// What the help command says when neither is there: it names the help page it
// looked for in folder, so that the user knows which file to put back.
std::wstring missingHelpMessage(const std::wstring& folder);

// Opens the help at its first topic (context 1), owned by owner; when there is
// no help, says so in a warning owned by owner.
void openHelp(HWND owner);

}  // namespace vorlen::win
