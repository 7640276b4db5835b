// The motor grid driven as a person uses it: clicks, double clicks and keys
// on its cells, texts typed into the in-place editor, the slider beside a
// ranged cell and the motor type list; the motor holds exactly the values
// committed, and the status line says what the grid reports.

#include <gtest/gtest.h>

#include "testing/torvane/MotorRows.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/msgbox.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "testing/ScriptedUiDriver.h"
#include "torvane/MyGridCtrl.h"
#include "torvane/MyMotor.h"
#include "torvane/MyParameter.h"

namespace {

namespace user = platform::user;

// A motor that counts how often the grid lays its sheet out again (the
// fixture's layout counts into it).
class CountingMotor : public MyMotor {
public:
    int layouts = 0;
    std::wstring lastLibrary;
};

// Counts the grid's reports separately from the layouts, so a test can tell a text edit, which
// causes both, from a slider change, which causes only a layout.
class CountingCallback : public CGridCtrlMessageCallback {
public:
    void OnParameterChanged() override { ++changes; }
    int changes = 0;
};

// The cells of the fixture's sheet: the value column 2, one row per
// parameter, a caption at (0, 0).
constexpr int kValueColumn = 2;
// Row 5 and column 2 must match kKeynameRow and kKeynameColumn of the grid, because GotoKeyname
// goes to that fixed cell. Rows 1 and 7 of the sheet stay unlinked.
constexpr int kNameRow = 0, kTypeRow = 2, kTorqueRow = 3, kCurrentRow = 4, kKeyRow = 5, kInfoRow = 6;

// Builds a real grid over a motor of six parameters in a visible window, so that the tests can
// send it window messages and compare three things: the value in the motor, the text in the cell
// and the status line. The grid holds plain pointers to the motor, the status line and the
// callback, all members of the same fixture.
class MotorGrid : public ::testing::Test {
protected:
    void SetUp() override {
        Row names{L"Name", L"Keyname", L"Type", L"T_max", L"I_nom", L"Info"};
        Row units{L"", L"", L"", L"Nm", L"A", L""};
        Row linearNames{L"", L"", L"", L"F_max", L"", L" "};
        Row linearUnits{L"", L"", L"", L"N", L"", L" "};
        Row descriptions{L"Motor name", L"Key", L"Motor type", L"Peak torque", L"Rated current", L"Notes"};
        // The fields line up with the names above by position. "2.5 [0:10]" gives T_max the value
        // 2.5 and the bounds 0 and 10, which makes it the one ranged parameter; "2" is the number
        // of the motor type.
        Row fields{L"Servo", L"S1", L"2", L"2.5 [0:10]", L"1.5", L"fast"};
        ASSERT_EQ(motor.ReadRecord(*names, *units, *linearNames, *linearUnits, *descriptions, *fields), 1);

        ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), L"grid test", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400,
                                   nullptr, nullptr));
        ASSERT_TRUE(status.Create(L"", WS_CHILD | WS_VISIBLE, RECT{0, 380, 600, 400}, &frame, 1010));
        ASSERT_TRUE(grid.CreateGrid(WS_VISIBLE, RECT{0, 0, 600, 360}, &frame, 7000));
        grid.SetStatusWindow(&status);
        grid.SetCallback(&callback);
        grid.SetNumberCols(3);
        grid.SetNumberRows(8);
        grid.SetColWidth(kValueColumn, 120);
        grid.QuickSetText(0, 0, L"Motor data");
        const std::pair<int, const wchar_t*> links[] = {{kNameRow, L"Name"},   {kTypeRow, L"Type"},
                                                         {kTorqueRow, L"T_max"}, {kCurrentRow, L"I_nom"},
                                                         {kKeyRow, L"Keyname"}, {kInfoRow, L"Info"}};
        for (const auto& [row, name] : links) {
            MyParameter* parameter = motor.FindParameter(name);
            ASSERT_NE(parameter, nullptr) << name;
            CUGCell cell;
            grid.GetCell(kValueColumn, row, &cell);
            // The link is set on a local cell and reaches the grid with the SetCell at the end of
            // the loop.
            MyGridCtrl::SetCellParameter(cell, parameter);
            MyString text;
            parameter->FormatValue(text, MyString());
            cell.SetText(text.GetString());
            // Starts the cells in blue, while the grid's edits set the text colour to 0, which is
            // black.
            cell.SetTextColor(RGB(0, 0, 255));
            if (row == kTypeRow) {
                // The list cell must have its type before UpdateCellTypes runs, which leaves the
                // type of this parameter's cell alone.
                cell.SetCellType(UGCT_DROPLIST);
                cell.SetLabelText(
                    L"AC synchronous\nBrush DC iron\nBrush DC moving coil\nBrush DC disc rotor\n"
                    L"AC synchronous linear\nBrushless DC");
            }
            grid.SetCell(kValueColumn, row, &cell);
        }
        grid.SetMotor(&motor);
        // Stands in for the data sheet's layout: it counts the calls and notes the library name
        // but changes no cell, so the cell texts seen by the tests come from the grid's own
        // writes.
        grid.SetSheetLayout([this](MyMotor&, MyGridCtrl*, const MyString& libraryName) {
            ++motor.layouts;
            motor.lastLibrary = libraryName.GetString();
        });
        // Comes after the linking, since cells without a parameter are skipped and T_max would
        // otherwise get no ellipsis.
        grid.UpdateCellTypes();
    }
    void TearDown() override {
        // The grid is a child of the frame and goes first, while its parent window still exists.
        grid.DestroyWindow();
        frame.DestroyWindow();
    }

    // The point lies 4 pixels inside the cell: at the left edge for the text, or at the right
    // edge, where the ellipsis or list button is hit.
    POINT CellPoint(int row, bool button = false) {
        RECT r{};
        grid.GetCellRect(kValueColumn, row, &r);
        return POINT{button ? r.right - 4 : r.left + 4, (r.top + r.bottom) / 2};
    }
    // A click at a point of the grid, in the frame's coordinates.
    bool Click(POINT p) { return user::ClickWindowPoint(grid.GetSafeHwnd(), p); }
    // The single click comes first to make the cell current, because the grid checks the current
    // cell before it starts an edit.
    void DoubleClick(int row) {
        const POINT p = CellPoint(row);
        Click(p);
        ::SendMessageW(grid.GetSafeHwnd(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    }
    // Reads the value with an empty unit, the same way SetUp formats the cell texts.
    double Value(const wchar_t* name) { return motor.FindParameter(name)->GetValueAsDouble(MyString()); }
    std::wstring StatusText() {
        CString text;
        status.GetWindowText(text);
        return text.GetString();
    }
    std::wstring CellText(int row) { return grid.QuickGetText(kValueColumn, row); }

    CountingMotor motor;
    CWnd frame;
    COXStatic status;
    MyGridCtrl grid;
    CountingCallback callback;
};

TEST_F(MotorGrid, SetUpRegistersTheEllipsisTypeTheSliderAndTheKeyPen) {
    // The index the grid library gives the added cell type; the ranged cell checked below must
    // carry the same one.
    EXPECT_EQ(grid.GetEllipsisTypeIndex(), 4);
    ASSERT_NE(grid.GetKeyPen(), nullptr);
    EXPECT_EQ(grid.Slider().GetDlgCtrlID(), 7002);
    EXPECT_FALSE(grid.Slider().IsWindowVisible());
    CUGCell cell;
    grid.GetCell(kValueColumn, kTorqueRow, &cell);
    EXPECT_EQ(cell.GetCellType(), 4) << "a ranged parameter gets the ellipsis";
    grid.GetCell(kValueColumn, kCurrentRow, &cell);
    EXPECT_EQ(cell.GetCellType(), UGCT_NORMAL);
    grid.GetCell(kValueColumn, kTypeRow, &cell);
    EXPECT_EQ(cell.GetCellType(), UGCT_DROPLIST) << "the type keeps its list";
}

// Text edits: (cell, typed text, committed by Enter or cancelled by Escape)
// -> the value the motor holds and the cell's text.
TEST_F(MotorGrid, TextEditsLeaveTheMotorHoldingExactlyTheCommittedValues) {
    // The cases run in order on one motor, so each starts from the values the earlier ones left.
    // The Escape case expects 0 because the empty text before it stored 0.
    struct Case {
        int row;
        const wchar_t* typed;
        UINT key;
        const wchar_t* name;
        double value;  // numbers
        const wchar_t* cell;
        int layouts;  // sheet layouts the edit caused
    } cases[] = {
        {kCurrentRow, L"3.25", VK_RETURN, L"I_nom", 3.25, L"3.25", 1},
        {kCurrentRow, L"", VK_RETURN, L"I_nom", 0, L"0", 1},                // empty number is 0
        {kTorqueRow, L"12", VK_RETURN, L"T_max", 10, L"10", 1},            // held within its range
        {kTorqueRow, L"-1", VK_RETURN, L"T_max", 0, L"0", 1},
        {kCurrentRow, L"9", VK_ESCAPE, L"I_nom", 0, L"0", 0},               // Escape keeps both
        {kTorqueRow, L"7", VK_RETURN, L"T_max", 7, L"7", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::wstring(c.name) + L" <- '" + c.typed + L"'");
        const int layoutsBefore = motor.layouts;
        const int changesBefore = callback.changes;
        DoubleClick(c.row);
        ASSERT_TRUE(grid.IsEditing());
        EXPECT_EQ(grid.QuickGetText(kValueColumn, c.row), std::wstring(CellText(c.row)));
        ASSERT_TRUE(user::SetText(grid.GetSafeHwnd(), CUGCtrl::kEditId, c.typed));
        ASSERT_TRUE(user::PressKey(grid.GetSafeHwnd(), c.key));
        EXPECT_FALSE(grid.IsEditing());
        EXPECT_DOUBLE_EQ(Value(c.name), c.value);
        EXPECT_EQ(CellText(c.row), c.cell);
        EXPECT_EQ(motor.layouts - layoutsBefore, c.layouts);
        // The layout count serves for the callback too: a committed text edit causes one of each,
        // a cancelled one neither.
        EXPECT_EQ(callback.changes - changesBefore, c.layouts);
        EXPECT_EQ(grid.GetCurrentRow(), c.row) << "the editor does not move on";
    }
    EXPECT_EQ(motor.lastLibrary, L"default");

    // A text parameter keeps an empty text.
    DoubleClick(kInfoRow);
    // Unlike the number case above, where an empty text became 0, the text parameter must take the
    // empty string as it is.
    ASSERT_TRUE(user::SetText(grid.GetSafeHwnd(), CUGCtrl::kEditId, L""));
    ASSERT_TRUE(user::PressKey(grid.GetSafeHwnd(), VK_RETURN));
    EXPECT_STREQ(motor.FindParameter(L"Info")->GetTextValue(), L"");
}

TEST_F(MotorGrid, AReadOnlyMotorIsEditedOnlyAfterYesAndThenAsksNoMore) {
    motor.SetReadOnly(1);
    {
        platform::ScriptedUiDriver driver;
        // Answers the one question the grid may ask. Finished() then shows that the question
        // really came up.
        driver.MessageBox(IDNO);
        platform::UiDriverScope scope(&driver);
        DoubleClick(kCurrentRow);
        EXPECT_TRUE(driver.Finished());
        EXPECT_TRUE(driver.Problems().empty());
    }
    EXPECT_FALSE(grid.IsEditing());
    // The refusal text replaces the description that the click had just written, and its dark red
    // sets it apart from the navy of descriptions.
    EXPECT_EQ(StatusText(), L"This parameter is read-only");
    EXPECT_EQ(status.GetTextColor(), RGB(128, 0, 0));
    EXPECT_DOUBLE_EQ(Value(L"I_nom"), 1.5);
    {
        platform::ScriptedUiDriver driver;
        driver.MessageBox(IDYES);
        platform::UiDriverScope scope(&driver);
        DoubleClick(kCurrentRow);
        EXPECT_TRUE(driver.Finished());
        ASSERT_TRUE(grid.IsEditing());
        ASSERT_TRUE(user::SetText(grid.GetSafeHwnd(), CUGCtrl::kEditId, L"2"));
        ASSERT_TRUE(user::PressKey(grid.GetSafeHwnd(), VK_RETURN));
    }
    EXPECT_DOUBLE_EQ(Value(L"I_nom"), 2);
    {
        // With no answer scripted, a question would show up among the driver's events or problems.
        // The edit goes to another parameter than before, so this also shows that the consent
        // holds for the whole motor.
        platform::ScriptedUiDriver driver;  // no question expected
        platform::UiDriverScope scope(&driver);
        DoubleClick(kTorqueRow);
        EXPECT_TRUE(grid.IsEditing());
        ASSERT_TRUE(user::PressKey(grid.GetSafeHwnd(), VK_ESCAPE));
        EXPECT_TRUE(driver.Problems().empty()) << "the user agreed once for this motor";
        EXPECT_TRUE(driver.Events().empty());
    }
}

TEST_F(MotorGrid, KeysStartAnEditOnNormalCellsOnly) {
    Click(CellPoint(kCurrentRow));
    grid.SetFocus();
    ASSERT_TRUE(user::PressKey(grid.GetSafeHwnd(), L'7'));
    ASSERT_TRUE(grid.IsEditing()) << "a normal cell";
    // The key only opens the editor; the cell still holds its old text, and the 7 is lost.
    EXPECT_EQ(grid.QuickGetText(kValueColumn, kCurrentRow), std::wstring(L"1.5")) << "the key is not typed in";
    ASSERT_TRUE(user::PressKey(grid.GetSafeHwnd(), VK_ESCAPE));

    // T_max is ranged and so has the ellipsis type, which OnCharDown turns away but OnDClicked
    // accepts.
    Click(CellPoint(kTorqueRow));
    grid.SetFocus();
    ASSERT_TRUE(user::PressKey(grid.GetSafeHwnd(), L'7'));
    EXPECT_FALSE(grid.IsEditing()) << "an ellipsis cell starts no edit by key";
    DoubleClick(kTorqueRow);
    EXPECT_TRUE(grid.IsEditing()) << "but by a double click";
    ASSERT_TRUE(user::PressKey(grid.GetSafeHwnd(), VK_ESCAPE));

    Click(CellPoint(kTypeRow));
    DoubleClick(kTypeRow);
    EXPECT_FALSE(grid.IsEditing()) << "the list cell is chosen from its list";

    // Removing the links leaves the texts and cell types in place, so the missing parameter alone
    // must stop the edit.
    grid.ClearCellParameters();
    DoubleClick(kCurrentRow);
    EXPECT_FALSE(grid.IsEditing()) << "no cell is linked any more";
}

TEST_F(MotorGrid, TheSliderFollowsTheMouseAndTheSheetFollowsItsRelease) {
    ASSERT_TRUE(Click(CellPoint(kTorqueRow, true)));
    MySliderCtrl& slider = grid.Slider();
    ASSERT_TRUE(slider.IsWindowVisible());
    // The position is the value's share of the range in percent: (2.5 - 0) * 100 / (10 - 0) = 25.
    EXPECT_EQ(slider.GetPos(), 25) << "2.5 of 0 to 10";
    RECT cell{};
    grid.GetCellRect(kValueColumn, kTorqueRow, &cell);
    RECT placed{};
    slider.GetWindowRect(&placed);
    // The slider's rectangle is in screen coordinates and must be converted before it can be
    // compared with the cell's, which is relative to the grid.
    grid.ScreenToClient(&placed);
    EXPECT_EQ(placed.left, cell.right + 5);
    EXPECT_EQ(placed.right - placed.left, 100);
    EXPECT_EQ(placed.top, cell.top > 2 ? cell.top - 2 : cell.top);

    RECT client{};
    slider.GetClientRect(&client);
    // Turns a position into a pixel on the slider, leaving 8 pixels free at each end. With a
    // client width of 98, position 25 is 8 + 21 = 29 and position 40 is 8 + 33 = 41. The press
    // goes to 25, where the thumb already stands, so that the move to 40 makes the change.
    auto along = [&](int position) { return 8 + static_cast<int>(std::lround((client.right - 16) * position / 100.0)); };
    const int layoutsBefore = motor.layouts;
    const HWND h = slider.GetSafeHwnd();
    ::SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(along(25), 5));
    ::SendMessageW(h, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(along(40), 5));
    EXPECT_EQ(slider.GetPos(), 40);
    // Position 40 of a range from 0 to 10 is 0 + 40 / 100 * 10 = 4.
    EXPECT_DOUBLE_EQ(Value(L"T_max"), 4);
    EXPECT_EQ(CellText(kTorqueRow), L"4") << "the cell follows at once";
    EXPECT_EQ(motor.layouts, layoutsBefore) << "not laid out while dragging";
    ::SendMessageW(h, WM_LBUTTONUP, 0, MAKELPARAM(along(40), 5));
    EXPECT_FALSE(slider.IsWindowVisible());
    // Exactly one layout: the slider also loses the focus as it hides, and its drag flag keeps
    // that from counting as a second end.
    EXPECT_EQ(motor.layouts, layoutsBefore + 1);
    EXPECT_EQ(callback.changes, 0) << "slider changes are not told";
}

TEST_F(MotorGrid, ARangeWithoutWidthOpensTheSliderAtZero) {
    MyParameter* torque = motor.FindParameter(L"T_max");
    // With both bounds at 3 the width is 0 and the position would come from a division by zero.
    // The result is NaN for a value of 3 and minus infinity for a value below it, and both must
    // open the slider at 0.
    torque->SetMinimum(3, MyString());
    torque->SetMaximum(3, MyString());
    ASSERT_TRUE(Click(CellPoint(kTorqueRow, true)));
    EXPECT_TRUE(grid.Slider().IsWindowVisible());
    EXPECT_EQ(grid.Slider().GetPos(), 0);
}

TEST_F(MotorGrid, TheTypeListStoresTheTypeNumber) {
    ASSERT_TRUE(Click(CellPoint(kTypeRow, true)));
    const int layoutsBefore = motor.layouts;
    // The list counts from 0 and the motor types from 1, so item 5 is the sixth entry, "Brushless
    // DC", and is stored as "6".
    ASSERT_TRUE(user::SelectListBoxItem(grid.GetSafeHwnd(), CUGCtrl::kDropListId, 5));
    EXPECT_STREQ(motor.FindParameter(L"Type")->GetTextValue(), L"6");
    EXPECT_EQ(CellText(kTypeRow), L"Brushless DC");
    EXPECT_EQ(motor.layouts, layoutsBefore + 1);
    // Calls the handler directly, since the list itself cannot offer an unknown name. The text
    // travels as a pointer in the last argument, as it does for a real selection.
    EXPECT_EQ(grid.OnCellTypeNotify(UGCT_DROPLIST, kValueColumn, kTypeRow, UGCT_DROPLISTSELECT,
                                    reinterpret_cast<LONG_PTR>(L"Stepper")),
              0)
        << "a text that names no type is refused";
    // The refused name must leave the earlier choice standing.
    EXPECT_STREQ(motor.FindParameter(L"Type")->GetTextValue(), L"6");
}

TEST_F(MotorGrid, TheStatusLineAndTheHintsDescribeTheCellUnderTheCursor) {
    Click(CellPoint(kTorqueRow));
    EXPECT_EQ(StatusText(), L"Peak torque");
    EXPECT_EQ(status.GetTextColor(), RGB(0, 0, 128));
    RECT caption{};
    grid.GetCellRect(0, 0, &caption);
    // The caption at (0, 0) has no linked parameter, so the description written for it is empty.
    Click(POINT{caption.left + 2, caption.top + 2});
    EXPECT_EQ(StatusText(), L"") << "a caption empties the status line";

    // Hints follow the mouse and not the current cell: the cursor stays on the caption while the
    // pointer moves over I_nom.
    const POINT over = CellPoint(kCurrentRow);
    ::SendMessageW(grid.GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(over.x, over.y));
    EXPECT_EQ(grid.GetHintText(), L"Rated current");
    ::SendMessageW(grid.GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(caption.left + 2, caption.top + 2));
    EXPECT_EQ(grid.GetHintText(), L"");

    grid.GotoKeyname();
    EXPECT_TRUE(grid.IsEditing());
    EXPECT_EQ(grid.GetCurrentCol(), 2);
    EXPECT_EQ(grid.GetCurrentRow(), 5);
    // The prompt must win over the description "Key", which the move to this cell writes into the
    // same line.
    EXPECT_EQ(StatusText(), L"Enter a unique keyname for this motor");
    EXPECT_EQ(grid.QuickGetText(2, 5), std::wstring(L"S1"));
    ASSERT_TRUE(user::SetText(grid.GetSafeHwnd(), CUGCtrl::kEditId, L"S2"));
    ASSERT_TRUE(user::PressKey(grid.GetSafeHwnd(), VK_RETURN));
    // An edit opened by GotoKeyname is committed through the same path as one opened by a double
    // click.
    EXPECT_STREQ(motor.FindParameter(L"Keyname")->GetTextValue(), L"S2");
}

// A number that is not finite would go into the submodel as "inf" or "nan",
// which no model reads: it is refused with a word in the status line and
// the parameter keeps its value, bounded or not (a NaN passed the bounds).
TEST_F(MotorGrid, ANumberThatIsNotFiniteIsRefused) {
    // The kept value is what the motor holds after the case, so a refused case repeats the value
    // of the last accepted one in its row. 1e999 overflows a double to infinity and is refused,
    // while 1e300 is large but finite and is taken.
    struct Case {
        int row;
        const wchar_t* typed;
        const wchar_t* name;
        double kept;
        bool refused;
    } cases[] = {
        {kCurrentRow, L"2.5", L"I_nom", 2.5, false},  {kCurrentRow, L"inf", L"I_nom", 2.5, true},
        {kCurrentRow, L"-inf", L"I_nom", 2.5, true},  {kCurrentRow, L"nan", L"I_nom", 2.5, true},
        {kCurrentRow, L"1e999", L"I_nom", 2.5, true}, {kCurrentRow, L"1e300", L"I_nom", 1e300, false},
        {kTorqueRow, L"4", L"T_max", 4, false},       {kTorqueRow, L"nan", L"T_max", 4, true},
        {kTorqueRow, L"infinity", L"T_max", 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::wstring(c.name) + L" <- '" + c.typed + L"'");
        // Emptied first, so that a refusal text seen below cannot be left over from the case
        // before.
        status.SetWindowText(L"");
        DoubleClick(c.row);
        ASSERT_TRUE(grid.IsEditing());
        ASSERT_TRUE(user::SetText(grid.GetSafeHwnd(), CUGCtrl::kEditId, c.typed));
        ASSERT_TRUE(user::PressKey(grid.GetSafeHwnd(), VK_RETURN));
        EXPECT_FALSE(grid.IsEditing());
        // Compared exactly, since a refused edit may not change the value even by rounding.
        EXPECT_EQ(Value(c.name), c.kept);
        MyString formatted;
        // The expected cell text comes from the parameter itself, so the test does not depend on
        // how a number like 1e300 is spelled.
        motor.FindParameter(c.name)->FormatValue(formatted, MyString());
        EXPECT_EQ(CellText(c.row), formatted.Text());
        if (c.refused) {
            EXPECT_EQ(StatusText(), L"A number must be finite");
        } else {
            // An accepted edit leaves the description from the click in the status line, so only
            // the absence of the refusal is checked.
            EXPECT_NE(StatusText(), L"A number must be finite");
        }
    }
}

// The database has no quoting: a text with a comma would split the motor's
// record, and the saved motor would be refused when the file is read again.
// Such a text is refused with a word in the status line, and so is a text
// with a single quote, which would end the submodel's string; other texts
// are taken as typed, and the record keeps one field per column.
TEST_F(MotorGrid, ATextWithACommaIsRefusedSoTheRecordKeepsItsFields) {
    // As above, the cases build on each other: the name refused for its quote falls back to the
    // text with double quotes accepted two cases earlier. Double quotes and semicolons are taken.
    // The last text holds both a quote and a comma and must get the comma message, which is
    // checked first.
    struct Case {
        int row;
        const wchar_t* typed;
        const wchar_t* name;
        const wchar_t* kept;
        const wchar_t* refusal;  // null: taken
    } cases[] = {
        {kInfoRow, L"fast, quiet", L"Info", L"fast", L"A text may not hold a comma"},
        {kNameRow, L",", L"Name", L"Servo", L"A text may not hold a comma"},
        {kInfoRow, L"fast; quiet", L"Info", L"fast; quiet", nullptr},
        {kNameRow, L"Servo \"big\"", L"Name", L"Servo \"big\"", nullptr},
        // The submodel's strings are written between single quotes.
        {kNameRow, L"O'Brien", L"Name", L"Servo \"big\"", L"A text may not hold a single quote"},
        {kInfoRow, L"it's, fast", L"Info", L"fast; quiet", L"A text may not hold a comma"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        status.SetWindowText(L"");
        DoubleClick(c.row);
        ASSERT_TRUE(grid.IsEditing());
        ASSERT_TRUE(user::SetText(grid.GetSafeHwnd(), CUGCtrl::kEditId, c.typed));
        ASSERT_TRUE(user::PressKey(grid.GetSafeHwnd(), VK_RETURN));
        EXPECT_FALSE(grid.IsEditing());
        EXPECT_STREQ(motor.FindParameter(c.name)->GetTextValue(), c.kept);
        // The motor and the cell must agree after a refusal too, when the grid puts the kept text
        // back over the typed one.
        EXPECT_EQ(CellText(c.row), c.kept);
        if (c.refusal) {
            EXPECT_EQ(StatusText(), c.refusal);
            EXPECT_EQ(status.GetTextColor(), RGB(128, 0, 0));
        }
        MyString record;
        motor.WriteRecord(record);
        const std::wstring text = record.Text();
        // The motor has six parameters and so five separators. Counting them after each case shows
        // that neither an accepted nor a refused text adds a field to the record.
        EXPECT_EQ(std::count(text.begin(), text.end(), L','), 5) << "six fields: " << record.ToUtf8();
    }
}

}  // namespace
