// The X display of GL contexts: the desktop's connection when windows show
// on an X11 display, else a display of GL's own: the one VELTRA_GL_DISPLAY
// names, or the process's private X server (platform::display's, started on
// first use).
#include "gl_display.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <string>

#include "platform/log.h"

namespace platform::gl {

namespace {

// GL's own display and how it was opened; guarded by XLock().
struct DisplayState {
    bool tried = false;
    Display* display = nullptr;
    std::string error;
};

DisplayState& State() {
    static auto* s = new DisplayState;
    return *s;
}

}  // namespace

Display* GetDisplay(std::string* error) {
    if (Display* desktop = platform::display::DesktopConnection()) return desktop;
    DisplayState& s = State();
    {
        XGuard lock(XLock());
        if (s.tried) {
            if (!s.display && error) *error = s.error;
            return s.display;
        }
    }
    // The private server is started without the X lock (it takes it itself);
    // it starts once however many threads ask.
    const char* named = std::getenv("VELTRA_GL_DISPLAY");
    std::string serverError;
    std::string name = named && *named ? named : platform::display::StartPrivateServer(&serverError).name;
    XGuard lock(XLock());
    if (!s.tried) {
        s.tried = true;
        // Before any other X call: Xlib then guards its own state, as
        // contexts live on several threads.
        XInitThreads();
        s.error = serverError;
        if (!name.empty()) {
            s.display = XOpenDisplay(name.c_str());
            if (!s.display) s.error = "cannot open the X display " + name;
        }
        if (!s.display) Log(LogLevel::Error, "GL: no X display for OpenGL: " + s.error);
    }
    if (!s.display && error) *error = s.error;
    return s.display;
}

}  // namespace platform::gl
