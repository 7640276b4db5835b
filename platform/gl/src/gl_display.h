// The X display that GL contexts live on, and the lock of every X call.
#pragma once

#include <string>

#include "platform/detail/x_connection.h"

namespace platform::gl {

// The one X lock of the platform (platform::display::XLock): every Xlib and
// GLX call (display start, pixel-format configurations, contexts, drawables,
// making current) holds it. GL drawing calls do not. Never held while calling
// into the windows area, so it never meets the window tree's lock.
using platform::display::XLock;
using XGuard = std::lock_guard<platform::display::XMutex>;

// The display: the desktop's connection when windows show on X11, else the
// one VELTRA_GL_DISPLAY names, else the process's private X server, opened on
// first use. Null when there is none, with the reason logged once and in
// *error.
Display* GetDisplay(std::string* error = nullptr);

}  // namespace platform::gl
