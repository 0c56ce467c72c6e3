#include "core/tray_icon_rules.h"

#include <utility>

namespace vorlen {

namespace {

// The messages and notifications as the shell reports them.
constexpr uint32_t kMouseMove = 0x200;
constexpr uint32_t kLeftButtonDown = 0x201;
constexpr uint32_t kLeftButtonUp = 0x202;
constexpr uint32_t kRightButtonDown = 0x204;
constexpr uint32_t kRightButtonUp = 0x205;
constexpr uint32_t kContextMenu = 0x7B;
constexpr uint32_t kSelect = 0x400;     // NIN_SELECT, WM_USER
constexpr uint32_t kKeySelect = 0x401;  // NIN_KEYSELECT

int32_t signedWord(uintptr_t value) { return static_cast<int16_t>(static_cast<uint16_t>(value & 0xFFFF)); }

}  // namespace

TrayEvent trayEventOf(uintptr_t wParam, intptr_t lParam) {
    const auto l = static_cast<uint32_t>(lParam);
    const uint32_t high = l >> 16;
    // The shell gives the identifier as a 32-bit number.
    if (high == 0) return TrayEvent{static_cast<uint32_t>(wParam), l, std::nullopt};
    return TrayEvent{high, l & 0xFFFF, Point{signedWord(wParam), signedWord(wParam >> 16)}};
}

TrayMenuPlace TrayMenuTrigger::onEvent(const TrayEvent& e) {
    if (e.iconId != kTrayIconId) return TrayMenuPlace::None;
    if (e.event == kMouseMove) return TrayMenuPlace::None;
    const bool afterRelease = std::exchange(afterRelease_, e.event == kLeftButtonUp || e.event == kRightButtonUp);
    switch (e.event) {
    case kLeftButtonDown:
    case kRightButtonDown: return TrayMenuPlace::AtCursor;
    case kSelect:
    case kContextMenu:
        // A click's: its press opened the menu.
        if (afterRelease) return TrayMenuPlace::None;
        return e.at ? TrayMenuPlace::AtIcon : TrayMenuPlace::AtCursor;
    case kKeySelect: return e.at ? TrayMenuPlace::AtIcon : TrayMenuPlace::AtCursor;
    default: return TrayMenuPlace::None;
    }
}

std::optional<TextId> TrayIconPresence::show(bool hasPicture) {
    if (wanted_) return std::nullopt;
    if (!hasPicture) return TEXT_TRAY_NO_PICTURE;
    wanted_ = true;
    return add();
}

void TrayIconPresence::hide() {
    if (added_) area_.remove();
    added_ = false;
    wanted_ = false;
}

std::optional<TextId> TrayIconPresence::taskbarCreated() {
    if (!wanted_) return std::nullopt;
    // A shell that kept the icon after all would refuse a second add of it.
    if (added_) area_.remove();
    added_ = false;
    return add();
}

std::optional<TextId> TrayIconPresence::add() {
    if (!area_.add()) return TEXT_TRAY_REFUSED;
    added_ = true;
    return std::nullopt;
}

}  // namespace vorlen
