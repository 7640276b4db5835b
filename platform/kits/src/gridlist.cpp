// The grid list.

#include "platform/gridlist.h"

#include "platform/winapi.h"

BEGIN_MESSAGE_MAP(COXGridList, CListCtrl)
    ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, &COXGridList::OnColumnClick)
END_MESSAGE_MAP()

COXGridList::COXGridList() : gridColor_(GetSysColor(COLOR_3DLIGHT)) {}

COXGridList::~COXGridList() = default;

void COXGridList::SetGridLines(BOOL show, COLORREF color) {
    gridColor_ = color;
    if (!m_hWnd) return;
    SendMessage(LVM_SETGRIDLINECOLOR, 0, static_cast<LPARAM>(color));
    const DWORD style = GetExtendedStyle();
    SetExtendedStyle(show ? (style | LVS_EX_GRIDLINES) : (style & ~static_cast<DWORD>(LVS_EX_GRIDLINES)));
    Invalidate();
    UpdateWindow();
}

void COXGridList::SetShowSelAlways(BOOL show) {
    if (m_hWnd) ModifyStyle(show ? 0 : LVS_SHOWSELALWAYS, show ? LVS_SHOWSELALWAYS : 0);
}

void COXGridList::SetMultipleSelection(BOOL multiple) {
    if (m_hWnd) ModifyStyle(multiple ? LVS_SINGLESEL : 0, multiple ? 0 : LVS_SINGLESEL);
}

BOOL COXGridList::SortColumn(int column) {
    if (!compare_ || !m_hWnd || column < 0) return FALSE;
    CHeaderCtrl* header = GetHeaderCtrl();
    if (header && column >= header->GetItemCount()) return FALSE;
    if (column != sortColumn_) ascending_ = TRUE;
    sortColumn_ = column;
    info_ = OXGridListSortInfo{this, column, ascending_};
    return SortItems(compare_, reinterpret_cast<DWORD_PTR>(&info_));
}

void COXGridList::OnColumnClick(NMHDR* header, LRESULT* result) {
    *result = 0;
    if (!sortable_) return;
    const int column = reinterpret_cast<NMLISTVIEW*>(header)->iSubItem;
    // A further click on the same column reverses the order.
    if (column == sortColumn_) ascending_ = !ascending_;
    else ascending_ = TRUE;
    sortColumn_ = column;
    SortColumn(column);
}
