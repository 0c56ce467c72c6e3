#pragma once
#include <windows.h>

#include <string>

namespace vorlen::win {

// The running program's file, in full.
std::wstring programPath();

// The folder of the running program, with its trailing separator.
std::wstring programFolder();

// Whether a file can be made in the folder (given with its trailing separator).
bool folderWritable(const std::wstring& folder);

// Vorlen's folder inside one of the user's known folders, ending in a
// backslash; empty when the system cannot name that folder.
std::wstring userFolderFor(const GUID& knownFolder);

}  // namespace vorlen::win
