// Acting as the user on windows and controls (platform::user), with the
// notifications that a person's action sends.
#include <algorithm>
#include <cstring>

#include "platform/commctrl.h"
#include "platform/uidriver.h"
#include "platform/wnd.h"
#include "winapi_impl.h"

namespace platform::user {

namespace {

using ui::ShownText;

using ui::NotifyParent;
using ui::NotifyParentCommand;

// Looks at all direct children first and only then descends, so a control of the dialog itself
// wins over one with the same id inside a nested window. Among equals the first in Z order is
// taken. With `visibleOnly`, a hidden child is skipped together with everything inside it.
HWND Search(HWND parent, int id, bool visibleOnly) {
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (visibleOnly && !IsWindowVisible(c)) continue;
        if (GetDlgCtrlID(c) == id) return c;
    }
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (visibleOnly && !IsWindowVisible(c)) continue;
        if (HWND found = Search(c, id, visibleOnly)) return found;
    }
    return nullptr;
}

// The control, when a person could act on it.
HWND Usable(HWND dialog, int id) {
    // An id that occurs twice resolves to the visible control, since Control prefers it. If that
    // one is disabled the answer is null; the other is not tried.
    HWND h = Control(dialog, id);
    if (!h || !IsWindowVisible(h) || !IsWindowEnabled(h)) return nullptr;
    return h;
}

bool Is(HWND h, LPCWSTR cls) { return WindowClassName(h) == cls; }

}  // namespace

// Ids may repeat, for example on pages stacked in one dialog where one page shows at a time. The
// first pass finds the one on show; the second lets the reading functions reach a control that is
// hidden, or whose whole dialog is.
HWND Control(HWND dialog, int id) {
    if (HWND h = Search(dialog, id, true)) return h;
    return Search(dialog, id, false);
}

bool Focus(HWND dialog, int id) {
    HWND h = Usable(dialog, id);
    if (!h) return false;
    SetFocus(h);
    return true;
}

bool Click(HWND dialog, int id) {
    HWND h = Usable(dialog, id);
    if (!h) return false;
    if (Is(h, WC_LISTBOX)) {
        // A press on a list box chooses the row under it, and a click here
        // has no place: the rows are chosen with SelectListBoxItem.
        SetFocus(h);
        return true;
    }
    // A window is asked for its cursor before it gets a press, as with a real mouse.
    SendSetCursor(h, WM_LBUTTONDOWN);
    if (Is(h, WC_BUTTON) || Is(h, WC_STATIC)) {
        // Buttons take the focus themselves; a static text never takes it.
        SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, 0);
        // The handler of the press can destroy the control, so the handle is tested again before
        // the release. A button reports its click to the parent on the release, so both messages
        // are needed.
        if (IsWindow(h)) SendMessageW(h, WM_LBUTTONUP, 0, 0);
    } else {
        SetFocus(h);
        SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, 0);
        if (IsWindow(h)) SendMessageW(h, WM_LBUTTONUP, 0, 0);
    }
    return true;
}

bool DoubleClick(HWND dialog, int id) {
    HWND h = Usable(dialog, id);
    if (!h) return false;
    // The second press of a double click arrives as WM_LBUTTONDBLCLK after a complete first click.
    // That click may already have closed the window, hence the test that follows. On a list box
    // the first part only sets the focus.
    Click(dialog, id);
    if (IsWindow(h)) SendMessageW(h, WM_LBUTTONDBLCLK, MK_LBUTTON, 0);
    return true;
}

bool SetText(HWND dialog, int id, const std::wstring& text) {
    HWND h = Usable(dialog, id);
    if (!h) return false;
    if (Is(h, WC_COMBOBOX)) {
        SetFocus(h);
        // The low two bits of the style hold the combo box kind: 1 simple, 2 drop-down, 3
        // drop-down list. The last has no edit field to type in, so it is refused, though the
        // focus has moved by then.
        if ((GetWindowLongPtrW(h, GWL_STYLE) & 3) == CBS_DROPDOWNLIST) return false;
        SetWindowTextW(h, text.c_str());
        // The text was set in one piece, so the parent is told here, update before change, as
        // after typing.
        NotifyParentCommand(h, CBN_EDITUPDATE);
        NotifyParentCommand(h, CBN_EDITCHANGE);
        return true;
    }
    if (!Is(h, WC_EDIT) && !Is(h, RICHEDIT_CLASS)) return false;
    if (GetWindowLongPtrW(h, GWL_STYLE) & ES_READONLY) return false;
    SetFocus(h);
    // 0 to -1 selects everything, so the backspace that follows clears the field. An empty `text`
    // therefore leaves it empty.
    SendMessageW(h, EM_SETSEL, 0, -1);
    SendMessageW(h, WM_CHAR, 8, 0);  // removes the selected text
    for (wchar_t c : text) {
        // Enter types a single carriage return, so both "\r\n" and a lone "\n" become one:
        // "a\r\nb" is sent as a, \r, b.
        if (c == L'\r') continue;
        SendMessageW(h, WM_CHAR, c == L'\n' ? L'\r' : c, 0);
    }
    return true;
}

bool SetCheck(HWND dialog, int id, int state) {
    HWND h = Usable(dialog, id);
    if (!h || !Is(h, WC_BUTTON)) return false;
    // Clicks until the wanted state shows, so the parent hears of each step as it does from a
    // person. Three clicks go once round a three-state box: from 1 to 0 it passes 2 and stops
    // after two clicks. A box already in `state` gets no click, and one that never reaches it
    // gives false.
    for (int i = 0; i < 3; ++i) {
        if (static_cast<int>(SendMessageW(h, BM_GETCHECK, 0, 0)) == state) return true;
        Click(dialog, id);
    }
    return static_cast<int>(SendMessageW(h, BM_GETCHECK, 0, 0)) == state;
}

bool SelectComboItem(HWND dialog, int id, int index) {
    HWND h = Usable(dialog, id);
    if (!h || !Is(h, WC_COMBOBOX)) return false;
    if (index < 0 || index >= static_cast<int>(SendMessageW(h, CB_GETCOUNT, 0, 0))) return false;
    SetFocus(h);
    // CB_SETCURSEL sends no notification of its own, so the parent is told by hand. The selection
    // is set before CBN_SELCHANGE because handlers read it back from the control.
    NotifyParentCommand(h, CBN_DROPDOWN);
    SendMessageW(h, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    NotifyParentCommand(h, CBN_SELCHANGE);
    NotifyParentCommand(h, CBN_CLOSEUP);
    NotifyParentCommand(h, CBN_SELENDOK);
    return true;
}

bool SelectComboText(HWND dialog, int id, const std::wstring& text) {
    HWND h = Usable(dialog, id);
    if (!h) return false;
    // -1 starts the search before the first item, so the first match in the list is taken. The
    // class is not tested here; SelectComboItem does that.
    LRESULT i = SendMessageW(h, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
    return i != CB_ERR && SelectComboItem(dialog, id, static_cast<int>(i));
}

bool SelectListBoxItem(HWND dialog, int id, int index, bool add) {
    HWND h = Usable(dialog, id);
    if (!h || !Is(h, WC_LISTBOX)) return false;
    if (index < 0 || index >= static_cast<int>(SendMessageW(h, LB_GETCOUNT, 0, 0))) return false;
    SetFocus(h);
    DWORD style = static_cast<DWORD>(GetWindowLongPtrW(h, GWL_STYLE));
    if (style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) {
        // Index -1 means every row, so without `add` the old selection is cleared before the new
        // row is chosen.
        if (!add) SendMessageW(h, LB_SETSEL, FALSE, -1);
        // Read after the clearing above. Without `add` it is always false and the row ends up
        // selected. With `add`, a multiple-selection box toggles the row, so a selected one is
        // dropped, while an extended-selection box only ever adds it.
        BOOL selected = SendMessageW(h, LB_GETSEL, static_cast<WPARAM>(index), 0) > 0;
        SendMessageW(h, LB_SETSEL, (style & LBS_MULTIPLESEL) ? !selected : TRUE, index);
        SendMessageW(h, LB_SETCARETINDEX, static_cast<WPARAM>(index), 0);
    } else {
        SendMessageW(h, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }
    // Setting a selection by message is silent, so the notification is sent here, and only to
    // parents that asked for it with LBS_NOTIFY.
    if (style & LBS_NOTIFY) NotifyParentCommand(h, LBN_SELCHANGE);
    return true;
}

namespace {

// A click in a list view: selection as a person's click makes it, then the notification.
bool ListClick(HWND h, int row, int subItem, POINT pt, UINT code) {
    // The order matters: focus, then selection, then the notification, so a handler of `code` that
    // asks the list for its selection gets the new one. `row` is -1 for a click on empty space,
    // and the parent is told of that too. `pt` is in client coordinates of the list.
    SetFocus(h);
    SendMessageW(h, LVM_PLATFORM_USERSELECT, static_cast<WPARAM>(row), 0);
    NMITEMACTIVATE nm{};
    nm.iItem = row;
    nm.iSubItem = subItem;
    nm.ptAction = pt;
    NotifyParent(h, code, &nm.hdr);
    return true;
}

POINT RowPoint(HWND h, int row, int subItem) {
    // LVM_GETSUBITEMRECT takes its input in the rectangle: the part wanted in `left`, the column
    // in `top`. Column 0 goes through LVM_GETITEMRECT instead, which needs only the part.
    RECT r{LVIR_LABEL, subItem, 0, 0};
    if (subItem > 0) SendMessageW(h, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
    else {
        r.left = LVIR_LABEL;
        SendMessageW(h, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
    }
    // Just inside the left edge and halfway down: a label with left 100, top 40 and bottom 56
    // gives (102, 48).
    return POINT{r.left + 2, (r.top + r.bottom) / 2};
}

bool ValidRow(HWND h, int row) { return row >= 0 && row < static_cast<int>(SendMessageW(h, LVM_GETITEMCOUNT, 0, 0)); }

}  // namespace

bool ClickListItem(HWND dialog, int id, int row, int subItem) {
    HWND h = Usable(dialog, id);
    if (!h || !Is(h, WC_LISTVIEW) || !ValidRow(h, row)) return false;
    return ListClick(h, row, subItem, RowPoint(h, row, subItem), NM_CLICK);
}

bool ClickListPoint(HWND dialog, int id, POINT point) {
    HWND h = Usable(dialog, id);
    if (!h || !Is(h, WC_LISTVIEW)) return false;
    LVHITTESTINFO hit{};
    hit.pt = point;
    SendMessageW(h, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    // A point beside the rows is still a click. It goes on as row -1, column 0, with the same
    // notification.
    int row = (hit.flags & LVHT_ONITEM) ? hit.iItem : -1;
    return ListClick(h, row, row >= 0 ? hit.iSubItem : 0, point, NM_CLICK);
}

bool DoubleClickListItem(HWND dialog, int id, int row) {
    HWND h = Usable(dialog, id);
    if (!h || !Is(h, WC_LISTVIEW) || !ValidRow(h, row)) return false;
    POINT pt = RowPoint(h, row, 0);
    ListClick(h, row, 0, pt, NM_CLICK);
    NMITEMACTIVATE nm{};
    nm.iItem = row;
    nm.ptAction = pt;
    NotifyParent(h, NM_DBLCLK, &nm.hdr);
    return true;
}

bool RightClickListItem(HWND dialog, int id, int row) {
    HWND h = Usable(dialog, id);
    if (!h || !Is(h, WC_LISTVIEW) || !ValidRow(h, row)) return false;
    POINT pt = RowPoint(h, row, 0);
    ListClick(h, row, 0, pt, NM_RCLICK);
    POINT screen = pt;
    ClientToScreen(h, &screen);
    // WM_CONTEXTMENU carries screen coordinates, while the notification before it carried client
    // ones. The handler of NM_RCLICK may have closed the window, so it is tested first.
    if (IsWindow(h)) SendMessageW(h, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(h), MAKELPARAM(screen.x, screen.y));
    return true;
}

bool ClickListHeader(HWND dialog, int id, int column) {
    HWND h = Usable(dialog, id);
    if (!h || !Is(h, WC_LISTVIEW)) return false;
    LVCOLUMNW col{};
    col.mask = LVCF_WIDTH;
    // Asks for the width only to learn whether the column exists; the value is not used.
    if (!SendMessageW(h, LVM_GETCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&col))) return false;
    NMLISTVIEW nm{};
    // A header click belongs to no row, which LVN_COLUMNCLICK expresses as item -1.
    nm.iItem = -1;
    nm.iSubItem = column;
    NotifyParent(h, LVN_COLUMNCLICK, &nm.hdr);
    return true;
}

bool ToggleListCheck(HWND dialog, int id, int row) {
    HWND h = Usable(dialog, id);
    if (!h || !Is(h, WC_LISTVIEW) || !ValidRow(h, row)) return false;
    UINT state = static_cast<UINT>(SendMessageW(h, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_STATEIMAGEMASK));
    // The state image index sits in bits 12 to 15: 1 is an empty box, 2 a checked one. 0x2000 >>
    // 12 is 2, so the next is 1, stored as 0x1000. A row with no image yet (0) becomes checked.
    UINT next = ((state >> 12) == 2) ? 1 : 2;
    LVITEMW item{};
    // Limits the change to the check box; the row's selected and focused bits stay as they are.
    item.stateMask = LVIS_STATEIMAGEMASK;
    item.state = INDEXTOSTATEIMAGEMASK(next);
    SetFocus(h);
    SendMessageW(h, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return true;
}

// Walks one level per element of `path`: among the siblings it looks for the text, then goes on
// with the children of the match. The first sibling with the text is taken and never reconsidered,
// even if a later one of the same name has the rest of the path. Collapsed branches are searched
// too, but children that the program adds only on expanding must have been added before. It reads
// only, so a hidden or disabled tree will do.
HTREEITEM FindTreeItem(HWND dialog, int id, const std::vector<std::wstring>& path) {
    HWND h = Control(dialog, id);
    if (!h || path.empty()) return nullptr;
    HTREEITEM item = reinterpret_cast<HTREEITEM>(SendMessageW(h, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    HTREEITEM found = nullptr;
    for (size_t level = 0; level < path.size(); ++level) {
        found = nullptr;
        for (; item; item = reinterpret_cast<HTREEITEM>(SendMessageW(h, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)))) {
            wchar_t buffer[512];
            TVITEMW tv{};
            tv.mask = TVIF_TEXT;
            tv.hItem = item;
            tv.pszText = buffer;
            // Room for 511 characters and the terminator; a longer label comes back cut and does
            // not match its full text.
            tv.cchTextMax = 512;
            SendMessageW(h, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&tv));
            if (path[level] == buffer) {
                found = item;
                break;
            }
        }
        // `item` has run to null here, so the path ends at this level and no partial match is
        // returned.
        if (!found) return nullptr;
        item = reinterpret_cast<HTREEITEM>(SendMessageW(h, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(found)));
    }
    return found;
}

bool SelectTreeItem(HWND dialog, int id, HTREEITEM item) {
    HWND h = Usable(dialog, id);
    if (!h || !Is(h, WC_TREEVIEW) || !item) return false;
    SetFocus(h);
    // A zero answer ends the action before the parent hears of any click.
    if (!SendMessageW(h, TVM_PLATFORM_USERSELECT, 0, reinterpret_cast<LPARAM>(item))) return false;
    NMHDR nm{};
    NotifyParent(h, NM_CLICK, &nm);
    return true;
}

bool EditListLabel(HWND dialog, int id, int row, const std::wstring& text, bool commit) {
    HWND h = Usable(dialog, id);
    if (!h || !Is(h, WC_LISTVIEW)) return false;
    // A label can be edited only while its control has the focus, so this comes before
    // LVM_EDITLABELW.
    SetFocus(h);
    HWND edit = reinterpret_cast<HWND>(SendMessageW(h, LVM_EDITLABELW, static_cast<WPARAM>(row), 0));
    // No edit control means that editing did not begin, for instance because the parent refused
    // it.
    if (!edit) return false;
    SetWindowTextW(edit, text.c_str());
    // The parameter says whether to cancel, so `commit` is turned round. The result true means
    // that editing began and was ended, not that the parent accepted the text.
    SendMessageW(h, LVM_PLATFORM_ENDEDITLABEL, commit ? 0 : 1, 0);
    return true;
}

bool DragListItem(HWND dialog, int id, int row) {
    HWND h = Usable(dialog, id);
    if (!h || !Is(h, WC_LISTVIEW) || row < 0) return false;
    RECT r{};
    r.left = LVIR_LABEL;
    // Also the upper bound check for `row`, of which only the sign was tested above.
    if (!SendMessageW(h, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r))) return false;
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    // Handlers of LVN_BEGINDRAG usually identify the row by its item data, so it is fetched for
    // the notification.
    SendMessageW(h, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    NMLISTVIEW nm{};
    nm.iItem = row;
    nm.lParam = item.lParam;
    nm.ptAction = POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    // Only starts the drag. Moving and dropping are left to whatever the parent's handler sets
    // going.
    NotifyParent(h, LVN_BEGINDRAG, &nm.hdr);
    return true;
}

bool EditTreeLabel(HWND dialog, int id, HTREEITEM item, const std::wstring& text, bool commit) {
    HWND h = Usable(dialog, id);
    if (!h || !Is(h, WC_TREEVIEW) || !item) return false;
    SetFocus(h);
    HWND edit = reinterpret_cast<HWND>(SendMessageW(h, TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(item)));
    if (!edit) return false;
    SetWindowTextW(edit, text.c_str());
    // As with the list label, the flag means cancel: FALSE keeps the text, TRUE drops it.
    SendMessageW(h, TVM_ENDEDITLABELNOW, commit ? FALSE : TRUE, 0);
    return true;
}

bool DragTreeItem(HWND dialog, int id, HTREEITEM item) {
    HWND h = Usable(dialog, id);
    if (!h || !Is(h, WC_TREEVIEW) || !item) return false;
    RECT r{};
    std::memcpy(&r, &item, sizeof item);  // the item goes in, its rectangle comes out
    // TRUE asks for the label's rectangle instead of the whole line. The message fails for an item
    // inside a collapsed branch, so such an item cannot be dragged until it is shown.
    if (!SendMessageW(h, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r))) return false;
    TVITEMW tv{};
    // The parent receives this copy of the item as `itemNew`, so its data and state are filled in
    // beside the handle.
    tv.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_STATE;
    tv.hItem = item;
    SendMessageW(h, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&tv));
    NMTREEVIEWW nm{};
    nm.action = 0;
    nm.itemNew = tv;
    nm.ptDrag = POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    NotifyParent(h, TVN_BEGINDRAGW, &nm.hdr);
    return true;
}

bool ExpandTreeItem(HWND dialog, int id, HTREEITEM item, bool expand) {
    HWND h = Usable(dialog, id);
    if (!h || !Is(h, WC_TREEVIEW) || !item) return false;
    return SendMessageW(h, TVM_PLATFORM_USEREXPAND, expand ? TVE_EXPAND : TVE_COLLAPSE, reinterpret_cast<LPARAM>(item)) != 0;
}

bool RightClickTreeItem(HWND dialog, int id, HTREEITEM item) {
    HWND h = Usable(dialog, id);
    if (!h || !Is(h, WC_TREEVIEW) || !item) return false;
    SetFocus(h);
    // The click happens where the cursor is: on the item's label.
    RECT r{};
    // TVM_GETITEMRECT reads the item handle from the start of the rectangle; copying the bytes
    // avoids a cast between unrelated types.
    std::memcpy(&r, &item, sizeof item);
    SendMessageW(h, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r));
    POINT screen{r.left + 2, (r.top + r.bottom) / 2};
    ClientToScreen(h, &screen);
    SetCursorPos(screen.x, screen.y);
    // A right click highlights the item for the time of the click only.
    SendMessageW(h, TVM_SELECTITEM, TVGN_DROPHILITE, reinterpret_cast<LPARAM>(item));
    // A plain NMHDR has no place for a point, so a handler that opens a menu has to ask for the
    // cursor position; that is why the cursor was moved first.
    NMHDR nm{};
    LRESULT handled = NotifyParent(h, NM_RCLICK, &nm);
    if (IsWindow(h)) SendMessageW(h, TVM_SELECTITEM, TVGN_DROPHILITE, 0);
    // A nonzero answer to NM_RCLICK means the parent dealt with the click, and no context menu is
    // requested then.
    if (!handled && IsWindow(h))
        SendMessageW(h, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(h), MAKELPARAM(screen.x, screen.y));
    return true;
}

bool ToggleTreeCheck(HWND dialog, int id, HTREEITEM item) {
    HWND h = Usable(dialog, id);
    if (!h || !Is(h, WC_TREEVIEW) || !item) return false;
    UINT state = static_cast<UINT>(SendMessageW(h, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), TVIS_STATEIMAGEMASK));
    TVITEMW tv{};
    tv.mask = TVIF_STATE | TVIF_HANDLE;
    tv.hItem = item;
    tv.stateMask = TVIS_STATEIMAGEMASK;
    // Same coding as in ToggleListCheck: 2 goes to 1, everything else to 2.
    tv.state = INDEXTOSTATEIMAGEMASK(((state >> 12) == 2) ? 1 : 2);
    SetFocus(h);
    SendMessageW(h, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&tv));
    NMHDR nm{};
    // Sent after the change, so a handler that reads the item's check gets the new state.
    NotifyParent(h, NM_CLICK, &nm);
    return true;
}

bool Spin(HWND dialog, int id, int delta) {
    HWND h = Usable(dialog, id);
    if (!h || !Is(h, UPDOWN_CLASS)) return false;
    // One message per step, so the parent can react to each: -3 sends three clicks with 0, and 0
    // sends none and still succeeds. A handler may close the window midway, which ends the loop.
    for (int i = 0; i < std::abs(delta) && IsWindow(h); ++i)
        SendMessageW(h, UDM_PLATFORM_USERCLICK, delta > 0 ? 1 : 0, 0);
    return true;
}

bool SetSliderPos(HWND dialog, int id, int position) {
    HWND h = Usable(dialog, id);
    if (!h || !Is(h, TRACKBAR_CLASS)) return false;
    SetFocus(h);
    SendMessageW(h, TBM_SETPOS, TRUE, position);
    // Read back because the control keeps the position within its range: with a range of 0 to 100,
    // a request for 150 is reported as 100.
    int pos = static_cast<int>(SendMessageW(h, TBM_GETPOS, 0, 0));
    UINT msg = (GetWindowLongPtrW(h, GWL_STYLE) & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
    HWND parent = GetParent(h);
    // The parent gets the sequence of a drag: tracking, the final position, the end. A handler may
    // act on just one of them, so all are sent. The position travels in the high word, which holds
    // 16 bits.
    SendMessageW(parent, msg, MAKEWPARAM(TB_THUMBTRACK, pos), reinterpret_cast<LPARAM>(h));
    SendMessageW(parent, msg, MAKEWPARAM(TB_THUMBPOSITION, pos), reinterpret_cast<LPARAM>(h));
    SendMessageW(parent, msg, MAKEWPARAM(TB_ENDTRACK, 0), reinterpret_cast<LPARAM>(h));
    return true;
}

bool SetScrollPos(HWND dialog, int id, int position) {
    HWND h = Usable(dialog, id);
    if (!h || !Is(h, WC_SCROLLBAR)) return false;
    UINT msg = (GetWindowLongPtrW(h, GWL_STYLE) & SBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
    HWND parent = GetParent(h);
    // Unlike a slider, a scroll bar does not move itself: its parent sets the new position in
    // answer to these messages. Nothing is set here, and `position` goes out as given.
    SendMessageW(parent, msg, MAKEWPARAM(SB_THUMBTRACK, position), reinterpret_cast<LPARAM>(h));
    SendMessageW(parent, msg, MAKEWPARAM(SB_THUMBPOSITION, position), reinterpret_cast<LPARAM>(h));
    SendMessageW(parent, msg, MAKEWPARAM(SB_ENDSCROLL, 0), reinterpret_cast<LPARAM>(h));
    return true;
}

bool SelectTab(HWND dialog, int id, int index) {
    HWND h = Usable(dialog, id);
    if (!h || !Is(h, WC_TABCONTROL)) return false;
    if (index < 0 || index >= static_cast<int>(SendMessageW(h, TCM_GETITEMCOUNT, 0, 0))) return false;
    // A click on the current tab changes nothing, so no notification goes out.
    if (SendMessageW(h, TCM_GETCURSEL, 0, 0) == index) return true;
    NMHDR nm{};
    // Asked while the old tab is still current, so the parent can check or store its page.
    // TCM_SETCURSEL sends neither notification itself, so both are sent around it.
    if (NotifyParent(h, TCN_SELCHANGING, &nm)) return false;  // refused
    SendMessageW(h, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    NMHDR done{};
    NotifyParent(h, TCN_SELCHANGE, &done);
    return true;
}

bool PressKey(HWND dialog, UINT key) {
    HWND target = GetFocus();
    // Keys go to the focused window if it is the dialog or inside it, otherwise to the dialog
    // itself, so that focus elsewhere does not divert them.
    if (!target || (target != dialog && !IsChild(dialog, target))) target = dialog;
    // Marked as down for the time of the press, so handlers that ask for the key state see it
    // held.
    SetKeyDown(static_cast<int>(key), true);
    MSG down{target, WM_KEYDOWN, key, 1, 0, {0, 0}};
    // The message filters come first, as in a message loop; one that consumes the message keeps it
    // from the window.
    if (!ui::WalkPreTranslate(&down)) DispatchMessageW(&down);
    // Only keys that type something send a character: Space, digits,
    // letters, and the keypad's plus and minus.
    WPARAM typed = key == VK_SPACE || (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z') ? key
                   : key == VK_ADD                                                             ? L'+'
                   : key == VK_SUBTRACT                                                        ? L'-'
                                                                                               : 0;
    // Letter and digit key codes equal their upper-case characters, so key 'A' types "A". Keys
    // such as Enter, Tab or Escape leave `typed` at 0. The key press may have closed the window,
    // hence the tests here and before the release.
    if (typed && IsWindow(target)) {
        MSG ch{target, WM_CHAR, typed, 1, 0, {0, 0}};
        if (!ui::WalkPreTranslate(&ch)) DispatchMessageW(&ch);
    }
    SetKeyDown(static_cast<int>(key), false);
    if (IsWindow(target)) {
        MSG up{target, WM_KEYUP, key, 1, 0, {0, 0}};
        if (!ui::WalkPreTranslate(&up)) DispatchMessageW(&up);
    }
    return true;
}

// Goes the way of the close box: the default procedure turns SC_CLOSE into WM_CLOSE, so the window
// can still ask or refuse. The call is synchronous, and `window` may be gone when it returns.
void Close(HWND window) { SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0); }

bool Resize(HWND window, int width, int height) {
    // Child windows are refused: the size limits apply to frames that a person can drag.
    if (!IsWindow(window) || (GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD)) return false;
    SIZE size = platform::ui::TrackSizeInLimits(window, width, height);
    return SetWindowPos(window, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE) != FALSE;
}

}  // namespace platform::user

namespace platform::ui {

SIZE TrackSizeInLimits(HWND window, int width, int height) {
    MINMAXINFO info{};
    // Defaults for a window that does not answer: from 0 up to the screen size. The window's own
    // handler overwrites what it wants to limit.
    info.ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    info.ptMaxSize = info.ptMaxTrackSize;
    SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    // std::clamp needs its lower bound not above the upper one, which the inner maximum ensures;
    // the minimum wins. With a minimum of 400 and a maximum of 300, every width becomes 400.
    width = std::clamp<int>(width, info.ptMinTrackSize.x, std::max(info.ptMinTrackSize.x, info.ptMaxTrackSize.x));
    height = std::clamp<int>(height, info.ptMinTrackSize.y, std::max(info.ptMinTrackSize.y, info.ptMaxTrackSize.y));
    return SIZE{width, height};
}

}  // namespace platform::ui

namespace platform::user {

std::wstring Text(HWND dialog, int id) {
    // The reading functions from here on use Control, not Usable, so they also answer for hidden
    // and disabled controls. A missing control gives the same empty text as an empty one.
    HWND h = Control(dialog, id);
    return h ? ShownText(h) : std::wstring();
}

int ListRowCount(HWND dialog, int id) {
    HWND h = Control(dialog, id);
    return h && Is(h, WC_LISTVIEW) ? static_cast<int>(SendMessageW(h, LVM_GETITEMCOUNT, 0, 0)) : 0;
}

std::wstring ListItemText(HWND dialog, int id, int row, int subItem) {
    HWND h = Control(dialog, id);
    if (!h || !Is(h, WC_LISTVIEW) || !ValidRow(h, row)) return std::wstring();
    // Zeroed so that the result is empty if the control writes nothing. At most 1023 characters
    // come back.
    wchar_t text[1024] = {};
    LVITEMW item{};
    item.iSubItem = subItem;
    item.pszText = text;
    item.cchTextMax = 1024;
    SendMessageW(h, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return text;
}

bool ListItemChecked(HWND dialog, int id, int row) {
    HWND h = Control(dialog, id);
    if (!h || !Is(h, WC_LISTVIEW) || !ValidRow(h, row)) return false;
    const UINT state = static_cast<UINT>(SendMessageW(h, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_STATEIMAGEMASK));
    // False both for an empty box (1) and for a row without one (0).
    return (state >> 12) == 2;
}

bool IsEnabled(HWND dialog, int id) {
    HWND h = Control(dialog, id);
    // Looks at the control's own state only: it still counts as enabled while the dialog around it
    // is disabled.
    return h && IsWindowEnabled(h);
}

bool IsVisible(HWND dialog, int id) {
    HWND h = Control(dialog, id);
    // False also when a window around the control is hidden.
    return h && IsWindowVisible(h);
}

int Checked(HWND dialog, int id) {
    HWND h = Control(dialog, id);
    // 0 stands both for unchecked and for a control that does not exist; 2 is the third state of a
    // three-state box.
    return h ? static_cast<int>(SendMessageW(h, BM_GETCHECK, 0, 0)) : 0;
}

}  // namespace platform::user
