#include "hole_cutter.h"

#include <algorithm>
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
    case LeftEdge: s = Rect{0, 0, bladeX, height}; break;
    case RightEdge: s = Rect{bladeX, 0, width, height}; break;
    case TopEdge: s = Rect{0, 0, width, bladeY}; break;
    case BottomEdge: s = Rect{0, bladeY, width, height}; break;
    default: return std::nullopt;
    }
    if (s.left > s.right) std::swap(s.left, s.right);
    if (s.top > s.bottom) std::swap(s.top, s.bottom);
    return s;
}

namespace {

std::unordered_set<WindowId> asSet(const std::vector<WindowId>& ids) { return {ids.begin(), ids.end()}; }

constexpr auto everyItem = [](const SavedRegion&) { return true; };
constexpr auto pendingItem = [](const SavedRegion& item) { return item.pending; };

}  // namespace

void HoleCutter::MakeHole(WindowSystem& desktop, const BladePlace& blade, WiperRuntime& runtime) {
    runtime.HolesActive = true;
    if (isEdge(blade.Pos)) {
        std::vector<WindowId> eligible;
        for (WindowId w = desktop.topWindow(); w != 0; w = desktop.nextWindow(w))
            if (isEligibleWindow(desktop, w, blade.window)) eligible.push_back(w);
        // Every program is asked in one round, the saved windows' too when
        // single-window mode may give them back first, so a wipe waits at
        // most once for programs that do not answer.
        std::vector<WindowId> asked = eligible;
        if (runtime.SingleWindow && saved_.size() > 1) {
            const std::vector<WindowId> restoring = savedWindows(false);
            asked.insert(asked.end(), restoring.begin(), restoring.end());
        }
        const std::unordered_set<WindowId> answered = asked.empty() ? std::unordered_set<WindowId>{}
                                                                     : asSet(desktop.answering(asked));
        for (WindowId w : eligible) {
            if (!answered.contains(w)) continue;
            const Rect r = desktop.windowRect(w);
            if (runtime.SingleWindow && saved_.size() > 1) restore(desktop, answered, everyItem);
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
    // A window still waiting for its former region belongs to this wipe again.
    SavedRegion& item = saved_[it->second];
    item.pending = false;
    const Region cut = item.NoRgn ? Region(whole).subtract(strip) : item.Rgn.subtract(strip);
    desktop.setWindowRegion(w, &cut);
}

void HoleCutter::WndRgnReset(WindowSystem& desktop) {
    const std::vector<WindowId> windows = savedWindows(false);
    if (windows.empty()) return;
    restore(desktop, asSet(desktop.answering(windows)), everyItem);
}

void HoleCutter::RetryPendingRestores(WindowSystem& desktop) {
    const std::vector<WindowId> windows = savedWindows(true);
    if (windows.empty()) return;
    restore(desktop, asSet(desktop.answering(windows)), pendingItem);
}

bool HoleCutter::HasPendingRestores() const {
    return std::any_of(saved_.begin(), saved_.end(), pendingItem);
}

template <class Which>
void HoleCutter::restore(WindowSystem& desktop, const std::unordered_set<WindowId>& answered, Which which) {
    std::vector<SavedRegion> kept;
    for (SavedRegion& item : saved_) {
        if (!which(item)) {
            kept.push_back(std::move(item));
        } else if (answered.contains(item.window)) {
            // A window that has gone since refuses its region; it is forgotten like the rest.
            desktop.setWindowRegion(item.window, item.NoRgn ? nullptr : &item.Rgn);
        } else if (desktop.exists(item.window)) {
            item.pending = true;
            kept.push_back(std::move(item));
        }
    }
    saved_ = std::move(kept);
    indexOf_.clear();
    for (size_t i = 0; i < saved_.size(); ++i) indexOf_.emplace(saved_[i].window, i);
    // The journal goes only once no window is left waiting for its region.
    if (journal_ && saved_.empty()) journal_->nothingRecorded();
}

std::vector<WindowId> HoleCutter::savedWindows(bool onlyPending) const {
    std::vector<WindowId> ids;
    for (const SavedRegion& item : saved_)
        if (item.pending || !onlyPending) ids.push_back(item.window);
    return ids;
}

}  // namespace vorlen
