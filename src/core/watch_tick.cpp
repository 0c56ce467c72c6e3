#include "watch_tick.h"

#include "eligibility.h"
#include "int32.h"

namespace vorlen {

namespace {

constexpr int32_t kTickMs = 500;

// The edge the tick handles this time: none while a full-screen program is in
// front, so that a game or a video at the edge never brings the blade out.
// The foreground is asked only when the cursor is in an enabled band.
std::optional<int32_t> watchedEdge(WatchDesktop& d, const WiperSettings& s, Point p) {
    const auto edge = edgeAt(p, d.homeMonitor(), s.BladeWidth, s.WPos);
    if (edge && fullScreenInForeground(d)) return std::nullopt;
    return edge;
}

// The cursor rests at enabled edge e: move the blade there, or show it there,
// once it has rested for WaitTimer. The dwell count is not reset here: only a
// hide starts it again, so without auto-hide only the first switch waits.
void handleEdge(WatchDesktop& d, WiperSettings& s, WiperRuntime& rt, int32_t e) {
    const bool pending = (s.HideWiper && !d.bladeVisible()) || s.Pos != e;
    if (!pending) return;
    if (rt.DwellTicks < truncDiv(s.WaitTimer, kTickMs)) {
        rt.DwellTicks = wrapAdd(rt.DwellTicks, 1);
        return;
    }
    s.Pos = e;
    d.SetFormPos();
    d.WndRgnReset();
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

bool fullScreenInForeground(WatchDesktop& d) {
    const WindowId f = d.foregroundWindow();
    // The desktop behind the icons covers the monitor too, and so does the
    // All-Wipe cover; neither is a program the user is watching.
    if (f == 0 || d.isOwnWindow(f) || d.isDesktopShell(f) || !d.windows().isVisible(f)) return false;
    return coversMonitor(d.clientRect(f), d.monitorOf(f));
}

void watchTick(WatchDesktop& d, WiperSettings& s, WiperRuntime& rt, bool& userActivity) {
    // Another titled window activated while windows are cut ends the wipe; a
    // click on the desktop or on the blade keeps it.
    if (rt.HolesActive && isEligibleWindow(d.windows(), d.foregroundWindow(), d.bladeWindow())) {
        d.SetFormPos();
        d.WndRgnReset();
    }

    // Idle time: the cover stays open while IdleTicks is at the limit, and the
    // first tick that sees the mouse move or a key pressed closes it.
    const Point p = d.cursorPos();
    const int32_t limit = idleLimit(s.AllWipeTimer);
    if (p.x != rt.LastCursorX || p.y != rt.LastCursorY || userActivity) {
        if (rt.IdleTicks >= limit) d.CloseCleaner();
        rt.IdleTicks = 0;
        userActivity = false;
    } else if (s.AllWipe && rt.IdleTicks < limit) {
        rt.IdleTicks = wrapAdd(rt.IdleTicks, 1);
        if (rt.IdleTicks >= limit) d.OpenCleaner();
    }
    rt.LastCursorX = p.x;
    rt.LastCursorY = p.y;

    // A hot key acts once per press: the latch holds until its modifiers are up.
    // The keys are asked only while it is set: with it clear there is nothing to release.
    if (rt.HotKeyLatch && !d.ctrlHeld() && !d.shiftHeld()) rt.HotKeyLatch = false;

    if (const auto e = watchedEdge(d, s, p)) {
        handleEdge(d, s, rt, *e);
        return;
    }

    // Auto-hide, except while windows are cut or the blade is being dragged.
    if (s.HideWiper && !rt.HolesActive && !rt.Dragging) {
        d.hideBlade();
        rt.DwellTicks = 0;
    }
}

}  // namespace vorlen
