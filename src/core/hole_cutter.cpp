#include "core/hole_cutter.h"

#include <algorithm>
#include <utility>

#include "core/eligibility.h"
#include "core/int32.h"
#include "core/restore_journal.h"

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
    return (item.noRegion ? Region(whole) : item.region).subtract(strip);
}

constexpr auto everyItem = [](const SavedRegion&) { return true; };
constexpr auto pendingItem = [](const SavedRegion& item) { return item.pending; };

}  // namespace

void HoleCutter::cut(WindowSystem& desktop, const BladePlace& blade, bool singleWindow,
                     const ExcludedPrograms& excluded) {
    if (isEdge(blade.edge)) {
        std::vector<WindowId> eligible;
        for (WindowId w = desktop.topWindow(); w != 0; w = desktop.nextWindow(w))
            if (isEligibleWindow(desktop, w, blade.window, excluded) && liesOn(desktop.windowRect(w), blade.monitor))
                eligible.push_back(w);
        // Single-window mode cuts the topmost eligible window or nothing: the
        // next one down is not what the user asked for.
        if (singleWindow && eligible.size() > 1) eligible.resize(1);
        // A window whose call still runs waits on its program: passed over
        // like one whose program does not answer.
        std::erase_if(eligible, [&](WindowId w) { return isRunning(w); });
        // Every program is asked in one round, the saved windows' too when
        // single-window mode may give them back first, so a wipe waits at
        // most once for programs that do not answer.
        std::vector<WindowId> asked = eligible;
        if (singleWindow && saved_.size() > 1) {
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
            if (singleWindow && saved_.size() > 1) {
                restore(desktop, answered, everyItem);
                if (isRunning(w)) break;  // its restore still runs
            }
            try {
                cutWindow(desktop, w, r, *stripFor(blade.edge, r, blade.topLeft, blade.monitor));
            } catch (...) {
                finishRound(desktop, false);
                throw;
            }
            if (singleWindow) break;
        }
        finishRound(desktop, false);
    }
}

void HoleCutter::cutWindow(WindowSystem& desktop, WindowId w, const Rect& windowRect, const Rect& displayStrip) {
    // The blade and the window's rectangle are in the display's pixels; the
    // window's region, the former one included, in the window's own. A
    // stretched window is cut in its own pixels, where the blade is seen.
    const RegionScale scale = desktop.regionScale(w);
    const Rect whole = scale.toWindow(
        Rect{0, 0, wrapSub(windowRect.right, windowRect.left), wrapSub(windowRect.bottom, windowRect.top)});
    const Rect strip = scale.toWindow(displayStrip);
    if (auto it = indexOf_.find(w); it != indexOf_.end()) {
        SavedRegion& item = saved_[it->second];
        cutAgain(desktop, item, cutOf(item, whole, strip));
        return;
    }
    SavedRegion item;
    item.window = w;
    if (auto former = desktop.windowRegion(w)) {
        item.noRegion = false;
        item.region = std::move(*former);
    }
    const Region cut = cutOf(item, whole, strip);
    cutFirst(desktop, std::move(item), cut);
}

void HoleCutter::start(WindowSystem& desktop, SavedRegion& item, RegionCallKind kind, const Region* region) {
    round_.reserve(round_.size() + 1);  // so that a started call is always waited for
    item.call = desktop.startRegionCall(item.window, region);
    item.running = kind;
    round_.push_back(Started{item.window, item.call});
}

void HoleCutter::cutAgain(WindowSystem& desktop, SavedRegion& item, const Region& cut) {
    if (journal_ && !journal_->beforeCutAgain(item.window, cut)) return;
    try {
        start(desktop, item, RegionCallKind::CutAgain, &cut);
    } catch (...) {
        // Counted as refused: a region is made before it is given.
        if (journal_) journal_->cutAgainRefused(item.window);
        throw;
    }
    // A window still waiting for its former region belongs to this wipe again;
    // should it refuse, it keeps its earlier cut, to be given back with the wipe.
    item.pending = false;
}

void HoleCutter::cutFirst(WindowSystem& desktop, SavedRegion item, const Region& cut) {
    const WindowId w = item.window;
    // The record is made before the window is cut, so that keeping it cannot
    // fail once the window stands cut; a refusal forgets it again.
    saved_.push_back(std::move(item));
    try {
        indexOf_.emplace(w, saved_.size() - 1);
    } catch (...) {
        saved_.pop_back();
        throw;
    }
    try {
        if (journal_ && !journal_->beforeFirstCut(w, saved_.back().noRegion ? nullptr : &saved_.back().region, cut)) {
            indexOf_.erase(w);
            saved_.pop_back();
            return;
        }
        start(desktop, saved_.back(), RegionCallKind::FirstCut, &cut);
    } catch (...) {
        // Counted as refused: a region is made before it is given.
        indexOf_.erase(w);
        saved_.pop_back();
        if (journal_) journal_->forget(std::span(&w, 1));
        throw;
    }
}

void HoleCutter::finishRound(WindowSystem& desktop, bool keepRecords) {
    if (round_.empty()) return;
    const std::vector<Started> started = std::move(round_);
    round_.clear();
    const std::vector<RegionCallOutcome> outcomes = desktop.awaitRegionCalls();
    std::vector<FinishedRegionCall> ended;
    for (size_t i = 0; i < started.size() && i < outcomes.size(); ++i)
        if (outcomes[i] != RegionCallOutcome::Running)
            ended.push_back(
                FinishedRegionCall{started[i].window, started[i].call, outcomes[i] == RegionCallOutcome::Taken});
    settle(desktop, ended, keepRecords);
}

void HoleCutter::recordFinishedCalls(WindowSystem& desktop) {
    const std::vector<FinishedRegionCall> ended = desktop.finishedRegionCalls();
    settle(desktop, ended, false);
}

void HoleCutter::settle(WindowSystem& desktop, std::span<const FinishedRegionCall> calls, bool keepRecords) {
    std::unordered_set<WindowId> dropped;
    for (const FinishedRegionCall& call : calls) {
        auto it = indexOf_.find(call.window);
        if (it == indexOf_.end()) continue;
        SavedRegion& item = saved_[it->second];
        // The outcome of another call, one this record never made or one
        // that is over: it says nothing of the call the window has running.
        if (item.running == RegionCallKind::None || item.call != call.call) continue;
        item.call = 0;
        const RegionCallKind kind = std::exchange(item.running, RegionCallKind::None);
        if (keepRecords) continue;
        switch (kind) {
        case RegionCallKind::FirstCut:
            if (!call.taken) dropped.insert(call.window);
            break;
        case RegionCallKind::CutAgain:
            if (!call.taken && journal_) journal_->cutAgainRefused(call.window);
            break;
        case RegionCallKind::Restore:
            // Refused: only a window that has gone is forgotten.
            if (call.taken || !desktop.exists(call.window))
                dropped.insert(call.window);
            else
                item.pending = true;
            break;
        case RegionCallKind::None: break;
        }
    }
    drop(dropped);
}

void HoleCutter::restoreAll(WindowSystem& desktop) {
    if (saved_.empty()) return;
    const std::vector<WindowId> windows = savedWindows(false);
    // Windows whose calls still run are only marked pending: nobody is asked.
    restore(desktop, windows.empty() ? std::unordered_set<WindowId>{} : asSet(desktop.answering(windows)), everyItem);
}

void HoleCutter::retryPendingRestores(WindowSystem& desktop) {
    const std::vector<WindowId> windows = savedWindows(true);
    if (windows.empty()) return;
    restore(desktop, asSet(desktop.answering(windows)), pendingItem);
}

bool HoleCutter::hasPendingRestores() const { return std::any_of(saved_.begin(), saved_.end(), pendingItem); }

bool HoleCutter::hasRunningCalls() const {
    return std::any_of(saved_.begin(), saved_.end(),
                       [](const SavedRegion& item) { return item.running != RegionCallKind::None; });
}

bool HoleCutter::isRunning(WindowId w) const {
    auto it = indexOf_.find(w);
    return it != indexOf_.end() && saved_[it->second].running != RegionCallKind::None;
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

void HoleCutter::takeRunningRestores(std::span<const std::pair<JournalEntry, RegionCallId>> restores) {
    saved_.reserve(saved_.size() + restores.size());
    for (const auto& [e, call] : restores) {
        if (indexOf_.contains(e.window)) continue;
        SavedRegion item{e.window, !e.former, e.former.value_or(Region()), true, RegionCallKind::Restore, call};
        indexOf_.emplace(e.window, saved_.size());
        saved_.push_back(std::move(item));  // cannot throw: the room is there
    }
}

void HoleCutter::takeLeftBehind(const JournalOutcome& outcome) {
    takePending(outcome.pending);
    takeRunningRestores(outcome.running);
}

void HoleCutter::settleUntil(WindowSystem& desktop, std::chrono::steady_clock::time_point deadline,
                             std::chrono::steady_clock::duration operationWait) {
    using Clock = std::chrono::steady_clock;
    recordFinishedCalls(desktop);
    while (hasRunningCalls() && desktop.waitForFinishedCall(deadline)) {
        recordFinishedCalls(desktop);
        // A restore waits on other programs for its whole bound: begun later,
        // it would hold the end past its deadline.
        if (Clock::now() + operationWait <= deadline) retryPendingRestores(desktop);
    }
}

template <class Which>
void HoleCutter::restore(WindowSystem& desktop, const std::unordered_set<WindowId>& answered, Which which) {
    // First every call is started and waited for; the records change only
    // once all have been started, so that a call that cannot be made leaves
    // them as they were.
    std::unordered_set<WindowId> called;
    try {
        for (SavedRegion& item : saved_) {
            if (!which(item) || item.running != RegionCallKind::None || !answered.contains(item.window)) continue;
            called.insert(item.window);
            start(desktop, item, RegionCallKind::Restore, item.noRegion ? nullptr : &item.region);
        }
    } catch (...) {
        // Each window this restore was for still stands cut, or may: all are
        // tried again, the ones it never called too.
        for (SavedRegion& item : saved_)
            if (which(item)) item.pending = true;
        finishRound(desktop, true);
        throw;
    }
    finishRound(desktop, false);
    // Not asked, or still running: only a window that has gone is forgotten.
    std::unordered_set<WindowId> gone;
    for (const SavedRegion& item : saved_)
        if (which(item) && !called.contains(item.window) && item.running == RegionCallKind::None &&
            !desktop.exists(item.window))
            gone.insert(item.window);
    drop(gone);
    for (SavedRegion& item : saved_)
        if (which(item) && (item.running != RegionCallKind::None || !called.contains(item.window))) item.pending = true;
}

void HoleCutter::drop(const std::unordered_set<WindowId>& windows) {
    if (windows.empty()) return;
    std::vector<SavedRegion> kept;
    kept.reserve(saved_.size());
    std::unordered_map<WindowId, size_t> index;
    index.reserve(saved_.size());
    std::vector<WindowId> dropped;
    for (const SavedRegion& item : saved_)
        if (windows.contains(item.window))
            dropped.push_back(item.window);
        else
            index.emplace(item.window, index.size());
    if (journal_) journal_->forget(dropped);
    for (SavedRegion& item : saved_)
        if (!windows.contains(item.window)) kept.push_back(std::move(item));
    saved_.swap(kept);
    indexOf_.swap(index);
}

std::vector<WindowId> HoleCutter::savedWindows(bool onlyPending) const {
    std::vector<WindowId> ids;
    for (const SavedRegion& item : saved_)
        if ((item.pending || !onlyPending) && item.running == RegionCallKind::None) ids.push_back(item.window);
    return ids;
}

}  // namespace vorlen
