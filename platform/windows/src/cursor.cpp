// Cursors: standard cursor handles, cursor resources with hot spots, the
// process's current cursor, position and clipping, class cursors and
// WM_SETCURSOR, and the nesting wait cursor.
#include "platform/cursor.h"

#include <algorithm>
#include <cwctype>
#include <map>
#include <mutex>
#include <string>

#include "platform/app.h"
#include "platform/log.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "winapi_impl.h"
#include "platform/winapi.h"

namespace platform {
// winapi_icon.cpp: an icon with pixels from image data, shared per module and key.
HICON IconFromImageData(HINSTANCE module, const std::wstring& key, const void* data, size_t size);
}  // namespace platform

namespace {

struct StandardCursor {
    WORD id;
};

// One record per standard cursor; its address is the handle.
const StandardCursor kStandard[] = {{32512}, {32513}, {32514}, {32515}, {32516}, {32642}, {32643},
                                    {32644}, {32645}, {32646}, {32648}, {32649}, {32650}, {32651}};

HCURSOR StandardHandle(LPCWSTR name) {
    if (!IS_INTRESOURCE(name)) return nullptr;
    auto id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
    for (const StandardCursor& c : kStandard) {
        if (c.id == id) return reinterpret_cast<HCURSOR>(const_cast<StandardCursor*>(&c));
    }
    return nullptr;
}

const StandardCursor* StandardOf(HCURSOR cursor) {
    for (const StandardCursor& c : kStandard) {
        if (reinterpret_cast<HCURSOR>(const_cast<StandardCursor*>(&c)) == cursor) return &c;
    }
    return nullptr;
}

struct ResourceCursor {
    POINT hotSpot{0, 0};
    SIZE size{0, 0};
};

// The cursor state of the process.
struct CursorState {
    std::mutex mutex;  // guards every member below
    std::map<HCURSOR, ResourceCursor> resources;  // cursors loaded from resources
    std::map<std::wstring, HCURSOR> classCursors;  // by lower-case class name
    HCURSOR current = nullptr;
    int showCount = 0;
    POINT position{0, 0};
    bool clipped = false;
    RECT clip{0, 0, 0, 0};
    int waitCount = 0;
    HCURSOR beforeWait = nullptr;  // the cursor the last end of a wait brings back
};

CursorState& State() {
    static auto* state = new CursorState;  // outlives static destruction
    return *state;
}

std::wstring ClassKey(const std::wstring& name) {
    return platform::FoldCase(name);
}

RECT Screen() { return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

// The area the cursor may be in: the clip rectangle within the screen (under the lock).
RECT Allowed(const CursorState& s) {
    RECT screen = Screen();
    if (!s.clipped) return screen;
    RECT r;
    r.left = std::max(screen.left, s.clip.left);
    r.top = std::max(screen.top, s.clip.top);
    r.right = std::min(screen.right, s.clip.right);
    r.bottom = std::min(screen.bottom, s.clip.bottom);
    if (r.right <= r.left || r.bottom <= r.top) return s.clip;  // a clip off the screen still holds the cursor
    return r;
}

void KeepInside(CursorState& s) {
    RECT r = Allowed(s);
    s.position.x = std::clamp<LONG>(s.position.x, r.left, std::max(r.left, r.right - 1));
    s.position.y = std::clamp<LONG>(s.position.y, r.top, std::max(r.top, r.bottom - 1));
}

void Notify(HCURSOR cursor) {
    if (platform::ui::g_display.cursorChanged) platform::ui::g_display.cursorChanged(cursor);
    if (platform::UiDriver* driver = platform::GetUiDriver()) driver->OnCursorChanged(cursor);
}

// Sets the current cursor under the lock; tells whether it changed.
bool SwapLocked(CursorState& s, HCURSOR cursor, HCURSOR* previous) {
    if (previous) *previous = s.current;
    bool changed = s.current != cursor;
    s.current = cursor;
    return changed;
}

HCURSOR ClassCursorOf(HWND window) {
    std::wstring name = platform::WindowClassName(window);
    if (name.empty()) return nullptr;
    std::wstring key = ClassKey(name);
    {
        std::lock_guard<std::mutex> lock(State().mutex);
        auto it = State().classCursors.find(key);
        if (it != State().classCursors.end()) return it->second;
    }
    // The built-in classes: edit controls show the I-beam, the others the arrow.
    if (key == ClassKey(WC_EDIT) || key == ClassKey(RICHEDIT_CLASS)) return StandardHandle(IDC_IBEAM);
    return StandardHandle(IDC_ARROW);
}

HCURSOR CursorOfHit(int hit) {
    switch (hit) {
        case HTLEFT:
        case HTRIGHT: return StandardHandle(IDC_SIZEWE);
        case HTTOP:
        case HTBOTTOM: return StandardHandle(IDC_SIZENS);
        case HTTOPLEFT:
        case HTBOTTOMRIGHT: return StandardHandle(IDC_SIZENWSE);
        case HTTOPRIGHT:
        case HTBOTTOMLEFT: return StandardHandle(IDC_SIZENESW);
        default: return StandardHandle(IDC_ARROW);
    }
}

}  // namespace

HCURSOR LoadCursorW(HINSTANCE module, LPCWSTR name) {
    if (!name) return nullptr;
    if (!module) {
        if (HCURSOR standard = StandardHandle(name)) return standard;
    }
    HRSRC r = FindResourceW(module, name, RT_CURSOR);
    if (!r) return nullptr;
    const auto* bytes = static_cast<const unsigned char*>(LockResource(LoadResource(module, r)));
    DWORD size = SizeofResource(module, r);
    if (!bytes || size < 4) {
        platform::Log(platform::LogLevel::Warning, L"cursor resource too short for its hot spot");
        return nullptr;
    }
    POINT hot{bytes[0] | (bytes[1] << 8), bytes[2] | (bytes[3] << 8)};
    std::wstring key = IS_INTRESOURCE(name) ? L"cursor #" + std::to_wstring(reinterpret_cast<UINT_PTR>(name))
                                            : L"cursor " + std::wstring(name);
    HICON image = platform::IconFromImageData(module, key, bytes + 4, size - 4);
    if (!image) {
        platform::Log(platform::LogLevel::Warning, L"cursor resource is no image");
        return nullptr;
    }
    SIZE extent = platform::IconSize(image);
    if (hot.x >= extent.cx || hot.y >= extent.cy) {
        platform::Log(platform::LogLevel::Warning, L"cursor resource has its hot spot outside its image");
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(State().mutex);
    State().resources[image] = ResourceCursor{hot, extent};
    return image;
}

HCURSOR SetCursor(HCURSOR cursor) {
    HCURSOR previous;
    bool changed;
    {
        std::lock_guard<std::mutex> lock(State().mutex);
        changed = SwapLocked(State(), cursor, &previous);
    }
    if (changed) Notify(cursor);
    return previous;
}

HCURSOR GetCursor() {
    std::lock_guard<std::mutex> lock(State().mutex);
    return State().current;
}

int ShowCursor(BOOL show) {
    std::lock_guard<std::mutex> lock(State().mutex);
    return show ? ++State().showCount : --State().showCount;
}

BOOL GetCursorPos(LPPOINT point) {
    if (!point) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard<std::mutex> lock(State().mutex);
    *point = State().position;
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().position = POINT{x, y};
    KeepInside(State());
    return TRUE;
}

BOOL ClipCursor(const RECT* rect) {
    std::lock_guard<std::mutex> lock(State().mutex);
    CursorState& s = State();
    if (!rect) {
        s.clipped = false;
        return TRUE;
    }
    s.clip = RECT{std::min(rect->left, rect->right), std::min(rect->top, rect->bottom),
                  std::max(rect->left, rect->right), std::max(rect->top, rect->bottom)};
    s.clipped = true;
    KeepInside(s);
    return TRUE;
}

BOOL GetClipCursor(LPRECT rect) {
    if (!rect) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard<std::mutex> lock(State().mutex);
    *rect = Allowed(State());
    return TRUE;
}

BOOL DestroyCursor(HCURSOR cursor) {
    // Standard and resource cursors are shared and stay until the process ends.
    if (StandardOf(cursor)) return TRUE;
    std::lock_guard<std::mutex> lock(State().mutex);
    return State().resources.count(cursor) ? TRUE : FALSE;
}

ULONG_PTR GetClassLongPtrW(HWND window, int index) {
    if (!IsWindow(window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    if (index == GCL_STYLE) {
        const platform::ui::WindowClass* c = platform::ui::FindClass(platform::WindowClassName(window));
        return c ? c->style : 0;
    }
    if (index != GCLP_HCURSOR) return 0;
    return reinterpret_cast<ULONG_PTR>(ClassCursorOf(window));
}

ULONG_PTR SetClassLongPtrW(HWND window, int index, LONG_PTR value) {
    if (!IsWindow(window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    if (index != GCLP_HCURSOR) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    HCURSOR previous = ClassCursorOf(window);
    std::lock_guard<std::mutex> lock(State().mutex);
    State().classCursors[ClassKey(platform::WindowClassName(window))] = reinterpret_cast<HCURSOR>(value);
    return reinterpret_cast<ULONG_PTR>(previous);
}

namespace platform {

bool CursorHotSpot(HCURSOR cursor, POINT* hotSpot, SIZE* size) {
    std::lock_guard<std::mutex> lock(State().mutex);
    auto it = State().resources.find(cursor);
    if (it == State().resources.end()) return false;
    if (hotSpot) *hotSpot = it->second.hotSpot;
    if (size) *size = it->second.size;
    return true;
}

UINT StandardCursorId(HCURSOR cursor) {
    const StandardCursor* c = StandardOf(cursor);
    return c ? c->id : 0;
}

void SetClassCursor(LPCWSTR className, HCURSOR cursor) {
    if (!className) return;
    std::lock_guard<std::mutex> lock(State().mutex);
    if (cursor)
        State().classCursors[ClassKey(className)] = cursor;
    else
        State().classCursors.erase(ClassKey(className));  // back to the default of its kind
}

LRESULT DefWindowSetCursor(HWND window, WPARAM wParam, LPARAM lParam) {
    // A child's parent decides first; TRUE from it ends the search.
    HWND parent = GetParent(window);
    if (parent && (GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD) &&
        SendMessageW(parent, WM_SETCURSOR, wParam, lParam))
        return TRUE;
    // Only the window under the mouse sets a cursor; its parents just ask on.
    if (reinterpret_cast<HWND>(wParam) != window) return FALSE;
    int hit = static_cast<short>(LOWORD(lParam));
    HCURSOR cursor;
    if (hit == HTCLIENT) {
        cursor = WaitCursorCount() > 0 ? StandardHandle(IDC_WAIT) : ClassCursorOf(window);
    } else {
        cursor = CursorOfHit(hit);
    }
    if (cursor) ::SetCursor(cursor);
    return FALSE;
}

void WaitCursor(int code) {
    HCURSOR show;
    bool changed;
    {
        std::lock_guard<std::mutex> lock(State().mutex);
        CursorState& s = State();
        if (code > 0) {
            if (s.waitCount++ == 0) s.beforeWait = s.current;
            show = StandardHandle(IDC_WAIT);
        } else if (code < 0) {
            if (s.waitCount == 0) return;  // an end without a begin changes nothing
            if (--s.waitCount > 0) return;
            show = s.beforeWait;
            s.beforeWait = nullptr;
        } else {
            if (s.waitCount == 0) return;
            show = StandardHandle(IDC_WAIT);
        }
        changed = SwapLocked(s, show, nullptr);
    }
    if (changed) Notify(show);
}

int WaitCursorCount() {
    std::lock_guard<std::mutex> lock(State().mutex);
    return State().waitCount;
}

void SendSetCursor(HWND window, UINT mouseMessage) {
    if (IsWindow(window))
        SendMessageW(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLIENT, mouseMessage));
}

namespace user {

bool MoveMouse(HWND window, POINT point) {
    if (!IsWindow(window)) return false;
    POINT screen = point;
    ClientToScreen(window, &screen);
    SetCursorPos(screen.x, screen.y);
    ui::PointerOver(window);
    SendSetCursor(window, WM_MOUSEMOVE);
    if (IsWindow(window)) SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y));
    return true;
}

}  // namespace user

}  // namespace platform

// ---- Leaving windows ----

namespace {
// The window of the thread that waits for WM_MOUSELEAVE, null for none.
thread_local HWND t_leaveWatched = nullptr;
}  // namespace

BOOL TrackMouseEvent(TRACKMOUSEEVENT* track) {
    if (!track || track->cbSize < sizeof(TRACKMOUSEEVENT)) return FALSE;
    if (!(track->dwFlags & TME_LEAVE)) return TRUE;
    if (track->dwFlags & TME_CANCEL) {
        if (t_leaveWatched == track->hwndTrack) t_leaveWatched = nullptr;
        return TRUE;
    }
    if (!IsWindow(track->hwndTrack) || GetWindowThreadProcessId(track->hwndTrack, nullptr) != GetCurrentThreadId())
        return FALSE;
    t_leaveWatched = track->hwndTrack;
    return TRUE;
}

namespace platform::ui {
void PointerOver(HWND window) {
    HWND watched = t_leaveWatched;
    if (!watched || watched == window) return;
    t_leaveWatched = nullptr;
    if (IsWindow(watched)) PostMessageW(watched, WM_MOUSELEAVE, 0, 0);
}
}  // namespace platform::ui

// ---- The wait cursor of the framework ----

void CWinApp::DoWaitCursor(int code) { platform::WaitCursor(code); }

namespace {
void DoWait(int code) {
    if (CWinApp* app = AfxGetApp()) app->DoWaitCursor(code);
    else platform::WaitCursor(code);
}
}  // namespace

void CCmdTarget::BeginWaitCursor() { DoWait(1); }
void CCmdTarget::EndWaitCursor() { DoWait(-1); }
void CCmdTarget::RestoreWaitCursor() { DoWait(0); }

CWaitCursor::CWaitCursor() { DoWait(1); }
CWaitCursor::~CWaitCursor() { DoWait(-1); }
void CWaitCursor::Restore() { DoWait(0); }

// ---- The application's cursors ----

HCURSOR CWinApp::LoadCursor(UINT id) const { return ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCE(id)); }

HCURSOR CWinApp::LoadCursor(LPCWSTR name) const { return ::LoadCursorW(AfxGetResourceHandle(), name); }

HCURSOR CWinApp::LoadStandardCursor(LPCWSTR name) const { return ::LoadCursorW(nullptr, name); }
