#include "hole_cutter.h"

#include <utility>

#include "eligibility.h"
#include "int32.h"

namespace vorlen {

std::optional<Rect> stripFor(int32_t pos, const Rect& windowRect, Point bladeTopLeft) {
    const int32_t width = wrapSub(windowRect.right, windowRect.left);
    const int32_t height = wrapSub(windowRect.bottom, windowRect.top);
    const int32_t bladeX = wrapSub(bladeTopLeft.x, windowRect.left);
    const int32_t bladeY = wrapSub(bladeTopLeft.y, windowRect.top);
    Rect s;
    switch (pos) {
    case weLeft: s = Rect{0, 0, bladeX, height}; break;
    case weRight: s = Rect{bladeX, 0, width, height}; break;
    case weUpper: s = Rect{0, 0, width, bladeY}; break;
    case weBottom: s = Rect{0, bladeY, width, height}; break;
    default: return std::nullopt;
    }
    if (s.left > s.right) std::swap(s.left, s.right);
    if (s.top > s.bottom) std::swap(s.top, s.bottom);
    return s;
}

void HoleCutter::MakeHole(WindowSystem& desktop, const BladePlace& blade, WiperRuntime& runtime) {
    runtime.HolesActive = true;
    if (isEdge(blade.Pos)) {
        for (WindowId w = desktop.topWindow(); w != 0; w = desktop.nextWindow(w)) {
            if (!isEligibleWindow(desktop, w, blade.window)) continue;
            const Rect r = desktop.windowRect(w);
            if (runtime.SingleWindow && saved_.size() > 1) WndRgnReset(desktop);
            SetHole(desktop, w, r, *stripFor(blade.Pos, r, blade.topLeft));
            if (runtime.SingleWindow) {
                runtime.SingleWindow = false;
                break;
            }
        }
    }
    runtime.Dragging = false;
}

void HoleCutter::SetHole(WindowSystem& desktop, WindowId w, const Rect& windowRect, const Rect& strip) {
    const Rect whole{0, 0, wrapSub(windowRect.right, windowRect.left), wrapSub(windowRect.bottom, windowRect.top)};
    auto [it, first] = indexOf_.try_emplace(w, saved_.size());
    if (first) {
        SavedRegion item;
        item.window = w;
        if (auto former = desktop.windowRegion(w)) {
            item.NoRgn = false;
            item.Rgn = std::move(*former);
        }
        if (journal_) journal_->beforeFirstCut(w, item.NoRgn ? nullptr : &item.Rgn);
        saved_.push_back(std::move(item));
    }
    const SavedRegion& item = saved_[it->second];
    const Region cut = item.NoRgn ? Region(whole).subtract(strip) : item.Rgn.subtract(strip);
    desktop.setWindowRegion(w, &cut);
}

void HoleCutter::WndRgnReset(WindowSystem& desktop) {
    // A window that has gone refuses its region; it is forgotten like the rest.
    for (const SavedRegion& item : saved_) desktop.setWindowRegion(item.window, item.NoRgn ? nullptr : &item.Rgn);
    saved_.clear();
    indexOf_.clear();
    // The journal goes only once no window is left waiting for its region.
    if (journal_ && saved_.empty()) journal_->nothingRecorded();
}

}  // namespace vorlen
