// The caret: one per thread, owned by a window of the thread (an edit that
// has the focus makes it and destroys it when the focus leaves). Headless it
// is state only; on a display it is drawn over the window's presented
// picture, inverting the pixels under it, and blinks with the caret blink
// time (INFINITE: it stays on).
#include <algorithm>
#include <atomic>
#include <map>

#include "platform/detail/display_calls.h"
#include "winapi_impl.h"

namespace platform::ui {

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

struct Caret {
    HWND window = nullptr;
    int width = 1, height = 1;
    POINT pos{0, 0};  // client coordinates of the window
    int hidden = 1;   // made hidden; ShowCaret counts down
};

// Guarded by TreeLock().
std::map<DWORD, Caret>& Carets() {
    static auto* carets = new std::map<DWORD, Caret>;
    return *carets;
}

std::atomic<UINT> g_blinkTime{530};

}  // namespace

bool ShownCaret(DWORD thread, HWND* top, RECT* rect) {
    Lock lock(TreeLock());
    auto it = Carets().find(thread);
    if (it == Carets().end() || it->second.hidden > 0) return false;
    const Caret& c = it->second;
    Window* w = Find(c.window);
    if (!w) return false;
    // The caret's rectangle and the client area that clips it, both in the
    // top-level window's coordinates.
    RECT client = ClientInWindow(*w);
    RECT caret{client.left + c.pos.x, client.top + c.pos.y, client.left + c.pos.x + c.width,
               client.top + c.pos.y + c.height};
    for (;;) {
        if (!(w->style & WS_VISIBLE)) return false;
        if (!(w->style & WS_CHILD)) break;
        Window* parent = Find(w->parent);
        if (!parent) return false;
        const RECT inParent = ClientInWindow(*parent);
        const LONG dx = inParent.left + w->rect.left, dy = inParent.top + w->rect.top;
        caret = RECT{caret.left + dx, caret.top + dy, caret.right + dx, caret.bottom + dy};
        client = RECT{client.left + dx, client.top + dy, client.right + dx, client.bottom + dy};
        w = parent;
    }
    const RECT shown{std::max(caret.left, client.left), std::max(caret.top, client.top),
                     std::min(caret.right, client.right), std::min(caret.bottom, client.bottom)};
    if (shown.right <= shown.left || shown.bottom <= shown.top) return false;
    *top = w->hwnd;
    *rect = shown;
    return true;
}

void ForgetCaretOf(HWND window) {
    Lock lock(TreeLock());
    for (auto it = Carets().begin(); it != Carets().end(); ++it)
        if (it->second.window == window) {
            Carets().erase(it);
            return;
        }
}

}  // namespace platform::ui

using platform::ui::Carets;
using platform::ui::TreeLock;

BOOL CreateCaret(HWND window, HBITMAP, int width, int height) {
    if (!IsWindow(window) || GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId()) return FALSE;
    std::lock_guard<std::recursive_mutex> lock(TreeLock());
    platform::ui::Caret& c = Carets()[GetCurrentThreadId()];
    c = platform::ui::Caret{};
    c.window = window;
    c.width = width > 0 ? width : 1;
    c.height = height > 0 ? height : 1;
    return TRUE;
}

BOOL DestroyCaret() {
    std::lock_guard<std::recursive_mutex> lock(TreeLock());
    return Carets().erase(GetCurrentThreadId()) ? TRUE : FALSE;
}

namespace {

// The calling thread's caret when `window` owns it (any window for null).
platform::ui::Caret* OwnCaret(HWND window) {
    auto it = Carets().find(GetCurrentThreadId());
    if (it == Carets().end() || (window && it->second.window != window)) return nullptr;
    return &it->second;
}

}  // namespace

BOOL ShowCaret(HWND window) {
    std::lock_guard<std::recursive_mutex> lock(TreeLock());
    platform::ui::Caret* c = OwnCaret(window);
    if (!c || c->hidden == 0) return FALSE;
    --c->hidden;
    return TRUE;
}

BOOL HideCaret(HWND window) {
    std::lock_guard<std::recursive_mutex> lock(TreeLock());
    platform::ui::Caret* c = OwnCaret(window);
    if (!c) return FALSE;
    ++c->hidden;
    return TRUE;
}

BOOL SetCaretPos(int x, int y) {
    std::lock_guard<std::recursive_mutex> lock(TreeLock());
    platform::ui::Caret* c = OwnCaret(nullptr);
    if (!c) return FALSE;
    c->pos = POINT{x, y};
    return TRUE;
}

BOOL GetCaretPos(POINT* point) {
    std::lock_guard<std::recursive_mutex> lock(TreeLock());
    platform::ui::Caret* c = OwnCaret(nullptr);
    if (!c || !point) return FALSE;
    *point = c->pos;
    return TRUE;
}

UINT GetCaretBlinkTime() { return platform::ui::g_blinkTime.load(); }

BOOL SetCaretBlinkTime(UINT milliseconds) {
    if (milliseconds == 0) return FALSE;
    platform::ui::g_blinkTime.store(milliseconds);
    return TRUE;
}
