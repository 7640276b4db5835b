// The own scroll bars of list boxes, list views, trees and multi-line edits:
// shown while the rows (or the columns) do not fit, taking room from the
// client area, drawn by the visible share, and scrolling by row, by page and
// to the thumb's place.
#include <cstring>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/commctrl.h"
#include "platform/paint.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"

namespace user = platform::user;

namespace {

constexpr int kWidth = 200, kHeight = 130, kBar = 17;

struct Kind {
    const char* name;
    std::function<HWND(HWND parent, int rows, DWORD style)> make;
    std::function<int(HWND)> first;  // the first row shown
    int rowHeight;
    int above;  // pixels above the rows (a list view's header)
};

std::wstring RowText(int i) { return L"Row " + std::to_wstring(i); }

HWND MakeListBox(HWND parent, int rows, DWORD style) {
    HWND h = CreateWindowExW(0, WC_LISTBOX, L"", WS_CHILD | WS_VISIBLE | WS_BORDER | style, 0, 0, kWidth, kHeight,
                             parent, nullptr, nullptr, nullptr);
    for (int i = 0; i < rows; ++i) SendMessageW(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(RowText(i).c_str()));
    return h;
}

HWND MakeListView(HWND parent, int rows, DWORD style, std::vector<int> columns = {150}) {
    HWND h = CreateWindowExW(0, WC_LISTVIEW, L"", WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | style, 0, 0, kWidth,
                             kHeight, parent, nullptr, nullptr, nullptr);
    for (size_t c = 0; c < columns.size(); ++c) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.cx = columns[c];
        column.pszText = const_cast<wchar_t*>(L"Name");
        SendMessageW(h, LVM_INSERTCOLUMNW, c, reinterpret_cast<LPARAM>(&column));
    }
    for (int i = 0; i < rows; ++i) {
        const std::wstring text = RowText(i);
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = i;
        item.pszText = const_cast<wchar_t*>(text.c_str());
        SendMessageW(h, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    return h;
}

HWND MakeTree(HWND parent, int rows, DWORD style) {
    HWND h = CreateWindowExW(0, WC_TREEVIEW, L"", WS_CHILD | WS_VISIBLE | WS_BORDER | style, 0, 0, kWidth, kHeight,
                             parent, nullptr, nullptr, nullptr);
    for (int i = 0; i < rows; ++i) {
        const std::wstring text = RowText(i);
        TVINSERTSTRUCTW insert{};
        insert.hParent = TVI_ROOT;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT;
        insert.item.pszText = const_cast<wchar_t*>(text.c_str());
        SendMessageW(h, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert));
    }
    return h;
}

int FirstTreeRow(HWND h) {
    HTREEITEM first = reinterpret_cast<HTREEITEM>(SendMessageW(h, TVM_GETNEXTITEM, TVGN_FIRSTVISIBLE, 0));
    int n = 0;
    for (HTREEITEM i = reinterpret_cast<HTREEITEM>(SendMessageW(h, TVM_GETNEXTITEM, TVGN_ROOT, 0)); i && i != first;
         i = reinterpret_cast<HTREEITEM>(SendMessageW(h, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(i))))
        ++n;
    return n;
}

const Kind kKinds[] = {
    {"list box", &MakeListBox, [](HWND h) { return static_cast<int>(SendMessageW(h, LB_GETTOPINDEX, 0, 0)); }, 13, 0},
    {"list view", [](HWND p, int rows, DWORD style) { return MakeListView(p, rows, style); },
     [](HWND h) { return static_cast<int>(SendMessageW(h, LVM_GETTOPINDEX, 0, 0)); }, 17, 20},
    {"tree", &MakeTree, &FirstTreeRow, 18, 0},
};

// The style a list box needs for its bar; list views and trees have it by default.
DWORD BarStyle(const Kind& kind) { return std::string(kind.name) == "list box" ? WS_VSCROLL : 0; }

SCROLLINFO BarOf(HWND h, int bar) {
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(h, bar, &info);
    return info;
}

class ListBars : public ::testing::Test {
protected:
    void SetUp() override {
        parent = CreateWindowExW(0, L"AfxWnd", L"", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr, nullptr,
                                 nullptr);
        ASSERT_TRUE(parent);
    }
    void TearDown() override { DestroyWindow(parent); }
    // What a person sees: the list painted, frame and bars included.
    static void Look(HWND h, CBitmap* image) { ASSERT_TRUE(platform::RenderWindow(h, image)); }
    HWND parent = nullptr;
};

}  // namespace

// Rows that do not fit give a vertical bar inside the border, 17 pixels wide,
// the client area narrowed by it; its thumb is as long as the shown share of
// the track and placed by the first row shown. Presses on the arrows scroll a
// row, on the track a page, the thumb's position is the first row, and the
// list holds at its last page.
TEST_F(ListBars, RowsThatDoNotFitGiveAVerticalBarThatScrollsThem) {
    constexpr int kRows = 40;
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        HWND h = kind.make(parent, kRows, BarStyle(kind));
        CBitmap image;
        Look(h, &image);
        EXPECT_TRUE(GetWindowLongPtrW(h, GWL_STYLE) & WS_VSCROLL);
        EXPECT_FALSE(GetWindowLongPtrW(h, GWL_STYLE) & WS_HSCROLL);
        RECT client;
        GetClientRect(h, &client);
        EXPECT_EQ(client.right, kWidth - 2 - kBar);
        EXPECT_EQ(client.bottom, kHeight - 2);
        const int page = (kHeight - 2 - kind.above) / kind.rowHeight;
        const SCROLLINFO bar = BarOf(h, SB_VERT);
        EXPECT_EQ(bar.nMin, 0);
        EXPECT_EQ(bar.nMax, kRows - 1);
        EXPECT_EQ(static_cast<int>(bar.nPage), page);
        EXPECT_EQ(bar.nPos, 0);
        // The picture: arrows at both ends, the thumb after the upper arrow,
        // as long as the page is of the rows, then the track.
        const int x = kWidth - 1 - kBar / 2, track = kHeight - 2 - 2 * kBar;
        const int thumb = std::max(8, track * page / kRows);
        EXPECT_EQ(image.GetPixel(x, 1 + kBar + thumb / 2), GetSysColor(COLOR_BTNFACE));
        EXPECT_EQ(image.GetPixel(x, 1 + kBar + thumb + 3), GetSysColor(COLOR_SCROLLBAR));
        EXPECT_EQ(image.GetPixel(x, kHeight - 2 - kBar - 3), GetSysColor(COLOR_SCROLLBAR));
        EXPECT_EQ(image.GetPixel(kWidth - 1 - kBar + 3, 1 + 3), GetSysColor(COLOR_BTNFACE));  // the upper arrow
        // A press on the lower arrow, then on the track below the thumb.
        const POINT down{kWidth - 1 - kBar / 2, kHeight - 1 - kBar / 2};
        const POINT below{kWidth - 1 - kBar / 2, kHeight - 2 - kBar - 4};
        ASSERT_TRUE(user::ClickWindowPoint(h, down));
        EXPECT_EQ(kind.first(h), 1);
        ASSERT_TRUE(user::ClickWindowPoint(h, below));
        EXPECT_EQ(kind.first(h), 1 + page);
        EXPECT_EQ(GetScrollPos(h, SB_VERT), 1 + page);
        // The thumb dragged to row 20; then past the end: the last page.
        ASSERT_TRUE(user::ScrollWindowBar(h, SB_VERT, SB_THUMBPOSITION, 20));
        EXPECT_EQ(kind.first(h), 20);
        SendMessageW(h, WM_VSCROLL, SB_BOTTOM, 0);
        EXPECT_EQ(kind.first(h), kRows - page);
        SendMessageW(h, WM_VSCROLL, SB_PAGEDOWN, 0);
        EXPECT_EQ(kind.first(h), kRows - page);
        Look(h, &image);
        EXPECT_EQ(GetScrollPos(h, SB_VERT), kRows - page);
        // The thumb at the lower end of the track.
        EXPECT_EQ(image.GetPixel(x, kHeight - 2 - kBar - thumb / 2), GetSysColor(COLOR_BTNFACE));
        EXPECT_EQ(image.GetPixel(x, kHeight - 2 - kBar - thumb - 3), GetSysColor(COLOR_SCROLLBAR));
        SendMessageW(h, WM_VSCROLL, SB_LINEUP, 0);
        EXPECT_EQ(kind.first(h), kRows - page - 1);
        SendMessageW(h, WM_VSCROLL, SB_TOP, 0);
        EXPECT_EQ(kind.first(h), 0);
        DestroyWindow(h);
    }
}

// Rows that fit show no bar and leave the client area whole; a list that
// grows past its room gets the bar, and loses it again when emptied. A list
// box without WS_VSCROLL never has one; with LBS_DISABLENOSCROLL it keeps it,
// disabled, while the rows fit.
TEST_F(ListBars, TheBarComesAndGoesWithTheRows) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        HWND h = kind.make(parent, 3, BarStyle(kind));
        CBitmap image;
        Look(h, &image);
        RECT client;
        GetClientRect(h, &client);
        EXPECT_FALSE(GetWindowLongPtrW(h, GWL_STYLE) & WS_VSCROLL);
        EXPECT_EQ(client.right, kWidth - 2);
        EXPECT_EQ(image.GetPixel(kWidth - 1 - kBar / 2, kHeight / 2), GetSysColor(COLOR_WINDOW));
        DestroyWindow(h);
        h = kind.make(parent, 40, BarStyle(kind));
        Look(h, &image);
        EXPECT_TRUE(GetWindowLongPtrW(h, GWL_STYLE) & WS_VSCROLL);
        if (std::string(kind.name) == "list box") SendMessageW(h, LB_RESETCONTENT, 0, 0);
        else if (std::string(kind.name) == "list view") SendMessageW(h, LVM_DELETEALLITEMS, 0, 0);
        else SendMessageW(h, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
        Look(h, &image);
        EXPECT_FALSE(GetWindowLongPtrW(h, GWL_STYLE) & WS_VSCROLL);
        GetClientRect(h, &client);
        EXPECT_EQ(client.right, kWidth - 2);
        DestroyWindow(h);
    }
    HWND plain = MakeListBox(parent, 40, 0);
    CBitmap image;
    Look(plain, &image);
    EXPECT_FALSE(GetWindowLongPtrW(plain, GWL_STYLE) & WS_VSCROLL);
    DestroyWindow(plain);
    HWND kept = MakeListBox(parent, 3, WS_VSCROLL | LBS_DISABLENOSCROLL);
    Look(kept, &image);
    EXPECT_TRUE(GetWindowLongPtrW(kept, GWL_STYLE) & WS_VSCROLL);
    RECT client;
    GetClientRect(kept, &client);
    EXPECT_EQ(client.right, kWidth - 2 - kBar);
    EXPECT_FALSE(user::ScrollWindowBar(kept, SB_VERT, SB_LINEDOWN));
    EXPECT_EQ(SendMessageW(kept, LB_GETTOPINDEX, 0, 0), 0);
    DestroyWindow(kept);
}

// Columns wider than a list view give a horizontal bar below the rows, which
// scrolls the header, the cells and the hit-testing sideways; a list box with
// WS_HSCROLL has one while its horizontal extent is wider than it.
TEST_F(ListBars, WideColumnsAndLinesGiveAHorizontalBar) {
    HWND list = MakeListView(parent, 3, 0, {150, 150});
    CBitmap image;
    Look(list, &image);
    EXPECT_TRUE(GetWindowLongPtrW(list, GWL_STYLE) & WS_HSCROLL);
    EXPECT_FALSE(GetWindowLongPtrW(list, GWL_STYLE) & WS_VSCROLL);
    RECT client;
    GetClientRect(list, &client);
    EXPECT_EQ(client.right, kWidth - 2);
    EXPECT_EQ(client.bottom, kHeight - 2 - kBar);
    SCROLLINFO bar = BarOf(list, SB_HORZ);
    EXPECT_EQ(bar.nMax, 299);
    EXPECT_EQ(static_cast<int>(bar.nPage), kWidth - 2);
    const auto second = [&] {
        RECT r{LVIR_BOUNDS, 1, 0, 0};
        SendMessageW(list, LVM_GETSUBITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
        return r.left;
    };
    const auto column = [&](int x) {
        LVHITTESTINFO info{};
        info.pt = POINT{x, 20 + 5};
        SendMessageW(list, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&info));
        return info.iSubItem;
    };
    EXPECT_EQ(second(), 150);
    EXPECT_EQ(column(145), 0);
    ASSERT_TRUE(user::ClickWindowPoint(list, POINT{kWidth - 1 - kBar / 2, kHeight - 1 - kBar / 2}));  // right arrow
    EXPECT_EQ(GetScrollPos(list, SB_HORZ), 8);
    EXPECT_EQ(second(), 142);
    EXPECT_EQ(column(145), 1);
    SendMessageW(list, WM_HSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(GetScrollPos(list, SB_HORZ), 300 - (kWidth - 2));
    EXPECT_EQ(second(), 150 - (300 - (kWidth - 2)));
    // The header scrolled with the cells: its column edge moved left.
    CBitmap scrolled;
    Look(list, &scrolled);
    const int edge = 1 + 150 - (300 - (kWidth - 2));
    EXPECT_EQ(scrolled.GetPixel(edge - 1, 10), GetSysColor(COLOR_BTNSHADOW));
    DestroyWindow(list);

    HWND box = MakeListBox(parent, 3, WS_HSCROLL);
    Look(box, &image);
    EXPECT_FALSE(GetWindowLongPtrW(box, GWL_STYLE) & WS_HSCROLL);
    SendMessageW(box, LB_SETHORIZONTALEXTENT, 400, 0);
    Look(box, &image);
    EXPECT_TRUE(GetWindowLongPtrW(box, GWL_STYLE) & WS_HSCROLL);
    GetClientRect(box, &client);
    EXPECT_EQ(client.bottom, kHeight - 2 - kBar);
    SendMessageW(box, WM_HSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(GetScrollPos(box, SB_HORZ), kWidth - 2);
    DestroyWindow(box);
}

// A first row past the last page (LB_SETTOPINDEX allows it) shows the thumb
// at the end of the track, and the list is not painted again and again.
TEST_F(ListBars, AFirstRowPastTheLastPageHoldsTheThumbAtTheEnd) {
    HWND h = MakeListBox(parent, 40, WS_VSCROLL);
    SendMessageW(h, LB_SETTOPINDEX, 38, 0);
    CBitmap image;
    Look(h, &image);
    const int page = (kHeight - 2) / 13;
    EXPECT_EQ(GetScrollPos(h, SB_VERT), 40 - page);
    EXPECT_FALSE(GetUpdateRect(h, nullptr, FALSE));
    SendMessageW(h, WM_VSCROLL, SB_LINEUP, 0);
    EXPECT_EQ(SendMessageW(h, LB_GETTOPINDEX, 0, 0), 40 - page - 1);
    DestroyWindow(h);
}

// A multi-line edit made with WS_VSCROLL keeps its bar: disabled, without a
// thumb, while its text fits; with more lines than it shows, the bar scrolls
// the lines, and the edit scrolled a line shows what an edit whose text
// starts at that line shows.
TEST_F(ListBars, AMultiLineEditsBarScrollsItsLines) {
    const auto make = [&](const std::wstring& text) {
        HWND h = CreateWindowExW(0, WC_EDIT, text.c_str(),
                                 WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL, 0, 0,
                                 kWidth, kHeight, parent, nullptr, nullptr, nullptr);
        SendMessageW(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        return h;
    };
    std::wstring lines, fromSecond;
    for (int i = 0; i < 30; ++i) {
        lines += RowText(i) + L"\r\n";
        if (i) fromSecond += RowText(i) + L"\r\n";
    }
    HWND few = make(L"one\r\ntwo");
    CBitmap image;
    Look(few, &image);
    EXPECT_TRUE(GetWindowLongPtrW(few, GWL_STYLE) & WS_VSCROLL);
    const int x = kWidth - 1 - kBar / 2;
    EXPECT_EQ(image.GetPixel(x, 1 + kBar + 4), GetSysColor(COLOR_SCROLLBAR));  // no thumb
    EXPECT_FALSE(user::ScrollWindowBar(few, SB_VERT, SB_LINEDOWN));
    DestroyWindow(few);

    HWND many = make(lines);
    Look(many, &image);
    const SCROLLINFO bar = BarOf(many, SB_VERT);
    EXPECT_GE(bar.nMax, 28);  // thirty lines, the last one empty
    EXPECT_GT(static_cast<int>(bar.nPage), 2);
    EXPECT_LT(static_cast<int>(bar.nPage), 29);
    EXPECT_EQ(image.GetPixel(x, 1 + kBar + 4), GetSysColor(COLOR_BTNFACE));  // the thumb at the top
    ASSERT_TRUE(user::ClickWindowPoint(many, POINT{x, kHeight - 1 - kBar / 2}));  // the lower arrow
    EXPECT_EQ(GetScrollPos(many, SB_VERT), 1);
    HWND second = make(fromSecond);
    CBitmap scrolled, expected;
    Look(many, &scrolled);
    Look(second, &expected);
    for (int y = 1; y < kHeight - 1; ++y)
        for (int px = 1; px < kWidth - 1 - kBar; ++px)
            ASSERT_EQ(scrolled.GetPixel(px, y), expected.GetPixel(px, y)) << px << "," << y;
    DestroyWindow(second);
    DestroyWindow(many);
}

// A tree whose labels are wider than it gets a horizontal bar below its rows,
// as long as the widest label asks for; the bar scrolls the items, their
// rectangles and the hit-testing sideways, at its end the widest label ends
// at the tree's right edge, and when that label goes the bar goes and the
// items come back to the left.
TEST_F(ListBars, ATreeWithWideLabelsGetsAHorizontalBar) {
    HWND tree = MakeTree(parent, 3, 0);
    const std::wstring wide = L"A body with a long name that the tree cannot show whole";
    TVINSERTSTRUCTW insert{};
    insert.hParent = TVI_ROOT;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = const_cast<wchar_t*>(wide.c_str());
    HTREEITEM long_ = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
    ASSERT_TRUE(long_);
    const auto label = [&](HTREEITEM item) {
        RECT r{};
        std::memcpy(&r, &item, sizeof item);
        EXPECT_TRUE(SendMessageW(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r)));
        return r;
    };
    CBitmap image;
    Look(tree, &image);
    EXPECT_TRUE(GetWindowLongPtrW(tree, GWL_STYLE) & WS_HSCROLL);
    EXPECT_FALSE(GetWindowLongPtrW(tree, GWL_STYLE) & WS_VSCROLL);
    RECT client;
    GetClientRect(tree, &client);
    EXPECT_EQ(client.right, kWidth - 2);
    EXPECT_EQ(client.bottom, kHeight - 2 - kBar);
    const RECT whole = label(long_);
    EXPECT_GT(whole.right, client.right);
    SCROLLINFO bar = BarOf(tree, SB_HORZ);
    EXPECT_EQ(bar.nMax, whole.right - 1);
    EXPECT_EQ(static_cast<int>(bar.nPage), kWidth - 2);
    // The bar below the rows: its arrows and a thumb on the track.
    EXPECT_EQ(image.GetPixel(1 + kBar + 4, kHeight - 1 - kBar / 2), GetSysColor(COLOR_BTNFACE));  // the thumb
    TVHITTESTINFO hit{};
    hit.pt = POINT{whole.left + 2, whole.top + 4};
    SendMessageW(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    EXPECT_EQ(hit.hItem, long_);
    EXPECT_TRUE(hit.flags & TVHT_ONITEMLABEL);
    // The right arrow scrolls by 8 pixels: the picture moves with it.
    ASSERT_TRUE(user::ClickWindowPoint(tree, POINT{kWidth - 1 - kBar / 2, kHeight - 1 - kBar / 2}));
    EXPECT_EQ(GetScrollPos(tree, SB_HORZ), 8);
    EXPECT_EQ(label(long_).left, whole.left - 8);
    // A point near the right end of a short label is past it once scrolled.
    HTREEITEM first = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    const RECT short_ = label(first);
    EXPECT_EQ(short_.left, -8);
    hit.pt = POINT{short_.right + 8 - 4, short_.top + 4};
    SendMessageW(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    EXPECT_EQ(hit.hItem, first);
    EXPECT_TRUE(hit.flags & TVHT_ONITEMRIGHT);
    CBitmap scrolled;
    Look(tree, &scrolled);
    for (int y = 1; y < kHeight - 1 - kBar; ++y)
        for (int x = 1; x < kWidth - 1 - 8; ++x)
            ASSERT_EQ(scrolled.GetPixel(x, y), image.GetPixel(x + 8, y)) << x << "," << y;
    // At the end the widest label ends at the right edge; the track pages back.
    SendMessageW(tree, WM_HSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(label(long_).right, client.right);
    SendMessageW(tree, WM_HSCROLL, SB_PAGEUP, 0);
    EXPECT_EQ(GetScrollPos(tree, SB_HORZ), std::max(0, whole.right - client.right - client.right));
    SendMessageW(tree, WM_HSCROLL, SB_BOTTOM, 0);
    // The wide label deleted: no bar, the items back at the left.
    SendMessageW(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(long_));
    Look(tree, &image);
    EXPECT_FALSE(GetWindowLongPtrW(tree, GWL_STYLE) & WS_HSCROLL);
    GetClientRect(tree, &client);
    EXPECT_EQ(client.bottom, kHeight - 2);
    EXPECT_EQ(label(first).left, 0);
    DestroyWindow(tree);
}

namespace {

// A parent that counts its edits' scroll notifications.
// The horizontal bar follows the widest label as it changes: renamed longer
// or shorter, made bold, and shown in a larger font.
TEST_F(ListBars, ATreesHorizontalBarFollowsItsLabelsTextBoldnessAndFont) {
    HWND tree = MakeTree(parent, 2, 0);
    const std::wstring wide = L"A body with a long name that the tree cannot show whole";
    TVINSERTSTRUCTW insert{};
    insert.hParent = TVI_ROOT;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = const_cast<wchar_t*>(wide.c_str());
    HTREEITEM item = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
    ASSERT_TRUE(item);
    // The bar's end once painted, and where the label (in the tree's font, not bold) ends.
    const auto barEnd = [&] {
        CBitmap image;
        Look(tree, &image);
        return BarOf(tree, SB_HORZ).nMax;
    };
    const auto labelEnd = [&] {
        RECT r{};
        std::memcpy(&r, &item, sizeof item);
        EXPECT_TRUE(SendMessageW(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r)));
        return static_cast<int>(r.right) - 1;
    };
    const auto setItem = [&](UINT mask, const wchar_t* text, UINT state) {
        TVITEMW change{};
        change.mask = mask;
        change.hItem = item;
        change.pszText = const_cast<wchar_t*>(text);
        change.state = state;
        change.stateMask = TVIS_BOLD;
        EXPECT_TRUE(SendMessageW(tree, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&change)));
    };
    const int first = barEnd();
    EXPECT_EQ(first, labelEnd());
    setItem(TVIF_TEXT, (wide + L" and then some more").c_str(), 0);
    const int renamed = barEnd();
    EXPECT_GT(renamed, first);
    EXPECT_EQ(renamed, labelEnd());
    LOGFONTW lf{};
    lf.lfHeight = -20;
    lf.lfWeight = FW_NORMAL;
    std::wcscpy(lf.lfFaceName, L"DejaVu Sans");
    HFONT larger = CreateFontIndirectW(&lf);
    ASSERT_TRUE(larger);
    SendMessageW(tree, WM_SETFONT, reinterpret_cast<WPARAM>(larger), FALSE);
    const int enlarged = barEnd();
    EXPECT_GT(enlarged, renamed);
    EXPECT_EQ(enlarged, labelEnd());
    setItem(TVIF_STATE, nullptr, TVIS_BOLD);
    EXPECT_GT(barEnd(), enlarged) << "bold is wider";
    setItem(TVIF_STATE, nullptr, 0);
    EXPECT_EQ(barEnd(), enlarged);
    setItem(TVIF_TEXT, wide.c_str(), 0);
    const int shortened = barEnd();
    EXPECT_LT(shortened, enlarged);
    EXPECT_EQ(shortened, labelEnd());
    DestroyWindow(tree);
    DeleteObject(larger);
}

struct EditParent {
    int vertical = 0, horizontal = 0;
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<EditParent*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (self && message == WM_COMMAND && HIWORD(wParam) == EN_VSCROLL) ++self->vertical;
        if (self && message == WM_COMMAND && HIWORD(wParam) == EN_HSCROLL) ++self->horizontal;
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    HWND Make() {
        WNDCLASSW cls{};
        cls.lpfnWndProc = &Proc;
        cls.lpszClassName = L"ListBarsEditParent";
        RegisterClassW(&cls);
        HWND h = CreateWindowExW(0, cls.lpszClassName, L"", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                                 nullptr, nullptr);
        SetWindowLongPtrW(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        return h;
    }
};

constexpr DWORD kBarsEdit = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE |
                            ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN;

}  // namespace

// A multi-line edit made with its own horizontal bar scrolls its lines
// sideways by it: the bar's range is the widest line, an arrow moves the
// picture by a character's width, and the parent hears EN_HSCROLL, as it
// hears EN_VSCROLL from the vertical bar.
TEST_F(ListBars, AMultiLineEditsHorizontalBarScrollsItsLines) {
    EditParent owner;
    HWND top = owner.Make();
    const std::wstring wide = L"A line of the model's notes that is much wider than the edit that shows it";
    std::wstring text = wide;
    for (int i = 0; i < 20; ++i) text += L"\r\n" + RowText(i);
    HWND edit = CreateWindowExW(0, WC_EDIT, L"", kBarsEdit, 0, 0, kWidth, kHeight, top, nullptr, nullptr, nullptr);
    SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    CBitmap before;
    Look(edit, &before);
    RECT client;
    GetClientRect(edit, &client);
    EXPECT_EQ(client.bottom, kHeight - 2 - kBar);
    const SCROLLINFO bar = BarOf(edit, SB_HORZ);
    EXPECT_GT(bar.nMax, 2 * kWidth);
    EXPECT_EQ(static_cast<int>(bar.nPage), client.right);
    // The right arrow: the lines move left by the step the bar gives.
    ASSERT_TRUE(user::ClickWindowPoint(edit, POINT{kWidth - 1 - kBar - kBar / 2, kHeight - 1 - kBar / 2}));
    const int step = GetScrollPos(edit, SB_HORZ);
    EXPECT_GT(step, 2);
    EXPECT_LT(step, 20);
    EXPECT_EQ(owner.horizontal, 1);
    CBitmap after;
    Look(edit, &after);
    for (int y = 2; y < client.bottom; ++y)
        for (int x = 3; x < client.right - 2 - step; ++x)  // inside the margins
            ASSERT_EQ(after.GetPixel(1 + x, 1 + y), before.GetPixel(1 + x + step, 1 + y)) << x << "," << y;
    SendMessageW(edit, WM_HSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(GetScrollPos(edit, SB_HORZ), bar.nMax + 1 - client.right);
    ASSERT_TRUE(user::ClickWindowPoint(edit, POINT{kWidth - 1 - kBar / 2, kHeight - 1 - kBar - kBar / 2}));  // lower arrow
    EXPECT_EQ(GetScrollPos(edit, SB_VERT), 1);
    EXPECT_EQ(owner.vertical, 1);
    DestroyWindow(top);
}

// Typing past the last line a multi-line edit shows, or past its right edge,
// scrolls the text so that the caret stays in the field: its bars follow,
// and the caret stands after the characters before it, less what is
// scrolled away. Home brings the line's start back.
TEST_F(ListBars, TypingPastTheEdgesOfAMultiLineEditKeepsTheCaretInView) {
    HWND edit = CreateWindowExW(0, WC_EDIT, L"", kBarsEdit, 0, 0, kWidth, kHeight, parent, nullptr, nullptr, nullptr);
    SetFocus(edit);
    RECT client;
    const auto caretShows = [&] {
        POINT at{};
        GetClientRect(edit, &client);
        EXPECT_TRUE(GetCaretPos(&at));
        EXPECT_GE(at.x, 0);
        EXPECT_LT(at.x, client.right);
        EXPECT_GE(at.y, 0);
        EXPECT_LE(at.y + 13, client.bottom);
        return at;
    };
    for (int i = 0; i < 15; ++i) {
        for (wchar_t c : RowText(i)) SendMessageW(edit, WM_CHAR, c, 0);
        SendMessageW(edit, WM_CHAR, L'\r', 0);
        CBitmap image;
        Look(edit, &image);  // painting places the caret
        caretShows();
    }
    EXPECT_GT(GetScrollPos(edit, SB_VERT), 5);
    const SCROLLINFO rows = BarOf(edit, SB_VERT);
    EXPECT_EQ(rows.nPos, rows.nMax + 1 - static_cast<int>(rows.nPage));
    // A long line: the caret at its end, the line scrolled by what does not fit.
    const std::wstring longLine = L"a long line typed past the right edge of the field";
    for (wchar_t c : longLine) SendMessageW(edit, WM_CHAR, c, 0);
    CBitmap image;
    Look(edit, &image);
    const POINT at = caretShows();
    const int left = GetScrollPos(edit, SB_HORZ);
    EXPECT_GT(left, 0);
    HDC hdc = GetDC(edit);
    CDC dc;
    dc.Attach(hdc);
    const int extent = dc.GetTextExtent(longLine.c_str(), static_cast<int>(longLine.size())).cx;
    dc.Detach();
    ReleaseDC(edit, hdc);
    EXPECT_EQ(at.x, 2 + extent - left);
    SendMessageW(edit, WM_KEYDOWN, VK_HOME, 0);
    Look(edit, &image);
    EXPECT_EQ(GetScrollPos(edit, SB_HORZ), 0);
    EXPECT_EQ(caretShows().x, 2);
    DestroyWindow(edit);
}

// A single-line edit with ES_AUTOHSCROLL scrolls its text sideways as a
// person types past its right edge: the caret stays inside the field, the
// character at the right edge is the text's last, End and Home carry the
// text's end and start into view, and a selection follows the scrolled text.
// Without ES_AUTOHSCROLL the text is kept but does not scroll.
TEST_F(ListBars, TypingPastTheRightEdgeOfAnAutoScrollingEditKeepsTheCaretInView) {
    const std::wstring path = L"/home/person/models/an/uncommonly/deep/folder/of/models/pendulum.model";
    const auto charAt = [](HWND edit, int x, int y) {
        return LOWORD(SendMessageW(edit, EM_CHARFROMPOS, 0, MAKELPARAM(x, y)));
    };
    for (const DWORD autoScroll : {DWORD{ES_AUTOHSCROLL}, DWORD{0}}) {
        SCOPED_TRACE(autoScroll);
        HWND edit = CreateWindowExW(0, WC_EDIT, L"", WS_CHILD | WS_VISIBLE | WS_BORDER | autoScroll, 0, 0, 90, 22, parent,
                                    nullptr, nullptr, nullptr);
        SetFocus(edit);
        for (wchar_t c : path) SendMessageW(edit, WM_CHAR, c, 0);
        EXPECT_EQ(GetWindowTextLengthW(edit), static_cast<int>(path.size()));
        CBitmap image;
        Look(edit, &image);  // painting places the caret
        RECT client;
        GetClientRect(edit, &client);
        const int middle = client.bottom / 2;
        POINT at{};
        ASSERT_TRUE(GetCaretPos(&at));
        const int fits = charAt(edit, client.right - 3, middle);  // the characters shown at the start
        if (autoScroll) {
            EXPECT_GE(at.x, 2);
            EXPECT_LT(at.x, client.right - 2);  // inside the margins, not pinned to the last pixel
            EXPECT_EQ(fits, static_cast<int>(path.size()));
            EXPECT_GT(charAt(edit, 2, middle), 20);
            // A selection of the last characters shows in the highlight beside the caret.
            SendMessageW(edit, WM_KEYDOWN, VK_LEFT, 0);
            SendMessageW(edit, EM_SETSEL, path.size() - 3, path.size());
            Look(edit, &image);
            int lit = 0;
            for (int x = 0; x < client.right; ++x) lit += image.GetPixel(1 + x, 1 + middle) == GetSysColor(COLOR_HIGHLIGHT);
            EXPECT_GT(lit, 3);
        }
        SendMessageW(edit, WM_KEYDOWN, VK_HOME, 0);
        Look(edit, &image);
        ASSERT_TRUE(GetCaretPos(&at));
        EXPECT_EQ(at.x, 2);
        EXPECT_EQ(charAt(edit, 2, middle), 0);
        const int shownAtStart = charAt(edit, client.right - 3, middle);
        EXPECT_GT(shownAtStart, 3);
        EXPECT_LT(shownAtStart, 20);
        SendMessageW(edit, WM_KEYDOWN, VK_END, 0);
        Look(edit, &image);
        EXPECT_EQ(charAt(edit, 2, middle) > 0, autoScroll != 0);
        DestroyWindow(edit);
    }
}

// A press puts the caret at the character pressed, Shift+press stretches the
// selection to it and a drag selects from the press, in a scrolled edit too.
TEST_F(ListBars, APressInAnEditPutsTheCaretAtTheCharacterAndADragSelects) {
    const std::wstring text = L"pendulum length and mass of the second arm";
    const auto selection = [](HWND edit) {
        DWORD start = 0, end = 0;
        SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return std::pair<int, int>(static_cast<int>(start), static_cast<int>(end));
    };
    for (const DWORD style : {DWORD{ES_AUTOHSCROLL}, DWORD{ES_MULTILINE | ES_AUTOVSCROLL}}) {
        SCOPED_TRACE(style);
        HWND edit = CreateWindowExW(0, WC_EDIT, text.c_str(), WS_CHILD | WS_VISIBLE | WS_BORDER | style, 0, 0, 400, 22,
                                    parent, nullptr, nullptr, nullptr);
        RECT client;
        GetClientRect(edit, &client);
        const int middle = style & ES_MULTILINE ? 8 : client.bottom / 2;
        // The x of the boundary before character i, as the edit shows it.
        const auto xOf = [&](int i) {
            for (int x = 0; x < client.right; ++x)
                if (LOWORD(SendMessageW(edit, EM_CHARFROMPOS, 0, MAKELPARAM(x, middle))) == i) return x;
            return -1;
        };
        const int x9 = xOf(9), x3 = xOf(3);
        ASSERT_GT(x9, 0);
        ASSERT_GT(x3, 0);
        SendMessageW(edit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x9, middle));
        SendMessageW(edit, WM_LBUTTONUP, 0, MAKELPARAM(x9, middle));
        EXPECT_EQ(GetFocus(), edit);
        EXPECT_EQ(selection(edit), std::make_pair(9, 9));
        SendMessageW(edit, WM_CHAR, L'X', 0);
        wchar_t got[64] = {};
        GetWindowTextW(edit, got, 64);
        EXPECT_EQ(std::wstring(got).substr(8, 3), L" Xl");
        // Shift+press: from the caret (10) to 3; typing replaces the selection.
        SendMessageW(edit, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(x3, middle));
        SendMessageW(edit, WM_LBUTTONUP, 0, MAKELPARAM(x3, middle));
        EXPECT_EQ(selection(edit), std::make_pair(3, 10));
        // A drag from 20 back to 9 selects between them, the caret at 9.
        const int x20 = xOf(20);  // the typed X moved the characters after it
        ASSERT_GT(x20, 0);
        SendMessageW(edit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x20, middle));
        SendMessageW(edit, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x9, middle));
        SendMessageW(edit, WM_LBUTTONUP, 0, MAKELPARAM(x9, middle));
        EXPECT_EQ(selection(edit), std::make_pair(9, 20));
        SendMessageW(edit, WM_KEYDOWN, VK_LEFT, 0);  // the caret side: Left goes to the start
        EXPECT_EQ(selection(edit), std::make_pair(9, 9));
        // Moving without the button selects nothing.
        SendMessageW(edit, WM_MOUSEMOVE, 0, MAKELPARAM(x20, middle));
        EXPECT_EQ(selection(edit), std::make_pair(9, 9));
        DestroyWindow(edit);
    }
}
