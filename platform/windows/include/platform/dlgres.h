// Dialog templates, menus and accelerator tables as resource data of a
// module. A module declares them as static data, written from the dialog's
// description, and registers them with its other resources:
//
//     static const platform::DialogItemTemplate kBreakPointsItems[] = {
//         {1153, L"IDC_BREAKPOINTS_STATIC", WC_STATIC, SS_LEFT, 0, 7, 36, 82, 8, L"BreakPoints :"},
//         {IDOK, L"IDOK", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 143, 181, 50, 14, L"&OK"},
//         ...
//     };
//     static const platform::DialogTemplate kBreakPoints = {
//         146, L"IDD_BREAKPOINTS_DLG", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0,
//         0, 0, 310, 202, L"BreakPoints", 8, L"MS Sans Serif", PLATFORM_ITEMS(kBreakPointsItems)};
//     static const platform::ResourceEntry kResources[] = {PLATFORM_DIALOG(kBreakPoints)};
//     PLATFORM_MODULE_RESOURCES(kResources);
//
// Items are listed in tab order. Rectangles are in dialog units, which
// convert to pixels with fixed base units (6 x 13 pixels per 4 x 8 units).
#pragma once

#include <cstddef>

#include "platform/resources.h"
#include "platform/types.h"

// Window class names of the controls.
#define WC_STATIC L"Static"
#define WC_BUTTON L"Button"
#define WC_EDIT L"Edit"
#define WC_COMBOBOX L"ComboBox"
#define WC_LISTBOX L"ListBox"
#define WC_SCROLLBAR L"ScrollBar"
#define WC_LISTVIEW L"SysListView32"
#define WC_TREEVIEW L"SysTreeView32"
#define WC_TABCONTROL L"SysTabControl32"
#define WC_HEADER L"SysHeader32"
#define UPDOWN_CLASS L"msctls_updown32"
#define TRACKBAR_CLASS L"msctls_trackbar32"
#define PROGRESS_CLASS L"msctls_progress32"
#define RICHEDIT_CLASS L"RichEdit20W"
// Dialog windows.
#define WC_DIALOG L"#32770"

namespace platform {

// The fixed dialog base units: 4 horizontal units are 6 pixels, 8 vertical
// units 13 pixels.
constexpr int kDialogBaseUnitX = 6;
constexpr int kDialogBaseUnitY = 13;

inline int DialogUnitsToPixelsX(int units) {
    int v = units * kDialogBaseUnitX;
    return v >= 0 ? (v + 2) / 4 : -((-v + 2) / 4);
}
inline int DialogUnitsToPixelsY(int units) {
    int v = units * kDialogBaseUnitY;
    return v >= 0 ? (v + 4) / 8 : -((-v + 4) / 8);
}
// Converts a rectangle given as left, top, right, bottom in dialog units.
inline void DialogUnitsToPixels(RECT* r) {
    r->left = DialogUnitsToPixelsX(r->left);
    r->right = DialogUnitsToPixelsX(r->right);
    r->top = DialogUnitsToPixelsY(r->top);
    r->bottom = DialogUnitsToPixelsY(r->bottom);
}

// In an item's exStyle: the control starts hidden (it is made without
// WS_VISIBLE, which every other item gets).
#define PLATFORM_ITEM_HIDDEN 0x80000000u

struct DialogItemTemplate {
    UINT id;
    LPCWSTR name;       // resource name ("IDC_..."), used to translate the control by name
    LPCWSTR className;  // WC_BUTTON, WC_EDIT, ... or a registered class name
    DWORD style;        // WS_CHILD and WS_VISIBLE are added (see PLATFORM_ITEM_HIDDEN)
    DWORD exStyle;
    short x, y, cx, cy;  // dialog units
    LPCWSTR caption;
    // Initial items of a combo box or list box, in order (may be null).
    const LPCWSTR* initialItems = nullptr;
    size_t initialItemCount = 0;
};

struct DialogTemplate {
    UINT id;
    LPCWSTR name;  // "IDD_..."
    DWORD style;
    DWORD exStyle;
    short x, y, cx, cy;  // dialog units
    LPCWSTR caption;
    WORD pointSize;   // font size in points
    LPCWSTR faceName;
    const DialogItemTemplate* items;
    size_t itemCount;
};

// Flat description of a menu: each entry's level (0 top) says where it
// belongs; a MF_POPUP entry opens a submenu holding the following entries of
// a deeper level.
struct MenuItemTemplate {
    int level;
    UINT flags;  // MF_POPUP, MF_SEPARATOR, MF_GRAYED, MF_DISABLED, MF_CHECKED
    UINT id;
    LPCWSTR text;
};

struct MenuTemplate {
    UINT id;
    LPCWSTR name;
    const MenuItemTemplate* items;
    size_t itemCount;
};

}  // namespace platform

// Accelerator tables.
#define FVIRTKEY 0x01
#define FNOINVERT 0x02
#define FSHIFT 0x04
#define FCONTROL 0x08
#define FALT 0x10

struct ACCEL {
    BYTE fVirt;
    WORD key;
    WORD cmd;
};

namespace platform {

struct AcceleratorTemplate {
    UINT id;
    const ACCEL* entries;
    size_t count;
};

// A toolbar: the size of its button images in pixels and its buttons'
// command ids in order, 0 (ID_SEPARATOR) for a separator. A bitmap resource
// (RT_BITMAP) of the same id, when the module has one, holds the images as
// one horizontal strip, one image per button.
struct ToolBarTemplate {
    UINT id;
    LPCWSTR name;  // "IDR_..."
    WORD width, height;
    const UINT* items;
    size_t itemCount;
};

// The registered template of a module; with NULL the resource module (see
// SetResourceModule), then the main program. Null when absent.
PLATFORM_API const DialogTemplate* FindDialogTemplate(HINSTANCE module, UINT id);
PLATFORM_API const MenuTemplate* FindMenuTemplate(HINSTANCE module, UINT id);
PLATFORM_API const AcceleratorTemplate* FindAcceleratorTemplate(HINSTANCE module, UINT id);
PLATFORM_API const ToolBarTemplate* FindToolBarTemplate(HINSTANCE module, UINT id);

// Sets the module searched first for templates, menus and strings when a
// caller passes no module (a library that shows its own dialogs sets itself).
PLATFORM_API void SetResourceModule(HINSTANCE module);
PLATFORM_API HINSTANCE GetResourceModule();

}  // namespace platform

#define PLATFORM_ITEMS(array) (array), (sizeof(array) / sizeof((array)[0]))
#define PLATFORM_DIALOG(tmpl) \
    ::platform::ResourceEntry { RT_DIALOG, MAKEINTRESOURCE((tmpl).id), 0, &(tmpl), sizeof(tmpl) }
#define PLATFORM_MENU(tmpl) \
    ::platform::ResourceEntry { RT_MENU, MAKEINTRESOURCE((tmpl).id), 0, &(tmpl), sizeof(tmpl) }
#define PLATFORM_ACCELERATORS(tmpl) \
    ::platform::ResourceEntry { RT_ACCELERATOR, MAKEINTRESOURCE((tmpl).id), 0, &(tmpl), sizeof(tmpl) }
#ifndef RT_TOOLBAR
#define RT_TOOLBAR MAKEINTRESOURCE(241)
#endif
#define PLATFORM_TOOLBAR(tmpl) \
    ::platform::ResourceEntry { RT_TOOLBAR, MAKEINTRESOURCE((tmpl).id), 0, &(tmpl), sizeof(tmpl) }
