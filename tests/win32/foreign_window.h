#pragma once
#include <windows.h>

#include <atomic>

// A top-level window on a thread of its own, as another program's window
// would be, whose thread can stop answering messages and start again, or stop
// inside the next change of its position, as SetWindowRgn makes, until told
// to go on; or stop inside another message.
class ForeignWindow {
public:
    ForeignWindow(const wchar_t* title, RECT r) : title_(title), rect_(r) {
        ready_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        hanging_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        resume_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        stoppedInside_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        goOn_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        wentOn_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        thread_ = CreateThread(nullptr, 0, run, this, 0, nullptr);
        WaitForSingleObject(ready_, INFINITE);
    }
    ForeignWindow(const ForeignWindow&) = delete;
    ForeignWindow& operator=(const ForeignWindow&) = delete;
    ~ForeignWindow() {
        SetEvent(resume_);
        SetEvent(goOn_);
        PostMessageW(hwnd_, kQuit, 0, 0);
        WaitForSingleObject(thread_, INFINITE);
        for (HANDLE h : {thread_, ready_, hanging_, resume_, stoppedInside_, goOn_, wentOn_}) CloseHandle(h);
    }
    HWND hwnd() const { return hwnd_; }
    // Returns once the thread has stopped taking messages.
    void hang() {
        PostMessageW(hwnd_, kHang, 0, 0);
        WaitForSingleObject(hanging_, INFINITE);
    }
    void resume() { SetEvent(resume_); }

    // The next WM_WINDOWPOSCHANGING stops the thread until goOn().
    void stopInsideNextPositionChange() { stopInsideNext(WM_WINDOWPOSCHANGING); }
    // The same for the next message msg, WM_NULL for the question whether it answers.
    void stopInsideNext(UINT msg) { stopAt_ = static_cast<int>(msg); }
    // Returns once the thread has stopped inside it.
    void waitUntilStoppedInside() const { WaitForSingleObject(stoppedInside_, INFINITE); }
    void goOn() const { SetEvent(goOn_); }
    // Whether the thread has gone on from where it stopped, set by the thread itself.
    bool wentOn() const { return WaitForSingleObject(wentOn_, 0) == WAIT_OBJECT_0; }

private:
    static constexpr UINT kHang = WM_APP, kQuit = WM_APP + 1;

    static LRESULT CALLBACK windowProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
        auto* me = reinterpret_cast<ForeignWindow*>(GetWindowLongPtrW(w, GWLP_USERDATA));
        if (me && static_cast<int>(msg) == me->stopAt_) {
            me->stopAt_ = -1;
            SetEvent(me->stoppedInside_);
            WaitForSingleObject(me->goOn_, INFINITE);
            SetEvent(me->wentOn_);
        }
        return DefWindowProcW(w, msg, wp, lp);
    }

    static DWORD WINAPI run(void* self) {
        auto* me = static_cast<ForeignWindow*>(self);
        WNDCLASSW wc{};
        wc.lpfnWndProc = windowProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"VorlenForeignTestWindow";
        RegisterClassW(&wc);  // fails harmlessly when another thread has registered it
        const RECT& r = me->rect_;
        // A popup: with no window manager on the test display, destroying a
        // captioned window waits for one.
        me->hwnd_ = CreateWindowExW(0, wc.lpszClassName, me->title_, WS_POPUP | WS_BORDER, r.left, r.top,
                                    r.right - r.left, r.bottom - r.top, nullptr, nullptr, wc.hInstance, nullptr);
        SetWindowLongPtrW(me->hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(me));
        ShowWindow(me->hwnd_, SW_SHOWNOACTIVATE);
        SetEvent(me->ready_);
        MSG msg;
        while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
            if (msg.message == kHang) {
                SetEvent(me->hanging_);
                WaitForSingleObject(me->resume_, INFINITE);
            } else if (msg.message == kQuit) {
                DestroyWindow(me->hwnd_);
                break;
            } else {
                DispatchMessageW(&msg);
            }
        }
        return 0;
    }

    const wchar_t* title_;
    RECT rect_;
    HWND hwnd_ = nullptr;
    HANDLE thread_, ready_, hanging_, resume_, stoppedInside_, goOn_, wentOn_;
    std::atomic<int> stopAt_ = -1;
};
