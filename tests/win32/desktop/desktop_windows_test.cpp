#include <gtest/gtest.h>

#include <vector>

#include "core/hole_cutter.h"
#include "win32/desktop/desktop_windows.h"

namespace vorlen::win {
namespace {

enum class Shape { None, Ellipse, Empty };

struct WindowKind {
    const wchar_t* title;
    bool visible;
    Shape shape;
    bool cut;
};

// Real top-level windows of this process, destroyed at the end. Popups: with
// no window manager on the test display, destroying a captioned window waits
// for one.
class TestWindows {
public:
    TestWindows() {
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"VorlenHoleTestWindow";
        RegisterClassW(&wc);
    }
    ~TestWindows() {
        for (HWND w : windows_) DestroyWindow(w);
    }
    HWND make(const WindowKind& s, int x, int y, int width, int height) {
        HWND w = CreateWindowExW(0, L"VorlenHoleTestWindow", s.title, WS_POPUP | WS_BORDER, x, y, width, height,
                                 nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        windows_.push_back(w);
        if (s.shape == Shape::Ellipse) SetWindowRgn(w, CreateEllipticRgn(0, 0, width, height), FALSE);
        if (s.shape == Shape::Empty) SetWindowRgn(w, CreateRectRgn(0, 0, 0, 0), FALSE);
        if (s.visible) ShowWindow(w, SW_SHOWNOACTIVATE);
        return w;
    }

private:
    std::vector<HWND> windows_;
};

class HoleCutting : public ::testing::Test {
protected:
    static constexpr WindowKind kKinds[] = {
        {L"Plain", true, Shape::None, true},    {L"Elliptic", true, Shape::Ellipse, true},
        {L"Emptied", true, Shape::Empty, true}, {L"Hidden", false, Shape::None, false},
        {L"", true, Shape::None, false},
    };
    static constexpr int kBladeX = 150;

    void SetUp() override {
        for (const WindowKind& s : kKinds) hwnds.push_back(windows.make(s, 100, 80, 320, 240));
        blade = windows.make(WindowKind{L"Blade", true, Shape::None, false}, kBladeX, 0, 6, 400);
        for (HWND w : hwnds) before.push_back(desktop.windowRegion(DesktopWindows::idOf(w)));
    }
    std::optional<Region> regionOf(HWND w) { return desktop.windowRegion(DesktopWindows::idOf(w)); }
    void cut() {
        holes.cut(desktop, BladePlace{LeftEdge, Point{kBladeX, 0}, DesktopWindows::idOf(blade)}, false,
                  ExcludedPrograms{});
    }
    Region expectedCut(size_t i) {
        const Rect r = desktop.windowRect(DesktopWindows::idOf(hwnds[i]));
        const Region base = before[i] ? *before[i] : Region(Rect{0, 0, r.right - r.left, r.bottom - r.top});
        return base.subtract(Rect{0, 0, kBladeX - r.left, r.bottom - r.top});
    }

    TestWindows windows;
    std::vector<HWND> hwnds;
    HWND blade = nullptr;
    std::vector<std::optional<Region>> before;
    DesktopWindows desktop;
    HoleCutter holes;
};

TEST_F(HoleCutting, RealWindowsAreCutAndRestoredExactly) {
    ASSERT_FALSE(before[0]) << "a fresh window has no region";
    ASSERT_TRUE(before[1] && before[1]->rects().size() > 10) << "the ellipse is a complex region";
    ASSERT_TRUE(before[2] && before[2]->empty());

    cut();
    for (size_t i = 0; i < hwnds.size(); ++i) {
        if (kKinds[i].cut)
            EXPECT_EQ(regionOf(hwnds[i]), expectedCut(i)) << "window " << i;
        else
            EXPECT_FALSE(regionOf(hwnds[i])) << "window " << i << " must not be cut";
    }
    EXPECT_FALSE(regionOf(blade)) << "the blade is never cut";
    EXPECT_EQ(regionOf(hwnds[0])->rects(), std::vector<Rect>{Rect(50, 0, 320, 240)})
        << "the window's leftmost 50 pixels, over its whole height";

    holes.restoreAll(desktop);
    for (size_t i = 0; i < hwnds.size(); ++i) EXPECT_EQ(regionOf(hwnds[i]), before[i]) << "window " << i;
    EXPECT_TRUE(holes.savedRegions().empty());
    EXPECT_EQ(desktop.regions().held(), 0u);
}

TEST_F(HoleCutting, AWindowDestroyedWhileCutIsForgottenWithoutALeak) {
    cut();
    DestroyWindow(hwnds[1]);
    holes.restoreAll(desktop);
    EXPECT_TRUE(holes.savedRegions().empty());
    EXPECT_EQ(desktop.regions().held(), 0u) << "the region the window could not take was deleted";
    EXPECT_FALSE(regionOf(hwnds[0]));
    EXPECT_EQ(regionOf(hwnds[2]), before[2]);
}

}  // namespace
}  // namespace vorlen::win
