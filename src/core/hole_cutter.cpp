#include "hole_cutter.h"

#include <algorithm>
#include <utility>

#include "eligibility.h"
#include "int32.h"
#include "restore_journal.h"

namespace vorlen {

std::optional<Rect> stripFor(int32_t pos, const Rect& windowRect, Point bladeTopLeft, const Rect& monitor) {
    // In screen coordinates first, wide enough that clipping cannot overflow;
    // then in the window's coordinates, which wrap at 32 bits as the system's do.
    int64_t left = windowRect.left, top = windowRect.top, right = windowRect.right, bottom = windowRect.bottom;
    switch (pos) {
    case LeftEdge: right = bladeTopLeft.x; break;
    case RightEdge: left = bladeTopLeft.x; break;
    case TopEdge: bottom = bladeTopLeft.y; break;
    case BottomEdge: top = bladeTopLeft.y; break;
    default: return std::nullopt;
    }
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    left = std::max<int64_t>(left, monitor.left);
    top = std::max<int64_t>(top, monitor.top);
    right = std::max(left, std::min<int64_t>(right, monitor.right));
    bottom = std::max(top, std::min<int64_t>(bottom, monitor.bottom));
    Rect s{wrapSub(static_cast<int32_t>(left), windowRect.left), wrapSub(static_cast<int32_t>(top), windowRect.top),
           wrapSub(static_cast<int32_t>(right), windowRect.left),
           wrapSub(static_cast<int32_t>(bottom), windowRect.top)};
    if (s.left > s.right) std::swap(s.left, s.right);
    if (s.top > s.bottom) std::swap(s.top, s.bottom);
    return s;
}

bool liesOn(const Rect& w, const Rect& monitor) {
    return w.left < monitor.right && monitor.left < w.right && w.top < monitor.bottom && monitor.top < w.bottom &&
           !w.empty();
}

namespace {

std::unordered_set<WindowId> asSet(const std::vector<WindowId>& ids) { return {ids.begin(), ids.end()}; }

Region cutOf(const SavedRegion& item, const Rect& whole, const Rect& strip) {
    return (item.NoRgn ? Region(whole) : item.Rgn).subtract(strip);
}

constexpr auto everyItem = [](const SavedRegion&) { return true; };
constexpr auto pendingItem = [](const SavedRegion& item) { return item.pending; };

}  // namespace

void HoleCutter::MakeHole(WindowSystem& desktop, const BladePlace& blade, WiperRuntime& runtime) {
    runtime.HolesActive = true;
    if (isEdge(blade.Pos)) {
        std::vector<WindowId> eligible;
        for (WindowId w = desktop.topWindow(); w != 0; w = desktop.nextWindow(w))
            if (isEligibleWindow(desktop, w, blade.window) && liesOn(desktop.windowRect(w), blade.monitor))
                eligible.push_back(w);
        // Single-window mode cuts the topmost eligible window or nothing: the
        // next one down is not what the user asked for.
        if (runtime.SingleWindow && eligible.size() > 1) eligible.resize(1);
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
            // The window may have moved while its program was asked.
            const Rect r = desktop.windowRect(w);
            if (!liesOn(r, blade.monitor)) continue;
            if (runtime.SingleWindow && saved_.size() > 1) restore(desktop, answered, everyItem);
            SetHole(desktop, w, r, *stripFor(blade.Pos, r, blade.topLeft, blade.monitor));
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
    if (auto it = indexOf_.find(w); it != indexOf_.end()) {
        SavedRegion& item = saved_[it->second];
        cutAgain(desktop, item, cutOf(item, whole, strip));
        return;
    }
    SavedRegion item;
    item.window = w;
    if (auto former = desktop.windowRegion(w)) {
        item.NoRgn = false;
        item.Rgn = std::move(*former);
    }
    const Region cut = cutOf(item, whole, strip);
    cutFirst(desktop, std::move(item), cut);
}

void HoleCutter::cutAgain(WindowSystem& desktop, SavedRegion& item, const Region& cut) {
    if (journal_) journal_->beforeCutAgain(item.window, cut);
    bool taken = false;
    try {
        taken = desktop.setWindowRegion(item.window, &cut);
    } catch (...) {
        // Counted as refused: a region is made before it is given.
        if (journal_) journal_->cutAgainRefused(item.window);
        throw;
    }
    if (taken) {
        // A window still waiting for its former region belongs to this wipe again.
        item.pending = false;
    } else if (journal_) {
        // It keeps its earlier cut, and a pending window stays pending.
        journal_->cutAgainRefused(item.window);
    }
}

void HoleCutter::cutFirst(WindowSystem& desktop, SavedRegion item, const Region& cut) {
    const WindowId w = item.window;
    // The record is made ready before the window is cut, so that keeping it
    // cannot fail once the window stands cut.
    if (saved_.size() == saved_.capacity()) saved_.reserve(std::max<size_t>(16, 2 * saved_.size()));
    const auto at = indexOf_.emplace(w, saved_.size()).first;
    bool taken = false;
    try {
        if (journal_) journal_->beforeFirstCut(w, item.NoRgn ? nullptr : &item.Rgn, cut);
        taken = desktop.setWindowRegion(w, &cut);
    } catch (...) {
        // Counted as refused: a region is made before it is given.
        indexOf_.erase(at);
        if (journal_) journal_->forget(std::span(&w, 1));
        throw;
    }
    if (taken) {
        saved_.push_back(std::move(item));  // cannot throw: the room is there
        return;
    }
    indexOf_.erase(at);
    if (journal_) journal_->forget(std::span(&w, 1));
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

void HoleCutter::takePending(std::span<const JournalEntry> entries) {
    saved_.reserve(saved_.size() + entries.size());
    for (const JournalEntry& e : entries) {
        if (indexOf_.contains(e.window)) continue;
        SavedRegion item{e.window, !e.former, e.former.value_or(Region()), true};
        indexOf_.emplace(e.window, saved_.size());
        saved_.push_back(std::move(item));  // cannot throw: the room is there
    }
}

template <class Which>
void HoleCutter::restore(WindowSystem& desktop, const std::unordered_set<WindowId>& answered, Which which) {
    // First every window is given its region and what becomes of its item is
    // decided; the records change only at the end, where nothing can throw.
    enum class Outcome : unsigned char { Kept, Pending, Dropped };
    std::vector<Outcome> outcome(saved_.size(), Outcome::Kept);
    std::vector<WindowId> dropped;
    size_t keptCount = 0;
    for (size_t i = 0; i < saved_.size(); ++i) {
        const SavedRegion& item = saved_[i];
        if (which(item)) {
            const bool given = answered.contains(item.window) &&
                               desktop.setWindowRegion(item.window, item.NoRgn ? nullptr : &item.Rgn);
            // Refused or not asked: only a window that has gone is forgotten.
            outcome[i] = given || !desktop.exists(item.window) ? Outcome::Dropped : Outcome::Pending;
        }
        if (outcome[i] == Outcome::Dropped)
            dropped.push_back(item.window);
        else
            ++keptCount;
    }
    std::vector<SavedRegion> kept;
    kept.reserve(keptCount);
    std::unordered_map<WindowId, size_t> index;
    index.reserve(keptCount);
    for (size_t i = 0; i < saved_.size(); ++i)
        if (outcome[i] != Outcome::Dropped) index.emplace(saved_[i].window, index.size());
    if (journal_ && !dropped.empty()) journal_->forget(dropped);

    for (size_t i = 0; i < saved_.size(); ++i) {
        if (outcome[i] == Outcome::Dropped) continue;
        kept.push_back(std::move(saved_[i]));
        if (outcome[i] == Outcome::Pending) kept.back().pending = true;
    }
    saved_.swap(kept);
    indexOf_.swap(index);
}

std::vector<WindowId> HoleCutter::savedWindows(bool onlyPending) const {
    std::vector<WindowId> ids;
    for (const SavedRegion& item : saved_)
        if (item.pending || !onlyPending) ids.push_back(item.window);
    return ids;
}

}  // namespace vorlen
