// The parameters and initial values editor through the UI driver: the
// modeless editor on the model's thread (start path, Enter to the next row,
// a store refused while the lock is held and done once it is free), choose
// mode's result, the copy commands, MATLAB through a fake bridge, Browse
// without touching the working folder, Import of one part, the favourites,
// the remembered place and the name sorting.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "DeclaredMatrix.h"
#include "ParInitsTestSteps.h"
#include "app/MatlabLink.h"
#include "base/SimulatorProfile.h"
#include "dialogs/CopyVariablesAttributes.h"
#include "dialogs/GetNameDialog.h"
#include "dialogs/ParInitsDlg.h"
#include "experiments/ExperimentFile.h"
#include "host/ApplicationExports.h"
#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "host/VariableExports.h"
#include "model/Model.h"
#include "model/ModelMessages.h"
#include "model/ModelWindows.h"
#include "model/StringSlots.h"
#include "model/TModel.h"
#include "platform/clipboard.h"
#include "platform/memory.h"
#include "platform/paint.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "testing/RunHoldingTheLock.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"
#include "views/ModelViews.h"

namespace {

namespace user = platform::user;
using namespace parinits_steps;
using Editor = CParInitsDlg;
using Step = platform::ScriptedUiDriver::Step;

// The driver gets this caption with the script of the editor dialog, both in Run and in the choose
// mode test, so it has to stay equal to the title the editor shows.
constexpr const wchar_t* kEditorCaption = L"Parameter/Initial Values Editor";

// Gives a marker instead of an empty text when the clipboard holds no text, so a copy that put
// nothing there shows up as itself in a failed comparison.
std::wstring ClipboardText() {
    std::wstring text;
    if (!platform::GetClipboardText(&text)) return L"<no clipboard text>";
    return text;
}

// A model of submodels Plant\Motor (a real gain, a 2 x 2 k, a file name and
// an initial value) and Plant\Gear, and a constant.
class ParInitsEditor : public ::testing::Test {
protected:
    // Declares the model's variables in an order the tests rely on: the parameter list of Motor is
    // expected as gain, k, file, which makes them rows 0, 1 and 2. The variables point at the
    // fixture's own fields, so a store by the editor is read back from those fields.
    void SetUp() override {
        ASSERT_TRUE(host.Valid());
        model = GetModelFromIndex(host.Index());
        ASSERT_TRUE(model);
        // The path before the last backslash names the submodel and becomes the tree node, here
        // Plant with Motor below it. The kind letter picks the tab: 'P' rows are expected among
        // the parameters, 'I' rows among the initial values.
        AddVariable(host.Index(), L"Plant\\Motor\\gain", 'P', kArithmeticReal, &gain, 0, nullptr, nullptr);
        DeclareMatrix(host.Index(), L"Plant\\Motor\\k", 'P', 2, 2, k);
        AddVariable(host.Index(), L"Plant\\Motor\\file", 'P', kArithmeticString, &file, 0, nullptr, nullptr);
        AddVariable(host.Index(), L"Plant\\Motor\\x0", 'I', kArithmeticReal, &x0, 0, nullptr, nullptr);
        AddVariable(host.Index(), L"Plant\\Gear\\ratio", 'P', kArithmeticReal, &ratio, 0, nullptr, nullptr);
        AddVariable(host.Index(), L"c", 'k', kArithmeticReal, &c, 0, nullptr, nullptr);
        // The editor stores its place in the profile when it closes, and the profile is shared
        // between the tests. Without this the place that one test left would decide where the next
        // test's editor opens.
        for (const wchar_t* side : {L"XLeft", L"XRight", L"YTop", L"YBottom"})
            SimulatorProfile().WriteProfileString(L"DialogProps", (std::wstring(L"ParInitsDialog") + side).c_str(),
                                                  nullptr);
        // Expanded matrices are remembered in the profile too. With the value left at 1, k would
        // be listed as single elements and no longer as the one row k that most name lists and row
        // numbers here expect.
        SimulatorProfile().WriteProfileInt(L"DialogProps", L"ParInitsDialogExpandMatrices", 0);
    }
    // Undoes what outlives a test body. The bridge of the MATLAB test refers to that test's local
    // map, so it must not stay set once the body has ended.
    void TearDown() override {
        SetMatlabMatrixBridge({});
        // The double carries a pointer to the text in its bits. A plain double field has no
        // destructor to free that text, so it is released by hand.
        ReleaseCharPointerFromDoubleAndClear(&file);
    }

    // Runs the editor modally on the start path with the steps, then the
    // other expectations of the script.
    INT_PTR Run(int mode, const wchar_t* start, const std::function<std::vector<Step>(Editor&)>& steps,
                const std::function<void(platform::ScriptedUiDriver&)>& more = nullptr,
                std::vector<platform::UiEvent>* events = nullptr) {
        // Run owns the variable tree and the editor gets a bare pointer to it. The tree is
        // declared before the editor so that it is destroyed after it.
        std::unique_ptr<TModel> tree(model->Variables().CreateVariableTree(0, 1));
        EXPECT_NE(tree, nullptr);
        // Mode 0 is used by the tests that edit values, mode 1 by the one that chooses an element
        // and reads back its name, address and size.
        Editor editor(model.get(), tree.get(), mode);
        editor.SetStartPath(MyString(start));
        platform::ScriptedUiDriver driver;
        // The script has to be complete before DoModal, which returns only when the dialog has
        // closed. The editor's steps are queued first, then whatever the caller adds, such as
        // menus, file dialogs and message boxes in the order in which the steps bring them up.
        driver.Dialog(kEditorCaption, steps(editor));
        if (more) more(driver);
        INT_PTR result = 0;
        {
            // The driver is installed just for the time of the modal loop. The inner block ends
            // the scope before the script is checked.
            platform::UiDriverScope scope(&driver);
            result = editor.DoModal();
        }
        // A script that is not used up means that an expected dialog, menu or box never came,
        // which the expectations inside the steps cannot notice, because a step that never runs
        // fails nothing.
        EXPECT_TRUE(driver.Finished());
        for (const std::wstring& problem : driver.Problems()) ADD_FAILURE() << std::string(problem.begin(), problem.end());
        if (events) *events = driver.Events();
        // The editor ends with this function, so its results are copied into the fixture. The
        // address stays usable afterwards because it points into the model's storage, not into the
        // editor.
        chosen = editor.GetChosenName().Text();
        chosenAddress = editor.GetChosenAddress();
        chosenRows = editor.GetChosenRows();
        chosenColumns = editor.GetChosenColumns();
        return result;
    }
    // The notifications are pumped before the lines are read, so that messages still waiting to be
    // delivered are among them.
    std::vector<std::wstring> Logged() {
        host.Notify().Pump();
        return host.LogLines();
    }

    // The host is declared before the model holder, so the holder is released first and the host
    // goes after it.
    host::HostModel host{L"rig"};
    ModelHolder model;
    // The storage behind the declared variables. The tests change these fields to play a running
    // model and read them to see whether the editor stored. A file of 0 stands for no text, which
    // the copy test sees as an empty value.
    double gain = 2, file = 0, x0 = 0.5, ratio = 3, c = 6;
    // Held row by row: the matrix is [1, 2; 3, 4], so the element [2,1] lies at (2 - 1) * 2 + (1 -
    // 1) = 2, that is k[2] with the value 3.
    double k[4] = {1, 2, 3, 4};
    std::wstring chosen;
    double* chosenAddress = nullptr;
    // A single value is reported with the size 0 by 0, so the start value is -1 to tell that
    // answer from one that was never given.
    int chosenRows = -1, chosenColumns = -1;
};

// Here the editor runs on the model's thread while the test runs on its own. What is posted or
// requested is therefore waited for, while a sent message has been handled when the call returns.
TEST_F(ParInitsEditor, TheModelessEditorMovesOnWithEnterAndStoresOnceTheLockIsFree) {
    platform::ScriptedUiDriver driver;
    // Answers the box of the refused store further down. It has to be queued before the click that
    // brings the box up, as the click would otherwise meet a box without an answer.
    driver.MessageBox(IDOK);
    platform::UiDriverScope scope(&driver);
    ASSERT_EQ(ViewsOf(*model)->RequestParameterEditor(MyString(L"Plant\\Motor")), 1);
    HWND d = nullptr;
    // The request can return before the window exists, so the handle is asked for again until
    // there is a visible window.
    ASSERT_TRUE(WaitFor([&] {
        d = ViewsOf(*model)->GetModelessDialogWindow(kParameterEditorDialog);
        return d && IsWindowVisible(d);
    }));
    EXPECT_EQ(SelectedTreeText(d), L"Motor");
    EXPECT_EQ(Names(d, Editor::kParameters), (std::vector<std::wstring>{L"gain", L"k", L"file"}));
    EXPECT_EQ(Names(d, Editor::kInitialValues), (std::vector<std::wstring>{L"x0"}));
    // "UpdateDialog" reloads the rows from the model.
    x0 = 0.75;
    // Changing the field alone does not touch the list. SendMessageW returns after the dialog has
    // handled the message, so the row can be read at once without a wait.
    SendMessageW(d, ModelMessageId(ModelMessage::UpdateDialog), 0, 0);
    EXPECT_EQ(user::ListItemText(d, Editor::kInitialValueList, 0, Editor::kValueColumn), L"0.75");

    // The edit stays in the editor's row: gain is still 2 until an OK succeeds, which the check
    // under the lock relies on.
    ASSERT_TRUE(Edit(d, Editor::kParameters, L"gain", L"5"));
    EXPECT_EQ(user::ListItemText(d, Editor::kParameterList, 0, Editor::kValueColumn), L"5");
    // Enter in the list reaches the hidden Enter Value button on the model's
    // thread: the next row is selected.
    PostMessageW(user::Control(d, Editor::kParameterList), WM_KEYDOWN, VK_RETURN, 0);
    // The key was posted, not sent, so the move from row 0 to row 1 happens some time later on the
    // other thread.
    EXPECT_TRUE(WaitFor([&] { return SelectedRow(d, Editor::kParameters) == 1; }));

    {
        // Holds the lock until the end of this block. The same click on OK is refused inside the
        // block and succeeds after it, which shows that the lock alone makes the difference.
        RunHoldingTheLock run;
        EXPECT_TRUE(user::Click(d, IDOK));
        EXPECT_TRUE(IsWindow(d)) << "a refused store keeps the editor open";
        EXPECT_EQ(gain, 2.0);
    }
    // A refused store must not reload the rows from the model, or the typed 5 would fall back to 2
    // and the second OK would store the old value.
    EXPECT_EQ(user::ListItemText(d, Editor::kParameterList, 0, Editor::kValueColumn), L"5") << "the edit is kept";
    EXPECT_TRUE(user::Click(d, IDOK));
    // The window goes away on the model's thread. Waiting for that before gain is read makes sure
    // that the store, which comes before the closing, is done.
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(d); }));
    EXPECT_EQ(gain, 5.0);
    // One event in all: the box of the refused store. The second OK must bring up none, and the
    // modeless editor itself is not counted as a dialog here.
    ASSERT_EQ(driver.Events().size(), 1u);
    EXPECT_EQ(driver.Events()[0].text, L"Simulation Still running: Stop simulation first.");
}

// Checks the two ways to a choice: through the model's windows with the name and size as results,
// and through the editor itself in mode 1, where the address can be compared as well.
TEST_F(ParInitsEditor, ChooseModeGivesTheNameAddressAndSizeOfTheChoice) {
    // Through the model: a whole matrix by a double click, an initial value
    // found by the start path's left-over part.
    struct Case {
        // The start path names the variable itself, not its node. The part that is no tree node, k
        // or x0, has to select both the tab and the row. A single value such as x0 is expected
        // with 0 rows and 0 columns, a 2 by 2 matrix with 2 and 2.
        const wchar_t* start;
        int tab;
        const wchar_t* name;
        int rows, columns;
    };
    const Case cases[] = {{L"Plant\\Motor\\k", Editor::kParameters, L"Plant\\Motor\\k", 2, 2},
                          {L"Plant\\Motor\\x0", Editor::kInitialValues, L"Plant\\Motor\\x0", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::wstring(c.start));
        platform::ScriptedUiDriver driver;
        driver.Dialog(kEditorCaption, {[&](HWND d) {
                          EXPECT_FALSE(user::IsVisible(d, Editor::kApply)) << "no Apply in choose mode";
                          EXPECT_TRUE(GetWindowLongPtrW(d, GWL_EXSTYLE) & WS_EX_TOPMOST);
                          EXPECT_EQ(SelectedTreeText(d), L"Motor");
                          // Nothing has been clicked yet, so a selected row on the expected tab
                          // can come only from the start path.
                          const int row = SelectedRow(d, c.tab);
                          ASSERT_GE(row, 0);
                          // The list shows names relative to the selected node. "Plant\Motor\" has
                          // 5 + 1 + 5 + 1 = 12 characters, so skipping 12 leaves k or x0.
                          EXPECT_EQ(user::ListItemText(d, ListId(c.tab), row, 0), c.name + 12);
                          // The double click takes the place of OK: the script has no further
                          // step, and the call below still has to return 1.
                          EXPECT_TRUE(user::DoubleClickListItem(d, ListId(c.tab), row));
                      }});
        platform::UiDriverScope scope(&driver);
        MyString name;
        // None of the expected sizes is -1, so a size that the call leaves unset fails the
        // comparison.
        int a = -1, b = -1, cc = -1;
        EXPECT_EQ(model->Windows().ChooseParsInitsOnName(MyString(c.start), name, &a, &b, &cc), 1);
        EXPECT_TRUE(driver.Finished());
        EXPECT_EQ(std::wstring(name.Text()), c.name);
        EXPECT_EQ(b, c.rows);
        EXPECT_EQ(cc, c.columns);
    }
    // The experiment counts as changed by now, although neither choice edited a value.
    EXPECT_TRUE(model->Experiment().IsDirty());

    // An expanded element: its own address in the model's storage.
    const INT_PTR result = Run(1, L"Plant\\Motor\\k", [&](Editor&) {
        // Two steps, because the click on the check box rebuilds the list. The row of k[2,1] does
        // not exist before that and is looked up in the step after it.
        return std::vector<Step>{[&](HWND d) { EXPECT_TRUE(user::Click(d, Editor::kExpandMatrices)); },
                                 [&](HWND d) {
                                     const int row = RowOf(d, Editor::kParameters, L"k[2,1]");
                                     ASSERT_GE(row, 0);
                                     EXPECT_TRUE(user::ClickListItem(d, Editor::kParameterList, row, 0));
                                     EXPECT_TRUE(user::Click(d, IDOK));
                                 }};
    });
    EXPECT_EQ(result, IDOK);
    // An element is returned under its own name and like a single value: size 0 by 0, with the
    // address of that element instead of the start of the matrix.
    EXPECT_EQ(chosen, L"Plant\\Motor\\k[2,1]");
    EXPECT_EQ(chosenAddress, &k[2]);
    EXPECT_EQ(chosenRows, 0);
    EXPECT_EQ(chosenColumns, 0);
}

// The steps bring up menus and option dialogs and read the clipboard, while the driver's queue
// says what is picked in them. The two lists have to stay in step: a right click added to the
// steps needs its menu entry at the same place in the queue.
TEST_F(ParInitsEditor, TheCopyCommandsPutValuesAndAttributesOnTheClipboard) {
    // Only opens the context menu. Which command is picked is decided by the next menu entry in
    // the driver's queue.
    auto menu = [](HWND d, int row) { EXPECT_TRUE(user::RightClickListItem(d, Editor::kParameterList, row)); };
    // Makes the one step that sets the check boxes of the copy options and confirms. The step runs
    // long after this call has returned, so it holds the list of checks by value.
    auto options = [](std::vector<std::pair<int, int>> checks) {
        std::vector<Step> steps;
        steps.push_back([checks](HWND d) {
            for (auto [id, state] : checks) EXPECT_TRUE(user::SetCheck(d, id, state)) << id;
            EXPECT_TRUE(user::Click(d, IDOK));
        });
        return steps;
    };
    std::vector<std::wstring> copies;
    Run(
        0, L"Plant\\Motor\\k",
        [&](Editor&) {
            // The clipboard is read in the step after the right click, because the menu's command
            // arrives only when the step is over. The third right click has no reading after it:
            // its command copies nothing and is checked by its message in the log.
            return std::vector<Step>{[&](HWND d) { menu(d, RowOf(d, Editor::kParameters, L"k")); },
                                     [&](HWND) { copies.push_back(ClipboardText()); },
                                     [&](HWND d) { menu(d, RowOf(d, Editor::kParameters, L"k")); },
                                     [&](HWND) { copies.push_back(ClipboardText()); },
                                     [&](HWND d) { menu(d, RowOf(d, Editor::kParameters, L"k")); },
                                     [&](HWND d) {
                                         // The path to the node starts at the root, which carries
                                         // the model's name, and not at Plant as the variable
                                         // names do.
                                         HTREEITEM motor = user::FindTreeItem(d, Editor::kTree, {L"rig", L"Plant", L"Motor"});
                                         ASSERT_NE(motor, nullptr);
                                         EXPECT_TRUE(user::RightClickTreeItem(d, Editor::kTree, motor));
                                     },
                                     [&](HWND) { copies.push_back(ClipboardText()); },
                                     [&](HWND d) { EXPECT_TRUE(user::Click(d, IDCANCEL)); }};
        },
        [&](platform::ScriptedUiDriver& driver) {
            using Copy = CCopyVariablesAttributes;
            // The answers follow the order of the right clicks: the specified copy with its
            // options dialog, the value alone, the copy with unit, and last the node's parameters
            // with a second options dialog.
            driver.Menu(Editor::kCopySpecifiedCommand);
            driver.Dialog(L"", options({{Copy::kName, 1}, {Copy::kValue, 1}, {Copy::kUnit, 1}, {Copy::kQuantity, 0},
                                        {Copy::kDescription, 0}, {Copy::kKind, 0}, {Copy::kArithmeticType, 0},
                                        {Copy::kSeparationTab, 1}, {Copy::kSeparationComma, 0}}));
            driver.Menu(Editor::kCopyValueCommand);
            driver.Menu(Editor::kCopyWithUnitCommand);
            driver.Menu(Editor::kCopyParametersCommand);
            driver.Dialog(L"", options({{Copy::kName, 1}, {Copy::kValue, 1}, {Copy::kUnit, 0}, {Copy::kQuantity, 0},
                                        {Copy::kDescription, 0}, {Copy::kKind, 1}, {Copy::kArithmeticType, 1},
                                        {Copy::kSeparationComma, 1}}));
        });
    // Stops here when a step did not run, since the comparisons below index the three texts.
    ASSERT_EQ(copies.size(), 3u);
    // The name, four blanks and the bracket take 1 + 4 + 1 = 6 characters, so the second matrix
    // row is indented by 6 to put the 3 under the 1. The four blanks at the end are the separator
    // before the unit, which is empty for k.
    EXPECT_EQ(copies[0], L"k    [1, 2;\r\n      3, 4]    ") << "the second row under the first element";
    // Without the name only the bracket stands before the first element, so the second row is
    // indented by one blank.
    EXPECT_EQ(copies[1], L"[1, 2;\r\n 3, 4]");
    // The comma starts after the value: the name and its value are parted by blanks alone. The
    // rows of the list end in a bare line feed, while the break inside a matrix is a carriage
    // return and a line feed.
    EXPECT_EQ(copies[2], L"gain    2,    Parameter,    Real\n"
                         L"k    [1, 2;\r\n      3, 4],    Parameter,    Real\n"
                         L"file    ,    Parameter,    String\n")
        << "every row of the node, a comma between the attributes";
    const std::vector<std::wstring> log = Logged();
    EXPECT_NE(std::find(log.begin(), log.end(),
                        L"A matrix can only be copied with its unit when matrices are expanded."),
              log.end())
        << "a whole matrix is not copied with its unit";
    EXPECT_NE(std::find(log.begin(), log.end(), L"The values were copied to the clipboard."), log.end());
}

// A row selected with the keys gets its buttons as a clicked one does: Edit
// Matrix for a whole matrix, Browse for a file name, MATLAB's for a number.
TEST_F(ParInitsEditor, ARowSelectedByTheKeysGetsItsButtons) {
    // The cases are walked in order and each key starts from the row that the one before it left.
    // From gain in row 0 they go to rows 1, 2, 0, 2 and 1, so a case added in the middle shifts
    // the rows expected after it.
    struct Case {
        UINT key;
        const wchar_t* name;
        bool matrix, browse, matlab;
    };
    const Case cases[] = {{VK_DOWN, L"k", true, false, true},     {VK_DOWN, L"file", false, true, false},
                          {VK_HOME, L"gain", false, false, true}, {VK_END, L"file", false, true, false},
                          {VK_UP, L"k", true, false, true}};
    Run(0, L"Plant\\Motor\\gain", [&](Editor&) {
        return std::vector<Step>{[&](HWND d) {
            ASSERT_EQ(SelectedRow(d, Editor::kParameters), RowOf(d, Editor::kParameters, L"gain"));
            for (const Case& c : cases) {
                SCOPED_TRACE(platform::WideToUtf8(c.name));
                // The focus is set again before each key, as the key goes to the control that has
                // it and the buttons change with each row.
                ASSERT_TRUE(user::Focus(d, Editor::kParameterList));
                ASSERT_TRUE(user::PressKey(d, c.key));
                ASSERT_EQ(SelectedRow(d, Editor::kParameters), RowOf(d, Editor::kParameters, c.name));
                // The first two buttons are shown or hidden with the row, while MATLAB's is
                // checked for being enabled. A file name is the one row here that cannot be sent.
                EXPECT_EQ(user::IsVisible(d, Editor::kEditMatrix), c.matrix);
                EXPECT_EQ(user::IsVisible(d, Editor::kBrowse), c.browse);
                EXPECT_EQ(user::IsEnabled(d, Editor::kSendToMatlab), c.matlab);
            }
            EXPECT_TRUE(user::Click(d, IDCANCEL));
        }};
    });
}

// The second Send gets no usable name and has to leave the workspace alone. The values are changed
// between Send and Get, because a Get that did nothing would otherwise look like a round trip.
TEST_F(ParInitsEditor, SendThenGetThroughTheBridgeRoundTripsAMatrix) {
    // Stands in for MATLAB's workspace. Both halves of the bridge work on it, and it has to live
    // until Run has returned.
    std::map<std::string, std::vector<double>> workspace;
    // Copies the rows * columns values under the name, so what is in the workspace does not follow
    // later changes of the editor's matrix.
    SetMatlabMatrixBridge({[&](const char* name, const double* values, int rows, int columns) {
                               workspace[name].assign(values, values + rows * columns);
                               return true;
                           },
                           [&](const char* name, double* values, int rows, int columns, int element) {
                               // Refuses an unknown name and a request for a single element, which
                               // is told by an index from 0 up. What remains is the whole matrix,
                               // and the stored one must hold at least rows * columns values.
                               auto found = workspace.find(name);
                               if (found == workspace.end() || element >= 0) return false;
                               for (int i = 0; i < rows * columns; ++i) values[i] = found->second[static_cast<size_t>(i)];
                               return true;
                           }});
    auto name = [](const wchar_t* text) {
        return std::vector<Step>{[text](HWND d) {
            EXPECT_TRUE(user::SetText(d, CGetNameDialog::kNameEdit, text));
            EXPECT_TRUE(user::Click(d, IDOK));
        }};
    };
    std::vector<platform::UiEvent> events;
    Run(
        0, L"Plant\\Motor\\k",
        [&](Editor&) {
            return std::vector<Step>{[&](HWND d) {
                                         EXPECT_NE(SendMessageW(user::Control(d, Editor::kSendToMatlab), BM_GETIMAGE,
                                                                IMAGE_ICON, 0),
                                                   0)
                                             << "the button shows its icon";
                                         EXPECT_TRUE(user::Click(d, Editor::kSendToMatlab));
                                     },
                                     [&](HWND d) {
                                         // The indexed access makes an empty entry when K was not
                                         // sent, so a missing matrix fails the comparison instead
                                         // of ending the test.
                                         EXPECT_EQ(workspace["K"], (std::vector<double>{1, 2, 3, 4}));
                                         workspace["K"] = {5, 6, 7, 8};
                                         EXPECT_TRUE(user::Click(d, Editor::kSendToMatlab));
                                     },
                                     [&](HWND d) { EXPECT_TRUE(user::Click(d, Editor::kGetFromMatlab)); },
                                     [&](HWND d) {
                                         // Get changes the rows of the editor alone. The model's
                                         // matrix follows with the OK below, as it does for typed
                                         // values.
                                         EXPECT_EQ(k[0], 1.0) << "read into the editor only";
                                         EXPECT_TRUE(user::Click(d, IDOK));
                                     }};
        },
        [&](platform::ScriptedUiDriver& driver) {
            // The names in the order of the clicks: K for the first Send, then one that is refused
            // with a box, then K again for Get.
            driver.Dialog(L"", name(L"K"));
            driver.Dialog(L"", name(L""));
            driver.MessageBox(IDOK);
            driver.Dialog(L"", name(L"K"));
        },
        &events);
    EXPECT_EQ(std::vector<double>(k, k + 4), (std::vector<double>{5, 6, 7, 8}));
    EXPECT_EQ(workspace.size(), 1u) << "an empty name sends nothing";
    // Looks through all the events for the refusal, since the editor and the name dialogs are
    // recorded among them too.
    bool refused = false;
    for (const platform::UiEvent& event : events)
        refused = refused || (event.kind == platform::UiEvent::Kind::MessageBox && event.text == L"No valid name was given.");
    EXPECT_TRUE(refused);
}

// The choice is exp/data/input.txt and the experiment lies in exp, so the stored name is the rest
// of the path, data/input.txt, with forward slashes.
TEST_F(ParInitsEditor, BrowseNamesAFileBelowTheExperimentFolderAndLeavesTheWorkingFolder) {
    testing_support::TempDir dir;
    std::filesystem::create_directories(dir.file("exp/data"));
    dir.write("exp/data/input.txt", "1 2 3\n");
    // Puts the experiment into the exp folder, to which the name of the chosen file is made
    // relative. The experiment file itself does not have to exist for this.
    model->SetExperimentName(MyString(platform::Utf8ToWide(dir.file("exp/run.exp")).c_str()));
    const std::filesystem::path before = std::filesystem::current_path();
    // Shared by the watcher and the test thread, hence atomic.
    std::atomic<bool> stop{false}, moved{false};
    // Looks at the working folder about once a millisecond while the editor runs. A comparison
    // after Run alone could not tell a folder that never moved from one that was changed and put
    // back.
    std::thread watcher([&] {
        while (!stop.load()) {
            if (std::filesystem::current_path() != before) moved.store(true);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    std::vector<platform::UiEvent> events;
    Run(
        0, L"Plant\\Motor\\file",
        [&](Editor&) {
            return std::vector<Step>{[&](HWND d) { EXPECT_TRUE(user::Click(d, Editor::kBrowse)); },
                                     [&](HWND d) {
                                         EXPECT_EQ(user::ListItemText(d, Editor::kParameterList,
                                                                      RowOf(d, Editor::kParameters, L"file"),
                                                                      Editor::kValueColumn),
                                                   L"data/input.txt");
                                         EXPECT_TRUE(user::Click(d, IDOK));
                                     }};
        },
        [&](platform::ScriptedUiDriver& driver) { driver.File(platform::Utf8ToWide(dir.file("exp/data/input.txt"))); },
        &events);
    // The watcher ends only on this flag, so it is set before the join. After the join no further
    // look can change the result that is read next.
    stop.store(true);
    watcher.join();
    EXPECT_FALSE(moved.load()) << "the working folder never changed";
    EXPECT_STREQ(DoubleToCharPointer(file), "data/input.txt");
    // Makes sure that the name came through the file dialog and that the scripted answer was used.
    bool asked = false;
    for (const platform::UiEvent& event : events) asked = asked || event.kind == platform::UiEvent::Kind::FileDialog;
    EXPECT_TRUE(asked);
}

// The file is written with values that differ from the ones the model has when Import is clicked,
// so each variable tells whether it was read: gain goes from 2 to 9, x0 stays at 0.5 although the
// file holds 0.9.
TEST_F(ParInitsEditor, ImportOnTheParametersTabReadsOnlyTheParameters) {
    testing_support::TempDir dir;
    const std::string path = dir.file("values.exp");
    gain = 9;
    x0 = 0.9;
    ASSERT_EQ(ExperimentFile(*model).WriteExperiment(MyString(platform::Utf8ToWide(path).c_str()), ExperimentFile::kExperimentVersionNumber), 1);
    // Back to the old values after the writing. Without this the model would already hold what the
    // file holds, and the import would show no difference.
    gain = 2;
    x0 = 0.5;
    Run(
        0, L"Plant\\Motor\\gain",
        [&](Editor&) {
            return std::vector<Step>{[&](HWND d) { EXPECT_TRUE(user::Click(d, Editor::kImport)); },
                                     [&](HWND d) {
                                         // Unlike an edit in a row, an import reaches the model at
                                         // once: gain is 9 before the dialog is closed, and the
                                         // dialog is then left by Cancel.
                                         EXPECT_EQ(gain, 9.0);
                                         EXPECT_EQ(x0, 0.5) << "no initial value is read on the parameters tab";
                                         EXPECT_EQ(user::ListItemText(d, Editor::kParameterList,
                                                                      RowOf(d, Editor::kParameters, L"gain"),
                                                                      Editor::kValueColumn),
                                                   L"9");
                                         EXPECT_TRUE(user::Click(d, IDCANCEL));
                                     }};
        },
        [&](platform::ScriptedUiDriver& driver) { driver.File(platform::Utf8ToWide(path)); });
}

TEST_F(ParInitsEditor, TheFavouriteToggleAddsToAndRemovesFromTheModelsFavourites) {
    // Counts up from 0 until the model has no favourite with that number, so an empty list gives
    // no names.
    auto favourites = [&] {
        std::vector<std::wstring> names;
        MyString name;
        for (int n = 0; model->Variables().GetNthFavoriteParameter(n, name); ++n) names.push_back(name.Text());
        return names;
    };
    // Held outside the steps because the lock is taken in the first step and given back in the
    // second. The menu's command arrives between the two and has to find it held.
    std::unique_ptr<RunHoldingTheLock> run;
    Run(
        0, L"Plant\\Motor\\gain",
        [&](Editor& editor) {
            return std::vector<Step>{
                // While a run holds the lock the favourites stay as they are
                // (the menu's command arrives after the step).
                [&](HWND d) {
                    run = std::make_unique<RunHoldingTheLock>();
                    EXPECT_TRUE(user::RightClickListItem(d, Editor::kParameterList, SelectedRow(d, 0)));
                },
                [&](HWND d) {
                    // The command of the step before has been refused by now: no favourite in the
                    // model and no favourites tree in the editor. Freeing the lock and repeating
                    // the same right click then succeeds.
                    EXPECT_TRUE(favourites().empty());
                    EXPECT_EQ(editor.GetFavoritesTree(), nullptr);
                    run.reset();
                    EXPECT_TRUE(user::RightClickListItem(d, Editor::kParameterList, SelectedRow(d, 0)));
                },
                [&](HWND d) {
                    EXPECT_EQ(favourites(), (std::vector<std::wstring>{L"Plant\\Motor\\gain"}));
                    ASSERT_NE(editor.GetFavoritesTree(), nullptr);
                    HTREEITEM item = user::FindTreeItem(d, Editor::kTree, {L"favorites"});
                    ASSERT_NE(item, nullptr) << "the favourites appear in the tree";
                    EXPECT_TRUE(user::SelectTreeItem(d, Editor::kTree, item));
                    // Under the favourites node the row carries its full name, where the node
                    // Motor lists it as gain.
                    EXPECT_EQ(Names(d, Editor::kParameters), (std::vector<std::wstring>{L"Plant\\Motor\\gain"}));
                    // The same command on a row that is already a favourite takes it out again, so
                    // the script needs no separate remove command.
                    EXPECT_TRUE(user::RightClickListItem(d, Editor::kParameterList, 0));
                },
                [&](HWND d) {
                    EXPECT_TRUE(favourites().empty());
                    EXPECT_TRUE(Names(d, Editor::kParameters).empty());
                    EXPECT_TRUE(user::Click(d, IDCANCEL));
                }};
        },
        [&](platform::ScriptedUiDriver& driver) {
            // Three right clicks give three menu commands, and the box belongs to the first one,
            // which is refused under the lock.
            driver.Menu(Editor::kAddToFavoritesCommand);
            driver.MessageBox(IDOK);
            driver.Menu(Editor::kAddToFavoritesCommand);
            driver.Menu(Editor::kAddToFavoritesCommand);
        });
}

// Plant is selected, so the lists hold the rows of both submodels with their names relative to
// Plant. The first order is the one in which the variables were declared, and no sort by name
// would give it.
TEST_F(ParInitsEditor, TheNameHeaderSortsDownUpAndBackAndEnterStaysOnTheLastRow) {
    Run(0, L"Plant", [&](Editor&) {
        return std::vector<Step>{[&](HWND d) {
            const std::vector<std::wstring> collected = Names(d, Editor::kParameters);
            EXPECT_EQ(collected, (std::vector<std::wstring>{L"Motor\\gain", L"Motor\\k", L"Motor\\file", L"Gear\\ratio"}));
            // The first click sorts from the highest name down, so Motor\k comes first and
            // Gear\ratio last. The second click gives the reverse.
            EXPECT_TRUE(user::ClickListHeader(d, Editor::kParameterList, Editor::kNameColumn));
            EXPECT_EQ(Names(d, Editor::kParameters),
                      (std::vector<std::wstring>{L"Motor\\k", L"Motor\\gain", L"Motor\\file", L"Gear\\ratio"}));
            EXPECT_TRUE(user::ClickListHeader(d, Editor::kParameterList, Editor::kNameColumn));
            EXPECT_EQ(Names(d, Editor::kParameters),
                      (std::vector<std::wstring>{L"Gear\\ratio", L"Motor\\file", L"Motor\\gain", L"Motor\\k"}));
            EXPECT_TRUE(user::ClickListHeader(d, Editor::kParameterList, Editor::kNameColumn));
            EXPECT_EQ(Names(d, Editor::kParameters), collected) << "the third click restores the collected order";
            // Enter on the last row keeps it.
            EXPECT_TRUE(user::ClickListItem(d, Editor::kParameterList, 3, 0));
            // The click on the row opened its value for editing. The edit is ended first, so that
            // Enter goes to the list and not to the edit field.
            SendMessageW(user::Control(d, Editor::kParameterList), LVM_PLATFORM_ENDEDITLABEL, 1, 0);
            EXPECT_TRUE(user::PressKey(d, VK_RETURN));
            // There are four rows, so 3 is the last one. Enter must not wrap round to row 0 or
            // leave the list without a selection.
            EXPECT_EQ(SelectedRow(d, Editor::kParameters), 3);
            EXPECT_TRUE(user::Click(d, IDCANCEL));
        }};
    });
}

// Works with points of the dialog's window instead of naming the list, so the clicks and the
// picture go through whatever lies on top at that place. A tab control above the list would catch
// the click and paint over the empty rows.
TEST_F(ParInitsEditor, EachTabsListShowsAboveTheTabControlAndAClickOpensTheRowsValue) {
    Run(0, L"Plant\\Motor", [&](Editor&) {
        return std::vector<Step>{[&](HWND d) {
            for (int tab : {Editor::kParameters, Editor::kInitialValues}) {
                SCOPED_TRACE(tab);
                // The editor starts on the parameters tab, so only the second round has to switch.
                if (tab != Editor::kParameters) ASSERT_TRUE(user::SelectTab(d, Editor::kTabs, tab));
                HWND list = user::Control(d, ListId(tab));
                ASSERT_TRUE(IsWindowVisible(list));
                RECT dialogRect, listRect;
                GetWindowRect(d, &dialogRect);
                GetWindowRect(list, &listRect);
                // Both rectangles are in screen coordinates. Their difference is the list's place
                // inside the dialog's window, which the picture and the clicks count from.
                const int left = listRect.left - dialogRect.left, top = listRect.top - dialogRect.top;
                // The dialog's picture shows the list's empty rows below its
                // last one in the window colour, not the tab control's face.
                CBitmap shown;
                ASSERT_TRUE(platform::RenderWindow(d, &shown));
                // The point lies 30 pixels inside the lower left corner of the list, which is
                // below its few rows.
                EXPECT_EQ(shown.GetPixel(left + 30, listRect.bottom - dialogRect.top - 30), GetSysColor(COLOR_WINDOW));
                // A click on the list's last row reaches the list.
                const int last = user::ListRowCount(d, ListId(tab)) - 1;
                // LVM_GETITEMRECT takes the wanted part of the row in the left field of the
                // rectangle and then overwrites the rectangle, so that field is set before the
                // call.
                RECT row{LVIR_BOUNDS, 0, 0, 0};
                ASSERT_TRUE(SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(last), reinterpret_cast<LPARAM>(&row)));
                // The row's rectangle counts from the list, so the list's place in the dialog is
                // added to it.
                EXPECT_TRUE(user::ClickWindowPoint(d, POINT{left + row.left + 20, top + (row.top + row.bottom) / 2 + 2}));
                EXPECT_EQ(SelectedRow(d, tab), last);
                EXPECT_NE(SendMessageW(list, LVM_GETEDITCONTROL, 0, 0), 0) << "the click opened the row's Value";
                // Closes the edit that the click opened, so an edit found after the click on the
                // header would have to come from that click.
                SendMessageW(list, LVM_PLATFORM_ENDEDITLABEL, 1, 0);
                // A click on the Name header sorts and leaves the selected
                // row selected, without an edit.
                const std::wstring selected = user::ListItemText(d, ListId(tab), last, Editor::kNameColumn);
                RECT header{LVIR_BOUNDS, 0, 0, 0};
                SendMessageW(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&header));
                // The first row begins where the header ends, so half of its top is a height
                // inside the header.
                EXPECT_TRUE(user::ClickWindowPoint(d, POINT{left + header.left + 20, top + header.top / 2 + 1}));
                EXPECT_EQ(SendMessageW(list, LVM_GETEDITCONTROL, 0, 0), 0);
                ASSERT_GE(SelectedRow(d, tab), 0);
                // The sorting can move the selected row to another number, so the row is compared
                // by its name and not by its index.
                EXPECT_EQ(user::ListItemText(d, ListId(tab), SelectedRow(d, tab), Editor::kNameColumn), selected);
            }
            EXPECT_TRUE(user::Click(d, IDCANCEL));
        }};
    });
}

TEST_F(ParInitsEditor, ThePlaceIsRememberedAndKeptOnTheScreen) {
    // The profile holds the place in ten-thousandths of the screen's size, so the expected pixels
    // are worked out from the width of the screen in use.
    const int width = GetSystemMetrics(SM_CXSCREEN);
    auto write = [](int left, int right, int top, int bottom) {
        platform::AppProfile& profile = SimulatorProfile();
        profile.WriteProfileInt(L"DialogProps", L"ParInitsDialogXLeft", left);
        profile.WriteProfileInt(L"DialogProps", L"ParInitsDialogXRight", right);
        profile.WriteProfileInt(L"DialogProps", L"ParInitsDialogYTop", top);
        profile.WriteProfileInt(L"DialogProps", L"ParInitsDialogYBottom", bottom);
    };
    // A left edge of 12000 is 1.2 screen widths, which lies beyond the right border. The stored
    // place cannot be used and the editor has to choose one itself.
    write(12000, 14000, 1000, 5000);
    RECT shown{};
    Run(0, L"", [&](Editor&) {
        return std::vector<Step>{[&](HWND d) {
            // Taken before any resizing, as it is the opening place that is checked after Run.
            GetWindowRect(d, &shown);
            EXPECT_EQ(SelectedTreeText(d), L"rig") << "an empty start path selects the root";
            // Asks for less than the smallest size, and the window has to stop at its minimum in
            // both directions.
            EXPECT_TRUE(user::Resize(d, 100, 100));
            RECT small{};
            GetWindowRect(d, &small);
            EXPECT_EQ(small.right - small.left, Editor::kMinimumWidth);
            EXPECT_EQ(small.bottom - small.top, Editor::kMinimumHeight);
            // The layout: the tree left of the split, the tabs and lists right
            // of it, the bottom row right-aligned.
            EXPECT_TRUE(user::Resize(d, 900, 600));
            RECT client{};
            GetClientRect(d, &client);
            // The share of the width that the tree's side gets, cut to whole pixels. It has to
            // agree with the editor's own layout to the pixel: a client width of 1000 puts the
            // split at 361.
            const int split = static_cast<int>(0.3619047619047619 * client.right);
            // Gives a control's rectangle in the dialog's client coordinates, the ones in which
            // the distances to the split and to the borders are counted.
            auto place = [&](int id) {
                RECT r{};
                GetWindowRect(user::Control(d, id), &r);
                MapWindowPoints(nullptr, d, reinterpret_cast<POINT*>(&r), 2);
                return r;
            };
            EXPECT_EQ(place(Editor::kTree).right, split - 7);
            EXPECT_EQ(place(Editor::kTabs).left, split);
            EXPECT_EQ(place(Editor::kTabs).right, client.right - 10);
            EXPECT_EQ(place(Editor::kTabs).bottom, client.bottom - 60);
            EXPECT_EQ(place(Editor::kParameterList).left, split + 8);
            EXPECT_EQ(place(Editor::kParameterList).bottom, client.bottom - 100);
            EXPECT_EQ(place(Editor::kHelpButton).right, client.right - 7);
            EXPECT_EQ(place(Editor::kHelpButton).bottom, client.bottom - 7);
            // The bottom row is laid out from the right, each button 7 pixels left of its
            // neighbour, so Cancel is checked against the help button and not against the border.
            EXPECT_EQ(place(IDCANCEL).right, place(Editor::kHelpButton).left - 7);
            EXPECT_EQ(place(Editor::kExpandMatrices).right, client.right - 10);
            EXPECT_TRUE(user::Click(d, IDCANCEL));
        }};
    });
    EXPECT_EQ(shown.left, width / 4) << "a left edge beyond the screen gives the middle half";
    EXPECT_EQ(shown.right, width * 3 / 4);
    // The editor was left by Cancel and still stores its place. With a screen 1920 wide it opens
    // at 480, ends at 480 + 900 = 1380 after the resizing, and stores 1380 * 10000 / 1920 = 7187.
    EXPECT_EQ(SimulatorProfile().GetProfileInt(L"DialogProps", L"ParInitsDialogXRight", -1),
              (shown.left + 900) * 10000 / width)
        << "the last place is stored";
}

TEST_F(ParInitsEditor, AHostWithoutAUiDriverFindsTheEditorsKeysInTheProfile) {
    // Taken out first, so that finding these keys afterwards shows that this one call wrote them.
    for (const wchar_t* key : {L"ParInitsDialogXLeft", L"ParInitsDialogParsUnitListWidth"})
        SimulatorProfile().WriteProfileString(L"DialogProps", key, nullptr);
    // No driver is installed here, so nobody answers the dialog and it comes back as cancelled,
    // with no name. Its settings are written to the profile all the same.
    EXPECT_EQ(ChooseParsInitsOnName(host.Index(), L"Plant\\Motor\\gain"), nullptr) << "cancelled without a driver";
    // The default of -12345 comes back when a key is missing and is no place or width, so any
    // other number proves that the key is there.
    for (const wchar_t* key : {L"ParInitsDialogXLeft", L"ParInitsDialogXRight", L"ParInitsDialogYTop",
                               L"ParInitsDialogYBottom", L"ParInitsDialogExpandMatrices",
                               L"ParInitsDialogParsUnitListWidth", L"ParInitsDialogConstsArithTypeListWidth"})
        EXPECT_NE(SimulatorProfile().GetProfileInt(L"DialogProps", key, -12345), -12345) << std::wstring(key);
}

// The tall matrix has 20 elements and brings up the question, the wide one has 128 and does not,
// so the number of elements alone does not decide whether it is asked.
TEST_F(ParInitsEditor, ALargeMatrixIsEditedOnlyAfterTheQuestion) {
    double tall[20] = {};
    double wide[128] = {};
    // Both are declared directly under Plant, so the start path of the first one selects the node
    // whose list holds the second as well.
    DeclareMatrix(host.Index(), L"Plant\\tall", 'P', 20, 1, tall);
    DeclareMatrix(host.Index(), L"Plant\\wide", 'P', 16, 8, wide);
    std::vector<platform::UiEvent> events;
    Run(
        0, L"Plant\\tall",
        [&](Editor&) {
            return std::vector<Step>{[&](HWND d) { EXPECT_TRUE(user::Click(d, Editor::kEditMatrix)); },
                                     [&](HWND d) {
                                         const int row = RowOf(d, Editor::kParameters, L"wide");
                                         ASSERT_GE(row, 0);
                                         EXPECT_TRUE(user::ClickListItem(d, Editor::kParameterList, row, 0));
                                         // A double click on the row of a whole matrix opens the
                                         // matrix editor just as the Edit Matrix button does.
                                         EXPECT_TRUE(user::DoubleClickListItem(d, Editor::kParameterList, row));
                                     },
                                     [&](HWND d) { EXPECT_TRUE(user::Click(d, IDCANCEL)); }};
        },
        [&](platform::ScriptedUiDriver& driver) {
            // The question about tall is answered with No, so no matrix editor may open for it.
            // The dialog scripted next is therefore the one for wide.
            driver.MessageBox(IDNO);
            driver.Dialog(L"", {[](HWND d) { EXPECT_TRUE(user::Click(d, IDCANCEL)); }});
        },
        &events);
    // The events become one list of texts, so that their order is checked too. The first is the
    // parameter editor itself, which is why the question is expected at 1 and the matrix editor at
    // 2.
    std::vector<std::wstring> seen;
    for (const platform::UiEvent& event : events)
        seen.push_back(event.kind == platform::UiEvent::Kind::MessageBox ? L"box: " + event.text : L"dialog: " + event.caption);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1], L"box: The matrix is large. Do you want to edit it in the matrix editor?") << "20 x 1 asks";
    EXPECT_EQ(seen[2], L"dialog: wide") << "16 x 8 opens the editor at once, titled by the row";
}

}  // namespace
