#include "core/watch_tick.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <ostream>
#include <vector>

#include "core/hot_key_rules.h"
#include "fake_desktop_view.h"

namespace vorlen {

void PrintTo(const WatchActions& a, std::ostream* os) {
    *os << "{";
    if (a.endWipe) *os << " endWipe";
    if (a.closeCover) *os << " closeCover";
    if (a.openCover) *os << " openCover";
    if (a.moveBladeTo) {
        const Rect& m = a.moveBladeTo->monitor.rect;
        *os << " moveBladeTo " << a.moveBladeTo->edge << " of (" << m.left << "," << m.top << ")-(" << m.right
            << "," << m.bottom << ")";
    }
    if (a.hideBlade) *os << " hideBlade";
    *os << " }";
}

namespace {

constexpr int32_t L = kEdgeBit[LeftEdge], R = kEdgeBit[RightEdge], U = kEdgeBit[TopEdge], B = kEdgeBit[BottomEdge];
constexpr int32_t kAllEdges = L | R | U | B;
constexpr Rect kScreen{0, 0, 1024, 768};
constexpr Point kMiddle{512, 384};

// The edge e of the one 96-DPI screen.
MonitorEdge onScreen(int32_t e) { return MonitorEdge{e, Monitor{kScreen}}; }

// A test's name from its case's name: letters and digits, the rest '_'.
constexpr auto kCaseName = [](const auto& info) {
    std::string n = info.param.name;
    for (char& c : n)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
};

// Which action a tick asked for.
bool endsWipe(const WatchActions& a) { return a.endWipe; }
bool closesCover(const WatchActions& a) { return a.closeCover; }
bool opensCover(const WatchActions& a) { return a.openCover; }
bool movesBlade(const WatchActions& a) { return a.moveBladeTo.has_value(); }
bool hidesBlade(const WatchActions& a) { return a.hideBlade; }

// A program's state and its desktop, ticked by hand.
struct Watch {
    WiperSettings s;
    WatchState state;
    FakeDesktopView d;
    // What the program tells the tick: windows stand cut, the blade is being
    // dragged, and the blade's monitor when it is not the primary.
    bool holesCut = false;
    bool dragging = false;
    std::optional<Rect> home;
    // The programs whose windows are never cut.
    std::vector<std::u16string> excluded;
    // Every tick's actions, in order.
    std::vector<WatchActions> done;

    // The cover opens after this many idle minutes.
    void allWipeAfterIdle(int32_t minutes) {
        s.AllWipe = true;
        s.AllWipeTimer = minutes;
    }

    // One tick, its actions carried out as the program carries them out, as
    // far as the settings, the watch's state and the view show them.
    WatchInputs inputs() const {
        return WatchInputs{home.value_or(d.layout.front().rect), holesCut, dragging,
                           ExcludedPrograms{excluded, sameIgnoringAsciiCase}};
    }

    WatchActions tick() {
        const WatchActions a = watchTick(d, s, inputs(), state);
        if (a.endWipe) putBladeHome();
        if (a.moveBladeTo) {
            s.Pos = a.moveBladeTo->edge;
            home = a.moveBladeTo->monitor.rect;
            putBladeHome();
        }
        if (a.hideBlade) d.visible = false;
        done.push_back(a);
        return a;
    }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) tick();
    }
    // How many ticks so far asked for what `asked` looks for.
    int count(bool (*asked)(const WatchActions&)) const {
        return static_cast<int>(std::ranges::count_if(done, asked));
    }
    // Ticks until a tick asks for what `asked` looks for; returns how many
    // ticks that took (0: not within max).
    int ticksUntil(bool (*asked)(const WatchActions&), int max = 50) {
        for (int i = 1; i <= max; ++i)
            if (asked(tick())) return i;
        return 0;
    }
    // Ticks n times; whether no tick asked for anything.
    bool quietFor(int n) {
        for (int i = 0; i < n; ++i)
            if (tick() != WatchActions{}) return false;
        return true;
    }

private:
    // What putting the blade home does to what the tick sees: it shows, and
    // the wipe ends.
    void putBladeHome() {
        d.visible = true;
        holesCut = false;
    }
};

// ---------------------------------------------------------------- bands

struct BandCase {
    int32_t bladeWidth;
    Point p;
    std::optional<int32_t> edge;
};

void PrintTo(const BandCase& c, std::ostream* os) {
    *os << "BladeWidth " << c.bladeWidth << " at (" << c.p.x << "," << c.p.y << ")";
}

class Bands : public testing::TestWithParam<BandCase> {};

TEST_P(Bands, HoldTheCursorAsTheBladeWidthSays) {
    const auto& c = GetParam();
    EXPECT_EQ(edgeAt(c.p, kScreen, c.bladeWidth, kAllEdges), c.edge) << "(" << c.p.x << "," << c.p.y << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Table, Bands,
    testing::Values(BandCase{6, {0, 384}, LeftEdge}, BandCase{6, {4, 384}, LeftEdge}, BandCase{6, {5, 384}, std::nullopt},
                    BandCase{6, {1019, 384}, std::nullopt}, BandCase{6, {1020, 384}, RightEdge},
                    BandCase{6, {1023, 384}, RightEdge}, BandCase{6, {512, 4}, TopEdge},
                    BandCase{6, {512, 5}, std::nullopt}, BandCase{6, {512, 763}, std::nullopt},
                    BandCase{6, {512, 764}, BottomEdge}, BandCase{6, {-1, 384}, std::nullopt},
                    BandCase{6, {1024, 384}, std::nullopt}, BandCase{6, {512, 768}, std::nullopt},
                    BandCase{2, {0, 384}, LeftEdge}, BandCase{2, {1, 384}, std::nullopt},
                    BandCase{2, {1023, 384}, std::nullopt}, BandCase{2, {512, 0}, TopEdge},
                    BandCase{2, {512, 1}, std::nullopt}, BandCase{2, {512, 767}, std::nullopt},
                    BandCase{1, {0, 384}, std::nullopt}, BandCase{1, {0, 0}, std::nullopt},
                    BandCase{1, {1023, 767}, std::nullopt}, BandCase{1, {512, 0}, std::nullopt}));

// Columns and rows of each band along the middle lines of the screen.
struct BandDepth {
    int32_t bladeWidth, left, right, upper, bottom;
};

void PrintTo(const BandDepth& c, std::ostream* os) { *os << "BladeWidth " << c.bladeWidth; }

class BandDepths : public testing::TestWithParam<BandDepth> {};

TEST_P(BandDepths, CountColumnsAndRows) {
    const auto& c = GetParam();
    int found[4] = {};
    for (int32_t x = -10; x < 1034; ++x)
        if (auto e = edgeAt({x, 384}, kScreen, c.bladeWidth, kAllEdges)) ++found[*e];
    for (int32_t y = -10; y < 778; ++y)
        if (auto e = edgeAt({512, y}, kScreen, c.bladeWidth, kAllEdges)) ++found[*e];
    EXPECT_EQ(found[LeftEdge], c.left);
    EXPECT_EQ(found[RightEdge], c.right);
    EXPECT_EQ(found[TopEdge], c.upper);
    EXPECT_EQ(found[BottomEdge], c.bottom);
}

INSTANTIATE_TEST_SUITE_P(Table, BandDepths,
                         testing::Values(BandDepth{6, 5, 4, 5, 4}, BandDepth{2, 1, 0, 1, 0}, BandDepth{1, 0, 0, 0, 0},
                                         BandDepth{20, 19, 18, 19, 18}, BandDepth{-3, 0, 0, 0, 0}));

TEST(Bands, HugeBladeWidthsWrapLikeThirtyTwoBits) {
    // INT32_MIN - 2 wraps to INT32_MAX - 1, and 1024 - INT32_MIN + 2 to
    // INT32_MIN + 1026: every position is then in the left and the right band.
    EXPECT_EQ(edgeAt({1000, 700}, kScreen, INT32_MIN, L), LeftEdge);
    EXPECT_EQ(edgeAt({0, 0}, kScreen, INT32_MIN, R), RightEdge);
    EXPECT_EQ(edgeAt({0, 0}, kScreen, INT32_MIN, U | B), TopEdge);
    EXPECT_EQ(edgeAt({0, 0}, kScreen, INT32_MIN, B), BottomEdge);
}

struct CornerCase {
    Point p;
    int32_t wpos;
    std::optional<int32_t> edge;
};

void PrintTo(const CornerCase& c, std::ostream* os) {
    *os << "(" << c.p.x << "," << c.p.y << ") WPos " << c.wpos;
}

class Corners : public testing::TestWithParam<CornerCase> {};

TEST_P(Corners, TakeTheFirstEnabledEdgeInOrder) {
    const auto& c = GetParam();
    EXPECT_EQ(edgeAt(c.p, kScreen, 6, c.wpos), c.edge);
}

INSTANTIATE_TEST_SUITE_P(Table, Corners,
                         testing::Values(CornerCase{{0, 0}, L | U, LeftEdge}, CornerCase{{0, 0}, U, TopEdge},
                                         CornerCase{{0, 0}, R | B, std::nullopt},
                                         CornerCase{{1023, 767}, R | B, RightEdge},
                                         CornerCase{{1023, 767}, B, BottomEdge}, CornerCase{{0, 767}, L | B, LeftEdge},
                                         CornerCase{{1023, 0}, R | U, RightEdge}, CornerCase{{1023, 0}, U, TopEdge},
                                         CornerCase{{2, 2}, 0, std::nullopt}));

TEST(Corners, TheTickMovesTheBladeToTheFirstEnabledEdge) {
    for (auto [wpos, want] : {std::pair{L | U, LeftEdge}, std::pair{U, TopEdge}}) {
        Watch w;
        w.s.Pos = RightEdge;
        w.s.WPos = wpos;
        w.s.WaitTimer = 0;
        w.d.cursor = {0, 0};
        EXPECT_EQ(w.tick(), (WatchActions{.moveBladeTo = onScreen(want)}));
    }
}

// ---------------------------------------------------------------- monitors

struct Layout {
    const char* name;
    Rect home;
    Rect other;
};

void PrintTo(const Layout& l, std::ostream* os) { *os << l.name; }

class Monitors : public testing::TestWithParam<Layout> {};

std::vector<Point> samplesOf(const Rect& m) {
    std::vector<Point> out;
    const int32_t xs[] = {m.left, m.left + 1, m.left + 4, (m.left + m.right) / 2, m.right - 5, m.right - 2,
                          m.right - 1};
    const int32_t ys[] = {m.top, m.top + 1, m.top + 4, (m.top + m.bottom) / 2, m.bottom - 5, m.bottom - 2,
                          m.bottom - 1};
    for (int32_t x : xs)
        for (int32_t y : ys) out.push_back({x, y});
    return out;
}

TEST_P(Monitors, NoPositionOnTheOtherMonitorIsAtAnEdge) {
    const auto& l = GetParam();
    for (int32_t width : {6, 2, 20})
        for (Point p : samplesOf(l.other))
            EXPECT_EQ(edgeAt(p, l.home, width, kAllEdges), std::nullopt)
                << l.name << ": (" << p.x << "," << p.y << ") BladeWidth " << width;
}

TEST_P(Monitors, TheHomeMonitorsOwnEdgesHoldTheirBands) {
    const auto& l = GetParam();
    const Rect& m = l.home;
    const int32_t midX = (m.left + m.right) / 2, midY = (m.top + m.bottom) / 2;
    EXPECT_EQ(edgeAt({m.left + 4, midY}, m, 6, kAllEdges), LeftEdge) << l.name;
    EXPECT_EQ(edgeAt({m.left + 5, midY}, m, 6, kAllEdges), std::nullopt) << l.name;
    EXPECT_EQ(edgeAt({m.right - 4, midY}, m, 6, kAllEdges), RightEdge) << l.name;
    EXPECT_EQ(edgeAt({m.right - 5, midY}, m, 6, kAllEdges), std::nullopt) << l.name;
    EXPECT_EQ(edgeAt({midX, m.top + 4}, m, 6, kAllEdges), TopEdge) << l.name;
    EXPECT_EQ(edgeAt({midX, m.bottom - 4}, m, 6, kAllEdges), BottomEdge) << l.name;
    EXPECT_EQ(edgeAt({midX, m.bottom - 5}, m, 6, kAllEdges), std::nullopt) << l.name;
}

TEST_P(Monitors, WithoutAutoHideRestingOnTheOtherMonitorNeverMovesTheBlade) {
    const auto& l = GetParam();
    for (Point p : samplesOf(l.other)) {
        Watch w;
        w.d.layout = {{l.home}, {l.other}};
        w.s.WPos = kAllEdges;
        w.s.WaitTimer = 0;
        w.d.cursor = p;
        w.ticks(3);
        EXPECT_EQ(w.count(movesBlade), 0) << l.name << ": (" << p.x << "," << p.y << ")";
        EXPECT_TRUE(w.d.visible) << l.name;
    }
}

TEST_P(Monitors, WithAutoHideTheOtherMonitorsMiddleNeitherMovesNorShowsTheBlade) {
    const auto& l = GetParam();
    Watch w;
    w.d.layout = {{l.home}, {l.other}};
    w.s.WPos = kAllEdges;
    w.s.WaitTimer = 0;
    w.s.HideWiper = true;
    w.d.cursor = {static_cast<int32_t>((int64_t{l.other.left} + l.other.right) / 2),
                  static_cast<int32_t>((int64_t{l.other.top} + l.other.bottom) / 2)};
    w.ticks(3);
    EXPECT_EQ(w.count(movesBlade), 0) << l.name;
    EXPECT_FALSE(w.d.visible) << l.name;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, Monitors,
    testing::Values(Layout{"second right", kScreen, {1024, 0, 2944, 1080}},
                    Layout{"second left", kScreen, {-1280, 0, 0, 1024}},
                    Layout{"second above", kScreen, {0, -1080, 1920, 0}},
                    Layout{"second below left, negative origin", kScreen, {-1920, 768, 0, 1848}},
                    Layout{"second larger, higher DPI, offset", kScreen, {1024, -500, 4864, 1660}},
                    Layout{"home with a negative origin", {-1280, -200, 0, 824}, {0, 0, 1024, 768}}),
    kCaseName);

// ---------------------------------------------------------------- edges of several monitors

constexpr Rect kRightOf{1024, 0, 2944, 1080};   // taller: the primary's right edge is all seam
constexpr Rect kSmallRight{1024, 0, 1824, 600};  // shorter: the seam ends at y = 600
constexpr Rect kLeftOf{-1280, 0, 0, 1024};
constexpr Rect kAbove{0, -600, 800, 0};

struct LayoutEdgeCase {
    const char* name;
    MonitorLayout layout;
    Point p;
    std::optional<MonitorEdge> edge;
};

void PrintTo(const LayoutEdgeCase& c, std::ostream* os) { *os << c.name; }

class LayoutEdges : public testing::TestWithParam<LayoutEdgeCase> {};

TEST_P(LayoutEdges, OnlyOuterEdgesHoldBandsAndEachMonitorScalesItsOwn) {
    const auto& c = GetParam();
    EXPECT_EQ(edgeAt(c.p, c.layout, 6, kAllEdges), c.edge) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, LayoutEdges,
    testing::Values(
        LayoutEdgeCase{"the primary's outer left edge", {{kScreen}, {kRightOf}}, {2, 300}, onScreen(LeftEdge)},
        LayoutEdgeCase{"the primary's side of the seam", {{kScreen}, {kRightOf}}, {1022, 300}, std::nullopt},
        LayoutEdgeCase{"the neighbour's side of the seam", {{kScreen}, {kRightOf}}, {1025, 300}, std::nullopt},
        LayoutEdgeCase{"the seam at the primary's bottom corner", {{kScreen}, {kRightOf}}, {1023, 767},
                       onScreen(BottomEdge)},
        LayoutEdgeCase{"the neighbour's outer right edge", {{kScreen}, {kRightOf}}, {2942, 500},
                       MonitorEdge{RightEdge, {kRightOf}}},
        LayoutEdgeCase{"the neighbour's bottom edge, below the primary's", {{kScreen}, {kRightOf}}, {1500, 1078},
                       MonitorEdge{BottomEdge, {kRightOf}}},
        LayoutEdgeCase{"below the primary, beside the neighbour", {{kScreen}, {kRightOf}}, {500, 900},
                       std::nullopt},
        LayoutEdgeCase{"a shorter neighbour: the seam", {{kScreen}, {kSmallRight}}, {1022, 599}, std::nullopt},
        LayoutEdgeCase{"a shorter neighbour: the primary's edge below it", {{kScreen}, {kSmallRight}},
                       {1022, 600}, onScreen(RightEdge)},
        LayoutEdgeCase{"a neighbour at negative coordinates: the seam", {{kScreen}, {kLeftOf}}, {2, 300},
                       std::nullopt},
        LayoutEdgeCase{"a neighbour at negative coordinates: its left edge", {{kScreen}, {kLeftOf}},
                       {-1278, 300}, MonitorEdge{LeftEdge, {kLeftOf}}},
        LayoutEdgeCase{"a taller left neighbour: its right edge below the primary", {{kScreen}, {kLeftOf}},
                       {-2, 900}, MonitorEdge{RightEdge, {kLeftOf}}},
        LayoutEdgeCase{"a neighbour above: the seam", {{kScreen}, {kAbove}}, {400, 2}, std::nullopt},
        LayoutEdgeCase{"a neighbour above: the primary's top beside it", {{kScreen}, {kAbove}}, {900, 2},
                       onScreen(TopEdge)},
        LayoutEdgeCase{"a neighbour above: its own top", {{kScreen}, {kAbove}}, {400, -598},
                       MonitorEdge{TopEdge, {kAbove}}},
        LayoutEdgeCase{"a 144-DPI neighbour: its band is 9 pixels deep", {{kScreen}, {kRightOf, 144}},
                       {2944 - 7, 500}, MonitorEdge{RightEdge, {kRightOf, 144}}},
        LayoutEdgeCase{"the 96-DPI primary beside it: 6", {{kScreen}, {kRightOf, 144}}, {5, 300}, std::nullopt},
        LayoutEdgeCase{"no monitor at all", {}, {2, 300}, std::nullopt}),
    kCaseName);

TEST(LayoutEdges, WithAutoHideTheBladeGoesToTheOuterEdgeOfAnyMonitorAndBack) {
    Watch w;
    w.d.layout = {{kScreen}, {kRightOf}};
    w.s.WPos = L | R;
    w.s.WaitTimer = 0;
    w.s.HideWiper = true;
    w.d.visible = false;
    w.d.cursor = {2943, 500};
    EXPECT_EQ(w.tick(), (WatchActions{.moveBladeTo = MonitorEdge{RightEdge, {kRightOf}}}));
    EXPECT_TRUE(w.quietFor(3)) << "the blade stands at that edge of that monitor now";
    // Resting at the primary's left edge, the same kind of edge as before on the
    // neighbour, brings it back.
    w.s.Pos = LeftEdge;
    w.d.cursor = {0, 300};
    EXPECT_EQ(w.tick(), (WatchActions{.moveBladeTo = onScreen(LeftEdge)}));
    EXPECT_EQ(w.inputs().homeMonitor, kScreen);
}

TEST(LayoutEdges, AtTheSeamTheAutoHiddenBladeStaysHidden) {
    Watch w;
    w.d.layout = {{kScreen}, {kRightOf}};
    w.s.WPos = kAllEdges;
    w.s.WaitTimer = 0;
    w.s.HideWiper = true;
    w.d.visible = false;
    for (Point p : {Point{1023, 300}, Point{1024, 300}, Point{1020, 10}, Point{1027, 700}}) {
        w.d.cursor = p;
        w.ticks(3);
    }
    EXPECT_EQ(w.count(movesBlade), 0);
    EXPECT_FALSE(w.d.visible);
}

TEST(LayoutEdges, TheSameEdgeOfAnotherMonitorIsAMove) {
    Watch w;
    w.d.layout = {{kScreen}, {kRightOf}};
    w.s.Pos = RightEdge;
    w.s.WPos = R;
    w.s.WaitTimer = 0;
    w.s.HideWiper = true;
    w.d.cursor = {1022, 700};
    w.ticks(2);
    EXPECT_EQ(w.count(movesBlade), 0) << "the primary's right edge is all seam here";
    w.d.cursor = {2943, 700};
    EXPECT_EQ(w.tick(), (WatchActions{.moveBladeTo = MonitorEdge{RightEdge, {kRightOf}}}))
        << "Pos is the same edge, but on another monitor";
}

// ---------------------------------------------------------------- dwell

struct DwellCase {
    int32_t waitTimer;
    int ticks;  // the tick, counted from the first in the band, at which the blade moves
};

void PrintTo(const DwellCase& c, std::ostream* os) { *os << "WaitTimer " << c.waitTimer; }

class Dwell : public testing::TestWithParam<std::tuple<DwellCase, bool>> {};

TEST_P(Dwell, TheBladeMovesAfterWaitTimerAndOnlyAHideStartsTheCountAgain) {
    const auto [c, hideWiper] = GetParam();
    Watch w;
    w.s.Pos = LeftEdge;
    w.s.WPos = L | R;
    w.s.WaitTimer = c.waitTimer;
    w.s.HideWiper = hideWiper;
    w.d.cursor = {1022, 300};
    EXPECT_EQ(w.ticksUntil(movesBlade), c.ticks);
    EXPECT_EQ(w.done.back(), (WatchActions{.moveBladeTo = onScreen(RightEdge)}));

    // It stays where it is while the cursor stays.
    EXPECT_TRUE(w.quietFor(10));

    w.d.cursor = kMiddle;
    EXPECT_EQ(w.tick(), (WatchActions{.hideBlade = hideWiper}));
    if (hideWiper) {
        // Hidden at its edge: it shows there after the same dwell.
        EXPECT_EQ(w.state.dwellTicks, 0);
        w.d.cursor = {1021, 500};
        EXPECT_EQ(w.ticksUntil(movesBlade), c.ticks);
        EXPECT_EQ(w.done.back(), (WatchActions{.moveBladeTo = onScreen(RightEdge)}));
    } else {
        // Nothing reset the count: the next switch comes at the first tick.
        w.d.cursor = {2, 300};
        EXPECT_EQ(w.ticksUntil(movesBlade), 1);
        EXPECT_EQ(w.done.back(), (WatchActions{.moveBladeTo = onScreen(LeftEdge)}));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Dwell,
                         testing::Combine(testing::Values(DwellCase{0, 1}, DwellCase{500, 2}, DwellCase{3000, 7},
                                                          DwellCase{-500, 1}, DwellCase{499, 1},
                                                          DwellCase{999, 2}, DwellCase{1000, 3}),
                                          testing::Bool()));

TEST(Dwell, LeavingTheBandDoesNotResetTheCount) {
    Watch w;
    w.s.WPos = L | R;
    w.s.WaitTimer = 1000;  // two ticks to wait
    w.d.cursor = {1022, 300};
    w.tick();
    w.d.cursor = kMiddle;
    w.ticks(5);
    EXPECT_EQ(w.state.dwellTicks, 1);
    w.d.cursor = {1022, 300};
    EXPECT_EQ(w.tick(), WatchActions{});
    EXPECT_EQ(w.tick(), (WatchActions{.moveBladeTo = onScreen(RightEdge)}));
}

TEST(Dwell, TheBladeAtItsEdgeAndShowingWaitsForNothing) {
    Watch w;
    w.s.WPos = L;
    w.s.WaitTimer = 0;
    w.d.cursor = {1, 300};
    EXPECT_TRUE(w.quietFor(5));
    EXPECT_EQ(w.state.dwellTicks, 0);
}

class HiddenAtItsEdge : public testing::TestWithParam<std::pair<int32_t, Point>> {};

TEST_P(HiddenAtItsEdge, ShowsAfterTheDwellAndStaysShown) {
    const auto [edge, p] = GetParam();
    Watch w;
    w.s.Pos = edge;
    w.s.WPos = kAllEdges;
    w.s.HideWiper = true;
    w.d.visible = false;
    w.d.cursor = p;
    EXPECT_EQ(w.ticksUntil(movesBlade), 2);
    EXPECT_EQ(w.done.back(), (WatchActions{.moveBladeTo = onScreen(edge)}));
    EXPECT_TRUE(w.quietFor(10));
}

INSTANTIATE_TEST_SUITE_P(Edges, HiddenAtItsEdge,
                         testing::Values(std::pair{LeftEdge, Point{0, 300}}, std::pair{RightEdge, Point{1023, 300}},
                                         std::pair{TopEdge, Point{300, 0}}, std::pair{BottomEdge, Point{300, 767}}));

// ---------------------------------------------------------------- a button held at an edge

struct HeldCase {
    const char* name;
    bool hideWiper;  // hidden at its own left edge; else showing there, and the cursor at the right
    int32_t waitTimer;
    int ticks;        // the dwell: the tick, counted from the first with the button up, that moves the blade
    int restBefore;   // ticks at the edge before the button goes down, fewer than the dwell
};

void PrintTo(const HeldCase& c, std::ostream* os) { *os << c.name; }

class HeldButton : public testing::TestWithParam<HeldCase> {};

TEST_P(HeldButton, KeepsTheEdgeQuietAndTheDwellStartsAgainAtTheRelease) {
    const auto& c = GetParam();
    Watch w;
    w.s.Pos = LeftEdge;
    w.s.WPos = L | R;
    w.s.WaitTimer = c.waitTimer;
    w.s.HideWiper = c.hideWiper;
    w.d.visible = !c.hideWiper;
    w.d.cursor = c.hideWiper ? Point{1, 300} : Point{1022, 300};
    ASSERT_TRUE(w.quietFor(c.restBefore));
    // A window dragged by its caption, or a file, rests at the edge.
    w.d.button = true;
    EXPECT_TRUE(w.quietFor(20)) << "the blade neither moves nor shows, nor hides";
    EXPECT_EQ(w.d.visible, !c.hideWiper);
    EXPECT_EQ(w.state.dwellTicks, 0);
    w.d.button = false;
    EXPECT_EQ(w.ticksUntil(movesBlade), c.ticks) << "a whole dwell after the release";
    EXPECT_EQ(w.done.back(), (WatchActions{.moveBladeTo = onScreen(c.hideWiper ? LeftEdge : RightEdge)}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, HeldButton,
    testing::Values(HeldCase{"move, no wait", false, 0, 1, 0}, HeldCase{"move, two ticks", false, 1000, 3, 0},
                    HeldCase{"move, rested before the press", false, 1000, 3, 2},
                    HeldCase{"move, long wait, rested", false, 3000, 7, 5}, HeldCase{"show, no wait", true, 0, 1, 0},
                    HeldCase{"show, one tick", true, 500, 2, 1}, HeldCase{"show, long wait, rested", true, 3000, 7, 6}),
    kCaseName);

TEST(HeldButton, TheBladesOwnDragStillTakesItToTheEdge) {
    Watch w;
    w.s.WPos = L | R;
    w.s.WaitTimer = 1000;
    w.d.button = true;
    w.dragging = true;
    w.d.cursor = {1022, 300};
    EXPECT_EQ(w.ticksUntil(movesBlade), 3);
    EXPECT_EQ(w.done.back(), (WatchActions{.moveBladeTo = onScreen(RightEdge)}));
}

TEST(HeldButton, IsAskedOnlyWhereTheBladeWouldMoveOrShow) {
    // A right click on the blade showing at its edge, and a button held in
    // the middle: the blade stays, or hides, as without the button.
    Watch w;
    w.s.WPos = L | R;
    w.s.HideWiper = true;
    w.d.button = true;
    w.d.cursor = {1, 300};
    w.state.dwellTicks = 1;
    EXPECT_TRUE(w.quietFor(5));
    EXPECT_EQ(w.state.dwellTicks, 1);
    w.d.cursor = kMiddle;
    EXPECT_EQ(w.tick(), (WatchActions{.hideBlade = true}));
    EXPECT_EQ(w.d.buttonAsked, 0);
}

// ---------------------------------------------------------------- auto-hide

struct HideCase {
    bool hideWiper, holes, dragging, hides;
};

void PrintTo(const HideCase& c, std::ostream* os) {
    *os << "HideWiper " << c.hideWiper << " holes cut " << c.holes << " dragging " << c.dragging;
}

class AutoHide : public testing::TestWithParam<HideCase> {};

TEST_P(AutoHide, HidesOutsideTheBandsUnlessCutOrDragged) {
    const auto& c = GetParam();
    Watch w;
    w.s.HideWiper = c.hideWiper;
    w.holesCut = c.holes;
    w.dragging = c.dragging;
    w.state.dwellTicks = 1;
    w.d.cursor = {1, 300};  // in the left band, where the blade stands
    EXPECT_EQ(w.tick(), WatchActions{});
    w.d.cursor = kMiddle;
    EXPECT_EQ(w.tick(), (WatchActions{.hideBlade = c.hides}));
    EXPECT_EQ(w.state.dwellTicks, c.hides ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Table, AutoHide,
                         testing::Values(HideCase{true, false, false, true}, HideCase{true, true, false, false},
                                         HideCase{true, false, true, false}, HideCase{false, false, false, false}));

TEST(AutoHide, ADisabledEdgeIsNoBand) {
    Watch w;
    w.s.HideWiper = true;
    w.s.WPos = R;
    w.d.cursor = {1, 300};
    EXPECT_EQ(w.tick(), (WatchActions{.hideBlade = true}));
}

// ---------------------------------------------------------------- idle time and All Wipe

TEST(Idle, TheCoverOpensAtTheLimitOnceAndClosesOnMovement) {
    Watch w;
    w.allWipeAfterIdle(1);
    w.tick();  // the cursor moved from (0, 0): activity
    EXPECT_EQ(w.state.idleTicks, 0);
    w.ticks(119);
    EXPECT_EQ(w.state.idleTicks, 119);
    EXPECT_EQ(w.count(opensCover), 0);
    EXPECT_EQ(w.tick(), (WatchActions{.openCover = true}));
    EXPECT_EQ(w.state.idleTicks, 120);
    w.ticks(300);
    EXPECT_EQ(w.state.idleTicks, 120);
    EXPECT_EQ(w.count(opensCover), 1);
    EXPECT_EQ(w.count(closesCover), 0);

    w.d.cursor.x += 1;
    EXPECT_EQ(w.tick(), (WatchActions{.closeCover = true}));
    EXPECT_EQ(w.state.idleTicks, 0);
    EXPECT_EQ(w.state.lastCursor.x, w.d.cursor.x);
}

TEST(Idle, AKeyPressClosesTheCoverAndIsTakenOnce) {
    Watch w;
    w.allWipeAfterIdle(1);
    w.ticks(121);
    ASSERT_EQ(w.count(opensCover), 1);
    w.state.userActivity = true;
    EXPECT_EQ(w.tick(), (WatchActions{.closeCover = true}));
    EXPECT_FALSE(w.state.userActivity);
    EXPECT_EQ(w.state.idleTicks, 0);
    EXPECT_EQ(w.tick(), WatchActions{});
    EXPECT_EQ(w.state.idleTicks, 1);
}

TEST(Idle, InputToAnyProgramIsActivityButNotTheHotKeysOwnKeys) {
    Watch w;
    w.allWipeAfterIdle(1);
    // Notepad in front keeps the keys, also while the cover shows (it could
    // not take the keyboard).
    w.d.foreground = w.d.addWindow(u"Untitled - Notepad", Rect{100, 100, 600, 500});
    w.tick();
    // Someone types in another program and never touches the mouse.
    for (int i = 0; i < 300; ++i) {
        w.d.lastInput += 500;
        w.tick();
    }
    EXPECT_EQ(w.count(opensCover), 0);
    EXPECT_EQ(w.state.idleTicks, 0);

    w.ticks(120);
    ASSERT_EQ(w.count(opensCover), 1);
    w.d.lastInput += 7;  // one key, anywhere
    EXPECT_EQ(w.tick(), (WatchActions{.closeCover = true}));

    // The hot key opens the cover with Ctrl still held; Ctrl and the key go
    // up before the next tick and the latch lets go: the cover stays.
    w.ticks(3);
    w.d.ctrl = true;
    ASSERT_TRUE(pressHotKey(kAllWipeHotKeyId, [] { WiperSettings s; s.AllWipe = true; s.HotKey = true; return s; }(),
                            w.state).openCover);
    w.d.ctrl = false;
    w.d.lastInput += 40;
    EXPECT_EQ(w.tick(), WatchActions{}) << "the hot key's own keys going up";
    EXPECT_FALSE(w.state.hotKeyLatch);
    EXPECT_EQ(w.tick(), WatchActions{});
    w.d.lastInput += 40;
    EXPECT_EQ(w.tick(), (WatchActions{.closeCover = true})) << "the next key after it";
}

TEST(Idle, NothingCountsWithAllWipeOff) {
    Watch w;
    EXPECT_TRUE(w.quietFor(500));
    EXPECT_EQ(w.state.idleTicks, 0);
}

TEST(Idle, TheFirstTickIsActivityUnlessTheCursorIsAtTheOrigin) {
    // Whatever input the system saw before the start: the first tick has
    // nothing to compare it with.
    for (uint32_t input : {0u, 1u, 5'000'000u, UINT32_MAX})
        for (auto [p, idle] : {std::pair{Point{0, 0}, 1}, std::pair{Point{0, 1}, 0}, std::pair{Point{1, 0}, 0}}) {
            Watch w;
            w.s.AllWipe = true;
            w.d.cursor = p;
            w.d.lastInput = input;
            w.tick();
            EXPECT_EQ(w.state.idleTicks, idle) << "(" << p.x << "," << p.y << ") last input " << input;
            w.tick();
            EXPECT_EQ(w.state.idleTicks, idle + 1) << "(" << p.x << "," << p.y << ") last input " << input;
        }
}

// What the user (or the system) does between two ticks, with the cover open or not.
enum class Did {
    Nothing,
    MoveMouse,
    KeyOnCoverOrBlade,     // the window reports it
    InputWithOwnInFront,   // a click on the cover; the cover's own showing
    InputWithOtherInFront, // typing in another program
    InputWithNoneInFront,
};

struct ActivityCase {
    bool coverOpen;
    Did did;
    bool activity;
};

void PrintTo(const ActivityCase& c, std::ostream* os) {
    *os << (c.coverOpen ? "cover open, " : "cover closed, ") << "did " << static_cast<int>(c.did);
}

class Activity : public testing::TestWithParam<ActivityCase> {};

TEST_P(Activity, IsAMoveOrAKeyAndWithoutTheCoverAnyInput) {
    const auto& c = GetParam();
    Watch w;
    w.allWipeAfterIdle(1);
    const WindowId notepad = w.d.addWindow(u"Untitled - Notepad", Rect{100, 100, 600, 500});
    const WindowId cover = w.d.addWindow(u"Cleaner", kScreen);
    w.d.own.insert(cover);
    w.d.foreground = c.coverOpen ? cover : notepad;
    // Ticks have seen the cursor and the input time as they stand.
    w.state.lastCursor.x = w.d.cursor.x;
    w.state.lastCursor.y = w.d.cursor.y;
    w.state.lastInputTime = w.d.lastInput;
    w.state.idleTicks = c.coverOpen ? 120 : 50;

    switch (c.did) {
    case Did::Nothing: break;
    case Did::MoveMouse: w.d.cursor.y += 1; break;
    case Did::KeyOnCoverOrBlade: w.state.userActivity = true; break;
    case Did::InputWithOwnInFront: w.d.foreground = c.coverOpen ? cover : w.d.blade; break;
    case Did::InputWithOtherInFront: w.d.foreground = notepad; break;
    case Did::InputWithNoneInFront: w.d.foreground = 0; break;
    }
    if (c.did >= Did::InputWithOwnInFront) w.d.lastInput += 250;
    const int32_t before = w.state.idleTicks;
    EXPECT_EQ(w.tick(), (WatchActions{.closeCover = c.coverOpen && c.activity}));
    EXPECT_EQ(w.state.idleTicks, c.activity ? 0 : std::min(before + 1, 120));
    if (!c.activity && c.coverOpen) {
        // It stays open for as long as nobody moves or types.
        EXPECT_TRUE(w.quietFor(20));
        EXPECT_EQ(w.state.idleTicks, 120);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Activity,
    testing::Values(ActivityCase{false, Did::Nothing, false}, ActivityCase{false, Did::MoveMouse, true},
                    ActivityCase{false, Did::KeyOnCoverOrBlade, true}, ActivityCase{false, Did::InputWithOwnInFront, true},
                    ActivityCase{false, Did::InputWithOtherInFront, true},
                    ActivityCase{false, Did::InputWithNoneInFront, true}, ActivityCase{true, Did::Nothing, false},
                    ActivityCase{true, Did::MoveMouse, true}, ActivityCase{true, Did::KeyOnCoverOrBlade, true},
                    ActivityCase{true, Did::InputWithOwnInFront, false},
                    ActivityCase{true, Did::InputWithOtherInFront, true},
                    ActivityCase{true, Did::InputWithNoneInFront, false}));

// The program opens the cover as it does: shown, in front, with the keyboard;
// the system takes the showing and the activation for input.
WindowId showCover(Watch& w) {
    const WindowId cover = w.d.addWindow(u"Cleaner", kScreen);
    w.d.own.insert(cover);
    w.d.foreground = cover;
    w.d.lastInput += 30;
    return cover;
}

TEST(Idle, TheCoverStaysOpenThroughItsOwnOpeningAndAClickUntilAKeyOrAMove) {
    for (bool byHotKey : {false, true}) {
        for (bool closeByKey : {false, true}) {
            Watch w;
            w.allWipeAfterIdle(1);
            w.s.HotKey = true;
            w.d.foreground = w.d.addWindow(u"Untitled - Notepad", Rect{100, 100, 600, 500});
            w.tick();
            if (byHotKey) {
                ASSERT_TRUE(pressHotKey(kAllWipeHotKeyId, w.s, w.state).openCover);
            } else {
                ASSERT_EQ(w.ticksUntil(opensCover, 200), 120);
            }
            showCover(w);
            // Ten seconds with nothing touched.
            EXPECT_TRUE(w.quietFor(20)) << "opened by " << (byHotKey ? "the hot key" : "idle time");
            // A click on the cover without a move.
            w.d.lastInput += 1000;
            EXPECT_TRUE(w.quietFor(10)) << "a click without a move closed the cover";
            EXPECT_EQ(w.state.idleTicks, 120);
            if (closeByKey)
                w.state.userActivity = true;
            else
                w.d.cursor.x -= 1;
            EXPECT_EQ(w.tick(), (WatchActions{.closeCover = true}));
        }
    }
}

struct LimitCase {
    int32_t minutes, limit;
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << "AllWipeTimer " << c.minutes; }

class IdleLimits : public testing::TestWithParam<LimitCase> {};

TEST_P(IdleLimits, AreTheWrappedThirtyTwoBitProduct) {
    EXPECT_EQ(idleLimit(GetParam().minutes), GetParam().limit);
}

INSTANTIATE_TEST_SUITE_P(Table, IdleLimits,
                         testing::Values(LimitCase{1, 120}, LimitCase{10, 1200}, LimitCase{0, 0}, LimitCase{-1, -120},
                                         LimitCase{17895697, 2147483640}, LimitCase{17895698, -2147483536},
                                         LimitCase{35791395, 104}, LimitCase{INT32_MAX, -120},
                                         LimitCase{INT32_MIN, 0}));

class NoCover : public testing::TestWithParam<int32_t> {};

TEST_P(NoCover, ALimitOfZeroOrLessOpensNothing) {
    Watch w;
    w.allWipeAfterIdle(GetParam());
    w.ticks(300);
    EXPECT_EQ(w.count(opensCover), 0);
    EXPECT_EQ(w.state.idleTicks, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, NoCover, testing::Values(0, -1, -10, 17895698, INT32_MAX, INT32_MIN));

TEST(Idle, AHugeTimerWrapsToAShortLimit) {
    Watch w;
    w.allWipeAfterIdle(35791395);  // times 120 wraps to 104
    w.tick();
    EXPECT_EQ(w.ticksUntil(opensCover, 200), 104);
}

// ---------------------------------------------------------------- the cover and the edges

enum class CoverChange { Opens, Closes };

struct CoverEdgeCase {
    const char* name;
    CoverChange change;
    bool hideWiper;
    int32_t wpos;
    bool visible;
    Point cursor;
    // This tick, besides the cover: the blade hides (and its dwell restarts).
    bool hides;
    // The tick after it, the cursor still resting.
    WatchActions next;
};

void PrintTo(const CoverEdgeCase& c, std::ostream* os) { *os << c.name; }

class CoverChangingTick : public testing::TestWithParam<CoverEdgeCase> {};

TEST_P(CoverChangingTick, HandlesAnEnabledEdgeByWaitingAndHidesOnlyOffTheBands) {
    const auto& c = GetParam();
    Watch w;
    w.allWipeAfterIdle(1);
    w.s.Pos = LeftEdge;
    w.s.WPos = c.wpos;
    w.s.HideWiper = c.hideWiper;
    w.s.WaitTimer = 500;
    w.d.visible = c.visible;
    w.d.cursor = c.cursor;
    w.state.dwellTicks = 1;  // the rest is long enough: the blade would move or show at this tick
    w.state.lastInputTime = w.d.lastInput;
    w.state.lastCursor.y = c.cursor.y;
    if (c.change == CoverChange::Opens) {
        w.state.lastCursor.x = c.cursor.x;
        w.state.idleTicks = 119;
    } else {
        w.state.lastCursor.x = c.cursor.x + 7;  // the mouse came here and closes the cover
        w.state.idleTicks = 120;
    }
    const WatchActions cover{.closeCover = c.change == CoverChange::Closes,
                             .openCover = c.change == CoverChange::Opens};
    WatchActions want = cover;
    want.hideBlade = c.hides;
    EXPECT_EQ(w.tick(), want);
    EXPECT_EQ(w.state.dwellTicks, c.hides ? 0 : 1) << "the dwell count";
    EXPECT_EQ(w.d.visible, c.visible && !c.hides);
    if (c.change == CoverChange::Opens) showCover(w);
    EXPECT_EQ(w.tick(), c.next) << "the tick after";
}

INSTANTIATE_TEST_SUITE_P(
    Table, CoverChangingTick,
    testing::Values(
        // The blade shows at its edge where the mouse rests: it stays.
        CoverEdgeCase{"opens at the blade's own edge", CoverChange::Opens, true, L, true, {1, 300}, false, {}},
        CoverEdgeCase{"closes at the blade's own edge", CoverChange::Closes, true, L, true, {1, 300}, false, {}},
        // Hidden at its edge: it shows at the next tick.
        CoverEdgeCase{"opens, hidden at its edge", CoverChange::Opens, true, L, false, {1, 300}, false,
                      {.moveBladeTo = onScreen(LeftEdge)}},
        CoverEdgeCase{"closes, hidden at its edge", CoverChange::Closes, true, L, false, {1, 300}, false,
                      {.moveBladeTo = onScreen(LeftEdge)}},
        // At another enabled edge: the switch comes a tick later, without auto-hide too.
        CoverEdgeCase{"opens at another edge", CoverChange::Opens, true, L | R, true, {1022, 300}, false,
                      {.moveBladeTo = onScreen(RightEdge)}},
        CoverEdgeCase{"closes at another edge, no auto-hide", CoverChange::Closes, false, L | R, true,
                      {1022, 300}, false, {.moveBladeTo = onScreen(RightEdge)}},
        // Off the enabled bands, auto-hide goes on as at any tick.
        CoverEdgeCase{"opens at a disabled edge", CoverChange::Opens, true, L, true, {1022, 300}, true,
                      {.hideBlade = true}},
        CoverEdgeCase{"closes in the middle", CoverChange::Closes, true, L, true, kMiddle, true, {.hideBlade = true}},
        CoverEdgeCase{"closes in the middle, no auto-hide", CoverChange::Closes, false, L, true, kMiddle, false, {}}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& c : n)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

// ---------------------------------------------------------------- hot-key latch

struct LatchCase {
    bool ctrl, shift, released;
    int shiftAsked;
};

void PrintTo(const LatchCase& c, std::ostream* os) { *os << "Ctrl " << c.ctrl << " Shift " << c.shift; }

class Latch : public testing::TestWithParam<LatchCase> {};

TEST_P(Latch, IsReleasedWhenNeitherCtrlNorShiftIsHeld) {
    const auto& c = GetParam();
    Watch w;
    w.state.hotKeyLatch = true;
    w.d.ctrl = c.ctrl;
    w.d.shift = c.shift;
    w.tick();
    EXPECT_EQ(w.state.hotKeyLatch, !c.released);
    EXPECT_EQ(w.d.shiftAsked, c.shiftAsked);
}

INSTANTIATE_TEST_SUITE_P(Table, Latch,
                         testing::Values(LatchCase{false, false, true, 1}, LatchCase{true, false, false, 0},
                                         LatchCase{false, true, false, 1}, LatchCase{true, true, false, 0}));

// ---------------------------------------------------------------- foreground reset

enum class Front { Notepad, Desktop, Blade, Untitled, Hidden, None, Excluded };

struct ForegroundCase {
    Front front;
    bool resets;
};

void PrintTo(const ForegroundCase& c, std::ostream* os) { *os << "foreground kind " << static_cast<int>(c.front); }

class ForegroundReset : public testing::TestWithParam<ForegroundCase> {};

TEST_P(ForegroundReset, EndsTheWipeWhenATitledWindowIsActivated) {
    const auto& c = GetParam();
    Watch w;
    w.holesCut = true;
    w.excluded = {u"other.exe", u"VLC.EXE"};
    const WindowId notepad = w.d.addWindow(u"Untitled - Notepad", Rect{100, 100, 600, 500});
    w.d.desk[notepad].program = u"notepad.exe";
    const WindowId player = w.d.addWindow(u"VLC media player", Rect{100, 100, 600, 500});
    w.d.desk[player].program = u"vlc.exe";
    const WindowId shell = w.d.addWindow(u"Program Manager", kScreen);
    const WindowId untitled = w.d.addWindow(u"", Rect{50, 50, 200, 200});
    const WindowId hidden = w.d.addWindow(u"Hidden", Rect{50, 50, 200, 200}, false);
    switch (c.front) {
    case Front::Notepad: w.d.foreground = notepad; break;
    case Front::Desktop: w.d.foreground = shell; break;
    case Front::Blade: w.d.foreground = w.d.blade; break;
    case Front::Untitled: w.d.foreground = untitled; break;
    case Front::Hidden: w.d.foreground = hidden; break;
    case Front::None: w.d.foreground = 0; break;
    case Front::Excluded: w.d.foreground = player; break;
    }
    // The tick alone: it decides, and the program ends the wipe.
    EXPECT_EQ(watchTick(w.d, w.s, w.inputs(), w.state), (WatchActions{.endWipe = c.resets}));
}

INSTANTIATE_TEST_SUITE_P(Table, ForegroundReset,
                         testing::Values(ForegroundCase{Front::Notepad, true}, ForegroundCase{Front::Desktop, false},
                                         ForegroundCase{Front::Blade, false}, ForegroundCase{Front::Untitled, false},
                                         ForegroundCase{Front::Hidden, false}, ForegroundCase{Front::None, false},
                                         ForegroundCase{Front::Excluded, false}));

// Reading a program's name opens its process: only for the window in front,
// only while windows stand cut and some program is excluded.
TEST(ForegroundReset, ReadsTheProgramOfTheWindowInFrontOnlyWhenSomeProgramIsExcluded) {
    Watch w;
    w.d.foreground = w.d.addWindow(u"Untitled - Notepad", Rect{100, 100, 600, 500});
    w.d.addWindow(u"Other", Rect{0, 0, 50, 50});
    w.holesCut = true;
    EXPECT_TRUE(endsWipe(w.tick()));
    EXPECT_EQ(w.d.desk.programNamesRead, 0);
    w.excluded = {u"vlc.exe"};
    w.holesCut = true;
    EXPECT_TRUE(endsWipe(w.tick()));
    EXPECT_EQ(w.d.desk.programNamesRead, 1);
    w.ticks(3);  // no holes: nothing read
    EXPECT_EQ(w.d.desk.programNamesRead, 1);
}

TEST(ForegroundReset, IsNotAskedWithoutHoles) {
    Watch w;
    w.d.foreground = w.d.addWindow(u"Untitled - Notepad", Rect{100, 100, 600, 500});
    EXPECT_TRUE(w.quietFor(3));
    EXPECT_EQ(w.d.foregroundAsked, 0);
}

TEST(ForegroundReset, ThenAutoHideMayHideTheBladeInTheSameTick) {
    Watch w;
    w.s.HideWiper = true;
    w.holesCut = true;
    w.d.foreground = w.d.addWindow(u"Untitled - Notepad", Rect{100, 100, 600, 500});
    EXPECT_EQ(watchTick(w.d, w.s, w.inputs(), w.state), (WatchActions{.endWipe = true, .hideBlade = true}));
}

TEST(ForegroundReset, ThenTheEdgeSeesTheBladeShownAtHome) {
    Watch w;
    w.s.HideWiper = true;
    w.s.WaitTimer = 0;
    w.holesCut = true;
    w.d.visible = false;
    w.d.foreground = w.d.addWindow(u"Untitled - Notepad", Rect{100, 100, 600, 500});
    w.d.cursor = {1, 300};  // in the band of the blade's own edge
    EXPECT_EQ(watchTick(w.d, w.s, w.inputs(), w.state), (WatchActions{.endWipe = true}));
}

// ---------------------------------------------------------------- full-screen programs

struct FullScreenCase {
    const char* name;
    Rect window;
    std::optional<Rect> client;
    bool own, shell, suppresses;
};

void PrintTo(const FullScreenCase& c, std::ostream* os) { *os << c.name; }

class FullScreen : public testing::TestWithParam<FullScreenCase> {
protected:
    // A Watch whose foreground window is the case's.
    void front(Watch& w) {
        const auto& c = GetParam();
        w.d.layout = {{kScreen}, {kRightOf}};
        const WindowId f = w.d.addWindow(u"Front", c.window);
        if (c.client) w.d.clients[f] = *c.client;
        if (c.own) w.d.own.insert(f);
        if (c.shell) w.d.shell.insert(f);
        w.d.foreground = f;
    }
};

TEST_P(FullScreen, KeepsTheEdgesFromMovingTheBlade) {
    Watch w;
    front(w);
    w.s.WPos = kAllEdges;
    w.s.WaitTimer = 0;
    w.d.cursor = {512, 766};
    w.ticks(5);
    EXPECT_EQ(w.count(movesBlade), GetParam().suppresses ? 0 : 1) << GetParam().name;
    EXPECT_EQ(w.s.Pos, GetParam().suppresses ? LeftEdge : BottomEdge) << GetParam().name;
}

TEST_P(FullScreen, KeepsTheEdgesFromShowingTheBlade) {
    Watch w;
    front(w);
    w.s.HideWiper = true;
    w.s.WaitTimer = 0;
    w.d.visible = false;
    w.d.cursor = {1, 300};
    w.ticks(5);
    EXPECT_EQ(w.d.visible, !GetParam().suppresses) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, FullScreen,
    testing::Values(FullScreenCase{"game", kScreen, std::nullopt, false, false, true},
                    FullScreenCase{"larger than the monitor", Rect{-8, -8, 1032, 776}, std::nullopt, false, false,
                                   true},
                    FullScreenCase{"game on the second monitor", kRightOf, std::nullopt, false, false, false},
                    FullScreenCase{"game over both monitors", Rect{0, 0, 2944, 1080}, std::nullopt, false, false,
                                   true},
                    FullScreenCase{"maximised, caption inside", Rect{-8, -8, 1032, 776}, Rect{0, 23, 1024, 768},
                                   false, false, false},
                    FullScreenCase{"ordinary window", Rect{100, 100, 600, 500}, std::nullopt, false, false, false},
                    FullScreenCase{"the All-Wipe cover", kScreen, std::nullopt, true, false, false},
                    FullScreenCase{"the desktop", kScreen, std::nullopt, false, true, false}),
    kCaseName);

TEST(FullScreen, AGameOnTheNeighbourQuietsOnlyTheNeighboursEdges) {
    Watch w;
    w.d.layout = {{kScreen}, {kRightOf}};
    w.d.foreground = w.d.addWindow(u"Game", kRightOf);
    w.s.WPos = kAllEdges;
    w.s.WaitTimer = 0;
    w.s.HideWiper = true;
    w.d.visible = false;
    w.d.cursor = {2943, 500};
    w.ticks(3);
    EXPECT_EQ(w.count(movesBlade), 0) << "the game's monitor keeps quiet";
    w.d.cursor = {1, 300};
    EXPECT_EQ(w.tick(), (WatchActions{.moveBladeTo = onScreen(LeftEdge)}));
}

TEST(FullScreen, TheCoverClosingOverAGameDoesNotBringTheBladeOut) {
    Watch w;
    w.d.foreground = w.d.addWindow(u"Game", kScreen);
    w.s.AllWipe = true;
    w.s.HideWiper = true;
    w.s.WaitTimer = 0;
    w.d.visible = false;
    w.d.cursor = {500, 300};
    w.ticks(121);
    ASSERT_EQ(w.count(opensCover), 1);
    // The cover is in front now; the mouse moves to the edge and closes it.
    const WindowId cover = w.d.addWindow(u"Cleaner", kScreen);
    w.d.own.insert(cover);
    w.d.foreground = cover;
    w.d.cursor = {1, 300};
    EXPECT_EQ(w.tick(), (WatchActions{.closeCover = true}));
    // The game is back in front at the next tick.
    w.d.foreground = w.d.addWindow(u"Game again", kScreen);
    EXPECT_EQ(w.tick(), (WatchActions{.hideBlade = true}));
    EXPECT_FALSE(w.d.visible);
}

TEST(FullScreen, LeavesTheWipeTheIdleTimeTheLatchAndAutoHideWorking) {
    Watch w;
    const WindowId game = w.d.addWindow(u"Game", kScreen);
    w.d.foreground = game;
    w.s.AllWipe = true;
    w.s.HideWiper = true;
    w.s.WaitTimer = 0;
    w.state.hotKeyLatch = true;
    w.holesCut = true;
    w.d.cursor = {1, 300};
    EXPECT_EQ(w.tick(), (WatchActions{.endWipe = true, .hideBlade = true}));
    EXPECT_FALSE(w.state.hotKeyLatch);
    w.ticks(120);
    EXPECT_EQ(w.count(opensCover), 1);
    EXPECT_EQ(w.count(endsWipe), 1);
    EXPECT_EQ(w.count(movesBlade), 0);
    // Every tick but the one that opened the cover, at which the edge waits.
    EXPECT_EQ(w.count(hidesBlade), 120);
    EXPECT_FALSE(w.done.back().hideBlade);
    EXPECT_TRUE(w.done.back().openCover);
    EXPECT_FALSE(w.d.visible);
}

}  // namespace
}  // namespace vorlen
