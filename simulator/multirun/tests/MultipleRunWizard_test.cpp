// The multiple-run wizard run as the host opens it (Model::MultipleRunWizard)
// on a model with parameters, initial values and a matrix parameter, driven
// through the UI driver: the pages each start mode opens and the run type it
// presets, Next and Back along the page table and the history, the edits of
// the parameters page and the run properties page in the working copy, the
// Finish and Cancel outcomes in the model's settings, the refusal while a
// run holds the model, the help topics and the rendered pages.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "MulrunTestSupport.h"
#include "app/HelpTopics.h"
#include "dialogs/ParInitsDlg.h"
#include "model/Variable.h"
#include "multirun/MultipleRunWizardSheet.h"
#include "platform/app.h"
#include "platform/ctrlconst.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "testing/RunHoldingTheLock.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/WizardSteps.h"

namespace {

using platform::ScriptedUiDriver;
using Step = ScriptedUiDriver::Step;
using Steps = std::vector<Step>;
using Sheet = CMultipleRunWizardSheet;
using Pars = CMulrunParsInitsPage;
using Props = CMulrunPropertiesPage;
using wizard_steps::Back;
using wizard_steps::Box;
using wizard_steps::Cancel;
using wizard_steps::Finish;
using wizard_steps::Next;
using wizard_steps::Press;
using wizard_steps::TypeInto;
namespace user = platform::user;

constexpr const wchar_t* kChooserCaption = L"Parameters and Initial Values";
constexpr const wchar_t* kSubmodelChooserCaption = L"Model Chooser";

// The page the sheet shows, by the caption a person sees.
int PageOf(HWND sheet) {
    static const std::map<std::wstring, int> pages = {
        {L"Multiple Run Wizard", Sheet::kTypePage},     {L"Optimization/CurveFitting", Sheet::kOptimizationPage},
        {L"Multiple Run Properties", Sheet::kPropertiesPage}, {L"DLL", Sheet::kDllPage},
        {L"Parameters/Initial values", Sheet::kParsInitsPage}, {L"Tolerance Analysis", Sheet::kTolerancePage},
        {L"Result", Sheet::kCriteriumPage},             {L"Multiple Run Finish", Sheet::kFinishPage}};
    const auto found = pages.find(wizard_steps::SheetCaption(sheet));
    return found == pages.end() ? -1 : found->second;
}

CMultipleRunWizardSheet* SheetOf(HWND sheet) { return dynamic_cast<CMultipleRunWizardSheet*>(CWnd::FromHandle(sheet)); }
MulrunSettings& WorkingOf(HWND sheet) { return *SheetOf(sheet)->workingSettings; }

Step OnPage(int id) {
    return [id](HWND sheet) { EXPECT_EQ(PageOf(sheet), id); };
}
Step Do(std::function<void(HWND)> action) { return Step(std::move(action)); }

// The settings in their text form.
std::string SettingsText(CMultipleRun& run) {
    std::ostringstream out;
    run.WriteText(out, 3.4);
    return out.str();
}

class MulrunWizard : public FakeModelTest {
protected:
    void SetUp() override {
        FakeModelTest::SetUp();
        const MyString none;
        ASSERT_TRUE(model->AddVariable(MyString(L"Plant\\Motor\\J"), 'P', kArithmeticReal, 0, &J, MyString(L"m"), none));
        ASSERT_TRUE(model->AddVariable(MyString(L"Plant\\Motor\\A"), 'P', kArithmeticReal, 0, A, none, none, 2, 3));
        ASSERT_TRUE(model->AddVariable(MyString(L"Plant\\Motor\\on"), 'P', kArithmeticBoolean, 0, &on, none, none));
        ASSERT_TRUE(model->AddVariable(MyString(L"Plant\\Motor\\label"), 'P', kArithmeticString, 0, &label, none, none));
        ASSERT_TRUE(model->AddVariable(MyString(L"Plant\\Motor\\g"), 'k', kArithmeticReal, 0, &g, none, none));
        ASSERT_TRUE(model->AddVariable(MyString(L"Plant\\Motor\\w0"), 'I', kArithmeticReal, 0, &w0, none, none));
        ASSERT_TRUE(model->AddVariable(MyString(L"Plant\\Gear\\ratio"), 'P', kArithmeticReal, 0, &ratio, none, none));
    }
    // Runs the opener with the script; the driver afterwards.
    void RunWizard(int startMode, ScriptedUiDriver& driver) {
        platform::UiDriverScope scope(&driver);
        model->MultipleRunWizard(startMode);
    }
    // The sheet's steps then the further expectations (choosers, boxes).
    void RunWizard(int startMode, Steps steps, std::function<void(ScriptedUiDriver&)> more = {},
                   std::vector<Box> boxes = {}) {
        ScriptedUiDriver driver;
        driver.Dialog(L"", std::move(steps));
        if (more) more(driver);
        for (size_t i = 0; i < boxes.size(); ++i) driver.MessageBox(IDOK);
        RunWizard(startMode, driver);
        wizard_steps::ExpectRunSeen(driver, boxes);
    }
    // The parameter chooser answered with the entry of that full name.
    static void ChooseParameter(ScriptedUiDriver& driver, std::wstring name) {
        driver.Dialog(kChooserCaption, {[name](HWND d) {
                                            HWND list = user::Control(d, CParInitsDlg::kEntryList);
                                            const int index = static_cast<int>(SendMessageW(
                                                list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                reinterpret_cast<LPARAM>(name.c_str())));
                                            ASSERT_GE(index, 0) << platform::WideToUtf8(name);
                                            EXPECT_TRUE(user::SelectListBoxItem(d, CParInitsDlg::kEntryList, index));
                                        },
                                        Press(IDOK)});
    }
    // The text of the submodel chooser's root (the model).
    static std::wstring RootText(HWND d) {
        HWND tree = user::Control(d, 1031);
        TVITEMW item{};
        wchar_t text[256] = {};
        item.mask = TVIF_TEXT;
        item.hItem = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
        item.pszText = text;
        item.cchTextMax = 256;
        SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
        return text;
    }
    // The submodel chooser answered with the tree path below the model.
    static void ChooseSubmodel(ScriptedUiDriver& driver, std::vector<std::wstring> below) {
        driver.Dialog(kSubmodelChooserCaption, {[below](HWND d) {
                                                     std::vector<std::wstring> path = {RootText(d)};
                                                     path.insert(path.end(), below.begin(), below.end());
                                                     HTREEITEM item = user::FindTreeItem(d, 1031, path);
                                                     ASSERT_NE(item, nullptr);
                                                     EXPECT_TRUE(user::SelectTreeItem(d, 1031, item));
                                                 },
                                                 Press(IDOK)});
    }
    // From the run-type page (the run type stored) to the parameters page.
    Steps ToParsPage(int runType) {
        settings().RunType = runType;
        Steps steps = {Next()};
        if (runType != 0) steps.push_back(Next());
        steps.push_back(OnPage(Sheet::kParsInitsPage));
        return steps;
    }
    // The run's one varied variable k, with the bounds 1 and 3 and nominal 2.
    void VaryK() { Vary(L"k", 1.0, 3.0); }
    std::vector<std::wstring> VariedNames(const MulrunSettings& s) const {
        std::vector<std::wstring> names;
        for (int i = 0; i < s.GetVariableCount(); ++i) names.push_back(s.GetVariable(i)->Name.GetString());
        return names;
    }

    double J = 1.0, A[6] = {1, 2, 3, 4, 5, 6}, on = 1.0, label = 0.0, g = 9.81, w0 = 4.0, ratio = 3.0;
};

// ---- The page table ----

TEST_F(MulrunWizard, StartModesOpenTheirPageAndNextAndBackFollowThePageTable) {
    // Actions: "N" Next, "B" Back, "T<i>" clicks kind i of the run-type page.
    struct Case {
        const char* name;
        int startMode;
        int storedRunType;
        std::vector<std::string> actions;
        std::vector<int> pages;  // at the start and after each action
        int runTypeAtStart;
        int runTypeAtEnd;
    };
    const Case cases[] = {
        {"sweep there and back", 0, 0, {"N", "N", "N", "N", "B", "B", "B", "B"},
         {201, 203, 204, 202, 216, 202, 204, 203, 201}, 0, 0},
        {"optimisation", 0, 0, {"T1", "N", "N", "N", "N", "N", "B", "B", "B", "B", "B"},
         {201, 201, 215, 203, 204, 202, 216, 202, 204, 203, 215, 201}, 0, 1},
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
    VaryK();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings().RunType = c.storedRunType;
        std::vector<int> pages;
        Steps steps = {Do([&](HWND sheet) {
            pages.push_back(PageOf(sheet));
            EXPECT_EQ(WorkingOf(sheet).RunType, c.runTypeAtStart);
        })};
        for (const std::string& action : c.actions) {
            if (action == "N") steps.push_back(Next());
            else if (action == "B") steps.push_back(Back());
            else {
                const int radios[] = {CMulrunTypePage::kSweepRadio, CMulrunTypePage::kOptimizationRadio,
                                      CMulrunTypePage::kCurveFitRadio, CMulrunTypePage::kToleranceRadio,
                                      CMulrunTypePage::kLibraryRadio};
                steps.push_back(Press(radios[action[1] - '0']));
            }
            steps.push_back(Do([&](HWND sheet) { pages.push_back(PageOf(sheet)); }));
        }
        steps.push_back(Do([&](HWND sheet) { EXPECT_EQ(WorkingOf(sheet).RunType, c.runTypeAtEnd); }));
        steps.push_back(Cancel());
        RunWizard(c.startMode, std::move(steps));
        EXPECT_EQ(pages, c.pages);
        EXPECT_EQ(settings().RunType, c.storedRunType) << "Cancel keeps the run's settings";
    }
}

TEST_F(MulrunWizard, TheRunTypePageDescribesTheSelectedKind) {
    RunWizard(0, {wizard_steps::ShowsText(CMulrunTypePage::kDescription,
                                          L"Parameter Sweep: Perform a parameter sweep and monitor results."),
                  Press(CMulrunTypePage::kLibraryRadio),
                  wizard_steps::ShowsText(CMulrunTypePage::kDescription,
                                          L"External Multiple Run (DLL): Let the multiple run be controlled by a "
                                          L"user-defined function in a DLL."),
                  wizard_steps::Enabled(ID_WIZBACK, false), wizard_steps::Enabled(ID_WIZNEXT, true), Cancel()});
}

TEST_F(MulrunWizard, TheSheetIsTopmostAndTheThreadsMainWindowWhileItRuns) {
    RunWizard(0, {Do([](HWND sheet) {
                      EXPECT_TRUE(GetWindowLongPtrW(sheet, GWL_EXSTYLE) & WS_EX_TOPMOST);
                      EXPECT_EQ(AfxGetMainWnd(), CWnd::FromHandle(sheet));
                  }),
                  Cancel()});
}

// ---- Finish and Cancel ----

TEST_F(MulrunWizard, FinishWritesTheWorkingCopyAndCancelLeavesTheSettings) {
    VaryK();
    // The edits of a sweep on every page, the parameters page visited twice.
    auto edits = [&](Step last) -> Steps {
        return {Next(),
                Press(Pars::kAddButton),
                Do([](HWND sheet) { EXPECT_TRUE(user::ClickListItem(sheet, Pars::kList, 1)); }),
                TypeInto(Pars::kMinimumEdit, L"0.25"),
                TypeInto(Pars::kMaximumEdit, L"4"),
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
    const std::string before = SettingsText(run());
    RunWizard(0, edits(Cancel()), [](ScriptedUiDriver& d) { ChooseParameter(d, L"Plant\\Motor\\J"); });
    EXPECT_EQ(SettingsText(run()), before);

    RunWizard(0, edits(Finish()), [](ScriptedUiDriver& d) { ChooseParameter(d, L"Plant\\Motor\\J"); });
    const MulrunSettings& s = settings();
    EXPECT_EQ(VariedNames(s), (std::vector<std::wstring>{L"k", L"Plant\\Motor\\J"}));
    const MulrunVar& j = *s.GetVariable(1);
    EXPECT_EQ(j.variable, model->FindParameter(MyString(L"Plant\\Motor\\J"), nullptr, nullptr, 0));
    EXPECT_DOUBLE_EQ(j.Minimum, 0.25);
    EXPECT_DOUBLE_EQ(j.Maximum, 4.0);
    EXPECT_EQ(j.SweepMethod, 0);
    EXPECT_DOUBLE_EQ(s.GetVariable(0)->Minimum, 1.0);
    EXPECT_DOUBLE_EQ(s.GetVariable(0)->Maximum, 3.0);
    EXPECT_EQ(s.Steps, 7);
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
    MulrunLogCapture log(*model);
    ScriptedUiDriver driver;
    {
        RunHoldingTheLock run;
        RunWizard(0, driver);
    }
    EXPECT_TRUE(driver.Events().empty()) << "no wizard opened";
    EXPECT_EQ(log.Texts(kModelLogError),
              (std::vector<std::wstring>{L"Simulation Still running: Stop simulation first."}));
}

// ---- The parameters page ----

TEST_F(MulrunWizard, AddAddGroupAndDeleteEditTheWorkingCopy) {
    struct Case {
        const char* name;
        int runType;
        std::function<void(ScriptedUiDriver&)> choosers;
        Steps actions;
        std::vector<Box> boxes;
        std::vector<std::wstring> varied;  // the working copy's names afterwards
    };
    const std::wstring error = L"Veltra Error";
    auto add = [](std::wstring name) {
        return [name](ScriptedUiDriver& d) { ChooseParameter(d, name); };
    };
    const Case cases[] = {
        {"a scalar with its unit", 0, add(L"Plant\\Motor\\J"),
         {Press(Pars::kAddButton), Do([](HWND sheet) {
              EXPECT_EQ(user::ListItemText(sheet, Pars::kList, 1, 0), L"Plant\\Motor\\J {m}");
              EXPECT_EQ(user::ListItemText(sheet, Pars::kList, 1, 1), L"Parameter");
              EXPECT_EQ(user::ListItemText(sheet, Pars::kList, 1, 2), L"0.5");
              EXPECT_EQ(user::ListItemText(sheet, Pars::kList, 1, 3), L"1.5");
              EXPECT_EQ(user::ListItemText(sheet, Pars::kList, 1, 4), L"Linear");
          })},
         {},
         {L"k", L"Plant\\Motor\\J"}},
        {"a boolean parameter", 1, add(L"Plant\\Motor\\on"), {Press(Pars::kAddButton)}, {}, {L"k", L"Plant\\Motor\\on"}},
        {"an initial value", 3, add(L"Plant\\Motor\\w0"),
         {Press(Pars::kAddButton),
          Do([](HWND sheet) { EXPECT_EQ(user::ListItemText(sheet, Pars::kList, 1, 1), L"Initial Value"); })},
         {},
         {L"k", L"Plant\\Motor\\w0"}},
        {"a whole matrix", 0, add(L"Plant\\Motor\\A"), {Press(Pars::kAddButton)},
         {{error, L"Parameter \"Plant\\Motor\\A\": a complete vector is not supported yet.\nChoose every element "
                  L"separately."}},
         {L"k"}},
        {"a string", 0, add(L"Plant\\Motor\\label"), {Press(Pars::kAddButton)},
         {{error, L"Parameter \"Plant\\Motor\\label\" is of type string.\nIt cannot be chosen as an optimization "
                  L"variable."}},
         {L"k"}},
        {"a constant", 0, add(L"Plant\\Motor\\g"), {Press(Pars::kAddButton)},
         {{error, L"Variable \"Plant\\Motor\\g\" is a constant.\nIt cannot be chosen as an optimization variable."}},
         {L"k"}},
        {"one already varied", 0, add(L"k"), {Press(Pars::kAddButton)},
         {{error, L"Parameter \"k\" cannot be added.\nIt is already present as an optimization variable."}},
         {L"k"}},
        {"a cancelled chooser", 0,
         [](ScriptedUiDriver& d) { d.Dialog(kChooserCaption, {Press(IDCANCEL)}); },
         {Press(Pars::kAddButton)},
         {},
         {L"k"}},
        {"a submodel twice", 0,
         [](ScriptedUiDriver& d) {
             ChooseSubmodel(d, {L"Plant", L"Motor"});
             ChooseSubmodel(d, {L"Plant", L"Motor"});
         },
         {Press(Pars::kAddGroupButton), Press(Pars::kAddGroupButton),
          Do([](HWND sheet) { EXPECT_EQ(user::ListRowCount(sheet, Pars::kList), 9); })},
         {},
         {L"k", L"Plant\\Motor\\J", L"Plant\\Motor\\A[1,1]", L"Plant\\Motor\\A[1,2]", L"Plant\\Motor\\A[1,3]",
          L"Plant\\Motor\\A[2,1]", L"Plant\\Motor\\A[2,2]", L"Plant\\Motor\\A[2,3]", L"Plant\\Motor\\w0"}},
        {"delete the selected row", 0, add(L"Plant\\Motor\\J"),
         {Press(Pars::kAddButton), Do([](HWND sheet) { EXPECT_TRUE(user::ClickListItem(sheet, Pars::kList, 0)); }),
          Press(Pars::kDeleteButton), Do([](HWND sheet) {
              EXPECT_EQ(user::ListItemText(sheet, Pars::kList, 0, 0), L"Plant\\Motor\\J {m}");
              EXPECT_EQ(user::Text(sheet, Pars::kMinimumEdit), L"0.5") << "the next variable is selected";
          })},
         {},
         {L"Plant\\Motor\\J"}},
        {"delete the last row", 0, {},
         {Press(Pars::kDeleteButton), Do([](HWND sheet) {
              EXPECT_EQ(user::ListRowCount(sheet, Pars::kList), 0);
              EXPECT_EQ(user::Text(sheet, Pars::kMaximumEdit), L"1");
              EXPECT_EQ(user::Text(sheet, Pars::kPercentageEdit), L"1");
              EXPECT_EQ(user::Text(sheet, Pars::kMinimumEdit), L"0");
              EXPECT_EQ(user::Text(sheet, Pars::kNominalEdit), L"0");
              EXPECT_FALSE(user::IsEnabled(sheet, Pars::kDeleteButton));
          })},
         {},
         {}},
    };
    VaryK();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Steps steps = ToParsPage(c.runType);
        steps.insert(steps.end(), c.actions.begin(), c.actions.end());
        std::vector<std::wstring> varied;
        steps.push_back(Do([&](HWND sheet) { varied = VariedNames(WorkingOf(sheet)); }));
        steps.push_back(Cancel());
        RunWizard(0, std::move(steps), c.choosers, c.boxes);
        EXPECT_EQ(varied, c.varied);
    }
}

}  // namespace
