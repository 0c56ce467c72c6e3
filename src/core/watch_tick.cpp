#include "watch_tick.h"

#include "eligibility.h"
#include "int32.h"

namespace vorlen {

namespace {

constexpr int32_t kTickMs = 500;

// The edge the tick handles this time: none while a full-screen program is in
// front, so that a game or a video at the edge never brings the blade out.
// The foreground is asked only when the cursor is in an enabled band.
std::optional<int32_t> watchedEdge(const DesktopView& v, const WiperSettings& s, Point p) {
    const auto edge = edgeAt(p, v.homeMonitor(), s.BladeWidth, s.WPos);
    if (edge && fullScreenInForeground(v)) return std::nullopt;
    return edge;
}

// The cursor rests at enabled edge e: move the blade there, or show it there,
// once it has rested for WaitTimer. The dwell count is not reset here: only a
// hide starts it again, so without auto-hide only the first switch waits.
// An auto-hidden blade waits to be shown even at its own edge.
std::optional<int32_t> edgeMove(const WiperSettings& s, WiperRuntime& rt, int32_t e, bool autoHidden) {
    const bool pending = autoHidden || s.Pos != e;
    if (!pending) return std::nullopt;
    if (rt.DwellTicks < truncDiv(s.WaitTimer, kTickMs)) {
        rt.DwellTicks = wrapAdd(rt.DwellTicks, 1);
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

bool fullScreenInForeground(const DesktopView& v) {
    const WindowId f = v.foregroundWindow();
    // The desktop behind the icons covers the monitor too, and so does the
    // All-Wipe cover; neither is a program the user is watching.
    if (f == 0 || v.isOwnWindow(f) || v.isDesktopShell(f) || !v.windows().isVisible(f)) return false;
    return coversMonitor(v.clientRect(f), v.monitorOf(f));
}

WatchActions watchTick(const DesktopView& v, const WiperSettings& s, WiperRuntime& rt) {
    WatchActions act;

    // Another titled window activated while windows are cut ends the wipe; a
    // click on the desktop or on the blade keeps it. Putting the blade home
    // shows it and clears HolesActive, and the later steps go by that.
    if (rt.HolesActive && isEligibleWindow(v.windows(), v.foregroundWindow(), v.bladeWindow())) {
        act.endWipe = true;
        rt.HolesActive = false;
    }

    // Idle time: the cover stays open while IdleTicks is at the limit, and the
    // first tick that sees the mouse move or a key pressed closes it. A key
    // pressed in any program counts, so that someone typing without touching
    // the mouse is not idle; but not while a hot key's latch holds, so that the
    // keys of the hot key that opened the cover, going up, do not close it.
    const Point p = v.cursorPos();
    const int32_t limit = idleLimit(s.AllWipeTimer);
    const uint32_t input = v.lastInputTime();
    const bool typed = input != rt.LastInputTime && !rt.HotKeyLatch;
    rt.LastInputTime = input;
    if (p.x != rt.LastCursorX || p.y != rt.LastCursorY || rt.UserActivity || typed) {
        act.closeCover = rt.IdleTicks >= limit;
        rt.IdleTicks = 0;
        rt.UserActivity = false;
    } else if (s.AllWipe && rt.IdleTicks < limit) {
        rt.IdleTicks = wrapAdd(rt.IdleTicks, 1);
        act.openCover = rt.IdleTicks >= limit;
    }
    rt.LastCursorX = p.x;
    rt.LastCursorY = p.y;

    // A hot key acts once per press: the latch holds until its modifiers are up.
    // The keys are asked only while it is set: with it clear there is nothing to release.
    if (rt.HotKeyLatch && !v.ctrlHeld() && !v.shiftHeld()) rt.HotKeyLatch = false;

    // A tick that opens or closes the cover changes the window in front after
    // the tick has asked which it is: the edge waits for the next tick, which
    // sees the new one (a full-screen program back in front keeps it quiet).
    const bool coverChanges = act.openCover || act.closeCover;
    if (const auto e = coverChanges ? std::nullopt : watchedEdge(v, s, p)) {
        // An end of the wipe this tick has shown the blade.
        const bool autoHidden = s.HideWiper && !act.endWipe && !v.bladeVisible();
        act.moveBladeTo = edgeMove(s, rt, *e, autoHidden);
        return act;
    }

    // Auto-hide, except while windows are cut or the blade is being dragged.
    if (s.HideWiper && !rt.HolesActive && !rt.Dragging) {
        act.hideBlade = true;
        rt.DwellTicks = 0;
    }
    return act;
}

}  // namespace vorlen
