#pragma once
// What the watch tick's tests share: a program's state and its desktop ticked
// by hand (Watch), the one screen and its neighbours, and names for what a
// tick asks for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/watch_tick.h"
#include "fake_desktop_view.h"

namespace vorlen {

inline void PrintTo(const WatchActions& a, std::ostream* os) {
    *os << "{";
    if (a.endWipe) *os << " endWipe";
    if (a.closeCover) *os << " closeCover";
    if (a.openCover) *os << " openCover";
    if (a.moveBladeTo) {
        const Rect& m = a.moveBladeTo->monitor.rect;
        *os << " moveBladeTo " << a.moveBladeTo->edge << " of (" << m.left << "," << m.top << ")-(" << m.right << ","
            << m.bottom << ")";
    }
    if (a.hideBlade) *os << " hideBlade";
    *os << " }";
}

inline constexpr int32_t L = kEdgeBit[LeftEdge], R = kEdgeBit[RightEdge], U = kEdgeBit[TopEdge],
                         B = kEdgeBit[BottomEdge];
inline constexpr int32_t kAllEdges = L | R | U | B;
inline constexpr Rect kScreen{0, 0, 1024, 768};
inline constexpr Point kMiddle{512, 384};

// Monitors beside the primary one (kScreen).
inline constexpr Rect kRightOf{1024, 0, 2944, 1080};    // taller: the primary's right edge is all seam
inline constexpr Rect kSmallRight{1024, 0, 1824, 600};  // shorter: the seam ends at y = 600
inline constexpr Rect kLeftOf{-1280, 0, 0, 1024};
inline constexpr Rect kAbove{0, -600, 800, 0};

// The edge e of the one 96-DPI screen.
inline MonitorEdge onScreen(int32_t e) { return MonitorEdge{e, Monitor{kScreen}}; }

// A test's name from its case's name: letters and digits, the rest '_'.
inline constexpr auto kCaseName = [](const auto& info) {
    std::string n = info.param.name;
    for (char& c : n)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
};

// Which action a tick asked for.
inline bool endsWipe(const WatchActions& a) { return a.endWipe; }
inline bool closesCover(const WatchActions& a) { return a.closeCover; }
inline bool opensCover(const WatchActions& a) { return a.openCover; }
inline bool movesBlade(const WatchActions& a) { return a.moveBladeTo.has_value(); }
inline bool hidesBlade(const WatchActions& a) { return a.hideBlade; }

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
    int count(bool (*asked)(const WatchActions&)) const { return static_cast<int>(std::ranges::count_if(done, asked)); }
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

// The program opens the cover as it does: shown, in front, with the keyboard;
// the system takes the showing and the activation for input.
inline WindowId showCover(Watch& w) {
    const WindowId cover = w.d.addWindow(u"" VORLEN_COVER_TITLE, kScreen);
    w.d.own.insert(cover);
    w.d.foreground = cover;
    w.d.lastInput += 30;
    return cover;
}

}  // namespace vorlen
