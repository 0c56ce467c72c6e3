#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vorlen {

// Whether two program file names name the same program. Windows compares
// them without regard to case, in every script; the core takes the
// comparison from the platform.
using SameProgramName = bool (*)(std::u16string_view a, std::u16string_view b);

// The core's own comparison: ASCII letters without regard to case, every
// other character as it is. For tests and the core's fuzzers.
bool sameIgnoringAsciiCase(std::u16string_view a, std::u16string_view b);

// At most this many programs are kept: a hand-edited list with thousands of
// lines costs no more than this on every cut.
inline constexpr size_t kMaxExcludedPrograms = 256;
// The longest file name a Windows file system holds.
inline constexpr size_t kMaxProgramNameChars = 255;

// The program's file name in what was typed or read: the part after the last
// \, / or :, without surrounding blanks and one pair of enclosing quotes, case
// kept. Nothing when that is empty, longer than kMaxProgramNameChars, or
// holds a control character or one of <>"|?* (no file name does).
std::optional<std::u16string> programFileName(std::u16string_view typed);

// The programs whose windows are never cut, and how their names compare.
struct ExcludedPrograms {
    std::span<const std::u16string> names;
    SameProgramName same = sameIgnoringAsciiCase;

    bool lists(std::u16string_view program) const;
    bool empty() const { return names.empty(); }
};

// Adds the program named in typed to the list; false when the name is no file
// name, the list names it already or is full.
bool addProgram(std::vector<std::u16string>& list, std::u16string_view typed, SameProgramName same);

// The list as read from the file's values, in their order: what is no file
// name is skipped, a program named twice is kept once, and no more than
// kMaxExcludedPrograms are kept.
std::vector<std::u16string> programListFrom(std::span<const std::u16string> values, SameProgramName same);

}  // namespace vorlen
