// Internals of the display area: the connection, the table of X windows and
// the display thread's records. Private to the platform library.
//
// Locks, in the order they are taken: the window tree's lock (windows area)
// < XLock() < TableLock(). The display thread takes XLock() and TableLock()
// only, and never runs caller code.
#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/detail/input_queue.h"
#include "platform/ole.h"
#include "platform/detail/x_connection.h"
#include "platform/rect.h"

namespace platform::display {

// The open desktop connection, or null (headless or not chosen yet). Does
// not choose.
Display* OpenConnection();

// Whether the connection broke (every X call is skipped after).
bool ConnectionWasLost();
// Sets up the input method of the connection (input.cpp), with XLock() held.
void InitInputMethod(Display* display);
// Tells the owner threads of the X windows that the connection is gone
// (input.cpp); on the display thread, no lock held.
void PostLostConnection();

// Atoms of the connection, interned when it opens (read-only after).
struct Atoms {
    Atom wmProtocols, wmDeleteWindow, motifHints, netWmName, utf8String, netWmMoveResize, wmState;
};
const Atoms& GetAtoms();

// Whether the server shapes windows (the SHAPE extension). With XLock() held.
bool HasShapes(Display* display);

// One top-level window that is an X window. Guarded by TableLock().
struct XWindowEntry {
    HWND hwnd = nullptr;
    DWORD ownerThread = 0;
    Window window = 0;
    Pixmap pixmap = 0;  // the picture last presented, what Expose copies from
    int pixmapWidth = 0, pixmapHeight = 0;
    GC gc = nullptr;
    XIC inputContext = nullptr;
    RECT geometry{0, 0, 0, 0};  // the X geometry last asked for or reported
    bool mapped = false;
    bool shaped = false;  // the X window has the window's region as its shape
    // The caret drawn over the picture (x_caret.cpp): its rectangle in the
    // window's own pixels, whether it shows here, whether it is in its on
    // phase now, and when it changes phase next.
    RECT caret{0, 0, 0, 0};
    bool caretShown = false;
    bool caretOn = false;
    std::chrono::steady_clock::time_point caretToggle{};
};
std::mutex& TableLock();
std::map<Window, XWindowEntry>& XWindows();
// The X window of a top-level window, 0 for none. Under TableLock().
Window XWindowOfLocked(HWND hwnd);
// Whether the X window of a top-level window has the keyboard focus now (a
// round trip); no lock held.
bool HasXFocus(HWND top);
// The server gave the X window of `top` the focus: the window becomes its
// thread's active window (on its owner thread, no lock held), unless the
// focus moved on meanwhile (a stale focus is no activation), and the focus
// is not set back on the server.
void ActivateFromServer(HWND top);

inline bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The kinds of raw records (input.cpp cooks them on the owner thread).
enum class RecordKind { Button, Motion, Crossing, Key, Focus, Configure, Close, ChildExpose, Dnd };
struct InputRecord : platform::detail::RawInput {
    RecordKind kind = RecordKind::Motion;
    bool press = false;       // button and key presses; entering; focus in
    bool focusLeft = false;   // focus out to a window of another program
    unsigned button = 0;      // X button number
    unsigned keycode = 0;
    unsigned long keysym = 0;  // the keysym the key gives in the layout
    unsigned state = 0;       // X modifier and button state
    POINT root{0, 0};         // the pointer, in screen coordinates
    RECT geometry{0, 0, 0, 0};
    unsigned long time = 0;   // the server's time
    std::wstring text;        // what a key press typed (XIM)
};

// The input context of a new X window (input.cpp), null without an input
// method; with XLock() held.
XIC MakeInputContext(Display* display, Window window);
// Copies the exposed part of a window from its pixmap (x_windows.cpp); on the
// display thread, with XLock() held.
void AnswerExpose(Display* display, const XExposeEvent& event);

// Child X windows of GL windows (x_child_windows.cpp): brought up to date
// for a top-level window on its owner thread, no lock held; forgotten with a
// window that is gone (its own, and those inside it), XLock() and
// TableLock() held; an Expose of one marks it and names its window and owner
// thread (false for other windows), TableLock() held.
void PlaceChildrenOf(HWND top);
void ForgetChildrenLocked(Display* display, HWND window);
bool ChildExposedLocked(const XExposeEvent& event, HWND* window, DWORD* ownerThread);

// How many screen pixels show one pixel of a window's picture, each way
// (connection.cpp): 1, or round(dpi / 96) from Xft.dpi >= 144.
int PictureScale();
// A point of the X screen in the platform's coordinates.
inline POINT FromScreen(int x, int y) {
    const int s = PictureScale();
    return POINT{x / s, y / s};
}
// Reads the scale and the monitors and asks RandR for its changes, when the
// connection opens (x_screen.cpp), XLock() held; a RandR event read on the
// display thread (true when the event was one), XLock() held; the monitors
// read since given to the monitor table, no lock held.
void InitScreen(Display* display);
bool HandleScreenEvent(Display* display, XEvent& event);
void ApplyMonitors();

// The clipboard (clipboard.cpp): made when the connection opens (XLock()
// held); its events on the display thread (true when the event was one).
void InitClipboard(Display* display);
bool HandleSelectionEvent(Display* display, XEvent& event);

// The caret (x_caret.cpp). Drawn again over the presented picture of a
// window (after its pixmap was copied onto it), XLock() and TableLock()
// held; brought up to date for the calling owner thread when its queue runs
// empty, no lock held; on the display thread, how long until the next blink
// (-1: none) with no lock held, and the blinks that are due, XLock() held.
void DrawCaretLocked(Display* display, XWindowEntry& entry);
void SyncCaret(Display* display);
int CaretWaitMs();
void BlinkCarets(Display* display);
// Wakes the display thread from its wait (its timeouts changed).
void WakeDisplayThread();

// Drags between programs (xdnd.cpp): set up when the connection opens
// (XLock() held); a new top-level X window takes drops (XLock() held); the
// display thread's events of drags (true when the event was one), XLock()
// held; a drag record cooked on the owner thread, no lock held; the drag
// loop's pointer over other programs' windows (DisplayCalls::foreignDrag).
void InitDragAndDrop(Display* display);
void MarkDropAware(Display* display, Window window);
bool HandleDndEvent(Display* display, XEvent& event);
void CookDnd(InputRecord& record);
DWORD ForeignDragCall(platform::DataOffer* offer, DWORD allowed, POINT screen, int phase);
// Asks a selection's owner for `target` (clipboard.cpp) and waits for the
// answer (2 s, and as long between the pieces of an incremental transfer;
// 64 MB); no lock held.
bool FetchSelection(Display* display, Atom selection, Atom target, Time time, Atom* type, std::string* bytes);
// The answer to a request for a selection, refusing it until its property
// is set (clipboard.cpp).
XEvent SelectionReply(Display* display, const XSelectionRequestEvent& request);

// Called on the display thread with XLock() held, for one event.
void HandleEvent(Display* display, XEvent& event);
// The display area's calls of base (input.cpp), installed when the desktop
// connection opens.
void InstallCalls();
void CookRecord(std::unique_ptr<platform::detail::RawInput> record);
void PresentIdle();
BOOL TranslateKey(const MSG* msg);
// The display thread's id, 0 before it starts.
bool OnDisplayThread();

}  // namespace platform::display
