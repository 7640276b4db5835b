// X input: the display thread turns events into raw records queued to the
// owner thread of the window; the owner thread cooks each into the messages
// a person's action gives (hit test, capture, WM_SETCURSOR, activation and
// focus), as platform::user::ClickWindowPoint does for a click.
//
// Keys: the virtual-key code comes from the keysym the key gives in the
// current layout without modifiers (letters by what they type, so the key
// that types "z" is 'Z' in any layout); the text the input method gives
// (dead keys and compositions included) waits beside the key's WM_KEYDOWN
// and becomes its WM_CHAR in TranslateMessage, so accelerators that eat the
// key also eat its character.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <set>
#include <string>

#include "display_impl.h"
#include "platform/cursor.h"
#include "platform/detail/display_calls.h"
#include "platform/menu.h"
#include "platform/messages.h"
#include "platform/sync.h"
#include "platform/text.h"
#include "platform/winapi.h"
#include "platform/winconst.h"

namespace platform::display {

namespace {

using XGuard = std::lock_guard<XMutex>;
using platform::detail::RawInput;

// The input method of the connection; written once when it opens.
XIM g_inputMethod = nullptr;

// Merging kinds of records (RawInput::merges).
constexpr int kMergeMotion = 1;
constexpr int kMergeGeometry = 2;

// The text typed by a key press, waiting for TranslateMessage: the press's
// serial (in the high half of its WM_KEYDOWN's lParam) and the text. Per
// owner thread; a short list, as only the newest presses are translated.
struct TypedText {
    unsigned serial;
    std::wstring text;
};
thread_local std::deque<TypedText> t_typed;
thread_local unsigned t_nextSerial = 1;
// Alt was pressed and no other key since: its release opens the menu bar.
thread_local bool t_altAlone = false;
constexpr size_t kTypedKept = 64;

// A double click: the last press of the process (a press anywhere else in
// between makes the next one a single click again). Guarded by PressLock().
struct LastPress {
    HWND window = nullptr;
    unsigned button = 0;
    unsigned long time = 0;
    POINT at{0, 0};
    bool wasDouble = false;
};
LastPress g_lastPress;
std::mutex& PressLock() {
    static auto* m = new std::mutex;
    return *m;
}
constexpr unsigned long kDoubleClickMs = 500;
constexpr int kDoubleClickSlop = 4;

// The window that had the pointer last; per owner thread.
thread_local HWND t_pointerWindow = nullptr;

UINT VirtualKey(unsigned long keysym) {
    if (keysym >= XK_a && keysym <= XK_z) return static_cast<UINT>('A' + (keysym - XK_a));
    if (keysym >= XK_A && keysym <= XK_Z) return static_cast<UINT>('A' + (keysym - XK_A));
    if (keysym >= XK_0 && keysym <= XK_9) return static_cast<UINT>('0' + (keysym - XK_0));
    if (keysym >= XK_F1 && keysym <= XK_F12) return static_cast<UINT>(VK_F1 + (keysym - XK_F1));
    if (keysym >= XK_KP_0 && keysym <= XK_KP_9) return static_cast<UINT>(0x60 + (keysym - XK_KP_0));
    switch (keysym) {
        case XK_BackSpace: return VK_BACK;
        case XK_Tab:
        case XK_ISO_Left_Tab: return VK_TAB;
        case XK_Return:
        case XK_KP_Enter: return VK_RETURN;
        case XK_Escape: return VK_ESCAPE;
        case XK_space: return VK_SPACE;
        case XK_Prior:
        case XK_KP_Prior: return VK_PRIOR;
        case XK_Next:
        case XK_KP_Next: return VK_NEXT;
        case XK_End:
        case XK_KP_End: return VK_END;
        case XK_Home:
        case XK_KP_Home: return VK_HOME;
        case XK_Left:
        case XK_KP_Left: return VK_LEFT;
        case XK_Up:
        case XK_KP_Up: return VK_UP;
        case XK_Right:
        case XK_KP_Right: return VK_RIGHT;
        case XK_Down:
        case XK_KP_Down: return VK_DOWN;
        case XK_Insert:
        case XK_KP_Insert: return VK_INSERT;
        case XK_Delete:
        case XK_KP_Delete: return VK_DELETE;
        case XK_Shift_L:
        case XK_Shift_R: return VK_SHIFT;
        case XK_Control_L:
        case XK_Control_R: return VK_CONTROL;
        case XK_Alt_L:
        case XK_Alt_R:
        case XK_Meta_L:
        case XK_Meta_R: return VK_MENU;
        case XK_Menu: return VK_APPS;
        case XK_KP_Add: return VK_ADD;
        case XK_KP_Subtract: return VK_SUBTRACT;
        case XK_KP_Multiply: return 0x6A;
        case XK_KP_Divide: return 0x6F;
        case XK_KP_Decimal: return 0x6E;
        case XK_plus: return 0xBB;
        case XK_comma: return 0xBC;
        case XK_minus: return 0xBD;
        case XK_period: return 0xBE;
        default: return 0;
    }
}

DWORD ButtonFlags(unsigned state) {
    DWORD flags = 0;
    if (state & Button1Mask) flags |= MK_LBUTTON;
    if (state & Button2Mask) flags |= MK_MBUTTON;
    if (state & Button3Mask) flags |= MK_RBUTTON;
    if (state & ShiftMask) flags |= MK_SHIFT;
    if (state & ControlMask) flags |= MK_CONTROL;
    return flags;
}

// The top-level window and owner thread of an X window; false for windows
// that are not ours. Under TableLock().
bool OwnerOfLocked(Window window, HWND* top, DWORD* tid) {
    auto it = XWindows().find(window);
    if (it == XWindows().end()) return false;
    *top = it->second.hwnd;
    *tid = it->second.ownerThread;
    return true;
}

void Post(Window window, std::unique_ptr<InputRecord> record) {
    HWND top;
    DWORD tid;
    {
        std::lock_guard<std::mutex> t(TableLock());
        if (!OwnerOfLocked(window, &top, &tid)) return;
    }
    record->window = top;
    platform::detail::PostRawInput(tid, std::move(record));
}

std::wstring KeyText(Display*, XKeyEvent& key, unsigned long* keysym) {
    XIC context = nullptr;
    {
        std::lock_guard<std::mutex> t(TableLock());
        auto it = XWindows().find(key.window);
        if (it != XWindows().end()) context = it->second.inputContext;
    }
    char buffer[256];
    KeySym sym = NoSymbol;
    int n = 0;
    if (context) {
        Status status = 0;
        n = Xutf8LookupString(context, &key, buffer, sizeof buffer - 1, &sym, &status);
        if (status != XLookupChars && status != XLookupBoth) n = 0;
    } else {
        n = XLookupString(&key, buffer, sizeof buffer - 1, &sym, nullptr);
        // Without an input method the bytes are Latin-1.
        std::wstring text;
        for (int i = 0; i < n; ++i)
            if (buffer[i] != 0x7f) text.push_back(static_cast<unsigned char>(buffer[i]));
        *keysym = XLookupKeysym(&key, 0);
        return text;
    }
    buffer[std::max(0, n)] = 0;
    *keysym = XLookupKeysym(&key, 0);
    std::wstring text = Utf8ToWide(std::string(buffer, static_cast<size_t>(std::max(0, n))));
    // Delete types nothing (its key does the deleting).
    std::erase(text, L'\x7f');
    return text;
}

// ---- on the owner thread ----

bool ClassHasDoubleClicks(HWND hwnd) { return (GetClassLongPtrW(hwnd, GCL_STYLE) & CS_DBLCLKS) != 0; }

// Whether a window and every window it lies in are enabled: the children of a
// window that a modal loop disabled take no clicks either.
bool EnabledWithItsParents(HWND hwnd) {
    for (HWND at = hwnd; at; at = GetParent(at)) {
        if (!IsWindowEnabled(at)) return false;
        if (!(GetWindowLongPtrW(at, GWL_STYLE) & WS_CHILD)) break;
    }
    return true;
}

void CookButton(const InputRecord& r) {
    HWND top = r.window;
    if (!IsWindow(top)) return;
    bool wheel = r.button >= 4 && r.button <= 7;
    if (wheel && !r.press) return;
    // GetKeyState follows the buttons too.
    if (!wheel && r.button <= 3)
        platform::SetKeyDown(r.button == 1 ? VK_LBUTTON : r.button == 3 ? VK_RBUTTON : VK_MBUTTON, r.press);
    HWND capture = GetCapture();
    HWND target = capture ? capture : platform::ui::WindowAtPoint(top, r.root);
    if (!target) return;
    LPARAM screen = MAKELPARAM(r.root.x, r.root.y);
    if (wheel) {
        // The wheel turns the window with the focus, else the one under the pointer.
        HWND focus = GetFocus();
        HWND to = focus ? focus : target;
        short delta = static_cast<short>(r.button == 4 || r.button == 6 ? 120 : -120);
        UINT message = r.button <= 5 ? WM_MOUSEWHEEL : 0x020E;  // WM_MOUSEHWHEEL
        PostMessageW(to, message, MAKEWPARAM(ButtonFlags(r.state), static_cast<WORD>(delta)), screen);
        return;
    }
    if (!capture && !EnabledWithItsParents(target)) return;
    if (r.press && !capture) {
        // A press activates the top-level window it falls in.
        if (GetActiveWindow() != top && IsWindowEnabled(top)) SetActiveWindow(top);
    }
    LRESULT hit = capture ? HTCLIENT : SendMessageW(target, WM_NCHITTEST, 0, screen);
    if (!IsWindow(target)) return;
    if (r.press && !capture) {
        // The pressed window hears WM_MOUSEACTIVATE first, as on the window
        // system (a view takes the keyboard focus then); an answer that eats
        // the press ends it here.
        const UINT pressed = r.button == 1 ? WM_LBUTTONDOWN : r.button == 3 ? WM_RBUTTONDOWN : WM_MBUTTONDOWN;
        const LRESULT activate = SendMessageW(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top),
                                              MAKELPARAM(static_cast<WORD>(hit), pressed));
        if (!IsWindow(target) || activate == MA_ACTIVATEANDEAT || activate == MA_NOACTIVATEANDEAT) return;
    }
    UINT base = r.button == 1 ? WM_LBUTTONDOWN : r.button == 3 ? WM_RBUTTONDOWN : WM_MBUTTONDOWN;
    UINT message = r.press ? base : base + 1;
    if (r.press) {
        SendMessageW(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(hit, base));
        bool wants = ClassHasDoubleClicks(target);
        std::lock_guard<std::mutex> lock(PressLock());
        LastPress& last = g_lastPress;
        bool isDouble = wants && !last.wasDouble && last.window == target && last.button == r.button &&
                        r.time - last.time <= kDoubleClickMs && std::abs(r.root.x - last.at.x) <= kDoubleClickSlop &&
                        std::abs(r.root.y - last.at.y) <= kDoubleClickSlop;
        last = LastPress{target, r.button, r.time, r.root, isDouble};
        if (isDouble) message = base + 2;
    }
    DWORD flags = ButtonFlags(r.state);
    // The state is the one before the event: the pressed button is down now.
    UINT bit = r.button == 1 ? MK_LBUTTON : r.button == 3 ? MK_RBUTTON : MK_MBUTTON;
    flags = r.press ? (flags | bit) : (flags & ~bit);
    if (hit == HTCLIENT) {
        POINT c = r.root;
        ScreenToClient(target, &c);
        PostMessageW(target, message, flags, MAKELPARAM(c.x, c.y));
    } else if (hit != HTNOWHERE && hit != HTERROR) {
        PostMessageW(target, message - WM_LBUTTONDOWN + WM_NCLBUTTONDOWN, static_cast<WPARAM>(hit), screen);
    }
}

void CookMotion(const InputRecord& r) {
    HWND top = r.window;
    if (!IsWindow(top)) return;
    HWND capture = GetCapture();
    HWND target = capture ? capture : platform::ui::WindowAtPoint(top, r.root);
    if (!target) return;
    LPARAM screen = MAKELPARAM(r.root.x, r.root.y);
    LRESULT hit = capture ? HTCLIENT : SendMessageW(target, WM_NCHITTEST, 0, screen);
    if (!IsWindow(target)) return;
    SetCursorPos(r.root.x, r.root.y);
    if (!capture) {
        platform::ui::PointerOver(target);
        SendMessageW(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(hit, WM_MOUSEMOVE));
    }
    t_pointerWindow = target;
    if (hit == HTCLIENT) {
        POINT c = r.root;
        ScreenToClient(target, &c);
        PostMessageW(target, WM_MOUSEMOVE, ButtonFlags(r.state), MAKELPARAM(c.x, c.y));
    } else if (hit != HTNOWHERE && hit != HTERROR) {
        PostMessageW(target, 0x00A0 /* WM_NCMOUSEMOVE */, static_cast<WPARAM>(hit), screen);
    }
}

void CookKey(InputRecord& r) {
    HWND top = r.window;
    if (!IsWindow(top)) return;
    UINT vk = VirtualKey(r.keysym);
    if (vk) platform::SetKeyDown(static_cast<int>(vk), r.press);
    bool alt = (r.state & Mod1Mask) != 0;
    // Alt is let go alone when no key was pressed since it went down, Alt+F4
    // and keys of disabled windows too.
    if (r.press) t_altAlone = vk == VK_MENU;
    if (r.press && alt && vk == VK_F4) {
        PostMessageW(top, WM_SYSCOMMAND, SC_CLOSE, 0);
        return;
    }
    HWND focus = GetFocus();
    HWND to = focus && (focus == top || IsChild(top, focus)) ? focus : top;
    // Keys of a window that another window's modal loop disabled go nowhere.
    if (!IsWindowEnabled(top)) return;
    unsigned serial = 0;
    if (r.press && !r.text.empty()) {
        serial = t_nextSerial++;
        if (t_nextSerial == 0) t_nextSerial = 1;
        t_typed.push_back(TypedText{serial, std::move(r.text)});
        if (t_typed.size() > kTypedKept) t_typed.pop_front();
    }
    if (!vk && !serial) return;
    LPARAM lParam = 1 | (static_cast<LPARAM>(r.keycode & 0xFF) << 16) | (static_cast<LPARAM>(serial) << 32);
    if (!r.press) lParam |= static_cast<LPARAM>(0xC0000000u);
    UINT message = r.press ? WM_KEYDOWN : WM_KEYUP;
    // Keys with Alt held and F10 are the system's (the menu bar's) keys; so
    // is Alt let go without another key between.
    if ((alt && vk != VK_MENU) || vk == VK_F10) message = r.press ? WM_SYSKEYDOWN : WM_SYSKEYUP;
    if (vk == VK_MENU && !r.press && t_altAlone) message = WM_SYSKEYUP;
    PostMessageW(to, message, vk, lParam);
}

void CookFocus(const InputRecord& r) {
    HWND top = r.window;
    if (!IsWindow(top)) return;
    if (r.press) {
        ActivateFromServer(top);
        return;
    }
    // The keyboard went to another program: the thread's menu or drag ends
    // and its active window is deactivated.
    if (!r.focusLeft) return;
    if (HWND capture = GetCapture()) PostMessageW(capture, WM_CANCELMODE, 0, 0);
    if (GetActiveWindow() == top) SetActiveWindow(nullptr);
}

void CookGeometry(const InputRecord& r) {
    HWND top = r.window;
    RECT now;
    if (!IsWindow(top) || !GetWindowRect(top, &now)) return;
    int width = r.geometry.right - r.geometry.left, height = r.geometry.bottom - r.geometry.top;
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    if (width != now.right - now.left || height != now.bottom - now.top) {
        // The window's limits hold for a person's resize too.
        SIZE size = platform::ui::TrackSizeInLimits(top, width, height);
        width = size.cx, height = size.cy;
    } else {
        flags |= SWP_NOSIZE;
    }
    if (r.geometry.left == now.left && r.geometry.top == now.top) flags |= SWP_NOMOVE;
    if ((flags & (SWP_NOMOVE | SWP_NOSIZE)) == (SWP_NOMOVE | SWP_NOSIZE)) return;
    SetWindowPos(top, nullptr, r.geometry.left, r.geometry.top, width, height, flags);
}

}  // namespace

void InitInputMethod(Display* display) {
    g_inputMethod = XOpenIM(display, nullptr, nullptr, nullptr);
}

XIC MakeInputContext(Display*, Window window) {
    if (!g_inputMethod) return nullptr;
    return XCreateIC(g_inputMethod, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow, window,
                     XNFocusWindow, window, nullptr);
}

void HandleEvent(Display* display, XEvent& e) {
    if (HandleDndEvent(display, e)) return;
    if (HandleSelectionEvent(display, e)) return;
    switch (e.type) {
        case MappingNotify:
            // The layout changed (setxkbmap): keysyms are looked up anew.
            XRefreshKeyboardMapping(&e.xmapping);
            break;
        case Expose:
            AnswerExpose(display, e.xexpose);
            break;
        case MapNotify: {
            bool focus = false;
            {
                std::lock_guard<std::mutex> t(TableLock());
                auto it = XWindows().find(e.xmap.window);
                if (it != XWindows().end()) {
                    XWindowAttributes a;
                    focus = XGetWindowAttributes(display, e.xmap.window, &a) && !a.override_redirect;
                }
            }
            if (focus) XSetInputFocus(display, e.xmap.window, RevertToParent, CurrentTime);
            break;
        }
        case ButtonPress:
        case ButtonRelease: {
            auto r = std::make_unique<InputRecord>();
            r->kind = RecordKind::Button;
            r->press = e.type == ButtonPress;
            r->button = e.xbutton.button;
            r->state = e.xbutton.state;
            r->root = FromScreen(e.xbutton.x_root, e.xbutton.y_root);
            r->time = e.xbutton.time;
            Post(e.xbutton.window, std::move(r));
            break;
        }
        case MotionNotify: {
            auto r = std::make_unique<InputRecord>();
            r->kind = RecordKind::Motion;
            r->merges = kMergeMotion;
            r->state = e.xmotion.state;
            r->root = FromScreen(e.xmotion.x_root, e.xmotion.y_root);
            r->time = e.xmotion.time;
            Post(e.xmotion.window, std::move(r));
            break;
        }
        case EnterNotify:
        case LeaveNotify: {
            // Crossings of grabs, and leaving for a window inside, are no moves.
            if (e.xcrossing.mode != NotifyNormal || e.xcrossing.detail == NotifyInferior) break;
            auto r = std::make_unique<InputRecord>();
            r->kind = RecordKind::Crossing;
            r->press = e.type == EnterNotify;
            r->state = e.xcrossing.state;
            r->root = POINT{e.xcrossing.x_root, e.xcrossing.y_root};
            r->time = e.xcrossing.time;
            Post(e.xcrossing.window, std::move(r));
            break;
        }
        case KeyPress:
        case KeyRelease: {
            auto r = std::make_unique<InputRecord>();
            r->kind = RecordKind::Key;
            r->press = e.type == KeyPress;
            r->keycode = e.xkey.keycode;
            r->state = e.xkey.state;
            r->time = e.xkey.time;
            if (r->press) r->text = KeyText(display, e.xkey, &r->keysym);
            else r->keysym = XLookupKeysym(&e.xkey, 0);
            Post(e.xkey.window, std::move(r));
            break;
        }
        case FocusIn:
        case FocusOut: {
            // Grabs, and the focus that follows the pointer, are no change of focus.
            if (e.xfocus.mode == NotifyGrab || e.xfocus.mode == NotifyUngrab || e.xfocus.detail == NotifyPointer) break;
            XIC context = nullptr;
            {
                std::lock_guard<std::mutex> t(TableLock());
                auto it = XWindows().find(e.xfocus.window);
                if (it != XWindows().end()) context = it->second.inputContext;
            }
            if (context) {
                if (e.type == FocusIn) XSetICFocus(context);
                else XUnsetICFocus(context);
            }
            auto r = std::make_unique<InputRecord>();
            r->kind = RecordKind::Focus;
            r->press = e.type == FocusIn;
            if (e.type == FocusOut) {
                // Whether the focus left the process's windows (not to another of ours).
                Window now = 0;
                int revert = 0;
                XGetInputFocus(display, &now, &revert);
                std::lock_guard<std::mutex> t(TableLock());
                r->focusLeft = XWindows().find(now) == XWindows().end();
            }
            Post(e.xfocus.window, std::move(r));
            break;
        }
        case ConfigureNotify: {
            const XConfigureEvent& c = e.xconfigure;
            int x = c.x, y = c.y;
            if (!c.send_event) {
                // Relative to the parent, which a window manager may have put around it.
                Window child;
                XTranslateCoordinates(display, c.window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
            }
            RECT g{x, y, x + c.width, y + c.height};
            {
                std::lock_guard<std::mutex> t(TableLock());
                auto it = XWindows().find(c.window);
                if (it == XWindows().end() || SameRect(it->second.geometry, g)) break;
                it->second.geometry = g;
            }
            auto r = std::make_unique<InputRecord>();
            r->kind = RecordKind::Configure;
            r->merges = kMergeGeometry;
            const int s = PictureScale();
            r->geometry = RECT{g.left / s, g.top / s, g.right / s, g.bottom / s};
            Post(c.window, std::move(r));
            break;
        }
        case ClientMessage:
            if (static_cast<Atom>(e.xclient.message_type) == GetAtoms().wmProtocols &&
                static_cast<Atom>(e.xclient.data.l[0]) == GetAtoms().wmDeleteWindow) {
                auto r = std::make_unique<InputRecord>();
                r->kind = RecordKind::Close;
                Post(e.xclient.window, std::move(r));
            }
            break;
        default: break;
    }
}

void CookRecord(std::unique_ptr<RawInput> raw) {
    auto* r = dynamic_cast<InputRecord*>(raw.get());
    if (!r) return;
    switch (r->kind) {
        case RecordKind::Button: CookButton(*r); break;
        case RecordKind::Motion: CookMotion(*r); break;
        case RecordKind::Crossing:
            // Entering moves the pointer into the window; leaving it for no
            // window of ours ends what watched it.
            if (r->press) CookMotion(*r);
            else platform::ui::PointerOver(nullptr);
            break;
        case RecordKind::Key: CookKey(*r); break;
        case RecordKind::Focus: CookFocus(*r); break;
        case RecordKind::Configure: CookGeometry(*r); break;
        case RecordKind::Dnd: CookDnd(*r); break;
        case RecordKind::Close:
            if (IsWindow(r->window)) PostMessageW(r->window, WM_SYSCOMMAND, SC_CLOSE, 0);
            break;
        case RecordKind::ChildExpose:
            if (IsWindow(r->window)) InvalidateRect(r->window, nullptr, FALSE);
            break;
    }
}

BOOL TranslateKey(const MSG* msg) {
    if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) return FALSE;
    unsigned serial = static_cast<unsigned>(static_cast<unsigned long long>(msg->lParam) >> 32);
    if (!serial) return FALSE;
    auto it = std::find_if(t_typed.begin(), t_typed.end(), [&](const TypedText& t) { return t.serial == serial; });
    if (it == t_typed.end()) return FALSE;
    std::wstring text = std::move(it->text);
    t_typed.erase(it);
    UINT message = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    for (wchar_t c : text) PostMessageW(msg->hwnd, message, static_cast<WPARAM>(c), msg->lParam);
    return TRUE;
}

void PostLostConnection() {
    std::set<DWORD> threads;
    {
        std::lock_guard<std::mutex> t(TableLock());
        for (auto& [window, e] : XWindows()) threads.insert(e.ownerThread);
    }
    for (DWORD tid : threads) PostThreadMessageW(tid, WM_QUIT, 0, 0);
}

void InstallCalls() {
    platform::detail::InputCalls calls{};
    calls.cook = &CookRecord;
    calls.idle = &PresentIdle;
    calls.translate = &TranslateKey;
    platform::detail::SetInputCalls(calls);
}

}  // namespace platform::display
