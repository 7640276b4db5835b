// Combo boxes and list boxes: items, selection, item data, notifications and
// painting.
#include <algorithm>
#include <cwctype>

#include "platform/text.h"
#include "window_impl.h"

namespace platform::ui {

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

struct ListItem {
    std::wstring text;
    LPARAM data = 0;
    bool selected = false;
};

using platform::CompareNoCase;
using platform::StartsWithNoCase;

// Finds from the item after `start` on, wrapping around.
int FindItem(const std::vector<ListItem>& items, int start, const std::wstring& text, bool exact) {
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

int InsertSorted(std::vector<ListItem>& items, ListItem item) {
    auto it = std::upper_bound(items.begin(), items.end(), item,
                               [](const ListItem& a, const ListItem& b) { return CompareNoCase(a.text, b.text) < 0; });
    int index = static_cast<int>(it - items.begin());
    items.insert(it, std::move(item));
    return index;
}

// Adds an item of a list or combo box: sorted, at a requested position, or
// at the end (a position outside the list also means the end). The current
// selection stays on its item. Returns the new item's index.
int AddListItem(std::vector<ListItem>& items, int& current, LPARAM text, bool sorted, bool atPosition,
                WPARAM position) {
    ListItem item{text ? reinterpret_cast<LPCWSTR>(text) : L"", 0, false};
    int index;
    if (sorted) {
        index = InsertSorted(items, item);
    } else {
        int at = atPosition ? static_cast<int>(static_cast<INT_PTR>(position)) : -1;
        if (at < 0 || at > static_cast<int>(items.size())) at = static_cast<int>(items.size());
        items.insert(items.begin() + at, item);
        index = at;
    }
    if (current >= index) ++current;
    return index;
}

// Removes item i; the current selection stays on its item or is cleared
// when it was the removed one. False for an index outside the list.
bool RemoveListItem(std::vector<ListItem>& items, int& current, int i) {
    if (i < 0 || i >= static_cast<int>(items.size())) return false;
    items.erase(items.begin() + i);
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

// ---- combo boxes ----

struct ComboData : ControlData {
    std::vector<ListItem> items;
    int current = -1;
    std::wstring edit;  // the edit part of a drop-down combo box
    int limit = 0x7FFFFFFE;
    int droppedWidth = 0;
    bool dropped = false;
    int selStart = 0, selEnd = 0;
};

bool IsDropList(HWND hwnd) { return (GetWindowLongPtrW(hwnd, GWL_STYLE) & 3) == CBS_DROPDOWNLIST; }

LRESULT CALLBACK ComboProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto touch = [&] {
        if (Window* w = Find(hwnd)) w->invalid = true;
    };
    switch (message) {
        case CB_ADDSTRING:
        case CB_INSERTSTRING: {
            Lock lock(TreeLock());
            auto* d = DataOf<ComboData>(hwnd);
            if (!d) return CB_ERR;
            const bool sorted = message == CB_ADDSTRING && (GetWindowLongPtrW(hwnd, GWL_STYLE) & CBS_SORT);
            int index = AddListItem(d->items, d->current, lParam, sorted, message == CB_INSERTSTRING, wParam);
            touch();
            return index;
        }
        case CB_DELETESTRING: {
            Lock lock(TreeLock());
            auto* d = DataOf<ComboData>(hwnd);
            if (!d || !RemoveListItem(d->items, d->current, static_cast<int>(static_cast<INT_PTR>(wParam))))
                return CB_ERR;
            touch();
            return static_cast<LRESULT>(d->items.size());
        }
        case CB_RESETCONTENT: {
            Lock lock(TreeLock());
            if (auto* d = DataOf<ComboData>(hwnd)) {
                d->items.clear();
                d->current = -1;
                if (IsDropList(hwnd)) d->edit.clear();
            }
            touch();
            return CB_OKAY;
        }
        case CB_GETCOUNT: {
            Lock lock(TreeLock());
            auto* d = DataOf<ComboData>(hwnd);
            return d ? static_cast<LRESULT>(d->items.size()) : CB_ERR;
        }
        case CB_GETCURSEL: {
            Lock lock(TreeLock());
            auto* d = DataOf<ComboData>(hwnd);
            return d ? d->current : CB_ERR;
        }
        case CB_SETCURSEL: {
            Lock lock(TreeLock());
            auto* d = DataOf<ComboData>(hwnd);
            if (!d) return CB_ERR;
            int i = static_cast<int>(static_cast<INT_PTR>(wParam));
            touch();
            if (i < 0 || i >= static_cast<int>(d->items.size())) {
                d->current = -1;
                d->edit.clear();
                return CB_ERR;
            }
            d->current = i;
            d->edit = d->items[static_cast<size_t>(i)].text;
            return i;
        }
        case CB_GETLBTEXT:
        case CB_GETLBTEXTLEN: {
            Lock lock(TreeLock());
            auto* d = DataOf<ComboData>(hwnd);
            size_t i = wParam;
            if (!d || i >= d->items.size()) return CB_ERR;
            const std::wstring& t = d->items[i].text;
            return message == CB_GETLBTEXTLEN ? static_cast<LRESULT>(t.size()) : CopyText(t, lParam);
        }
        case CB_FINDSTRING:
        case CB_FINDSTRINGEXACT:
        case CB_SELECTSTRING: {
            Lock lock(TreeLock());
            auto* d = DataOf<ComboData>(hwnd);
            if (!d || !lParam) return CB_ERR;
            int i = FindItem(d->items, static_cast<int>(static_cast<INT_PTR>(wParam)), reinterpret_cast<LPCWSTR>(lParam),
                             message == CB_FINDSTRINGEXACT);
            if (i < 0) return CB_ERR;
            if (message == CB_SELECTSTRING) {
                d->current = i;
                d->edit = d->items[static_cast<size_t>(i)].text;
                touch();
            }
            return i;
        }
        case CB_GETITEMDATA:
        case CB_SETITEMDATA: {
            Lock lock(TreeLock());
            auto* d = DataOf<ComboData>(hwnd);
            size_t i = wParam;
            if (!d || i >= d->items.size()) return CB_ERR;
            if (message == CB_GETITEMDATA) return d->items[i].data;
            d->items[i].data = lParam;
            return CB_OKAY;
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
            Lock lock(TreeLock());
            auto* d = DataOf<ComboData>(hwnd);
            if (!d || IsDropList(hwnd)) return CB_ERR;
            int n = static_cast<int>(d->edit.size());
            int a = static_cast<SHORT>(LOWORD(lParam)), b = static_cast<SHORT>(HIWORD(lParam));
            d->selStart = a < 0 ? n : std::min(a, n);
            d->selEnd = b < 0 ? n : std::min(b, n);
            return TRUE;
        }
        case WM_SETTEXT: {
            Lock lock(TreeLock());
            auto* d = DataOf<ComboData>(hwnd);
            if (!d) return CB_ERR;
            std::wstring text = lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"";
            touch();
            if (IsDropList(hwnd)) {
                int i = FindItem(d->items, -1, text, true);
                if (i < 0) return CB_ERR;
                d->current = i;
                d->edit = d->items[static_cast<size_t>(i)].text;
                return TRUE;
            }
            if (static_cast<int>(text.size()) > d->limit) text.resize(static_cast<size_t>(d->limit));
            d->edit = text;
            d->current = FindItem(d->items, -1, text, true);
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
        case WM_SETFOCUS: NotifyParentCommand(hwnd, CBN_SETFOCUS); return 0;
        case WM_KILLFOCUS: NotifyParentCommand(hwnd, CBN_KILLFOCUS); return 0;
        case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_ERASEBKGND: return 1;
        case WM_PAINT: {
            PaintScope p(hwnd);
            if (!p.ok()) return 0;
            CDC& dc = p.dc();
            RECT r = p.client();
            r.bottom = std::min<LONG>(r.bottom, r.top + 21);  // the closed box; the rest is the dropped list
            bool enabled = IsWindowEnabled(hwnd);
            dc.FillSolidRect(&r, enabled ? GetSysColor(COLOR_WINDOW) : GetSysColor(COLOR_BTNFACE));
            dc.Draw3dRect(&r, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
            int arrow = 17;
            RECT box{r.right - arrow - 1, r.top + 1, r.right - 1, r.bottom - 1};
            dc.FillSolidRect(&box, GetSysColor(COLOR_BTNFACE));
            POINT tri[3] = {{box.left + 5, box.top + 8}, {box.right - 5, box.top + 8}, {(box.left + box.right) / 2, box.top + 12}};
            CBrush black(GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
            CPen none(PS_NULL, 1, 0);
            CBrush* ob = dc.SelectObject(&black);
            CPen* op = dc.SelectObject(&none);
            dc.Polygon(tri, 3);
            dc.SelectObject(ob);
            dc.SelectObject(op);
            wchar_t buffer[1024];
            int n = static_cast<int>(SendMessageW(hwnd, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(buffer)));
            RECT tr{r.left + 4, r.top, box.left - 2, r.bottom};
            dc.DrawText(buffer, n, &tr, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
            return 0;
        }
        default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

// ---- list boxes ----

struct ListBoxData : ControlData {
    std::vector<ListItem> items;
    int current = -1;  // single selection
    int caret = 0;
    int top = 0;
};

bool IsMulti(HWND hwnd) { return (GetWindowLongPtrW(hwnd, GWL_STYLE) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }

LRESULT CALLBACK ListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto touch = [&] {
        if (Window* w = Find(hwnd)) w->invalid = true;
    };
    switch (message) {
        case LB_ADDSTRING:
        case LB_INSERTSTRING: {
            Lock lock(TreeLock());
            auto* d = DataOf<ListBoxData>(hwnd);
            if (!d) return LB_ERR;
            const bool sorted = message == LB_ADDSTRING && (GetWindowLongPtrW(hwnd, GWL_STYLE) & LBS_SORT);
            int index = AddListItem(d->items, d->current, lParam, sorted, message == LB_INSERTSTRING, wParam);
            touch();
            return index;
        }
        case LB_DELETESTRING: {
            Lock lock(TreeLock());
            auto* d = DataOf<ListBoxData>(hwnd);
            if (!d || !RemoveListItem(d->items, d->current, static_cast<int>(static_cast<INT_PTR>(wParam))))
                return LB_ERR;
            touch();
            return static_cast<LRESULT>(d->items.size());
        }
        case LB_RESETCONTENT: {
            Lock lock(TreeLock());
            if (auto* d = DataOf<ListBoxData>(hwnd)) {
                d->items.clear();
                d->current = -1;
                d->caret = d->top = 0;
            }
            touch();
            return 0;
        }
        case LB_GETCOUNT: {
            Lock lock(TreeLock());
            auto* d = DataOf<ListBoxData>(hwnd);
            return d ? static_cast<LRESULT>(d->items.size()) : LB_ERR;
        }
        case LB_GETCURSEL: {
            Lock lock(TreeLock());
            auto* d = DataOf<ListBoxData>(hwnd);
            if (!d) return LB_ERR;
            if (IsMulti(hwnd)) return d->items.empty() ? LB_ERR : d->caret;
            return d->current;
        }
        case LB_SETCURSEL: {
            Lock lock(TreeLock());
            auto* d = DataOf<ListBoxData>(hwnd);
            if (!d || IsMulti(hwnd)) return LB_ERR;
            int i = static_cast<int>(static_cast<INT_PTR>(wParam));
            touch();
            if (i < 0 || i >= static_cast<int>(d->items.size())) {
                d->current = -1;
                return i == -1 ? 0 : LB_ERR;
            }
            d->current = d->caret = i;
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
            touch();
            if (i == -1) {
                for (auto& item : d->items) item.selected = wParam != 0;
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
        case LB_GETTEXT:
        case LB_GETTEXTLEN: {
            Lock lock(TreeLock());
            auto* d = DataOf<ListBoxData>(hwnd);
            size_t i = wParam;
            if (!d || i >= d->items.size()) return LB_ERR;
            const std::wstring& t = d->items[i].text;
            return message == LB_GETTEXTLEN ? static_cast<LRESULT>(t.size()) : CopyText(t, lParam);
        }
        case LB_FINDSTRING:
        case LB_FINDSTRINGEXACT:
        case LB_SELECTSTRING: {
            Lock lock(TreeLock());
            auto* d = DataOf<ListBoxData>(hwnd);
            if (!d || !lParam) return LB_ERR;
            int i = FindItem(d->items, static_cast<int>(static_cast<INT_PTR>(wParam)), reinterpret_cast<LPCWSTR>(lParam),
                             message == LB_FINDSTRINGEXACT);
            if (i < 0) return LB_ERR;
            if (message == LB_SELECTSTRING) {
                if (IsMulti(hwnd)) d->items[static_cast<size_t>(i)].selected = true;
                else d->current = i;
                d->caret = i;
                touch();
            }
            return i;
        }
        case LB_GETITEMDATA:
        case LB_SETITEMDATA: {
            Lock lock(TreeLock());
            auto* d = DataOf<ListBoxData>(hwnd);
            size_t i = wParam;
            if (!d || i >= d->items.size()) return LB_ERR;
            if (message == LB_GETITEMDATA) return d->items[i].data;
            d->items[i].data = lParam;
            return 0;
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
            touch();
            return 0;
        }
        case LB_GETCARETINDEX: {
            Lock lock(TreeLock());
            auto* d = DataOf<ListBoxData>(hwnd);
            return d ? d->caret : LB_ERR;
        }
        case LB_SETCARETINDEX: {
            Lock lock(TreeLock());
            auto* d = DataOf<ListBoxData>(hwnd);
            if (!d || wParam >= d->items.size()) return LB_ERR;
            d->caret = static_cast<int>(wParam);
            return 0;
        }
        case WM_SETFOCUS:
            if (GetWindowLongPtrW(hwnd, GWL_STYLE) & LBS_NOTIFY) NotifyParentCommand(hwnd, LBN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            if (GetWindowLongPtrW(hwnd, GWL_STYLE) & LBS_NOTIFY) NotifyParentCommand(hwnd, LBN_KILLFOCUS);
            return 0;
        case WM_LBUTTONDBLCLK:
            if (GetWindowLongPtrW(hwnd, GWL_STYLE) & LBS_NOTIFY) NotifyParentCommand(hwnd, LBN_DBLCLK);
            return 0;
        case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_ERASEBKGND: return 1;
        case WM_PAINT: {
            PaintScope p(hwnd);
            if (!p.ok()) return 0;
            CDC& dc = p.dc();
            RECT r = p.client();
            dc.FillSolidRect(&r, GetSysColor(COLOR_WINDOW));
            std::vector<ListItem> items;
            int current, top;
            {
                Lock lock(TreeLock());
                auto* d = DataOf<ListBoxData>(hwnd);
                if (!d) return 0;
                items = d->items;
                current = d->current;
                top = d->top;
            }
            bool multi = IsMulti(hwnd);
            int rowHeight = 13;
            for (int i = top, y = r.top; i < static_cast<int>(items.size()) && y < r.bottom; ++i, y += rowHeight) {
                bool selected = multi ? items[static_cast<size_t>(i)].selected : i == current;
                RECT row{r.left, y, r.right, y + rowHeight};
                if (selected) dc.FillSolidRect(&row, GetSysColor(COLOR_HIGHLIGHT));
                dc.SetTextColor(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
                RECT tr{row.left + 2, row.top, row.right - 2, row.bottom};
                dc.DrawText(items[static_cast<size_t>(i)].text.c_str(), -1, &tr, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
            }
            return 0;
        }
        default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

template <class T>
std::unique_ptr<ControlData> Make() {
    return std::make_unique<T>();
}

}  // namespace

void RegisterListClasses() {
    WindowClass combo;
    combo.name = WC_COMBOBOX;
    combo.proc = &ComboProc;
    combo.makeData = &Make<ComboData>;
    RegisterBuiltInClass(combo);
    WindowClass list;
    list.name = WC_LISTBOX;
    list.proc = &ListBoxProc;
    list.makeData = &Make<ListBoxData>;
    RegisterBuiltInClass(list);
}

}  // namespace platform::ui
