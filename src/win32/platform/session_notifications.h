#pragma once
#include <windows.h>

#include <cstdint>
#include <optional>

namespace vorlen::win {

// While this lives, a window is told when its session can be seen and when
// not: the session's changes (WM_WTSSESSION_CHANGE: locked, unlocked, shown
// on a terminal or on none) and its display's state (WM_POWERBROADCAST with
// PBT_POWERSETTINGCHANGE, decoded by displayStateIn). The system tells the
// display's state once at once, as it stands. Both are given up before the
// window goes, as the system asks; a registration the system refuses leaves
// that news untold.
class SessionNotifications {
public:
    explicit SessionNotifications(HWND window);
    ~SessionNotifications();
    SessionNotifications(const SessionNotifications&) = delete;
    SessionNotifications& operator=(const SessionNotifications&) = delete;

private:
    HWND sessionWindow_ = nullptr;
    HPOWERNOTIFY display_ = nullptr;
};

// The power setting that tells the display's state: the display of this
// session where the system tells it (Windows 8 and later: a remote session's
// display is not the console's), the primary monitor's power on Windows 7.
const GUID& displayStateSetting();

// The display's state in a power setting's notification (0 off, 1 on, 2
// dimmed); nothing for another setting, or for a value that is no number.
std::optional<uint32_t> displayStateIn(const POWERBROADCAST_SETTING& setting);

}  // namespace vorlen::win
