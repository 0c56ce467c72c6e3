#pragma once
#include <windows.h>

#include "win32/platform/system_function.h"

namespace vorlen::win {

// A WM_TIMER timer of one window, killed when its owner goes. Starting it
// again restarts its period. Where the system has SetCoalescableTimer
// (Windows 8 and later) a tick may come up to toleranceMs late, so that the
// system can fire it together with other programs' timers and wake the
// processor less often; elsewhere it is a plain SetTimer.
class WindowTimer {
public:
    WindowTimer(UINT_PTR id, UINT periodMs, ULONG toleranceMs)
        : WindowTimer(id, periodMs, toleranceMs,
                      systemFunction<decltype(SetCoalescableTimer)>(L"user32.dll", "SetCoalescableTimer")) {}
    // As above, given the system's SetCoalescableTimer, or null where it lacks it.
    WindowTimer(UINT_PTR id, UINT periodMs, ULONG toleranceMs, decltype(&SetCoalescableTimer) coalescable)
        : id_(id), periodMs_(periodMs), toleranceMs_(toleranceMs), coalescable_(coalescable) {}
    ~WindowTimer() { stop(); }
    WindowTimer(const WindowTimer&) = delete;
    WindowTimer& operator=(const WindowTimer&) = delete;

    void start(HWND w) {
        const UINT_PTR set = coalescable_ ? coalescable_(w, id_, periodMs_, nullptr, toleranceMs_)
                                          : SetTimer(w, id_, periodMs_, nullptr);
        if (set) window_ = w;
    }
    void stop() {
        if (window_) KillTimer(window_, id_);
        window_ = nullptr;
    }
    // Set, and not killed since.
    bool running() const { return window_ != nullptr; }

private:
    UINT_PTR id_;
    UINT periodMs_;
    ULONG toleranceMs_;
    decltype(&SetCoalescableTimer) coalescable_;
    HWND window_ = nullptr;
};

}  // namespace vorlen::win
