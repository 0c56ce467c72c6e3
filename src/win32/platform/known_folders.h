#pragma once
// The known folders' ids (FOLDERID_RoamingAppData, FOLDERID_LocalAppData)
// defined in the files that use them. Taken from the uuid library instead,
// they bring its one object of every id the system headers name, 38 KB of
// the program. Include this before <shlobj.h>, which declares them otherwise.
#include <windows.h>

#include <initguid.h>

#include <knownfolders.h>
