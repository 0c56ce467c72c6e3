#pragma once
#include <windows.h>

#include <functional>

namespace vorlen::win {

// Runs `step` from inside whatever modal loop is running, once it returns
// true, at most for a few seconds.
class WhileModal {
public:
    explicit WhileModal(std::function<bool()> step) {
        current() = std::move(step);
        timer_ = SetTimer(nullptr, 0, 20, &WhileModal::onTimer);
    }
    ~WhileModal() {
        KillTimer(nullptr, timer_);
        current() = nullptr;
    }
    WhileModal(const WhileModal&) = delete;
    WhileModal& operator=(const WhileModal&) = delete;

private:
    static std::function<bool()>& current() {
        static std::function<bool()> step;
        return step;
    }
    static void CALLBACK onTimer(HWND, UINT, UINT_PTR, DWORD) {
        if (current() && current()()) current() = nullptr;
    }
    UINT_PTR timer_;
};

// Whether this thread is inside a window's move loop.
inline bool inMoveLoop() {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(GetCurrentThreadId(), &info) && (info.flags & GUI_INMOVESIZE);
}

// Takes this thread's quit request off its queue; whether there was one.
inline bool takeQuitRequest() {
    MSG quit;
    bool found = false;
    while (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) found = true;
    return found;
}

}  // namespace vorlen::win
