// The result, optimisation, library and tolerance-analysis pages of the
// multiple-run wizard driven through the UI driver: per page a table of
// inputs and the settings they store or the message they give, the variable
// chooser's picks, the library's own setup dialog, and a whole pass of the
// wizard for every run type it offers, compared with the settings' text form.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "MulrunWizardTestSupport.h"
#include "dialogs/ModelDlg.h"
#include "platform/text.h"
#include "testing/TempDir.h"
#include "testing/VariableChooserSteps.h"

namespace {

using namespace mulrun_wizard_tests;
using Crit = CMulrunCriteriumPage;
using Opt = CMultipleRunOptimizationPage;
using Dll = CMultipleRunDllPage;
using Tol = CMulrunToleranceAnalysisPage;

constexpr const wchar_t* kVariableChooserCaption = L"Variable Chooser";

// Extends the wizard fixture with the two kinds of variable the chooser buttons refuse: a vector
// taken as a whole and a string. Tests build a queue of steps, set up settings() and then call
// RunWizard. The steps run only while the wizard is open, so settings changed after that call no
// longer reach it.
class MulrunWizardPages : public MulrunWizard {
protected:
    // The base SetUp has to come first because it provides the model used here. A failed
    // ASSERT_TRUE returns from SetUp, and GoogleTest then skips the test body.
    void SetUp() override {
        MulrunWizard::SetUp();
        const MyString none;
        // The trailing 3 and 1 make v a column of three rows, so the picker's v[2] is expected as
        // row 1, column 0.
        ASSERT_TRUE(model->Variables().AddVariable(MyString(L"Plant\\Motor\\v"), 'V', kArithmeticReal, 0, v, none, none, 3, 1));
        ASSERT_TRUE(
            model->Variables().AddVariable(MyString(L"Plant\\Motor\\note"), 'V', kArithmeticString, 0, &note, none, none));
        VaryK();
    }
    // The variable chooser answered with these entries selected (none:
    // Cancel).
    static void Pick(ScriptedUiDriver& driver, std::vector<std::wstring> names) {
        // An empty list means Cancel, which differs from OK with nothing chosen: the tests expect
        // a cancelled chooser to leave the settings alone.
        if (names.empty()) {
            driver.Dialog(kVariableChooserCaption, {Press(IDCANCEL)});
            return;
        }
        std::vector<ScriptedUiDriver::Step> steps;
        // The flag is false for the first name and true for the later ones, so that {y, target}
        // ends with both entries selected rather than the second replacing the first.
        for (size_t i = 0; i < names.size(); ++i) steps.push_back(chooser_steps::Pick(names[i], i > 0));
        steps.push_back(Press(IDOK));
        driver.Dialog(kVariableChooserCaption, std::move(steps));
    }
    // From the run-type page (the run type stored) to the result page.
    Steps ToResultPage(int runType) {
        // These steps assume a wizard opened on the run-type page, as RunWizard(0, ...) does. The
        // closing OnPage makes a wrong route show up here, before the caller's own steps touch
        // controls of the result page.
        Steps steps = ToParsPage(runType);
        steps.push_back(Next());
        steps.push_back(OnPage(Sheet::kCriteriumPage));
        return steps;
    }
    // Both variables are registered by address, so their storage sits in the fixture and lasts as
    // long as the test body.
    double v[3] = {1, 2, 3};
    double note = 0.0;
};

// ---- The result page ----

TEST_F(MulrunWizardPages, TheResultPageStoresItsChoicesAndRefusesMissingVariables) {
    // One row is one complete wizard run: stored prepares the settings before it opens, actions
    // works the result page, and check looks at the working copy before Cancel throws it away.
    struct Case {
        const char* name;
        int runType;
        std::function<void(MulrunSettings&)> stored;
        Steps actions;  // on the result page
        std::vector<Box> boxes;
        // The page showing after the actions. In this table 202 means Next was accepted, and 204
        // means the page refused it and stayed.
        int page;
        // May be empty, as in the optimisation row, where the message and the page are the whole
        // expectation.
        std::function<void(const MulrunSettings&)> check;  // the working copy afterwards
    };
    // In the messages, variable 1 is the result and variable 2 the one it is compared with.
    const Box noResult{L"Veltra Error", L"Variable 1 is not given"};
    const Box noCompare{L"Veltra Error", L"Variable 2 is not given"};
    auto none = [](MulrunSettings&) {};
    const Case cases[] = {
        {"a sweep may leave both empty", 0, none, {Next()}, {}, 202, [](const MulrunSettings& s) {
             // The default is to compare with a value (UseCompareValue 1), so neither empty name
             // counts as missing in a sweep.
             EXPECT_TRUE(s.OptimizationVariable.IsEmpty());
             EXPECT_EQ(s.UseCompareValue, 1);
         }},
        {"a compare variable needs a result", 0,
         [](MulrunSettings& s) {
             s.CompareVariable = MyString(L"target");
             // 0 selects comparison with a variable, and that makes the otherwise optional result
             // of a sweep mandatory. The next row keeps the default 1: there the stored name
             // target does not matter, Next passes and the name is cleared.
             s.UseCompareValue = 0;
         },
         {Next()}, {noResult}, 204, [](const MulrunSettings& s) { EXPECT_EQ(s.UseCompareValue, 0); }},
        {"a compare value does not", 0,
         [](MulrunSettings& s) { s.CompareVariable = MyString(L"target"); }, {Next()}, {}, 202,
         [](const MulrunSettings& s) { EXPECT_TRUE(s.CompareVariable.IsEmpty()); }},
        {"an optimisation needs a result", 1, none, {Next()}, {noResult}, 204, {}},
        {"a curve fit refuses a compare value", 2,
         [](MulrunSettings& s) { s.OptimizationVariable = MyString(L"y"); }, {TypeInto(Crit::kCompareValueEdit, L"3"), Next()},
         {noCompare}, 204, [](const MulrunSettings& s) {
             // The typed 3 is in the working copy although Next was refused, so the page stores
             // its fields before it checks them. A refusal here does not mean an unchanged copy.
             EXPECT_DOUBLE_EQ(s.CompareValue, 3.0);
             EXPECT_EQ(s.UseCompareValue, 1);
         }},
        {"a curve fit folds with the integral of the square", 2,
         [](MulrunSettings& s) {
             s.OptimizationVariable = MyString(L"y");
             s.CompareVariable = MyString(L"target");
             s.UseCompareValue = 0;
             // A stored usage of 0 is not honoured for a curve fit. The page shows the integral of
             // the square selected, disables the end value button, and Next stores 4.
             s.ResultVarUsage = 0;
         },
         {wizard_steps::Checked(Crit::kIntegralSquareRadio, BST_CHECKED), wizard_steps::Enabled(Crit::kEndValueRadio, false),
          Next()},
         {}, 202, [](const MulrunSettings& s) {
             EXPECT_EQ(s.ResultVarUsage, 4);
             EXPECT_EQ(std::wstring(s.CompareVariable.Text()), L"target");
             EXPECT_DOUBLE_EQ(s.CompareValue, 0.0);
         }},
        {"a usage outside the range", 0, [](MulrunSettings& s) { s.ResultVarUsage = 7; },
         {wizard_steps::Checked(Crit::kEndValueRadio, BST_CHECKED), Next()}, {}, 202,
         [](const MulrunSettings& s) { EXPECT_EQ(s.ResultVarUsage, 0); }},
        {"a usage chosen", 3, [](MulrunSettings& s) { s.OptimizationVariable = MyString(L"y"); },
         {Press(Crit::kSumSquareRadio), Next()}, {}, 202,
         [](const MulrunSettings& s) { EXPECT_EQ(s.ResultVarUsage, 2); }},
        {"asymmetric bandwidths made symmetric", 6,
         [](MulrunSettings& s) {
             s.OptimizationVariable = MyString(L"y");
             s.BandwidthBelow = 5.0;
             // Unequal widths, 5 and 10, open the page with the symmetric box cleared. Ticking it
             // disables the Above edit, and Next then stores the Below width for both, giving 5
             // and 5; the old 10 is lost.
             s.BandwidthAbove = 10.0;
         },
         {wizard_steps::Checked(Crit::kSymmetricCheck, BST_UNCHECKED), wizard_steps::ShowsText(Crit::kBelowStatic, L"Below:"),
          wizard_steps::Enabled(Crit::kAboveEdit, true), Press(Crit::kSymmetricCheck),
          wizard_steps::ShowsText(Crit::kBelowStatic, L"Below/Above:"), wizard_steps::Enabled(Crit::kAboveEdit, false),
          Next()},
         {}, 202, [](const MulrunSettings& s) {
             EXPECT_DOUBLE_EQ(s.BandwidthBelow, 5.0);
             EXPECT_DOUBLE_EQ(s.BandwidthAbove, 5.0);
         }},
        {"asymmetric bandwidths typed", 7,
         [](MulrunSettings& s) { s.OptimizationVariable = MyString(L"y"); },
         {wizard_steps::Checked(Crit::kSymmetricCheck, BST_CHECKED), Press(Crit::kSymmetricCheck),
          TypeInto(Crit::kBelowEdit, L"2"), TypeInto(Crit::kAboveEdit, L"8"), Next()},
         {}, 202, [](const MulrunSettings& s) {
             // Equal default widths open the page as symmetric, so the box has to be cleared
             // before 2 and 8 can be stored separately. The row after this one types 120, which is
             // outside 0 to 100: the page stays and the stored 5.0 is kept.
             EXPECT_DOUBLE_EQ(s.BandwidthBelow, 2.0);
             EXPECT_DOUBLE_EQ(s.BandwidthAbove, 8.0);
         }},
        {"a bandwidth above 100 does not read", 8,
         [](MulrunSettings& s) { s.OptimizationVariable = MyString(L"y"); },
         {TypeInto(Crit::kBelowEdit, L"120"), Next()},
         {{L"", L"Please enter a number between 0 and 100."}}, 204,
         [](const MulrunSettings& s) { EXPECT_DOUBLE_EQ(s.BandwidthBelow, 5.0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one fixture, and Cancel does not undo what stored wrote into the settings
        // themselves. The seven fields these rows depend on are therefore put back one at a time,
        // which leaves the parameter set up by VaryK in place; a full copy of the defaults would
        // replace it too.
        const MulrunSettings defaults(model.get());
        settings().OptimizationVariable = defaults.OptimizationVariable;
        settings().CompareVariable = defaults.CompareVariable;
        settings().UseCompareValue = defaults.UseCompareValue;
        settings().CompareValue = defaults.CompareValue;
        settings().ResultVarUsage = defaults.ResultVarUsage;
        settings().BandwidthBelow = defaults.BandwidthBelow;
        settings().BandwidthAbove = defaults.BandwidthAbove;
        // Has to follow the reset, which would otherwise wipe the row's values, and precede
        // RunWizard, whose working copy starts from these settings.
        c.stored(settings());
        Steps steps = ToResultPage(c.runType);
        steps.insert(steps.end(), c.actions.begin(), c.actions.end());
        steps.push_back(OnPage(c.page));
        // The check runs as a step inside the open wizard because the working copy is reached
        // through the sheet window. It sits before Cancel for the same reason. Capturing c by
        // reference is fine, since RunWizard finishes within this iteration.
        steps.push_back(Do([&](HWND sheet) {
            if (c.check) c.check(WorkingOf(sheet));
        }));
        steps.push_back(Cancel());
        RunWizard(0, std::move(steps), {}, c.boxes);
    }
}

TEST_F(MulrunWizardPages, TheResultPageShowsTheRunTypesInstructionAndBandwidth) {
    using Ids = std::vector<int>;
    // The eight controls of the bandwidth group appear and disappear together, so they are tested
    // as one list.
    const Ids bandwidth = {Crit::kBandwidthGroup, Crit::kSymmetricCheck, Crit::kBelowStatic, Crit::kBelowEdit,
                           Crit::kBelowPercent,   Crit::kAboveStatic,    Crit::kAboveEdit,   Crit::kAbovePercent};
    struct Case {
        int runType;
        bool bandwidth;
        const wchar_t* description;
    };
    // In these rows only the tolerance kinds 6 and 8 show the bandwidth. Run type 11 has no
    // instruction of its own and gets the fallback text, without the bandwidth group.
    const Case cases[] = {
        {0, false, L"Parameter Sweep: Choose the result you would like to monitor (optional)."},
        {5, false, L"Sensitivity Analysis: Choose the result that should be monitored."},
        {6, true,
         L"Single Parameter Tolerance Analysis: Choose the result variable which can be used to monitor the behaviour "
         L"of the specific parameter set."},
        {8, true,
         L"Tolerance Analysis: Choose the result variable which can be used to monitor the behaviour of the specific "
         L"parameter set."},
        {10, false, L"Variation Analysis: Choose the result that should be monitored."},
        {11, false, L"Unknown method: Just do something"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.runType);
        Steps steps = ToResultPage(c.runType);
        // The first list names the controls examined and the second those that must be visible. An
        // empty second list therefore demands that all eight are hidden.
        steps.push_back(wizard_steps::Visible(bandwidth, c.bandwidth ? bandwidth : Ids{}));
        steps.push_back(wizard_steps::ShowsText(Crit::kDescription, c.description));
        steps.push_back(Cancel());
        RunWizard(0, std::move(steps));
    }
}

TEST_F(MulrunWizardPages, TheResultPagePicksVariablesThroughTheChooser) {
    struct Case {
        const char* name;
        int button;  // Choose of the result or of the compare variable
        std::vector<std::wstring> picks;
        std::vector<Box> boxes;
        const wchar_t* shown;  // the name in its edit afterwards
        // Zero-based, while names count from 1: v[3] gives row 2, column 0. A value of -1 means
        // the pick was handled but names no element, as for a plain name or a refused variable. 7
        // is the marker set before the pick and means nothing was written, as after Cancel or two
        // picks.
        int row, column;       // the element written into the working copy
    };
    const std::wstring message = L"Veltra Message";
    const Case cases[] = {
        {"a scalar (a plain name gives no element)", Crit::kResultChoose, {L"y"}, {}, L"y", -1, -1},
        {"an element of a vector", Crit::kResultChoose, {L"Plant\\Motor\\v[2]"}, {}, L"Plant\\Motor\\v[2]", 1, 0},
        {"a whole vector", Crit::kResultChoose, {L"Plant\\Motor\\v"},
         {{message, L"Variable \"Plant\\Motor\\v\" has a size larger than one and cannot be chosen as a result variable"}},
         L"", -1, -1},
        {"a string", Crit::kResultChoose, {L"Plant\\Motor\\note"},
         {{message, L"Variable \"Plant\\Motor\\note\" is of type string and cannot be\nchosen as a result variable"}},
         L"", -1, -1},
        {"two picks", Crit::kResultChoose, {L"y", L"target"}, {}, L"", 7, 7},
        {"a cancelled chooser", Crit::kResultChoose, {}, {}, L"", 7, 7},
        {"a compare variable", Crit::kCompareChoose, {L"Plant\\Motor\\v[3]"}, {}, L"Plant\\Motor\\v[3]", 2, 0},
        {"a whole vector to compare", Crit::kCompareChoose, {L"Plant\\Motor\\v"},
         {{message, L"Variable \"Plant\\Motor\\v\" has a size larger than one and cannot be chosen as compare variable"}},
         L"", -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The table serves both Choose buttons; this flag selects the edit, the row and column and
        // the name that belong to the one pressed.
        const bool result = c.button == Crit::kResultChoose;
        const int edit = result ? Crit::kResultEdit : Crit::kCompareEdit;
        Steps steps = ToResultPage(0);
        steps.push_back(Do([](HWND sheet) {
            // 7 is neither a valid index of these variables nor the -1 written for no element, so
            // a pick that leaves the fields alone can be told from one that resets them.
            WorkingOf(sheet).resultRow = WorkingOf(sheet).resultColumn = 7;
            WorkingOf(sheet).compareRow = WorkingOf(sheet).compareColumn = 7;
        }));
        // The settings start out comparing with a value. Without switching to a variable first,
        // Next would clear the chosen compare name instead of storing it.
        if (!result) steps.push_back(Press(Crit::kCompareVariableRadio));
        steps.push_back(Press(c.button));
        steps.push_back(wizard_steps::ShowsText(edit, c.shown));
        // Checked before Next on purpose: the row and column are written at the moment of the
        // pick, without leaving the page.
        steps.push_back(Do([&](HWND sheet) {
            const MulrunSettings& s = WorkingOf(sheet);
            EXPECT_EQ(result ? s.resultRow : s.compareRow, c.row);
            EXPECT_EQ(result ? s.resultColumn : s.compareColumn, c.column);
        }));
        steps.push_back(Next());
        // Holds on either page. For v[3] as compare variable Next is refused because no result is
        // given, yet the name has already been stored.
        steps.push_back(Do([&](HWND sheet) {
            const MulrunSettings& s = WorkingOf(sheet);
            EXPECT_EQ(std::wstring((result ? s.OptimizationVariable : s.CompareVariable).Text()), c.shown);
        }));
        steps.push_back(Cancel());
        // Boxes are listed in the order they appear: the chooser's refusal at Choose, a missing
        // result later at Next. No row has both, because refusing the whole vector leaves the
        // compare edit empty, and a sweep with two empty names passes.
        std::vector<Box> boxes = c.boxes;
        // A compare variable without a result refuses Next.
        if (!result && *c.shown) boxes.push_back({L"Veltra Error", L"Variable 1 is not given"});
        RunWizard(0, std::move(steps), [&](ScriptedUiDriver& d) { Pick(d, c.picks); }, boxes);
    }
}

// The result page's chooser is in pick mode: it opens above other windows
// and a double click on a row takes that variable at once.
TEST_F(MulrunWizardPages, TheResultPagesChooserIsTopmostAndADoubleClickPicks) {
    // Written by the step inside the chooser and tested after the run, so the final check also
    // fails if that step was never reached.
    bool topmost = false;
    Steps steps = ToResultPage(0);
    steps.push_back(Press(Crit::kResultChoose));
    steps.push_back(wizard_steps::ShowsText(Crit::kResultEdit, L"Plant\\Motor\\v[2]"));
    steps.push_back(Do([](HWND sheet) {
        EXPECT_EQ(WorkingOf(sheet).resultRow, 1);
        EXPECT_EQ(WorkingOf(sheet).resultColumn, 0);
    }));
    steps.push_back(Cancel());
    RunWizard(0, std::move(steps), [&](ScriptedUiDriver& d) {
        // No IDOK is queued. The double click has to close the chooser by itself, and the steps
        // that follow on the result page depend on it.
        d.Dialog(kVariableChooserCaption,
                 {chooser_steps::Pick(L"Plant\\Motor\\v[2]"), [&](HWND chooser) {
                      // Read inside the chooser's own step, while its window still exists.
                      topmost = platform::IsTopmost(chooser);
                      // The list row carries the short name v[2], whereas Pick is given the full
                      // path of the same entry.
                      const int row = chooser_steps::RowNamed(chooser, L"v[2]");
                      // An ASSERT in a lambda leaves only that lambda. It keeps a row that was not
                      // found from being passed to the double click.
                      ASSERT_GE(row, 0);
                      EXPECT_TRUE(platform::user::DoubleClickListItem(chooser, chooser_steps::kList, row));
                  }});
    });
    EXPECT_TRUE(topmost);
}

TEST_F(MulrunWizardPages, ClearEmptiesTheNames) {
    settings().OptimizationVariable = MyString(L"y");
    settings().CompareVariable = MyString(L"target");
    // Comparison with a variable is switched on so that the compare side's Choose button is
    // enabled and its value edit disabled when the page opens.
    settings().UseCompareValue = 0;
    Steps steps = ToResultPage(0);
    steps.insert(steps.end(), {wizard_steps::ShowsText(Crit::kResultEdit, L"y"),
                               wizard_steps::ShowsText(Crit::kCompareEdit, L"target"),
                               wizard_steps::Enabled(Crit::kCompareChoose, true),
                               wizard_steps::Enabled(Crit::kCompareValueEdit, false), Press(Crit::kResultClear),
                               Press(Crit::kCompareClear), Next(), Do([](HWND sheet) {
                                   // Next passes without a message here: although comparison with
                                   // a variable is still selected, a sweep accepts two empty
                                   // names.
                                   EXPECT_TRUE(WorkingOf(sheet).OptimizationVariable.IsEmpty());
                                   EXPECT_TRUE(WorkingOf(sheet).CompareVariable.IsEmpty());
                               }),
                               Cancel()});
    RunWizard(0, std::move(steps));
}

// ---- The optimisation page ----

TEST_F(MulrunWizardPages, TheOptimizationPageStoresMethodToleranceAndDirection) {
    // The first three values are put into the settings before the wizard opens; the stored ones
    // are expected in the working copy after the actions. Page 203 means the page was left, 215
    // that it refused.
    struct Case {
        const char* name;
        int runType;
        int minimize, method;
        double tolerance;
        Steps actions;  // on the optimisation page
        std::vector<Box> boxes;
        int page;
        int storedMinimize, storedMethod;
        // After a refusal this is still the old tolerance: unlike the compare value on the result
        // page, a rejected 0 or -1 is not written.
        double storedTolerance;
    };
    // Both Next and Back give this message, so a bad tolerance cannot be left behind by going
    // backwards.
    const Box zero{L"Veltra Error", L"Tolerance should be greater than 0.0"};
    // Stored values are corrected as well as typed ones: a curve fit stored as maximising (0)
    // comes out as 1 with both direction buttons hidden, and the unknown method 9 comes out as 0.
    // The spin button's step follows the size of the number: from 0.01 one step up gives 0.02, but
    // one step down gives 0.009.
    const Case cases[] = {
        {"a curve fit always minimises", 2, 0, 1, 0.001,
         {wizard_steps::Visible({Opt::kMinimizeRadio, Opt::kMaximizeRadio}, {}),
          wizard_steps::ShowsText(Opt::kOptimizationGroup, L"Curve Fitting"), Next()},
         {}, 203, 1, 1, 0.001},
        {"maximising", 1, 0, 0, 0.001,
         {wizard_steps::Checked(Opt::kMaximizeRadio, BST_CHECKED),
          wizard_steps::ShowsText(Opt::kOptimizationGroup, L"Optimization"), Next()},
         {}, 203, 0, 0, 0.001},
        {"minimising chosen", 1, 0, 0, 0.001, {Press(Opt::kMinimizeRadio), Next()}, {}, 203, 1, 0, 0.001},
        {"a tolerance of 0 on Next", 1, 1, 0, 0.001, {TypeInto(Opt::kToleranceEdit, L"0"), Next()}, {zero}, 215, 1, 0,
         0.001},
        {"a negative tolerance on Back", 1, 1, 0, 0.001, {TypeInto(Opt::kToleranceEdit, L"-1"), Back()}, {zero}, 215, 1,
         0, 0.001},
        {"an unknown method", 1, 1, 9, 0.001,
         {wizard_steps::ShowsText(Opt::kExplanation, L"Unknown Method"), Next()}, {}, 203, 1, 0, 0.001},
        {"the line climber", 1, 1, 0, 0.001,
         {wizard_steps::SelectItem(Opt::kMethodCombo, 6), Do([](HWND sheet) {
              const std::wstring text = user::Text(sheet, Opt::kExplanation);
              // rfind with position 0 can match only at the start, so this is a prefix test and
              // the rest of the explanation may change freely.
              EXPECT_EQ(text.rfind(L"Line Climber (direct search):\nThe line climber method", 0), 0u);
          }),
          Next()},
         {}, 203, 1, 6, 0.001},
        {"spun up", 1, 1, 0, 0.01,
         {Do([](HWND sheet) { EXPECT_TRUE(user::Spin(sheet, Opt::kToleranceSpin, 1)); }),
          wizard_steps::ShowsText(Opt::kToleranceEdit, L"0.02"), Next()},
         {}, 203, 1, 0, 0.02},
        {"spun down", 1, 1, 0, 0.01,
         {Do([](HWND sheet) { EXPECT_TRUE(user::Spin(sheet, Opt::kToleranceSpin, -1)); }), Next()}, {}, 203, 1, 0,
         0.009},
        {"typed", 1, 1, 0, 0.01, {TypeInto(Opt::kToleranceEdit, L"1e-05"), Next()}, {}, 203, 1, 0, 1e-5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings().Minimize = c.minimize;
        settings().OptimizationMethod = c.method;
        settings().Tolerance = c.tolerance;
        Steps steps = {Next(), OnPage(Sheet::kOptimizationPage)};
        // Coming after the list of steps is harmless, since those are only queued. It has to
        // precede RunWizard, because the stored run type decides that Next leads to the
        // optimisation page.
        settings().RunType = c.runType;
        steps.insert(steps.end(), c.actions.begin(), c.actions.end());
        steps.push_back(OnPage(c.page));
        steps.push_back(Do([&](HWND sheet) {
            const MulrunSettings& s = WorkingOf(sheet);
            EXPECT_EQ(s.Minimize, c.storedMinimize);
            EXPECT_EQ(s.OptimizationMethod, c.storedMethod);
            EXPECT_DOUBLE_EQ(s.Tolerance, c.storedTolerance);
        }));
        steps.push_back(Cancel());
        RunWizard(0, std::move(steps), {}, c.boxes);
    }
}

TEST_F(MulrunWizardPages, TheMethodListFollowsTheOptimizationMethodsIndex) {
    // The driver is created here rather than inside RunWizard so that its problems can be asked
    // for after the run.
    ScriptedUiDriver driver;
    settings().RunType = 1;
    driver.Dialog(L"", {Next(), Do([](HWND sheet) {
                            HWND combo = user::Control(sheet, Opt::kMethodCombo);
                            // Stops the step before the loop reads entries that are not there.
                            ASSERT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 8);
                            // The position in the list is the number stored as OptimizationMethod:
                            // Line Climber is entry 6, the value the previous test finds in the
                            // settings. Reordering the list would change the meaning of stored
                            // settings.
                            const wchar_t* names[] = {L"Broydon Fletcher Goldfarb Shanno",
                                                      L"Davidson Fletcher Powel",
                                                      L"Polack Ribiere",
                                                      L"Newton Raphson",
                                                      L"Continuous Descent",
                                                      L"Steepest Descent",
                                                      L"Line Climber",
                                                      L"Perpendicular Search"};
                            for (int i = 0; i < 8; ++i) {
                                // CB_GETLBTEXT takes no buffer length, so the array must hold the
                                // longest name and its terminator. The longest here has 32
                                // characters.
                                wchar_t text[64] = {};
                                SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
                                EXPECT_EQ(std::wstring(text), names[i]);
                                EXPECT_TRUE(user::SelectComboItem(sheet, Opt::kMethodCombo, i));
                                const std::wstring explanation = user::Text(sheet, Opt::kExplanation);
                                // Each explanation must begin with the name of its entry, which
                                // ties the two separately shown texts to the same index.
                                EXPECT_EQ(explanation.rfind(names[i], 0), 0u) << i;
                            }
                        }),
                        Cancel()});
    RunWizard(0, driver);
    EXPECT_TRUE(driver.Problems().empty());
}

// ---- The library page ----

TEST_F(MulrunWizardPages, TheLibraryPageNamesTheLibraryAndRunsItsSetup) {
    testing_support::TempDir temp;
    const std::wstring library = platform::Utf8ToWide(MULRUN_FULL_LIBRARY);
    // The full test library records the calls it receives in this file; the test reads them back
    // after the setup run.
    const std::string notes = temp.file("setup.txt");
    const std::wstring notesWide = platform::Utf8ToWide(notes);
    settings().DllName = MyString(L"old.so");

    // Typed and Next.
    RunWizard(7, {wizard_steps::ShowsText(Dll::kFileEdit, L"old.so"), TypeInto(Dll::kFileEdit, L"typed.so"), Next(),
                  Do([](HWND sheet) { EXPECT_EQ(std::wstring(WorkingOf(sheet).DllName.Text()), L"typed.so"); }),
                  Back(), wizard_steps::ShowsText(Dll::kFileEdit, L"typed.so"), Cancel()});
    // Cancel drops the typed name even though Next and Back had already carried it into the
    // working copy.
    EXPECT_EQ(std::wstring(settings().DllName.Text()), L"old.so");

    // Browsed, then the wizard cancelled.
    {
        ScriptedUiDriver driver;
        // Browsing writes the working copy at once: it is checked here without a Next, while the
        // typed name above was checked only after one.
        driver.Dialog(L"", {Press(Dll::kBrowseButton), wizard_steps::ShowsText(Dll::kFileEdit, library),
                            Do([&](HWND sheet) { EXPECT_EQ(std::wstring(WorkingOf(sheet).DllName.Text()), library); }),
                            Cancel()});
        // Answers the file dialog that the Browse button opens. It has to be queued before
        // RunWizard starts.
        driver.File(library);
        RunWizard(7, driver);
        wizard_steps::ExpectRunSeen(driver, {});
        EXPECT_EQ(std::wstring(settings().DllName.Text()), L"old.so");
    }

    // Setup: the run's own name at once, the library's text into the copy on Back.
    settings().DllSettings = MyString(notesWide.c_str());
    // Started with 7, the wizard opens on the library page directly. The name is only typed, not
    // stored by a Next, so Setup has to take it from the edit.
    RunWizard(7, {TypeInto(Dll::kFileEdit, library), Press(Dll::kSetupButton), Do([&](HWND sheet) {
                      EXPECT_EQ(std::wstring(WorkingOf(sheet).DllSettings.Text()), notesWide)
                          << "the text arrives with Back or Next";
                  }),
                  Back(), Do([&](HWND sheet) {
                      EXPECT_EQ(std::wstring(WorkingOf(sheet).DllSettings.Text()), notesWide + L"\nconfigured");
                  }),
                  Cancel()});
    // Setup writes the name past the working copy straight into the run's settings, which is why
    // Cancel cannot take it back. The library's text goes through the copy and is dropped.
    EXPECT_EQ(std::wstring(settings().DllName.Text()), library) << "Setup names the library in the run's settings";
    EXPECT_EQ(std::wstring(settings().DllSettings.Text()), notesWide) << "Cancel drops the copy";
    std::ifstream recorded(notes);
    std::stringstream text;
    text << recorded.rdbuf();
    // Searching for both names as one piece also fixes their order: the dialog is shown first and
    // the data written directly after it.
    EXPECT_NE(text.str().find("ShowSetupDialog\nWriteExperimentData\n"), std::string::npos) << text.str();

    // Setup without a name loads nothing and empties the run's name.
    RunWizard(7, {TypeInto(Dll::kFileEdit, L""), Press(Dll::kSetupButton), Cancel()});
    // The same direct write applies to an empty name, so the library stored by the previous run is
    // gone in spite of Cancel.
    EXPECT_TRUE(settings().DllName.IsEmpty());
    EXPECT_EQ(std::wstring(settings().DllSettings.Text()), notesWide);
}

// ---- The tolerance-analysis page ----

TEST_F(MulrunWizardPages, TheTolerancePageWritesItsKindAndRaisesFewSteps) {
    struct Case {
        const char* name;
        int runType;  // stored; the run-type page keeps it
        int steps;
        Steps actions;  // on the tolerance page
        int checked;    // the selected button on entry
        // Expected in the working copy after the actions, whichever page is then showing.
        int storedRunType, storedSteps;
    };
    // A stored 3 is shown as Monte Carlo and becomes 9 on Next. Kind 7 keeps its number although
    // its selected button is hidden. The number of steps is raised only on the way forward: with
    // Monte Carlo, 9 becomes 100 on Next and stays 9 on Back, while 10 is left as it is.
    const Case cases[] = {
        {"sensitivity", 5, 10, {wizard_steps::ShowsText(Tol::kExplanation, L"Sensitivity: Change parameters with a given percentage and observe the results."), Next()},
         Tol::kSensitivityRadio, 5, 10},
        {"a stored Monte Carlo run", 3, 10, {Next()}, Tol::kMonteCarloRadio, 9, 10},
        {"variation analysis clicked", 5, 10, {Press(Tol::kVariationRadio), Do([](HWND sheet) {
                                                   EXPECT_EQ(WorkingOf(sheet).RunType, 10) << "written at the click";
                                               }),
                                               Next()},
         Tol::kSensitivityRadio, 10, 10},
        {"a stored hidden kind", 7, 10, {Next()}, Tol::kMultipleParameterRadio, 7, 10},
        {"nine steps become a hundred", 9, 9, {Next()}, Tol::kMonteCarloRadio, 9, 100},
        {"Back keeps the steps", 9, 9, {Back()}, Tol::kMonteCarloRadio, 9, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings().RunType = c.runType;
        settings().Steps = c.steps;
        // The selected button is checked before the row's actions, since a click among them moves
        // the selection.
        Steps steps = {Next(), OnPage(Sheet::kTolerancePage), wizard_steps::Checked(c.checked, BST_CHECKED)};
        steps.insert(steps.end(), c.actions.begin(), c.actions.end());
        steps.push_back(Do([&](HWND sheet) {
            EXPECT_EQ(WorkingOf(sheet).RunType, c.storedRunType);
            EXPECT_EQ(WorkingOf(sheet).Steps, c.storedSteps);
        }));
        steps.push_back(Cancel());
        RunWizard(0, std::move(steps));
    }
    // Only three kinds are offered: the others' buttons are hidden.
    RunWizard(4, {Back(), Press(CMulrunTypePage::kToleranceRadio), Next(), OnPage(Sheet::kTolerancePage),
                  wizard_steps::Visible({Tol::kSensitivityRadio, Tol::kSingleParameterRadio, Tol::kMultipleParameterRadio,
                                         Tol::kAllocationRadio, Tol::kMonteCarloRadio, Tol::kVariationRadio},
                                        {Tol::kSensitivityRadio, Tol::kMonteCarloRadio, Tol::kVariationRadio}),
                  Cancel()});
}

// ---- Whole passes ----

TEST_F(MulrunWizardPages, AWholePassOfEveryOfferedRunTypeEndsWithItsFixture) {
    struct Case {
        const char* fixture;
        Steps steps;  // from the run-type page to the finish page
        // Queues the answers for the choosers opened on the way. Left empty for the library run,
        // which presses no Choose button.
        std::function<void(ScriptedUiDriver&)> more;
    };
    auto typePick = [](int radio) { return Press(radio); };
    auto result = [](std::vector<std::wstring> picks) {
        // The names are captured by value because the returned function runs later, inside
        // RunWizard, when the parameter no longer exists.
        return [picks](ScriptedUiDriver& d) { Pick(d, picks); };
    };
    const Case cases[] = {
        {"wizard_sweep.txt",
         {Next(), Press(Pars::kLogarithmicRadio), Next(), Press(Crit::kResultChoose), Press(Crit::kIntegralAbsoluteRadio),
          Next(), TypeInto(Props::kStepsEdit, L"5"), Next()},
         result({L"y"})},
        {"wizard_optimization.txt",
         {typePick(CMulrunTypePage::kOptimizationRadio), Next(), wizard_steps::SelectItem(Opt::kMethodCombo, 3),
          Press(Opt::kMaximizeRadio), TypeInto(Opt::kToleranceEdit, L"0.0001"), Next(), Next(),
          Press(Crit::kResultChoose), Next(), Press(Props::kStartSweepRadio), Next()},
         result({L"y"})},
        {"wizard_curvefit.txt",
         {typePick(CMulrunTypePage::kCurveFitRadio), Next(), Next(), Next(), Press(Crit::kResultChoose),
          Press(Crit::kCompareVariableRadio), Press(Crit::kCompareChoose), Next(), Next()},
         [](ScriptedUiDriver& d) {
             // Two choosers are queued in the order their buttons are pressed: the result first,
             // then the compare variable. Swapping these lines would swap the two roles in the
             // stored settings.
             Pick(d, {L"y"});
             Pick(d, {L"target"});
         }},
        {"wizard_library.txt",
         {typePick(CMulrunTypePage::kLibraryRadio), Next(), TypeInto(Dll::kFileEdit, L"mulrun_minimal.so"), Next(),
          Next(), Next(), Press(Props::kCopyStatesCheck), Next()},
         {}},
        {"wizard_sensitivity.txt",
         {typePick(CMulrunTypePage::kToleranceRadio), Next(), Next(), TypeInto(Pars::kPercentageEdit, L"3"), Next(),
          Press(Crit::kResultChoose), Next(), Next()},
         result({L"y"})},
        {"wizard_tolerance_montecarlo.txt",
         {typePick(CMulrunTypePage::kToleranceRadio), Next(), Press(Tol::kMonteCarloRadio), Next(),
          Press(Pars::kGaussianRadio), TypeInto(Pars::kMeanEdit, L"2.5"), TypeInto(Pars::kDeviationEdit, L"0.25"),
          Next(), Press(Crit::kResultChoose), Next(), TypeInto(Props::kStepsEdit, L"40"), Next()},
         result({L"y"})},
        {"wizard_variation.txt",
         {typePick(CMulrunTypePage::kToleranceRadio), Next(), Press(Tol::kVariationRadio), Next(), Next(),
          Press(Crit::kResultChoose), Next(), Next()},
         result({L"y"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        MulrunSettings defaults(model.get());
        // These passes end with Finish, which keeps the changes, so the next row would otherwise
        // start from the previous one's result. The copy replaces all that SetUp prepared as well,
        // hence the second VaryK.
        settings().CopyFrom(defaults);
        VaryK();
        Steps steps = c.steps;
        steps.push_back(OnPage(Sheet::kFinishPage));
        steps.push_back(Finish());
        RunWizard(0, std::move(steps), c.more);
        const std::string path = testing_support::TestDataFile(__FILE__, c.fixture);
        const std::string text = SettingsText(run());
        // In reference mode the fixture is rewritten from the current text and nothing is
        // compared. The loop goes on, so one run renews all seven files.
        if (image_compare::WriteReference()) {
            // Written and read in binary, so that line ends are not translated and the comparison
            // is exact on Windows too.
            std::ofstream(path, std::ios::binary) << text;
            continue;
        }
        // A fixture that cannot be opened reads as an empty text, so it shows up as a failed
        // comparison under the row's name.
        std::ifstream stored(path, std::ios::binary);
        std::stringstream expected;
        expected << stored.rdbuf();
        EXPECT_EQ(text, expected.str());
    }
}

}  // namespace
