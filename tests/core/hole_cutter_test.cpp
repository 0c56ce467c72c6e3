#include "core/hole_cutter.h"

#include <gtest/gtest.h>

#include <set>

#include "core/cut_journal.h"
#include "fake_desktop.h"

namespace vorlen {
namespace {

using Call = FakeDesktop::RegionCall;

struct StripCase {
    int32_t pos;
    Point blade;
    std::optional<Rect> strip;
};

TEST(Strip, ForEachEdgeInWindowCoordinates) {
    // A 300 x 200 window at (100, 50).
    const Rect window{100, 50, 400, 250};
    const StripCase cases[] = {
        {LeftEdge, {150, 0}, Rect{0, 0, 50, 200}},     // stops where the blade begins
        {RightEdge, {150, 0}, Rect{50, 0, 300, 200}},  // begins at the blade's left side
        {TopEdge, {0, 80}, Rect{0, 0, 300, 30}},
        {BottomEdge, {0, 80}, Rect{0, 30, 300, 200}},
        {LeftEdge, {100, 0}, Rect{0, 0, 0, 200}},   // blade on the window's border: nothing
        {LeftEdge, {40, 0}, Rect{-60, 0, 0, 200}},  // window beyond the blade: strip outside it
        {RightEdge, {500, 0}, Rect{300, 0, 400, 200}},
        {TopEdge, {0, 10}, Rect{0, -40, 300, 0}},
        {4, {150, 80}, std::nullopt},
        {-1, {150, 80}, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(stripFor(c.pos, window, c.blade, kWholePlane), c.strip) << "pos " << c.pos;
}

TEST(Strip, ArithmeticWrapsAt32Bits) {
    const Rect window{INT32_MIN, 0, INT32_MAX, 10};  // width wraps to -1
    EXPECT_EQ(stripFor(TopEdge, window, Point{0, 5}, kWholePlane), (Rect{-1, 0, 0, 5}));
    EXPECT_EQ(stripFor(LeftEdge, Rect{10, 0, 20, 10}, Point{INT32_MIN, 0}, kWholePlane),
              (Rect{0, 0, INT32_MAX - 9, 10}));
    // Clipped to a monitor at the far end of the plane.
    EXPECT_EQ(stripFor(RightEdge, Rect{INT32_MIN, 0, INT32_MAX, 10}, Point{INT32_MAX - 5, 0},
                       Rect{INT32_MAX - 100, 0, INT32_MAX, 768}),
              (Rect{-6, 0, -1, 10}));
}

class HoleCutterTest : public ::testing::Test {
protected:
    WindowId add(const char16_t* title, Rect rect, std::optional<Region> region = std::nullopt, bool visible = true) {
        return desktop.add(FakeDesktop::Window{title, rect, visible, std::move(region)});
    }
    WindowId addHung(const char16_t* title, Rect rect) {
        WindowId w = add(title, rect);
        desktop[w].hung = true;
        return w;
    }
    std::vector<WindowId> pending() const {
        std::vector<WindowId> ids;
        for (const auto& s : holes.savedRegions())
            if (s.pending) ids.push_back(s.window);
        return ids;
    }
    void cut(int32_t edge, Point blade, bool singleWindow = false) {
        holes.cut(desktop, BladePlace{edge, blade, bladeId}, singleWindow, ExcludedPrograms{});
    }
    std::vector<WindowId> saved() const {
        std::vector<WindowId> ids;
        for (const auto& s : holes.savedRegions()) ids.push_back(s.window);
        return ids;
    }

    FakeDesktop desktop;
    HoleCutter holes;
    WindowId bladeId = 0;
};

// The windows of an excluded program are left whole by every cut; a Shift cut
// takes the topmost window of another program.
TEST(HoleCutterExclusions, AnExcludedProgramsWindowsAreNeverCut) {
    const struct {
        std::vector<std::u16string> excluded;
        bool singleWindow;
        std::vector<bool> cutOnes;  // top to bottom: player, its second window, editor, notepad
    } cases[] = {
        {{}, false, {true, true, true, true}},
        {{u"VLC.exe"}, false, {false, false, true, true}},
        {{u"vlc.exe", u"NOTEPAD.EXE"}, false, {false, false, true, false}},
        {{}, true, {true, false, false, false}},
        {{u"vlc.exe"}, true, {false, false, true, false}},
        {{u"vlc.exe", u"editor.exe", u"notepad.exe"}, true, {false, false, false, false}},
    };
    for (const auto& c : cases) {
        FakeDesktop desktop;
        HoleCutter holes;
        const struct {
            const char16_t* title;
            const char16_t* program;
        } windows[] = {{u"VLC media player", u"vlc.exe"},
                       {u"Playlist", u"vlc.exe"},
                       {u"Editor", u"editor.exe"},
                       {u"Untitled - Notepad", u"notepad.exe"}};
        std::vector<WindowId> ids;
        for (const auto& w : windows) {
            ids.push_back(desktop.add(FakeDesktop::Window{w.title, Rect{100, 0, 500, 300}, true, std::nullopt}));
            desktop[ids.back()].program = w.program;
        }
        holes.cut(desktop, BladePlace{LeftEdge, Point{150, 0}, 0}, c.singleWindow,
                  ExcludedPrograms{c.excluded, sameIgnoringAsciiCase});
        for (size_t i = 0; i < ids.size(); ++i)
            EXPECT_EQ(desktop[ids[i]].region.has_value(), c.cutOnes[i])
                << "window " << i << (c.singleWindow ? " single" : " all") << ", excluded " << c.excluded.size();
    }
}

TEST_F(HoleCutterTest, BladeAtX150CutsTheLeftmost50PixelsOfAWindowAtX100) {
    WindowId w = add(u"Editor", Rect{100, 40, 500, 340});
    cut(LeftEdge, Point{150, 0});
    EXPECT_EQ(desktop[w].region, Region(Rect{50, 0, 400, 300}));
    EXPECT_EQ(desktop.calls.size(), 1u);
}

TEST_F(HoleCutterTest, OnlyVisibleTitledWindowsOtherThanTheBladeAndTheShellAreCut) {
    bladeId = add(u"Vorlen blade", Rect{0, 0, 6, 768});
    WindowId shell = add(u"Program Manager", Rect{0, 0, 1024, 768});
    WindowId hidden = add(u"Hidden", Rect{0, 0, 300, 300}, std::nullopt, false);
    WindowId untitled = add(u"", Rect{0, 0, 300, 300});
    WindowId a = add(u"A", Rect{0, 0, 300, 300});
    WindowId cloaked = add(u"On another virtual desktop", Rect{0, 0, 300, 300});
    desktop[cloaked].cloaked = true;
    WindowId b = add(u"B", Rect{10, 10, 310, 310});
    cut(LeftEdge, Point{100, 0});
    EXPECT_EQ(saved(), (std::vector<WindowId>{a, b})) << "recorded in z-order";
    for (WindowId untouched : {bladeId, shell, hidden, untitled, cloaked}) EXPECT_FALSE(desktop[untouched].region);
    EXPECT_EQ(desktop[a].region, Region(Rect{100, 0, 300, 300}));
    EXPECT_EQ(desktop[b].region, Region(Rect{90, 0, 300, 300}));
}

TEST_F(HoleCutterTest, EveryCutStartsFromTheRecordedRegionAndRestoreGivesThatBack) {
    WindowId w = add(u"Editor", Rect{100, 0, 500, 300});
    cut(LeftEdge, Point{300, 0});
    cut(LeftEdge, Point{150, 0});  // the blade went back a little: the window grows back too
    EXPECT_EQ(desktop[w].region, Region(Rect{50, 0, 400, 300}));
    EXPECT_EQ(holes.savedRegions().size(), 1u);
    holes.restoreAll(desktop);
    EXPECT_FALSE(desktop[w].region) << "a window that had no region gets none, not a rectangle";
    EXPECT_EQ(desktop.calls.back(), (Call{w, std::nullopt}));
    EXPECT_TRUE(holes.savedRegions().empty());
}

TEST_F(HoleCutterTest, FormerRegionsOfEveryKindComeBackExactly) {
    const Rect rect{200, 100, 400, 300};
    const Region ellipse = ellipseRegion(Rect{0, 0, 200, 200});
    struct Case {
        const char* name;
        std::optional<Region> former;
        Region afterCut;  // blade at the top edge at y = 150
    } cases[] = {
        {"no region", std::nullopt, Region(Rect{0, 50, 200, 200})},
        {"an empty region", Region(), Region()},
        {"a rectangle smaller than the window", Region(Rect{20, 20, 180, 180}), Region(Rect{20, 50, 180, 180})},
        {"an ellipse", ellipse, ellipse.subtract(Rect{0, 0, 200, 50})},
    };
    for (const auto& c : cases) {
        FakeDesktop fresh;
        desktop = std::move(fresh);
        WindowId w = add(u"Shaped", rect, c.former);
        cut(TopEdge, Point{0, 150});
        EXPECT_EQ(desktop[w].region, std::optional<Region>(c.afterCut)) << c.name;
        holes.restoreAll(desktop);
        EXPECT_EQ(desktop[w].region, c.former) << c.name;
        EXPECT_EQ(desktop.calls.back(), (Call{w, c.former})) << c.name << ": an empty region is no null region";
    }
}

TEST_F(HoleCutterTest, AStretchedWindowIsCutInItsOwnPixelsWhereTheBladeIsSeen) {
    // A program that is not DPI aware draws a 200 x 200 window in 96-DPI
    // pixels; on a 144-DPI display the system shows it 300 x 300 at (150, 0).
    const Region ellipse = ellipseRegion(Rect{0, 0, 200, 200});
    struct Case {
        int32_t pos;
        Point blade;  // display pixels
        std::optional<Region> former;
        Region afterCut;  // the window's own pixels
    } cases[] = {
        {LeftEdge, {300, 0}, std::nullopt, Region(Rect{100, 0, 200, 200})},
        {RightEdge, {390, 0}, std::nullopt, Region(Rect{0, 0, 160, 200})},
        {TopEdge, {0, 45}, std::nullopt, Region(Rect{0, 30, 200, 200})},
        {BottomEdge, {0, 151}, ellipse, ellipse.subtract(Rect{0, 101, 200, 200})},
    };
    for (const auto& c : cases) {
        desktop = FakeDesktop();
        WindowId w = add(u"Old program", Rect{150, 0, 450, 300}, c.former);
        desktop[w].scale = RegionScale{96, 144};
        cut(c.pos, c.blade);
        EXPECT_EQ(desktop[w].region, std::optional<Region>(c.afterCut)) << "pos " << c.pos;
        holes.restoreAll(desktop);
        EXPECT_EQ(desktop[w].region, c.former) << "pos " << c.pos << ": the former region comes back unscaled";
    }
}

TEST_F(HoleCutterTest, ARightEdgeCutRunsFromTheBladeToTheWindowsRightBorder) {
    WindowId w = add(u"Editor", Rect{100, 0, 500, 300});
    cut(RightEdge, Point{420, 0});
    EXPECT_EQ(desktop[w].region, Region(Rect{0, 0, 320, 300}));
}

TEST_F(HoleCutterTest, AWindowBeyondTheBladeIsRecordedWithNothingCut) {
    WindowId w = add(u"Far", Rect{600, 0, 900, 300});
    cut(LeftEdge, Point{150, 0});
    EXPECT_EQ(desktop[w].region, Region(Rect{0, 0, 300, 300}));
    EXPECT_EQ(saved(), std::vector<WindowId>{w});
}

TEST_F(HoleCutterTest, RestoreFollowsTheOrderOfFirstCuts) {
    WindowId a = add(u"A", Rect{0, 0, 300, 300});
    WindowId b = add(u"B", Rect{0, 0, 300, 300});
    cut(LeftEdge, Point{50, 0});
    WindowId c = desktop.add(FakeDesktop::Window{u"C", Rect{0, 0, 300, 300}, true, std::nullopt}, /*onTop=*/true);
    cut(LeftEdge, Point{80, 0});
    EXPECT_EQ(saved(), (std::vector<WindowId>{a, b, c}));
    desktop.calls.clear();
    holes.restoreAll(desktop);
    EXPECT_EQ(desktop.calls, (std::vector<Call>{{a, std::nullopt}, {b, std::nullopt}, {c, std::nullopt}}));
    desktop.calls.clear();
    holes.restoreAll(desktop);
    EXPECT_TRUE(desktop.calls.empty()) << "a second restore finds nothing to do";
}

TEST_F(HoleCutterTest, AWindowThatVanishedIsForgottenAndTheOthersRestored) {
    WindowId a = add(u"A", Rect{0, 0, 300, 300});
    WindowId gone = add(u"Gone", Rect{0, 0, 300, 300}, Region(Rect{0, 0, 10, 10}));
    WindowId c = add(u"C", Rect{0, 0, 300, 300}, ellipseRegion(Rect{0, 0, 300, 300}));
    cut(LeftEdge, Point{100, 0});
    desktop.close(gone);
    desktop.calls.clear();
    holes.restoreAll(desktop);
    EXPECT_EQ(desktop.calls, (std::vector<Call>{{a, std::nullopt}, {c, ellipseRegion(Rect{0, 0, 300, 300})}}))
        << "the vanished window does not answer and is not waited for";
    EXPECT_FALSE(desktop[a].region);
    EXPECT_EQ(desktop[c].region, ellipseRegion(Rect{0, 0, 300, 300}));
    EXPECT_TRUE(holes.savedRegions().empty());
}

TEST_F(HoleCutterTest, SingleWindowModeByTheNumberOfItemsSaved) {
    struct Case {
        const char* name;
        int cutBefore;         // windows cut before: none, the lowest one, all three
        size_t restoredFirst;  // regions given back before the single cut
        size_t savedAfter;
    } cases[] = {
        {"nothing saved", 0, 0, 1},
        {"one saved: it keeps its cut", 1, 0, 2},
        {"several saved: all restored first", 3, 3, 1},
    };
    for (const auto& c : cases) {
        desktop = FakeDesktop();
        holes = HoleCutter();
        WindowId top = add(u"Top", Rect{0, 0, 300, 300});
        WindowId mid = add(u"Middle", Rect{0, 0, 300, 300});
        WindowId low = add(u"Low", Rect{0, 0, 300, 300});
        if (c.cutBefore == 1) {
            desktop[top].visible = desktop[mid].visible = false;
            cut(LeftEdge, Point{40, 0});
            desktop[top].visible = desktop[mid].visible = true;
        } else if (c.cutBefore == 3) {
            cut(LeftEdge, Point{40, 0});
        }
        desktop.calls.clear();
        cut(LeftEdge, Point{70, 0}, true);
        ASSERT_EQ(desktop.calls.size(), c.restoredFirst + 1) << c.name;
        for (size_t i = 0; i < c.restoredFirst; ++i) EXPECT_FALSE(desktop.calls[i].region) << c.name;
        EXPECT_EQ(desktop.calls.back(), (Call{top, Region(Rect{70, 0, 300, 300})})) << c.name;
        EXPECT_EQ(holes.savedRegions().size(), c.savedAfter) << c.name;
        EXPECT_FALSE(desktop[mid].region) << c.name;
        EXPECT_EQ(desktop[low].region.has_value(), c.cutBefore == 1) << c.name;
    }
}

TEST_F(HoleCutterTest, SingleWindowModeCutsNothingWhenNoWindowIsEligible) {
    add(u"", Rect{0, 0, 300, 300});
    cut(LeftEdge, Point{70, 0}, true);
    EXPECT_TRUE(desktop.calls.empty());
    EXPECT_TRUE(holes.savedRegions().empty());
}

TEST_F(HoleCutterTest, APosThatIsNoEdgeCutsAndRecordsNothing) {
    for (int32_t pos : {4, -1, INT32_MIN}) {
        add(u"Editor", Rect{0, 0, 300, 300});
        cut(pos, Point{70, 70});
        EXPECT_TRUE(desktop.calls.empty()) << pos;
        EXPECT_TRUE(holes.savedRegions().empty()) << pos;
    }
}

TEST_F(HoleCutterTest, TitlesAreSeenOnlyAsFarAsTheyAreRead) {
    std::u16string longTitle(79, u'x');
    WindowId hidesShell = add((longTitle + u"Program Manager").c_str(), Rect{0, 0, 300, 300});
    cut(LeftEdge, Point{70, 0});
    EXPECT_EQ(saved(), std::vector<WindowId>{hidesShell}) << "the shell's name past 79 characters is not seen";
}

// ---------------------------------------------------------------- several monitors

TEST_F(HoleCutterTest, OnlyThePartOfAWindowOnTheBladesMonitorIsCut) {
    // The blade's monitor at (0, 0), 1920 x 1080, with others left of, right of and above it.
    const Rect home{0, 0, 1920, 1080};
    struct Case {
        const char* name;
        int32_t pos;
        Point blade;
        Rect window;
        std::optional<Rect> strip;  // what is cut away, in window coordinates; nothing: not touched
    } cases[] = {
        {"left: on the monitor to the left", LeftEdge, {50, 0}, {-1000, 100, -200, 700}, std::nullopt},
        {"left: across the left border", LeftEdge, {50, 0}, {-200, 100, 400, 700}, Rect{200, 0, 250, 600}},
        {"left: across the top border", LeftEdge, {50, 0}, {0, -300, 400, 300}, Rect{0, 300, 50, 600}},
        {"left: on the monitor above", LeftEdge, {50, 0}, {0, -900, 400, -100}, std::nullopt},
        {"left: on the monitor to the right", LeftEdge, {50, 0}, {2000, 100, 2600, 700}, std::nullopt},
        {"right: across the right border", RightEdge, {1800, 0}, {1700, 100, 2300, 700}, Rect{100, 0, 220, 600}},
        {"right: on the monitor to the right", RightEdge, {1800, 0}, {1920, 100, 2600, 700}, std::nullopt},
        {"right: on the monitor to the left", RightEdge, {1800, 0}, {-1000, 100, -200, 700}, std::nullopt},
        {"right: on the monitor above", RightEdge, {1800, 0}, {1700, -900, 2300, -100}, std::nullopt},
        {"top: across the left border", TopEdge, {0, 50}, {-200, 0, 400, 600}, Rect{200, 0, 600, 50}},
        {"top: across the top border", TopEdge, {0, 50}, {100, -300, 500, 300}, Rect{0, 300, 400, 350}},
        {"top: on the monitor above", TopEdge, {0, 50}, {100, -900, 500, -100}, std::nullopt},
        {"top: on the monitor to the right", TopEdge, {0, 50}, {2000, 0, 2400, 600}, std::nullopt},
        {"bottom: across the bottom border", BottomEdge, {0, 1000}, {100, 900, 500, 1500}, Rect{0, 100, 400, 180}},
        {"bottom: across the right border", BottomEdge, {0, 1000}, {1800, 900, 2200, 1500}, Rect{0, 100, 120, 180}},
        {"bottom: on the monitor to the left", BottomEdge, {0, 1000}, {-1000, 900, -200, 1500}, std::nullopt},
        {"bottom: on the monitor above", BottomEdge, {0, 1000}, {100, -900, 500, -100}, std::nullopt},
    };
    for (const Case& c : cases) {
        desktop = FakeDesktop();
        holes = HoleCutter();
        const WindowId w = add(u"Window", c.window);
        holes.cut(desktop, BladePlace{c.pos, c.blade, bladeId, home}, false, ExcludedPrograms{});
        if (!c.strip) {
            EXPECT_FALSE(desktop[w].region) << c.name;
            EXPECT_TRUE(holes.savedRegions().empty()) << c.name;
            EXPECT_TRUE(desktop.answerRounds.empty()) << c.name << ": its program is not even asked";
            continue;
        }
        const Rect whole{0, 0, c.window.right - c.window.left, c.window.bottom - c.window.top};
        EXPECT_EQ(desktop[w].region, Region(whole).subtract(*c.strip)) << c.name;
        EXPECT_EQ(saved(), std::vector<WindowId>{w}) << c.name;
    }
}

// ---------------------------------------------------------------- refused regions

TEST_F(HoleCutterTest, AWindowThatRefusesOrFailsItsFirstCutIsNeitherCutNorRecorded) {
    for (const bool throws : {false, true}) {
        desktop = FakeDesktop();
        holes = HoleCutter();
        const WindowId a = add(u"A", Rect{0, 0, 300, 300});
        const WindowId r = add(u"Refuses", Rect{0, 0, 300, 300}, Region(Rect{0, 0, 200, 200}));
        (throws ? desktop[r].throws : desktop[r].refuses) = true;
        if (throws)
            EXPECT_THROW(cut(LeftEdge, Point{100, 0}), std::bad_alloc);
        else
            cut(LeftEdge, Point{100, 0});
        EXPECT_EQ(saved(), std::vector<WindowId>{a}) << throws;
        EXPECT_EQ(desktop[r].region, Region(Rect{0, 0, 200, 200})) << throws;

        desktop[r].refuses = desktop[r].throws = false;
        cut(LeftEdge, Point{120, 0});
        EXPECT_EQ(saved(), (std::vector<WindowId>{a, r})) << throws << ": recorded at its first cut that took";
        holes.restoreAll(desktop);
        EXPECT_EQ(desktop[r].region, Region(Rect{0, 0, 200, 200})) << throws;
    }
}

// The windows a journal names as they may stand cut.
class NamedWindows : public CutJournal {
public:
    bool beforeFirstCut(WindowId w, const Region*, const Region&) override {
        named.insert(w);
        return true;
    }
    bool beforeCutAgain(WindowId w, const Region&) override {
        named.insert(w);
        return true;
    }
    void cutAgainRefused(WindowId) override {}
    void forget(std::span<const WindowId> windows) override {
        for (WindowId w : windows) named.erase(w);
    }
    std::set<WindowId> named;
};

// A window that refuses every call, as an elevated program's refuses Vorlen's,
// through a whole use of the blade: each wipe asks it once and it stays whole;
// it is never named by the journal once it has refused, never given back nor
// tried again, and waited for by nobody; the others are cut and given back.
TEST_F(HoleCutterTest, AWindowThatRefusesEveryCallStaysWholeUnjournaledAndIsNeverTriedAgain) {
    NamedWindows journal;
    holes.setJournal(&journal);
    const WindowId a = add(u"A", Rect{0, 0, 300, 300});
    const WindowId r = add(u"Elevated", Rect{0, 0, 300, 300}, Region(Rect{0, 0, 250, 250}));
    const WindowId b = add(u"B", Rect{0, 0, 300, 300});
    desktop[r].refuses = true;

    cut(LeftEdge, Point{100, 0});
    EXPECT_EQ(saved(), (std::vector<WindowId>{a, b}));
    EXPECT_EQ(journal.named, (std::set<WindowId>{a, b}));
    EXPECT_EQ(desktop[r].region, Region(Rect{0, 0, 250, 250}));
    EXPECT_TRUE(desktop[a].region && desktop[b].region);
    cut(LeftEdge, Point{140, 0});
    EXPECT_EQ(desktop[r].refusals, 2) << "asked once by each wipe";
    EXPECT_EQ(journal.named, (std::set<WindowId>{a, b}));

    holes.restoreAll(desktop);  // Esc
    EXPECT_TRUE(holes.savedRegions().empty());
    EXPECT_FALSE(holes.hasPendingRestores()) << "nothing for the retry";
    holes.retryPendingRestores(desktop);
    holes.settleUntil(desktop, std::chrono::steady_clock::now() + std::chrono::hours(1),
                      std::chrono::milliseconds(200));  // the end of the program
    EXPECT_EQ(desktop.waits, 0) << "nobody waits for a refusal";
    EXPECT_EQ(desktop[r].refusals, 2) << "not asked again after the wipes";
    EXPECT_EQ(desktop[r].region, Region(Rect{0, 0, 250, 250}));
    EXPECT_FALSE(desktop[a].region || desktop[b].region);
    EXPECT_TRUE(journal.named.empty());
}

TEST_F(HoleCutterTest, AWindowThatRefusesACutAgainKeepsItsEarlierCutAndItsRecord) {
    const WindowId w = add(u"Refuses later", Rect{0, 0, 300, 300}, Region(Rect{0, 0, 200, 200}));
    cut(LeftEdge, Point{100, 0});
    desktop[w].refuses = true;
    cut(LeftEdge, Point{150, 0});
    EXPECT_EQ(desktop[w].region, Region(Rect{100, 0, 200, 200}));
    EXPECT_EQ(saved(), std::vector<WindowId>{w});
    desktop[w].refuses = false;
    holes.restoreAll(desktop);
    EXPECT_EQ(desktop[w].region, Region(Rect{0, 0, 200, 200}));
}

TEST_F(HoleCutterTest, ARefusedRestoreKeepsTheWindowPendingUntilItIsGivenBackOrGone) {
    const Region ellipse = ellipseRegion(Rect{0, 0, 300, 300});
    const WindowId a = add(u"A", Rect{0, 0, 300, 300});
    const WindowId r = add(u"Refuses", Rect{0, 0, 300, 300}, ellipse);
    const WindowId g = add(u"Refuses, then goes", Rect{0, 0, 300, 300});
    cut(LeftEdge, Point{100, 0});
    const std::optional<Region> cutRegion = desktop[r].region;
    desktop[r].refuses = desktop[g].refuses = true;

    holes.restoreAll(desktop);
    EXPECT_FALSE(desktop[a].region);
    EXPECT_EQ(desktop[r].region, cutRegion) << "still cut";
    EXPECT_EQ(pending(), (std::vector<WindowId>{r, g}));
    EXPECT_TRUE(holes.hasPendingRestores());

    holes.retryPendingRestores(desktop);
    EXPECT_EQ(pending(), (std::vector<WindowId>{r, g})) << "tried again while it still refuses";
    desktop.close(g);
    desktop[r].refuses = false;
    holes.retryPendingRestores(desktop);
    EXPECT_EQ(desktop[r].region, ellipse);
    EXPECT_TRUE(holes.savedRegions().empty()) << "given back, or gone";
}

// A restore that throws midway keeps every record, and marks every window it
// was for pending, called or not, so that the retry gives them all back.
TEST_F(HoleCutterTest, ARestoreThatThrowsKeepsEveryRecordPendingForTheRetry) {
    const Region ellipse = ellipseRegion(Rect{0, 0, 300, 300});
    // The first is put aside as pending, the second given back, before the third throws.
    const WindowId pendingFirst = add(u"Hangs at the restore", Rect{0, 0, 300, 300}, ellipse);
    const WindowId calledFirst = add(u"Given back first", Rect{0, 0, 300, 300}, ellipse);
    const WindowId throwing = add(u"Throws", Rect{0, 0, 300, 300}, ellipse);
    const WindowId neverCalled = add(u"Never called", Rect{0, 0, 300, 300});
    cut(LeftEdge, Point{100, 0});
    std::vector<SavedRegion> expected = holes.savedRegions();
    for (SavedRegion& item : expected) item.pending = true;
    desktop[pendingFirst].hung = true;
    desktop[throwing].throws = true;
    EXPECT_THROW(holes.restoreAll(desktop), std::bad_alloc);
    EXPECT_EQ(holes.savedRegions(), expected);
    EXPECT_EQ(pending(), (std::vector<WindowId>{pendingFirst, calledFirst, throwing, neverCalled}));

    desktop[pendingFirst].hung = desktop[throwing].throws = false;
    holes.retryPendingRestores(desktop);
    EXPECT_EQ(desktop[pendingFirst].region, ellipse) << "its former region, not an empty one";
    EXPECT_EQ(desktop[calledFirst].region, ellipse);
    EXPECT_EQ(desktop[throwing].region, ellipse);
    EXPECT_FALSE(desktop[neverCalled].region);
    EXPECT_TRUE(holes.savedRegions().empty());
}

// ---------------------------------------------------------------- programs that do not answer

TEST_F(HoleCutterTest, AHungWindowIsNeitherCutNorRecorded) {
    WindowId a = add(u"A", Rect{0, 0, 300, 300});
    WindowId hung = addHung(u"Not responding", Rect{0, 0, 300, 300});
    WindowId b = add(u"B", Rect{0, 0, 300, 300});
    cut(LeftEdge, Point{100, 0});
    EXPECT_EQ(saved(), (std::vector<WindowId>{a, b}));
    EXPECT_FALSE(desktop[hung].region);
    EXPECT_TRUE(desktop.blockedCalls.empty());
    EXPECT_EQ(desktop.answerRounds, (std::vector<std::vector<WindowId>>{{a, hung, b}}))
        << "only eligible windows are asked, all in one round";
}

TEST_F(HoleCutterTest, AWipeAndARestoreAskOneRoundEachHoweverManyHang) {
    for (int hungCount : {0, 1, 40}) {
        desktop = FakeDesktop();
        holes = HoleCutter();
        WindowId top = add(u"Top", Rect{0, 0, 300, 300});
        for (int i = 0; i < hungCount; ++i) addHung(u"Hung", Rect{0, 0, 300, 300});
        cut(LeftEdge, Point{100, 0});
        EXPECT_EQ(desktop.answerRounds.size(), 1u) << hungCount << " hung";
        EXPECT_EQ(desktop.answerRounds.back().size(), 1u + hungCount) << hungCount << " hung";
        for (WindowId w = top; w; w = desktop.nextWindow(w)) desktop[w].hung = true;  // all stop answering
        holes.restoreAll(desktop);
        EXPECT_EQ(desktop.answerRounds.size(), 2u) << hungCount << " hung";
        EXPECT_EQ(desktop.answerRounds.back(), std::vector<WindowId>{top}) << "only recorded windows are asked";
        EXPECT_TRUE(desktop.blockedCalls.empty()) << hungCount << " hung";
    }
}

TEST_F(HoleCutterTest, NothingToCutOrRestoreAsksNobody) {
    add(u"", Rect{0, 0, 300, 300});
    cut(LeftEdge, Point{100, 0});
    holes.restoreAll(desktop);
    holes.retryPendingRestores(desktop);
    EXPECT_TRUE(desktop.answerRounds.empty());
}

TEST_F(HoleCutterTest, AWindowThatHangsAfterItsCutIsRestoredOnceItAnswers) {
    WindowId a = add(u"A", Rect{0, 0, 300, 300});
    WindowId h = add(u"Hangs later", Rect{0, 0, 300, 300}, ellipseRegion(Rect{0, 0, 300, 300}));
    WindowId b = add(u"B", Rect{0, 0, 300, 300});
    cut(LeftEdge, Point{100, 0});
    const std::optional<Region> cutRegion = desktop[h].region;
    desktop[h].hung = true;

    holes.restoreAll(desktop);
    EXPECT_FALSE(desktop[a].region);
    EXPECT_FALSE(desktop[b].region);
    EXPECT_EQ(desktop[h].region, cutRegion) << "still cut: it could not be given back";
    EXPECT_EQ(pending(), std::vector<WindowId>{h});
    EXPECT_EQ(saved(), std::vector<WindowId>{h});
    EXPECT_TRUE(holes.hasPendingRestores());

    holes.retryPendingRestores(desktop);
    EXPECT_EQ(pending(), std::vector<WindowId>{h}) << "tried again while it still hangs";
    EXPECT_TRUE(desktop.blockedCalls.empty());

    desktop[h].hung = false;
    desktop.calls.clear();
    holes.retryPendingRestores(desktop);
    EXPECT_EQ(desktop.calls, (std::vector<Call>{{h, ellipseRegion(Rect{0, 0, 300, 300})}}));
    EXPECT_TRUE(holes.savedRegions().empty());
    EXPECT_FALSE(holes.hasPendingRestores());
}

TEST_F(HoleCutterTest, PendingWindowsAndTheNextWipe) {
    struct Case {
        const char* name;
        bool answersAtNextWipe;
        bool closesBeforeRetry;
    } cases[] = {
        {"still hung: left alone, still pending", false, false},
        {"answers again: cut anew from the first record", true, false},
        {"closed while pending: forgotten", false, true},
    };
    for (const auto& c : cases) {
        desktop = FakeDesktop();
        holes = HoleCutter();
        WindowId h = add(u"Hangs later", Rect{0, 0, 300, 300}, Region(Rect{10, 10, 290, 290}));
        WindowId a = add(u"A", Rect{0, 0, 300, 300});
        cut(LeftEdge, Point{100, 0});
        desktop[h].hung = true;
        holes.restoreAll(desktop);
        desktop[h].hung = !c.answersAtNextWipe;
        cut(LeftEdge, Point{50, 0});
        ASSERT_EQ(saved(), (std::vector<WindowId>{h, a})) << c.name << ": the order of first cuts holds";
        EXPECT_EQ(pending(), c.answersAtNextWipe ? std::vector<WindowId>{} : std::vector<WindowId>{h}) << c.name;
        const Region firstCut = Region(Rect{10, 10, 290, 290}).subtract(Rect{0, 0, 100, 300});
        EXPECT_EQ(desktop[h].region, c.answersAtNextWipe ? Region(Rect{50, 10, 290, 290}) : firstCut) << c.name;

        // The retry gives back only what is pending; the current wipe stays.
        if (c.closesBeforeRetry) desktop.close(h);
        desktop[a].hung = true;  // would be a blocked call if the retry touched it
        if (!c.closesBeforeRetry) desktop[h].hung = false;
        holes.retryPendingRestores(desktop);
        EXPECT_EQ(saved(), c.answersAtNextWipe ? (std::vector<WindowId>{h, a}) : std::vector<WindowId>{a}) << c.name;
        EXPECT_TRUE(desktop.blockedCalls.empty()) << c.name;
        if (!c.closesBeforeRetry && !c.answersAtNextWipe) {
            EXPECT_EQ(desktop[h].region, Region(Rect{10, 10, 290, 290})) << c.name << ": given back by the retry";
        }
        desktop[a].hung = false;
        holes.restoreAll(desktop);
        EXPECT_TRUE(holes.savedRegions().empty()) << c.name;
        if (!c.closesBeforeRetry) {
            EXPECT_EQ(desktop[h].region, Region(Rect{10, 10, 290, 290})) << c.name;
        }
    }
}

// ---------------------------------------------------------------- calls that outlast their wait

enum class CallEnd { Takes, Refuses, WindowGone };

void endHeldCall(FakeDesktop& desktop, WindowId w, CallEnd end) {
    if (end == CallEnd::Refuses) desktop[w].refuses = true;
    if (end == CallEnd::WindowGone) desktop.close(w);
    ASSERT_TRUE(desktop.finishHeldCall(w));
    if (end == CallEnd::Refuses) desktop[w].refuses = false;
}

TEST_F(HoleCutterTest, AFirstCutThatOutlastsItsWaitIsRecordedAsItEnds) {
    const Region former = ellipseRegion(Rect{0, 0, 300, 300});
    struct Case {
        const char* name;
        bool escMeanwhile;  // the wipe ends while the call runs
        CallEnd end;
        bool recorded;
    } cases[] = {
        {"taken during the wipe: one of its windows", false, CallEnd::Takes, true},
        {"taken after the wipe ended: to be given back", true, CallEnd::Takes, true},
        {"refused during the wipe", false, CallEnd::Refuses, false},
        {"refused after the wipe ended", true, CallEnd::Refuses, false},
        {"the window went meanwhile", true, CallEnd::WindowGone, false},
    };
    for (const auto& c : cases) {
        desktop = FakeDesktop();
        holes = HoleCutter();
        const WindowId slow = add(u"Stops inside the call", Rect{0, 0, 300, 300}, former);
        const WindowId a = add(u"A", Rect{0, 0, 300, 300});
        desktop[slow].holds = true;
        cut(LeftEdge, Point{100, 0});
        EXPECT_EQ(desktop[a].region, Region(Rect{100, 0, 300, 300})) << c.name << ": the others are cut meanwhile";
        EXPECT_EQ(desktop[slow].region, former) << c.name;
        ASSERT_EQ(saved(), (std::vector<WindowId>{slow, a})) << c.name << ": it may stand cut";
        EXPECT_EQ(holes.savedRegions()[0].running, RegionCallKind::FirstCut) << c.name;
        EXPECT_TRUE(holes.hasRunningCalls()) << c.name;

        if (c.escMeanwhile) {
            holes.restoreAll(desktop);
            EXPECT_FALSE(desktop[a].region) << c.name;
            EXPECT_EQ(saved(), std::vector<WindowId>{slow}) << c.name;
            EXPECT_EQ(pending(), std::vector<WindowId>{slow}) << c.name;
            holes.retryPendingRestores(desktop);
        }
        cut(LeftEdge, Point{120, 0});
        EXPECT_EQ(desktop.heldCalls(), 1u) << c.name << ": no second call while one runs";
        EXPECT_EQ(std::count_if(desktop.calls.begin(), desktop.calls.end(),
                                [&](const FakeDesktop::RegionCall& call) { return call.window == slow; }),
                  0)
            << c.name;

        endHeldCall(desktop, slow, c.end);
        holes.recordFinishedCalls(desktop);
        EXPECT_FALSE(holes.hasRunningCalls()) << c.name;
        EXPECT_EQ(saved(), c.recorded ? (std::vector<WindowId>{slow, a}) : std::vector<WindowId>{a}) << c.name;
        EXPECT_EQ(pending(), c.recorded && c.escMeanwhile ? std::vector<WindowId>{slow} : std::vector<WindowId>{})
            << c.name;
        if (c.end != CallEnd::WindowGone) {
            EXPECT_EQ(desktop[slow].region, c.recorded ? former.subtract(Rect{0, 0, 100, 300}) : former) << c.name;
        }
        holes.retryPendingRestores(desktop);
        EXPECT_EQ(saved(), c.recorded && !c.escMeanwhile ? (std::vector<WindowId>{slow, a}) : std::vector<WindowId>{a})
            << c.name << ": the retry leaves the current wipe alone";
        holes.restoreAll(desktop);
        EXPECT_TRUE(holes.savedRegions().empty()) << c.name;
        if (c.end != CallEnd::WindowGone) {
            EXPECT_EQ(desktop[slow].region, former) << c.name << ": its own region";
        }
    }
}

TEST_F(HoleCutterTest, ARestoreThatOutlastsItsWaitKeepsItsWindowPendingUntilItEnds) {
    const Region former = ellipseRegion(Rect{0, 0, 300, 300});
    struct Case {
        const char* name;
        CallEnd end;
        bool recorded;
    } cases[] = {
        {"taken", CallEnd::Takes, false},
        {"refused: tried again", CallEnd::Refuses, true},
        {"the window went meanwhile", CallEnd::WindowGone, false},
    };
    for (const auto& c : cases) {
        desktop = FakeDesktop();
        holes = HoleCutter();
        const WindowId slow = add(u"Stops inside the call", Rect{0, 0, 300, 300}, former);
        const WindowId a = add(u"A", Rect{0, 0, 300, 300});
        cut(LeftEdge, Point{100, 0});
        desktop[slow].holds = true;
        holes.restoreAll(desktop);
        EXPECT_FALSE(desktop[a].region) << c.name;
        EXPECT_EQ(saved(), std::vector<WindowId>{slow}) << c.name;
        EXPECT_EQ(pending(), std::vector<WindowId>{slow}) << c.name;
        EXPECT_EQ(holes.savedRegions()[0].running, RegionCallKind::Restore) << c.name;

        // A new wipe passes it over, and so does the retry.
        desktop.calls.clear();
        cut(LeftEdge, Point{120, 0});
        holes.retryPendingRestores(desktop);
        EXPECT_EQ(desktop.calls, (std::vector<Call>{{a, Region(Rect{120, 0, 300, 300})}})) << c.name;
        EXPECT_EQ(desktop.heldCalls(), 1u) << c.name;

        endHeldCall(desktop, slow, c.end);
        holes.recordFinishedCalls(desktop);
        EXPECT_EQ(saved(), c.recorded ? (std::vector<WindowId>{slow, a}) : std::vector<WindowId>{a}) << c.name;
        EXPECT_EQ(pending(), c.recorded ? std::vector<WindowId>{slow} : std::vector<WindowId>{}) << c.name;
        holes.retryPendingRestores(desktop);
        holes.restoreAll(desktop);
        EXPECT_TRUE(holes.savedRegions().empty()) << c.name;
        if (c.end != CallEnd::WindowGone) {
            EXPECT_EQ(desktop[slow].region, former) << c.name;
        }
    }
}

TEST_F(HoleCutterTest, ALateOutcomeAppliesOnlyToTheCallItBelongsTo) {
    const WindowId slow = add(u"Stops inside the call", Rect{0, 0, 300, 300});
    desktop[slow].holds = true;
    cut(LeftEdge, Point{100, 0});
    const RegionCallId running = desktop.heldCall(slow);
    ASSERT_NE(running, 0u);
    EXPECT_EQ(holes.savedRegions()[0].call, running);
    // The outcome of another call to the same window, as of one nobody tracked.
    desktop.tellOutcome(FinishedRegionCall{slow, running + 100, true});
    holes.recordFinishedCalls(desktop);
    EXPECT_TRUE(holes.hasRunningCalls()) << "another call's end is not this one's";
    holes.restoreAll(desktop);
    EXPECT_EQ(pending(), std::vector<WindowId>{slow}) << "still passed over: its own call runs";
    ASSERT_TRUE(desktop.finishHeldCall(slow));
    holes.recordFinishedCalls(desktop);
    EXPECT_FALSE(holes.hasRunningCalls());
    holes.retryPendingRestores(desktop);
    EXPECT_FALSE(desktop[slow].region);
    EXPECT_TRUE(holes.savedRegions().empty());
}

// The end of the program waits for calls still running until its deadline;
// a restore begun after them must fit before it too.
TEST_F(HoleCutterTest, TheSettleAtTheEndGivesBackLateCutsOnlyWhereARestoreStillFits) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::hours(1);
    struct Case {
        const char* name;
        std::chrono::steady_clock::duration operationWait;
        bool givenBack;
    } cases[] = {
        {"room for a restore: given back", std::chrono::milliseconds(200), true},
        {"no room left: left to the journal", std::chrono::hours(2), false},
    };
    for (const auto& c : cases) {
        desktop = FakeDesktop();
        holes = HoleCutter();
        const WindowId slow = add(u"Stops inside the call", Rect{0, 0, 300, 300});
        desktop[slow].holds = true;
        cut(LeftEdge, Point{100, 0});
        holes.restoreAll(desktop);  // Esc while the cut still runs
        desktop.whileWaiting = [&] { desktop.finishHeldCall(slow); };
        const size_t roundsBefore = desktop.answerRounds.size();
        holes.settleUntil(desktop, deadline, c.operationWait);
        EXPECT_FALSE(holes.hasRunningCalls()) << c.name;
        EXPECT_EQ(desktop.answerRounds.size() - roundsBefore, c.givenBack ? 1u : 0u) << c.name;
        EXPECT_EQ(desktop[slow].region.has_value(), !c.givenBack) << c.name;
        EXPECT_EQ(holes.savedRegions().empty(), c.givenBack) << c.name;
    }
}

TEST_F(HoleCutterTest, SingleWindowModeCutsNothingWhenTheTopmostWindowsProgramDoesNotAnswer) {
    WindowId a = add(u"A", Rect{0, 0, 300, 300});
    WindowId b = add(u"B", Rect{0, 0, 300, 300});
    cut(LeftEdge, Point{40, 0});
    WindowId hung = desktop.add(FakeDesktop::Window{u"Hung", Rect{0, 0, 300, 300}, true, std::nullopt}, /*onTop=*/true);
    desktop[hung].hung = true;
    desktop.answerRounds.clear();
    cut(LeftEdge, Point{70, 0}, true);
    EXPECT_EQ(desktop.answerRounds, (std::vector<std::vector<WindowId>>{{hung, a, b}}))
        << "the saved windows, to be given back first, are asked in the same round";
    EXPECT_EQ(saved(), (std::vector<WindowId>{a, b})) << "the former cut stands as it was";
    EXPECT_EQ(desktop[a].region, Region(Rect{40, 0, 300, 300}));
    EXPECT_EQ(desktop[b].region, Region(Rect{40, 0, 300, 300}));
    EXPECT_FALSE(desktop[hung].region);

    // Once it answers, it is the one cut, and the others get their regions back.
    desktop[hung].hung = false;
    cut(LeftEdge, Point{70, 0}, true);
    EXPECT_EQ(saved(), std::vector<WindowId>{hung});
    EXPECT_EQ(desktop[hung].region, Region(Rect{70, 0, 300, 300}));
    EXPECT_FALSE(desktop[a].region);
}

}  // namespace
}  // namespace vorlen
