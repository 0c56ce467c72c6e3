#pragma once
// The two global hot keys: which combinations the settings ask for, what a
// press of one does, and how a combination is named to the user.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/texts.h"
#include "core/watch_state.h"
#include "core/wiper_settings.h"

namespace vorlen {

// The ids the two hot keys are registered under on the blade's window, which
// gets them in WM_HOTKEY: the one that opens All Wipe, the one that steps the blade.
inline constexpr int32_t kAllWipeHotKeyId = 100;
inline constexpr int32_t kStepHotKeyId = 101;

// The modifier bits of the system's hot-key registration.
inline constexpr uint32_t kModControl = 2;
inline constexpr uint32_t kModShift = 4;

// ModFlag 0 Ctrl, 1 Shift, 2 Ctrl+Shift (the dialog's list indexes); any
// other value registers nothing.
std::optional<uint32_t> hotKeyModifiers(int32_t modFlag);

struct HotKeyCombination {
    int32_t id = 0;
    uint32_t modifiers = 0;
    uint32_t key = 0;  // the character code, used as the virtual-key code
    friend bool operator==(const HotKeyCombination&, const HotKeyCombination&) = default;
};

// The combination to register under id, or nothing when that hot key is off
// or its modifiers are out of range.
std::optional<HotKeyCombination> wantedHotKey(int32_t id, const WiperSettings& s);

// What a WM_HOTKEY asks of the program, decided from the settings and the latch.
struct HotKeyOutcome {
    bool openCover = false;
    bool showBlade = false;  // before the step: a hidden blade shows first
    // Step the blade inward and cut, whatever ClickOpen says: ClickOpen is the
    // right click's switch, not the hot key's.
    bool stepBlade = false;
    friend bool operator==(const HotKeyOutcome&, const HotKeyOutcome&) = default;
};

// Decides a press of hot key id and updates the watch's state: the latch is
// set after either hot key has acted, and opening the cover puts idleTicks at
// the limit so that it counts as open. While the latch is set nothing acts.
HotKeyOutcome pressHotKey(int32_t id, const WiperSettings& s, WatchState& state);

// "Ctrl+Shift+Q": the modifiers and the key as the user knows them; a key
// with no name on the keyboard's face is named by its code, in texts' words.
std::string hotKeyName(const HotKeyCombination& c, const Texts& texts);

// Why a combination could not be registered.
enum class HotKeyRefusal {
    TakenElsewhere,     // another program holds it
    SameAsOtherHotKey,  // the other hot key of this program has it already
};

struct RefusedHotKey {
    HotKeyCombination combination;
    HotKeyRefusal reason = HotKeyRefusal::TakenElsewhere;
    friend bool operator==(const RefusedHotKey&, const RefusedHotKey&) = default;
};

// The refusal of `refused`, given the combinations that were registered.
HotKeyRefusal refusalOf(const HotKeyCombination& refused, const std::vector<HotKeyCombination>& registered);

// One sentence of texts per refused combination, a line each (UTF-8); empty
// when nothing was refused.
std::string hotKeyRefusalMessage(const std::vector<RefusedHotKey>& refused, const Texts& texts);

}  // namespace vorlen
