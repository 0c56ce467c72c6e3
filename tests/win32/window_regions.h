#pragma once
// What the tests ask of a window's region.
#include <windows.h>

namespace vorlen::win {

// Whether the window has a region of its own.
inline bool hasRegion(HWND w) {
    HRGN r = CreateRectRgn(0, 0, 0, 0);
    const int kind = GetWindowRgn(w, r);
    DeleteObject(r);
    return kind != ERROR;
}

// Whether the window has lost a strip at its left: its region, if any, begins
// right of its left side.
inline bool cutAtLeft(HWND w) {
    HRGN r = CreateRectRgn(0, 0, 0, 0);
    RECT box{};
    const bool cut = GetWindowRgn(w, r) != ERROR && GetRgnBox(r, &box) != ERROR && box.left > 0;
    DeleteObject(r);
    return cut;
}

}  // namespace vorlen::win
