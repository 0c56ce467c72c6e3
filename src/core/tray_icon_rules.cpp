#include "tray_icon_rules.h"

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

std::string_view TrayIconPresence::show(bool hasPicture) {
    if (wanted_) return {};
    if (!hasPicture) return kTrayNoPictureText;
    wanted_ = true;
    return add();
}

void TrayIconPresence::hide() {
    if (added_) area_.remove();
    added_ = false;
    wanted_ = false;
}

std::string_view TrayIconPresence::taskbarCreated() {
    if (!wanted_) return {};
    // A shell that kept the icon after all would refuse a second add of it.
    if (added_) area_.remove();
    added_ = false;
    return add();
}

std::string_view TrayIconPresence::add() {
    if (!area_.add()) return kTrayRefusedText;
    added_ = true;
    return {};
}

}  // namespace vorlen
