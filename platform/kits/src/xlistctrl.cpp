// The list kit.
#include "platform/xlistctrl.h"

#include <algorithm>

#include "platform/commctrl.h"
#include "platform/winapi.h"

// Adds drop-down choices to the cells of a list control. SetComboBox stores the entries of a cell,
// a press on that cell opens them in a child list box, and a choice is written back as the cell's
// text before a timer closes the box. Cells are keyed by item ID and column, so their entries stay
// with the item when its row number changes. At most one box is open, and ShowComboList closes the
// last before it opens another.
BEGIN_MESSAGE_MAP(CXListCtrl, CListCtrl)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_PAINT()
    ON_WM_TIMER()
    ON_WM_KEYDOWN()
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

// Replaces whatever the cell had, with the entries copied. It neither opens the list nor changes
// the cell's text. A selected index outside the entries is stored as -1, for none, and at least
// one entry is shown.
BOOL CXListCtrl::SetComboBox(int row, int column, BOOL enabled, const CStringArray* entries, int shownEntries,
                             int selected) {
    CellKey key;
    if (!KeyOf(row, column, key)) return FALSE;
    ComboCell& cell = comboCells_[key];
    cell.enabled = enabled;
    cell.entries.RemoveAll();
    if (entries) cell.entries.Copy(*entries);
    cell.shownEntries = std::max(1, shownEntries);
    cell.selected = selected >= 0 && selected < cell.entries.GetSize() ? selected : -1;
    return TRUE;
}

bool CXListCtrl::KeyOf(int row, int column, CellKey& key) const {
    if (row < 0 || row >= GetItemCount() || column < 0) return false;
    key = {MapIndexToID(static_cast<UINT>(row)), column};
    return true;
}

const CXListCtrl::ComboCell* CXListCtrl::GetComboCell(int row, int column) const {
    CellKey key;
    if (!KeyOf(row, column, key)) return nullptr;
    auto found = comboCells_.find(key);
    return found == comboCells_.end() ? nullptr : &found->second;
}

// The open list remembers its item by ID, so the row is looked up anew each time.
int CXListCtrl::GetComboRow() const {
    if (!GetComboListBox()) return -1;
    return static_cast<int>(MapIDToIndex(comboItem_));
}

CListBox* CXListCtrl::GetComboListBox() const { return comboList_ && comboList_->GetSafeHwnd() ? comboList_.get() : nullptr; }

BOOL CXListCtrl::ShowComboList(int row, int column) {
    HideComboList();
    CellKey key;
    if (!KeyOf(row, column, key)) return FALSE;
    auto found = comboCells_.find(key);
    CRect cell;
    if (found == comboCells_.end() || !found->second.enabled || !GetCellRect(row, column, cell)) return FALSE;
    const ComboCell& combo = found->second;
    const int entryHeight = std::max(1, static_cast<int>(cell.Height()));
    // An empty list still gets the height of one entry. With cells 18 high and 3 entries shown,
    // wanted is 3 * 18 + 2 = 56, the 2 being for the border.
    const int shown = std::min(combo.shownEntries, std::max(1, static_cast<int>(combo.entries.GetSize())));
    const int wanted = shown * entryHeight + 2;
    // The list box shows within the list: below the cell where it fits,
    // else above it where there is more room (the last rows), and never
    // taller than that room, so that the cell's entry scrolls into sight.
    CRect client;
    GetClientRect(&client);
    LONG rowsTop = client.top;
    CRect topRow;
    // The first visible row marks where the rows begin, so a box opened upwards stays clear of the
    // header above them.
    if (GetItemRect(GetTopIndex(), &topRow, LVIR_BOUNDS)) rowsTop = std::max(rowsTop, topRow.top);
    const int below = static_cast<int>(client.bottom - cell.bottom), above = static_cast<int>(cell.top - rowsTop);
    const int least = std::min(wanted, entryHeight + 2);
    CRect box;
    // With 20 pixels below the cell and 242 above, a box of 56 opens upwards and ends at the
    // cell's top. The lower bound least keeps one entry's height even where neither side has room
    // for it.
    if (wanted <= below || below >= above)
        box = CRect(cell.left, cell.bottom, cell.right, cell.bottom + std::max(least, std::min(wanted, below)));
    else
        box = CRect(cell.left, cell.top - std::max(least, std::min(wanted, above)), cell.right, cell.top);
    auto list = std::make_unique<CListBox>();
    if (!list->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, box, this,
                      kComboListId))
        return FALSE;
    for (int i = 0; i < combo.entries.GetSize(); ++i) list->AddString(combo.entries[i].GetString());
    if (combo.selected >= 0) list->SetCurSel(combo.selected);
    // The members are set only once the box exists, so a failed creation leaves the state that
    // HideComboList set: no list open.
    comboList_ = std::move(list);
    comboItem_ = key.first;
    comboColumn_ = column;
    return TRUE;
}

void CXListCtrl::HideComboList() {
    // The timer is stopped with the list, or one left from an earlier choice would close the next
    // list too soon.
    KillTimer(kComboTimer);
    if (comboList_ && comboList_->GetSafeHwnd()) comboList_->DestroyWindow();
    comboList_.reset();
    comboItem_ = 0;
    comboColumn_ = -1;
}

BOOL CXListCtrl::DeleteItem(int row) {
    HideComboList();
    CellKey key;
    // The ID must be read while the row still exists. Comparing the ID alone drops the cells of
    // all columns of that item.
    if (KeyOf(row, 0, key)) std::erase_if(comboCells_, [&](const auto& cell) { return cell.first.first == key.first; });
    return CListCtrl::DeleteItem(row);
}

BOOL CXListCtrl::DeleteAllItems() {
    HideComboList();
    comboCells_.clear();
    return CListCtrl::DeleteAllItems();
}

void CXListCtrl::OnComboSelectionComplete() {}

// Tells the parent of the click at the press, not at the release, and then opens or closes the
// cell's list. A press outside the items only closes it.
void CXListCtrl::OnLButtonDown(UINT flags, CPoint point) {
    pressTold_ = false;
    Default();
    LVHITTESTINFO hit{};
    hit.pt = point;
    SubItemHitTest(&hit);
    const int row = (hit.flags & LVHT_ONITEM) ? hit.iItem : -1;
    if (row < 0) {
        HideComboList();
        return;
    }
    SetFocus();
    SendMessage(LVM_PLATFORM_USERSELECT, static_cast<WPARAM>(static_cast<INT_PTR>(row)), 0);
    // The list view holds the press and would tell the click at the release.
    pressTold_ = GetCapture() == this;
    NMITEMACTIVATE click{};
    click.hdr.hwndFrom = GetSafeHwnd();
    click.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    click.hdr.code = NM_CLICK;
    click.iItem = row;
    click.iSubItem = hit.iSubItem;
    click.ptAction = point;
    click.uKeyFlags = flags;
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_NOTIFY, click.hdr.idFrom, reinterpret_cast<LPARAM>(&click));
    // The parent may destroy this window while it handles the notification.
    if (!GetSafeHwnd()) return;
    // A cell whose combo is disabled also comes here; ShowComboList closes the open list and then
    // refuses to open one.
    if (GetComboCell(row, hit.iSubItem)) {
        ShowComboList(row, hit.iSubItem);
    } else {
        HideComboList();
    }
}

void CXListCtrl::OnLButtonUp(UINT flags, CPoint point) {
    if (!pressTold_) {
        Default();
        return;
    }
    pressTold_ = false;
    // The list view lets a held press go without a click when the pointer
    // moves with no button down.
    DefWindowProc(WM_MOUSEMOVE, flags & ~static_cast<UINT>(MK_LBUTTON), MAKELPARAM(point.x, point.y));
    // The capture is released only if the list view has not already let it go on the move above.
    if (GetCapture() == this) ReleaseCapture();
}

void CXListCtrl::OnPaint() { Default(); }

// Escape is used up only while a combo list is open; otherwise it goes to the list view like other
// keys.
void CXListCtrl::OnKeyDown(UINT key, UINT, UINT) {
    if (key == VK_ESCAPE && GetComboListBox()) {
        HideComboList();
        Invalidate();
        return;
    }
    Default();
}

LRESULT CXListCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = CListCtrl::WindowProc(message, wParam, lParam);
    if (message != WM_GETDLGCODE) return result;
    const auto* key = reinterpret_cast<const MSG*>(lParam);
    // Asks for the Escape key while a combo list is open, so that a dialog does not take it as
    // Cancel before OnKeyDown sees it.
    if (key && key->message == WM_KEYDOWN && key->wParam == VK_ESCAPE && GetComboListBox()) result |= DLGC_WANTMESSAGE;
    return result;
}

void CXListCtrl::OnTimer(UINT_PTR id) {
    if (id != kComboTimer) {
        Default();
        return;
    }
    // Windows timers repeat, so this one is stopped at its first tick.
    KillTimer(kComboTimer);
    HideComboList();
    Invalidate();
}

void CXListCtrl::OnComboListChange() {
    CListBox* list = GetComboListBox();
    // The cell is found through the stored ID and column. A list already closed, or an item that
    // no longer exists, ends the method before anything is written.
    auto found = comboCells_.find({comboItem_, comboColumn_});
    const int row = GetComboRow();
    if (!list || found == comboCells_.end() || row < 0) return;
    const int selection = list->GetCurSel();
    if (selection >= 0 && selection < found->second.entries.GetSize()) {
        found->second.selected = selection;
        SetItemText(row, comboColumn_, found->second.entries[selection].GetString());
    }
    // The box is closed by the timer and not here, so it outlives the notification that it is
    // sending. Another choice before the timer fires starts the wait again, since the timer ID is
    // the same.
    SetTimer(kComboTimer, kComboTimerMs, nullptr);
    OnComboSelectionComplete();
}
