#pragma once
#include <cstdint>

namespace vorlen {

// Screen coordinates and settings are 32-bit signed and wrap like the machine
// does. Going through uint32_t keeps a hand-edited huge value from being
// undefined behaviour in C++ (the conversion back is modular in GCC and Clang).
inline int32_t wrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t wrapSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
inline int32_t wrapMul(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
// Division that truncates toward zero, as the 32-bit machine division does;
// the one overflowing case (INT32_MIN / -1) wraps instead of trapping.
inline int32_t truncDiv(int32_t a, int32_t b) {
    if (b == -1) return wrapSub(0, a);
    return a / b;
}

}  // namespace vorlen
