// The breakpoints dialog and the break condition dialog as a person uses
// them: scripts of clicks, typed texts, chooser picks and file choices, and
// the model's breakpoints they leave behind; the texts of the list rows and
// the variable chooser's single pick.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/QuantitiesAndUnits.h"
#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "model/BreakPoint.h"
#include "model/LogRing.h"
#include "model/Model.h"
#include "model/ModelWindows.h"
#include "model/Variable.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "testing/RunHoldingTheLock.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TestData.h"
#include "testing/VariableChooserSteps.h"
#include "views/BreakPointsDialog.h"
#include "views/ConditionDialog.h"
#include "views/ModelViews.h"

namespace {

namespace user = platform::user;
using Step = platform::ScriptedUiDriver::Step;
using Dialogs = CBreakPointsDialog;
using Condition = CConditionDialog;

// What a breakpoint holds that a person can change.
struct Expected {
    // The fields stand in the order the brace lists below fill them. compare is empty when the
    // breakpoint compares with a value, when is 0 for once and 1 for always, and bound tells
    // whether the name was resolved to a variable of the model.
    std::wstring name;
    int condition;
    std::wstring compare;
    double value;  // internal unit
    int skip;
    int active;
    int when;
    bool bound;
};

// Returns a step that runs later, when the driver has the dialog open, so id is captured by value.
// A failed click is recorded with its control id and the script goes on.
Step Click(int id) {
    return [id](HWND d) { EXPECT_TRUE(user::Click(d, id)) << "control " << id; };
}
Step Type(int id, std::wstring text) {
    return [id, text](HWND d) { EXPECT_TRUE(user::SetText(d, id, text)) << "control " << id; };
}
// The index is the position in the operator list, not a CBreakPoint constant. As the cases below
// show, 1 stores LesserEqual, 2 Equal and 4 Bigger.
Step Operator(int index) {
    return [index](HWND d) { EXPECT_TRUE(user::SelectComboItem(d, Condition::kConditionCombo, index)); };
}
Step Row(int row) {
    return [row](HWND d) { EXPECT_TRUE(user::ClickListItem(d, Dialogs::kBreakPointsList, row)) << "row " << row; };
}

// The chooser's row of a name selected (alone).
Step Pick(std::wstring name) { return chooser_steps::Pick(std::move(name)); }

// Reads a cell from the list control itself, so the tests compare what a person sees. The row
// travels in wParam, the column in iSubItem, both counted from 0. A cell that yields nothing reads
// as an empty text, as the buffer starts zeroed.
std::wstring ListText(HWND dialog, int row, int column) {
    wchar_t text[512] = {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = 512;
    SendMessageW(user::Control(dialog, Dialogs::kBreakPointsList), LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&item));
    return text;
}

int ListRows(HWND dialog) {
    return static_cast<int>(SendMessageW(user::Control(dialog, Dialogs::kBreakPointsList), LVM_GETITEMCOUNT, 0, 0));
}

// Each test gets a fresh host with a model that knows the scalars x, y and len, the last in
// metres, and the matrix M with 3 rows and 2 columns. The variables are backed by the fixture's
// own members, which lets a test compare addresses.
class BreakPointsDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        // The assertions end SetUp at the first failure; model and views are needed by everything
        // that follows.
        ASSERT_TRUE(host.Valid());
        model = GetModelFromIndex(host.Index());
        ASSERT_TRUE(model);
        views = ViewsOf(*model);
        ASSERT_TRUE(views);
        InitLogRing();
        ASSERT_TRUE(host.Declare(L"x", 'V', &x));
        ASSERT_TRUE(host.Declare(L"y", 'V', &y));
        ASSERT_TRUE(host.Declare(L"len", 'V', &len, L"m"));
        ASSERT_TRUE(model->Variables().AddVariable(MyString(L"M"), 'V', kArithmeticReal, 0, matrix, MyString(L""),
                                       MyString(L""), 3, 2));
    }

public:

    // A breakpoint of the model, bound as a reader binds it.
    void Add(const wchar_t* name, int condition, double value, int skip = 0, int when = 0, int active = 1,
             const wchar_t* compare = L"") {
        // Handed to the model's list at the end and not deleted by the test.
        auto* b = new CBreakPoint(model.get());
        b->breakVariableName = MyString(name);
        // The name has to be set before this call, which resolves it and fills in row and column.
        // They count from 0: M[3,2] gives row 2 and column 1.
        b->breakVariable = b->BindVariable(b->breakVariableName, b->breakRow, b->breakColumn);
        b->compareVariableName = MyString(compare);
        b->compareVariable = b->BindVariable(b->compareVariableName, b->compareRow, b->compareColumn);
        b->condition = condition;
        b->compareValue = value;
        b->skipNumber = skip;
        b->breakWhen = when;
        b->active = active;
        model->BreakPoints().AddBreakPoint(b);
    }

    void ExpectBreakPoints(const std::vector<Expected>& expected, const std::string& where) {
        // The count is asserted first because the loop indexes the model's list by the expected
        // entries. A failure leaves this helper alone; the calling test goes on.
        ASSERT_EQ(model->BreakPoints().GetBreakPointCount(), static_cast<int>(expected.size())) << where;
        for (size_t i = 0; i < expected.size(); ++i) {
            const CBreakPoint& b = *model->BreakPoints().GetBreakPoint(static_cast<int>(i));
            const Expected& e = expected[i];
            const std::string at = where + ", breakpoint " + std::to_string(i);
            EXPECT_EQ(std::wstring(b.breakVariableName.GetString()), e.name) << at;
            EXPECT_EQ(b.condition, e.condition) << at;
            EXPECT_EQ(std::wstring(b.compareVariableName.GetString()), e.compare) << at;
            // Values may have passed through a text field or a unit conversion, so a difference of
            // a few last digits of the double is accepted.
            EXPECT_DOUBLE_EQ(b.compareValue, e.value) << at;
            EXPECT_EQ(b.skipNumber, e.skip) << at;
            EXPECT_EQ(b.active, e.active) << at;
            EXPECT_EQ(b.breakWhen, e.when) << at;
            // Just the presence of the variable is compared. Which element a name was bound to is
            // checked separately, by row and column, in the test of the empty list.
            EXPECT_EQ(b.breakVariable != nullptr, e.bound) << at;
        }
    }

    // Runs the breakpoints dialog through the export's path with a driver
    // the script fills; the problems the driver saw.
    std::vector<std::wstring> Run(const std::function<void(platform::ScriptedUiDriver&)>& script) {
        platform::ScriptedUiDriver driver;
        script(driver);
        {
            // The scope installs the driver for the dialog call alone; it ends before the results
            // are read.
            platform::UiDriverScope scope(&driver);
            // 1 means that the dialog was shown, whether it was left by OK or by Cancel: scripts
            // that end in IDCANCEL expect it too. The busy model further down gives 0.
            EXPECT_EQ(views->BreakPointsDialog(), 1);
        }
        // A script with steps or dialogs left over fails here, for example when an expected
        // message box did not appear.
        EXPECT_TRUE(driver.Finished());
        return driver.Problems();
    }

    // Declared before model and therefore destroyed after it, so the holder lets go of the model
    // while the host still exists.
    host::HostModel host{L"dialogs"};
    ModelHolder model;
    ModelViews* views = nullptr;
    double x = 0.0;
    double y = 0.0;
    double len = 0.0;
    // Stored row by row: M[3,1] is element (3 - 1) * 2 + 0 = 4 and holds 5.
    double matrix[6] = {1, 2, 3, 4, 5, 6};
};

// Each case fills the model, plays a script and compares the breakpoints left behind. The cases
// run one after another on the same model.
TEST_F(BreakPointsDialogs, ScriptsLeaveTheExpectedBreakPoints) {
    const std::string experiment = testing_support::TestDataFile(__FILE__, "breakpoints.vmx");
    const std::string textExperiment = testing_support::TestDataFile(__FILE__, "breakpoints.exp");
    // Widens character by character, which holds for paths in plain ASCII.
    const std::wstring vmx(experiment.begin(), experiment.end());
    const std::wstring exp(textExperiment.begin(), textExperiment.end());
    struct Case {
        const char* name;
        // Null when the case starts with no breakpoints.
        std::function<void(BreakPointsDialogs&)> before;
        std::function<void(platform::ScriptedUiDriver&)> script;
        std::vector<Expected> after;
    };
    const Case cases[] = {
        {"a typed variable, an operator and a value, skipped and always",
         nullptr,
         [](platform::ScriptedUiDriver& d) {
             // Clicking Add opens the condition dialog, whose steps run to their OK before the
             // script of the outer dialog goes on. The skip number and the radio button therefore
             // reach the row just added. The dialogs are listed in the order in which they open.
             d.Dialog(L"BreakPoints", {Click(Dialogs::kAddButton), Type(Dialogs::kSkipEdit, L"3"),
                                       Click(Dialogs::kWhenAlwaysRadio), Click(IDOK)})
                 .Dialog(L"BreakPoint Condition Dialog", {Type(Condition::kVariable1Edit, L"len"), Operator(4),
                                                          Type(Condition::kValueEdit, L"2"), Click(IDOK)});
         },
         {{L"len", CBreakPoint::Bigger, L"", 2.0, 3, 1, 1, true}}},
        {"both variables chosen in the chooser",
         nullptr,
         [](platform::ScriptedUiDriver& d) {
             // The radio button for the second variable comes before that variable's chooser
             // button, which is disabled while a value is compared. The two choosers at the end
             // answer the two buttons in turn: M[2,1] for the first variable, y for the second.
             d.Dialog(L"BreakPoints", {Click(Dialogs::kAddButton), Click(IDOK)})
                 .Dialog(L"BreakPoint Condition Dialog",
                         {Click(Condition::kVariable1Button), Operator(1), Click(Condition::kVariable2Radio),
                          Click(Condition::kVariable2Button), Click(IDOK)})
                 .Dialog(L"Variable Chooser", {Pick(L"M[2,1]"), Click(IDOK)})
                 .Dialog(L"Variable Chooser", {Pick(L"y"), Click(IDOK)});
         },
         {{L"M[2,1]", CBreakPoint::LesserEqual, L"y", 0.0, 0, 1, 0, true}}},
        {"no operator chosen",
         nullptr,
         [](platform::ScriptedUiDriver& d) {
             // OK is accepted without an operator, and the breakpoint is stored with NoCondition
             // and the value 0.
             d.Dialog(L"BreakPoints", {Click(Dialogs::kAddButton), Click(IDOK)})
                 .Dialog(L"BreakPoint Condition Dialog", {Type(Condition::kVariable1Edit, L"x"), Click(IDOK)});
         },
         {{L"x", CBreakPoint::NoCondition, L"", 0.0, 0, 1, 0, true}}},
        {"an unknown name is kept unbound",
         nullptr,
         [](platform::ScriptedUiDriver& d) {
             // An unknown name does not keep the dialog open either. The text is stored as typed,
             // with no variable behind it.
             d.Dialog(L"BreakPoints", {Click(Dialogs::kAddButton), Click(IDOK)})
                 .Dialog(L"BreakPoint Condition Dialog",
                         {Type(Condition::kVariable1Edit, L"nowhere"), Operator(2), Click(IDOK)});
         },
         {{L"nowhere", CBreakPoint::Equal, L"", 0.0, 0, 1, 0, false}}},
        {"an edited condition and the second row's fields",
         [](BreakPointsDialogs& t) {
             t.Add(L"x", CBreakPoint::Lesser, 1.0);
             t.Add(L"y", CBreakPoint::Bigger, 5.0, 1, 1, 1);
         },
         [](platform::ScriptedUiDriver& d) {
             // The operator is not touched in the condition dialog, so Bigger stays while the
             // variable and the value change. The click on the active box turns the row's 1 into
             // 0. Row 0 has to come out unchanged.
             d.Dialog(L"BreakPoints", {Row(1), Click(Dialogs::kSetConditionButton), Click(Dialogs::kActiveCheck),
                                       Type(Dialogs::kSkipEdit, L"7"), Click(Dialogs::kWhenOnceRadio), Click(IDOK)})
                 .Dialog(L"BreakPoint Condition Dialog",
                         {Type(Condition::kVariable1Edit, L"len"), Type(Condition::kValueEdit, L"-4.5"), Click(IDOK)});
         },
         {{L"x", CBreakPoint::Lesser, L"", 1.0, 0, 1, 0, true}, {L"len", CBreakPoint::Bigger, L"", -4.5, 7, 0, 0, true}}},
        {"a deleted first row",
         [](BreakPointsDialogs& t) {
             // Row 0 is this one, so y has to remain with its own value and operator.
             t.Add(L"x", CBreakPoint::Lesser, 1.0);
             t.Add(L"y", CBreakPoint::Bigger, 5.0);
         },
         [](platform::ScriptedUiDriver& d) { d.Dialog(L"BreakPoints", {Row(0), Click(Dialogs::kDeleteButton), Click(IDOK)}); },
         {{L"y", CBreakPoint::Bigger, L"", 5.0, 0, 1, 0, true}}},
        {"cancel after an add, a delete and an edit",
         [](BreakPointsDialogs& t) {
             t.Add(L"x", CBreakPoint::Lesser, 1.0);
             t.Add(L"y", CBreakPoint::Bigger, 5.0);
         },
         [](platform::ScriptedUiDriver& d) {
             // With x added there are three rows. Deleting row 0 moves y up, so the second Row(0)
             // and the edits after it hit y. Cancel must undo all of it, which shows that the
             // dialog edits copies and writes to the model on OK.
             d.Dialog(L"BreakPoints", {Click(Dialogs::kAddButton), Row(0), Click(Dialogs::kDeleteButton), Row(0),
                                       Type(Dialogs::kSkipEdit, L"9"), Click(Dialogs::kActiveCheck), Click(IDCANCEL)})
                 .Dialog(L"BreakPoint Condition Dialog", {Type(Condition::kVariable1Edit, L"x"), Click(IDOK)});
         },
         {{L"x", CBreakPoint::Lesser, L"", 1.0, 0, 1, 0, true}, {L"y", CBreakPoint::Bigger, L"", 5.0, 0, 1, 0, true}}},
        {"the condition dialog cancelled",
         [](BreakPointsDialogs& t) { t.Add(L"x", CBreakPoint::Lesser, 1.0); },
         [](platform::ScriptedUiDriver& d) {
             // No row is clicked first, as the dialog opens with row 0 selected. The cancelled
             // edit must leave x as it was, and the cancelled add must not leave a new row,
             // although the outer dialog itself ends with OK.
             d.Dialog(L"BreakPoints", {Click(Dialogs::kSetConditionButton), Click(Dialogs::kAddButton), Click(IDOK)})
                 .Dialog(L"BreakPoint Condition Dialog",
                         {Type(Condition::kVariable1Edit, L"y"), Operator(0), Click(IDCANCEL)})
                 .Dialog(L"BreakPoint Condition Dialog", {Type(Condition::kVariable1Edit, L"y"), Click(IDCANCEL)});
         },
         {{L"x", CBreakPoint::Lesser, L"", 1.0, 0, 1, 0, true}}},
        {"a skip number out of range prompts and keeps the dialog open",
         [](BreakPointsDialogs& t) { t.Add(L"x", CBreakPoint::Lesser, 1.0); },
         [](platform::ScriptedUiDriver& d) {
             // The -1 is refused when Enter is pressed: the message box answers the prompt and the
             // dialog is still visible in the next step. The same field then takes 2147483647, the
             // largest int, and OK stores it.
             d.Dialog(L"BreakPoints", {Type(Dialogs::kSkipEdit, L"-1"),
                                       [](HWND dialog) { EXPECT_TRUE(user::PressKey(dialog, VK_RETURN)); },
                                       [](HWND dialog) { EXPECT_TRUE(IsWindowVisible(dialog)); },
                                       Type(Dialogs::kSkipEdit, L"2147483647"), Click(IDOK)})
                 .MessageBox(IDOK);
         },
         {{L"x", CBreakPoint::Lesser, L"", 1.0, 2147483647, 1, 0, true}}},
        {"an XML experiment imported, then cancelled",
         [](BreakPointsDialogs& t) { t.Add(L"x", CBreakPoint::Lesser, 1.0); },
         [vmx](platform::ScriptedUiDriver& d) {
             // The import takes effect in the model at once. The list shows the file's two
             // breakpoints in place of x, and Cancel afterwards does not bring x back.
             d.Dialog(L"BreakPoints", {Click(Dialogs::kImportButton),
                                       [](HWND dialog) { EXPECT_EQ(ListRows(dialog), 2); }, Click(IDCANCEL)})
                 .File(vmx);
         },
         {{L"len", CBreakPoint::BiggerEqual, L"", 0.5, 2, 1, 1, true}, {L"M[3,2]", CBreakPoint::AfterCount, L"x", 0.0, 3, 0, 0, true}}},
        {"a text experiment imported, then one of its rows deleted",
         nullptr,
         [exp](platform::ScriptedUiDriver& d) {
             // Deleting after an import works like deleting before one: the file's second row goes
             // and its first is stored on OK.
             d.Dialog(L"BreakPoints", {Click(Dialogs::kImportButton), Row(1), Click(Dialogs::kDeleteButton), Click(IDOK)})
                 .File(exp);
         },
         {{L"x", CBreakPoint::Lesser, L"", -1.25, 0, 1, 0, true}}},
        {"an import whose file choice is cancelled drops the edits",
         [](BreakPointsDialogs& t) { t.Add(L"x", CBreakPoint::Lesser, 1.0); },
         [](platform::ScriptedUiDriver& d) {
             // The typed 5 does not survive the click on Import, even though no file is chosen.
             // The OK that follows stores x with its skip number 0.
             d.Dialog(L"BreakPoints", {Type(Dialogs::kSkipEdit, L"5"), Click(Dialogs::kImportButton), Click(IDOK)})
                 .CancelFile();
         },
         {{L"x", CBreakPoint::Lesser, L"", 1.0, 0, 1, 0, true}}},
    };
    for (const Case& c : cases) {
        // Clears what the previous case left, so that a case does not depend on the one before it.
        model->BreakPoints().DeleteAll();
        if (c.before) c.before(*this);
        const std::vector<std::wstring> problems = Run(c.script);
        // The problems are reported under the case name, and the comparison still runs, so one
        // failing case shows both.
        for (const std::wstring& p : problems) ADD_FAILURE() << c.name << ": " << std::string(p.begin(), p.end());
        ExpectBreakPoints(c.after, c.name);
    }
}

TEST_F(BreakPointsDialogs, RowsShowTheConditionsAndTheControlsFollowTheSelection) {
    Add(L"len", CBreakPoint::Bigger, 2.0);
    Add(L"x", CBreakPoint::AfterCount, 0.0, 3, 1, 0);
    Add(L"y", CBreakPoint::NoCondition, 0.0);
    // An active value of 5 is neither on nor off. The list shows it as "False" and the check box
    // stays empty, so just 1 counts as active.
    Add(L"nowhere", CBreakPoint::LesserEqual, 0.25, 0, 0, 5);
    Add(L"x", CBreakPoint::Equal, 0.0, 0, 0, 1, L"y");
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"BreakPoints", {
        [](HWND d) {
            ASSERT_EQ(ListRows(d), 5);
            // Columns are condition, active, skip number and when. The value carries the
            // variable's unit, AfterCount shows its skip number (3 gives "after3"), and an unbound
            // variable is shown by a fixed text instead of the typed name.
            const std::vector<std::vector<std::wstring>> rows = {
                {L"len > 2 {m}", L"True", L"0", L"Once"},
                {L"after3", L"False", L"3", L"Always"},
                {L"?????", L"True", L"0", L"Once"},
                {L"No break variable <= 0.25", L"False", L"0", L"Once"},
                {L"x == y", L"True", L"0", L"Once"},
            };
            for (int r = 0; r < 5; ++r)
                for (int c = 0; c < 4; ++c) EXPECT_EQ(ListText(d, r, c), rows[r][c]) << r << "," << c;
            EXPECT_EQ(user::Text(d, Dialogs::kSkipEdit), L"0") << "the first row is selected";
            EXPECT_TRUE(user::IsEnabled(d, Dialogs::kDeleteButton));
        },
        Row(1),
        [](HWND d) {
            EXPECT_EQ(user::Text(d, Dialogs::kSkipEdit), L"3");
            EXPECT_EQ(user::Checked(d, Dialogs::kWhenAlwaysRadio), BST_CHECKED);
            EXPECT_EQ(user::Checked(d, Dialogs::kActiveCheck), BST_UNCHECKED);
        },
        Click(Dialogs::kDeleteButton),
        [](HWND d) {
            // Row 1 of five is gone and the selection has fallen back to row 0, len, whose skip
            // number is 0.
            EXPECT_EQ(ListRows(d), 4);
            EXPECT_EQ(user::Text(d, Dialogs::kSkipEdit), L"0") << "row 0 selected after deleting row 1";
        },
        Row(0),
        Click(Dialogs::kDeleteButton),
        [](HWND d) {
            EXPECT_EQ(ListRows(d), 3);
            // Deleting row 0 is different: no row takes over the selection, so the controls that
            // edit a row are disabled until one is clicked.
            for (int id : {Dialogs::kActiveCheck, Dialogs::kSetConditionButton, Dialogs::kSkipEdit,
                           Dialogs::kWhenOnceRadio, Dialogs::kWhenAlwaysRadio, Dialogs::kDeleteButton})
                EXPECT_FALSE(user::IsEnabled(d, id)) << "deleting the first row leaves none selected: " << id;
            // A click right of the last column selects the row at its height.
            RECT second{};
            // LVM_GETITEMRECT reads the wanted part of the row from left before it fills the
            // rectangle.
            second.left = LVIR_BOUNDS;
            SendMessageW(user::Control(d, Dialogs::kBreakPointsList), LVM_GETITEMRECT, 1,
                         reinterpret_cast<LPARAM>(&second));
            // Aims 20 pixels right of the row's end, at half its height. After the two deletions
            // row 1 is the unbound breakpoint with the active value 5, which the checks below
            // recognise.
            EXPECT_TRUE(user::ClickListPoint(d, Dialogs::kBreakPointsList,
                                             POINT{second.right + 20, (second.top + second.bottom) / 2}));
            EXPECT_EQ(user::Text(d, Dialogs::kSkipEdit), L"0");
            EXPECT_TRUE(user::IsEnabled(d, Dialogs::kDeleteButton));
            EXPECT_EQ(user::Checked(d, Dialogs::kActiveCheck), BST_UNCHECKED) << "active 5 is not 1";
        },
        Click(IDCANCEL)});
    platform::UiDriverScope scope(&driver);
    EXPECT_EQ(views->BreakPointsDialog(), 1);
    EXPECT_TRUE(driver.Problems().empty());
    // Two rows were deleted in the dialog, but Cancel leaves all five in the model.
    EXPECT_EQ(model->BreakPoints().GetBreakPointCount(), 5);
}

// A row selected with the keys shows its own fields, and a field changed
// then reaches that row; the row left keeps what it had.
TEST_F(BreakPointsDialogs, ARowSelectedByTheKeysIsTheRowItsFieldsEdit) {
    Add(L"len", CBreakPoint::Bigger, 2.0);
    Add(L"x", CBreakPoint::AfterCount, 0.0, 3, 1, 0);
    Add(L"y", CBreakPoint::Lesser, 1.5);
    // The list gets the focus before each key, because the steps in between click and type in
    // other controls, where the arrow keys would not move the selection.
    const auto key = [](UINT k) {
        return [k](HWND d) {
            EXPECT_TRUE(user::Focus(d, Dialogs::kBreakPointsList));
            EXPECT_TRUE(user::PressKey(d, k));
        };
    };
    const std::vector<std::wstring> problems = Run([&](platform::ScriptedUiDriver& driver) {
        // The dialog opens on row 0. Down goes to x, where the click turns active from 0 to 1; End
        // goes to y, which gets the skip number 7; Home returns to len. A stale selection would
        // write the 7 or the check mark to the wrong row.
        driver.Dialog(L"BreakPoints",
                      {key(VK_DOWN),
                       [](HWND d) {
                           EXPECT_EQ(user::Text(d, Dialogs::kSkipEdit), L"3");
                           EXPECT_EQ(user::Checked(d, Dialogs::kActiveCheck), BST_UNCHECKED);
                           EXPECT_EQ(user::Checked(d, Dialogs::kWhenAlwaysRadio), BST_CHECKED);
                       },
                       Click(Dialogs::kActiveCheck), key(VK_END), Type(Dialogs::kSkipEdit, L"7"), key(VK_HOME),
                       [](HWND d) {
                           EXPECT_EQ(user::Text(d, Dialogs::kSkipEdit), L"0");
                           // Read from the list before OK, so the edits have to show in their rows
                           // as soon as the selection has moved on.
                           EXPECT_EQ(ListText(d, 0, 1), L"True");
                           EXPECT_EQ(ListText(d, 1, 1), L"True");
                           EXPECT_EQ(ListText(d, 2, 2), L"7");
                       },
                       Click(IDOK)});
    });
    EXPECT_TRUE(problems.empty());
    ExpectBreakPoints({{L"len", CBreakPoint::Bigger, L"", 2.0, 0, 1, 0, true},
                       {L"x", CBreakPoint::AfterCount, L"", 0.0, 3, 1, 1, true},
                       {L"y", CBreakPoint::Lesser, L"", 1.5, 7, 1, 0, true}},
                      "after OK");
}

TEST_F(BreakPointsDialogs, AnEmptyListDisablesTheFieldsAndOkKeepsEverything) {
    platform::ScriptedUiDriver driver;
    // Two dialogs are scripted because the test opens the dialog twice: first with an empty list,
    // then with two breakpoints that are confirmed unchanged.
    driver.Dialog(L"BreakPoints", {[](HWND d) {
                                       EXPECT_EQ(ListRows(d), 0);
                                       for (int id : {Dialogs::kActiveCheck, Dialogs::kSetConditionButton,
                                                      Dialogs::kSkipEdit, Dialogs::kWhenOnceRadio,
                                                      Dialogs::kWhenAlwaysRadio, Dialogs::kDeleteButton})
                                           EXPECT_FALSE(user::IsEnabled(d, id)) << id;
                                       // Adding needs no selected row and is the way out of an
                                       // empty list.
                                       EXPECT_TRUE(user::IsEnabled(d, Dialogs::kAddButton));
                                   },
                                   Click(IDOK)})
        .Dialog(L"BreakPoints", {Click(IDOK)});
    platform::UiDriverScope scope(&driver);
    EXPECT_EQ(views->BreakPointsDialog(), 1);
    EXPECT_EQ(model->BreakPoints().GetBreakPointCount(), 0);
    // OK without edits keeps every field (the hit count restarts).
    Add(L"M[3,2]", CBreakPoint::Bigger, 4.0, 6, 1, 0);
    Add(L"x", CBreakPoint::Lesser, 0.5, 0, 0, 1, L"M[1,2]");
    // A count above 0 is planted so that the restart after OK can be seen below.
    model->BreakPoints().GetBreakPoint(0)->hitCount = 4;
    EXPECT_EQ(views->BreakPointsDialog(), 1);
    ExpectBreakPoints({{L"M[3,2]", CBreakPoint::Bigger, L"", 4.0, 6, 0, 1, true},
                       {L"x", CBreakPoint::Lesser, L"M[1,2]", 0.5, 0, 1, 0, true}},
                      "OK without edits");
    // The names count from 1 and the stored positions from 0, so M[3,2] is row 2, column 1 and
    // M[1,2] is row 0, column 1. They must survive the round trip through the dialog, not just the
    // names.
    EXPECT_EQ(model->BreakPoints().GetBreakPoint(0)->breakRow, 2);
    EXPECT_EQ(model->BreakPoints().GetBreakPoint(0)->breakColumn, 1);
    EXPECT_EQ(model->BreakPoints().GetBreakPoint(1)->compareRow, 0);
    EXPECT_EQ(model->BreakPoints().GetBreakPoint(1)->compareColumn, 1);
    EXPECT_EQ(model->BreakPoints().GetBreakPoint(0)->hitCount, 0);
    EXPECT_TRUE(driver.Problems().empty());
}

// The dialog multiplies by the display factor on the way in and divides on the way out. With a
// factor of 1000 from metres to millimetres, the stored 2 shows as 2000 and a typed 1500 is stored
// as 1.5.
TEST_F(BreakPointsDialogs, TheConditionDialogShowsAndStoresInTheDisplayUnit) {
    Variable* length = model->Variables().FindVariable(MyString(L"len"), nullptr, nullptr, 1);
    Unit* millimetre = SharedQuantitiesAndUnits().FindUnitBySymbol(MyString(L"mm"));
    ASSERT_TRUE(length && millimetre);
    length->SetShowUnit(millimetre);
    const double factor = length->GetDisplayFactor();
    // With a factor of 1 a missing conversion would go unnoticed.
    ASSERT_NE(factor, 1.0);
    Add(L"len", CBreakPoint::AfterCount, 2.0);
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"BreakPoints", {Click(Dialogs::kSetConditionButton), Click(IDOK)})
        .Dialog(L"BreakPoint Condition Dialog",
                {[factor](HWND d) {
                     EXPECT_EQ(user::Text(d, Condition::kVariable1Edit), L"len");
                     EXPECT_EQ(user::Text(d, Condition::kUnitLabel), L"{mm}");
                     EXPECT_DOUBLE_EQ(std::stod(user::Text(d, Condition::kValueEdit)), 2.0 * factor);
                     // -1 means that nothing is selected in the combo box: AfterCount has no entry
                     // there. As the script picks no operator, OK replaces it by NoCondition.
                     EXPECT_EQ(SendMessageW(user::Control(d, Condition::kConditionCombo), CB_GETCURSEL, 0, 0), -1)
                         << "after count selects no operator";
                     EXPECT_EQ(user::Checked(d, Condition::kValueRadio), BST_CHECKED);
                     EXPECT_FALSE(user::IsEnabled(d, Condition::kVariable2Edit));
                     EXPECT_FALSE(user::IsEnabled(d, Condition::kVariable2Button));
                     EXPECT_TRUE(user::IsEnabled(d, Condition::kValueEdit));
                     EXPECT_FALSE(user::IsVisible(d, Condition::kHelpButton));
                 },
                 Click(Condition::kVariable2Radio),
                 [](HWND d) {
                     // The unit belongs to the value field, so it disappears while a variable is
                     // compared and returns with the value radio button.
                     EXPECT_EQ(user::Text(d, Condition::kUnitLabel), L"");
                     EXPECT_TRUE(user::IsEnabled(d, Condition::kVariable2Edit));
                 },
                 Type(Condition::kVariable2Edit, L"x"), Click(Condition::kValueRadio),
                 [](HWND d) { EXPECT_EQ(user::Text(d, Condition::kUnitLabel), L"{mm}"); },
                 Type(Condition::kValueEdit, L"no number"), Click(IDOK),
                 [](HWND d) { EXPECT_TRUE(IsWindowVisible(d)) << "the prompt keeps the dialog open"; },
                 Type(Condition::kValueEdit, L"1500"), Click(IDOK)})
        .MessageBox(IDOK);
    platform::UiDriverScope scope(&driver);
    EXPECT_EQ(views->BreakPointsDialog(), 1);
    for (const std::wstring& p : driver.Problems()) ADD_FAILURE() << std::string(p.begin(), p.end());
    // Value chosen: the compare variable typed is dropped; no operator
    // stores no condition.
    ExpectBreakPoints({{L"len", CBreakPoint::NoCondition, L"", 1500.0 / factor, 0, 1, 0, true}}, "display unit");
    const std::vector<platform::UiEvent> events = driver.Events();
    // The driver answers message boxes whatever their text, so the wording is looked up in the
    // recorded events.
    bool prompted = false;
    for (const auto& e : events) prompted = prompted || (e.kind == platform::UiEvent::Kind::MessageBox &&
                                                         e.text == L"Please enter a number.");
    EXPECT_TRUE(prompted);
}

TEST_F(BreakPointsDialogs, AWholeMatrixIsRefusedAsTheConditionVariable) {
    Add(L"x", CBreakPoint::Lesser, 1.0);
    platform::ScriptedUiDriver driver;
    // M is picked in the chooser as a whole. The warning appears, the first variable's field still
    // shows x, and both dialogs can then be left by OK without a change.
    driver.Dialog(L"BreakPoints", {Click(Dialogs::kSetConditionButton), Click(IDOK)})
        .Dialog(L"BreakPoint Condition Dialog",
                {Click(Condition::kVariable1Button),
                 [](HWND d) { EXPECT_EQ(user::Text(d, Condition::kVariable1Edit), L"x"); }, Click(IDOK)})
        .Dialog(L"Variable Chooser", {Pick(L"M"), Click(IDOK)})
        .MessageBox(IDOK);
    platform::UiDriverScope scope(&driver);
    EXPECT_EQ(views->BreakPointsDialog(), 1);
    EXPECT_TRUE(driver.Problems().empty());
    bool warned = false;
    for (const auto& e : driver.Events())
        warned = warned || (e.kind == platform::UiEvent::Kind::MessageBox &&
                            e.text == L"Cannot select complete matrices or vectors for the condition variable" &&
                            e.caption == L"Veltra Warning");
    EXPECT_TRUE(warned);
    ExpectBreakPoints({{L"x", CBreakPoint::Lesser, L"", 1.0, 0, 1, 0, true}}, "matrix refused");
}

// Calls the chooser directly, without the breakpoints dialog around it. A result of 1 needs
// exactly one selected row; with two or none the outputs must stay as the caller set them.
TEST_F(BreakPointsDialogs, TheChooserHandsBackExactlyOnePick) {
    struct Case {
        const char* name;
        std::vector<std::wstring> picks;
        int result;
        std::wstring picked;
        // A whole matrix reports its size, a scalar or a single element 0 and 0. The -1 pairs are
        // the start values and show that nothing was written.
        int rows, columns;
    };
    const Case cases[] = {
        {"a scalar", {L"y"}, 1, L"y", 0, 0},
        {"a whole 3 x 2 matrix", {L"M"}, 1, L"M", 3, 2},
        {"one element of it", {L"M[3,1]"}, 1, L"M[3,1]", 0, 0},
        {"two picks", {L"x", L"y"}, 0, L"unchanged", -1, -1},
        {"none", {}, 0, L"unchanged", -1, -1},
    };
    for (const Case& c : cases) {
        std::vector<Step> steps;
        // The chooser opens with its first row selected: no picks deselect it.
        if (c.picks.empty()) steps.push_back(chooser_steps::DeselectAll());
        // From the second pick on, the row is added to the selection; the first pick replaces the
        // row selected at opening.
        for (size_t i = 0; i < c.picks.size(); ++i) steps.push_back(chooser_steps::Pick(c.picks[i], i > 0));
        steps.push_back(Click(IDOK));
        platform::ScriptedUiDriver driver;
        driver.Dialog(L"Variable Chooser", steps);
        // Declared after the driver and so destroyed before it, at the end of each round, which
        // takes the driver out of use while it still exists.
        platform::UiDriverScope scope(&driver);
        // Start values that no successful pick leaves behind, so an untouched output can be told
        // from a written one.
        MyString name(L"unchanged");
        double* value = nullptr;
        int rows = -1, columns = -1;
        EXPECT_EQ(model->Windows().PopupVariablesDialog(MyString(L""), name, &value, &rows, &columns, 1), c.result) << c.name;
        EXPECT_EQ(std::wstring(name.GetString()), c.picked) << c.name;
        EXPECT_EQ(rows, c.rows) << c.name;
        EXPECT_EQ(columns, c.columns) << c.name;
        if (c.result && c.picked == L"y") {
            // The pointer handed back is the variable's own storage, here the fixture's member,
            // and not a copy.
            EXPECT_EQ(value, &y) << c.name;
        }
        if (c.result && c.picked == L"M[3,1]") {
            // Row 3, column 1 of a matrix two columns wide: 2 * 2 + 0 = 4.
            EXPECT_EQ(value, &matrix[4]) << c.name;
        }
        EXPECT_TRUE(driver.Problems().empty()) << c.name;
    }
}

TEST_F(BreakPointsDialogs, ABusyModelShowsNoDialogAndSaysWhy) {
    platform::ScriptedUiDriver driver;  // expects nothing
    platform::UiDriverScope scope(&driver);
    {
        // Holds the lock as a run would, until the end of this block. Both dialogs are asked for
        // inside it, and both must be refused with 0.
        RunHoldingTheLock run;
        EXPECT_EQ(views->BreakPointsDialog(), 0);
        MyString name;
        EXPECT_EQ(model->Windows().PopupVariablesDialog(MyString(L""), name, nullptr, nullptr, nullptr, 1), 0);
    }
    // No dialog and no message box was opened: the refusal goes to the log alone.
    EXPECT_TRUE(driver.Events().empty());
    // The log lines reach the host when its notifications are pumped, so this has to come before
    // they are read.
    host.Notify().Pump();
    int refusals = 0;
    for (const std::wstring& line : host.LogLines())
        refusals += line.find(L"Simulation Still running: Stop simulation first.") != std::wstring::npos;
    // Two requests were refused, but one logged line is enough here.
    EXPECT_GE(refusals, 1);
}

}  // namespace
