#pragma once
#include <windows.h>

#include <utility>

namespace vorlen::win {

// Owns one handle and frees it with Free; moves, never copies.
template <class H, auto Free>
class UniqueHandle {
public:
    UniqueHandle() = default;
    explicit UniqueHandle(H h) : h_(h) {}
    UniqueHandle(UniqueHandle&& o) noexcept : h_(std::exchange(o.h_, H{})) {}
    UniqueHandle& operator=(UniqueHandle&& o) noexcept {
        if (this != &o) reset(std::exchange(o.h_, H{}));
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    ~UniqueHandle() { reset(); }

    H get() const { return h_; }
    explicit operator bool() const { return h_ != H{}; }
    // Gives the handle away.
    H release() { return std::exchange(h_, H{}); }
    void reset(H h = H{}) {
        if (h_) Free(h_);
        h_ = h;
    }

private:
    H h_{};
};

inline void freeGdiObject(HGDIOBJ h) { DeleteObject(h); }
inline void freeIcon(HICON h) { DestroyIcon(h); }
inline void freeWindow(HWND h) { DestroyWindow(h); }
inline void freeMenu(HMENU h) { DestroyMenu(h); }
inline void freeLibrary(HMODULE h) { FreeLibrary(h); }

using BrushHandle = UniqueHandle<HBRUSH, freeGdiObject>;
using FontHandle = UniqueHandle<HFONT, freeGdiObject>;
using BitmapHandle = UniqueHandle<HBITMAP, freeGdiObject>;
using IconHandle = UniqueHandle<HICON, freeIcon>;
using WindowHandle = UniqueHandle<HWND, freeWindow>;
using MenuHandle = UniqueHandle<HMENU, freeMenu>;
using LibraryHandle = UniqueHandle<HMODULE, freeLibrary>;

inline void closeKernelHandle(HANDLE h) { CloseHandle(h); }
// A kernel object's handle: a mutex, a file. Hold CreateFileW's
// INVALID_HANDLE_VALUE as null (fileHandleOrNull), so that a failure is false.
using KernelHandle = UniqueHandle<HANDLE, closeKernelHandle>;
inline HANDLE fileHandleOrNull(HANDLE h) { return h == INVALID_HANDLE_VALUE ? nullptr : h; }

}  // namespace vorlen::win
