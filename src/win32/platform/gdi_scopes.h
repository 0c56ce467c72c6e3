#pragma once
#include <windows.h>

#include "win32/platform/handles.h"

namespace vorlen::win {

inline void deleteDC(HDC dc) { DeleteDC(dc); }
// A memory device context compatible with another, deleted with its owner.
using MemoryDC = UniqueHandle<HDC, deleteDC>;
inline MemoryDC compatibleDC(HDC like) { return MemoryDC(CreateCompatibleDC(like)); }

// An object selected into a device context until the scope ends, when the
// one it replaced goes back.
class SelectScope {
public:
    SelectScope(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
    ~SelectScope() {
        if (old_) SelectObject(dc_, old_);
    }
    SelectScope(const SelectScope&) = delete;
    SelectScope& operator=(const SelectScope&) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};

// The paint of one WM_PAINT: BeginPaint now, EndPaint when the scope ends.
class PaintScope {
public:
    explicit PaintScope(HWND w) : w_(w), dc_(BeginPaint(w, &ps_)) {}
    ~PaintScope() { EndPaint(w_, &ps_); }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
    HDC dc() const { return dc_; }

private:
    HWND w_;
    PAINTSTRUCT ps_{};
    HDC dc_;
};

// The device context of a window's client area (of the screen for no window),
// from GetDC now, released when the scope ends.
class WindowDCScope {
public:
    explicit WindowDCScope(HWND w = nullptr) : w_(w), dc_(GetDC(w)) {}
    ~WindowDCScope() {
        if (dc_) ReleaseDC(w_, dc_);
    }
    WindowDCScope(const WindowDCScope&) = delete;
    WindowDCScope& operator=(const WindowDCScope&) = delete;
    HDC dc() const { return dc_; }

private:
    HWND w_;
    HDC dc_;
};

// The brush origin of a device context, set until the scope ends.
class BrushOriginScope {
public:
    BrushOriginScope(HDC dc, int x, int y) : dc_(dc) { SetBrushOrgEx(dc, x, y, &old_); }
    ~BrushOriginScope() { SetBrushOrgEx(dc_, old_.x, old_.y, nullptr); }
    BrushOriginScope(const BrushOriginScope&) = delete;
    BrushOriginScope& operator=(const BrushOriginScope&) = delete;

private:
    HDC dc_;
    POINT old_{};
};

}  // namespace vorlen::win
