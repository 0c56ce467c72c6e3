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

// Opens the help at its first topic (context 1), owned by owner.
void openHelp(HWND owner);

}  // namespace vorlen::win
