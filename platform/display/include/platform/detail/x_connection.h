// The process's one X connection and the lock of every X call, shared by the
// display area and the GL area above it.
#pragma once

#include <mutex>
#include <string>

#include "platform/types.h"

typedef struct _XDisplay Display;

namespace platform::display {

// The one X lock of the platform: every Xlib, GLX and cairo-xlib call holds
// it. Recursive. When the outermost holder lets go and Xlib has queued events
// read under it, the display thread is woken to hand them on (it waits on the
// connection's socket, which has nothing more to say about those). Never held
// while calling into the windows area or caller code; the window tree's lock
// may be held when it is taken, never the other way round.
class PLATFORM_API XMutex {
public:
    void lock();
    bool try_lock();
    void unlock();

private:
    std::recursive_mutex mutex_;
    int depth_ = 0;  // guarded by mutex_
};
PLATFORM_API XMutex& XLock();

// The desktop's connection when the display chosen is X11, else null.
// Chooses the display when not chosen yet.
PLATFORM_API Display* DesktopConnection();

// The X window of a shown top-level window on the desktop's connection; 0
// when it has none (headless, never shown, destroyed).
PLATFORM_API unsigned long XWindowOf(HWND top);

// A private X server (Xvfb) for this process, started on first call: its
// display name (":N") and the authority file that lets child processes in
// (XAUTHORITY); empty name with the reason in *error when it does not start.
// It accepts only clients that know a random cookie of this process, listens
// on no TCP port and ends with the process.
struct PrivateServer {
    std::string name;
    std::string authorityFile;
};
PLATFORM_API PrivateServer StartPrivateServer(std::string* error);

}  // namespace platform::display
