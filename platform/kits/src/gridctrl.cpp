// The grid kit: cells, cell types, the current cell, the in-place editor, the
// drop-down list, hints and painting.

#include "platform/gridctrl.h"

#include <algorithm>
#include <cwchar>

#include "platform/winapi.h"

namespace {

constexpr int kGridDefaultWidth = 80;
constexpr int kGridDefaultHeight = 20;

// Turns a cell's label into drop-down entries, one per line, leaving out empty lines: "a\n\nb\n"
// gives "a" and "b", and an empty label gives no entries.
std::vector<std::wstring> SplitGridLabel(const std::wstring& label) {
    std::vector<std::wstring> items;
    size_t start = 0;
    // start may equal the size after a trailing line break. substr allows that position and
    // returns an empty piece, which is dropped before the loop ends.
    while (start <= label.size()) {
        const size_t end = label.find(L'\n', start);
        const std::wstring item = label.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
        if (!item.empty()) items.push_back(item);
        if (end == std::wstring::npos) break;
        start = end + 1;
    }
    return items;
}

}  // namespace

CUGCellType::~CUGCellType() = default;
LPCWSTR CUGCellType::GetName() const { return L"Normal"; }
LPCWSTR CUGEllipsisType::GetName() const { return L"Ellipsis"; }

CUGCell::CUGCell() = default;
CUGCell::CUGCell(const CUGCell& other) = default;
CUGCell& CUGCell::operator=(const CUGCell& other) = default;
CUGCell::~CUGCell() = default;

void CUGCell::SetText(LPCWSTR text) { text_ = text ? text : L""; }
void CUGCell::SetLabelText(LPCWSTR text) { label_ = text ? text : L""; }

// The two numbers mean different things. On the origin they say how many columns and rows the
// block extends beyond it; on the other cells they are the offsets, zero or negative, that lead
// back to the origin.
void CUGCell::SetJoinInfo(BOOL origin, int column, int row) {
    joined_ = TRUE;
    joinOrigin_ = origin;
    joinColumn_ = column;
    joinRow_ = row;
}

// The outputs are optional and stay untouched when the cell is not joined, so callers set their
// own defaults before they ask.
BOOL CUGCell::GetJoinInfo(BOOL* origin, int* column, int* row) const {
    if (!joined_) return FALSE;
    if (origin) *origin = joinOrigin_;
    if (column) *column = joinColumn_;
    if (row) *row = joinRow_;
    return TRUE;
}

void* CUGCell::AllocExtraMem(int length) {
    // The old content is replaced by zeros and a negative length counts as 0. A pointer from an
    // earlier call must not be used afterwards.
    extra_.assign(static_cast<size_t>(std::max(length, 0)), 0);
    return GetExtraMemPtr();
}

// The in-place editor: Enter ends it, Escape cancels it, losing the focus
// ends it as Enter does.
class CUGCtrl::Editor : public CEdit {
public:
    explicit Editor(CUGCtrl* grid) : grid_(grid) {}
    void OnKeyDown(UINT key, UINT repeats, UINT flags) {
        if (key == VK_RETURN) {
            grid_->FinishEdit(FALSE);
            return;
        }
        if (key == VK_ESCAPE) {
            grid_->FinishEdit(TRUE);
            return;
        }
        CEdit::OnKeyDown(key, repeats, flags);
    }
    void OnKillFocus(CWnd* next) {
        CEdit::OnKillFocus(next);
        // FinishEdit clears the editing state before it moves the focus back to the grid, so the
        // focus loss it causes itself fails this test and does not finish the edit a second time.
        if (grid_->IsEditing()) grid_->FinishEdit(FALSE);
    }
    // In a dialog Enter and Escape end the editing, not the dialog: the
    // editor asks the dialog manager for them.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        LRESULT result = CEdit::WindowProc(message, wParam, lParam);
        if (message != WM_GETDLGCODE) return result;
        // The dialog manager passes the message it is asking about, or null for a general
        // question, so the pointer is tested before use.
        const auto* key = reinterpret_cast<const MSG*>(lParam);
        if (key && key->message == WM_KEYDOWN && (key->wParam == VK_RETURN || key->wParam == VK_ESCAPE))
            result |= DLGC_WANTMESSAGE;
        return result;
    }

    DECLARE_MESSAGE_MAP()

private:
    CUGCtrl* grid_;
};

BEGIN_MESSAGE_MAP(CUGCtrl::Editor, CEdit)
    ON_WM_KEYDOWN()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

LRESULT CUGCtrl::DropList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The state is read before the list box handles the message, because that handling can pick an
    // entry and close the list.
    const bool open = grid_->DropListShown();
    if (message == WM_KEYDOWN && wParam == VK_ESCAPE && open) {
        grid_->CloseDropList();
        return 0;
    }
    LRESULT result = CListBox::WindowProc(message, wParam, lParam);
    const auto* key = reinterpret_cast<const MSG*>(lParam);
    if (message == WM_GETDLGCODE && open && key && key->message == WM_KEYDOWN && key->wParam == VK_ESCAPE)
        result |= DLGC_WANTMESSAGE;
    return result;
}

BEGIN_MESSAGE_MAP(CUGCtrl, CWnd)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_CHAR()
    ON_WM_KEYDOWN()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    // In a dialog the arrows move between cells and characters start editing;
    // Escape closes an open drop-down list rather than the dialog.
    PLATFORM_ON_WM(WM_GETDLGCODE, *res_ = PLATFORM_SELF->DialogCode(reinterpret_cast<const MSG*>(lp_)))
    ON_LBN_SELCHANGE(CUGCtrl::kDropListId, &CUGCtrl::OnDropListChosen)
    ON_LBN_KILLFOCUS(CUGCtrl::kDropListId, &CUGCtrl::OnDropListLostFocus)
END_MESSAGE_MAP()

CUGCtrl::CUGCtrl() : defaultWidth_(kGridDefaultWidth), defaultHeight_(kGridDefaultHeight) {
    // The built-in types take the first indices, and types added later follow them. A cell stores
    // such an index as its type, so the order must not change.
    for (CUGCellType& type : builtinTypes_) types_.push_back(&type);
}

CUGCtrl::~CUGCtrl() {
    // The window goes while the grid's members still exist, since its child windows belong to the
    // drop list and the editor held there. The check covers a window that was already destroyed
    // with its parent.
    if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
}

BOOL CUGCtrl::CreateGrid(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    // Without CS_DBLCLKS the window would get a second press instead of WM_LBUTTONDBLCLK, and
    // OnDClicked would not be called.
    if (!CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), L"", style | WS_CHILD, rect, parent, id)) return FALSE;
    // LBS_NOTIFY is what makes the list send the selection changes that OnDropListChosen handles.
    // It starts hidden and without size; OnLButtonDown places it when a cell opens it.
    if (!dropList_.Create(WS_CHILD | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, RECT{0, 0, 0, 0}, this, kDropListId))
        return FALSE;
    // The hook runs last, when both the grid's window and the list exist, so a derived grid can
    // set up sizes, fonts and cells there.
    OnSetup();
    return TRUE;
}

// Returns the index to give to SetCellType, or -1 for null. The grid keeps the bare pointer and
// does not delete it, so the type must live as long as cells can use it.
int CUGCtrl::AddCellType(CUGCellType* type) {
    if (!type) return -1;
    types_.push_back(type);
    return static_cast<int>(types_.size()) - 1;
}

CUGCellType* CUGCtrl::GetCellType(int index) const {
    return index >= 0 && index < static_cast<int>(types_.size()) ? types_[static_cast<size_t>(index)] : nullptr;
}

void CUGCtrl::SetNumberCols(int columns) { columns_ = std::max(columns, 0); }
void CUGCtrl::SetNumberRows(int rows) { rows_ = std::max(rows, 0); }
void CUGCtrl::SetDefColWidth(int width) { defaultWidth_ = std::max(width, 0); }
void CUGCtrl::SetDefRowHeight(int height) { defaultHeight_ = std::max(height, 0); }

int CUGCtrl::AddFont(LPCWSTR face, int height, int weight) {
    auto font = std::make_unique<CFont>();
    LOGFONTW logical{};
    logical.lfHeight = height;
    logical.lfWeight = weight;
    // At most LF_FACESIZE - 1 characters are copied into the zeroed structure, so a long face name
    // is cut and still ends in a null.
    if (face) wcsncpy(logical.lfFaceName, face, LF_FACESIZE - 1);
    if (!font->CreateFontIndirect(&logical)) return -1;
    // Fonts are held through pointers, so a CFont handed out by GetFont keeps its address when
    // more fonts are added.
    fonts_.push_back(std::move(font));
    return static_cast<int>(fonts_.size()) - 1;
}

CFont* CUGCtrl::GetFont(int index) const {
    return index >= 0 && index < static_cast<int>(fonts_.size()) ? fonts_[static_cast<size_t>(index)].get() : nullptr;
}

// A width set here outranks the default, even one changed later. Width 0 hides the column: it
// takes no space, and GetCellFromPoint steps over it.
void CUGCtrl::SetColWidth(int column, int width) { widths_[column] = std::max(width, 0); }
void CUGCtrl::SetRowHeight(int row, int height) { heights_[row] = std::max(height, 0); }

int CUGCtrl::GetColWidth(int column) const {
    auto found = widths_.find(column);
    return found == widths_.end() ? defaultWidth_ : found->second;
}

int CUGCtrl::GetRowHeight(int row) const {
    auto found = heights_.find(row);
    return found == heights_.end() ? defaultHeight_ : found->second;
}

CUGCell* CUGCtrl::Find(int column, int row) {
    auto found = cells_.find({column, row});
    return found == cells_.end() ? nullptr : &found->second;
}

const CUGCell* CUGCtrl::Find(int column, int row) const {
    auto found = cells_.find({column, row});
    return found == cells_.end() ? nullptr : &found->second;
}

// Copies the stored cell, or a blank one if nothing is stored, and then lets OnGetCell change the
// copy. Outside the grid and its headings the hook is not called and the result is 0, although the
// copy has been filled.
int CUGCtrl::GetCell(int column, int row, CUGCell* cell) const {
    if (!cell) return 0;
    const CUGCell* stored = Find(column, row);
    *cell = stored ? *stored : CUGCell();
    if (!InGridOrHeadings(column, row)) return 0;
    const_cast<CUGCtrl*>(this)->OnGetCell(column, row, cell);
    return 1;
}

// Stores a copy, so the caller's cell can be reused. Nothing is repainted here; a caller that
// wants the change on screen follows with RedrawCell.
int CUGCtrl::SetCell(int column, int row, CUGCell* cell) {
    if (!cell || !InGridOrHeadings(column, row)) return 0;
    cells_[{column, row}] = *cell;
    return 1;
}

// Reads the whole cell, changes one property and writes it back, so colors, type and join data
// survive. Because it reads through GetCell, whatever OnGetCell filled in is stored as well. The
// other QuickSet methods work the same way.
void CUGCtrl::QuickSetText(int column, int row, LPCWSTR text) {
    CUGCell cell;
    GetCell(column, row, &cell);
    cell.SetText(text);
    SetCell(column, row, &cell);
}

// Reads the stored cell without OnGetCell, so text supplied by that hook alone does not appear
// here. The pointer belongs to the cell and should be used before its text changes.
LPCWSTR CUGCtrl::QuickGetText(int column, int row) const {
    const CUGCell* cell = Find(column, row);
    return cell ? cell->GetText() : L"";
}

void CUGCtrl::QuickSetTextColor(int column, int row, COLORREF color) {
    CUGCell cell;
    GetCell(column, row, &cell);
    cell.SetTextColor(color);
    SetCell(column, row, &cell);
}

void CUGCtrl::QuickSetCellType(int column, int row, int type) {
    CUGCell cell;
    GetCell(column, row, &cell);
    cell.SetCellType(type);
    SetCell(column, row, &cell);
}

// Joins a block given by its top left and bottom right cells. For (1,1) to (3,2) the origin stores
// the extent 2 and 1, and cell (3,2) stores -2 and -1. A reversed or out-of-range block returns 0
// and changes nothing.
int CUGCtrl::JoinCells(int c1, int r1, int c2, int r2) {
    if (c2 < c1 || r2 < r1 || c1 < 0 || r1 < 0 || c2 >= columns_ || r2 >= rows_) return 0;
    for (int c = c1; c <= c2; ++c) {
        for (int r = r1; r <= r2; ++r) {
            CUGCell cell;
            GetCell(c, r, &cell);
            if (c == c1 && r == r1)
                cell.SetJoinInfo(TRUE, c2 - c1, r2 - r1);
            else
                cell.SetJoinInfo(FALSE, c1 - c, r1 - r);
            SetCell(c, r, &cell);
        }
    }
    return 1;
}

// Moves a position inside a joined block to the cell that heads it and leaves others alone. Cell
// (3,2) with the offsets -2 and -1 becomes (1,1).
void CUGCtrl::JoinOrigin(int& column, int& row) const {
    const CUGCell* cell = Find(column, row);
    BOOL origin = FALSE;
    int dc = 0, dr = 0;
    if (cell && cell->GetJoinInfo(&origin, &dc, &dr) && !origin) {
        column += dc;
        row += dr;
    }
}

int CUGCtrl::GetCellRect(int column, int row, RECT* rect) const {
    if (!rect || column < 0 || column >= columns_ || row < 0 || row >= rows_) return 0;
    // Any cell of a joined block yields the rectangle of the whole block, measured from its
    // origin.
    JoinOrigin(column, row);
    int lastColumn = column, lastRow = row;
    const CUGCell* cell = Find(column, row);
    BOOL origin = FALSE;
    int dc = 0, dr = 0;
    if (cell && cell->GetJoinInfo(&origin, &dc, &dr) && origin) {
        // The grid may have been made smaller after the cells were joined, so the extent stops at
        // the last column and row that still exist.
        lastColumn = std::min(column + dc, columns_ - 1);
        lastRow = std::min(row + dr, rows_ - 1);
    }
    int left = sideHeading_;
    for (int c = 0; c < column; ++c) left += GetColWidth(c);
    int top = topHeading_;
    for (int r = 0; r < row; ++r) top += GetRowHeight(r);
    int right = left, bottom = top;
    for (int c = column; c <= lastColumn; ++c) right += GetColWidth(c);
    for (int r = row; r <= lastRow; ++r) bottom += GetRowHeight(r);
    *rect = RECT{left, top, right, bottom};
    return 1;
}

// Adds up column widths and row heights until the point lies before the next edge. With no side
// heading and columns of 80, x = 170 passes the edges at 80 and 160 and gives column 2. A point in
// a joined block reports its origin.
int CUGCtrl::GetCellFromPoint(POINT point, int* column, int* row) const {
    int x = sideHeading_, c = 0;
    while (c < columns_ && point.x >= x + GetColWidth(c)) x += GetColWidth(c++);
    int y = topHeading_, r = 0;
    while (r < rows_ && point.y >= y + GetRowHeight(r)) y += GetRowHeight(r++);
    // A point in the headings does not advance the loops and would look like column or row 0, so
    // it is refused here, as is a point beyond the last cell.
    if (point.x < sideHeading_ || point.y < topHeading_ || c >= columns_ || r >= rows_) return 0;
    JoinOrigin(c, r);
    if (column) *column = c;
    if (row) *row = r;
    return 1;
}

// The button is the strip kButtonWidth wide at the right edge of the cell, or of the whole joined
// block. OnPaint draws it in the same place, so the two have to change together.
bool CUGCtrl::InButton(int column, int row, POINT point) const {
    RECT r{};
    if (!GetCellRect(column, row, &r)) return false;
    return point.x >= r.right - kButtonWidth && point.x < r.right && point.y >= r.top && point.y < r.bottom;
}

void CUGCtrl::RedrawCell(int column, int row) {
    RECT r{};
    if (GetCellRect(column, row, &r) && m_hWnd) InvalidateRect(&r, FALSE);
}

// Makes a cell current, using the origin if it lies in a joined block. It calls OnCellChange even
// if the cell is already current, so the mouse and key handlers compare first. Out of range gives
// 0 and changes nothing.
int CUGCtrl::GotoCell(int column, int row) {
    if (column < 0 || column >= columns_ || row < 0 || row >= rows_) return 0;
    JoinOrigin(column, row);
    // A list left open would give its choice to a cell the user has left.
    if (DropListShown() && (column != dropColumn_ || row != dropRow_)) CloseDropList();
    const int oldColumn = currentColumn_, oldRow = currentRow_;
    currentColumn_ = column;
    currentRow_ = row;
    RedrawCell(oldColumn, oldRow);
    RedrawCell(column, row);
    // The hook runs after the members are updated, so it sees the new current cell. The arguments
    // go old column, new column, old row, new row.
    OnCellChange(oldColumn, column, oldRow, row);
    return 1;
}

// Opens the editor over the current cell. It returns 0 if an edit is already running, there is no
// window, or the current cell lies outside the grid.
int CUGCtrl::StartEdit() {
    if (editing_ || !m_hWnd) return 0;
    RECT r{};
    if (!GetCellRect(currentColumn_, currentRow_, &r)) return 0;
    editor_ = std::make_unique<Editor>(this);
    if (!editor_->Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, r, this, kEditId)) {
        editor_.reset();
        return 0;
    }
    editor_->SetFont(defaultFont_);
    // The editor starts with the stored text, not with what OnGetCell may show in its place.
    editor_->SetWindowText(QuickGetText(currentColumn_, currentRow_));
    editing_ = TRUE;
    // The cell being edited is remembered apart from the current one, so the text reaches the
    // right cell even if the current cell moves before FinishEdit.
    editColumn_ = currentColumn_;
    editRow_ = currentRow_;
    editor_->SetFocus();
    return 1;
}

// Ends the edit in a fixed order: store the text, ask OnEditFinish, restore the old text if it
// refuses, remove the editor, then perhaps go on to the next cell. A cancelled edit still reports
// to OnEditFinish but stores nothing.
void CUGCtrl::FinishEdit(BOOL cancelled) {
    if (!editing_ || !editor_) return;
    // Cleared first because hiding the editor and moving the focus below make it lose the focus,
    // and its handler would otherwise call this method again.
    editing_ = FALSE;
    CString text;
    editor_->GetWindowText(text);
    const std::wstring edited = text.GetString();
    const int column = editColumn_, row = editRow_;
    // The cell takes the text first, so that what the handler writes holds.
    const std::wstring before = QuickGetText(column, row);
    if (!cancelled) QuickSetText(column, row, edited.c_str());
    const int accepted = OnEditFinish(column, row, editor_.get(), edited.c_str(), cancelled);
    if (!accepted && !cancelled) QuickSetText(column, row, before.c_str());
    // Taking the editor out of the member leaves that free for the StartEdit at the end, while the
    // old object lives until this method returns.
    std::unique_ptr<Editor> editor = std::move(editor_);
    editor->ShowWindow(SW_HIDE);
    SetFocus();
    editor->DestroyWindow();
    RedrawCell(column, row);
    if (cancelled || !accepted) return;
    // The proposal is the cell below, which OnEditContinue may change or refuse. With 10 rows,
    // finishing row 9 proposes row 10, GotoCell returns 0 and editing stops there.
    int nextColumn = column;
    long nextRow = row + 1;
    if (OnEditContinue(column, row, &nextColumn, &nextRow) && GotoCell(nextColumn, static_cast<int>(nextRow)))
        StartEdit();
}

// Closes the list and offers the chosen text to the cell that opened it. With no selection the
// index is negative, so the list is closed and the cell stays as it was.
void CUGCtrl::ChooseDropListEntry(int index) {
    if (dropColumn_ < 0 || !dropList_.GetSafeHwnd()) return;
    const int column = dropColumn_, row = dropRow_;
    // The open state is cleared before the focus moves, so the focus handlers no longer see a
    // shown list and do not close it again. The cell's position was copied first for the same
    // reason.
    dropColumn_ = dropRow_ = -1;
    HandBackFocus();
    dropList_.ShowWindow(SW_HIDE);
    CString text;
    if (index < 0 || index >= dropList_.GetCount()) return;
    dropList_.GetText(index, text);
    const std::wstring chosen = text.GetString();
    CUGCell cell;
    GetCell(column, row, &cell);
    // The hook can refuse the choice by returning 0. The text it receives lives just for the
    // duration of this method, so a handler that keeps it must copy it.
    if (OnCellTypeNotify(cell.GetCellType(), column, row, UGCT_DROPLISTSELECT,
                         reinterpret_cast<LONG_PTR>(chosen.c_str()))) {
        // The cell is read again because the hook may have changed it; writing back the earlier
        // copy would undo that.
        GetCell(column, row, &cell);
        cell.SetText(chosen.c_str());
        SetCell(column, row, &cell);
    }
    RedrawCell(column, row);
}

void CUGCtrl::OnDropListChosen() { ChooseDropListEntry(dropList_.GetCurSel()); }

// A list counts as open while it has an owning cell and its window is visible. Hiding the grid
// therefore makes this false without resetting dropColumn_.
bool CUGCtrl::DropListShown() const {
    return dropColumn_ >= 0 && dropList_.GetSafeHwnd() && ::IsWindowVisible(dropList_.GetSafeHwnd());
}

// Closes the list without a choice, clearing the owning cell before the focus moves as
// ChooseDropListEntry does.
void CUGCtrl::CloseDropList() {
    const int column = dropColumn_, row = dropRow_;
    dropColumn_ = dropRow_ = -1;
    HandBackFocus();
    dropList_.ShowWindow(SW_HIDE);
    RedrawCell(column, row);
}

void CUGCtrl::HandBackFocus() {
    // A press in the list gave it the keyboard; the grid takes it back so
    // that the keys reach the cells again once the list is hidden.
    if (dropList_.GetSafeHwnd() && ::GetFocus() == dropList_.GetSafeHwnd()) SetFocus();
}

void CUGCtrl::OnDropListLostFocus() {
    // The list keeps the keyboard after a press that picks nothing (below
    // its last entry); the focus going on from there closes it as well.
    if (DropListShown() && ::GetFocus() != m_hWnd) CloseDropList();
}

// Escape is claimed just while the list is open; at other times the dialog keeps it and can close
// as usual.
LRESULT CUGCtrl::DialogCode(const MSG* key) const {
    LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
    if (key && key->message == WM_KEYDOWN && key->wParam == VK_ESCAPE && DropListShown()) code |= DLGC_WANTMESSAGE;
    return code;
}

// Handles a press in order: finish a running edit, take the keyboard, make the cell current,
// report the click, and then act on the button strip if the press was there.
void CUGCtrl::OnLButtonDown(UINT, CPoint point) {
    if (editing_) FinishEdit(FALSE);
    // A press gives the grid the keyboard, so that typing reaches its cells.
    if (::GetFocus() != m_hWnd) SetFocus();
    int column = 0, row = 0;
    if (!GetCellFromPoint(point, &column, &row)) return;
    if (column != currentColumn_ || row != currentRow_) GotoCell(column, row);
    RECT cellRect{};
    GetCellRect(column, row, &cellRect);
    // The hook gets a copy of the point, so a change it makes there does not affect the button
    // test that follows.
    POINT pressed = point;
    OnLClicked(column, row, 1, &cellRect, &pressed, FALSE);
    if (!InButton(column, row, point)) return;
    CUGCell cell;
    // Read after OnLClicked, so a type or label that the hook has just set decides what the button
    // does.
    GetCell(column, row, &cell);
    const int type = cell.GetCellType();
    if (type == UGCT_DROPLIST) {
        RECT r{};
        GetCellRect(column, row, &r);
        dropList_.ResetContent();
        const std::vector<std::wstring> items = SplitGridLabel(cell.GetLabelText());
        for (const std::wstring& item : items) dropList_.AddString(item.c_str());
        // Up to eight entries are shown at once and the rest are reached by scrolling: 3 entries
        // give 62 pixels and 12 give 162.
        const int height = static_cast<int>(std::min<size_t>(items.size(), 8)) * kGridDefaultHeight + 2;
        dropList_.MoveWindow(r.left, r.bottom, r.right - r.left, height, FALSE);
        // The list is a sibling of the editor among the grid's children, so it is raised to the
        // top before it is shown.
        dropList_.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        dropList_.ShowWindow(SW_SHOW);
        dropColumn_ = column;
        dropRow_ = row;
    } else if (CUGCellType* cellType = GetCellType(type); cellType && std::wstring(cellType->GetName()) == L"Ellipsis") {
        OnCellTypeNotify(type, column, row, UGCT_ELLIPSISBUTTONCLICK, 0);
    }
}

void CUGCtrl::OnLButtonDblClk(UINT, CPoint point) {
    int column = 0, row = 0;
    if (!GetCellFromPoint(point, &column, &row)) return;
    RECT r{};
    GetCellRect(column, row, &r);
    POINT p = point;
    OnDClicked(column, row, &r, &p, FALSE);
}

void CUGCtrl::OnMouseMove(UINT, CPoint point) {
    // The hint is cleared on every move, so leaving the cells or entering one without a hint does
    // not keep the old text.
    hint_.clear();
    if (!hints_) return;
    int column = 0, row = 0;
    if (!GetCellFromPoint(point, &column, &row)) return;
    std::wstring text;
    if (OnHint(column, row, UG_GRID, &text)) hint_ = text;
}

void CUGCtrl::OnChar(UINT key, UINT, UINT) {
    UINT code = key;
    // The hook gets the address of a local copy, so a key code it writes there has no effect
    // beyond the hook. Starting an edit from a typed character is up to an override, since the
    // default does nothing.
    OnCharDown(&code, FALSE);
}

void CUGCtrl::OnKeyDown(UINT key, UINT, UINT) {
    // Escape closes an open drop-down list without a choice.
    if (key == VK_ESCAPE && DropListShown()) {
        CloseDropList();
        return;
    }
    // With no columns or rows the upper bounds below would be -1, and clamp needs its lower bound
    // not to exceed the upper one.
    if (editing_ || columns_ <= 0 || rows_ <= 0) return;
    int column = currentColumn_, row = currentRow_;
    // The current cell heads its joined block: a step right or down leaves
    // the whole block.
    int lastColumn = column, lastRow = row;
    BOOL origin = FALSE;
    int spanColumns = 0, spanRows = 0;
    // For a block that starts in column 1 and extends 2 further, lastColumn is 3 and a step right
    // goes to column 4.
    if (const CUGCell* cell = Find(column, row); cell && cell->GetJoinInfo(&origin, &spanColumns, &spanRows) && origin) {
        lastColumn += spanColumns;
        lastRow += spanRows;
    }
    const bool control = ::GetKeyState(VK_CONTROL) < 0;
    switch (key) {
        case VK_LEFT: --column; break;
        case VK_RIGHT: column = lastColumn + 1; break;
        case VK_UP: --row; break;
        case VK_DOWN: row = lastRow + 1; break;
        case VK_HOME:
            column = 0;
            if (control) row = 0;
            break;
        case VK_END:
            column = columns_ - 1;
            if (control) row = rows_ - 1;
            break;
        // Other keys leave before the position is worked out, so they neither move the cell nor
        // trigger OnCellChange.
        default: return;
    }
    column = std::clamp(column, 0, columns_ - 1);
    row = std::clamp(row, 0, rows_ - 1);
    // A step into a joined block lands on its origin. This also settles the grid's edge: if a
    // block covers columns 1 to 3 of 4, a step right gives 4, is clamped to 3 and comes back to 1,
    // so nothing moves.
    JoinOrigin(column, row);
    if (column != currentColumn_ || row != currentRow_) GotoCell(column, row);
}

// Gaining or losing the focus repaints the current cell because OnPaint draws the focus rectangle
// just while the grid has the keyboard.
void CUGCtrl::OnSetFocus(CWnd*) { RedrawCell(currentColumn_, currentRow_); }

void CUGCtrl::OnKillFocus(CWnd* next) {
    // A press in the open list takes the focus to pick from it; the focus
    // going anywhere else closes the list without a choice.
    if (DropListShown() && (!next || next->GetSafeHwnd() != dropList_.GetSafeHwnd())) CloseDropList();
    RedrawCell(currentColumn_, currentRow_);
}

// Paints all cells in turn, then the headings, then the focus rectangle, so that neither cell
// backgrounds nor headings cover it.
void CUGCtrl::OnPaint() {
    CPaintDC dc(this);
    RECT client{};
    GetClientRect(&client);
    dc.FillSolidRect(&client, RGB(255, 255, 255));
    CPen black(PS_SOLID, 1, RGB(0, 0, 0));
    for (int row = 0; row < rows_; ++row) {
        for (int column = 0; column < columns_; ++column) {
            const CUGCell* cell = Find(column, row);
            BOOL origin = FALSE;
            // A covered cell is skipped because its origin paints the whole block; filling it
            // separately would erase part of that.
            if (cell && cell->GetJoinInfo(&origin, nullptr, nullptr) && !origin) continue;
            RECT r{};
            GetCellRect(column, row, &r);
            CUGCell shown;
            // The cell is fetched through GetCell, so OnGetCell runs for each painted cell. An
            // override should be quick and should not cause a repaint itself.
            GetCell(column, row, &shown);
            dc.FillSolidRect(&r, shown.GetBackColor());
            if (CFont* font = shown.GetFont() ? shown.GetFont() : defaultFont_) dc.SelectObject(font);
            dc.SetBkMode(TRANSPARENT);
            dc.SetTextColor(shown.GetTextColor());
            const short align = shown.GetAlignment();
            UINT format = DT_SINGLELINE | DT_NOPREFIX;
            // Without alignment flags the text is left-aligned and vertically centered. Right wins
            // over center and top over bottom if both are set.
            format |= (align & UG_ALIGNRIGHT) ? DT_RIGHT : (align & UG_ALIGNCENTER) ? DT_CENTER : DT_LEFT;
            format |= (align & UG_ALIGNTOP) ? DT_TOP : (align & UG_ALIGNBOTTOM) ? DT_BOTTOM : DT_VCENTER;
            RECT text = RECT{r.left + 2, r.top, r.right - 2, r.bottom};
            dc.DrawText(shown.GetText(), &text, format);
            const short border = shown.GetBorder();
            if (border) {
                dc.SelectObject(shown.GetBorderColor() ? shown.GetBorderColor() : &black);
                if (border & UG_BDR_LTHIN) { dc.MoveTo(r.left, r.top); dc.LineTo(r.left, r.bottom); }
                if (border & UG_BDR_TTHIN) { dc.MoveTo(r.left, r.top); dc.LineTo(r.right, r.top); }
                // A rectangle's right and bottom edges lie just outside it, so these two lines are
                // drawn one pixel further in to stay within the cell.
                if (border & UG_BDR_RTHIN) { dc.MoveTo(r.right - 1, r.top); dc.LineTo(r.right - 1, r.bottom); }
                if (border & UG_BDR_BTHIN) { dc.MoveTo(r.left, r.bottom - 1); dc.LineTo(r.right, r.bottom - 1); }
            }
            const int type = shown.GetCellType();
            CUGCellType* cellType = GetCellType(type);
            // Drop lists are recognized by their type number, but ellipsis cells by the name of
            // their type, so an added type that returns "Ellipsis" gets the button too.
            // OnLButtonDown applies the same rule to presses.
            if (type == UGCT_DROPLIST || (cellType && std::wstring(cellType->GetName()) == L"Ellipsis")) {
                RECT button{r.right - kButtonWidth, r.top + 1, r.right - 1, r.bottom - 1};
                dc.FillSolidRect(&button, RGB(212, 208, 200));
                dc.SetTextColor(RGB(0, 0, 0));
                dc.DrawText(type == UGCT_DROPLIST ? L"v" : L"...", &button, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
            }
        }
    }
    PaintHeadings(dc);
    // The current cell shows where the keys act while the grid has them.
    RECT current{};
    if (::GetFocus() == m_hWnd && !editing_ && GetCellRect(currentColumn_, currentRow_, &current)) {
        const RECT inside{current.left + 1, current.top + 1, current.right - 1, current.bottom - 1};
        dc.DrawFocusRect(&inside);
    }
}

// The default hooks, which a derived grid overrides to supply behavior. The ones without a result
// do nothing.
void CUGCtrl::OnSetup() {}
void CUGCtrl::OnCellChange(int, int, long, long) {}
void CUGCtrl::OnDClicked(int, long, RECT*, POINT*, BOOL) {}
void CUGCtrl::OnCharDown(UINT*, BOOL) {}
// Accepts by default, so a choice from the drop-down list goes into the cell without an override.
int CUGCtrl::OnCellTypeNotify(long, int, long, long, LONG_PTR) { return 1; }
// Accepts the edited text; an override that returns 0 makes FinishEdit put the old text back.
int CUGCtrl::OnEditFinish(int, long, CWnd*, LPCWSTR, BOOL) { return TRUE; }
// Agrees to the proposed cell, so by default finishing an edit in row 3 opens the editor in row 4
// of the same column.
int CUGCtrl::OnEditContinue(int, long, int*, long*) { return TRUE; }
// No hint by default, so OnMouseMove leaves the hint text empty even with hints switched on.
int CUGCtrl::OnHint(int, long, int, std::wstring*) { return FALSE; }
