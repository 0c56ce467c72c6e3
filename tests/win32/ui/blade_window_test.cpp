// The blade's window alone: its placement, its cursor, and the intents its
// mouse and keys become.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/blade_geometry.h"
#include "win32/platform/session_notifications.h"
#include "win32/ui/blade_window.h"
#include "win32/ui/window_messages.h"
#include "res/program_resource_ids.h"
#include "host_window.h"
#include "power_setting.h"
#include "while_modal.h"

namespace vorlen::win {
namespace {

class Recorder : public BladeWindow::Listener {
public:
    void onOpenSettingsRequested() override { seen.push_back("settings"); }
    void onStepRequested() override { seen.push_back("step"); }
    void onMoveLoopEnded() override { seen.push_back("loop ended"); }
    void onCutRequested(bool singleWindow) override { seen.push_back(singleWindow ? "cut one" : "cut"); }
    void onEscape() override { seen.push_back("escape"); }
    void onKeyActivity() override { seen.push_back("activity"); }
    void onWatchTick() override { seen.push_back("tick"); }
    void onHotKey(int32_t) override { seen.push_back("hot key"); }
    void onDisplayChanged() override { seen.push_back("displays"); }
    void onDpiChanged(UINT) override { seen.push_back("dpi"); }
    // Against the default answer, which lets the session end.
    bool onQueryEndSession() override {
        seen.push_back("may the session end");
        return false;
    }
    void onSessionEnding() override { seen.push_back("session ends"); }
    void onSessionChanged(SessionEvent e) override {
        seen.push_back("session " + std::to_string(static_cast<uint32_t>(e)));
    }
    void onDisplayStateChanged(DisplayState s) override {
        seen.push_back("display " + std::to_string(static_cast<uint32_t>(s)));
    }
    void onJournalRefused(uint32_t) override { seen.push_back("journal refused"); }
    void onSecondStart(bool) override { seen.push_back("second start"); }
    void onBladeDestroyed() override { seen.push_back("destroyed"); }

    std::vector<std::string> seen;
};

class Blade : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(blade.create()); }
    std::vector<std::string> after(UINT msg, WPARAM wp, LPARAM lp = MAKELPARAM(2, 50)) {
        listener.seen.clear();
        SendMessageW(blade.hwnd(), msg, wp, lp);
        return listener.seen;
    }

    const Rect screen{0, 0, 1024, 768};
    Recorder listener;
    BladeWindow blade{listener};
};

using Seen = std::vector<std::string>;

TEST_F(Blade, PressesAndKeysBecomeIntents) {
    // A left press starts the system's move loop, which needs a real drag:
    // that one is driven end to end.
    EXPECT_EQ(after(WM_RBUTTONDOWN, MK_RBUTTON), (Seen{"step", "cut"}));
    EXPECT_EQ(after(WM_RBUTTONDOWN, MK_RBUTTON | MK_CONTROL), (Seen{"settings"})) << "Ctrl+right opens, nothing else";
    EXPECT_EQ(after(WM_RBUTTONDBLCLK, MK_RBUTTON | MK_SHIFT), (Seen{"step", "cut"}));
    EXPECT_EQ(after(WM_MBUTTONDOWN, MK_MBUTTON | MK_SHIFT), (Seen{"cut"}))
        << "only Shift with the left button alone cuts one";
    EXPECT_EQ(after(WM_RBUTTONUP, 0), (Seen{}));
    EXPECT_EQ(after(WM_KEYDOWN, VK_ESCAPE), (Seen{"activity", "escape"}));
    EXPECT_EQ(after(WM_KEYDOWN, 'A'), (Seen{"activity"}));
    EXPECT_EQ(after(WM_KEYUP, 'A'), (Seen{}));
    EXPECT_EQ(after(WM_HOTKEY, kAllWipeHotKeyId), (Seen{"hot key"}));
    EXPECT_EQ(SendMessageW(blade.hwnd(), WM_QUERYENDSESSION, 0, 0), FALSE) << "the program's answer is the window's";
}

// A timer of the window's that is not the watch timer's (one another part of
// the system sets on it) is no tick: the watch would count its time twice.
TEST_F(Blade, OnlyTheWatchTimerTicks) {
    EXPECT_EQ(after(WM_TIMER, kWatchTimerId, 0), (Seen{"tick"}));
    EXPECT_EQ(after(WM_TIMER, kWatchTimerId + 1, 0), (Seen{}));
}

// The session's news and its display's state reach the listener; the other
// power news does not, nor the console's display, which a remote session's
// user does not look at.
TEST_F(Blade, TheSessionsNewsAndItsDisplaysStateReachTheListener) {
    EXPECT_EQ(after(WM_WTSSESSION_CHANGE, WTS_SESSION_LOCK, 1), (Seen{"session 7"}));
    EXPECT_EQ(after(WM_WTSSESSION_CHANGE, WTS_REMOTE_DISCONNECT, 1), (Seen{"session 4"}));
    for (const GUID* display : {&displayStateSetting(), &GUID_SESSION_DISPLAY_STATUS, &GUID_MONITOR_POWER_ON})
        for (DWORD state : {0, 1, 2})
            EXPECT_EQ(after(WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE, PowerSettingNumber(*display, state).lparam()),
                      (Seen{"display " + std::to_string(state)}));
    for (const GUID* other : {&GUID_CONSOLE_DISPLAY_STATE, &GUID_ACDC_POWER_SOURCE})
        EXPECT_EQ(after(WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE, PowerSettingNumber(*other, 0).lparam()), (Seen{}));
    EXPECT_EQ(after(WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0), (Seen{}));
}

TEST_F(Blade, GoesHomeAtEachEdgeAndLeavesItsPlaceForNoEdge) {
    for (int32_t edge : {LeftEdge, RightEdge, TopEdge, BottomEdge}) {
        blade.goHome(edge, 6, 10, screen);
        const auto home = homeBounds(edge, 6, 10, screen);
        ASSERT_TRUE(home);
        EXPECT_EQ(blade.bounds(), *home) << "edge " << edge;
        EXPECT_TRUE(blade.visible());
        EXPECT_TRUE(GetWindowLongPtrW(blade.hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST) << "still top-most";
    }
    const Bounds before = blade.bounds();
    blade.goHome(7, 6, 10, screen);
    EXPECT_EQ(blade.bounds(), before);
    EXPECT_TRUE(blade.visible());
    blade.hide();
    EXPECT_FALSE(blade.visible());
}

// A window of the program's below the blade, counting the times it is activated.
class WindowBelow : public Window {
public:
    WindowBelow() {
        ClassArgs cls;
        cls.name = L"VorlenTestWindowBelow";
        CreateArgs args;
        args.title = L"Below";
        args.style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
        args.x = 100, args.y = 100, args.width = 300, args.height = 200;
        create(cls, args);
    }
    int activations = 0;

private:
    LRESULT onMessage(UINT msg, WPARAM wp, LPARAM lp) override {
        if (msg == WM_ACTIVATE && LOWORD(wp) != WA_INACTIVE) ++activations;
        return defaultProc(msg, wp, lp);
    }
};

// Going home from a drag must not pass the keyboard to the window below even
// for a moment: its program would raise it while the blade is away.
TEST_F(Blade, GoesHomeWithoutActivatingTheWindowBelow) {
    WindowBelow below;
    blade.goHome(LeftEdge, 6, 10, screen);
    SetForegroundWindow(blade.hwnd());
    pumpMessages();
    ASSERT_EQ(GetForegroundWindow(), blade.hwnd());
    below.activations = 0;
    blade.moveTo(Point{200, 0});
    blade.goHome(LeftEdge, 6, 10, screen);
    pumpMessages();
    EXPECT_EQ(below.activations, 0);
    EXPECT_EQ(GetForegroundWindow(), blade.hwnd()) << "the blade keeps the keyboard";
    EXPECT_EQ(blade.bounds(), *homeBounds(LeftEdge, 6, 10, screen));
}

TEST_F(Blade, ShowsTheSplitCursorAcrossItsEdge) {
    const HINSTANCE program = GetModuleHandleW(nullptr);
    for (auto [edge, cursor] :
         {std::pair{LeftEdge, IDC_BLADE_SPLIT_WE}, {TopEdge, IDC_BLADE_SPLIT_NS}, {BottomEdge, IDC_BLADE_SPLIT_NS}}) {
        blade.goHome(edge, 6, 0, screen);
        SendMessageW(blade.hwnd(), WM_SETCURSOR, reinterpret_cast<WPARAM>(blade.hwnd()),
                     MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        const HCURSOR shown = GetCursor();
        EXPECT_EQ(shown, LoadCursorW(program, cursor)) << "edge " << edge;
        EXPECT_NE(shown, nullptr);
    }
}

// The drag's move loop dispatches the program's messages. A blade closed
// inside it asks for no cut when the loop returns: its place would be read
// from a window that no longer exists.
TEST_F(Blade, AsksForNoCutWhenClosedInsideItsDrag) {
    struct Case {
        bool closeInside;
        Seen seen;
    };
    for (const Case& c :
         {Case{false, {"dragging", "loop ended", "cut"}}, Case{true, {"dragging", "destroyed", "loop ended"}}}) {
        blade.goHome(LeftEdge, 6, 0, screen);
        WhileModal release([&] {
            if (!inMoveLoop()) return false;
            if (blade.dragging()) listener.seen.push_back("dragging");
            if (c.closeInside) PostMessageW(blade.hwnd(), WM_CLOSE, 0, 0);
            PostMessageW(nullptr, WM_LBUTTONUP, 0, 0);  // the button goes up: the loop ends
            return true;
        });
        EXPECT_EQ(after(WM_LBUTTONDOWN, MK_LBUTTON), c.seen);
        EXPECT_FALSE(blade.dragging()) << "the drag ends with its move loop";
    }
    EXPECT_EQ(blade.hwnd(), nullptr);
}

TEST_F(Blade, TellsItsListenerWhenItGoes) {
    listener.seen.clear();
    blade.destroy();
    EXPECT_EQ(listener.seen, (Seen{"destroyed"}));
}

}  // namespace
}  // namespace vorlen::win
