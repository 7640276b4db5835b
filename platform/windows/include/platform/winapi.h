// Win32-shaped calls of the platform's windows: creating and destroying
// windows, the tree of parents and children, texts, styles, rectangles,
// focus, z-order, painting and dialog items. Windows live in memory only.
//
// Coordinates: a child's window rectangle is kept relative to its parent's
// client area; a top-level window's on a fixed 1920 x 1080 screen.
#pragma once

#include <string>
#include <vector>

#include "platform/ctrlconst.h"
#include "platform/dc.h"
#include "platform/messages.h"
#include "platform/msgbox.h"
#include "platform/rect.h"
#include "platform/types.h"
#include "platform/winconst.h"

#ifndef CALLBACK
#define CALLBACK
#endif
#ifndef WINAPI
#define WINAPI
#endif
#define CW_USEDEFAULT (static_cast<int>(0x80000000u))

struct CREATESTRUCTW {
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCWSTR lpszName;
    LPCWSTR lpszClass;
    DWORD dwExStyle;
};
typedef CREATESTRUCTW CREATESTRUCT;
typedef CREATESTRUCTW* LPCREATESTRUCT;

struct WNDCLASSW {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCWSTR lpszMenuName;
    LPCWSTR lpszClassName;
};
typedef WNDCLASSW WNDCLASS;

struct NMHDR {
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
};
typedef NMHDR* LPNMHDR;

struct MINMAXINFO {
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};

struct HELPINFO {
    UINT cbSize;
    int iContextType;
    int iCtrlId;
    HANDLE hItemHandle;
    DWORD_PTR dwContextId;
    POINT MousePos;
};
typedef HELPINFO* LPHELPINFO;
#define HELPINFO_WINDOW 0x0001
#define HELPINFO_MENUITEM 0x0002

struct WINDOWPOS {
    HWND hwnd;
    HWND hwndInsertAfter;
    int x;
    int y;
    int cx;
    int cy;
    UINT flags;
};

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
};

struct SCROLLINFO {
    UINT cbSize;
    UINT fMask;
    int nMin;
    int nMax;
    UINT nPage;
    int nPos;
    int nTrackPos;
};
typedef SCROLLINFO* LPSCROLLINFO;

struct DRAWITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemAction;
    UINT itemState;
    HWND hwndItem;
    HDC hDC;
    RECT rcItem;
    ULONG_PTR itemData;
};
typedef DRAWITEMSTRUCT* LPDRAWITEMSTRUCT;
// DRAWITEMSTRUCT's control kinds (CtlType), what is to be drawn
// (itemAction) and the item's state (itemState).
#ifndef ODT_BUTTON
#define ODT_MENU 1
#define ODT_LISTBOX 2
#define ODT_COMBOBOX 3
#define ODT_BUTTON 4
#define ODT_STATIC 5
#endif
#ifndef ODA_DRAWENTIRE
#define ODA_DRAWENTIRE 0x0001
#define ODA_SELECT 0x0002
#define ODA_FOCUS 0x0004
#endif
#ifndef ODS_SELECTED
#define ODS_SELECTED 0x0001
#define ODS_GRAYED 0x0002
#define ODS_DISABLED 0x0004
#define ODS_CHECKED 0x0008
#define ODS_FOCUS 0x0010
#define ODS_DEFAULT 0x0020
#define ODS_COMBOBOXEDIT 0x1000
#endif

// Window classes: the built-in controls (dlgres.h names them) and classes a
// caller registers. Class names compare without regard to case.
PLATFORM_API WORD RegisterClassW(const WNDCLASSW* cls);
PLATFORM_API BOOL GetClassInfoW(HINSTANCE instance, LPCWSTR className, WNDCLASSW* cls);
PLATFORM_API int GetClassNameW(HWND window, LPWSTR buffer, int max);

// Creates a window owned by the calling thread. It receives WM_NCCREATE and
// WM_CREATE (a result of -1 destroys it and gives NULL), and a child is
// appended to its parent's children (the end of the tab order).
PLATFORM_API HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                                  int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance,
                                  LPVOID param);
// Destroys the window and its children (children first get WM_DESTROY after
// their parent, WM_NCDESTROY before it) and owned top-level windows.
PLATFORM_API BOOL DestroyWindow(HWND window);

PLATFORM_API LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
PLATFORM_API LRESULT CallWindowProcW(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
PLATFORM_API LONG_PTR GetWindowLongPtrW(HWND window, int index);
PLATFORM_API LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value);
inline LONG GetWindowLongW(HWND window, int index) { return static_cast<LONG>(GetWindowLongPtrW(window, index)); }
inline LONG SetWindowLongW(HWND window, int index, LONG value) {
    return static_cast<LONG>(SetWindowLongPtrW(window, index, value));
}

// The tree.
PLATFORM_API HWND GetParent(HWND window);  // a child's parent, else a top-level window's owner
PLATFORM_API HWND SetParent(HWND window, HWND newParent);
PLATFORM_API HWND GetWindow(HWND window, UINT relation);
PLATFORM_API HWND GetTopWindow(HWND window);
PLATFORM_API BOOL IsChild(HWND parent, HWND window);
PLATFORM_API HWND GetDesktopWindow();
PLATFORM_API HWND GetDlgItem(HWND dialog, int id);
PLATFORM_API int GetDlgCtrlID(HWND window);
typedef BOOL (*WNDENUMPROC)(HWND, LPARAM);
PLATFORM_API BOOL EnumChildWindows(HWND parent, WNDENUMPROC procedure, LPARAM param);
// A top-level window by class name (without regard to case) and/or caption
// (either may be null): this process's first in z-order, else the first
// published one of the user's other processes (messages.h).
PLATFORM_API HWND FindWindowW(LPCWSTR className, LPCWSTR windowName);

// Text.
PLATFORM_API BOOL SetWindowTextW(HWND window, LPCWSTR text);
// Of another process's top-level window: its published caption.
PLATFORM_API int GetWindowTextW(HWND window, LPWSTR buffer, int max);
PLATFORM_API int GetWindowTextLengthW(HWND window);

// State.
PLATFORM_API BOOL EnableWindow(HWND window, BOOL enable);
PLATFORM_API BOOL IsWindowEnabled(HWND window);
PLATFORM_API BOOL ShowWindow(HWND window, int command);
PLATFORM_API BOOL IsWindowVisible(HWND window);  // the window and all its ancestors
PLATFORM_API BOOL IsIconic(HWND window);
PLATFORM_API BOOL IsZoomed(HWND window);

// Position, size and z-order.
PLATFORM_API BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
PLATFORM_API BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
PLATFORM_API BOOL GetWindowRect(HWND window, LPRECT rect);  // screen coordinates
PLATFORM_API BOOL GetClientRect(HWND window, LPRECT rect);  // client coordinates (left = top = 0)
PLATFORM_API BOOL ScreenToClient(HWND window, LPPOINT point);
PLATFORM_API BOOL ClientToScreen(HWND window, LPPOINT point);
PLATFORM_API int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count);
// A window of another process is raised by its owner thread (messages.h).
PLATFORM_API BOOL BringWindowToTop(HWND window);
// The child of `parent` (client coordinates) under a point; the parent itself when none.
PLATFORM_API HWND ChildWindowFromPoint(HWND parent, POINT point);
PLATFORM_API int GetSystemMetrics(int index);

// Monitors (monitors.cpp): rectangles of the virtual screen, the first the
// primary one; headless the platform has one, the screen. MonitorFromRect
// gives the monitor a rectangle overlaps most, else by the flag none, the
// primary or the nearest monitor; MonitorFromWindow does the same for the
// window's rectangle (the primary monitor for no window, unless
// MONITOR_DEFAULTTONULL). GetMonitorInfoW gives a monitor's rectangle, which
// is also its work area, and MONITORINFOF_PRIMARY. The virtual screen is the
// bounding rectangle of all (GetSystemMetrics SM_XVIRTUALSCREEN ...).
PLATFORM_DECLARE_HANDLE(HMONITOR);
#define MONITOR_DEFAULTTONULL 0
#define MONITOR_DEFAULTTOPRIMARY 1
#define MONITOR_DEFAULTTONEAREST 2
#define MONITORINFOF_PRIMARY 1
struct MONITORINFO {
    DWORD cbSize;
    RECT rcMonitor;
    RECT rcWork;
    DWORD dwFlags;
};
typedef MONITORINFO* LPMONITORINFO;
PLATFORM_API HMONITOR MonitorFromWindow(HWND window, DWORD flags);
PLATFORM_API HMONITOR MonitorFromRect(LPCRECT rect, DWORD flags);
// Calls the function for every monitor (that the clip rectangle meets) with
// the part of it inside the clip, until it answers FALSE; FALSE without a
// function or with a device context (which the platform does not clip by).
typedef BOOL (*MONITORENUMPROC)(HMONITOR monitor, HDC dc, LPRECT part, LPARAM data);
PLATFORM_API BOOL EnumDisplayMonitors(HDC dc, LPCRECT clip, MONITORENUMPROC callback, LPARAM data);
// FALSE for a handle that names no monitor or a cbSize other than the record's.
PLATFORM_API BOOL GetMonitorInfoW(HMONITOR monitor, LPMONITORINFO info);

namespace platform {
// The monitors the platform reports from now on (the X display's, which it
// sets itself, or a test's layout for placement over several monitors): each an area in virtual-screen pixels (origins may be
// negative), in enumeration order; the primary one is the first marked so
// (the first of all when none is). An empty layout, or one with an empty
// area, puts back the one screen. Monitor handles are positions in the
// layout, so a handle of an earlier layout may name another monitor.
// GetSystemMetrics' SM_CXSCREEN and SM_CYSCREEN give the primary monitor's size.
struct MonitorLayoutEntry {
    RECT area;
    bool primary = false;
};
PLATFORM_API void SetMonitorLayout(const std::vector<MonitorLayoutEntry>& monitors);
// Installs a layout for its lifetime, then puts back the one screen.
class ScopedMonitorLayout {
public:
    explicit ScopedMonitorLayout(const std::vector<MonitorLayoutEntry>& monitors) { SetMonitorLayout(monitors); }
    ~ScopedMonitorLayout() { SetMonitorLayout({}); }
    ScopedMonitorLayout(const ScopedMonitorLayout&) = delete;
    ScopedMonitorLayout& operator=(const ScopedMonitorLayout&) = delete;
};
}  // namespace platform

// The system's fonts: the non-client metrics (SPI_GETNONCLIENTMETRICS; cbSize
// either the whole record or the form that ends before iPaddedBorderWidth,
// which is then left alone) and the icon-title font (SPI_GETICONTITLELOGFONT;
// the parameter is the record's size). Every font is "DejaVu Sans" of 8
// points (-11 at 96 pixels per inch), the caption fonts bold. FALSE with
// ERROR_INVALID_PARAMETER for another action, a null record or a wrong size.
#define SPI_GETICONTITLELOGFONT 0x001F
#define SPI_GETNONCLIENTMETRICS 0x0029
struct NONCLIENTMETRICSW {
    UINT cbSize;
    int iBorderWidth;
    int iScrollWidth;
    int iScrollHeight;
    int iCaptionWidth;
    int iCaptionHeight;
    LOGFONTW lfCaptionFont;
    int iSmCaptionWidth;
    int iSmCaptionHeight;
    LOGFONTW lfSmCaptionFont;
    int iMenuWidth;
    int iMenuHeight;
    LOGFONTW lfMenuFont;
    LOGFONTW lfStatusFont;
    LOGFONTW lfMessageFont;
    int iPaddedBorderWidth;
};
typedef NONCLIENTMETRICSW NONCLIENTMETRICS;
PLATFORM_API BOOL SystemParametersInfoW(UINT action, UINT parameter, void* data, UINT flags);
// The dialog base units, fixed: 6 pixels across (low word) and 13 down
// (high word).
PLATFORM_API LONG GetDialogBaseUnits();

// Focus and activation (per thread).
PLATFORM_API HWND SetFocus(HWND window);
PLATFORM_API HWND GetFocus();
PLATFORM_API HWND GetActiveWindow();
PLATFORM_API HWND SetActiveWindow(HWND window);
PLATFORM_API HWND GetForegroundWindow();
// A window of another process is made the foreground window by its owner
// thread (messages.h).
PLATFORM_API BOOL SetForegroundWindow(HWND window);
PLATFORM_API HWND SetCapture(HWND window);
PLATFORM_API BOOL ReleaseCapture();
PLATFORM_API HWND GetCapture();

// The caret (one per thread, owned by a window of the thread): made hidden,
// shown when ShowCaret has answered every HideCaret; its position is in the
// client coordinates of its window. On a display it blinks every
// GetCaretBlinkTime() milliseconds (INFINITE: it does not blink). The bitmap
// is not used: the caret inverts what is under it.
PLATFORM_API BOOL CreateCaret(HWND window, HBITMAP bitmap, int width, int height);
PLATFORM_API BOOL DestroyCaret();
PLATFORM_API BOOL ShowCaret(HWND window);
PLATFORM_API BOOL HideCaret(HWND window);
PLATFORM_API BOOL SetCaretPos(int x, int y);
PLATFORM_API BOOL GetCaretPos(POINT* point);
PLATFORM_API UINT GetCaretBlinkTime();
PLATFORM_API BOOL SetCaretBlinkTime(UINT milliseconds);

// Painting.
PLATFORM_API BOOL InvalidateRect(HWND window, LPCRECT rect, BOOL erase);
PLATFORM_API BOOL ValidateRect(HWND window, LPCRECT rect);
PLATFORM_API BOOL UpdateWindow(HWND window);
PLATFORM_API BOOL RedrawWindow(HWND window, LPCRECT rect, HRGN region, UINT flags);
PLATFORM_API BOOL GetUpdateRect(HWND window, LPRECT rect, BOOL erase);
PLATFORM_API HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
PLATFORM_API BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
PLATFORM_API HDC GetDC(HWND window);
PLATFORM_API HDC GetWindowDC(HWND window);
PLATFORM_API int ReleaseDC(HWND window, HDC dc);
// The window whose DC (GetDC, GetWindowDC, BeginPaint) this is; null for
// other DCs (memory, printer, metafile) and when the window is gone.
PLATFORM_API HWND WindowFromDC(HDC dc);

// Dialog items.
PLATFORM_API LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
PLATFORM_API BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text);
PLATFORM_API UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int max);
PLATFORM_API BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
PLATFORM_API UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
PLATFORM_API BOOL CheckDlgButton(HWND dialog, int id, UINT check);
PLATFORM_API UINT IsDlgButtonChecked(HWND dialog, int id);
PLATFORM_API BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);
PLATFORM_API HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
PLATFORM_API HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
PLATFORM_API BOOL MapDialogRect(HWND dialog, LPRECT rect);
PLATFORM_API BOOL EndDialog(HWND dialog, INT_PTR result);
// Dialog keyboard handling: Enter clicks the default button, Escape Cancel,
// Tab moves the focus. TRUE when the message was a dialog key of `dialog`.
PLATFORM_API BOOL IsDialogMessageW(HWND dialog, LPMSG msg);

inline HWND CreateWindowW(LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width, int height,
                          HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    return CreateWindowExW(0, className, windowName, style, x, y, width, height, parent, menu, instance, param);
}
inline LRESULT DefWindowProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcW(w, m, wp, lp); }
inline BOOL SetWindowText(HWND w, LPCWSTR t) { return SetWindowTextW(w, t); }
inline int GetWindowText(HWND w, LPWSTR b, int n) { return GetWindowTextW(w, b, n); }
inline int GetWindowTextLength(HWND w) { return GetWindowTextLengthW(w); }
inline LRESULT SendDlgItemMessage(HWND d, int id, UINT m, WPARAM wp, LPARAM lp) {
    return SendDlgItemMessageW(d, id, m, wp, lp);
}
inline BOOL SetDlgItemText(HWND d, int id, LPCWSTR t) { return SetDlgItemTextW(d, id, t); }
inline UINT GetDlgItemText(HWND d, int id, LPWSTR b, int n) { return GetDlgItemTextW(d, id, b, n); }
inline BOOL IsDialogMessage(HWND d, LPMSG m) { return IsDialogMessageW(d, m); }
inline LONG_PTR GetWindowLongPtr(HWND w, int i) { return GetWindowLongPtrW(w, i); }
inline LONG_PTR SetWindowLongPtr(HWND w, int i, LONG_PTR v) { return SetWindowLongPtrW(w, i, v); }
inline HWND FindWindow(LPCWSTR c, LPCWSTR n) { return FindWindowW(c, n); }

// Placement of a top-level window: its normal (restored) rectangle and state.
struct WINDOWPLACEMENT {
    UINT length = sizeof(WINDOWPLACEMENT);
    UINT flags = 0;
    UINT showCmd = SW_SHOWNORMAL;
    POINT ptMinPosition{-1, -1};
    POINT ptMaxPosition{-1, -1};
    RECT rcNormalPosition{0, 0, 0, 0};
};
PLATFORM_API BOOL GetWindowPlacement(HWND window, WINDOWPLACEMENT* placement);
PLATFORM_API BOOL SetWindowPlacement(HWND window, const WINDOWPLACEMENT* placement);

// Icons with pixels: an icon resource (RT_ICON; image data such as PNG with
// transparency) of `module` (null: the main program), shared and kept for
// the process; null when there is none or it does not decode. DrawIcon
// draws it at its own size with its transparency; a handle that only names
// an icon draws nothing (FALSE).
PLATFORM_API HICON LoadIconW(HINSTANCE module, LPCWSTR name);
PLATFORM_API BOOL DrawIcon(HDC dc, int x, int y, HICON icon);
// An icon made from bitmaps is the caller's until DestroyIcon; icons loaded
// from resources are shared and stay.
PLATFORM_API BOOL DestroyIcon(HICON icon);
// An icon of the colour bitmap's size made of its pixels; white pixels of the
// monochrome mask (when given) are transparent, black ones show the colour.
// The bitmaps stay the caller's (they may be deleted at once). Null when the
// colour bitmap is missing.
struct ICONINFO {
    BOOL fIcon = TRUE;
    DWORD xHotspot = 0;
    DWORD yHotspot = 0;
    HBITMAP hbmMask = nullptr;
    HBITMAP hbmColor = nullptr;
};
typedef ICONINFO* PICONINFO;
PLATFORM_API HICON CreateIconIndirect(const ICONINFO* info);
namespace platform {
// The size of an icon with pixels; 0 x 0 for other handles.
PLATFORM_API SIZE IconSize(HICON icon);
}  // namespace platform

// Scroll bars: a window's own (SB_HORZ, SB_VERT; shown with WS_HSCROLL /
// WS_VSCROLL) or a scroll bar control (SB_CTL). Positions stay in the range;
// the window scrolls its contents itself when it handles WM_HSCROLL/WM_VSCROLL.
PLATFORM_API int SetScrollInfo(HWND window, int bar, const SCROLLINFO* info, BOOL redraw);
PLATFORM_API BOOL GetScrollInfo(HWND window, int bar, LPSCROLLINFO info);
PLATFORM_API int SetScrollPos(HWND window, int bar, int pos, BOOL redraw);
PLATFORM_API int GetScrollPos(HWND window, int bar);
PLATFORM_API BOOL SetScrollRange(HWND window, int bar, int minimum, int maximum, BOOL redraw);
PLATFORM_API BOOL GetScrollRange(HWND window, int bar, int* minimum, int* maximum);
PLATFORM_API BOOL ShowScrollBar(HWND window, int bar, BOOL show);
// Disables arrows of a bar (SB_HORZ, SB_VERT, SB_BOTH, SB_CTL): ESB_DISABLE_LTUP,
// ESB_DISABLE_RTDN, ESB_DISABLE_BOTH (greyed, no thumb), ESB_ENABLE_BOTH.
// FALSE when nothing changed.
PLATFORM_API BOOL EnableScrollBar(HWND window, UINT bar, UINT arrows);

// Showing or hiding with an animation: the result shows at once.
#define AW_HOR_POSITIVE 0x00000001
#define AW_HOR_NEGATIVE 0x00000002
#define AW_VER_POSITIVE 0x00000004
#define AW_VER_NEGATIVE 0x00000008
#define AW_CENTER 0x00000010
#define AW_HIDE 0x00010000
#define AW_ACTIVATE 0x00020000
#define AW_SLIDE 0x00040000
#define AW_BLEND 0x00080000
PLATFORM_API BOOL AnimateWindow(HWND window, DWORD milliseconds, DWORD flags);
// A window's shape: the region (in window coordinates) outside which it has
// no pixels. The window takes the region given and deletes it with itself or
// with the next one; null makes it rectangular again. Non-zero on success.
PLATFORM_API int SetWindowRgn(HWND window, HRGN region, BOOL redraw);
// Copies the window's region into `region` (an existing region) and gives
// its kind (NULLREGION, SIMPLEREGION, COMPLEXREGION); RGN_ERROR when the window
// has none.
PLATFORM_API int GetWindowRgn(HWND window, HRGN region);
// Files dropped from other programs are not offered to windows here.
PLATFORM_API void DragAcceptFiles(HWND window, BOOL accept);

// Visual themes: windows look the same whatever theme is asked for.
typedef LONG HRESULT;
#ifndef S_OK
#define S_OK 0
#endif
PLATFORM_API HRESULT SetWindowTheme(HWND window, LPCWSTR application, LPCWSTR idList);

namespace platform {
// The resource name ("IDC_...") of a control made from a dialog template;
// empty for other windows.
PLATFORM_API std::wstring ControlResourceName(HWND window);
// The caption of a top-level window and the text of any window, read from
// any thread.
PLATFORM_API std::wstring WindowText(HWND window);
// The class name of a window ("Button", "#32770", ...).
PLATFORM_API std::wstring WindowClassName(HWND window);
// Whether a top-level window is marked topmost.
PLATFORM_API bool IsTopmost(HWND window);
// The top-level windows of this process in z-order (topmost first).
PLATFORM_API std::vector<HWND> TopLevelWindows();
}  // namespace platform
