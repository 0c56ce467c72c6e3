#pragma once
#include <windows.h>

#include "win32/platform/window_binding.h"

namespace vorlen::win {

// One thin window class: a derived class overrides onMessage, and the window
// procedure routes every message of its window there.
class Window : public WindowBinding {
public:
    Window() : WindowBinding(GWLP_USERDATA) {}
    virtual ~Window();

    // Destroys the window while this object still routes its messages. A
    // class whose WM_DESTROY matters calls it from its own destructor: by the
    // time ~Window runs, the class's own handlers are gone.
    void destroy();

protected:
    struct ClassArgs {
        const wchar_t* name = nullptr;
        UINT style = 0;
        HCURSOR cursor = nullptr;
        HICON icon = nullptr;
        HBRUSH background = nullptr;
    };
    struct CreateArgs {
        DWORD exStyle = 0;
        const wchar_t* title = L"";
        DWORD style = WS_OVERLAPPEDWINDOW;
        int x = CW_USEDEFAULT, y = CW_USEDEFAULT, width = CW_USEDEFAULT, height = CW_USEDEFAULT;
        HWND parent = nullptr;
    };

    // Registers the class on first use, then makes the window.
    bool create(const ClassArgs& cls, const CreateArgs& args);

    virtual LRESULT onMessage(UINT msg, WPARAM wp, LPARAM lp);
    LRESULT defaultProc(UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProcW(hwnd(), msg, wp, lp); }

private:
    static LRESULT CALLBACK staticProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
};

}  // namespace vorlen::win
