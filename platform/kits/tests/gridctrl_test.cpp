// The grid kit on its own: cells and their copies, geometry with headings
// and joins, the current cell, the in-place editor's end and moving on, the
// drop-down list and the ellipsis button, each through the handlers a grid
// overrides.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/gridctrl.h"
#include "platform/menu.h"
#include "platform/paint.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"

namespace {

namespace user = platform::user;

// A grid that records its handler calls and answers as told.
class RecordingGrid : public CUGCtrl {
public:
    // Notes the column count at the moment of the call, which shows that set-up comes before the
    // fixture sets any columns.
    void OnSetup() override { setups.push_back(GetNumberCols()); }
    void OnCellChange(int oldColumn, int newColumn, long oldRow, long newRow) override {
        calls.push_back(L"change " + std::to_wstring(oldColumn) + L"," + std::to_wstring(oldRow) + L" -> " +
                        std::to_wstring(newColumn) + L"," + std::to_wstring(newRow));
    }
    void OnDClicked(int column, long row, RECT*, POINT*, BOOL) override {
        calls.push_back(L"dclick " + std::to_wstring(column) + L"," + std::to_wstring(row));
        // The grid does not open its editor on a double click by itself here; this call does, and
        // the editing tests depend on it.
        StartEdit();
    }
    void OnCharDown(UINT* key, BOOL) override { calls.push_back(L"char " + std::wstring(1, static_cast<wchar_t>(*key))); }
    int OnCellTypeNotify(long type, int column, long row, long message, LONG_PTR parameter) override {
        std::wstring text = L"notify " + std::to_wstring(type) + L" " + std::to_wstring(column) + L"," +
                            std::to_wstring(row) + L" " + std::to_wstring(message);
        // The parameter is read as text for a list choice alone; for other messages it is not
        // touched, since it need not point to a string.
        if (message == UGCT_DROPLISTSELECT) text += L" " + std::wstring(reinterpret_cast<const wchar_t*>(parameter));
        calls.push_back(text);
        return acceptChoice;
    }
    // The typed text is logged even when the edit is cancelled, so a test can tell a cancelled
    // edit from one that never ended. The return value decides whether the text is stored: 0
    // refuses it.
    int OnEditFinish(int column, long row, CWnd*, LPCWSTR text, BOOL cancelled) override {
        calls.push_back(L"finish " + std::to_wstring(column) + L"," + std::to_wstring(row) + L" '" + text + L"'" +
                        (cancelled ? L" cancelled" : L""));
        return acceptEdit;
    }
    // Leaves the target column and row as the grid proposes them, so a non-zero answer moves on to
    // the grid's own choice, the cell below.
    int OnEditContinue(int, long, int*, long*) override { return moveOn; }
    int OnHint(int column, long row, int section, std::wstring* text) override {
        // Hints exist for column 1 of the cell area; elsewhere the answer 0 leaves the text unset.
        if (section != UG_GRID || column != 1) return 0;
        *text = L"hint " + std::to_wstring(row);
        return 1;
    }

    std::vector<int> setups;
    std::vector<std::wstring> calls;
    int acceptChoice = 1;
    int acceptEdit = 1;
    int moveOn = 0;
};

// A grid of 3 columns and 4 rows in a borderless popup. The headings take 30 pixels at the left
// and 20 at the top; column 1 is 100 wide and row 2 is 40 high, the rest keep the default 80 by
// 20. The expected rectangles in the tests are built on these sizes.
class GridKit : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp skips the test's body, so the tests can take both windows for
        // granted.
        ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), L"kit", WS_POPUP | WS_VISIBLE, 0, 0, 500, 300, nullptr,
                                   nullptr));
        ASSERT_TRUE(grid.CreateGrid(WS_VISIBLE, RECT{0, 0, 500, 300}, &frame, 100));
        grid.SetNumberCols(3);
        grid.SetNumberRows(4);
        grid.SetSH_Width(30);
        grid.SetTH_Height(20);
        grid.SetColWidth(1, 100);
        grid.SetRowHeight(2, 40);
    }
    void TearDown() override {
        // The grid is a child of the frame, so its window goes first and on its own account, not
        // as part of its parent's destruction.
        grid.DestroyWindow();
        frame.DestroyWindow();
    }
    // Gives a client point 3 pixels inside the cell, near its right edge when a cell's button is
    // meant. Cell (1, 0) spans 110..210 by 20..40, so the points are (113, 23) and (207, 23).
    POINT Inside(int column, int row, bool button = false) {
        RECT r{};
        grid.GetCellRect(column, row, &r);
        return POINT{button ? r.right - 3 : r.left + 3, r.top + 3};
    }
    CWnd frame;
    RecordingGrid grid;
};

TEST_F(GridKit, CellsAreCopiedOutAndWrittenBackWithTheirOwnExtraMemory) {
    // The one entry is 0 because set-up ran before SetNumberCols(3).
    EXPECT_EQ(grid.setups, std::vector<int>{0}) << "set-up runs once, during creation";
    CUGCell cell;
    EXPECT_EQ(grid.GetCell(5, 0, &cell), 0) << "outside the grid";
    ASSERT_EQ(grid.GetCell(1, 1, &cell), 1);
    EXPECT_STREQ(cell.GetText(), L"");
    EXPECT_EQ(cell.GetCellType(), UGCT_NORMAL);
    EXPECT_EQ(cell.GetExtraMemPtr(), nullptr);
    // The block belongs to this cell object. SetCell below copies its contents, so the later
    // change to 7 must not reach the grid, which still answers 42.
    auto* memory = static_cast<int*>(cell.AllocExtraMem(sizeof(int)));
    *memory = 42;
    cell.SetText(L"a");
    cell.SetTextColor(RGB(1, 2, 3));
    ASSERT_EQ(grid.SetCell(1, 1, &cell), 1);
    *memory = 7;  // the grid holds a copy
    CUGCell again;
    grid.GetCell(1, 1, &again);
    EXPECT_EQ(*static_cast<int*>(again.GetExtraMemPtr()), 42);
    EXPECT_STREQ(again.GetText(), L"a");
    EXPECT_EQ(again.GetTextColor(), RGB(1, 2, 3));
    // Clearing affects the copy alone; the grid's cell loses its extra memory when the copy is
    // written back.
    again.ClearExtraMem();
    grid.SetCell(1, 1, &again);
    grid.GetCell(1, 1, &cell);
    EXPECT_EQ(cell.GetExtraMemSize(), 0);
    // Columns run from 0 to 2, so writing to column 3 is refused with 0.
    EXPECT_EQ(grid.SetCell(3, 0, &cell), 0);

    CUGEllipsisType ellipsis;
    // Type numbers are given out in order; the built-in ones hold 0 to 3, so the first added type
    // gets 4.
    EXPECT_EQ(grid.AddCellType(&ellipsis), 4) << "after the four built-in types";
    EXPECT_EQ(grid.GetCellType(4), &ellipsis);
    EXPECT_STREQ(grid.GetCellType(UGCT_DROPLIST)->GetName(), L"Normal");
}

TEST_F(GridKit, GeometryCountsHeadingsSizesAndJoins) {
    // Positions add up from the headings: column 1 starts at 30 + 80 = 110 and column 2 at 110 +
    // 100 = 210. Row 2 starts at 20 + 20 + 20 = 60 and, being 40 high, ends at 100, where row 3
    // begins.
    struct Case {
        int column, row;
        RECT rect;
    } cases[] = {
        {0, 0, {30, 20, 110, 40}},
        {1, 0, {110, 20, 210, 40}},
        {1, 2, {110, 60, 210, 100}},
        {2, 3, {210, 100, 290, 120}},
    };
    for (const Case& c : cases) {
        RECT r{};
        ASSERT_EQ(grid.GetCellRect(c.column, c.row, &r), 1);
        EXPECT_EQ(r.left, c.rect.left);
        EXPECT_EQ(r.top, c.rect.top);
        EXPECT_EQ(r.right, c.rect.right);
        EXPECT_EQ(r.bottom, c.rect.bottom);
        int column = -1, row = -1;
        // The way back: a point one pixel inside the rectangle's corner must lead to the same
        // cell.
        ASSERT_EQ(grid.GetCellFromPoint(POINT{c.rect.left + 1, c.rect.top + 1}, &column, &row), 1);
        EXPECT_EQ(column, c.column);
        EXPECT_EQ(row, c.row);
    }
    EXPECT_EQ(grid.GetCellFromPoint(POINT{10, 30}, nullptr, nullptr), 0) << "the side heading";
    // The last column ends at 290, so x = 400 hits no cell; on such a miss the outputs may be
    // null.
    EXPECT_EQ(grid.GetCellFromPoint(POINT{400, 30}, nullptr, nullptr), 0) << "right of the last column";

    // The arguments are first column, first row, last column, last row. The block covers columns
    // 0-1 and rows 1-2, so it spans 30..210 by 40..100.
    ASSERT_EQ(grid.JoinCells(0, 1, 1, 2), 1);
    RECT block{};
    // Asked for the block's last cell rather than its origin: a cell inside a join answers with
    // the rectangle of the whole block.
    grid.GetCellRect(1, 2, &block);
    EXPECT_EQ(block.left, 30);
    EXPECT_EQ(block.top, 40);
    EXPECT_EQ(block.right, 210);
    EXPECT_EQ(block.bottom, 100);
    int column = -1, row = -1;
    grid.GetCellFromPoint(POINT{200, 90}, &column, &row);
    EXPECT_EQ(column, 0) << "a joined cell answers with its origin";
    EXPECT_EQ(row, 1);
    // The first column lies after the last one, so nothing is joined and the answer is 0.
    EXPECT_EQ(grid.JoinCells(2, 0, 1, 0), 0);

    // Default sizes apply to the columns and rows not sized one by one.
    grid.SetDefColWidth(100);
    // Changing a default reaches columns and rows that already exist, not just those added later.
    grid.SetDefRowHeight(16);
    EXPECT_EQ(grid.GetColWidth(2), 100);
    EXPECT_EQ(grid.GetRowHeight(3), 16);
    EXPECT_EQ(grid.GetRowHeight(2), 40) << "a row sized by itself keeps its height";
}

TEST_F(GridKit, TheFontListHoldsFontsMadeFromFaceHeightAndWeight) {
    EXPECT_EQ(grid.GetFontCount(), 0);
    EXPECT_EQ(grid.GetFont(0), nullptr);
    // AddFont returns the new font's index, counted from 0, and GetFont takes that index.
    EXPECT_EQ(grid.AddFont(L"Verdana", 20, 700), 0);
    EXPECT_EQ(grid.AddFont(L"Tahoma", -11, 400), 1);
    ASSERT_EQ(grid.GetFontCount(), 2);
    LOGFONTW font{};
    ASSERT_TRUE(grid.GetFont(0)->GetLogFont(&font));
    EXPECT_STREQ(font.lfFaceName, L"Verdana");
    EXPECT_EQ(font.lfHeight, 20);
    EXPECT_EQ(font.lfWeight, 700);
    // With two fonts the valid indices are 0 and 1; the ones just outside on either side give
    // null.
    EXPECT_EQ(grid.GetFont(2), nullptr);
    EXPECT_EQ(grid.GetFont(-1), nullptr);
}

TEST_F(GridKit, TheEditorEndsAcceptsRefusesAndMovesOnAsTheHandlersSay) {
    grid.QuickSetText(1, 1, L"old");
    grid.QuickSetText(1, 2, L"below");
    // The rounds share cell (1, 1) and build on each other: "old" becomes "new", stays "new"
    // through the cancelled and the refused edit, and ends as "newer". Reordering the cases
    // changes the expected texts.
    struct Case {
        UINT key;
        int accept;
        int moveOn;
        const wchar_t* cell;
        bool editingBelow;
    } cases[] = {
        {VK_RETURN, 1, 0, L"new", false},
        {VK_ESCAPE, 1, 0, L"new", false},   // cancelled: the cell keeps its text
        {VK_RETURN, 0, 0, L"new", false},   // refused: the text before
        {VK_RETURN, 1, 1, L"newer", true},  // moving on starts the editor below
    };
    const wchar_t* typed[] = {L"new", L"other", L"refused", L"newer"};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        // The answers must be in place before the key is pressed, as the handlers are asked while
        // the editor ends.
        grid.acceptEdit = c.accept;
        grid.moveOn = c.moveOn;
        // Emptied in each round so that the finish entry searched for below can only come from
        // this one.
        grid.calls.clear();
        // The single click makes the cell current; the double click sent after it reaches
        // OnDClicked, which starts the editor there.
        ASSERT_TRUE(user::ClickWindowPoint(grid.GetSafeHwnd(), Inside(1, 1)));
        const POINT p = Inside(1, 1);
        ::SendMessageW(grid.GetSafeHwnd(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(p.x, p.y));
        ASSERT_TRUE(grid.IsEditing());
        // The editor opens with the cell's present text, which is the outcome of the round before.
        EXPECT_EQ(user::Text(grid.GetSafeHwnd(), CUGCtrl::kEditId), grid.QuickGetText(1, 1));
        ASSERT_TRUE(user::SetText(grid.GetSafeHwnd(), CUGCtrl::kEditId, typed[i]));
        ASSERT_TRUE(user::PressKey(grid.GetSafeHwnd(), c.key));
        EXPECT_EQ(std::wstring(grid.QuickGetText(1, 1)), c.cell);
        const std::wstring finish = std::wstring(L"finish 1,1 '") + typed[i] + L"'" +
                                    (c.key == VK_ESCAPE ? L" cancelled" : L"");
        // Searched for rather than taken as the last entry, because moving on also changes the
        // current cell and may log after the finish.
        EXPECT_NE(std::find(grid.calls.begin(), grid.calls.end(), finish), grid.calls.end());
        EXPECT_EQ(grid.IsEditing(), c.editingBelow);
        if (c.editingBelow) {
            EXPECT_EQ(grid.GetCurrentRow(), 2);
            // The last case leaves an editor open in row 2; it is cancelled here so that no edit
            // is pending when the windows go.
            ASSERT_TRUE(user::PressKey(grid.GetSafeHwnd(), VK_ESCAPE));
        }
    }
}

// In a dialog Enter and Escape reach the in-place editor, which ends or
// cancels the editing; the dialog manager does not take them for the default
// button or Cancel.
TEST_F(GridKit, TheEditorKeepsEnterAndEscapeFromTheDialog) {
    grid.QuickSetText(1, 1, L"old");
    // Return comes first and stores "typed"; the Escape round then starts from that text and must
    // leave it standing.
    for (UINT key : {static_cast<UINT>(VK_RETURN), static_cast<UINT>(VK_ESCAPE)}) {
        SCOPED_TRACE(key);
        grid.calls.clear();
        ASSERT_TRUE(user::ClickWindowPoint(grid.GetSafeHwnd(), Inside(1, 1)));
        const POINT p = Inside(1, 1);
        ::SendMessageW(grid.GetSafeHwnd(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(p.x, p.y));
        ASSERT_TRUE(grid.IsEditing());
        HWND editor = ::GetDlgItem(grid.GetSafeHwnd(), CUGCtrl::kEditId);
        // Keyboard messages go to the window with the focus, so the editor must hold it for the
        // hand-made message below to match real typing.
        ASSERT_EQ(::GetFocus(), editor);
        ASSERT_TRUE(user::SetText(grid.GetSafeHwnd(), CUGCtrl::kEditId, L"typed"));
        // The message is addressed to the editor but passed through the frame as its dialog. TRUE
        // means it was dealt with there, and the finish entry shows that the editor received the
        // key.
        MSG msg{editor, WM_KEYDOWN, key, 1, 0, {0, 0}};
        EXPECT_TRUE(::IsDialogMessageW(frame.GetSafeHwnd(), &msg));
        EXPECT_FALSE(grid.IsEditing());
        const std::wstring finish = std::wstring(L"finish 1,1 'typed'") + (key == VK_ESCAPE ? L" cancelled" : L"");
        EXPECT_NE(std::find(grid.calls.begin(), grid.calls.end(), finish), grid.calls.end());
    }
    EXPECT_EQ(std::wstring(grid.QuickGetText(1, 1)), L"typed");
}

TEST_F(GridKit, ClicksKeysListsButtonsAndHints) {
    ASSERT_TRUE(user::ClickWindowPoint(grid.GetSafeHwnd(), Inside(2, 3)));
    EXPECT_EQ(grid.GetCurrentCol(), 2);
    EXPECT_EQ(grid.GetCurrentRow(), 3);
    ASSERT_FALSE(grid.calls.empty());
    // The current cell starts at (0, 0), so the first click elsewhere reports a move from there.
    EXPECT_EQ(grid.calls.back(), L"change 0,0 -> 2,3");
    EXPECT_EQ(::GetFocus(), grid.GetSafeHwnd());  // the press gave it the keyboard
    grid.SetFocus();
    ASSERT_TRUE(user::PressKey(grid.GetSafeHwnd(), L'7'));
    EXPECT_EQ(grid.calls.back(), L"char 7");

    CUGCell cell;
    // A cell is changed by reading a copy, altering it and writing it back. The label holds the
    // list's choices, one per line, so index 1 is "two" and index 2 is "three".
    grid.GetCell(1, 0, &cell);
    cell.SetCellType(UGCT_DROPLIST);
    cell.SetLabelText(L"one\ntwo\nthree");
    cell.SetText(L"one");
    grid.SetCell(1, 0, &cell);
    struct Case {
        int accept;
        int index;
        const wchar_t* text;
    } cases[] = {{0, 1, L"one"}, {1, 2, L"three"}};
    for (const Case& c : cases) {
        grid.acceptChoice = c.accept;
        ASSERT_TRUE(user::ClickWindowPoint(grid.GetSafeHwnd(), Inside(1, 0, true)));
        ASSERT_TRUE(user::IsVisible(grid.GetSafeHwnd(), CUGCtrl::kDropListId));
        ASSERT_TRUE(user::SelectListBoxItem(grid.GetSafeHwnd(), CUGCtrl::kDropListId, c.index));
        // The list closes after a choice whether or not the handler accepted it.
        EXPECT_FALSE(user::IsVisible(grid.GetSafeHwnd(), CUGCtrl::kDropListId));
        EXPECT_EQ(std::wstring(grid.QuickGetText(1, 0)), c.text);
    }
    // The entry reads as cell type, column and row, message number and chosen text.
    EXPECT_EQ(grid.calls.back(), L"notify 1 1,0 101 three");

    CUGEllipsisType ellipsis;
    const int type = grid.AddCellType(&ellipsis);
    grid.QuickSetCellType(2, 1, type);
    // Cell (2, 1) spans 210..290: a click at x = 213 misses the button at its right end, while 287
    // hits it. The first must leave a move, not a notification, as the last entry.
    ASSERT_TRUE(user::ClickWindowPoint(grid.GetSafeHwnd(), Inside(2, 1)));
    EXPECT_EQ(grid.calls.back().rfind(L"change", 0), 0u) << "a click beside the button only moves";
    ASSERT_TRUE(user::ClickWindowPoint(grid.GetSafeHwnd(), Inside(2, 1, true)));
    EXPECT_EQ(grid.calls.back(), L"notify 4 2,1 100");

    // The same mouse move is sent before and after hints are enabled, so the switch alone accounts
    // for the different result.
    const POINT over = Inside(1, 3);
    ::SendMessageW(grid.GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(over.x, over.y));
    EXPECT_EQ(grid.GetHintText(), L"") << "hints are off";
    grid.EnableHints(TRUE);
    ::SendMessageW(grid.GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(over.x, over.y));
    EXPECT_EQ(grid.GetHintText(), L"hint 3");
    // OnHint answers 0 for column 0, and the earlier hint must then be cleared rather than linger.
    const POINT elsewhere = Inside(0, 3);
    ::SendMessageW(grid.GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(elsewhere.x, elsewhere.y));
    EXPECT_EQ(grid.GetHintText(), L"");
}

// The keys move the current cell a cell over, to the row's or the grid's
// ends, past a joined block as one cell and never out of the grid; in a
// dialog the grid asks for the arrows, and its focus frames the current cell.
TEST_F(GridKit, KeysMoveTheCurrentCell) {
    grid.SetNumberCols(4);
    grid.JoinCells(1, 1, 2, 2);  // one block over columns 1-2, rows 1-2
    // Each case starts from its own cell. Moves at an edge stay put, as (3, 0) with Right does.
    // The block is entered at its origin, so Up from (2, 3) lands on (1, 1), and is left past its
    // far side: Right from (1, 1) goes to (3, 1) and Down to (1, 3).
    struct Case {
        int column, row;
        UINT key;
        bool control;
        int toColumn, toRow;
    } cases[] = {
        {0, 0, VK_RIGHT, false, 1, 0}, {1, 0, VK_LEFT, false, 0, 0},  {0, 0, VK_LEFT, false, 0, 0},
        {0, 0, VK_UP, false, 0, 0},    {0, 0, VK_DOWN, false, 0, 1},  {0, 3, VK_DOWN, false, 0, 3},
        {3, 0, VK_RIGHT, false, 3, 0}, {2, 3, VK_HOME, false, 0, 3},  {0, 2, VK_END, false, 3, 2},
        {2, 3, VK_HOME, true, 0, 0},   {0, 0, VK_END, true, 3, 3},    {0, 1, VK_RIGHT, false, 1, 1},
        {1, 1, VK_RIGHT, false, 3, 1}, {1, 1, VK_DOWN, false, 1, 3},  {3, 2, VK_LEFT, false, 1, 1},
        {2, 3, VK_UP, false, 1, 1},    {1, 0, VK_DOWN, false, 1, 1},
    };
    grid.SetFocus();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.column << "," << c.row << " key " << c.key << (c.control ? " ctrl" : ""));
        grid.GotoCell(c.column, c.row);
        // Control is set as key state around the press and released straight after, so it cannot
        // leak into the next case.
        platform::SetKeyDown(VK_CONTROL, c.control);
        ASSERT_TRUE(user::PressKey(grid.GetSafeHwnd(), c.key));
        platform::SetKeyDown(VK_CONTROL, false);
        EXPECT_EQ(grid.GetCurrentCol(), c.toColumn);
        EXPECT_EQ(grid.GetCurrentRow(), c.toRow);
    }
    // The answer may hold other flags too, so the arrows' flag is masked out before comparing.
    EXPECT_EQ(::SendMessageW(grid.GetSafeHwnd(), WM_GETDLGCODE, 0, 0) & DLGC_WANTARROWS, DLGC_WANTARROWS);

    // The focus rectangle marks the current cell's inside edge.
    grid.GotoCell(0, 0);
    RECT cell{};
    grid.GetCellRect(0, 0, &cell);
    // Paints the grid at the moment of the call and takes a column of pixels one in from the
    // cell's left edge. Cell (0, 0) spans 30..110 by 20..40, so that is x = 31 and y from 21 to
    // 38.
    auto edge = [&] {
        CBitmap image;
        EXPECT_TRUE(platform::RenderWindow(grid.GetSafeHwnd(), &image));
        std::vector<COLORREF> pixels;
        for (int y = cell.top + 1; y < cell.bottom - 1; ++y) pixels.push_back(image.GetPixel(cell.left + 1, y));
        return pixels;
    };
    // The grid still has the focus from before the key cases; this picture must be taken before
    // the frame takes it away.
    const std::vector<COLORREF> focused = edge();
    frame.SetFocus();
    const std::vector<COLORREF> unfocused = edge();
    EXPECT_NE(focused, unfocused);
    // Without the focus the edge is plain white, so the difference found above comes from the
    // focus rectangle and not from other drawing.
    EXPECT_TRUE(std::all_of(unfocused.begin(), unfocused.end(), [](COLORREF c) { return c == RGB(255, 255, 255); }));
}

}  // namespace
