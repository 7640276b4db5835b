// List boxes: items, single and multiple selection, keys, scrolling and
// painting (what they share with combo boxes is in controls_lists.h).
#include <algorithm>
#include <vector>

#include "controls_lists.h"

namespace platform::ui {

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

bool IsMulti(HWND hwnd) { return (GetWindowLongPtrW(hwnd, GWL_STYLE) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }

// The height of a list box's row, as it paints them.
constexpr int kListBoxRowHeight = 13;

int ListBoxRowsShown(HWND hwnd);

struct ListBoxData : ItemListData {
    int caret = 0;
    int anchor = 0;  // where a range chosen with Shift starts (extended selection)
    int top = 0;
    int horizontalExtent = 0;  // LB_SETHORIZONTALEXTENT: how wide its lines are, for WS_HSCROLL
    int left = 0;              // pixels scrolled out at the left
    void Reset(HWND) override { caret = anchor = top = left = 0; }
    // LB_SELECTSTRING: the item found is chosen, the caret on it, and the
    // list scrolls to show it.
    void Select(HWND hwnd, int i) override;
    // The caret and the anchor stay on their items when one is put in
    // before them (the first item of an empty list takes both).
    void Inserted(HWND, int i) override {
        if (items.size() < 2) return;
        for (int* at : {&caret, &anchor})
            if (*at >= i) ++*at;
    }
    // The caret and the anchor stay on their items (where theirs went, on
    // the one after it, or the last); a list scrolled down further than its
    // items now reach shows its last page whole.
    void Removed(HWND hwnd, int i) override {
        const int count = static_cast<int>(items.size());
        for (int* at : {&caret, &anchor}) {
            if (*at > i) --*at;
            *at = std::clamp(*at, 0, std::max(0, count - 1));
        }
        top = std::min(top, std::max(0, count - ListBoxRowsShown(hwnd)));
    }
};

// How far an arrow of the horizontal bar scrolls a list box.
constexpr int kListBoxSideStep = 8;

// The rows a list box shows whole (at least one).
int ListBoxRowsShown(HWND hwnd) {
    RECT client{};
    GetClientRect(hwnd, &client);
    return std::max(1, static_cast<int>((client.bottom - client.top) / kListBoxRowHeight));
}

// Sets the list box's own bars from its rows and horizontal extent.
void SetListBoxBars(HWND hwnd) {
    ListExtent e;
    {
        Lock lock(TreeLock());
        auto* d = DataOf<ListBoxData>(hwnd);
        Window* w = Find(hwnd);
        if (!d || !w || w->destroying) return;
        e.rows = static_cast<int>(d->items.size());
        e.top = d->top;
        e.width = d->horizontalExtent;
        e.left = d->left;
        e.keepBars = (w->style & LBS_DISABLENOSCROLL) != 0;
    }
    e.rowHeight = kListBoxRowHeight;
    SetListBars(hwnd, e);
}


// How a list box chooses: one item, several toggled one at a time
// (LBS_MULTIPLESEL), or several in ranges from an anchor (LBS_EXTENDEDSEL,
// which holds where both are set).
enum class ListBoxChoice { Single, Multiple, Extended };

ListBoxChoice ChoiceOf(HWND hwnd) {
    const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
    if (style & LBS_EXTENDEDSEL) return ListBoxChoice::Extended;
    return (style & LBS_MULTIPLESEL) ? ListBoxChoice::Multiple : ListBoxChoice::Single;
}

// Selects (or clears) the items from `a` to `b`, either way round, of a list
// of several choices; with `only`, every other item is cleared. True when
// any item changed.
bool SelectListBoxRange(ListBoxData* d, int a, int b, bool on, bool only) {
    const int low = std::min(a, b), high = std::max(a, b);
    bool changed = false;
    int i = 0;
    d->items.ForEach([&](ListItem& item) {
        const bool inside = i >= low && i <= high;
        const bool want = inside ? on : (only ? false : item.selected);
        changed |= item.selected != want;
        item.selected = want;
        ++i;
    });
    return changed;
}

// Scrolls the least that shows the caret's row whole.
void KeepListBoxCaretShown(ListBoxData* d, int shown) {
    if (d->caret < d->top) d->top = d->caret;
    else if (d->caret >= d->top + shown) d->top = d->caret - shown + 1;
}

void ListBoxData::Select(HWND hwnd, int i) {
    if (IsMulti(hwnd)) items[static_cast<size_t>(i)].selected = true;
    else current = i;
    caret = i;
    KeepListBoxCaretShown(this, ListBoxRowsShown(hwnd));
}

// The caret goes to row `to` (in the list) as a person moves it, Shift and
// Ctrl as held: `press` for a click or Space, which toggle a row where
// several may be chosen, else a key that moves (an arrow, a page key, Home,
// End, a typed letter). A single choice follows the caret. Of several
// toggled ones, a press toggles the row and a move takes the caret alone. In
// ranges from an anchor, a press or move without Shift chooses that row
// alone and makes it the anchor; with Shift, the range from the anchor to it
// (Ctrl+Shift adds it to what was chosen); Ctrl alone, a press toggles the
// row and a move takes the caret, and either makes the row the anchor.
// True when the choice changed. Under the lock.
bool MoveListBoxCaret(HWND hwnd, ListBoxData* d, int to, bool press, bool shift, bool control) {
    bool changed = false;
    ListItem& item = d->items[static_cast<size_t>(to)];
    switch (ChoiceOf(hwnd)) {
        case ListBoxChoice::Single:
            changed = d->current != to;
            d->current = to;
            break;
        case ListBoxChoice::Multiple:
            if (press) {
                item.selected = !item.selected;
                changed = true;
            }
            d->anchor = to;
            break;
        case ListBoxChoice::Extended:
            if (shift) {
                changed = SelectListBoxRange(d, d->anchor, to, true, !control);
            } else if (control) {
                if (press) {
                    item.selected = !item.selected;
                    changed = true;
                }
                d->anchor = to;
            } else {
                changed = SelectListBoxRange(d, to, to, true, true);
                d->anchor = to;
            }
            break;
    }
    d->caret = to;
    KeepListBoxCaretShown(d, ListBoxRowsShown(hwnd));
    Touch(hwnd);
    return changed;
}

// Where a key moves the caret from row `at` (-1: none) of `count` rows, a
// page being the rows shown less one (the last row shown becomes the first
// of the next page); -1 for a key that moves nothing.
int ListBoxKeyTarget(WPARAM key, int at, int count, int shown) {
    const int page = std::max(1, shown - 1);
    int to;
    switch (key) {
        case VK_UP: to = at < 0 ? 0 : at - 1; break;
        case VK_DOWN: to = at + 1; break;
        case VK_PRIOR: to = at < 0 ? 0 : at - page; break;
        case VK_NEXT: to = at < 0 ? page : at + page; break;
        case VK_HOME: to = 0; break;
        case VK_END: to = count - 1; break;
        default: return -1;
    }
    return std::clamp(to, 0, count - 1);
}

// The parent hears that a person changed the choice (LBS_NOTIFY): a list of
// several choices after every move of the caret by a key, even where the
// choice stays, a single choice when it changed.
void NotifyListBoxChoice(HWND hwnd, bool changed, bool byKey) {
    if (!(GetWindowLongPtrW(hwnd, GWL_STYLE) & LBS_NOTIFY)) return;
    if (changed || (byKey && IsMulti(hwnd))) NotifyParentCommand(hwnd, LBN_SELCHANGE);
}

LRESULT ListBoxMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Every message may change the rows or the room for them: the bars follow
// (not while they are being set, which sends messages of its own).
LRESULT CALLBACK ListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = ListBoxMessage(hwnd, message, wParam, lParam);
    if (message != WM_DESTROY && message != WM_NCDESTROY) SetListBarsOnce(hwnd, &SetListBoxBars);
    return result;
}

LRESULT ListBoxMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case LB_GETCURSEL: {
            Lock lock(TreeLock());
            auto* d = DataOf<ListBoxData>(hwnd);
            if (!d) return LB_ERR;
            if (IsMulti(hwnd)) return d->items.empty() ? LB_ERR : d->caret;
            return d->current;
        }
        case LB_SETCURSEL: {
            // The item chosen, the list scrolls the least that shows it.
            Lock lock(TreeLock());
            auto* d = DataOf<ListBoxData>(hwnd);
            if (!d || IsMulti(hwnd)) return LB_ERR;
            int i = static_cast<int>(static_cast<INT_PTR>(wParam));
            Touch(hwnd);
            // -1 (or any index outside the list) clears the selection and
            // answers LB_ERR, as no item is selected.
            if (i < 0 || i >= static_cast<int>(d->items.size())) {
                d->current = -1;
                return LB_ERR;
            }
            d->current = d->caret = i;
            KeepListBoxCaretShown(d, ListBoxRowsShown(hwnd));
            return i;
        }
        case LB_GETSEL: {
            Lock lock(TreeLock());
            auto* d = DataOf<ListBoxData>(hwnd);
            size_t i = wParam;
            if (!d || i >= d->items.size()) return LB_ERR;
            return IsMulti(hwnd) ? d->items[i].selected : static_cast<int>(i) == d->current;
        }
        case LB_SETSEL: {
            Lock lock(TreeLock());
            auto* d = DataOf<ListBoxData>(hwnd);
            if (!d || !IsMulti(hwnd)) return LB_ERR;
            int i = static_cast<int>(lParam);
            Touch(hwnd);
            if (i == -1) {
                d->items.ForEach([&](ListItem& item) { item.selected = wParam != 0; });
                return 0;
            }
            if (i < 0 || i >= static_cast<int>(d->items.size())) return LB_ERR;
            d->items[static_cast<size_t>(i)].selected = wParam != 0;
            return 0;
        }
        case LB_GETSELCOUNT:
        case LB_GETSELITEMS: {
            Lock lock(TreeLock());
            auto* d = DataOf<ListBoxData>(hwnd);
            if (!d || !IsMulti(hwnd)) return LB_ERR;
            int count = 0, max = static_cast<int>(wParam);
            auto* out = reinterpret_cast<int*>(lParam);
            for (size_t i = 0; i < d->items.size(); ++i) {
                if (!d->items[i].selected) continue;
                if (message == LB_GETSELITEMS) {
                    if (count >= max || !out) break;
                    out[count] = static_cast<int>(i);
                }
                ++count;
            }
            return count;
        }
        case LB_SETHORIZONTALEXTENT: {
            Lock lock(TreeLock());
            if (auto* d = DataOf<ListBoxData>(hwnd)) d->horizontalExtent = static_cast<int>(wParam);
            return 0;
        }
        case LB_GETHORIZONTALEXTENT: {
            Lock lock(TreeLock());
            auto* d = DataOf<ListBoxData>(hwnd);
            return d ? d->horizontalExtent : 0;
        }
        case LB_GETTOPINDEX: {
            Lock lock(TreeLock());
            auto* d = DataOf<ListBoxData>(hwnd);
            return d ? d->top : LB_ERR;
        }
        case LB_SETTOPINDEX: {
            Lock lock(TreeLock());
            auto* d = DataOf<ListBoxData>(hwnd);
            if (!d || wParam >= std::max<size_t>(1, d->items.size())) return LB_ERR;
            d->top = static_cast<int>(wParam);
            Touch(hwnd);
            return 0;
        }
        case LB_GETCARETINDEX: {
            Lock lock(TreeLock());
            auto* d = DataOf<ListBoxData>(hwnd);
            return d ? d->caret : LB_ERR;
        }
        case LB_SETCARETINDEX: {
            // The caret moves to the item, which the list scrolls into view;
            // the choice stays.
            const int shown = ListBoxRowsShown(hwnd);
            Lock lock(TreeLock());
            auto* d = DataOf<ListBoxData>(hwnd);
            if (!d || wParam >= d->items.size()) return LB_ERR;
            d->caret = static_cast<int>(wParam);
            KeepListBoxCaretShown(d, shown);
            Touch(hwnd);
            return 0;
        }
        case LB_GETANCHORINDEX: {
            Lock lock(TreeLock());
            auto* d = DataOf<ListBoxData>(hwnd);
            return d ? d->anchor : LB_ERR;
        }
        case LB_SETANCHORINDEX: {
            Lock lock(TreeLock());
            auto* d = DataOf<ListBoxData>(hwnd);
            if (!d || wParam >= d->items.size()) return LB_ERR;
            d->anchor = static_cast<int>(wParam);
            return 0;
        }
        case LB_SELITEMRANGE: {
            // Of a list of several choices: selects (wParam) or clears the
            // items from the low word's index to the high word's, either way
            // round, as far as the list reaches; the others stay as they are.
            Lock lock(TreeLock());
            auto* d = DataOf<ListBoxData>(hwnd);
            if (!d || !IsMulti(hwnd)) return LB_ERR;
            const int count = static_cast<int>(d->items.size());
            const int first = LOWORD(lParam), last = HIWORD(lParam);
            if (std::min(first, last) >= count) return LB_ERR;
            SelectListBoxRange(d, first, std::min(last, count - 1), wParam != 0, false);
            Touch(hwnd);
            return 0;
        }
        case WM_SETFOCUS:
            Touch(hwnd);  // the caret's focus rectangle comes and goes with the focus
            if (GetWindowLongPtrW(hwnd, GWL_STYLE) & LBS_NOTIFY) NotifyParentCommand(hwnd, LBN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            Touch(hwnd);
            if (GetWindowLongPtrW(hwnd, GWL_STYLE) & LBS_NOTIFY) NotifyParentCommand(hwnd, LBN_KILLFOCUS);
            return 0;
        case WM_LBUTTONDBLCLK:
            if (GetWindowLongPtrW(hwnd, GWL_STYLE) & LBS_NOTIFY) NotifyParentCommand(hwnd, LBN_DBLCLK);
            return 0;
        case WM_LBUTTONDOWN: {
            // A press on a row moves the caret there as a click does.
            SetFocus(hwnd);
            bool changed;
            {
                Lock lock(TreeLock());
                auto* d = DataOf<ListBoxData>(hwnd);
                const int y = GET_Y_LPARAM(lParam);
                if (!d || y < 0) return 0;
                const int row = d->top + y / kListBoxRowHeight;
                if (row >= static_cast<int>(d->items.size())) return 0;
                changed = MoveListBoxCaret(hwnd, d, row, true, (wParam & MK_SHIFT) != 0, (wParam & MK_CONTROL) != 0);
            }
            NotifyListBoxChoice(hwnd, changed, false);
            return 0;
        }
        case WM_KEYDOWN: {
            // The arrows, the page keys, Home and End move the caret, Space
            // presses the caret's row (LBS_WANTKEYBOARDINPUT: the parent
            // answers WM_VKEYTOITEM first: -2 it took the key, an index the
            // row the caret goes to, -1 the list does as ever).
            const bool shift = GetKeyState(VK_SHIFT) < 0, control = GetKeyState(VK_CONTROL) < 0;
            int asked = -1;
            if (GetWindowLongPtrW(hwnd, GWL_STYLE) & LBS_WANTKEYBOARDINPUT) {
                int caret;
                {
                    Lock lock(TreeLock());
                    auto* d = DataOf<ListBoxData>(hwnd);
                    caret = d ? d->caret : 0;
                }
                asked = static_cast<int>(SendMessageW(GetParent(hwnd), WM_VKEYTOITEM, MAKEWPARAM(LOWORD(wParam), caret),
                                                      reinterpret_cast<LPARAM>(hwnd)));
                if (asked == -2) return 0;
            }
            bool changed = false, pressed = false, moved = true;
            {
                Lock lock(TreeLock());
                auto* d = DataOf<ListBoxData>(hwnd);
                if (!d) return 0;
                const int count = static_cast<int>(d->items.size());
                if (count == 0) return 0;
                const int at = ChoiceOf(hwnd) == ListBoxChoice::Single ? d->current : d->caret;
                if (asked >= 0) {
                    changed = MoveListBoxCaret(hwnd, d, std::min(asked, count - 1), false, shift, control);
                } else if (wParam == VK_SPACE && IsMulti(hwnd)) {
                    changed = MoveListBoxCaret(hwnd, d, std::clamp(d->caret, 0, count - 1), true, shift, control);
                    pressed = true;
                } else {
                    const int to = ListBoxKeyTarget(wParam, at, count, ListBoxRowsShown(hwnd));
                    moved = to >= 0;
                    if (moved) changed = MoveListBoxCaret(hwnd, d, to, false, shift, control);
                }
            }
            if (!moved) return ItemListProcTail(hwnd, message, wParam, lParam, ItemListKind::ListBox);
            // Space is a press, heard as a click is.
            NotifyListBoxChoice(hwnd, changed, !pressed);
            return 0;
        }
        case WM_CHAR: {
            // A typed character moves the caret to the next row whose text
            // starts with it (again and again the same one goes on to the
            // next), as a key does; Space and the control characters search
            // nothing.
            const wchar_t c = static_cast<wchar_t>(wParam);
            if (c <= L' ') return ItemListProcTail(hwnd, message, wParam, lParam, ItemListKind::ListBox);
            bool changed;
            {
                Lock lock(TreeLock());
                auto* d = DataOf<ListBoxData>(hwnd);
                if (!d) return 0;
                const int at = ChoiceOf(hwnd) == ListBoxChoice::Single ? d->current : d->caret;
                const int to = FindItem(d->items, at, std::wstring(1, c), false);
                if (to < 0) return 0;
                changed = MoveListBoxCaret(hwnd, d, to, false, false, false);
            }
            NotifyListBoxChoice(hwnd, changed, true);
            return 0;
        }
        case WM_VSCROLL:
        case WM_HSCROLL: {
            // The bars scroll by rows, and sideways by pixels.
            const bool rows = message == WM_VSCROLL;
            RECT client{};
            GetClientRect(hwnd, &client);
            const int shown = ListBoxRowsShown(hwnd);
            int at, count;
            {
                Lock lock(TreeLock());
                auto* d = DataOf<ListBoxData>(hwnd);
                if (!d) return 0;
                at = rows ? d->top : d->left;
                count = rows ? static_cast<int>(d->items.size()) : d->horizontalExtent;
            }
            const int to = rows ? ListScrolledTo(hwnd, SB_VERT, wParam, at, count, shown, 1)
                                : ListScrolledTo(hwnd, SB_HORZ, wParam, at, count, static_cast<int>(client.right),
                                                 kListBoxSideStep);
            Lock lock(TreeLock());
            auto* d = DataOf<ListBoxData>(hwnd);
            if (!d || to == at) return 0;
            (rows ? d->top : d->left) = to;
            Touch(hwnd);
            return 0;
        }
        case WM_MOUSEWHEEL: {
            const int shown = ListBoxRowsShown(hwnd);
            Lock lock(TreeLock());
            auto* d = DataOf<ListBoxData>(hwnd);
            if (!d) return 0;
            const int top = WheelScrolledTop(d->top, wParam, static_cast<int>(d->items.size()), shown);
            if (top != d->top) {
                d->top = top;
                Touch(hwnd);
            }
            return 0;
        }
        case WM_PAINT: {
            PaintScope p(hwnd);
            if (!p.ok()) return 0;
            CDC& dc = p.dc();
            RECT r = p.client();
            dc.FillSolidRect(&r, GetSysColor(COLOR_WINDOW));
            const int rowHeight = kListBoxRowHeight;
            // Only the rows the client area shows are copied: a long list
            // (a log) costs no more to paint than a short one.
            const int rowsShown = r.bottom > r.top ? (r.bottom - r.top + rowHeight - 1) / rowHeight : 0;
            std::vector<ListItem> rows;
            int current, caret, top, left, extent;
            {
                Lock lock(TreeLock());
                auto* d = DataOf<ListBoxData>(hwnd);
                if (!d) return 0;
                current = d->current;
                caret = d->caret;
                top = d->top;
                left = d->left;
                extent = d->horizontalExtent;
                const int count = static_cast<int>(d->items.size());
                if (top >= 0)
                    for (int i = top; i < std::min(count, top + rowsShown); ++i) rows.push_back(d->items[static_cast<size_t>(i)]);
            }
            bool multi = IsMulti(hwnd);
            for (int k = 0, y = r.top; k < static_cast<int>(rows.size()) && y < r.bottom; ++k, y += rowHeight) {
                bool selected = multi ? rows[static_cast<size_t>(k)].selected : top + k == current;
                RECT row{r.left, y, r.right, y + rowHeight};
                if (selected) dc.FillSolidRect(&row, GetSysColor(COLOR_HIGHLIGHT));
                dc.SetTextColor(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
                RECT tr{row.left + 2 - left, row.top, std::max<LONG>(row.right, extent) - 2 - left, row.bottom};
                dc.DrawText(rows[static_cast<size_t>(k)].text.c_str(), -1, &tr, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
                // A focused list of several choices shows its caret, the row
                // Space toggles, in the focus rectangle (in a single choice
                // the caret is the row shown chosen).
                if (multi && top + k == caret && GetFocus() == hwnd) dc.DrawFocusRect(&row);
            }
            return 0;
        }
        default: return ItemListProcTail(hwnd, message, wParam, lParam, ItemListKind::ListBox);
    }
}

}  // namespace

void RegisterListBoxClass() {
    WindowClass list;
    list.name = WC_LISTBOX;
    list.proc = &ListBoxProc;
    list.makeData = &MakeControlData<ListBoxData>;
    RegisterBuiltInClass(list);
}

}  // namespace platform::ui
