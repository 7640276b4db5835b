// Combo boxes, and what they share with list boxes (controls_listbox.cpp):
// items, selection, item data, notifications and painting.
#include <algorithm>
#include <cwctype>
#include <tuple>
#include <vector>

#include "platform/clipboard.h"
#include "platform/cursor.h"
#include "platform/menu.h"
#include "platform/text.h"
#include "controls_lists.h"

namespace platform::ui {

int FindItem(const ListItems& items, int start, const std::wstring& text, bool exact) {
    int n = static_cast<int>(items.size());
    if (n == 0) return -1;
    int first = (start < 0 || start >= n) ? 0 : start + 1;
    for (int k = 0; k < n; ++k) {
        int i = (first + k) % n;
        const std::wstring& t = items[static_cast<size_t>(i)].text;
        if (exact ? CompareNoCase(t, text) == 0 : StartsWithNoCase(t, text)) return i;
    }
    return -1;
}

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// Puts an item after those that sort before it or as it does.
int InsertSorted(ListItems& items, ListItem item) {
    size_t low = 0, high = items.size();
    while (low < high) {
        const size_t mid = low + (high - low) / 2;
        if (CompareNoCase(item.text, items[mid].text) < 0) high = mid;
        else low = mid + 1;
    }
    items.insert(low, std::move(item));
    return static_cast<int>(low);
}

// Adds an item of a list or combo box: sorted, at a requested position, or
// at the end (a position outside the list also means the end). The current
// selection stays on its item. Returns the new item's index.
int AddListItem(ListItems& items, int& current, LPARAM text, bool sorted, bool atPosition,
                WPARAM position) {
    ListItem item{text ? reinterpret_cast<LPCWSTR>(text) : L"", 0, false};
    int index;
    if (sorted) {
        index = InsertSorted(items, item);
    } else {
        int at = atPosition ? static_cast<int>(static_cast<INT_PTR>(position)) : -1;
        if (at < 0 || at > static_cast<int>(items.size())) at = static_cast<int>(items.size());
        items.insert(static_cast<size_t>(at), item);
        index = at;
    }
    if (current >= index) ++current;
    return index;
}

// Removes item i; the current selection stays on its item or is cleared
// when it was the removed one. False for an index outside the list.
bool RemoveListItem(ListItems& items, int& current, int i) {
    if (i < 0 || i >= static_cast<int>(items.size())) return false;
    items.erase(static_cast<size_t>(i));
    if (current == i) current = -1;
    else if (current > i) --current;
    return true;
}

int CopyText(const std::wstring& text, LPARAM buffer) {
    auto* out = reinterpret_cast<LPWSTR>(buffer);
    if (!out) return -1;
    std::copy(text.begin(), text.end(), out);
    out[text.size()] = 0;
    return static_cast<int>(text.size());
}

// ---- what list boxes and combo boxes share ----

// The messages that do the same to the items of both kinds, in pairs.
enum class ItemOp { Add, Insert, Delete, Reset, Count, Text, TextLength, Find, FindExact, Select, GetData, SetData };

struct ItemMessagePair {
    ItemOp op;
    UINT listBox;
    UINT comboBox;
};

constexpr ItemMessagePair kItemMessages[] = {
    {ItemOp::Add, LB_ADDSTRING, CB_ADDSTRING},
    {ItemOp::Insert, LB_INSERTSTRING, CB_INSERTSTRING},
    {ItemOp::Delete, LB_DELETESTRING, CB_DELETESTRING},
    {ItemOp::Reset, LB_RESETCONTENT, CB_RESETCONTENT},
    {ItemOp::Count, LB_GETCOUNT, CB_GETCOUNT},
    {ItemOp::Text, LB_GETTEXT, CB_GETLBTEXT},
    {ItemOp::TextLength, LB_GETTEXTLEN, CB_GETLBTEXTLEN},
    {ItemOp::Find, LB_FINDSTRING, CB_FINDSTRING},
    {ItemOp::FindExact, LB_FINDSTRINGEXACT, CB_FINDSTRINGEXACT},
    {ItemOp::Select, LB_SELECTSTRING, CB_SELECTSTRING},
    {ItemOp::GetData, LB_GETITEMDATA, CB_GETITEMDATA},
    {ItemOp::SetData, LB_SETITEMDATA, CB_SETITEMDATA},
};

// Both kinds answer an error and success alike.
static_assert(LB_ERR == CB_ERR && CB_OKAY == 0);
constexpr LRESULT kItemError = LB_ERR;

// An owner-drawn combo box without CBS_HASSTRINGS keeps no texts: what is
// added is the item's data word, and searches compare data words.
bool HasNoStrings(HWND hwnd, ItemListKind kind) {
    if (kind != ItemListKind::ComboBox) return false;
    LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
    return (style & CBS_OWNERDRAWFIXED) && !(style & CBS_HASSTRINGS);
}

// Finds an item by its data word from the item after `start` on, wrapping
// around.
int FindItemData(const ListItems& items, int start, LPARAM data) {
    int n = static_cast<int>(items.size());
    int first = (start < 0 || start >= n) ? 0 : start + 1;
    for (int k = 0; k < n; ++k) {
        int i = (first + k) % n;
        if (items[static_cast<size_t>(i)].data == data) return i;
    }
    return -1;
}

// Answers a message of the table for a list box or a combo box; false for
// any other message.
bool HandleItemMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, ItemListKind kind, LRESULT* result) {
    const bool combo = kind == ItemListKind::ComboBox;
    const ItemMessagePair* pair = std::find_if(std::begin(kItemMessages), std::end(kItemMessages),
                                               [&](const ItemMessagePair& p) { return (combo ? p.comboBox : p.listBox) == message; });
    if (pair == std::end(kItemMessages)) return false;
    Lock lock(TreeLock());
    auto* d = DataOf<ItemListData>(hwnd);
    *result = kItemError;
    const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
    const bool inList = d && wParam < d->items.size();
    switch (pair->op) {
        case ItemOp::Add:
        case ItemOp::Insert: {
            if (!d) return true;
            const LONG_PTR sortStyle = combo ? CBS_SORT : LBS_SORT;
            const bool noStrings = HasNoStrings(hwnd, kind);
            const bool sorted =
                !noStrings && pair->op == ItemOp::Add && (GetWindowLongPtrW(hwnd, GWL_STYLE) & sortStyle);
            int added = AddListItem(d->items, d->current, noStrings ? 0 : lParam, sorted, pair->op == ItemOp::Insert, wParam);
            if (noStrings) d->items[static_cast<size_t>(added)].data = lParam;
            d->Inserted(hwnd, added);
            *result = added;
            Touch(hwnd);
            return true;
        }
        case ItemOp::Delete:
            if (!d || !RemoveListItem(d->items, d->current, index)) return true;
            d->Removed(hwnd, index);
            Touch(hwnd);
            *result = static_cast<LRESULT>(d->items.size());
            return true;
        case ItemOp::Reset:
            if (d) {
                d->items.clear();
                d->current = -1;
                d->Reset(hwnd);
            }
            Touch(hwnd);
            *result = 0;
            return true;
        case ItemOp::Count:
            if (d) *result = static_cast<LRESULT>(d->items.size());
            return true;
        case ItemOp::Text:
        case ItemOp::TextLength: {
            if (!inList) return true;
            const std::wstring& t = d->items[wParam].text;
            *result = pair->op == ItemOp::TextLength ? static_cast<LRESULT>(t.size()) : CopyText(t, lParam);
            return true;
        }
        case ItemOp::Find:
        case ItemOp::FindExact:
        case ItemOp::Select: {
            const bool noStrings = HasNoStrings(hwnd, kind);
            if (!d || (!lParam && !noStrings)) return true;
            int i = noStrings ? FindItemData(d->items, index, lParam)
                              : FindItem(d->items, index, reinterpret_cast<LPCWSTR>(lParam), pair->op == ItemOp::FindExact);
            if (i < 0) return true;
            if (pair->op == ItemOp::Select) {
                d->Select(hwnd, i);
                Touch(hwnd);
            }
            *result = i;
            return true;
        }
        case ItemOp::GetData:
        case ItemOp::SetData:
            if (!inList) return true;
            if (pair->op == ItemOp::GetData) {
                *result = d->items[wParam].data;
            } else {
                d->items[wParam].data = lParam;
                *result = 0;
            }
            return true;
    }
    return true;
}

}  // namespace

LRESULT ItemListProcTail(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, ItemListKind kind) {
    LRESULT result;
    if (HandleItemMessage(hwnd, message, wParam, lParam, kind, &result)) return result;
    switch (message) {
        case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_ERASEBKGND: return 1;
        default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

namespace {

// ---- combo boxes ----

bool IsDropList(HWND hwnd) { return (GetWindowLongPtrW(hwnd, GWL_STYLE) & 3) == CBS_DROPDOWNLIST; }

int VisibleComboRows(const RECT& client);

struct ComboData : ItemListData {
    std::wstring edit;  // the edit part of a drop-down combo box
    int limit = 0x7FFFFFFE;
    int droppedWidth = 0;
    bool dropped = false;
    int openedWith = -1;  // the selection when the list opened (Escape goes back to it)
    // While the list is open the box lies above its siblings, so that the
    // list shows over the controls it drops onto; the sibling it lay below
    // before (null: it was the top one) takes it back when the list closes.
    bool raised = false;
    HWND below = nullptr;
    int top = 0;          // the first item the open list shows
    int selStart = 0, selEnd = 0;
    bool caretAtStart = false;  // the caret is at the selection's start (Shift+Left), else at its end
    bool caretShown = false;    // the edit part's caret (the thread's caret, which blinks) is shown
    int grab = -1;  // while the open list's thumb is dragged: where in the thumb it was taken, else -1
    // While the left button drags a selection in the edit part: the end it
    // started at; after a double click there, the run it selected, which the
    // drag extends by whole runs (-1: none).
    int dragAnchor = -1;
    int wordFrom = -1, wordTo = -1;
    int left = 0;  // the pixels of the edit part's text scrolled out at the left
    // The edit part's text before its last change, which Ctrl+Z puts back.
    std::wstring undo;
    bool canUndo = false;
    void Reset(HWND hwnd) override {
        if (IsDropList(hwnd)) edit.clear();
        top = 0;
    }
    void Select(HWND, int i) override {
        current = i;
        edit = items[static_cast<size_t>(i)].text;
        selStart = 0;
        selEnd = static_cast<int>(edit.size());
        caretAtStart = false;
        left = 0;
        canUndo = false;
    }
    // An open list scrolled down further than its items now reach shows its
    // last rows.
    void Removed(HWND hwnd, int) override {
        RECT client{};
        GetClientRect(hwnd, &client);
        top = std::min(top, std::max(0, static_cast<int>(items.size()) - VisibleComboRows(client)));
    }
};

bool IsOwnerDrawnCombo(HWND hwnd) { return (GetWindowLongPtrW(hwnd, GWL_STYLE) & CBS_OWNERDRAWFIXED) != 0; }

// The closed box's height and that of an item of the dropped list, which
// lies below the box in the rest of the window.
constexpr int kComboBoxHeight = 21;
constexpr int kComboItemHeight = 15;
constexpr int kComboButtonWidth = 18;  // the button at the box's right, its border included
constexpr int kComboTextLeft = 4;      // where the box's text starts

// The pixels of the box's client width `width` that its text is shown in
// (PaintCombo draws it from kComboTextLeft to 2 pixels left of the button).
int ComboTextRoom(int width) { return std::max(1, width - kComboButtonWidth - 2 - kComboTextLeft); }

// Scrolls the text of a drop-down combo box's edit part sideways, as an edit
// that scrolls does, the least that shows its caret; a text that fits shows
// from its start, a longer one as much of itself as fits.
void KeepComboCaretShown(HWND hwnd) {
    if (IsDropList(hwnd) || IsOwnerDrawnCombo(hwnd)) return;
    std::wstring text;
    int caret = 0;
    {
        Lock lock(TreeLock());
        auto* d = DataOf<ComboData>(hwnd);
        if (!d) return;
        text = d->edit;
        caret = std::clamp(d->caretAtStart ? std::min(d->selStart, d->selEnd) : std::max(d->selStart, d->selEnd), 0,
                           static_cast<int>(text.size()));
    }
    HDC hdc = GetDC(hwnd);
    if (!hdc) return;
    CDC dc;
    dc.Attach(hdc);
    SelectWindowFont(hwnd, dc);
    const int x = caret > 0 ? dc.GetTextExtent(text.c_str(), caret).cx : 0;
    const int whole = text.empty() ? 0 : dc.GetTextExtent(text.c_str(), static_cast<int>(text.size())).cx;
    dc.Detach();
    ReleaseDC(hwnd, hdc);
    RECT client;
    GetClientRect(hwnd, &client);
    const int room = ComboTextRoom(static_cast<int>(client.right - client.left));
    Lock lock(TreeLock());
    auto* d = DataOf<ComboData>(hwnd);
    if (!d) return;
    int left = d->left;
    if (x < left) left = x;
    else if (x > left + room - 1) left = x - room + 1;
    left = std::max(0, std::min(left, whole - room + 1));
    if (left == d->left) return;
    d->left = left;
    Touch(hwnd);
}

// Replaces the selection of a drop-down combo box's edit part with `insert`
// (cut to the room the limit leaves), the caret after it. The item the text
// names exactly becomes the selection; the parent hears CBN_EDITUPDATE and
// CBN_EDITCHANGE when the text changed.
void ReplaceComboSelection(HWND hwnd, std::wstring insert) {
    bool same = false;
    {
        Lock lock(TreeLock());
        auto* d = DataOf<ComboData>(hwnd);
        if (!d) return;
        const int n = static_cast<int>(d->edit.size());
        const int a = std::clamp(std::min(d->selStart, d->selEnd), 0, n), b = std::clamp(std::max(d->selStart, d->selEnd), 0, n);
        const int room = std::max(0, d->limit - (n - (b - a)));
        if (static_cast<int>(insert.size()) > room) {
            if (room == 0 && a == b) return;  // full: the typing is refused
            insert.resize(static_cast<size_t>(room));
        }
        std::wstring text = d->edit;
        text.replace(static_cast<size_t>(a), static_cast<size_t>(b - a), insert);
        d->selStart = d->selEnd = a + static_cast<int>(insert.size());
        d->caretAtStart = false;
        Touch(hwnd);
        same = text == d->edit;
        if (!same) {
            d->undo = d->edit;
            d->canUndo = true;
            d->edit = text;
            d->current = FindItem(d->items, -1, text, true);
        }
    }
    KeepComboCaretShown(hwnd);
    if (same) return;
    NotifyParentCommand(hwnd, CBN_EDITUPDATE);
    NotifyParentCommand(hwnd, CBN_EDITCHANGE);
}

// The selected text of a drop-down combo box's edit part.
std::wstring ComboSelectedText(HWND hwnd) {
    Lock lock(TreeLock());
    auto* d = DataOf<ComboData>(hwnd);
    if (!d) return {};
    const int n = static_cast<int>(d->edit.size());
    const int a = std::clamp(std::min(d->selStart, d->selEnd), 0, n), b = std::clamp(std::max(d->selStart, d->selEnd), 0, n);
    return d->edit.substr(static_cast<size_t>(a), static_cast<size_t>(b - a));
}

// Ctrl+Z in the edit part of a drop-down combo box, as in an edit: the text
// before the last change comes back, what it put back selected (the caret
// where it only took text away); Ctrl+Z again redoes the change.
void UndoComboEdit(HWND hwnd) {
    {
        Lock lock(TreeLock());
        auto* d = DataOf<ComboData>(hwnd);
        if (!d || !d->canUndo) return;
        std::swap(d->edit, d->undo);
        std::tie(d->selStart, d->selEnd) = ChangedSpan(d->undo, d->edit);
        d->caretAtStart = false;
        d->current = FindItem(d->items, -1, d->edit, true);
        Touch(hwnd);
    }
    KeepComboCaretShown(hwnd);
    NotifyParentCommand(hwnd, CBN_EDITUPDATE);
    NotifyParentCommand(hwnd, CBN_EDITCHANGE);
}

// What a person types into the edit part of a drop-down combo box, as into
// an edit: a character replaces the selection, Backspace and Delete remove it
// or the character before or after the caret, Left, Right, Home and End move
// the caret (MoveCaretByKey: a word with Ctrl, the selection with Shift),
// Ctrl+A selects the whole text, Ctrl+C, Ctrl+X and Ctrl+V copy, cut and
// paste, Ctrl+Z undoes. False for what is no edit key.
bool EditComboText(HWND hwnd, UINT message, WPARAM key) {
    if (message == WM_CHAR) {
        const wchar_t c = static_cast<wchar_t>(key);
        // Ctrl+Backspace (the character 127, or a backspace while Ctrl and
        // the Backspace key are down) takes the word before the caret.
        const bool word = c == 0x7F || (c == 8 && GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_BACK) < 0);
        if (c == 8 || word) {
            Lock lock(TreeLock());
            auto* d = DataOf<ComboData>(hwnd);
            if (!d) return false;
            const int n = static_cast<int>(d->edit.size());
            const int a = std::clamp(std::min(d->selStart, d->selEnd), 0, n), b = std::clamp(std::max(d->selStart, d->selEnd), 0, n);
            TextSelection before{a, b, false};
            if (a == b && word) MoveCaretByKey(d->edit, false, VK_LEFT, true, true, before);
            d->selStart = a == b && a > 0 ? (word ? before.start : a - 1) : a;
            d->selEnd = b;
        } else if (c < 32) {
            return false;
        }
        ReplaceComboSelection(hwnd, c == 8 || word ? std::wstring() : std::wstring(1, c));
        return true;
    }
    if (GetKeyState(VK_CONTROL) < 0) {
        switch (key) {
            case 'A': SendMessageW(hwnd, CB_SETEDITSEL, 0, MAKELPARAM(0, -1)); Touch(hwnd); return true;
            case 'C': SendMessageW(hwnd, WM_COPY, 0, 0); return true;
            case 'X': SendMessageW(hwnd, WM_CUT, 0, 0); return true;
            case 'V': SendMessageW(hwnd, WM_PASTE, 0, 0); return true;
            case 'Z':
                UndoComboEdit(hwnd);
                return true;
            default: break;
        }
    }
    if (key == VK_DELETE) {
        {
            Lock lock(TreeLock());
            auto* d = DataOf<ComboData>(hwnd);
            if (!d) return false;
            const int n = static_cast<int>(d->edit.size());
            const int a = std::clamp(std::min(d->selStart, d->selEnd), 0, n), b = std::clamp(std::max(d->selStart, d->selEnd), 0, n);
            d->selStart = a;
            d->selEnd = a == b && b < n ? b + 1 : b;
            if (a == b && GetKeyState(VK_CONTROL) < 0) {
                // Ctrl+Delete: up to where Ctrl+Right goes, the next word's start.
                TextSelection after{a, b, false};
                MoveCaretByKey(d->edit, false, VK_RIGHT, true, true, after);
                d->selEnd = after.end;
            }
        }
        ReplaceComboSelection(hwnd, std::wstring());
        return true;
    }
    {
        Lock lock(TreeLock());
        auto* d = DataOf<ComboData>(hwnd);
        if (!d) return false;
        TextSelection selection{d->selStart, d->selEnd, d->caretAtStart};
        if (!MoveCaretByKey(d->edit, false, static_cast<UINT>(key), GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0,
                            selection))
            return false;
        d->selStart = selection.start;
        d->selEnd = selection.end;
        d->caretAtStart = selection.caretAtStart;
        Touch(hwnd);
    }
    KeepComboCaretShown(hwnd);
    return true;
}

bool OnComboEditPart(HWND hwnd, POINT at) {
    if (IsDropList(hwnd) || IsOwnerDrawnCombo(hwnd)) return false;
    RECT client;
    GetClientRect(hwnd, &client);
    return at.y >= client.top && at.y < client.top + kComboBoxHeight && at.x < client.right - kComboButtonWidth;
}

// The boundary of the edit part's text nearest to client x (with `under`, the
// character whose cell holds it), as PaintCombo draws the text (scrolled).
int ComboCharAt(HWND hwnd, int x, bool under) {
    std::wstring text;
    int left = 0;
    {
        Lock lock(TreeLock());
        auto* d = DataOf<ComboData>(hwnd);
        if (!d) return 0;
        text = d->edit;
        left = d->left;
    }
    HDC hdc = GetDC(hwnd);
    if (!hdc) return 0;
    CDC dc;
    dc.Attach(hdc);
    SelectWindowFont(hwnd, dc);
    const int at = NearestBoundary(dc, text.c_str(), static_cast<int>(text.size()), x - kComboTextLeft + left, under);
    dc.Detach();
    ReleaseDC(hwnd, hdc);
    return at;
}

// The pointer on the edit part: a press puts the caret at the character
// pressed (Shift: the selection stretches to it), a double click selects the
// run there; the button held, a drag selects on from there (by whole runs
// after a double click).
void PointComboEditPart(HWND hwnd, UINT message, WPARAM keys, int x) {
    const int pos = ComboCharAt(hwnd, x, false), under = ComboCharAt(hwnd, x, true);
    {
        Lock lock(TreeLock());
        auto* d = DataOf<ComboData>(hwnd);
        if (!d) return;
        const int n = static_cast<int>(d->edit.size());
        const int low = std::clamp(std::min(d->selStart, d->selEnd), 0, n), high = std::clamp(std::max(d->selStart, d->selEnd), 0, n);
        if (message == WM_LBUTTONDOWN) {
            d->dragAnchor = (keys & MK_SHIFT) ? (d->caretAtStart ? high : low) : pos;
            d->wordFrom = d->wordTo = -1;
        } else if (message == WM_LBUTTONDBLCLK) {
            const auto [from, to] = RunAround(d->edit, under);
            d->wordFrom = from, d->wordTo = to;
            d->dragAnchor = -1;
        }
        if (d->wordFrom >= 0) {
            const auto [from, to] = RunAround(d->edit, under);
            d->caretAtStart = from < d->wordFrom;
            d->selStart = d->caretAtStart ? from : d->wordFrom;
            d->selEnd = d->caretAtStart ? d->wordTo : std::max(to, d->wordTo);
        } else if (d->dragAnchor >= 0) {
            d->selStart = std::min(d->dragAnchor, pos);
            d->selEnd = std::max(d->dragAnchor, pos);
            d->caretAtStart = pos < d->dragAnchor;
        }
        Touch(hwnd);
    }
    KeepComboCaretShown(hwnd);
    if (message != WM_MOUSEMOVE) SetCapture(hwnd);
}

// A drag on the edit part: moves on as the pointer does; the button let go
// (or the capture lost), it ends. False when no drag is on.
bool DragComboEditPart(HWND hwnd, UINT message, WPARAM keys, LPARAM lParam) {
    {
        Lock lock(TreeLock());
        auto* d = DataOf<ComboData>(hwnd);
        if (!d || (d->dragAnchor < 0 && d->wordFrom < 0)) return false;
        if (message != WM_MOUSEMOVE) d->dragAnchor = d->wordFrom = d->wordTo = -1;
    }
    if (message == WM_MOUSEMOVE) {
        if ((keys & MK_LBUTTON) && GetCapture() == hwnd) PointComboEditPart(hwnd, message, keys, GET_X_LPARAM(lParam));
    } else if (message == WM_LBUTTONUP && GetCapture() == hwnd) {
        ReleaseCapture();
    }
    return true;
}

RECT ComboFieldRect(const RECT& client) {
    return RECT{client.left + 3, client.top + 3, client.right - 19, client.top + kComboBoxHeight - 3};
}

// A row of the open list; `bar`: the list shows its bar, right of the rows.
RECT ComboListItemRect(const RECT& client, int row, bool bar) {
    int top = client.top + kComboBoxHeight + 1 + row * kComboItemHeight;
    return RECT{client.left + 1, top, client.right - 1 - (bar ? GetSystemMetrics(SM_CXVSCROLL) : 0),
                top + kComboItemHeight};
}

// Asks the parent to draw item `index` (-1: none) of an owner-drawn combo box.
void SendComboDrawItem(HWND hwnd, HDC dc, int index, const RECT& rect, UINT action, UINT state) {
    DRAWITEMSTRUCT di{};
    di.CtlType = ODT_COMBOBOX;
    di.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
    di.itemID = static_cast<UINT>(index);
    di.itemAction = action;
    di.itemState = state | (IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED);
    di.hwndItem = hwnd;
    di.hDC = dc;
    di.rcItem = rect;
    {
        Lock lock(TreeLock());
        auto* d = DataOf<ComboData>(hwnd);
        if (d && index >= 0 && index < static_cast<int>(d->items.size())) di.itemData = static_cast<ULONG_PTR>(d->items[static_cast<size_t>(index)].data);
    }
    SendMessageW(GetParent(hwnd), WM_DRAWITEM, di.CtlID, reinterpret_cast<LPARAM>(&di));
}

// The rows of the dropped list that fit into the window below the box.
int VisibleComboRows(const RECT& client) {
    return std::max(0, static_cast<int>(client.bottom - client.top - kComboBoxHeight - 2) / kComboItemHeight);
}

// The open list holds more items than it has rows for: it shows its own
// vertical bar inside its border, as tall as the rows.
bool ComboListHasBar(const RECT& client, int count) { return count > VisibleComboRows(client); }

RECT ComboBarRect(const RECT& client) {
    const int rows = VisibleComboRows(client);
    const int top = client.top + kComboBoxHeight + 1;
    return RECT{client.right - 1 - GetSystemMetrics(SM_CXVSCROLL), top, client.right - 1, top + rows * kComboItemHeight};
}

// The bar's state: the items, the rows shown as its page, the first shown.
ScrollState ComboBarState(const RECT& client, int count, int top) {
    ScrollState s;
    s.minimum = 0;
    s.maximum = std::max(0, count - 1);
    s.page = static_cast<UINT>(VisibleComboRows(client));
    s.pos = top;
    return s;
}

// The first item the open list shows, moved as little as keeps the
// selection among its rows.
int ComboTopFor(int top, int current, int rows, int count) {
    if (current >= 0) {
        if (current < top) top = current;
        else if (rows > 0 && current >= top + rows) top = current - rows + 1;
    }
    return std::clamp(top, 0, std::max(0, count - rows));
}

// Keeps the selection of `d` among the rows its open list shows in `hwnd`.
void KeepComboSelectionShown(HWND hwnd, ComboData* d) {
    RECT client;
    GetClientRect(hwnd, &client);
    d->top = ComboTopFor(d->top, d->current, VisibleComboRows(client), static_cast<int>(d->items.size()));
}

// A row of the open list is chosen: it becomes the selection (the parent
// hears CBN_SELCHANGE when it changed, then CBN_SELENDOK) and the list closes.
void ChooseComboRow(HWND hwnd, int row) {
    const LRESULT previous = SendMessageW(hwnd, CB_GETCURSEL, 0, 0);
    SendMessageW(hwnd, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
    if (previous != row) NotifyParentCommand(hwnd, CBN_SELCHANGE);
    NotifyParentCommand(hwnd, CBN_SELENDOK);
    SendMessageW(hwnd, CB_SHOWDROPDOWN, FALSE, 0);
}

// The selection of a dropped owner-drawn list moved from `from` to `to`:
// the two rows are asked to draw their selection state (ODA_SELECT).
void DrawComboSelectionChange(HWND hwnd, int from, int to, int top) {
    RECT client;
    GetClientRect(hwnd, &client);
    int rows = VisibleComboRows(client);
    from -= top;
    to -= top;
    HDC dc = GetDC(hwnd);
    if (!dc) return;
    {
        CDC cdc;
        cdc.Attach(dc);
        SelectWindowFont(hwnd, cdc);
        cdc.Detach();
    }
    const bool bar = ComboListHasBar(client, static_cast<int>(SendMessageW(hwnd, CB_GETCOUNT, 0, 0)));
    if (from >= 0 && from < rows) SendComboDrawItem(hwnd, dc, from, ComboListItemRect(client, from, bar), ODA_SELECT, 0);
    if (to >= 0 && to < rows)
        SendComboDrawItem(hwnd, dc, to, ComboListItemRect(client, to, bar), ODA_SELECT, ODS_SELECTED);
    ReleaseDC(hwnd, dc);
}

// The caret of a drop-down combo box's edit part is the thread's caret, as
// an edit's is (so it blinks on the desktop): made with the focus, as high
// as the field's inside, shown at `at` or hidden, and destroyed with the
// focus.
void MakeComboCaret(HWND hwnd) {
    RECT client;
    GetClientRect(hwnd, &client);
    const RECT field = ComboFieldRect(client);
    CreateCaret(hwnd, nullptr, 1, std::max<int>(1, field.bottom - field.top - 2));
    Lock lock(TreeLock());
    if (auto* d = DataOf<ComboData>(hwnd)) d->caretShown = false;
}

void ShowComboCaret(HWND hwnd, bool show, POINT at) {
    POINT owned;
    if (GetFocus() != hwnd || !GetCaretPos(&owned)) return;
    bool change;
    {
        Lock lock(TreeLock());
        auto* d = DataOf<ComboData>(hwnd);
        if (!d) return;
        change = d->caretShown != show;
        d->caretShown = show;
    }
    if (show) SetCaretPos(at.x, at.y);
    if (change) (show ? ShowCaret : HideCaret)(hwnd);
}

void PaintCombo(HWND hwnd) {
    PaintScope p(hwnd);
    if (!p.ok()) return;
    CDC& dc = p.dc();
    RECT client = p.client();
    RECT r = client;
    r.bottom = std::min<LONG>(r.bottom, r.top + kComboBoxHeight);
    bool enabled = IsWindowEnabled(hwnd);
    bool ownerDrawn = IsOwnerDrawnCombo(hwnd);
    dc.FillSolidRect(&r, enabled ? GetSysColor(COLOR_WINDOW) : GetSysColor(COLOR_BTNFACE));
    dc.Draw3dRect(&r, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
    int arrow = 17;
    RECT box{r.right - arrow - 1, r.top + 1, r.right - 1, r.bottom - 1};
    dc.FillSolidRect(&box, GetSysColor(COLOR_BTNFACE));
    POINT tri[3] = {{box.left + 5, box.top + 8}, {box.right - 5, box.top + 8}, {(box.left + box.right) / 2, box.top + 12}};
    FillTriangle(dc, tri, enabled);
    std::vector<std::wstring> texts;  // those of the rows the dropped list shows, from its first one
    int current;
    bool dropped;
    int top;
    int count;
    {
        Lock lock(TreeLock());
        auto* d = DataOf<ComboData>(hwnd);
        if (!d) return;
        current = d->current;
        dropped = d->dropped;
        top = d->top;
        count = static_cast<int>(d->items.size());
        if (dropped && top >= 0)
            for (int i = top; i < std::min(count, top + VisibleComboRows(client)); ++i)
                texts.push_back(d->items[static_cast<size_t>(i)].text);
    }
    if (ownerDrawn) {
        SendComboDrawItem(hwnd, dc.m_hDC, current, ComboFieldRect(client), ODA_DRAWENTIRE,
                          ODS_COMBOBOXEDIT | (GetFocus() == hwnd ? ODS_SELECTED | ODS_FOCUS : 0));
    } else {
        const int n = static_cast<int>(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0));
        std::vector<wchar_t> text(static_cast<size_t>(n) + 1);
        SendMessageW(hwnd, WM_GETTEXT, static_cast<WPARAM>(n) + 1, reinterpret_cast<LPARAM>(text.data()));
        const wchar_t* buffer = text.data();
        // The edit part's text scrolled as far as its caret asks, shown
        // inside the field only.
        int left = 0;
        if (!IsDropList(hwnd)) {
            Lock lock(TreeLock());
            if (auto* d = DataOf<ComboData>(hwnd)) left = d->left;
        }
        const RECT view{ComboFieldRect(client).left, r.top, box.left - 2, r.bottom};
        RECT tr{r.left + kComboTextLeft - left, r.top, box.left - 2, r.bottom};
        // The focused box shows its text selected, a drop-down list with the
        // focus rectangle around it.
        const bool focused = GetFocus() == hwnd && !dropped && enabled;
        if (focused && IsDropList(hwnd)) {
            const RECT field = ComboFieldRect(client);
            dc.FillSolidRect(&field, GetSysColor(COLOR_HIGHLIGHT));
            dc.DrawFocusRect(&field);
            dc.SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
        }
        {
            const int saved = dc.SaveDC();
            dc.IntersectClipRect(&view);
            dc.DrawText(buffer, n, &tr, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
            dc.RestoreDC(saved);
        }
        dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
        if (focused && !IsDropList(hwnd)) {
            // The edit part: its selection in the highlight colours, else the caret.
            int a, b;
            {
                Lock lock(TreeLock());
                auto* d = DataOf<ComboData>(hwnd);
                a = d ? std::clamp(std::min(d->selStart, d->selEnd), 0, n) : 0;
                b = d ? std::clamp(std::max(d->selStart, d->selEnd), 0, n) : 0;
            }
            const LONG x0 = tr.left + (a ? dc.GetTextExtent(buffer, a).cx : 0);
            const LONG x1 = tr.left + (b ? dc.GetTextExtent(buffer, b).cx : 0);
            const RECT field = ComboFieldRect(client);
            const RECT selected{std::max<LONG>(x0, view.left), field.top, std::min<LONG>(x1, tr.right), field.bottom};
            if (a < b && selected.left < selected.right) {
                dc.FillSolidRect(&selected, GetSysColor(COLOR_HIGHLIGHT));
                dc.SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
                RECT shown = tr;
                const int saved = dc.SaveDC();
                dc.IntersectClipRect(selected.left, selected.top, selected.right, selected.bottom);
                dc.DrawText(buffer, n, &shown, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
                dc.RestoreDC(saved);
                dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
            }
            // The caret stands after the text before it while nothing is selected.
            ShowComboCaret(hwnd, a == b && x0 >= view.left && x0 < tr.right, POINT{x0, field.top + 1});
        } else {
            ShowComboCaret(hwnd, false, POINT{0, 0});
        }
    }
    int rows = std::min(VisibleComboRows(client), count - top);
    if (!dropped || rows <= 0) return;
    RECT list{client.left, client.top + kComboBoxHeight, client.right,
              client.top + kComboBoxHeight + 2 + rows * kComboItemHeight};
    dc.FillSolidRect(&list, GetSysColor(COLOR_WINDOW));
    dc.Draw3dRect(&list, GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME));
    const bool bar = ComboListHasBar(client, count);
    if (bar) DrawScrollBar(dc, ComboBarRect(client), true, ComboBarState(client, count, top), enabled);
    for (int k = 0; k < rows; ++k) {
        const int i = top + k;
        RECT row = ComboListItemRect(client, k, bar);
        if (ownerDrawn) {
            SendComboDrawItem(hwnd, dc.m_hDC, i, row, ODA_DRAWENTIRE, i == current ? ODS_SELECTED : 0);
            continue;
        }
        if (i == current) dc.FillSolidRect(&row, GetSysColor(COLOR_HIGHLIGHT));
        dc.SetTextColor(GetSysColor(i == current ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        RECT tr{row.left + 2, row.top, row.right - 2, row.bottom};
        if (static_cast<size_t>(k) < texts.size())
            dc.DrawText(texts[static_cast<size_t>(k)].c_str(), -1, &tr, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
}

// Scrolls the open list as its bar's `code` asks (SB_LINEDOWN, SB_PAGEUP, ...).
void ScrollComboList(HWND hwnd, int code) {
    RECT client;
    GetClientRect(hwnd, &client);
    Lock lock(TreeLock());
    auto* d = DataOf<ComboData>(hwnd);
    if (!d || !d->dropped) return;
    const int to = ListScrolledTo(hwnd, SB_CTL, static_cast<WPARAM>(code), d->top, static_cast<int>(d->items.size()),
                                  VisibleComboRows(client), 1);
    if (to == d->top) return;
    d->top = to;
    Touch(hwnd);
}

// A press on the open list's bar: an arrow or the track scrolls it (again
// and again while a person holds the button), the thumb is taken and follows
// the pointer until the button is let go (WM_MOUSEMOVE, WM_LBUTTONUP).
void PressComboBar(HWND hwnd, POINT at) {
    RECT client;
    GetClientRect(hwnd, &client);
    const RECT bar = ComboBarRect(client);
    const auto state = [&] {
        Lock lock(TreeLock());
        auto* d = DataOf<ComboData>(hwnd);
        return d ? ComboBarState(client, static_cast<int>(d->items.size()), d->top) : ScrollState{};
    };
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    const int code = ScrollBarHit(bar, true, state(), enabled, at);
    if (code < 0) {
        const RECT thumb = LayoutScrollBar(bar, true, state(), enabled).thumb;
        if (at.x < thumb.left || at.x >= thumb.right || at.y < thumb.top || at.y >= thumb.bottom) return;
        {
            Lock lock(TreeLock());
            if (auto* d = DataOf<ComboData>(hwnd)) d->grab = at.y - thumb.top;
        }
        SetCapture(hwnd);
        return;
    }
    ScrollComboList(hwnd, code);
    if (!IsWindow(hwnd) || GetKeyState(VK_LBUTTON) >= 0) return;
    POINT screen = at;
    ClientToScreen(hwnd, &screen);
    RepeatBarPress(
        hwnd, code, screen,
        [&](POINT p) {
            ScreenToClient(hwnd, &p);
            return ScrollBarHit(bar, true, state(), enabled, p);
        },
        [hwnd](int step) { ScrollComboList(hwnd, step); });
}

// The open list's thumb, dragged: the list follows it; let go, it stays.
bool DragComboThumb(HWND hwnd, UINT message, LPARAM lParam) {
    RECT client;
    GetClientRect(hwnd, &client);
    Lock lock(TreeLock());
    auto* d = DataOf<ComboData>(hwnd);
    if (!d || d->grab < 0) return false;
    if (message == WM_LBUTTONUP || message == WM_CAPTURECHANGED || !d->dropped) {
        d->grab = -1;
        if (message != WM_CAPTURECHANGED && GetCapture() == hwnd) ReleaseCapture();
        return true;
    }
    const ScrollState s = ComboBarState(client, static_cast<int>(d->items.size()), d->top);
    const int top = ClampScroll(s, ThumbPosition(ComboBarRect(client), true, s, GET_Y_LPARAM(lParam) - d->grab));
    if (top != d->top) {
        d->top = top;
        Touch(hwnd);
    }
    return true;
}

// A character typed into a drop-down list (open or closed) selects the next
// item whose text starts with it, wrapping round (again and again the same
// one goes on to the next), heard as CBN_SELCHANGE as a move by an arrow is.
// An owner-drawn list without texts, Space and the control characters search
// nothing: false.
bool SelectComboByLetter(HWND hwnd, wchar_t c) {
    if (c <= L' ' || HasNoStrings(hwnd, ItemListKind::ComboBox)) return false;
    int current, found;
    {
        Lock lock(TreeLock());
        auto* d = DataOf<ComboData>(hwnd);
        if (!d) return false;
        current = d->current;
        found = FindItem(d->items, current, std::wstring(1, c), false);
    }
    if (found >= 0 && found != current) {
        SendMessageW(hwnd, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
        NotifyParentCommand(hwnd, CBN_SELCHANGE);
    }
    return true;
}

// Raises the box above its siblings as its list opens (the list is drawn in
// the box's window, below the box, where later siblings would paint over it
// and take its presses), and puts it back under the sibling it lay below as
// the list closes, so that the z-order, and with it the tab order, stays the
// dialog's.
void KeepOpenComboListOnTop(HWND hwnd, bool open) {
    HWND parent = GetParent(hwnd);
    if (!parent || !(GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_CHILD)) return;
    constexpr UINT kZOrderOnly = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    if (open) {
        HWND above = GetWindow(hwnd, GW_HWNDPREV);
        {
            Lock lock(TreeLock());
            auto* d = DataOf<ComboData>(hwnd);
            if (!d) return;
            d->raised = above != nullptr;
            d->below = above;
        }
        if (above) SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, kZOrderOnly);
        return;
    }
    HWND below;
    {
        Lock lock(TreeLock());
        auto* d = DataOf<ComboData>(hwnd);
        if (!d || !d->raised) return;
        d->raised = false;
        below = d->below;
        d->below = nullptr;
    }
    if (below && IsWindow(below) && GetParent(below) == parent) SetWindowPos(hwnd, below, 0, 0, 0, 0, kZOrderOnly);
}

LRESULT CALLBACK ComboProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP:
        case WM_CAPTURECHANGED:
            if (DragComboThumb(hwnd, message, lParam)) return 0;
            if (DragComboEditPart(hwnd, message, wParam, lParam)) return 0;
            return ItemListProcTail(hwnd, message, wParam, lParam, ItemListKind::ComboBox);
        case CB_GETCURSEL: {
            Lock lock(TreeLock());
            auto* d = DataOf<ComboData>(hwnd);
            return d ? d->current : CB_ERR;
        }
        case CB_SETCURSEL: {
            int previous, chosen, top;
            bool dropped, scrolled;
            {
                Lock lock(TreeLock());
                auto* d = DataOf<ComboData>(hwnd);
                if (!d) return CB_ERR;
                previous = d->current;
                dropped = d->dropped;
                top = d->top;
                int i = static_cast<int>(static_cast<INT_PTR>(wParam));
                Touch(hwnd);
                if (i < 0 || i >= static_cast<int>(d->items.size())) {
                    d->current = -1;
                    d->edit.clear();
                    d->left = 0;
                    d->canUndo = false;
                    chosen = -1;
                } else {
                    d->Select(hwnd, i);
                    chosen = i;
                }
                KeepComboSelectionShown(hwnd, d);
                scrolled = d->top != top;
            }
            if (dropped && !scrolled && previous != chosen && IsOwnerDrawnCombo(hwnd))
                DrawComboSelectionChange(hwnd, previous, chosen, top);
            return chosen < 0 ? CB_ERR : chosen;
        }
        case CB_LIMITTEXT: {
            Lock lock(TreeLock());
            if (auto* d = DataOf<ComboData>(hwnd)) d->limit = wParam ? static_cast<int>(std::min<WPARAM>(wParam, 0x7FFFFFFE)) : 0x7FFFFFFE;
            return TRUE;
        }
        case CB_SETDROPPEDWIDTH: {
            Lock lock(TreeLock());
            auto* d = DataOf<ComboData>(hwnd);
            if (!d) return CB_ERR;
            d->droppedWidth = static_cast<int>(wParam);
            return d->droppedWidth;
        }
        case CB_GETDROPPEDWIDTH: {
            Lock lock(TreeLock());
            auto* d = DataOf<ComboData>(hwnd);
            if (!d) return CB_ERR;
            RECT r;
            GetWindowRect(hwnd, &r);
            return std::max<int>(d->droppedWidth, r.right - r.left);
        }
        case CB_SHOWDROPDOWN: {
            bool show = wParam != 0, changed;
            {
                Lock lock(TreeLock());
                auto* d = DataOf<ComboData>(hwnd);
                if (!d) return FALSE;
                changed = d->dropped != show;
                d->dropped = show;
                if (changed && show) {
                    d->openedWith = d->current;
                    KeepComboSelectionShown(hwnd, d);
                }
            }
            if (changed) Touch(hwnd);
            if (changed) KeepOpenComboListOnTop(hwnd, show);
            if (changed && !show) {
                // The closed box paints only its field: the parent and the
                // windows the open list lay over are painted again there.
                if (HWND parent = GetParent(hwnd)) {
                    RECT under;
                    GetWindowRect(hwnd, &under);
                    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&under), 2);
                    under.top = std::min<LONG>(under.bottom, under.top + kComboBoxHeight);
                    RedrawWindow(parent, &under, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
                }
            }
            if (changed) NotifyParentCommand(hwnd, show ? CBN_DROPDOWN : CBN_CLOSEUP);
            return TRUE;
        }
        case CB_GETDROPPEDSTATE: {
            Lock lock(TreeLock());
            auto* d = DataOf<ComboData>(hwnd);
            return d && d->dropped;
        }
        case CB_GETEDITSEL: {
            Lock lock(TreeLock());
            auto* d = DataOf<ComboData>(hwnd);
            return d ? MAKELONG(d->selStart, d->selEnd) : CB_ERR;
        }
        case CB_SETEDITSEL: {
            {
                Lock lock(TreeLock());
                auto* d = DataOf<ComboData>(hwnd);
                if (!d || IsDropList(hwnd)) return CB_ERR;
                int n = static_cast<int>(d->edit.size());
                int a = static_cast<SHORT>(LOWORD(lParam)), b = static_cast<SHORT>(HIWORD(lParam));
                d->selStart = a < 0 ? n : std::min(a, n);
                d->selEnd = b < 0 ? n : std::min(b, n);
                d->caretAtStart = false;
            }
            KeepComboCaretShown(hwnd);
            return TRUE;
        }
        case WM_SETTEXT: {
            Lock lock(TreeLock());
            auto* d = DataOf<ComboData>(hwnd);
            if (!d) return CB_ERR;
            std::wstring text = lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"";
            Touch(hwnd);
            if (IsDropList(hwnd)) {
                int i = FindItem(d->items, -1, text, true);
                if (i < 0) return CB_ERR;
                d->Select(hwnd, i);
                return TRUE;
            }
            if (static_cast<int>(text.size()) > d->limit) text.resize(static_cast<size_t>(d->limit));
            d->edit = text;
            d->current = FindItem(d->items, -1, text, true);
            d->left = 0;
            d->canUndo = false;
            return TRUE;
        }
        case WM_GETTEXT:
        case WM_GETTEXTLENGTH: {
            std::wstring text;
            {
                Lock lock(TreeLock());
                auto* d = DataOf<ComboData>(hwnd);
                if (!d) return 0;
                text = IsDropList(hwnd) ? (d->current >= 0 ? d->items[static_cast<size_t>(d->current)].text : L"") : d->edit;
            }
            if (message == WM_GETTEXTLENGTH) return static_cast<LRESULT>(text.size());
            auto* out = reinterpret_cast<LPWSTR>(lParam);
            int max = static_cast<int>(wParam);
            if (!out || max <= 0) return 0;
            int n = std::min<int>(static_cast<int>(text.size()), max - 1);
            std::copy_n(text.begin(), n, out);
            out[n] = 0;
            return n;
        }
        case WM_SETFOCUS: {
            // The box shows the focus; a drop-down combo's text is selected.
            Lock lock(TreeLock());
            if (auto* d = DataOf<ComboData>(hwnd)) {
                d->selStart = 0;
                d->selEnd = static_cast<int>(d->edit.size());
                d->caretAtStart = false;
            }
            Touch(hwnd);
        }
            if (!IsDropList(hwnd) && !IsOwnerDrawnCombo(hwnd)) MakeComboCaret(hwnd);
            NotifyParentCommand(hwnd, CBN_SETFOCUS);
            return 0;
        case WM_CHAR:
            if (!IsDropList(hwnd) && EditComboText(hwnd, message, wParam)) return 0;
            if (IsDropList(hwnd) && SelectComboByLetter(hwnd, static_cast<wchar_t>(wParam))) return 0;
            return ItemListProcTail(hwnd, message, wParam, lParam, ItemListKind::ComboBox);
        case WM_KILLFOCUS:
            if (!IsDropList(hwnd) && !IsOwnerDrawnCombo(hwnd)) DestroyCaret();
            Touch(hwnd);
            SendMessageW(hwnd, CB_SHOWDROPDOWN, FALSE, 0);
            NotifyParentCommand(hwnd, CBN_KILLFOCUS);
            return 0;
        case WM_LBUTTONDOWN: {
            // A press on the box opens or closes the list; a press on a row
            // of the open list chooses it and closes the list.
            SetFocus(hwnd);
            RECT client;
            GetClientRect(hwnd, &client);
            const int y = GET_Y_LPARAM(lParam);
            const bool dropped = SendMessageW(hwnd, CB_GETDROPPEDSTATE, 0, 0) != 0;
            if (OnComboEditPart(hwnd, POINT{GET_X_LPARAM(lParam), y})) {
                if (dropped) SendMessageW(hwnd, CB_SHOWDROPDOWN, FALSE, 0);
                if (GetFocus() == hwnd) PointComboEditPart(hwnd, message, wParam, GET_X_LPARAM(lParam));
                return 0;
            }
            if (y < client.top + kComboBoxHeight) {
                SendMessageW(hwnd, CB_SHOWDROPDOWN, dropped ? FALSE : TRUE, 0);
                return 0;
            }
            const int count = static_cast<int>(SendMessageW(hwnd, CB_GETCOUNT, 0, 0));
            const POINT at{GET_X_LPARAM(lParam), y};
            if (dropped && ComboListHasBar(client, count)) {
                const RECT bar = ComboBarRect(client);
                if (at.x >= bar.left && at.x < bar.right && at.y >= bar.top && at.y < bar.bottom) {
                    PressComboBar(hwnd, at);
                    return 0;
                }
            }
            int top;
            {
                Lock lock(TreeLock());
                auto* d = DataOf<ComboData>(hwnd);
                top = d ? d->top : 0;
            }
            const int rows = std::min(VisibleComboRows(client), count - top);
            const int row = (y - client.top - kComboBoxHeight - 1) / kComboItemHeight;
            if (dropped && row >= 0 && row < rows) ChooseComboRow(hwnd, top + row);
            return 0;
        }
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: {
            // F4 and Alt+Down open or close the list; Enter and Escape close it.
            const bool dropped = SendMessageW(hwnd, CB_GETDROPPEDSTATE, 0, 0) != 0;
            const bool alt = message == WM_SYSKEYDOWN;
            if (wParam == VK_F4 || (alt && (wParam == VK_DOWN || wParam == VK_UP))) {
                SendMessageW(hwnd, CB_SHOWDROPDOWN, dropped ? FALSE : TRUE, 0);
                return 0;
            }
            if (dropped && (wParam == VK_RETURN || wParam == VK_ESCAPE)) {
                if (wParam == VK_ESCAPE) {
                    // Escape puts back the selection the list opened with.
                    int openedWith;
                    {
                        Lock lock(TreeLock());
                        auto* d = DataOf<ComboData>(hwnd);
                        openedWith = d ? d->openedWith : -1;
                    }
                    if (SendMessageW(hwnd, CB_GETCURSEL, 0, 0) != openedWith) {
                        SendMessageW(hwnd, CB_SETCURSEL, static_cast<WPARAM>(openedWith), 0);
                        NotifyParentCommand(hwnd, CBN_SELCHANGE);
                    }
                }
                NotifyParentCommand(hwnd, wParam == VK_RETURN ? CBN_SELENDOK : CBN_SELENDCANCEL);
                SendMessageW(hwnd, CB_SHOWDROPDOWN, FALSE, 0);
                return 0;
            }
            // Home and End of a drop-down combo move the caret of its edit part.
            const bool editKey = !IsDropList(hwnd) && (wParam == VK_HOME || wParam == VK_END);
            if (!alt && !editKey &&
                (wParam == VK_UP || wParam == VK_DOWN || wParam == VK_HOME || wParam == VK_END || wParam == VK_PRIOR ||
                 wParam == VK_NEXT)) {
                // Keys move the selection, the list open or closed: a row,
                // the rows the open list shows, or to the first or the last.
                RECT client;
                GetClientRect(hwnd, &client);
                const int count = static_cast<int>(SendMessageW(hwnd, CB_GETCOUNT, 0, 0));
                const int page = std::max(1, VisibleComboRows(client) - 1);
                const int current = static_cast<int>(SendMessageW(hwnd, CB_GETCURSEL, 0, 0));
                if (count <= 0) return 0;
                int next = current;
                switch (wParam) {
                    case VK_UP: next = current < 0 ? 0 : current - 1; break;
                    case VK_DOWN: next = current + 1; break;
                    case VK_HOME: next = 0; break;
                    case VK_END: next = count - 1; break;
                    case VK_PRIOR: next = current < 0 ? 0 : current - page; break;
                    default: next = current < 0 ? page : current + page; break;
                }
                next = std::clamp(next, 0, count - 1);
                if (next != current) {
                    SendMessageW(hwnd, CB_SETCURSEL, static_cast<WPARAM>(next), 0);
                    NotifyParentCommand(hwnd, CBN_SELCHANGE);
                }
                return 0;
            }
            if (!alt && !IsDropList(hwnd) && EditComboText(hwnd, WM_KEYDOWN, wParam)) return 0;
            return ItemListProcTail(hwnd, message, wParam, lParam, ItemListKind::ComboBox);
        }
        case WM_GETDLGCODE: {
            // The open list keeps Enter and Escape from the dialog manager,
            // which would press the default button or cancel the dialog.
            LRESULT code = ItemListProcTail(hwnd, message, wParam, lParam, ItemListKind::ComboBox);
            const auto* key = reinterpret_cast<const MSG*>(lParam);
            if (key && key->message == WM_KEYDOWN && (key->wParam == VK_RETURN || key->wParam == VK_ESCAPE) &&
                SendMessageW(hwnd, CB_GETDROPPEDSTATE, 0, 0) != 0)
                code |= DLGC_WANTMESSAGE;
            return code;
        }
        case WM_COPY:
        case WM_CUT: {
            // The edit part's selection goes to the clipboard.
            if (IsDropList(hwnd)) return 0;
            const std::wstring selected = ComboSelectedText(hwnd);
            if (selected.empty()) return 0;
            platform::SetClipboardText(selected);
            if (message == WM_CUT) ReplaceComboSelection(hwnd, std::wstring());
            return 0;
        }
        case WM_PASTE: {
            // The clipboard's first line replaces the edit part's selection.
            std::wstring text;
            if (IsDropList(hwnd) || !platform::GetClipboardText(&text)) return 0;
            ReplaceComboSelection(hwnd, text.substr(0, text.find_first_of(L"\r\n")));
            return 0;
        }
        case WM_LBUTTONDBLCLK:
            if (OnComboEditPart(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)})) {
                SetFocus(hwnd);
                if (GetFocus() == hwnd) PointComboEditPart(hwnd, message, wParam, GET_X_LPARAM(lParam));
                return 0;
            }
            return ItemListProcTail(hwnd, message, wParam, lParam, ItemListKind::ComboBox);
        case WM_PAINT: PaintCombo(hwnd); return 0;
        case WM_NCHITTEST: {
            // Closed, the combo box is its box alone: the rest of its window,
            // where the list drops, lets the pointer through to the controls
            // below it, as a closed combo box of the window system covers
            // nothing there.
            if (SendMessageW(hwnd, CB_GETDROPPEDSTATE, 0, 0) == 0) {
                POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
                ScreenToClient(hwnd, &at);
                RECT client;
                GetClientRect(hwnd, &client);
                if (at.y >= client.top + kComboBoxHeight) return HTTRANSPARENT;
            }
            return ItemListProcTail(hwnd, message, wParam, lParam, ItemListKind::ComboBox);
        }
        default: return ItemListProcTail(hwnd, message, wParam, lParam, ItemListKind::ComboBox);
    }
}

}  // namespace

int WheelScrolledTop(int top, WPARAM wheel, int count, int perPage) {
    const int notches = static_cast<short>(HIWORD(wheel)) / WHEEL_DELTA;
    return std::clamp(top - 3 * notches, 0, std::max(0, count - std::max(1, perPage)));
}

void RegisterListClasses() {
    WindowClass combo;
    combo.name = WC_COMBOBOX;
    combo.proc = &ComboProc;
    combo.makeData = &MakeControlData<ComboData>;
    RegisterBuiltInClass(combo);
    RegisterListBoxClass();
}

}  // namespace platform::ui
