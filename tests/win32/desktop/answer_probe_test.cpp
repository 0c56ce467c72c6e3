/*
 * Checks that a program which stops taking messages can't hold up the wipe or the restore.
 * ForeignWindow plays the other program and can hang, or stop in the middle of a region call.
 * AnswerProbe is tested alone first; the fixture then cuts real windows through HoleCutter and
 * follows each one from cut to restore, where a window that can't be handled now stays saved and
 * is retried later.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "core/hole_cutter.h"
#include "win32/desktop/answer_probe.h"
#include "win32/desktop/desktop_windows.h"
#include "eventually.h"
#include "foreign_window.h"

namespace vorlen::win {
namespace {

// Belongs to the test's own thread, in contrast to the ForeignWindow objects, so it can be
// expected to answer whenever the test asks.
HWND ownWindow(const wchar_t* title, RECT r) {
    return CreateWindowExW(0, L"STATIC", title, WS_POPUP | WS_BORDER | WS_VISIBLE, r.left, r.top, r.right - r.left,
                           r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
}

TEST(AnswerProbe, TellsWhichProgramsAnswerAndAsksAHungOneOnlyOnce) {
    AnswerProbe probe(200);
    const HWND own = ownWindow(L"Own", RECT{0, 0, 50, 50});
    ForeignWindow answering(L"Answering", RECT{0, 0, 50, 50});
    ForeignWindow hung(L"Hung", RECT{0, 0, 50, 50});
    const HWND gone = ownWindow(L"Gone", RECT{0, 0, 50, 50});
    // The handle stays in the list after its window is destroyed, and must count as not answering.
    DestroyWindow(gone);
    hung.hang();

    const std::vector<HWND> windows{own, answering.hwnd(), hung.hwnd(), gone};
    EXPECT_EQ(probe.ask(windows), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(probe.ask(windows), (std::vector<bool>{true, true, false, false})) << "still owing its first answer";

    hung.resume();
    // A bool, not the vector's element proxy, which would outlive its vector.
    EXPECT_TRUE(eventually([&]() -> bool { return probe.ask(windows)[2]; }))
        << "answers once its thread takes messages again";
    DestroyWindow(own);
}

// Puts the blade at x = 150 and keeps what lies to its right. Regions are relative to the window:
// one from 110 to 430 keeps 40 to 320, one from 100 to 420 keeps 50 to 320. An empty regionOf
// means the window has no region of its own.
class HungProgram : public ::testing::Test {
protected:
    static constexpr int kBladeX = 150;
    void cut() { holes.cut(desktop, BladePlace{LeftEdge, Point{kBladeX, 0}, 0}, false, ExcludedPrograms{}); }
    std::optional<Region> regionOf(HWND w) { return desktop.windowRegion(DesktopWindows::idOf(w)); }
    std::vector<HWND> saved() const {
        std::vector<HWND> ids;
        for (const auto& s : holes.savedRegions()) ids.push_back(DesktopWindows::hwndOf(s.window));
        return ids;
    }

    DesktopWindows desktop;
    HoleCutter holes;
};

TEST_F(HungProgram, AHungWindowIsLeftAloneWhileTheOthersAreCut) {
    // Its title would be asked of its thread if it were read by message: it is
    // a window of this process.
    ForeignWindow hung(L"Not responding", RECT{100, 80, 420, 320});
    ForeignWindow answering(L"Answering", RECT{110, 90, 430, 330});
    hung.hang();
    cut();
    const std::vector<HWND> recorded = saved();
    // Other windows on the desktop may be recorded too, so these two are counted instead of
    // comparing the whole list.
    EXPECT_EQ(std::count(recorded.begin(), recorded.end(), answering.hwnd()), 1);
    EXPECT_EQ(std::count(recorded.begin(), recorded.end(), hung.hwnd()), 0) << "not recorded";
    EXPECT_EQ(regionOf(answering.hwnd()), Region(Rect{40, 0, 320, 240}));
    EXPECT_FALSE(regionOf(hung.hwnd())) << "not cut";

    holes.restoreAll(desktop);
    EXPECT_FALSE(regionOf(answering.hwnd()));
    EXPECT_TRUE(holes.savedRegions().empty());
    hung.resume();
}

TEST_F(HungProgram, AWindowThatHangsAfterItsCutGetsItsRegionBackWhenItAnswers) {
    ForeignWindow window(L"Hangs later", RECT{100, 80, 420, 320});
    const HWND own = ownWindow(L"Own", RECT{100, 80, 420, 320});
    cut();
    const std::optional<Region> cutRegion = regionOf(window.hwnd());
    ASSERT_EQ(cutRegion, Region(Rect{50, 0, 320, 240}));
    window.hang();

    // Restores what answers and keeps the rest: own loses its region now, while the hung window
    // stays saved as the only entry and is marked for a retry.
    holes.restoreAll(desktop);
    EXPECT_FALSE(regionOf(own));
    EXPECT_EQ(saved(), std::vector<HWND>{window.hwnd()});
    EXPECT_TRUE(holes.hasPendingRestores());
    EXPECT_EQ(regionOf(window.hwnd()), cutRegion) << "untouched while it hangs";
    holes.retryPendingRestores(desktop);
    EXPECT_TRUE(holes.hasPendingRestores());

    window.resume();
    // Resuming takes effect on the other thread at some later moment, so the retry is repeated
    // until nothing is pending.
    EXPECT_TRUE(eventually([&] {
        holes.retryPendingRestores(desktop);
        return !holes.hasPendingRestores();
    }));
    EXPECT_FALSE(regionOf(window.hwnd()));
    EXPECT_EQ(desktop.regions().held(), 0u);
    DestroyWindow(own);
}

// The program answers the question, then stops inside the region call: the
// wipe and the restore return while it is still stopped (its thread tells when
// it goes on), the other program's window is cut and given back meanwhile, and
// the stopped one ends cut, or with its own region when the wipe ended first.
TEST_F(HungProgram, AProgramThatStopsInsideItsRegionCallHoldsUpNothing) {
    for (const bool escMeanwhile : {false, true}) {
        // A fresh cutter for each round, so no saved region or running call carries over from the
        // round before.
        holes = HoleCutter();
        ForeignWindow stops(L"Stops inside the call", RECT{100, 80, 420, 320});
        ForeignWindow other(L"Another program", RECT{110, 90, 430, 330});
        // Must be armed before cut(), because the region call is what brings the position change
        // it stops in.
        stops.stopInsideNextPositionChange();
        cut();
        // Without this wait the program might not have reached the call yet, and wentOn() being
        // false would prove nothing.
        stops.waitUntilStoppedInside();
        EXPECT_FALSE(stops.wentOn()) << escMeanwhile << ": the wipe returned while the program was stopped";
        EXPECT_EQ(regionOf(other.hwnd()), Region(Rect{40, 0, 320, 240})) << escMeanwhile;
        EXPECT_TRUE(holes.hasRunningCalls()) << escMeanwhile;
        if (escMeanwhile) {
            // The stopped window can't be given back yet, so it alone stays saved while the other
            // one is restored.
            holes.restoreAll(desktop);
            EXPECT_FALSE(stops.wentOn()) << "the restore returned while the program was stopped";
            EXPECT_FALSE(regionOf(other.hwnd()));
            EXPECT_EQ(saved(), std::vector<HWND>{stops.hwnd()});
        }

        stops.goOn();
        // The call's end is an event too: nothing here waits for a time.
        while (holes.hasRunningCalls()) {
            // Returns when a call ends; the hour is just an upper limit. recordFinishedCalls then
            // takes note of the ended calls, which lets the loop finish.
            desktop.runningCalls().waitForAnEnd(RegionRounds::Clock::now() + std::chrono::hours(1));
            holes.recordFinishedCalls(desktop);
        }
        EXPECT_TRUE(stops.wentOn());
        if (escMeanwhile) {
            // The restore came while the call was running, so it is still owed once the call has
            // ended and one retry settles it. In the other case the cut has gone through and an
            // ordinary restore follows.
            EXPECT_TRUE(holes.hasPendingRestores());
            holes.retryPendingRestores(desktop);
        } else {
            EXPECT_EQ(regionOf(stops.hwnd()), Region(Rect{50, 0, 320, 240}));
            holes.restoreAll(desktop);
        }
        EXPECT_FALSE(regionOf(stops.hwnd())) << escMeanwhile << ": its own region (none) back";
        EXPECT_TRUE(holes.savedRegions().empty()) << escMeanwhile;
        EXPECT_EQ(desktop.regions().held(), 0u) << escMeanwhile;
    }
}

}  // namespace
}  // namespace vorlen::win
