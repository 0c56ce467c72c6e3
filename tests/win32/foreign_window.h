#pragma once
#include <windows.h>

// A top-level window on a thread of its own, as another program's window
// would be, whose thread can stop answering messages and start again.
class ForeignWindow {
public:
    ForeignWindow(const wchar_t* title, RECT r) : title_(title), rect_(r) {
        ready_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        hanging_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        resume_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        thread_ = CreateThread(nullptr, 0, run, this, 0, nullptr);
        WaitForSingleObject(ready_, INFINITE);
    }
    ForeignWindow(const ForeignWindow&) = delete;
    ForeignWindow& operator=(const ForeignWindow&) = delete;
    ~ForeignWindow() {
        SetEvent(resume_);
        PostMessageW(hwnd_, kQuit, 0, 0);
        WaitForSingleObject(thread_, INFINITE);
        for (HANDLE h : {thread_, ready_, hanging_, resume_}) CloseHandle(h);
    }
    HWND hwnd() const { return hwnd_; }
    // Returns once the thread has stopped taking messages.
    void hang() {
        PostMessageW(hwnd_, kHang, 0, 0);
        WaitForSingleObject(hanging_, INFINITE);
    }
    void resume() { SetEvent(resume_); }

private:
    static constexpr UINT kHang = WM_APP, kQuit = WM_APP + 1;

    static DWORD WINAPI run(void* self) {
        auto* me = static_cast<ForeignWindow*>(self);
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"VorlenForeignTestWindow";
        RegisterClassW(&wc);  // fails harmlessly when another thread has registered it
        const RECT& r = me->rect_;
        // A popup: with no window manager on the test display, destroying a
        // captioned window waits for one.
        me->hwnd_ = CreateWindowExW(0, wc.lpszClassName, me->title_, WS_POPUP | WS_BORDER, r.left, r.top,
                                    r.right - r.left, r.bottom - r.top, nullptr, nullptr, wc.hInstance, nullptr);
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
    HANDLE thread_, ready_, hanging_, resume_;
};
