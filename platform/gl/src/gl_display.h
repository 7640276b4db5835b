// The X display that GL contexts live on, and the lock of every X call.
#pragma once

#include <mutex>
#include <string>

typedef struct _XDisplay Display;

namespace platform::gl {

// The one X lock of the platform: every Xlib and GLX call (display start,
// pixel-format configurations, contexts, drawables, making current) holds
// it. GL drawing calls do not. Never held while calling into the windows
// area, so it never meets the window tree's lock.
std::recursive_mutex& XLock();

// The display, opened on first use: the one named by VELTRA_GL_DISPLAY, else
// a private X server started for this process. Null when there is none, with
// the reason logged once and in *error.
Display* GetDisplay(std::string* error = nullptr);

}  // namespace platform::gl
