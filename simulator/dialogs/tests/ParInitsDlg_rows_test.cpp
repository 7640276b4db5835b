// The parameters editor's rows through the UI driver: what the three lists
// hold (whole vectors and matrices, expanded elements, relative names), the
// in-place edits with their parse rules and message boxes, a unit picked in
// a Unit cell, refresh against refill, and the store, which a held
// simulation lock refuses with the window kept open and the model unchanged.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DeclaredMatrix.h"
#include "ParInitsTestSteps.h"
#include "base/QuantitiesAndUnits.h"
#include "dialogs/ParInitsDlg.h"
#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "host/VariableExports.h"
#include "model/Model.h"
#include "model/StringSlots.h"
#include "model/TModel.h"
#include "model/TVariable.h"
#include "model/Variable.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "testing/RunHoldingTheLock.h"
#include "testing/ScriptedUiDriver.h"

namespace {

namespace user = platform::user;
using namespace parinits_steps;
using Editor = CParInitsDlg;
using Step = platform::ScriptedUiDriver::Step;

// Run registers each script under this title, so it has to equal the caption the editor's window
// carries.
constexpr const wchar_t* kEditorCaption = L"Parameter/Initial Values Editor";

// A model with a column of three, a 2 x 2 matrix, an integer, a Boolean of
// -1, a string, a plain real, a real in volts, an initial value, a constant
// in volts and a parameter of a submodel.
class ParInitsRows : public ::testing::Test {
protected:
    // The order of the declarations is the order in which the parameter list shows its rows, and
    // several tests rely on row numbers that follow from it. A fatal failure in here skips the
    // test body, but TearDown still runs.
    void SetUp() override {
        ASSERT_TRUE(host.Valid());
        model = GetModelFromIndex(host.Index());
        ASSERT_TRUE(model);
        Declare(L"p", 'P', 3, 1, column);
        // The four values are laid out row by row: with {1, 2, 3, 4}, k[2,1] is square[2], which
        // is 3.
        Declare(L"k", 'P', 2, 2, square);
        // The variables are registered with the addresses of the fixture's fields, so a test sees
        // what a store wrote by reading n, b, g and the others directly.
        AddVariable(host.Index(), L"n", 'P', kArithmeticInteger, &n, 0, nullptr, nullptr);
        AddVariable(host.Index(), L"b", 'P', kArithmeticBoolean, &b, 0, nullptr, nullptr);
        AddVariable(host.Index(), L"s", 'P', kArithmeticString, &text, 0, nullptr, nullptr);
        AddVariable(host.Index(), L"g", 'P', kArithmeticReal, &g, 0, nullptr, nullptr);
        AddVariable(host.Index(), L"v", 'P', kArithmeticReal, &v, 0, L"V", nullptr);
        AddVariable(host.Index(), L"x0", 'I', kArithmeticReal, &x0, 0, nullptr, nullptr);
        AddVariable(host.Index(), L"c", 'k', kArithmeticReal, &c, 0, L"V", nullptr);
        // The backslash separates the submodel from the name: the root's list shows the row as
        // sub\q, the list of the node sub as q.
        AddVariable(host.Index(), L"sub\\q", 'P', kArithmeticReal, &q, 0, nullptr, nullptr);
        int row = 0, col = 0;
        // The string cannot be given by the declaration, whose slot is a double that starts at 0,
        // so it is set through the variable afterwards.
        model->Variables().FindVariable(MyString(L"s"), &row, &col, 0)->SetText(0, 0, "hello");
        tree.reset(model->Variables().CreateVariableTree(0, 1));
        ASSERT_NE(tree, nullptr);
    }
    // The tree goes first, while the model and its host still exist. The string that s holds lives
    // behind a pointer kept in the double text, which frees nothing by itself, so it has to be
    // released explicitly.
    void TearDown() override {
        tree.reset();
        ReleaseCharPointerFromDoubleAndClear(&text);
    }

    void Declare(const wchar_t* name, char letter, int rows, int columns, double* values) {
        DeclareMatrix(host.Index(), name, letter, rows, columns, values);
    }

    // Runs the editor modally with the steps; the message boxes are answered
    // with OK and their texts collected.
    INT_PTR Run(const std::function<std::vector<Step>(Editor&)>& script, int boxes,
                std::vector<std::wstring>* texts = nullptr) {
        // The editor is a local that lives until Run returns, which is why the steps may hold a
        // reference to it.
        Editor editor(model.get(), tree.get(), 0);
        platform::ScriptedUiDriver driver;
        // The script function is called here, before the window exists, and only builds the list
        // of steps. Whatever needs the window has to sit inside a step.
        driver.Dialog(kEditorCaption, script(editor));
        // One OK is queued for each box the script is expected to raise, so the count passed in
        // has to be kept in line with the steps.
        for (int i = 0; i < boxes; ++i) driver.MessageBox(IDOK);
        INT_PTR result = 0;
        {
            // The driver is installed only around the modal loop and is removed before its records
            // are examined.
            platform::UiDriverScope scope(&driver);
            result = editor.DoModal();
        }
        EXPECT_TRUE(driver.Finished());
        // Only the first problem is printed, with its wide characters narrowed one by one.
        EXPECT_TRUE(driver.Problems().empty()) << (driver.Problems().empty() ? "" : std::string(
                                                       driver.Problems()[0].begin(), driver.Problems()[0].end()));
        // The texts are appended in the order the boxes came up, so a test can compare their
        // sequence as well as their wording.
        if (texts)
            for (const platform::UiEvent& event : driver.Events())
                if (event.kind == platform::UiEvent::Kind::MessageBox) texts->push_back(event.text);
        return result;
    }

    // A step that clicks the Unit cell of the named row and picks the unit
    // in its drop-down.
    static Step PickUnit(Editor& editor, int list, const wchar_t* name, const wchar_t* unit) {
        // The name and unit are captured as pointers and used only when the step runs, so they
        // have to outlive the script; the callers pass literals. The row is looked up at that time
        // too, which keeps the step valid after a sort has moved it. A failed ASSERT leaves just
        // this step, and later ones are still run.
        return [&editor, list, name, unit](HWND d) {
            const int row = RowOf(d, list, name);
            ASSERT_GE(row, 0);
            CMyEditListCtrl& control = editor.GetList(list);
            // A cell without a drop-down gives null, as a parameter without a unit does.
            const CXListCtrl::ComboCell* cell = control.GetComboCell(row, Editor::kUnitColumn);
            ASSERT_NE(cell, nullptr) << "volts have a drop-down of the voltage units";
            int entry = -1;
            for (int i = 0; i < cell->entries.GetSize(); ++i)
                if (cell->entries[i] == unit) entry = i;
            ASSERT_GE(entry, 0);
            // This is checked before the pick, so the helper suits only rows that still show
            // volts; a second pick on a row already switched to millivolt would fail here.
            EXPECT_EQ(cell->entries[cell->selected], L"volt") << "the effective unit is selected";
            CRect rect;
            ASSERT_TRUE(control.GetCellRect(row, Editor::kUnitColumn, rect));
            // The point lies 5 pixels inside the cell's left edge and halfway down. The rectangle
            // is in client coordinates while the click takes a point relative to the window's
            // corner, so it goes through screen coordinates. With a 2 pixel border, client (5, 30)
            // becomes window (7, 32).
            POINT at{rect.left + 5, (rect.top + rect.bottom) / 2};
            ::ClientToScreen(control.GetSafeHwnd(), &at);
            RECT window;
            ::GetWindowRect(control.GetSafeHwnd(), &window);
            EXPECT_TRUE(user::ClickWindowPoint(control.GetSafeHwnd(), POINT{at.x - window.left, at.y - window.top}));
            // The click must have opened the list box before an entry can be selected in it.
            ASSERT_NE(control.GetComboListBox(), nullptr);
            EXPECT_TRUE(user::SelectListBoxItem(control.GetSafeHwnd(), CXListCtrl::kComboListId, entry));
        };
    }

    static std::wstring Text(const MyString& s) { return s.Text(); }

    // Members are destroyed in reverse order, so the host outlasts the model and the model
    // outlasts the tree.
    host::HostModel host{L"rig"};
    ModelHolder model;
    std::unique_ptr<TModel> tree;
    double column[3] = {1, 2, 3};
    double square[4] = {1, 2, 3, 4};
    // Integer, Boolean and string variables also live in doubles. The -1 in b is neither 0 nor 1,
    // which lets a test tell filling a row from refreshing it.
    double n = 4, b = -1, text = 0, g = 1, v = 2, x0 = 0.5, c = 6, q = 7;
};

// The steps share one window, so each starts from the state the one before left: whole matrices,
// then expanded elements, then the submodel's node, and finally Cancel with an edit still pending.
TEST_F(ParInitsRows, TheListsHoldWholeMatricesOrTheirElementsWithNamesBelowTheNode) {
    Run(
        [&](Editor& editor) {
            return std::vector<Step>{
                [&](HWND d) {
                    EXPECT_EQ(Names(d, Editor::kParameters),
                              (std::vector<std::wstring>{L"p", L"k", L"n", L"b", L"s", L"g", L"v", L"sub\\q"}));
                    EXPECT_EQ(Names(d, Editor::kInitialValues), (std::vector<std::wstring>{L"x0"}));
                    EXPECT_EQ(Names(d, Editor::kConstants), (std::vector<std::wstring>{L"c"}));
                    // The summary depends on the shape: 3 x 1 reads as a vector with its length, 2
                    // x 2 as a matrix with both dimensions.
                    EXPECT_EQ(Cell(d, Editor::kParameters, L"p", Editor::kValueColumn), L"Vector (3)");
                    EXPECT_EQ(Cell(d, Editor::kParameters, L"k", Editor::kValueColumn), L"Matrix (2x2)");
                    EXPECT_EQ(Cell(d, Editor::kParameters, L"n", Editor::kArithmeticColumn), L"Integer");
                    EXPECT_EQ(Cell(d, Editor::kParameters, L"s", Editor::kValueColumn), L"hello");
                    // The Value cell carries the number and the unit's symbol, while the Unit cell
                    // has the unit's full name. A variable declared without a unit, such as g,
                    // leaves the Unit cell empty.
                    EXPECT_EQ(Cell(d, Editor::kParameters, L"v", Editor::kValueColumn), L"2 {V}");
                    EXPECT_EQ(Cell(d, Editor::kParameters, L"v", Editor::kQuantityColumn), L"voltage");
                    EXPECT_EQ(Cell(d, Editor::kParameters, L"v", Editor::kUnitColumn), L"volt");
                    EXPECT_EQ(Cell(d, Editor::kParameters, L"g", Editor::kUnitColumn), L"");
                    EXPECT_EQ(editor.GetSelectedRow(), 0) << "the first row is selected";
                    EXPECT_TRUE(user::IsVisible(d, Editor::kEditMatrix)) << "p is a whole vector";
                    EXPECT_FALSE(user::IsVisible(d, Editor::kInitialValueList));
                    // A whole matrix is not edited in place.
                    EXPECT_FALSE(Edit(d, Editor::kParameters, L"k", L"9"));
                    EXPECT_EQ(square[0], 1.0);
                },
                // Expanded: one row per element, row by row.
                [&](HWND d) { EXPECT_TRUE(user::Click(d, Editor::kExpandMatrices)); },
                [&](HWND d) {
                    EXPECT_EQ(editor.GetExpandMatrices(), 1);
                    // The eight rows become thirteen: three for p, four for k and the six scalars.
                    // Element names count from 1.
                    EXPECT_EQ(Names(d, Editor::kParameters),
                              (std::vector<std::wstring>{L"p[1]", L"p[2]", L"p[3]", L"k[1,1]", L"k[1,2]", L"k[2,1]",
                                                         L"k[2,2]", L"n", L"b", L"s", L"g", L"v", L"sub\\q"}));
                    EXPECT_EQ(Cell(d, Editor::kParameters, L"k[2,1]", Editor::kValueColumn), L"3");
                    // Rows 0 to 2 are p and rows 3 to 6 are k, so row 5 is k[2,1]. The record
                    // counts from 0, hence row 1 and column 0.
                    const ParItemDataStruct* record = editor.GetRowRecord(Editor::kParameters, 5);
                    ASSERT_NE(record, nullptr);
                    EXPECT_EQ(record->row, 1);
                    EXPECT_EQ(record->column, 0);
                    EXPECT_TRUE(Edit(d, Editor::kParameters, L"k[2,1]", L"30"));
                    EXPECT_EQ(Cell(d, Editor::kParameters, L"k[2,1]", Editor::kValueColumn), L"30");
                    // Row 1, column 0 of a matrix two columns wide is element 1 * 2 + 0 = 2 of the
                    // array.
                    EXPECT_EQ(square[2], 3.0) << "the model changes only when stored";
                },
                // The submodel: its own parameters by their names below it;
                // the tabs show their own lists.
                [&](HWND d) {
                    // The path starts at the root node, which bears the host model's name.
                    HTREEITEM sub = user::FindTreeItem(d, Editor::kTree, {L"rig", L"sub"});
                    ASSERT_NE(sub, nullptr);
                    EXPECT_TRUE(user::SelectTreeItem(d, Editor::kTree, sub));
                    EXPECT_EQ(Names(d, Editor::kParameters), (std::vector<std::wstring>{L"q"}));
                    // The constant c belongs to the root, so it drops out of the list once the
                    // submodel is selected.
                    EXPECT_TRUE(Names(d, Editor::kConstants).empty());
                    EXPECT_TRUE(user::SelectTab(d, Editor::kTabs, Editor::kConstants));
                    EXPECT_EQ(editor.GetCurrentTab(), Editor::kConstants);
                    EXPECT_TRUE(user::IsVisible(d, Editor::kConstantList));
                    EXPECT_FALSE(user::IsVisible(d, Editor::kParameterList));
                    // The constant list is empty at this node, so there is no row to select.
                    EXPECT_EQ(editor.GetSelectedRow(), -1);
                },
                [&](HWND d) { EXPECT_TRUE(user::Click(d, IDCANCEL)); }};
        },
        0);
    // The 30 typed into k[2,1] was still pending when the window closed.
    EXPECT_EQ(square[2], 3.0) << "Cancel stores nothing";
    // The tree outlives the editor, so an item handle left in it would refer to a control that is
    // gone.
    EXPECT_EQ(tree->GetTreeItem(), nullptr) << "the editor's items are forgotten";
}

TEST_F(ParInitsRows, EditsFollowTheParseRulesAndReachTheModelOnlyWhenApplied) {
    struct Case {
        const wchar_t* row;
        const wchar_t* typed;
        const wchar_t* box;   // the message box's text, null for none
        const wchar_t* cell;  // the Value cell afterwards
    };
    // The order matters, since a refused text leaves the value of the case before it: n stays 3
    // after 1m, which is 0.001, and after 1e10, which is whole but beyond the largest int,
    // 2147483647. Refused integers and Booleans raise a box; a real that does not parse, or
    // overflows as 1e999 does, is dropped silently and g stays 10000.
    const Case cases[] = {
        {L"n", L"2.5", L"Please enter an integer value.", L"4"},
        {L"n", L"3", nullptr, L"3"},
        // Whole and an int after the prefix as well.
        {L"n", L"1m", L"Please enter an integer value.", L"3"},
        {L"n", L"1e10", L"Please enter an integer value.", L"3"},
        {L"b", L" TRUE ", nullptr, L"True"},
        {L"b", L"yes", L"Please enter True or False.", L"True"},
        {L"b", L"0", nullptr, L"False"},
        {L"g", L"10k", nullptr, L"10000"},
        {L"g", L"ten", nullptr, L"10000"},
        {L"g", L"1e999", nullptr, L"10000"},
        {L"g", L"nan1", nullptr, L"10000"},
        {L"v", L"3m", nullptr, L"3 {mV}"},
        {L"s", L"world", nullptr, L"world"},
    };
    int boxes = 0;
    // Counting from the table keeps the queued answers right when a case is added; the present
    // cases raise four.
    for (const Case& c : cases) boxes += c.box ? 1 : 0;
    std::vector<std::wstring> texts;
    const INT_PTR result = Run(
        [&](Editor& editor) {
            std::vector<Step> steps;
            // A Boolean of -1 is False when filled, True when refreshed.
            steps.push_back([&](HWND d) {
                EXPECT_EQ(Cell(d, Editor::kParameters, L"b", Editor::kValueColumn), L"False");
                // This has to come before the cases, which type over b.
                editor.RefreshValues(false);
                EXPECT_EQ(Cell(d, Editor::kParameters, L"b", Editor::kValueColumn), L"True");
            });
            for (const Case& c : cases) {
                // The steps run after this loop has ended. Capturing c by reference is still valid
                // because it refers to an element of cases, which lives until the end of the test.
                steps.push_back([&](HWND d) {
                    SCOPED_TRACE(std::wstring(c.row) + L" <- " + c.typed);
                    // Edit tells whether the cell could be edited, not whether the text was
                    // accepted: it returns true for the refused texts as well.
                    EXPECT_TRUE(Edit(d, Editor::kParameters, c.row, c.typed));
                    EXPECT_EQ(Cell(d, Editor::kParameters, c.row, Editor::kValueColumn), c.cell);
                });
            }
            steps.push_back([&](HWND) {
                // The edits so far live in the editor only, so the model's variables still hold
                // their starting values.
                EXPECT_EQ(n, 4.0);
                EXPECT_EQ(b, -1.0);
                EXPECT_EQ(g, 1.0);
                EXPECT_EQ(v, 2.0);
                EXPECT_STREQ(DoubleToCharPointer(text), "hello");
            });
            // The edit box starts with the number and its prefix.
            steps.push_back([&](HWND d) {
                MyString start;
                // The prefix moves from the unit to the number: a cell showing 3 {mV} is edited as
                // 3m, which reads back as the same value.
                EXPECT_TRUE(editor.GetEditText(Editor::kParameters, RowOf(d, Editor::kParameters, L"v"),
                                               Editor::kValueColumn, start));
                EXPECT_EQ(Text(start), L"3m");
                EXPECT_FALSE(editor.GetEditText(Editor::kConstants, 0, Editor::kValueColumn, start))
                    << "constants are not edited";
                EXPECT_FALSE(editor.GetEditText(Editor::kParameters, 0, Editor::kUnitColumn, start));
            });
            steps.push_back([&](HWND d) { EXPECT_TRUE(user::Click(d, Editor::kApply)); });
            steps.push_back([&](HWND) {
                // Apply has written the last accepted value of each row: False as 0, 10k as 10000
                // and 3m in the declared volts as 0.003. The window is still open at this point.
                EXPECT_EQ(n, 3.0);
                EXPECT_EQ(b, 0.0);
                EXPECT_EQ(g, 10000.0);
                EXPECT_DOUBLE_EQ(v, 0.003);
                EXPECT_STREQ(DoubleToCharPointer(text), "world");
                EXPECT_TRUE(model->Experiment().IsDirty());
            });
            steps.push_back([&](HWND d) { EXPECT_TRUE(user::Click(d, IDOK)); });
            return steps;
        },
        boxes, &texts);
    EXPECT_EQ(result, IDOK);
    // The expected texts are taken from the table in its order, so a box that is missing, extra or
    // out of turn fails the comparison.
    std::vector<std::wstring> expected;
    for (const Case& c : cases)
        if (c.box) expected.push_back(c.box);
    EXPECT_EQ(texts, expected);
}

TEST_F(ParInitsRows, AUnitPickedInAUnitCellConvertsTheRowAndReachesOnlyTheDisplay) {
    Run(
        [&](Editor& editor) {
            // This is called while the list is being built and only returns a step; the click
            // happens when the driver reaches it.
            auto pick = [&](int list, const wchar_t* name, const wchar_t* unit) { return PickUnit(editor, list, name, unit); };
            return std::vector<Step>{
                pick(Editor::kParameters, L"v", L"millivolt"),
                [&](HWND d) {
                    // Picking a unit rescales the number shown, 2 V to 2000 mV, and leaves v
                    // itself at 2.
                    EXPECT_EQ(Cell(d, Editor::kParameters, L"v", Editor::kValueColumn), L"2000 {mV}");
                    EXPECT_EQ(Cell(d, Editor::kParameters, L"v", Editor::kUnitColumn), L"millivolt");
                    EXPECT_EQ(editor.GetList(Editor::kParameters).GetEditColumn(), -1)
                        << "a click on a Unit cell opens no value edit";
                    // The constant list has to be on show before the next step can click into it.
                    EXPECT_TRUE(user::SelectTab(d, Editor::kTabs, Editor::kConstants));
                },
                pick(Editor::kConstants, L"c", L"millivolt"),
                [&](HWND d) {
                    EXPECT_EQ(Cell(d, Editor::kConstants, L"c", Editor::kValueColumn), L"6000 {mV}");
                    EXPECT_TRUE(user::Click(d, IDOK));
                }};
        },
        0);
    EXPECT_EQ(v, 2.0) << "the value is kept in volts";
    EXPECT_EQ(c, 6.0);
    // FindVariable writes the element position to these two; the test needs them only as
    // arguments.
    int row = 0, col = 0;
    Unit* shown = model->Variables().FindVariable(MyString(L"v"), &row, &col, 0)->GetShowUnit();
    ASSERT_NE(shown, nullptr) << "the display unit was stored";
    EXPECT_EQ(Text(shown->GetName()), L"millivolt");
    // The pick did change the constant's row in the window, to 6000 {mV}, but OK does not carry it
    // to the variable.
    EXPECT_EQ(model->Variables().FindVariable(MyString(L"c"), &row, &col, 0)->GetShowUnit(), nullptr)
        << "constants are never stored";
}

// Sorting by the Name header keeps each row's unit drop-down on its row: the
// volts of v stay with v and the rows that took v's place offer none.
TEST_F(ParInitsRows, SortedRowsKeepTheirOwnUnitDropDowns) {
    Run(
        [&](Editor& editor) {
            return std::vector<Step>{
                [&](HWND d) {
                    // The first click sorts in descending order, which moves v from row 6 to row
                    // 0.
                    EXPECT_TRUE(user::ClickListHeader(d, Editor::kParameterList, Editor::kNameColumn));
                    EXPECT_EQ(Names(d, Editor::kParameters),
                              (std::vector<std::wstring>{L"v", L"sub\\q", L"s", L"p", L"n", L"k", L"g", L"b"}));
                    CMyEditListCtrl& control = editor.GetList(Editor::kParameters);
                    // Only v has a unit among the parameters, so rows 1 to 7 must have no
                    // drop-down, including row 6, where v used to be.
                    for (int row = 1; row < control.GetItemCount(); ++row)
                        EXPECT_EQ(control.GetComboCell(row, Editor::kUnitColumn), nullptr) << row;
                },
                PickUnit(editor, Editor::kParameters, L"v", L"millivolt"),
                [&](HWND d) {
                    EXPECT_EQ(Cell(d, Editor::kParameters, L"v", Editor::kValueColumn), L"2000 {mV}");
                    EXPECT_EQ(Cell(d, Editor::kParameters, L"v", Editor::kUnitColumn), L"millivolt");
                    EXPECT_EQ(Cell(d, Editor::kParameters, L"b", Editor::kUnitColumn), L"");
                    EXPECT_TRUE(user::Click(d, IDOK));
                }};
        },
        0);
    int row = 0, col = 0;
    Unit* shown = model->Variables().FindVariable(MyString(L"v"), &row, &col, 0)->GetShowUnit();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(Text(shown->GetName()), L"millivolt");
}

// A value typed into a Value cell is kept however the edit ends: a click on
// the Name header sorts the rows, or fills them anew, with the value on its
// own row, and a click on OK stores what was typed.
TEST_F(ParInitsRows, ATypedValueIsKeptWhenAClickElsewhereEndsTheEdit) {
    // Clicking the row's Name cell opens the edit box, and the text is put into it without ending
    // the edit. The caller's next click is what ends it, which is the case under test. A failed
    // ASSERT leaves only this helper, and the calling step goes on.
    auto type = [](HWND d, const wchar_t* name, const wchar_t* typed) {
        ASSERT_TRUE(user::ClickListItem(d, Editor::kParameterList, RowOf(d, Editor::kParameters, name),
                                        Editor::kNameColumn));
        HWND box = reinterpret_cast<HWND>(
            SendMessageW(user::Control(d, Editor::kParameterList), LVM_GETEDITCONTROL, 0, 0));
        ASSERT_NE(box, nullptr);
        SetWindowTextW(box, typed);
    };
    const INT_PTR result = Run(
        [&](Editor&) {
            return std::vector<Step>{
                [&](HWND d) {
                    type(d, L"g", L"5");
                    EXPECT_TRUE(user::ClickListHeader(d, Editor::kParameterList, Editor::kNameColumn));
                    // In descending order g is at index 6, after v, sub\q, s, p, n and k; in the
                    // collected order it would be at 5.
                    EXPECT_EQ(Names(d, Editor::kParameters)[6], L"g");
                    EXPECT_EQ(Cell(d, Editor::kParameters, L"g", Editor::kValueColumn), L"5");
                    // The neighbouring row still shows its own text, so the typed 5 went to g
                    // alone.
                    EXPECT_EQ(Cell(d, Editor::kParameters, L"b", Editor::kValueColumn), L"False");
                },
                // The third click fills the list anew, in the collected order.
                [&](HWND d) {
                    EXPECT_TRUE(user::ClickListHeader(d, Editor::kParameterList, Editor::kNameColumn));
                    type(d, L"v", L"4");
                    EXPECT_TRUE(user::ClickListHeader(d, Editor::kParameterList, Editor::kNameColumn));
                    // Index 6 is v only in the collected order: descending puts v at 0 and
                    // ascending puts it at 7.
                    EXPECT_EQ(Names(d, Editor::kParameters)[6], L"v");
                    EXPECT_EQ(Cell(d, Editor::kParameters, L"v", Editor::kValueColumn), L"4 {V}");
                },
                [&](HWND d) {
                    type(d, L"n", L"9");
                    HWND ok = GetDlgItem(d, IDOK);
                    RECT window;
                    ::GetWindowRect(ok, &window);
                    // The button is clicked at a point, halfway across and 5 pixels down, while
                    // the edit box of n is still open.
                    EXPECT_TRUE(user::ClickWindowPoint(ok, POINT{(window.right - window.left) / 2, 5}));
                }};
        },
        0);
    EXPECT_EQ(result, IDOK);
    // The 5 was typed two steps before OK and survived both the sort and the refill.
    EXPECT_EQ(g, 5.0);
    EXPECT_EQ(v, 4.0);
    EXPECT_EQ(n, 9.0);
}

TEST_F(ParInitsRows, AStoreThatCannotHaveTheLockKeepsTheWindowAndTheEditsUntilItCan) {
    // The holder is declared outside the steps so that the lock's lifetime is set by the step that
    // creates and resets it.
    std::unique_ptr<RunHoldingTheLock> run;
    std::vector<std::wstring> texts;
    const INT_PTR result = Run(
        [&](Editor& editor) {
            return std::vector<Step>{
                [&](HWND d) { EXPECT_TRUE(Edit(d, Editor::kParameters, L"g", L"5")); },
                [&](HWND d) {
                    // The lock is taken only now, after the editor has opened and g has been
                    // edited, so the store is the one operation that meets it.
                    run = std::make_unique<RunHoldingTheLock>();
                    EXPECT_TRUE(user::Click(d, IDOK));
                    EXPECT_TRUE(::IsWindow(d)) << "the editor stays open";
                    EXPECT_EQ(g, 1.0) << "nothing was stored";
                    EXPECT_EQ(Cell(d, Editor::kParameters, L"g", Editor::kValueColumn), L"5");
                    // Releasing the lock here lets the OK of the next step succeed.
                    run.reset();
                },
                [&](HWND d) {
                    EXPECT_TRUE(editor.GetList(Editor::kParameters).GetSafeHwnd());
                    EXPECT_TRUE(user::Click(d, IDOK));
                }};
        },
        1, &texts);
    // The result comes from the second OK; the refused one did not end the dialog.
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(g, 5.0) << "stored once the lock was free";
    // Exactly one box is expected, from the first OK, so the second store has to pass without a
    // message.
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"Simulation Still running: Stop simulation first."}));
}

}  // namespace
