#pragma once
#include <cstdint>
#include <optional>

#include "geometry.h"
#include "window_system.h"
#include "wiper_state.h"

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

// Whether a window whose client area is client covers the whole monitor: a
// full-screen game, video or slide show. A maximised window keeps its caption
// inside the monitor and so does not.
inline bool coversMonitor(const Rect& client, const Rect& monitor) {
    return client.left <= monitor.left && client.top <= monitor.top && client.right >= monitor.right &&
           client.bottom >= monitor.bottom;
}

// The desktop and the blade as the watch timer sees them, and what it does to them.
class WatchDesktop {
public:
    virtual ~WatchDesktop() = default;

    virtual Point cursorPos() = 0;
    virtual bool ctrlHeld() = 0;
    virtual bool shiftHeld() = 0;
    // The top-level windows, for the eligibility of the foreground window.
    virtual WindowSystem& windows() = 0;
    virtual WindowId bladeWindow() = 0;
    virtual WindowId foregroundWindow() = 0;
    // The monitor the blade lives on; its edges are the ones watched.
    virtual Rect homeMonitor() = 0;
    // The monitor that holds most of w, and w's client area, in screen coordinates.
    virtual Rect monitorOf(WindowId w) = 0;
    virtual Rect clientRect(WindowId w) = 0;
    // A window of this program (the blade, the All-Wipe cover, the dialog).
    virtual bool isOwnWindow(WindowId w) = 0;
    // The desktop itself or the shell's window behind the icons.
    virtual bool isDesktopShell(WindowId w) = 0;
    virtual bool bladeVisible() = 0;

    // SetFormPos also clears HolesActive and shows the blade.
    virtual void SetFormPos() = 0;
    virtual void WndRgnReset() = 0;
    virtual void OpenCleaner() = 0;
    virtual void CloseCleaner() = 0;
    virtual void hideBlade() = 0;
};

// Whether another program's window that covers its whole monitor is in the
// foreground. While one is, the edges neither move nor show the blade.
bool fullScreenInForeground(WatchDesktop& desktop);

// One tick of the 500 ms watch timer: ends the wipe when another window is
// activated, counts idle time and opens or closes the All-Wipe cover, releases
// the hot-key latch, moves or shows the blade at an enabled edge where the
// cursor rests, and hides it when auto-hide is on. userActivity is the blade's
// and the cover's note of a key press since the last tick.
void watchTick(WatchDesktop& desktop, WiperSettings& settings, WiperRuntime& runtime, bool& userActivity);

}  // namespace vorlen
