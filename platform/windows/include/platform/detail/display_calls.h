// What the desktop back end (the display area, above windows) needs of the
// window tree, and the calls it registers with it when the library loads.
// Without registered calls windows are headless and nothing here runs.
#pragma once

#include "platform/types.h"

typedef struct _cairo_surface cairo_surface_t;

namespace platform {
class DataOffer;
}

namespace platform::ui {

// Calls of the window tree into the back end; each on the window's owner
// thread, without the tree lock held.
struct DisplayCalls {
    // A window was made (after WM_CREATE). The first window of the process
    // chooses the display.
    void (*created)(HWND window);
    // A top-level window was shown or hidden.
    void (*shown)(HWND top, bool visible);
    // A shown top-level window's rectangle or caption was changed by the program.
    void (*changed)(HWND top);
    // A top-level window is gone (destroyed, or its thread ended; then on the
    // ending thread).
    void (*destroyed)(HWND top);
    // A top-level window became its thread's active window: its X window
    // takes the keyboard when the server shows it.
    void (*activated)(HWND top);
    // Whether a person at the desktop acts as the UI driver when none is
    // installed (windows show on a display): modal loops then wait for input
    // without a time limit.
    bool (*personDrives)();
    // A person pressed the left button on the caption (HTCAPTION) or a
    // sizing edge (HTLEFT..HTBOTTOMRIGHT) of a top-level window, at `screen`:
    // the window manager takes the move or resize over.
    void (*moveResize)(HWND top, UINT hit, POINT screen);
    // The current cursor changed (SetCursor, on the thread that set it): the
    // thread's windows show it.
    void (*cursorChanged)(HCURSOR cursor);
    // A person's drag of the process's data is over no window of the
    // process, at `screen`: a move (phase 0), the drop there (1), or back
    // over the process's windows or over (2). The effect the other program
    // answers or, at the drop, took.
    DWORD (*foreignDrag)(platform::DataOffer* data, DWORD allowed, POINT screen, int phase);
};

PLATFORM_API void SetDisplayCalls(const DisplayCalls& calls);

// The desktop connection opened: from now on message boxes of a process
// without a UI driver are shown to the person (the hook of msgbox.h stays
// installed when a driver is removed).
PLATFORM_API void PersonAtDesktop();

// The pointer is over `window` now (null: over none of the thread's
// windows): a window of the thread that asked for WM_MOUSELEAVE
// (TrackMouseEvent) and is not `window` gets it. On the owner thread.
PLATFORM_API void PointerOver(HWND window);

// The backing image of a top-level window with a reference taken (the
// caller destroys it), or null when it has none yet; in *drawn the part that
// was drawn into since the last call (the union of what DCs made on it could
// reach, the whole of a new image; empty for none), which the call clears.
PLATFORM_API cairo_surface_t* TakeBackingImage(HWND top, RECT* drawn);
// Whether a shown window of the tree waits for painting.
PLATFORM_API bool TreeNeedsPaint(HWND top);
// The top-level window of a window (itself for a top-level one).
PLATFORM_API HWND TopLevelWindow(HWND window);
// The window a person's pointer at `screen` is over inside `top`: the
// topmost shown child under it, at every level (ClickWindowPoint's rule);
// null outside `top`.
PLATFORM_API HWND WindowAtPoint(HWND top, POINT screen);
// A size for a top-level window that a person drags its frame to, held in
// the limits of the window's WM_GETMINMAXINFO answer.
PLATFORM_API SIZE TrackSizeInLimits(HWND top, int width, int height);

// The effect a drop of `data` on `window` at `screen` would have (the
// target's OnDragEnter and OnDragOver, then OnDragLeave), held to `allowed`;
// DROPEFFECT_NONE when no window there takes drops or the target refuses.
PLATFORM_API DWORD DragOverEffect(HWND window, POINT screen, platform::DataOffer* data, DWORD keyState, DWORD allowed);

// The caret of a thread as a person sees it: false when the thread has
// none or it is hidden (or its window is, or it lies outside its window's
// client area); else the top-level window it shows in and its rectangle in
// that window's coordinates, clipped to its window's client area.
PLATFORM_API bool ShownCaret(DWORD thread, HWND* top, RECT* rect);

}  // namespace platform::ui
