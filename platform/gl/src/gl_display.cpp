// The X display of GL contexts: a private X server (Xvfb) started through the
// platform's process call on first use, or the display VELTRA_GL_DISPLAY
// names.
//
// The private server is started with "-displayfd", so it picks a free
// display number itself and parallel test programs each get their own. It
// accepts only clients that know a random cookie of this process (its
// authority file lies in the private runtime folder, and Xlib is given the
// cookie directly), listens on no TCP port, and ends with the process: it
// is asked to end by its process id at exit, and "-terminate" ends it when this
// process's connection closes in any other way.
#include "gl_display.h"

#include <X11/Xauth.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "platform/files.h"
#include "platform/log.h"
#include "platform/process.h"

namespace platform::gl {

namespace {

const char kCookieName[] = "MIT-MAGIC-COOKIE-1";

// The display and how it was opened; guarded by XLock().
struct DisplayState {
    bool tried = false;
    Display* display = nullptr;
    std::string error;
    std::unique_ptr<Process> server;
    std::string authorityFile;
};

DisplayState& State() {
    static auto* s = new DisplayState;
    return *s;
}

// Ends the private server by its process id when the process exits, giving
// it a moment to remove its socket. The display connection is left as it
// is: other threads may still hold it.
void EndServerAtExit() {
    std::lock_guard<std::recursive_mutex> lock(XLock());
    if (State().server) State().server->Terminate(2000);
    State().server.reset();
    if (!State().authorityFile.empty()) std::remove(State().authorityFile.c_str());
}

void Append16(std::string& out, size_t value) {
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
    out.push_back(static_cast<char>(value & 0xFF));
}

// An authority file with one entry that any display number and address
// match (FamilyWild, no number), holding the cookie.
bool WriteAuthorityFile(const std::string& path, const std::string& cookie, std::string* error) {
    std::string bytes;
    Append16(bytes, FamilyWild);
    Append16(bytes, 0);  // address
    Append16(bytes, 0);  // display number
    Append16(bytes, sizeof kCookieName - 1);
    bytes += kCookieName;
    Append16(bytes, cookie.size());
    bytes += cookie;
    return WriteFileAtomic(path, bytes, error);
}

std::string RandomCookie() {
    std::random_device random;
    std::string cookie;
    for (int i = 0; i < 16; ++i)
        cookie.push_back(static_cast<char>(random() & 0xFF));
    return cookie;
}

// Starts the private server and returns its display name; empty with the
// reason in *error.
std::string StartServer(DisplayState& s, std::string* error) {
    const std::string cookie = RandomCookie();
    std::string folder = RuntimeFolder();
    if (folder.empty() || !CreateFolders(folder, true)) {
        *error = "no private runtime folder for the X authority file";
        return std::string();
    }
    s.authorityFile = CreateTemporaryFile("xauth", folder, error);
    if (s.authorityFile.empty() || !WriteAuthorityFile(s.authorityFile, cookie, error)) return std::string();

    ProcessOptions options;
    options.arguments = {"Xvfb", "-displayfd", "1", "-auth", s.authorityFile, "-nolisten", "tcp",
                         "-screen", "0", "1280x1024x24", "-terminate", "-noreset"};
    options.output = ChildStream::Pipe;
    options.error = ChildStream::Null;
    s.server = Process::Start(options, error);
    if (!s.server) {
        *error = "the X server Xvfb did not start (" + *error + ")";
        return std::string();
    }
    std::atexit(EndServerAtExit);
    // The server writes its display number once it accepts connections.
    std::string written;
    for (int i = 0; i < 200 && written.find('\n') == std::string::npos; ++i) {
        Process::PumpResult r = s.server->Pump(100);
        written += s.server->TakeOutput();
        if (r == Process::PumpResult::End) break;
    }
    const size_t end = written.find('\n');
    if (end == std::string::npos || end == 0) {
        *error = "the X server Xvfb gave no display number";
        s.server.reset();
        return std::string();
    }
    XSetAuthorization(const_cast<char*>(kCookieName), sizeof kCookieName - 1, const_cast<char*>(cookie.data()),
                      static_cast<int>(cookie.size()));
    return ":" + written.substr(0, end);
}

}  // namespace

std::recursive_mutex& XLock() {
    static auto* lock = new std::recursive_mutex;
    return *lock;
}

Display* GetDisplay(std::string* error) {
    std::lock_guard<std::recursive_mutex> lock(XLock());
    DisplayState& s = State();
    if (!s.tried) {
        s.tried = true;
        // Before any other X call: Xlib then guards its own state, as
        // contexts live on several threads.
        XInitThreads();
        const char* named = std::getenv("VELTRA_GL_DISPLAY");
        std::string name = named && *named ? named : StartServer(s, &s.error);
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
