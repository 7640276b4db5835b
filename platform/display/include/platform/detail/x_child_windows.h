// X child windows of windows that show pixels of their own (GL windows)
// inside their top-level's X window, for the GL area above the display area.
//
// A child X window covers the window's client area, has the visual GL asks
// for, is shaped to the part its ancestors' client areas leave visible and is
// mapped while the window is visible. It takes no input of its own: the
// pointer's events go on to the top-level X window, as for every other child.
// When the server loses its contents (Expose) the window is invalidated on its
// owner thread, so that its painting puts its last picture back.
//
// None of these calls is made with the GL area's lock held where it calls the
// window tree (ChildWindowFor, PlaceChildWindow); each takes the X lock.
#pragma once

#include "platform/types.h"

typedef struct _cairo_surface cairo_surface_t;

namespace platform::display {

// The child X window of `window` (a window inside a top-level window that is
// an X window), made now with the X visual `visualId` when it has none; 0
// when its top-level window has no X window (headless, not shown yet) or the
// desktop's picture is scaled (then GL draws off-screen as headless).
PLATFORM_API unsigned long ChildWindowFor(HWND window, unsigned long visualId);

// Brings the child X window's place, shape and mapping up to date with the
// window tree (the display does so for every top-level window when its owner
// thread's queue runs empty). Nothing for a window without one.
PLATFORM_API void PlaceChildWindow(HWND window);

// Whether the server lost the child X window's contents since the last call
// (it was exposed, or is new); the call clears it.
PLATFORM_API bool TakeChildExposed(HWND window);

// Puts a picture (an image surface of the client size) onto the child X
// window, where it stays until GL draws again.
PLATFORM_API void PutOnChildWindow(HWND window, cairo_surface_t* image);

// Destroys the child X window of `window`, if any.
PLATFORM_API void DestroyChildWindow(HWND window);

}  // namespace platform::display
