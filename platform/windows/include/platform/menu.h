// Menus (CMenu over HMENU handles), popup menus answered by the UI driver,
// menus and accelerator tables loaded from module resources, and the
// keyboard state that accelerators read.
#pragma once

#include <string>
#include <vector>

#include "platform/cstring.h"
#include "platform/dlgres.h"
#include "platform/winapi.h"

class CBitmap;
class CDC;
class CWnd;

class PLATFORM_API CMenu {
public:
    CMenu() = default;
    virtual ~CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    HMENU m_hMenu = nullptr;
    operator HMENU() const { return m_hMenu; }
    HMENU GetSafeHmenu() const;

    // The CMenu of a handle: the attached one, else a temporary object that
    // lives as long as the menu.
    static CMenu* FromHandle(HMENU menu);

    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    // Builds the menu from a menu resource of the module (NULL: the resource
    // module, then the main program).
    BOOL LoadMenu(UINT id, HINSTANCE module = nullptr);
    BOOL LoadMenu(LPCWSTR name, HINSTANCE module = nullptr);
    BOOL DestroyMenu();
    BOOL Attach(HMENU menu);
    HMENU Detach();

    // Items. `flags` hold MF_BYPOSITION or MF_BYCOMMAND and the item's state;
    // with MF_POPUP the id is a submenu handle, which the menu then owns.
    BOOL AppendMenu(UINT flags, UINT_PTR idOrPopup = 0, LPCWSTR text = nullptr);
    BOOL InsertMenu(UINT position, UINT flags, UINT_PTR idOrPopup = 0, LPCWSTR text = nullptr);
    BOOL ModifyMenu(UINT position, UINT flags, UINT_PTR idOrPopup = 0, LPCWSTR text = nullptr);
    BOOL DeleteMenu(UINT position, UINT flags);  // destroys a submenu
    BOOL RemoveMenu(UINT position, UINT flags);  // keeps a submenu
    // The previous check or enable state; -1 (0xFFFFFFFF) when there is no such item.
    UINT CheckMenuItem(UINT item, UINT check);
    UINT EnableMenuItem(UINT item, UINT enable);
    // The item's images in its unchecked and checked state (either may be
    // null); the bitmaps stay the caller's and must outlive the menu.
    BOOL SetMenuItemBitmaps(UINT item, UINT flags, const CBitmap* unchecked, const CBitmap* checked);
    BOOL CheckMenuRadioItem(UINT first, UINT last, UINT item, UINT flags);
    int GetMenuItemCount() const;
    // The command id of the item at a position: 0 for a separator, -1 for a submenu.
    UINT GetMenuItemID(int position) const;
    UINT GetMenuState(UINT item, UINT flags) const;
    int GetMenuString(UINT item, CString& text, UINT flags) const;
    int GetMenuString(UINT item, LPWSTR buffer, int max, UINT flags) const;
    CMenu* GetSubMenu(int position) const;
    BOOL SetDefaultItem(UINT item, BOOL byPosition = FALSE);

    // Shows the popup: the owner gets WM_INITMENUPOPUP, then the UI driver
    // picks an item; without a driver the person at the desktop works the
    // menu in a menu window, and headless the menu is dismissed. With
    // TPM_RETURNCMD the chosen id is returned; otherwise WM_COMMAND with it is
    // posted to the owner and the result is TRUE when an item was chosen.
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rect = nullptr);
};

// Accelerator tables.
PLATFORM_API HACCEL LoadAcceleratorsW(HINSTANCE module, LPCWSTR name);
PLATFORM_API HACCEL CreateAcceleratorTableW(const ACCEL* entries, int count);
PLATFORM_API BOOL DestroyAcceleratorTable(HACCEL table);
// For WM_KEYDOWN / WM_SYSKEYDOWN matching an entry (with the Shift, Ctrl and
// Alt state of GetKeyState), sends WM_COMMAND (high word 1) to `window`.
PLATFORM_API int TranslateAcceleratorW(HWND window, HACCEL table, LPMSG msg);
inline HACCEL LoadAccelerators(HINSTANCE module, LPCWSTR name) { return LoadAcceleratorsW(module, name); }
inline int TranslateAccelerator(HWND window, HACCEL table, LPMSG msg) {
    return TranslateAcceleratorW(window, table, msg);
}

// The keyboard state: the high bit is set while a key is down. The UI driver
// presses and releases keys through SetKeyDown.
PLATFORM_API SHORT GetKeyState(int key);
PLATFORM_API SHORT GetAsyncKeyState(int key);

// Win32-shaped menu calls on handles.
PLATFORM_API HMENU CreatePopupMenu();
PLATFORM_API HMENU CreateMenu();
PLATFORM_API BOOL DestroyMenu(HMENU menu);
PLATFORM_API BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idOrPopup, LPCWSTR text);
PLATFORM_API int GetMenuItemCount(HMENU menu);
PLATFORM_API BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, LPCRECT rect);
// The screen rectangle of item `item` (by position) of the menu bar of
// `window` (`menu` its menu); FALSE for another menu or no such item.
PLATFORM_API BOOL GetMenuItemRect(HWND window, HMENU menu, UINT item, LPRECT rect);
PLATFORM_API BOOL SetMenuItemBitmaps(HMENU menu, UINT item, UINT flags, HBITMAP unchecked, HBITMAP checked);

namespace platform {

PLATFORM_API void SetKeyDown(int key, bool down);

// One item of a menu as the UI driver sees it.
struct MenuItemInfo {
    UINT id = 0;          // 0 for a separator
    UINT flags = 0;       // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_POPUP, MF_SEPARATOR
    std::wstring text;    // with '&' markers as given
    bool hasBitmap = false;  // an image was set on the item
    std::vector<MenuItemInfo> submenu;
};
// The items of a menu (submenus included).
PLATFORM_API std::vector<MenuItemInfo> DescribeMenu(HMENU menu);

// Whether a top-level window draws the menu bar of its menu in its frame
// (it does unless told otherwise): a bar in its client area that shows the
// menu itself (a kit's menu bar) turns the frame's off; the client area
// follows.
PLATFORM_API void SetFrameMenuBarShown(HWND window, bool shown);

// A window in the client area of a top-level window that shows the window's
// menu as its bar (a kit's menu bar). The menu loop of the window's bar
// (a press on an item, Alt+letter, Alt alone, F10) runs on its items: it asks
// where they are and paints the view again when the highlight moves.
class PLATFORM_API MenuBarView {
public:
    virtual ~MenuBarView() = default;
    // The screen rectangles of the bar's items, one per top-level item of the
    // menu (called on the window's thread).
    virtual std::vector<RECT> MenuBarItemScreenRects() const = 0;
};
// Hands the bar of top-level `window`'s menu to `view`, whose window is
// `viewWindow`: the frame draws no bar of its own (SetFrameMenuBarShown) and
// the menu bar's loop, GetMenuItemRect and GetMenuBarHighlight use the view
// while its window is shown. The view unregisters itself before it goes
// (a null view): the frame's own bar stays off until SetFrameMenuBarShown.
PLATFORM_API void SetFrameMenuBarView(HWND window, HWND viewWindow, MenuBarView* view);
// The bar item of `window`'s menu that its menu loop highlights, -1 for none.
PLATFORM_API int GetMenuBarHighlight(HWND window);
// Runs the menu bar of top-level `window` from its item `item` as a press
// on the item does, when a person at the desktop works the menu (no UI
// driver acts); false otherwise, and the caller answers the press itself.
PLATFORM_API bool TrackMenuBarItem(HWND window, int item);

// Draws the text of a menu item in `r` (one line, centred vertically;
// DT_LEFT, DT_CENTER or DT_RIGHT across) in `ink`, its mnemonic letter (after
// a single '&') underlined; "&&" shows one '&'.
PLATFORM_API void DrawMenuText(CDC& dc, const std::wstring& text, const RECT& r, COLORREF ink, UINT align);
// Draws `text` in `r` as DrawText does with `format` (the DT_ alignment,
// line and word-break flags) in the DC's text colour, its mnemonic letter
// (after a single '&') underlined; "&&" shows one '&'. Menu items and
// control labels show their mnemonics so.
PLATFORM_API void DrawMnemonicText(CDC& dc, const std::wstring& text, const RECT& r, UINT format);

}  // namespace platform
