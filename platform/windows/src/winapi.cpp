// Window objects: the handle map, window classes, creation, destruction and
// the tree of parents, children and owners.
#include <algorithm>
#include <cwctype>
#include <functional>
#include <unordered_map>

#include "platform/cursor.h"
#include "platform/log.h"
#include "platform/sync.h"
#include "platform/text.h"
#include "winapi_impl.h"

namespace platform::ui {

// Recursive, so code running under the lock can call functions that take it again. The mutex is
// allocated once and never deleted, so it still exists while static objects are torn down at exit.
std::recursive_mutex& TreeLock() {
    static auto* lock = new std::recursive_mutex;
    return *lock;
}

namespace {

// Guarded by TreeLock(): every window object of the process, and the
// top-level windows in z-order (front = top).
struct Registry {
    // The map owns the objects. A Window* from Find stays good when the map grows, but not once
    // the entry is erased, so don't carry one past the lock without looking the handle up again.
    std::unordered_map<HWND, std::unique_ptr<Window>> windows;
    std::vector<HWND> topLevel;
    std::vector<WindowClass> classes;
    bool builtInsRegistered = false;
};

Registry& Reg() {
    static auto* r = new Registry;
    return *r;
}

std::wstring Lower(const std::wstring& s) {
    return platform::FoldCase(s);
}

// The focus window of this thread.
thread_local HWND t_focus = nullptr;

// Places a top-level window in the z-order: topmost windows stay above the others.
void RaiseLocked(HWND hwnd) {
    // Call with TreeLock held. With the list [A topmost, B, C], raising C first gives [A, B], then
    // the scan passes A and C goes in before B: [A, C, B]. A topmost window skips the scan and
    // lands at the very front. Erasing first also lets a new window use the same path, as nothing
    // is removed then.
    auto& top = Reg().topLevel;
    std::erase(top, hwnd);
    Window* w = Find(hwnd);
    bool topmost = w && (w->exStyle & WS_EX_TOPMOST);
    auto pos = top.begin();
    if (!topmost)
        while (pos != top.end()) {
            Window* o = Find(*pos);
            if (!o || !(o->exStyle & WS_EX_TOPMOST)) break;
            ++pos;
        }
    top.insert(pos, hwnd);
}

// The procedure behind every handle made by CreateWindowExW. It reads the window's proc afresh for
// each message, so a replaced procedure takes effect with the next one. A handle that is not in
// the map, before insertion or after removal, answers 0.
LRESULT Trampoline(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WNDPROC proc = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(TreeLock());
        Window* w = Find(hwnd);
        if (w) proc = w->proc;
    }
    // Called after the lock is released: a procedure can run for long or wait for another thread,
    // which would then block on the tree.
    return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

}  // namespace

// Takes no lock itself, so the caller holds TreeLock for the lookup and for as long as it uses the
// pointer. Null and unknown handles both give nullptr, which lets callers pass a parent or owner
// without testing it first.
Window* Find(HWND hwnd) {
    if (!hwnd) return nullptr;
    auto& m = Reg().windows;
    auto it = m.find(hwnd);
    return it == m.end() ? nullptr : it->second.get();
}

namespace {
// Counts one owned window more (`by` 1) or fewer (-1) for `owner`, when it
// is a window of this process.
void CountOwned(HWND owner, int by) {
    if (Window* o = Find(owner)) o->ownedCount = std::max(0, o->ownedCount + by);
}
}  // namespace

// Changes of owner go through here so that both owners' counts stay right. DestroyWindow looks for
// owned windows only when ownedCount is above 0, so a count that is too low would leave them open.
void SetOwnerLocked(Window& w, HWND owner) {
    if (w.owner == owner) return;
    CountOwned(w.owner, -1);
    w.owner = owner;
    CountOwned(owner, 1);
}

// Names are compared with case folded. A known name is overwritten in its place, so there is one
// entry per name and the latest registration wins; windows that already exist keep the procedure
// they copied at creation.
void RegisterBuiltInClass(const WindowClass& cls) {
    std::lock_guard<std::recursive_mutex> lock(TreeLock());
    auto& classes = Reg().classes;
    std::wstring key = Lower(cls.name);
    for (auto& c : classes)
        if (Lower(c.name) == key) {
            c = cls;
            return;
        }
    classes.push_back(cls);
}

void RegisterControlClasses();  // controls.cpp and the other control files

// The result points into the class vector, not to a copy. It holds until a registration adds an
// entry, which may move the elements, or replaces this one.
const WindowClass* FindClass(const std::wstring& name) {
    std::lock_guard<std::recursive_mutex> lock(TreeLock());
    Registry& r = Reg();
    if (!r.builtInsRegistered) {
        // Set before the call, so a FindClass made while the control classes register does not
        // start the registration again.
        r.builtInsRegistered = true;
        RegisterControlClasses();
    }
    std::wstring key = Lower(name);
    for (auto& c : r.classes)
        if (Lower(c.name) == key) return &c;
    return nullptr;
}

// The first three styles exclude each other and the widest wins, while the two extended edges add
// to it. WS_CAPTION contains WS_DLGFRAME, so a captioned window with WS_EX_CLIENTEDGE gets 3 + 2 =
// 5 on each side, and the caption height on top of that.
Frame FrameOf(DWORD style, DWORD exStyle) {
    Frame f;
    int edge = 0;
    if (style & WS_THICKFRAME) edge = 4;
    else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) edge = 3;
    else if (style & WS_BORDER) edge = 1;
    if (exStyle & WS_EX_CLIENTEDGE) edge += 2;
    if (exStyle & WS_EX_STATICEDGE) edge += 1;
    f.left = f.right = f.top = f.bottom = edge;
    // WS_CAPTION is two bits, so the whole mask is compared; a plain nonzero test would also give
    // a caption to a window that has only WS_BORDER.
    if ((style & WS_CAPTION) == WS_CAPTION) f.top += GetSystemMetrics(SM_CYCAPTION);
    return f;
}

// The result is relative to the window's own top left corner, not to the screen or the parent. A
// 640 by 480 window with an edge of 4 and no caption, menu or bars gives {4, 4, 636, 476}.
RECT ClientInWindow(const Window& w) {
    Frame f = FrameOf(w.style, w.exStyle);
    f.top += MenuBarHeight(w);  // the menu bar under the caption
    int width = w.rect.right - w.rect.left, height = w.rect.bottom - w.rect.top;
    int right = width - f.right, bottom = height - f.bottom;
    if (HasWindowBar(w, SB_VERT)) right -= GetSystemMetrics(SM_CXVSCROLL);
    if (HasWindowBar(w, SB_HORZ)) bottom -= GetSystemMetrics(SM_CYHSCROLL);
    // A window smaller than its frame gets an empty client area, not an inverted one: width 5 with
    // edges of 4 gives right = 1, which is lifted to left = 4.
    RECT r{f.left, f.top, std::max<LONG>(f.left, right), std::max<LONG>(f.top, bottom)};
    return r;
}

std::wstring TextOf(HWND hwnd) {
    std::lock_guard<std::recursive_mutex> lock(TreeLock());
    Window* w = Find(hwnd);
    return w ? w->text : std::wstring();
}

HWND ThreadFocus() { return t_focus; }
// Only records the handle; the focus messages are up to the caller.
void SetThreadFocus(HWND hwnd) { t_focus = hwnd; }

// Parent and id are copied under the lock and the message is sent without it, since the parent's
// handler may destroy the control or wait for another thread. A control that is gone or has no
// parent sends nothing.
void NotifyParentCommand(HWND control, UINT code) {
    HWND parent;
    UINT id;
    {
        std::lock_guard<std::recursive_mutex> lock(TreeLock());
        Window* w = Find(control);
        if (!w || !w->parent) return;
        parent = w->parent;
        id = w->id;
    }
    // The id takes the low word and the code the high word, so only the low 16 bits of each
    // arrive.
    SendMessageW(parent, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(control));
}

// A caller with a longer notification passes the NMHDR at its start, and the three common fields
// are filled in here. Without one a local header is used, which lives only until the send returns,
// so the parent must not keep the pointer.
LRESULT NotifyParent(HWND control, UINT code, NMHDR* header) {
    HWND parent;
    UINT id;
    {
        std::lock_guard<std::recursive_mutex> lock(TreeLock());
        Window* w = Find(control);
        if (!w || !w->parent) return 0;
        parent = w->parent;
        id = w->id;
    }
    NMHDR local;
    if (!header) header = &local;
    header->hwndFrom = control;
    header->idFrom = id;
    header->code = code;
    return SendMessageW(parent, WM_NOTIFY, id, reinterpret_cast<LPARAM>(header));
}

// Set by the CWnd layer: attaches the CWnd being created to a new window.
void (*g_attachCreating)(HWND) = nullptr;
// Set by the CWnd layer: tells the CWnd that its window is gone.
void (*g_detachDestroyed)(HWND) = nullptr;

// The entries start out null, and each use here tests its entry first, so windows can be created
// and destroyed before a display is attached.
DisplayCalls g_display{};

bool IsTopLevel(HWND hwnd) {
    std::lock_guard<std::recursive_mutex> lock(TreeLock());
    Window* w = Find(hwnd);
    return w && !(w->style & WS_CHILD);
}

void SetDisplayCalls(const DisplayCalls& calls) { g_display = calls; }

}  // namespace platform::ui

using namespace platform::ui;

WORD RegisterClassW(const WNDCLASSW* cls) {
    if (!cls || !cls->lpszClassName || !cls->lpfnWndProc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    WindowClass c;
    c.name = cls->lpszClassName;
    c.proc = cls->lpfnWndProc;
    c.style = cls->style;
    c.hasBackground = cls->hbrBackground != nullptr;
    c.background = GetSysColor(COLOR_BTNFACE);
    FindClass(L"");  // built-ins first, so a caller's class may replace one
    RegisterBuiltInClass(c);
    // A class registered again takes the new cursor, or the default.
    platform::SetClassCursor(cls->lpszClassName, cls->hCursor);
    // The result says only that the registration worked. It is the same for each class, so it
    // cannot stand for the class name later.
    return 1;
}

BOOL GetClassInfoW(HINSTANCE, LPCWSTR className, WNDCLASSW* cls) {
    if (!className || !cls) return FALSE;
    const WindowClass* c = FindClass(className);
    if (!c) return FALSE;
    *cls = WNDCLASSW{};
    cls->lpfnWndProc = c->proc;
    // This points into the registered class entry, so the caller must neither free it nor rely on
    // it after a later registration.
    cls->lpszClassName = c->name.c_str();
    return TRUE;
}

int GetClassNameW(HWND window, LPWSTR buffer, int max) {
    std::wstring name = platform::WindowClassName(window);
    if (!buffer || max <= 0) return 0;
    // `max` includes the terminator: with max 5, "Button" is cut to "Butt" and 4 is returned.
    int n = std::min<int>(static_cast<int>(name.size()), max - 1);
    std::copy(name.begin(), name.begin() + n, buffer);
    buffer[n] = 0;
    return n;
}

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param) {
    const WindowClass* cls = FindClass(className ? className : L"");
    if (!cls) {
        platform::Log(platform::LogLevel::Warning,
                      std::wstring(L"CreateWindowEx: unknown window class ") + (className ? className : L"(null)"));
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    bool child = (style & WS_CHILD) != 0;
    // A child cannot exist without a live parent. For other windows the same argument is only an
    // owner and may be null.
    if (child && !IsWindow(parent)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    auto window = std::make_unique<Window>();
    Window* w = window.get();
    w->threadId = GetCurrentThreadId();
    w->className = cls->name;
    w->classProc = cls->proc;
    w->proc = cls->proc;
    w->style = style;
    w->exStyle = exStyle;
    w->text = windowName ? windowName : L"";
    // The style decides what two arguments mean: for a child they are the parent and the control
    // id, otherwise the owner and the menu.
    if (child) {
        w->parent = parent;
        w->id = static_cast<UINT>(reinterpret_cast<UINT_PTR>(menuOrId));
    } else {
        w->owner = parent;
        w->menu = menuOrId;
        w->menuBarWidths = MeasureMenuBar(menuOrId);
    }
    // The default in x replaces y too, and the default in width replaces height. With x defaulted
    // and a size of 300 by 200 the rectangle is {100, 100, 400, 300}. Negative sizes become 0.
    if (x == CW_USEDEFAULT) x = 100, y = 100;
    if (width == CW_USEDEFAULT) width = 640, height = 480;
    w->rect = RECT{x, y, x + std::max(0, width), y + std::max(0, height)};
    if (cls->makeData) w->data = cls->makeData();
    // A combo box reads WS_VSCROLL / WS_HSCROLL as bars of its open list.
    if (Lower(w->className) == Lower(WC_COMBOBOX)) w->frameScrollBars = false;
    // List views and trees have both bars by default, shown once their rows
    // do not fit (a list box only those its style names).
    const bool listView = Lower(w->className) == Lower(WC_LISTVIEW);
    if ((listView && !(style & LVS_NOSCROLL)) || Lower(w->className) == Lower(WC_TREEVIEW))
        for (ScrollState& bar : w->scroll) bar.hiddenByRange = true;

    HWND hwnd = platform::RegisterWindowHandle(&Trampoline, nullptr);
    // The object is still held by the local unique_ptr here, so a failed registration frees it.
    if (!hwnd) return nullptr;
    w->hwnd = hwnd;
    {
        std::lock_guard<std::recursive_mutex> lock(TreeLock());
        // Moving the unique_ptr does not move the object, so `w` stays usable below.
        Reg().windows.emplace(hwnd, std::move(window));
        CountOwned(w->owner, 1);
        if (child) {
            if (Window* p = Find(parent)) {
                // Notes the place the window is about to take: with three children already there
                // it is 3. GetWindow uses this as a hint and checks it before relying on it.
                w->siblingAt = p->children.size();
                p->children.push_back(hwnd);
            }
        } else {
            RaiseLocked(hwnd);
        }
    }
    // Runs before the first message, so that the CWnd is already attached when WM_NCCREATE and
    // WM_CREATE arrive.
    if (g_attachCreating) g_attachCreating(hwnd);

    CREATESTRUCTW cs{};
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menuOrId;
    cs.hwndParent = parent;
    cs.x = x, cs.y = y, cs.cx = width, cs.cy = height;
    cs.style = static_cast<LONG>(style);
    cs.lpszName = windowName;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;
    // WM_CREATE is not sent when WM_NCCREATE returns 0. Either refusal takes the full
    // DestroyWindow path, because the window is already in the map and linked to its parent or the
    // z-order.
    if (!SendMessageW(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) ||
        SendMessageW(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if (g_display.created) g_display.created(hwnd);
    if (!child) UpdatePublishedWindow(hwnd);
    if (style & WS_VISIBLE) {
        SendMessageW(hwnd, WM_SHOWWINDOW, TRUE, 0);
        InvalidateTree(hwnd);
        // The WM_SHOWWINDOW handler may have destroyed the window, hence the second check of the
        // handle.
        if (g_display.shown && !child && IsWindow(hwnd)) g_display.shown(hwnd, true);
    }
    return hwnd;
}

namespace {

// Sends WM_DESTROY down the tree (parent first).
void SendDestroy(HWND hwnd) {
    std::vector<HWND> children;
    {
        std::lock_guard<std::recursive_mutex> lock(TreeLock());
        Window* w = Find(hwnd);
        if (!w) return;
        // Marks the window before its handler runs, so a DestroyWindow on it from inside
        // WM_DESTROY returns at once and does not start a second teardown.
        w->destroying = true;
        children = w->children;
    }
    SendMessageW(hwnd, WM_DESTROY, 0, 0);
    // The loop runs over a copy, as handlers may change the child list. A child that was destroyed
    // meanwhile is no longer found and is passed over.
    for (HWND c : children) SendDestroy(c);
}

// Sends WM_NCDESTROY up the tree (children first) and removes the objects.
void FinishDestroy(HWND hwnd) {
    // The children are read again here, since the WM_DESTROY handlers may have added or removed
    // some.
    std::vector<HWND> children;
    {
        std::lock_guard<std::recursive_mutex> lock(TreeLock());
        Window* w = Find(hwnd);
        if (!w) return;
        children = w->children;
    }
    for (HWND c : children) FinishDestroy(c);
    // The object must still be in the map for this send, or Trampoline would find no procedure to
    // call.
    SendMessageW(hwnd, WM_NCDESTROY, 0, 0);
    if (g_detachDestroyed) g_detachDestroyed(hwnd);
    // Keeps the object alive past its removal: its style is read below, and its destructor runs
    // when the function returns, outside the lock.
    std::unique_ptr<Window> dead;
    {
        std::lock_guard<std::recursive_mutex> lock(TreeLock());
        Registry& r = Reg();
        auto it = r.windows.find(hwnd);
        if (it == r.windows.end()) return;
        dead = std::move(it->second);
        r.windows.erase(it);
        CountOwned(dead->owner, -1);
        if (Window* p = Find(dead->parent)) std::erase(p->children, hwnd);
        std::erase(r.topLevel, hwnd);
    }
    if (t_focus == hwnd) t_focus = nullptr;
    ForgetCaretOf(hwnd);
    platform::WithdrawTopLevelWindow(hwnd);
    if (g_display.destroyed && !(dead->style & WS_CHILD)) g_display.destroyed(hwnd);
    ForgetBacking(hwnd);
    platform::UnregisterWindow(hwnd);
}

// A thread ended with windows still open: the window table has already
// dropped their handles. Their objects are released here without running
// their procedures (the thread that would run them is gone); their CWnd
// objects are told that their windows are gone.
void ReleaseWindowsOfThread(DWORD tid) {
    // The handles are gathered first and the hooks are called without the lock. The objects leave
    // the map only after the hooks have run, so those can still look the windows up.
    std::vector<HWND> gone;
    {
        std::lock_guard<std::recursive_mutex> lock(TreeLock());
        for (auto& [h, w] : Reg().windows)
            if (w->threadId == tid) gone.push_back(h);
    }
    if (gone.empty()) return;
    for (HWND h : gone) {
        ForgetCaretOf(h);
        platform::WithdrawTopLevelWindow(h);
    }
    if (g_display.destroyed)
        for (HWND h : gone) g_display.destroyed(h);
    if (g_detachDestroyed)
        for (HWND h : gone) g_detachDestroyed(h);
    std::vector<std::unique_ptr<Window>> dead;
    {
        std::lock_guard<std::recursive_mutex> lock(TreeLock());
        Registry& r = Reg();
        for (HWND h : gone) {
            auto it = r.windows.find(h);
            if (it == r.windows.end()) continue;
            dead.push_back(std::move(it->second));
            r.windows.erase(it);
            std::erase(r.topLevel, h);
        }
        // Done after all the removals, so an owner that ended with the same thread is not found
        // and is skipped; only surviving owners have their counts lowered.
        for (const auto& w : dead) CountOwned(w->owner, -1);
        // Windows of other threads lose their links to the released ones.
        for (auto& [h, w] : r.windows) {
            std::erase_if(w->children, [&](HWND c) { return std::find(gone.begin(), gone.end(), c) != gone.end(); });
            if (std::find(gone.begin(), gone.end(), w->parent) != gone.end()) w->parent = nullptr;
            if (std::find(gone.begin(), gone.end(), w->owner) != gone.end()) w->owner = nullptr;
        }
    }
    for (HWND h : gone) {
        if (t_focus == h) t_focus = nullptr;
        ForgetBacking(h);
    }
}

// Another process's BringWindowToTop or SetForegroundWindow, on the owner
// thread of one of this process's windows.
BOOL ActivateForOtherProcess(HWND hwnd, platform::WindowActivation activation) {
    if (activation == platform::WindowActivation::BringToTop) return BringWindowToTop(hwnd);
    if (activation == platform::WindowActivation::RestoreAndForeground && IsIconic(hwnd)) ShowWindow(hwnd, SW_RESTORE);
    return SetForegroundWindow(hwnd);
}

// The constructor of this global installs both hooks during static initialisation, so no explicit
// setup call is needed.
struct ThreadEndHookInstaller {
    ThreadEndHookInstaller() {
        platform::SetThreadWindowsEndedHook(&ReleaseWindowsOfThread);
        platform::SetWindowActivationHandler(&ActivateForOtherProcess);
    }
} g_threadEndHookInstaller;

}  // namespace

// Owned windows go first, then focus and capture are given up, the window is hidden, and
// WM_DESTROY and WM_NCDESTROY pass through the tree. Focus and capture come before the teardown
// because IsChild needs the parent links that it removes.
BOOL DestroyWindow(HWND hwnd) {
    std::vector<HWND> owned;
    HWND owner = nullptr;
    bool wasActive = false;
    {
        std::lock_guard<std::recursive_mutex> lock(TreeLock());
        Window* w = Find(hwnd);
        // Only the thread that created a window may destroy it; a call from another thread fails
        // just like one with an unknown handle.
        if (!w || w->threadId != GetCurrentThreadId()) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        if (w->destroying) return TRUE;
        // The count spares the usual window, which owns nothing, a scan of the whole map. The
        // handles are collected first because destroying one erases it from the map being walked.
        if (w->ownedCount > 0)
            for (auto& [h, o] : Reg().windows)
                if (o->owner == hwnd && !o->parent) owned.push_back(h);
        // Noted now, as the object is gone by the time activation can pass to the owner.
        owner = w->owner;
        wasActive = GetActiveWindow() == hwnd;
    }
    for (HWND o : owned) DestroyWindow(o);
    // Focus inside the window goes away with it.
    HWND focus = t_focus;
    if (focus && (focus == hwnd || IsChild(hwnd, focus))) {
        // Sent while the window still exists, so its procedure can react to losing the focus.
        SendMessageW(focus, WM_KILLFOCUS, 0, 0);
        t_focus = nullptr;
    }
    // So does the capture: the pointer's later presses go where they fall,
    // not to a window that is no more.
    HWND capture = GetCapture();
    if (capture && (capture == hwnd || IsChild(hwnd, capture))) ReleaseCapture();
    {
        std::lock_guard<std::recursive_mutex> lock(TreeLock());
        if (Window* w = Find(hwnd)) {
            if (w->style & WS_VISIBLE) {
                w->style &= ~WS_VISIBLE;
                // What a visible child covered shows its parent again, as
                // hiding it does: an in-place editor that goes leaves no
                // picture of itself behind.
                if (w->style & WS_CHILD)
                    if (Window* p = Find(w->parent)) p->invalid = true;
            }
        }
    }
    SendDestroy(hwnd);
    FinishDestroy(hwnd);
    // Activation goes back to the owner only if this window was active and the owner survived the
    // handlers.
    if (wasActive && owner && IsWindow(owner)) SetActiveWindow(owner);
    return TRUE;
}

// A child gives its parent and a popup its owner. An overlapped window gives null even when it has
// an owner; GetWindow with GW_OWNER returns that one.
HWND GetParent(HWND hwnd) {
    std::lock_guard<std::recursive_mutex> lock(TreeLock());
    Window* w = Find(hwnd);
    if (!w) return nullptr;
    if (w->style & WS_CHILD) return w->parent;
    return (w->style & WS_POPUP) ? w->owner : nullptr;
}

HWND SetParent(HWND hwnd, HWND newParent) {
    std::unique_lock<std::recursive_mutex> lock(TreeLock());
    Window* w = Find(hwnd);
    if (!w) return nullptr;
    const bool wasChild = (w->style & WS_CHILD) != 0;
    HWND old = w->parent ? w->parent : nullptr;
    // The window is taken out of both possible lists before it is put into one, so it can never be
    // listed twice, whichever kind it was.
    if (Window* p = Find(w->parent)) std::erase(p->children, hwnd);
    std::erase(Reg().topLevel, hwnd);
    // An unknown new parent is treated like null: the window becomes top-level. The style bits
    // change along with the link, because the rest of the code tells children by WS_CHILD.
    if (newParent && Find(newParent)) {
        w->parent = newParent;
        w->style = (w->style | WS_CHILD) & ~WS_POPUP;
        Find(newParent)->children.push_back(hwnd);
    } else {
        w->parent = nullptr;
        w->style &= ~WS_CHILD;
        RaiseLocked(hwnd);
    }
    const bool isChild = (w->style & WS_CHILD) != 0;
    const bool visible = (w->style & WS_VISIBLE) != 0;
    // Released before the publishing and display calls, which get only the handle and the values
    // copied above.
    lock.unlock();
    if (isChild != wasChild) {
        UpdatePublishedWindow(hwnd);
        // A shown child that became a top-level window (a plot panel going
        // full screen) shows on the display as one; a top-level window that
        // became a child leaves the display and paints into its parent's
        // picture.
        if (!isChild && visible && g_display.shown) g_display.shown(hwnd, true);
        if (isChild && g_display.destroyed) g_display.destroyed(hwnd);
    }
    return old;
}

HWND GetWindow(HWND hwnd, UINT relation) {
    std::lock_guard<std::recursive_mutex> lock(TreeLock());
    Window* w = Find(hwnd);
    if (!w) return nullptr;
    if (relation == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
    if (relation == GW_OWNER) return w->parent ? nullptr : w->owner;
    // Children are walked in their parent's list and top-level windows in z-order, so GW_HWNDNEXT
    // on a top-level window moves towards the back.
    const std::vector<HWND>* siblings = nullptr;
    if (Window* p = Find(w->parent)) siblings = &p->children;
    else siblings = &Reg().topLevel;
    if (siblings->empty()) return nullptr;
    // The noted place, checked; when stale every sibling's is noted again,
    // so that a walk over the siblings costs one pass, not one per step.
    if (w->siblingAt >= siblings->size() || (*siblings)[w->siblingAt] != hwnd)
        for (size_t i = 0; i < siblings->size(); ++i)
            if (Window* s = Find((*siblings)[i])) s->siblingAt = i;
    // A window missing from the list even after the places were noted again gives end(), and both
    // next and previous then return null.
    auto it = w->siblingAt < siblings->size() && (*siblings)[w->siblingAt] == hwnd
                  ? siblings->begin() + static_cast<std::ptrdiff_t>(w->siblingAt)
                  : siblings->end();
    switch (relation) {
        case GW_HWNDFIRST: return siblings->front();
        case GW_HWNDLAST: return siblings->back();
        case GW_HWNDNEXT: return it == siblings->end() || it + 1 == siblings->end() ? nullptr : *(it + 1);
        case GW_HWNDPREV: return it == siblings->begin() || it == siblings->end() ? nullptr : *(it - 1);
        default: return nullptr;
    }
}

// Null stands for the desktop and gives the front of the z-order. GetDesktopWindow returns null,
// so passing its result here works.
HWND GetTopWindow(HWND hwnd) {
    if (!hwnd) {
        std::lock_guard<std::recursive_mutex> lock(TreeLock());
        return Reg().topLevel.empty() ? nullptr : Reg().topLevel.front();
    }
    return GetWindow(hwnd, GW_CHILD);
}

// Climbs from `hwnd` through its ancestors, so a grandchild counts but the window itself does not.
BOOL IsChild(HWND parent, HWND hwnd) {
    std::lock_guard<std::recursive_mutex> lock(TreeLock());
    Window* w = Find(hwnd);
    while (w && w->parent) {
        if (w->parent == parent) return TRUE;
        w = Find(w->parent);
    }
    return FALSE;
}

HWND GetDesktopWindow() { return nullptr; }

HWND GetDlgItem(HWND dialog, int id) {
    std::lock_guard<std::recursive_mutex> lock(TreeLock());
    Window* w = Find(dialog);
    if (!w) return nullptr;
    // Searches direct children only. When several share an id, the first in the list wins, so
    // reordering the children can change the result.
    for (HWND c : w->children)
        if (Window* cw = Find(c); cw && cw->id == static_cast<UINT>(id)) return c;
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
    std::lock_guard<std::recursive_mutex> lock(TreeLock());
    Window* w = Find(hwnd);
    return w && (w->style & WS_CHILD) ? static_cast<int>(w->id) : 0;
}

// The whole tree is collected before the first callback, so the procedure may create or destroy
// windows freely. The order is depth first: children A and B, with A1 inside A, come as A, A1, B.
// The result is TRUE even when the procedure stops the walk.
BOOL EnumChildWindows(HWND parent, WNDENUMPROC procedure, LPARAM param) {
    if (!procedure) return FALSE;
    std::vector<HWND> all;
    std::function<void(HWND)> collect = [&](HWND h) {
        std::vector<HWND> children;
        {
            std::lock_guard<std::recursive_mutex> lock(TreeLock());
            if (Window* w = Find(h)) children = w->children;
        }
        for (HWND c : children) {
            all.push_back(c);
            collect(c);
        }
    };
    collect(parent);
    for (HWND c : all)
        if (IsWindow(c) && !procedure(c, param)) break;
    return TRUE;
}

HWND FindWindowW(LPCWSTR className, LPCWSTR windowName) {
    {
        std::lock_guard<std::recursive_mutex> lock(TreeLock());
        // Goes from front to back, so the topmost match wins. A null argument matches anything;
        // class names ignore case, captions must be equal.
        for (HWND h : Reg().topLevel) {
            Window* w = Find(h);
            if (!w) continue;
            if (className && Lower(w->className) != Lower(className)) continue;
            if (windowName && w->text != windowName) continue;
            return h;
        }
    }
    // Then the top-level windows of the user's other processes.
    for (const platform::TopLevelWindow& other : platform::OtherProcessesTopLevelWindows()) {
        if (className && Lower(other.className) != Lower(className)) continue;
        if (windowName && other.caption != windowName) continue;
        return other.window;
    }
    return nullptr;
}

// Call it after a change of caption or of WS_CHILD. A top-level window is published with its
// present class and caption; a child or an unknown handle is withdrawn. The strings are copied so
// that the publishing runs without the lock.
void platform::ui::UpdatePublishedWindow(HWND hwnd) {
    std::wstring className, caption;
    bool topLevel = false;
    {
        std::lock_guard<std::recursive_mutex> lock(TreeLock());
        if (Window* w = Find(hwnd); w && !(w->style & WS_CHILD)) {
            topLevel = true;
            className = w->className;
            caption = w->text;
        }
    }
    if (topLevel)
        platform::PublishTopLevelWindow(hwnd, className, caption);
    else
        platform::WithdrawTopLevelWindow(hwnd);
}

BOOL BringWindowToTop(HWND hwnd) {
    // Windows of other processes are not in the map, so the request is handed on before the lock
    // is taken.
    if (hwnd && platform::ProcessIdOfWindow(hwnd) != GetCurrentProcessId())
        return platform::ActivateWindowOfOtherProcess(hwnd, platform::WindowActivation::BringToTop);
    std::lock_guard<std::recursive_mutex> lock(TreeLock());
    Window* w = Find(hwnd);
    if (!w) return FALSE;
    if (Window* p = Find(w->parent)) {
        std::erase(p->children, hwnd);
        // The front of the list is the top among the children too. This makes the noted places of
        // the siblings stale, which GetWindow detects and repairs.
        p->children.insert(p->children.begin(), hwnd);
    } else {
        RaiseLocked(hwnd);
    }
    return TRUE;
}

namespace platform {

std::wstring ControlResourceName(HWND hwnd) {
    std::lock_guard<std::recursive_mutex> lock(ui::TreeLock());
    ui::Window* w = ui::Find(hwnd);
    return w ? w->resourceName : std::wstring();
}

std::wstring WindowText(HWND hwnd) { return ui::TextOf(hwnd); }

std::wstring WindowClassName(HWND hwnd) {
    std::lock_guard<std::recursive_mutex> lock(ui::TreeLock());
    ui::Window* w = ui::Find(hwnd);
    return w ? w->className : std::wstring();
}

bool IsTopmost(HWND hwnd) {
    std::lock_guard<std::recursive_mutex> lock(ui::TreeLock());
    ui::Window* w = ui::Find(hwnd);
    return w && (w->exStyle & WS_EX_TOPMOST);
}

// Returns a copy, which the caller can walk without the lock; a window in it may be gone by the
// time it is used.
std::vector<HWND> TopLevelWindows() {
    std::lock_guard<std::recursive_mutex> lock(ui::TreeLock());
    return ui::Reg().topLevel;
}

}  // namespace platform

namespace platform::ui {
// Takes the lock for callers outside, since RaiseLocked expects it to be held already.
void RaiseTopLevel(HWND hwnd) {
    std::lock_guard<std::recursive_mutex> lock(TreeLock());
    RaiseLocked(hwnd);
}
}  // namespace platform::ui
