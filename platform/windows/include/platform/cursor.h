// Cursors. Nothing is shown here: the cursor is process state that programs
// set and tests (and the UI driver) read.
//
// - Standard cursors (IDC_ARROW, IDC_WAIT, ...) come from LoadCursorW with a
//   null module; each has one handle for the process.
// - A cursor resource (RT_CURSOR) of a module is an image with a hot spot:
//   the hot spot's x and y as 16-bit little-endian numbers, then image data
//   the image class reads (PNG with transparency, BMP, ...). Its handle is an
//   icon with pixels (DrawIcon draws it), shared per module and id like icons.
// - SetCursor/GetCursor: the process's current cursor; the installed UI
//   driver hears of every change (UiDriver::OnCursorChanged).
// - WM_SETCURSOR: DefWindowProc asks the parent first; then, for the window
//   under the mouse, sets its class cursor in the client area (the wait
//   cursor while one is shown) and the sizing or arrow cursors elsewhere.
// - The wait cursor nests: it shows from the first begin until the last end,
//   then the cursor from before comes back (CWaitCursor, BeginWaitCursor,
//   CWinApp::DoWaitCursor).
#pragma once

#include "platform/resources.h"
#include "platform/types.h"
#include "platform/winconst.h"

#ifndef RT_CURSOR
#define RT_CURSOR MAKEINTRESOURCE(1)
#endif

// The standard cursors.
#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDC_UPARROW MAKEINTRESOURCE(32516)
#define IDC_SIZENWSE MAKEINTRESOURCE(32642)
#define IDC_SIZENESW MAKEINTRESOURCE(32643)
#define IDC_SIZEWE MAKEINTRESOURCE(32644)
#define IDC_SIZENS MAKEINTRESOURCE(32645)
#define IDC_SIZEALL MAKEINTRESOURCE(32646)
#define IDC_NO MAKEINTRESOURCE(32648)
#define IDC_HAND MAKEINTRESOURCE(32649)
#define IDC_APPSTARTING MAKEINTRESOURCE(32650)
#define IDC_HELP MAKEINTRESOURCE(32651)

// Hit-test codes (WM_NCHITTEST; the low word of WM_SETCURSOR's lParam)
// that winconst.h does not define.
#ifndef HTERROR
#define HTERROR (-2)
#endif
#ifndef HTTRANSPARENT
#define HTTRANSPARENT (-1)
#endif
#ifndef HTNOWHERE
#define HTNOWHERE 0
#endif
#ifndef HTCLIENT
#define HTCLIENT 1
#endif
#ifndef HTCAPTION
#define HTCAPTION 2
#endif
#ifndef HTSYSMENU
#define HTSYSMENU 3
#endif
#ifndef HTGROWBOX
#define HTGROWBOX 4
#endif
#ifndef HTSIZE
#define HTSIZE 4
#endif
#ifndef HTMENU
#define HTMENU 5
#endif
#ifndef HTHSCROLL
#define HTHSCROLL 6
#endif
#ifndef HTVSCROLL
#define HTVSCROLL 7
#endif
#ifndef HTMINBUTTON
#define HTMINBUTTON 8
#endif
#ifndef HTMAXBUTTON
#define HTMAXBUTTON 9
#endif
#ifndef HTLEFT
#define HTLEFT 10
#endif
#ifndef HTRIGHT
#define HTRIGHT 11
#endif
#ifndef HTTOP
#define HTTOP 12
#endif
#ifndef HTTOPLEFT
#define HTTOPLEFT 13
#endif
#ifndef HTTOPRIGHT
#define HTTOPRIGHT 14
#endif
#ifndef HTBOTTOM
#define HTBOTTOM 15
#endif
#ifndef HTBOTTOMLEFT
#define HTBOTTOMLEFT 16
#endif
#ifndef HTBOTTOMRIGHT
#define HTBOTTOMRIGHT 17
#endif
#ifndef HTBORDER
#define HTBORDER 18
#endif
#ifndef HTCLOSE
#define HTCLOSE 20
#endif
#ifndef HTHELP
#define HTHELP 21
#endif

// Leaving a window: TrackMouseEvent with TME_LEAVE asks for one
// WM_MOUSELEAVE when the pointer is no longer over the window (another
// window, or none of the process's, is under it); TME_CANCEL with TME_LEAVE
// withdraws the request. One window of a thread is watched at a time.
#define WM_MOUSELEAVE 0x02A3
#define TME_LEAVE 0x00000002u
#define TME_CANCEL 0x80000000u
struct TRACKMOUSEEVENT {
    DWORD cbSize;
    DWORD dwFlags;
    HWND hwndTrack;
    DWORD dwHoverTime;
};
PLATFORM_API BOOL TrackMouseEvent(TRACKMOUSEEVENT* track);

// The class cursor for Get/SetClassLongPtrW (the only class value they know).
#define GCLP_HCURSOR (-12)
#define GCL_STYLE (-26)

// A standard cursor (null module and an IDC_* name) or a cursor resource of
// `module` (null: the main program); null when there is none, its data does
// not decode or its hot spot lies outside its image.
PLATFORM_API HCURSOR LoadCursorW(HINSTANCE module, LPCWSTR name);
inline HCURSOR LoadCursor(HINSTANCE module, LPCWSTR name) { return LoadCursorW(module, name); }
// Makes `cursor` the current one (null: none); returns the previous one.
PLATFORM_API HCURSOR SetCursor(HCURSOR cursor);
PLATFORM_API HCURSOR GetCursor();
// Raises (TRUE) or lowers the display count; the cursor shows while it is
// 0 or more. Returns the new count.
PLATFORM_API int ShowCursor(BOOL show);
// The cursor position in screen coordinates, kept inside the clip rectangle
// (ClipCursor; null frees it) and the screen.
PLATFORM_API BOOL GetCursorPos(LPPOINT point);
PLATFORM_API BOOL SetCursorPos(int x, int y);
PLATFORM_API BOOL ClipCursor(const RECT* rect);
PLATFORM_API BOOL GetClipCursor(LPRECT rect);
PLATFORM_API BOOL DestroyCursor(HCURSOR cursor);
// The cursor of a window's class (GCLP_HCURSOR) or its CS_* styles
// (GCL_STYLE); other indices give 0.
// A class shows the arrow (edit controls the I-beam) until it is given
// another cursor here or through platform::SetClassCursor.
PLATFORM_API ULONG_PTR GetClassLongPtrW(HWND window, int index);
PLATFORM_API ULONG_PTR SetClassLongPtrW(HWND window, int index, LONG_PTR value);

namespace platform {
// The image size and hot spot of a cursor resource's handle; false for
// other handles (standard cursors have no image).
PLATFORM_API bool CursorHotSpot(HCURSOR cursor, POINT* hotSpot, SIZE* size = nullptr);
// The IDC_* id of a standard cursor's handle (32512 for IDC_ARROW, ...); 0
// for other handles.
PLATFORM_API UINT StandardCursorId(HCURSOR cursor);
// The class cursor of windows of class `className` (RegisterClassW); null
// gives the class the default cursor of its kind again.
PLATFORM_API void SetClassCursor(LPCWSTR className, HCURSOR cursor);
// DefWindowProc's handling of WM_SETCURSOR.
PLATFORM_API LRESULT DefWindowSetCursor(HWND window, WPARAM wParam, LPARAM lParam);
// The wait cursor: 1 begins one, -1 ends one, 0 shows it again while one
// runs (after something else changed the cursor). Used by
// CWinApp::DoWaitCursor; callable without an application.
PLATFORM_API void WaitCursor(int code);
// How many wait cursors run now.
PLATFORM_API int WaitCursorCount();
// Sends WM_SETCURSOR for a mouse message over the client area of `window`
// (the UI driver does so before a person's mouse moves and clicks).
PLATFORM_API void SendSetCursor(HWND window, UINT mouseMessage);
}  // namespace platform

// Shows the wait cursor for its lifetime.
class PLATFORM_API CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    // Shows the wait cursor again (after a dialog changed the cursor).
    void Restore();
};
