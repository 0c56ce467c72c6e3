// restack: the smallest program that shows how Wine's display stacks a
// top-most window after it hid and showed again while it had the keyboard.
//
//   restack below   a titled window at 0,0 (768 x 576), as another program's
//   restack strip   a top-most strip over the left edge (9 x 768 at -4,0), per-monitor
//                   DPI aware; it takes the keyboard and cuts a strip out of the
//                   window below (SetWindowRgn), hides (the system activates the
//                   window below), shows again activated and top-most, gives the
//                   window below its whole region back, and prints "shown" once
//                   it has. It runs until closed.
//
// On Windows the strip is then in front: top-most windows stand above all
// others. tests/e2e/restack_demo.py runs both at 96 and 144 DPI and compares
// the X server's stacking with the system's z-order.

#include <windows.h>

#include <cstdio>
#include <cwchar>

namespace {

LRESULT CALLBACK windowProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(w, msg, wp, lp);
}

HWND make(const wchar_t* title, DWORD exStyle, DWORD style, RECT r) {
    WNDCLASSW cls{};
    cls.lpfnWndProc = windowProc;
    cls.hInstance = GetModuleHandleW(nullptr);
    cls.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    cls.lpszClassName = L"RestackWindow";
    RegisterClassW(&cls);
    return CreateWindowExW(exStyle, cls.lpszClassName, title, style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                           nullptr, nullptr, cls.hInstance, nullptr);
}

void perMonitorAware() {
    using SetAwareness = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
    auto set = reinterpret_cast<SetAwareness>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetProcessDpiAwarenessContext")));
    if (set) set(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
}

// Handles what has come, so that every step is done before the next.
void settle() {
    MSG m;
    for (int i = 0; i < 20; ++i) {
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
        Sleep(10);
    }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const bool strip = argc > 1 && std::wcscmp(argv[1], L"strip") == 0;
    HWND w;
    if (strip) {
        perMonitorAware();
        w = make(L"Restack strip", WS_EX_TOPMOST | WS_EX_TOOLWINDOW, WS_POPUP, RECT{-4, 0, 5, 768});
        ShowWindow(w, SW_SHOWNORMAL);
        SetForegroundWindow(w);
        // The window below loses a strip at its left, as a wipe cuts it.
        HWND below = FindWindowW(nullptr, L"Restack below");
        SetWindowRgn(below, CreateRectRgn(300, 0, 768, 576), TRUE);
        settle();
        ShowWindow(w, SW_HIDE);  // the window below is activated
        ShowWindow(w, SW_SHOWNORMAL);
        SetForegroundWindow(w);
        SetWindowPos(w, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        // And gets its whole self back.
        SetWindowRgn(below, nullptr, TRUE);
        settle();
    } else {
        w = make(L"Restack below", 0, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 768, 576});
    }
    std::printf("%s %llu\n", strip ? "shown" : "below", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(w)));
    std::fflush(stdout);
    MSG m;
    while (GetMessageW(&m, nullptr, 0, 0) > 0) DispatchMessageW(&m);
    return 0;
}
