// The clipboard's image formats. CF_BITMAP and CF_ENHMETAFILE hold handles
// of the drawing area, and CF_DIB blocks are checked and converted by it; the
// clipboard store lives in base, which knows nothing of drawing, so drawing
// registers these calls with it when the platform library loads.
#pragma once

#include <cstddef>
#include <string>

#include "platform/types.h"

namespace platform::detail {

struct ClipboardImageCalls {
    // The handle the clipboard keeps for one a caller sets (a copy of a
    // bitmap; a checked metafile itself); null when the handle is refused.
    HANDLE (*keep)(UINT format, HANDLE handle);
    // Frees a handle that the clipboard keeps.
    void (*release)(UINT format, HANDLE handle);
    // A device-independent bitmap of a bitmap handle.
    bool (*bitmapToDib)(HANDLE bitmap, std::string* bytes);
    // A bitmap handle made from a device-independent bitmap (null: none).
    HANDLE (*dibToBitmap)(const unsigned char* data, size_t size);
    // Whether every size in a device-independent bitmap lies inside it.
    bool (*checkDib)(const unsigned char* data, size_t size, std::string* why);
    // A device-independent bitmap of a metafile handle, at its own size.
    bool (*metafileToDib)(HANDLE metafile, std::string* bytes);
};

// Installs the calls (the drawing area does, once). Until then the clipboard
// refuses the image formats.
PLATFORM_API void SetClipboardImageCalls(const ClipboardImageCalls& calls);

}  // namespace platform::detail
