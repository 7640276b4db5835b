// The X connection: the X lock, choosing the display, the private X server,
// and the display thread that reads the connection.
//
// The display thread waits on the connection's socket and on a wake pipe
// (written when another thread let go of the X lock while Xlib held queued
// events), drains every event under the X lock and hands each on: Expose is
// answered from the window's presented pixmap at once, input and geometry
// become raw records queued to the window's owner thread. It never calls
// into the windows area or caller code.
//
// The private server is started with "-displayfd", so it picks a free display
// number itself and parallel test programs each get their own. It accepts
// only clients that know a random cookie of this process (its authority file
// lies in the private runtime folder, and Xlib is given the cookie directly),
// listens on no TCP port, and ends with the process: it is asked to end by its
// process id at exit, and "-terminate" ends it when its last client goes.
#include <X11/Xauth.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "display_impl.h"
#include "platform/detail/display_calls.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "platform/text.h"

namespace platform::display {

namespace {

const char kCookieName[] = "MIT-MAGIC-COOKIE-1";

// The chosen display and the connection; guarded by ChoiceLock(), which is
// taken before XLock() when both are held.
struct Choice {
    bool chosen = false;
    DisplayKind kind = DisplayKind::Headless;
};
// Set (after the choice) once the display is chosen, so that later calls
// need no lock.
std::atomic<bool> g_chosen{false};
std::mutex& ChoiceLock() {
    static auto* m = new std::mutex;
    return *m;
}
Choice& TheChoice() {
    static auto* c = new Choice;
    return *c;
}

// Written once when the connection opens (under ChoiceLock() and XLock()),
// read freely after.
std::atomic<Display*> g_connection{nullptr};
std::atomic<bool> g_lost{false};
int g_wakeRead = -1, g_wakeWrite = -1;
std::atomic<std::thread::id> g_displayThread{};
Atoms g_atoms{};

// The private server; guarded by ServerLock().
struct ServerState {
    bool tried = false;
    PrivateServer server;
    std::string error;
    std::unique_ptr<Process> process;
};
std::mutex& ServerLock() {
    static auto* m = new std::mutex;
    return *m;
}
ServerState& Server() {
    static auto* s = new ServerState;
    return *s;
}

// Ends the private server by its process id when the process exits, giving
// it a moment to remove its socket. Connections are left as they are: other
// threads may still hold them. The server goes under the X lock, so that no
// thread is inside Xlib then: a call in progress that finds its connection
// gone unlocks Xlib's display lock twice (the display thread's XPending).
// Every X call after it sees the connection lost. A thread that keeps the X
// lock for longer than the server's own moment does not hold the exit up.
void EndServerAtExit() {
    std::lock_guard<std::mutex> lock(ServerLock());
    std::unique_lock<XMutex> x(XLock(), std::defer_lock);
    for (int i = 0; i < 200 && !x.try_lock(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The connections to it end with it; that is no loss to report.
    g_lost = true;
    if (Server().process) Server().process->Terminate(2000);
    Server().process.reset();
    if (!Server().server.authorityFile.empty()) std::remove(Server().server.authorityFile.c_str());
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
    for (int i = 0; i < 16; ++i) cookie.push_back(static_cast<char>(random() & 0xFF));
    return cookie;
}

bool StartServerLocked(ServerState& s, std::string* error) {
    const std::string cookie = RandomCookie();
    std::string folder = RuntimeFolder();
    if (folder.empty() || !CreateFolders(folder, true)) {
        *error = "no private runtime folder for the X authority file";
        return false;
    }
    std::string file = CreateTemporaryFile("xauth", folder, error);
    if (file.empty() || !WriteAuthorityFile(file, cookie, error)) return false;
    s.server.authorityFile = file;

    ProcessOptions options;
    // The screen is the size of the platform's monitor table.
    options.arguments = {"Xvfb", "-displayfd", "1", "-auth", file, "-nolisten", "tcp",
                         "-screen", "0", "1920x1080x24", "-terminate", "-noreset"};
    options.output = ChildStream::Pipe;
    options.error = ChildStream::Null;
    s.process = Process::Start(options, error);
    if (!s.process) {
        *error = "the X server Xvfb did not start (" + *error + ")";
        return false;
    }
    std::atexit(EndServerAtExit);
    // The server writes its display number once it accepts connections.
    std::string written;
    for (int i = 0; i < 200 && written.find('\n') == std::string::npos; ++i) {
        Process::PumpResult r = s.process->Pump(100);
        written += s.process->TakeOutput();
        if (r == Process::PumpResult::End) break;
    }
    const size_t end = written.find('\n');
    if (end == std::string::npos || end == 0) {
        *error = "the X server Xvfb gave no display number";
        s.process.reset();
        return false;
    }
    XInitThreads();
    std::lock_guard<XMutex> x(XLock());
    XSetAuthorization(const_cast<char*>(kCookieName), sizeof kCookieName - 1, const_cast<char*>(cookie.data()),
                      static_cast<int>(cookie.size()));
    s.server.name = ":" + written.substr(0, end);
    return true;
}

// X errors are logged, never fatal. Called by Xlib with the X lock held.
int LogXError(Display* display, XErrorEvent* error) {
    char text[256] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    Log(LogLevel::Warning, std::string("X error: ") + text + " (request " + std::to_string(error->request_code) + "." +
                               std::to_string(error->minor_code) + ", resource " +
                               std::to_string(error->resourceid) + ")");
    return 0;
}

// The connection broke: every later X call returns at once and the owner
// threads of the X windows get WM_QUIT (see input.cpp).
void ConnectionLost(Display*, void*) {
    if (!g_lost.exchange(true)) Log(LogLevel::Error, "the X display connection was lost");
}

// Xlib's report of a broken connection (any connection of the process): the
// loss is logged once, unless the process is ending its own server.
int BrokenConnection(Display* display) {
    ConnectionLost(display, nullptr);
    return 0;
}

void DisplayThread(Display* display) {
    pollfd fds[2] = {{ConnectionNumber(display), POLLIN, 0}, {g_wakeRead, POLLIN, 0}};
    for (;;) {
        {
            std::lock_guard<XMutex> x(XLock());
            while (!g_lost && XPending(display) > 0) {
                XEvent event;
                XNextEvent(display, &event);
                // Input methods take the keys of dead keys and compositions.
                if (XFilterEvent(&event, None)) continue;
                if (HandleScreenEvent(display, event)) continue;
                HandleEvent(display, event);
            }
        }
        ApplyMonitors();
        if (g_lost) {
            PostLostConnection();
            return;
        }
        int n = poll(fds, 2, CaretWaitMs());
        if (n == 0) {
            std::lock_guard<XMutex> x(XLock());
            BlinkCarets(display);
            continue;
        }
        if (n < 0) continue;
        if (fds[1].revents & POLLIN) {
            char buffer[64];
            while (read(g_wakeRead, buffer, sizeof buffer) > 0) {
            }
        }
        if (fds[0].revents & (POLLERR | POLLHUP)) ConnectionLost(display, nullptr);
    }
}

// Reads "headless" / "x11" (any case); false for other words.
bool ParseKind(std::string word, DisplayKind* kind) {
    for (char& c : word) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (word == "headless") *kind = DisplayKind::Headless;
    else if (word == "x11") *kind = DisplayKind::X11;
    else return false;
    return true;
}

// The "Display" value under HKCU "Software\Veltra\Platform", empty when none.
std::string RegistryWord() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Veltra\\Platform", 0, KEY_READ, &key) != ERROR_SUCCESS)
        return std::string();
    wchar_t value[64] = {};
    DWORD type = 0, size = sizeof value - sizeof(wchar_t);
    LONG rc = RegQueryValueExW(key, L"Display", nullptr, &type, reinterpret_cast<LPBYTE>(value), &size);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS || type != REG_SZ) return std::string();
    return WideToUtf8(value);
}

// Opens the connection and starts the display thread. Under ChoiceLock().
bool OpenLocked(const std::string& name, std::string* error) {
    // Before any other X call: Xlib then guards its own state too.
    XInitThreads();
    // Input methods read text in the character set of LC_CTYPE; numbers
    // keep the C locale.
    if (!std::setlocale(LC_CTYPE, "C.UTF-8")) std::setlocale(LC_CTYPE, "");
    std::lock_guard<XMutex> x(XLock());
    XSetLocaleModifiers("");
    Display* display = XOpenDisplay(name.empty() ? nullptr : name.c_str());
    if (!display) {
        const char* env = std::getenv("DISPLAY");
        *error = "cannot open the X display " + (name.empty() ? std::string(env ? env : "(DISPLAY not set)") : name);
        return false;
    }
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
        *error = "no wake pipe for the display thread";
        XCloseDisplay(display);
        return false;
    }
    g_wakeRead = pipeFds[0], g_wakeWrite = pipeFds[1];
    XSetErrorHandler(&LogXError);
    XSetIOErrorHandler(&BrokenConnection);
    XSetIOErrorExitHandler(display, &ConnectionLost, nullptr);
    g_atoms.wmProtocols = XInternAtom(display, "WM_PROTOCOLS", False);
    g_atoms.wmDeleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    g_atoms.motifHints = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    g_atoms.netWmName = XInternAtom(display, "_NET_WM_NAME", False);
    g_atoms.utf8String = XInternAtom(display, "UTF8_STRING", False);
    g_atoms.netWmMoveResize = XInternAtom(display, "_NET_WM_MOVERESIZE", False);
    g_atoms.wmState = XInternAtom(display, "WM_STATE", False);
    InitScreen(display);
    InitInputMethod(display);
    InitClipboard(display);
    InitDragAndDrop(display);
    g_connection.store(display, std::memory_order_release);
    InstallCalls();
    // Without a UI driver, the person at the desktop answers message boxes.
    platform::ui::PersonAtDesktop();
    std::thread reader(&DisplayThread, display);
    g_displayThread.store(reader.get_id());
    reader.detach();
    return true;
}

// Chooses by the rules of display.h. Under ChoiceLock().
void ChooseAutomaticallyLocked() {
    Choice& c = TheChoice();
    if (c.chosen) return;
    c.chosen = true;
    c.kind = DisplayKind::Headless;
    std::string word;
    const char* env = std::getenv("VELTRA_DISPLAY");
    if (env && *env) word = env;
    else word = RegistryWord();
    DisplayKind wanted = DisplayKind::X11;
    bool named = !word.empty();
    if (named && !ParseKind(word, &wanted)) {
        Log(LogLevel::Warning, "display: unknown display \"" + word + "\"; windows are headless");
        return;
    }
    if (wanted == DisplayKind::Headless) return;
    if (!named) {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) return;
    }
    std::string error;
    if (OpenLocked(std::string(), &error)) {
        c.kind = DisplayKind::X11;
        display::ApplyMonitors();
    } else if (named) Log(LogLevel::Error, "display: " + error + "; windows are headless");
}

}  // namespace

void XMutex::lock() {
    mutex_.lock();
    ++depth_;
}

bool XMutex::try_lock() {
    if (!mutex_.try_lock()) return false;
    ++depth_;
    return true;
}

void XMutex::unlock() {
    if (--depth_ == 0) {
        // Events that Xlib read under this hold wait in its queue, where the
        // display thread's wait on the socket does not see them.
        Display* display = g_connection.load(std::memory_order_acquire);
        if (display && !g_lost && XQLength(display) > 0 && std::this_thread::get_id() != g_displayThread.load()) {
            char byte = 0;
            if (write(g_wakeWrite, &byte, 1) < 0) {
                // A full pipe has woken the thread already.
            }
        }
    }
    mutex_.unlock();
}

void WakeDisplayThread() {
    if (g_wakeWrite < 0) return;
    char byte = 0;
    if (write(g_wakeWrite, &byte, 1) < 0) {
        // A full pipe has woken the thread already.
    }
}

XMutex& XLock() {
    static auto* lock = new XMutex;
    return *lock;
}

Display* OpenConnection() { return g_lost ? nullptr : g_connection.load(std::memory_order_acquire); }

bool ConnectionWasLost() { return g_lost; }


const Atoms& GetAtoms() { return g_atoms; }

bool OnDisplayThread() { return std::this_thread::get_id() == g_displayThread.load(); }

Display* DesktopConnection() {
    if (!g_chosen.load(std::memory_order_acquire)) CurrentDisplay();
    return OpenConnection();
}

PrivateServer StartPrivateServer(std::string* error) {
    std::lock_guard<std::mutex> lock(ServerLock());
    ServerState& s = Server();
    if (!s.tried) {
        s.tried = true;
        // The callers log the reason in their own words.
        if (!StartServerLocked(s, &s.error)) s.server = PrivateServer{};
    }
    if (s.server.name.empty() && error) *error = s.error;
    return s.server;
}

}  // namespace platform::display

namespace platform {

bool ChooseDisplay(DisplayKind kind, std::string* error, const std::string& name) {
    std::lock_guard<std::mutex> lock(display::ChoiceLock());
    display::Choice& c = display::TheChoice();
    if (c.chosen) {
        if (c.kind == kind) return true;
        if (error) *error = "another display was chosen already";
        return false;
    }
    if (kind == DisplayKind::X11) {
        std::string why;
        if (!display::OpenLocked(name, &why)) {
            if (error) *error = why;
            return false;
        }
        display::ApplyMonitors();
    }
    c.chosen = true;
    c.kind = kind;
    display::g_chosen.store(true, std::memory_order_release);
    return true;
}

DisplayKind CurrentDisplay() {
    std::lock_guard<std::mutex> lock(display::ChoiceLock());
    display::ChooseAutomaticallyLocked();
    display::g_chosen.store(true, std::memory_order_release);
    return display::TheChoice().kind;
}

}  // namespace platform
