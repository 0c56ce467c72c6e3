#include "core/watch_tick.h"

#include <utility>

#include "core/dpi_scale.h"
#include "core/eligibility.h"
#include "core/int32.h"

namespace vorlen {

namespace {

constexpr int32_t kTickMs = 500;

// Whether the user gave input to another program since the last tick, as the
// system's last-input time tells: someone typing anywhere is not idle. The
// first tick only takes the time. Nothing counts while a hot key's latch
// holds, so that the hot key's own keys going up do not close the cover.
// While the cover is open it has the keyboard and reports its keys itself;
// the time then changes also for its own showing and activation (the system
// takes them for input) and for a click that does not move the mouse, none of
// them activity. It counts then only when another program's window is in
// front, as when the cover could not take the keyboard.
bool inputToAnotherProgram(const DesktopView& v, WatchState& state, uint32_t input, bool coverOpen) {
    const std::optional<uint32_t> seen = std::exchange(state.lastInputTime, input);
    if (!seen || *seen == input || state.hotKeyLatch) return false;
    if (!coverOpen) return true;
    const WindowId front = v.foregroundWindow();
    return front != 0 && !v.isOwnWindow(front);
}

// The idle ticks that did not ask for the input time, told by the input time
// asked now: the first whose time is not before the last input saw it, and
// the idle count started again there. None did when the input came later.
void settleUnaskedTicks(WatchState& state, uint32_t input) {
    const int32_t unasked = std::exchange(state.unaskedTicks, 0);
    if (unasked == 0 || state.lastInputTime == input) return;
    for (int32_t i = 0; i < unasked; ++i)
        if (static_cast<int32_t>(state.unaskedAt[i] - input) >= 0) {
            state.idleTicks = unasked - 1 - i;
            state.lastInputTime = input;
            return;
        }
}

// The time to keep when this tick may leave the input time unasked: an idle
// tick while the cover counts towards its limit and does not reach it now,
// where the answer changes nothing but the count, which a later tick can
// tell. The step hot key's latch would hide the input before its keys, so
// with that hot key on every tick asks.
std::optional<uint32_t> unaskedTickTime(const DesktopView& v, const WiperSettings& s, const WatchState& state, Point p,
                                        int32_t limit) {
    if (!state.lastInputTime || p != state.lastCursor || state.userActivity || state.hotKeyLatch || s.HotKey2 ||
        !s.AllWipe || int64_t{state.idleTicks} + 1 >= limit || state.unaskedTicks >= WatchState::kMaxUnaskedTicks)
        return std::nullopt;
    return v.timeNow();
}

// The enabled edge band the cursor is in. With auto-hide, an outer edge of any
// monitor; without it the blade stays on its monitor, and only that one's
// edges count.
std::optional<MonitorEdge> watchedEdge(const DesktopView& v, const WiperSettings& s, const Rect& homeMonitor, Point p) {
    auto at = edgeAt(p, v.monitors(), s.BladeWidth, s.WPos);
    if (at && !s.HideWiper && at->monitor.rect != homeMonitor) return std::nullopt;
    return at;
}

// A window of another program in front: the one the full-screen rules ask about.
WindowId programInFront(const DesktopView& v) {
    const WindowId f = v.foregroundWindow();
    // The desktop behind the icons covers the monitor too, and so does the
    // All-Wipe cover; neither is a program the user is watching.
    if (f == 0 || v.isOwnWindow(f) || v.isDesktopShell(f) || !v.windows().isVisible(f)) return 0;
    return f;
}

// The cursor rests at enabled edge e: move the blade there, or show it there,
// once it has rested for WaitTimer. Only a hide starts the dwell count again,
// so without auto-hide only the first switch waits, and a mouse button held
// there: a window or a file dragged to the edge rests with a button down, the
// edge keeps quiet, and the dwell starts from nothing once the button is up.
// The blade's own drag still takes it there. An auto-hidden blade waits to be
// shown even at its own edge.
std::optional<MonitorEdge> edgeMove(const DesktopView& v, const WiperSettings& s, const WatchInputs& in,
                                    WatchState& state, const MonitorEdge& e, bool autoHidden) {
    const bool pending = autoHidden || s.Pos != e.edge || e.monitor.rect != in.homeMonitor;
    if (!pending) return std::nullopt;
    if (!in.dragging && v.mouseButtonHeld()) {
        state.dwellTicks = 0;
        return std::nullopt;
    }
    if (state.dwellTicks < truncDiv(s.WaitTimer, kTickMs)) {
        state.dwellTicks = wrapAdd(state.dwellTicks, 1);
        return std::nullopt;
    }
    return e;
}

}  // namespace

int32_t idleLimit(int32_t allWipeTimer) { return wrapMul(allWipeTimer, kTicksPerMinute); }

bool inEdgeBand(int32_t edge, Point p, const Rect& screen, int32_t bladeWidth) {
    if (!screen.contains(p)) return false;
    switch (edge) {
    case LeftEdge: return p.x <= wrapSub(wrapAdd(screen.left, bladeWidth), 2);
    case RightEdge: return p.x >= wrapAdd(wrapSub(screen.right, bladeWidth), 2);
    case TopEdge: return p.y <= wrapSub(wrapAdd(screen.top, bladeWidth), 2);
    case BottomEdge: return p.y >= wrapAdd(wrapSub(screen.bottom, bladeWidth), 2);
    default: return false;
    }
}

std::optional<int32_t> edgeAt(Point p, const Rect& screen, int32_t bladeWidth, int32_t wpos) {
    for (int32_t e : {LeftEdge, RightEdge, TopEdge, BottomEdge})
        if ((wpos & kEdgeBit[e]) != 0 && inEdgeBand(e, p, screen, bladeWidth)) return e;
    return std::nullopt;
}

std::optional<MonitorEdge> edgeAt(Point p, std::span<const Monitor> layout, int32_t bladeWidth, int32_t wpos) {
    const Monitor* m = monitorAt(layout, p);
    if (!m) return std::nullopt;
    const int32_t depth = scaleToDpi(bladeWidth, m->dpi);
    for (int32_t e : {LeftEdge, RightEdge, TopEdge, BottomEdge})
        if ((wpos & kEdgeBit[e]) != 0 && inEdgeBand(e, p, m->rect, depth) && isOuterEdgeAt(e, p, m->rect, layout))
            return MonitorEdge{e, *m};
    return std::nullopt;
}

bool fullScreenOn(const DesktopView& v, const Rect& monitor) {
    const WindowId f = programInFront(v);
    return f != 0 && coversMonitor(v.clientRect(f), monitor);
}

WatchActions watchTick(const DesktopView& v, const WiperSettings& s, const WatchInputs& in, WatchState& state) {
    WatchActions act;

    // Another titled window activated while windows are cut ends the wipe; a
    // click on the desktop, on the blade or on an excluded program's window
    // keeps it. Putting the blade home shows it and ends the wipe, and the
    // later steps go by that.
    bool holesCut = in.holesCut;
    if (holesCut && isEligibleWindow(v.windows(), v.foregroundWindow(), v.bladeWindow(), in.excluded)) {
        act.endWipe = true;
        holesCut = false;
    }

    // Idle time: the cover stays open while idleTicks is at the limit (no
    // limit above 0, no cover), and the first tick that sees the mouse move or
    // a key pressed closes it. A mouse click alone leaves it open.
    const Point p = v.cursorPos();
    const int32_t limit = idleLimit(s.AllWipeTimer);
    std::optional<uint32_t> input;
    if (const auto now = unaskedTickTime(v, s, state, p, limit)) {
        state.unaskedAt[state.unaskedTicks++] = *now;
    } else {
        input = v.lastInputTime();
        settleUnaskedTicks(state, *input);
    }
    const bool coverOpen = limit > 0 && state.idleTicks >= limit;
    const bool typed = input && inputToAnotherProgram(v, state, *input, coverOpen);
    if (p != state.lastCursor || state.userActivity || typed) {
        act.closeCover = coverOpen;
        state.idleTicks = 0;
        state.userActivity = false;
    } else if (s.AllWipe && state.idleTicks < limit) {
        state.idleTicks = wrapAdd(state.idleTicks, 1);
        act.openCover = state.idleTicks >= limit;
    }
    state.lastCursor = p;

    // A hot key acts once per press: the latch holds until its modifiers are up.
    // The keys are asked only while it is set: with it clear there is nothing to release.
    if (state.hotKeyLatch && !v.ctrlHeld() && !v.shiftHeld()) state.hotKeyLatch = false;

    if (const auto e = watchedEdge(v, s, in.homeMonitor, p)) {
        // A tick that opens or closes the cover changes the window in front
        // after the tick has asked which it is: the edge waits for the next
        // tick, which sees the new one. The edge is handled all the same: the
        // blade resting there neither hides nor starts its dwell again.
        if (act.openCover || act.closeCover) return act;
        // A game or a video covering the edge's monitor never brings the
        // blade out; the blade then hides as anywhere else. The foreground is
        // asked only when the cursor is in an enabled band.
        if (!fullScreenOn(v, e->monitor.rect)) {
            // An end of the wipe this tick has shown the blade.
            const bool autoHidden = s.HideWiper && !act.endWipe && !v.bladeVisible();
            act.moveBladeTo = edgeMove(v, s, in, state, *e, autoHidden);
            return act;
        }
    }

    // Auto-hide, except while windows are cut or the blade is being dragged.
    if (s.HideWiper && !holesCut && !in.dragging) {
        act.hideBlade = true;
        state.dwellTicks = 0;
    }
    return act;
}

}  // namespace vorlen
