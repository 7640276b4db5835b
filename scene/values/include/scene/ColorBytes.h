// Scene colour numbers as the bytes of a colour button, shared by the object
// property pages of the animation and of the multibody editor: truncated
// towards zero, the low 8 bits kept (a negative number wraps), red in the
// low byte of a COLORREF.
#pragma once

#include <cstdint>

#include "platform/types.h"

inline uint32_t SceneColorByte(double value) {
    if (!(value > -2147483648.0 && value < 2147483648.0)) return 0;
    return static_cast<uint32_t>(static_cast<int64_t>(value)) & 0xFFu;
}

// Three numbers, each times `scale` first, as a COLORREF.
inline COLORREF SceneColorRef(double red, double green, double blue, double scale) {
    return static_cast<COLORREF>(SceneColorByte(red * scale) | SceneColorByte(green * scale) << 8 |
                                 SceneColorByte(blue * scale) << 16);
}
