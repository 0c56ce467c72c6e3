#pragma once
#include <optional>
#include <unordered_map>
#include <vector>

#include "cut_journal.h"
#include "geometry.h"
#include "region.h"
#include "window_system.h"
#include "wiper_state.h"

namespace vorlen {

// Where the blade stands when it cuts.
struct BladePlace {
    int32_t Pos = weLeft;   // its screen edge
    Point topLeft;          // its upper-left corner on the screen
    WindowId window = 0;    // the blade itself, never cut
};

// The strip between the blade's screen edge and the blade, in the window
// coordinates of a window whose rectangle (screen coordinates) is windowRect.
// At the left and upper edges it stops where the blade begins; at the right and
// bottom edges it begins at the blade's left or top side. Like a rectangle
// region of the system it is normalised, so a window wholly on the far side of
// the blade gets a strip outside itself. Nothing for a pos that is no edge.
std::optional<Rect> stripFor(int32_t pos, const Rect& windowRect, Point bladeTopLeft);

// A window's region from before its first cut.
struct SavedRegion {
    WindowId window = 0;
    bool NoRgn = true;  // the window had no region: it gets none back
    Region Rgn;         // its former region when NoRgn is false
};

// Cuts the strip out of the windows and gives them their former regions back.
// Every cut starts again from the region recorded at the window's first cut,
// so cuts never accumulate.
class HoleCutter {
public:
    // Cuts every eligible window from the top of the z-order down, or only the
    // topmost one in single-window mode. Sets HolesActive and clears Dragging;
    // clears SingleWindow once its one window is cut. A pos that is no edge
    // cuts and records nothing.
    void MakeHole(WindowSystem& desktop, const BladePlace& blade, WiperRuntime& runtime);

    // Gives every recorded window its former region back, in the order of the
    // first cuts, and forgets them all; windows that have gone are forgotten too.
    void WndRgnReset(WindowSystem& desktop);

    // Told before each first cut and whenever nothing is recorded any more;
    // null for none.
    void setJournal(CutJournal* journal) { journal_ = journal; }

    // The recorded windows, in the order of their first cuts, one item each.
    const std::vector<SavedRegion>& SavedRegions() const { return saved_; }

private:
    void SetHole(WindowSystem& desktop, WindowId w, const Rect& windowRect, const Rect& strip);

    std::vector<SavedRegion> saved_;
    std::unordered_map<WindowId, size_t> indexOf_;
    CutJournal* journal_ = nullptr;
};

}  // namespace vorlen
