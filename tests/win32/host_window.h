#pragma once
#include <windows.h>

#include "win32/platform/window.h"

namespace vorlen::win {

// A plain hidden window for a test to own things and hold hot keys with.
class HostWindow : public Window {
public:
    HostWindow() {
        ClassArgs cls;
        cls.name = L"VorlenTestHost";
        CreateArgs args;
        args.style = WS_POPUP;
        create(cls, args);
    }
};

// Handles every message waiting in this thread's queue.
inline void pumpMessages() {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
}

}  // namespace vorlen::win
