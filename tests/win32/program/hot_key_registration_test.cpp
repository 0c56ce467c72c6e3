#include <gtest/gtest.h>

#include "win32/program/hot_key_registration.h"
#include "host_window.h"

namespace vorlen::win {
namespace {

bool heldElsewhere(UINT mods, UINT vk) {
    HostWindow probe;
    const bool free = RegisterHotKey(probe.hwnd(), 1, mods, vk);
    if (free) UnregisterHotKey(probe.hwnd(), 1);
    return !free;
}

WiperSettings settingsWith(int32_t mod, uint8_t key, int32_t mod2, uint8_t key2) {
    WiperSettings s;
    s.HotKey = true;
    s.ModFlag = mod;
    s.DefKey = key;
    s.HotKey2 = true;
    s.ModFlag2 = mod2;
    s.DefKey2 = key2;
    return s;
}

TEST(HotKeyRegistration, ReportsACombinationHeldByAnotherRegistration) {
    HostWindow other, form;
    HotKeyRegistration hotKeys(form);
    ASSERT_TRUE(RegisterHotKey(other.hwnd(), 7, MOD_CONTROL | MOD_SHIFT, VK_F11));
    const auto refused = hotKeys.registerFrom(settingsWith(2, VK_F11, 1, VK_F9));
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0], (RefusedHotKey{{100, 6, VK_F11}, HotKeyRefusal::TakenElsewhere}));
    EXPECT_TRUE(heldElsewhere(MOD_SHIFT, VK_F9)) << "the free one is registered";

    // Registering anew keeps its own combinations, and a ModFlag out of range
    // releases the hot key.
    EXPECT_EQ(hotKeys.registerFrom(settingsWith(2, VK_F11, 1, VK_F9)).size(), 1u);
    EXPECT_TRUE(hotKeys.registerFrom(settingsWith(5, VK_F11, -1, VK_F9)).empty());
    EXPECT_FALSE(heldElsewhere(MOD_SHIFT, VK_F9));

    UnregisterHotKey(other.hwnd(), 7);
    EXPECT_TRUE(hotKeys.registerFrom(settingsWith(2, VK_F11, 1, VK_F9)).empty());
    hotKeys.release();
    EXPECT_FALSE(heldElsewhere(MOD_CONTROL | MOD_SHIFT, VK_F11));
}

TEST(HotKeyRegistration, SameCombinationTwiceAndSwapping) {
    HostWindow form;
    HotKeyRegistration hotKeys(form);
    const auto refused = hotKeys.registerFrom(settingsWith(0, VK_F10, 0, VK_F10));
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0], (RefusedHotKey{{101, 2, VK_F10}, HotKeyRefusal::SameAsOtherHotKey}));

    // Swapping the two combinations registers both.
    ASSERT_TRUE(hotKeys.registerFrom(settingsWith(0, VK_F10, 0, VK_F12)).empty());
    EXPECT_TRUE(hotKeys.registerFrom(settingsWith(0, VK_F12, 0, VK_F10)).empty());
}

TEST(HotKeyRegistration, ReleasedWhenItGoes) {
    HostWindow form;
    {
        HotKeyRegistration hotKeys(form);
        ASSERT_TRUE(hotKeys.registerFrom(settingsWith(2, VK_F11, 1, VK_F9)).empty());
        EXPECT_TRUE(heldElsewhere(MOD_SHIFT, VK_F9));
    }
    EXPECT_FALSE(heldElsewhere(MOD_SHIFT, VK_F9));
    EXPECT_FALSE(heldElsewhere(MOD_CONTROL | MOD_SHIFT, VK_F11));
}

}  // namespace
}  // namespace vorlen::win
