// The editable list and its label editor.

#include "app/MyEditListCtrl.h"

#include <algorithm>

#include "platform/commctrl.h"
#include "platform/dc.h"
#include "platform/winapi.h"

namespace {

// How far right of the cell's edge the edit box starts.
constexpr int kEditListIndent = 6;
// What autosizing column 0 adds when the list shows small icons.
constexpr int kEditListSmallIconAllowance = 8;

}  // namespace

// Keeps the list's label editor inside the edited cell. CMyEditListCtrl attaches one of these to
// the list's edit box while an edit is open.
BEGIN_MESSAGE_MAP(CSubEdit, CEdit)
    ON_WM_WINDOWPOSCHANGING()
END_MESSAGE_MAP()

void CSubEdit::OnWindowPosChanging(WINDOWPOS* position) {
    // A list view places its label editor over the first column, so each position change is bent
    // back to the left edge that OnBeginLabelEdit stored.
    position->x = left;
    // The width is capped, not stretched: with left 106 and right 200, a requested 150 becomes 94
    // and a requested 60 stays.
    if (right > left && !(position->flags & SWP_NOSIZE)) position->cx = std::min(position->cx, right - left);
    CEdit::OnWindowPosChanging(position);
}

BEGIN_MESSAGE_MAP(CMyEditListCtrl, CXListCtrl)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_NOTIFY_REFLECT(LVN_BEGINLABELEDITW, &CMyEditListCtrl::OnBeginLabelEdit)
    ON_NOTIFY_REFLECT(LVN_ENDLABELEDITW, &CMyEditListCtrl::OnEndLabelEdit)
    ON_WM_LBUTTONDOWN()
    ON_WM_KILLFOCUS()
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

CMyEditListCtrl::CMyEditListCtrl(CListCtrlComm* owner) : owner(owner) {}

CMyEditListCtrl::~CMyEditListCtrl() = default;

// Opens the editor on a cell from code, without the two clicks OnLButtonDown asks for. Returns
// null when the owner refuses; with no owner there is nobody to refuse.
CEdit* CMyEditListCtrl::BeginEdit(int row, int column) {
    // As for a click: a refused text puts this one back.
    editText.Empty();
    oldText.AssignWide(GetItemText(row, column).GetString());
    if (owner && !owner->CanEditCell(row, column, &editText)) {
        CancelEditLabel();
        return nullptr;
    }
    // Set before EditLabel, which sends the begin notification before it returns: OnBeginLabelEdit
    // refuses while editColumn is -1. With clickRow set, the next click on this row counts as a
    // second one.
    clickRow = row;
    editRow = row;
    editColumn = column;
    return EditLabel(row);
}

BOOL CMyEditListCtrl::SetColumnWidth(int column, int width) {
    columnWidthChanging = true;
    // Only the low 16 bits are kept and read as signed, so the autosize codes -1 and -2 survive.
    const BOOL set = static_cast<BOOL>(
        SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), static_cast<LPARAM>(static_cast<short>(width & 0xFFFF))));
    columnWidthChanging = false;
    if (!set) return FALSE;
    if ((width == LVSCW_AUTOSIZE || width == LVSCW_AUTOSIZE_USEHEADER) && column == 0) {
        CImageList* small = GetImageList(LVSIL_SMALL);
        if (small && small->GetImageCount() > 0)
            return CListCtrl::SetColumnWidth(0, GetColumnWidth(0) + kEditListSmallIconAllowance);
    }
    return TRUE;
}

void CMyEditListCtrl::OnPaint() {
    // Returning unpainted leaves the update region in place, so Windows asks for the paint again
    // once the width is set.
    if (columnWidthChanging) return;
    if (editColumn >= 0 && editRow >= 0) {
        // Keep the list's painting off the edit box and the edited row's first
        // cell, which the label editor covers first.
        CRect label;
        if (GetCellLabelRect(editRow, editColumn, label)) {
            if (edit.GetSafeHwnd()) {
                CRect box;
                edit.GetWindowRect(&box);
                ScreenToClient(&box);
                // With a label from 100 to 200 and a box ending at 150, only 150 to 200 is
                // validated.
                label.left = box.right;
            }
            if (label.right > label.left) ValidateRect(&label);
        }
        CRect first;
        if (GetCellLabelRect(editRow, 0, first)) ValidateRect(&first);
    }
    CXListCtrl::OnPaint();
}

void CMyEditListCtrl::OnSize(UINT type, int cx, int cy) {
    // A list view ends label editing when its edit box loses the focus, so this closes an open
    // editor before the new size is handled.
    if (GetFocus() != this) SetFocus();
    CXListCtrl::OnSize(type, cx, cy);
}

void CMyEditListCtrl::OnBeginLabelEdit(NMHDR* header, LRESULT* result) {
    if (editColumn == -1) {
        *result = 1;
        return;
    }
    const auto* info = reinterpret_cast<const NMLVDISPINFOW*>(header);
    const int row = info->item.iItem;
    CRect cell;
    GetCellRect(row, editColumn, cell);
    if (CEdit* box = GetEditControl()) {
        // Attaching the box routes its moves through CSubEdit. Its text is replaced too, because
        // the list fills it from the first column; a text the owner put in editText wins over the
        // cell's.
        edit.SubclassWindow(box->GetSafeHwnd());
        edit.left = cell.left + kEditListIndent;
        edit.right = cell.right;
        edit.SetWindowText(editText.IsEmpty() ? GetItemText(row, editColumn).GetString() : editText.GetString());
    }
    CRect label;
    if (GetCellLabelRect(row, editColumn, label)) {
        CClientDC dc(this);
        dc.FillSolidRect(&label, ::GetSysColor(COLOR_WINDOW));
    }
    *result = 0;
}

void CMyEditListCtrl::OnEndLabelEdit(NMHDR* header, LRESULT* result) {
    if (editColumn == -1) {
        *result = 1;
        return;
    }
    const auto* info = reinterpret_cast<const NMLVDISPINFOW*>(header);
    // A null text means the edit was cancelled, so the cell is left alone. endingEdit keeps an end
    // notification raised while the owner handles this one from writing the cell again.
    if (info->item.pszText && !endingEdit) {
        const int row = info->item.iItem >= 0 ? info->item.iItem : editRow;
        if (row >= 0) {
            endingEdit = true;
            MyString typed(info->item.pszText);
            MyString answer;
            const int accepted = owner ? owner->EndEditCell(row, editColumn, typed, &answer) : 1;
            if (accepted) {
                SetItemText(row, editColumn, answer.IsEmpty() ? typed.GetString() : answer.GetString());
            } else {
                SetItemText(row, editColumn, oldText.GetString() ? oldText.GetString() : L"");
            }
            endingEdit = false;
        }
    }
    // Detaching frees the edit object for the next box, and -1 marks that no edit is open. The
    // result of 0 keeps the list from storing the text itself, which would change the first
    // column.
    if (edit.GetSafeHwnd()) edit.UnsubclassWindow();
    editColumn = -1;
    *result = 0;
}

void CMyEditListCtrl::OnLButtonDown(UINT flags, CPoint point) {
    LVHITTESTINFO hit{};
    hit.pt = point;
    SubItemHitTest(&hit);
    const int row = hit.iItem;
    const int column = hit.iSubItem;
    CXListCtrl::OnLButtonDown(flags, point);
    if (row != clickRow) {
        // The first click on a row only selects it.
        clickRow = row;
        clickColumn = column;
        CancelEditLabel();
        return;
    }
    if (row == -1) return;
    // A click does not edit column 0, nor does it restart the edit of the cell already open.
    if (column == 0 || !(hit.flags & (LVHT_ONITEMICON | LVHT_ONITEMLABEL | LVHT_ONITEMSTATEICON)) ||
        (row == editRow && column == editColumn))
        return;
    editText.Empty();
    oldText.AssignWide(GetItemText(row, column).GetString());
    if (!owner || owner->CanEditCell(row, column, &editText)) {
        editColumn = column;
        editRow = row;
        EditLabel(row);
    } else {
        CancelEditLabel();
    }
}

void CMyEditListCtrl::OnKillFocus(CWnd* next) { CXListCtrl::OnKillFocus(next); }

void CMyEditListCtrl::OnShowWindow(BOOL show, UINT status) {
    CXListCtrl::OnShowWindow(show, status);
    if (show) ::SetWindowTheme(GetSafeHwnd(), L"Explorer", nullptr);
}

void CMyEditListCtrl::OnComboSelectionComplete() {
    CListBox* list = GetComboListBox();
    if (!list || !owner) return;
    // Without a selection the owner gets -1 and an empty text.
    const int selection = list->GetCurSel();
    CString text;
    if (selection >= 0) list->GetText(selection, text);
    owner->ComboSelected(selection, text.GetString());
}
