// Controls of the sample dialog driven as a person would: list view, tree,
// up-down, slider, tab, combo box, edits, and a context menu chosen through
// the driver.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/files.h"
#include "platform/paint.h"
#include "platform/treectrl.h"
#include "platform/resources.h"
#include "platform/uidriver.h"
#include "testing/SampleDialog.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"

using platform::ScriptedUiDriver;
namespace user = platform::user;

namespace {

// Runs the sample dialog with `steps`, then OK.
CSampleDialog* RunSample(CSampleDialog& dialog, ScriptedUiDriver& driver, std::vector<ScriptedUiDriver::Step> steps) {
    steps.push_back([](HWND d) { user::Click(d, IDOK); });
    driver.Dialog(L"Sample Settings", std::move(steps));
    platform::UiDriverScope scope(&driver);
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_TRUE(driver.Problems().empty());
    return &dialog;
}

std::vector<std::wstring> Matching(const std::vector<std::wstring>& log, const wchar_t* prefix) {
    std::vector<std::wstring> out;
    for (const auto& l : log)
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
}

int CompareByText(LPARAM a, LPARAM b, LPARAM list) {
    auto* l = reinterpret_cast<CListCtrl*>(list);
    return -l->GetItemText(static_cast<int>(a), 0).Compare(l->GetItemText(static_cast<int>(b), 0));
}

int CompareByDataDescending(LPARAM a, LPARAM b, LPARAM) { return a > b ? -1 : (a < b ? 1 : 0); }

}  // namespace

TEST(ListView, ColumnsItemsSubItemsAndData) {
    CSampleDialog dialog;
    ScriptedUiDriver driver;
    RunSample(dialog, driver, {[&](HWND) {
        CListCtrl& list = dialog.m_list;
        EXPECT_EQ(3, list.GetItemCount());
        EXPECT_EQ(2, list.GetHeaderCtrl()->GetItemCount());
        EXPECT_EQ(L"beta", list.GetItemText(1, 0));
        EXPECT_EQ(L"20", list.GetItemText(1, 1));
        EXPECT_EQ(101u, list.GetItemData(1));
        LVFINDINFOW find{};
        find.flags = LVFI_PARAM;
        find.lParam = 102;
        EXPECT_EQ(2, list.FindItem(&find));
        find.flags = LVFI_STRING | LVFI_PARTIAL;
        find.psz = L"GAM";
        EXPECT_EQ(2, list.FindItem(&find));
        // Columns insert and delete with their sub-items.
        list.InsertColumn(1, L"Unit", LVCFMT_LEFT, 40);
        EXPECT_EQ(L"", list.GetItemText(1, 1));
        EXPECT_EQ(L"20", list.GetItemText(1, 2));
        list.DeleteColumn(1);
        EXPECT_EQ(L"20", list.GetItemText(1, 1));
        EXPECT_FALSE(list.SetItemText(1, 5, L"x"));  // no such column
        // Deleting a row moves the later ones up.
        EXPECT_TRUE(list.DeleteItem(0));
        EXPECT_EQ(L"beta", list.GetItemText(0, 0));
        EXPECT_EQ(-1, list.GetNextItem(-1, LVNI_SELECTED));
        EXPECT_FALSE(list.DeleteItem(7));
    }});
}

TEST(ListView, ClicksSelectRowsAndNotifyTheDialog) {
    CSampleDialog dialog;
    ScriptedUiDriver driver;
    int selectedAfterBlankClick = 0;
    RunSample(dialog, driver,
              {[](HWND d) { user::ClickListItem(d, IDC_ITEMS_LIST, 1); },
               [&](HWND d) {
                   // Right of the last column the click hits no row and clears the selection.
                   CRect row;
                   dialog.m_list.GetItemRect(2, &row, LVIR_BOUNDS);
                   user::ClickListPoint(d, IDC_ITEMS_LIST, POINT{row.right + 5, row.top + 3});
                   selectedAfterBlankClick = dialog.m_list.GetNextItem(-1, LVNI_SELECTED);
                   // The hit test at the row's own x finds the row at that height.
                   EXPECT_EQ(2, dialog.m_list.HitTest(CPoint(row.left + 5, row.top + 3)));
               },
               [](HWND d) { user::ClickListItem(d, IDC_ITEMS_LIST, 2); }});
    EXPECT_EQ(-1, selectedAfterBlankClick);
    EXPECT_EQ((std::vector<std::wstring>{L"click 1 selected 1", L"click -1 selected -1", L"click 2 selected 2"}),
              Matching(dialog.log, L"click"));
    EXPECT_EQ((std::vector<std::wstring>{L"selected 1 data 101", L"selected 2 data 102"}), Matching(dialog.log, L"selected"));
}

TEST(ListView, SingleSelectionCheckBoxesAndSorting) {
    CSampleDialog dialog;
    ScriptedUiDriver driver;
    RunSample(dialog, driver, {[&](HWND d) {
        CListCtrl& list = dialog.m_list;
        list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
        EXPECT_EQ(1u, list.GetSelectedCount());  // single selection
        EXPECT_EQ(2, list.GetNextItem(-1, LVNI_SELECTED));
        list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_CHECKBOXES);
        EXPECT_FALSE(list.GetCheck(1));
        user::ToggleListCheck(d, IDC_ITEMS_LIST, 1);
        EXPECT_TRUE(list.GetCheck(1));
        list.SetCheck(1, FALSE);
        EXPECT_FALSE(list.GetCheck(1));
        // Sorting by item data keeps the sub-items and the selection with their rows.
        list.SortItems(&CompareByDataDescending, 0);
        EXPECT_EQ(L"gamma", list.GetItemText(0, 0));
        EXPECT_EQ(L"30", list.GetItemText(0, 1));
        EXPECT_EQ(0, list.GetNextItem(-1, LVNI_SELECTED));
        list.SortItemsEx(&CompareByText, reinterpret_cast<DWORD_PTR>(&list));
        EXPECT_EQ(L"gamma", list.GetItemText(0, 0));
        EXPECT_EQ(L"alpha", list.GetItemText(2, 0));
    }});
}

TEST(ListView, HeaderClickAndContextMenuChosenThroughTheDriver) {
    CSampleDialog dialog;
    ScriptedUiDriver driver;
    driver.Dialog(L"", {[](HWND d) { user::RightClickListItem(d, IDC_ITEMS_LIST, 0); },
                        [](HWND d) { user::ClickListHeader(d, IDC_ITEMS_LIST, 1); },
                        [](HWND d) { user::Click(d, IDOK); }})
        .Menu(32817);
    platform::UiDriverScope scope(&driver);
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_TRUE(driver.Problems().empty());
    EXPECT_EQ(std::vector<std::wstring>{L"command 32817"}, Matching(dialog.log, L"command"));
    EXPECT_EQ(std::vector<std::wstring>{L"column 1"}, Matching(dialog.log, L"column"));
    auto events = driver.Events();
    ASSERT_EQ(2u, events.size());
    EXPECT_EQ(platform::UiEvent::Kind::Menu, events[1].kind);
    ASSERT_EQ(4u, events[1].menu.size());
    EXPECT_EQ(L"&Add To Favorites", events[1].menu[0].text);
    EXPECT_TRUE(events[1].menu[3].flags & MF_GRAYED);
}

TEST(ListView, GrayedMenuItemCannotBeChosen) {
    CSampleDialog dialog;
    ScriptedUiDriver driver;
    driver.Dialog(L"", {[](HWND d) { user::RightClickListItem(d, IDC_ITEMS_LIST, 0); }, [](HWND d) { user::Click(d, IDOK); }})
        .Menu(32818);
    platform::UiDriverScope scope(&driver);
    dialog.DoModal();
    EXPECT_TRUE(Matching(dialog.log, L"command").empty());
    EXPECT_EQ(1u, driver.Problems().size());
}

TEST(TreeView, ItemsParentsExpandSelectAndNotify) {
    CSampleDialog dialog;
    ScriptedUiDriver driver;
    RunSample(dialog, driver,
              {[&](HWND d) {
                   CTreeCtrl& tree = dialog.m_tree;
                   HTREEITEM root = tree.GetRootItem();
                   EXPECT_EQ(L"model", tree.GetItemText(root));
                   HTREEITEM sub = tree.GetChildItem(root);
                   EXPECT_EQ(L"sub", tree.GetItemText(sub));
                   EXPECT_EQ(L"other", tree.GetItemText(tree.GetNextSiblingItem(sub)));
                   EXPECT_EQ(root, tree.GetParentItem(sub));
                   EXPECT_TRUE(tree.ItemHasChildren(sub));
                   EXPECT_EQ(4u, tree.GetCount());
                   EXPECT_TRUE(tree.GetItemState(root, TVIS_EXPANDED) & TVIS_EXPANDED);
                   EXPECT_FALSE(tree.GetItemState(sub, TVIS_EXPANDED) & TVIS_EXPANDED);
                   tree.SetItemData(sub, 77);
                   EXPECT_EQ(77u, tree.GetItemData(sub));
                   HTREEITEM p = user::FindTreeItem(d, IDC_TREE, {L"model", L"sub", L"p"});
                   ASSERT_NE(nullptr, p);
                   // A collapsed item's child is not visible: it has no rectangle until it is.
                   CRect r;
                   EXPECT_FALSE(tree.GetItemRect(p, &r, TRUE));
                   user::ExpandTreeItem(d, IDC_TREE, sub);
                   EXPECT_TRUE(tree.GetItemRect(p, &r, TRUE));
                   EXPECT_EQ(p, tree.HitTest(CPoint(r.left + 2, r.top + 2)));
                   user::SelectTreeItem(d, IDC_TREE, p);
                   EXPECT_EQ(p, tree.GetSelectedItem());
               },
               [&](HWND) {
                   CTreeCtrl& tree = dialog.m_tree;
                   HTREEITEM root = tree.GetRootItem();
                   tree.InsertItem(L"aaa", root, TVI_SORT);
                   EXPECT_EQ(L"aaa", tree.GetItemText(tree.GetChildItem(root)));
                   tree.InsertItem(L"zzz", root, TVI_FIRST);
                   tree.SortChildren(root);
                   EXPECT_EQ(L"aaa", tree.GetItemText(tree.GetChildItem(root)));
                   // Deleting the selected item's parent takes the selection away too.
                   HTREEITEM sub = user::FindTreeItem(dialog.m_hWnd, IDC_TREE, {L"model", L"sub"});
                   EXPECT_TRUE(tree.DeleteItem(sub));
                   EXPECT_EQ(nullptr, tree.GetSelectedItem());
                   EXPECT_EQ(4u, tree.GetCount());
               }});
    EXPECT_EQ(std::vector<std::wstring>{L"tree p"}, Matching(dialog.log, L"tree"));
}

// The parent of a tree that colours item text by its data: 1 red, else default.
LRESULT CALLBACK CustomDrawParent(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == NM_CUSTOMDRAW) {
        auto* draw = reinterpret_cast<NMTVCUSTOMDRAW*>(lParam);
        if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
        if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT && draw->nmcd.lItemlParam == 1) draw->clrText = RGB(255, 0, 0);
        return CDRF_DODEFAULT;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

TEST(TreeView, CustomDrawColoursItemTextAndBoldItemsDrawWider) {
    WNDCLASSW cls{};
    cls.lpfnWndProc = CustomDrawParent;
    cls.lpszClassName = L"TreeCustomDrawParent";
    RegisterClassW(&cls);
    HWND parent = CreateWindowExW(0, L"TreeCustomDrawParent", L"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 80, nullptr,
                                  nullptr, nullptr, nullptr);
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 80), CWnd::FromHandle(parent), 5));
    HTREEITEM red = tree.InsertItem(L"WWWW");
    tree.SetItemData(red, 1);
    HTREEITEM plain = tree.InsertItem(L"WWWW");
    HTREEITEM bold = tree.InsertItem(L"WWWW");
    tree.SetItemState(bold, TVIS_BOLD, TVIS_BOLD);
    CBitmap image;
    ASSERT_TRUE(platform::RenderWindow(tree.GetSafeHwnd(), &image));
    auto count = [&](HTREEITEM item, bool redPixels) {
        CRect r;
        tree.GetItemRect(item, &r, FALSE);
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                COLORREF c = image.GetPixel(x, y);
                bool isRed = GetRValue(c) > 200 && GetGValue(c) < 80;
                bool isDark = GetRValue(c) < 80 && GetGValue(c) < 80;
                n += (redPixels ? isRed : isDark) ? 1 : 0;
            }
        return n;
    };
    EXPECT_GT(count(red, true), 20);
    EXPECT_EQ(0, count(plain, true));
    EXPECT_GT(count(bold, false), count(plain, false) + 10);
    tree.DestroyWindow();
    DestroyWindow(parent);
}

// What a tree's paint told its parent of each row it drew (NM_CUSTOMDRAW).
struct PaintedTreeRow {
    HTREEITEM item;
    int level;
    LONG top;
    bool operator==(const PaintedTreeRow&) const = default;
};
std::vector<PaintedTreeRow> g_paintedTreeRows;

LRESULT CALLBACK RowRecordingParent(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == NM_CUSTOMDRAW) {
        auto* draw = reinterpret_cast<NMTVCUSTOMDRAW*>(lParam);
        if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
        if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT)
            g_paintedTreeRows.push_back(
                {reinterpret_cast<HTREEITEM>(draw->nmcd.dwItemSpec), draw->iLevel, draw->nmcd.rc.top});
        return CDRF_DODEFAULT;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// A tree of many items, some expanded two levels deep, paints the rows from
// its first row shown down to its bottom, in order, each at its depth and its
// place: from the top, the middle, a row inside an expanded item, the last
// full page and the last row alone.
TEST(TreeView, APaintDrawsTheRowsShownFromItsFirstRowInOrderAtTheirDepths) {
    WNDCLASSW cls{};
    cls.lpfnWndProc = RowRecordingParent;
    cls.lpszClassName = L"TreeRowRecordingParent";
    RegisterClassW(&cls);
    HWND parent = CreateWindowExW(0, L"TreeRowRecordingParent", L"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                                  nullptr, nullptr, nullptr);
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES, CRect(0, 0, 200, 100),
                            CWnd::FromHandle(parent), 5));
    // The rows as they show, worked out as the tree is built: every third
    // item expanded with its two children, the first child of every sixth
    // expanded with its child; the others' children stay hidden.
    std::vector<std::pair<HTREEITEM, int>> rows;
    for (int i = 0; i < 400; ++i) {
        HTREEITEM item = tree.InsertItem((L"item " + std::to_wstring(i)).c_str());
        rows.emplace_back(item, 0);
        for (int c = 0; c < 2; ++c) {
            HTREEITEM child = tree.InsertItem((L"child " + std::to_wstring(c)).c_str(), item);
            HTREEITEM grandchild = tree.InsertItem(L"grandchild", child);
            if (i % 3 != 0) continue;
            rows.emplace_back(child, 1);
            if (c == 0 && i % 6 == 0) {
                tree.Expand(child, TVE_EXPAND);
                rows.emplace_back(grandchild, 2);
            }
        }
        if (i % 3 == 0) tree.Expand(item, TVE_EXPAND);
    }
    const int itemHeight = static_cast<int>(SendMessageW(tree.GetSafeHwnd(), TVM_GETITEMHEIGHT, 0, 0));
    ASSERT_GT(itemHeight, 0);
    const int perPaint = (100 + itemHeight - 1) / itemHeight;
    const int count = static_cast<int>(rows.size());
    for (int first : {0, 1, count / 2, count / 2 + 1, count - perPaint, count - 1}) {
        SCOPED_TRACE(first);
        ASSERT_TRUE(SendMessageW(tree.GetSafeHwnd(), TVM_SELECTITEM, TVGN_FIRSTVISIBLE,
                                 reinterpret_cast<LPARAM>(rows[static_cast<size_t>(first)].first)));
        std::vector<PaintedTreeRow> expected;
        for (int k = first; k < std::min(count, first + perPaint); ++k)
            expected.push_back({rows[static_cast<size_t>(k)].first, rows[static_cast<size_t>(k)].second,
                                static_cast<LONG>((k - first) * itemHeight)});
        g_paintedTreeRows.clear();
        CBitmap image;
        ASSERT_TRUE(platform::RenderWindow(tree.GetSafeHwnd(), &image));
        EXPECT_EQ(expected, g_paintedTreeRows);
    }
    tree.DestroyWindow();
    DestroyWindow(parent);
}

// The items under `parent` read forwards with GetNextSiblingItem and
// backwards with GetPrevSiblingItem; both must give the same order.
std::vector<std::wstring> SiblingTexts(CTreeCtrl& tree, HTREEITEM parent) {
    std::vector<std::wstring> forwards, backwards;
    HTREEITEM last = nullptr;
    for (HTREEITEM i = parent ? tree.GetChildItem(parent) : tree.GetRootItem(); i; i = tree.GetNextSiblingItem(i)) {
        forwards.emplace_back(tree.GetItemText(i).GetString());
        last = i;
    }
    for (HTREEITEM i = last; i; i = tree.GetPrevSiblingItem(i)) backwards.emplace_back(tree.GetItemText(i).GetString());
    std::reverse(backwards.begin(), backwards.end());
    EXPECT_EQ(forwards, backwards);
    return forwards;
}

int CompareByDataAscending(LPARAM a, LPARAM b, LPARAM) { return a < b ? -1 : (a > b ? 1 : 0); }

TEST(TreeView, SiblingsKeepTheirOrderThroughInsertionsRemovalsSortsAndClearing) {
    HWND parent = CreateWindowExW(0, L"AfxWnd", L"", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, parent);
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD, CRect(0, 0, 200, 200), CWnd::FromHandle(parent), 5));
    using Texts = std::vector<std::wstring>;
    HTREEITEM b = tree.InsertItem(L"b");
    HTREEITEM d = tree.InsertItem(L"d", TVI_ROOT, TVI_LAST);
    EXPECT_EQ((Texts{L"b", L"d"}), SiblingTexts(tree, nullptr));  // walked: positions noted
    HTREEITEM a = tree.InsertItem(L"a", TVI_ROOT, TVI_FIRST);
    EXPECT_EQ(b, tree.GetNextSiblingItem(a));
    EXPECT_EQ(d, tree.GetNextSiblingItem(b));  // b moved one place on
    HTREEITEM c = tree.InsertItem(L"c", TVI_ROOT, b);
    EXPECT_EQ(c, tree.GetNextSiblingItem(b));
    EXPECT_EQ(b, tree.GetPrevSiblingItem(c));
    tree.InsertItem(L"e", TVI_ROOT, d);  // after the last
    tree.InsertItem(L"bb", TVI_ROOT, TVI_SORT);
    EXPECT_EQ((Texts{L"a", L"b", L"bb", L"c", L"d", L"e"}), SiblingTexts(tree, nullptr));
    // Children of an item are siblings apart from the top level.
    HTREEITEM c2 = tree.InsertItem(L"c2", c);
    HTREEITEM c1 = tree.InsertItem(L"c1", c, TVI_FIRST);
    HTREEITEM c3 = tree.InsertItem(L"c3", c, c2);
    EXPECT_EQ((Texts{L"c1", L"c2", L"c3"}), SiblingTexts(tree, c));
    EXPECT_EQ(nullptr, tree.GetPrevSiblingItem(c1));
    EXPECT_EQ(nullptr, tree.GetNextSiblingItem(c3));
    // An item named as "after" that is not among the parent's children puts the new one last.
    tree.InsertItem(L"c4", c, a);
    EXPECT_EQ((Texts{L"c1", L"c2", L"c3", L"c4"}), SiblingTexts(tree, c));

    // Removal of the first, a middle one with its children, the last.
    ASSERT_TRUE(tree.DeleteItem(a));
    EXPECT_EQ(nullptr, tree.GetPrevSiblingItem(b));
    ASSERT_TRUE(tree.DeleteItem(c));
    EXPECT_EQ(d, tree.GetNextSiblingItem(tree.GetNextSiblingItem(b)));
    EXPECT_EQ(nullptr, tree.GetNextSiblingItem(c2));  // gone with its parent
    EXPECT_EQ((Texts{L"b", L"bb", L"d", L"e"}), SiblingTexts(tree, nullptr));
    ASSERT_TRUE(tree.DeleteItem(tree.GetNextSiblingItem(d)));
    EXPECT_EQ((Texts{L"b", L"bb", L"d"}), SiblingTexts(tree, nullptr));
    EXPECT_EQ(3u, tree.GetCount());

    // Sorting by text and by data.
    HTREEITEM z = tree.InsertItem(L"Z", TVI_ROOT, TVI_FIRST);
    tree.InsertItem(L"a", TVI_ROOT, b);
    EXPECT_EQ((Texts{L"Z", L"b", L"a", L"bb", L"d"}), SiblingTexts(tree, nullptr));
    ASSERT_TRUE(tree.SortChildren(TVI_ROOT));
    EXPECT_EQ(nullptr, tree.GetNextSiblingItem(z));
    EXPECT_EQ((Texts{L"a", L"b", L"bb", L"d", L"Z"}), SiblingTexts(tree, nullptr));
    std::vector<std::pair<LPARAM, std::wstring>> byData = {{4, L"a"}, {2, L"b"}, {5, L"bb"}, {1, L"d"}, {3, L"Z"}};
    for (HTREEITEM i = tree.GetRootItem(); i; i = tree.GetNextSiblingItem(i))
        for (const auto& [data, text] : byData)
            if (text == tree.GetItemText(i).GetString()) tree.SetItemData(i, static_cast<DWORD_PTR>(data));
    TVSORTCB sort{};
    sort.hParent = TVI_ROOT;
    sort.lpfnCompare = CompareByDataAscending;
    ASSERT_TRUE(tree.SortChildrenCB(&sort));
    EXPECT_EQ((Texts{L"d", L"b", L"Z", L"a", L"bb"}), SiblingTexts(tree, nullptr));

    // Clearing, then a list that grows at both ends and is walked from its middle.
    ASSERT_TRUE(tree.DeleteAllItems());
    EXPECT_EQ(0u, tree.GetCount());
    EXPECT_EQ(nullptr, tree.GetRootItem());
    Texts expected;
    HTREEITEM middle = tree.InsertItem(L"m");
    expected.push_back(L"m");
    for (int i = 0; i < 50; ++i) {
        std::wstring front = L"f" + std::to_wstring(i), back = L"l" + std::to_wstring(i);
        tree.InsertItem(front.c_str(), TVI_ROOT, TVI_FIRST);
        tree.InsertItem(back.c_str(), TVI_ROOT, TVI_LAST);
        expected.insert(expected.begin(), front);
        expected.push_back(back);
        ASSERT_EQ(L"l0", std::wstring(tree.GetItemText(tree.GetNextSiblingItem(middle)).GetString())) << i;
    }
    EXPECT_EQ(expected, SiblingTexts(tree, nullptr));
    EXPECT_EQ(101u, tree.GetCount());
    tree.DestroyWindow();
    DestroyWindow(parent);
}

// The texts of the items under `item`, each followed by its children in
// parentheses: "b(d a) c".
std::wstring Outline(CTreeCtrl& tree, HTREEITEM item) {
    std::wstring out;
    for (HTREEITEM i = item ? tree.GetChildItem(item) : tree.GetRootItem(); i; i = tree.GetNextSiblingItem(i)) {
        if (!out.empty()) out += L' ';
        out += tree.GetItemText(i).GetString();
        if (tree.GetChildItem(i)) out += L"(" + Outline(tree, i) + L")";
    }
    return out;
}

int CompareDataDescending(LPARAM a, LPARAM b, LPARAM) { return a > b ? -1 : (a < b ? 1 : 0); }

// A sort orders the children of the item it is given, with every level
// below it when recursive, and leaves the rest of the tree as it was, on a
// tree of mixed depths; equal keys keep their order.
TEST(TreeView, ASortOrdersOnlyThePartOfTheTreeItIsGiven) {
    HWND parent = CreateWindowExW(0, L"AfxWnd", L"", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, parent);
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD, CRect(0, 0, 200, 200), CWnd::FromHandle(parent), 5));
    // Builds "c(z(3 1 2) y x) b a(n m(q p))" anew.
    auto build = [&]() {
        tree.DeleteAllItems();
        HTREEITEM c = tree.InsertItem(L"c");
        HTREEITEM z = tree.InsertItem(L"z", c);
        for (const wchar_t* t : {L"3", L"1", L"2"}) tree.InsertItem(t, z);
        tree.InsertItem(L"y", c);
        tree.InsertItem(L"x", c);
        tree.InsertItem(L"b");
        HTREEITEM a = tree.InsertItem(L"a");
        tree.InsertItem(L"n", a);
        HTREEITEM m = tree.InsertItem(L"m", a);
        tree.InsertItem(L"q", m);
        tree.InsertItem(L"p", m);
    };
    build();
    ASSERT_EQ(L"c(z(3 1 2) y x) b a(n m(q p))", Outline(tree, nullptr));
    struct Case {
        std::vector<std::wstring> at;  // the path of texts to the item sorted; empty for the root
        bool recurse;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {{}, false, L"a(n m(q p)) b c(z(3 1 2) y x)"},
        {{}, true, L"a(m(p q) n) b c(x y z(1 2 3))"},
        {{L"c"}, false, L"c(x y z(3 1 2)) b a(n m(q p))"},
        {{L"c"}, true, L"c(x y z(1 2 3)) b a(n m(q p))"},
        {{L"c", L"z"}, true, L"c(z(1 2 3) y x) b a(n m(q p))"},
        {{L"a", L"m"}, false, L"c(z(3 1 2) y x) b a(n m(p q))"},
        {{L"b"}, true, L"c(z(3 1 2) y x) b a(n m(q p))"},  // no children
    };
    for (const Case& k : cases) {
        build();
        HTREEITEM item = TVI_ROOT;
        if (!k.at.empty()) {
            item = tree.GetRootItem();
            for (size_t level = 0; level < k.at.size(); ++level) {
                if (level) item = tree.GetChildItem(item);
                while (item && k.at[level] != tree.GetItemText(item).GetString()) item = tree.GetNextSiblingItem(item);
                ASSERT_NE(nullptr, item);
            }
        }
        ASSERT_TRUE(tree.SendMessage(TVM_SORTCHILDREN, k.recurse ? TRUE : FALSE, reinterpret_cast<LPARAM>(item)));
        EXPECT_EQ(k.expected, Outline(tree, nullptr)) << (k.at.empty() ? L"root" : k.at.back()) << k.recurse;
    }

    // By data, descending: the items of equal data keep their order; the
    // items outside the sorted one keep theirs.
    build();
    HTREEITEM c = tree.GetRootItem();
    int data = 0;
    for (HTREEITEM i = tree.GetChildItem(c); i; i = tree.GetNextSiblingItem(i)) tree.SetItemData(i, data++ == 0 ? 1 : 2);
    TVSORTCB sort{};
    sort.hParent = c;
    sort.lpfnCompare = CompareDataDescending;
    ASSERT_TRUE(tree.SortChildrenCB(&sort));
    EXPECT_EQ(L"c(y x z(3 1 2)) b a(n m(q p))", Outline(tree, nullptr));
    // An item that is not the tree's is refused, and nothing moves.
    sort.hParent = reinterpret_cast<HTREEITEM>(static_cast<uintptr_t>(0x7FFFFF));
    EXPECT_FALSE(tree.SortChildrenCB(&sort));
    EXPECT_EQ(L"c(y x z(3 1 2)) b a(n m(q p))", Outline(tree, nullptr));
    tree.DestroyWindow();
    DestroyWindow(parent);
}

TEST(UpDown, SpinStepsTheBuddyWithinItsRangeAfterAskingTheParent) {
    CSampleDialog dialog;
    ScriptedUiDriver driver;
    std::wstring after;
    RunSample(dialog, driver, {[&](HWND d) {
        EXPECT_EQ(L"2", user::Text(d, IDC_SKIP_EDIT));
        user::Spin(d, IDC_SKIP_SPIN, 5);  // up to the top of 0..5
        after = user::Text(d, IDC_SKIP_EDIT);
        user::SetText(d, IDC_SKIP_EDIT, L"1");
        user::Spin(d, IDC_SKIP_SPIN, -2);
        EXPECT_EQ(L"0", user::Text(d, IDC_SKIP_EDIT));
        EXPECT_EQ(0, dialog.m_spin.GetPos32());
    }});
    EXPECT_EQ(L"5", after);
    auto spins = Matching(dialog.log, L"spin");
    ASSERT_EQ(7u, spins.size());
    EXPECT_EQ(L"spin 2 +1", spins[0]);
    EXPECT_EQ(L"spin 5 +1", spins[3 + 1]);  // at the top it still asks, and stays
    EXPECT_EQ(L"spin 1 -1", spins[5]);
}

// A person's press on the upper arrow of the up-down control steps it up,
// on the lower one down, within its range.
TEST(UpDown, APressOnAnArrowStepsTheControl) {
    CSampleDialog dialog;
    ScriptedUiDriver driver;
    std::vector<std::wstring> shown;
    RunSample(dialog, driver, {[&](HWND d) {
        HWND spin = GetDlgItem(d, IDC_SKIP_SPIN);
        RECT r;
        GetClientRect(spin, &r);
        const LPARAM upper = MAKELPARAM(r.right / 2, r.bottom / 4), lower = MAKELPARAM(r.right / 2, r.bottom * 3 / 4);
        for (LPARAM at : {upper, upper, lower, upper, upper, upper, upper}) {
            SendMessageW(spin, WM_LBUTTONDOWN, MK_LBUTTON, at);
            SendMessageW(spin, WM_LBUTTONUP, 0, at);
            shown.push_back(user::Text(d, IDC_SKIP_EDIT));
        }
    }});
    EXPECT_EQ((std::vector<std::wstring>{L"3", L"4", L"3", L"4", L"5", L"5", L"5"}), shown);  // held at the top of 0..5
}

TEST(Controls, SliderTabComboAndFocusNotifications) {
    CSampleDialog dialog;
    ScriptedUiDriver driver;
    RunSample(dialog, driver, {[&](HWND d) {
        user::SetSliderPos(d, IDC_SLIDER, 140);  // beyond the range: held at 100
        EXPECT_EQ(100, static_cast<CSliderCtrl*>(dialog.GetDlgItem(IDC_SLIDER))->GetPos());
        user::SelectTab(d, IDC_TABS, 1);
        user::SelectComboItem(d, IDC_CONDITION_COMBO, 0);
        user::Focus(d, IDC_NAME_EDIT);
        user::Click(d, IDC_ADD_BUTTON);  // the edit loses the focus to the button
        auto* progress = static_cast<CProgressCtrl*>(dialog.GetDlgItem(IDC_PROGRESS));
        EXPECT_EQ(60, progress->GetPos());
        progress->SetPos(250);
        EXPECT_EQ(100, progress->GetPos());
    }});
    EXPECT_EQ(std::vector<std::wstring>{L"slider 100"}, Matching(dialog.log, L"slider"));
    EXPECT_EQ(std::vector<std::wstring>{L"tab 1"}, Matching(dialog.log, L"tab"));
    EXPECT_EQ(std::vector<std::wstring>{L"condition 0"}, Matching(dialog.log, L"condition"));
    EXPECT_EQ(std::vector<std::wstring>{L"name killfocus"}, Matching(dialog.log, L"name"));
    EXPECT_EQ(std::vector<std::wstring>{L"add"}, Matching(dialog.log, L"add"));
}

// In a dialog, the keys of an open drop-down list reach the list: Down moves
// its row, Escape goes back to the row it opened with and Enter keeps the row,
// each closing the list only; the dialog stays (the default button is not
// pressed, the dialog not cancelled) until the list is closed.
TEST(Controls, AnOpenComboListKeepsEnterAndEscapeFromTheDialog) {
    CSampleDialog dialog;
    ScriptedUiDriver driver;
    std::vector<int> rows;
    std::vector<bool> dropped;
    RunSample(dialog, driver, {[&](HWND d) {
        HWND combo = ::GetDlgItem(d, IDC_CONDITION_COMBO);
        ASSERT_TRUE(user::SelectComboItem(d, IDC_CONDITION_COMBO, 0));
        ASSERT_TRUE(user::Focus(d, IDC_CONDITION_COMBO));
        for (UINT closing : {static_cast<UINT>(VK_ESCAPE), static_cast<UINT>(VK_RETURN)}) {
            user::PressKey(d, VK_F4);
            dropped.push_back(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0);
            user::PressKey(d, VK_DOWN);
            user::PressKey(d, closing);
            dropped.push_back(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0);
            rows.push_back(static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0)));
        }
    }});
    EXPECT_EQ((std::vector<int>{0, 1}), rows);
    EXPECT_EQ((std::vector<bool>{true, false, true, false}), dropped);
}

TEST(Controls, SliderKeysMoveByLinePageAndToTheEnds) {
    CSampleDialog dialog;
    ScriptedUiDriver driver;
    RunSample(dialog, driver, {[&](HWND d) {
        auto* slider = static_cast<CSliderCtrl*>(dialog.GetDlgItem(IDC_SLIDER));
        ASSERT_TRUE(user::Focus(d, IDC_SLIDER));
        const struct {
            UINT key;
            int pos;
        } kKeys[] = {{VK_END, 100}, {VK_RIGHT, 100}, {VK_PRIOR, 80}, {VK_LEFT, 79}, {VK_HOME, 0},
                     {VK_UP, 0},    {VK_NEXT, 20},   {VK_DOWN, 21}};
        for (const auto& k : kKeys) {
            user::PressKey(d, k.key);
            EXPECT_EQ(k.pos, slider->GetPos()) << k.key;
        }
    }});
}

TEST(Controls, ComboAndListBoxItemsAndData) {
    CSampleDialog dialog;
    ScriptedUiDriver driver;
    RunSample(dialog, driver, {[&](HWND) {
        auto* combo = static_cast<CComboBox*>(dialog.GetDlgItem(IDC_UNIT_COMBO));
        EXPECT_EQ(3, combo->GetCount());
        combo->SetItemData(2, 99);
        EXPECT_EQ(99u, combo->GetItemData(2));
        EXPECT_EQ(CB_ERR, static_cast<int>(combo->GetItemData(9)));
        EXPECT_EQ(2, combo->FindStringExact(-1, L"KM"));
        EXPECT_EQ(1, combo->FindString(0, L"m"));  // after item 0
        EXPECT_EQ(0, combo->FindString(1, L"m"));  // wraps around to the first
        EXPECT_EQ(1, combo->InsertString(1, L"cm"));
        EXPECT_EQ(3, combo->FindStringExact(-1, L"km"));
        CString text;
        combo->GetLBText(1, text);
        EXPECT_EQ(L"cm", text);
        auto* list = static_cast<CListBox*>(dialog.GetDlgItem(IDC_CHOICE_LIST));
        EXPECT_EQ(2, list->DeleteString(0));
        EXPECT_EQ(LB_ERR, list->GetSelCount());  // single selection
        list->SetCurSel(1);
        list->GetText(list->GetCurSel(), text);
        EXPECT_EQ(L"blue", text);
    }});
}

TEST(Controls, EditSelectionLimitReadOnlyAndLines) {
    CSampleDialog dialog;
    ScriptedUiDriver driver;
    RunSample(dialog, driver, {[&](HWND d) {
        auto* edit = static_cast<CEdit*>(dialog.GetDlgItem(IDC_LABEL_EDIT));
        edit->SetWindowText(L"hello world");
        edit->SetSel(6, 11);
        edit->ReplaceSel(L"there");
        CString text;
        edit->GetWindowText(text);
        EXPECT_EQ(L"hello there", text);
        EXPECT_TRUE(edit->CanUndo());
        edit->Undo();
        edit->GetWindowText(text);
        EXPECT_EQ(L"hello world", text);
        edit->SetReadOnly(TRUE);
        EXPECT_FALSE(user::SetText(d, IDC_LABEL_EDIT, L"typed"));
        edit->SetReadOnly(FALSE);
        edit->SetLimitText(3);
        user::SetText(d, IDC_LABEL_EDIT, L"abcdef");
        EXPECT_EQ(L"abc", user::Text(d, IDC_LABEL_EDIT));
        edit->SetLimitText(0);
        edit->SetWindowText(L"one\r\ntwo\r\nthree");
        EXPECT_EQ(3, edit->GetLineCount());
        EXPECT_EQ(5, edit->LineIndex(1));
        EXPECT_EQ(5, edit->LineLength(10));
        wchar_t line[16];
        int n = edit->GetLine(2, line, 16);
        EXPECT_EQ(L"three", std::wstring(line, static_cast<size_t>(n)));
    }});
}

// A focused edit shows its selection in the highlight colour over the
// selected characters (on each of their lines); an edit without the focus
// hides it, unless it has ES_NOHIDESEL.
// A multi-line edit that takes Enter keeps Enter and Ctrl+Tab from the
// dialog, while Tab goes on to the next control as in any dialog and Escape
// cancels it, so a person can leave it by the keyboard.
namespace {
WNDPROC g_dialogProc = nullptr;
std::vector<UINT> g_commands;
LRESULT CALLBACK RecordingDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) g_commands.push_back(LOWORD(wParam));
    return CallWindowProcW(g_dialogProc, hwnd, message, wParam, lParam);
}
}  // namespace

TEST(Controls, TabAndEscapeLeaveAMultiLineEditThatTakesEnter) {
    HWND dialog = CreateWindowExW(0, L"#32770", L"code", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr,
                                  nullptr, nullptr);
    g_dialogProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(dialog, GWLP_WNDPROC));
    SetWindowLongPtrW(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordingDialogProc));
    HWND edit = CreateWindowExW(0, L"Edit", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN, 10,
                                10, 200, 100, dialog, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(100)), nullptr, nullptr);
    HWND next = CreateWindowExW(0, L"Button", L"Next", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 120, 80, 24, dialog,
                                reinterpret_cast<HMENU>(static_cast<UINT_PTR>(101)), nullptr, nullptr);
    struct Case {
        UINT key;
        bool control;
        HWND focus;                  // where the focus is after the key
        std::vector<UINT> commands;  // what the dialog heard
    } cases[] = {{VK_RETURN, false, edit, {}}, {VK_TAB, true, edit, {}}, {VK_TAB, false, next, {}},
                 {VK_ESCAPE, false, edit, {IDCANCEL}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << (c.control ? " with Ctrl" : ""));
        SetFocus(edit);
        g_commands.clear();
        platform::SetKeyDown(VK_CONTROL, c.control);
        MSG msg{edit, WM_KEYDOWN, c.key, 1, 0, {0, 0}};
        IsDialogMessageW(dialog, &msg);
        platform::SetKeyDown(VK_CONTROL, false);
        EXPECT_EQ(GetFocus(), c.focus);
        EXPECT_EQ(g_commands, c.commands);
    }
    SetWindowLongPtrW(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_dialogProc));
    DestroyWindow(dialog);
}

TEST(Controls, AnEditShowsItsSelectionWhileItHasTheFocus) {
    struct Shown {
        int pixels = 0;
        RECT box{10000, 10000, -1, -1};
    };
    HWND parent = CreateWindowExW(0, L"AfxWnd", L"", WS_POPUP | WS_VISIBLE, 0, 0, 260, 80, nullptr, nullptr, nullptr,
                                  nullptr);
    const auto selection = [&](DWORD style, const wchar_t* text, int from, int to, bool focused) {
        HWND edit = CreateWindowExW(0, WC_EDIT, text, WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | style, 10,
                                    10, 200, 50, parent, nullptr, nullptr, nullptr);
        SetFocus(focused ? edit : parent);
        SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(from), to);
        Shown shown;
        CBitmap image;
        EXPECT_TRUE(platform::RenderWindow(edit, &image));
        BITMAP info{};
        image.GetBitmap(&info);
        for (int y = 0; y < info.bmHeight; ++y)
            for (int x = 0; x < info.bmWidth; ++x)
                if (image.GetPixel(x, y) == GetSysColor(COLOR_HIGHLIGHT)) {
                    ++shown.pixels;
                    shown.box = RECT{std::min<LONG>(shown.box.left, x), std::min<LONG>(shown.box.top, y),
                                     std::max<LONG>(shown.box.right, x + 1), std::max<LONG>(shown.box.bottom, y + 1)};
                }
        DestroyWindow(edit);
        return shown;
    };
    const Shown all = selection(0, L"abcdefgh", 0, -1, true);
    const Shown middle = selection(0, L"abcdefgh", 2, 5, true);
    const Shown backwards = selection(0, L"abcdefgh", 5, 2, true);
    const Shown twoLines = selection(ES_MULTILINE, L"abcd\r\nefgh", 2, 8, true);
    ASSERT_GT(all.pixels, 0);
    EXPECT_GT(middle.box.left, all.box.left + 4);
    EXPECT_LT(middle.box.right, all.box.right - 4);
    EXPECT_EQ(middle.pixels, backwards.pixels);
    EXPECT_GT(twoLines.box.bottom - twoLines.box.top, (all.box.bottom - all.box.top) * 3 / 2);
    // Hidden without the focus, and with nothing selected.
    EXPECT_EQ(selection(0, L"abcdefgh", 0, -1, false).pixels, 0);
    EXPECT_EQ(selection(0, L"abcdefgh", 3, 3, true).pixels, 0);
    EXPECT_EQ(selection(ES_NOHIDESEL, L"abcdefgh", 0, -1, false).pixels, all.pixels);
    DestroyWindow(parent);
}

// A focused check box or radio button shows the focus rectangle around its
// text, beside its box, and none without the focus.
TEST(Controls, AFocusedCheckBoxOrRadioButtonShowsTheFocusRectangleAroundItsText) {
    HWND parent = CreateWindowExW(0, L"AfxWnd", L"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 60, nullptr, nullptr, nullptr,
                                  nullptr);
    for (DWORD type : {DWORD(BS_AUTOCHECKBOX), DWORD(BS_AUTORADIOBUTTON)}) {
        SCOPED_TRACE(type);
        HWND button = CreateWindowExW(0, WC_BUTTON, L"&Fast mode", WS_CHILD | WS_VISIBLE | WS_TABSTOP | type, 10, 10,
                                      150, 20, parent, nullptr, nullptr, nullptr);
        const auto picture = [&](HWND focus, CBitmap* image) {
            SetFocus(focus);
            EXPECT_TRUE(platform::RenderWindow(button, image));
        };
        CBitmap plain, focused, again;
        picture(parent, &plain);
        picture(button, &focused);
        picture(parent, &again);
        RECT changed{1000, 1000, -1, -1};
        int count = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 150; ++x) {
                EXPECT_EQ(plain.GetPixel(x, y), again.GetPixel(x, y));
                if (plain.GetPixel(x, y) == focused.GetPixel(x, y)) continue;
                ++count;
                changed = RECT{std::min<LONG>(changed.left, x), std::min<LONG>(changed.top, y),
                               std::max<LONG>(changed.right, x + 1), std::max<LONG>(changed.bottom, y + 1)};
            }
        EXPECT_GT(count, 40);
        EXPECT_GT(changed.left, 13);   // beside the box
        EXPECT_LT(changed.right, 140);  // around the text, not the whole width
        DestroyWindow(button);
    }
    DestroyWindow(parent);
}

namespace {

class ScrollHost : public CWnd {
public:
    std::vector<std::pair<UINT, UINT>> scrolls;
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
        if (bar) scrolls.emplace_back(code, pos);
    }

protected:
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ScrollHost, CWnd)
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

}  // namespace

TEST(Controls, ScrollBarPositionRangeAndNotifications) {
    ScrollHost host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, L"host", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr));
    CScrollBar bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(80, 0, 97, 100), &host, 40));
    SCROLLINFO info{};
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = 99;
    info.nPage = 10;
    info.nPos = 95;  // beyond the last page: held at 90
    bar.SetScrollInfo(&info);
    EXPECT_EQ(90, bar.GetScrollPos());
    EXPECT_EQ(90, bar.GetScrollLimit());
    // A person drags the thumb; the parent sets the position it accepts.
    platform::user::SetScrollPos(host.m_hWnd, 40, 30);
    ASSERT_EQ(3u, host.scrolls.size());
    EXPECT_EQ(std::make_pair(UINT(SB_THUMBPOSITION), UINT(30)), host.scrolls[1]);
    EXPECT_EQ(90, bar.GetScrollPos());
    host.DestroyWindow();
}

TEST(Controls, ImageListsCutBitmapsAndDrawWithTheMaskColourTransparent) {
    CBitmap strip;
    ASSERT_TRUE(strip.CreateBitmap(48, 16));
    {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        dc.SelectObject(&strip);
        dc.FillSolidRect(0, 0, 48, 16, RGB(255, 255, 255));  // the mask colour
        dc.FillSolidRect(16, 0, 8, 8, RGB(0, 0, 255));       // image 1, top left quarter
    }
    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 3, 1));
    EXPECT_EQ(0, images.Add(&strip, RGB(255, 255, 255)));
    EXPECT_EQ(3, images.GetImageCount());
    CBitmap canvas;
    canvas.CreateBitmap(16, 16);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&canvas);
    dc.FillSolidRect(0, 0, 16, 16, RGB(200, 0, 0));
    EXPECT_TRUE(images.Draw(&dc, 1, CPoint(0, 0), ILD_TRANSPARENT));
    EXPECT_EQ(RGB(0, 0, 255), canvas.GetPixel(2, 2));
    EXPECT_EQ(RGB(200, 0, 0), canvas.GetPixel(12, 12));  // masked: the background shows
    EXPECT_FALSE(images.Draw(&dc, 5, CPoint(0, 0), 0));
    EXPECT_TRUE(images.Remove(0));
    EXPECT_EQ(2, images.GetImageCount());
}

TEST(Controls, BitmapResourcesLoadIntoBitmapsAndImageLists) {
    // A 32 x 16 strip: image 0 red with a white (mask) corner, image 1 green.
    CBitmap strip;
    ASSERT_TRUE(strip.CreateBitmap(32, 16));
    {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        dc.SelectObject(&strip);
        dc.FillSolidRect(0, 0, 16, 16, RGB(255, 0, 0));
        dc.FillSolidRect(0, 0, 4, 4, RGB(255, 255, 255));
        dc.FillSolidRect(16, 0, 16, 16, RGB(0, 255, 0));
    }
    testing_support::TempDir dir;
    ASSERT_TRUE(strip.SavePng(dir.file("strip.png")));
    std::string png;
    ASSERT_TRUE(platform::ReadWholeFile(dir.file("strip.png"), &png));
    const std::string garbage = "\x89PNG but not really";
    // Static storage: resources belong to the module holding their table.
    static platform::ResourceEntry entries[3];
    entries[0] = {RT_BITMAP, MAKEINTRESOURCE(4001), 0, png.data(), png.size()};
    entries[1] = {RT_BITMAP, MAKEINTRESOURCE(4002), 0, garbage.data(), garbage.size()};
    entries[2] = {RT_BITMAP, MAKEINTRESOURCE(4003), 0, png.data(), 40};  // cut short
    platform::ResourceRegistration registration(entries, 3);

    CBitmap loaded;
    ASSERT_TRUE(loaded.LoadBitmap(4001));
    EXPECT_EQ(CSize(32, 16), loaded.GetSize());
    EXPECT_EQ(RGB(255, 0, 0), loaded.GetPixel(8, 8));
    EXPECT_EQ(RGB(0, 255, 0), loaded.GetPixel(20, 8));
    for (UINT bad : {4002u, 4003u, 4004u}) {  // not an image, truncated, missing
        CBitmap none;
        EXPECT_FALSE(none.LoadBitmap(bad)) << bad;
        EXPECT_EQ(nullptr, none.GetSafeHandle());
    }
    // An image list cut from the resource, white masked out.
    CImageList images;
    ASSERT_TRUE(images.Create(4001, 16, 1, RGB(255, 255, 255)));
    EXPECT_EQ(2, images.GetImageCount());
    CBitmap canvas;
    canvas.CreateBitmap(16, 16);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&canvas);
    dc.FillSolidRect(0, 0, 16, 16, RGB(0, 0, 90));
    EXPECT_TRUE(images.Draw(&dc, 0, CPoint(0, 0), ILD_TRANSPARENT));
    EXPECT_EQ(RGB(0, 0, 90), canvas.GetPixel(1, 1));
    EXPECT_EQ(RGB(255, 0, 0), canvas.GetPixel(8, 8));
    CImageList none;
    EXPECT_FALSE(none.Create(4002, 16, 1, RGB(255, 255, 255)));
}

// A label underlines its mnemonic letter as a menu item does: left, centred
// or right, on the line of a wrapped text where the letter stands; "&&"
// shows one '&' and SS_NOPREFIX shows the '&' itself, neither underlined.
// Each case: the label against the same text drawn without a mnemonic.
TEST(Controls, ALabelUnderlinesItsMnemonic) {
    struct Case {
        const wchar_t* text;
        DWORD style;
        const wchar_t* shown;   // the text drawn plain (SS_NOPREFIX)
        const wchar_t* before;  // on the letter's line before it; null for no mark
        int line;               // the letter's line
    };
    const Case cases[] = {
        {L"&Value:", SS_LEFT, L"Value:", L"", 0},
        {L"Na&me:", SS_CENTER, L"Name:", L"Na", 0},
        {L"Step &size:", SS_RIGHT, L"Step size:", L"Step ", 0},
        {L"Save &&close", SS_LEFT, L"Save &close", nullptr, 0},
        {L"Save &close", SS_LEFT | SS_NOPREFIX, L"Save &close", nullptr, 0},
        {L"Maximum simulation &tolerance", SS_LEFT, L"Maximum simulation tolerance", L"", 1},
    };
    const int width = 120, height = 40;
    CFont* font = platform::DialogFont(8, L"MS Sans Serif");
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CFont* oldFont = dc.SelectObject(font);
    const int lineHeight = dc.GetTextExtent(L"M").cy;
    HWND parent = CreateWindowExW(0, L"AfxWnd", L"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 60, nullptr, nullptr, nullptr,
                                  nullptr);
    const auto picture = [&](const wchar_t* text, DWORD style, CBitmap* image) {
        HWND label = CreateWindowExW(0, WC_STATIC, text, WS_CHILD | WS_VISIBLE | style, 0, 0, width, height, parent,
                                     nullptr, nullptr, nullptr);
        SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font->m_hObject), FALSE);
        EXPECT_TRUE(platform::RenderWindow(label, image));
        DestroyWindow(label);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.text));
        CBitmap marked, plain;
        picture(c.text, c.style, &marked);
        picture(c.shown, (c.style & ~SS_NOPREFIX) | SS_NOPREFIX, &plain);
        std::vector<POINT> differ;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (marked.GetPixel(x, y) != plain.GetPixel(x, y)) differ.push_back(POINT{x, y});
        if (!c.before) {
            EXPECT_TRUE(differ.empty());
            continue;
        }
        ASSERT_FALSE(differ.empty());
        // The letter's place on its line: the line's text placed as aligned.
        std::wstring shown = c.shown;
        const std::wstring lineText = c.line ? shown.substr(shown.rfind(L' ') + 1) : shown;
        const int all = dc.GetTextExtent(lineText.c_str()).cx;
        const DWORD type = c.style & SS_TYPEMASK;
        const int start = type == SS_LEFT ? 0 : type == SS_RIGHT ? width - all : (width - all) / 2;
        const std::wstring before = c.before;
        const int left = start + (before.empty() ? 0 : dc.GetTextExtent(before.c_str()).cx);
        const int right = start + dc.GetTextExtent((before + lineText[before.size()]).c_str()).cx;
        const int row = differ.front().y;
        EXPECT_GT(row, c.line * lineHeight + lineHeight / 2);  // at the foot of its line
        EXPECT_LT(row, (c.line + 1) * lineHeight + 2);
        for (const POINT& p : differ) {
            EXPECT_EQ(p.y, row);
            EXPECT_GE(p.x, left - 1);
            EXPECT_LE(p.x, right + 1);
        }
        EXPECT_GE(static_cast<int>(differ.size()), right - left - 2);
    }
    dc.SelectObject(oldFont);
    DestroyWindow(parent);
}

// A list box of many lines paints the rows from its top line as a list box
// holding only those rows does: with the selection, with a multiple selection,
// at its last lines, and with its lines scrolled to the side.
TEST(ListBox, ManyLinesPaintAsTheShownRowsAlone) {
    struct Case {
        int top;
        int current;  // -1 none; a multiple selection takes every third line
        bool multi;
        int extent;     // LB_SETHORIZONTALEXTENT, 0 none
        int sideSteps;  // SB_LINERIGHT steps
    };
    const Case cases[] = {
        {0, 3, false, 0, 0}, {2500, 2507, false, 0, 0}, {4990, 4999, false, 0, 0},
        {1200, -1, true, 0, 0}, {777, 780, false, 900, 3},
    };
    constexpr int kLines = 5000;
    HWND parent = CreateWindowExW(0, L"AfxWnd", L"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr, nullptr,
                                  nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.top);
        // The lines first to first + count - 1 of the long list.
        const auto make = [&](int first, int count) {
            const DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_NOINTEGRALHEIGHT |
                                (c.multi ? LBS_MULTIPLESEL : 0) | (c.extent ? WS_HSCROLL : 0);
            HWND list = CreateWindowExW(0, WC_LISTBOX, L"", style, 10, 10, 200, 120, parent, nullptr, nullptr, nullptr);
            for (int i = first; i < first + count; ++i) {
                const std::wstring text = L"line " + std::to_wstring(i) + std::wstring(static_cast<size_t>(i % 7), L'.') +
                                          L" of the log";
                SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
                if (c.multi && i % 3 == 0) SendMessageW(list, LB_SETSEL, TRUE, i - first);
            }
            if (!c.multi) {
                const bool shown = c.current >= first && c.current < first + count;
                SendMessageW(list, LB_SETCURSEL, shown ? static_cast<WPARAM>(c.current - first) : static_cast<WPARAM>(-1), 0);
            }
            if (c.extent) SendMessageW(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(c.extent), 0);
            return list;
        };
        HWND all = make(0, kLines);
        SendMessageW(all, LB_SETTOPINDEX, static_cast<WPARAM>(c.top), 0);
        HWND shown = make(c.top, std::min(kLines - c.top, 40));
        for (HWND list : {all, shown})
            for (int i = 0; i < c.sideSteps; ++i) SendMessageW(list, WM_HSCROLL, SB_LINERIGHT, 0);
        ASSERT_EQ(c.top, SendMessageW(all, LB_GETTOPINDEX, 0, 0));
        CBitmap many, few;
        ASSERT_TRUE(platform::RenderWindow(all, &many));
        ASSERT_TRUE(platform::RenderWindow(shown, &few));
        ASSERT_EQ(many.GetSize(), few.GetSize());
        int differing = 0, written = 0;
        for (int y = 0; y < many.GetSize().cy; ++y)
            for (int x = 0; x < many.GetSize().cx; ++x) {
                differing += many.GetPixel(x, y) != few.GetPixel(x, y);
                written += few.GetPixel(x, y) != GetSysColor(COLOR_WINDOW);
            }
        EXPECT_EQ(0, differing);
        EXPECT_GT(written, 500);  // the rows' texts are there
        DestroyWindow(all);
        DestroyWindow(shown);
    }
    DestroyWindow(parent);
}

// A list view of many rows paints the rows from its top row as a list view
// holding only those rows does: two columns, check boxes, grid lines, a full
// row selection shown without the focus; from its first rows, its middle and
// its last rows.
TEST(ListView, ManyRowsPaintAsTheShownRowsAlone) {
    constexpr int kRows = 3000;
    HWND parent = CreateWindowExW(0, L"AfxWnd", L"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr, nullptr,
                                  nullptr);
    // The rows first to first + count - 1 of the long list, row `selected` selected.
    const auto make = [&](CListCtrl& list, int first, int count, int selected) {
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS, CRect(10, 10, 250, 160),
                                CWnd::FromHandle(parent), 7));
        list.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
        list.InsertColumn(0, L"Name", LVCFMT_LEFT, 120);
        list.InsertColumn(1, L"Value", LVCFMT_RIGHT, 90);
        for (int i = first; i < first + count; ++i) {
            const int row = list.InsertItem(i - first, (L"signal " + std::to_wstring(i) + std::wstring(i % 5, L'x')).c_str());
            list.SetItemText(row, 1, std::to_wstring(i * 0.25).c_str());
            if (i % 3 == 0) list.SetCheck(row, TRUE);
            if (i == selected) list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
        }
    };
    for (const int which : {0, 1, 2}) {
        CListCtrl all, shown;
        const int selected = which == 0 ? 2 : which == 1 ? 1502 : kRows - 3;
        make(all, 0, kRows, selected);
        const int perPage = all.GetCountPerPage();
        ASSERT_GT(perPage, 3);
        const int top = which == 0 ? 0 : which == 1 ? 1500 : kRows - perPage;
        SCOPED_TRACE(top);
        if (top > 0) all.EnsureVisible(top + perPage - 1, FALSE);
        ASSERT_EQ(top, all.GetTopIndex());
        make(shown, top, std::min(kRows - top, perPage + 2), selected);
        CBitmap many, few;
        ASSERT_TRUE(platform::RenderWindow(all.GetSafeHwnd(), &many));
        ASSERT_TRUE(platform::RenderWindow(shown.GetSafeHwnd(), &few));
        ASSERT_EQ(many.GetSize(), few.GetSize());
        int differing = 0, written = 0;
        for (int y = 0; y < many.GetSize().cy; ++y)
            for (int x = 0; x < many.GetSize().cx; ++x) {
                differing += many.GetPixel(x, y) != few.GetPixel(x, y);
                written += few.GetPixel(x, y) != GetSysColor(COLOR_WINDOW);
            }
        EXPECT_EQ(0, differing);
        EXPECT_GT(written, 1000);  // the rows' texts, boxes and lines are there
        // The row the field shows in part is there too (its text's top).
        CRect last;
        if (top + perPage < kRows && all.GetItemRect(top + perPage, &last, LVIR_BOUNDS)) {
            ASSERT_LT(last.top, many.GetSize().cy - 3);
            int lastRow = 0;
            for (int y = last.top + 1; y < many.GetSize().cy; ++y)
                for (int x = 20; x < 100; ++x) lastRow += GetRValue(many.GetPixel(x, y)) < 128;
            EXPECT_GT(lastRow, 0);
        } else {
            EXPECT_EQ(top, kRows - perPage);
        }
        all.DestroyWindow();
        shown.DestroyWindow();
    }
    DestroyWindow(parent);
}

// The open list of a combo box of many items shows the rows around its
// selection as a combo box holding only those rows (and one more, so that it
// has a bar too) does; the bars' thumbs aside.
TEST(ComboBox, AnOpenListOfManyItemsShowsItsRowsAsTheShownRowsAlone) {
    HWND parent = CreateWindowExW(0, L"AfxWnd", L"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr, nullptr,
                                  nullptr);
    const auto make = [&](int first, int count, int selected) {
        HWND combo = CreateWindowExW(0, WC_COMBOBOX, L"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 10, 10, 160, 200,
                                     parent, nullptr, nullptr, nullptr);
        for (int i = first; i < first + count; ++i)
            SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>((L"variable " + std::to_wstring(i)).c_str()));
        SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(selected - first), 0);
        SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
        return combo;
    };
    HWND all = make(0, 5000, 2500);
    CBitmap many;
    ASSERT_TRUE(platform::RenderWindow(all, &many));
    RECT client;
    GetClientRect(all, &client);
    const int rows = (client.bottom - 21 - 2) / 15;  // the rows the open list has
    ASSERT_GT(rows, 3);
    HWND shown = make(2500 - rows + 1, rows + 1, 2500);  // the selection on the last row, as in the long list
    CBitmap few;
    ASSERT_TRUE(platform::RenderWindow(shown, &few));
    ASSERT_EQ(many.GetSize(), few.GetSize());
    const int barLeft = client.right - 1 - GetSystemMetrics(SM_CXVSCROLL);
    int differing = 0, written = 0;
    for (int y = 0; y < many.GetSize().cy; ++y)
        for (int x = 0; x < barLeft; ++x) {
            differing += many.GetPixel(x, y) != few.GetPixel(x, y);
            written += few.GetPixel(x, y) != GetSysColor(COLOR_WINDOW);
        }
    EXPECT_EQ(0, differing);
    EXPECT_GT(written, 1000);
    // The last row shows its text (the selection, light on dark).
    int lastRow = 0;
    for (int y = 21 + 1 + (rows - 1) * 15; y < 21 + 1 + rows * 15; ++y)
        for (int x = 4; x < barLeft; ++x) lastRow += many.GetPixel(x, y) != GetSysColor(COLOR_HIGHLIGHT);
    EXPECT_GT(lastRow, 20);
    DestroyWindow(all);
    DestroyWindow(shown);
    DestroyWindow(parent);
}

namespace {

std::vector<UINT> g_checkBoxListHeard;  // the notification codes the owner heard

LRESULT CALLBACK CheckBoxListOwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NOTIFY) g_checkBoxListHeard.push_back(reinterpret_cast<const NMHDR*>(lParam)->code);
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

// A press on a row's check box toggles its check and is no click on the
// header: the hit test's flag for the check box has the header's bit
// (LVHT_ONITEMSTATEICON is LVHT_ABOVE), and such a press was taken for one
// on the header's column, so a person could tick no box. A right press on
// the box selects its row as on the rest of the row.
TEST(ListView, APressOnARowsCheckBoxTogglesIt) {
    WNDCLASSW cls{};
    cls.lpfnWndProc = &CheckBoxListOwnerProc;
    cls.lpszClassName = L"CheckBoxListOwner";
    RegisterClassW(&cls);
    HWND parent = CreateWindowExW(0, cls.lpszClassName, L"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr,
                                  nullptr, nullptr);
    HWND list = CreateWindowExW(0, WC_LISTVIEW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL, 10, 10, 200,
                                120, parent, nullptr, nullptr, nullptr);
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES, LVS_EX_CHECKBOXES);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.cx = 120;
    column.pszText = const_cast<wchar_t*>(L"Name");
    SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    for (int r = 0; r < 3; ++r) {
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = r;
        item.pszText = const_cast<wchar_t*>(L"row");
        SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    const auto box = [&](int row) {
        RECT rect{};
        rect.left = LVIR_ICON;
        SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect));
        return MAKELPARAM(rect.left + 6, (rect.top + rect.bottom) / 2);
    };
    const auto checked = [&](int row) {
        return (SendMessageW(list, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_STATEIMAGEMASK) >> 12) == 2;
    };
    const auto press = [&](UINT down, UINT up, LPARAM at) {
        g_checkBoxListHeard.clear();
        SendMessageW(list, down, down == WM_LBUTTONDOWN ? MK_LBUTTON : MK_RBUTTON, at);
        SendMessageW(list, up, 0, at);
    };
    const auto heard = [](UINT code) {
        return std::count(g_checkBoxListHeard.begin(), g_checkBoxListHeard.end(), code);
    };

    press(WM_LBUTTONDOWN, WM_LBUTTONUP, box(1));
    EXPECT_TRUE(checked(1));
    EXPECT_FALSE(checked(0));
    EXPECT_FALSE(checked(2));
    EXPECT_EQ(heard(LVN_COLUMNCLICK), 0);
    EXPECT_GE(heard(LVN_ITEMCHANGED), 1);
    press(WM_LBUTTONDOWN, WM_LBUTTONUP, box(1));
    EXPECT_FALSE(checked(1));

    press(WM_RBUTTONDOWN, WM_RBUTTONUP, box(2));
    EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 2);
    EXPECT_EQ(heard(NM_RCLICK), 1);
    EXPECT_FALSE(checked(2));

    // The header still takes its presses.
    press(WM_LBUTTONDOWN, WM_LBUTTONUP, MAKELPARAM(30, 4));
    EXPECT_EQ(heard(LVN_COLUMNCLICK), 1);
    EXPECT_FALSE(checked(0));
    DestroyWindow(parent);
}

// An empty list view with the focus shows the focus mark where its first row
// would stand, with or without columns; without the focus none.
TEST(ListView, AnEmptyListShowsTheFocusMarkWhereItsFirstRowWouldStand) {
    HWND parent = CreateWindowExW(0, L"AfxWnd", L"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr, nullptr,
                                  nullptr);
    for (int columns : {2, 0}) {
        SCOPED_TRACE(columns);
        HWND list = CreateWindowExW(0, WC_LISTVIEW, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT, 10, 10, 200,
                                    120, parent, nullptr, nullptr, nullptr);
        for (int c = 0; c < columns; ++c) {
            LVCOLUMNW column{};
            column.mask = LVCF_TEXT | LVCF_WIDTH;
            column.cx = 60;
            column.pszText = const_cast<wchar_t*>(L"Name");
            SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column));
        }
        const auto picture = [&](HWND focus, CBitmap* image) {
            SetFocus(focus);
            EXPECT_TRUE(platform::RenderWindow(list, image));
        };
        CBitmap plain, focused;
        picture(parent, &plain);
        picture(list, &focused);
        RECT changed{1000, 1000, -1, -1};
        int count = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 200; ++x) {
                if (plain.GetPixel(x, y) == focused.GetPixel(x, y)) continue;
                ++count;
                changed = RECT{std::min<LONG>(changed.left, x), std::min<LONG>(changed.top, y),
                               std::max<LONG>(changed.right, x + 1), std::max<LONG>(changed.bottom, y + 1)};
            }
        EXPECT_GT(count, 60);
        EXPECT_GE(changed.top, 20);  // below the header
        EXPECT_LT(changed.bottom, changed.top + 30);  // one row high
        EXPECT_LE(changed.left, 2);
        EXPECT_GE(changed.right, columns ? 110 : 180);  // across the columns, or the list
        if (columns) EXPECT_LE(changed.right, 121);
        DestroyWindow(list);
    }
    DestroyWindow(parent);
}

// Up and Down in the buddy of an up-down control with UDS_ARROWKEYS step it
// as its arrows do, from a value typed within the range, from the last good
// one where the typed text is out of range; the focus stays in the buddy.
TEST(UpDown, UpAndDownInTheBuddyStepIt) {
    struct Row {
        const wchar_t* typed;  // null: the text as it is
        UINT key;
        const wchar_t* shown;
    };
    const Row rows[] = {
        {nullptr, VK_UP, L"3"}, {nullptr, VK_UP, L"4"}, {nullptr, VK_DOWN, L"3"},
        {L"5", VK_UP, L"5"},    {L"1", VK_DOWN, L"0"},  {L"4", VK_UP, L"5"},
        {L"9", VK_DOWN, L"4"},  // out of 0..5: from the last good value
    };
    CSampleDialog dialog;
    ScriptedUiDriver driver;
    RunSample(dialog, driver, {[&](HWND d) {
        HWND edit = GetDlgItem(d, IDC_SKIP_EDIT);
        SetFocus(edit);
        for (const Row& row : rows) {
            SCOPED_TRACE(testing::Message() << (row.typed ? platform::WideToUtf8(row.typed) : "") << " key " << row.key);
            if (row.typed) user::SetText(d, IDC_SKIP_EDIT, row.typed);
            ASSERT_TRUE(user::PressKey(d, row.key));
            EXPECT_EQ(row.shown, user::Text(d, IDC_SKIP_EDIT));
            EXPECT_EQ(edit, GetFocus());
        }
    }});
    auto spins = Matching(dialog.log, L"spin");
    ASSERT_EQ(7u, spins.size());  // the parent hears each step
    EXPECT_EQ(L"spin 2 +1", spins[0]);
    EXPECT_EQ(L"spin 4 -1", spins[2]);
    EXPECT_EQ(L"spin 5 -1", spins[6]);
}

// The arrows, Home, End and the page keys move the selection of a closed
// combo box as they do in its open list, each move heard as CBN_SELCHANGE;
// a drop-down combo's text follows. Each row: the key, then the selection.
TEST(Controls, KeysMoveTheSelectionOfAClosedComboBox) {
    struct Row {
        UINT key;
        int selected;
    };
    const Row rows[] = {{VK_DOWN, 1}, {VK_DOWN, 2}, {VK_UP, 1}, {VK_END, 4}, {VK_DOWN, 4},
                        {VK_HOME, 0}, {VK_UP, 0},   {VK_NEXT, 4}, {VK_PRIOR, 0}};
    CSampleDialog dialog;
    ScriptedUiDriver driver;
    std::vector<int> selected;
    std::vector<std::wstring> units;
    RunSample(dialog, driver, {[&](HWND d) {
        HWND combo = ::GetDlgItem(d, IDC_CONDITION_COMBO);
        ASSERT_TRUE(user::SelectComboItem(d, IDC_CONDITION_COMBO, 0));
        ASSERT_TRUE(user::Focus(d, IDC_CONDITION_COMBO));
        dialog.log.clear();
        for (const Row& row : rows) {
            user::PressKey(d, row.key);
            EXPECT_EQ(0, SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
            EXPECT_EQ(combo, GetFocus());
            selected.push_back(static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0)));
        }
        ASSERT_TRUE(user::SelectComboItem(d, IDC_UNIT_COMBO, 0));
        ASSERT_TRUE(user::Focus(d, IDC_UNIT_COMBO));
        for (UINT key : {static_cast<UINT>(VK_DOWN), static_cast<UINT>(VK_DOWN), static_cast<UINT>(VK_UP)}) {
            user::PressKey(d, key);
            units.push_back(user::Text(d, IDC_UNIT_COMBO));
        }
    }});
    std::vector<int> expected;
    for (const Row& row : rows) expected.push_back(row.selected);
    EXPECT_EQ(expected, selected);
    // Heard once a move, not where the selection stayed.
    EXPECT_EQ((std::vector<std::wstring>{L"condition 1", L"condition 2", L"condition 1", L"condition 4", L"condition 0",
                                         L"condition 4", L"condition 0"}),
              Matching(dialog.log, L"condition"));
    EXPECT_EQ((std::vector<std::wstring>{L"mm", L"km", L"mm"}), units);
}

// A focused combo box shows it: its text selected (a drop-down list its
// field within the focus rectangle, a drop-down combo the text of its edit
// part); without the focus it looks as before.
TEST(Controls, AFocusedComboBoxShowsItsTextSelected) {
    HWND parent = CreateWindowExW(0, L"AfxWnd", L"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 150, nullptr, nullptr, nullptr,
                                  nullptr);
    for (DWORD type : {DWORD(CBS_DROPDOWNLIST), DWORD(CBS_DROPDOWN)}) {
        SCOPED_TRACE(type);
        HWND combo = CreateWindowExW(0, WC_COMBOBOX, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | type, 10, 10, 150, 100,
                                     parent, nullptr, nullptr, nullptr);
        for (const wchar_t* item : {L"torque", L"force"})
            SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        SendMessageW(combo, CB_SETCURSEL, 1, 0);
        const auto picture = [&](HWND focus, CBitmap* image) {
            SetFocus(focus);
            EXPECT_TRUE(platform::RenderWindow(combo, image));
        };
        const auto highlighted = [](CBitmap& image) {
            int count = 0;
            for (int y = 0; y < 21; ++y)
                for (int x = 0; x < 150; ++x) count += image.GetPixel(x, y) == GetSysColor(COLOR_HIGHLIGHT);
            return count;
        };
        CBitmap plain, focused, again;
        picture(parent, &plain);
        picture(combo, &focused);
        picture(parent, &again);
        EXPECT_EQ(0, highlighted(plain));
        EXPECT_GT(highlighted(focused), type == CBS_DROPDOWNLIST ? 500 : 150);  // the field, or the text
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 150; ++x) ASSERT_EQ(plain.GetPixel(x, y), again.GetPixel(x, y)) << x << "," << y;
        DestroyWindow(combo);
    }
    DestroyWindow(parent);
}

// The open list of a combo box shows its selection among the rows it has
// room for, moving on as the keys move it past them, and a press on a row
// chooses the item that row shows. Each row: the keys after the list
// opened on `from`, the selection, the row it shows on and the item the
// first row shows.
TEST(Controls, AnOpenComboListShowsItsSelectionPastTheRowsItHasRoomFor) {
    HWND parent = CreateWindowExW(0, L"AfxWnd", L"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 150, nullptr, nullptr, nullptr,
                                  nullptr);
    // Five rows show below the box (100 - 21 - 2 pixels in rows of 15).
    HWND combo = CreateWindowExW(0, WC_COMBOBOX, L"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 10, 10, 150, 100, parent,
                                 nullptr, nullptr, nullptr);
    for (const wchar_t* item : {L"Euler", L"Heun", L"Runge-Kutta", L"Dormand-Prince", L"BDF", L"Radau", L"Rosenbrock",
                                L"Adams", L"Gear", L"Verlet"})
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    SetFocus(combo);
    struct Case {
        int from;
        std::vector<UINT> keys;
        int selected, shownRow, firstShown;
    };
    const Case cases[] = {
        {0, {VK_END}, 9, 4, 5},
        {0, {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN}, 5, 4, 1},
        {9, {}, 9, 4, 5},  // opened on a row past the first five
        {9, {VK_UP, VK_UP, VK_UP, VK_UP, VK_UP}, 4, 0, 4},
        {3, {VK_HOME}, 0, 0, 0},
    };
    const auto highlightedRow = [&]() {
        CBitmap image;
        EXPECT_TRUE(platform::RenderWindow(combo, &image));
        for (int row = 0; row < 5; ++row)
            // Left of the list's bar (ten items, five rows).
            if (image.GetPixel(120, 21 + 1 + row * 15 + 7) == GetSysColor(COLOR_HIGHLIGHT)) return row;
        return -1;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << " keys " << c.keys.size());
        SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(c.from), 0);
        SendMessageW(combo, WM_KEYDOWN, VK_F4, 0);
        ASSERT_NE(0, SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
        for (UINT key : c.keys) SendMessageW(combo, WM_KEYDOWN, key, 0);
        EXPECT_EQ(c.selected, SendMessageW(combo, CB_GETCURSEL, 0, 0));
        EXPECT_EQ(c.shownRow, highlightedRow());
        // A press on the first row chooses the item it shows.
        SendMessageW(combo, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(75, 21 + 1 + 7));
        EXPECT_EQ(0, SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
        EXPECT_EQ(c.firstShown, SendMessageW(combo, CB_GETCURSEL, 0, 0));
    }
    DestroyWindow(parent);
}

// The open list of a combo box that holds more items than it has rows for
// shows its own bar inside its border, right of the rows: the lower arrow
// scrolls a row, the track a page (held at the last), the thumb dragged to
// the top brings the first rows back; the list stays open and its
// selection stays. A list whose items fit shows none.
TEST(Controls, AnOpenComboListWithMoreItemsThanRowsHasABar) {
    HWND parent = CreateWindowExW(0, L"AfxWnd", L"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 150, nullptr, nullptr, nullptr,
                                  nullptr);
    // Five rows show below the box (100 - 21 - 2 pixels in rows of 15).
    const auto make = [&](int items) {
        HWND combo = CreateWindowExW(0, WC_COMBOBOX, L"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 10, 10, 150, 100,
                                     parent, nullptr, nullptr, nullptr);
        for (int i = 0; i < items; ++i)
            SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>((L"Item " + std::to_wstring(i)).c_str()));
        SendMessageW(combo, CB_SETCURSEL, 0, 0);
        SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
        return combo;
    };
    constexpr int kBar = 17, kListTop = 21 + 1, kListBottom = 21 + 1 + 5 * 15;
    const int x = 150 - 1 - kBar / 2;
    const auto press = [](HWND combo, int px, int py) {
        SendMessageW(combo, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(px, py));
        SendMessageW(combo, WM_LBUTTONUP, 0, MAKELPARAM(px, py));
    };
    // The item the first row shows: the one a press on that row chooses.
    const auto firstShown = [&](HWND combo) {
        EXPECT_NE(0, SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0)) << "the list stays open";
        press(combo, 40, kListTop + 7);
        const int chosen = static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0));
        SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
        return chosen;
    };
    HWND few = make(5);
    CBitmap image;
    ASSERT_TRUE(platform::RenderWindow(few, &image));
    EXPECT_EQ(image.GetPixel(x, kListTop + 20), GetSysColor(COLOR_WINDOW));
    DestroyWindow(few);

    HWND combo = make(12);
    ASSERT_TRUE(platform::RenderWindow(combo, &image));
    // The arrows at both ends of the rows' height, the thumb below the upper
    // arrow (five rows of twelve of the track), then the track.
    const int track = 5 * 15 - 2 * kBar, thumb = std::max(8, track * 5 / 12);
    EXPECT_EQ(image.GetPixel(x, kListTop + kBar + thumb / 2), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(image.GetPixel(x, kListTop + kBar + thumb + 3), GetSysColor(COLOR_SCROLLBAR));
    EXPECT_EQ(image.GetPixel(150 - 1 - kBar + 3, kListTop + 3), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(image.GetPixel(150 - 1 - kBar + 3, kListBottom - 3), GetSysColor(COLOR_BTNFACE));
    // The selected row's highlight ends at the bar.
    EXPECT_EQ(image.GetPixel(150 - 1 - kBar - 2, kListTop + 7), GetSysColor(COLOR_HIGHLIGHT));
    press(combo, x, kListBottom - 3);  // the lower arrow
    EXPECT_EQ(0, SendMessageW(combo, CB_GETCURSEL, 0, 0));
    EXPECT_EQ(1, firstShown(combo));
    SendMessageW(combo, CB_SETCURSEL, 0, 0);  // the selection's row is shown again: the first five
    press(combo, x, kListBottom - kBar - 3);   // the track below the thumb: a page
    EXPECT_EQ(5, firstShown(combo));
    SendMessageW(combo, CB_SETCURSEL, 5, 0);
    press(combo, x, kListBottom - kBar - 3);  // again: held at the last page
    EXPECT_EQ(7, firstShown(combo));
    // The thumb, at the foot of the track, taken and dragged to the top.
    SendMessageW(combo, CB_SETCURSEL, 7, 0);
    const int thumbAt = kListBottom - kBar - thumb / 2;
    SendMessageW(combo, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, thumbAt));
    EXPECT_EQ(GetCapture(), combo);
    SendMessageW(combo, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, thumbAt - 100));
    SendMessageW(combo, WM_LBUTTONUP, 0, MAKELPARAM(x, thumbAt - 100));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(7, SendMessageW(combo, CB_GETCURSEL, 0, 0));
    EXPECT_EQ(0, firstShown(combo));
    DestroyWindow(parent);
}

// A drop-down combo box takes typing into its edit part: a character
// replaces the selection (all of the text when the box takes the focus),
// Home, End, Left and Right move the caret, Delete and Backspace remove a
// character; the item the text names becomes the selection.
TEST(Controls, ADropDownComboBoxTakesTyping) {
    struct Row {
        UINT key;  // a key through the dialog, or 8 typed as Backspace
        const wchar_t* text;
    };
    const Row rows[] = {{'K', L"K"},       {'M', L"KM"},  {VK_HOME, L"KM"}, {'X', L"XKM"}, {VK_DELETE, L"XM"},
                        {8, L"M"},         {VK_END, L"M"}, {'M', L"MM"},    {VK_LEFT, L"MM"}, {8, L"M"}};
    CSampleDialog dialog;
    ScriptedUiDriver driver;
    std::vector<std::wstring> texts;
    int chosen = -2;
    RunSample(dialog, driver, {[&](HWND d) {
        HWND combo = ::GetDlgItem(d, IDC_UNIT_COMBO);
        ASSERT_TRUE(user::SelectComboItem(d, IDC_UNIT_COMBO, 0));
        ASSERT_TRUE(user::Focus(d, IDC_UNIT_COMBO));
        for (const Row& row : rows) {
            if (row.key == 8) SendMessageW(combo, WM_CHAR, 8, 0);
            else user::PressKey(d, row.key);
            texts.push_back(user::Text(d, IDC_UNIT_COMBO));
            EXPECT_EQ(combo, GetFocus());
        }
        chosen = static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0));  // "M" names "m"
    }});
    std::vector<std::wstring> expected;
    for (const Row& row : rows) expected.push_back(row.text);
    EXPECT_EQ(expected, texts);
    EXPECT_EQ(0, chosen);
}

// Push buttons, check boxes, radio buttons and group boxes underline their
// mnemonic letter as labels do: the picture of "Sa&ve" is that of "Save"
// with one line of pixels more, under the letter, at the foot of the text.
TEST(Controls, ButtonsUnderlineTheirMnemonic) {
    struct Kind {
        const char* name;
        DWORD style;
    };
    const Kind kinds[] = {{"push button", BS_PUSHBUTTON},
                          {"check box", BS_AUTOCHECKBOX},
                          {"radio button", BS_AUTORADIOBUTTON},
                          {"group box", BS_GROUPBOX}};
    struct Text {
        const wchar_t* marked;
        const wchar_t* before;  // the text before the letter
    };
    const Text texts[] = {{L"&Save", L""}, {L"Sa&ve", L"Sa"}};
    const int width = 120, height = 40;
    CFont* font = platform::DialogFont(8, L"MS Sans Serif");
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CFont* oldFont = dc.SelectObject(font);
    HWND parent = CreateWindowExW(0, L"AfxWnd", L"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 60, nullptr, nullptr, nullptr,
                                  nullptr);
    const auto picture = [&](const wchar_t* text, DWORD style, CBitmap* image) {
        HWND button = CreateWindowExW(0, WC_BUTTON, text, WS_CHILD | WS_VISIBLE | style, 0, 0, width, height, parent,
                                      nullptr, nullptr, nullptr);
        SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font->m_hObject), FALSE);
        EXPECT_TRUE(platform::RenderWindow(button, image));
        DestroyWindow(button);
    };
    const auto differing = [&](const CBitmap& a, const CBitmap& b) {
        std::vector<POINT> out;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (a.GetPixel(x, y) != b.GetPixel(x, y)) out.push_back(POINT{x, y});
        return out;
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        CBitmap plain, empty;
        picture(L"Save", kind.style, &plain);
        picture(L"", kind.style, &empty);
        // Where the text starts: the leftmost column its ink changes.
        const std::vector<POINT> ink = differing(plain, empty);
        ASSERT_FALSE(ink.empty());
        int start = width, bottom = 0;
        for (const POINT& p : ink) start = std::min<int>(start, p.x), bottom = std::max<int>(bottom, p.y);
        for (const Text& t : texts) {
            SCOPED_TRACE(platform::WideToUtf8(t.marked));
            CBitmap marked;
            picture(t.marked, kind.style, &marked);
            const std::vector<POINT> differ = differing(marked, plain);
            ASSERT_FALSE(differ.empty());
            const std::wstring before = t.before;
            const int left = start + (before.empty() ? 0 : dc.GetTextExtent(before.c_str()).cx);
            const int letter = dc.GetTextExtent((before + L"Save"[before.size()]).c_str()).cx -
                               (before.empty() ? 0 : dc.GetTextExtent(before.c_str()).cx);
            const int row = differ.front().y;
            EXPECT_GE(row, bottom - 3);  // at the foot of the text
            EXPECT_LE(row, bottom + 3);
            for (const POINT& p : differ) {
                EXPECT_EQ(p.y, row);
                EXPECT_GE(p.x, left - 2);
                EXPECT_LE(p.x, left + letter + 1);
            }
            EXPECT_GE(static_cast<int>(differ.size()), letter - 2);
        }
        // "&&" shows one '&' and marks no letter: the same ink as a text
        // without a mnemonic of that width.
        CBitmap doubled;
        picture(L"Save &&close", kind.style, &doubled);
        for (int y = bottom + 1; y <= bottom + 2; ++y)
            for (int x = 0; x < width; ++x) EXPECT_EQ(doubled.GetPixel(x, y), empty.GetPixel(x, y)) << x << "," << y;
    }
    dc.SelectObject(oldFont);
    DestroyWindow(parent);
}
