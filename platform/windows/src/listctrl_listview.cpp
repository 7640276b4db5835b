// List views (report mode): columns, items and sub-items, item data, states,
// selection and focus, check boxes, image lists, sorting, finding,
// hit-testing, notifications and painting.
#include <algorithm>
#include <cstdlib>
#include <cwctype>
#include <numeric>

#include "platform/commctrl.h"
#include "platform/listctrl.h"
#include "item_views.h"
#include "platform/text.h"
#include "winapi_impl.h"

namespace platform::ui {

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// A column's width feeds the horizontal geometry: LeftOfColumn sums widths for painting,
// hit-testing and scrolling. The defaults stand for whatever the caller's mask leaves out in
// LVM_INSERTCOLUMNW, so a column inserted without LVCF_WIDTH is 60 pixels wide.
struct LvColumn {
    std::wstring text;
    int fmt = LVCFMT_LEFT;
    int width = 60;
    int image = -1;
};

struct LvItem {
    // May be shorter than the column list, because adding a column at the end does not lengthen
    // existing rows. Read it through SubText, which gives an empty string for a missing entry, and
    // resize it before writing, as LVM_SETITEMW does.
    std::vector<std::wstring> texts;  // per column; index 0 is the item's own text
    // Concerns column 0 alone. While it is set, texts[0] is kept empty and ListShownText asks the
    // parent for the text each time it is needed.
    bool callbackText = false;
    int image = 0;
    // LVIS_* bits, with the state image number held from bit 12 up. For check boxes image 1 is
    // clear and image 2 is ticked: INDEXTOSTATEIMAGEMASK(2) is 0x2000, and shifting that right by
    // 12 gives 2 again.
    UINT state = 0;
    LPARAM data = 0;
    int indent = 0;
    UINT id = 0;  // the item's own number for its life in the list (LVM_MAPINDEXTOID)
};

// Shared by the message handlers and read or changed under TreeLock. Code that must tell the
// parent something copies what it needs, releases the lock, notifies, then looks the data up again
// and checks its indexes, because the parent's handler may have removed rows or destroyed the
// list. A pointer from DataOf must not be carried across a notification.
struct ListViewData : ItemViewData {
    std::vector<LvColumn> columns;
    std::vector<LvItem> items;
    DWORD exStyle = 0;
    COLORREF bk = GetSysColor(COLOR_WINDOW);
    COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    COLORREF textBk = GetSysColor(COLOR_WINDOW);
    COLORREF gridLines = GetSysColor(COLOR_3DLIGHT);
    // Index of the first row shown, so vertical scrolling goes by whole rows while the horizontal
    // offset below is in pixels.
    int top = 0;
    int left = 0;  // pixels scrolled out at the left (WM_HSCROLL)
    // The selection mark as a row index, -1 for none. Inserting, deleting and sorting adjust it so
    // that it stays with its row.
    int mark = -1;
    // Deleting rows, even all of them, does not set this back, so a number is not given out again
    // until the counter wraps.
    UINT nextId = 0;  // the number the next inserted item gets
    HWND header = nullptr;
    int editItem = -1;      // the row whose label is being edited
    LPARAM editData = 0;    // its data, to notice that rows moved meanwhile
    // A person's press: the row pressed with the left button and where,
    // until the release or the drag it starts (-1: none); a right press.
    int leftPressed = -1;
    // In client coordinates, and meaningful just while leftPressed is not -1.
    POINT leftAt{0, 0};
    bool rightPressed = false;
};

// The visible header is painted by ListPaint in this band. The control that LVM_GETHEADER creates
// has no size and is not shown, so this constant, not that window, sets where the rows begin.
constexpr int kHeaderHeight = 20;
constexpr int kRowHeight = 17;

// Answers 0 for a list without headers, so row positions and page sizes need no separate case: the
// first row then starts at the top of the client area.
int HeaderHeight(HWND hwnd) { return (GetWindowLongPtrW(hwnd, GWL_STYLE) & LVS_NOCOLUMNHEADER) ? 0 : kHeaderHeight; }

using platform::CompareNoCase;

// Returns a copy, so the text stays usable after the caller releases the lock.
std::wstring SubText(const LvItem& item, int sub) {
    return sub >= 0 && sub < static_cast<int>(item.texts.size()) ? item.texts[static_cast<size_t>(sub)] : std::wstring();
}

// The text shown for an item: its own, or the parent's answer to LVN_GETDISPINFO.
std::wstring ListShownText(HWND hwnd, int index, int sub) {
    LPARAM data = 0;
    {
        Lock lock(TreeLock());
        auto* d = DataOf<ListViewData>(hwnd);
        if (!d || index < 0 || index >= static_cast<int>(d->items.size())) return std::wstring();
        const LvItem& item = d->items[static_cast<size_t>(index)];
        // Stored text is returned while the lock is held. Just column 0 of a callback row goes on
        // to the notification, which needs the lock released first.
        if (!(item.callbackText && sub == 0)) return SubText(item, sub);
        data = item.data;
    }
    wchar_t buffer[1024] = {0};
    NMLVDISPINFOW info{};
    info.item.mask = LVIF_TEXT;
    info.item.iItem = index;
    info.item.iSubItem = sub;
    // The parent may fill this buffer or point pszText at a string of its own. The return below
    // copies from whichever it left there, before the buffer goes out of scope.
    info.item.pszText = buffer;
    info.item.cchTextMax = 1024;
    info.item.lParam = data;
    NotifyParent(hwnd, LVN_GETDISPINFOW, &info.hdr);
    // The callback marker is a special pointer value and not a readable string, so it is turned
    // into an empty text, as null is.
    return info.item.pszText && info.item.pszText != LPSTR_TEXTCALLBACKW ? info.item.pszText : L"";
}

// Changes an item's state with LVN_ITEMCHANGING (which may refuse) and
// LVN_ITEMCHANGED. Single-selection lists keep one selected item; one item
// has the focus.
void ChangeState(HWND hwnd, int index, UINT state, UINT mask) {
    UINT oldState;
    LPARAM data;
    {
        Lock lock(TreeLock());
        auto* d = DataOf<ListViewData>(hwnd);
        if (!d || index < 0 || index >= static_cast<int>(d->items.size())) return;
        oldState = d->items[static_cast<size_t>(index)].state;
        data = d->items[static_cast<size_t>(index)].data;
    }
    // Bits outside the mask are kept. With an old state of 0x2001 (ticked and focused), state 0x2
    // and mask 0x2 give 0x2003: the row becomes selected and keeps its tick and its focus.
    UINT newState = (oldState & ~mask) | (state & mask);
    // An unchanged state ends here without notifying, so loops that clear the selection from many
    // rows send messages just for the rows that had it.
    if (newState == oldState) return;
    NMLISTVIEW nm{};
    nm.iItem = index;
    nm.uNewState = newState;
    nm.uOldState = oldState;
    nm.uChanged = LVIF_STATE;
    nm.lParam = data;
    // Nothing has been stored yet, so a refusal leaves the row as it was and LVN_ITEMCHANGED is
    // not sent.
    if (NotifyParent(hwnd, LVN_ITEMCHANGING, &nm.hdr)) return;
    {
        Lock lock(TreeLock());
        auto* d = DataOf<ListViewData>(hwnd);
        // The row is checked again because the parent had control during LVN_ITEMCHANGING and may
        // have shortened the list.
        if (!d || index >= static_cast<int>(d->items.size())) return;
        d->items[static_cast<size_t>(index)].state = newState;
        if (Window* w = Find(hwnd)) w->invalid = true;
    }
    NMLISTVIEW done = nm;
    NotifyParent(hwnd, LVN_ITEMCHANGED, &done.hdr);
}

void SetState(HWND hwnd, int index, UINT state, UINT mask) {
    int count;
    bool single = (GetWindowLongPtrW(hwnd, GWL_STYLE) & LVS_SINGLESEL) != 0;
    {
        Lock lock(TreeLock());
        auto* d = DataOf<ListViewData>(hwnd);
        if (!d) return;
        // The count is read once for the loops below. If a handler deletes rows meanwhile,
        // ChangeState rejects the indexes that no longer exist.
        count = static_cast<int>(d->items.size());
    }
    if (index == -1) {
        for (int i = 0; i < count; ++i) ChangeState(hwnd, i, state, mask);
        return;
    }
    // Taking the selection (single selection) or the focus clears it elsewhere first.
    if ((mask & LVIS_SELECTED) && (state & LVIS_SELECTED) && single)
        for (int i = 0; i < count; ++i)
            if (i != index) ChangeState(hwnd, i, 0, LVIS_SELECTED);
    // Focus is exclusive whatever the style says, unlike selection. The old holder is cleared
    // first, so the parent hears of the loss before the gain.
    if ((mask & LVIS_FOCUSED) && (state & LVIS_FOCUSED))
        for (int i = 0; i < count; ++i)
            if (i != index) ChangeState(hwnd, i, 0, LVIS_FOCUSED);
    ChangeState(hwnd, index, state, mask);
}

// The position before scrolling; callers subtract d.left to get client coordinates. With widths
// 60, 80 and 40, column 2 starts at 140, and column 3, one past the end, gives the total of 180.
int LeftOfColumn(const ListViewData& d, int column) {
    int x = 0;
    for (int c = 0; c < column && c < static_cast<int>(d.columns.size()); ++c) x += d.columns[static_cast<size_t>(c)].width;
    return x;
}

int TotalWidth(const ListViewData& d) { return LeftOfColumn(d, static_cast<int>(d.columns.size())); }

// The size of the small images (16 x 16 when the list cannot say).
SIZE SmallImageSize(const ListViewData& d) {
    int cx = 16, cy = 16;
    // A failed query puts both values back to 16, so a partly written size is not used.
    if (d.images[LVSIL_SMALL] && !ImageList_GetIconSize(d.images[LVSIL_SMALL], &cx, &cy)) cx = cy = 16;
    return SIZE{cx, cy};
}

// Rows are as high as the small images need.
int RowHeight(const ListViewData& d) {
    // The extra pixel leaves room for the grid line that ListPaint draws along the row's bottom
    // edge. Images 32 pixels high give rows of 33, while images 16 high give 17, the same as
    // kRowHeight.
    return d.images[LVSIL_SMALL] ? std::max(kRowHeight, static_cast<int>(SmallImageSize(d).cy) + 1) : kRowHeight;
}

// The width the images take at the start of column 0.
int IconArea(const ListViewData& d) {
    // ListPaint advances by the same steps when it draws the check box and the image, and HitTest
    // and the label rectangle depend on this sum. A change here must be made there too. Check
    // boxes with images 16 pixels wide take 32.
    int w = 0;
    if (d.exStyle & LVS_EX_CHECKBOXES) w += 16;
    if (d.images[LVSIL_SMALL]) w += SmallImageSize(d).cx;
    return w;
}

RECT RowRect(HWND hwnd, const ListViewData& d, int index) {
    // With a header of 20, rows of 17 and top at 3, row 5 starts at 20 + 2 * 17 = 54 and ends at
    // 71. Rows above the first shown get positions above the header band. The index is not
    // checked, which lets ListPaint ask for the first row of an empty list.
    int y = HeaderHeight(hwnd) + (index - d.top) * RowHeight(d);
    return RECT{-d.left, y, TotalWidth(d) - d.left, y + RowHeight(d)};
}

// The rectangle of part `code` (LVIR_*) of the row at `index`, whether or
// not the list holds that row.
RECT RowPartRect(HWND hwnd, const ListViewData& d, int index, int code) {
    RECT row = RowRect(hwnd, d, index);
    int col0 = d.columns.empty() ? row.right : d.columns[0].width;
    switch (code) {
        case LVIR_ICON: return RECT{row.left, row.top, row.left + IconArea(d), row.bottom};
        case LVIR_LABEL: return RECT{row.left + IconArea(d), row.top, row.left + col0, row.bottom};
        case LVIR_SELECTBOUNDS:
            return (d.exStyle & LVS_EX_FULLROWSELECT) ? row : RECT{row.left, row.top, row.left + col0, row.bottom};
        // LVIR_BOUNDS arrives here, as does any code without a case of its own.
        default: return row;
    }
}

bool ListItemRect(HWND hwnd, const ListViewData& d, int index, int code, RECT* out) {
    // This check is what it adds to RowPartRect. The output rectangle is left untouched when the
    // row does not exist.
    if (index < 0 || index >= static_cast<int>(d.items.size())) return false;
    *out = RowPartRect(hwnd, d, index, code);
    return true;
}

int HitTest(HWND hwnd, const ListViewData& d, LVHITTESTINFO* info, bool subItems) {
    // The result is set to a miss first, so each early return below leaves the structure
    // consistent with the -1 it gives. The caller supplies pt in client coordinates.
    info->iItem = -1;
    info->iSubItem = 0;
    info->flags = LVHT_NOWHERE;
    int header = HeaderHeight(hwnd);
    if (info->pt.y < header) {
        info->flags = LVHT_ABOVE;
        return -1;
    }
    // The reverse of RowRect: with a header of 20, rows of 17 and top at 3, y = 54 gives 3 + 34 /
    // 17 = 5. The header test above keeps the subtraction from going negative.
    int index = d.top + (info->pt.y - header) / RowHeight(d);
    if (index < 0 || index >= static_cast<int>(d.items.size())) {
        if (index >= static_cast<int>(d.items.size())) info->flags = LVHT_NOWHERE;
        return -1;
    }
    // Undoes the horizontal scrolling, so that x can be compared with the unscrolled column
    // positions.
    int x = info->pt.x + d.left;
    if (x < 0 || x >= TotalWidth(d)) return -1;  // beside the columns: on no item
    int column = 0;
    while (column + 1 < static_cast<int>(d.columns.size()) && x >= LeftOfColumn(d, column + 1)) ++column;
    bool firstColumn = column == 0;
    // A plain LVM_HITTEST finds a row past column 0 just when the list selects full rows.
    // LVM_SUBITEMHITTEST skips this test and accepts every column.
    if (!subItems && !firstColumn && !(d.exStyle & LVS_EX_FULLROWSELECT)) return -1;
    if (firstColumn && x < IconArea(d)) {
        // The check box owns the first 16 pixels and the image the rest of the icon area. With
        // both shown, x = 10 is on the box and x = 20 on the image.
        info->flags = ((d.exStyle & LVS_EX_CHECKBOXES) && x < 16) ? LVHT_ONITEMSTATEICON : LVHT_ONITEMICON;
    } else {
        info->flags = LVHT_ONITEMLABEL;
    }
    info->iItem = index;
    info->iSubItem = column;
    return index;
}

int FindItemIn(const ListViewData& d, int start, const LVFINDINFOW* info) {
    int n = static_cast<int>(d.items.size());
    // The search begins after the start row, and a negative start begins with row 0.
    int first = start < 0 ? 0 : start + 1;
    // Wrapping visits each row once and reaches the start row last: with 5 rows and start 3 the
    // order is 4, 0, 1, 2, 3. Without wrapping just row 4 is tried. An empty list gives no tries.
    int tries = (info->flags & LVFI_WRAP) ? n : std::max(0, n - first);
    for (int k = 0; k < tries; ++k) {
        int i = (first + k) % std::max(1, n);
        const LvItem& item = d.items[static_cast<size_t>(i)];
        // A search by item data takes precedence, so psz is ignored when LVFI_PARAM is set.
        if (info->flags & LVFI_PARAM) {
            if (item.data == info->lParam) return i;
        } else if (info->psz) {
            std::wstring t = SubText(item, 0), s = info->psz;
            // A partial match is a match of the beginning of the text, without regard to case. The
            // length test comes first so that a shorter text cannot match.
            bool hit = (info->flags & LVFI_PARTIAL) ? (t.size() >= s.size() && CompareNoCase(t.substr(0, s.size()), s) == 0)
                                                    : CompareNoCase(t, s) == 0;
            if (hit) return i;
        }
    }
    return -1;
}

int NextItem(const ListViewData& d, int start, UINT flags) {
    int n = static_cast<int>(d.items.size());
    // Each state asked for must be present. With no state flags every row matches, and the search
    // simply gives the neighbouring row.
    auto matches = [&](int i) {
        UINT s = d.items[static_cast<size_t>(i)].state;
        if ((flags & LVNI_SELECTED) && !(s & LVIS_SELECTED)) return false;
        if ((flags & LVNI_FOCUSED) && !(s & LVIS_FOCUSED)) return false;
        if ((flags & LVNI_CUT) && !(s & LVIS_CUT)) return false;
        if ((flags & LVNI_DROPHILITED) && !(s & LVIS_DROPHILITED)) return false;
        return true;
    };
    // Walks upwards from the row before start. A start of -1 finds nothing in this direction,
    // whereas the forward search below takes it as the position before row 0.
    if (flags & LVNI_ABOVE) {
        for (int i = start - 1; i >= 0; --i)
            if (matches(i)) return i;
        return -1;
    }
    for (int i = start < 0 ? 0 : start + 1; i < n; ++i)
        if (matches(i)) return i;
    return -1;
}

// Copies an item's text out, unless the buffer is the callback marker.
void CopyItemText(const std::wstring& text, LPWSTR buffer, int max) {
    if (buffer != LPSTR_TEXTCALLBACKW) CopyOut(text, buffer, max);
}

int AutoWidth(HWND hwnd, const ListViewData& d, int column, bool useHeader) {
    // A memory device context is enough for measuring. It must carry the window's own font, or the
    // widths would not fit what ListPaint draws.
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    SelectWindowFont(hwnd, dc);
    int widest = 0;
    for (const auto& item : d.items) widest = std::max(widest, static_cast<int>(dc.GetTextExtent(SubText(item, column).c_str()).cx));
    // Column 0 draws its text after the check box and the image, so their width is added to its
    // widest text.
    if (column == 0) widest += IconArea(d);
    if (useHeader) widest = std::max(widest, static_cast<int>(dc.GetTextExtent(d.columns[static_cast<size_t>(column)].text.c_str()).cx) + 8);
    // Allows for the insets ListPaint applies, 4 pixels on each side of a cell and 6 on each side
    // of a header text. A widest text of 50 behind a check box gives 50 + 16 + 12 = 78.
    return widest + 12;
}

// Ends in-place editing: the parent is told the new text (null when
// cancelled) and the label takes it when the parent accepts.
BOOL ListEndLabelEdit(HWND hwnd, bool cancel) {
    int index = -1;
    HWND edit = nullptr;
    LPARAM data = 0;
    bool valid;
    {
        Lock lock(TreeLock());
        auto* d = DataOf<ListViewData>(hwnd);
        // Makes the call harmless when no label is being edited; ListBeginLabelEdit and the sort
        // messages rely on that and call it unconditionally.
        if (!d || !d->edit) return FALSE;
        index = d->editItem, edit = d->edit, data = d->editData;
        // The edit is forgotten before its window is closed, so a nested call made while it closes
        // finds nothing to end and the parent is told once.
        d->editItem = -1, d->edit = nullptr;
        valid = index < static_cast<int>(d->items.size()) && d->items[static_cast<size_t>(index)].data == data;
    }
    std::wstring text = CloseLabelEditor(hwnd, edit);
    if (!valid) return TRUE;  // the row went away or moved meanwhile
    NMLVDISPINFOW info{};
    info.item.mask = LVIF_TEXT | LVIF_PARAM;
    info.item.iItem = index;
    // A null text is how the parent recognises a cancelled edit.
    info.item.pszText = cancel ? nullptr : text.data();
    info.item.cchTextMax = static_cast<int>(text.size()) + 1;
    info.item.lParam = data;
    // NotifyParent stands first in the condition because the parent must hear of a cancelled edit
    // too. With the operands swapped, cancelling would skip the message.
    if (NotifyParent(hwnd, LVN_ENDLABELEDITW, &info.hdr) && !cancel) {
        Lock lock(TreeLock());
        auto* d = DataOf<ListViewData>(hwnd);
        if (d && index < static_cast<int>(d->items.size())) {
            auto& item = d->items[static_cast<size_t>(index)];
            if (item.texts.empty()) item.texts.resize(1);
            item.texts[0] = text;
            // Without this a callback row would go on showing the parent's answer instead of the
            // text just typed.
            item.callbackText = false;
        }
        if (Window* w = Find(hwnd)) w->invalid = true;
    }
    return TRUE;
}

// Starts in-place editing of a row's label unless the parent refuses
// (LVN_BEGINLABELEDITW answering nonzero); the edit control or null.
HWND ListBeginLabelEdit(HWND hwnd, int index) {
    // There is room for one editor per list, so an edit already open is cancelled before the new
    // one takes its place.
    ListEndLabelEdit(hwnd, true);
    RECT rect{};
    LPARAM data = 0;
    {
        Lock lock(TreeLock());
        auto* d = DataOf<ListViewData>(hwnd);
        if (!d || index < 0 || index >= static_cast<int>(d->items.size())) return nullptr;
        data = d->items[static_cast<size_t>(index)].data;
        if (!ListItemRect(hwnd, *d, index, LVIR_LABEL, &rect)) return nullptr;
    }
    // Fetched after the lock is released, because a callback row sends LVN_GETDISPINFOW to the
    // parent.
    std::wstring text = ListShownText(hwnd, index, 0);
    NMLVDISPINFOW info{};
    info.item.mask = LVIF_TEXT | LVIF_PARAM;
    info.item.iItem = index;
    info.item.pszText = text.data();
    info.item.lParam = data;
    // The editor exists during the notification (LVM_GETEDITCONTROL gives
    // it), so the parent may take it over; it is placed once the parent agreed.
    HWND edit = OpenLabelEditor(hwnd, text, rect, 60);
    if (!edit) return nullptr;
    {
        Lock lock(TreeLock());
        auto* d = DataOf<ListViewData>(hwnd);
        // The list's data is gone, so nothing refers to the new editor and it has to be destroyed
        // here.
        if (!d) {
            DestroyWindow(edit);
            return nullptr;
        }
        d->editItem = index, d->editData = data, d->edit = edit;
    }
    if (NotifyParent(hwnd, LVN_BEGINLABELEDITW, &info.hdr)) {
        {
            Lock lock(TreeLock());
            // The fields are cleared just when they still name this editor. The parent may have
            // ended this edit and begun another during the notification, and that one must be
            // kept.
            if (auto* d = DataOf<ListViewData>(hwnd); d && d->edit == edit) d->editItem = -1, d->edit = nullptr;
        }
        DestroyWindow(edit);
        return nullptr;
    }
    // The parent may also have accepted and yet closed the editor before returning.
    if (!IsWindow(edit)) return nullptr;
    // The rectangle is in screen coordinates, but just its width and height are used. The editor
    // keeps the size it was opened with and is moved to the label's corner.
    RECT placed{};
    GetWindowRect(edit, &placed);
    SetWindowPos(edit, nullptr, rect.left, rect.top, placed.right - placed.left, placed.bottom - placed.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(edit, EM_SETSEL, 0, -1);
    SetFocus(edit);
    return edit;
}

// What a key does after LVN_KEYDOWN: the arrows, Home, End and the page
// keys move the focus and the selection as a click does (single selection)
// and scroll the row into view; Space toggles the focused row's check box;
// F2 starts editing its label when the style allows it.
void ListKeyDown(HWND hwnd, UINT key) {
    int count, focus, top;
    DWORD exStyle;
    {
        Lock lock(TreeLock());
        auto* d = DataOf<ListViewData>(hwnd);
        if (!d) return;
        count = static_cast<int>(d->items.size());
        focus = NextItem(*d, -1, LVNI_FOCUSED);
        // Without a focused row the keys start from the first selected one. With neither, focus
        // stays -1 and a movement key goes to row 0, except End, which goes to the last row.
        if (focus < 0) focus = NextItem(*d, -1, LVNI_SELECTED);
        top = d->top;
        exStyle = d->exStyle;
    }
    if (count == 0) return;
    DWORD style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
    if (key == VK_SPACE) {
        if (focus < 0 || !(exStyle & LVS_EX_CHECKBOXES)) return;
        UINT state = static_cast<UINT>(SendMessageW(hwnd, LVM_GETITEMSTATE, static_cast<WPARAM>(focus), LVIS_STATEIMAGEMASK));
        // Image 2 becomes 1, and anything else becomes 2, so a row that has no state image yet is
        // ticked by the first press.
        SetState(hwnd, focus, INDEXTOSTATEIMAGEMASK((state >> 12) == 2 ? 1 : 2), LVIS_STATEIMAGEMASK);
        return;
    }
    if (key == VK_F2) {
        if (focus >= 0 && (style & LVS_EDITLABELS)) ListBeginLabelEdit(hwnd, focus);
        return;
    }
    int perPage = std::max(1, static_cast<int>(SendMessageW(hwnd, LVM_GETCOUNTPERPAGE, 0, 0)));
    // The last row shown in full, limited to the end of the list. With top 10 and 8 rows per page
    // this is row 17.
    int bottom = std::min(count - 1, top + perPage - 1);
    int to;
    switch (key) {
        case VK_UP: to = focus < 0 ? 0 : focus - 1; break;
        case VK_DOWN: to = focus < 0 ? 0 : focus + 1; break;
        case VK_HOME: to = 0; break;
        case VK_END: to = count - 1; break;
        // A page key goes to the edge of the rows shown, then a page on.
        case VK_PRIOR: to = focus < 0 ? 0 : focus > top ? top : focus - (perPage - 1); break;
        // With rows 10 to 17 shown, Page Down from row 12 goes to 17, and the next press goes to
        // 17 + 7 = 24. Moving by one row less than a page keeps the old row in view after
        // scrolling.
        case VK_NEXT: to = focus < 0 ? 0 : focus < bottom ? bottom : focus + (perPage - 1); break;
        default: return;
    }
    // Up on the first row, Down on the last and pages past either end stay inside the list.
    to = std::clamp(to, 0, count - 1);
    SendMessageW(hwnd, LVM_PLATFORM_USERSELECT, static_cast<WPARAM>(to), 0);
    // Selecting notifies the parent, which may destroy the list, so the window is checked before
    // it is sent another message.
    if (IsWindow(hwnd)) SendMessageW(hwnd, LVM_ENSUREVISIBLE, static_cast<WPARAM>(to), FALSE);
}

LRESULT CALLBACK HeaderProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == HDM_GETITEMCOUNT) {
        Lock lock(TreeLock());
        // The header holds no columns of its own: the count comes from the list that is its
        // parent, or is -1 when that list's data is gone.
        auto* d = DataOf<ListViewData>(GetParent(hwnd));
        return d ? static_cast<LRESULT>(d->columns.size()) : -1;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// What a paint reads of a row it shows, copied under the tree's lock so that
// the parent can be asked for its texts without it.
struct ListPaintRow {
    int index = 0;
    int image = 0;
    UINT state = 0;
};

void ListPaint(HWND hwnd) {
    PaintScope p(hwnd);
    if (!p.ok()) return;
    // Because items stays empty in this copy, helpers that check a row against the list, such as
    // ListItemRect, would fail on it. The drawing code uses RowRect and RowPartRect, which need
    // just the look and the scroll position.
    ListViewData d;  // the list's look, without its items
    std::vector<ListPaintRow> rows;  // the rows the client area shows, from the first row shown
    bool empty = true;
    const RECT client = p.client();
    {
        Lock lock(TreeLock());
        auto* s = DataOf<ListViewData>(hwnd);
        if (!s) return;
        d.columns = s->columns;
        d.exStyle = s->exStyle;
        // The image lists, styles, columns and scroll position must be copied before the loop
        // below, since RowRect works out positions from this copy.
        std::copy(std::begin(s->images), std::end(s->images), std::begin(d.images));
        d.bk = s->bk, d.text = s->text, d.textBk = s->textBk, d.top = s->top, d.gridLines = s->gridLines;
        d.left = s->left;
        empty = s->items.empty();
        // Only the rows from the first shown down to the client's bottom.
        for (int i = d.top; i >= 0 && i < static_cast<int>(s->items.size()); ++i) {
            // A row that starts inside the client area is kept even when its lower part is cut
            // off.
            if (RowRect(hwnd, d, i).top >= client.bottom) break;
            const LvItem& item = s->items[static_cast<size_t>(i)];
            rows.push_back(ListPaintRow{i, item.image, item.state});
        }
    }
    CDC& dc = p.dc();
    RECT r = p.client();
    bool enabled = IsWindowEnabled(hwnd);
    dc.FillSolidRect(&r, enabled ? d.bk : GetSysColor(COLOR_BTNFACE));
    DWORD style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
    bool focused = GetFocus() == hwnd;
    // A list without the focus shows its selection just when LVS_SHOWSELALWAYS is set, and then in
    // the button face colour instead of the highlight colour.
    bool showSelection = focused || (style & LVS_SHOWSELALWAYS);
    int header = HeaderHeight(hwnd);
    if (header) {
        for (size_t c = 0; c < d.columns.size(); ++c) {
            int x = LeftOfColumn(d, static_cast<int>(c)) - d.left;
            RECT h{x, 0, x + d.columns[c].width, header};
            dc.FillSolidRect(&h, GetSysColor(COLOR_BTNFACE));
            dc.Draw3dRect(&h, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
            RECT t{h.left + 6, h.top, h.right - 6, h.bottom};
            UINT fmt = (d.columns[c].fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_RIGHT ? DT_RIGHT
                       : (d.columns[c].fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_CENTER ? DT_CENTER : DT_LEFT;
            dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
            dc.DrawText(d.columns[c].text.c_str(), -1, &t, fmt | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        }
        // Fills the header band beyond the last column, so that it reaches the right edge of the
        // client area.
        int right = TotalWidth(d) - d.left;
        if (right < r.right) {
            RECT rest{right, 0, r.right, header};
            dc.FillSolidRect(&rest, GetSysColor(COLOR_BTNFACE));
            dc.Draw3dRect(&rest, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
        }
    }
    // Set after the header is drawn, and keeps everything drawn from here on out of its band.
    dc.IntersectClipRect(0, header, r.right, r.bottom);
    for (const ListPaintRow& item : rows) {
        const int i = item.index;
        RECT row = RowRect(hwnd, d, i);
        bool selected = (item.state & LVIS_SELECTED) && showSelection;
        RECT sel = RowPartRect(hwnd, d, i, LVIR_SELECTBOUNDS);
        // The highlight starts after the check box and the image, which keep the list's
        // background. The focus rectangle further down uses the same bounds.
        sel.left += IconArea(d);
        if (selected) dc.FillSolidRect(&sel, focused ? GetSysColor(COLOR_HIGHLIGHT) : GetSysColor(COLOR_BTNFACE));
        int x = -d.left;
        if (d.exStyle & LVS_EX_CHECKBOXES) {
            DrawItemCheckBox(dc, x + 2, row.top + (RowHeight(d) - kItemCheckBoxSize) / 2,
                             ((item.state & LVIS_STATEIMAGEMASK) >> 12) == 2);
            x += 16;
        }
        if (d.images[LVSIL_SMALL]) {
            ImageList_Draw(d.images[LVSIL_SMALL], item.image, dc.m_hDC, x, row.top, 0);
            x += SmallImageSize(d).cx;
        }
        // A list without columns still gets one pass, which draws the item's own text across the
        // client width.
        for (size_t c = 0; c < std::max<size_t>(1, d.columns.size()); ++c) {
            int left = d.columns.empty() ? 0 : LeftOfColumn(d, static_cast<int>(c)) - d.left;
            int right = d.columns.empty() ? r.right : left + d.columns[c].width;
            // This replaces left after right was worked out from it, so the text moves past the
            // icons while the cell still ends at the column's edge. For a column 100 wide with 32
            // pixels of icons, the text runs from 36 to 96.
            if (c == 0) left = x;
            std::wstring text = ListShownText(hwnd, i, static_cast<int>(c));
            // The highlighted text colour is used just in cells that lie on the highlighted
            // background: column 0, or each column when full rows are selected.
            bool highlighted = selected && focused && (c == 0 || (d.exStyle & LVS_EX_FULLROWSELECT));
            dc.SetTextColor(highlighted ? GetSysColor(COLOR_HIGHLIGHTTEXT) : (enabled ? d.text : GetSysColor(COLOR_GRAYTEXT)));
            RECT t{left + 4, row.top, right - 4, row.bottom};
            UINT fmt = d.columns.empty() ? DT_LEFT
                       : (d.columns[c].fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_RIGHT ? DT_RIGHT
                       : (d.columns[c].fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_CENTER ? DT_CENTER : DT_LEFT;
            dc.DrawText(text.c_str(), -1, &t, fmt | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        }
        if (d.exStyle & LVS_EX_GRIDLINES) dc.FillSolidRect(row.left, row.bottom - 1, TotalWidth(d), 1, d.gridLines);
        if ((item.state & LVIS_FOCUSED) && focused) dc.DrawFocusRect(&sel);
    }
    // An empty list with the focus shows the focus mark where its first row
    // would stand.
    if (empty && focused) {
        RECT first = RowRect(hwnd, d, d.top);
        // Without any column width the row rectangle would be empty, so the mark is stretched to
        // the client's right edge.
        if (d.columns.empty() || first.right <= first.left) first.right = r.right;
        dc.DrawFocusRect(&first);
    }
}

// How far the pointer moves with the left button held before the press
// becomes a drag of the row.
constexpr int kListDragDistance = 4;

// A person's pointer on a list view, as the common control takes it: a
// press on a column's header is LVN_COLUMNCLICK; on a row's check box it
// ticks the box; on a row it selects the row (Ctrl adds it to the selection
// of a list that allows several) and on no row it clears the selection,
// NM_CLICK following; a double click is NM_DBLCLK, a pressed row pulled
// further than kListDragDistance is dragged (LVN_BEGINDRAG). A right press
// selects the row under it; its release is NM_RCLICK, then WM_CONTEXTMENU.
bool ListMouse(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The macros keep the sign. While the mouse is captured the pointer can be left of or above
    // the window, which gives negative coordinates.
    const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    auto hit = [&](LVHITTESTINFO* info) {
        *info = LVHITTESTINFO{};
        info->pt = at;
        // The sub-item test is used so that a press in any column finds its row, even without
        // full-row selection.
        return static_cast<int>(SendMessageW(hwnd, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(info)));
    };
    auto notify = [&](UINT code, const LVHITTESTINFO& info) {
        NMITEMACTIVATE nm{};
        nm.iItem = info.iItem;
        nm.iSubItem = info.iSubItem;
        nm.ptAction = at;
        return NotifyParent(hwnd, code, &nm.hdr);
    };
    auto press = [&](int row, bool right) {
        Lock lock(TreeLock());
        if (auto* d = DataOf<ListViewData>(hwnd)) {
            // Both buttons are recorded together, so a new press replaces the state of the other
            // button, and press(-1, false) clears everything.
            d->leftPressed = row;
            d->leftAt = at;
            d->rightPressed = right;
        }
    };
    auto select = [&](int row, bool add) {
        SendMessageW(hwnd, LVM_PLATFORM_USERSELECT, static_cast<WPARAM>(row), add ? 1 : 0);
    };
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            if (GetFocus() != hwnd) SetFocus(hwnd);
            LVHITTESTINFO info;
            const int row = hit(&info);
            // LVHT_ABOVE has the bit of LVHT_ONITEMSTATEICON: only a press on
            // no row is one on the header.
            if (row < 0 && (info.flags & LVHT_ABOVE)) {
                // The header: the column under the pointer.
                int column = -1;
                {
                    Lock lock(TreeLock());
                    auto* d = DataOf<ListViewData>(hwnd);
                    if (!d) return true;
                    for (int c = 0; c < static_cast<int>(d->columns.size()); ++c)
                        if (at.x + d->left >= LeftOfColumn(*d, c) && at.x + d->left < LeftOfColumn(*d, c + 1)) column = c;
                }
                // A double click on the header is consumed without a second LVN_COLUMNCLICK.
                if (column >= 0 && message == WM_LBUTTONDOWN) {
                    NMLISTVIEW nm{};
                    nm.iItem = -1;
                    nm.iSubItem = column;
                    NotifyParent(hwnd, LVN_COLUMNCLICK, &nm.hdr);
                }
                return true;
            }
            if (row >= 0 && (info.flags & LVHT_ONITEMSTATEICON)) {
                const UINT state =
                    static_cast<UINT>(SendMessageW(hwnd, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_STATEIMAGEMASK));
                // Ticking neither selects the row nor records a press, so the release sends no
                // NM_CLICK. A double click reaches this step as well and changes the box once
                // more.
                SetState(hwnd, row, INDEXTOSTATEIMAGEMASK((state >> 12) == 2 ? 1 : 2), LVIS_STATEIMAGEMASK);
                return true;
            }
            // Ctrl has no effect in a single-selection list, where a press replaces the selection.
            const bool add = (wParam & MK_CONTROL) && !(style & LVS_SINGLESEL);
            if (message == WM_LBUTTONDBLCLK) {
                if (row >= 0) select(row, add);
                if (IsWindow(hwnd)) notify(NM_DBLCLK, info);
                return true;
            }
            select(row, add);
            // The selection messages may have led the parent to destroy the list.
            if (!IsWindow(hwnd)) return true;
            press(row, false);
            // On no row the click is reported at the press. The row recorded is -1, so
            // WM_LBUTTONUP finds no press and does not report it again.
            if (row < 0) {
                notify(NM_CLICK, info);
                return true;
            }
            // Capture brings the moves and the release here even when the pointer leaves the
            // window.
            SetCapture(hwnd);
            return true;
        }
        case WM_MOUSEMOVE: {
            int row = -1;
            POINT from{};
            {
                Lock lock(TreeLock());
                auto* d = DataOf<ListViewData>(hwnd);
                if (!d) return true;
                row = d->leftPressed;
                from = d->leftAt;
            }
            if (row < 0) return true;
            // The button was released without this window receiving the message. The old press is
            // dropped, or a later move would start a drag nobody is making.
            if (!(wParam & MK_LBUTTON)) {
                press(-1, false);
                if (GetCapture() == hwnd) ReleaseCapture();
                return true;
            }
            // Either direction may exceed the limit. From a press at (50, 50), a move to (54, 54)
            // is still a click, while (55, 50) begins the drag.
            if (std::abs(at.x - from.x) <= kListDragDistance && std::abs(at.y - from.y) <= kListDragDistance) return true;
            // The press is cleared before the parent is told, so one pull sends one LVN_BEGINDRAG
            // and the later release no NM_CLICK. Giving up the capture leaves it free for the
            // parent to take.
            press(-1, false);
            if (GetCapture() == hwnd) ReleaseCapture();
            NMLISTVIEW nm{};
            nm.iItem = row;
            // The drag starts from where the button went down, not from where the pointer has got
            // to.
            nm.ptAction = from;
            {
                Lock lock(TreeLock());
                auto* d = DataOf<ListViewData>(hwnd);
                // Rows may have been removed since the press, so the recorded index is checked
                // before use.
                if (!d || row >= static_cast<int>(d->items.size())) return true;
                nm.lParam = d->items[static_cast<size_t>(row)].data;
            }
            NotifyParent(hwnd, LVN_BEGINDRAG, &nm.hdr);
            return true;
        }
        case WM_LBUTTONUP: {
            bool pressed = false;
            {
                Lock lock(TreeLock());
                auto* d = DataOf<ListViewData>(hwnd);
                pressed = d && d->leftPressed >= 0;
            }
            // True after a drag, after a check box was ticked and after a press on no row; none of
            // these is a click to report here.
            if (!pressed) return true;
            press(-1, false);
            if (GetCapture() == hwnd) ReleaseCapture();
            LVHITTESTINFO info;
            // The row is looked up again at the point of release, so NM_CLICK names what is under
            // the pointer now.
            hit(&info);
            notify(NM_CLICK, info);
            return true;
        }
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK: {
            if (GetFocus() != hwnd) SetFocus(hwnd);
            LVHITTESTINFO info;
            const int row = hit(&info);
            if (row < 0 && (info.flags & LVHT_ABOVE)) return true;
            // A right press on a selected row keeps the selection.
            if (row < 0 || !(SendMessageW(hwnd, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_SELECTED) & LVIS_SELECTED))
                select(row, false);
            if (!IsWindow(hwnd)) return true;
            press(-1, true);
            SetCapture(hwnd);
            return true;
        }
        case WM_RBUTTONUP: {
            bool pressed = false;
            {
                Lock lock(TreeLock());
                auto* d = DataOf<ListViewData>(hwnd);
                pressed = d && d->rightPressed;
            }
            if (!pressed) return true;
            press(-1, false);
            if (GetCapture() == hwnd) ReleaseCapture();
            LVHITTESTINFO info;
            hit(&info);
            notify(NM_RCLICK, info);
            if (!IsWindow(hwnd)) return true;
            POINT screen = at;
            // WM_CONTEXTMENU carries screen coordinates, while the mouse messages carry client
            // ones.
            ClientToScreen(hwnd, &screen);
            SendMessageW(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(screen.x, screen.y));
            return true;
        }
        default: return false;
    }
}

// Sets the list view's own bars from its rows and the width of its columns.
void SetListViewBars(HWND hwnd) {
    ListExtent e;
    {
        Lock lock(TreeLock());
        auto* d = DataOf<ListViewData>(hwnd);
        Window* w = Find(hwnd);
        // A window being destroyed gets no bars, and neither does one whose data is already gone.
        if (!d || !w || w->destroying) return;
        e.rows = static_cast<int>(d->items.size());
        e.top = d->top;
        e.rowHeight = RowHeight(*d);
        e.width = TotalWidth(*d);
        e.left = d->left;
    }
    e.above = HeaderHeight(hwnd);
    // The values were copied under the lock, which is released before the bars are set.
    SetListBars(hwnd, e);
}

// WM_VSCROLL (by rows) and WM_HSCROLL (by pixels) from the list's own bars.
void ListScroll(HWND hwnd, UINT message, WPARAM wParam) {
    const bool rows = message == WM_VSCROLL;
    RECT c{};
    GetClientRect(hwnd, &c);
    const int perPage = std::max(1, static_cast<int>(SendMessageW(hwnd, LVM_GETCOUNTPERPAGE, 0, 0)));
    int at, count;
    {
        Lock lock(TreeLock());
        auto* d = DataOf<ListViewData>(hwnd);
        if (!d) return;
        at = rows ? d->top : d->left;
        count = rows ? static_cast<int>(d->items.size()) : TotalWidth(*d);
    }
    // Vertical positions, count and page are in rows with a step of one; horizontal ones are in
    // pixels, with the client width as the page. The lock is not held during the call, so the data
    // is looked up again before the result is stored.
    const int to = rows ? ListScrolledTo(hwnd, SB_VERT, wParam, at, count, perPage, 1)
                        : ListScrolledTo(hwnd, SB_HORZ, wParam, at, count, static_cast<int>(c.right), kListSideStep);
    Lock lock(TreeLock());
    auto* d = DataOf<ListViewData>(hwnd);
    if (!d || to == at) return;
    (rows ? d->top : d->left) = to;
    Touch(hwnd);
}

LRESULT ListViewMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Every message may change the rows, the columns or the room for them: the
// bars follow (not while they are being set, which sends messages of its own).
LRESULT CALLBACK ListViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = ListViewMessage(hwnd, message, wParam, lParam);
    // The result was taken before the bars are adjusted, so their own messages do not alter it.
    // During destruction the bars are left alone.
    if (message != WM_DESTROY && message != WM_NCDESTROY) SetListBarsOnce(hwnd, &SetListViewBars);
    return result;
}

LRESULT ListViewMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_VSCROLL:
        case WM_HSCROLL: ListScroll(hwnd, message, wParam); return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_LBUTTONUP:
        case WM_MOUSEMOVE:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
        case WM_RBUTTONUP:
            return ListMouse(hwnd, message, wParam, lParam) ? 0 : DefWindowProcW(hwnd, message, wParam, lParam);
        case LVM_INSERTCOLUMNW: {
            auto* col = reinterpret_cast<const LVCOLUMNW*>(lParam);
            Lock lock(TreeLock());
            auto* d = DataOf<ListViewData>(hwnd);
            if (!d || !col) return -1;
            LvColumn c;
            if (col->mask & LVCF_TEXT && col->pszText) c.text = col->pszText;
            if (col->mask & LVCF_FMT) c.fmt = col->fmt;
            if (col->mask & LVCF_WIDTH) c.width = col->cx;
            if (col->mask & LVCF_IMAGE) c.image = col->iImage;
            // The position arrives unsigned, so it is made signed before being limited. With 3
            // columns, 99 appends at 3 and a negative value inserts at 0.
            int index = std::clamp(static_cast<int>(static_cast<INT_PTR>(wParam)), 0, static_cast<int>(d->columns.size()));
            d->columns.insert(d->columns.begin() + index, c);
            // Keeps each text under its own column: texts a, b, c with a column inserted at 1
            // become a, empty, b, c. Rows too short to reach the new column need no change. Index
            // 0 is left out, because texts[0] stays the item's own text.
            for (auto& item : d->items)
                if (index > 0 && static_cast<int>(item.texts.size()) > index) item.texts.insert(item.texts.begin() + index, L"");
            Touch(hwnd);
            return index;
        }
        case LVM_DELETECOLUMN: {
            Lock lock(TreeLock());
            auto* d = DataOf<ListViewData>(hwnd);
            int index = static_cast<int>(static_cast<INT_PTR>(wParam));
            if (!d || index < 0 || index >= static_cast<int>(d->columns.size())) return FALSE;
            d->columns.erase(d->columns.begin() + index);
            for (auto& item : d->items)
                if (index > 0 && static_cast<int>(item.texts.size()) > index) item.texts.erase(item.texts.begin() + index);
            Touch(hwnd);
            return TRUE;
        }
        case LVM_GETCOLUMNW:
        case LVM_SETCOLUMNW: {
            auto* col = reinterpret_cast<LVCOLUMNW*>(lParam);
            Lock lock(TreeLock());
            auto* d = DataOf<ListViewData>(hwnd);
            // A negative position becomes a very large unsigned value here and fails the range
            // check.
            size_t index = wParam;
            if (!d || !col || index >= d->columns.size()) return FALSE;
            LvColumn& c = d->columns[index];
            if (message == LVM_SETCOLUMNW) {
                if ((col->mask & LVCF_TEXT) && col->pszText) c.text = col->pszText;
                if (col->mask & LVCF_FMT) c.fmt = col->fmt;
                if (col->mask & LVCF_WIDTH) c.width = col->cx;
                if (col->mask & LVCF_IMAGE) c.image = col->iImage;
                Touch(hwnd);
                return TRUE;
            }
            if (col->mask & LVCF_TEXT) CopyItemText(c.text, col->pszText, col->cchTextMax);
            if (col->mask & LVCF_FMT) col->fmt = c.fmt;
            if (col->mask & LVCF_WIDTH) col->cx = c.width;
            if (col->mask & LVCF_IMAGE) col->iImage = c.image;
            if (col->mask & LVCF_SUBITEM) col->iSubItem = static_cast<int>(index);
            // Columns are shown in the order they are stored, so a column's order and its index
            // are the same number.
            if (col->mask & LVCF_ORDER) col->iOrder = static_cast<int>(index);
            return TRUE;
        }
        case LVM_GETCOLUMNWIDTH: {
            Lock lock(TreeLock());
            auto* d = DataOf<ListViewData>(hwnd);
            return d && wParam < d->columns.size() ? d->columns[wParam].width : 0;
        }
        case LVM_SETCOLUMNWIDTH: {
            Lock lock(TreeLock());
            auto* d = DataOf<ListViewData>(hwnd);
            if (!d || wParam >= d->columns.size()) return FALSE;
            int w = static_cast<int>(lParam);
            if (w == LVSCW_AUTOSIZE || w == LVSCW_AUTOSIZE_USEHEADER) {
                w = AutoWidth(hwnd, *d, static_cast<int>(wParam), w == LVSCW_AUTOSIZE_USEHEADER);
                // Looks at lParam again because w now holds the measured width. The last column is
                // widened to the client's edge: when it starts at 200 in a client 300 wide and
                // needs 60, it gets 100.
                if (static_cast<int>(lParam) == LVSCW_AUTOSIZE_USEHEADER && wParam + 1 == d->columns.size()) {
                    RECT c;
                    GetClientRect(hwnd, &c);
                    w = std::max(w, static_cast<int>(c.right) - LeftOfColumn(*d, static_cast<int>(wParam)));
                }
            }
            // Negative widths other than the two automatic ones become 0, so column positions
            // cannot run backwards.
            d->columns[wParam].width = std::max(0, w);
            Touch(hwnd);
            return TRUE;
        }
        case LVM_GETHEADER: {
            HWND header;
            {
                Lock lock(TreeLock());
                auto* d = DataOf<ListViewData>(hwnd);
                if (!d) return 0;
                header = d->header;
            }
            if (!header) {
                // Created on the first request, and outside the lock. It is a child of the list
                // because HeaderProc finds the columns through GetParent.
                header = CreateWindowExW(0, WC_HEADER_CLASS, L"", WS_CHILD, 0, 0, 0, 0, hwnd, nullptr, nullptr, nullptr);
                Lock lock(TreeLock());
                if (auto* d = DataOf<ListViewData>(hwnd)) d->header = header;
            }
            return reinterpret_cast<LRESULT>(header);
        }
        case LVM_GETITEMCOUNT: {
            Lock lock(TreeLock());
            auto* d = DataOf<ListViewData>(hwnd);
            return d ? static_cast<LRESULT>(d->items.size()) : 0;
        }
        case LVM_SETITEMCOUNT: return TRUE;
        case LVM_INSERTITEMW: {
            auto* in = reinterpret_cast<const LVITEMW*>(lParam);
            int index;
            LPARAM data;
            {
                Lock lock(TreeLock());
                auto* d = DataOf<ListViewData>(hwnd);
                // A new row is inserted through its main item. Texts for the other columns are set
                // afterwards with LVM_SETITEMW or LVM_SETITEMTEXTW.
                if (!d || !in || in->iSubItem != 0) return -1;
                LvItem item;
                item.texts.resize(std::max<size_t>(1, d->columns.size()));
                if (in->mask & LVIF_TEXT) {
                    if (in->pszText == LPSTR_TEXTCALLBACKW) item.callbackText = true;
                    else if (in->pszText) item.texts[0] = in->pszText;
                }
                if (in->mask & LVIF_IMAGE) item.image = in->iImage;
                if (in->mask & LVIF_PARAM) item.data = in->lParam;
                if (in->mask & LVIF_STATE) item.state = in->state & in->stateMask;
                if (in->mask & LVIF_INDENT) item.indent = in->iIndent;
                item.id = d->nextId++;
                // Gives the row a clear box unless the caller supplied a state image, so every row
                // in a check box list starts with one.
                if ((d->exStyle & LVS_EX_CHECKBOXES) && !(item.state & LVIS_STATEIMAGEMASK))
                    item.state |= INDEXTOSTATEIMAGEMASK(1);
                DWORD style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
                index = std::clamp(in->iItem, 0, static_cast<int>(d->items.size()));
                // A sorting style overrides the requested position. The new row goes after equal
                // ones: inserting "B" into a, b, b, c in ascending order stops at c and gives
                // index 3.
                if (style & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) {
                    bool down = (style & LVS_SORTDESCENDING) != 0;
                    index = 0;
                    while (index < static_cast<int>(d->items.size())) {
                        int c = CompareNoCase(SubText(d->items[static_cast<size_t>(index)], 0), item.texts[0]);
                        if (down ? c < 0 : c > 0) break;
                        ++index;
                    }
                }
                d->items.insert(d->items.begin() + index, std::move(item));
                if (d->mark >= index) ++d->mark;
                // Read back from the list because item was moved into it above.
                data = d->items[static_cast<size_t>(index)].data;
                Touch(hwnd);
            }
            NMLISTVIEW nm{};
            nm.iItem = index;
            nm.lParam = data;
            NotifyParent(hwnd, LVN_INSERTITEM, &nm.hdr);
            return index;
        }
        case LVM_DELETEITEM: {
            int index = static_cast<int>(static_cast<INT_PTR>(wParam));
            LPARAM data;
            {
                Lock lock(TreeLock());
                auto* d = DataOf<ListViewData>(hwnd);
                if (!d || index < 0 || index >= static_cast<int>(d->items.size())) return FALSE;
                data = d->items[static_cast<size_t>(index)].data;
            }
            NMLISTVIEW nm{};
            nm.iItem = index;
            nm.lParam = data;
            // Sent while the row is still in the list, so the parent can read it one last time.
            // The row is erased afterwards, once the index has been checked again.
            NotifyParent(hwnd, LVN_DELETEITEM, &nm.hdr);
            Lock lock(TreeLock());
            auto* d = DataOf<ListViewData>(hwnd);
            if (!d || index >= static_cast<int>(d->items.size())) return FALSE;
            d->items.erase(d->items.begin() + index);
            if (d->mark == index) d->mark = -1;
            else if (d->mark > index) --d->mark;
            // Keeps the first shown row inside the shortened list: with top at 9, going from 10
            // rows to 9 moves it to 8. An empty list gives 0.
            d->top = std::clamp(d->top, 0, std::max(0, static_cast<int>(d->items.size()) - 1));
            Touch(hwnd);
            return TRUE;
        }
        case LVM_DELETEALLITEMS: {
            int count;
            {
                Lock lock(TreeLock());
                auto* d = DataOf<ListViewData>(hwnd);
                if (!d) return FALSE;
                count = static_cast<int>(d->items.size());
            }
            NMLISTVIEW all{};
            all.iItem = -1;
            // A nonzero answer declines the message for each row, not the deletion: the rows are
            // cleared in either case. An empty list sends nothing.
            if (count && !NotifyParent(hwnd, LVN_DELETEALLITEMS, &all.hdr)) {
                for (int i = 0; i < count; ++i) {
                    LPARAM data;
                    {
                        Lock lock(TreeLock());
                        auto* d = DataOf<ListViewData>(hwnd);
                        // The rows stay in place until all have been announced, so i still names
                        // the right one. If a handler shortens the list, the loop ends early.
                        if (!d || i >= static_cast<int>(d->items.size())) break;
                        data = d->items[static_cast<size_t>(i)].data;
                    }
                    NMLISTVIEW nm{};
                    nm.iItem = i;
                    nm.lParam = data;
                    NotifyParent(hwnd, LVN_DELETEITEM, &nm.hdr);
                }
            }
            Lock lock(TreeLock());
            if (auto* d = DataOf<ListViewData>(hwnd)) {
                d->items.clear();
                d->mark = -1;
                d->top = 0;
            }
            Touch(hwnd);
            return TRUE;
        }
        case LVM_GETITEMW: {
            auto* out = reinterpret_cast<LVITEMW*>(lParam);
            if (!out) return FALSE;
            LvItem item;
            {
                Lock lock(TreeLock());
                auto* d = DataOf<ListViewData>(hwnd);
                if (!d || out->iItem < 0 || out->iItem >= static_cast<int>(d->items.size())) return FALSE;
                // The row is copied because the text may have to come from the parent, which needs
                // the lock released.
                item = d->items[static_cast<size_t>(out->iItem)];
            }
            if (out->mask & LVIF_TEXT) CopyItemText(ListShownText(hwnd, out->iItem, out->iSubItem), out->pszText, out->cchTextMax);
            if (out->mask & LVIF_IMAGE) out->iImage = item.image;
            if (out->mask & LVIF_PARAM) out->lParam = item.data;
            if (out->mask & LVIF_STATE) out->state = item.state & out->stateMask;
            if (out->mask & LVIF_INDENT) out->iIndent = item.indent;
            return TRUE;
        }
        case LVM_SETITEMW:
        case LVM_SETITEMTEXTW: {
            auto* in = reinterpret_cast<const LVITEMW*>(lParam);
            if (!in) return FALSE;
            // LVM_SETITEMTEXTW takes the row from wParam and changes just the text, whatever item
            // and mask the structure holds.
            int index = message == LVM_SETITEMTEXTW ? static_cast<int>(static_cast<INT_PTR>(wParam)) : in->iItem;
            UINT mask = message == LVM_SETITEMTEXTW ? LVIF_TEXT : in->mask;
            UINT changed = 0;
            LPARAM data = 0;
            {
                Lock lock(TreeLock());
                auto* d = DataOf<ListViewData>(hwnd);
                if (!d || index < 0 || index >= static_cast<int>(d->items.size())) return FALSE;
                // Sub-item 0 is accepted even without columns; higher ones need a column to exist.
                if (in->iSubItem < 0 || in->iSubItem > std::max(0, static_cast<int>(d->columns.size()) - 1)) return FALSE;
                LvItem& item = d->items[static_cast<size_t>(index)];
                if (mask & LVIF_TEXT) {
                    if (item.texts.size() <= static_cast<size_t>(in->iSubItem)) item.texts.resize(static_cast<size_t>(in->iSubItem) + 1);
                    // Setting an ordinary text also ends an earlier callback, and setting the
                    // marker starts one.
                    if (in->iSubItem == 0) item.callbackText = in->pszText == LPSTR_TEXTCALLBACKW;
                    item.texts[static_cast<size_t>(in->iSubItem)] =
                        in->pszText && in->pszText != LPSTR_TEXTCALLBACKW ? in->pszText : L"";
                    changed |= LVIF_TEXT;
                }
                // Image, data and indent belong to the whole row, so they are ignored when a
                // sub-item is addressed.
                if (in->iSubItem == 0) {
                    if (mask & LVIF_IMAGE) item.image = in->iImage, changed |= LVIF_IMAGE;
                    if (mask & LVIF_PARAM) item.data = in->lParam, changed |= LVIF_PARAM;
                    if (mask & LVIF_INDENT) item.indent = in->iIndent;
                }
                data = item.data;
                Touch(hwnd);
            }
            if (in->iSubItem == 0 && changed) {
                NMLISTVIEW nm{};
                nm.iItem = index;
                nm.uChanged = changed;
                nm.lParam = data;
                NotifyParent(hwnd, LVN_ITEMCHANGED, &nm.hdr);
            }
            // State goes through SetState after the lock is released, so the parent can refuse it
            // and the rules for selection and focus apply.
            if ((mask & LVIF_STATE) && in->iSubItem == 0) SetState(hwnd, index, in->state, in->stateMask);
            return TRUE;
        }
        case LVM_GETITEMTEXTW: {
            auto* out = reinterpret_cast<LVITEMW*>(lParam);
            if (!out) return 0;
            std::wstring text = ListShownText(hwnd, static_cast<int>(static_cast<INT_PTR>(wParam)), out->iSubItem);
            CopyItemText(text, out->pszText, out->cchTextMax);
            // The number of characters that fit beside the terminating null: "hello" with room for
            // 4 gives 3.
            return std::min<int>(static_cast<int>(text.size()), std::max(0, out->cchTextMax - 1));
        }
        case LVM_GETITEMSTATE: {
            Lock lock(TreeLock());
            auto* d = DataOf<ListViewData>(hwnd);
            if (!d || wParam >= d->items.size()) return 0;
            return d->items[wParam].state & static_cast<UINT>(lParam);
        }
        case LVM_SETITEMSTATE: {
            auto* in = reinterpret_cast<const LVITEMW*>(lParam);
            if (!in) return FALSE;
            SetState(hwnd, static_cast<int>(static_cast<INT_PTR>(wParam)), in->state, in->stateMask);
            return TRUE;
        }
        case LVM_GETNEXTITEM: {
            Lock lock(TreeLock());
            auto* d = DataOf<ListViewData>(hwnd);
            return d ? NextItem(*d, static_cast<int>(static_cast<INT_PTR>(wParam)), static_cast<UINT>(lParam)) : -1;
        }
        case LVM_GETSELECTEDCOUNT: {
            Lock lock(TreeLock());
            auto* d = DataOf<ListViewData>(hwnd);
            if (!d) return 0;
            return std::count_if(d->items.begin(), d->items.end(), [](const LvItem& i) { return (i.state & LVIS_SELECTED) != 0; });
        }
        case LVM_GETSELECTIONMARK: {
            Lock lock(TreeLock());
            auto* d = DataOf<ListViewData>(hwnd);
            return d ? d->mark : -1;
        }
        case LVM_SETSELECTIONMARK: {
            Lock lock(TreeLock());
            auto* d = DataOf<ListViewData>(hwnd);
            if (!d) return -1;
            int old = d->mark;
            d->mark = static_cast<int>(lParam);
            return old;
        }
        case LVM_SETEXTENDEDLISTVIEWSTYLE: {
            Lock lock(TreeLock());
            auto* d = DataOf<ListViewData>(hwnd);
            if (!d) return 0;
            DWORD old = d->exStyle;
            // A zero wParam means that all bits are replaced. Otherwise just the masked ones
            // change: style 0x21 with mask 0x4 and value 0x4 becomes 0x25.
            DWORD mask = wParam ? static_cast<DWORD>(wParam) : 0xFFFFFFFFu;
            d->exStyle = (d->exStyle & ~mask) | (static_cast<DWORD>(lParam) & mask);
            // When check boxes are switched on, rows already in the list get a clear box. Rows
            // that have a state image keep it.
            if ((d->exStyle & LVS_EX_CHECKBOXES) && !(old & LVS_EX_CHECKBOXES))
                for (auto& item : d->items)
                    if (!(item.state & LVIS_STATEIMAGEMASK)) item.state |= INDEXTOSTATEIMAGEMASK(1);
            Touch(hwnd);
            return old;
        }
        case LVM_GETEXTENDEDLISTVIEWSTYLE: {
            Lock lock(TreeLock());
            auto* d = DataOf<ListViewData>(hwnd);
            return d ? d->exStyle : 0;
        }
        case LVM_GETBKCOLOR: {
            Lock lock(TreeLock());
            auto* d = DataOf<ListViewData>(hwnd);
            return d ? d->bk : 0;
        }
        case LVM_SETGRIDLINECOLOR: {
            Lock lock(TreeLock());
            auto* d = DataOf<ListViewData>(hwnd);
            if (!d) return FALSE;
            d->gridLines = static_cast<COLORREF>(lParam);
            if (Window* w = Find(hwnd)) w->invalid = true;
            return TRUE;
        }
        case LVM_SETBKCOLOR:
        case LVM_SETTEXTCOLOR:
        case LVM_SETTEXTBKCOLOR: {
            Lock lock(TreeLock());
            auto* d = DataOf<ListViewData>(hwnd);
            if (!d) return FALSE;
            COLORREF c = static_cast<COLORREF>(lParam);
            // CLR_NONE is not a colour that can be painted, so the window colour is stored in its
            // place.
            if (c == CLR_NONE) c = GetSysColor(COLOR_WINDOW);
            (message == LVM_SETBKCOLOR ? d->bk : message == LVM_SETTEXTCOLOR ? d->text : d->textBk) = c;
            Touch(hwnd);
            return TRUE;
        }
        case LVM_GETITEMRECT: {
            auto* r = reinterpret_cast<RECT*>(lParam);
            Lock lock(TreeLock());
            auto* d = DataOf<ListViewData>(hwnd);
            if (!d || !r) return FALSE;
            // On entry r->left holds the LVIR_* code. It is passed by value, so it is read before
            // the rectangle is overwritten.
            return ListItemRect(hwnd, *d, static_cast<int>(static_cast<INT_PTR>(wParam)), r->left, r);
        }
        case LVM_GETSUBITEMRECT: {
            auto* r = reinterpret_cast<RECT*>(lParam);
            Lock lock(TreeLock());
            auto* d = DataOf<ListViewData>(hwnd);
            int index = static_cast<int>(static_cast<INT_PTR>(wParam));
            if (!d || !r || index < 0 || index >= static_cast<int>(d->items.size())) return FALSE;
            // The caller passes the column in top and the part in left. Both are read here because
            // r is overwritten with the answer.
            int sub = r->top, code = r->left;
            if (sub < 0 || sub >= std::max(1, static_cast<int>(d->columns.size()))) return FALSE;
            RECT row = RowRect(hwnd, *d, index);
            // The parts differ just in column 0, which holds the icons. The other columns give
            // their whole cell for any code.
            if (sub == 0) return ListItemRect(hwnd, *d, index, code, r);
            int left = LeftOfColumn(*d, sub) - d->left;
            *r = RECT{left, row.top, left + d->columns[static_cast<size_t>(sub)].width, row.bottom};
            return TRUE;
        }
        case LVM_GETITEMPOSITION: {
            auto* p = reinterpret_cast<POINT*>(lParam);
            Lock lock(TreeLock());
            auto* d = DataOf<ListViewData>(hwnd);
            RECT r;
            if (!d || !p || !ListItemRect(hwnd, *d, static_cast<int>(static_cast<INT_PTR>(wParam)), LVIR_BOUNDS, &r)) return FALSE;
            *p = POINT{r.left, r.top};
            return TRUE;
        }
        case LVM_HITTEST:
        case LVM_SUBITEMHITTEST: {
            auto* info = reinterpret_cast<LVHITTESTINFO*>(lParam);
            Lock lock(TreeLock());
            auto* d = DataOf<ListViewData>(hwnd);
            if (!d || !info) return -1;
            return HitTest(hwnd, *d, info, message == LVM_SUBITEMHITTEST);
        }
        case LVM_ENSUREVISIBLE: {
            Lock lock(TreeLock());
            auto* d = DataOf<ListViewData>(hwnd);
            int index = static_cast<int>(static_cast<INT_PTR>(wParam));
            if (!d || index < 0 || index >= static_cast<int>(d->items.size())) return FALSE;
            RECT c;
            GetClientRect(hwnd, &c);
            int perPage = std::max(1, (static_cast<int>(c.bottom) - HeaderHeight(hwnd)) / RowHeight(*d));
            // Scrolls no further than needed. With top 10 and 8 rows per page, row 20 moves top to
            // 13 and becomes the last row shown, row 5 becomes the first, and rows 10 to 17 move
            // nothing.
            if (index < d->top) d->top = index;
            else if (index >= d->top + perPage) d->top = index - perPage + 1;
            Touch(hwnd);
            return TRUE;
        }
        case WM_MOUSEWHEEL: {
            RECT c;
            GetClientRect(hwnd, &c);
            Lock lock(TreeLock());
            auto* d = DataOf<ListViewData>(hwnd);
            if (!d) return 0;
            const int perPage = (static_cast<int>(c.bottom) - HeaderHeight(hwnd)) / RowHeight(*d);
            const int top = WheelScrolledTop(d->top, wParam, static_cast<int>(d->items.size()), perPage);
            if (top != d->top) {
                d->top = top;
                Touch(hwnd);
            }
            return 0;
        }
        case LVM_GETTOPINDEX: {
            Lock lock(TreeLock());
            auto* d = DataOf<ListViewData>(hwnd);
            return d ? d->top : 0;
        }
        case LVM_GETCOUNTPERPAGE: {
            RECT c;
            GetClientRect(hwnd, &c);
            Lock lock(TreeLock());
            auto* d = DataOf<ListViewData>(hwnd);
            // Counts whole rows and may give 0 in a very low window, so callers that need a page
            // size raise it to 1.
            return std::max(0, (static_cast<int>(c.bottom) - HeaderHeight(hwnd)) / (d ? RowHeight(*d) : kRowHeight));
        }
        case LVM_REDRAWITEMS: Touch(hwnd); return TRUE;
        case LVM_FINDITEMW: {
            auto* info = reinterpret_cast<const LVFINDINFOW*>(lParam);
            Lock lock(TreeLock());
            auto* d = DataOf<ListViewData>(hwnd);
            return d && info ? FindItemIn(*d, static_cast<int>(static_cast<INT_PTR>(wParam)), info) : -1;
        }
        case LVM_GETSTRINGWIDTHW: {
            CDC dc;
            dc.CreateCompatibleDC(nullptr);
            SelectWindowFont(hwnd, dc);
            return lParam ? dc.GetTextExtent(reinterpret_cast<LPCWSTR>(lParam)).cx : 0;
        }
        case LVM_SORTITEMS:
        case LVM_SORTITEMSEX: {
            auto compare = reinterpret_cast<PFNLVCOMPARE>(lParam);
            if (!compare) return FALSE;
            // An open edit ends with its text on its own row first, as a
            // click elsewhere ends it; the rows are then sorted as they are.
            ListEndLabelEdit(hwnd, false);
            std::vector<LvItem> items;
            {
                Lock lock(TreeLock());
                auto* d = DataOf<ListViewData>(hwnd);
                if (!d) return FALSE;
                // The comparison works on this copy, so it does not read the live rows while the
                // lock is released.
                items = d->items;
            }
            // The callback runs without the lock and sees the list as it was before sorting.
            std::vector<size_t> order(items.size());
            std::iota(order.begin(), order.end(), 0);
            bool byIndex = message == LVM_SORTITEMSEX;
            // Old indexes are sorted instead of rows. LVM_SORTITEMSEX hands those indexes to the
            // callback, which can look them up because the list has not changed yet; LVM_SORTITEMS
            // hands over the items' data. Rows that compare equal keep their order.
            std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
                LPARAM x = byIndex ? static_cast<LPARAM>(a) : items[a].data;
                LPARAM y = byIndex ? static_cast<LPARAM>(b) : items[b].data;
                return compare(x, y, static_cast<LPARAM>(wParam)) < 0;
            });
            Lock lock(TreeLock());
            auto* d = DataOf<ListViewData>(hwnd);
            // If the callback changed the number of rows, the computed order no longer fits and
            // the list is left unsorted.
            if (!d || d->items.size() != items.size()) return FALSE;
            std::vector<LvItem> sorted;
            sorted.reserve(items.size());
            int mark = -1;
            for (size_t i = 0; i < order.size(); ++i) {
                // order[i] is the old index of the row that moves to i. With order 2, 0, 1 and the
                // mark on row 0, the mark moves to 1.
                if (static_cast<int>(order[i]) == d->mark) mark = static_cast<int>(i);
                // Rows are taken from the live list and not from the copy, so a text or state the
                // callback changed is kept.
                sorted.push_back(std::move(d->items[order[i]]));
            }
            d->items = std::move(sorted);
            d->mark = mark;
            Touch(hwnd);
            return TRUE;
        }
        case LVM_CANCELEDITLABEL: ListEndLabelEdit(hwnd, true); return 0;
        case LVM_MAPINDEXTOID: {
            Lock lock(TreeLock());
            auto* d = DataOf<ListViewData>(hwnd);
            const size_t index = static_cast<size_t>(wParam);
            return d && index < d->items.size() ? static_cast<LRESULT>(d->items[index].id) : -1;
        }
        case LVM_MAPIDTOINDEX: {
            Lock lock(TreeLock());
            auto* d = DataOf<ListViewData>(hwnd);
            if (!d) return -1;
            for (size_t i = 0; i < d->items.size(); ++i)
                if (d->items[i].id == static_cast<UINT>(wParam)) return static_cast<LRESULT>(i);
            return -1;
        }
        case LVM_PLATFORM_USERSELECT: {
            int row = static_cast<int>(static_cast<INT_PTR>(wParam));
            bool keep = lParam != 0;
            int count;
            {
                Lock lock(TreeLock());
                auto* d = DataOf<ListViewData>(hwnd);
                if (!d) return FALSE;
                count = static_cast<int>(d->items.size());
            }
            // A row of -1 matches no index, so the whole selection is cleared. With keep set, the
            // other rows stay selected and the row is added.
            if (row < 0 || !keep)
                for (int i = 0; i < count; ++i)
                    if (i != row) ChangeState(hwnd, i, 0, LVIS_SELECTED);
            if (row >= 0 && row < count) {
                SetState(hwnd, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
                Lock lock(TreeLock());
                if (auto* d = DataOf<ListViewData>(hwnd)) d->mark = row;
            }
            return TRUE;
        }
        default: {
            // Gives the shared handler the list view's own message numbers and functions. Editing,
            // key presses, painting and image lists reach this file's code through it.
            static constexpr ItemViewKind kind{
                LVM_SETIMAGELIST, LVM_GETIMAGELIST, LVM_EDITLABELW, LVM_GETEDITCONTROL, LVM_PLATFORM_ENDEDITLABEL, LVN_KEYDOWN,
                [](HWND h, WPARAM item, LPARAM) { return ListBeginLabelEdit(h, static_cast<int>(static_cast<INT_PTR>(item))); },
                &ListEndLabelEdit, [](HWND h, UINT key, bool) { ListKeyDown(h, key); }, &ListPaint};
            return ItemViewProcTail(hwnd, message, wParam, lParam, kind);
        }
    }
}

// The handlers read this object back as ListViewData through DataOf, so the class must be
// registered with this function.
std::unique_ptr<ControlData> MakeListView() { return std::make_unique<ListViewData>(); }

}  // namespace

void RegisterListViewClass() {
    WindowClass c;
    c.name = WC_LISTVIEW;
    c.proc = &ListViewProc;
    c.makeData = &MakeListView;
    RegisterBuiltInClass(c);
    WindowClass h;
    // This class gets no data of its own, since HeaderProc reads the columns from the parent list.
    h.name = WC_HEADER_CLASS;
    h.proc = &HeaderProc;
    RegisterBuiltInClass(h);
}

}  // namespace platform::ui
