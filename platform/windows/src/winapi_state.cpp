// Window state: the default window procedure, texts, styles, enabling,
// showing, position and size, z-order, focus and activation.
#include <algorithm>
#include <cstring>

#include "platform/dc.h"
#include "platform/menu.h"
#include "platform/uidriver.h"
#include "uidriver_desktop.h"
#include "winapi_impl.h"

using namespace platform::ui;

// The text is cut to max - 1 characters so that the terminator fits, and the count returned leaves
// the terminator out: "Hello" with max 4 writes "Hel" and returns 3, and max 1 writes just the
// terminator and returns 0. A null buffer or a max of zero or less returns 0 with nothing written.
int platform::ui::CopyOut(const std::wstring& text, LPWSTR buffer, int max) {
    if (!buffer || max <= 0) return 0;
    int n = std::min<int>(static_cast<int>(text.size()), max - 1);
    std::memcpy(buffer, text.data(), static_cast<size_t>(n) * sizeof(wchar_t));
    buffer[n] = 0;
    return n;
}

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// Activation and capture are kept per thread, so they are read and written without TreeLock(). A
// handle here can outlive its window, which is why GetActiveWindow tests it with IsWindow before
// handing it out.
thread_local HWND t_active = nullptr;
thread_local HWND t_capture = nullptr;
HWND g_foreground = nullptr;  // guarded by TreeLock()

// Focus, activation and capture belong to the calling thread, so callers ask this before changing
// them for a window. An unknown or destroyed handle also gives false.
bool OnOwnerThread(HWND hwnd) {
    Lock lock(TreeLock());
    Window* w = Find(hwnd);
    return w && w->threadId == GetCurrentThreadId();
}

}  // namespace

// Cases that touch the Window record find it by handle under TreeLock() and let the lock go before
// drawing or sending. Keep it so in new cases: a message handler may destroy the window, after
// which a Window pointer found earlier is no longer valid.
LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCCREATE: return TRUE;
        case WM_SETTEXT: {
            Lock lock(TreeLock());
            Window* w = Find(hwnd);
            if (!w) return FALSE;
            // A null lParam stands for an empty text. The repaint is only requested here, through
            // the invalid flag; nothing is drawn while the lock is held.
            w->text = lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"";
            w->invalid = true;
            return TRUE;
        }
        case WM_GETTEXT: {
            Lock lock(TreeLock());
            Window* w = Find(hwnd);
            return w ? CopyOut(w->text, reinterpret_cast<LPWSTR>(lParam), static_cast<int>(wParam)) : 0;
        }
        case WM_GETTEXTLENGTH: {
            Lock lock(TreeLock());
            Window* w = Find(hwnd);
            return w ? static_cast<LRESULT>(w->text.size()) : 0;
        }
        case WM_SETFONT: {
            Lock lock(TreeLock());
            if (Window* w = Find(hwnd)) w->font = reinterpret_cast<HFONT>(wParam);
            return 0;
        }
        case WM_GETFONT: {
            Lock lock(TreeLock());
            Window* w = Find(hwnd);
            return w ? reinterpret_cast<LRESULT>(w->font) : 0;
        }
        case WM_SETICON: {
            Lock lock(TreeLock());
            Window* w = Find(hwnd);
            if (!w) return 0;
            int which = wParam ? 1 : 0;
            // The handle replaced goes back to the sender and is not destroyed here, so whoever
            // set it still has to look after it.
            HICON old = w->icons[which];
            w->icons[which] = reinterpret_cast<HICON>(lParam);
            return reinterpret_cast<LRESULT>(old);
        }
        case WM_GETICON: {
            Lock lock(TreeLock());
            Window* w = Find(hwnd);
            return w ? reinterpret_cast<LRESULT>(w->icons[wParam ? 1 : 0]) : 0;
        }
        case WM_CLOSE: DestroyWindow(hwnd); return 0;
        case WM_SYSCOMMAND:
            // The low four bits of a system command are reserved for the system and masked off
            // before comparing: 0xF062 & 0xFFF0 is 0xF060, SC_CLOSE. Closing passes through
            // WM_CLOSE, so a window can still refuse before the default case there destroys it.
            if ((wParam & 0xFFF0) == SC_CLOSE) SendMessageW(hwnd, WM_CLOSE, 0, 0);
            if ((wParam & 0xFFF0) == SC_KEYMENU) KeyMenuCommand(hwnd, static_cast<wchar_t>(lParam));
            return 0;
        // The menu bar's keys: Alt+letter, Alt let go alone, F10.
        case WM_SYSCHAR: KeyMenu(hwnd, static_cast<wchar_t>(wParam)); return 0;
        case WM_SYSKEYUP:
            if (wParam == VK_MENU) KeyMenu(hwnd, 0);
            return 0;
        case WM_SYSKEYDOWN:
            // Shift+F10 asks for the window's context menu, as the Menu key does.
            if (wParam == VK_F10 && GetKeyState(VK_SHIFT) < 0 && GetKeyState(VK_CONTROL) >= 0) {
                SendMessageW(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), static_cast<LPARAM>(-1));
                return 0;
            }
            if (wParam == VK_F10 && GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_CONTROL) >= 0) KeyMenu(hwnd, 0);
            return 0;
        // The Menu key let go asks for the context menu at no point: (-1, -1).
        case WM_KEYUP:
            if (wParam == VK_APPS) SendMessageW(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), static_cast<LPARAM>(-1));
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            // A window that does not paint itself still has to run this pair, because in Win32 it
            // is BeginPaint that validates the window; without it the same paint request would
            // come again.
            BeginPaint(hwnd, &ps);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_ERASEBKGND: {
            HDC dc = reinterpret_cast<HDC>(wParam);
            const WindowClass* cls = nullptr;
            {
                Lock lock(TreeLock());
                Window* w = Find(hwnd);
                if (w) cls = FindClass(w->className);
            }
            // Returning 0 tells the sender that the background was not erased; this happens for a
            // null DC, an unknown window or class, and a class without a background.
            if (!dc || !cls || !cls->hasBackground) return 0;
            CDC cdc;
            // The DC belongs to the sender and is only borrowed: it must be detached again before
            // cdc goes out of scope, so that the wrapper does not dispose of it.
            cdc.Attach(dc);
            RECT r;
            GetClientRect(hwnd, &r);
            cdc.FillSolidRect(&r, cls->background);
            cdc.Detach();
            return 1;
        }
        case WM_CONTEXTMENU:
        case WM_HELP: {
            // An unanswered request climbs one parent at a time, as each child's default handling
            // sends it on, and stops with 0 at a window that is no child. wParam and lParam pass
            // unchanged, so the handler still learns which window was asked first.
            HWND parent = GetParent(hwnd);
            bool child = (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_CHILD) != 0;
            if (child && parent) return SendMessageW(parent, message, wParam, lParam);
            return 0;
        }
        case WM_MOUSEACTIVATE: {
            // A child asks its parent first, whose answer stands when it gives one.
            HWND parent = GetParent(hwnd);
            const bool child = (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_CHILD) != 0;
            // Zero counts as no answer from the parent, and a window without WS_CHILD does not ask
            // at all; both end in MA_ACTIVATE.
            const LRESULT asked = child && parent ? SendMessageW(parent, message, wParam, lParam) : 0;
            return asked ? asked : MA_ACTIVATE;
        }
        case WM_SETCURSOR: return platform::DefWindowSetCursor(hwnd, wParam, lParam);  // cursor.cpp
        case WM_NCPAINT: DrawFrame(hwnd); return 0;
        case WM_NCHITTEST: return HitTestWindow(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        case WM_NCLBUTTONDOWN: {
            const UINT hit = static_cast<UINT>(wParam);
            const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            // On the desktop the window manager moves and sizes top-level windows.
            if (((hit >= HTLEFT && hit <= HTBOTTOMRIGHT) || hit == HTCAPTION) && g_display.moveResize &&
                IsTopLevel(hwnd))
                g_display.moveResize(hwnd, hit, at);
            // Hits other than the two scroll bars return from here at once. For a held button on a
            // bar the call runs its own message loop and comes back when the press has ended, so
            // the window may be gone by then.
            NonClientButtonDown(hwnd, hit, at);
            // A press on a menu bar item opens it (a person's press only).
            if (hit == HTMENU && !platform::GetUiDriver() && PersonDrives()) {
                const int item = MenuBarItemAt(hwnd, at);
                if (item >= 0) TrackMenuBar(hwnd, item, false);
            }
            return 0;
        }
        case WM_NCLBUTTONUP:
            // Closing waits for the release of the button and is posted, not sent: the handling of
            // the click finishes first, and the window is destroyed later from the message loop by
            // way of WM_SYSCOMMAND and WM_CLOSE.
            if (wParam == HTCLOSE) PostMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, lParam);
            return 0;
        default: return 0;
    }
}

LRESULT CallWindowProcW(WNDPROC procedure, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return procedure ? procedure(hwnd, message, wParam, lParam) : 0;
}

// Zero is both a possible value and the answer for failure; the last error is set for a bad handle
// but not for an unknown index. Style tests built on this, such as IsIconic, therefore give false
// for a destroyed window.
LONG_PTR GetWindowLongPtrW(HWND hwnd, int index) {
    Lock lock(TreeLock());
    Window* w = Find(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    switch (index) {
        case GWL_STYLE: return static_cast<LONG_PTR>(w->style);
        case GWL_EXSTYLE: return static_cast<LONG_PTR>(w->exStyle);
        case GWLP_ID: return static_cast<LONG_PTR>(w->id);
        case GWLP_USERDATA: return w->userData;
        case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
        case DWLP_MSGRESULT: return w->msgResult;
        default: return 0;
    }
}

LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) {
    LONG_PTR old = 0;
    bool styleChanged = false;
    RECT clientBefore{}, clientAfter{};
    {
        Lock lock(TreeLock());
        Window* w = Find(hwnd);
        if (!w) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return 0;
        }
        // The client area is measured before the switch and again after it, under one lock, so the
        // difference comes from this change alone.
        clientBefore = ClientInWindow(*w);
        switch (index) {
            case GWL_STYLE:
                old = static_cast<LONG_PTR>(w->style);
                // The style is replaced whole, so a caller that wants to change one bit reads the
                // old value first, as ShowScrollBar does. Changing WS_VISIBLE this way sends no
                // WM_SHOWWINDOW and activates nothing; ShowWindow does that work.
                w->style = static_cast<DWORD>(value);
                styleChanged = true;
                break;
            case GWL_EXSTYLE:
                old = static_cast<LONG_PTR>(w->exStyle);
                w->exStyle = static_cast<DWORD>(value);
                styleChanged = true;
                break;
            case GWLP_ID:
                old = static_cast<LONG_PTR>(w->id);
                w->id = static_cast<UINT>(value);
                break;
            case GWLP_USERDATA:
                old = w->userData;
                w->userData = value;
                break;
            case GWLP_WNDPROC:
                old = reinterpret_cast<LONG_PTR>(w->proc);
                w->proc = reinterpret_cast<WNDPROC>(value);
                break;
            case DWLP_MSGRESULT:
                old = w->msgResult;
                w->msgResult = value;
                break;
            default: break;
        }
        if (styleChanged) w->invalid = true;
        clientAfter = ClientInWindow(*w);
    }
    // Sent after the lock is released, since the handler may call back into window functions or
    // wait for another thread that needs the lock.
    if (styleChanged) SendMessageW(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(index), 0);
    // A scroll bar or frame that comes or goes changes the client area.
    int cx = clientAfter.right - clientAfter.left, cy = clientAfter.bottom - clientAfter.top;
    // Only the size is compared, not the place. If adding WS_VSCROLL narrows the client area from
    // 200 to 183 pixels, WM_SIZE carries 183 as its width and the whole tree is painted again; a
    // style bit that leaves the size alone sends no WM_SIZE.
    if (cx != clientBefore.right - clientBefore.left || cy != clientBefore.bottom - clientBefore.top) {
        SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(cx, cy));
        InvalidateTree(hwnd);
    }
    return old;
}

BOOL SetWindowTextW(HWND hwnd, LPCWSTR text) {
    if (!IsWindow(hwnd)) return FALSE;
    // The text goes through WM_SETTEXT rather than straight into the record, so a window with its
    // own procedure can handle or refuse it. A refusal (0) keeps the desktop and the published
    // caption as they were.
    BOOL ok = SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : L"")) ? TRUE : FALSE;
    if (ok && IsTopLevel(hwnd)) {
        if (g_display.changed) g_display.changed(hwnd);
        // GetWindowTextW in other processes reads the published caption, so it has to follow each
        // change of a top-level window's text.
        UpdatePublishedWindow(hwnd);
    }
    return ok;
}

namespace {

// The published caption of another process's top-level window; false for
// one that is not published (or gone).
bool OtherProcessCaption(HWND hwnd, std::wstring* caption) {
    for (const platform::TopLevelWindow& other : platform::OtherProcessesTopLevelWindows()) {
        if (other.window != hwnd) continue;
        *caption = other.caption;
        return true;
    }
    return false;
}

// Null counts as a window of this process, so it takes the ordinary message path in the callers.
bool OfOtherProcess(HWND hwnd) { return hwnd && platform::ProcessIdOfWindow(hwnd) != GetCurrentProcessId(); }

}  // namespace

int GetWindowTextW(HWND hwnd, LPWSTR buffer, int max) {
    // Emptied first so that a failure further down, such as a destroyed window or an unpublished
    // caption, leaves a valid empty string in the buffer.
    if (buffer && max > 0) buffer[0] = 0;
    // A buffer address means nothing in another process, so WM_GETTEXT is not used across the
    // border; the caption that process published is read instead.
    if (OfOtherProcess(hwnd)) {
        // Another process's window: its published caption, cut to the buffer.
        std::wstring caption;
        if (!buffer || max <= 0 || !OtherProcessCaption(hwnd, &caption)) return 0;
        size_t n = std::min(caption.size(), static_cast<size_t>(max - 1));
        // std::wstring::copy writes no terminator, so the next line adds it; n is at most max - 1,
        // which keeps that index inside the buffer.
        caption.copy(buffer, n);
        buffer[n] = 0;
        return static_cast<int>(n);
    }
    return static_cast<int>(SendMessageW(hwnd, WM_GETTEXT, static_cast<WPARAM>(max), reinterpret_cast<LPARAM>(buffer)));
}

// The length does not count the terminator: a caller that sizes a buffer from it needs one
// character more, or GetWindowTextW cuts the last one off.
int GetWindowTextLengthW(HWND hwnd) {
    if (OfOtherProcess(hwnd)) {
        std::wstring caption;
        return OtherProcessCaption(hwnd, &caption) ? static_cast<int>(caption.size()) : 0;
    }
    return static_cast<int>(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    bool wasDisabled;
    {
        Lock lock(TreeLock());
        Window* w = Find(hwnd);
        if (!w) return FALSE;
        wasDisabled = (w->style & WS_DISABLED) != 0;
        // The return value is the state before the call, TRUE for disabled. Enabling an enabled
        // window compares false with false and ends here, so WM_ENABLE is sent for real changes
        // only.
        if (wasDisabled == !enable) return wasDisabled;
        if (enable) w->style &= ~WS_DISABLED;
        else w->style |= WS_DISABLED;
        w->invalid = true;
    }
    if (!enable && OnOwnerThread(hwnd)) {
        HWND focus = GetFocus();
        // A disabled window must not keep the keyboard, nor may a child inside it. The focus is
        // per thread, so this is done only on the thread that owns the window.
        if (focus == hwnd || IsChild(hwnd, focus)) SetFocus(nullptr);
    }
    SendMessageW(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}

// Looks at the window's own flag alone: a child of a disabled parent still counts as enabled here,
// unlike IsWindowVisible, which asks the parents too.
BOOL IsWindowEnabled(HWND hwnd) {
    Lock lock(TreeLock());
    Window* w = Find(hwnd);
    return w && !(w->style & WS_DISABLED);
}

BOOL ShowWindow(HWND hwnd, int command) {
    bool wasVisible, show = command != SW_HIDE;
    {
        Lock lock(TreeLock());
        Window* w = Find(hwnd);
        if (!w) return FALSE;
        wasVisible = (w->style & WS_VISIBLE) != 0;
        // The minimized and maximized bits exclude each other, and they are recorded before the
        // early return below, so restoring or maximizing a window that is already visible still
        // updates its state.
        if (command == SW_SHOWMAXIMIZED) w->style = (w->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
        else if (command == SW_MINIMIZE || command == SW_SHOWMINIMIZED || command == SW_SHOWMINNOACTIVE)
            w->style = (w->style | WS_MINIMIZE) & ~WS_MAXIMIZE;
        else if (command == SW_RESTORE || command == SW_SHOWNORMAL) w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
        // With the visibility unchanged the call ends here: no WM_SHOWWINDOW, no word to the
        // desktop and no activation.
        if (wasVisible == show) return wasVisible;
        if (show) w->style |= WS_VISIBLE;
        else w->style &= ~WS_VISIBLE;
        // Hiding uncovers what lies under the window and showing covers it, so the parent has to
        // be painted again; a window without a parent record skips this.
        if (Window* p = Find(w->parent)) p->invalid = true;
    }
    SendMessageW(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    if (show) InvalidateTree(hwnd);
    if (g_display.shown && IsTopLevel(hwnd)) g_display.shown(hwnd, show);
    if (!show && OnOwnerThread(hwnd)) {
        HWND focus = GetFocus();
        // As in EnableWindow, a hidden window gives up the keyboard focus, whether it had it
        // itself or one of its children did.
        if (focus == hwnd || IsChild(hwnd, focus)) SetFocus(nullptr);
    }
    bool topLevel = !(GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_CHILD);
    if (show && topLevel && command != SW_SHOWNA && command != SW_SHOWNOACTIVATE && command != SW_SHOWMINNOACTIVE &&
        OnOwnerThread(hwnd))
        SetActiveWindow(hwnd);
    return wasVisible;
}

BOOL IsWindowVisible(HWND hwnd) {
    Lock lock(TreeLock());
    Window* w = Find(hwnd);
    if (!w) return FALSE;
    // A child is visible only if every parent up to the first window without WS_CHILD is: a shown
    // button in a hidden dialog gives FALSE. The climb stops at that window, so an owner's
    // visibility plays no part.
    while (w) {
        if (!(w->style & WS_VISIBLE)) return FALSE;
        w = (w->style & WS_CHILD) ? Find(w->parent) : nullptr;
    }
    return TRUE;
}

BOOL IsIconic(HWND hwnd) { return (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_MINIMIZE) != 0; }
BOOL IsZoomed(HWND hwnd) { return (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_MAXIMIZE) != 0; }

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    // The window may change the place and size first.
    if ((flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE)) {
        // Sent without the lock and before anything is stored. The handler's place and size
        // replace the caller's, while the flags and insertAfter used below stay the caller's own.
        WINDOWPOS position{hwnd, insertAfter, x, y, cx, cy, flags};
        SendMessageW(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&position));
        x = position.x, y = position.y, cx = position.cx, cy = position.cy;
    }
    bool moved = false, sized = false;
    RECT now;
    {
        Lock lock(TreeLock());
        // Looked up only now, because the WM_WINDOWPOSCHANGING handler may have destroyed the
        // window.
        Window* w = Find(hwnd);
        if (!w) return FALSE;
        RECT r = w->rect;
        if (!(flags & SWP_NOMOVE)) {
            moved = r.left != x || r.top != y;
            // A move keeps the size: a window at (10, 10) to (110, 60) moved to (30, 40) ends at
            // (130, 90). Sizing comes after it and works from the new top left corner, so one call
            // can do both.
            LONG w0 = r.right - r.left, h0 = r.bottom - r.top;
            r = RECT{x, y, x + w0, y + h0};
        }
        if (!(flags & SWP_NOSIZE)) {
            // Negative sizes become zero, which keeps right and bottom from falling before left
            // and top.
            cx = std::max(0, cx), cy = std::max(0, cy);
            sized = (r.right - r.left) != cx || (r.bottom - r.top) != cy;
            r.right = r.left + cx;
            r.bottom = r.top + cy;
        }
        w->rect = r;
        now = r;
        if (!(flags & SWP_NOZORDER)) {
            if (insertAfter == HWND_TOPMOST) w->exStyle |= WS_EX_TOPMOST;
            else if (insertAfter == HWND_NOTOPMOST) w->exStyle &= ~WS_EX_TOPMOST;
            if (Window* p = Find(w->parent)) {
                // The children run from top to bottom, front first, the order in which
                // ChildWindowFromPoint searches them. Taking the handle out before putting it back
                // keeps it in the list once.
                std::erase(p->children, hwnd);
                if (insertAfter == HWND_BOTTOM) p->children.push_back(hwnd);
                else if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST)
                    p->children.insert(p->children.begin(), hwnd);
                else {
                    // Searched after the removal above, which would make an earlier iterator
                    // invalid. With children A, B, C, placing C after A gives A, C, B; a window
                    // that is not among the siblings puts hwnd at the end, the bottom.
                    auto it = std::find(p->children.begin(), p->children.end(), insertAfter);
                    p->children.insert(it == p->children.end() ? it : it + 1, hwnd);
                }
            } else {
                RaiseTopLevel(hwnd);
            }
        }
        w->invalid = true;
        // A child that moved or changed its size uncovers part of its parent,
        // whose picture under it is painted anew (with the children on top).
        if ((moved || sized) && (w->style & WS_CHILD))
            if (Window* p = Find(w->parent)) p->invalid = true;
    }
    // The new rectangle is already stored, so a WM_SHOWWINDOW handler that asks for the window's
    // place or size gets the new one.
    if (flags & SWP_SHOWWINDOW) ShowWindow(hwnd, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    if (flags & SWP_HIDEWINDOW) ShowWindow(hwnd, SW_HIDE);
    if (moved) SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(now.left, now.top));
    if (sized) {
        RECT c;
        // WM_SIZE carries the client size, not the window size in cx and cy. It is asked for anew
        // because the messages sent before may have changed the window again.
        GetClientRect(hwnd, &c);
        SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(c.right, c.bottom));
    }
    if (moved || sized) {
        InvalidateTree(hwnd);
        if (g_display.changed && IsTopLevel(hwnd)) g_display.changed(hwnd);
    }
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL) {
    // With SWP_NOZORDER the null insertAfter is not read; without that flag it would mean HWND_TOP
    // and raise the window.
    return SetWindowPos(hwnd, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

namespace {
// The screen position of a window's client origin.
POINT ClientOriginLocked(Window* w) {
    // A child's rectangle is relative to its parent's client area, so the offsets add up on the
    // way to the top. A dialog at (100, 50) with its client area 3 right and 23 down, holding a
    // frameless button at (10, 10), gives (113, 83). The caller holds TreeLock(); a null window
    // gives (0, 0).
    POINT p{0, 0};
    while (w) {
        RECT c = ClientInWindow(*w);
        p.x += w->rect.left + c.left;
        p.y += w->rect.top + c.top;
        w = (w->style & WS_CHILD) ? Find(w->parent) : nullptr;
    }
    return p;
}
}  // namespace

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
    if (!hwnd && rect) {  // the desktop
        *rect = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        return TRUE;
    }
    Lock lock(TreeLock());
    Window* w = Find(hwnd);
    if (!w || !rect) return FALSE;
    *rect = w->rect;
    if ((w->style & WS_CHILD) && w->parent) {
        // The stored rectangle of a child becomes a screen rectangle here. If the parent's record
        // is gone the origin is (0, 0) and the rectangle stays as stored.
        POINT o = ClientOriginLocked(Find(w->parent));
        rect->left += o.x, rect->right += o.x, rect->top += o.y, rect->bottom += o.y;
    }
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
    if (!hwnd && rect) {  // the desktop
        *rect = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        return TRUE;
    }
    Lock lock(TreeLock());
    Window* w = Find(hwnd);
    if (!w || !rect) return FALSE;
    // ClientInWindow gives the client area inside the window; the result is moved to (0, 0), so
    // callers can read right and bottom as width and height.
    RECT c = ClientInWindow(*w);
    *rect = RECT{0, 0, c.right - c.left, c.bottom - c.top};
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
    Lock lock(TreeLock());
    Window* w = Find(hwnd);
    if (!w || !point) return FALSE;
    POINT o = ClientOriginLocked(w);
    point->x += o.x, point->y += o.y;
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
    Lock lock(TreeLock());
    Window* w = Find(hwnd);
    if (!w || !point) return FALSE;
    POINT o = ClientOriginLocked(w);
    point->x -= o.x, point->y -= o.y;
    return TRUE;
}

// A null window stands for the screen, with its origin at (0, 0). Points from a client origin of
// (100, 100) to one of (40, 70) shift by (60, 30); the same shift is returned, x in the low word
// and y in the high word. A handle that ClientToScreen refuses also counts as the screen.
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
    POINT a{0, 0}, b{0, 0};
    if (from) ClientToScreen(from, &a);
    if (to) ClientToScreen(to, &b);
    for (UINT i = 0; i < count; ++i) points[i].x += a.x - b.x, points[i].y += a.y - b.y;
    return MAKELONG(static_cast<WORD>(a.x - b.x), static_cast<WORD>(a.y - b.y));
}

// The point is in the parent's client coordinates, like the children's rectangles, so they compare
// directly. Only direct children are searched, topmost first, and disabled ones are found too;
// with no match the parent itself is the answer.
HWND ChildWindowFromPoint(HWND parent, POINT point) {
    Lock lock(TreeLock());
    Window* w = Find(parent);
    if (!w) return nullptr;
    for (HWND c : w->children) {
        Window* cw = Find(c);
        if (cw && (cw->style & WS_VISIBLE) && point.x >= cw->rect.left && point.x < cw->rect.right &&
            point.y >= cw->rect.top && point.y < cw->rect.bottom)
            return c;
    }
    return parent;
}

namespace {
// What a full-screen window's client area leaves of the monitor's height:
// its caption (20) and a taskbar (20).
constexpr int kFullScreenChromeHeight = 40;
}  // namespace

int GetSystemMetrics(int index) {
    switch (index) {
        case SM_CXSCREEN: {
            const RECT primary = platform::ui::PrimaryMonitorRect();
            return primary.right - primary.left;
        }
        case SM_CYSCREEN: {
            const RECT primary = platform::ui::PrimaryMonitorRect();
            return primary.bottom - primary.top;
        }
        // The client area of a full-screen window on the primary monitor:
        // its width, and its height less a caption's and a taskbar's.
        case SM_CXFULLSCREEN: {
            const RECT primary = platform::ui::PrimaryMonitorRect();
            return primary.right - primary.left;
        }
        case SM_CYFULLSCREEN: {
            const RECT primary = platform::ui::PrimaryMonitorRect();
            // A primary monitor 1080 pixels high gives 1040.
            return primary.bottom - primary.top - kFullScreenChromeHeight;
        }
        case SM_CXVSCROLL:
        case SM_CYVSCROLL:
        case SM_CYHSCROLL: return 17;
        // Hit-testing depends on this value: HitTestWindow takes the close box as 20 - 6 = 14
        // pixels square and lets the sizing corners reach 20 pixels along the edges. A change here
        // moves both.
        case SM_CYCAPTION: return 20;
        case SM_CXBORDER:
        case SM_CYBORDER: return 1;
        case SM_CXDLGFRAME:
        case SM_CYDLGFRAME: return 3;
        case SM_CXFRAME:
        case SM_CYFRAME: return 4;
        case SM_CXICON:
        case SM_CYICON: return 32;
        case SM_CXSMICON:
        case SM_CYSMICON: return 16;
        case SM_CYMENU: return 20;
        // The origin of the virtual screen can be negative, when a monitor stands left of or above
        // the primary one.
        case SM_XVIRTUALSCREEN: return VirtualScreenRect().left;
        case SM_YVIRTUALSCREEN: return VirtualScreenRect().top;
        case SM_CXVIRTUALSCREEN: return VirtualScreenRect().right - VirtualScreenRect().left;
        case SM_CYVIRTUALSCREEN: return VirtualScreenRect().bottom - VirtualScreenRect().top;
        case SM_CMONITORS: return MonitorCount();
        default: return 0;
    }
}

HWND GetFocus() { return ThreadFocus(); }

HWND SetFocus(HWND hwnd) {
    HWND old = ThreadFocus();
    // Null is returned for a refusal as well as for no earlier focus, so a caller that must tell
    // them apart has to ask GetFocus afterwards.
    if (hwnd && !OnOwnerThread(hwnd)) return nullptr;
    if (old == hwnd) return old;
    if (hwnd && (!IsWindowEnabled(hwnd))) return nullptr;
    // Stored before any message goes out, so the window losing the focus already sees the new
    // holder when it calls GetFocus.
    SetThreadFocus(hwnd);
    if (old && IsWindow(old)) SendMessageW(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    // The WM_KILLFOCUS handler may have moved the focus elsewhere; then this call must not
    // activate anything or send WM_SETFOCUS to a window that no longer has it.
    if (hwnd && ThreadFocus() == hwnd) {
        // Focus activates the top-level window that holds it, which keeps
        // where it is for its next activation.
        HWND top = hwnd;
        while (GetWindowLongPtrW(top, GWL_STYLE) & WS_CHILD) top = GetParent(top);
        {
            Lock lock(TreeLock());
            // Noted before SetActiveWindow runs, which reads lastFocus to decide where the
            // keyboard goes. As the focus already lies inside the window by then, it leaves it in
            // place and the two functions do not call each other endlessly.
            if (Window* t = Find(top)) t->lastFocus = hwnd;
        }
        if (top != t_active) SetActiveWindow(top);
        SendMessageW(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    }
    return old;
}

namespace platform::ui {
HWND WindowActiveAfterModal(HWND owner, HWND before, HWND modal) {
    // An owner decides alone: if it has been destroyed the answer is null, and the window active
    // before is not considered. Without an owner, that window is taken only if it is not the modal
    // one and is still there, visible and enabled.
    if (owner) return IsWindow(owner) ? owner : nullptr;
    if (before && before != modal && IsWindow(before) && IsWindowVisible(before) && IsWindowEnabled(before))
        return before;
    return nullptr;
}
}  // namespace platform::ui

HWND GetActiveWindow() { return t_active && IsWindow(t_active) ? t_active : nullptr; }

HWND SetActiveWindow(HWND hwnd) {
    HWND old = GetActiveWindow();
    if (old == hwnd) return old;
    if (hwnd && !OnOwnerThread(hwnd)) return nullptr;
    // Set before the messages, so a handler that activates the same window again returns at the
    // comparison above instead of starting over.
    t_active = hwnd;
    if (old) SendMessageW(old, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(hwnd));
    if (hwnd) {
        {
            Lock lock(TreeLock());
            g_foreground = hwnd;
        }
        RaiseTopLevel(hwnd);
        if (g_display.activated) g_display.activated(hwnd);
        SendMessageW(hwnd, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(old));
        // The keyboard focus goes back to the window in it that had it last
        // (a dialog that closed took it along), unless activating put it
        // there already.
        HWND focus = ThreadFocus();
        // The WM_ACTIVATE handler may have activated another window or placed the focus itself; in
        // both cases the old focus is not restored.
        if (GetActiveWindow() == hwnd && !(focus && (focus == hwnd || IsChild(hwnd, focus))) && IsWindowEnabled(hwnd)) {
            HWND last = nullptr;
            {
                Lock lock(TreeLock());
                if (Window* w = Find(hwnd)) last = w->lastFocus;
            }
            // The remembered window may since have been destroyed, hidden or moved to another
            // parent, so it is tested again before it gets the focus.
            if (last && (last == hwnd || IsChild(hwnd, last)) && IsWindowVisible(last)) SetFocus(last);
        }
    }
    return old;
}

HWND GetForegroundWindow() {
    Lock lock(TreeLock());
    // The foreground window may have been destroyed since it was noted, so the handle is looked up
    // before it is returned.
    return Find(g_foreground) ? g_foreground : nullptr;
}

BOOL SetForegroundWindow(HWND hwnd) {
    if (hwnd && platform::ProcessIdOfWindow(hwnd) != GetCurrentProcessId())
        return platform::ActivateWindowOfOtherProcess(hwnd, platform::WindowActivation::Foreground);
    if (!IsWindow(hwnd)) return FALSE;
    // A window of this thread is activated in full, with its messages and focus; one of another
    // thread is only noted and raised by the lines below.
    if (OnOwnerThread(hwnd)) SetActiveWindow(hwnd);
    Lock lock(TreeLock());
    // Needed even after SetActiveWindow, which returns early for a window already active on this
    // thread without touching g_foreground, although another thread's window may have taken the
    // foreground meanwhile.
    g_foreground = hwnd;
    RaiseTopLevel(hwnd);
    return TRUE;
}

// The drag and repeat loops of the scroll bars learn that the capture was taken away by comparing
// GetCapture() with their own window after each message.
HWND SetCapture(HWND hwnd) {
    HWND old = t_capture;
    t_capture = hwnd;
    return old;
}

BOOL ReleaseCapture() {
    HWND old = t_capture;
    // Cleared before the message, so the handler finds no capture, and a further ReleaseCapture
    // from inside it sends nothing.
    t_capture = nullptr;
    if (old && IsWindow(old)) SendMessageW(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture() { return t_capture; }

HRESULT SetWindowTheme(HWND, LPCWSTR, LPCWSTR) { return S_OK; }

BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement) {
    if (!placement || !IsWindow(hwnd)) return FALSE;
    Lock lock(TreeLock());
    Window* w = Find(hwnd);
    if (!w) return FALSE;
    placement->flags = 0;
    placement->showCmd = (w->style & WS_MINIMIZE) ? SW_SHOWMINIMIZED : (w->style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    // ShowWindow itself changes only the style bits for a minimized or maximized window, so the
    // rectangle is reported the same way in each state.
    placement->rcNormalPosition = w->rect;
    return TRUE;
}

BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement) {
    if (!placement || !IsWindow(hwnd)) return FALSE;
    const RECT& r = placement->rcNormalPosition;
    // Placed first and shown second, so the window appears where it belongs. A zero or negative
    // extent ends as zero in SetWindowPos.
    SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(hwnd, static_cast<int>(placement->showCmd));
    return TRUE;
}

BOOL AnimateWindow(HWND hwnd, DWORD, DWORD flags) {
    if (!IsWindow(hwnd)) return FALSE;
    // Nothing is animated and the duration is not used: the window goes straight to its final
    // state. Without AW_ACTIVATE it is shown but not activated.
    ShowWindow(hwnd, (flags & AW_HIDE) ? SW_HIDE : ((flags & AW_ACTIVATE) ? SW_SHOW : SW_SHOWNA));
    return TRUE;
}

int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw) {
    {
        Lock lock(TreeLock());
        Window* w = Find(hwnd);
        if (!w) return 0;
        if (region) {
            auto shape = std::make_unique<CRgn>();
            // A handle that cannot be attached leaves the present region as it was. On success the
            // window keeps the region and the caller must not delete or use the handle any more,
            // as the Win32 call demands; a null region takes the shape away.
            if (!shape->Attach(region)) return 0;
            w->region = std::move(shape);
        } else {
            w->region.reset();
        }
        w->invalid = true;
    }
    // A top-level window on the desktop takes its region as its shape there.
    if (g_display.changed && IsTopLevel(hwnd)) g_display.changed(hwnd);
    if (redraw) InvalidateRect(hwnd, nullptr, TRUE);
    return 1;
}

int GetWindowRgn(HWND hwnd, HRGN region) {
    if (!region) return RGN_ERROR;
    Lock lock(TreeLock());
    Window* w = Find(hwnd);
    if (!w || !w->region) return RGN_ERROR;
    CRgn target;
    if (!target.Attach(region)) return RGN_ERROR;
    const int kind = target.CombineRgn(w->region.get(), nullptr, RGN_COPY);
    // The region is copied into the caller's own handle, which has to be detached so that target
    // does not delete it on leaving. The result is the kind of region, or RGN_ERROR for a window
    // without one.
    target.Detach();
    return kind;
}

void DragAcceptFiles(HWND, BOOL) {}

// ---- Scroll bars of windows ----

namespace {

// The state of a window's own bar under the lock; null for a bad window or bar.
ScrollState* WindowBar(HWND hwnd, int bar) {
    Window* w = Find(hwnd);
    // The bar is an index into the scroll array, so SB_CTL and SB_BOTH must not get past this
    // test. The pointer holds only as long as the lock does; after unlocking, look it up again.
    if (!w || (bar != SB_HORZ && bar != SB_VERT)) return nullptr;
    return &w->scroll[bar];
}

void Repaint(HWND hwnd, BOOL redraw) {
    if (!redraw) return;
    Lock lock(TreeLock());
    if (Window* w = Find(hwnd)) w->invalid = true;
}

}  // namespace

int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw) {
    if (bar == SB_CTL) return static_cast<int>(SendMessageW(hwnd, SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(info)));
    int pos;
    int showBar = -1;  // 0 hide, 1 show, -1 leave
    {
        Lock lock(TreeLock());
        ScrollState* s = WindowBar(hwnd, bar);
        if (!s) return 0;
        if (!info) return s->pos;
        // A maximum below the minimum is raised to it: 5 to 2 becomes 5 to 5, a range of one
        // position.
        if (info->fMask & SIF_RANGE) s->minimum = info->nMin, s->maximum = std::max(info->nMin, info->nMax);
        if (info->fMask & SIF_PAGE) s->page = info->nPage;
        if (info->fMask & SIF_POS) s->pos = info->nPos;
        // Clamped after range and page are stored, since both limit the position, and on every
        // call, so a range that shrinks also pulls back a position that was not given.
        s->pos = ClampScroll(*s, s->pos);
        pos = s->pos;
        // A bar whose range fits is hidden (giving its room back to the client
        // area), or kept disabled with SIF_DISABLENOSCROLL; a bar hidden so
        // comes back when the range no longer fits.
        Window* w = Find(hwnd);
        // Only a new range or page can show or hide the bar; setting the position alone does not.
        // A hidden bar returns only if hiddenByRange is set, so one hidden by ShowScrollBar, or
        // not there from the start, stays away.
        if (w->frameScrollBars && (info->fMask & (SIF_RANGE | SIF_PAGE))) {
            bool shown = (w->style & (bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL)) != 0;
            bool fits = ScrollRangeFits(*s);
            bool keep = (info->fMask & SIF_DISABLENOSCROLL) != 0;
            s->rangeDisabled = fits && keep;
            if (fits && !keep && shown) showBar = 0;
            else if (!shown && s->hiddenByRange && (!fits || keep)) showBar = 1;
            if (showBar >= 0) w->invalid = true;
        }
    }
    if (showBar >= 0) {
        // Called without the lock, because it can send WM_SIZE, whose handler may well set the
        // scroll state again.
        ShowScrollBar(hwnd, bar, showBar);
        Lock lock(TreeLock());
        // ShowScrollBar clears hiddenByRange, so the flag has to be set after it; the other order
        // would lose it and the bar would not come back. The state is looked up again because the
        // messages may have destroyed the window.
        if (ScrollState* s = WindowBar(hwnd, bar)) s->hiddenByRange = showBar == 0;
    }
    Repaint(hwnd, redraw);
    return pos;
}

BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info) {
    if (bar == SB_CTL) return static_cast<BOOL>(SendMessageW(hwnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)));
    Lock lock(TreeLock());
    ScrollState* s = WindowBar(hwnd, bar);
    if (!s || !info) return FALSE;
    // Only the fields named in fMask are written; the others keep what the caller put there.
    if (info->fMask & SIF_RANGE) info->nMin = s->minimum, info->nMax = s->maximum;
    if (info->fMask & SIF_PAGE) info->nPage = s->page;
    if (info->fMask & SIF_POS) info->nPos = s->pos;
    // The track position changes while a thumb is dragged or a driver scrolls to a position. It is
    // the full number, where the scroll message has just 16 bits for it.
    if (info->fMask & SIF_TRACKPOS) info->nTrackPos = s->track;
    return TRUE;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
    SCROLLINFO old{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
    // The old position is read before the new one is set, as it is the return value; 0 also stands
    // for failure.
    if (!GetScrollInfo(hwnd, bar, &old)) return 0;
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, pos, 0};
    SetScrollInfo(hwnd, bar, &si, redraw);
    return old.nPos;
}

int GetScrollPos(HWND hwnd, int bar) {
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
    return GetScrollInfo(hwnd, bar, &si) ? si.nPos : 0;
}

BOOL SetScrollRange(HWND hwnd, int bar, int minimum, int maximum, BOOL redraw) {
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE, minimum, maximum, 0, 0, 0};
    SCROLLINFO probe{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
    // Probed first because SetScrollInfo returns a position, from which a missing window or bar
    // cannot be told. Page and position are not in the mask, though the position may be clamped to
    // the new range.
    if (!GetScrollInfo(hwnd, bar, &probe)) return FALSE;
    SetScrollInfo(hwnd, bar, &si, redraw);
    return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int bar, int* minimum, int* maximum) {
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE, 0, 0, 0, 0, 0};
    if (!GetScrollInfo(hwnd, bar, &si)) return FALSE;
    if (minimum) *minimum = si.nMin;
    if (maximum) *maximum = si.nMax;
    return TRUE;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show) {
    if (bar == SB_CTL) return ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE), TRUE;
    DWORD bits = bar == SB_HORZ ? WS_HSCROLL : bar == SB_VERT ? WS_VSCROLL : bar == SB_BOTH ? (WS_HSCROLL | WS_VSCROLL) : 0;
    if (!bits || !IsWindow(hwnd)) return FALSE;
    {
        Lock lock(TreeLock());
        if (Window* w = Find(hwnd))
            for (int b : {SB_HORZ, SB_VERT})
                if (bits & (b == SB_HORZ ? WS_HSCROLL : WS_VSCROLL)) w->scroll[b].hiddenByRange = false;
    }
    LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
    LONG_PTR changed = show ? (style | static_cast<LONG_PTR>(bits)) : (style & ~static_cast<LONG_PTR>(bits));
    // The change goes through SetWindowLongPtrW so that the window hears WM_STYLECHANGED, and
    // WM_SIZE when its client area changes. A bar already in the wanted state sends neither.
    if (changed != style) SetWindowLongPtrW(hwnd, GWL_STYLE, changed);
    Repaint(hwnd, TRUE);
    return TRUE;
}

BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows) {
    arrows &= ESB_DISABLE_BOTH;
    if (bar == SB_CTL) return static_cast<BOOL>(SendMessageW(hwnd, SBM_ENABLE_ARROWS, arrows, 0));
    if (bar != SB_HORZ && bar != SB_VERT && bar != SB_BOTH) return FALSE;
    bool changed = false;
    {
        Lock lock(TreeLock());
        Window* w = Find(hwnd);
        if (!w) return FALSE;
        for (int b : {SB_HORZ, SB_VERT}) {
            if (bar != SB_BOTH && static_cast<int>(bar) != b) continue;
            // For SB_BOTH the result is TRUE if either bar changed. The two arrow bits, 1 and 2,
            // together make ESB_DISABLE_BOTH (3), which BarDisabled treats as the whole bar being
            // off, thumb included.
            changed = changed || w->scroll[b].disabledArrows != arrows;
            w->scroll[b].disabledArrows = arrows;
        }
        if (changed) w->invalid = true;
    }
    return changed ? TRUE : FALSE;
}

namespace platform::user {

bool ScrollWindowBar(HWND window, int bar, UINT code, int position) {
    if (!IsWindow(window) || !IsWindowVisible(window) || !IsWindowEnabled(window)) return false;
    DWORD need = bar == SB_HORZ ? WS_HSCROLL : bar == SB_VERT ? WS_VSCROLL : 0;
    if (!need || !(static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)) & need)) return false;
    {
        Lock lock(TreeLock());  // a disabled bar does not scroll
        ScrollState* s = WindowBar(window, bar);
        // The same tests as BarDisabled makes for a real click, so a driver cannot scroll a bar
        // that a person could not.
        if (!s || s->rangeDisabled || s->disabledArrows == ESB_DISABLE_BOTH) return false;
    }
    UINT message = bar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL;
    if (code == SB_THUMBTRACK || code == SB_THUMBPOSITION) {
        Lock lock(TreeLock());
        ScrollState* s = WindowBar(window, bar);
        if (!s) return false;
        position = ClampScroll(*s, position);
        // The message carries only the low 16 bits: position 70000 arrives as 4464. The full
        // number is kept here, and ListScrolledTo takes it through GetScrollInfo when its low word
        // matches the message.
        s->track = position;
    } else {
        position = 0;
    }
    // The bar itself does not move; the window answers the message and sets its own position. The
    // lock is released by now, so the handler is free to do so.
    SendMessageW(window, message, MAKEWPARAM(code, static_cast<WORD>(position)), 0);
    if (code != SB_ENDSCROLL) SendMessageW(window, message, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
    return true;
}

}  // namespace platform::user

namespace {

LOGFONTW SystemFontRecord(bool bold) {
    LOGFONTW lf{};
    // 8 * 96 / 72 is 10.67, rounded to 11; the negative sign asks for the height of the characters
    // rather than of the whole cell.
    lf.lfHeight = -11;  // 8 points at 96 pixels per inch
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    // At most LF_FACESIZE - 1 characters are copied into a record that starts zeroed, so the name
    // stays terminated.
    std::wcsncpy(lf.lfFaceName, L"DejaVu Sans", LF_FACESIZE - 1);
    return lf;
}

}  // namespace

BOOL SystemParametersInfoW(UINT action, UINT parameter, void* data, UINT) {
    if (!data) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (action == SPI_GETNONCLIENTMETRICS) {
        auto* metrics = static_cast<NONCLIENTMETRICSW*>(data);
        const UINT whole = sizeof(NONCLIENTMETRICSW), withoutPadding = offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth);
        const UINT size = metrics->cbSize;
        // Two sizes of the structure are in use, with and without the last field
        // iPaddedBorderWidth, and both are accepted. The parameter may be 0 but otherwise has to
        // agree with cbSize.
        if ((size != whole && size != withoutPadding) || (parameter != 0 && parameter != size)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        NONCLIENTMETRICSW m{};
        m.cbSize = size;
        m.iBorderWidth = GetSystemMetrics(SM_CXBORDER);
        m.iScrollWidth = m.iScrollHeight = GetSystemMetrics(SM_CXVSCROLL);
        m.iCaptionWidth = m.iCaptionHeight = GetSystemMetrics(SM_CYCAPTION);
        m.lfCaptionFont = SystemFontRecord(true);
        m.iSmCaptionWidth = m.iSmCaptionHeight = GetSystemMetrics(SM_CYCAPTION) - 3;
        m.lfSmCaptionFont = SystemFontRecord(true);
        m.iMenuWidth = m.iMenuHeight = GetSystemMetrics(SM_CYMENU);
        m.lfMenuFont = m.lfStatusFont = m.lfMessageFont = SystemFontRecord(false);
        // Filled in a local copy first and copied only as far as the caller's cbSize, so the
        // shorter structure is not written past its end.
        std::memcpy(metrics, &m, size);
        return TRUE;
    }
    if (action == SPI_GETICONTITLELOGFONT) {
        if (parameter != sizeof(LOGFONTW)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        *static_cast<LOGFONTW*>(data) = SystemFontRecord(false);
        return TRUE;
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

// The low word is the base width 6 and the high word the base height 13. A dialog unit is a
// quarter of the width and an eighth of the height, so 200 by 80 units make 300 by 130 pixels.
LONG GetDialogBaseUnits() { return static_cast<LONG>(MAKELONG(6, 13)); }

