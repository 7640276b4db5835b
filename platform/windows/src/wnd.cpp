// CCmdTarget, command UI and CWnd: attaching objects to windows, message
// maps and the routing of commands and notifications.
#include <cwchar>
#include <mutex>
#include <set>
#include <unordered_map>
#include <vector>

#include "platform/app.h"
#include "platform/controls.h"
#include "platform/listctrl.h"
#include "platform/menu.h"
#include "platform/treectrl.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "platform/wnd.h"
#include "winapi_impl.h"

using namespace platform::ui;

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

using platform::CompareNoCase;

// The CWnd being created by CWnd::CreateEx on this thread.
thread_local CWnd* t_creating = nullptr;
// The messages being handled on this thread, innermost last (for Default).
thread_local std::vector<MSG> t_current;
// While UpdateData runs, control notifications to this window are ignored.
thread_local HWND t_lockoutNotify = nullptr;

// Temporary CWnd objects of windows that have no permanent one; each lives
// until its window is destroyed. Guarded by TreeLock().
std::unordered_map<HWND, std::unique_ptr<CWnd>>& Temporaries() {
    // The map is allocated once and never freed, so its CWnd objects are not destroyed with the
    // other statics at process exit.
    static auto* m = new std::unordered_map<HWND, std::unique_ptr<CWnd>>;
    return *m;
}

// The window procedure of windows attached to a CWnd.
LRESULT AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The object is looked up again for each message, so a window that was detached in the
    // meantime takes the branch below instead of using a stale pointer.
    CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
    if (!wnd) {
        // The object is gone: the window's class handles it.
        WNDPROC cls = nullptr;
        {
            Lock lock(TreeLock());
            if (Window* w = Find(hwnd)) cls = w->classProc;
        }
        // Calling the class procedure when it is AfxWndProc itself would recurse without end, so
        // that case goes to DefWindowProcW, as does a window that is not found.
        return cls && cls != &AfxWndProc ? cls(hwnd, message, wParam, lParam) : DefWindowProcW(hwnd, message, wParam, lParam);
    }
    // The message is recorded before dispatch so that Default() can repeat it with its original
    // parameters. A message sent from inside a handler is pushed on top and popped before the
    // outer handler continues.
    t_current.push_back(MSG{hwnd, message, wParam, lParam, 0, {0, 0}});
    LRESULT r = wnd->WindowProc(message, wParam, lParam);
    // A handler may have deleted the object by now, so nothing after WindowProc touches `wnd`;
    // only the thread's own stack is used.
    t_current.pop_back();
    return r;
}

// The procedure a CWnd replaced when it subclassed its window.
std::unordered_map<const CWnd*, WNDPROC>& SuperProcs() {
    // Entries are keyed by object, not by window. Detach, DetachDestroyed and the CWnd destructor
    // erase them, so a new object at the same address can't inherit an old procedure.
    static auto* m = new std::unordered_map<const CWnd*, WNDPROC>;
    return *m;
}

// Gives nullptr for an object that did not replace a procedure, for example one bound with Attach
// or a temporary one; CWnd::DefWindowProc then uses the system default.
WNDPROC SuperProcOf(const CWnd* wnd) {
    Lock lock(TreeLock());
    auto it = SuperProcs().find(wnd);
    return it == SuperProcs().end() ? nullptr : it->second;
}

// Installed as g_attachCreating. It binds a new window to the object that CWnd::CreateEx left in
// t_creating, and does nothing for windows created without a CWnd.
void AttachCreating(HWND hwnd) {
    CWnd* wnd = t_creating;
    if (!wnd) return;
    // Cleared before anything else runs, so that a further window created from PreSubclassWindow
    // or a message handler is not bound to the same object.
    t_creating = nullptr;
    {
        Lock lock(TreeLock());
        Window* w = Find(hwnd);
        if (!w) return;
        wnd->m_hWnd = hwnd;
        w->wnd = wnd;
        // The current procedure must be saved before it is overwritten on the next line;
        // CWnd::DefWindowProc passes unhandled messages to it.
        SuperProcs()[wnd] = w->proc;
        w->proc = &AfxWndProc;
    }
    // Called after this function has released its lock, with m_hWnd already set, so an override
    // can use the window.
    wnd->PreSubclassWindow();
}

// Installed as g_detachDestroyed. It cuts the links in both directions between a destroyed window
// and its permanent object, and disposes of the window's temporary object if it has one.
void DetachDestroyed(HWND hwnd) {
    CWnd* wnd = nullptr;
    // Declared outside the locked block, so the temporary object is deleted at the end of the
    // function and not while this function holds the lock.
    std::unique_ptr<CWnd> temp;
    {
        Lock lock(TreeLock());
        Window* w = Find(hwnd);
        if (w) {
            wnd = w->wnd;
            w->wnd = nullptr;
        }
        auto it = Temporaries().find(hwnd);
        if (it != Temporaries().end()) {
            temp = std::move(it->second);
            Temporaries().erase(it);
        }
        if (wnd) SuperProcs().erase(wnd);
    }
    // With its handle cleared, the temporary object's destructor has no window left to look up.
    if (temp) temp->m_hWnd = nullptr;
    // The object may already hold another handle or none, in which case it is left alone and gets
    // no PostNcDestroy.
    if (wnd && wnd->m_hWnd == hwnd) {
        wnd->m_hWnd = nullptr;
        // This must stay the last use of `wnd`, because an override of PostNcDestroy may delete
        // the object.
        wnd->PostNcDestroy();
    }
}

// The constructor of the one static instance sets both hooks during static initialization, before
// any window can be created from main code.
struct HookInstaller {
    HookInstaller() {
        g_attachCreating = &AttachCreating;
        g_detachDestroyed = &DetachDestroyed;
    }
} g_hookInstaller;

// Runs the first entry of the chain that takes the message; TRUE when one did.
BOOL InvokeEntries(const AFX_MSGMAP* map, CCmdTarget* target, UINT message, UINT code, UINT id, WPARAM wParam,
                   LPARAM lParam, void* extra, LRESULT* result, bool onlyCheck = false) {
    // The walk goes from the most derived class's map towards the base, so a derived entry wins
    // over a base entry for the same message. A null pfnGetBaseMap ends the chain.
    for (; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        // A table has no stored length; the first entry with a null `invoke` ends it.
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e && e->invoke; ++e) {
            // An entry with pRegistered holds a pointer to a message number obtained at run time,
            // so the value is read at each lookup. Zero counts as not registered and never
            // matches, and commands and notifications skip such entries.
            if (e->pRegistered) {
                if (message == WM_COMMAND || message == WM_NOTIFY || *e->pRegistered == 0 || *e->pRegistered != message)
                    continue;
            } else if (e->nMessage != message || e->nCode != code || id < e->nID || id > e->nLastID) {
                // Ids match inclusively: an entry with nID 100 and nLastID 109 takes 100 to 109
                // and refuses 110. Callers pass code 0 and id 0 for plain messages, so their
                // entries must cover id 0.
                continue;
            }
            // Reports that an entry exists without running it; CCmdUI::DoUpdate uses this to learn
            // whether a command has a handler.
            if (onlyCheck) return TRUE;
            LRESULT r = 0;
            CCmdUI* ui = (message == WM_COMMAND && code == CN_UPDATE_COMMAND_UI) ? static_cast<CCmdUI*>(extra) : nullptr;
            // A handler that returns false has declined the message, and the search goes on with
            // the next entry and then the base maps.
            if (e->invoke(target, id, wParam, lParam, extra, &r)) {
                // An update handler can ask for the search to continue by setting
                // m_bContinueRouting. The flag is reset for the next handler, and if no later
                // entry takes the command the result is FALSE, as if it had not been handled.
                if (ui && ui->m_bContinueRouting) {
                    ui->m_bContinueRouting = FALSE;
                    continue;
                }
                if (result) *result = r;
                return TRUE;
            }
        }
        if (!map->pfnGetBaseMap) break;
    }
    return FALSE;
}

}  // namespace

// ---- message maps and CCmdTarget ----

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
    // The null base pointer makes this map the end of each chain that reaches it.
    static const AFX_MSGMAP map = {nullptr, entries};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

// `handlerInfo` serves only as a switch here: any non-null value turns the call into a check that
// runs no handler. It is neither read through nor filled in.
BOOL CCmdTarget::OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) {
    return InvokeEntries(GetMessageMap(), this, WM_COMMAND, static_cast<UINT>(code), id, 0, 0, extra, nullptr,
                         handlerInfo != nullptr);
}

// Walks the maps in the same order as InvokeEntries but returns the entry instead of running it.
// Entries with pRegistered are compared by message value alone, without code or id. Gives nullptr
// when nothing matches.
const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id) {
    for (; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e && e->invoke; ++e) {
            if (e->pRegistered ? *e->pRegistered == message
                               : (e->nMessage == message && e->nCode == code && id >= e->nID && id <= e->nLastID))
                return e;
        }
        if (!map->pfnGetBaseMap) break;
    }
    return nullptr;
}

// ---- CCmdUI ----

void CCmdUI::Enable(BOOL on) {
    // A menu takes precedence over a control. The item is addressed by position, so m_nIndex must
    // be current when a handler inserts or removes items.
    if (m_pMenu) {
        m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (on ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
    } else if (m_pOther) {
        m_pOther->EnableWindow(on);
    }
    // Tells DoUpdate that a handler has decided the state, so its automatic enabling must not
    // override that decision.
    m_bEnableChanged = TRUE;
}

// For a menu item any non-zero value means checked, while a control receives the value unchanged,
// so 2 (BST_INDETERMINATE) shows a third state only on a button that supports it.
void CCmdUI::SetCheck(int check) {
    if (m_pMenu) {
        m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (check ? MF_CHECKED : MF_UNCHECKED));
    } else if (m_pOther) {
        m_pOther->SendMessage(BM_SETCHECK, static_cast<WPARAM>(check));
    }
}

// There is no separate radio mark: the item gets the same check as SetCheck gives, and the other
// items of the group are not cleared.
void CCmdUI::SetRadio(BOOL on) { SetCheck(on ? 1 : 0); }

void CCmdUI::SetText(LPCWSTR text) {
    if (m_pMenu) {
        // ModifyMenu replaces the item's flags together with its text, so the gray, disabled and
        // checked bits are read first and passed back. Without them a new text would enable and
        // uncheck the item.
        UINT state = m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION);
        m_pMenu->ModifyMenu(m_nIndex, MF_BYPOSITION | MF_STRING | (state & (MF_GRAYED | MF_DISABLED | MF_CHECKED)),
                            m_nID, text);
    } else if (m_pOther) {
        m_pOther->SetWindowText(text);
    }
}

// Sends the update through the target's command routing with this object as `extra`, then
// optionally enables or disables the item by whether its command has a handler. Returns whether an
// update handler took it.
BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler) {
    if (!target) return FALSE;
    // Reset so that a flag left from an earlier pass does not suppress the automatic state below.
    m_bEnableChanged = FALSE;
    BOOL handled = target->OnCmdMsg(m_nID, static_cast<int>(CN_UPDATE_COMMAND_UI), this, nullptr);
    // An update handler may call Enable and still let the routing continue. `handled` is then
    // FALSE, but m_bEnableChanged is TRUE and the handler's choice stands.
    if (!handled && disableIfNoHandler && !m_bEnableChanged) {
        // Enabled only when some handler would take the command.
        Enable(target->OnCmdMsg(m_nID, CN_COMMAND, nullptr, reinterpret_cast<void*>(1)));
    }
    return handled;
}

// ---- CWnd ----

IMPLEMENT_DYNAMIC(CWnd, CObject)

const CWnd CWnd::wndTop(HWND_TOP);
// These objects wrap the special insert-after values, not real windows. SetWindowPos reads m_hWnd
// from them, so they can be passed wherever it expects a window.
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

const AFX_MSGMAP* CWnd::GetThisMessageMap() {
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
    // Linking to the CCmdTarget map keeps the chain complete; a class derived from CWnd links to
    // this one in the same way.
    static const AFX_MSGMAP map = {&CCmdTarget::GetThisMessageMap, entries};
    return &map;
}

const AFX_MSGMAP* CWnd::GetMessageMap() const { return GetThisMessageMap(); }

CWnd::CWnd() = default;

// Only stores the handle. The window is not told about the object, so messages don't reach it and
// the destructor does not destroy the window.
CWnd::CWnd(HWND hwnd) : m_hWnd(hwnd) {}

// Destroys the window only if this object is its permanent one and the calling thread owns it.
// Plain wrappers and temporary objects fail the `w->wnd == this` test and leave the window alone.
CWnd::~CWnd() {
    HWND hwnd = m_hWnd;
    bool permanent = false, owner = false;
    {
        Lock lock(TreeLock());
        Window* w = Find(hwnd);
        if (w && w->wnd == this) {
            permanent = true;
            owner = w->threadId == GetCurrentThreadId();
        }
    }
    // A window of this thread goes with its object; one of another thread
    // (which only its owner may destroy) loses the object and keeps working
    // with its class's procedure.
    if (permanent && owner) ::DestroyWindow(hwnd);
    if (permanent && !owner) Detach();
    {
        Lock lock(TreeLock());
        // Covers the paths that did not go through Detach or DetachDestroyed; erasing a missing
        // key does nothing.
        SuperProcs().erase(this);
    }
    m_hWnd = nullptr;
}

HWND CWnd::GetSafeHwnd() const {
    const CWnd* self = this;
    // The compiler may assume that `this` is never null and drop the test below. The empty asm
    // statement hides where the pointer came from, so the test stays in the code.
    asm("" : "+r"(self));  // callers may use a null object
    return self ? self->m_hWnd : nullptr;
}

// Never creates anything: a window that has only a temporary object, or none, gives nullptr.
// Message dispatch relies on this to reach only attached objects.
CWnd* CWnd::FromHandlePermanent(HWND hwnd) {
    Lock lock(TreeLock());
    Window* w = Find(hwnd);
    return w ? w->wnd : nullptr;
}

namespace {

// A temporary object of the class that wraps the window's class, so that the
// usual cast of GetDlgItem's result to the control's class names a real object
// of that class.
std::unique_ptr<CWnd> MakeTemporary(const std::wstring& className) {
    // Class names are compared without regard to case, as Windows does.
    auto is = [&](LPCWSTR name) { return CompareNoCase(className, name) == 0; };
    if (is(WC_BUTTON)) return std::make_unique<CButton>();
    if (is(WC_EDIT)) return std::make_unique<CEdit>();
    if (is(RICHEDIT_CLASS)) return std::make_unique<CRichEditCtrl>();
    if (is(WC_STATIC)) return std::make_unique<CStatic>();
    if (is(WC_COMBOBOX)) return std::make_unique<CComboBox>();
    if (is(WC_LISTBOX)) return std::make_unique<CListBox>();
    if (is(WC_LISTVIEW)) return std::make_unique<CListCtrl>();
    if (is(WC_TREEVIEW)) return std::make_unique<CTreeCtrl>();
    if (is(UPDOWN_CLASS)) return std::make_unique<CSpinButtonCtrl>();
    if (is(TRACKBAR_CLASS)) return std::make_unique<CSliderCtrl>();
    if (is(PROGRESS_CLASS)) return std::make_unique<CProgressCtrl>();
    if (is(WC_TABCONTROL)) return std::make_unique<CTabCtrl>();
    if (is(WC_SCROLLBAR)) return std::make_unique<CScrollBar>();
    if (is(WC_HEADER_CLASS)) return std::make_unique<CHeaderCtrl>();
    // Any other class gets a plain CWnd, so casting that result to a control class would be wrong.
    return std::make_unique<CWnd>();
}

}  // namespace

// Prefers the permanent object, then an existing temporary one, and creates a temporary one last.
// The map owns temporary objects: callers must not delete them or keep the pointer, since it dies
// with the window or when SubclassWindow takes the window over.
CWnd* CWnd::FromHandle(HWND hwnd) {
    if (!hwnd) return nullptr;
    // Held from lookup to insertion, so two threads asking for the same window get the same
    // object.
    Lock lock(TreeLock());
    Window* w = Find(hwnd);
    if (!w) return nullptr;
    if (w->wnd) return w->wnd;
    auto& temps = Temporaries();
    auto it = temps.find(hwnd);
    if (it != temps.end()) return it->second.get();
    auto temp = MakeTemporary(w->className);
    // Only the object learns the handle; the window's `wnd` stays null, which is what keeps
    // FromHandlePermanent from returning it.
    temp->m_hWnd = hwnd;
    CWnd* p = temp.get();
    temps.emplace(hwnd, std::move(temp));
    return p;
}

CDC* CWnd::DCFromHandle(HDC dc) { return CDC::FromHandle(dc); }

CMenu* CWnd::MenuFromHandle(HMENU menu) { return CMenu::FromHandle(menu); }

// Binds object and window without replacing the window procedure, so the object's message map sees
// nothing; SubclassWindow does both. Fails if the window is unknown or either side is already
// bound.
BOOL CWnd::Attach(HWND hwnd) {
    Lock lock(TreeLock());
    Window* w = Find(hwnd);
    if (!w || w->wnd || m_hWnd) return FALSE;
    w->wnd = this;
    m_hWnd = hwnd;
    return TRUE;
}

// Undoes Attach, SubclassWindow or creation and returns the former handle. The window lives on and
// the object can be bound again.
HWND CWnd::Detach() {
    HWND hwnd = m_hWnd;
    Lock lock(TreeLock());
    if (Window* w = Find(hwnd); w && w->wnd == this) {
        w->wnd = nullptr;
        auto it = SuperProcs().find(this);
        if (it != SuperProcs().end()) {
            // Restored only while AfxWndProc is still in place. If another procedure was installed
            // later it stays, and should it pass messages on to AfxWndProc they take the path for
            // a window without an object.
            if (w->proc == &AfxWndProc) w->proc = it->second;
            SuperProcs().erase(it);
        }
    }
    // Cleared even when the window was not bound to this object, so a plain wrapper lets go of its
    // handle too.
    m_hWnd = nullptr;
    return hwnd;
}

// Binds the object and puts AfxWndProc in front of the current procedure, which stays reachable
// through SuperProcs for unhandled messages.
BOOL CWnd::SubclassWindow(HWND hwnd) {
    {
        Lock lock(TreeLock());
        Window* w = Find(hwnd);
        // All three conditions are tested before anything changes, so a failed call leaves object
        // and window as they were.
        if (!w || w->wnd || m_hWnd) return FALSE;
        w->wnd = this;
        m_hWnd = hwnd;
        SuperProcs()[this] = w->proc;
        w->proc = &AfxWndProc;
        // Deletes the temporary object, so pointers obtained earlier from FromHandle or GetDlgItem
        // for this window are no longer valid. The new object is already set as `wnd`, so the
        // deletion does not destroy the window.
        Temporaries().erase(hwnd);
    }
    // Runs after the block has released its lock, as in AttachCreating, so an override sees a
    // fully bound window.
    PreSubclassWindow();
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
    HWND item = parent ? ::GetDlgItem(parent->m_hWnd, static_cast<int>(id)) : nullptr;
    return item ? SubclassWindow(item) : FALSE;
}

HWND CWnd::UnsubclassWindow() { return Detach(); }

// An override may change the structure, and CreateEx uses the changed values; returning FALSE
// cancels the creation.
BOOL CWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }

// Called once the handle is set, both for a window being created and for one being subclassed.
void CWnd::PreSubclassWindow() {}

BOOL CWnd::Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  CCreateContext* context) {
    return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id, context);
}

// Turns the rectangle's edges into a size, so left 10 and right 110 give a width of 100, and
// passes the control id in the menu parameter, where Windows expects a child's id.
BOOL CWnd::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id, LPVOID param) {
    return CreateEx(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), param);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU idOrMenu, LPVOID param) {
    // An object stands for one window at a time; it must be detached or its window destroyed
    // before it can create another.
    if (m_hWnd) return FALSE;
    CREATESTRUCT cs{};
    cs.dwExStyle = exStyle;
    cs.lpszClass = className ? className : AfxRegisterWndClass(0);
    cs.lpszName = windowName;
    cs.style = static_cast<LONG>(style);
    cs.x = x, cs.y = y, cs.cx = width, cs.cy = height;
    cs.hwndParent = parent;
    cs.hMenu = idOrMenu;
    cs.lpCreateParams = param;
    if (!PreCreateWindow(cs)) return FALSE;
    // Saved and restored so that a creation that fails before AttachCreating runs does not leave
    // this object behind to be bound to some later window.
    CWnd* previous = t_creating;
    t_creating = this;
    HWND hwnd = CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y,
                                cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    t_creating = previous;
    // A handle alone is not enough: success also requires that AttachCreating bound this object
    // and that the binding still holds.
    return hwnd != nullptr && m_hWnd == hwnd;
}

// Destroys the window, not the object. An override of PostNcDestroy may delete the object during
// the call, so callers should not use it afterwards unless they know it survives.
BOOL CWnd::DestroyWindow() {
    if (!m_hWnd) return FALSE;
    return ::DestroyWindow(m_hWnd);
}

void CWnd::PostNcDestroy() {}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::PostMessageW(m_hWnd, message, wParam, lParam);
}

// Each child gets the message before its own children do. Without `deep` only direct children are
// reached.
void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL deep) {
    for (HWND c = ::GetWindow(m_hWnd, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
        ::SendMessageW(c, message, wParam, lParam);
        if (deep) {
            // A wrapper on the stack gives access to the recursion without adding a temporary
            // object to the shared map for each child.
            CWnd temp(c);
            temp.SendMessageToDescendants(message, wParam, lParam, deep);
            // Drops the borrowed handle before the wrapper is destroyed.
            temp.m_hWnd = nullptr;
        }
    }
}

// Handlers come first; only a message that OnWndMsg leaves unhandled goes to the replaced
// procedure or the system default.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
    return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    WNDPROC super = SuperProcOf(this);
    // For a subclassed control this is the control's own behaviour. Calling AfxWndProc here would
    // send the message back to this object without end.
    if (super && super != &AfxWndProc) return CallWindowProcW(super, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

// Sorts messages by kind: commands and notifications have their own routes, everything else goes
// through the message map and then a few built-in reactions. FALSE means that the caller should
// apply default processing.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    LRESULT r = 0;
    if (message == WM_COMMAND) {
        if (OnCommand(wParam, lParam)) {
            *result = 1;
            return TRUE;
        }
        return FALSE;
    }
    if (message == WM_NOTIFY) {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        // A notification without a sender is left to default processing, since OnNotify routes by
        // the sending control.
        if (header && header->hwndFrom && OnNotify(wParam, lParam, &r)) {
            *result = r;
            return TRUE;
        }
        return FALSE;
    }
    // Runs before the built-in reactions below, so a class with its own WM_DRAWITEM or
    // WM_INITMENUPOPUP entry replaces them.
    if (InvokeEntries(GetMessageMap(), this, message, 0, 0, wParam, lParam, nullptr, &r)) {
        *result = r;
        return TRUE;
    }
    if (message == WM_DRAWITEM) {
        // An owner-drawn button or combo box draws itself.
        auto* item = reinterpret_cast<LPDRAWITEMSTRUCT>(lParam);
        // Only a permanent object can carry a derived DrawItem; for a control without one the
        // message falls through to default processing.
        CWnd* control = item ? CWnd::FromHandlePermanent(item->hwndItem) : nullptr;
        if (item && item->CtlType == ODT_BUTTON) {
            if (auto* button = dynamic_cast<CButton*>(control)) {
                button->DrawItem(item);
                *result = TRUE;
                return TRUE;
            }
        }
        if (item && item->CtlType == ODT_COMBOBOX) {
            if (auto* combo = dynamic_cast<CComboBox*>(control)) {
                combo->DrawItem(item);
                *result = TRUE;
                return TRUE;
            }
        }
    }
    if (message == WM_INITMENUPOPUP) {
        // The low word of lParam is the popup's position and the high word tells whether it is the
        // window menu.
        OnInitMenuPopup(CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)), LOWORD(lParam), HIWORD(lParam));
        *result = 0;
        return TRUE;
    }
    return FALSE;
}

// Offers a control's command to the control itself first, then to this window's command routing.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    UINT id = LOWORD(wParam);
    UINT code = HIWORD(wParam);
    HWND control = reinterpret_cast<HWND>(lParam);
    if (control) {
        if (t_lockoutNotify == m_hWnd) return TRUE;  // ignored while UpdateData runs
        CWnd* c = FromHandlePermanent(control);
        // A control object that handles its own notification ends the routing here, so the
        // parent's entry for it does not run.
        if (c && c->OnChildNotify(WM_COMMAND, wParam, lParam, nullptr)) return TRUE;
        // Controls without an id can't be told apart by the message map, so they get no command
        // entry.
        if (id == 0) return FALSE;
    } else {
        // An accelerator arrives with 1 in the high word and a menu item with 0; both are reduced
        // to CN_COMMAND so that one entry serves both.
        code = CN_COMMAND;  // menus and accelerators
    }
    return OnCmdMsg(id, static_cast<int>(code), nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* result) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    HWND control = header->hwndFrom;
    UINT id = static_cast<UINT>(header->idFrom);
    // Reported as handled, with the result left at the 0 set by OnWndMsg.
    if (t_lockoutNotify == m_hWnd) return TRUE;
    CWnd* c = FromHandlePermanent(control);
    if (c && c->OnChildNotify(WM_NOTIFY, header->idFrom, lParam, result)) return TRUE;
    // Here the notification code takes the place of the command code, so an entry matches on both
    // the code and the sender's id range.
    return InvokeEntries(GetMessageMap(), this, WM_NOTIFY, header->code, id, header->idFrom, lParam, nullptr, result);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    return ReflectChildNotify(message, wParam, lParam, result);
}

// Looks in the control's own map for entries that handle notifications it sends to its parent.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    LRESULT r = 0;
    BOOL done = FALSE;
    if (message == WM_COMMAND) {
        // Adding WM_REFLECT_BASE keeps these entries apart from those for commands that the
        // control receives from its own children. The id is 0 because the sender is the control
        // itself.
        done = InvokeEntries(GetMessageMap(), this, WM_REFLECT_BASE + WM_COMMAND, HIWORD(wParam), 0, wParam, lParam,
                             nullptr, &r);
    } else if (message == WM_NOTIFY) {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        done = InvokeEntries(GetMessageMap(), this, WM_REFLECT_BASE + WM_NOTIFY, header->code, 0, wParam, lParam,
                             nullptr, &r);
    }
    // OnCommand passes no result pointer, so it must be tested before writing.
    if (done && result) *result = r;
    return done;
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

// Offers the message to the target window first and then to each parent, until one takes it.
BOOL CWnd::WalkPreTranslateTree(HWND stop, MSG* msg) {
    if (!msg) return FALSE;
    for (HWND h = msg->hwnd; h;) {
        if (CWnd* w = FromHandlePermanent(h))
            if (w->PreTranslateMessage(msg)) return TRUE;
        // Tested after the offer, so `stop` and the first non-child window still get their turn.
        // For an edit field in a dialog the order is the field, then the dialog, and the walk ends
        // there.
        if (h == stop || !(::GetWindowLongPtrW(h, GWL_STYLE) & WS_CHILD)) break;
        h = ::GetParent(h);
    }
    return FALSE;
}

// Repeats the innermost message on this thread with the parameters it arrived with, so values
// changed by a handler have no effect. Call it only from a handler of this object's own message;
// outside any message it returns 0.
LRESULT CWnd::Default() {
    if (t_current.empty()) return 0;
    MSG m = t_current.back();
    return DefWindowProc(m.message, m.wParam, m.lParam);
}

// The pointer refers into the thread's message stack and is valid only until the next message is
// pushed or popped there.
const MSG* CWnd::GetCurrentMessage() { return t_current.empty() ? nullptr : &t_current.back(); }

CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }

CWnd* CWnd::SetParent(CWnd* newParent) { return FromHandle(::SetParent(m_hWnd, newParent ? newParent->m_hWnd : nullptr)); }

// Child windows have no owner in the Windows sense, so their parent is returned instead.
CWnd* CWnd::GetOwner() const {
    HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    return FromHandle(owner ? owner : ::GetParent(m_hWnd));
}

void CWnd::SetOwner(CWnd* owner) {
    Lock lock(TreeLock());
    if (Window* w = Find(m_hWnd)) SetOwnerLocked(*w, owner ? owner->m_hWnd : nullptr);
}

// Climbs while the window has WS_CHILD and stops at the first one without it. Owners of popup
// windows are not followed, so a dialog returns itself.
CWnd* CWnd::GetTopLevelParent() const {
    HWND h = m_hWnd;
    while (h && (::GetWindowLongPtrW(h, GWL_STYLE) & WS_CHILD)) h = ::GetParent(h);
    return FromHandle(h);
}

CWnd* CWnd::GetParentOwner() const {
    HWND h = m_hWnd;
    while (h && (::GetWindowLongPtrW(h, GWL_STYLE) & WS_CHILD)) h = ::GetParent(h);
    return FromHandle(h);
}

CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }

void CWnd::GetDlgItem(int id, HWND* hwnd) const {
    if (hwnd) *hwnd = ::GetDlgItem(m_hWnd, id);
}

int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }

int CWnd::SetDlgCtrlID(int id) { return static_cast<int>(::SetWindowLongPtrW(m_hWnd, GWLP_ID, id)); }

CWnd* CWnd::GetWindow(UINT relation) const { return FromHandle(::GetWindow(m_hWnd, relation)); }

BOOL CWnd::IsChild(const CWnd* wnd) const { return wnd && ::IsChild(m_hWnd, wnd->m_hWnd); }

// Searches depth first: a child and everything below it come before the next sibling, so with
// duplicate ids the first in that order is returned.
CWnd* CWnd::GetDescendantWindow(int id, BOOL onlyPermanent) const {
    for (HWND c = ::GetWindow(m_hWnd, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
        if (::GetDlgCtrlID(c) == id) {
            // With `onlyPermanent`, a matching window without a permanent object is not accepted,
            // and the search continues among its children and siblings.
            CWnd* w = onlyPermanent ? FromHandlePermanent(c) : FromHandle(c);
            if (w) return w;
        }
        CWnd temp(c);
        CWnd* found = temp.GetDescendantWindow(id, onlyPermanent);
        // The wrapper must let go of the handle on both paths, so this comes before the return.
        temp.m_hWnd = nullptr;
        if (found) return found;
    }
    return nullptr;
}

CWnd* CWnd::ChildWindowFromPoint(POINT point) const { return FromHandle(::ChildWindowFromPoint(m_hWnd, point)); }

CWnd* CWnd::GetNextDlgTabItem(CWnd* control, BOOL previous) const {
    return FromHandle(::GetNextDlgTabItem(m_hWnd, control ? control->m_hWnd : nullptr, previous));
}

CWnd* CWnd::GetNextDlgGroupItem(CWnd* control, BOOL previous) const {
    return FromHandle(::GetNextDlgGroupItem(m_hWnd, control ? control->m_hWnd : nullptr, previous));
}

void CWnd::SetWindowText(LPCWSTR text) { ::SetWindowTextW(m_hWnd, text); }

int CWnd::GetWindowText(LPWSTR buffer, int max) const { return ::GetWindowTextW(m_hWnd, buffer, max); }

void CWnd::GetWindowText(CString& text) const {
    int n = ::GetWindowTextLengthW(m_hWnd);
    // One extra character makes room for the terminator: a text of 5 characters needs a buffer of
    // 6.
    std::wstring buffer(static_cast<size_t>(n) + 1, L'\0');
    int got = ::GetWindowTextW(m_hWnd, buffer.data(), n + 1);
    // Cut to the number of characters actually copied, which removes the terminator and allows for
    // a text that became shorter after its length was read.
    buffer.resize(static_cast<size_t>(got));
    text = CString(buffer);
}

int CWnd::GetWindowTextLength() const { return ::GetWindowTextLengthW(m_hWnd); }

void CWnd::SetDlgItemText(int id, LPCWSTR text) { ::SetDlgItemTextW(m_hWnd, id, text); }

int CWnd::GetDlgItemText(int id, LPWSTR buffer, int max) const {
    return static_cast<int>(::GetDlgItemTextW(m_hWnd, id, buffer, max));
}

int CWnd::GetDlgItemText(int id, CString& text) const {
    // Emptied first, so a missing control gives an empty text and length 0 instead of the caller's
    // old contents.
    text.Empty();
    HWND item = ::GetDlgItem(m_hWnd, id);
    if (!item) return 0;
    CWnd temp(item);
    temp.GetWindowText(text);
    temp.m_hWnd = nullptr;
    return text.GetLength();
}

void CWnd::SetDlgItemInt(int id, UINT value, BOOL isSigned) { ::SetDlgItemInt(m_hWnd, id, value, isSigned); }

UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const {
    return ::GetDlgItemInt(m_hWnd, id, translated, isSigned);
}

void CWnd::CheckDlgButton(int id, UINT check) { ::CheckDlgButton(m_hWnd, id, check); }

UINT CWnd::IsDlgButtonChecked(int id) const { return ::IsDlgButtonChecked(m_hWnd, id); }

void CWnd::CheckRadioButton(int firstId, int lastId, int checkId) {
    ::CheckRadioButton(m_hWnd, firstId, lastId, checkId);
}

// Both ends of the range are included, and 0 means that no button is checked.
int CWnd::GetCheckedRadioButton(int firstId, int lastId) const {
    for (int id = firstId; id <= lastId; ++id)
        if (::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED) return id;
    return 0;
}

LRESULT CWnd::SendDlgItemMessage(int id, UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendDlgItemMessageW(m_hWnd, id, message, wParam, lParam);
}

DWORD CWnd::GetStyle() const { return static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_STYLE)); }

DWORD CWnd::GetExStyle() const { return static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE)); }

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags) {
    DWORD style = GetStyle();
    // Bits are removed first and then added, so a bit named in both ends up set. Style 5 with
    // remove 1 and add 2 becomes 4, then 6.
    DWORD changed = (style & ~remove) | add;
    if (changed == style) return FALSE;
    ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(changed));
    // Non-zero flags, such as SWP_FRAMECHANGED, apply the change to the frame at once; size,
    // position and order stay as they are.
    if (flags) ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
    return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT flags) {
    DWORD style = GetExStyle();
    DWORD changed = (style & ~remove) | add;
    if (changed == style) return FALSE;
    ::SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE, static_cast<LONG_PTR>(changed));
    if (flags) ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
    return TRUE;
}

BOOL CWnd::EnableWindow(BOOL enable) { return ::EnableWindow(m_hWnd, enable); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
BOOL CWnd::ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }
BOOL CWnd::IsZoomed() const { return ::IsZoomed(m_hWnd); }
void CWnd::SetRedraw(BOOL redraw) { SendMessage(WM_SETREDRAW, static_cast<WPARAM>(redraw)); }

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags) {
    // A null `insertAfter` is the same value as HWND_TOP, so callers who don't want the order
    // changed must pass SWP_NOZORDER.
    return ::SetWindowPos(m_hWnd, insertAfter ? insertAfter->m_hWnd : nullptr, x, y, cx, cy, flags);
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
    ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}

void CWnd::MoveWindow(LPCRECT rect, BOOL repaint) {
    ::MoveWindow(m_hWnd, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}

void CWnd::GetWindowRect(LPRECT rect) const { ::GetWindowRect(m_hWnd, rect); }
void CWnd::GetClientRect(LPRECT rect) const { ::GetClientRect(m_hWnd, rect); }
void CWnd::ScreenToClient(LPPOINT point) const { ::ScreenToClient(m_hWnd, point); }

// Relies on RECT holding its two corners one after the other, each laid out like a POINT, and
// converts them separately.
void CWnd::ScreenToClient(LPRECT rect) const {
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&rect->left));
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&rect->right));
}

void CWnd::ClientToScreen(LPPOINT point) const { ::ClientToScreen(m_hWnd, point); }

void CWnd::ClientToScreen(LPRECT rect) const {
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&rect->left));
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&rect->right));
}

void CWnd::MapWindowPoints(CWnd* to, LPPOINT points, UINT count) const {
    ::MapWindowPoints(m_hWnd, to ? to->m_hWnd : nullptr, points, count);
}

// The rectangle is passed as two points, top left and bottom right. A null target means screen
// coordinates.
void CWnd::MapWindowPoints(CWnd* to, LPRECT rect) const {
    ::MapWindowPoints(m_hWnd, to ? to->m_hWnd : nullptr, reinterpret_cast<LPPOINT>(rect), 2);
}

void CWnd::CenterWindow(CWnd* alternateOwner) {
    // The whole screen is the fallback area when there is no usable window to centre on.
    RECT me, area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    ::GetWindowRect(m_hWnd, &me);
    HWND around = alternateOwner ? alternateOwner->m_hWnd : ::GetWindow(m_hWnd, GW_OWNER);
    bool child = (GetStyle() & WS_CHILD) != 0;
    // A child is always centred in its parent, even when the caller names another owner.
    if (child) around = ::GetParent(m_hWnd);
    // A hidden or minimized window has no useful place on the screen, so the screen area is kept.
    if (around && ::IsWindowVisible(around) && !::IsIconic(around)) ::GetWindowRect(around, &area);
    int w = me.right - me.left, h = me.bottom - me.top;
    // In an area from 0 to 1920 a window 400 wide gets x = (0 + 1920 - 400) / 2 = 760.
    int x = (area.left + area.right - w) / 2, y = (area.top + area.bottom - h) / 2;
    if (child) {
        // A child's position is relative to its parent's client area, while the centre was
        // computed in screen coordinates.
        POINT p{x, y};
        ::ScreenToClient(::GetParent(m_hWnd), &p);
        x = p.x, y = p.y;
    } else {
        // Keeps the window on the screen: x 1700 with width 400 on a 1920 screen becomes 1520. For
        // a window wider than the screen the inner value is negative and the outer limit makes it
        // 0, so the top left corner stays reachable.
        x = std::max(0, std::min(x, GetSystemMetrics(SM_CXSCREEN) - w));
        y = std::max(0, std::min(y, GetSystemMetrics(SM_CYSCREEN) - h));
    }
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWnd::BringWindowToTop() { ::BringWindowToTop(m_hWnd); }

CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
CWnd* CWnd::GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
CWnd* CWnd::SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
CWnd* CWnd::GetForegroundWindow() { return FromHandle(::GetForegroundWindow()); }
BOOL CWnd::SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
CWnd* CWnd::GetCapture() { return FromHandle(::GetCapture()); }

int CWnd::SetWindowRgn(HRGN region, BOOL redraw) { return ::SetWindowRgn(m_hWnd, region, redraw); }
int CWnd::GetWindowRgn(HRGN region) const { return ::GetWindowRgn(m_hWnd, region); }

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, TIMERPROC procedure) {
    return ::SetTimer(m_hWnd, id, elapse, procedure);
}

BOOL CWnd::KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }

void CWnd::Invalidate(BOOL erase) { ::InvalidateRect(m_hWnd, nullptr, erase); }
void CWnd::InvalidateRect(LPCRECT rect, BOOL erase) { ::InvalidateRect(m_hWnd, rect, erase); }
void CWnd::ValidateRect(LPCRECT rect) { ::ValidateRect(m_hWnd, rect); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }

BOOL CWnd::RedrawWindow(LPCRECT rect, void*, UINT flags) { return ::RedrawWindow(m_hWnd, rect, nullptr, flags); }

// The caller owns the returned CDC and must give it back through ReleaseDC, which frees both the
// device context and the object.
CDC* CWnd::GetDC() {
    HDC dc = ::GetDC(m_hWnd);
    if (!dc) return nullptr;
    auto* cdc = new CDC;
    cdc->Attach(dc);
    return cdc;
}

CDC* CWnd::GetWindowDC() {
    HDC dc = ::GetWindowDC(m_hWnd);
    if (!dc) return nullptr;
    auto* cdc = new CDC;
    cdc->Attach(dc);
    return cdc;
}

int CWnd::ReleaseDC(CDC* dc) {
    if (!dc) return 0;
    // Detaching first leaves the CDC without a handle, so deleting it can't affect the device
    // context that has just been released.
    int r = ::ReleaseDC(m_hWnd, dc->Detach());
    delete dc;
    return r;
}

void CWnd::SetFont(CFont* font, BOOL redraw) {
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->m_hObject : nullptr), redraw);
}

CFont* CWnd::GetFont() const {
    auto handle = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    return platform::ui::FontFromHandle(handle);
}

HICON CWnd::SetIcon(HICON icon, BOOL big) {
    return reinterpret_cast<HICON>(SendMessage(WM_SETICON, big ? 1 : 0, reinterpret_cast<LPARAM>(icon)));
}

HICON CWnd::GetIcon(BOOL big) const { return reinterpret_cast<HICON>(SendMessage(WM_GETICON, big ? 1 : 0)); }

CMenu* CWnd::GetMenu() const {
    Lock lock(TreeLock());
    Window* w = Find(m_hWnd);
    // Only windows without WS_CHILD have a menu bar; an unknown window also gives nullptr.
    return w && !(w->style & WS_CHILD) ? CMenu::FromHandle(w->menu) : nullptr;
}

BOOL CWnd::SetMenu(CMenu* menu) {
    if (!IsWindow(m_hWnd) || (GetStyle() & WS_CHILD)) return FALSE;
    platform::ui::SetMenuBar(m_hWnd, menu ? menu->m_hMenu : nullptr);
    return TRUE;
}

void CWnd::DrawMenuBar() {
    CMenu* menu = GetMenu();
    // Setting the same menu again refreshes the bar, and Invalidate then repaints the client area.
    if (menu) platform::ui::SetMenuBar(m_hWnd, menu->m_hMenu);
    Invalidate();
}

CMenu* CWnd::GetSystemMenu(BOOL) const { return nullptr; }

int CWnd::MessageBox(LPCWSTR text, LPCWSTR caption, UINT type) {
    // The application's name is used only when no caption was given; without an application object
    // the null caption is passed on.
    if (!caption)
        if (CWinApp* app = AfxGetApp(); app && app->m_pszAppName) caption = app->m_pszAppName;
    return ::MessageBox(m_hWnd, text, caption, type);
}

CWnd* CWnd::GetDesktopWindow() {
    // The object has a null handle and is never freed, so all callers share one pointer that stays
    // valid until the process ends.
    static auto* desktop = new CWnd(static_cast<HWND>(nullptr));
    return desktop;
}

void CWnd::DoDataExchange(CDataExchange*) {}

// Runs an update pass over the direct children, treating each control's id as a command id of
// `target`.
void CWnd::UpdateDialogControls(CCmdTarget* target, BOOL disableIfNoHandler) {
    for (HWND c = ::GetWindow(m_hWnd, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
        UINT id = static_cast<UINT>(::GetDlgCtrlID(c));
        // Controls without an id and plain labels share their ids, so they can't stand for a
        // command.
        if (id == 0 || id == static_cast<UINT>(IDC_STATIC)) continue;
        CCmdUI ui;
        ui.m_nID = id;
        ui.m_pOther = FromHandle(c);
        // Only push buttons are disabled for lack of a handler. The comparison admits
        // BS_PUSHBUTTON (0) and BS_DEFPUSHBUTTON (1); check boxes and radio buttons have higher
        // types and stay usable.
        ui.DoUpdate(target, disableIfNoHandler && platform::WindowClassName(c) == WC_BUTTON &&
                                (::GetWindowLongPtrW(c, GWL_STYLE) & BS_TYPEMASK) <= BS_DEFPUSHBUTTON);
    }
}

BOOL CWnd::ContinueModal() { return continueModal_ ? TRUE : FALSE; }

// The result is stored before the flag is cleared, so a loop that sees the flag finds the result
// in place. A second call only replaces the result and posts nothing.
void CWnd::EndModalLoop(int result) {
    modalResult_ = result;
    if (continueModal_) {
        continueModal_ = false;
        ::PostMessageW(m_hWnd, WM_NULL, 0, 0);  // wakes a loop that waits
    }
}

// ---- default handlers ----

int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnNcDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnPaint() { Default(); }
void CWnd::OnNcPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnWindowPosChanging(WINDOWPOS*) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnChildActivate() { Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
BOOL CWnd::OnHelpInfo(HELPINFO*) { return static_cast<BOOL>(Default()); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
void CWnd::OnNcLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnNcRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnNcMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT) { Default(); }
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return reinterpret_cast<HBRUSH>(Default()); }

// Updates the state of each command in a popup just before it is shown, by sending an update
// through this window's command routing.
void CWnd::OnInitMenuPopup(CMenu* popup, UINT, BOOL sysMenu) {
    if (!popup || sysMenu) return;
    int count = popup->GetMenuItemCount();
    for (int i = 0; i < count; ++i) {
        UINT id = popup->GetMenuItemID(i);
        if (id == 0 || id == static_cast<UINT>(-1)) continue;  // separators and submenus
        CCmdUI ui;
        ui.m_nID = id;
        ui.m_nIndex = static_cast<UINT>(i);
        ui.m_nIndexMax = static_cast<UINT>(count);
        ui.m_pMenu = popup;
        // FALSE leaves items without an update handler as they are instead of disabling them.
        ui.DoUpdate(this, FALSE);
        // A handler that rebuilt items (the recent files) tells where it ended
        // and the new count; one that only removed items moves the pass back.
        const int now = popup->GetMenuItemCount();
        // If nothing changed, m_nIndex is still `i`. A handler at item 3 of 10 that turns one
        // entry into four sets m_nIndex to 6 and m_nIndexMax to 13, so the pass continues at 7 and
        // skips the items just inserted.
        if (ui.m_nIndexMax == static_cast<UINT>(now)) {
            i = static_cast<int>(ui.m_nIndex);
        } else if (now < count) {
            // If the handler at item 5 removes that item, the count drops from 10 to 9, `i`
            // becomes 4 and the next round is 5 again, where the following item has moved in.
            i -= count - now;
        }
        count = now;
    }
}

LPCWSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon) {
    // A request without any special properties shares this one class name and registers nothing
    // here.
    if (classStyle == 0 && !cursor && !background && !icon) return L"AfxWnd";
    // One class per combination, named after it; the names live as long as
    // the process, as registered classes do.
    static std::mutex lock;
    static std::set<std::wstring> names;
    wchar_t name[96];
    // The name spells out all four values in hexadecimal, so equal requests give equal names:
    // style 3 with null handles gives "Afx:3:0:0:0". The longest name has 63 characters and fits
    // the buffer.
    std::swprintf(name, 96, L"Afx:%x:%llx:%llx:%llx", classStyle,
                  static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(cursor)),
                  static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(background)),
                  static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(icon)));
    // Covers both insertion and registration, so a second thread can't receive the name before the
    // class has been registered.
    std::lock_guard<std::mutex> guard(lock);
    // Elements of a std::set don't move when others are inserted, so the pointer returned below
    // stays valid.
    auto [it, added] = names.insert(name);
    if (added) {
        WNDCLASSW cls{};
        cls.style = classStyle;
        // The class itself only has default behaviour; AttachCreating puts AfxWndProc in front
        // when a CWnd creates the window.
        cls.lpfnWndProc = &DefWindowProcW;
        cls.hCursor = cursor;
        cls.hbrBackground = background;
        cls.hIcon = icon;
        cls.lpszClassName = it->c_str();
        RegisterClassW(&cls);
    }
    return it->c_str();
}

namespace platform::ui {

// Dialog data exchange runs with control notifications to `hwnd` ignored.
HWND SetNotifyLockout(HWND hwnd) {
    // The previous window is returned so that a nested exchange can put it back when it ends. The
    // setting applies to the calling thread only.
    HWND old = t_lockoutNotify;
    t_lockoutNotify = hwnd;
    return old;
}

// Offers a message to PreTranslateMessage of its window and of each parent up
// to the top-level window.
BOOL WalkPreTranslate(MSG* msg) { return CWnd::WalkPreTranslateTree(nullptr, msg); }

}  // namespace platform::ui

// ---- Scroll bars ----

BOOL CWnd::SetScrollInfo(int bar, LPSCROLLINFO info, BOOL redraw) {
    if (!info) return FALSE;
    ::SetScrollInfo(m_hWnd, bar, info, redraw);
    return TRUE;
}

BOOL CWnd::GetScrollInfo(int bar, LPSCROLLINFO info, UINT mask) const {
    if (!info) return FALSE;
    // Overwrites whatever mask the caller left in the structure; only the `mask` argument decides
    // which fields are filled in.
    info->fMask = mask;
    return ::GetScrollInfo(m_hWnd, bar, info);
}

int CWnd::SetScrollPos(int bar, int pos, BOOL redraw) { return ::SetScrollPos(m_hWnd, bar, pos, redraw); }
int CWnd::GetScrollPos(int bar) const { return ::GetScrollPos(m_hWnd, bar); }
void CWnd::SetScrollRange(int bar, int minimum, int maximum, BOOL redraw) {
    ::SetScrollRange(m_hWnd, bar, minimum, maximum, redraw);
}
void CWnd::GetScrollRange(int bar, int* minimum, int* maximum) const { ::GetScrollRange(m_hWnd, bar, minimum, maximum); }

// Gives the highest position the scroll box can reach, which is lower than nMax when the bar has a
// page size. Returns 0 if the information can't be read.
int CWnd::GetScrollLimit(int bar) const {
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
    if (!::GetScrollInfo(m_hWnd, bar, &si)) return 0;
    // With a range of 0 to 99 and a page of 10 the limit is 99 - 10 + 1 = 90, where the last page
    // ends exactly at 99. The cast keeps the arithmetic signed.
    int limit = si.nPage ? si.nMax - static_cast<int>(si.nPage) + 1 : si.nMax;
    // When the page is larger than the range there is nothing to scroll: 0 to 5 with a page of 10
    // gives -4, so nMin is returned.
    return limit > si.nMin ? limit : si.nMin;
}

void CWnd::ShowScrollBar(UINT bar, BOOL show) { ::ShowScrollBar(m_hWnd, static_cast<int>(bar), show); }
