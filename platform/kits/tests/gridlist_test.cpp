// The grid list on its own: a header click sorts through the compare
// function with {list, column, ascending}, ascending first and reversed by
// each further click on the same column; a list that is not sortable keeps
// its order; grid lines are drawn in the list's colour. The coloured static
// text draws in its colour and in the bold form of its font.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gridlist.h"
#include "platform/oxstatic.h"
#include "platform/paint.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"

namespace {

namespace user = platform::user;

constexpr int kListId = 300;

// A list whose SortColumn calls are counted.
class CountingList : public COXGridList {
public:
    // Records the column before the base class judges it, so a refused column is counted too. The
    // base's answer is handed on unchanged, and the list sorts as it would without the counting.
    BOOL SortColumn(int column) override {
        columns.push_back(column);
        return COXGridList::SortColumn(column);
    }
    std::vector<int> columns;
};

// The item data are the rows' numbers; the compare function records what it
// was handed.
std::vector<OXGridListSortInfo> g_gridListSeen;

// Orders two rows by their item data, not by their text: 9 comes before 10 here, while as text
// "10" would come before "9". The result is -1, 0 or 1 from comparisons, because the difference of
// two LPARAMs need not fit an int. The direction is applied here: for a descending sort the sign
// is turned round, so 2 against 9 gives -1 ascending and 1 descending.
int CALLBACK CompareGridListNumbers(LPARAM first, LPARAM second, LPARAM sortInfo) {
    const auto* info = reinterpret_cast<const OXGridListSortInfo*>(sortInfo);
    // Stores a copy of the structure, so the tests can read it after the sort has returned.
    g_gridListSeen.push_back(*info);
    const int result = first < second ? -1 : first > second ? 1 : 0;
    return info->ascending ? result : -result;
}

// Each test gets a new frame and a new list with three rows and two columns. The list starts
// neither sortable nor editable, and a test switches on what it needs.
class GridList : public ::testing::Test {
protected:
    void SetUp() override {
        // The record is global and outlives the fixture, so entries of an earlier test would
        // otherwise still be in it.
        g_gridListSeen.clear();
        ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), L"list", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                                   nullptr));
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, RECT{0, 0, 300, 160}, &frame, kListId));
        list.InsertColumn(0, L"Number", LVCFMT_LEFT, 100);
        list.InsertColumn(1, L"Text", LVCFMT_LEFT, 100);
        // The starting order is neither ascending nor descending, so a sort in either direction
        // changes it. Sorted as text it would become 10, 2, 9, which differs from the numeric 2,
        // 9, 10.
        const int numbers[] = {9, 10, 2};
        for (int i = 0; i < 3; ++i) {
            const int row = list.InsertItem(i, std::to_wstring(numbers[i]).c_str());
            // The item data go to the row that InsertItem returned and must equal the number
            // shown, since the compare function sees only the data while Rows() reads only the
            // text.
            list.SetItemData(row, static_cast<DWORD_PTR>(numbers[i]));
        }
        list.SetSortCompareFunction(&CompareGridListNumbers);
    }
    void TearDown() override {
        // The child goes first, because destroying the frame would take the list's window with it.
        list.DestroyWindow();
        frame.DestroyWindow();
    }
    // Gives the text of column 0 from top to bottom. Column 1 is left out, so an edit there
    // doesn't show in the result.
    std::vector<std::wstring> Rows() {
        std::vector<std::wstring> rows;
        for (int i = 0; i < list.GetItemCount(); ++i) rows.push_back(list.GetItemText(i, 0).GetString());
        return rows;
    }

    CWnd frame;
    CountingList list;
};

TEST_F(GridList, HeaderClicksSortAscendingFirstAndReverseOnTheSameColumn) {
    ASSERT_TRUE(user::ClickListHeader(frame.GetSafeHwnd(), kListId, 0));
    EXPECT_TRUE(g_gridListSeen.empty()) << "not sortable yet";
    EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"9", L"10", L"2"}));

    list.SetSortable(TRUE);
    // The clicks build on each other, so their order matters: each starts from the sort state the
    // one before it left. Column 0 goes ascending, descending, ascending. Column 1 then starts
    // ascending, and the return to column 0 is ascending again, although ascending was also its
    // last direction, so a change of column starts afresh. Column 1 gives the same rows as column
    // 0 because the compare function looks only at the item data.
    const struct {
        int column;
        std::vector<std::wstring> rows;
        BOOL ascending;
    } clicks[] = {
        {0, {L"2", L"9", L"10"}, TRUE},
        {0, {L"10", L"9", L"2"}, FALSE},
        {0, {L"2", L"9", L"10"}, TRUE},
        {1, {L"2", L"9", L"10"}, TRUE},
        {0, {L"2", L"9", L"10"}, TRUE},
    };
    for (const auto& click : clicks) {
        g_gridListSeen.clear();
        ASSERT_TRUE(user::ClickListHeader(frame.GetSafeHwnd(), kListId, click.column));
        EXPECT_EQ(Rows(), click.rows);
        // Stops the test here if no comparison took place, since the next lines read element 0.
        ASSERT_FALSE(g_gridListSeen.empty());
        EXPECT_EQ(g_gridListSeen[0].list, &list);
        EXPECT_EQ(g_gridListSeen[0].column, click.column);
        EXPECT_EQ(g_gridListSeen[0].ascending, click.ascending);
        EXPECT_EQ(list.GetSortColumn(), click.column);
    }
    // Six clicks were made but five are recorded: the click before SetSortable never reached
    // SortColumn. This check has to precede the direct call below, which would add a 5.
    EXPECT_EQ(list.columns, (std::vector<int>{0, 0, 0, 1, 0}));
    EXPECT_FALSE(list.SortColumn(5)) << "a column the list lacks";
}

TEST_F(GridList, GridLinesAndSelectionStyles) {
    list.SetGridLines(TRUE, RGB(255, 0, 0));
    EXPECT_TRUE(list.GetExtendedStyle() & LVS_EX_GRIDLINES);
    EXPECT_EQ(list.GetGridLineColor(), RGB(255, 0, 0));
    CBitmap image;
    ASSERT_TRUE(platform::RenderWindow(list.GetSafeHwnd(), &image));
    int red = 0;
    const CSize size = image.GetSize();
    // Walks down one pixel column at x = 50, in the middle of column 0 (0 to 100) and so away from
    // the column edges. Three rows with a line one pixel high each give 3.
    for (int y = 0; y < size.cy; ++y)
        if (image.GetPixel(50, y) == RGB(255, 0, 0)) ++red;
    EXPECT_EQ(red, 3) << "a line below each row";
    list.SetGridLines(FALSE, RGB(255, 0, 0));
    EXPECT_FALSE(list.GetExtendedStyle() & LVS_EX_GRIDLINES);

    list.SetShowSelAlways(TRUE);
    list.SetMultipleSelection(FALSE);
    EXPECT_TRUE(list.GetStyle() & LVS_SHOWSELALWAYS);
    // LVS_SINGLESEL is the reverse of the argument: multiple selection off sets the bit, on clears
    // it.
    EXPECT_TRUE(list.GetStyle() & LVS_SINGLESEL);
    list.SetMultipleSelection(TRUE);
    EXPECT_FALSE(list.GetStyle() & LVS_SINGLESEL);
}

TEST_F(GridList, CellsAreEditedInPlaceEnterKeepsEscapeDrops) {
    const HWND f = frame.GetSafeHwnd();
    EXPECT_EQ(list.EditCell(0, 0), nullptr) << "editing is off";
    // The double click itself succeeds with editing off; it just opens no editor.
    ASSERT_TRUE(user::DoubleClickListItem(f, kListId, 0));
    EXPECT_EQ(list.GetGridEdit(), nullptr);

    list.SetEditable(TRUE);
    ASSERT_TRUE(user::DoubleClickListItem(f, kListId, 1));
    ASSERT_NE(list.GetGridEdit(), nullptr);
    // The editor is reached as a child of the list with the control id 1. That id is unrelated to
    // the row number 1 in the double click above.
    EXPECT_EQ(user::Text(list.GetSafeHwnd(), 1), L"10");
    ASSERT_TRUE(user::SetText(list.GetSafeHwnd(), 1, L"eleven"));
    ASSERT_TRUE(user::PressKey(f, VK_RETURN));
    EXPECT_EQ(list.GetGridEdit(), nullptr);
    EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"9", L"eleven", L"2"}));

    // A second column, then Escape: the list is painted again, so the
    // editor's place shows the cell's own text.
    ASSERT_NE(list.EditCell(2, 1), nullptr);
    ASSERT_TRUE(user::SetText(list.GetSafeHwnd(), 1, L"dropped"));
    // Empties the list's update region, so the GetUpdateRect check below can only succeed through
    // what Escape causes.
    list.ValidateRect(nullptr);
    ASSERT_TRUE(user::PressKey(f, VK_ESCAPE));
    EXPECT_EQ(list.GetGridEdit(), nullptr);
    EXPECT_EQ(list.GetItemText(2, 1), L"");
    EXPECT_TRUE(::GetUpdateRect(list.GetSafeHwnd(), nullptr, FALSE));

    // The focus leaving the editor keeps its text; cells outside the list open nothing.
    ASSERT_NE(list.EditCell(2, 1), nullptr);
    ASSERT_TRUE(user::SetText(list.GetSafeHwnd(), 1, L"kept"));
    // Takes the focus from the editor without any key, which must store the text just as Enter
    // does.
    frame.SetFocus();
    EXPECT_EQ(list.GetGridEdit(), nullptr);
    EXPECT_EQ(list.GetItemText(2, 1), L"kept");
    // With three rows and two columns, row 3 and column 2 are the first indexes out of range.
    EXPECT_EQ(list.EditCell(3, 0), nullptr);
    EXPECT_EQ(list.EditCell(0, 2), nullptr);
}

TEST_F(GridList, DottedGridLinesLeaveEverySecondPixelToTheGround) {
    list.SetBkColor(RGB(255, 255, 255));
    list.SetGridLines(TRUE, RGB(0, 0, 0));
    auto lineRow = [&](CBitmap& image) {
        RECT r{};
        list.GetItemRect(0, &r, LVIR_BOUNDS);
        // The bottom of a RECT is exclusive, so the item's last pixel row, where the line lies, is
        // one above it.
        return r.bottom - 1;
    };
    auto blackAlong = [&](bool dotted) {
        list.SetGridLineDotted(dotted);
        CBitmap image;
        EXPECT_TRUE(platform::RenderWindow(list.GetSafeHwnd(), &image));
        const int y = lineRow(image);
        int black = 0;
        for (int x = 0; x < 200; ++x) black += image.GetPixel(x, y) == RGB(0, 0, 0);
        return black;
    };
    EXPECT_EQ(blackAlong(false), 200);
    EXPECT_EQ(blackAlong(true), 100);
}

TEST(ColouredStatic, DrawsInItsColourAndItsBoldFont) {
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), L"static", WS_POPUP | WS_VISIBLE, 0, 0, 200, 40, nullptr,
                               nullptr));
    COXStatic label;
    ASSERT_TRUE(label.Create(L"Status text", WS_CHILD | WS_VISIBLE | SS_LEFT, RECT{0, 0, 200, 30}, &frame, 1010));
    label.SetTextColor(RGB(0, 128, 0), TRUE);
    // Antialiased text: pixels whose green clearly leads.
    auto Greenish = [](COLORREF c) {
        // The margin of 40 lets blended edges count as long as the green is strong. Half coverage
        // on white is about (128, 192, 128) and passes, as 192 > 168; a quarter is about (191,
        // 223, 191) and fails, as 223 < 231.
        const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
        return g > r + 40 && g > b + 40;
    };
    auto countGreen = [&]() {
        CBitmap image;
        EXPECT_TRUE(platform::RenderWindow(label.GetSafeHwnd(), &image));
        int count = 0;
        const CSize size = image.GetSize();
        for (int y = 0; y < size.cy; ++y)
            for (int x = 0; x < size.cx; ++x)
                if (Greenish(image.GetPixel(x, y))) ++count;
        return count;
    };
    // This count is the measure for the two later ones: bold must exceed it, and switching bold
    // off must bring back exactly the same number.
    const int regular = countGreen();
    EXPECT_GT(regular, 20) << "the text in its colour";
    EXPECT_FALSE(label.IsFontBold());
    label.SetFontBold(TRUE);
    EXPECT_TRUE(label.IsFontBold());
    EXPECT_GT(countGreen(), regular) << "bold strokes are wider";
    label.SetFontBold(FALSE);
    EXPECT_EQ(countGreen(), regular);
    label.DestroyWindow();
    frame.DestroyWindow();
}

}  // namespace
