#pragma once
// Whether Vorlen starts at sign-in, and what the tray menu's item writes when
// it is clicked, decided over a small model of the user's registry: the Run
// value, the mark the system's startup apps list keeps for it, and whether
// the installer put the value in.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorlen {

// What the user's registry holds for Vorlen's start at sign-in.
struct StartupEntries {
    // The Run value's text, when it is a string.
    std::optional<std::u16string> run;
    // The startup apps list's mark for the value, its bytes as they stand.
    std::optional<std::vector<uint8_t>> mark;
    // The installer put the Run value in: its start-at-sign-in choice is on,
    // so its repair writes the value again and its removal takes it away.
    bool installerOwnsRun = false;
};

// The program a Run value's text starts: the text inside its first pair of
// quotes (what follows is the program's arguments), else the whole text; the
// spaces around it left out.
std::u16string_view programOfRunValue(std::u16string_view run);

// The Run value's text that starts the program at path.
std::u16string runValueFor(std::u16string_view programPath);

// The startup apps list has turned the value off: a mark whose first byte is
// neither 02 nor 06, the two it writes for an entry that is on.
bool markedDisabled(const std::optional<std::vector<uint8_t>>& mark);

// The twelve bytes the startup apps list writes: 02 and zeros for on, 03 and
// the time it was turned off (a FILETIME, in 100 ns units) for off.
std::vector<uint8_t> enabledMark();
std::vector<uint8_t> disabledMark(uint64_t fileTime);

// The item's check mark: the Run value starts this very program (which only
// the caller can tell, by the file) and no mark turns it off.
bool startsAtSignIn(const StartupEntries& entries, bool runStartsThisProgram);

// What one click writes.
struct StartupWrites {
    enum class Run { Keep, WriteThisProgram, Remove };
    enum class Mark { Keep, Enabled, Disabled, Remove };
    Run run = Run::Keep;
    Mark mark = Mark::Keep;
    bool operator==(const StartupWrites&) const = default;
};

// Turning the start on writes the value for this program and clears a mark
// that turns it off. Turning it off marks the installer's value off, as the
// startup apps list does, so that its repair and removal stay right; any
// other value goes, with its mark.
StartupWrites writesToStart(bool on, const StartupEntries& entries);

}  // namespace vorlen
