// Records of the common controls: list views, tree views, tabs, up-down
// controls and tool tips, with their notification records.
#pragma once

#include "platform/ctrlconst.h"
#include "platform/dlgres.h"
#include "platform/winapi.h"

PLATFORM_DECLARE_HANDLE(HIMAGELIST);

typedef int (*PFNLVCOMPARE)(LPARAM, LPARAM, LPARAM);
typedef int (*PFNTVCOMPARE)(LPARAM, LPARAM, LPARAM);

#define LPSTR_TEXTCALLBACKW (reinterpret_cast<LPWSTR>(static_cast<INT_PTR>(-1)))
#define LPSTR_TEXTCALLBACK LPSTR_TEXTCALLBACKW
#define I_IMAGECALLBACK (-1)
#define I_IMAGENONE (-2)
#define INDEXTOSTATEIMAGEMASK(i) (static_cast<UINT>(i) << 12)

struct LVITEMW {
    UINT mask;
    int iItem;
    int iSubItem;
    UINT state;
    UINT stateMask;
    LPWSTR pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
    int iIndent;
};
typedef LVITEMW LVITEM;

struct LVCOLUMNW {
    UINT mask;
    int fmt;
    int cx;
    LPWSTR pszText;
    int cchTextMax;
    int iSubItem;
    int iImage;
    int iOrder;
};
typedef LVCOLUMNW LVCOLUMN;

struct LVHITTESTINFO {
    POINT pt;
    UINT flags;
    int iItem;
    int iSubItem;
};

struct LVFINDINFOW {
    UINT flags;
    LPCWSTR psz;
    LPARAM lParam;
    POINT pt;
    UINT vkDirection;
};
typedef LVFINDINFOW LVFINDINFO;

struct NMLISTVIEW {
    NMHDR hdr;
    int iItem;
    int iSubItem;
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    LPARAM lParam;
};
typedef NMLISTVIEW* LPNMLISTVIEW;

// Whether an item-changed notification says that its item became selected
// (it was not before): however that came, a click, the keys or the program.
inline bool ListViewItemBecameSelected(const NMLISTVIEW* change) {
    return change && (change->uChanged & LVIF_STATE) && (change->uNewState & LVIS_SELECTED) &&
           !(change->uOldState & LVIS_SELECTED);
}

struct NMITEMACTIVATE {
    NMHDR hdr;
    int iItem;
    int iSubItem;
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    LPARAM lParam;
    UINT uKeyFlags;
};
typedef NMITEMACTIVATE* LPNMITEMACTIVATE;

struct NMLVKEYDOWN {
    NMHDR hdr;
    WORD wVKey;
    UINT flags;
};

struct NMLVDISPINFOW {
    NMHDR hdr;
    LVITEMW item;
};
typedef NMLVDISPINFOW NMLVDISPINFO;

struct TVITEMW {
    UINT mask;
    HTREEITEM hItem;
    UINT state;
    UINT stateMask;
    LPWSTR pszText;
    int cchTextMax;
    int iImage;
    int iSelectedImage;
    int cChildren;
    LPARAM lParam;
};
typedef TVITEMW TVITEM;

struct TVINSERTSTRUCTW {
    HTREEITEM hParent;
    HTREEITEM hInsertAfter;
    TVITEMW item;
};
typedef TVINSERTSTRUCTW TVINSERTSTRUCT;

struct TVHITTESTINFO {
    POINT pt;
    UINT flags;
    HTREEITEM hItem;
};

struct NMTREEVIEWW {
    NMHDR hdr;
    UINT action;
    TVITEMW itemOld;
    TVITEMW itemNew;
    POINT ptDrag;
};
typedef NMTREEVIEWW NMTREEVIEW;
typedef NMTREEVIEWW* LPNMTREEVIEW;

// A custom-draw request (NM_CUSTOMDRAW): before the control paints
// (CDDS_PREPAINT) and, when the answer held CDRF_NOTIFYITEMDRAW, before each
// item (CDDS_ITEMPREPAINT) with the item in dwItemSpec and its data in
// lItemlParam.
struct NMCUSTOMDRAW {
    NMHDR hdr;
    DWORD dwDrawStage;
    HDC hdc;
    RECT rc;
    DWORD_PTR dwItemSpec;
    UINT uItemState;
    LPARAM lItemlParam;
};
typedef NMCUSTOMDRAW* LPNMCUSTOMDRAW;

// A tree view's item request: the colours the item's text is drawn in, which
// the parent may change.
struct NMTVCUSTOMDRAW {
    NMCUSTOMDRAW nmcd;
    COLORREF clrText;
    COLORREF clrTextBk;
    int iLevel;
};
typedef NMTVCUSTOMDRAW* LPNMTVCUSTOMDRAW;

struct NMTVKEYDOWN {
    NMHDR hdr;
    WORD wVKey;
    UINT flags;
};

struct NMTVDISPINFOW {
    NMHDR hdr;
    TVITEMW item;
};
typedef NMTVDISPINFOW NMTVDISPINFO;

struct TVSORTCB {
    HTREEITEM hParent;
    PFNTVCOMPARE lpfnCompare;
    LPARAM lParam;
};

struct TCITEMW {
    UINT mask;
    DWORD dwState;
    DWORD dwStateMask;
    LPWSTR pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
};
typedef TCITEMW TCITEM;

struct TCHITTESTINFO {
    POINT pt;
    UINT flags;
};

struct NMUPDOWN {
    NMHDR hdr;
    int iPos;
    int iDelta;
};
typedef NMUPDOWN* LPNMUPDOWN;
typedef NMUPDOWN NM_UPDOWN;

struct UDACCEL {
    UINT nSec;
    UINT nInc;
};

struct NMTTDISPINFOW {
    NMHDR hdr;
    LPWSTR lpszText;
    WCHAR szText[80];
    HINSTANCE hinst;
    UINT uFlags;
    LPARAM lParam;
};
typedef NMTTDISPINFOW TOOLTIPTEXTW;
typedef NMTTDISPINFOW TOOLTIPTEXT;
// The narrow form of the tip request (TTN_NEEDTEXTA): UTF-8 texts.
struct NMTTDISPINFOA {
    NMHDR hdr;
    LPSTR lpszText;
    char szText[80];
    HINSTANCE hinst;
    UINT uFlags;
    LPARAM lParam;
};
typedef NMTTDISPINFOA TOOLTIPTEXTA;
#define LPSTR_TEXTCALLBACKA (reinterpret_cast<LPSTR>(static_cast<INT_PTR>(-1)))

// Private messages of the platform's controls: what a person's click or key
// does (sent by platform::user), with the notifications that come with it.
#define LVM_PLATFORM_USERSELECT (LVM_FIRST + 0x180)   // wParam row (-1: none), lParam: 1 keep others
#define TVM_PLATFORM_USERSELECT (TVM_FIRST + 0x180)   // lParam item
#define TVM_PLATFORM_USEREXPAND (TVM_FIRST + 0x181)   // wParam TVE_*, lParam item
#define UDM_PLATFORM_USERCLICK (WM_USER + 0x180)      // wParam 1 up, 0 down
#define LVM_PLATFORM_ENDEDITLABEL (LVM_FIRST + 0x181) // wParam 1 cancel: ends label editing (Enter or Escape)

// The header of a list view.
#define HDM_FIRST 0x1200
#define HDM_GETITEMCOUNT (HDM_FIRST + 0)
#define WC_HEADER_CLASS L"SysHeader32"
