#pragma once
#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <new>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/eligibility.h"
#include "core/window_system.h"

namespace vorlen {

// Top-level windows in memory, in z-order, that log every region given to them.
// A hung window's program answers nothing: giving it a region would wait
// forever, so such a call is only counted, and changes nothing. A window that
// refuses answers but takes no region (as an elevated program's window does,
// or any window when the system is out of GDI objects); one that throws makes
// the call throw std::bad_alloc, as making a large region can. A window that
// holds answers, but its call runs on (as when its program stops inside the
// call) until the test lets it end with finishHeldCall.
class FakeDesktop : public WindowSystem {
public:
    struct Window {
        std::u16string title = u"Window";
        Rect rect{0, 0, 100, 100};
        bool visible = true;
        std::optional<Region> region;
        WindowIdentity identity{4242, u"FakeWindow"};
        bool cloaked = false;
        bool hung = false;
        bool refuses = false;
        bool throws = false;
        bool holds = false;
        // A program not aware of the display's DPI: its region is in its own pixels.
        RegionScale scale = RegionScale{};
        bool minimised = false;
        // How many calls the window refused.
        int refusals = 0;
        std::u16string program = u"fake.exe";
    };
    struct RegionCall {
        WindowId window;
        std::optional<Region> region;  // nothing: the region was taken away
        friend bool operator==(const RegionCall&, const RegionCall&) = default;
    };

    // Adds a window below the others (or on top) and returns its id.
    WindowId add(Window w, bool onTop = false) {
        const WindowId id = nextId_++;
        windows_[id] = std::move(w);
        zOrder_.insert(onTop ? zOrder_.begin() : zOrder_.end(), id);
        indexZOrder();
        return id;
    }
    void close(WindowId id) {
        windows_.erase(id);
        std::erase(zOrder_, id);
        indexZOrder();
    }
    Window& operator[](WindowId id) { return windows_.at(id); }
    // Every region given, in order, while logCalls is on.
    std::vector<RegionCall> calls;
    bool logCalls = true;
    // The windows asked whether their programs answer, one entry per round of asking.
    std::vector<std::vector<WindowId>> answerRounds;
    // Calls that waited on a hung program.
    std::vector<WindowId> blockedCalls;

    WindowId topWindow() override { return zOrder_.empty() ? 0 : zOrder_.front(); }
    WindowId nextWindow(WindowId w) override {
        auto it = zIndex_.find(w);
        return it == zIndex_.end() || it->second + 1 == zOrder_.size() ? 0 : zOrder_[it->second + 1];
    }
    bool isVisible(WindowId w) override { return find(w) && find(w)->visible; }
    bool isCloaked(WindowId w) override { return find(w) && find(w)->cloaked; }
    bool isMinimised(WindowId w) override { return find(w) && find(w)->minimised; }
    bool exists(WindowId w) override { return find(w) != nullptr; }
    std::u16string title(WindowId w) override {
        return find(w) ? find(w)->title.substr(0, kTitleCharsSeen) : std::u16string{};
    }
    Rect windowRect(WindowId w) override { return find(w) ? find(w)->rect : Rect{}; }
    RegionScale regionScale(WindowId w) override { return find(w) ? find(w)->scale : RegionScale{}; }
    std::optional<Region> windowRegion(WindowId w) override { return find(w) ? find(w)->region : std::nullopt; }
    std::vector<WindowId> answering(std::span<const WindowId> windows) override {
        answerRounds.emplace_back(windows.begin(), windows.end());
        std::vector<WindowId> yes;
        std::copy_if(windows.begin(), windows.end(), std::back_inserter(yes),
                     [&](WindowId w) { return find(w) && !find(w)->hung; });
        return yes;
    }
    bool setWindowRegion(WindowId w, const Region* region) override {
        if (find(w) && find(w)->hung) {
            blockedCalls.push_back(w);
            return false;
        }
        if (find(w) && find(w)->throws) throw std::bad_alloc();
        if (find(w) && find(w)->refuses) {
            ++find(w)->refusals;
            return false;
        }
        if (logCalls) calls.push_back(RegionCall{w, region ? std::optional<Region>(*region) : std::nullopt});
        Window* win = find(w);
        if (!win) return false;
        win->region = region ? std::optional<Region>(*region) : std::nullopt;
        return true;
    }

    RegionCallId startRegionCall(WindowId w, const Region* region) override {
        if (find(w) && find(w)->throws) throw std::bad_alloc();
        started_.push_back(Started{RegionCall{w, region ? std::optional<Region>(*region) : std::nullopt}, ++lastCall_});
        return lastCall_;
    }
    std::vector<RegionCallOutcome> awaitRegionCalls() override {
        std::vector<RegionCallOutcome> outcomes;
        for (const Started& c : std::exchange(started_, {})) {
            if (find(c.call.window) && find(c.call.window)->holds) {
                held_.push_back(c);
                outcomes.push_back(RegionCallOutcome::Running);
                continue;
            }
            outcomes.push_back(give(c.call) ? RegionCallOutcome::Taken : RegionCallOutcome::Refused);
        }
        return outcomes;
    }
    std::vector<FinishedRegionCall> finishedRegionCalls() override { return std::exchange(finished_, {}); }
    // Runs whileWaiting (which may end held calls) and tells whether a call has ended.
    bool waitForFinishedCall(std::chrono::steady_clock::time_point) override {
        ++waits;
        if (finished_.empty() && whileWaiting) whileWaiting();
        return !finished_.empty();
    }
    std::function<void()> whileWaiting;
    int waits = 0;
    // Lets the held call to w end now, as the window is now: taken, refused,
    // or refused because the window has gone. False when no call to w is held.
    bool finishHeldCall(WindowId w) {
        auto it = std::find_if(held_.begin(), held_.end(), [&](const Started& c) { return c.call.window == w; });
        if (it == held_.end()) return false;
        const Started call = *it;
        held_.erase(it);
        if (find(w)) find(w)->holds = false;
        finished_.push_back(FinishedRegionCall{w, call.id, give(call.call)});
        return true;
    }
    // An outcome as the desktop would tell it, of any call.
    void tellOutcome(FinishedRegionCall call) { finished_.push_back(call); }
    // The number of the call held for w; 0 when none is.
    RegionCallId heldCall(WindowId w) const {
        auto it = std::find_if(held_.begin(), held_.end(), [&](const Started& c) { return c.call.window == w; });
        return it == held_.end() ? 0 : it->id;
    }
    size_t heldCalls() const { return held_.size(); }

    std::optional<WindowIdentity> identity(WindowId w) override {
        return find(w) ? std::optional<WindowIdentity>(find(w)->identity) : std::nullopt;
    }
    std::u16string programName(WindowId w) override {
        ++programNamesRead;
        return find(w) ? find(w)->program : std::u16string();
    }
    // How often a program's name was read: it costs a process opened.
    int programNamesRead = 0;

private:
    bool give(const RegionCall& c) { return setWindowRegion(c.window, c.region ? &*c.region : nullptr); }
    Window* find(WindowId w) {
        auto it = windows_.find(w);
        return it == windows_.end() ? nullptr : &it->second;
    }
    void indexZOrder() {
        zIndex_.clear();
        for (size_t i = 0; i < zOrder_.size(); ++i) zIndex_[zOrder_[i]] = i;
    }
    struct Started {
        RegionCall call;
        RegionCallId id;
    };
    std::vector<Started> started_, held_;
    RegionCallId lastCall_ = 0;
    std::vector<FinishedRegionCall> finished_;
    std::unordered_map<WindowId, Window> windows_;
    std::vector<WindowId> zOrder_;
    std::unordered_map<WindowId, size_t> zIndex_;
    WindowId nextId_ = 0x10010;
};

// An ellipse in the box as a banded region: one band of spans per row.
inline Region ellipseRegion(const Rect& box) {
    std::vector<Rect> rows;
    const double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
    const double rx = (box.right - box.left) / 2.0, ry = (box.bottom - box.top) / 2.0;
    for (int32_t y = box.top; y < box.bottom; ++y) {
        const double dy = (y + 0.5 - cy) / ry;
        if (dy * dy >= 1) continue;
        const double half = rx * std::sqrt(1 - dy * dy);
        rows.push_back(Rect{static_cast<int32_t>(cx - half), y, static_cast<int32_t>(cx + half + 0.5), y + 1});
    }
    return Region::fromRects(rows);
}

}  // namespace vorlen
