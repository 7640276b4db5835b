// Menus, popup menus answered by the UI driver, menus and accelerator tables
// from resources, and the keyboard state.
#include "platform/menu.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <unordered_map>

#include "platform/dc.h"
#include "platform/format.h"
#include "platform/log.h"
#include "platform/uidriver.h"
#include "platform/wnd.h"
#include "uidriver_desktop.h"
#include "winapi_impl.h"

namespace {

// Keeps menus as lists of items in one process-wide table, and both the handle functions and CMenu
// work on that table under one recursive lock. A call looks its handle up there, and Locate turns
// a position or command into the menu and index to change. Popups belong to the item that opens
// them, so destroying a menu takes its whole tree along and clears the CMenu objects bound to it.
// Menu templates are built through the same append call that programs use. Separately, SetKeyDown
// records which keys are held, and TranslateAcceleratorW compares those flags with an accelerator
// table to send WM_COMMAND.
struct MenuItem {
    UINT flags = 0;  // MF_ state and kind bits
    UINT id = 0;
    std::wstring text;
    HMENU submenu = nullptr;  // owned
    // The item's images, the caller's (kept while the menu lives).
    HBITMAP uncheckedBitmap = nullptr;
    HBITMAP checkedBitmap = nullptr;
};

struct MenuData {
    std::vector<MenuItem> items;
    bool popup = false;
    UINT defaultItem = static_cast<UINT>(-1);
};

// Every menu of the process and the temporary CMenu objects of handles;
// guarded by the mutex. A handle is the address of its MenuData. The tables
// live as long as the process.
struct MenuTables {
    // Recursive because locked calls nest: CheckMenuRadioItem calls CheckMenuItem, and
    // GetMenuState calls GetMenuItemCount, each taking it again.
    std::recursive_mutex mutex;
    std::unordered_map<HMENU, std::unique_ptr<MenuData>> menus;
    // Objects FromHandle made for handles that had no CMenu attached; owned here and freed with
    // their menu.
    std::unordered_map<HMENU, std::unique_ptr<CMenu>> temps;
    // Objects bound by Attach; not owned, the entry goes on Detach or when the menu is destroyed.
    std::unordered_map<HMENU, CMenu*> permanent;
};
// Allocated once and not deleted, so a CMenu with static storage can still reach the tables from
// its destructor at process exit.
MenuTables& Tables() {
    static auto* t = new MenuTables;
    return *t;
}

using Lock = std::lock_guard<std::recursive_mutex>;

// Callers hold the mutex while they use the result. The handle is only a lookup key and is not
// dereferenced, so null or a destroyed menu's handle gives nullptr.
MenuData* Data(HMENU menu) {
    auto it = Tables().menus.find(menu);
    return it == Tables().menus.end() ? nullptr : it->second.get();
}

HMENU NewMenu(bool popup) {
    auto data = std::make_unique<MenuData>();
    data->popup = popup;
    // Taken before the move below empties `data`. The MenuData itself stays at this address when
    // the map grows, so the handle stays valid.
    HMENU h = reinterpret_cast<HMENU>(data.get());
    Lock lock(Tables().mutex);
    Tables().menus.emplace(h, std::move(data));
    return h;
}

// Needs the mutex held. Submenus go first, while the item list that names them still exists; after
// the erase `menu` serves just as a key.
void DestroyMenuLocked(HMENU menu) {
    MenuData* d = Data(menu);
    if (!d) return;
    for (auto& item : d->items)
        if (item.submenu) DestroyMenuLocked(item.submenu);
    Tables().menus.erase(menu);
    auto t = Tables().temps.find(menu);
    if (t != Tables().temps.end()) {
        // Cleared before the erase deletes the object, so that ~CMenu finds no handle and does not
        // start another DestroyMenu.
        t->second->m_hMenu = nullptr;
        Tables().temps.erase(t);
    }
    auto p = Tables().permanent.find(menu);
    if (p != Tables().permanent.end()) {
        // The attached object outlives its menu. If it kept the handle, a later menu allocated at
        // the same address would be taken for its own and destroyed by its destructor.
        p->second->m_hMenu = nullptr;
        Tables().permanent.erase(p);
    }
}

// The index of an item by position or by command (searching submenus); with
// `owner` the menu that holds it.
int Locate(HMENU menu, UINT item, UINT flags, HMENU* owner) {
    // Needs the mutex held, since the index is good only until the item list changes.
    MenuData* d = Data(menu);
    if (!d) return -1;
    if (flags & MF_BYPOSITION) {
        *owner = menu;
        // A position counts in this menu alone, submenus are not entered. With 3 items, positions
        // 0 to 2 are found and 3 gives -1.
        return item < d->items.size() ? static_cast<int>(item) : -1;
    }
    for (size_t i = 0; i < d->items.size(); ++i) {
        const MenuItem& m = d->items[i];
        // Popups and separators are passed over: a popup has no command of its own, and a
        // separator's id of 0 would otherwise match a search for 0.
        if (!(m.flags & MF_POPUP) && !(m.flags & MF_SEPARATOR) && m.id == item) {
            *owner = menu;
            return static_cast<int>(i);
        }
    }
    // The menu's own items were all tried first, so a command present both here and in a submenu
    // is found here.
    for (auto& m : d->items)
        if (m.submenu) {
            int r = Locate(m.submenu, item, flags, owner);
            if (r >= 0) return r;
        }
    return -1;
}

MenuItem MakeItem(UINT flags, UINT_PTR idOrPopup, LPCWSTR text) {
    MenuItem item;
    // The bits that say how to find an item or what to do with it are dropped; just those
    // describing the item are stored.
    item.flags = flags & ~(MF_BYPOSITION | MF_CHANGE | MF_APPEND | MF_DELETE | MF_REMOVE);
    if (flags & MF_POPUP) item.submenu = reinterpret_cast<HMENU>(idOrPopup);
    else item.id = static_cast<UINT>(idOrPopup);
    // For bitmap and owner-drawn items the argument carries a handle or the program's own data, so
    // reading it as a string would be wrong.
    if (text && !(flags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW))) item.text = text;
    return item;
}

// Turns the flat, levelled item list into a tree. Example: File (popup, level 0), Open (level 1),
// Edit (popup, level 0). File goes into the root and the stack becomes root, File; Open goes into
// File; Edit cuts the stack back to the root, then takes File's place.
HMENU BuildFromTemplate(const platform::MenuTemplate* tmpl, bool popup) {
    HMENU root = NewMenu(popup);
    std::vector<HMENU> stack{root};  // stack[level] receives items of that level
    for (size_t i = 0; i < tmpl->itemCount; ++i) {
        const platform::MenuItemTemplate& t = tmpl->items[i];
        size_t level = static_cast<size_t>(std::max(0, t.level));
        // A level deeper than the open popups falls back to the innermost one, and a negative
        // level has already become 0, so the index below stays in range.
        if (level >= stack.size()) level = stack.size() - 1;
        // Closes the popups deeper than this item; after the clamp above this can shrink the stack
        // but not grow it.
        stack.resize(level + 1);
        HMENU target = stack[level];
        if (t.flags & MF_POPUP) {
            HMENU sub = NewMenu(true);
            AppendMenuW(target, t.flags, reinterpret_cast<UINT_PTR>(sub), t.text);
            // Lands at level + 1, where the popup's own items will look for it.
            stack.push_back(sub);
        } else {
            AppendMenuW(target, t.flags, t.id, t.text);
        }
    }
    return root;
}

// Keyboard state: one flag per virtual key.
std::array<std::atomic<bool>, 256> g_keys{};

}  // namespace

HMENU CreatePopupMenu() { return NewMenu(true); }
HMENU CreateMenu() { return NewMenu(false); }

BOOL DestroyMenu(HMENU menu) {
    Lock lock(Tables().mutex);
    if (!Data(menu)) return FALSE;
    DestroyMenuLocked(menu);
    return TRUE;
}

// Stores the handles without taking ownership; null removes an image. A command may be found in a
// submenu, hence the change through `owner`.
BOOL SetMenuItemBitmaps(HMENU menu, UINT item, UINT flags, HBITMAP unchecked, HBITMAP checked) {
    Lock lock(Tables().mutex);
    HMENU owner = nullptr;
    const int index = Locate(menu, item, flags, &owner);
    if (index < 0) return FALSE;
    MenuItem& m = Data(owner)->items[static_cast<size_t>(index)];
    m.uncheckedBitmap = unchecked;
    m.checkedBitmap = checked;
    return TRUE;
}

// With MF_POPUP the item takes over the submenu, which is then destroyed with this menu. A CMenu
// still attached to that submenu has to be detached, or its destructor destroys the popup while
// the item still names it.
BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idOrPopup, LPCWSTR text) {
    Lock lock(Tables().mutex);
    MenuData* d = Data(menu);
    if (!d) return FALSE;
    d->items.push_back(MakeItem(flags, idOrPopup, text));
    return TRUE;
}

int GetMenuItemCount(HMENU menu) {
    Lock lock(Tables().mutex);
    MenuData* d = Data(menu);
    return d ? static_cast<int>(d->items.size()) : -1;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, LPCRECT) {
    if (!GetMenuItemCount(menu)) return FALSE;
    // Sent before the choice is made and without the lock held, so the owner can enable, check or
    // change items first.
    if (owner) SendMessageW(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
    platform::UiDriver* driver = platform::GetUiDriver();
    UINT chosen = 0;
    // An installed driver answers in place of a visible popup; the popup runs just when there is
    // no driver and a person is at the controls. Otherwise `chosen` stays 0, as for a dismissed
    // menu.
    if (driver) {
        chosen = driver->OnPopupMenu(owner, menu);
    } else if (platform::ui::PersonDrives()) {
        chosen = platform::ui::RunPopupMenu(menu, owner, x, y, flags);
    } else {
        platform::Log(platform::LogLevel::Info,
                      platform::FormatW(L"popup menu at %d,%d dismissed: no UI driver is installed", x, y));
    }
    // The caller gets the command itself here and no WM_COMMAND is posted, so it is not carried
    // out twice.
    if (flags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
    if (chosen && owner && !(flags & TPM_NONOTIFY)) PostMessageW(owner, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
    return chosen ? TRUE : FALSE;
}

// ---- CMenu ----

CMenu::~CMenu() {
    if (m_hMenu) DestroyMenu();
}

HMENU CMenu::GetSafeHmenu() const {
    const CMenu* self = this;
    // The compiler may assume `this` is not null and drop the test below. The empty asm makes it
    // treat `self` as possibly changed, which keeps the test.
    asm("" : "+r"(self));  // callers may use a null object
    return self ? self->m_hMenu : nullptr;
}

CMenu* CMenu::FromHandle(HMENU menu) {
    if (!menu) return nullptr;
    Lock lock(Tables().mutex);
    // Without this check a dead handle would get a temporary object that no DestroyMenu would ever
    // remove.
    if (!Data(menu)) return nullptr;
    auto p = Tables().permanent.find(menu);
    // An attached object wins over a temporary one, so callers get back the CMenu the program
    // itself made.
    if (p != Tables().permanent.end()) return p->second;
    // One temporary object serves all calls for a handle. The pointer is good until the menu is
    // destroyed, and callers must not delete it.
    auto& slot = Tables().temps[menu];
    if (!slot) {
        slot = std::unique_ptr<CMenu>(new CMenu);
        slot->m_hMenu = menu;
    }
    return slot.get();
}

BOOL CMenu::Attach(HMENU menu) {
    Lock lock(Tables().mutex);
    // An object holds one menu at a time: it must be detached or destroyed before it can take
    // another.
    if (m_hMenu || !Data(menu)) return FALSE;
    m_hMenu = menu;
    Tables().permanent[menu] = this;
    return TRUE;
}

// Hands the menu back to the caller, who must destroy it or give it to a parent menu; the menu
// itself is untouched.
HMENU CMenu::Detach() {
    Lock lock(Tables().mutex);
    HMENU h = m_hMenu;
    if (h) Tables().permanent.erase(h);
    m_hMenu = nullptr;
    return h;
}

// The :: is needed, as the plain name would call this member again.
BOOL CMenu::CreateMenu() { return Attach(::CreateMenu()); }
BOOL CMenu::CreatePopupMenu() { return Attach(::CreatePopupMenu()); }

BOOL CMenu::LoadMenu(UINT id, HINSTANCE module) {
    const platform::MenuTemplate* tmpl = platform::FindMenuTemplate(module, id);
    if (!tmpl) return FALSE;
    return Attach(BuildFromTemplate(tmpl, false));
}

BOOL CMenu::LoadMenu(LPCWSTR name, HINSTANCE module) {
    // A small integer passed as a name is an id, not a pointer to text, and must not be read as a
    // string.
    if (IS_INTRESOURCE(name)) return LoadMenu(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name)), module);
    HRSRC r = FindResourceW(module ? module : platform::GetResourceModule(), name, RT_MENU);
    // Only when the caller named no module is the search repeated with the null module.
    if (!r && !module) r = FindResourceW(nullptr, name, RT_MENU);
    if (!r) return FALSE;
    auto* tmpl = static_cast<const platform::MenuTemplate*>(LockResource(LoadResource(module, r)));
    return tmpl ? Attach(BuildFromTemplate(tmpl, false)) : FALSE;
}

BOOL CMenu::DestroyMenu() {
    // Detaching first leaves this object without a handle, so its destructor has nothing more to
    // destroy.
    HMENU h = Detach();
    return h ? ::DestroyMenu(h) : FALSE;
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR idOrPopup, LPCWSTR text) { return AppendMenuW(m_hMenu, flags, idOrPopup, text); }

BOOL CMenu::InsertMenu(UINT position, UINT flags, UINT_PTR idOrPopup, LPCWSTR text) {
    Lock lock(Tables().mutex);
    MenuData* d = Data(m_hMenu);
    if (!d) return FALSE;
    HMENU owner = m_hMenu;
    // The position -1 asks for an append and skips the search. By command, `owner` can become a
    // submenu, and the new item then goes there, in front of the item found.
    int index = position == static_cast<UINT>(-1) ? -1 : Locate(m_hMenu, position, flags, &owner);
    MenuData* target = Data(owner);
    if (index < 0) {
        // An item not found, or a position past the end, also ends up here: the new item is
        // appended to this menu.
        d->items.push_back(MakeItem(flags, idOrPopup, text));
    } else {
        target->items.insert(target->items.begin() + index, MakeItem(flags, idOrPopup, text));
    }
    return TRUE;
}

BOOL CMenu::ModifyMenu(UINT position, UINT flags, UINT_PTR idOrPopup, LPCWSTR text) {
    Lock lock(Tables().mutex);
    HMENU owner = nullptr;
    int index = Locate(m_hMenu, position, flags, &owner);
    if (index < 0) return FALSE;
    MenuItem& item = Data(owner)->items[static_cast<size_t>(index)];
    HMENU oldSub = item.submenu;
    // Replaces the whole item, so its earlier state bits and images go too unless they are set
    // again.
    item = MakeItem(flags, idOrPopup, text);
    // Passing the same popup again, say to rename it, must keep it; just a popup that was replaced
    // is destroyed.
    if (oldSub && oldSub != item.submenu) DestroyMenuLocked(oldSub);
    return TRUE;
}

BOOL CMenu::DeleteMenu(UINT position, UINT flags) {
    Lock lock(Tables().mutex);
    HMENU owner = nullptr;
    int index = Locate(m_hMenu, position, flags, &owner);
    if (index < 0) return FALSE;
    auto& items = Data(owner)->items;
    // Read before the erase, which invalidates the item.
    HMENU sub = items[static_cast<size_t>(index)].submenu;
    items.erase(items.begin() + index);
    if (sub) DestroyMenuLocked(sub);
    return TRUE;
}

// Unlike DeleteMenu, leaves the item's submenu alive in the tables; its handle then belongs to the
// caller.
BOOL CMenu::RemoveMenu(UINT position, UINT flags) {
    Lock lock(Tables().mutex);
    HMENU owner = nullptr;
    int index = Locate(m_hMenu, position, flags, &owner);
    if (index < 0) return FALSE;
    auto& items = Data(owner)->items;
    items.erase(items.begin() + index);
    return TRUE;
}

UINT CMenu::CheckMenuItem(UINT item, UINT check) {
    Lock lock(Tables().mutex);
    HMENU owner = nullptr;
    // `check` carries both the way to search and the new state: MF_BYPOSITION | MF_CHECKED checks
    // the item at that position.
    int index = Locate(m_hMenu, item, check, &owner);
    if (index < 0) return static_cast<UINT>(-1);
    MenuItem& m = Data(owner)->items[static_cast<size_t>(index)];
    UINT old = m.flags & MF_CHECKED;
    m.flags = (m.flags & ~MF_CHECKED) | (check & MF_CHECKED);
    return old;
}

BOOL CMenu::SetMenuItemBitmaps(UINT item, UINT flags, const CBitmap* unchecked, const CBitmap* checked) {
    return ::SetMenuItemBitmaps(m_hMenu, item, flags, unchecked ? static_cast<HBITMAP>(*unchecked) : nullptr,
                                checked ? static_cast<HBITMAP>(*checked) : nullptr);
}

UINT CMenu::EnableMenuItem(UINT item, UINT enable) {
    Lock lock(Tables().mutex);
    HMENU owner = nullptr;
    int index = Locate(m_hMenu, item, enable, &owner);
    if (index < 0) return static_cast<UINT>(-1);
    MenuItem& m = Data(owner)->items[static_cast<size_t>(index)];
    UINT old = m.flags & (MF_GRAYED | MF_DISABLED);
    // MF_ENABLED is 0, so an `enable` without the grayed or disabled bit clears both.
    m.flags = (m.flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    return old;
}

// Checks `item` and unchecks the rest of the range. With 10, 12 and 11, commands 10 and 12 lose
// their check and 11 gets it. Numbers in the range without an item are skipped, and the result
// tells whether `item` itself was found.
BOOL CMenu::CheckMenuRadioItem(UINT first, UINT last, UINT item, UINT flags) {
    Lock lock(Tables().mutex);
    BOOL found = FALSE;
    if (flags & MF_BYPOSITION) {
        for (UINT p = first; p <= last; ++p)
            if (CheckMenuItem(p, MF_BYPOSITION | (p == item ? MF_CHECKED : MF_UNCHECKED)) != static_cast<UINT>(-1) && p == item)
                found = TRUE;
    } else {
        for (UINT id = first; id <= last; ++id)
            if (CheckMenuItem(id, MF_BYCOMMAND | (id == item ? MF_CHECKED : MF_UNCHECKED)) != static_cast<UINT>(-1) && id == item)
                found = TRUE;
    }
    return found;
}

int CMenu::GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }

UINT CMenu::GetMenuItemID(int position) const {
    Lock lock(Tables().mutex);
    MenuData* d = Data(m_hMenu);
    if (!d || position < 0 || position >= static_cast<int>(d->items.size())) return 0;
    const MenuItem& m = d->items[static_cast<size_t>(position)];
    // A popup answers -1, which keeps it apart from a separator or a bad position, both 0.
    if (m.flags & MF_POPUP) return static_cast<UINT>(-1);
    if (m.flags & MF_SEPARATOR) return 0;
    return m.id;
}

UINT CMenu::GetMenuState(UINT item, UINT flags) const {
    Lock lock(Tables().mutex);
    HMENU owner = nullptr;
    int index = Locate(m_hMenu, item, flags, &owner);
    if (index < 0) return static_cast<UINT>(-1);
    const MenuItem& m = Data(owner)->items[static_cast<size_t>(index)];
    UINT state = m.flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR | MF_DEFAULT);
    // A popup's item count goes above the low byte: MF_POPUP is 0x10, so a plain popup with 3
    // items gives 0x310.
    if (m.submenu) state |= static_cast<UINT>(::GetMenuItemCount(m.submenu)) << 8;
    return state;
}

int CMenu::GetMenuString(UINT item, CString& text, UINT flags) const {
    Lock lock(Tables().mutex);
    HMENU owner = nullptr;
    int index = Locate(m_hMenu, item, flags, &owner);
    // Emptied before the result is known, so a missing item does not leave the caller's old text
    // in place.
    text.Empty();
    if (index < 0) return 0;
    text = CString(Data(owner)->items[static_cast<size_t>(index)].text);
    return text.GetLength();
}

int CMenu::GetMenuString(UINT item, LPWSTR buffer, int max, UINT flags) const {
    CString text;
    GetMenuString(item, text, flags);
    // Without a buffer the full length is returned, for sizing one. With it, one place is kept for
    // the terminator: "Save" with max 3 gives "Sa" and returns 2.
    if (!buffer || max <= 0) return text.GetLength();
    int n = std::min(text.GetLength(), max - 1);
    std::copy_n(text.GetString(), n, buffer);
    buffer[n] = 0;
    return n;
}

CMenu* CMenu::GetSubMenu(int position) const {
    HMENU sub;
    {
        Lock lock(Tables().mutex);
        MenuData* d = Data(m_hMenu);
        if (!d || position < 0 || position >= static_cast<int>(d->items.size())) return nullptr;
        sub = d->items[static_cast<size_t>(position)].submenu;
    }
    // An item without a popup leaves `sub` null, for which FromHandle returns nullptr.
    return FromHandle(sub);
}

BOOL CMenu::SetDefaultItem(UINT item, BOOL byPosition) {
    Lock lock(Tables().mutex);
    HMENU owner = nullptr;
    int index = Locate(m_hMenu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND, &owner);
    if (index < 0) return FALSE;
    // One default per menu: the mark is cleared in the menu that holds the item, not in its
    // parents or submenus.
    for (auto& m : Data(owner)->items) m.flags &= ~MF_DEFAULT;
    Data(owner)->items[static_cast<size_t>(index)].flags |= MF_DEFAULT;
    return TRUE;
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rect) {
    return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, owner ? owner->m_hWnd : nullptr, rect);
}

namespace platform {

// Returns a copy of the whole tree, so callers can measure or paint it after the lock is released.
// An unknown handle gives an empty list.
std::vector<MenuItemInfo> DescribeMenu(HMENU menu) {
    Lock lock(Tables().mutex);
    std::vector<MenuItemInfo> out;
    MenuData* d = Data(menu);
    if (!d) return out;
    for (const auto& m : d->items) {
        MenuItemInfo info;
        // Popups and separators report 0, so no command can be read from them.
        info.id = (m.flags & (MF_POPUP | MF_SEPARATOR)) ? 0 : m.id;
        info.flags = m.flags;
        info.text = m.text;
        info.hasBitmap = m.uncheckedBitmap != nullptr || m.checkedBitmap != nullptr;
        if (m.submenu) info.submenu = DescribeMenu(m.submenu);
        out.push_back(std::move(info));
    }
    return out;
}

void SetKeyDown(int key, bool down) {
    // Keys outside the table are ignored. The flags are atomic, so neither setting nor reading
    // them takes a lock.
    if (key >= 0 && key < 256) g_keys[static_cast<size_t>(key)].store(down);
}

}  // namespace platform

SHORT GetKeyState(int key) {
    if (key < 0 || key >= 256) return 0;
    // A held key sets the top bit, which makes the SHORT negative (-32768); callers test for < 0.
    // The toggle bit of keys such as Caps Lock is not reported.
    return g_keys[static_cast<size_t>(key)].load() ? static_cast<SHORT>(0x8000) : 0;
}

SHORT GetAsyncKeyState(int key) { return GetKeyState(key); }

// ---- accelerators ----

namespace {
struct AccelTable {
    std::vector<ACCEL> entries;
};
// Accelerator tables of the process, guarded by the mutex; they live as long as the process.
struct AccelTables {
    // Not recursive, so no function may call another that locks it, or send a message, while
    // holding it.
    std::mutex mutex;
    std::unordered_map<HACCEL, std::unique_ptr<AccelTable>> tables;
};
AccelTables& Accels() {
    static auto* t = new AccelTables;
    return *t;
}
}  // namespace

HACCEL CreateAcceleratorTableW(const ACCEL* entries, int count) {
    if (!entries || count <= 0) return nullptr;
    auto t = std::make_unique<AccelTable>();
    // The entries are copied, so the caller's array may go away after the call.
    t->entries.assign(entries, entries + count);
    HACCEL h = t.get();
    std::lock_guard<std::mutex> lock(Accels().mutex);
    Accels().tables.emplace(h, std::move(t));
    return h;
}

HACCEL LoadAcceleratorsW(HINSTANCE module, LPCWSTR name) {
    if (!IS_INTRESOURCE(name)) return nullptr;
    const platform::AcceleratorTemplate* tmpl =
        platform::FindAcceleratorTemplate(module, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name)));
    return tmpl ? CreateAcceleratorTableW(tmpl->entries, static_cast<int>(tmpl->count)) : nullptr;
}

BOOL DestroyAcceleratorTable(HACCEL table) {
    std::lock_guard<std::mutex> lock(Accels().mutex);
    return Accels().tables.erase(table) ? TRUE : FALSE;
}

int TranslateAcceleratorW(HWND window, HACCEL table, LPMSG msg) {
    // Key-up, character and other messages are left to the caller's normal dispatch.
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return 0;
    WORD command = 0;
    {
        std::lock_guard<std::mutex> lock(Accels().mutex);
        auto it = Accels().tables.find(table);
        if (it == Accels().tables.end()) return 0;
        bool shift = GetKeyState(VK_SHIFT) < 0, control = GetKeyState(VK_CONTROL) < 0, alt = GetKeyState(VK_MENU) < 0;
        for (const ACCEL& a : it->second->entries) {
            // Entries defined by character instead of virtual key are skipped.
            if (!(a.fVirt & FVIRTKEY) || a.key != msg->wParam) continue;
            // The modifiers must match exactly: an entry for Ctrl+S does not fire while Shift is
            // held too. The first entry that matches wins.
            if (((a.fVirt & FSHIFT) != 0) != shift || ((a.fVirt & FCONTROL) != 0) != control ||
                ((a.fVirt & FALT) != 0) != alt)
                continue;
            command = a.cmd;
            break;
        }
    }
    if (!command) return 0;
    // Sent after the lock is released, since the handler may create, destroy or translate with
    // accelerator tables itself. The 1 in the high word tells the window that the command came
    // from an accelerator, where a menu gives 0.
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(command, 1), 0);
    return 1;
}
