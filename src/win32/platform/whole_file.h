#pragma once
#include <windows.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "win32/platform/handles.h"

namespace vorlen::win {

// Puts a file with the text in path's place: the text is written to a new
// file in the same folder and onto the disk, so that it outlives a power loss
// too, and then takes the old file's name in one step, so that path holds
// either its former text or the whole new one, never a part. False when the
// file could not be written or could not take the old one's place (the old
// one is then left as it was).
bool replaceFile(const std::wstring& path, std::string_view text);

// A file that no other open of it may share: while the handle lives nobody
// else reads, writes, renames or deletes it. Open for reading, writing and
// renaming. createUnshared makes a new file in place of any there; openUnshared
// opens one that exists. Null when refused: GetLastError says
// ERROR_SHARING_VIOLATION when another handle holds the file.
KernelHandle createUnshared(const std::wstring& path);
KernelHandle openUnshared(const std::wstring& path);
// Gives the file held by file the name path, in one step, in place of a file
// of that name that nobody holds open. False when refused.
bool renameHeld(HANDLE file, const std::wstring& path);
// Deletes the file held by file and lets it go.
void deleteHeld(KernelHandle& file);

// Writes all of text at the file's position; false when the system refused part of it.
bool writeAll(HANDLE file, std::string_view text);

// The file's bytes from its position to its end, at most limit of them.
std::string readAll(HANDLE file, size_t limit);

}  // namespace vorlen::win
