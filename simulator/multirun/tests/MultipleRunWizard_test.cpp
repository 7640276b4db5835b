// The multiple-run wizard run as the host opens it (Model::MultipleRunWizard)
// on a model with parameters, initial values and a matrix parameter, driven
// through the UI driver: the pages each start mode opens and the run type it
// presets, Next and Back along the page table and the history, the edits of
// the parameters page and the run properties page in the working copy, the
// Finish and Cancel outcomes in the model's settings, the refusal while a
// run holds the model, the help topics and the rendered pages.

#include <gtest/gtest.h>

#include "MulrunWizardTestSupport.h"
#include "testing/RunHoldingTheLock.h"

namespace {

using namespace mulrun_wizard_tests;

// ---- The page table ----

TEST_F(MulrunWizard, StartModesOpenTheirPageAndNextAndBackFollowThePageTable) {
    // Actions: "N" Next, "B" Back, "T<i>" clicks kind i of the run-type page.
    struct Case {
        // One row per walk through the wizard. The pages list holds one entry more than the
        // actions, since the page is noted once on opening and once after each action: the first
        // row has eight actions and nine pages.
        const char* name;
        int startMode;
        // The run type put in the model's settings before the wizard opens. Some start modes keep
        // it, others override it in the working copy.
        int storedRunType;
        std::vector<std::string> actions;
        std::vector<int> pages; // at the start and after each action
        int runTypeAtStart;
        int runTypeAtEnd;
    };
    // Modes 0, 8 and -1 keep the stored run type, while modes 1 to 7 preset 0, 1, 2, 5, 9, 10 and
    // 4. Back from a page the wizard opened on still leads to 201, as in mode 2: 215, Next to 203,
    // Back to 215, Back to 201. The tolerance kind gives 5 from a sweep but gives 9 again when 9
    // was stored, so choosing another kind and returning does not lose it.
    const Case cases[] = {
        {"sweep there and back",
         0,
         0,
         {"N", "N", "N", "N", "B", "B", "B", "B"},
         {201, 203, 204, 202, 216, 202, 204, 203, 201},
         0,
         0},
        {"optimisation",
         0,
         0,
         {"T1", "N", "N", "N", "N", "N", "B", "B", "B", "B", "B"},
         {201, 201, 215, 203, 204, 202, 216, 202, 204, 203, 215, 201},
         0,
         1},
        {"curve fit", 0, 0, {"T2", "N", "N", "B", "B"}, {201, 201, 215, 203, 215, 201}, 0, 2},
        {"tolerance", 0, 0, {"T3", "N", "N", "B", "B"}, {201, 201, 214, 203, 214, 201}, 0, 5},
        {"library", 0, 0, {"T4", "N", "N", "B", "B"}, {201, 201, 224, 203, 224, 201}, 0, 4},
        {"stored Monte Carlo kept", 0, 3, {"N"}, {201, 214}, 3, 3},
        {"changed and back counts as unchanged", 0, 9, {"T0", "T3", "N"}, {201, 201, 201, 214}, 9, 9},
        {"mode 1", 1, 3, {"B"}, {203, 201}, 0, 0},
        {"mode 2", 2, 0, {"N", "B", "B"}, {215, 203, 215, 201}, 1, 1},
        {"mode 3", 3, 0, {"N"}, {215, 203}, 2, 2},
        {"mode 4", 4, 0, {"B"}, {203, 201}, 5, 5},
        {"mode 5", 5, 0, {"N", "B", "B"}, {203, 204, 203, 201}, 9, 9},
        {"mode 6", 6, 0, {}, {203}, 10, 10},
        {"mode 7", 7, 0, {"B", "N"}, {224, 201, 224}, 4, 4},
        {"mode 8", 8, 3, {}, {201}, 3, 3},
        {"mode -1", -1, 1, {}, {201}, 1, 1},
    };
    // The parameters page refuses Next while nothing is varied, so every walk that passes 203
    // depends on this variable.
    VaryK();
    // The result page lets an optimisation and a curve fit on with these.
    settings().OptimizationVariable = MyString(L"y");
    // The curve fit row needs this besides the optimisation variable to get from page 215 to 203.
    settings().CompareVariable = MyString(L"target");
    settings().UseCompareValue = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew for each row, because all rows share the fixture's settings and the wizard
        // takes its starting run type from them.
        settings().RunType = c.storedRunType;
        std::vector<int> pages;
        // The steps run later, inside RunWizard, and not while the list is built. Capturing by
        // reference works because the page list and the row both outlive that call in the same
        // iteration.
        Steps steps = {Do([&](HWND sheet) {
            pages.push_back(PageOf(sheet));
            EXPECT_EQ(WorkingOf(sheet).RunType, c.runTypeAtStart);
        })};
        // Each action is followed by a step that notes the page. Pressing a radio button does not
        // turn the page, so a "T" action repeats the previous number: "T1" on 201 gives 201 again.
        for (const std::string& action : c.actions) {
            if (action == "N")
                steps.push_back(Next());
            else if (action == "B")
                steps.push_back(Back());
            else {
                // The order of this array is the meaning of the digit in "T<i>": "T3" takes index
                // 3, the tolerance radio button. Reordering it would silently change which kind
                // the rows choose.
                const int radios[] = {CMulrunTypePage::kSweepRadio, CMulrunTypePage::kOptimizationRadio,
                                      CMulrunTypePage::kCurveFitRadio, CMulrunTypePage::kToleranceRadio,
                                      CMulrunTypePage::kLibraryRadio};
                steps.push_back(Press(radios[action[1] - '0']));
            }
            steps.push_back(Do([&](HWND sheet) { pages.push_back(PageOf(sheet)); }));
        }
        // Read before Cancel, because the working copy is reached through the sheet's window and
        // is gone once the sheet closes.
        steps.push_back(Do([&](HWND sheet) { EXPECT_EQ(WorkingOf(sheet).RunType, c.runTypeAtEnd); }));
        steps.push_back(Cancel());
        RunWizard(c.startMode, std::move(steps));
        EXPECT_EQ(pages, c.pages);
        // This matters most where the mode presets a type: mode 1 with 3 stored works on run type
        // 0, and the settings must still say 3 afterwards.
        EXPECT_EQ(settings().RunType, c.storedRunType) << "Cancel keeps the run's settings";
    }
}

// The first text is expected without any press, so it comes from the run type the wizard opened
// with; the second must follow the radio button at once, before the page is left. Back is disabled
// because 201 has no page before it.
TEST_F(MulrunWizard, TheRunTypePageDescribesTheSelectedKind) {
    RunWizard(
        0, {wizard_steps::ShowsText(CMulrunTypePage::kDescription,
                                    L"Parameter Sweep: Perform a parameter sweep and monitor results."),
            Press(CMulrunTypePage::kLibraryRadio),
            wizard_steps::ShowsText(CMulrunTypePage::kDescription,
                                    L"External Multiple Run (DLL): Let the multiple run be controlled by a "
                                    L"user-defined function in a DLL."),
            wizard_steps::Enabled(ID_WIZBACK, false), wizard_steps::Enabled(ID_WIZNEXT, true), Cancel()});
}

TEST_F(MulrunWizard, TheSheetIsTopmostAndTheThreadsMainWindowWhileItRuns) {
    RunWizard(0, {Do([](HWND sheet) {
                      // Both checks sit in a step because the window and its role as main window
                      // exist only during the modal run.
                      EXPECT_TRUE(GetWindowLongPtrW(sheet, GWL_EXSTYLE) & WS_EX_TOPMOST);
                      // FromHandle returns the permanent CWnd object that MFC keeps for a handle,
                      // so comparing the pointers tells whether the sheet object itself is the
                      // main window.
                      EXPECT_EQ(AfxGetMainWnd(), CWnd::FromHandle(sheet));
                  }),
                  Cancel()});
}

// ---- Finish and Cancel ----

TEST_F(MulrunWizard, FinishWritesTheWorkingCopyAndCancelLeavesTheSettings) {
    // Leaves k in row 0, so the parameter added by the edits lands in row 1, which is the row they
    // click.
    VaryK();
    // The edits of a sweep on every page, the parameters page visited twice.
    auto edits = [&](Step last) -> Steps {
        // The path is 201, 203, 204, back to 203, then 204, 202 and 216. Row 1 is clicked before
        // typing because the value fields belong to the selected variable. Returning to 203 shows
        // that leaving and reopening the page does not lose the typed range. The last step decides
        // between Finish and Cancel, so both outcomes follow identical edits.
        return {
            Next(),
            Press(Pars::kAddButton),
            Do([](HWND sheet) { EXPECT_TRUE(user::ClickListItem(sheet, Pars::kList, 1)); }),
            TypeInto(Pars::kMinimumEdit, L"250"),
            TypeInto(Pars::kMaximumEdit, L"4000"),
            Press(Pars::kLogarithmicRadio),
            Next(),
            Back(),
            OnPage(203),
            Next(),
            Next(),
            TypeInto(Props::kStepsEdit, L"7"),
            Press(Props::kJoinCheck),
            Press(Props::kCopyStatesCheck),
            Next(),
            wizard_steps::ShowsText(CMulrunFinishPage::kDescription, L"Multiple Run Type: Parameter Sweep"),
            wizard_steps::Enabled(ID_WIZFINISH, true),
            last};
    };
    // Taken before any edit, so that the comparison after Cancel catches a change that reached the
    // settings while the wizard was still open.
    const std::string before = SettingsText(run());
    RunWizard(0, edits(Cancel()), [](ScriptedUiDriver& d) { ChooseParameter(d, L"Plant\\Motor\\J"); });
    EXPECT_EQ(SettingsText(run()), before);

    // The same edits start again from unchanged settings. Had the cancelled run left anything
    // behind, adding J would bring up the message for a parameter already varied, and the presses
    // on the check boxes would toggle them the other way.
    RunWizard(0, edits(Finish()), [](ScriptedUiDriver& d) { ChooseParameter(d, L"Plant\\Motor\\J"); });
    const MulrunSettings& s = settings();
    EXPECT_EQ(VariedNames(s), (std::vector<std::wstring>{L"k", L"Plant\\Motor\\J"}));
    const MulrunVar& j = *s.GetVariable(1);
    // The name alone would not prove that the entry is bound to the model, so it is compared with
    // what the model finds under that name.
    EXPECT_EQ(j.variable, model->Variables().FindParameter(MyString(L"Plant\\Motor\\J"), nullptr, nullptr, 0));
    // The page works in the display unit, here millimetres, while the settings hold the base unit:
    // 250 typed becomes 0.25 and 4000 becomes 4.0.
    EXPECT_DOUBLE_EQ(j.Minimum, 0.25);
    EXPECT_DOUBLE_EQ(j.Maximum, 4.0);
    // A sweep method of 0 is the logarithmic one, so this is the result of the radio button
    // pressed and not an untouched zero.
    EXPECT_EQ(j.SweepMethod, 0);
    // k keeps its range of 1 to 3, because the values were typed while J was the selected row.
    EXPECT_DOUBLE_EQ(s.GetVariable(0)->Minimum, 1.0);
    EXPECT_DOUBLE_EQ(s.GetVariable(0)->Maximum, 3.0);
    EXPECT_EQ(s.Steps, 7);
    // The check box starts ticked, so the single press turned joining off; the one for copying
    // states starts clear and was turned on.
    EXPECT_EQ(s.JoinParameterVariation, 0);
    EXPECT_EQ(s.CopyFromStates, 1);
    // What no page touched keeps its default.
    const MulrunSettings defaults(model.get());
    EXPECT_EQ(s.RunType, 0);
    EXPECT_EQ(s.ClearAfterRun, defaults.ClearAfterRun);
    EXPECT_EQ(s.DrawDuringSimulation, defaults.DrawDuringSimulation);
    EXPECT_EQ(s.RedrawAfterRun, defaults.RedrawAfterRun);
    EXPECT_EQ(s.ActionBeforeOptimization, defaults.ActionBeforeOptimization);
    EXPECT_EQ(s.Minimize, defaults.Minimize);
    EXPECT_EQ(s.OptimizationMethod, defaults.OptimizationMethod);
    EXPECT_DOUBLE_EQ(s.Tolerance, defaults.Tolerance);
    EXPECT_EQ(s.ResultVarUsage, defaults.ResultVarUsage);
    EXPECT_DOUBLE_EQ(s.BandwidthBelow, defaults.BandwidthBelow);
    EXPECT_DOUBLE_EQ(s.BandwidthAbove, defaults.BandwidthAbove);
}

TEST_F(MulrunWizard, AnOpenRequestWhileARunHoldsTheModelIsRefusedWithTheLogText) {
    // The log is captured before the request, since the refusal is reported there and not in a
    // message box.
    MulrunLogCapture log(*model);
    ScriptedUiDriver driver;
    {
        // This object lives only to the end of the block: the open request is made while it
        // exists, and the checks below run after it is gone. The driver is declared outside so
        // that its events can still be read.
        RunHoldingTheLock run;
        RunWizard(0, driver);
    }
    EXPECT_TRUE(driver.Events().empty()) << "no wizard opened";
    EXPECT_EQ(log.Texts(kModelLogError),
              (std::vector<std::wstring>{L"Simulation Still running: Stop simulation first."}));
}

// ---- The parameters page ----

TEST_F(MulrunWizard, AddAddGroupAndDeleteEditTheWorkingCopy) {
    // The choosers function registers the dialogs that Add or Add Group will open, in the order
    // they will be asked for. The boxes are the message boxes the whole run must show; an empty
    // list means that none may appear.
    struct Case {
        const char* name;
        int runType;
        std::function<void(ScriptedUiDriver&)> choosers;
        Steps actions;
        std::vector<Box> boxes;
        std::vector<std::wstring> varied; // the working copy's names afterwards
    };
    const std::wstring error = L"Veltra Error";
    // The tab picks the chooser's list: 0 for parameters, 1 for initial values and 2 for the
    // constant used below. Name and tab are captured by value because the returned function is
    // called long after this one has returned.
    auto addOf = [](std::wstring name, int tab) {
        return [name, tab](ScriptedUiDriver& d) { ChooseParameter(d, name, tab); };
    };
    auto add = [&](std::wstring name) { return addOf(std::move(name), 0); };
    // A refused choice shows its reason and leaves only k varied, and a cancelled chooser does the
    // same without a message. Each case starts with k in row 0, so a variable that is accepted
    // appears in row 1.
    const Case cases[] = {
        {"a scalar with its unit",
         0,
         add(L"Plant\\Motor\\J"),
         {Press(Pars::kAddButton), Do([](HWND sheet) {
              // The columns are name with display unit, type, minimum, maximum and sweep method.
              // The range appears in millimetres, so 500 stands for 0.5 in the base unit.
              EXPECT_EQ(user::ListItemText(sheet, Pars::kList, 1, 0), L"Plant\\Motor\\J {mm}");
              EXPECT_EQ(user::ListItemText(sheet, Pars::kList, 1, 1), L"Parameter");
              EXPECT_EQ(user::ListItemText(sheet, Pars::kList, 1, 2), L"500");
              EXPECT_EQ(user::ListItemText(sheet, Pars::kList, 1, 3), L"1500");
              EXPECT_EQ(user::ListItemText(sheet, Pars::kList, 1, 4), L"Linear");
          })},
         {},
         {L"k", L"Plant\\Motor\\J"}},
        {"a boolean parameter",
         1,
         add(L"Plant\\Motor\\on"),
         {Press(Pars::kAddButton)},
         {},
         {L"k", L"Plant\\Motor\\on"}},
        {"an initial value",
         3,
         addOf(L"Plant\\Motor\\w0", 1),
         {Press(Pars::kAddButton),
          Do([](HWND sheet) { EXPECT_EQ(user::ListItemText(sheet, Pars::kList, 1, 1), L"Initial Value"); })},
         {},
         {L"k", L"Plant\\Motor\\w0"}},
        {"a whole matrix",
         0,
         add(L"Plant\\Motor\\A"),
         {Press(Pars::kAddButton)},
         {{error,
           L"Parameter \"Plant\\Motor\\A\": a complete vector is not supported yet.\nChoose every element "
           L"separately."}},
         {L"k"}},
        {"a string",
         0,
         add(L"Plant\\Motor\\label"),
         {Press(Pars::kAddButton)},
         {{error,
           L"Parameter \"Plant\\Motor\\label\" is of type string.\nIt cannot be chosen as an optimization "
           L"variable."}},
         {L"k"}},
        {"a constant",
         0,
         addOf(L"Plant\\Motor\\g", 2),
         {Press(Pars::kAddButton)},
         {{error,
           L"Variable \"Plant\\Motor\\g\" is a constant.\nIt cannot be chosen as an optimization variable."}},
         {L"k"}},
        {"one already varied",
         0,
         add(L"k"),
         {Press(Pars::kAddButton)},
         {{error, L"Parameter \"k\" cannot be added.\nIt is already present as an optimization variable."}},
         {L"k"}},
        {"a cancelled chooser",
         0,
         [](ScriptedUiDriver& d) { d.Dialog(kChooserCaption, {Press(IDCANCEL)}); },
         {Press(Pars::kAddButton)},
         {},
         {L"k"}},
        {"a submodel twice",
         0,
         [](ScriptedUiDriver& d) {
             // Two choosers are queued, one for each press of Add Group. The first adds eight
             // entries to k: J, the six elements of the 2 by 3 matrix A, and w0, which makes nine
             // rows. The second adds nothing and, unlike a single duplicate chosen with Add, shows
             // no message. The matrix that Add refuses as a whole is split into elements here, and
             // the boolean, the string and the constant are passed over.
             ChooseSubmodel(d, {L"Plant", L"Motor"});
             ChooseSubmodel(d, {L"Plant", L"Motor"});
         },
         {Press(Pars::kAddGroupButton), Press(Pars::kAddGroupButton),
          Do([](HWND sheet) { EXPECT_EQ(user::ListRowCount(sheet, Pars::kList), 9); })},
         {},
         {L"k", L"Plant\\Motor\\J", L"Plant\\Motor\\A[1,1]", L"Plant\\Motor\\A[1,2]", L"Plant\\Motor\\A[1,3]",
          L"Plant\\Motor\\A[2,1]", L"Plant\\Motor\\A[2,2]", L"Plant\\Motor\\A[2,3]", L"Plant\\Motor\\w0"}},
        {"delete the selected row",
         0,
         add(L"Plant\\Motor\\J"),
         {Press(Pars::kAddButton),
          Do([](HWND sheet) { EXPECT_TRUE(user::ClickListItem(sheet, Pars::kList, 0)); }),
          Press(Pars::kDeleteButton), Do([](HWND sheet) {
              // With k removed from row 0, J moves up into its place and becomes the selection, so
              // the value fields switch to its range.
              EXPECT_EQ(user::ListItemText(sheet, Pars::kList, 0, 0), L"Plant\\Motor\\J {mm}");
              EXPECT_EQ(user::Text(sheet, Pars::kMinimumEdit), L"500") << "the next variable is selected";
          })},
         {},
         {L"Plant\\Motor\\J"}},
        {"delete the last row",
         0,
         {},
         {Press(Pars::kDeleteButton), Do([](HWND sheet) {
              // k is already selected when the page opens, so Delete works without a click first.
              // With no variable left, the value fields fall back to 0 or 1 instead of keeping
              // those of the deleted one.
              EXPECT_EQ(user::ListRowCount(sheet, Pars::kList), 0);
              EXPECT_EQ(user::Text(sheet, Pars::kMaximumEdit), L"1");
              EXPECT_EQ(user::Text(sheet, Pars::kPercentageEdit), L"1");
              EXPECT_EQ(user::Text(sheet, Pars::kMinimumEdit), L"0");
              EXPECT_EQ(user::Text(sheet, Pars::kNominalEdit), L"0");
              // With nothing left to delete the button must be off, so that it cannot act without
              // a selected variable.
              EXPECT_FALSE(user::IsEnabled(sheet, Pars::kDeleteButton));
          })},
         {},
         {}},
    };
    // Once is enough for all cases: each ends with Cancel, so the settings keep k as their only
    // variable however the working copy was edited.
    VaryK();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Steps steps = ToParsPage(c.runType);
        steps.insert(steps.end(), c.actions.begin(), c.actions.end());
        std::vector<std::wstring> varied;
        // The names are copied out while the sheet is still open and compared after the run, when
        // the working copy no longer exists.
        steps.push_back(Do([&](HWND sheet) { varied = VariedNames(WorkingOf(sheet)); }));
        steps.push_back(Cancel());
        RunWizard(0, std::move(steps), c.choosers, c.boxes);
        EXPECT_EQ(varied, c.varied);
    }
}

TEST_F(MulrunWizard, ValueEditsSpinsAndNominalChecksGiveThePartsMessages) {
    // The four numbers are what the working copy holds for k after the actions, whether or not the
    // page was left. k starts with minimum 1, maximum 3, nominal 2 and percentage 1, so a row
    // names a different value only where its actions changed one.
    struct Case {
        const char* name;
        int runType;
        Steps actions; // on the parameters page, k selected
        std::vector<Box> boxes;
        int page; // where the wizard is afterwards
        double minimum, maximum, nominal, percentage;
    };
    const std::wstring error = L"Veltra Error";
    const Box larger{error, L"The nominal value cannot be larger than the maximum value"};
    const Box smaller{error, L"The nominal value cannot be smaller than the minimum value"};
    // Only some run types check the nominal value. A sweep moves on with minimum 2.5 above nominal
    // 2, while an optimisation stays on 203 both for Next and for Back. A refusal does not undo
    // the typing: the working copy then holds the nominal 10 that was refused. A percentage of 0
    // is replaced by 1, and -1 brings a message and leaves the old 1, yet the page is still left.
    const Case cases[] = {
        {"a sweep keeps a nominal value outside",
         0,
         {TypeInto(Pars::kMinimumEdit, L"2.5"), Next()},
         {},
         204,
         2.5,
         3,
         2,
         1},
        {"an optimisation refuses it above",
         1,
         {TypeInto(Pars::kNominalEdit, L"10"), Next()},
         {larger},
         203,
         1,
         3,
         10,
         1},
        {"and below", 1, {TypeInto(Pars::kNominalEdit, L"0.5"), Back()}, {smaller}, 203, 1, 3, 0.5, 1},
        {"a range moved past the nominal value",
         1,
         {TypeInto(Pars::kMinimumEdit, L"2.5"), Next()},
         {smaller},
         203,
         2.5,
         3,
         2,
         1},
        {"in range goes on", 2, {TypeInto(Pars::kNominalEdit, L"2.5"), Next()}, {}, 204, 1, 3, 2.5, 1},
        {"a percentage of 0 becomes 1",
         5,
         {TypeInto(Pars::kPercentageEdit, L"0"), Next()},
         {},
         204,
         1,
         3,
         2,
         1},
        {"a percentage of 7", 5, {TypeInto(Pars::kPercentageEdit, L"7"), Next()}, {}, 204, 1, 3, 2, 7},
        {"a negative percentage does not read",
         5,
         {TypeInto(Pars::kPercentageEdit, L"-1"), Next()},
         {{L"", L"Please enter a number between 0 and 1e+307."}},
         204,
         1,
         3,
         2,
         1},
        {"nominal spin up",
         1,
         {Do([](HWND sheet) { EXPECT_TRUE(user::Spin(sheet, Pars::kNominalSpin, 1)); }),
          wizard_steps::ShowsText(Pars::kNominalEdit, L"3"), Next()},
         {},
         204,
         1,
         3,
         3,
         1},
        {"nominal spin never below 0",
         1,
         {TypeInto(Pars::kMinimumEdit, L"-5"), TypeInto(Pars::kNominalEdit, L"0"),
          Do([](HWND sheet) { EXPECT_TRUE(user::Spin(sheet, Pars::kNominalSpin, -1)); }),
          wizard_steps::ShowsText(Pars::kNominalEdit, L"0"), Next()},
         {},
         204,
         -5,
         3,
         0,
         1},
        {"minimum and maximum spins",
         0,
         {Do([](HWND sheet) {
              // The size of a spin step depends on the value and the direction: 1 goes down to
              // 0.9, a step of 0.1, whereas 3 goes up to 4, a step of 1.
              EXPECT_TRUE(user::Spin(sheet, Pars::kMinimumSpin, -1));
              EXPECT_TRUE(user::Spin(sheet, Pars::kMaximumSpin, 1));
          }),
          Next()},
         {},
         204,
         0.9,
         4,
         2,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without clearing, each case would add another variable beside the one from the case
        // before, and the checks below read only index 0.
        settings().ClearVariables();
        VaryK();
        Steps steps = ToParsPage(c.runType);
        steps.insert(steps.end(), c.actions.begin(), c.actions.end());
        // Tells a refused turn from a completed one: 203 means the page held the user back, 204
        // that Next went through.
        steps.push_back(OnPage(c.page));
        steps.push_back(Do([&](HWND sheet) {
            const MulrunVar& k = *WorkingOf(sheet).GetVariable(0);
            EXPECT_DOUBLE_EQ(k.GetMinimum(), c.minimum);
            EXPECT_DOUBLE_EQ(k.GetMaximum(), c.maximum);
            EXPECT_DOUBLE_EQ(k.GetNominal(), c.nominal);
            EXPECT_DOUBLE_EQ(k.GetTolerancePercentage(), c.percentage);
        }));
        steps.push_back(Cancel());
        RunWizard(0, std::move(steps), {}, c.boxes);
    }
}

// A variable selected with the keys shows its values as a clicked one does,
// and what was typed for the variable left stays with it.
TEST_F(MulrunWizard, AVariableSelectedByTheKeysShowsAndKeepsItsValues) {
    VaryK();
    // The last argument is the sweep method, 0 for logarithmic. T differs from k in range and in
    // method, so each switch of selection is visible in every control checked.
    Vary(L"T", 0.1, 0.9, 0);
    // The list must have the focus first, otherwise the key would go to whichever control was used
    // last, such as the edit field just typed into.
    auto press = [](UINT key) {
        return Do([key](HWND sheet) {
            ASSERT_TRUE(user::Focus(sheet, Pars::kList));
            ASSERT_TRUE(user::PressKey(sheet, key));
        });
    };
    auto shows = [](const wchar_t* minimum, const wchar_t* maximum, int logarithmic) {
        return Do([=](HWND sheet) {
            EXPECT_EQ(user::Text(sheet, Pars::kMinimumEdit), minimum);
            EXPECT_EQ(user::Text(sheet, Pars::kMaximumEdit), maximum);
            EXPECT_EQ(user::Checked(sheet, Pars::kLogarithmicRadio), logarithmic ? BST_CHECKED : BST_UNCHECKED);
        });
    };
    Steps steps = ToParsPage(0);
    // Down moves from k to T, Home back to k, and End to T again. The 0.2 typed for T is not
    // confirmed by any button, so it must be stored as the selection leaves T; the last look at T
    // shows 0.2 to 0.9. In the same way the 4 typed for k must not end up in T.
    const Steps actions = {press(VK_DOWN), shows(L"0.1", L"0.9", 1), TypeInto(Pars::kMinimumEdit, L"0.2"),
                           press(VK_HOME), shows(L"1", L"3", 0), TypeInto(Pars::kMaximumEdit, L"4"),
                           press(VK_END), shows(L"0.2", L"0.9", 1), Next(), OnPage(204),
                           Do([](HWND sheet) {
                               // The values are read after Next, so they also include whatever the
                               // page stores when it is left.
                               const MulrunSettings& working = WorkingOf(sheet);
                               EXPECT_DOUBLE_EQ(working.GetVariable(0)->GetMinimum(), 1.0);
                               EXPECT_DOUBLE_EQ(working.GetVariable(0)->GetMaximum(), 4.0);
                               EXPECT_DOUBLE_EQ(working.GetVariable(1)->GetMinimum(), 0.2);
                               EXPECT_DOUBLE_EQ(working.GetVariable(1)->GetMaximum(), 0.9);
                               EXPECT_EQ(working.GetVariable(1)->SweepMethod, 0);
                           }),
                           Cancel()};
    steps.insert(steps.end(), actions.begin(), actions.end());
    RunWizard(0, std::move(steps));
}

// Start mode 1 opens directly on the parameters page with nothing varied. Exactly one message is
// expected, so Back must leave the page without asking for a variable.
TEST_F(MulrunWizard, WithoutVariablesNextAsksForOneAndBackIsAllowed) {
    RunWizard(1, {Next(), OnPage(203), Back(), OnPage(201), Cancel()}, {},
              {{L"Veltra Error", L"At least one parameter should be specified"}});
}

TEST_F(MulrunWizard, ValuesAreShownAndStoredInTheDisplayUnit) {
    // J is stored in its base unit and shown in millimetres, so the range 0.5 to 1.5 reads as 500
    // to 1500.
    Vary(L"Plant\\Motor\\J", 0.5, 1.5);
    RunWizard(3, {Next(), wizard_steps::ShowsText(Pars::kMinimumEdit, L"500"),
                  wizard_steps::ShowsText(Pars::kNominalEdit, L"1000"), TypeInto(Pars::kMaximumEdit, L"2000"),
                  TypeInto(Pars::kNominalEdit, L"1200"), Next(), OnPage(204), Do([](HWND sheet) {
                      // The conversion also runs the other way: 2000 typed is stored as 2.0 and
                      // 1200 as 1.2. The new nominal value lies between 500 and 2000, so the curve
                      // fit's range check lets Next through.
                      const MulrunVar& j = *WorkingOf(sheet).GetVariable(0);
                      EXPECT_DOUBLE_EQ(j.GetMaximum(), 2.0);
                      EXPECT_DOUBLE_EQ(j.GetNominal(), 1.2);
                  }),
                  Cancel()});
}

TEST_F(MulrunWizard, ColumnsAndValueControlsFollowTheRunType) {
    using Ids = std::vector<int>;
    // Controls that appear and disappear together form one group. A case can then say what it
    // shows by naming groups, and a new control needs adding in one place only.
    const Ids sweep = {Pars::kLinearRadio, Pars::kLogarithmicRadio, Pars::kSweepGroup};
    const Ids distribution = {Pars::kUniformRadio, Pars::kGaussianRadio, Pars::kDistributionGroup};
    const Ids mean = {Pars::kMeanStatic,      Pars::kMeanEdit,      Pars::kMeanSpin,
                      Pars::kDeviationStatic, Pars::kDeviationEdit, Pars::kDeviationSpin};
    const Ids nominal = {Pars::kNominalStatic, Pars::kNominalEdit, Pars::kNominalSpin};
    const Ids percentage = {Pars::kPercentageStatic, Pars::kPercentageEdit, Pars::kPercentageSpin,
                            Pars::kPercentSign};
    // The union of the groups goes to the visibility check next to each case's own list, so that
    // controls outside that list can be checked as hidden.
    Ids all;
    for (const Ids* group : {&sweep, &distribution, &mean, &nominal, &percentage})
        all.insert(all.end(), group->begin(), group->end());
    auto join = [](std::initializer_list<const Ids*> groups) {
        Ids ids;
        for (const Ids* group : groups)
            ids.insert(ids.end(), group->begin(), group->end());
        return ids;
    };
    struct Case {
        int runType;
        int gaussian;
        Ids shown;
        std::vector<std::wstring> headings;
        const wchar_t* description;
    };
    // These four columns are present for each run type; an optimisation has no others, and the
    // rest append one or two.
    const std::vector<std::wstring> base = {L"Name", L"Type", L"Minimum", L"Maximum"};
    auto with = [&](std::vector<std::wstring> more) {
        std::vector<std::wstring> headings = base;
        headings.insert(headings.end(), more.begin(), more.end());
        return headings;
    };
    // The controls and the columns vary separately. For run type 9 a Gaussian distribution adds
    // the mean and deviation controls but leaves the headings as they are, and run type 4 shows
    // nominal value and percentage under a Sweep column. Run type 11 is not a known kind and still
    // gets a usable page with a fallback description.
    const Case cases[] = {
        {0, 0, sweep, with({L"Sweep"}),
         L"Parameter Sweep: Choose the Parameters/Initial values that will be changed during the multiple "
         L"run "
         L"simulation"},
        {1, 0, nominal, base,
         L"Optimization: Choose the parameters/initial values that may be changed by the "
         L"optimization method."},
        // The wizard reaches a Monte Carlo run only through the tolerance page (run type 9).
        {9, 0, distribution, with({L"Nominal Value", L"Deviation"}),
         L"Monte Carlo Analysis: Choose the statistical distribution for the parameters/initial values"},
        {9, 1, join({&distribution, &mean}), with({L"Nominal Value", L"Deviation"}),
         L"Monte Carlo Analysis: Choose the statistical distribution for the parameters/initial values"},
        {4, 0, join({&nominal, &percentage}), with({L"Sweep"}),
         L"DLL: Choose the Parameters which may be changed by the DLL multiple run routine"},
        {7, 0, join({&nominal, &percentage}), with({L"Nominal Value", L"Deviation"}),
         L"Multiple Parameter Tolerance Analysis: Choose the Parameters for which the combined tolerance "
         L"should be "
         L"obtained"},
        {10, 0, nominal, with({L"Sweep"}),
         L"Variation Analysis: Choose the initial statistical distribution for the parameters/initial "
         L"values."},
        {11, 0, join({&nominal, &percentage}), with({L"Sweep"}), L"Unknown method: Just do something"},
    };
    VaryK();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.runType);
        // The stored coding is the reverse of the flag in the case: 0 is Gaussian and 1 is
        // uniform.
        settings().GetVariable(0)->Distribution = c.gaussian ? 0 : 1;
        Steps steps = ToParsPage(c.runType);
        steps.push_back(wizard_steps::Visible(all, c.shown));
        steps.push_back(wizard_steps::ShowsText(Pars::kDescription, c.description));
        steps.push_back(Do([&](HWND sheet) {
            // A list view has no message that returns its number of columns, so they are counted
            // on its header control.
            HWND header =
                reinterpret_cast<HWND>(SendMessageW(user::Control(sheet, Pars::kList), LVM_GETHEADER, 0, 0));
            ASSERT_NE(header, nullptr);
            const int columns = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
            std::vector<std::wstring> headings;
            for (int i = 0; i < columns; ++i) {
                // Cleared for each column, so a failed request gives an empty heading and a
                // visible mismatch, not the text of the previous column.
                wchar_t text[64] = {};
                LVCOLUMNW column{};
                // The mask tells the control which members to fill; the text is copied into the
                // given buffer, up to 64 characters with the terminator.
                column.mask = LVCF_TEXT;
                column.pszText = text;
                column.cchTextMax = 64;
                SendMessageW(user::Control(sheet, Pars::kList), LVM_GETCOLUMNW, i,
                             reinterpret_cast<LPARAM>(&column));
                headings.push_back(text);
            }
            // Compares number, order and text of the columns together, so a column too many fails
            // as well as a missing one.
            EXPECT_EQ(headings, c.headings);
        }));
        steps.push_back(Cancel());
        RunWizard(0, std::move(steps));
    }
}

// ---- The run properties page ----

TEST_F(MulrunWizard, ThePropertiesPageCountsTheRunsAndAsksAboveAHundred) {
    // The answers also say how many questions are expected: one for each answer, and none when the
    // list is empty.
    struct Case {
        const char* name;
        int variables;
        Steps actions;            // on the properties page
        std::vector<int> answers; // of the questions asked
        // Null stands for a hidden number, which is the case with a single variable.
        const wchar_t* shown;     // the number of runs, null when hidden
        int page;
    };
    const Box question{
        L"Veltra Warning",
        L"A lot of runs are requested without clearing after every run,\nthis could result in memory "
        L"allocation problems.\nDo you wish to continue?"};
    // Ten steps are the default and joining is on, so three variables vary together in 10 runs.
    // Unticking the join check makes a full grid: 10 x 10 x 10 = 1000 runs for three variables and
    // 10 x 10 = 100 for two. The question needs more than 100 runs and clearing switched off, so
    // the plain full grid passes silently and so does exactly 100. One spin takes the steps from
    // 10 to 20.
    const Case cases[] = {
        {"joined", 3, {Next()}, {}, L"10", 216},
        {"full grid of three", 3, {Press(Props::kJoinCheck), Next()}, {}, L"1000", 216},
        {"many runs drawn without clearing: No stays",
         3,
         {Press(Props::kJoinCheck), Press(Props::kClearCheck), Next()},
         {IDNO},
         L"1000",
         202},
        {"and Yes goes on",
         3,
         {Press(Props::kJoinCheck), Press(Props::kClearCheck), Next()},
         {IDYES},
         L"1000",
         216},
        {"Back asks too",
         3,
         {Press(Props::kJoinCheck), Press(Props::kClearCheck), Back()},
         {IDNO},
         L"1000",
         202},
        {"a hundred runs ask nothing",
         2,
         {Press(Props::kJoinCheck), Press(Props::kClearCheck), Next()},
         {},
         L"100",
         216},
        {"one variable shows no number",
         1,
         {Press(Props::kJoinCheck), Press(Props::kClearCheck), Next()},
         {},
         nullptr,
         216},
        {"spun steps",
         3,
         {Do([](HWND sheet) { EXPECT_TRUE(user::Spin(sheet, Props::kStepsSpin, 1)); }), Next()},
         {},
         L"20",
         216},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The number of varied parameters decides the result, so those of the previous case must
        // be gone before the new ones are added.
        settings().ClearVariables();
        const wchar_t* names[] = {L"k", L"T", L"y0"};
        for (int i = 0; i < c.variables; ++i)
            Vary(names[i], 0.1, 1.0);
        // Three times Next leads from 201 over 203 and 204 to the properties page, where the
        // actions of the case begin.
        Steps steps = {Next(), Next(), Next(), OnPage(202)};
        steps.insert(steps.end(), c.actions.begin(), c.actions.end());
        steps.push_back(OnPage(c.page));
        // The number can be read from the control only while the properties page is still the
        // active one, that is, after the answer No.
        if (c.page == 202)
            steps.push_back(Do([&](HWND sheet) {
                EXPECT_EQ(user::IsVisible(sheet, Props::kActualRuns), c.shown != nullptr);
                if (c.shown) EXPECT_EQ(user::Text(sheet, Props::kActualRuns), c.shown);
                EXPECT_EQ(WorkingOf(sheet).ClearAfterRun, 0) << "what was read stays in the working copy";
            }));
        else
            steps.push_back(Do([&](HWND sheet) {
                // On the finish page the number is worked out again from the working copy, which
                // also proves that the pressed checks and the spun steps were stored. Three
                // variables not joined at 10 steps must give 1000 again.
                const int steps = WorkingOf(sheet).Steps;
                const int joined = WorkingOf(sheet).JoinParameterVariation;
                // The function returns -1 where the page shows no number, which is how a null in
                // the case is compared.
                EXPECT_EQ(CMulrunPropertiesPage::ActualRuns(0, 0, joined, steps, c.variables),
                          c.shown ? std::stoi(c.shown) : -1);
            }));
        steps.push_back(Cancel());
        // The driver is set up by hand here because the question must be answered differently from
        // case to case.
        ScriptedUiDriver driver;
        driver.Dialog(L"", std::move(steps));
        // The answers are queued in the order in which the questions will come up, and before the
        // run, because the wizard blocks on a question until it has an answer.
        for (int answer : c.answers)
            driver.MessageBox(answer);
        RunWizard(0, driver);
        // Each answer stands for one showing of the same question; a case without answers thereby
        // demands that no message box appeared.
        wizard_steps::ExpectRunSeen(driver, std::vector<Box>(c.answers.size(), question));
    }
}

TEST_F(MulrunWizard, ThePropertiesPageShowsWhatTheRunTypeUses) {
    using Ids = std::vector<int>;
    const Ids all = {Props::kOptimizationGroup, Props::kStartNominalRadio, Props::kStartSweepRadio,
                     Props::kStartRandomRadio,  Props::kStepsStatic,       Props::kStepsEdit,
                     Props::kStepsSpin,         Props::kCopyStatesCheck,   Props::kJoinCheck,
                     Props::kClearCheck,        Props::kActualStatic,      Props::kActualRuns,
                     Props::kDrawCheck,         Props::kRedrawCheck};
    // The start options belong to an optimisation only. They stay visible whichever of them is
    // selected, while the steps below depend on the selection.
    const Ids start = {Props::kOptimizationGroup, Props::kStartNominalRadio, Props::kStartSweepRadio,
                       Props::kStartRandomRadio};
    const Ids stepsIds = {Props::kStepsStatic, Props::kStepsEdit, Props::kStepsSpin};
    // Drawing and redrawing are offered for each run type, so they are put in first, and a case
    // lists only what comes on top. An empty list therefore means these two checks and nothing
    // else.
    auto join = [](std::initializer_list<Ids> groups) {
        Ids ids = {Props::kDrawCheck, Props::kRedrawCheck};
        for (const Ids& group : groups)
            ids.insert(ids.end(), group.begin(), group.end());
        return ids;
    };
    struct Case {
        const char* name;
        int runType;
        int start; // the optimisation start option stored
        Ids shown;
        // These differ from the stored 1 and 0 wherever the run type does not offer the two
        // checks.
        int copyFromStates, clearAfterRun; // in the working copy on the page
    };
    // A hidden check does not keep its stored value: copying the states goes to 0 and clearing
    // after a run goes to 1. Only the library run shows both checks, and it keeps the 1 and 0 from
    // the settings. For an optimisation the start option adds controls: none from the nominal
    // value, steps with joining and the run count from a sweep, and steps alone from random
    // values.
    const Case cases[] = {
        {"sensitivity", 5, 0, join({}), 0, 1},
        {"library", 4, 0, join({{Props::kCopyStatesCheck, Props::kClearCheck}}), 1, 0},
        {"optimisation from the nominal value", 1, 0, join({start}), 0, 1},
        {"optimisation from a sweep", 1, 1,
         join({start, stepsIds, {Props::kJoinCheck, Props::kActualStatic, Props::kActualRuns}}), 0, 1},
        {"optimisation from random values", 1, 2, join({start, stepsIds}), 0, 1},
        {"Monte Carlo", 3, 0, join({stepsIds}), 0, 1},
    };
    Vary(L"k", 0.1, 1.0);
    // Needed by the optimisation cases, whose way to the parameters page passes the result page.
    settings().OptimizationVariable = MyString(L"y");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Chosen as the opposite of what the page forces for hidden checks. With 0 and 1 stored, a
        // page that forced nothing would pass unnoticed.
        settings().CopyFromStates = 1;
        settings().ClearAfterRun = 0;
        settings().ActionBeforeOptimization = c.start;
        Steps steps = ToParsPage(c.runType);
        // The nominal field is filled only where it is visible, so one list of steps serves all
        // run types. 0.5 lies between the 0.1 and 1.0 of k, and the two Next steps then lead over
        // 204 to 202.
        steps.insert(steps.end(),
                     {Do([](HWND sheet) {
                          // The nominal value in range for the checks of the parameters page.
                          if (user::IsVisible(sheet, Pars::kNominalEdit))
                              EXPECT_TRUE(user::SetText(sheet, Pars::kNominalEdit, L"0.5"));
                      }),
                      Next(), Next(), OnPage(202), wizard_steps::Visible(all, c.shown), Do([&](HWND sheet) {
                          EXPECT_EQ(WorkingOf(sheet).CopyFromStates, c.copyFromStates);
                          EXPECT_EQ(WorkingOf(sheet).ClearAfterRun, c.clearAfterRun);
                      }),
                      Cancel()});
        RunWizard(0, std::move(steps));
    }
}

TEST_F(MulrunWizard, ClearingIsOnlyOfferedWhileDrawing) {
    // Start mode 1 opens on the parameters page, so two Next steps reach the properties page.
    // Drawing is on by default; the single press turns it off, and the clear check must be
    // disabled at once, without leaving the page.
    VaryK();
    RunWizard(1, {Next(), Next(), OnPage(202), wizard_steps::Enabled(Props::kClearCheck, true),
                  Press(Props::kDrawCheck), wizard_steps::Enabled(Props::kClearCheck, false), Cancel()});
}

// ---- Finish page, help, renderings ----

TEST_F(MulrunWizard, TheFinishPageSummarisesTheRunType) {
    struct Case {
        int runType;
        const wchar_t* summary;
    };
    // The last row is a number outside the known kinds and must give a text of its own, not an
    // empty summary.
    const Case cases[] = {{0, L"Multiple Run Type: Parameter Sweep"},
                          {8, L"Multiple Run Type: Allocation"},
                          {10, L"Multiple Run Type: Variation Analysis"},
                          {11, L"Multiple Run Type: Unknown multiple run definition"}};
    // The summary depends on the run type alone and can be asked for without a wizard, so kinds
    // that the run-type page does not offer are covered too.
    for (const Case& c : cases)
        EXPECT_EQ(std::wstring(CMulrunFinishPage::Summary(c.runType).Text()), c.summary) << c.runType;
}

TEST_F(MulrunWizard, HelpShowsTheRunTypesTopic) {
    struct Case {
        int runType;
        const wchar_t* topic;
    };
    // Several types share a topic: 3 and 9 both open the Monte Carlo page, and types without a
    // page of their own, such as 6, 8 and the unknown 11, open the toolbox's general one.
    const Case cases[] = {{0, L"Toolboxes/Time_Domain_Toolbox/ParameterSweep.htm"},
                          {1, L"Toolboxes/Time_Domain_Toolbox/Optimization.htm"},
                          {2, L"Toolboxes/Time_Domain_Toolbox/CurveFitting.htm"},
                          {3, L"Toolboxes/Time_Domain_Toolbox/MonteCarloAnalysis.htm"},
                          {4, L"Toolboxes/Time_Domain_Toolbox/ExternalDLL.htm"},
                          {5, L"Toolboxes/Time_Domain_Toolbox/Sensitivity_Analysis.htm"},
                          {6, L"Toolboxes/Time_Domain_Toolbox/time_domain_toolbox.htm"},
                          {8, L"Toolboxes/Time_Domain_Toolbox/time_domain_toolbox.htm"},
                          {9, L"Toolboxes/Time_Domain_Toolbox/MonteCarloAnalysis.htm"},
                          {10, L"Toolboxes/Time_Domain_Toolbox/VariationAnalysis.htm"},
                          {11, L"Toolboxes/Time_Domain_Toolbox/time_domain_toolbox.htm"}};
    VaryK();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.runType);
        // Start mode 0 keeps the stored run type, so this alone selects the topic that the finish
        // page must open.
        settings().RunType = c.runType;
        ScriptedUiDriver driver;
        // The run-type page's own topic, then the finish page's.
        driver.Dialog(L"", {Press(CMulrunWizardPage::kHelpButton), Do([](HWND sheet) {
                                // Goes straight to the finish page, so that no case has to satisfy
                                // the pages in between, some of which refuse Next for their run
                                // type.
                                SheetOf(sheet)->SetActivePage(&SheetOf(sheet)->finishPage);
                            }),
                            Press(CMulrunWizardPage::kHelpButton), Cancel()});
        RunWizard(0, driver);
        // Both requests are compared in order. The first is the same for each run type, because
        // the run-type page has a fixed topic; only the second follows the type.
        EXPECT_EQ(wizard_steps::OpenRequests(driver),
                  (std::vector<std::wstring>{HelpTopicLocation(CMulrunTypePage::kHelpTopic, 12),
                                             HelpTopicLocation(c.topic, 12)}));
    }
}

TEST_F(MulrunWizard, EveryPageRendersWithoutADisplay) {
    VaryK();
    Vary(L"Plant\\Motor\\J", 0.5, 1.5);
    // The page number becomes part of the file name, so page 201 belongs to wizard_201.png in the
    // test data of this source file.
    auto renders = [](const char* name) {
        return wizard_steps::Renders(
            testing_support::TestDataFile(__FILE__, std::string("wizard_") + name + ".png"));
    };
    // A sweep's pages, then those of the other kinds.
    RunWizard(0, {renders("201"), Next(), renders("203"), Next(), renders("204"), Next(), renders("202"),
                  Next(), renders("216"), Cancel()});
    // A stored run type decides where Next leads from 201: 4 goes to page 224 and 5, further down,
    // to 214. The result page 215 is opened directly by start mode 2. Together with the sweep's
    // five pages that makes eight pictures.
    settings().RunType = 4;
    RunWizard(0, {Next(), renders("224"), Cancel()});
    settings().RunType = 1;
    RunWizard(2, {renders("215"), Cancel()});
    settings().RunType = 5;
    RunWizard(0, {Next(), renders("214"), Cancel()});
}

}  // namespace
