#include "core/tray_icon_rules.h"

namespace vorlen {

namespace {

// The mouse messages as the shell reports them in lParam.
constexpr intptr_t kLeftButtonDown = 0x201;
constexpr intptr_t kRightButtonDown = 0x204;

}  // namespace

bool opensTrayMenu(uintptr_t wParam, intptr_t lParam) {
    // The shell gives the identifier as a 32-bit number.
    if (static_cast<uint32_t>(wParam) != kTrayIconId) return false;
    return lParam == kLeftButtonDown || lParam == kRightButtonDown;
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
