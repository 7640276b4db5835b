// Hooked windows: the library's window procedure with its accelerator,
// size, erase, menu and hit-test rules, and the exports that register
// accelerators, host call-backs and hooks.
#include <vector>

#include "platform/cursor.h"
#include "platform/menu.h"
#include "platform/sync.h"
#include "platform/winapi.h"
#include "support/HookExports.h"
#include "support/SupportFrame.h"

namespace {

struct AccelTableReg {
    HACCEL table;
    HWND window;
};
struct MessageCallBackReg {
    SupportMessageCallBack callback;
    HWND window;
};
struct WindowHookReg {
    HWND window;
    WNDPROC forward;
};

// The registrations, in order. The call-back and hook tables and the
// suppression switch are guarded by the library mutex (Tables().mutex);
// the accelerator table is used by the host's thread only, as the
// accelerator exports and the hook procedure run there.
struct HookTables {
    HANDLE mutex = CreateMutexW(nullptr, FALSE, nullptr);
    std::vector<AccelTableReg> accelerators;
    std::vector<MessageCallBackReg> callbacks;
    std::vector<WindowHookReg> hooks;
    int suppress = 0;
};

HookTables& Tables() {
    // Kept for the whole process: a hooked window may still call in while
    // the library's static objects go.
    static HookTables* tables = new HookTables;
    return *tables;
}

constexpr DWORD kMutexWaitMs = 3000;

// Holds the library mutex for a scope when it could be had in time.
class MutexHold {
public:
    MutexHold() : held_(WaitForSingleObject(Tables().mutex, kMutexWaitMs) == WAIT_OBJECT_0) {}
    ~MutexHold() {
        if (held_) ReleaseMutex(Tables().mutex);
    }
    MutexHold(const MutexHold&) = delete;
    MutexHold& operator=(const MutexHold&) = delete;
    bool held() const { return held_; }

private:
    bool held_;
};

void RegisterAccelerators(HWND window, UINT table) {
    HACCEL accelerators = LoadAcceleratorsW(SupportResourceModule(), MAKEINTRESOURCEW(table));
    if (accelerators) Tables().accelerators.push_back({accelerators, window});
}

WNDPROC ForwardOf(HWND window) {
    for (const WindowHookReg& hook : Tables().hooks) {
        if (hook.window == window) return hook.forward;
    }
    return nullptr;
}

void RunCallbacks(HWND window) {
    // A call-back may register or remove others: walk a copy.
    const std::vector<MessageCallBackReg> callbacks = Tables().callbacks;
    for (const MessageCallBackReg& reg : callbacks) {
        if (reg.window == window && reg.callback) reg.callback(window);
    }
}

bool IsMenuOrSystemKeyMessage(UINT message) {
    switch (message) {
        case WM_CONTEXTMENU: case WM_SYSKEYDOWN: case WM_SYSKEYUP: case WM_SYSCHAR: case WM_INITMENU:
        case WM_INITMENUPOPUP: case WM_MENUSELECT: case WM_MENUCHAR: case WM_MENURBUTTONUP: case WM_MENUDRAG:
        case WM_MENUGETOBJECT: case WM_UNINITMENUPOPUP: case WM_MENUCOMMAND: case WM_ENTERMENULOOP:
        case WM_EXITMENULOOP: case WM_NEXTMENU: case WM_MDISETMENU: case WM_MDIREFRESHMENU:
            return true;
        default:
            return false;
    }
}

// The square at the bottom-right corner of the window rectangle: as wide as
// a vertical scroll-bar arrow is high, as high as a vertical scroll bar is
// wide.
bool InSizeGrip(HWND window, LPARAM lParam) {
    RECT r{};
    if (!GetWindowRect(window, &r)) return false;
    const int x = static_cast<int>(static_cast<unsigned>(lParam) & 0xFFFF);
    const int y = static_cast<int>((static_cast<unsigned>(lParam) >> 16) & 0xFFFF);
    const int width = GetSystemMetrics(SM_CYVSCROLL), height = GetSystemMetrics(SM_CXVSCROLL);
    return x >= r.right - width && x < r.right && y >= r.bottom - height && y < r.bottom;
}

LRESULT HookProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    MutexHold hold;
    if (!hold.held() || Tables().suppress) return DefWindowProcW(window, message, wParam, lParam);
    const std::vector<AccelTableReg> accelerators = Tables().accelerators;
    for (const AccelTableReg& reg : accelerators) {
        if (reg.window != window) continue;
        const DWORD position = GetMessagePos();
        MSG msg{window, message, wParam, lParam, static_cast<DWORD>(GetMessageTime()),
                {static_cast<LONG>(static_cast<short>(position & 0xFFFF)),
                 static_cast<LONG>(static_cast<short>(position >> 16))}};
        if (TranslateAcceleratorW(window, reg.table, &msg)) return DefWindowProcW(window, message, wParam, lParam);
    }
    if (message == WM_SIZE) {
        WNDPROC forward = ForwardOf(window);
        const LRESULT result = forward ? CallWindowProcW(forward, window, message, wParam, lParam) : 0;
        RunCallbacks(window);
        return result;
    }
    if (message == WM_ERASEBKGND) {
        const LRESULT result = DefWindowProcW(window, message, wParam, lParam);
        RunCallbacks(window);
        return result;
    }
    if (IsMenuOrSystemKeyMessage(message)) return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCHITTEST && InSizeGrip(window, lParam)) return HTBOTTOMRIGHT;
    WNDPROC forward = ForwardOf(window);
    return forward ? CallWindowProcW(forward, window, message, wParam, lParam) : 0;
}

}  // namespace

void RegisterGraphEditorAccelerators(HWND window) { RegisterAccelerators(window, 181); }

void RegisterSimulatorAccelerators(HWND window) { RegisterAccelerators(window, 182); }

void RegisterIconEditorAccelerators(HWND window) { RegisterAccelerators(window, 183); }

void UnregisterAccelerators(HWND window) {
    auto& accelerators = Tables().accelerators;
    for (auto it = accelerators.begin(); it != accelerators.end(); ++it) {
        if (it->window == window) {
            DestroyAcceleratorTable(it->table);
            accelerators.erase(it);
            return;
        }
    }
}

void SetMessageBlock(SupportMessageCallBack callback, HWND window) {
    MutexHold hold;
    if (hold.held()) Tables().callbacks.push_back({callback, window});
}

void SuppressWindowMessages(int suppress) {
    MutexHold hold;
    if (hold.held()) Tables().suppress = suppress;
}

void HookMyWindowProcedure(HWND window) {
    MutexHold hold;
    if (!hold.held()) return;
    wchar_t className[257] = {};
    if (GetClassNameW(window, className, 257) <= 0) return;
    // The class's procedure, not the one the window has now: classes are
    // found by name.
    WNDCLASSW cls{};
    if (!GetClassInfoW(nullptr, className, &cls)) return;
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HookProcedure));
    Tables().hooks.push_back({window, cls.lpfnWndProc});
}

void UnhookWindowProcedure(HWND window) {
    MutexHold hold;
    if (!hold.held()) return;
    auto& hooks = Tables().hooks;
    for (auto it = hooks.begin(); it != hooks.end(); ++it) {
        if (it->window == window) {
            SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(it->forward));
            hooks.erase(it);
            break;
        }
    }
    auto& callbacks = Tables().callbacks;
    for (auto it = callbacks.begin(); it != callbacks.end(); ++it) {
        if (it->window == window) {
            callbacks.erase(it);
            break;
        }
    }
}

LRESULT DefaultWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}
