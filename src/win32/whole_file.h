#pragma once
#include <windows.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "handles.h"

namespace vorlen::win {

// How far a replaced file must have gone before it takes the old one's place.
enum class Durability {
    // In the system's hands: it outlives the process, not a power loss.
    Process,
    // On the disk: it outlives a power loss too.
    Disk,
};

// Puts a file with the text in path's place: the text is written to a new
// file in the same folder, which then takes the old file's name in one step,
// so that path holds either its former text or the whole new one, never a
// part. Returns the new file, open for writing at its end and shared for
// reading and deleting; null when the file could not be written or could not
// take the old one's place (the old one is then left as it was).
KernelHandle replaceFile(const std::wstring& path, std::string_view text, Durability durability);

// Writes all of text at the file's position; false when the system refused part of it.
bool writeAll(HANDLE file, std::string_view text);

// The file's bytes from its position to its end, at most limit of them.
std::string readAll(HANDLE file, size_t limit);

}  // namespace vorlen::win
