// The list kit: cell rectangles, a click told to the parent once, and a
// drop-down cell that shows its entries when clicked, writes the pick into the
// cell, calls its hook with the list box still readable, and closes on its
// timer.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "platform/xlistctrl.h"

namespace {

// Drives a list control inside a real parent window with simulated clicks and picks, then checks
// what it reports, stores and shows. Two recording subclasses catch the outgoing calls: one
// overrides the completion hook, the other the parent's notification handler. The fixture builds a
// list of three rows and three columns for each test, and the tests aim clicks by turning cell
// rectangles into window points. A drop-down has to be set on a cell before the click that opens
// it, and the thread has to pump messages before the closing timer can act.
class RecordingList : public CXListCtrl {
public:
    std::vector<std::wstring> completed;  // "selection text" as the hook saw them

protected:
    // Reads the choice from the open list box, so an entry 2 reading "Sine" is stored as "2 Sine".
    // A failed assertion only leaves this function, so the missing record also shows up in the
    // test's own comparison.
    void OnComboSelectionComplete() override {
        CListBox* list = GetComboListBox();
        ASSERT_TRUE(list);
        CString text;
        list->GetText(list->GetCurSel(), text);
        completed.push_back(std::to_wstring(list->GetCurSel()) + L" " + text.GetString());
    }
};

// A point of a cell in the list's window coordinates (what a click takes).
POINT CellPoint(CXListCtrl& list, int row, int column) {
    CRect cell;
    list.GetCellRect(row, column, cell);
    POINT p{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    ::ClientToScreen(list.GetSafeHwnd(), &p);
    RECT window;
    ::GetWindowRect(list.GetSafeHwnd(), &window);
    // Going through screen coordinates accounts for any offset between the client area and the
    // window's corner, which a cell rectangle does not include.
    return POINT{p.x - window.left, p.y - window.top};
}

// WM_TIMER arrives through the message queue, so a plain sleep would never let the drop-down's
// timer run. The queue is drained, then the thread naps 5 ms, until the span has passed; the wait
// can overrun slightly.
void PumpFor(std::chrono::milliseconds span) {
    const auto end = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < end) {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// The list's parent: the notifications it hears, as "code row".
class RecordingHost : public CWnd {
public:
    std::vector<std::string> heard;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        // Notification structures begin with an NMHDR, so the code can be read first and then
        // decides which larger structure the pointer is cast to. A click beside the rows has item
        // -1 and is recorded as "click -1".
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->code == NM_CLICK)
            heard.push_back("click " + std::to_string(reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem));
        else if (header->code == LVN_COLUMNCLICK)
            heard.push_back("column " + std::to_string(reinterpret_cast<const NMLISTVIEW*>(lParam)->iSubItem));
        return CWnd::OnNotify(wParam, lParam, result);
    }
};

class XListCtrlTest : public ::testing::Test {
protected:
    // A failed assertion here makes GoogleTest skip the test body, so tests can rely on both
    // windows existing.
    void SetUp() override {
        ASSERT_TRUE(host.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 380, 280), &host, 7));
        // The widths matter to the tests: column 1 starts at 80 and ends at 80 + 120 = 200.
        list.InsertColumn(0, L"Name", LVCFMT_LEFT, 80);
        list.InsertColumn(1, L"Law", LVCFMT_LEFT, 120);
        list.InsertColumn(2, L"Value", LVCFMT_LEFT, 60);
        for (int row = 0; row < 3; ++row) {
            // The row must exist before its other columns can take text. Row 1 becomes "r1",
            // "Flat", "10".
            list.InsertItem(row, (L"r" + std::to_wstring(row)).c_str());
            list.SetItemText(row, 1, L"Flat");
            list.SetItemText(row, 2, std::to_wstring(row * 10).c_str());
        }
        entries.Add(L"Flat");
        entries.Add(L"Ramp");
        entries.Add(L"Sine");
    }
    // Destroying the parent window also destroys its child list window, while both C++ objects are
    // still alive.
    void TearDown() override { host.DestroyWindow(); }

    RecordingHost host;
    RecordingList list;
    CStringArray entries;
};

TEST_F(XListCtrlTest, CellRectanglesFollowTheColumns) {
    CRect cell, label;
    ASSERT_TRUE(list.GetCellRect(1, 1, cell));
    ASSERT_TRUE(list.GetCellLabelRect(1, 1, label));
    EXPECT_EQ(cell.left, 80);
    EXPECT_EQ(cell.right, 200);
    EXPECT_GE(label.left, cell.left);
    EXPECT_LE(label.right, cell.right);
    CRect below;
    ASSERT_TRUE(list.GetCellRect(2, 1, below));
    // Rows adjoin without a gap: the top of row 2 is the bottom of row 1.
    EXPECT_EQ(below.top, cell.bottom);
    EXPECT_FALSE(list.GetCellRect(3, 1, cell)) << "no such row";
    EXPECT_FALSE(list.SetComboBox(5, 1, TRUE, &entries, 3, 0)) << "no such row";
}

TEST_F(XListCtrlTest, APersonsClickIsToldOnce) {
    // A press and release of the pointer: on a row, on the header, beside
    // the rows.
    CRect below;
    list.GetCellRect(2, 0, below);
    struct Case {
        const char* what;
        POINT at;
        std::vector<std::string> heard;
        int selected;
    };
    // The order matters because the selection carries over: the first click selects row 1, the
    // header click leaves it selected, and the click 30 pixels under the last row clears it to -1.
    const Case cases[] = {
        {"a row", CellPoint(list, 1, 2), {"click 1"}, 1},
        {"the header", POINT{CellPoint(list, 0, 1).x, 4}, {"column 1"}, 1},
        {"beside the rows", POINT{40, below.bottom + 30}, {"click -1"}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.heard.clear();
        ASSERT_TRUE(platform::user::ClickWindowPoint(list.GetSafeHwnd(), c.at));
        // Comparing the whole vector catches a repeated notification as well as a missing one.
        EXPECT_EQ(host.heard, c.heard);
        EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), c.selected);
        EXPECT_NE(::GetCapture(), list.GetSafeHwnd()) << "the release let the press go";
    }
}

TEST_F(XListCtrlTest, AClickedDropDownWritesThePickCallsItsHookAndClosesOnItsTimer) {
    ASSERT_TRUE(list.SetComboBox(1, 1, TRUE, &entries, 2, 0));
    // FALSE makes this drop-down disabled: the cell has one, but a click only selects the row.
    ASSERT_TRUE(list.SetComboBox(2, 1, FALSE, &entries, 2, 0));
    // A cell without a drop-down, and a disabled one, show none.
    ASSERT_TRUE(platform::user::ClickWindowPoint(list.GetSafeHwnd(), CellPoint(list, 0, 1)));
    EXPECT_FALSE(list.GetComboListBox());
    ASSERT_TRUE(platform::user::ClickWindowPoint(list.GetSafeHwnd(), CellPoint(list, 2, 1)));
    EXPECT_FALSE(list.GetComboListBox());
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2) << "the click selected its row";

    ASSERT_TRUE(platform::user::ClickWindowPoint(list.GetSafeHwnd(), CellPoint(list, 1, 1)));
    CListBox* box = list.GetComboListBox();
    ASSERT_TRUE(box);
    // The box holds all three entries although the cell asks for only two to be shown at once.
    EXPECT_EQ(box->GetCount(), 3);
    EXPECT_EQ(box->GetCurSel(), 0) << "the cell's selected entry";
    CRect shown, cell;
    box->GetWindowRect(&shown);
    // The window rectangle is in screen coordinates and must be converted before it can be
    // compared with a cell rectangle.
    list.ScreenToClient(&shown);
    list.GetCellRect(1, 1, cell);
    EXPECT_EQ(shown.top, cell.bottom) << "below the cell";
    EXPECT_EQ(shown.left, cell.left);

    ASSERT_TRUE(platform::user::SelectListBoxItem(list.GetSafeHwnd(), CXListCtrl::kComboListId, 2));
    EXPECT_EQ(list.completed, (std::vector<std::wstring>{L"2 Sine"}));
    EXPECT_EQ(list.GetItemText(1, 1), L"Sine");
    EXPECT_EQ(list.GetComboCell(1, 1)->selected, 2);
    EXPECT_TRUE(list.GetComboListBox()) << "open until the timer fires";
    // The span has to be longer than the control's closing delay, or the box would still be open
    // at the next check.
    PumpFor(std::chrono::milliseconds(300));
    EXPECT_FALSE(list.GetComboListBox()) << "the timer closed it";
}

// The drop-down of the last row that the list shows opens above its cell,
// whole within the list (where the list box scrolls to the cell's entry); a
// row with room below opens below.
TEST_F(XListCtrlTest, ADropDownOpensWhereTheListHasRoomForIt) {
    CStringArray laws;
    for (const wchar_t* law : {L"Flat", L"Ramp", L"Trapezoidal", L"Partial", L"Geneva", L"Sine", L"Cubic"}) laws.Add(law);
    // Filling exactly one page puts the last row at the bottom of the view without scrolling. With
    // at least 9 rows, it has at least 8 above it.
    const int rows = list.GetCountPerPage();
    ASSERT_GT(rows, 8);
    while (list.GetItemCount() < rows) list.InsertItem(list.GetItemCount(), L"r");
    CRect client;
    list.GetClientRect(&client);
    struct Case {
        int row, shown, selected;
        // With five entries shown, selected entry 5 lies past the first five (0 to 4), so the box
        // has to scroll. The last case shows all seven and selects the final one, 6, reusing the
        // cell of the first case.
        bool above;
    } cases[] = {{rows - 1, 5, 5, true}, {1, 5, 5, false}, {rows - 1, 7, 6, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.row) + ", " + std::to_string(c.shown) + " shown");
        ASSERT_TRUE(list.SetComboBox(c.row, 1, TRUE, &laws, c.shown, c.selected));
        ASSERT_TRUE(platform::user::ClickWindowPoint(list.GetSafeHwnd(), CellPoint(list, c.row, 1)));
        CListBox* box = list.GetComboListBox();
        ASSERT_TRUE(box);
        CRect shown, cell;
        box->GetWindowRect(&shown);
        list.ScreenToClient(&shown);
        list.GetCellRect(c.row, 1, cell);
        if (c.above) {
            EXPECT_EQ(shown.bottom, cell.top) << "above the cell";
        } else {
            EXPECT_EQ(shown.top, cell.bottom) << "below the cell";
        }
        EXPECT_GE(shown.top, client.top);
        EXPECT_LE(shown.bottom, client.bottom) << "within the list";
        EXPECT_EQ(box->GetCurSel(), c.selected);
        // Closes the box so that the next case's checks look at a box opened by its own click.
        list.HideComboList();
    }
}

TEST_F(XListCtrlTest, DeletingARowMovesTheDropDownsBelowIt) {
    ASSERT_TRUE(list.SetComboBox(2, 1, TRUE, &entries, 3, 1));
    // Removing row 0 moves row 2 to row 1, and its drop-down must move along with its selected
    // entry 1 intact.
    ASSERT_TRUE(list.DeleteItem(0));
    EXPECT_FALSE(list.GetComboCell(2, 1));
    ASSERT_TRUE(list.GetComboCell(1, 1));
    EXPECT_EQ(list.GetComboCell(1, 1)->selected, 1);
    ASSERT_TRUE(list.DeleteAllItems());
    EXPECT_FALSE(list.GetComboCell(1, 1));
}

}  // namespace

// A drop-down stays with its item when the rows are sorted or a row is put
// in above it, and a row put in where it was has none.
TEST_F(XListCtrlTest, ADropDownFollowsItsItemWhenRowsAreSortedOrInsertedAbove) {
    // SortItems hands the comparer each item's data, so the original row number is stored as the
    // sort key.
    for (int row = 0; row < 3; ++row) list.SetItemData(row, static_cast<DWORD_PTR>(row));
    ASSERT_TRUE(list.SetComboBox(0, 1, TRUE, &entries, 3, 2));  // r0
    // Larger keys sort first, so 0, 1, 2 becomes 2, 1, 0 and r0 ends at row 2.
    ASSERT_TRUE(list.SortItems(
        [](LPARAM a, LPARAM b, LPARAM) -> int { return a > b ? -1 : a < b ? 1 : 0; }, 0));
    ASSERT_EQ(list.GetItemText(2, 0), L"r0");
    EXPECT_FALSE(list.GetComboCell(0, 1)) << "r2, now first, has no drop-down";
    ASSERT_TRUE(list.GetComboCell(2, 1)) << "r0's drop-down went with it";
    EXPECT_EQ(list.GetComboCell(2, 1)->selected, 2);

    // This comparer gets row indexes instead of item data, so the order reverses again. Compared
    // by item data, the rows would already be in descending order and r0 would stay at row 2.
    ASSERT_TRUE(list.SortItemsEx(
        [](LPARAM a, LPARAM b, LPARAM) -> int { return a > b ? -1 : a < b ? 1 : 0; }, 0));
    ASSERT_EQ(list.GetItemText(0, 0), L"r0") << "by index, reversed once more";
    EXPECT_TRUE(list.GetComboCell(0, 1));
    EXPECT_FALSE(list.GetComboCell(2, 1));

    // Inserting at the front shifts r0 and its drop-down from row 0 to row 1.
    ASSERT_EQ(list.InsertItem(0, L"new"), 0);
    EXPECT_FALSE(list.GetComboCell(0, 1)) << "the row put in has none";
    ASSERT_TRUE(list.GetComboCell(1, 1));
    // A click on r0's cell opens its entries and the pick lands in its row.
    ASSERT_TRUE(platform::user::ClickWindowPoint(list.GetSafeHwnd(), CellPoint(list, 1, 1)));
    ASSERT_TRUE(list.GetComboListBox());
    EXPECT_EQ(list.GetComboRow(), 1);
    ASSERT_TRUE(platform::user::SelectListBoxItem(list.GetSafeHwnd(), CXListCtrl::kComboListId, 1));
    EXPECT_EQ(list.GetItemText(1, 1), L"Ramp");
    // The inserted row's cell stays empty, which shows the pick did not go to the row r0 held
    // before the insertion.
    EXPECT_EQ(list.GetItemText(0, 1), L"");
    ASSERT_TRUE(list.DeleteItem(1));
    // Checks each remaining row, since a drop-down left behind could turn up on a neighbour after
    // the rows shift.
    for (int row = 0; row < list.GetItemCount(); ++row) EXPECT_FALSE(list.GetComboCell(row, 1)) << row;
}
