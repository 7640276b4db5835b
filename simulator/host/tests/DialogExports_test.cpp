// The dialog exports as the host calls them: what they hand back, their
// refusal while a run holds the model and their answer for a bad index.

#include "host/DialogExports.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "model/BreakPoint.h"
#include "model/LogRing.h"
#include "model/Model.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "testing/RunHoldingTheLock.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/VariableChooserSteps.h"
#include "views/BreakPointsDialog.h"
#include "views/ModelViews.h"

namespace {

namespace user = platform::user;

// Calls the dialog exports on a small host model and checks their answers, the windows they open
// and the errors they log. Where UI is expected, a scripted driver is given the dialogs, message
// boxes and file choices in order, a UiDriverScope puts it in force, and the recorded events are
// compared afterwards. Where an export must refuse, the same driver is left without a script and
// its event list must stay empty. A RunHoldingTheLock object stands for a running simulation for
// as long as it lives.
class DialogExports : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Valid());
        InitLogRing();
        // The model is given the addresses of x and matrix, so both are fixture members that last
        // for the whole test body.
        ASSERT_TRUE(host.Declare(L"x", 'V', &x));
        ModelHolder model = GetModelFromIndex(host.Index());
        ASSERT_TRUE(model->Variables().AddVariable(MyString(L"M"), 'V', kArithmeticReal, 0, matrix, MyString(L""),
                                       MyString(L""), 3, 2));
    }

    // The log lines that reached the host with the refusal's text.
    int Refusals() {
        // Without the pump, lines that are posted but not yet delivered would be missed in the
        // count.
        host.Notify().Pump();
        int n = 0;
        for (const std::wstring& line : host.LogLines())
            n += line.find(L"Simulation Still running: Stop simulation first.") != std::wstring::npos;
        return n;
    }

    // A chooser script that picks one variable.
    static platform::ScriptedUiDriver::Step Pick(std::wstring name) { return chooser_steps::Pick(std::move(name)); }

    host::HostModel host{L"exports"};
    double x = 0.0;
    // Storage for M, declared with 3 rows and 2 columns: 3 * 2 = 6 values.
    double matrix[6] = {};
};

TEST_F(DialogExports, PopupVariablesDialogHandsBackOneNameAndRefusesAWholeMatrix) {
    platform::ScriptedUiDriver driver;
    // One script serves three calls: the first takes an element, the second picks all of M and
    // must then answer the message box, and the third cancels.
    driver.Dialog(L"Variable Chooser", {Pick(L"M[2,2]"), [](HWND d) { EXPECT_TRUE(user::Click(d, IDOK)); }})
        .Dialog(L"Variable Chooser", {Pick(L"M"), [](HWND d) { EXPECT_TRUE(user::Click(d, IDOK)); }})
        .MessageBox(IDOK)
        .Dialog(L"Variable Chooser", {[](HWND d) { EXPECT_TRUE(user::Click(d, IDCANCEL)); }});
    platform::UiDriverScope scope(&driver);
    const wchar_t* picked = PopupVariablesDialog(host.Index(), L"x");
    ASSERT_NE(picked, nullptr);
    EXPECT_STREQ(picked, L"M[2,2]");
    EXPECT_EQ(PopupVariablesDialog(host.Index(), L""), nullptr) << "a whole matrix";
    // The same null as for the whole matrix, but cancelling brings up no message box; the script
    // has none for it.
    EXPECT_EQ(PopupVariablesDialog(host.Index(), L""), nullptr) << "cancelled";
    EXPECT_TRUE(driver.Finished());
    EXPECT_TRUE(driver.Problems().empty());
    const std::vector<platform::UiEvent> events = driver.Events();
    // Guards the indexing below. Events 0 and 1 are the first two choosers, so the message box is
    // event 2.
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events[2].kind, platform::UiEvent::Kind::MessageBox);
    EXPECT_EQ(events[2].text, L"Cannot select complete matrices or vectors");
    EXPECT_EQ(events[2].caption, L"Veltra Error");
}

TEST_F(DialogExports, BreakPointsDialogRunsTheModelsDialog) {
    platform::ScriptedUiDriver driver;
    // The Add click opens the condition dialog, so the second script entry is played before this
    // dialog's own OK step.
    driver.Dialog(L"BreakPoints", {[](HWND d) { EXPECT_TRUE(user::Click(d, CBreakPointsDialog::kAddButton)); },
                                   [](HWND d) { EXPECT_TRUE(user::Click(d, IDOK)); }})
        .Dialog(L"BreakPoint Condition Dialog",
                {[](HWND d) { EXPECT_TRUE(user::SetText(d, 1164, L"x")); },
                 [](HWND d) { EXPECT_TRUE(user::SelectComboItem(d, 1167, 3)); },
                 [](HWND d) { EXPECT_TRUE(user::Click(d, IDOK)); }});
    platform::UiDriverScope scope(&driver);
    // Returns once the scripted OK has closed the dialog, so the new breakpoint can be checked
    // straight away.
    BreakPointsDialog(host.Index());
    EXPECT_TRUE(driver.Problems().empty());
    ModelHolder model = GetModelFromIndex(host.Index());
    ASSERT_EQ(model->BreakPoints().GetBreakPointCount(), 1);
    // Item 3 of the condition list, selected in the script, must arrive as BiggerEqual.
    EXPECT_EQ(model->BreakPoints().GetBreakPoint(0)->condition, CBreakPoint::BiggerEqual);
    EXPECT_EQ(model->Experiment().GetChanged(), 1);
}

TEST_F(DialogExports, RefuseWhileARunHoldsTheModelAndAnswerNothingForABadIndex) {
    platform::ScriptedUiDriver driver;  // expects no UI at all
    platform::UiDriverScope scope(&driver);
    // One index below the valid range and one far beyond the models in the table.
    for (int bad : {-1, 9999}) {
        EXPECT_EQ(PopupVariablesDialog(bad, L"x"), nullptr);
        BreakPointsDialog(bad);
    }
    ModelHolder model = GetModelFromIndex(host.Index());
    {
        // The inner block ends the hold before the final check of the events.
        RunHoldingTheLock run;
        EXPECT_EQ(PopupVariablesDialog(host.Index(), L"x"), nullptr);
        // Also fixes the starting point for the next step: the refusal text has now been posted
        // once.
        EXPECT_EQ(Refusals(), 1);
        // The same text again is counted, not posted again.
        const int errors = model->GetLog().GetErrorCount();
        BreakPointsDialog(host.Index());
        // The repeated refusal still raises the error count by one, although its text is not
        // posted again.
        EXPECT_EQ(model->GetLog().GetErrorCount(), errors + 1);
    }
    EXPECT_TRUE(driver.Events().empty());
}

TEST_F(DialogExports, EveryDialogExportRefusesWhileARunHoldsTheModel) {
    platform::ScriptedUiDriver driver;  // expects no UI at all
    platform::UiDriverScope scope(&driver);
    ModelHolder model = GetModelFromIndex(host.Index());
    // Each entry turns an export into a yes-or-no check. Exports with a result must return null;
    // those without one use the comma operator to yield true, so for them the error count in the
    // loop is the real test.
    const std::vector<std::pair<const char*, std::function<bool()>>> exports = {
        {"PopupVariablesDialog", [&] { return PopupVariablesDialog(host.Index(), L"x") == nullptr; }},
        {"ShowHierarchyOnName", [&] { return ShowHierarchyOnName(host.Index(), L"x") == nullptr; }},
        {"ShowHierarchy", [&] { return ShowHierarchy(host.Index()) == nullptr; }},
        {"ChooseModelName", [&] { return ChooseModelName(host.Index(), L"", L"why") == nullptr; }},
        {"SimSpecsDialog", [&] { return SimSpecsDialog(host.Index()), true; }},
        {"MultipleRunDialog", [&] { return MultipleRunDialog(host.Index(), 2), true; }},
        {"MultipleRunResultsDialog", [&] { return MultipleRunResultsDialog(host.Index()), true; }},
        {"BreakPointsDialog", [&] { return BreakPointsDialog(host.Index()), true; }},
        {"ExportDataDialog", [&] { return ExportDataDialog(host.Index()), true; }},
        {"ImportDataDialog", [&] { return ImportDataDialog(host.Index()), true; }},
        {"ImportExportDataDialog", [&] { return ImportExportDataDialog(host.Index()), true; }},
    };
    // Taken after the model holder and the table are ready, and held through the loop and the
    // checks after it.
    RunHoldingTheLock run;
    for (const auto& [name, call] : exports) {
        // Read afresh for each export, so that a missing or doubled error is pinned to the export
        // that caused it.
        const int errors = model->GetLog().GetErrorCount();
        EXPECT_TRUE(call()) << name;
        EXPECT_EQ(model->GetLog().GetErrorCount(), errors + 1) << name << " logs the running error";
    }
    // Eleven exports refused and the error count rose by eleven, yet the host received the text
    // once.
    EXPECT_EQ(Refusals(), 1) << "one line; its repeats are counted";
    EXPECT_TRUE(driver.Events().empty());
}

TEST_F(DialogExports, ABadIndexAnswersTheFailureValueAndShowsNothing) {
    platform::ScriptedUiDriver driver;  // expects no UI at all
    platform::UiDriverScope scope(&driver);
    for (int bad : {-1, 9999}) {
        EXPECT_EQ(ModelCheckForDialogMessage(bad, nullptr, WM_KEYDOWN, VK_TAB, 0, 0, 0, 0), 0);
        EXPECT_EQ(ShowHierarchyOnName(bad, L"x"), nullptr);
        EXPECT_EQ(ShowHierarchy(bad), nullptr);
        EXPECT_EQ(PopupVariablesDialog(bad, L"x"), nullptr);
        EXPECT_EQ(ChooseModelName(bad, L"", L""), nullptr);
        // The calls from here on return nothing to compare; they must simply come back, and the
        // event check after the loop shows that they opened no window.
        SimSpecsDialog(bad);
        MultipleRunDialog(bad, 0);
        MultipleRunResultsDialog(bad);
        BreakPointsDialog(bad);
        ExportDataDialog(bad);
        ImportDataDialog(bad);
        ImportExportDataDialog(bad);
        RTOperatorDialog(bad);
        ExperimentToClipboardFromWindowHandle(bad, nullptr);
    }
    EXPECT_TRUE(driver.Events().empty());
}

TEST_F(DialogExports, TheSubmodelChooserTheDataFileAndTheLeftOutDialog) {
    ModelHolder model = GetModelFromIndex(host.Index());
    double inner = 0.0;
    // The path in the name is what puts the submodels plant and motor into the chooser's tree.
    ASSERT_TRUE(model->Variables().AddVariable(MyString(L"plant\\motor\\speed"), 'V', kArithmeticReal, 0, &inner, MyString(L""),
                                   MyString(L"")));
    // A path that cannot be opened, so the import gets past the file choice and then fails with a
    // logged error.
    const std::wstring missing = L"/nonexistent/folder/data.csv";
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"Model Chooser",
                  {[](HWND d) {
                       EXPECT_EQ(user::Text(d, 1461), L"pick one");
                       // The tree's root is the model's own name, "exports"; the name handed back
                       // below leaves the root out and reads plant\motor.
                       HTREEITEM item = user::FindTreeItem(d, 1031, {L"exports", L"plant", L"motor"});
                       ASSERT_NE(item, nullptr);
                       EXPECT_TRUE(user::SelectTreeItem(d, 1031, item));
                   },
                   [](HWND d) { EXPECT_TRUE(user::Click(d, IDOK)); }})
        .Dialog(L"Model Chooser", {[](HWND d) { EXPECT_TRUE(user::Click(d, IDCANCEL)); }})
        .File(missing)
        .CancelFile()
        .MessageBox(IDOK);
    platform::UiDriverScope scope(&driver);
    const wchar_t* chosen = ChooseModelName(host.Index(), L"plant", L"pick one");
    ASSERT_NE(chosen, nullptr);
    EXPECT_STREQ(chosen, L"plant\\motor");
    EXPECT_EQ(ChooseModelName(host.Index(), L"", L""), nullptr) << "cancelled";
    const int errors = model->GetLog().GetErrorCount();
    ImportDataDialog(host.Index());
    // The file that cannot be opened counts as one error; the cancelled export choice below must
    // add none.
    EXPECT_EQ(model->GetLog().GetErrorCount(), errors + 1);
    ExportDataDialog(host.Index());  // the file choice cancelled
    EXPECT_EQ(model->GetLog().GetErrorCount(), errors + 1);
    RTOperatorDialog(host.Index());
    EXPECT_TRUE(driver.Finished());
    EXPECT_TRUE(driver.Problems().empty());
    const std::vector<platform::UiEvent> events = driver.Events();
    // Two choosers, two file choices and one message box: indices 0 and 1, 2 and 3, and 4.
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[2].kind, platform::UiEvent::Kind::FileDialog);
    EXPECT_EQ(events[2].text, L"Comma Separated Files(*.csv)|*.csv|Veltra Data Files (*.n)|*.n|All Files (*.*)|*.*||");
    EXPECT_EQ(events[4].text, L"The dialog has been left out of the code");
    EXPECT_EQ(events[4].caption, L"Veltra Message");
    // The error was counted at once, but its text reaches the host's log lines only through the
    // pump.
    host.Notify().Pump();
    bool logged = false;
    for (const std::wstring& line : host.LogLines()) logged = logged || line == L"Unable to open File \"" + missing + L"\"";
    EXPECT_TRUE(logged);
}

TEST_F(DialogExports, ShowHierarchyOpensTheVariablesDialogWhoseWindowTakesDialogMessages) {
    ModelHolder model = GetModelFromIndex(host.Index());
    EXPECT_EQ(ModelCheckForDialogMessage(host.Index(), nullptr, WM_KEYDOWN, VK_TAB, 0, 0, 0, 0), 0) << "none open";
    const wchar_t* answer = ShowHierarchy(host.Index());
    ASSERT_NE(answer, nullptr);
    // An opened dialog answers with an empty string, which differs from the null given on refusal
    // or for a bad index.
    EXPECT_STREQ(answer, L"");
    HWND window = nullptr;
    // The window may become visible only after ShowHierarchy has returned, so it is polled for up
    // to 500 * 10 ms, about 5 seconds, and the loop ends early once it shows.
    for (int i = 0; i < 500 && !(window && IsWindowVisible(window)); ++i) {
        ::Sleep(10);
        window = ViewsOf(*model)->GetModelessDialogWindow(kVariablesDialog);
    }
    ASSERT_TRUE(window && IsWindowVisible(window));
    // The same Tab message that gave 0 before the dialog was open is now taken, because it is
    // addressed to the dialog's window.
    EXPECT_EQ(ModelCheckForDialogMessage(host.Index(), window, WM_KEYDOWN, VK_TAB, 0, 0, 0, 0), 1);
}

}  // namespace
