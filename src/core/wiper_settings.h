#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/texts.h"

namespace vorlen {

// The screen edge the blade stands at. Held as a plain 32-bit value because a
// hand-edited settings file can hold any number.
enum BladeEdge : int32_t { LeftEdge = 0, RightEdge = 1, TopEdge = 2, BottomEdge = 3 };

// The bit of each edge in WPos; the settings dialog's edge boxes carry the same values.
constexpr int32_t kEdgeBit[4] = {1, 2, 4, 8};

inline bool isEdge(int32_t pos) { return pos >= LeftEdge && pos <= BottomEdge; }

// A system colour has the top bit set; 0x8000000F is the face colour of buttons.
constexpr int32_t kButtonFaceColor = static_cast<int32_t>(0x8000000Fu);

// The persisted settings, with the values taken when a key is missing. The
// fields mirror the keys of Vorlen.ini, name for name, hence their PascalCase.
struct WiperSettings {
    int32_t Pos = LeftEdge;
    int32_t WPos = 1;
    int32_t Offset = 0;
    bool ClickOpen = false;
    bool NoTray = false;
    int32_t WipeWidth = 1;
    int32_t WidthAdj = 0;
    int32_t BladeWidth = 6;
    int32_t BladeColor = kButtonFaceColor;
    bool HideWiper = false;
    int32_t WaitTimer = 500;
    bool AllWipe = false;
    int32_t AllWipeTimer = 1;
    bool HotKey = false;
    int32_t ModFlag = 0;
    uint8_t DefKey = 'Q';
    bool HotKey2 = false;
    int32_t ModFlag2 = 0;
    uint8_t DefKey2 = 'W';
    // The settings dialog shows no control for it: only the file sets it.
    LanguageSetting Language = LanguageSetting::Auto;
    // The programs whose windows are never cut, by file name ([ExcludedPrograms]
    // Program1, Program2, ...); edited in a dialog of its own.
    std::vector<std::u16string> ExcludedPrograms;

    friend bool operator==(const WiperSettings&, const WiperSettings&) = default;
};

}  // namespace vorlen
