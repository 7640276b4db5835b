// CListCtrl and CHeaderCtrl: each call is a message to the control.
#include <cstring>

#include "platform/controls.h"
#include "platform/listctrl.h"
#include "message_params.h"

using platform::ui::LParamOf;
using platform::ui::WParamOf;

int CHeaderCtrl::GetItemCount() const { return static_cast<int>(SendMessage(HDM_GETITEMCOUNT)); }

// The window gets the list view class and an empty title; style, place, parent and id pass through
// as given, so WS_CHILD and the LVS_ view style have to come from the caller.
BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(WC_LISTVIEW, L"", style, rect, parent, id);
}

int CListCtrl::InsertColumn(int column, const LVCOLUMNW* info) {
    return static_cast<int>(SendMessage(LVM_INSERTCOLUMNW, WParamOf(column), LParamOf(info)));
}

// A width or subItem of -1 means "not given": its mask bit stays off, so the control does not take
// the zero left in the field as a real value. With width 80 and subItem -1 the mask is LVCF_TEXT |
// LVCF_FMT | LVCF_WIDTH.
int CListCtrl::InsertColumn(int column, LPCWSTR heading, int format, int width, int subItem) {
    LVCOLUMNW col{};
    col.mask = LVCF_TEXT | LVCF_FMT;
    col.pszText = const_cast<LPWSTR>(heading);
    col.fmt = format;
    if (width != -1) col.mask |= LVCF_WIDTH, col.cx = width;
    if (subItem != -1) col.mask |= LVCF_SUBITEM, col.iSubItem = subItem;
    return InsertColumn(column, &col);
}

BOOL CListCtrl::DeleteColumn(int column) { return static_cast<BOOL>(SendMessage(LVM_DELETECOLUMN, WParamOf(column))); }
// The mask in info tells the control which fields to fill, so the caller sets it first, and also
// pszText and cchTextMax when the heading is wanted.
BOOL CListCtrl::GetColumn(int column, LVCOLUMNW* info) const { return static_cast<BOOL>(SendMessage(LVM_GETCOLUMNW, WParamOf(column), LParamOf(info))); }
BOOL CListCtrl::SetColumn(int column, const LVCOLUMNW* info) { return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNW, WParamOf(column), LParamOf(info))); }
int CListCtrl::GetColumnWidth(int column) const { return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, WParamOf(column))); }
BOOL CListCtrl::SetColumnWidth(int column, int width) { return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNWIDTH, WParamOf(column), width)); }
CHeaderCtrl* CListCtrl::GetHeaderCtrl() const {
    return static_cast<CHeaderCtrl*>(FromHandle(reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER))));
}

int CListCtrl::GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }
BOOL CListCtrl::SetItemCount(int count) { return static_cast<BOOL>(SendMessage(LVM_SETITEMCOUNT, WParamOf(count))); }
int CListCtrl::InsertItem(const LVITEMW* item) { return static_cast<int>(SendMessage(LVM_INSERTITEMW, 0, LParamOf(item))); }

// The const_cast is needed because LVITEMW serves both reading and writing and so has a non-const
// pszText; an insert reads the text and does not write to it.
int CListCtrl::InsertItem(int index, LPCWSTR text) {
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = index;
    item.pszText = const_cast<LPWSTR>(text);
    return InsertItem(&item);
}

int CListCtrl::InsertItem(int index, LPCWSTR text, int image) {
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = index;
    item.pszText = const_cast<LPWSTR>(text);
    item.iImage = image;
    return InsertItem(&item);
}

// Copies all arguments into the item whatever the mask says; the mask alone decides which of them
// count. An argument whose LVIF_ bit is missing can be any filler value.
int CListCtrl::InsertItem(UINT mask, int index, LPCWSTR text, UINT state, UINT stateMask, int image, LPARAM data) {
    LVITEMW item{};
    item.mask = mask;
    item.iItem = index;
    item.pszText = const_cast<LPWSTR>(text);
    item.state = state;
    item.stateMask = stateMask;
    item.iImage = image;
    item.lParam = data;
    return InsertItem(&item);
}

BOOL CListCtrl::DeleteItem(int index) { return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, WParamOf(index))); }
BOOL CListCtrl::DeleteAllItems() { return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS)); }
// The caller names the item through iItem and iSubItem and the wanted fields through mask before
// the call, as the message itself carries no index.
BOOL CListCtrl::GetItem(LVITEMW* item) const { return static_cast<BOOL>(SendMessage(LVM_GETITEMW, 0, LParamOf(item))); }
BOOL CListCtrl::SetItem(const LVITEMW* item) { return static_cast<BOOL>(SendMessage(LVM_SETITEMW, 0, LParamOf(item))); }

// Changes the fields named in mask and leaves the others of the item alone, which lets SetItemData
// pass null and zeros for the text, image and state.
BOOL CListCtrl::SetItem(int index, int subItem, UINT mask, LPCWSTR text, int image, UINT state, UINT stateMask,
                        LPARAM data) {
    LVITEMW item{};
    item.mask = mask;
    item.iItem = index;
    item.iSubItem = subItem;
    item.pszText = const_cast<LPWSTR>(text);
    item.iImage = image;
    item.state = state;
    item.stateMask = stateMask;
    item.lParam = data;
    return SetItem(&item);
}

// Text is cut to what fits the buffer, 4095 characters and the terminating null. The buffer
// overload empties it first, so a message that fails gives an empty string and not stray stack
// contents.
CString CListCtrl::GetItemText(int index, int subItem) const {
    wchar_t buffer[4096];
    GetItemText(index, subItem, buffer, 4096);
    return CString(buffer);
}

// The row travels in wParam and the column in the item, so iItem and mask stay zero here. The
// buffer is terminated before the message goes out, except when it is null or max is not positive,
// since there is then no room for even the null.
int CListCtrl::GetItemText(int index, int subItem, LPWSTR buffer, int max) const {
    if (buffer && max > 0) buffer[0] = 0;
    LVITEMW item{};
    item.iSubItem = subItem;
    item.pszText = buffer;
    item.cchTextMax = max;
    return static_cast<int>(SendMessage(LVM_GETITEMTEXTW, WParamOf(index), LParamOf(&item)));
}

BOOL CListCtrl::SetItemText(int index, int subItem, LPCWSTR text) {
    LVITEMW item{};
    item.iSubItem = subItem;
    item.pszText = const_cast<LPWSTR>(text);
    return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXTW, WParamOf(index), LParamOf(&item)));
}

// Gives 0 when the item cannot be read, which looks the same as a stored 0; callers that need to
// tell them apart must check the index first.
DWORD_PTR CListCtrl::GetItemData(int index) const {
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = index;
    return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}

BOOL CListCtrl::SetItemData(int index, DWORD_PTR data) {
    return SetItem(index, 0, LVIF_PARAM, nullptr, 0, 0, 0, static_cast<LPARAM>(data));
}

UINT CListCtrl::GetItemState(int index, UINT mask) const { return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, WParamOf(index), mask)); }

// Bits in mask take their value from state and the other bits stay. State 0 with mask
// LVIS_SELECTED deselects the item but keeps its focus and its check.
BOOL CListCtrl::SetItemState(int index, UINT state, UINT mask) {
    LVITEMW item{};
    item.state = state;
    item.stateMask = mask;
    return SetItemState(index, &item);
}

BOOL CListCtrl::SetItemState(int index, LVITEMW* item) { return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, WParamOf(index), LParamOf(item))); }

// The check is the state image index in bits 12 to 15: 1 is unchecked, 2 is checked. State 0x2000
// gives 2 - 1 = 1, so TRUE. An item with no state image gives 0 - 1, which wraps to the largest
// UINT and compares as FALSE.
BOOL CListCtrl::GetCheck(int index) const { return ((GetItemState(index, LVIS_STATEIMAGEMASK) >> 12) - 1) == 1; }

// Writes the index that GetCheck reads: 2 becomes 0x2000 and 1 becomes 0x1000. The mask keeps the
// selection and focus bits out of the change.
BOOL CListCtrl::SetCheck(int index, BOOL check) {
    return SetItemState(index, INDEXTOSTATEIMAGEMASK(check ? 2 : 1), LVIS_STATEIMAGEMASK);
}

// The search begins after start, so -1 includes row 0; the result is -1 when no further item
// matches the flags.
int CListCtrl::GetNextItem(int start, int flags) const { return static_cast<int>(SendMessage(LVM_GETNEXTITEM, WParamOf(start), flags)); }
UINT CListCtrl::GetSelectedCount() const { return static_cast<UINT>(SendMessage(LVM_GETSELECTEDCOUNT)); }
int CListCtrl::GetSelectionMark() const { return static_cast<int>(SendMessage(LVM_GETSELECTIONMARK)); }
int CListCtrl::SetSelectionMark(int index) { return static_cast<int>(SendMessage(LVM_SETSELECTIONMARK, 0, index)); }

// A position is the row index plus one, so that row 0 differs from null. Without a selection
// GetNextItem gives -1, which becomes 0, the null that ends a caller's loop.
void* CListCtrl::GetFirstSelectedItemPosition() const {
    int first = GetNextItem(-1, LVNI_SELECTED);
    return reinterpret_cast<void*>(static_cast<INT_PTR>(first + 1));
}

// Returns the row held in position and moves position on to the next selected one. With rows 2 and
// 5 selected the walk starts at 3; the first call returns 2 and stores 6, the second returns 5 and
// stores null. Stop at null: it decodes to -1, which is no row. Positions are plain indices, so
// inserting or deleting rows during the walk makes them point at other rows.
int CListCtrl::GetNextSelectedItem(void*& position) const {
    int index = static_cast<int>(reinterpret_cast<INT_PTR>(position)) - 1;
    int next = GetNextItem(index, LVNI_SELECTED);
    position = reinterpret_cast<void*>(static_cast<INT_PTR>(next + 1));
    return index;
}

DWORD CListCtrl::GetExtendedStyle() const { return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE)); }
// The zero wParam is the mask, and zero means all extended styles: bits missing from style are
// switched off. To add one style, combine it with GetExtendedStyle first.
DWORD CListCtrl::SetExtendedStyle(DWORD style) { return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, style)); }

// Null takes the list away from the control. The result wraps the list that was set before, or is
// null if there was none or it has been destroyed since. The control is handed just the handle, so
// the CImageList passed in must outlive its use there.
CImageList* CListCtrl::SetImageList(CImageList* images, int type) {
    return CImageList::FromHandle(
        reinterpret_cast<HIMAGELIST>(SendMessage(LVM_SETIMAGELIST, WParamOf(type), LParamOf(images ? images->m_hImageList : nullptr))));
}

CImageList* CListCtrl::GetImageList(int type) const {
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(LVM_GETIMAGELIST, WParamOf(type))));
}

COLORREF CListCtrl::GetBkColor() const { return static_cast<COLORREF>(SendMessage(LVM_GETBKCOLOR)); }
BOOL CListCtrl::SetBkColor(COLORREF color) { return static_cast<BOOL>(SendMessage(LVM_SETBKCOLOR, 0, color)); }
BOOL CListCtrl::SetTextColor(COLORREF color) { return static_cast<BOOL>(SendMessage(LVM_SETTEXTCOLOR, 0, color)); }
BOOL CListCtrl::SetTextBkColor(COLORREF color) { return static_cast<BOOL>(SendMessage(LVM_SETTEXTBKCOLOR, 0, color)); }

// The message takes its LVIR_ code in rect->left and overwrites it with the answer, so the code
// must be stored before sending, and a null rect is refused before that write.
BOOL CListCtrl::GetItemRect(int index, LPRECT rect, UINT code) const {
    if (!rect) return FALSE;
    rect->left = static_cast<LONG>(code);
    return static_cast<BOOL>(SendMessage(LVM_GETITEMRECT, WParamOf(index), LParamOf(rect)));
}

// Both inputs travel inside the rectangle: the LVIR_ code in left and the column in top. What rect
// held before the call is lost, even if the call fails.
BOOL CListCtrl::GetSubItemRect(int index, int subItem, int code, CRect& rect) const {
    rect.left = code;
    rect.top = subItem;
    return static_cast<BOOL>(SendMessage(LVM_GETSUBITEMRECT, WParamOf(index), LParamOf(static_cast<RECT*>(&rect))));
}

BOOL CListCtrl::GetItemPosition(int index, LPPOINT point) const {
    return static_cast<BOOL>(SendMessage(LVM_GETITEMPOSITION, WParamOf(index), LParamOf(point)));
}

int CListCtrl::HitTest(LVHITTESTINFO* info) const { return static_cast<int>(SendMessage(LVM_HITTEST, 0, LParamOf(info))); }

// Finds the row at a height whatever the horizontal position of the caller's point. It borrows the
// x of row 0, where an item surely is: with row 0 at x = 4, a height of 50 tests the point (4,
// 50). An empty list gives -1 before any position is asked for.
int CListCtrl::RowAtHeight(int y) const {
    POINT first{};
    if (GetItemCount() == 0 || !GetItemPosition(0, &first)) return -1;
    return HitTest(CPoint(first.x, y));
}

// Wraps the structure overload for callers that have just a point; flags may be null when the part
// that was hit does not matter.
int CListCtrl::HitTest(CPoint point, UINT* flags) const {
    LVHITTESTINFO info{};
    info.pt = point;
    int r = HitTest(&info);
    if (flags) *flags = info.flags;
    return r;
}

int CListCtrl::SubItemHitTest(LVHITTESTINFO* info) { return static_cast<int>(SendMessage(LVM_SUBITEMHITTEST, 0, LParamOf(info))); }
BOOL CListCtrl::EnsureVisible(int index, BOOL partialOK) { return static_cast<BOOL>(SendMessage(LVM_ENSUREVISIBLE, WParamOf(index), partialOK)); }
int CListCtrl::GetTopIndex() const { return static_cast<int>(SendMessage(LVM_GETTOPINDEX)); }
int CListCtrl::GetCountPerPage() const { return static_cast<int>(SendMessage(LVM_GETCOUNTPERPAGE)); }
BOOL CListCtrl::RedrawItems(int first, int last) { return static_cast<BOOL>(SendMessage(LVM_REDRAWITEMS, WParamOf(first), last)); }
// The search begins after start, so pass -1 to include row 0.
int CListCtrl::FindItem(LVFINDINFOW* info, int start) const { return static_cast<int>(SendMessage(LVM_FINDITEMW, WParamOf(start), LParamOf(info))); }
int CListCtrl::GetStringWidth(LPCWSTR text) const { return static_cast<int>(SendMessage(LVM_GETSTRINGWIDTHW, 0, LParamOf(text))); }
// The editor window lives no longer than the edit, which Enter or Escape ends by destroying it. Do
// not keep the pointer; ask GetEditControl again, which gives null once no label is edited.
CEdit* CListCtrl::EditLabel(int index) {
    return static_cast<CEdit*>(FromHandle(reinterpret_cast<HWND>(SendMessage(LVM_EDITLABELW, WParamOf(index)))));
}
CEdit* CListCtrl::GetEditControl() const {
    return static_cast<CEdit*>(FromHandle(reinterpret_cast<HWND>(SendMessage(LVM_GETEDITCONTROL))));
}
void CListCtrl::CancelEditLabel() { SendMessage(LVM_CANCELEDITLABEL); }
// The compare function gets the lParam values of two items, those SetItemData stores, and not
// their indices. Items that were never given distinct data cannot be told apart by it. Here data
// goes in wParam and the function in lParam.
BOOL CListCtrl::SortItems(PFNLVCOMPARE compare, DWORD_PTR data) {
    return static_cast<BOOL>(SendMessage(LVM_SORTITEMS, data, reinterpret_cast<LPARAM>(compare)));
}
// Differs from SortItems in what the compare function gets: the current indices of two items, from
// which it can read their texts.
BOOL CListCtrl::SortItemsEx(PFNLVCOMPARE compare, DWORD_PTR data) {
    return static_cast<BOOL>(SendMessage(LVM_SORTITEMSEX, data, reinterpret_cast<LPARAM>(compare)));
}
// An index shifts when rows are inserted, deleted or sorted, while an ID stays with its item; keep
// the ID and turn it back with MapIDToIndex when the row is needed.
UINT CListCtrl::MapIndexToID(UINT index) const { return static_cast<UINT>(SendMessage(LVM_MAPINDEXTOID, index)); }
UINT CListCtrl::MapIDToIndex(UINT id) const { return static_cast<UINT>(SendMessage(LVM_MAPIDTOINDEX, id)); }
