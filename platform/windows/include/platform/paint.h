// Rendering windows to images without a display: the window and all its
// descendants paint (frame, background, controls, owner-drawn parts through
// their WM_PAINT handlers) into an image of the window's size.
#pragma once

#include <string>

#include "platform/dc.h"
#include "platform/types.h"

namespace platform {

// Paints the window tree anew and gives its image (a child window: its part
// of its top-level window's image). A hidden window is painted as if shown.
PLATFORM_API bool RenderWindow(HWND window, CBitmap* image);
// The same, written as a PNG file (atomically).
PLATFORM_API bool SaveWindowPng(HWND window, const std::string& path, std::string* error = nullptr);

}  // namespace platform
