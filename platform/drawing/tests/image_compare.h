// Comparing a rendering with a stored reference image: per-pixel tolerance
// per channel, and a small share of pixels allowed beyond it (font rendering
// may differ slightly between machines). Shared by the drawing and windows
// tests.
#pragma once

#include <cstdlib>
#include <string>

#include "platform/dc.h"

namespace image_compare {

inline int Channel(COLORREF c, int i) { return static_cast<int>((c >> (8 * i)) & 0xFF); }

// Pixels whose colour differs by more than `tolerance` in any channel.
inline int Differing(const CBitmap& a, const CBitmap& b, int tolerance = 48) {
    CSize size = a.GetSize();
    int count = 0;
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x) {
            COLORREF p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            for (int i = 0; i < 3; ++i)
                if (std::abs(Channel(p, i) - Channel(q, i)) > tolerance) {
                    ++count;
                    break;
                }
        }
    return count;
}

// Whether the reference is to be written anew (VELTRA_WRITE_REFERENCE=1).
inline bool WriteReference() {
    const char* write = std::getenv("VELTRA_WRITE_REFERENCE");
    return write && *write == '1';
}

}  // namespace image_compare
