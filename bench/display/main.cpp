// Times the platform's windows on an X11 display (a private Xvfb started for
// the run), each against a bare Xlib client doing the same in the same run:
//   (a) a typed character: WM_CHAR to an edit of a 462 x 427 dialog, until a
//       second connection reads the edit's new picture from the server;
//   (b) the whole dialog invalidated, until the second connection reads it;
//       bare client for (a) and (b): an MIT-SHM put of a picture of the same
//       size into its own window, read back the same way;
//   (c) click-to-handler: an XTest click until the window procedure sees
//       WM_LBUTTONDOWN; bare client: the same click until its XNextEvent
//       gives the ButtonPress.
// Printed: median and p95 of each in milliseconds, the bare client's, and the
// ratio of the medians. Targets (reported, not asserted): medians 1, 4 and
// 0.5 ms, p95 under 16 ms.
//
//   veltra-bench-display [rounds]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/detail/x_connection.h"
#include "platform/dialog.h"
#include "platform/display.h"
#include "platform/dlgres.h"
#include "platform/messages.h"
#include "platform/winapi.h"

namespace {

using Clock = std::chrono::steady_clock;
using XGuard = std::lock_guard<platform::display::XMutex>;

double Ms(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Both figures are in milliseconds; the zero defaults stand for a run without samples.
struct Figures {
    double median = 0, p95 = 0;
};

// Takes its own copy, so the caller's samples keep their order. With 200 samples the median is
// v[100], the upper of the two middle ones, and p95 is v[190]; with 5 samples p95 is v[4], the
// largest.
Figures Summarise(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    Figures f;
    if (v.empty()) return f;
    f.median = v[v.size() / 2];
    f.p95 = v[std::min(v.size() - 1, v.size() * 95 / 100)];
    return f;
}

// The ratio is that of the medians, printed as 0 when the bare median is 0 so that nothing is
// divided by zero. "met" needs both the median at or under the target and p95 under 16 ms.
void Report(const char* what, const Figures& ours, const Figures& bare, double target) {
    std::printf("%-22s median %7.3f ms  p95 %7.3f ms | bare Xlib median %7.3f ms  p95 %7.3f ms | ratio %5.2f"
                " | target median %.1f ms, p95 < 16 ms: %s\n",
                what, ours.median, ours.p95, bare.median, bare.p95, bare.median > 0 ? ours.median / bare.median : 0.0,
                target, ours.median <= target && ours.p95 < 16 ? "met" : "missed");
}

// Empties the queue without ever blocking. The timed rounds rely on it to run the painting that a
// change has only marked as due.
void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// Reads a rectangle of a window through the second connection, after the
// program's own requests have reached the server.
std::vector<unsigned long> Read(Display* person, Window window, int x, int y, int w, int h) {
    // Held to the end of the function, over the use of both connections; callers here let go of
    // the lock before they call.
    XGuard g(platform::display::XLock());
    // The server keeps no order between requests of different connections. Without this round trip
    // the second connection could read the picture from before the program's last drawing.
    if (Display* d = platform::display::DesktopConnection()) XSync(d, False);
    std::vector<unsigned long> pixels;
    XImage* image = XGetImage(person, window, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h), AllPlanes, ZPixmap);
    // A failed read gives an empty vector, which main would find equal to another failed read.
    if (!image) return pixels;
    pixels.reserve(static_cast<size_t>(w) * static_cast<size_t>(h));
    // The pixel-by-pixel copy falls inside the timed span, for the platform's windows and for the
    // bare client alike.
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) pixels.push_back(XGetPixel(image, i, j));
    XDestroyImage(image);
    return pixels;
}

enum { IDC_FIRST = 1400 };

// A dialog of many controls, sized to 462 x 427 pixels.
const platform::DialogItemTemplate kItems[] = {
    {IDC_FIRST, L"IDC_NAME", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 60, 10, 160, 14, L""},
    {IDC_FIRST + 1, L"IDC_NAME_LABEL", WC_STATIC, SS_LEFT, 0, 7, 12, 50, 8, L"Name:"},
    {IDC_FIRST + 2, L"IDC_VALUE", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 60, 30, 160, 14, L"3.25"},
    {IDC_FIRST + 3, L"IDC_VALUE_LABEL", WC_STATIC, SS_LEFT, 0, 7, 32, 50, 8, L"Value:"},
    {IDC_FIRST + 4, L"IDC_FAST", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 7, 52, 120, 10, L"Fast mode"},
    {IDC_FIRST + 5, L"IDC_GROUP", WC_BUTTON, BS_GROUPBOX, 0, 7, 70, 290, 120, L"Settings"},
    {IDC_FIRST + 6, L"IDC_LIST", WC_LISTBOX, WS_BORDER | WS_VSCROLL | WS_TABSTOP, 0, 14, 84, 130, 96, L""},
    {IDC_FIRST + 7, L"IDC_NOTES", WC_EDIT, ES_MULTILINE | WS_BORDER | WS_TABSTOP, 0, 154, 84, 136, 96, L"Notes"},
    {IDOK, L"IDOK", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 180, 230, 56, 14, L"OK"},
    {IDCANCEL, L"IDCANCEL", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 242, 230, 56, 14, L"Cancel"},
};
// The extent given here is not the one timed: main sets the pixel size with SetWindowPos after
// creating the dialog.
const platform::DialogTemplate kDialog = {0, L"IDD_BENCH", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 305, 250,
                                          L"Display timing", 8, L"MS Sans Serif", PLATFORM_ITEMS(kItems)};

// When the last button press reached ClickProc. The default time point means "not yet", so it must
// be reset before each click.
Clock::time_point g_handled;
LRESULT CALLBACK ClickProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Stamped before the default handling, which therefore does not count.
    if (message == WM_LBUTTONDOWN) g_handled = Clock::now();
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The bare client's window with an MIT-SHM image of w x h.
struct Bare {
    Display* display = nullptr;
    Window window = 0;
    GC gc = nullptr;
    // Xlib's image keeps a pointer to this struct, so a Bare must stay where it is once MakeBare
    // has filled it.
    XShmSegmentInfo shm{};
    XImage* image = nullptr;
};

// Fills b on a connection that stays the caller's. The window is already mapped when a missing
// extension makes it return false.
bool MakeBare(Bare& b, Display* display, int x, int y, int w, int h) {
    b.display = display;
    int screen = DefaultScreen(display);
    XSetWindowAttributes a{};
    // Keeps a window manager from moving or framing the window, since the click test aims at fixed
    // screen coordinates.
    a.override_redirect = True;
    a.event_mask = ButtonPressMask | ExposureMask;
    b.window = XCreateWindow(display, RootWindow(display, screen), x, y, static_cast<unsigned>(w),
                             static_cast<unsigned>(h), 0, CopyFromParent, InputOutput, CopyFromParent,
                             CWOverrideRedirect | CWEventMask, &a);
    b.gc = XCreateGC(display, b.window, 0, nullptr);
    XMapRaised(display, b.window);
    if (!XShmQueryExtension(display)) return false;
    // Created without pixel memory, because the segment's size depends on bytes_per_line, which is
    // known only once the image exists.
    b.image = XShmCreateImage(display, DefaultVisual(display, screen), static_cast<unsigned>(DefaultDepth(display, screen)),
                              ZPixmap, nullptr, &b.shm, static_cast<unsigned>(w), static_cast<unsigned>(h));
    if (!b.image) return false;
    b.shm.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(b.image->bytes_per_line) * static_cast<size_t>(h), IPC_CREAT | 0600);
    // The program draws through image->data and the extension works from shmaddr, so both must
    // name the same mapping.
    b.shm.shmaddr = b.image->data = static_cast<char*>(shmat(b.shm.shmid, nullptr, 0));
    b.shm.readOnly = False;
    XShmAttach(display, &b.shm);
    // Waits until the server has handled the attach, before the segment is marked for removal.
    XSync(display, False);
    // The segment stays usable while attached and goes away with the last detach, so nothing is
    // left behind even if the program ends early.
    shmctl(b.shm.shmid, IPC_RMID, nullptr);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // At least 5 rounds; text that is not a number counts as 0 and so also gives 5.
    const int rounds = argc > 1 ? std::max(5, std::atoi(argv[1])) : 200;
    std::string error;
    platform::display::PrivateServer server = platform::display::StartPrivateServer(&error);
    if (server.name.empty() || !platform::ChooseDisplay(platform::DisplayKind::X11, &error, server.name)) {
        std::fprintf(stderr, "veltra-bench-display: no X display: %s\n", error.c_str());
        return 2;
    }
    Display* person = nullptr;
    Display* bareDisplay = nullptr;
    {
        // Both connections go to the server the platform was just bound to, so they can see and
        // click its windows.
        XGuard g(platform::display::XLock());
        person = XOpenDisplay(server.name.c_str());
        bareDisplay = XOpenDisplay(server.name.c_str());
    }
    if (!person || !bareDisplay) {
        std::fprintf(stderr, "veltra-bench-display: no second connection\n");
        return 2;
    }

    CDialog dialog;
    dialog.CreateIndirect(&kDialog);
    dialog.SetWindowPos(nullptr, 20, 20, 462, 427, SWP_NOZORDER);
    dialog.ShowWindow(SW_SHOW);
    HWND edit = dialog.GetDlgItem(IDC_FIRST)->m_hWnd;
    SetFocus(edit);
    // Lets the first painting and the focus change finish before any round is timed.
    Pump();
    const Window dialogWindow = platform::display::XWindowOf(dialog.m_hWnd);
    RECT er, dr;
    GetWindowRect(edit, &er);
    GetWindowRect(dialog.m_hWnd, &dr);
    // Read takes coordinates within the dialog's window, so the edit's screen position is made
    // relative to the dialog's corner.
    const int ex = er.left - dr.left, ey = er.top - dr.top, ew = er.right - er.left, eh = er.bottom - er.top;
    const int dw = dr.right - dr.left, dh = dr.bottom - dr.top;
    std::printf("dialog %d x %d, edit %d x %d, %d rounds\n", dw, dh, ew, eh, rounds);

    // (a) a typed character.
    std::vector<double> typed;
    for (int i = 0; i < rounds; ++i) {
        // Emptied in rounds 0, 20, 40 and so on, so the edit never holds more than 20 characters;
        // the Pump paints the empty edit before the "before" picture is taken.
        if (i % 20 == 0) SetWindowTextW(edit, L""), Pump();
        std::vector<unsigned long> before = Read(person, dialogWindow, ex, ey, ew, eh);
        Clock::time_point start = Clock::now();
        // Goes straight to the edit's procedure, not through the queue. The letters cycle: round
        // 27 types 'b'.
        SendMessageW(edit, WM_CHAR, L'a' + (i % 26), 1);
        Pump();
        std::vector<unsigned long> after = Read(person, dialogWindow, ex, ey, ew, eh);
        // Taken before the comparison, so neither that nor the warning is timed. A round with no
        // visible change is reported but still counted.
        Clock::time_point end = Clock::now();
        if (after == before) std::fprintf(stderr, "round %d: the typed character was not seen\n", i);
        typed.push_back(Ms(start, end));
    }
    // (b) the whole dialog.
    std::vector<double> whole;
    for (int i = 0; i < rounds; ++i) {
        Clock::time_point start = Clock::now();
        // Only marks the dialog and its children as needing paint; the Pump that follows does the
        // drawing.
        RedrawWindow(dialog.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
        Pump();
        // The pixels are dropped: only the time until they have been read matters.
        Read(person, dialogWindow, 0, 0, dw, dh);
        whole.push_back(Ms(start, Clock::now()));
    }
    // The bare client: SHM puts of the same sizes.
    Bare bare;
    std::vector<double> bareTyped, bareWhole;
    {
        XGuard g(platform::display::XLock());
        // One image of the dialog's size serves both passes. At x = 600 the window is clear of the
        // dialog, which ends at 20 + 462 = 482.
        if (!MakeBare(bare, bareDisplay, 600, 20, dw, dh)) {
            std::fprintf(stderr, "veltra-bench-display: no MIT-SHM\n");
            return 2;
        }
    }
    for (int pass = 0; pass < 2; ++pass) {
        const int w = pass == 0 ? ew : dw, h = pass == 0 ? eh : dh;
        for (int i = 0; i < rounds; ++i) {
            // Fills whole rows as 32-bit words before the clock starts, with a pattern that
            // differs from the previous round's.
            for (int j = 0; j < bare.image->bytes_per_line * h / 4; ++j)
                reinterpret_cast<uint32_t*>(bare.image->data)[j] = static_cast<uint32_t>(0x101010 * (i % 15) + j);
            Clock::time_point start = Clock::now();
            {
                XGuard g(platform::display::XLock());
                // The last argument asks for no completion event; the XSync below tells when the
                // server is done instead.
                XShmPutImage(bareDisplay, bare.window, bare.gc, bare.image, 0, 0, 0, 0, static_cast<unsigned>(w),
                             static_cast<unsigned>(h), False);
                // Needed twice over: Read syncs only the platform's connection, not this one, and
                // the next round rewrites the shared memory, which the server must have finished
                // reading.
                XSync(bareDisplay, False);
            }
            Read(person, bare.window, 0, 0, w, h);
            (pass == 0 ? bareTyped : bareWhole).push_back(Ms(start, Clock::now()));
        }
    }
    // (c) click to handler.
    WNDCLASSW cls{};
    cls.lpfnWndProc = &ClickProc;
    cls.lpszClassName = L"BenchClick";
    RegisterClassW(&cls);
    // Placed at y = 500, below the dialog, which ends at 20 + 427 = 447.
    HWND target = CreateWindowExW(0, L"BenchClick", L"Click", WS_POPUP | WS_VISIBLE, 20, 500, 200, 150, nullptr,
                                  nullptr, nullptr, nullptr);
    Pump();
    std::vector<double> click, bareClick;
    {
        XGuard g(platform::display::XLock());
        // The window must be on the server before the pointer is moved over it.
        XSync(platform::display::DesktopConnection(), False);
        // The point (100, 570) lies inside the target, which spans x 20 to 220 and y 500 to 650.
        XTestFakeMotionEvent(person, DefaultScreen(person), 100, 570, CurrentTime);
        XSync(person, False);
    }
    for (int i = 0; i < rounds; ++i) {
        g_handled = Clock::time_point{};
        Clock::time_point start = Clock::now();
        {
            XGuard g(platform::display::XLock());
            XTestFakeButtonEvent(person, 1, True, CurrentTime);
            // The release is sent along so that the next round's press is a new one.
            XTestFakeButtonEvent(person, 1, False, CurrentTime);
            // Sends the click without waiting for a reply, so no round trip is added to the time.
            XFlush(person);
        }
        MSG msg;
        while (g_handled == Clock::time_point{} && GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
        // Ends at the procedure's own stamp, not at the return to this loop.
        click.push_back(Ms(start, g_handled));
        // Clears what the click left in the queue, such as the release, outside the timed span.
        Pump();
    }
    {
        XGuard g(platform::display::XLock());
        // Moves the pointer into the bare window, whose corner is at (600, 20).
        XTestFakeMotionEvent(person, DefaultScreen(person), 700, 60, CurrentTime);
        XSync(person, False);
        // Brings in events already due, such as exposures, so that the loop below can discard them
        // before timing starts.
        XSync(bareDisplay, False);
        XEvent e;
        while (XPending(bareDisplay)) XNextEvent(bareDisplay, &e);
    }
    for (int i = 0; i < rounds; ++i) {
        Clock::time_point start = Clock::now();
        {
            XGuard g(platform::display::XLock());
            XTestFakeButtonEvent(person, 1, True, CurrentTime);
            XTestFakeButtonEvent(person, 1, False, CurrentTime);
            XFlush(person);
        }
        // The bare client's wait: its connection alone, as a bare client has it.
        XEvent e;
        bool pressed = false;
        while (!pressed) {
            {
                // Held only while the queue is looked at, and released before the wait in poll.
                XGuard g(platform::display::XLock());
                while (!pressed && XPending(bareDisplay)) {
                    XNextEvent(bareDisplay, &e);
                    pressed = e.type == ButtonPress;
                }
            }
            if (pressed) break;
            // Reached only when XPending found nothing: events already in Xlib's own queue would
            // not wake poll. A timeout just leads back to the XPending test.
            pollfd fd{ConnectionNumber(bareDisplay), POLLIN, 0};
            poll(&fd, 1, 1000);
        }
        bareClick.push_back(Ms(start, Clock::now()));
        XGuard g(platform::display::XLock());
        // Collects and drops the round's remaining events after its time was taken, so the next
        // round starts with an empty queue.
        XSync(bareDisplay, False);
        while (XPending(bareDisplay)) XNextEvent(bareDisplay, &e);
    }
    Report("typed character", Summarise(typed), Summarise(bareTyped), 1.0);
    Report("whole dialog", Summarise(whole), Summarise(bareWhole), 4.0);
    Report("click to handler", Summarise(click), Summarise(bareClick), 0.5);
    DestroyWindow(target);
    dialog.DestroyWindow();
    // The status is 0 whether the targets were met or missed; 2 means the display, a connection or
    // MIT-SHM was not available.
    return 0;
}
