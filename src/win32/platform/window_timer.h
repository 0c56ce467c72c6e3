#pragma once
#include <windows.h>

namespace vorlen::win {

// A WM_TIMER timer of one window, killed when its owner goes. Starting it
// again restarts its period.
class WindowTimer {
public:
    WindowTimer(UINT_PTR id, UINT periodMs) : id_(id), periodMs_(periodMs) {}
    ~WindowTimer() { stop(); }
    WindowTimer(const WindowTimer&) = delete;
    WindowTimer& operator=(const WindowTimer&) = delete;

    void start(HWND w) {
        if (SetTimer(w, id_, periodMs_, nullptr)) window_ = w;
    }
    void stop() {
        if (window_) KillTimer(window_, id_);
        window_ = nullptr;
    }

private:
    UINT_PTR id_;
    UINT periodMs_;
    HWND window_ = nullptr;
};

}  // namespace vorlen::win
