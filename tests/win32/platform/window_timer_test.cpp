// A window's timer, with the system's coalescing and without it.
#include <gtest/gtest.h>

#include "win32/platform/system_function.h"
#include "win32/platform/window_timer.h"
#include "host_window.h"

namespace vorlen::win {
namespace {

constexpr UINT_PTR kTimerId = 7;

// How many of the timer's WM_TIMER messages reach w within ms; the other
// messages are handled as the loop would.
int ticksWithin(HWND w, ULONGLONG ms) {
    int ticks = 0;
    const ULONGLONG end = GetTickCount64() + ms;
    while (GetTickCount64() < end) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            if (m.message == WM_TIMER && m.hwnd == w && m.wParam == kTimerId)
                ++ticks;
            else
                DispatchMessageW(&m);
        }
    }
    return ticks;
}

// Where the system coalesces timers, and where it does not (before Windows 8,
// without SetCoalescableTimer): the timer ticks until it is stopped, and goes
// on when started again.
TEST(WindowTimer, TicksUntilStoppedWithTheSystemsCoalescingAndWithout) {
    const auto coalescable = systemFunction<decltype(SetCoalescableTimer)>(L"user32.dll", "SetCoalescableTimer");
    for (const auto fn : {coalescable, decltype(coalescable){}}) {
        SCOPED_TRACE(fn ? "SetCoalescableTimer" : "SetTimer");
        HostWindow host;
        WindowTimer timer(kTimerId, 50, 20, fn);
        EXPECT_FALSE(timer.running());
        timer.start(host.hwnd());
        EXPECT_TRUE(timer.running());
        EXPECT_GE(ticksWithin(host.hwnd(), 500), 3);
        timer.stop();
        EXPECT_FALSE(timer.running());
        EXPECT_EQ(ticksWithin(host.hwnd(), 300), 0);
        timer.start(host.hwnd());
        EXPECT_GE(ticksWithin(host.hwnd(), 500), 3);
    }
}

}  // namespace
}  // namespace vorlen::win
