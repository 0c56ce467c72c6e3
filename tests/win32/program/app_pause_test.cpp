// The watch while nobody can see the desktop: the system's news of the
// session and of its display, sent to the blade as the system sends them.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/hot_key_rules.h"
#include "win32/platform/session_notifications.h"
#include "win32/program/app.h"
#include "win32/ui/window_messages.h"
#include "eventually.h"
#include "foreign_window.h"
#include "power_setting.h"
#include "temp_folder.h"
#include "while_modal.h"
#include "win32_seams.h"
#include "window_regions.h"

namespace vorlen::win {
namespace {

using AppSeam = TestSeam<App>;
using WiperSeam = TestSeam<Wiper>;
using News = std::variant<SessionEvent, DisplayState>;

// How the user leaves and comes back, in the system's news.
struct Absence {
    std::string name;
    std::vector<News> leave;
    // The watch goes on at the last of these, not before.
    std::vector<News> back;
};

void PrintTo(const Absence& a, std::ostream* os) { *os << a.name; }

// Three periods of the watch timer, and time enough for a tick to come.
constexpr std::chrono::milliseconds kThreeTicks{1500};
constexpr std::chrono::milliseconds kTickComes{3000};

class AppPause : public ::testing::TestWithParam<Absence> {
protected:
    void SetUp() override {
        writeFileBytes(dir_.path() + L"Vorlen.ini",
                       "[Option]\r\nNoTray=1\r\nClickOpen=1\r\nWipeWidth=3\r\n"
                       "[HotKey]\r\nHotKey=1\r\nModFlag=2\r\nDefKey=81\r\n");  // All Wipe on Ctrl+Shift+Q
        app_.emplace(App::Places{SettingsFiles(dir_.path(), L""), dir_.path() + L"Vorlen.restore"}, false, [] {
            return MonitorLayout{{Rect{0, 0, 1024, 768}}};
        });
        ASSERT_TRUE(app_->start());
    }
    void TearDown() override {
        app_.reset();
        takeQuitRequest();
    }
    HWND blade() const { return AppSeam::blade(*app_).hwnd(); }
    void tell(const News& news) {
        if (const auto* e = std::get_if<SessionEvent>(&news))
            SendMessageW(blade(), WM_WTSSESSION_CHANGE, static_cast<WPARAM>(*e), 1);
        else
            SendMessageW(
                blade(), WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE,
                PowerSettingNumber(displayStateSetting(), static_cast<DWORD>(std::get<DisplayState>(news))).lparam());
    }
    // A key on the blade is activity: the next tick closes the open cover.
    void pressKeyOnBlade() { SendMessageW(blade(), WM_KEYDOWN, 'A', 0); }
    bool coverClosedWithin(std::chrono::milliseconds time) {
        return eventually([&] { return !AppSeam::coverOpen(*app_); }, time);
    }
    // Whether the cut window has its region back within time.
    bool cutEndsWithin(std::chrono::milliseconds time) {
        return eventually([&] { return WiperSeam::waitUntilIdle(AppSeam::wiper(*app_)) && !cutAtLeft(window_.hwnd()); },
                          time);
    }
    bool bringToFront(HWND w) {
        SetForegroundWindow(w);
        return eventually([&] { return GetForegroundWindow() == w; }, kTickComes);
    }

    TempFolder dir_;
    ForeignWindow window_{L"Vorlen test: a window cut while nobody looks", RECT{60, 80, 460, 380}};
    std::optional<App> app_;
};

class CoverWhileAway : public AppPause {};
class WipeWhileAway : public AppPause {};

// An open cover: while the user is away a key reaches the blade, and no tick
// comes to close the cover for it. Back, the cover stays open until the
// user's next key, which the next tick takes.
TEST_P(CoverWhileAway, NoTickClosesItWhileNobodyCanSeeTheDesktop) {
    const Absence& a = GetParam();
    // The watch runs: a key closes the cover at the next tick.
    SendMessageW(blade(), WM_HOTKEY, kAllWipeHotKeyId, 0);
    ASSERT_TRUE(AppSeam::coverOpen(*app_));
    pressKeyOnBlade();
    ASSERT_TRUE(coverClosedWithin(kTickComes));
    SendMessageW(blade(), WM_HOTKEY, kAllWipeHotKeyId, 0);
    ASSERT_TRUE(AppSeam::coverOpen(*app_));

    for (const News& n : a.leave) tell(n);
    pressKeyOnBlade();
    EXPECT_FALSE(coverClosedWithin(kThreeTicks)) << "a tick came while nobody could see the desktop";
    // Killed, not only ignored: there is no timer to kill.
    EXPECT_FALSE(KillTimer(blade(), kWatchTimerId)) << "the watch timer is set while nobody can see the desktop";
    for (size_t i = 0; i + 1 < a.back.size(); ++i) {
        tell(a.back[i]);
        pressKeyOnBlade();
        EXPECT_FALSE(coverClosedWithin(kThreeTicks)) << "a tick came after news " << i + 1 << " of the return";
    }
    tell(a.back.back());
    EXPECT_FALSE(coverClosedWithin(kThreeTicks)) << "the return closed the cover, or a key pressed while away did";
    pressKeyOnBlade();
    EXPECT_TRUE(coverClosedWithin(kTickComes)) << "no tick after the return";
}

// Windows cut: while the user is away another window comes to the front, and
// no tick ends the wipe for it. Back with the blade in front, the windows stay
// cut until another window comes to the front again.
TEST_P(WipeWhileAway, NoTickEndsItWhileNobodyCanSeeTheDesktop) {
    const Absence& a = GetParam();
    SendMessageW(blade(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(1, 100));
    ASSERT_TRUE(WiperSeam::waitUntilIdle(AppSeam::wiper(*app_)));
    ASSERT_TRUE(cutAtLeft(window_.hwnd())) << "a right click steps the blade in and cuts";

    for (const News& n : a.leave) tell(n);
    ASSERT_TRUE(bringToFront(window_.hwnd()));
    EXPECT_FALSE(cutEndsWithin(kThreeTicks)) << "a tick came while nobody could see the desktop";
    for (size_t i = 0; i + 1 < a.back.size(); ++i) {
        tell(a.back[i]);
        EXPECT_FALSE(cutEndsWithin(kThreeTicks)) << "a tick came after news " << i + 1 << " of the return";
    }
    EXPECT_TRUE(AppSeam::holesCut(*app_));
    ASSERT_TRUE(bringToFront(blade()));
    tell(a.back.back());
    EXPECT_FALSE(cutEndsWithin(kThreeTicks)) << "the return gave the cut window its region back";
    ASSERT_TRUE(bringToFront(window_.hwnd()));
    EXPECT_TRUE(cutEndsWithin(kTickComes)) << "no tick after the return";
}

constexpr SessionEvent kLock = SessionEvent::Lock, kUnlock = SessionEvent::Unlock;
constexpr DisplayState kOff = DisplayState::Off, kOn = DisplayState::On;

const Absence kLocked{"Locked", {kLock}, {kUnlock}};
const Absence kDark{"DisplayOff", {kOff}, {DisplayState::Dimmed}};
constexpr auto kCaseName = [](const auto& info) { return info.param.name; };

INSTANTIATE_TEST_SUITE_P(Absences, CoverWhileAway,
                         testing::Values(kLocked, kDark,
                                         Absence{"LockedThenDarkLitBeforeTheUnlock", {kLock, kOff}, {kOn, kUnlock}},
                                         Absence{"AnotherUserAtTheConsole",
                                                 {kLock, SessionEvent::ConsoleDisconnect},
                                                 {SessionEvent::ConsoleConnect, kUnlock}}),
                         kCaseName);
INSTANTIATE_TEST_SUITE_P(Absences, WipeWhileAway, testing::Values(kLocked, kDark), kCaseName);

}  // namespace
}  // namespace vorlen::win
