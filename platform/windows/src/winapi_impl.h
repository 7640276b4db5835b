// Internals of the platform's windows: the window object behind each HWND,
// window classes and the tree of parents and children. Private to the
// platform library.
//
// One lock, TreeLock(), guards every Window's fields and the handle map. It
// is never held while a window procedure or other caller code runs. A
// window's fields are written on its owner thread; other threads only read
// them under the lock.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ctrlconst.h"
#include "platform/detail/display_calls.h"
#include "platform/dc.h"
#include "platform/dlgres.h"
#include "platform/messages.h"
#include "platform/rect.h"
#include "platform/sync.h"
#include "platform/winapi.h"

class CWnd;

namespace platform {
class MenuBarView;
}

namespace platform::ui {

// State of a control kind (list items, check state, ...), owned by the window.
struct ControlData {
    virtual ~ControlData() = default;
};

// A control kind's state, as the table of control kinds makes it.
template <class T>
std::unique_ptr<ControlData> MakeControlData() {
    return std::make_unique<T>();
}

// The state of a scroll bar: a scroll bar control's, or one of a window's own
// (WS_HSCROLL / WS_VSCROLL).
struct ScrollState {
    int minimum = 0;
    int maximum = 100;
    UINT page = 0;
    int pos = 0;
    int track = 0;
    UINT disabledArrows = 0;     // ESB_DISABLE_LTUP / ESB_DISABLE_RTDN (EnableScrollBar)
    bool rangeDisabled = false;  // the range fits and SIF_DISABLENOSCROLL keeps the bar, disabled
    bool hiddenByRange = false;  // a window's bar hidden because the range fits; back when it no longer does
};

// True when the range needs no scrolling (the whole document fits the page).
inline bool ScrollRangeFits(const ScrollState& d) {
    return d.maximum <= d.minimum ||
           (d.page > 0 && static_cast<long long>(d.page) > static_cast<long long>(d.maximum) - d.minimum);
}

// A position held inside the range; with a page, the last page starts at the end.
inline int ClampScroll(const ScrollState& d, int pos) {
    int hi = d.page ? d.maximum - static_cast<int>(d.page) + 1 : d.maximum;
    return std::clamp(pos, d.minimum, std::max(d.minimum, hi));
}

struct Window {
    HWND hwnd = nullptr;
    DWORD threadId = 0;
    std::wstring className;
    WNDPROC classProc = nullptr;  // the class's own procedure
    WNDPROC proc = nullptr;       // the current procedure (subclassing replaces it)
    CWnd* wnd = nullptr;          // the permanent CWnd attached, if any
    HWND parent = nullptr;        // for a child window
    HWND owner = nullptr;         // for a top-level window (set with SetOwnerLocked)
    // How many windows name this one as their owner: a window without any
    // has no owned windows to destroy with it, and is not looked for.
    int ownedCount = 0;
    std::vector<HWND> children;   // z-order, top first (creation order: tab order)
    // Where the window stood in its parent's children (or among the
    // top-level windows) when last looked at: right while that list holds it
    // there, noted anew for all its siblings when a change moved it.
    size_t siblingAt = 0;
    UINT id = 0;
    std::wstring text;
    std::wstring resourceName;    // "IDC_..." for controls made from a template
    DWORD style = 0;
    DWORD exStyle = 0;
    RECT rect{0, 0, 0, 0};  // window rectangle: in the parent's client area, screen for top-level
    HFONT font = nullptr;
    HMENU menu = nullptr;
    // The widths of the menu bar's items, measured when the menu is set and
    // when the bar is drawn anew (DrawMenuBar); the item the menu loop
    // highlights on the bar, -1 for none.
    std::vector<int> menuBarWidths;
    int menuBarHot = -1;
    bool menuBarShown = true;  // SetFrameMenuBarShown
    // A window of the client area that shows the bar instead
    // (SetFrameMenuBarView): its window and the view, both null for none.
    HWND menuBarViewWindow = nullptr;
    platform::MenuBarView* menuBarView = nullptr;
    HICON icons[2] = {nullptr, nullptr};
    LONG_PTR userData = 0;
    LONG_PTR msgResult = 0;  // DWLP_MSGRESULT of a dialog
    // Of a top-level window: the window in it that last had the keyboard
    // focus, which gets it back when the window is activated again.
    HWND lastFocus = nullptr;
    bool destroying = false;
    bool invalid = true;  // needs painting
    ScrollState scroll[2];  // the window's own bars: SB_HORZ, SB_VERT
    // WS_HSCROLL / WS_VSCROLL give bars in the non-client area that take room
    // from the client area; false for controls whose scroll styles mean their
    // own lists (combo and list boxes, list views, trees).
    bool frameScrollBars = true;
    std::unique_ptr<ControlData> data;
    std::unique_ptr<CRgn> region;  // SetWindowRgn's shape; null: rectangular
};

// The lock guarding all window objects (see the top of this file).
std::recursive_mutex& TreeLock();

// The window object of a live window of this process; null otherwise. Call
// under TreeLock(); the pointer stays valid while the lock is held.
Window* Find(HWND hwnd);

// Copies a text into a caller's buffer of `max` characters (terminator
// included); returns the characters copied.
int CopyOut(const std::wstring& text, LPWSTR buffer, int max);

// Makes `owner` the owner of `w` (under TreeLock()), keeping the owners'
// counts of owned windows.
void SetOwnerLocked(Window& w, HWND owner);

// A typed control state of a window, or null (under TreeLock()).
template <class T>
T* DataOf(HWND hwnd) {
    Window* w = Find(hwnd);
    return w ? dynamic_cast<T*>(w->data.get()) : nullptr;
}

// A window that is destroyed takes its thread's caret with it (caret.cpp).
void ForgetCaretOf(HWND window);

// Window classes.
struct WindowClass {
    std::wstring name;
    WNDPROC proc = nullptr;
    // CS_* class styles (GCL_STYLE); the built-in controls and dialogs take
    // double clicks.
    UINT style = CS_DBLCLKS;
    COLORREF background = 0;  // erase colour; CLR_NONE for none
    bool hasBackground = false;
    // Makes the control state of a new window of the class (may be null).
    std::unique_ptr<ControlData> (*makeData)() = nullptr;
};
// The class of a name (case-insensitive), registering the built-in classes
// on first use; null when unknown.
const WindowClass* FindClass(const std::wstring& name);
void RegisterBuiltInClass(const WindowClass& cls);

// Non-client metrics: the widths of the frame and the caption height.
struct Frame {
    int left = 0, top = 0, right = 0, bottom = 0;
};
Frame FrameOf(DWORD style, DWORD exStyle);

// The client rectangle of a window relative to its window rectangle's origin
// (inside the frame, without the window's own scroll bars).
RECT ClientInWindow(const Window& w);

// The menu bar of a top-level window with a menu (menu_bar.cpp), under the
// caption: its items' rectangles in window coordinates, row after row of
// SM_CYMENU height as they fit the width, and the height of all the rows (0
// for a window without a bar). Under the lock; no text is measured here.
bool HasMenuBar(const Window& w);
std::vector<RECT> MenuBarItemRects(const Window& w);
int MenuBarHeight(const Window& w);
// Measures the items of a menu for a bar (without the lock).
std::vector<int> MeasureMenuBar(HMENU menu);
// Gives a top-level window a menu (null for none), or with `menu` equal to
// its menu measures the bar anew; the client area follows (WM_SIZE) and the
// frame is painted again.
void SetMenuBar(HWND hwnd, HMENU menu);
// Paints the menu bar (from DrawFrame).
void PaintMenuBar(HWND hwnd, CDC& dc);
// Where the menu of a top-level window shows as a bar: in its frame, or in a
// shown view of its client area (SetFrameMenuBarView); null menu when
// neither. The view's window is the one to paint again when the highlight
// moves (the window itself for the frame's bar).
struct MenuBarPlace {
    HMENU menu = nullptr;
    HWND painted = nullptr;
    platform::MenuBarView* view = nullptr;
};
MenuBarPlace MenuBarPlaceOf(HWND hwnd);
// The screen rectangles of the bar's items, wherever it shows (the view is
// asked on the window's thread only; empty elsewhere or without a bar).
std::vector<RECT> MenuBarScreenRects(HWND hwnd);
// The bar item under a screen point, -1 for none.
int MenuBarItemAt(HWND hwnd, POINT screen);
// The font of menus and the folded letter after a single '&' of an item's
// text (0 for none).
CFont* MenuFont();
wchar_t MenuMnemonic(const std::wstring& text);

// A window's own scroll bars (winapi_nonclient.cpp). WindowBarRect gives the
// rectangle of a shown bar (SB_HORZ, SB_VERT) in window coordinates, false
// when the bar is not shown; HasWindowBar tells whether it is shown.
bool HasWindowBar(const Window& w, int bar);
bool WindowBarRect(const Window& w, int bar, RECT* r);
// Where a point (screen coordinates) lies in a window: HTCLIENT, HTVSCROLL, ...
LRESULT HitTestWindow(HWND hwnd, POINT screen);
// A left button press in the non-client area (default WM_NCLBUTTONDOWN): a
// press on an own scroll bar's arrow or page area sends WM_VSCROLL/WM_HSCROLL.
void NonClientButtonDown(HWND hwnd, UINT hit, POINT screen);
// Paints the window's own scroll bars and the size box between them.
void DrawWindowBars(HWND hwnd, CDC& dc);

// Scroll bars drawn and hit the same way for windows' own bars and scroll
// bar controls. `enabled` is the window's state; the bar's own state
// (EnableScrollBar, SIF_DISABLENOSCROLL) comes from `s`.
struct ScrollBarParts {
    RECT lineUp, lineDown;  // the arrow buttons (left and right for a horizontal bar)
    RECT pageUp, pageDown;  // the track before and after the thumb
    RECT thumb;             // empty when the bar shows no thumb
};
ScrollBarParts LayoutScrollBar(const RECT& r, bool vertical, const ScrollState& s, bool enabled);
void DrawScrollBar(CDC& dc, const RECT& r, bool vertical, const ScrollState& s, bool enabled);
// The SB_ code of a press at `p` (SB_LINEUP, SB_LINEDOWN, SB_PAGEUP,
// SB_PAGEDOWN), or -1 on the thumb, a disabled part or outside.
int ScrollBarHit(const RECT& r, bool vertical, const ScrollState& s, bool enabled, POINT p);
// The position a thumb gives whose start is dragged to `thumbStart` pixels
// along the bar (held in the range).
int ThumbPosition(const RECT& r, bool vertical, const ScrollState& s, int thumbStart);
// A person's press on a bar's arrow or track, held: after the press's own
// step (the caller's), `scroll(code)` steps again after a pause and then
// steadily (a thread timer) while the left button stays down and the pointer
// over a part that scrolls by `code`: `partAt(screen)` gives the code of the
// part under the pointer now (-1 on the thumb, which the track's pages bring
// under the pointer, or off the bar). `capture` holds the capture meanwhile;
// the loop ends with the release, the capture taken away or the window gone.
void RepeatBarPress(HWND capture, int code, POINT screen, const std::function<int(POINT)>& partAt,
                    const std::function<void(int)>& scroll);
// Small pieces of control drawing: an arrow (0 up, 1 down, 2 left, 3 right)
// centred in `box`, and a raised button face.
void DrawArrow(CDC& dc, RECT box, int direction, bool enabled);
void RaisedBox(CDC& dc, const RECT& r);
// A filled triangle of three points in the colour of arrows (greyed when not
// enabled).
void FillTriangle(CDC& dc, const POINT* p, bool enabled);

// Images on controls and captions (winapi_icon.cpp): the size of an icon or bitmap
// handle (`type` IMAGE_ICON or IMAGE_BITMAP; 0 x 0 without pixels), and
// drawing it at (x, y) scaled to cx x cy, greyed for a disabled control.
// False for a handle without pixels.
SIZE ImageSize(HANDLE image, UINT type);
bool DrawImage(CDC& dc, HANDLE image, UINT type, int x, int y, int cx, int cy, bool greyed);

// Sends a notification to the window's parent: WM_COMMAND with the
// control's id and `code`.
void NotifyParentCommand(HWND control, UINT code);
// A window's text as its window procedure gives it (a combo box shows its
// selected item, for example).
std::wstring ShownText(HWND h);
// Sends WM_NOTIFY to the parent with `header` (hwndFrom, idFrom filled here).
LRESULT NotifyParent(HWND control, UINT code, NMHDR* header);

// The text of a window, read under the lock.
std::wstring TextOf(HWND hwnd);

// Built-in window procedures.
LRESULT CALLBACK DialogProc(HWND, UINT, WPARAM, LPARAM);
// A push button of a dialog took the focus (`focus` is `button`) or let it go
// to `focus`: the focused push button has the default look while it has the
// focus, else the dialog's default button has it.
void ShowDefaultButton(HWND button, HWND focus);
// Up and Down pressed in an edit that an up-down control with UDS_ARROWKEYS
// has as its buddy step that control as its arrows do; false where no such
// control has it (the key is the edit's).
bool StepUpDownOfBuddy(HWND buddy, UINT key);

// The selection of a text being edited: its ends (start <= end) and the end
// the caret is at.
struct TextSelection {
    int start = 0;
    int end = 0;
    bool caretAtStart = false;
};
// The caret keys of an edit field on `text`: Left and Right (a word with
// Ctrl), Home and End (of the line in a multi-line text, of the text with
// Ctrl); with Shift they move the selection's caret end, else a selection
// collapses (Left and Right to its near end). False for other keys. Edits
// and the edit part of combo boxes (controls_basic.cpp).
bool MoveCaretByKey(const std::wstring& text, bool multiLine, UINT key, bool shift, bool control,
                    TextSelection& selection);
// The run of characters of one kind around character `i` of `text` (what a
// double click selects): word characters (letters, digits, '_'), spaces and
// tabs, or any others; a line end ends a run, and a point past a line's end
// takes the run the line ends with. Its start and end.
std::pair<int, int> RunAround(const std::wstring& text, int i);
// Where `after` differs from `before`: the start and end in `after` of what
// it has in place of `before`'s characters (empty where it only lost some),
// which an undo selects. Edits and the edit part of combo boxes
// (controls_basic.cpp).
std::pair<int, int> ChangedSpan(const std::wstring& before, const std::wstring& after);
// The boundary of the `length` characters at `text` (drawn with `dc`'s font
// from pixel 0) nearest to pixel `at`; with `under`, the character whose cell
// holds it. Edits and the edit part of combo boxes (controls_basic.cpp).
int NearestBoundary(CDC& dc, const wchar_t* text, int length, int at, bool under);

// The first row a list, list view or tree shows after a turn of the mouse
// wheel (WM_MOUSEWHEEL's wParam): three rows a notch, kept within the rows
// there are (controls_lists.cpp).
int WheelScrolledTop(int top, WPARAM wheel, int count, int perPage);

// The own bars of a list that scrolls by rows (list boxes, list views, trees;
// winapi_nonclient.cpp). `rows` rows of `rowHeight` pixels below `above`
// pixels that stay (a list view's header), `top` the first shown; `width` the
// pixels its rows take side to side (0: it does not scroll sideways), `left`
// those scrolled out at the left. A bar shows where the window's style asks
// for it (or the control kind has it by default) and what it scrolls does not
// fit, hidden again when it fits (kept, disabled, with `keepBars`); the client
// area narrows by it. Answers the rows a page shows afterwards.
struct ListExtent {
    int rows = 0;
    int top = 0;
    int rowHeight = 1;
    int above = 0;
    int width = 0;
    int left = 0;
    bool keepBars = false;
};
int SetListBars(HWND hwnd, const ListExtent& e);
// Calls `set` (a control kind's call of SetListBars) unless the bars of
// `hwnd` are being set already on this thread: setting them sends the
// control messages of its own (WM_STYLECHANGED, WM_SIZE).
void SetListBarsOnce(HWND hwnd, void (*set)(HWND));
// Where WM_VSCROLL (`bar` SB_VERT, in rows) or WM_HSCROLL (SB_HORZ, in pixels;
// `line` a step) takes a list scrolled to `at`: arrows a line, the track a
// page, the thumb where it was dragged (the bar's track position), held
// within `count` less the page. SB_ENDSCROLL and unknown codes leave it.
int ListScrolledTo(HWND hwnd, int bar, WPARAM wParam, int at, int count, int page, int line);
// How far an arrow of a list view's or a tree's horizontal bar scrolls it.
constexpr int kListSideStep = 8;

// Painting support (paint.cpp). Touch marks a window as needing painting
// (it takes the lock).
void Touch(HWND hwnd);
void InvalidateTree(HWND hwnd);
void PaintWindowTree(HWND hwnd);

// The focus of the calling thread.
HWND ThreadFocus();
void SetThreadFocus(HWND hwnd);

}  // namespace platform::ui

namespace platform::ui {
// Hooks of the CWnd layer (wnd.cpp): attach the CWnd being created to a new
// window, and tell a CWnd that its window is gone.
extern void (*g_attachCreating)(HWND);
extern void (*g_detachDestroyed)(HWND);
// The desktop back end's calls (display_calls.h); all null while headless.
extern DisplayCalls g_display;
// Whether a window is top-level (no WS_CHILD); takes the lock.
bool IsTopLevel(HWND hwnd);
// Publishes a top-level window (class and caption) for other processes'
// FindWindowW, or withdraws a window that is no longer one (winapi.cpp).
// Without the tree lock.
void UpdatePublishedWindow(HWND hwnd);
// Puts a top-level window at the top of its z-order band.
void RaiseTopLevel(HWND hwnd);
// The window to activate when the modal window `modal` ends: its owner, or
// for one without an owner the window that was active before it (when that
// is still shown and enabled); null for none.
HWND WindowActiveAfterModal(HWND owner, HWND before, HWND modal);
}  // namespace platform::ui

class CFont;
namespace platform::ui {
// Control notifications to `hwnd` are ignored while it is set (UpdateData);
// returns the previous window.
HWND SetNotifyLockout(HWND hwnd);
// Offers a message to PreTranslateMessage of its window and its parents.
BOOL WalkPreTranslate(MSG* msg);
// The CFont of a font handle: a font object of the platform that lives as
// long as the process (fonts made by dialogs for their templates), or a
// temporary one.
CFont* FontFromHandle(HFONT font);
// Selects the window's font into `dc` (a memory DC that measures text, a
// paint DC).
void SelectWindowFont(HWND hwnd, CDC& dc);
// Asks the UI driver what to do while a modal loop of `hwnd` is idle.
enum class DriveResult { Again, Wait, WaitForPerson, Close };
DriveResult DriveModal(HWND hwnd);
}  // namespace platform::ui

struct _cairo_surface;
namespace platform::ui {
// The pixels of an icon with one reference taken (the caller destroys it);
// null for a handle without pixels (winapi_icon.cpp).
_cairo_surface* IconPixels(HICON icon);
}  // namespace platform::ui

namespace platform::ui {
// Draws the frame (border, caption bar) of a window (WM_NCPAINT).
void DrawFrame(HWND hwnd);
}  // namespace platform::ui

namespace platform::ui {
// Drops the backing image of a top-level window that is destroyed.
void ForgetBacking(HWND hwnd);

// Painting a control: BeginPaint, a CDC with the window's font selected.
class PaintScope {
public:
    explicit PaintScope(HWND hwnd);
    ~PaintScope();
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
    CDC& dc() { return dc_; }
    RECT client() const { return client_; }
    bool ok() const { return dc_.m_hDC != nullptr; }

private:
    HWND hwnd_;
    PAINTSTRUCT ps_{};
    CDC dc_;
    RECT client_{0, 0, 0, 0};
};
}  // namespace platform::ui

namespace platform::ui {
// The monitors (monitors.cpp): the bounding rectangle of all, and how many.
RECT VirtualScreenRect();
int MonitorCount();
// The primary monitor's rectangle.
RECT PrimaryMonitorRect();
}  // namespace platform::ui
