// The editable list on a dialog, driven by clicks and typing: a first click
// only selects, column 0 and blank space start nothing, the owner decides
// what may be edited and what is written, Escape leaves the cell, a
// drop-down pick reaches the owner, and autosizing column 0 with small icons
// adds 8 pixels.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/MyEditListCtrl.h"
#include "platform/dialog.h"
#include "platform/dlgres.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "testing/ScriptedUiDriver.h"

namespace {

// Runs the editable list in a real modal dialog and in a bare host window, with an owner that
// records what it is asked. The dialog test builds a table of steps, turns each into a script
// entry for the UI driver, and DoModal then plays them in order. Each step starts from the
// selection and cell texts the previous one left, so steps cannot be reordered or removed singly.
// The other two tests call the control directly, for edits begun by code and for column widths.
constexpr UINT kListId = 100;

const platform::DialogItemTemplate kEditListItems[] = {
    {kListId, L"IDC_EDIT_LIST", WC_LISTVIEW, LVS_REPORT | LVS_SINGLESEL | WS_BORDER | WS_TABSTOP, 0, 7, 7, 250, 90, L""},
    {IDOK, L"IDOK", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 207, 104, 50, 14, L"OK"},
};
const platform::DialogTemplate kEditListDialog = {
    0, L"IDD_EDIT_LIST_TEST", DS_MODALFRAME | WS_POPUP | WS_CAPTION, 0, 0, 0, 264, 124, L"Edit List", 8,
    L"MS Sans Serif", PLATFORM_ITEMS(kEditListItems)};

// The owner: row 2 may not be edited, cell (1, 2) starts with "start"; the
// typed "bad" is refused and "x" is written as "X!".
class RecordingOwner : public CListCtrlComm {
public:
    // The question is recorded before it is answered, so refused cells appear in the list as well.
    // Where startText is left alone, the edit box opens with the cell's own text.
    int CanEditCell(int row, int column, MyString* startText) override {
        asked.push_back(std::to_wstring(row) + L"," + std::to_wstring(column));
        if (row == 1 && column == 2) startText->AssignWide(L"start");
        return row == 2 ? 0 : 1;
    }
    // Returning 0 rejects the typed text. Returning 1 with result untouched writes the text as
    // typed, which is how "start" gets into its cell.
    int EndEditCell(int, int, const MyString& typed, MyString* result) override {
        const std::wstring text = typed.GetString() ? typed.GetString() : L"";
        if (text == L"bad") return 0;
        if (text == L"x") result->AssignWide(L"X!");
        return 1;
    }
    void ComboSelected(int entry, const wchar_t* text) override {
        picks.push_back(std::to_wstring(entry) + L" " + (text ? text : L""));
    }
    std::vector<std::wstring> asked;
    std::vector<std::wstring> picks;
};

class CEditListDialog : public CDialog {
public:
    // The template is set directly on the member, so the dialog is built from the table above
    // instead of a resource looked up by id.
    explicit CEditListDialog(CListCtrlComm* owner) : CDialog(0u), list(owner) { m_lpDialogTemplate = &kEditListDialog; }
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        // The list has no window until it is attached here, so this must come before columns, rows
        // or the drop-down are added.
        list.SubclassDlgItem(kListId, this);
        // Column 0 wider than the edited ones, whose editor the list view
        // sizes for column 0.
        list.InsertColumn(0, L"Name", LVCFMT_LEFT, 120);
        list.InsertColumn(1, L"A", LVCFMT_LEFT, 100);
        list.InsertColumn(2, L"B", LVCFMT_LEFT, 100);
        for (int row = 0; row < 3; ++row) {
            const std::wstring n = std::to_wstring(row);
            list.InsertItem(row, (L"r" + n).c_str());
            list.SetItemText(row, 1, (L"a" + n).c_str());
            list.SetItemText(row, 2, (L"b" + n).c_str());
        }
        CStringArray entries;
        entries.Add(L"one");
        entries.Add(L"two");
        entries.Add(L"three");
        // Turns cell (0, 2) into a drop-down. Its text remains b0 until an entry is picked, which
        // the step table relies on.
        list.SetComboBox(0, 2, TRUE, &entries, 3, 0);
        return TRUE;
    }
    CMyEditListCtrl list;
};

// A point of a cell (or below the rows for row -1) in the list's window
// coordinates.
POINT CellPoint(CMyEditListCtrl& list, int row, int column) {
    CRect cell;
    if (row >= 0) {
        list.GetCellRect(row, column, cell);
    } else {
        list.GetCellRect(list.GetItemCount() - 1, column, cell);
        // Moving the last row's rectangle down by three heights leaves two empty row heights
        // between that row and the point, so the click cannot touch a row.
        cell.OffsetRect(0, 3 * cell.Height());
    }
    POINT p{cell.left + 10, (cell.top + cell.bottom) / 2};
    ::ClientToScreen(list.GetSafeHwnd(), &p);
    RECT window;
    ::GetWindowRect(list.GetSafeHwnd(), &window);
    // The cell rectangle is in client coordinates, but the click is given relative to the window's
    // corner. Going through the screen accounts for the list's border.
    return POINT{p.x - window.left, p.y - window.top};
}

// Null while no edit is open, which the steps use as a second check beside GetEditColumn.
HWND Editor(CMyEditListCtrl& list) { return reinterpret_cast<HWND>(list.SendMessage(LVM_GETEDITCONTROL)); }

TEST(MyEditListCtrl, ClicksAndTypingEditTheCellsAsTheOwnerDecides) {
    RecordingOwner owner;
    CEditListDialog dialog(&owner);
    CMyEditListCtrl& list = dialog.list;
    namespace user = platform::user;
    auto click = [&](int row, int column) {
        // The point is worked out when the step runs, since the list has no window while the table
        // is being built. Row and column are captured by value because the returned function
        // outlives this call.
        return [&, row, column] { EXPECT_TRUE(user::ClickWindowPoint(list.GetSafeHwnd(), CellPoint(list, row, column))); };
    };
    auto type = [&](const wchar_t* text, UINT key) {
        return [&, text, key] {
            HWND editor = Editor(list);
            ASSERT_TRUE(editor) << "an edit box is open";
            ::SetWindowTextW(editor, text);
            // Return and Escape normally mean OK and Cancel in a dialog. The steps that follow
            // need the dialog still open, so here the keys may end only the edit.
            EXPECT_TRUE(user::PressKey(list.GetParent()->GetSafeHwnd(), key));
        };
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        int editColumn;                  // the column being edited afterwards (-1: none)
        std::vector<std::wstring> cells; // row 0 and 1, columns 1 and 2, afterwards
    };
    const std::vector<std::wstring> start = {L"a0", L"b0", L"a1", L"b1"};
    // A cell is edited only by a click on a row that is already selected. Row 0 stays selected
    // after an edit, so one click is enough for "edit again", while the click on blank space drops
    // the selection and makes two necessary.
    const std::vector<Step> steps = {
        {"a first click only selects", click(0, 1), -1, start},
        {"a second click edits", click(0, 1), 1, start},
        {"the owner's result replaces the typed text", type(L"x", VK_RETURN), -1, {L"X!", L"b0", L"a1", L"b1"}},
        {"column 0 starts nothing", click(0, 0), -1, {L"X!", L"b0", L"a1", L"b1"}},
        {"blank space starts nothing", click(-1, 1), -1, {L"X!", L"b0", L"a1", L"b1"}},
        {"after blank space a click selects again", click(0, 1), -1, {L"X!", L"b0", L"a1", L"b1"}},
        {"and the next edits", click(0, 1), 1, {L"X!", L"b0", L"a1", L"b1"}},
        {"a refused text puts the old one back", type(L"bad", VK_RETURN), -1, {L"X!", L"b0", L"a1", L"b1"}},
        {"edit again", click(0, 1), 1, {L"X!", L"b0", L"a1", L"b1"}},
        {"Escape leaves the cell", type(L"zzz", VK_ESCAPE), -1, {L"X!", L"b0", L"a1", L"b1"}},
        {"select row 2", click(2, 1), -1, {L"X!", L"b0", L"a1", L"b1"}},
        {"the owner refuses row 2", click(2, 1), -1, {L"X!", L"b0", L"a1", L"b1"}},
        {"select row 1", click(1, 2), -1, {L"X!", L"b0", L"a1", L"b1"}},
        {"the owner's start text", click(1, 2), 2, {L"X!", L"b0", L"a1", L"b1"}},
        {"taken as it stands", type(L"start", VK_RETURN), -1, {L"X!", L"b0", L"a1", L"start"}},
    };
    std::vector<platform::ScriptedUiDriver::Step> script;
    for (const Step& step : steps) {
        // The step is captured by reference, so the table must stay unchanged and alive until
        // DoModal returns.
        script.push_back([&](HWND) {
            step.act();
            EXPECT_EQ(list.GetEditColumn(), step.editColumn) << step.what;
            EXPECT_EQ(Editor(list) != nullptr, step.editColumn >= 0) << step.what;
            const std::vector<std::wstring> cells = {list.GetItemText(0, 1).GetString(), list.GetItemText(0, 2).GetString(),
                                                     list.GetItemText(1, 1).GetString(), list.GetItemText(1, 2).GetString()};
            EXPECT_EQ(cells, step.cells) << step.what;
            if (step.editColumn >= 0) {
                HWND editor = Editor(list);
                RECT box;
                ::GetWindowRect(editor, &box);
                POINT at{box.left, box.top};
                ::ScreenToClient(list.GetSafeHwnd(), &at);
                CRect cell;
                list.GetCellRect(list.GetEditRow(), step.editColumn, cell);
                // The box starts 6 pixels inside the cell and may end at most 2 pixels short of
                // its right edge. For a column 100 pixels wide that means a box of 92 to 94
                // pixels; one sized for the 120 pixels of column 0 would run past the cell.
                EXPECT_EQ(at.x, cell.left + 6) << step.what << ": the box stays on the edited column";
                POINT end{box.right, box.bottom};
                ::ScreenToClient(list.GetSafeHwnd(), &end);
                EXPECT_LE(end.x, cell.right) << step.what << ": the box runs into the next column";
                EXPECT_GE(end.x - at.x, cell.Width() - 6 - 2) << step.what << ": the box fills its cell";
                wchar_t text[32] = {};
                ::GetWindowTextW(editor, text, 32);
                // The steps that edit column 1 all do so in row 0, so comparing with cell (0, 1)
                // is enough. Column 2 is edited only in row 1, where the owner supplies the text.
                EXPECT_EQ(std::wstring(text), step.editColumn == 2 ? L"start" : list.GetItemText(0, 1).GetString())
                    << step.what;
            }
        });
    }
    // A drop-down cell: a click shows it, a pick reaches the owner.
    script.push_back([&](HWND) { click(0, 2)(); });
    script.push_back([&](HWND) {
        ASSERT_TRUE(list.GetComboListBox());
        // Entries count from 0, so picking 1 yields "two", and the owner receives both the index
        // and the text.
        EXPECT_TRUE(user::SelectListBoxItem(list.GetSafeHwnd(), CXListCtrl::kComboListId, 1));
        EXPECT_EQ(owner.picks, (std::vector<std::wstring>{L"1 two"}));
        EXPECT_EQ(list.GetItemText(0, 2), L"two");
        EXPECT_EQ(list.GetEditColumn(), -1) << "no edit of a drop-down cell begins with the pick";
    });
    // Has to be the last entry: it closes the dialog and lets DoModal return.
    script.push_back([](HWND d) { EXPECT_TRUE(user::Click(d, IDOK)); });
    platform::ScriptedUiDriver driver;
    platform::UiDriverScope scope(&driver);
    driver.Dialog(L"Edit List", script);
    dialog.DoModal();
    EXPECT_TRUE(driver.Finished());
    EXPECT_TRUE(driver.Problems().empty());
    // The three 0,1 entries are the three edits of that cell, followed by the refused 2,1 and the
    // accepted 1,2. Clicks that only select, hit column 0 or blank space, or open the drop-down
    // ask nothing.
    EXPECT_EQ(owner.asked, (std::vector<std::wstring>{L"0,1", L"0,1", L"0,1", L"2,1", L"1,2"}))
        << "asked only on the clicks that may edit";
}

TEST(MyEditListCtrl, CodeStartsAnEditUnlessTheOwnerRefuses) {
    RecordingOwner owner;
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 0, 0, 400, 200, nullptr, nullptr));
    CMyEditListCtrl list(&owner);
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 380, 180), &host, 3));
    list.InsertColumn(0, L"Name", LVCFMT_LEFT, 80);
    list.InsertColumn(1, L"A", LVCFMT_LEFT, 100);
    for (int row = 0; row < 3; ++row) {
        list.InsertItem(row, L"r");
        list.SetItemText(row, 1, L"a");
    }
    // BeginEdit needs no earlier selecting click, but it still asks the owner, and a refusal
    // leaves no cell being edited.
    EXPECT_EQ(list.BeginEdit(2, 1), nullptr) << "refused";
    EXPECT_EQ(list.GetEditColumn(), -1);
    CEdit* box = list.BeginEdit(1, 1);
    ASSERT_TRUE(box);
    EXPECT_EQ(list.GetEditRow(), 1);
    // Starting an edit from code also moves the click row, although nothing was clicked.
    EXPECT_EQ(list.GetClickRow(), 1);
    box->SetWindowText(L"bad");
    // Ends the edit without a key press; the text still goes to the owner, whose refusal of "bad"
    // restores "a".
    list.SendMessage(LVM_PLATFORM_ENDEDITLABEL, 0);
    EXPECT_EQ(list.GetEditColumn(), -1);
    EXPECT_EQ(list.GetItemText(1, 1), L"a") << "a refused text puts the old one back";
    host.DestroyWindow();
}

TEST(MyEditListCtrl, AutosizingColumnZeroWithSmallIconsAddsEightPixels) {
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 0, 0, 400, 200, nullptr, nullptr));
    CMyEditListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 380, 180), &host, 3));
    list.InsertColumn(0, L"Name", LVCFMT_LEFT, 50);
    list.InsertColumn(1, L"A", LVCFMT_LEFT, 50);
    list.InsertItem(0, L"a rather long name");
    list.SetItemText(0, 1, L"a rather long text");
    // Calls the base class explicitly to bypass the control's own SetColumnWidth, giving the width
    // to compare against.
    auto own = [&](int column, int width) {
        list.CListCtrl::SetColumnWidth(column, width);
        return list.GetColumnWidth(column);
    };
    // Without images the list view's own width.
    const int plain = own(0, LVSCW_AUTOSIZE);
    ASSERT_TRUE(list.SetColumnWidth(0, LVSCW_AUTOSIZE));
    EXPECT_EQ(list.GetColumnWidth(0), plain);
    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR24, 1, 1));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(16, 16, 1, 32, nullptr));
    ASSERT_GE(images.Add(&bitmap, RGB(0, 0, 0)), 0);
    list.SetImageList(&images, LVSIL_SMALL);
    const struct {
        int column;
        int width;
        int extra;
    } cases[] = {{0, LVSCW_AUTOSIZE, 8}, {0, LVSCW_AUTOSIZE_USEHEADER, 8}, {1, LVSCW_AUTOSIZE, 0}, {0, 70, 0}};
    for (const auto& c : cases) {
        // The autosize constants are negative, so a width of 0 or more is a plain pixel width and
        // its own base. The 70 must therefore stay 70 even in column 0 with icons, where
        // autosizing adds 8.
        const int base = c.width >= 0 ? c.width : own(c.column, c.width);
        ASSERT_TRUE(list.SetColumnWidth(c.column, c.width));
        EXPECT_EQ(list.GetColumnWidth(c.column), base + c.extra) << c.column << " " << c.width;
    }
    EXPECT_FALSE(list.SetColumnWidth(5, 40)) << "no such column";
    // Detached before the window goes: in Win32 a list view destroys an image list still attached
    // to it unless it is marked as shared, and images deletes its own list as well.
    list.SetImageList(nullptr, LVSIL_SMALL);
    host.DestroyWindow();
}

}  // namespace
