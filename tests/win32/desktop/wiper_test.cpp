// The wiper on its own thread with real windows of other threads, and the
// system's desktop as the wiper sees it, save for a window that refuses or a
// call that cannot be made.
#include "win32/desktop/wiper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <new>

#include "core/restore_journal.h"
#include "eventually.h"
#include "foreign_window.h"
#include "temp_folder.h"
#include "win32_seams.h"
#include "window_regions.h"

namespace vorlen::win {
namespace {

using WiperSeam = TestSeam<Wiper>;

// Whether ok() holds all through the next ms milliseconds.
template <class F>
bool lasts(F ok, ULONGLONG ms) {
    const ULONGLONG end = GetTickCount64() + ms;
    do {
        if (!ok()) return false;
        Sleep(20);
    } while (GetTickCount64() < end);
    return ok();
}

std::vector<WindowId> journaled(const Wiper& wiper) {
    std::vector<WindowId> windows;
    if (auto text = WiperSeam::journalText(wiper))
        if (auto entries = parseJournal(*text))
            for (const JournalEntry& e : *entries) windows.push_back(e.window);
    return windows;
}

bool isRecorded(const Wiper& wiper, HWND w) {
    for (const SavedRegion& item : WiperSeam::holes(wiper).savedRegions())
        if (item.window == DesktopWindows::idOf(w)) return true;
    return false;
}

// The system's desktop, but that region calls throw while failures are left.
class FailingDesktop : public DesktopWindows {
public:
    RegionCallId startRegionCall(WindowId w, const Region* region) override {
        if (failures > 0) {
            --failures;
            throw std::bad_alloc();
        }
        return DesktopWindows::startRegionCall(w, region);
    }
    std::atomic<int> failures = 0;
};

constexpr BladePlace kBladeAt150{LeftEdge, Point{150, 0}};

class WiperTest : public ::testing::Test {
protected:
    TempFolder dir_;
    ForeignWindow answering_{L"Vorlen test: answers", RECT{60, 80, 460, 380}};
};

// A retry of the pending restores that throws ends its job, not the retries:
// the window is given back by the next one.
TEST_F(WiperTest, ARetryThatThrowsLeavesTheRetriesGoingOn) {
    auto failing = std::make_unique<FailingDesktop>();
    FailingDesktop& desktop = *failing;
    Wiper wiper(dir_.path() + L"Vorlen.restore", std::move(failing));
    wiper.restoreLeftBehind(nullptr, 0);
    wiper.cut(kBladeAt150, false, {});
    ASSERT_TRUE(WiperSeam::waitUntilIdle(wiper));
    ASSERT_TRUE(hasRegion(answering_.hwnd()));

    answering_.hang();
    wiper.restoreAll();
    ASSERT_TRUE(WiperSeam::waitUntilIdle(wiper));
    ASSERT_TRUE(WiperSeam::holes(wiper).hasPendingRestores()) << "its program did not answer";
    desktop.failures = 1;
    answering_.resume();
    EXPECT_TRUE(eventually([&] { return !hasRegion(answering_.hwnd()); }, 10 * Wiper::kRetryMs))
        << "the retries ended with the one that threw";
    EXPECT_EQ(desktop.failures, 0) << "a retry threw";
}

// A window whose program runs with higher rights than Vorlen refuses every
// region call. Under Wine no program has higher rights: the window here is
// made to refuse where the wiper gives regions.
TEST_F(WiperTest, AWindowThatRefusesEveryCallIsLeftWholeAndTheRestGoesOnAsUsual) {
    ForeignWindow refusing(L"Vorlen test: refuses", RECT{70, 90, 470, 390});
    const HWND refused = refusing.hwnd();
    auto refusals = std::make_shared<std::atomic<int>>(0);
    Wiper wiper(dir_.path() + L"Vorlen.restore",
                std::make_unique<DesktopWindows>([refused, refusals](HWND w, HRGN region, BOOL redraw) {
                    if (w != refused) return SetWindowRgn(w, region, redraw);
                    ++*refusals;
                    return 0;
                }));
    wiper.restoreLeftBehind(nullptr, 0);

    wiper.cut(kBladeAt150, false, {});
    ASSERT_TRUE(WiperSeam::waitUntilIdle(wiper));
    EXPECT_TRUE(hasRegion(answering_.hwnd())) << "the other windows are cut";
    EXPECT_FALSE(hasRegion(refused));
    EXPECT_EQ(*refusals, 1);
    EXPECT_FALSE(isRecorded(wiper, refused));
    const std::vector<WindowId> named = journaled(wiper);
    EXPECT_NE(std::find(named.begin(), named.end(), DesktopWindows::idOf(answering_.hwnd())), named.end());
    EXPECT_EQ(std::find(named.begin(), named.end(), DesktopWindows::idOf(refused)), named.end())
        << "journaled as cut after its refusal";
    EXPECT_TRUE(lasts([&] { return *refusals == 1; }, 4 * Wiper::kRetryMs)) << "tried again";

    wiper.restoreAll();  // Esc
    ASSERT_TRUE(WiperSeam::waitUntilIdle(wiper));
    EXPECT_FALSE(hasRegion(answering_.hwnd()));
    EXPECT_TRUE(WiperSeam::holes(wiper).savedRegions().empty());
    EXPECT_FALSE(WiperSeam::journalText(wiper)) << "the journal goes with the last cut window";

    wiper.cut(kBladeAt150, false, {});
    ASSERT_TRUE(WiperSeam::waitUntilIdle(wiper));
    ASSERT_TRUE(hasRegion(answering_.hwnd()));
    // The end of the program: the blade's one wait, bounded by kEndWaitMs,
    // ends as soon as the windows are given back.
    const auto before = std::chrono::steady_clock::now();
    wiper.finish();
    const auto waited = std::chrono::steady_clock::now() - before;
    EXPECT_LT(waited, std::chrono::milliseconds(Wiper::kEndWaitMs)) << "waited out the whole end";
    EXPECT_FALSE(hasRegion(answering_.hwnd()));
    EXPECT_FALSE(hasRegion(refused));
    EXPECT_EQ(*refusals, 2) << "asked once by each wipe, and by nothing else";
    EXPECT_TRUE(WiperSeam::holes(wiper).savedRegions().empty());
}

}  // namespace
}  // namespace vorlen::win
