#include "win32/platform/session_notifications.h"

#include <wtsapi32.h>

#include <cstring>

#include "win32/platform/windows_version.h"

namespace vorlen::win {

SessionNotifications::SessionNotifications(HWND window) {
    if (WTSRegisterSessionNotification(window, NOTIFY_FOR_THIS_SESSION)) sessionWindow_ = window;
    display_ = RegisterPowerSettingNotification(window, &displayStateSetting(), DEVICE_NOTIFY_WINDOW_HANDLE);
}

SessionNotifications::~SessionNotifications() {
    if (display_) UnregisterPowerSettingNotification(display_);
    if (sessionWindow_) WTSUnRegisterSessionNotification(sessionWindow_);
}

const GUID& displayStateSetting() {
    const WindowsVersion v = windowsVersion();
    const bool windows8 = v.major > 6 || (v.major == 6 && v.minor >= 2);
    return windows8 ? GUID_SESSION_DISPLAY_STATUS : GUID_MONITOR_POWER_ON;
}

std::optional<uint32_t> displayStateIn(const POWERBROADCAST_SETTING& setting) {
    // Either of the settings displayStateSetting chooses: 0 off and 1 on in both.
    if (!IsEqualGUID(setting.PowerSetting, GUID_SESSION_DISPLAY_STATUS) &&
        !IsEqualGUID(setting.PowerSetting, GUID_MONITOR_POWER_ON))
        return std::nullopt;
    if (setting.DataLength != sizeof(DWORD)) return std::nullopt;
    DWORD state = 0;
    std::memcpy(&state, setting.Data, sizeof state);
    return state;
}

}  // namespace vorlen::win
