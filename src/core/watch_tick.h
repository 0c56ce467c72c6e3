#pragma once
#include <cstdint>
#include <optional>
#include <span>

#include "core/desktop_view.h"
#include "core/geometry.h"
#include "core/monitor_layout.h"
#include "core/program_names.h"
#include "core/watch_state.h"
#include "core/wiper_settings.h"

namespace vorlen {

// The ticks of 500 ms in one minute of idle time.
inline constexpr int32_t kTicksPerMinute = 120;

// Idle ticks before the All-Wipe cover opens: the 32-bit product of the
// minutes and 120, wrapped as the machine wraps it, so that a hand-edited huge
// value gives a limit (often zero or negative: no cover ever opens) instead of
// undefined behaviour.
int32_t idleLimit(int32_t allWipeTimer);

// Whether p lies in the band along edge of the monitor rectangle screen: the
// outermost bladeWidth - 1 columns or rows at the left and upper edges, and
// bladeWidth - 2 at the right and bottom edges. A band holds only positions
// inside screen, so a cursor on another monitor is never at an edge.
bool inEdgeBand(int32_t edge, Point p, const Rect& screen, int32_t bladeWidth);

// The first enabled edge (bit in wpos) whose band holds p, tested in the order
// left, right, upper, bottom; nothing when no enabled band holds it.
std::optional<int32_t> edgeAt(Point p, const Rect& screen, int32_t bladeWidth, int32_t wpos);

// An edge of one monitor.
struct MonitorEdge {
    int32_t edge = LeftEdge;
    Monitor monitor;
    friend bool operator==(const MonitorEdge&, const MonitorEdge&) = default;
};

// Where the cursor p rests on a desktop of several monitors: the first enabled
// edge of the monitor that holds p, in the order above, whose band holds p and
// which is an outer edge there (an edge shared with a neighbour never is).
// bladeWidth is in 96-DPI units: each monitor's bands are as deep as the blade
// is thick at that monitor's DPI. Nothing between or beyond the monitors.
std::optional<MonitorEdge> edgeAt(Point p, std::span<const Monitor> layout, int32_t bladeWidth, int32_t wpos);

// Whether a window whose client area is client covers the whole monitor: a
// full-screen game, video or slide show. A maximised window keeps its caption
// inside the monitor and so does not.
inline bool coversMonitor(const Rect& client, const Rect& monitor) {
    return client.left <= monitor.left && client.top <= monitor.top && client.right >= monitor.right &&
           client.bottom >= monitor.bottom;
}

// What one tick asks of the program, to be carried out in the order of the
// fields, which is the order of the tick's steps.
struct WatchActions {
    // Another window came to the front while windows are cut: the blade goes
    // home (and shows), then every window gets its former region back.
    bool endWipe = false;
    // The All-Wipe cover: activity closes it (closing when none shows changes
    // nothing), the idle limit opens it; never both.
    bool closeCover = false;
    bool openCover = false;
    // The cursor rested at this enabled edge: Pos becomes the edge, its
    // monitor the blade's, the blade goes home there (and shows), then every
    // window gets its former region back.
    std::optional<MonitorEdge> moveBladeTo = std::nullopt;
    // Auto-hide: the blade hides; hiding a hidden blade changes nothing.
    bool hideBlade = false;

    friend bool operator==(const WatchActions&, const WatchActions&) = default;
};

// What the program tells the tick of the blade and the wipe as they stand.
struct WatchInputs {
    // The monitor the blade lives on: without auto-hide only its edges are watched.
    Rect homeMonitor;
    bool holesCut = false;  // windows stand cut
    bool dragging = false;  // the blade is being dragged
    // Their windows coming to the front end no wipe.
    ExcludedPrograms excluded;
};

// Whether another program's window in the foreground covers the whole of this
// monitor. While one does, that monitor's edges neither move nor show the
// blade; the other monitors' edges still do.
bool fullScreenOn(const DesktopView& view, const Rect& monitor);

// One tick of the 500 ms watch timer: ends the wipe when another window is
// activated, counts idle time and opens or closes the All-Wipe cover, releases
// the hot-key latch, moves or shows the blade at an enabled edge where the
// cursor rests with no mouse button down (but the blade's own drag), and hides
// it when auto-hide is on. Each step decides on the blade and the flags as the
// earlier steps leave them; the rest of the desktop is asked as it stands
// before the program carries out anything. The settings' lengths are in
// 96-DPI units, scaled to each monitor's DPI. The tick keeps its own counters
// and flags in state; a wipe it ends counts as ended
// for its later steps, as putting the blade home ends it; everything else it
// asks of the program.
WatchActions watchTick(const DesktopView& view, const WiperSettings& settings, const WatchInputs& inputs,
                       WatchState& state);

}  // namespace vorlen
