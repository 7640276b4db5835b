// The grid kit's headings and clicks: heading cells kept like the others,
// every read passing OnGetCell (painting included), presses and releases
// told to OnLClicked, widths fitted to the texts, the default width, and a
// grid taking a dialog control's place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gridctrl.h"
#include "platform/paint.h"
#include "platform/winapi.h"

namespace {

// Counts the reads and notes the clicks that the grid reports through its overridable handlers, so
// the tests can tell which paths go through them.
class ClickGrid : public CUGCtrl {
public:
    void OnGetCell(int column, long row, CUGCell* cell) override {
        ++reads;
        // The alignment is put on the cell as it is read and is not stored by the test, so seeing
        // it in a result proves that the read came through here. Row -1, the top heading, is left
        // alone.
        if (column == 0 && row >= 0) cell->SetAlignment(UG_ALIGNCENTER);
    }
    void OnLClicked(int column, long row, int updn, RECT*, POINT*, BOOL) override {
        clicks.push_back(std::to_wstring(column) + L"," + std::to_wstring(row) + (updn ? L" down" : L" up"));
    }
    int reads = 0;
    std::vector<std::wstring> clicks;
};

// Declared before the grid in each test, so the parent window outlasts it; the tests destroy the
// grid's window themselves first.
struct Frame {
    Frame() {
        window.CreateEx(0, AfxRegisterWndClass(0), L"kit", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr);
    }
    ~Frame() { window.DestroyWindow(); }
    CWnd window;
};

}  // namespace

TEST(GridKitHeadings, HeadingCellsReadsAndClicks) {
    Frame frame;
    ClickGrid grid;
    ASSERT_TRUE(grid.CreateGrid(WS_VISIBLE, RECT{0, 0, 400, 300}, &frame.window, 100));
    grid.SetNumberCols(1);
    grid.SetNumberRows(2);
    grid.SetSH_Width(60);
    grid.SetTH_Height(20);
    // Column -1 is the side heading and row -1 the top heading, with the corner where they meet.
    // Cells beyond these take no text, as the two "beyond" writes show.
    grid.QuickSetText(-1, -1, L"corner");
    grid.QuickSetText(0, -1, L"Value");
    grid.QuickSetText(-1, 1, L"CA(%)");
    grid.QuickSetText(-2, 0, L"beyond");
    grid.QuickSetText(-1, 2, L"beyond");
    EXPECT_STREQ(grid.QuickGetText(-1, -1), L"corner");
    EXPECT_STREQ(grid.QuickGetText(0, -1), L"Value");
    EXPECT_STREQ(grid.QuickGetText(-1, 1), L"CA(%)");
    EXPECT_STREQ(grid.QuickGetText(-2, 0), L"") << "left of the side heading";
    EXPECT_STREQ(grid.QuickGetText(-1, 2), L"") << "below the last row";

    CUGCell cell;
    // Reads made while setting up are left out of the count, so the next GetCell must bring it to
    // exactly 1.
    grid.reads = 0;
    ASSERT_EQ(grid.GetCell(0, 1, &cell), 1);
    EXPECT_EQ(cell.GetAlignment(), UG_ALIGNCENTER) << "the read passes OnGetCell";
    EXPECT_EQ(grid.reads, 1);
    CBitmap image;
    ASSERT_TRUE(platform::RenderWindow(grid.m_hWnd, &image));
    // The sum is the read above, two cells, one top heading, two side headings and the corner: 7.
    // It is a lower bound, as painting may read a cell more than once.
    EXPECT_GE(grid.reads, 1 + 2 + 1 + 2 + 1) << "painting reads every cell and heading";
    EXPECT_EQ(image.GetPixel(3, 3), RGB(212, 208, 200)) << "the headings are painted";

    RECT r{};
    grid.GetCellRect(0, 1, &r);
    const LPARAM at = MAKELPARAM(r.left + 5, r.top + 5);
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    grid.SendMessage(WM_LBUTTONUP, 0, at);
    // The corner heading covers 60 by 20 pixels, so (5, 5) falls on it and must add nothing to the
    // clicks.
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));  // on a heading: no cell
    const std::vector<std::wstring> clicks = {L"0,1 down", L"0,1 up"};
    EXPECT_EQ(grid.clicks, clicks);
    grid.DestroyWindow();
}

TEST(GridKitHeadings, WidthsFitTheirTexts) {
    Frame frame;
    CUGCtrl grid;
    ASSERT_TRUE(grid.CreateGrid(WS_VISIBLE, RECT{0, 0, 400, 300}, &frame.window, 100));
    grid.SetDefColWidth(120);
    grid.SetNumberCols(2);
    grid.SetNumberRows(2);
    EXPECT_EQ(grid.GetColWidth(0), 120);
    grid.SetColWidth(1, 30);
    EXPECT_EQ(grid.GetColWidth(1), 30) << "a column's own width holds over the default";
    grid.QuickSetText(-1, 0, L"a");
    grid.QuickSetText(-1, 1, L"a much longer name");
    grid.QuickSetText(0, 0, L"1");
    grid.QuickSetText(0, -1, L"Value");
    // Columns -1 to 0 are fitted together. With the last argument 0 the top heading is ignored, so
    // column 0 is fitted to "1" and not to "Value".
    grid.BestFit(-1, 0, 0, 0);
    const int side = grid.GetSH_Width();
    const int value = grid.GetColWidth(0);
    EXPECT_GT(side, value) << "the side heading fits its longest text";
    grid.BestFit(0, 0, 0, 1);
    EXPECT_GT(grid.GetColWidth(0), value) << "with flag 1 the top heading counts";
    EXPECT_EQ(grid.GetColWidth(1), 30) << "columns outside the range keep their widths";
    grid.DestroyWindow();
}

TEST(GridKitHeadings, AGridTakesAControlsPlace) {
    Frame frame;
    // For a child window the menu argument carries the control's id, which is how AttachGrid finds
    // the control to replace.
    HWND placeholder = CreateWindowExW(0, WC_STATIC, L"Parameters Grid", WS_CHILD | WS_VISIBLE, 10, 20, 150, 100,
                                       frame.window.m_hWnd, reinterpret_cast<HMENU>(5012), nullptr, nullptr);
    ASSERT_NE(placeholder, nullptr);
    CUGCtrl grid;
    ASSERT_TRUE(grid.AttachGrid(&frame.window, 5012));
    EXPECT_FALSE(IsWindow(placeholder));
    EXPECT_EQ(GetDlgItem(frame.window.m_hWnd, 5012), grid.m_hWnd);
    RECT r{};
    GetWindowRect(grid.m_hWnd, &r);
    // A RECT is two points in a row, so mapping two points turns both corners from screen into the
    // parent's client coordinates.
    MapWindowPoints(nullptr, frame.window.m_hWnd, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.right - r.left, 150);
    EXPECT_EQ(r.bottom - r.top, 100);
    EXPECT_FALSE(grid.AttachGrid(&frame.window, 4444)) << "no such control";
    grid.DestroyWindow();
}
