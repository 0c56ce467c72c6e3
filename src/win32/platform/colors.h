#pragma once
#include <windows.h>

#include <cstdint>

namespace vorlen::win {

// A colour with the top bit set names a system colour by its low byte.
inline COLORREF resolveColor(int32_t color) {
    auto c = static_cast<uint32_t>(color);
    if (c & 0x80000000u) return GetSysColor(static_cast<int>(c & 0xFF));
    return c & 0x00FFFFFFu;
}

}  // namespace vorlen::win
