// What the GL area's sources share: the pixel-format table, the windows that
// device contexts draw into, and the context current on each thread.
#pragma once

#include <vector>

#include "platform/types.h"

namespace platform::gl {

// One pixel format of the platform: RGBA, 8 bits a channel.
struct PixelFormat {
    bool doubleBuffer;
    int depth;
    int stencil;
    int accum;  // bits of all four channels together
};

// The formats, format n at index n - 1.
const std::vector<PixelFormat>& PixelFormats();

// The window whose client area a window device context draws on; null for a
// device context of no window (memory, printer) or a window that is gone.
// Of nested windows that share the area, the innermost.
HWND WindowOfDc(HDC dc);

// The window the context current on this thread draws into; null when this
// thread has no current context.
HWND CurrentWindow();

}  // namespace platform::gl
