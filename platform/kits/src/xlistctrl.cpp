// The list kit.
#include "platform/xlistctrl.h"

#include <algorithm>

#include "platform/commctrl.h"
#include "platform/winapi.h"

BEGIN_MESSAGE_MAP(CXListCtrl, CListCtrl)
    ON_WM_LBUTTONDOWN()
    ON_WM_PAINT()
    ON_WM_TIMER()
    ON_LBN_SELCHANGE(CXListCtrl::kComboListId, &CXListCtrl::OnComboListChange)
END_MESSAGE_MAP()

CXListCtrl::CXListCtrl() = default;

CXListCtrl::~CXListCtrl() = default;

BOOL CXListCtrl::GetCellRect(int row, int column, CRect& rect) const {
    if (row < 0 || row >= GetItemCount() || column < 0) return FALSE;
    if (!GetSubItemRect(row, column, LVIR_BOUNDS, rect)) return FALSE;
    // Column 0's bounds are the whole row's.
    if (column == 0) rect.right = std::min(static_cast<int>(rect.right), static_cast<int>(rect.left) + GetColumnWidth(0));
    return TRUE;
}

BOOL CXListCtrl::GetCellLabelRect(int row, int column, CRect& rect) const {
    if (row < 0 || row >= GetItemCount() || column < 0) return FALSE;
    return GetSubItemRect(row, column, LVIR_LABEL, rect);
}

BOOL CXListCtrl::SetComboBox(int row, int column, BOOL enabled, const CStringArray* entries, int shownEntries,
                             int selected) {
    if (row < 0 || row >= GetItemCount() || column < 0) return FALSE;
    ComboCell& cell = comboCells_[{row, column}];
    cell.enabled = enabled;
    cell.entries.RemoveAll();
    if (entries) cell.entries.Copy(*entries);
    cell.shownEntries = std::max(1, shownEntries);
    cell.selected = selected >= 0 && selected < cell.entries.GetSize() ? selected : -1;
    return TRUE;
}

const CXListCtrl::ComboCell* CXListCtrl::GetComboCell(int row, int column) const {
    auto found = comboCells_.find({row, column});
    return found == comboCells_.end() ? nullptr : &found->second;
}

CListBox* CXListCtrl::GetComboListBox() const { return comboList_ && comboList_->GetSafeHwnd() ? comboList_.get() : nullptr; }

BOOL CXListCtrl::ShowComboList(int row, int column) {
    HideComboList();
    auto found = comboCells_.find({row, column});
    CRect cell;
    if (found == comboCells_.end() || !found->second.enabled || !GetCellRect(row, column, cell)) return FALSE;
    const ComboCell& combo = found->second;
    const int entryHeight = std::max(1, static_cast<int>(cell.Height()));
    const int shown = std::min(combo.shownEntries, std::max(1, static_cast<int>(combo.entries.GetSize())));
    CRect box(cell.left, cell.bottom, cell.right, cell.bottom + shown * entryHeight + 2);
    auto list = std::make_unique<CListBox>();
    if (!list->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, box, this,
                      kComboListId))
        return FALSE;
    for (int i = 0; i < combo.entries.GetSize(); ++i) list->AddString(combo.entries[i].GetString());
    if (combo.selected >= 0) list->SetCurSel(combo.selected);
    comboList_ = std::move(list);
    comboRow_ = row;
    comboColumn_ = column;
    return TRUE;
}

void CXListCtrl::HideComboList() {
    KillTimer(kComboTimer);
    if (comboList_ && comboList_->GetSafeHwnd()) comboList_->DestroyWindow();
    comboList_.reset();
    comboRow_ = comboColumn_ = -1;
}

BOOL CXListCtrl::DeleteItem(int row) {
    HideComboList();
    std::map<std::pair<int, int>, ComboCell> kept;
    for (auto& [key, cell] : comboCells_) {
        if (key.first == row) continue;
        ComboCell& moved = kept[{key.first > row ? key.first - 1 : key.first, key.second}];
        moved.enabled = cell.enabled;
        moved.entries.Copy(cell.entries);
        moved.shownEntries = cell.shownEntries;
        moved.selected = cell.selected;
    }
    comboCells_ = std::move(kept);
    return CListCtrl::DeleteItem(row);
}

BOOL CXListCtrl::DeleteAllItems() {
    HideComboList();
    comboCells_.clear();
    return CListCtrl::DeleteAllItems();
}

void CXListCtrl::OnComboSelectionComplete() {}

void CXListCtrl::OnLButtonDown(UINT flags, CPoint point) {
    Default();
    LVHITTESTINFO hit{};
    hit.pt = point;
    SubItemHitTest(&hit);
    const int row = (hit.flags & LVHT_ONITEM) ? hit.iItem : -1;
    SetFocus();
    SendMessage(LVM_PLATFORM_USERSELECT, static_cast<WPARAM>(static_cast<INT_PTR>(row)), 0);
    NMITEMACTIVATE click{};
    click.hdr.hwndFrom = GetSafeHwnd();
    click.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    click.hdr.code = NM_CLICK;
    click.iItem = row;
    click.iSubItem = row >= 0 ? hit.iSubItem : 0;
    click.ptAction = point;
    click.uKeyFlags = flags;
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_NOTIFY, click.hdr.idFrom, reinterpret_cast<LPARAM>(&click));
    if (row >= 0 && GetComboCell(row, hit.iSubItem)) {
        ShowComboList(row, hit.iSubItem);
    } else {
        HideComboList();
    }
}

void CXListCtrl::OnPaint() { Default(); }

void CXListCtrl::OnTimer(UINT_PTR id) {
    if (id != kComboTimer) {
        Default();
        return;
    }
    KillTimer(kComboTimer);
    HideComboList();
    Invalidate();
}

void CXListCtrl::OnComboListChange() {
    CListBox* list = GetComboListBox();
    auto found = comboCells_.find({comboRow_, comboColumn_});
    if (!list || found == comboCells_.end()) return;
    const int selection = list->GetCurSel();
    if (selection >= 0 && selection < found->second.entries.GetSize()) {
        found->second.selected = selection;
        SetItemText(comboRow_, comboColumn_, found->second.entries[selection].GetString());
    }
    SetTimer(kComboTimer, kComboTimerMs, nullptr);
    OnComboSelectionComplete();
}
