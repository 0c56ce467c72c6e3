#pragma once
#include <windows.h>

#include <cstddef>
#include <cstring>

// A power setting's notification whose value is a number, as the system sends
// it with WM_POWERBROADCAST and PBT_POWERSETTINGCHANGE.
class PowerSettingNumber {
public:
    PowerSettingNumber(const GUID& setting, DWORD value) {
        auto& s = *reinterpret_cast<POWERBROADCAST_SETTING*>(bytes_);
        s.PowerSetting = setting;
        s.DataLength = sizeof value;
        std::memcpy(s.Data, &value, sizeof value);
    }
    LPARAM lparam() const { return reinterpret_cast<LPARAM>(bytes_); }

private:
    alignas(POWERBROADCAST_SETTING) unsigned char bytes_[offsetof(POWERBROADCAST_SETTING, Data) + sizeof(DWORD)] = {};
};
