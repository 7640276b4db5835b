// The grid list.

#include "platform/gridlist.h"

#include "platform/dc.h"
#include "platform/paint.h"
#include "platform/winapi.h"

BEGIN_MESSAGE_MAP(COXGridEdit, CEdit)
    ON_WM_KEYDOWN()
    ON_WM_KILLFOCUS()
    ON_MESSAGE(WM_GETDLGCODE, &COXGridEdit::OnGetDlgCode)
END_MESSAGE_MAP()

// Enter and Escape belong to the editor, not to the dialog's buttons.
LRESULT COXGridEdit::OnGetDlgCode(WPARAM, LPARAM) { return DLGC_WANTALLKEYS | Default(); }

void COXGridEdit::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    if (key == VK_RETURN || key == VK_ESCAPE) {
        list_->EndEdit(key == VK_RETURN);
        return;
    }
    CEdit::OnKeyDown(key, repeat, flags);
}

void COXGridEdit::OnKillFocus(CWnd* next) {
    CEdit::OnKillFocus(next);
    list_->EndEdit(TRUE);
}

BEGIN_MESSAGE_MAP(COXGridList, CListCtrl)
    ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, &COXGridList::OnColumnClick)
    ON_NOTIFY_REFLECT_EX(NM_DBLCLK, &COXGridList::OnDoubleClick)
    ON_WM_PAINT()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

COXGridList::COXGridList() : gridColor_(GetSysColor(COLOR_3DLIGHT)) {}

COXGridList::~COXGridList() = default;

void COXGridList::SetGridLines(BOOL show, COLORREF color) {
    gridColor_ = color;
    showGrid_ = show;
    if (!m_hWnd) return;
    SendMessage(LVM_SETGRIDLINECOLOR, 0, static_cast<LPARAM>(color));
    const DWORD style = GetExtendedStyle();
    SetExtendedStyle(show ? (style | LVS_EX_GRIDLINES) : (style & ~static_cast<DWORD>(LVS_EX_GRIDLINES)));
    Invalidate();
    UpdateWindow();
}

void COXGridList::SetGridLineDotted(BOOL dotted) {
    dotted_ = dotted;
    if (m_hWnd) Invalidate();
}

void COXGridList::OnPaint() {
    // The list paints itself (with solid lines where asked); dotted lines
    // are drawn over its rows' lines, each second pixel in the ground colour.
    Default();
    if (!dotted_ || !showGrid_ || GetItemCount() == 0) return;
    CClientDC dc(this);
    const COLORREF ground = GetBkColor();
    RECT client{};
    GetClientRect(&client);
    int right = 0;
    if (CHeaderCtrl* header = GetHeaderCtrl())
        for (int c = 0; c < header->GetItemCount(); ++c) right += GetColumnWidth(c);
    right = right < client.right ? right : client.right;
    const int top = GetTopIndex();
    for (int row = top; row < GetItemCount(); ++row) {
        RECT r{};
        if (!GetItemRect(row, &r, LVIR_BOUNDS)) break;
        if (r.top >= client.bottom) break;
        for (int x = 1; x < right; x += 2) dc.SetPixel(x, r.bottom - 1, ground);
    }
}

COXGridEdit* COXGridList::EditCell(int row, int column) {
    if (!editable_ || !m_hWnd || row < 0 || row >= GetItemCount() || column < 0) return nullptr;
    CHeaderCtrl* header = GetHeaderCtrl();
    if (!header || column >= header->GetItemCount()) return nullptr;
    EndEdit(TRUE);
    CRect cell;
    if (!GetSubItemRect(row, column, LVIR_LABEL, cell)) return nullptr;
    if (column == 0) cell.right = cell.left + GetColumnWidth(0);
    auto edit = std::make_unique<COXGridEdit>(this);
    if (!edit->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, cell, this, 1)) return nullptr;
    edit->SetFont(GetFont());
    edit->SetWindowText(GetItemText(row, column).GetString());
    edit->SetSel(0, -1);
    editRow_ = row;
    editColumn_ = column;
    edit_ = std::move(edit);
    edit_->SetFocus();
    return edit_.get();
}

void COXGridList::EndEdit(BOOL keep) {
    if (!edit_) return;
    // Taken first: the focus change of destroying the editor comes back here.
    std::unique_ptr<COXGridEdit> edit = std::move(edit_);
    if (keep && edit->m_hWnd && editRow_ < GetItemCount()) {
        CString text;
        edit->GetWindowText(text);
        SetItemText(editRow_, editColumn_, text.GetString());
    }
    if (edit->m_hWnd) edit->DestroyWindow();
    editRow_ = editColumn_ = -1;
}

BOOL COXGridList::OnDoubleClick(NMHDR* header, LRESULT* result) {
    *result = 0;
    // Without editing the parent gets the double click as before.
    if (!editable_) return FALSE;
    const auto* activate = reinterpret_cast<NMITEMACTIVATE*>(header);
    LVHITTESTINFO hit{};
    hit.pt = activate->ptAction;
    SubItemHitTest(&hit);
    return hit.iItem >= 0 && EditCell(hit.iItem, hit.iSubItem) != nullptr;
}

void COXGridList::OnDestroy() {
    EndEdit(FALSE);
    CListCtrl::OnDestroy();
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
