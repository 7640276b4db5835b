// Tree views: items with parents and children, texts, images, item data,
// states (selection, expansion, check boxes), sorting, hit-testing,
// notifications and painting.
#include <algorithm>
#include <cstdlib>
#include <cwctype>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "platform/commctrl.h"
#include "platform/listctrl.h"
#include "item_views.h"
#include "platform/text.h"
#include "winapi_impl.h"

namespace platform::ui {

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;
using Id = uintptr_t;

// Implements the tree view window class: a map of items under an invisible root, numbered by ids
// that double as item handles. TreeProc receives the messages and keeps the scroll bars in step,
// TreeMessage answers them, and helpers handle painting, keys, the mouse, label editing and
// sorting. Positions on screen come from WalkVisible, which lists the expanded rows in order. All
// windows share the tree lock, which is recursive. It is released before the parent is notified,
// because the parent may change or destroy the tree, so code after a notification looks up the
// window's data and the items again.
struct Node {
    Id parent = 0;
    std::vector<Id> children;
    // Where the item stood in its parent's children when last looked at:
    // right while children[at] is this item, found anew (with its siblings')
    // when an insertion, removal or sort moved it.
    size_t at = 0;
    std::wstring text;
    // When set, text stays empty and the parent is asked through TVN_GETDISPINFOW whenever the
    // label is needed.
    bool callbackText = false;
    int image = 0;
    int selectedImage = 0;
    // Holds the TVIS_ bits, among them the check box as a state image index in bits 12 to 15. The
    // selected bit mirrors TreeData::caret and is changed by ChangeSelection alone.
    UINT state = 0;
    LPARAM data = 0;
    int childrenFlag = 0;  // cChildren as given (1: has children even without any)
    // The label's width in the tree's font as last measured (-1: not yet or
    // the text changed since), and whether it was measured bold.
    int labelWidth = -1;
    bool labelWidthBold = false;
};

// One tree's whole state. Items refer to each other by id and not by pointer, so a removed item is
// noticed by a failed lookup.
struct TreeData : ItemViewData {
    std::unordered_map<Id, Node> nodes;  // 0 is the invisible root
    // Counts up and is not set back when items go, so the handle of a deleted item does not come
    // to mean a newer one.
    Id next = 1;
    Id caret = 0;
    Id dropHilite = 0;
    // An index into the rows WalkVisible lists, not an item: collapsing something above shifts
    // which item it names.
    int top = 0;  // first visible row
    int left = 0;  // pixels scrolled out at the left (WM_HSCROLL)
    int indent = 19;
    // Stays above 0, since TVM_SETITEMHEIGHT ignores other values; the rows per page are found by
    // dividing by it.
    int itemHeight = 18;
    COLORREF bk = GetSysColor(COLOR_WINDOW);
    COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    Id editItem = 0;  // the item whose label is being edited
    // A person's press: the item pressed with the left button and where,
    // until the release or the drag it starts; the item under a right press.
    Id leftPressed = 0;
    POINT leftAt{0, 0};
    Id rightPressed = 0;
    // The font (and resolution) the noted label widths were measured in.
    std::wstring labelFont;
    // The root must exist from the start, because walks and top-level insertions look up id 0
    // without testing for it.
    TreeData() { nodes[0] = Node{}; }
};

// A handle is the id cast to a pointer type and must not be dereferenced. TVI_ROOT and the
// insertion constants are not ids, so callers sort them out before they look an item up.
Id IdOf(HTREEITEM h) { return reinterpret_cast<Id>(h); }
HTREEITEM Handle(Id id) { return reinterpret_cast<HTREEITEM>(id); }

// Id 0 is refused although the root has a node, so a null handle is not taken for an item.
bool Valid(const TreeData& d, Id id) { return id != 0 && d.nodes.count(id); }

constexpr size_t kNowhere = static_cast<size_t>(-1);

// The position of `id` in its parent's children (kNowhere when it is not
// among them); when the noted one is stale every sibling's is noted again,
// so that a walk over siblings costs one pass after a change, not one per step.
size_t PositionOf(TreeData& d, Id id) {
    auto self = d.nodes.find(id);
    if (self == d.nodes.end()) return kNowhere;
    auto parent = d.nodes.find(self->second.parent);
    if (parent == d.nodes.end()) return kNowhere;
    const std::vector<Id>& siblings = parent->second.children;
    size_t& at = self->second.at;
    // The noted position is trusted after one comparison with the list itself, so an insertion or
    // sort need not update the notes of the items it moved.
    if (at < siblings.size() && siblings[at] == id) return at;
    // The pass writes through the map into the same node that `at` refers to, so the test below
    // sees the fresh value.
    for (size_t i = 0; i < siblings.size(); ++i) d.nodes.at(siblings[i]).at = i;
    return at < siblings.size() && siblings[at] == id ? at : kNowhere;
}

using platform::CompareNoCase;

// Walks the items shown, in order, with their depth (those whose ancestors
// are expanded), telling `visit` each (its id, its node and its depth) until
// it answers false. The walk keeps
// its own stack of the levels it is in, so a tree of any depth is walked on a
// bounded call stack.
template <class Visit>
void WalkVisible(const TreeData& d, Visit&& visit) {
    // A list of siblings and the place reached in it; the stack of these replaces recursion.
    struct Level {
        const std::vector<Id>* children;
        size_t next;
    };
    std::vector<Level> levels{{&d.nodes.at(0).children, 0}};
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.next >= level.children->size()) {
            levels.pop_back();
            continue;
        }
        // The position advances before the child's level is pushed: the push may move the vector's
        // storage, after which `level` would refer to freed memory.
        const Id c = (*level.children)[level.next++];
        const Node& node = d.nodes.at(c);
        // The root's children are at depth 0, since one level is then on the stack. The visitor
        // must not add or remove items, because the stack holds pointers into the nodes.
        if (!visit(c, node, static_cast<int>(levels.size()) - 1)) return;
        // An item's children follow it directly and its siblings come after them. The list may be
        // empty, in which case the level is popped on the next turn.
        if (node.state & TVIS_EXPANDED) levels.push_back({&node.children, 0});
    }
}

// The items shown, in order, with their depth.
std::vector<std::pair<Id, int>> VisibleItems(const TreeData& d) {
    std::vector<std::pair<Id, int>> v;
    WalkVisible(d, [&](Id id, const Node&, int depth) {
        v.emplace_back(id, depth);
        return true;
    });
    return v;
}

// The item and every item below it, each before its children, in order; on
// a stack of its own, as the walk above.
void Collect(const TreeData& d, Id id, std::vector<Id>* out) {
    std::vector<Id> pending{id};
    while (!pending.empty()) {
        const Id next = pending.back();
        pending.pop_back();
        out->push_back(next);
        const std::vector<Id>& children = d.nodes.at(next).children;
        // Pushed in reverse so that the first child is popped first. For A with children B and C,
        // where B has D, the order is A, B, D, C.
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
}

// An id that is gone, or 0, gives an item with zero data and state, which is how a notification
// shows that nothing was selected before.
TVITEMW ItemOf(const TreeData& d, Id id) {
    TVITEMW item{};
    item.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_STATE;
    item.hItem = Handle(id);
    if (Valid(d, id)) {
        item.lParam = d.nodes.at(id).data;
        item.state = d.nodes.at(id).state;
    }
    return item;
}

// Moves the selection with TVN_SELCHANGING (which may refuse) and TVN_SELCHANGED.
bool ChangeSelection(HWND hwnd, Id to, UINT action) {
    NMTREEVIEWW nm{};
    {
        Lock lock(TreeLock());
        auto* d = DataOf<TreeData>(hwnd);
        if (!d || (to && !Valid(*d, to))) return false;
        if (d->caret == to) return true;
        nm.action = action;
        // The old item is recorded before the parent is asked, so both notifications describe the
        // selection as it was at the start.
        nm.itemOld = ItemOf(*d, d->caret);
        nm.itemNew = ItemOf(*d, to);
    }
    if (NotifyParent(hwnd, TVN_SELCHANGINGW, &nm.hdr)) return false;
    {
        Lock lock(TreeLock());
        auto* d = DataOf<TreeData>(hwnd);
        // The parent may have deleted the item or the window while it answered, so what was true
        // above is tested again.
        if (!d || (to && !Valid(*d, to))) return false;
        if (Valid(*d, d->caret)) d->nodes[d->caret].state &= ~TVIS_SELECTED;
        d->caret = to;
        if (to) {
            d->nodes[to].state |= TVIS_SELECTED;
            // The ancestors are expanded so that the selected item has a row; this is done
            // directly, without expansion notifications.
            for (Id p = d->nodes[to].parent; p != 0; p = d->nodes[p].parent) d->nodes[p].state |= TVIS_EXPANDED | TVIS_EXPANDEDONCE;
        }
        // Read again because the state now carries the selected bit, which TVN_SELCHANGEDW
        // reports.
        nm.itemNew = ItemOf(*d, to);
        if (Window* w = Find(hwnd)) w->invalid = true;
    }
    NMTREEVIEWW done = nm;
    NotifyParent(hwnd, TVN_SELCHANGEDW, &done.hdr);
    return true;
}

// Must be called without the lock, because a callback text is asked from the parent. An item that
// does not exist gives an empty text.
std::wstring TreeShownText(HWND hwnd, Id id) {
    LPARAM data = 0;
    {
        Lock lock(TreeLock());
        auto* d = DataOf<TreeData>(hwnd);
        if (!d || !Valid(*d, id)) return std::wstring();
        const Node& node = d->nodes[id];
        if (!node.callbackText) return node.text;
        data = node.data;
    }
    // The parent may fill this buffer or point pszText at a string of its own. Either way the
    // result is copied before the function returns; a null pointer or the callback marker as the
    // answer gives an empty text.
    wchar_t buffer[1024] = {0};
    NMTVDISPINFOW info{};
    info.item.mask = TVIF_TEXT;
    info.item.hItem = Handle(id);
    info.item.pszText = buffer;
    info.item.cchTextMax = 1024;
    info.item.lParam = data;
    NotifyParent(hwnd, TVN_GETDISPINFOW, &info.hdr);
    return info.item.pszText && info.item.pszText != LPSTR_TEXTCALLBACKW ? info.item.pszText : L"";
}

// The width taken before the label: 18 pixels for an image and 16 for a check box, 34 with both.
// Painting, hit testing and measuring have to agree on these numbers.
int ImageArea(const TreeData& d, bool checkBoxes) { return (d.images[TVSIL_NORMAL] ? 18 : 0) + (checkBoxes ? 16 : 0); }

// The caller holds the lock. An item under a collapsed ancestor has no row: the result is then
// false and *out is left alone.
bool TreeItemRect(HWND hwnd, const TreeData& d, Id id, bool textOnly, RECT* out) {
    auto visible = VisibleItems(d);
    for (size_t i = 0; i < visible.size(); ++i) {
        if (visible[i].first != id) continue;
        // With top 2 and rows of 18 pixels, row 5 starts at (5 - 2) * 18 = 54. Rows scrolled off
        // above get a negative y.
        int y = (static_cast<int>(i) - d.top) * d.itemHeight;
        RECT c;
        GetClientRect(hwnd, &c);
        if (!textOnly) {
            *out = RECT{0, y, c.right, y + d.itemHeight};
            return true;
        }
        bool atRoot = (GetWindowLongPtrW(hwnd, GWL_STYLE) & TVS_LINESATROOT) != 0;
        // With an indent of 19, lines at the root and an image, an item of depth 1 starts its
        // label at 19 * 2 + 18 = 56, less what is scrolled out at the left.
        int x = d.indent * (visible[i].second + (atRoot ? 1 : 0)) - d.left +
                ImageArea(d, (GetWindowLongPtrW(hwnd, GWL_STYLE) & TVS_CHECKBOXES) != 0);
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        SelectWindowFont(hwnd, dc);
        // The 6 pixels are the label's padding, half of it on either side of the text.
        int width = dc.GetTextExtent(d.nodes.at(id).text.c_str()).cx + 6;
        *out = RECT{x, y, x + width, y + d.itemHeight};
        return true;
    }
    return false;
}

// Ends in-place editing: the parent is told the new text (null when
// cancelled) and the label takes it when the parent accepts.
BOOL TreeEndLabelEdit(HWND hwnd, bool cancel) {
    Id id = 0;
    HWND edit = nullptr;
    LPARAM data = 0;
    bool valid;
    {
        Lock lock(TreeLock());
        auto* d = DataOf<TreeData>(hwnd);
        if (!d || !d->edit) return FALSE;
        id = d->editItem, edit = d->edit;
        // Cleared before the editor is closed, so a nested call during the closing finds no edit
        // and returns FALSE instead of ending it a second time.
        d->editItem = 0, d->edit = nullptr;
        valid = Valid(*d, id);
        if (valid) data = d->nodes[id].data;
    }
    std::wstring text = CloseLabelEditor(hwnd, edit);
    if (!valid) return TRUE;  // the item went away meanwhile
    NMTVDISPINFOW info{};
    info.item.mask = TVIF_HANDLE | TVIF_TEXT | TVIF_PARAM;
    info.item.hItem = Handle(id);
    // A cancelled edit is still reported, with a null text; the parent's answer then has no
    // effect.
    info.item.pszText = cancel ? nullptr : text.data();
    info.item.cchTextMax = static_cast<int>(text.size()) + 1;
    info.item.lParam = data;
    // The label changes when the parent answers nonzero, and the item is looked up once more
    // because the parent may have deleted it.
    if (NotifyParent(hwnd, TVN_ENDLABELEDITW, &info.hdr) && !cancel) {
        Lock lock(TreeLock());
        auto* d = DataOf<TreeData>(hwnd);
        if (d && Valid(*d, id)) {
            d->nodes[id].text = text;
            // An accepted text replaces a callback text for good, until a later TVM_SETITEMW asks
            // for the callback again.
            d->nodes[id].callbackText = false;
            // The noted width belonged to the old text; left in place it would give the horizontal
            // bar a wrong range.
            d->nodes[id].labelWidth = -1;
        }
        if (Window* w = Find(hwnd)) w->invalid = true;
    }
    return TRUE;
}

// Starts in-place editing of an item's label unless the parent refuses
// (TVN_BEGINLABELEDITW answering nonzero); the edit control or null.
HWND TreeBeginLabelEdit(HWND hwnd, Id id) {
    // A tree has one editor, so an edit still running is cancelled before its fields are used
    // again.
    TreeEndLabelEdit(hwnd, true);
    RECT rect{};
    LPARAM data = 0;
    UINT state = 0;
    {
        Lock lock(TreeLock());
        auto* d = DataOf<TreeData>(hwnd);
        if (!d || !Valid(*d, id)) return nullptr;
        data = d->nodes[id].data;
        state = d->nodes[id].state;
        TreeItemRect(hwnd, *d, id, true, &rect);
    }
    // Fetched after the lock is released, since the parent may have to supply it.
    std::wstring text = TreeShownText(hwnd, id);
    NMTVDISPINFOW info{};
    info.item.mask = TVIF_HANDLE | TVIF_TEXT | TVIF_PARAM | TVIF_STATE;
    info.item.hItem = Handle(id);
    info.item.pszText = text.data();
    info.item.lParam = data;
    info.item.state = state;
    if (NotifyParent(hwnd, TVN_BEGINLABELEDITW, &info.hdr)) return nullptr;
    HWND edit = OpenLabelEditor(hwnd, text, rect, 80);
    if (!edit) return nullptr;
    {
        Lock lock(TreeLock());
        auto* d = DataOf<TreeData>(hwnd);
        if (!d) {
            // The tree's data went away while the editor was being opened, so nothing else would
            // keep track of the edit window.
            DestroyWindow(edit);
            return nullptr;
        }
        d->editItem = id, d->edit = edit;
    }
    // The whole label is selected, so typing replaces it.
    SendMessageW(edit, EM_SETSEL, 0, -1);
    SetFocus(edit);
    return edit;
}

// What a sort reads and reorders of an item: its children, its text and its data.
struct SortNode {
    std::vector<Id> children;
    std::wstring text;
    LPARAM data = 0;
};
using SortNodes = std::unordered_map<Id, SortNode>;

// The part of the tree a sort of `parent`'s children reads: `parent` and its
// children, with `recurse` every item below it. `sorted` lists the items
// whose children the sort orders.
void CopyForSort(const TreeData& d, Id parent, bool recurse, SortNodes* out, std::vector<Id>* sorted) {
    // Without recurse the parent alone enters `sorted`. Its children are copied with text and data
    // for the comparison but without their own lists, so the lower levels keep their order.
    std::vector<Id> pending{parent};
    while (!pending.empty()) {
        Id id = pending.back();
        pending.pop_back();
        const Node& n = d.nodes.at(id);
        SortNode& s = (*out)[id];
        s.children = n.children, s.text = n.text, s.data = n.data;
        sorted->push_back(id);
        for (Id c : n.children) {
            if (recurse) {
                pending.push_back(c);
            } else {
                const Node& child = d.nodes.at(c);
                SortNode& cs = (*out)[c];
                cs.text = child.text, cs.data = child.data;
            }
        }
    }
}

// Works on the copy, so a caller's comparison may send messages to the tree while the sort runs.
// The parent and its children must have been copied by CopyForSort with the same recurse value.
void SortChildren(SortNodes& nodes, Id parent, bool recurse, const TVSORTCB* callback) {
    auto& children = nodes[parent].children;
    // The stable sort keeps equal items in the order they had. A callback is given the items' data
    // and not their handles; without one the texts are compared regardless of case.
    std::stable_sort(children.begin(), children.end(), [&](Id a, Id b) {
        if (callback) return callback->lpfnCompare(nodes[a].data, nodes[b].data, callback->lParam) < 0;
        return CompareNoCase(nodes[a].text, nodes[b].text) < 0;
    });
    if (recurse)
        for (Id c : children) SortChildren(nodes, c, true, callback);
}

// What a paint reads of a row it shows, copied under the tree's lock so that
// the parent can be asked about the row (custom draw, callback texts) without it.
struct TreePaintRow {
    Id id = 0;
    int depth = 0;
    bool hasChildren = false;
    UINT state = 0;
    int image = 0;
    int selectedImage = 0;
    LPARAM data = 0;
};

// First copies settings and the rows needed under the lock, then draws without it, as custom draw
// and callback texts call the parent. Changes the parent makes meanwhile show up in the next
// paint.
void TreePaint(HWND hwnd) {
    PaintScope p(hwnd);
    if (!p.ok()) return;
    // Used for its settings only: its item map holds nothing but the root, so rows must come from
    // `rows`.
    TreeData d;
    std::vector<TreePaintRow> rows;  // the rows the client area shows, from the first row shown
    const RECT client = p.client();
    {
        Lock lock(TreeLock());
        auto* s = DataOf<TreeData>(hwnd);
        if (!s) return;
        d.caret = s->caret, d.dropHilite = s->dropHilite, d.top = s->top, d.left = s->left, d.indent = s->indent;
        d.itemHeight = s->itemHeight, d.bk = s->bk, d.text = s->text;
        std::copy(std::begin(s->images), std::end(s->images), std::begin(d.images));
        // Only the rows from the first shown down to the client's bottom:
        // walked up to there, each copied without its text or children.
        const long long first = std::max(0, d.top);
        // Rounded up so that a row cut by the lower edge is drawn: 100 pixels with rows of 18 give
        // (100 + 17) / 18 = 6 rows.
        const long long shown = (std::max<long long>(0, client.bottom) + d.itemHeight - 1) / d.itemHeight;
        const long long end = static_cast<long long>(d.top) + shown;
        long long row = 0;
        if (end > first)
            WalkVisible(*s, [&](Id id, const Node& node, int depth) {
                // With top 3 and 6 rows shown, rows 0 to 2 are passed over, 3 to 8 are copied, and
                // the walk stops there because row has reached 9.
                if (row++ < first) return true;
                const bool hasChildren = !node.children.empty() || node.childrenFlag == 1;
                rows.push_back(
                    TreePaintRow{id, depth, hasChildren, node.state, node.image, node.selectedImage, node.data});
                return row < end;
            });
    }
    CDC& dc = p.dc();
    RECT r = p.client();
    bool enabled = IsWindowEnabled(hwnd);
    dc.FillSolidRect(&r, enabled ? d.bk : GetSysColor(COLOR_BTNFACE));
    DWORD style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
    bool atRoot = (style & TVS_LINESATROOT) != 0, checks = (style & TVS_CHECKBOXES) != 0;
    // Without the focus the selection is drawn when the style asks for it, and then in the face
    // colour instead of the highlight colour.
    bool focused = GetFocus() == hwnd, showSelection = focused || (style & TVS_SHOWSELALWAYS);
    CPen dots(PS_DOT, 1, GetSysColor(COLOR_BTNSHADOW));
    // The parent may ask to colour each item's text (NM_CUSTOMDRAW).
    NMTVCUSTOMDRAW custom{};
    custom.nmcd.dwDrawStage = CDDS_PREPAINT;
    custom.nmcd.hdc = dc.m_hDC;
    custom.nmcd.rc = r;
    // The answer to this first stage decides whether the parent is asked about single items below.
    bool itemDraw = (NotifyParent(hwnd, NM_CUSTOMDRAW, &custom.nmcd.hdr) & CDRF_NOTIFYITEMDRAW) != 0;
    CFont bold;
    // A bold twin of the window's font; if it cannot be made, bold items are drawn in the normal
    // font.
    if (CFont* font = dc.GetCurrentFont()) {
        LOGFONTW lf{};
        if (font->GetLogFont(&lf)) {
            lf.lfWeight = FW_BOLD;
            bold.CreateFontIndirect(&lf);
        }
    }
    for (size_t k = 0; k < rows.size(); ++k) {
        const TreePaintRow& node = rows[k];
        // The row number in the whole tree: rows[0] is the first row shown, not row 0.
        const size_t i = static_cast<size_t>(std::max(0, d.top)) + k;
        int y = (static_cast<int>(i) - d.top) * d.itemHeight;
        if (y >= r.bottom) break;
        Id id = node.id;
        // TVS_LINESATROOT moves everything one indent to the right, which makes room for lines and
        // buttons beside top-level items.
        int level = node.depth + (atRoot ? 1 : 0);
        int x = d.indent * level - d.left;
        int mid = y + d.itemHeight / 2;
        bool hasChildren = node.hasChildren;
        if ((style & TVS_HASLINES) && level > 0) {
            CPen* op = dc.SelectObject(&dots);
            dc.MoveTo(x - d.indent / 2, mid);
            dc.LineTo(x, mid);
            dc.SelectObject(op);
        }
        if ((style & TVS_HASBUTTONS) && hasChildren && level > 0) {
            // The 9 pixel box is centred in the indent before the item: with x = 38 and an indent
            // of 19 it begins at 38 - 9 - 4 = 25.
            int bx = x - d.indent / 2 - 4, by = mid - 4;
            dc.FillSolidRect(bx, by, 9, 9, RGB(255, 255, 255));
            dc.Draw3dRect(bx, by, 9, 9, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
            dc.FillSolidRect(bx + 2, by + 4, 5, 1, RGB(0, 0, 0));
            // The horizontal stroke is already drawn as a minus; the vertical one turns it into a
            // plus for a collapsed item.
            if (!(node.state & TVIS_EXPANDED)) dc.FillSolidRect(bx + 4, by + 2, 1, 5, RGB(0, 0, 0));
        }
        if (checks) {
            DrawItemCheckBox(dc, x + 1, y + (d.itemHeight - kItemCheckBoxSize) / 2,
                             ((node.state & TVIS_STATEIMAGEMASK) >> 12) == 2);
            // Moves past the box by the width ImageArea counts for it, so that the image and label
            // stand where the hit test expects them.
            x += 16;
        }
        // The drop target looks selected even without the focus, while the caret depends on
        // showSelection.
        bool selected = (id == d.caret && showSelection) || id == d.dropHilite;
        if (d.images[TVSIL_NORMAL]) {
            ImageList_Draw(d.images[TVSIL_NORMAL], selected ? node.selectedImage : node.image, dc.m_hDC, x, y + 1, 0);
            x += 18;
        }
        std::wstring text = TreeShownText(hwnd, id);
        // A null oldFont also records that the font was not changed, so that the end of the row
        // knows whether to put it back.
        CFont* oldFont = (node.state & TVIS_BOLD) && bold.m_hObject ? dc.SelectObject(&bold) : nullptr;
        // Measured after the bold font is selected; otherwise a bold label would be wider than its
        // background.
        RECT tr{x, y, x + dc.GetTextExtent(text.c_str()).cx + 6, y + d.itemHeight};
        bool highlighted = selected && (focused || id == d.dropHilite);
        COLORREF textColour = highlighted ? GetSysColor(COLOR_HIGHLIGHTTEXT) : (enabled ? d.text : GetSysColor(COLOR_GRAYTEXT));
        if (itemDraw) {
            custom.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
            custom.nmcd.rc = tr;
            custom.nmcd.dwItemSpec = static_cast<DWORD_PTR>(id);
            custom.nmcd.uItemState = (selected ? CDIS_SELECTED : 0) | (highlighted ? CDIS_FOCUS : 0);
            custom.nmcd.lItemlParam = node.data;
            custom.clrText = textColour;
            custom.clrTextBk = selected ? (highlighted ? GetSysColor(COLOR_HIGHLIGHT) : GetSysColor(COLOR_BTNFACE)) : d.bk;
            custom.iLevel = node.depth;
            NotifyParent(hwnd, NM_CUSTOMDRAW, &custom.nmcd.hdr);
            // The parent's text colour is taken for rows that are not highlighted; highlighted
            // ones keep the system colour that goes with their background.
            if (!highlighted) textColour = custom.clrText;
        }
        // Rows that are not selected need no fill, as the whole client area was filled before the
        // loop.
        if (selected) dc.FillSolidRect(&tr, highlighted ? GetSysColor(COLOR_HIGHLIGHT) : GetSysColor(COLOR_BTNFACE));
        dc.SetTextColor(textColour);
        RECT t{tr.left + 3, tr.top, tr.right, tr.bottom};
        dc.DrawText(text.c_str(), -1, &t, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        if (oldFont) dc.SelectObject(oldFont);
    }
}

// Expands `item` and every item below it as a person does: each item with
// children is asked about (TVN_ITEMEXPANDING, where its parent may fill it
// in), the children it has then are expanded in turn.
void ExpandBelow(HWND hwnd, Id item) {
    // A stack of items still to expand replaces recursion. They are held by id, so one the parent
    // deletes meanwhile is simply passed over.
    std::vector<Id> waiting{item};
    while (!waiting.empty()) {
        const Id id = waiting.back();
        waiting.pop_back();
        bool ask = false;
        {
            Lock lock(TreeLock());
            auto* d = DataOf<TreeData>(hwnd);
            if (!d) return;
            if (!Valid(*d, id)) continue;
            const Node& node = d->nodes[id];
            // An item that is already open is not asked about again, but its children are still
            // visited further down.
            ask = !(node.state & TVIS_EXPANDED) && (!node.children.empty() || node.childrenFlag == 1);
        }
        // Sent without the lock, since this message notifies the parent before and after the
        // expansion.
        if (ask) SendMessageW(hwnd, TVM_PLATFORM_USEREXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(Handle(id)));
        if (!IsWindow(hwnd)) return;
        Lock lock(TreeLock());
        auto* d = DataOf<TreeData>(hwnd);
        // An item whose expansion was refused is still collapsed, so nothing below it is opened.
        if (!d || !Valid(*d, id) || !(d->nodes[id].state & TVIS_EXPANDED)) continue;
        const std::vector<Id>& children = d->nodes[id].children;
        // Read after the expansion, so children the parent has just inserted are included;
        // reversed to be visited from top to bottom.
        waiting.insert(waiting.end(), children.rbegin(), children.rend());
    }
}

// What a key does after TVN_KEYDOWN (`used`: the parent answered nonzero,
// which keeps a typed character, here Space, from the tree). The arrows,
// Home, End and the page keys move the selection among the items shown
// (TVN_SELCHANGING / TVN_SELCHANGED with TVC_BYKEYBOARD) and scroll it into
// view; Left collapses the item or goes to its parent, Right expands it or
// goes to its first child, '+' and '-' of the keypad expand and collapse
// (TVN_ITEMEXPANDING / TVN_ITEMEXPANDED) and its '*' expands the item and
// every item below it; Space toggles the check box; F2 starts editing the
// label when the style allows it.
void TreeKeyDown(HWND hwnd, UINT key, bool used) {
    // What the key needs is copied under the lock. Below, either `row` names a row to go to or
    // `to` names an item directly; if neither is set, the selection stays.
    Id caret = 0, parent = 0, firstChild = 0, to = 0;
    bool expanded = false, hasChildren = false;
    std::vector<std::pair<Id, int>> visible;
    int top = 0;
    {
        Lock lock(TreeLock());
        auto* d = DataOf<TreeData>(hwnd);
        if (!d) return;
        visible = VisibleItems(*d);
        top = d->top;
        caret = Valid(*d, d->caret) ? d->caret : 0;
        if (caret) {
            const Node& node = d->nodes[caret];
            parent = node.parent;
            firstChild = node.children.empty() ? 0 : node.children.front();
            expanded = (node.state & TVIS_EXPANDED) != 0;
            hasChildren = firstChild != 0 || node.childrenFlag == 1;
        }
    }
    if (visible.empty()) return;
    DWORD style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
    auto expand = [&](UINT code) {
        SendMessageW(hwnd, TVM_PLATFORM_USEREXPAND, code, reinterpret_cast<LPARAM>(Handle(caret)));
    };
    int count = static_cast<int>(visible.size());
    // Stays -1 when nothing is selected or the selected item lies under a collapsed one; the
    // arrows and page keys then go to the first row.
    int at = -1;
    for (int i = 0; i < count; ++i)
        if (visible[static_cast<size_t>(i)].first == caret) at = i;
    int perPage = std::max(1, static_cast<int>(SendMessageW(hwnd, TVM_GETVISIBLECOUNT, 0, 0)));
    // The last row that fits completely. With top 10, 8 rows a page and 30 rows, bottom is 17.
    int bottom = std::min(count - 1, top + perPage - 1);
    int row = -1;
    switch (key) {
        // From row 0 this gives -1, which counts as no move. Going down from the last row is cut
        // back to that row further below.
        case VK_UP: row = at < 0 ? 0 : at - 1; break;
        case VK_DOWN: row = at < 0 ? 0 : at + 1; break;
        case VK_HOME: row = 0; break;
        case VK_END: row = count - 1; break;
        // A page key goes to the edge of the items shown, then a page on.
        case VK_PRIOR: row = at < 0 ? 0 : at > top ? top : at - (perPage - 1); break;
        // From row 12 the key goes to row 17, the bottom of the page in the example above; from 17
        // it goes to 17 + 7 = 24, so one row of the old page stays in view.
        case VK_NEXT: row = at < 0 ? 0 : at < bottom ? bottom : at + (perPage - 1); break;
        // A top-level item has parent 0, so Left on a collapsed one does nothing.
        case VK_LEFT:
            if (!caret) row = 0;
            else if (expanded && firstChild) expand(TVE_COLLAPSE);
            else to = parent;
            break;
        // The first press on a collapsed item opens it and the next moves into it. An item without
        // children leaves `to` at 0.
        case VK_RIGHT:
            if (!caret) row = 0;
            else if (hasChildren && !expanded) expand(TVE_EXPAND);
            else to = firstChild;
            break;
        case VK_ADD:
            if (caret && hasChildren && !expanded) expand(TVE_EXPAND);
            break;
        case VK_SUBTRACT:
            if (caret && expanded) expand(TVE_COLLAPSE);
            break;
        case VK_MULTIPLY:
            if (caret) ExpandBelow(hwnd, caret);
            break;
        case VK_SPACE:
            if (caret && !used && (style & TVS_CHECKBOXES)) {
                UINT state = static_cast<UINT>(
                    SendMessageW(hwnd, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(Handle(caret)), TVIS_STATEIMAGEMASK));
                TVITEMW item{};
                item.mask = TVIF_HANDLE | TVIF_STATE;
                item.hItem = Handle(caret);
                item.stateMask = TVIS_STATEIMAGEMASK;
                // A ticked box (2) becomes unticked (1); an unticked or absent state image becomes
                // ticked.
                item.state = INDEXTOSTATEIMAGEMASK((state >> 12) == 2 ? 1 : 2);
                SendMessageW(hwnd, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
            }
            break;
        case VK_F2:
            if (caret && (style & TVS_EDITLABELS)) TreeBeginLabelEdit(hwnd, caret);
            break;
        default: break;
    }
    // Keeps an arrow or page key inside the list; visible is known to hold at least one row here.
    if (row >= 0) to = visible[static_cast<size_t>(std::clamp(row, 0, count - 1))].first;
    if (!to) return;
    ChangeSelection(hwnd, to, TVC_BYKEYBOARD);
    // The selection's notifications may have destroyed the window.
    if (IsWindow(hwnd)) SendMessageW(hwnd, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(Handle(to)));
}

// How far the pointer moves with the left button held before the press
// becomes a drag of the item.
constexpr int kTreeDragDistance = 4;

// A person's pointer on the tree, as the common tree control takes it: a
// press on an item's button expands or collapses it, on its check box ticks
// it, on the item selects it (TVC_BYMOUSE); moving the pressed pointer
// further than kTreeDragDistance starts a drag (TVN_BEGINDRAGW) unless the
// style forbids it, and the release without a drag is NM_CLICK. A double
// click on an item is NM_DBLCLK, which expands or collapses it when the
// parent answers 0. A right click highlights the item under the pointer
// as the drop target while the parent hears NM_RCLICK; when the parent
// answers 0 the tree gets WM_CONTEXTMENU.
bool TreeMouse(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
    // With full row selection a hit to the right of the label is reported as one on the label, so
    // the tests for TVHT_ONITEM below accept the whole rest of the row.
    auto hit = [&](UINT* flags) {
        TVHITTESTINFO info{};
        info.pt = at;
        const Id id = IdOf(reinterpret_cast<HTREEITEM>(SendMessageW(hwnd, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info))));
        *flags = info.flags;
        if ((style & TVS_FULLROWSELECT) && (info.flags & TVHT_ONITEMRIGHT)) *flags = TVHT_ONITEMLABEL;
        return id;
    };
    // Reads the state under the lock and releases it before the message, because that message
    // notifies the parent. False means that there was nothing to expand.
    auto toggle = [&](Id id) {
        bool expanded = false, hasChildren = false;
        {
            Lock lock(TreeLock());
            auto* d = DataOf<TreeData>(hwnd);
            if (!d || !Valid(*d, id)) return false;
            const Node& node = d->nodes[id];
            expanded = (node.state & TVIS_EXPANDED) != 0;
            hasChildren = !node.children.empty() || node.childrenFlag == 1;
        }
        if (!hasChildren) return false;
        SendMessageW(hwnd, TVM_PLATFORM_USEREXPAND, expanded ? TVE_COLLAPSE : TVE_EXPAND, reinterpret_cast<LPARAM>(Handle(id)));
        return true;
    };
    // Sets both buttons' items at once, so a press with one button forgets a press with the other.
    auto setPress = [&](Id left, Id right) {
        Lock lock(TreeLock());
        if (auto* d = DataOf<TreeData>(hwnd)) {
            d->leftPressed = left;
            d->leftAt = at;
            d->rightPressed = right;
        }
    };
    // Gives 0 when no press is held. The id may by then belong to a deleted item, so a user of the
    // item itself has to validate it.
    auto pressed = [&](POINT* where, bool right) {
        Lock lock(TreeLock());
        auto* d = DataOf<TreeData>(hwnd);
        if (!d) return Id{0};
        if (where) *where = d->leftAt;
        return right ? d->rightPressed : d->leftPressed;
    };
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            if (GetFocus() != hwnd) SetFocus(hwnd);
            UINT flags = 0;
            const Id id = hit(&flags);
            if (!id) return true;
            // A click on the button or the check box returns before the selection code, so it
            // leaves the selection alone and cannot start a drag.
            if (flags & TVHT_ONITEMBUTTON) {
                if (style & TVS_HASBUTTONS) toggle(id);
                return true;
            }
            if ((flags & TVHT_ONITEMSTATEICON) && (style & TVS_CHECKBOXES)) {
                const UINT state = static_cast<UINT>(
                    SendMessageW(hwnd, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(Handle(id)), TVIS_STATEIMAGEMASK));
                TVITEMW item{};
                item.mask = TVIF_HANDLE | TVIF_STATE;
                item.hItem = Handle(id);
                item.stateMask = TVIS_STATEIMAGEMASK;
                item.state = INDEXTOSTATEIMAGEMASK((state >> 12) == 2 ? 1 : 2);
                SendMessageW(hwnd, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
                return true;
            }
            if (!(flags & TVHT_ONITEM)) return true;
            ChangeSelection(hwnd, id, TVC_BYMOUSE);
            if (!IsWindow(hwnd)) return true;
            // No press is recorded for the second click, so the release after it sends no NM_CLICK
            // and a move starts no drag.
            if (message == WM_LBUTTONDBLCLK) {
                NMHDR nm{};
                if (!NotifyParent(hwnd, NM_DBLCLK, &nm) && IsWindow(hwnd)) toggle(id);
                return true;
            }
            // Recorded after the selection has changed and the window is known to exist; the
            // capture then brings moves and the release here even from outside the tree.
            setPress(id, 0);
            SetCapture(hwnd);
            return true;
        }
        case WM_MOUSEMOVE: {
            POINT from{};
            const Id id = pressed(&from, false);
            if (!id) return true;
            // The button was released without the tree hearing of it, so the press is dropped
            // instead of turning into a drag.
            if (!(wParam & MK_LBUTTON)) {
                setPress(0, 0);
                if (GetCapture() == hwnd) ReleaseCapture();
                return true;
            }
            // Measured on each axis: 4 pixels to the side are still a click, 5 begin a drag.
            if (std::abs(at.x - from.x) <= kTreeDragDistance && std::abs(at.y - from.y) <= kTreeDragDistance) return true;
            // Forgotten before the parent is told, since the parent may run a message loop of its
            // own during the drag; a release after this is not reported as a click.
            setPress(0, 0);
            if (GetCapture() == hwnd) ReleaseCapture();
            if (style & TVS_DISABLEDRAGDROP) return true;
            NMTREEVIEWW nm{};
            {
                Lock lock(TreeLock());
                auto* d = DataOf<TreeData>(hwnd);
                // The item may have been deleted between press and move.
                if (!d || !Valid(*d, id)) return true;
                nm.itemNew = ItemOf(*d, id);
            }
            nm.action = 0;
            // The drag is reported from where the button went down, not from where the pointer is
            // now.
            nm.ptDrag = from;
            NotifyParent(hwnd, TVN_BEGINDRAGW, &nm.hdr);
            return true;
        }
        case WM_LBUTTONUP: {
            const Id id = pressed(nullptr, false);
            if (!id) return true;
            setPress(0, 0);
            if (GetCapture() == hwnd) ReleaseCapture();
            NMHDR nm{};
            NotifyParent(hwnd, NM_CLICK, &nm);
            return true;
        }
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK: {
            if (GetFocus() != hwnd) SetFocus(hwnd);
            UINT flags = 0;
            const Id id = hit(&flags);
            const Id item = id && (flags & TVHT_ONITEM) ? id : 0;
            // Only the drop highlight moves; the selection stays where it was.
            if (item) SendMessageW(hwnd, TVM_SELECTITEM, TVGN_DROPHILITE, reinterpret_cast<LPARAM>(Handle(item)));
            setPress(0, item);
            SetCapture(hwnd);
            return true;
        }
        case WM_RBUTTONUP: {
            // Without the capture the press did not begin here or was interrupted, and no click is
            // reported.
            if (GetCapture() != hwnd) return true;
            const Id item = pressed(nullptr, true);
            setPress(0, 0);
            ReleaseCapture();
            NMHDR nm{};
            const LRESULT handled = NotifyParent(hwnd, NM_RCLICK, &nm);
            if (!IsWindow(hwnd)) return true;
            // The highlight is taken off when it is still on the pressed item; if the parent moved
            // it during NM_RCLICK, its choice stays.
            if (item && IdOf(reinterpret_cast<HTREEITEM>(SendMessageW(hwnd, TVM_GETNEXTITEM, TVGN_DROPHILITE, 0))) == item)
                SendMessageW(hwnd, TVM_SELECTITEM, TVGN_DROPHILITE, 0);
            if (!handled) {
                POINT screen = at;
                // WM_CONTEXTMENU carries screen coordinates, while the mouse message came in
                // client coordinates.
                ClientToScreen(hwnd, &screen);
                SendMessageW(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(screen.x, screen.y));
            }
            return true;
        }
        default: return false;
    }
}

// The pixels the items shown take side to side: the right end of the widest
// label (its indent, check box and image before it, bold where it is bold).
// A label's width is noted on its item once measured, so that a tree of many
// items measures only the labels that are new or changed (the bars are set
// after every key, selection and expansion); the notes go when the font does.
int TreeContentWidth(HWND hwnd, int* rows = nullptr) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    SelectWindowFont(hwnd, dc);
    CFont bold;
    CFont* normal = dc.GetCurrentFont();
    // The resolution and the font's description form a key that is compared as text, so a changed
    // font is noticed even if its handle is the same.
    std::wstring font = std::to_wstring(dc.GetDeviceCaps(LOGPIXELSY));
    if (normal) {
        LOGFONTW lf{};
        if (normal->GetLogFont(&lf)) {
            lf.lfFaceName[LF_FACESIZE - 1] = 0;
            font += L" " + std::to_wstring(lf.lfHeight) + L" " + std::to_wstring(lf.lfWidth) + L" " +
                    std::to_wstring(lf.lfWeight) + L" " + std::to_wstring(lf.lfItalic) + L" " + lf.lfFaceName;
            lf.lfWeight = FW_BOLD;
            bold.CreateFontIndirect(&lf);
        }
    }
    // The labels to measure: those without a note, and those the parent
    // gives (asked without the lock).
    struct Label {
        Id id;
        std::wstring text;
        bool bold, callback;
        int x;  // where the text begins
        int width;
    };
    std::vector<Label> labels;
    int width = 0;
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
    const bool atRoot = (style & TVS_LINESATROOT) != 0;
    {
        Lock lock(TreeLock());
        auto* d = DataOf<TreeData>(hwnd);
        if (!d) return 0;
        // Another font makes the noted widths useless for the whole tree, so items under collapsed
        // ones are reset too.
        if (d->labelFont != font) {
            for (auto& [id, node] : d->nodes) node.labelWidth = -1;
            d->labelFont = font;
        }
        const int imageArea = ImageArea(*d, (style & TVS_CHECKBOXES) != 0);
        int shown = 0;
        WalkVisible(*d, [&](Id id, const Node& node, int depth) {
            ++shown;
            const bool isBold = (node.state & TVIS_BOLD) != 0;
            // Counted from the left end of the content, without the scroll position, because the
            // result is the range of the bar and not a place on screen.
            const int x = d->indent * (depth + (atRoot ? 1 : 0)) + imageArea;
            // With an indent of 19, depth 1, an image and a label of 50 pixels, x is 19 + 18 = 37
            // and the row ends at 37 + 50 + 6 = 93. A width noted in the other weight does not
            // count.
            if (!node.callbackText && node.labelWidth >= 0 && node.labelWidthBold == isBold)
                width = std::max(width, x + node.labelWidth + 6);
            else
                labels.push_back(Label{id, node.callbackText ? std::wstring() : node.text, isBold, node.callbackText, x, 0});
            return true;
        });
        if (rows) *rows = shown;
    }
    if (labels.empty()) return width;
    for (Label& label : labels) {
        // Callback texts are asked for on each call, as the parent can change them without telling
        // the tree.
        const std::wstring text = label.callback ? TreeShownText(hwnd, label.id) : label.text;
        CFont* old = label.bold && bold.m_hObject ? dc.SelectObject(&bold) : nullptr;
        label.width = static_cast<int>(dc.GetTextExtent(text.c_str()).cx);
        width = std::max(width, label.x + label.width + 6);
        if (old) dc.SelectObject(old);
    }
    // The widths are noted where the label is still the one measured.
    Lock lock(TreeLock());
    auto* d = DataOf<TreeData>(hwnd);
    // If the font changed while the labels were measured, these widths belong to the old one; the
    // result is still returned but nothing is noted.
    if (!d || d->labelFont != font) return width;
    for (const Label& label : labels) {
        auto node = d->nodes.find(label.id);
        // Compared by text, so a label that was changed during the measuring keeps its mark as not
        // measured.
        if (label.callback || node == d->nodes.end() || node->second.callbackText || node->second.text != label.text)
            continue;
        node->second.labelWidth = label.width;
        node->second.labelWidthBold = label.bold;
    }
    return width;
}

// Sets the tree's own bars: the vertical one from the rows its expanded
// items take, the horizontal one from the width of their labels. The labels
// scrolled out at the left come back as far as the items no longer need.
void SetTreeBars(HWND hwnd) {
    ListExtent e;
    e.width = TreeContentWidth(hwnd, &e.rows);
    {
        Lock lock(TreeLock());
        auto* d = DataOf<TreeData>(hwnd);
        Window* w = Find(hwnd);
        // A window on its way out gets no bars.
        if (!d || !w || w->destroying) return;
        e.top = d->top;
        e.rowHeight = d->itemHeight;
        e.left = d->left;
    }
    SetListBars(hwnd, e);
    RECT c{};
    // Asked after the bars are set, since a bar that appears or goes changes the client area that
    // the limit below depends on.
    GetClientRect(hwnd, &c);
    Lock lock(TreeLock());
    auto* d = DataOf<TreeData>(hwnd);
    if (!d) return;
    // With labels 300 pixels wide in a client area of 200, left may be 100 at most; a left of 150
    // left over from a wider tree comes back to 100.
    const int left = std::clamp(d->left, 0, std::max(0, e.width - static_cast<int>(c.right)));
    if (left != d->left) {
        d->left = left;
        Touch(hwnd);
    }
}

// WM_VSCROLL (by rows) and WM_HSCROLL (by pixels) from the tree's own bars.
void TreeScroll(HWND hwnd, UINT message, WPARAM wParam) {
    const bool rows = message == WM_VSCROLL;
    RECT c{};
    GetClientRect(hwnd, &c);
    const int width = rows ? 0 : TreeContentWidth(hwnd);
    int at, count, perPage;
    {
        Lock lock(TreeLock());
        auto* d = DataOf<TreeData>(hwnd);
        if (!d) return;
        at = rows ? d->top : d->left;
        count = rows ? static_cast<int>(VisibleItems(*d).size()) : width;
        // Whole rows only, so a page step does not jump over a row that is cut off at the bottom.
        perPage = static_cast<int>(c.bottom) / d->itemHeight;
    }
    const int to = rows ? ListScrolledTo(hwnd, SB_VERT, wParam, at, count, perPage, 1)
                        : ListScrolledTo(hwnd, SB_HORZ, wParam, at, count, static_cast<int>(c.right), kListSideStep);
    Lock lock(TreeLock());
    auto* d = DataOf<TreeData>(hwnd);
    if (!d || to == at) return;
    (rows ? d->top : d->left) = to;
    Touch(hwnd);
}

LRESULT TreeMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The bar follows the rows where they may have changed, and before the
// frame is drawn; counting the rows walks the expanded items, so not after
// every message that builds the tree.
LRESULT CALLBACK TreeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto setBars = [&] { SetListBarsOnce(hwnd, &SetTreeBars); };
    // Done before the message is handled, so the frame is drawn with bars that match the rows.
    if (message == WM_NCPAINT) setBars();
    const LRESULT result = TreeMessage(hwnd, message, wParam, lParam);
    // Insertions, deletions and item changes are left out; after those the bars are brought up to
    // date by the next frame drawing or listed message.
    switch (message) {
        case WM_SIZE:
        case WM_VSCROLL:
        case WM_HSCROLL:
        case WM_MOUSEWHEEL:
        case WM_KEYDOWN:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case TVM_EXPAND:
        case TVM_PLATFORM_USEREXPAND:
        case TVM_ENSUREVISIBLE:
        case TVM_SELECTITEM:
        case TVM_SETITEMHEIGHT: setBars(); break;
        default: break;
    }
    return result;
}

// Answers the tree's own messages and passes the rest to the code shared by item views. Handlers
// that just read or change the data keep the lock to the end, while those that notify the parent
// hold it in short blocks.
LRESULT TreeMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_VSCROLL:
        case WM_HSCROLL: TreeScroll(hwnd, message, wParam); return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_LBUTTONUP:
        case WM_MOUSEMOVE:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
        case WM_RBUTTONUP:
            return TreeMouse(hwnd, message, wParam, lParam) ? 0 : DefWindowProcW(hwnd, message, wParam, lParam);
        case TVM_INSERTITEMW: {
            auto* in = reinterpret_cast<const TVINSERTSTRUCTW*>(lParam);
            Lock lock(TreeLock());
            auto* d = DataOf<TreeData>(hwnd);
            if (!d || !in) return 0;
            // Null and TVI_ROOT both mean the top level; another parent has to exist or nothing is
            // inserted.
            Id parent = (in->hParent == TVI_ROOT || !in->hParent) ? 0 : IdOf(in->hParent);
            if (parent && !Valid(*d, parent)) return 0;
            Node node;
            node.parent = parent;
            const TVITEMW& item = in->item;
            if (item.mask & TVIF_TEXT) {
                if (item.pszText == LPSTR_TEXTCALLBACKW) node.callbackText = true;
                else if (item.pszText) node.text = item.pszText;
            }
            if (item.mask & TVIF_IMAGE) node.image = item.iImage;
            if (item.mask & TVIF_SELECTEDIMAGE) node.selectedImage = item.iSelectedImage;
            if (item.mask & TVIF_PARAM) node.data = item.lParam;
            // The selected bit is left out, as setting it here would mark an item that is not the
            // caret.
            if (item.mask & TVIF_STATE) node.state = item.state & item.stateMask & ~TVIS_SELECTED;
            if (item.mask & TVIF_CHILDREN) node.childrenFlag = item.cChildren;
            // In a tree with check boxes an item starts unticked unless the caller gave it a state
            // image.
            if ((GetWindowLongPtrW(hwnd, GWL_STYLE) & TVS_CHECKBOXES) && !(node.state & TVIS_STATEIMAGEMASK))
                node.state |= INDEXTOSTATEIMAGEMASK(1);
            Id id = d->next++;
            auto& siblings = d->nodes[parent].children;
            // Appending is the default: it also serves a null hInsertAfter, TVI_LAST, and an item
            // that is gone or stands under another parent.
            size_t at = siblings.size();
            if (in->hInsertAfter == TVI_FIRST) {
                at = 0;
            } else if (in->hInsertAfter == TVI_SORT) {
                // The new item goes after those that sort equal: "b" among "a", "b", "c" lands at
                // index 2. The siblings must already be in order for the result to be sorted.
                at = 0;
                while (at < siblings.size() && CompareNoCase(d->nodes[siblings[at]].text, node.text) <= 0) ++at;
            } else if (in->hInsertAfter && in->hInsertAfter != TVI_LAST) {
                size_t after = Valid(*d, IdOf(in->hInsertAfter)) ? PositionOf(*d, IdOf(in->hInsertAfter)) : kNowhere;
                if (after != kNowhere && d->nodes[IdOf(in->hInsertAfter)].parent == parent) at = after + 1;
            }
            node.at = at;
            d->nodes[id] = std::move(node);
            auto& list = d->nodes[parent].children;
            // The items behind the new one keep their old notes of where they stand; PositionOf
            // finds them stale and renews them when asked.
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), id);
            Touch(hwnd);
            return reinterpret_cast<LRESULT>(Handle(id));
        }
        case TVM_DELETEITEM: {
            std::vector<Id> doomed;
            {
                Lock lock(TreeLock());
                auto* d = DataOf<TreeData>(hwnd);
                if (!d) return FALSE;
                // Null means the root here, so a null handle empties the tree.
                Id id = (reinterpret_cast<HTREEITEM>(lParam) == TVI_ROOT || !lParam) ? 0 : IdOf(reinterpret_cast<HTREEITEM>(lParam));
                if (id && !Valid(*d, id)) return FALSE;
                if (id) Collect(*d, id, &doomed);
                else
                    for (Id c : d->nodes[0].children) Collect(*d, c, &doomed);
            }
            // Notifications first (children after their parent), then removal.
            for (Id id : doomed) {
                NMTREEVIEWW nm{};
                {
                    Lock lock(TreeLock());
                    auto* d = DataOf<TreeData>(hwnd);
                    // The parent may delete items itself while it is being told; those are passed
                    // over without a second notification.
                    if (!d || !Valid(*d, id)) continue;
                    nm.itemOld = ItemOf(*d, id);
                }
                NotifyParent(hwnd, TVN_DELETEITEMW, &nm.hdr);
            }
            Lock lock(TreeLock());
            auto* d = DataOf<TreeData>(hwnd);
            if (!d) return FALSE;
            // Each parent's children lose their doomed ones in one pass.
            std::unordered_set<Id> gone, parents;
            // Taken from what still exists after the notifications, so an item already removed is
            // not looked up through the map, which would create it anew.
            for (Id id : doomed)
                if (d->nodes.count(id)) gone.insert(id), parents.insert(d->nodes[id].parent);
            // Done while the doomed nodes are still in the map, since some of these parents are
            // doomed themselves.
            for (Id parent : parents)
                if (d->nodes.count(parent)) std::erase_if(d->nodes[parent].children, [&](Id c) { return gone.count(c) != 0; });
            for (Id id : gone) {
                d->nodes.erase(id);
                // The selection is cleared rather than moved to a neighbour, and no selection
                // notification is sent for it.
                if (d->caret == id) d->caret = 0;
                if (d->dropHilite == id) d->dropHilite = 0;
            }
            // The row numbers have shifted, so the view returns to the first row instead of
            // pointing past the end.
            d->top = 0;
            Touch(hwnd);
            return TRUE;
        }
        // Changes the state and nothing else; TVM_PLATFORM_USEREXPAND is the variant that asks and
        // tells the parent.
        case TVM_EXPAND: {
            Lock lock(TreeLock());
            auto* d = DataOf<TreeData>(hwnd);
            Id id = IdOf(reinterpret_cast<HTREEITEM>(lParam));
            if (!d || !Valid(*d, id)) return FALSE;
            UINT& state = d->nodes[id].state;
            // The low two bits hold the action; other flags in wParam are masked off before the
            // comparison.
            UINT code = static_cast<UINT>(wParam) & 3;
            if (code == TVE_EXPAND || (code == TVE_TOGGLE && !(state & TVIS_EXPANDED))) state |= TVIS_EXPANDED | TVIS_EXPANDEDONCE;
            else if (code == TVE_COLLAPSE || code == TVE_TOGGLE) state &= ~TVIS_EXPANDED;
            Touch(hwnd);
            return TRUE;
        }
        case TVM_PLATFORM_USEREXPAND: {
            Id id = IdOf(reinterpret_cast<HTREEITEM>(lParam));
            NMTREEVIEWW nm{};
            {
                Lock lock(TreeLock());
                auto* d = DataOf<TreeData>(hwnd);
                if (!d || !Valid(*d, id)) return FALSE;
                nm.action = static_cast<UINT>(wParam);
                nm.itemNew = ItemOf(*d, id);
            }
            // A nonzero answer refuses. The parent may also insert children during this call,
            // before the item is opened.
            if (NotifyParent(hwnd, TVN_ITEMEXPANDINGW, &nm.hdr)) return FALSE;
            SendMessageW(hwnd, TVM_EXPAND, wParam, lParam);
            {
                Lock lock(TreeLock());
                auto* d = DataOf<TreeData>(hwnd);
                if (!d || !Valid(*d, id)) return FALSE;
                // Read again so that the parent sees the state after the expansion.
                nm.itemNew = ItemOf(*d, id);
            }
            NMTREEVIEWW done = nm;
            NotifyParent(hwnd, TVN_ITEMEXPANDEDW, &done.hdr);
            return TRUE;
        }
        case TVM_GETITEMRECT: {
            auto* r = reinterpret_cast<RECT*>(lParam);
            if (!r) return FALSE;
            HTREEITEM item;
            // The caller laid the handle into the start of the rectangle; it is copied out before
            // TreeItemRect writes there.
            std::memcpy(&item, r, sizeof item);
            Lock lock(TreeLock());
            auto* d = DataOf<TreeData>(hwnd);
            return d && Valid(*d, IdOf(item)) && TreeItemRect(hwnd, *d, IdOf(item), wParam != 0, r);
        }
        case TVM_GETCOUNT: {
            Lock lock(TreeLock());
            auto* d = DataOf<TreeData>(hwnd);
            // The invisible root is not counted.
            return d ? static_cast<LRESULT>(d->nodes.size() - 1) : 0;
        }
        case TVM_GETINDENT: {
            Lock lock(TreeLock());
            auto* d = DataOf<TreeData>(hwnd);
            return d ? d->indent : 0;
        }
        case TVM_SETINDENT: {
            Lock lock(TreeLock());
            if (auto* d = DataOf<TreeData>(hwnd)) d->indent = std::max(0, static_cast<int>(static_cast<INT_PTR>(wParam)));
            Touch(hwnd);
            return 0;
        }
        // A null handle back means no such item. Sibling and parent steps need a valid starting
        // item, and the visible steps need one that has a row.
        case TVM_GETNEXTITEM: {
            Lock lock(TreeLock());
            auto* d = DataOf<TreeData>(hwnd);
            if (!d) return 0;
            Id id = IdOf(reinterpret_cast<HTREEITEM>(lParam));
            auto sibling = [&](int step) -> Id {
                if (!Valid(*d, id)) return 0;
                // Uses the noted position, so a loop over many siblings does not search the list
                // on each step.
                size_t at = PositionOf(*d, id);
                if (at == kNowhere) return 0;
                auto& s = d->nodes[d->nodes[id].parent].children;
                auto pos = static_cast<std::ptrdiff_t>(at) + step;
                return pos >= 0 && pos < static_cast<std::ptrdiff_t>(s.size()) ? s[static_cast<size_t>(pos)] : 0;
            };
            auto visibleStep = [&](int step) -> Id {
                // Lists all rows for each step, so this is slower than a sibling step in a tree
                // with many rows open.
                auto v = VisibleItems(*d);
                for (size_t i = 0; i < v.size(); ++i)
                    if (v[i].first == id) {
                        auto pos = static_cast<std::ptrdiff_t>(i) + step;
                        return pos >= 0 && pos < static_cast<std::ptrdiff_t>(v.size()) ? v[static_cast<size_t>(pos)].first : 0;
                    }
                return 0;
            };
            Id result = 0;
            switch (wParam) {
                case TVGN_ROOT: result = d->nodes[0].children.empty() ? 0 : d->nodes[0].children.front(); break;
                case TVGN_NEXT: result = sibling(1); break;
                case TVGN_PREVIOUS: result = sibling(-1); break;
                // The root's id is 0, so the parent of a top-level item comes back as a null
                // handle.
                case TVGN_PARENT: result = Valid(*d, id) ? d->nodes[id].parent : 0; break;
                case TVGN_CHILD: {
                    // Null and TVI_ROOT give the first top-level item, so a caller can start at
                    // the top without a handle.
                    Id from = (reinterpret_cast<HTREEITEM>(lParam) == TVI_ROOT || !lParam) ? 0 : id;
                    if (from && !Valid(*d, from)) break;
                    result = d->nodes[from].children.empty() ? 0 : d->nodes[from].children.front();
                    break;
                }
                case TVGN_FIRSTVISIBLE: {
                    auto v = VisibleItems(*d);
                    result = d->top < static_cast<int>(v.size()) ? v[static_cast<size_t>(d->top)].first : 0;
                    break;
                }
                case TVGN_NEXTVISIBLE: result = visibleStep(1); break;
                case TVGN_PREVIOUSVISIBLE: result = visibleStep(-1); break;
                case TVGN_LASTVISIBLE: {
                    auto v = VisibleItems(*d);
                    result = v.empty() ? 0 : v.back().first;
                    break;
                }
                case TVGN_DROPHILITE: result = d->dropHilite; break;
                case TVGN_CARET: result = d->caret; break;
                default: break;
            }
            return reinterpret_cast<LRESULT>(Handle(result));
        }
        case TVM_SELECTITEM: {
            Id id = IdOf(reinterpret_cast<HTREEITEM>(lParam));
            switch (wParam) {
                // The change is reported to the parent as TVC_UNKNOWN, telling it apart from one
                // made by key or mouse. A null item clears the selection.
                case TVGN_CARET: return ChangeSelection(hwnd, id, TVC_UNKNOWN);
                case TVGN_DROPHILITE: {
                    Lock lock(TreeLock());
                    auto* d = DataOf<TreeData>(hwnd);
                    if (!d || (id && !Valid(*d, id))) return FALSE;
                    // The mark is taken from the old target before the new one gets it, so at most
                    // one item carries it through this message.
                    if (Valid(*d, d->dropHilite)) d->nodes[d->dropHilite].state &= ~TVIS_DROPHILITED;
                    d->dropHilite = id;
                    if (id) d->nodes[id].state |= TVIS_DROPHILITED;
                    Touch(hwnd);
                    return TRUE;
                }
                case TVGN_FIRSTVISIBLE: {
                    Lock lock(TreeLock());
                    auto* d = DataOf<TreeData>(hwnd);
                    if (!d || !Valid(*d, id)) return FALSE;
                    auto v = VisibleItems(*d);
                    for (size_t i = 0; i < v.size(); ++i)
                        if (v[i].first == id) d->top = static_cast<int>(i);
                    Touch(hwnd);
                    return TRUE;
                }
                default: return FALSE;
            }
        }
        case TVM_PLATFORM_USERSELECT: return ChangeSelection(hwnd, IdOf(reinterpret_cast<HTREEITEM>(lParam)), TVC_BYMOUSE);
        case TVM_GETITEMW:
        case TVM_SETITEMW: {
            auto* item = reinterpret_cast<TVITEMW*>(lParam);
            if (!item) return FALSE;
            Id id = IdOf(item->hItem);
            if (message == TVM_GETITEMW && (item->mask & TVIF_TEXT)) {
                // Done before the lock is taken, since a callback text comes from the parent.
                std::wstring text = TreeShownText(hwnd, id);
                if (item->pszText && item->cchTextMax > 0 && item->pszText != LPSTR_TEXTCALLBACKW) {
                    // One place goes to the terminator: "branch" with cchTextMax 5 is returned as
                    // "bran".
                    int n = std::min<int>(static_cast<int>(text.size()), item->cchTextMax - 1);
                    std::copy_n(text.begin(), n, item->pszText);
                    item->pszText[n] = 0;
                }
            }
            Lock lock(TreeLock());
            auto* d = DataOf<TreeData>(hwnd);
            if (!d || !Valid(*d, id)) return FALSE;
            Node& node = d->nodes[id];
            if (message == TVM_SETITEMW) {
                if (item->mask & TVIF_TEXT) {
                    node.callbackText = item->pszText == LPSTR_TEXTCALLBACKW;
                    // A callback item keeps no text of its own, and a null text empties the label.
                    node.text = item->pszText && !node.callbackText ? item->pszText : L"";
                    node.labelWidth = -1;
                }
                if (item->mask & TVIF_IMAGE) node.image = item->iImage;
                if (item->mask & TVIF_SELECTEDIMAGE) node.selectedImage = item->iSelectedImage;
                if (item->mask & TVIF_PARAM) node.data = item->lParam;
                if (item->mask & TVIF_CHILDREN) node.childrenFlag = item->cChildren;
                if (item->mask & TVIF_STATE) {
                    UINT mask = item->stateMask & ~TVIS_SELECTED;  // the selection moves through TVM_SELECTITEM
                    // Bits outside the mask stay. With mask 0xF000, a state of 0x1020 and a new
                    // 0x2000 give 0x2020.
                    node.state = (node.state & ~mask) | (item->state & mask);
                }
                Touch(hwnd);
                return TRUE;
            }
            if (item->mask & TVIF_IMAGE) item->iImage = node.image;
            if (item->mask & TVIF_SELECTEDIMAGE) item->iSelectedImage = node.selectedImage;
            if (item->mask & TVIF_PARAM) item->lParam = node.data;
            if (item->mask & TVIF_STATE) item->state = node.state & item->stateMask;
            // Real children decide first; without any, the flag given by the caller is reported
            // when it is 1.
            if (item->mask & TVIF_CHILDREN) item->cChildren = node.children.empty() ? (node.childrenFlag == 1 ? 1 : 0) : 1;
            return TRUE;
        }
        case TVM_GETITEMSTATE: {
            Lock lock(TreeLock());
            auto* d = DataOf<TreeData>(hwnd);
            Id id = IdOf(reinterpret_cast<HTREEITEM>(wParam));
            return d && Valid(*d, id) ? d->nodes[id].state & static_cast<UINT>(lParam) : 0;
        }
        case TVM_HITTEST: {
            auto* info = reinterpret_cast<TVHITTESTINFO*>(lParam);
            Lock lock(TreeLock());
            auto* d = DataOf<TreeData>(hwnd);
            if (!d || !info) return 0;
            info->hItem = nullptr;
            info->flags = TVHT_NOWHERE;
            auto v = VisibleItems(*d);
            // Division rounds toward zero, so a point just above the client area would count as
            // row 0; it is therefore given its own case.
            int row = d->top + (info->pt.y >= 0 ? info->pt.y / d->itemHeight : -1);
            if (info->pt.y < 0 || row >= static_cast<int>(v.size())) return 0;
            Id id = v[static_cast<size_t>(row)].first;
            RECT text;
            TreeItemRect(hwnd, *d, id, true, &text);
            bool atRoot = (GetWindowLongPtrW(hwnd, GWL_STYLE) & TVS_LINESATROOT) != 0;
            // Where the check box or image begins, which is the label's position without
            // ImageArea; the indent before it holds the button.
            int levelX = d->indent * (v[static_cast<size_t>(row)].second + (atRoot ? 1 : 0)) - d->left;
            // The tests run from right to left, so each one can rely on the point being left of
            // the previous limit. With an indent of 19, lines at the root and an image, a
            // top-level row has its button zone at 0 to 18, the image at 19 to 36 and the label
            // from 37.
            if (info->pt.x >= text.right) info->flags = TVHT_ONITEMRIGHT;
            else if (info->pt.x >= text.left) info->flags = TVHT_ONITEMLABEL;
            else if (info->pt.x >= levelX) info->flags = (GetWindowLongPtrW(hwnd, GWL_STYLE) & TVS_CHECKBOXES) && info->pt.x < levelX + 16
                                                             ? TVHT_ONITEMSTATEICON
                                                             : TVHT_ONITEMICON;
            else if (info->pt.x >= levelX - d->indent) info->flags = TVHT_ONITEMBUTTON;
            else info->flags = TVHT_ONITEMINDENT;
            info->hItem = Handle(id);
            return reinterpret_cast<LRESULT>(info->hItem);
        }
        case TVM_SORTCHILDREN:
        case TVM_SORTCHILDRENCB: {
            const TVSORTCB* cb = message == TVM_SORTCHILDRENCB ? reinterpret_cast<const TVSORTCB*>(lParam) : nullptr;
            // The callback form names the parent inside its structure, the plain form in lParam
            // itself.
            HTREEITEM parentHandle = cb ? cb->hParent : reinterpret_cast<HTREEITEM>(lParam);
            // The comparison runs on a copy of the part sorted, without the lock.
            SortNodes copy;
            std::vector<Id> sorted;
            Id parent = (parentHandle == TVI_ROOT || !parentHandle) ? 0 : IdOf(parentHandle);
            {
                Lock lock(TreeLock());
                auto* d = DataOf<TreeData>(hwnd);
                if (!d) return FALSE;
                if (parent && !Valid(*d, parent)) return FALSE;
                CopyForSort(*d, parent, wParam != 0, &copy, &sorted);
            }
            // Runs without the lock because the comparison may be the caller's own code.
            SortChildren(copy, parent, wParam != 0, cb);
            Lock lock(TreeLock());
            auto* d = DataOf<TreeData>(hwnd);
            if (!d) return FALSE;
            for (Id id : sorted) {
                auto it = d->nodes.find(id);
                std::vector<Id>& children = copy.at(id).children;
                // A list whose length changed while the lock was free is left in its present
                // order, since the sorted copy would lose or revive items.
                if (it != d->nodes.end() && it->second.children.size() == children.size())
                    it->second.children = std::move(children);
            }
            Touch(hwnd);
            return TRUE;
        }
        case TVM_ENSUREVISIBLE: {
            Lock lock(TreeLock());
            auto* d = DataOf<TreeData>(hwnd);
            Id id = IdOf(reinterpret_cast<HTREEITEM>(lParam));
            if (!d || !Valid(*d, id)) return FALSE;
            // The ancestors are opened first, otherwise the item would have no row to scroll to;
            // no expansion notifications are sent for this.
            for (Id p = d->nodes[id].parent; p != 0; p = d->nodes[p].parent) d->nodes[p].state |= TVIS_EXPANDED | TVIS_EXPANDEDONCE;
            auto v = VisibleItems(*d);
            RECT c;
            GetClientRect(hwnd, &c);
            int perPage = std::max(1, static_cast<int>(c.bottom) / d->itemHeight);
            for (size_t i = 0; i < v.size(); ++i)
                if (v[i].first == id) {
                    // The view moves as little as needed: with 5 rows a page and top 0, row 7
                    // gives top 7 - 5 + 1 = 3, while a row above top becomes the first one. A row
                    // already in view changes nothing.
                    int row = static_cast<int>(i);
                    if (row < d->top) d->top = row;
                    else if (row >= d->top + perPage) d->top = row - perPage + 1;
                }
            Touch(hwnd);
            return TRUE;
        }
        case WM_MOUSEWHEEL: {
            RECT c;
            GetClientRect(hwnd, &c);
            Lock lock(TreeLock());
            auto* d = DataOf<TreeData>(hwnd);
            if (!d) return 0;
            const int rows = static_cast<int>(VisibleItems(*d).size());
            // The limit is given in whole rows, the same count that TVM_GETVISIBLECOUNT reports.
            const int top = WheelScrolledTop(d->top, wParam, rows, static_cast<int>(c.bottom) / d->itemHeight);
            if (top != d->top) {
                d->top = top;
                Touch(hwnd);
            }
            return 0;
        }
        case TVM_GETVISIBLECOUNT: {
            Lock lock(TreeLock());
            auto* d = DataOf<TreeData>(hwnd);
            RECT c;
            GetClientRect(hwnd, &c);
            // A row cut off at the bottom does not count: 100 pixels with rows of 18 give 5.
            return d ? static_cast<int>(c.bottom) / d->itemHeight : 0;
        }
        case TVM_SETITEMHEIGHT:
        case TVM_GETITEMHEIGHT: {
            Lock lock(TreeLock());
            auto* d = DataOf<TreeData>(hwnd);
            if (!d) return 0;
            // Both messages answer with the height before the call. A height of 0 or less is
            // ignored, which keeps the divisions by it valid.
            int old = d->itemHeight;
            if (message == TVM_SETITEMHEIGHT && static_cast<int>(static_cast<INT_PTR>(wParam)) > 0)
                d->itemHeight = static_cast<int>(static_cast<INT_PTR>(wParam));
            return old;
        }
        case TVM_SETBKCOLOR:
        case TVM_SETTEXTCOLOR: {
            Lock lock(TreeLock());
            auto* d = DataOf<TreeData>(hwnd);
            if (!d) return 0;
            COLORREF& c = message == TVM_SETBKCOLOR ? d->bk : d->text;
            COLORREF old = c;
            // The value -1 brings back the system colour, read at this moment; a later change of
            // the system colours is not followed.
            c = static_cast<COLORREF>(lParam) == static_cast<COLORREF>(-1) ? GetSysColor(message == TVM_SETBKCOLOR ? COLOR_WINDOW : COLOR_WINDOWTEXT)
                                                                           : static_cast<COLORREF>(lParam);
            Touch(hwnd);
            return old;
        }
        default: {
            // Gives the shared code the tree's message numbers next to its own functions for
            // editing, keys and painting. The lambda turns the message's item parameter into the
            // id that TreeBeginLabelEdit takes.
            static constexpr ItemViewKind kind{
                TVM_SETIMAGELIST, TVM_GETIMAGELIST, TVM_EDITLABELW, TVM_GETEDITCONTROL, TVM_ENDEDITLABELNOW, TVN_KEYDOWN,
                [](HWND h, WPARAM, LPARAM item) { return TreeBeginLabelEdit(h, IdOf(reinterpret_cast<HTREEITEM>(item))); },
                &TreeEndLabelEdit, &TreeKeyDown, &TreePaint};
            return ItemViewProcTail(hwnd, message, wParam, lParam, kind);
        }
    }
}

std::unique_ptr<ControlData> MakeTree() { return std::make_unique<TreeData>(); }

}  // namespace

// Ties the class name to the procedure and to the factory for its data. The two belong together,
// as the procedure reads the window's data as TreeData.
void RegisterTreeViewClass() {
    WindowClass c;
    c.name = WC_TREEVIEW;
    c.proc = &TreeProc;
    c.makeData = &MakeTree;
    RegisterBuiltInClass(c);
}

}  // namespace platform::ui
