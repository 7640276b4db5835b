/*
 * Runs a test program's windows on a private X server and acts on them from a second connection,
 * as a person, a window manager or another program would. SetUpTestSuite starts the server once
 * and opens that connection; if either fails, g_display ends up empty and SetUp fails each test.
 * The input helpers wait only for the server, so a test must then pump its own messages, with
 * PumpUntil or Settle, before it looks at the result. WhileModal covers calls that block in a loop
 * of their own: its timer runs the script's steps from inside that loop.
 */
#include "testing/DisplayTest.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>
#include <X11/keysym.h>
#include <cairo.h>

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "platform/detail/x_connection.h"
#include "platform/display.h"
#include "platform/messages.h"
#include "platform/paint.h"
#include "platform/sync.h"
#include "platform/winapi.h"

namespace testing_support {

namespace {

std::string g_display;
std::string g_authority;
std::string g_error;
// Set before the attempt, so a start that failed is not tried again by the next suite.
bool g_started = false;
// The person's connection; used by the test's own thread (and the threads it
// drives) under the platform's X lock, as every X call of the process is.
Display* g_person = nullptr;

using XGuard = std::lock_guard<platform::display::XMutex>;

// The person's connection, once the server has handled every request of the
// program's own connection (a window just mapped is there for the person).
Display* Person() {
    // The caller holds the X lock. Without this round trip, a request still buffered on the
    // program's connection could reach the server after the person's.
    if (Display* d = platform::display::DesktopConnection()) XSync(d, False);
    return g_person;
}

// The steps that play the person inside a modal loop of the thread.
struct ModalScript {
    std::vector<std::function<bool()>> steps;
    size_t next = 0;
    std::chrono::steady_clock::time_point deadline;
};
// Per thread, because a timer procedure gets no context pointer and runs on the thread that set
// the timer.
thread_local ModalScript t_script;
constexpr auto kStepBound = std::chrono::seconds(20);

void CALLBACK RunModalStep(HWND, UINT, UINT_PTR timer, DWORD) {
    ModalScript& s = t_script;
    if (s.next >= s.steps.size()) {
        KillTimer(nullptr, timer);
        return;
    }
    // A step may pump messages itself: the timer is not run again meanwhile.
    static thread_local bool running = false;
    if (running) return;
    running = true;
    const bool done = s.steps[s.next]();
    running = false;
    if (done) {
        ++s.next;
        s.deadline = std::chrono::steady_clock::now() + kStepBound;
    } else if (std::chrono::steady_clock::now() > s.deadline) {
        // The bound is looked at only after a step has returned false, so a step that acts late
        // still counts, and one that blocks is not interrupted.
        ADD_FAILURE() << "step " << s.next << " of the person's script did not get there within 20 s";
        // The remaining steps are dropped and the loop is told to end: a menu typically holds the
        // capture, while a dialog or message box is the active window. Without this the test would
        // stay in the modal call.
        s.next = s.steps.size();
        if (HWND capture = GetCapture()) PostMessageW(capture, WM_CANCELMODE, 0, 0);
        if (HWND active = GetActiveWindow()) PostMessageW(active, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }
    if (s.next >= s.steps.size()) KillTimer(nullptr, timer);
}

}  // namespace

Picture PictureOf(const CBitmap& image) {
    Picture p;
    cairo_surface_t* s = image.Surface();
    if (!s) return p;
    cairo_surface_flush(s);
    p.width = cairo_image_surface_get_width(s);
    p.height = cairo_image_surface_get_height(s);
    // The stride is in bytes and may exceed four times the width, so source rows are found through
    // it, while the result is packed without gaps.
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    p.pixels.resize(static_cast<size_t>(p.width) * static_cast<size_t>(p.height));
    for (int y = 0; y < p.height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * static_cast<size_t>(stride));
        for (int x = 0; x < p.width; ++x) p.pixels[static_cast<size_t>(y) * static_cast<size_t>(p.width) + x] = row[x] & 0xFFFFFF;
    }
    return p;
}

std::string FirstDifference(const Picture& a, const Picture& b) {
    // Must come first: the loop below indexes both pictures by the size of `a`.
    if (a.width != b.width || a.height != b.height)
        return "sizes " + std::to_string(a.width) + "x" + std::to_string(a.height) + " and " + std::to_string(b.width) +
               "x" + std::to_string(b.height);
    int count = 0;
    std::string first;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        if (a.pixels[i] == b.pixels[i]) continue;
        // Only the first difference is described, the others are just counted. With a width of 10,
        // index 23 becomes 3,2: the remainder is x and the quotient y.
        if (count++ == 0) {
            char text[96];
            std::snprintf(text, sizeof text, "%d,%d: %06x != %06x", static_cast<int>(i % static_cast<size_t>(a.width)),
                          static_cast<int>(i / static_cast<size_t>(a.width)), a.pixels[i], b.pixels[i]);
            first = text;
        }
    }
    return count ? first + " (" + std::to_string(count) + " pixels differ)" : std::string();
}

void DisplayTest::SetUpTestSuite() {
    if (g_started) return;
    g_started = true;
    platform::display::PrivateServer server = platform::display::StartPrivateServer(&g_error);
    if (server.name.empty()) return;
    g_display = server.name;
    g_authority = server.authorityFile;
    // The platform must know the display before the first window is made. On failure the name is
    // cleared again, since SetUp takes a non-empty g_display for success.
    if (!platform::ChooseDisplay(platform::DisplayKind::X11, &g_error, g_display)) {
        g_display.clear();
        return;
    }
    // A caret that blinks would make screenshots depend on when they are
    // taken: it stays on.
    SetCaretBlinkTime(INFINITE);
    // Another program (a test's peer) answers a drag late on a loaded
    // machine: its answers are waited for long enough.
    platform::SetDragAnswerWaits(60000, 120000);
    XGuard x(platform::display::XLock());
    g_person = XOpenDisplay(g_display.c_str());
    // The server ends with the program; its connections then break quietly.
    if (g_person) XSetIOErrorExitHandler(g_person, [](Display*, void*) {}, nullptr);
    int event, error, major, minor;
    // Requests to the window manager reach the person too.
    if (g_person) XSelectInput(g_person, DefaultRootWindow(g_person), SubstructureNotifyMask);
    // Without XTest no input can be played, so a server that lacks it counts as failed, even
    // though the platform already uses the display.
    if (!g_person || !XTestQueryExtension(g_person, &event, &error, &major, &minor)) {
        g_error = "no second connection with XTest to " + g_display;
        g_display.clear();
    }
}

void DisplayTest::SetUp() { ASSERT_FALSE(g_display.empty()) << "no private X display: " << g_error; }

const std::string& DisplayTest::DisplayName() { return g_display; }

void DisplayTest::MoveTo(int x, int y) {
    XGuard g(platform::display::XLock());
    XTestFakeMotionEvent(Person(), DefaultScreen(Person()), x, y, CurrentTime);
    // XSync returns once the server has processed the event, which does not mean that the
    // program's window has received its message.
    XSync(Person(), False);
}

void DisplayTest::Press(unsigned button) {
    XGuard g(platform::display::XLock());
    XTestFakeButtonEvent(Person(), button, True, CurrentTime);
    XSync(Person(), False);
}

void DisplayTest::Release(unsigned button) {
    XGuard g(platform::display::XLock());
    XTestFakeButtonEvent(Person(), button, False, CurrentTime);
    XSync(Person(), False);
}

void DisplayTest::Click(int x, int y, unsigned button) {
    MoveTo(x, y);
    Press(button);
    Release(button);
}

void DisplayTest::Key(unsigned keycode, bool down) {
    XGuard g(platform::display::XLock());
    XTestFakeKeyEvent(Person(), keycode, down ? True : False, CurrentTime);
    XSync(Person(), False);
}

void DisplayTest::Tap(unsigned keycode) {
    Key(keycode, true);
    Key(keycode, false);
}

// No Shift is held: an upper-case A has the same keycode as a and would be typed as a. The cast
// keeps characters above 127 from becoming huge keysyms through sign extension.
void DisplayTest::Type(const std::string& text) {
    // Latin-1 characters are their own keysyms.
    for (char c : text) Tap(KeycodeOf(static_cast<unsigned char>(c)));
}

void DisplayTest::TapWithControl(unsigned long keysym) {
    const unsigned control = KeycodeOf(XK_Control_L);
    Key(control, true);
    Tap(KeycodeOf(keysym));
    Key(control, false);
}

unsigned DisplayTest::KeycodeOf(unsigned long keysym) {
    XGuard g(platform::display::XLock());
    return XKeysymToKeycode(Person(), keysym);
}

unsigned long DisplayTest::XWindowOf(HWND top) { return platform::display::XWindowOf(top); }

bool DisplayTest::XViewable(HWND top) {
    const Window window = XWindowOf(top);
    if (!window) return false;
    XGuard g(platform::display::XLock());
    XWindowAttributes a;
    // IsViewable is stricter than mapped: every ancestor must be mapped as well.
    return XGetWindowAttributes(Person(), window, &a) && a.map_state == IsViewable;
}

bool DisplayTest::Screenshot(HWND top, Picture* picture) {
    Window window = XWindowOf(top);
    return window && ScreenshotOf(window, picture);
}

// `picture` is changed only once the image has arrived. XGetImage needs a viewable window that
// lies wholly on the screen, and for parts that another window covers X does not promise the
// window's own pixels.
bool DisplayTest::ScreenshotOf(unsigned long window, Picture* picture) {
    XGuard g(platform::display::XLock());
    XWindowAttributes a;
    if (!XGetWindowAttributes(Person(), window, &a)) return false;
    XImage* image = XGetImage(Person(), window, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height),
                              AllPlanes, ZPixmap);
    if (!image) return false;
    picture->width = a.width;
    picture->height = a.height;
    picture->pixels.resize(static_cast<size_t>(a.width) * static_cast<size_t>(a.height));
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            picture->pixels[static_cast<size_t>(y) * static_cast<size_t>(a.width) + x] =
                static_cast<uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF);
    XDestroyImage(image);
    return true;
}

Picture DisplayTest::Rendered(HWND window) {
    CBitmap image;
    if (!platform::RenderWindow(window, &image)) return Picture{};
    return PictureOf(image);
}

void DisplayTest::ResizeFromOutside(HWND top, int width, int height) {
    Window window = XWindowOf(top);
    XGuard g(platform::display::XLock());
    XResizeWindow(Person(), window, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XSync(Person(), False);
}

void DisplayTest::CloseFromOutside(unsigned long window) {
    XGuard g(platform::display::XLock());
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(Person(), "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(Person(), "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    // An empty event mask sends the event to the client that created the window, whatever events
    // it has selected.
    XSendEvent(Person(), window, False, NoEventMask, &e);
    XSync(Person(), False);
}

bool DisplayTest::NextMoveResize(MoveResizeRequest* request) {
    Atom moveResize;
    {
        XGuard g(platform::display::XLock());
        moveResize = XInternAtom(Person(), "_NET_WM_MOVERESIZE", False);
    }
    return PumpUntil([&] {
        // Taken inside the condition, so that the lock is free while PumpUntil dispatches messages
        // and waits; other threads need it for their X calls.
        XGuard g(platform::display::XLock());
        while (XPending(g_person) > 0) {
            XEvent e;
            XNextEvent(g_person, &e);
            // Other events are dropped for good here. The loop stops at the first matching
            // request, and later ones stay queued for the next call.
            if (e.type != ClientMessage || e.xclient.message_type != moveResize) continue;
            request->window = e.xclient.window;
            request->direction = e.xclient.data.l[2];
            request->at = POINT{static_cast<LONG>(e.xclient.data.l[0]), static_cast<LONG>(e.xclient.data.l[1])};
            return true;
        }
        return false;
    });
}

bool DisplayTest::XGeometry(HWND top, RECT* rect) {
    Window window = XWindowOf(top);
    if (!window) return false;
    XGuard g(platform::display::XLock());
    XWindowAttributes a;
    if (!XGetWindowAttributes(Person(), window, &a)) return false;
    int x = 0, y = 0;
    Window child;
    // The x and y in the attributes are relative to the parent, which a window manager may have
    // changed, so the window's origin is translated to the root window instead.
    XTranslateCoordinates(Person(), window, DefaultRootWindow(Person()), 0, 0, &x, &y, &child);
    *rect = RECT{x, y, x + a.width, y + a.height};
    return true;
}

bool DisplayTest::XAbove(HWND upper, HWND lower) {
    const Window a = XWindowOf(upper), b = XWindowOf(lower);
    if (!a || !b) return false;
    XGuard g(platform::display::XLock());
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(Person(), DefaultRootWindow(Person()), &root, &parent, &children, &count)) return false;
    // The root's children, lowest first.
    int atA = -1, atB = -1;
    // A later index is higher on the screen. Only direct children of the root are listed, so a
    // window not among them keeps -1 and the answer is false.
    for (unsigned i = 0; i < count; ++i) {
        if (children[i] == a) atA = static_cast<int>(i);
        if (children[i] == b) atB = static_cast<int>(i);
    }
    if (children) XFree(children);
    return atA >= 0 && atB >= 0 && atA > atB;
}

std::string DisplayTest::CursorName() {
    XGuard g(platform::display::XLock());
    XFixesCursorImage* image = XFixesGetCursorImage(Person());
    if (!image) return std::string();
    std::string name = image->name ? image->name : "";
    // Releases the image and its name together, which is why the name was copied first.
    XFree(image);
    return name;
}

unsigned long DisplayTest::SelectionOwner(const char* selection) {
    XGuard g(platform::display::XLock());
    return XGetSelectionOwner(Person(), XInternAtom(Person(), selection, False));
}

platform::Environment DisplayTest::ToolEnvironment() {
    platform::Environment environment = platform::Environment::OfThisProcess();
    environment.Set("DISPLAY", g_display);
    environment.Set("XAUTHORITY", g_authority);
    return environment;
}

platform::ProcessResult DisplayTest::SearchWindowByName(const std::string& pattern, int timeoutMs) {
    platform::ProcessResult found;
    // Only a failure that mentions BadWindow is repeated. Each attempt gets the full time, so ten
    // attempts of 20 s could take 200 s.
    for (int attempt = 0; attempt < 10; ++attempt) {
        found = RunTool({"xdotool", "search", "--sync", "--name", pattern}, {}, timeoutMs);
        if (found.Succeeded() || found.errorOutput.find("BadWindow") == std::string::npos) break;
    }
    return found;
}

platform::ProcessResult DisplayTest::RunTool(const std::vector<std::string>& arguments, const std::string& input,
                                             int timeoutMs) {
    platform::ProcessOptions options;
    options.arguments = arguments;
    options.environment = ToolEnvironment();
    if (input.empty()) return platform::RunProcess(options, timeoutMs);
    options.input = platform::ChildStream::Pipe;
    platform::ProcessResult result;
    std::string error;
    std::unique_ptr<platform::Process> child = platform::Process::Start(options, &error);
    if (!child) {
        result.startError = error;
        return result;
    }
    child->Write(input, timeoutMs);
    // Tools that read until the end of their input finish only once it is closed.
    child->CloseInput();
    // Write and Wait are each given the whole timeout, so a call can last about twice as long.
    if (!child->Wait(timeoutMs)) {
        child->Kill();
        result.outcome = platform::ProcessResult::Outcome::TimedOut;
    } else {
        platform::ProcessExit exit = child->Exit();
        result.outcome = platform::ProcessResult::Outcome::Exited;
        result.code = exit.code;
    }
    result.output = child->TakeOutput();
    result.errorOutput = child->TakeErrorOutput();
    return result;
}

bool DisplayTest::PumpUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        // Tested after the queue is drained and before the clock, so the condition is tried at
        // least once and a last time after the bound has passed.
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        // Woken by the display thread's records or anything posted.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
}

// Returns at once: call it right before the modal call, since the first step's 20 s start here.
// The timer belongs to no window, so the modal loop's own message dispatch runs it.
void DisplayTest::WhileModal(std::vector<std::function<bool()>> steps) {
    t_script.steps = std::move(steps);
    t_script.next = 0;
    t_script.deadline = std::chrono::steady_clock::now() + kStepBound;
    SetTimer(nullptr, 0, 10, &RunModalStep);
}

void DisplayTest::FocusElsewhere() {
    XGuard g(platform::display::XLock());
    XSetInputFocus(Person(), None, RevertToNone, CurrentTime);
    XSync(Person(), False);
}

bool DisplayTest::WaitForXFocus(HWND top) {
    const Window window = XWindowOf(top);
    if (!window) return false;
    const auto end = std::chrono::steady_clock::now() + kStepBound;
    for (;;) {
        {
            // The lock is released before the sleep; held through it, it would keep out the
            // display thread that gives the focus.
            XGuard g(platform::display::XLock());
            Window focus = 0;
            int revert = 0;
            XGetInputFocus(Person(), &focus, &revert);
            if (focus == window) return true;
        }
        if (std::chrono::steady_clock::now() >= end) return false;
        // The display thread gives the focus when the server maps the window.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void DisplayTest::Settle() {
    // The queue runs empty, so the windows present their pictures; then a
    // round trip on the desktop's connection: the server has drawn them
    // before the person's connection looks.
    MSG msg;
    // Does not wait for messages that come after the queue was found empty; for those a test needs
    // PumpUntil.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    XGuard g(platform::display::XLock());
    if (Display* d = platform::display::DesktopConnection()) XSync(d, False);
}

}  // namespace testing_support
