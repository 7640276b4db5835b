// Translating windows and menus.
//
// A translation first gathers its changes (reading the tables and the
// window tree), then applies them. The toggle's lock is held only while
// gathering, so window procedures that run while captions change may look
// texts up themselves.
#include <string>
#include <vector>

#include "foundation/LanguageToggle.h"
#include "platform/menu.h"
#include "platform/winapi.h"
#include "platform/wnd.h"

struct TranslationPlan {
    struct WindowText {
        HWND window;
        std::wstring text;
    };
    struct MenuText {
        HMENU menu;
        UINT position;
        UINT flags;
        UINT_PTR idOrPopup;
        std::wstring text;
    };
    std::vector<WindowText> windows;
    std::vector<MenuText> menus;
    HWND redraw = nullptr;  // a window whose menu changed

    void Apply() const {
        for (const WindowText& change : windows) ::SetWindowTextW(change.window, change.text.c_str());
        for (const MenuText& change : menus) {
            if (CMenu* menu = CMenu::FromHandle(change.menu)) {
                menu->ModifyMenu(change.position, change.flags, change.idOrPopup, change.text.c_str());
            }
        }
        if (redraw) {
            if (CWnd* window = CWnd::FromHandle(redraw)) {
                window->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_UPDATENOW | RDW_INVALIDATE);
            }
        }
    }
};

void LanguageStrings::PlanWindow(CWnd* window, int windowId, TranslationPlan& plan) const {
    if (!window || !window->GetSafeHwnd()) return;
    HWND handle = window->GetSafeHwnd();
    const WindowIdContext& context = SelectContext(windowId);
    if (const IdStringPair* own = LookupId(context, windowId)) {
        plan.windows.push_back({handle, UnescapeLanguageText(own->text)});
    }
    for (HWND child = ::GetWindow(handle, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        int id = ::GetDlgCtrlID(child);
        if (id == 0) continue;
        if (const IdStringPair* entry = LookupId(context, id)) {
            plan.windows.push_back({child, UnescapeLanguageText(entry->text)});
        }
    }
    if (CMenu* menu = window->GetMenu()) {
        PlanMenu(menu, plan);
        plan.redraw = handle;
    }
}

void LanguageStrings::PlanMenu(CMenu* menu, TranslationPlan& plan) const {
    if (!menu || !menu->GetSafeHmenu()) return;
    int count = menu->GetMenuItemCount();
    for (int position = 0; position < count; ++position) {
        UINT id = menu->GetMenuItemID(position);
        UINT state = menu->GetMenuState((UINT)position, MF_BYPOSITION);
        // A submenu's state carries its item count in the high byte, above
        // the flags.
        if (id == (UINT)-1) state &= 0xFF;
        if (id == 0 || (state & MF_SEPARATOR)) continue;
        CMenu* submenu = menu->GetSubMenu(position);

        std::wstring translated;
        if (id == (UINT)-1) {
            CString current;
            menu->GetMenuString((UINT)position, current, MF_BYPOSITION);
            translated = owner->TranslateTextLocked(current.GetString());
        } else if (const IdStringPair* entry = LookupId(languageContext, (int)id)) {
            translated = entry->text;
        }
        if (!translated.empty()) {
            UINT flags = MF_BYPOSITION | MF_STRING | (state & (MF_GRAYED | MF_DISABLED | MF_CHECKED));
            UINT_PTR idOrPopup = id;
            if (submenu) {
                flags |= MF_POPUP;
                idOrPopup = reinterpret_cast<UINT_PTR>(submenu->GetSafeHmenu());
            }
            plan.menus.push_back({menu->GetSafeHmenu(), (UINT)position, flags, idOrPopup,
                                  UnescapeLanguageText(translated)});
        }
        if (submenu) PlanMenu(submenu, plan);
    }
}

void LanguageStrings::TranslateWindow(CWnd* window, int windowId) {
    TranslationPlan plan;
    PlanWindow(window, windowId, plan);
    plan.Apply();
}

void LanguageStrings::TranslateMenu(CMenu* menu) {
    TranslationPlan plan;
    PlanMenu(menu, plan);
    plan.Apply();
}

void LanguageToggle::TranslateWindow(CWnd* window, int windowId) {
    TranslationPlan plan;
    {
        std::shared_lock<std::shared_mutex> lock(tablesLock_);
        const LanguageStrings* current = CurrentLocked();
        if (!current) return;
        current->PlanWindow(window, windowId, plan);
    }
    plan.Apply();
}
