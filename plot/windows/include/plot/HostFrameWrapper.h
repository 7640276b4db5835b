// Stands for a window of the host (a native window the library did not
// create) so that a plot panel window can live in it as an ordinary child:
// the host window is subclassed by a frame object for as long as the wrapper
// lives and is given back, with its own window procedure, when it goes.
// While it stands for the host window, the frame keeps the keyboard in the
// attached window: activated (or given the focus itself), it gives the focus
// back to the window in it that had it last, else to the attached window.
#pragma once

#include "platform/wnd.h"

class HostFrameWrapper {
public:
    // A null or stale handle gives an empty wrapper: no frame, and every
    // later call does nothing.
    explicit HostFrameWrapper(HWND hostWindow);
    // Destroys the frame's child windows (deleting the attached window) and
    // gives a host window that still exists back.
    ~HostFrameWrapper();
    HostFrameWrapper(const HostFrameWrapper&) = delete;
    HostFrameWrapper& operator=(const HostFrameWrapper&) = delete;

    // The frame that stands for the host window; null when empty. A window
    // to attach is created with it as parent.
    CWnd* GetFrame() const { return frame; }
    HWND GetHostWindow() const { return hostWindow; }
    // Moves `window` into the frame and takes it over (it is deleted with
    // the wrapper); it gets the focus when the host window is active. On an
    // empty wrapper the window is only remembered.
    HostFrameWrapper* Attach(CWnd* window);
    CWnd* GetAttachedWindow() const { return attached; }
    // Moves and sizes the attached window (even to its present rectangle)
    // and repaints it with its background erased; nothing without one.
    void SetBounds(int x, int y, int width, int height);

private:
    HWND hostWindow = nullptr;
    CWnd* frame = nullptr;     // owned; subclasses the host window
    CWnd* attached = nullptr;  // owned
};
