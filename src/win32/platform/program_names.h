#pragma once
#include <windows.h>

#include <string>
#include <string_view>

namespace vorlen::win {

// Whether two program file names name the same program, as Windows compares
// file names: without regard to case, in every script.
bool sameProgramName(std::u16string_view a, std::u16string_view b);

// The file name of the program that runs as process pid ("notepad.exe"),
// empty when it cannot be read. Opens the process only for the limited
// query that every process grants, an elevated one's too, and never waits
// on it.
std::u16string programNameOfProcess(DWORD pid);

// The same for the program that made the window.
std::u16string programNameOfWindow(HWND w);

}  // namespace vorlen::win
