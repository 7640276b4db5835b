// Messages, message queues, window handles, registered messages and timers.
//
// Message queues. Every thread has its own queue, made on its first use of a
// message call (a CWinThread's thread has one from its start). Posted
// messages are delivered in posting order. GetMessage and PeekMessage first
// run the window procedures for messages that other threads sent to the
// thread's windows, then return posted messages, then WM_QUIT (after
// PostQuitMessage, once the posted messages are gone), then WM_TIMER of due
// timers. A queue holds at most 10000 posted messages. A queue ends with its
// thread: messages posted to it are dropped and posting to the thread fails.
//
// Window handles. A window is an entry in the process's window table,
// registered by the windows layer with a window procedure; the registering
// thread owns it. An HWND's value is
//     process id x 2^24 + generation x 2^16 + slot        (slot 1..65535)
// which stays below 2^53, so a handle survives a double or a command line.
// A slot is reused only after every other free slot (oldest free first), and
// each reuse changes the generation (1..255), so a handle of a destroyed
// window is not taken for the window that later has its slot. A handle
// whose process id is another process's names that process's window:
// IsWindow answers whether that process still runs with windows of its own.
//
// Other processes' windows. A process that registers windows listens on the
// local socket "windows/<pid>.sock" of the runtime folder (mode 0600), and
// accepts only peers of its own user. SendMessage, PostMessage,
// BringWindowToTop and SetForegroundWindow on a window of another process of
// the user travel there with the message id, wParam and lParam as numbers
// (never what they point to), and the window's owner thread handles them as
// messages from another thread. Of the messages below WM_USER only those
// whose parameters are plain numbers travel (WM_NULL, WM_CLOSE, WM_COMMAND,
// WM_SYSCOMMAND, activation, focus, size, move, show, enable, scroll, key and
// mouse messages); the others (WM_SETTEXT, WM_GETTEXT, ...) carry addresses
// and give 0 with ERROR_INVALID_PARAMETER. Messages from WM_USER up travel
// as they are. A send waits at most OtherProcessTimeout()
// for the answer, and meanwhile runs the procedures for messages sent to the
// sender's own windows, so two processes that send to each other never
// deadlock; a post waits as long at most for the other process to take it.
// A window or process that is gone, or a peer of another user, gives 0 with
// ERROR_INVALID_WINDOW_HANDLE; no answer in time gives 0 with ERROR_TIMEOUT
// (a sent message then stays queued and is still handled).
//
// SendMessage to a window of the calling thread calls its procedure directly.
// To another thread's window the message is queued to the owner and the
// sender waits; while it waits, the sender still runs the procedures for
// messages sent to its own windows, so two threads that send to each other
// never deadlock. It returns 0 at once when the window is gone, and 0 when
// the owner thread ends before it has handled the message.
//
// Registered messages. RegisterWindowMessage gives one id per name
// (case-insensitive) from 0xC000 up, the same in every process of the user:
// the names live in the file "registered-messages" of the runtime folder,
// changed under a file lock.
//
// Timers. SetTimer's WM_TIMER messages come through the queue of the thread
// that owns the window (for a NULL window, the calling thread). They are made
// when the queue is read and the timer is due, so a timer never has more than
// one WM_TIMER waiting. DispatchMessage of a WM_TIMER with a timer procedure
// calls the procedure.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/lasterror.h"
#include "platform/types.h"

#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_ERASEBKGND 0x0014
#define WM_SHOWWINDOW 0x0018
#define WM_CHILDACTIVATE 0x0022
#define WM_GETMINMAXINFO 0x0024
#define WM_NEXTDLGCTL 0x0028
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_NOTIFY 0x004E
#define WM_HELP 0x0053
#define WM_SETICON 0x0080
#define WM_NCPAINT 0x0085
#define WM_NCLBUTTONDOWN 0x00A1
#define WM_NCRBUTTONDOWN 0x00A4
#define WM_NCMBUTTONDOWN 0x00A7
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_SYSKEYDOWN 0x0104
#define WM_COMMAND 0x0111
#define WM_TIMER 0x0113
#define WM_HSCROLL 0x0114
#define WM_VSCROLL 0x0115
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_MBUTTONDOWN 0x0207
#define WM_PRINTCLIENT 0x0318
#define WM_SETMESSAGESTRING 0x0362
#define WM_USER 0x0400
#define WM_APP 0x8000

// PeekMessage options.
#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001
#define PM_NOYIELD 0x0002

// Wake masks of MsgWaitForMultipleObjects; any mask waits for any input.
#define QS_KEY 0x0001
#define QS_MOUSEMOVE 0x0002
#define QS_MOUSEBUTTON 0x0004
#define QS_POSTMESSAGE 0x0008
#define QS_TIMER 0x0010
#define QS_PAINT 0x0020
#define QS_SENDMESSAGE 0x0040
#define QS_HOTKEY 0x0080
#define QS_ALLPOSTMESSAGE 0x0100
#define QS_INPUT 0x0007
#define QS_ALLEVENTS 0x00BF
#define QS_ALLINPUT 0x00FF

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;  // GetTickCount when the message was queued
    POINT pt;
};
typedef MSG* LPMSG;

typedef LRESULT (*WNDPROC)(HWND, UINT, WPARAM, LPARAM);
typedef void (*TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);

// ---------------------------------------------------------------- queues
// FALSE with ERROR_INVALID_THREAD_ID when the thread has no queue (not
// started, not yet using messages, or ended); ERROR_NOT_ENOUGH_QUOTA when its
// queue is full.
PLATFORM_API BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
// Waits for a message. A window filter of NULL takes every message of the
// thread, (HWND)-1 only thread messages (no window), a window only that
// window's. A range of 0, 0 takes every message; WM_QUIT passes any filter.
// Returns 0 for WM_QUIT, -1 for a bad argument, else non-zero.
PLATFORM_API BOOL GetMessageW(LPMSG msg, HWND window, UINT filterMin, UINT filterMax);
// As GetMessage without waiting: FALSE when no message is there.
PLATFORM_API BOOL PeekMessageW(LPMSG msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags);
// The time and the cursor position (x in the low, y in the high 16 bits) of
// the last message the calling thread's GetMessage or PeekMessage took; 0
// before the first.
PLATFORM_API LONG GetMessageTime();
PLATFORM_API DWORD GetMessagePos();
// Waits until the thread's queue has something to read (it returns at once
// when it already has); runs the procedures for messages sent to the thread's
// windows meanwhile.
PLATFORM_API BOOL WaitMessage();
// Asks the thread's message loop to end: GetMessage returns WM_QUIT with
// `exitCode` as wParam once the posted messages are read.
PLATFORM_API void PostQuitMessage(int exitCode);
// Nothing to translate (no keyboard); FALSE.
PLATFORM_API BOOL TranslateMessage(const MSG* msg);
// Calls the window procedure of the message's window (a window of the calling
// thread), or the timer procedure of a WM_TIMER; 0 otherwise.
PLATFORM_API LRESULT DispatchMessageW(const MSG* msg);
// Waits on kernel objects as WaitForMultipleObjects does and also for input
// in the thread's queue (result WAIT_OBJECT_0 + count). Any wake mask waits
// for any input.
PLATFORM_API DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds,
                                             DWORD wakeMask);

// ---------------------------------------------------------------- windows
PLATFORM_API LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Queues on the window's owner thread (NULL: the calling thread's queue).
// FALSE for a window that is gone (ERROR_INVALID_WINDOW_HANDLE).
PLATFORM_API BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
PLATFORM_API BOOL IsWindow(HWND window);
// The owner thread's id, and the process id through `processId`; 0 for a
// window that is gone and for another process's window (its process id is
// still given while IsWindow holds).
PLATFORM_API DWORD GetWindowThreadProcessId(HWND window, LPDWORD processId);

// ---------------------------------------------------------------- registered messages
// 0 for a NULL or empty name (ERROR_INVALID_PARAMETER) or when the runtime
// folder cannot hold the table (ERROR_ACCESS_DENIED) or the ids are used up.
PLATFORM_API UINT RegisterWindowMessageW(LPCWSTR name);

// ---------------------------------------------------------------- timers
// With a window (of this process): the timer `id` of that window, made or
// replaced; returns `id` (1 when `id` is 0). With NULL: a timer of the calling
// thread; an `id` naming one of the thread's timers replaces it, otherwise a
// new id is returned. Intervals below 10 ms count as 10 ms. 0 on failure.
PLATFORM_API UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC procedure);
PLATFORM_API BOOL KillTimer(HWND window, UINT_PTR id);

inline BOOL PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
    return PostThreadMessageW(threadId, message, wParam, lParam);
}
inline BOOL GetMessage(LPMSG msg, HWND window, UINT filterMin, UINT filterMax) {
    return GetMessageW(msg, window, filterMin, filterMax);
}
inline BOOL PeekMessage(LPMSG msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags) {
    return PeekMessageW(msg, window, filterMin, filterMax, removeFlags);
}
inline LRESULT DispatchMessage(const MSG* msg) { return DispatchMessageW(msg); }
inline LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return SendMessageW(window, message, wParam, lParam);
}
inline BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return PostMessageW(window, message, wParam, lParam);
}
inline UINT RegisterWindowMessage(LPCWSTR name) { return RegisterWindowMessageW(name); }

namespace platform {

// The windows layer's side of the window table.
using WindowProcedure = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;

// Registers a window owned by the calling thread and returns its handle
// (NULL when the table is full). `object` is the windows layer's object for
// the handle (WindowObject gives it back).
PLATFORM_API HWND RegisterWindowHandle(WindowProcedure procedure, void* object = nullptr);
// Removes a window of this process: its handle becomes stale, its timers end,
// messages still queued for it are dropped. FALSE for a window that is gone.
PLATFORM_API BOOL UnregisterWindow(HWND window);
// The object given at registration; NULL for a window that is gone or of
// another process.
PLATFORM_API void* WindowObject(HWND window);
// The process id that a window handle names (whether or not it lives).
PLATFORM_API DWORD ProcessIdOfWindow(HWND window);
// How long a call to another process's window waits for its answer, 10000 ms
// unless set; at least 1 ms. For all threads of the process.
PLATFORM_API void SetOtherProcessTimeout(DWORD milliseconds);
PLATFORM_API DWORD OtherProcessTimeout();
// Whether a peer process of that user may call this process's windows, and
// this process call the peer's: the process's own effective user only.
PLATFORM_API bool AcceptsPeerUser(uint32_t userId);
// For tests: every peer is refused as if it were of another user.
PLATFORM_API void RefuseAllPeersForTesting(bool refuse);

// The windows layer's BringWindowToTop and SetForegroundWindow for a window
// of another process: carried to its owner thread, where the handler that
// the windows layer set runs. FALSE (with the last error) when the call
// cannot be carried; FALSE too when the other process has no handler.
// RestoreAndForeground restores the window first when it is minimised (only
// its owner knows whether it is).
enum class WindowActivation : uint32_t { BringToTop, Foreground, RestoreAndForeground };
PLATFORM_API BOOL ActivateWindowOfOtherProcess(HWND window, WindowActivation activation);
PLATFORM_API void SetWindowActivationHandler(BOOL (*handler)(HWND window, WindowActivation activation));

// Top-level windows that the user's other processes find by class and
// caption. The windows layer publishes each top-level window of this process
// (again when its class or caption changes) and withdraws it when it goes.
// The entries live in the table "windows/top-level" of the runtime folder,
// changed under a file lock; entries of processes that have ended are
// dropped whenever a process changes the table, and never read.
struct TopLevelWindow {
    HWND window;
    std::wstring className;
    std::wstring caption;
};
PLATFORM_API void PublishTopLevelWindow(HWND window, const std::wstring& className, const std::wstring& caption);
PLATFORM_API void WithdrawTopLevelWindow(HWND window);
// The published windows of the user's other processes that still run, in
// the order of their first publication.
PLATFORM_API std::vector<TopLevelWindow> OtherProcessesTopLevelWindows();

// Called on a thread that ends after its windows were removed from the table,
// so that the windows layer releases its objects of them. Runs without any
// platform lock held.
PLATFORM_API void SetThreadWindowsEndedHook(void (*hook)(DWORD threadId));

}  // namespace platform
