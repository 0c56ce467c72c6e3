#include <gtest/gtest.h>

#include "win32/platform/app_identity.h"
#include "win32/ui/cover_window.h"
#include "host_window.h"

namespace vorlen::win {
namespace {

TEST(Cover, OverEveryMonitorTopMostOwnedAndKeysAreActivity) {
    HostWindow owner;
    int keys = 0;
    CoverWindow cover([&] { ++keys; });
    ASSERT_TRUE(cover.create(owner.hwnd()));
    EXPECT_FALSE(IsWindowVisible(cover.hwnd()));
    cover.show();
    pumpMessages();

    wchar_t title[32] = {};
    GetWindowTextW(cover.hwnd(), title, 32);
    EXPECT_STREQ(title, kCoverTitle);
    EXPECT_EQ(GetWindow(cover.hwnd(), GW_OWNER), owner.hwnd());
    EXPECT_TRUE(GetWindowLongPtrW(cover.hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(GetWindowLongPtrW(cover.hwnd(), GWL_STYLE) & WS_CAPTION, 0);
    // Over every monitor: here the one screen.
    RECT r{};
    GetWindowRect(cover.hwnd(), &r);
    EXPECT_EQ(r.left, GetSystemMetrics(SM_XVIRTUALSCREEN));
    EXPECT_EQ(r.top, GetSystemMetrics(SM_YVIRTUALSCREEN));
    EXPECT_EQ(r.right - r.left, GetSystemMetrics(SM_CXVIRTUALSCREEN));
    EXPECT_EQ(r.bottom - r.top, GetSystemMetrics(SM_CYVIRTUALSCREEN));

    SendMessageW(cover.hwnd(), WM_KEYDOWN, 'A', 0);
    SendMessageW(cover.hwnd(), WM_KEYUP, 'A', 0);
    EXPECT_EQ(keys, 1) << "a key going down, and only that, is activity";

    // Destroyed with its owner.
    owner.destroy();
    EXPECT_EQ(cover.hwnd(), nullptr);
}

}  // namespace
}  // namespace vorlen::win
