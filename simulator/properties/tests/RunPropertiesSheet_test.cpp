// The run properties of a model's simulator as the host opens them
// (SimSpecsDialog), acted on through the UI driver: the tabs of fixture
// simulators, the method page swapped by the method list, what OK writes
// (seen in the run specification of the experiment's text form) and what
// Cancel leaves alone, the discrete-system page and its advanced settings.

#include "experiments/ExperimentFile.h"
#include "properties/RunPropertiesSheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PageSheet.h"
#include "engine/EngineExports.h"
#include "host/DialogExports.h"
#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "model/Model.h"
#include "platform/format.h"
#include "platform/paint.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "properties/DiscreteSystemPage.h"
#include "properties/IntegrationMethodPages.h"
#include "properties/SolverPages.h"
#include "app/HelpTopics.h"
#include "base/SimulatorLanguage.h"
#include "testing/ImageCompare.h"
#include "testing/LogCapture.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TabTexts.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"

namespace {

namespace user = platform::user;
using page_sheet::Step;
using Page = CSimulatorPage;

// A model with a simulator: Runge-Kutta 4 (current) and Euler, and what a
// fixture adds.
struct RunModel {
    host::HostModel host{L"run"};
    int rk4 = -1, euler = -1;
    double constraintValue = 0, constraintOut = 0, constraintInitial = 0;
    explicit RunModel(bool discrete = false, bool constraints = false, bool loops = false) {
        if (loops) host.Allocate(1, 0, 1, 0);
        rk4 = host.Simulator().UseMethod("RungeKutta4", 0.01);
        euler = host.Simulator().CreateMethod("Euler");
        if (discrete) {
            CreateDiscreteSystem(host.Simulator().Index(), L"fast", 0);
            CreateDiscreteSystem(host.Simulator().Index(), L"events", 1);
        }
        if (constraints)
            AddDynamicInstruction(host.Simulator().Index(), L"constraint", &constraintValue, &constraintOut,
                                  &constraintInitial, 1);
    }
    Model& model() { return *GetModelFromIndex(host.Index()); }
    // The experiment's text form, and its run specification section.
    std::string Experiment() {
        const std::string path = dir.file("run.exp");
        EXPECT_EQ(1, ExperimentFile(model()).WriteExperimentText(MyString(platform::Utf8ToWide(path).c_str()), 3.6));
        return testing_support::ReadFileBytes(path);
    }
    std::string RunSpecs() {
        const std::string text = Experiment();
        const size_t start = text.find("[Run Specifications]\r\n");
        if (start == std::string::npos) return std::string();
        const size_t end = text.find("\r\n[", start + 1);
        return text.substr(start, end == std::string::npos ? std::string::npos : end + 2 - start);
    }
    testing_support::TempDir dir;
};

// Opens the run properties with the steps; the tab captions seen first.
std::vector<std::wstring> Open(RunModel& run, std::vector<Step> steps, int messageBoxes = 0,
                               std::vector<platform::UiEvent>* events = nullptr) {
    std::vector<std::wstring> tabs;
    steps.insert(steps.begin(), [&](HWND w) { tabs = testing_support::SheetTabTexts(w); });
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"Run Properties", std::move(steps));
    for (int i = 0; i < messageBoxes; ++i) driver.MessageBox(IDOK);
    {
        platform::UiDriverScope scope(&driver);
        SimSpecsDialog(run.host.Index());
    }
    EXPECT_TRUE(driver.Finished());
    EXPECT_TRUE(driver.Problems().empty());
    if (events) *events = driver.Events();
    return tabs;
}

TEST(RunProperties, TabsFollowTheSimulator) {
    {
        RunModel plain;
        EXPECT_EQ(Open(plain, {[](HWND w) { user::Click(w, IDCANCEL); }}),
                  (std::vector<std::wstring>{L"Simulator", L"Runge Kutta 4"}));
    }
    {
        RunModel full(true, true, true);
        EXPECT_EQ(Open(full, {[](HWND w) { user::Click(w, IDCANCEL); }}),
                  (std::vector<std::wstring>{L"Simulator", L"Discrete System", L"Constraint Solver",
                                             L"Algebraic Relations Solver", L"Runge Kutta 4"}));
    }
}

TEST(RunProperties, OKWritesThePagesAndCancelNothing) {
    RunModel run(true);
    const std::string before = run.RunSpecs();
    Open(run, {[](HWND w) {
                   user::SetText(w, Page::kStart, L"1");
                   user::SetText(w, Page::kFinish, L"20");
                   user::Click(w, Page::kOutputAfterEach);
                   user::SetText(w, Page::kInterval, L"0.5");
               },
               [](HWND w) { user::Click(w, IDCANCEL); }});
    EXPECT_EQ(run.RunSpecs(), before);

    Open(run, {[](HWND w) {
                   user::SetText(w, Page::kStart, L"1");
                   user::SetText(w, Page::kFinish, L"20");
                   user::Click(w, Page::kOutputAfterEach);
                   user::SetText(w, Page::kInterval, L"0.5");
                   user::Click(w, Page::kMore);
                   user::Click(w, Page::kEndless);
                   user::SelectComboItem(w, Page::kMethodList, 1);
               },
               [](HWND w) { user::SetText(w, method_page::kStepSize, L"0.002"); },
               [](HWND w) { user::SelectTab(w, AFX_IDC_TAB_CONTROL, 1); },
               [](HWND w) { user::SetText(w, CDiscreteSystemPage::kInterval, L"0.25"); },
               [](HWND w) { user::Click(w, IDOK); }});
    const std::string after = run.RunSpecs();
    EXPECT_NE(after.find("StartTime\t1\r\n"), std::string::npos) << after;
    EXPECT_NE(after.find("FinishTime\t20\r\n"), std::string::npos) << after;
    EXPECT_NE(after.find("OutputAfterEach\t1\r\n"), std::string::npos) << after;
    EXPECT_NE(after.find("OutputAfterEachTime\t0.5\r\n"), std::string::npos) << after;
    EXPECT_NE(after.find("EndlessSimulation\t1"), std::string::npos) << after;
    EXPECT_NE(after.find("Euler"), std::string::npos) << after;
    EXPECT_NE(after.find("0.002"), std::string::npos) << after;
    EXPECT_NE(after.find("DiscreteSystem\t0.25\t\"fast\""), std::string::npos) << after;
    EXPECT_EQ(run.model().GetEndlessSimulation(), 1);
}

TEST(RunProperties, ChoosingAnotherMethodSwapsItsPageAndBackShowsTheEdits) {
    RunModel run;
    auto lastTab = [&](HWND w) {
        HWND tab = user::Control(w, AFX_IDC_TAB_CONTROL);
        return static_cast<int>(::SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0));
    };
    std::wstring shown, euler;
    int count = 0;
    Open(run, {[](HWND w) { user::SelectTab(w, AFX_IDC_TAB_CONTROL, 1); },
               [](HWND w) { user::SetText(w, method_page::kStepSize, L"0.125"); },
               [](HWND w) { user::SelectTab(w, AFX_IDC_TAB_CONTROL, 0); },
               [](HWND w) { EXPECT_TRUE(user::SelectComboItem(w, Page::kMethodList, 1)); },
               [&](HWND w) {
                   euler = user::Text(w, method_page::kStepSize);
                   user::SelectTab(w, AFX_IDC_TAB_CONTROL, 0);
               },
               [](HWND w) { EXPECT_TRUE(user::SelectComboItem(w, Page::kMethodList, 0)); },
               [&](HWND w) {
                   count = lastTab(w);
                   user::SelectTab(w, AFX_IDC_TAB_CONTROL, 1);
               },
               [&](HWND w) {
                   shown = user::Text(w, method_page::kStepSize);
                   user::Click(w, IDCANCEL);
               }});
    EXPECT_EQ(count, 2);
    EXPECT_EQ(euler, L"0.01") << "the Euler page, shown when chosen";
    EXPECT_EQ(shown, L"0.125");
}

// A flag stored in the experiment, which the hidden box does not clear.
TEST(RunProperties, TheSteadyStateFlagSetBeforeStaysSet) {
    RunModel run;
    std::string text = run.Experiment();
    const size_t at = text.find("SteadyStateAnalysis\t0");
    ASSERT_NE(at, std::string::npos) << text;
    text.replace(at, 21, "SteadyStateAnalysis\t1");
    const std::string path = run.dir.file("steady.exp");
    run.dir.write("steady.exp", text);
    ASSERT_EQ(1, ExperimentFile(run.model()).OpenExperimentFile(MyString(platform::Utf8ToWide(path).c_str()), 1, 1));
    ASSERT_NE(run.RunSpecs().find("SteadyStateAnalysis\t1"), std::string::npos);
    bool more = false;
    Open(run, {[&](HWND w) {
                   more = user::IsVisible(w, Page::kEndless);
                   EXPECT_FALSE(user::IsVisible(w, Page::kSteadyState));
                   user::Click(w, IDOK);
               }});
    EXPECT_TRUE(more);
    EXPECT_NE(run.RunSpecs().find("SteadyStateAnalysis\t1"), std::string::npos) << run.RunSpecs();
}

TEST(RunProperties, FrequencyAndIntervalAreLinked) {
    RunModel run(true);
    SetDiscreteTimeInterval(run.host.Simulator().Index(), 0, 0.01);
    std::wstring frequency, omega, interval;
    Open(run, {[](HWND w) { user::SelectTab(w, AFX_IDC_TAB_CONTROL, 1); },
               [&](HWND w) {
                   frequency = user::Text(w, CDiscreteSystemPage::kFrequency);
                   omega = user::Text(w, CDiscreteSystemPage::kOmega);
                   user::SetText(w, CDiscreteSystemPage::kFrequency, L"50");
                   user::Focus(w, CDiscreteSystemPage::kOmega);
                   interval = user::Text(w, CDiscreteSystemPage::kInterval);
                   user::Click(w, IDCANCEL);
               }});
    EXPECT_EQ(frequency, L"100");
    EXPECT_EQ(omega.substr(0, 11), L"628.3185482");
    EXPECT_EQ(interval, L"0.02");
}

TEST(RunProperties, WithoutADriverTheSheetIsCancelledAndTheSimulatorUnchanged) {
    RunModel run;
    const std::string before = run.RunSpecs();
    testing_support::LogCapture log;
    SimSpecsDialog(run.host.Index());
    EXPECT_EQ(run.RunSpecs(), before);
    EXPECT_NE(log.text().find("Run Properties"), std::string::npos) << log.text();
}

// The advanced checks, one message at a time in their order; an accepted
// dialog changes the system only when the sheet is confirmed.
TEST(RunProperties, AdvancedSettingsAreCheckedInOrderAndWrittenOnOK) {
    RunModel run(true);
    const std::string before = run.RunSpecs();
    using Advanced = CAdvancedDiscreteSystem;
    struct CheckCase {
        std::vector<std::pair<int, const wchar_t*>> entries;
        std::vector<int> clicks;
        const wchar_t* message;
    };
    const CheckCase cases[] = {
        {{{Advanced::kFixedDelay, L"-1"}, {Advanced::kHoldDelay, L"-1"}}, {},
         L"Fixed Sample Delay Time should be larger or equal than zero"},
        {{{Advanced::kMinimum, L"-1"}, {Advanced::kMaximum, L"-2"}}, {Advanced::kUseVariableDelay, Advanced::kUniform},
         L"Variable Delay Minimum should be larger or equal than zero"},
        {{{Advanced::kMinimum, L"1"}, {Advanced::kMaximum, L"-2"}}, {Advanced::kUseVariableDelay, Advanced::kUniform},
         L"Variable Delay Maximum should be larger or equal than zero"},
        {{{Advanced::kMinimum, L"3"}, {Advanced::kMaximum, L"2"}}, {Advanced::kUseVariableDelay, Advanced::kUniform},
         L"Variable Time Maximum should be larger or equal than Minimum"},
        {{{Advanced::kMean, L"-1"}}, {Advanced::kUseVariableDelay, Advanced::kGauss},
         L"Variable Delay Mean should be larger or equal than zero"},
        {{{Advanced::kHoldDelay, L"-0.5"}}, {}, L"Hold Delay Time should be larger or equal than zero"},
    };
    for (const CheckCase& c : cases) {
        std::vector<platform::UiEvent> events;
        platform::ScriptedUiDriver driver;
        driver.Dialog(L"Run Properties",
                      {[](HWND w) { user::SelectTab(w, AFX_IDC_TAB_CONTROL, 1); },
                       [](HWND w) { user::Click(w, CDiscreteSystemPage::kAdvanced); },
                       [](HWND w) { user::Click(w, CDiscreteSystemPage::kAdvancedSettings); },
                       [](HWND w) { user::Click(w, IDCANCEL); }});
        std::vector<Step> advanced;
        for (int id : c.clicks) advanced.push_back([id](HWND w) { user::Click(w, id); });
        for (const auto& entry : c.entries)
            advanced.push_back([entry](HWND w) { user::SetText(w, entry.first, entry.second); });
        advanced.push_back([](HWND w) { user::Click(w, IDOK); });
        advanced.push_back([](HWND w) { user::Click(w, IDCANCEL); });
        driver.Dialog(L"Advanced Discrete System Settings", advanced).MessageBox(IDOK);
        {
            platform::UiDriverScope scope(&driver);
            SimSpecsDialog(run.host.Index());
        }
        EXPECT_TRUE(driver.Finished());
        std::vector<std::wstring> texts = page_sheet::MessageTexts(driver.Events());
        EXPECT_EQ(texts, std::vector<std::wstring>{c.message});
    }

    // Accepted, then the sheet cancelled: nothing written.
    auto accept = [&](int closeSheet) {
        platform::ScriptedUiDriver driver;
        driver.Dialog(L"Run Properties",
                      {[](HWND w) { user::SelectTab(w, AFX_IDC_TAB_CONTROL, 1); },
                       [](HWND w) { user::Click(w, CDiscreteSystemPage::kAdvanced); },
                       [](HWND w) { user::Click(w, CDiscreteSystemPage::kAdvancedSettings); },
                       [closeSheet](HWND w) { user::Click(w, closeSheet); }});
        driver.Dialog(L"Advanced Discrete System Settings",
                      {[](HWND w) { user::SetText(w, Advanced::kFixedDelay, L"0.125"); },
                       [](HWND w) { user::SetText(w, Advanced::kHoldDelay, L"0.25"); },
                       [](HWND w) { user::SetText(w, Advanced::kSampleTime, L"0.5"); },
                       [](HWND w) { user::Click(w, IDOK); }});
        platform::UiDriverScope scope(&driver);
        SimSpecsDialog(run.host.Index());
        EXPECT_TRUE(driver.Finished());
    };
    accept(IDCANCEL);
    EXPECT_EQ(run.RunSpecs(), before);
    accept(IDOK);
    const std::string after = run.RunSpecs();
    EXPECT_NE(after.find("DiscreteSystem\t0.5\t\"fast\""), std::string::npos) << after;
    EXPECT_NE(after.find("FixedSampleTimeDelay\t0.125\r\n"), std::string::npos) << after;
    EXPECT_NE(after.find("HoldTimeDelay\t0.25\r\n"), std::string::npos) << after;
}

// Values the simulator page refuses on OK: the message says what is wrong,
// the sheet stays open, and cancelled afterwards nothing has changed.
TEST(RunProperties, RefusedValuesSayWhyAndCancelLeavesTheRun) {
    RunModel run;
    run.model().Settings().SetPerformRealtime(1);
    run.model().Settings().SetMaximumRealtimeLag(100);
    const std::string before = run.RunSpecs();
    const struct {
        int control;
        const wchar_t* text;
        const wchar_t* message;
    } kCases[] = {
        {Page::kStart, L"nan", L"Please enter a number."},
        {Page::kFinish, L"1e999", L"Please enter a number."},
        {Page::kFinish, L"ten", L"Please enter a number."},
        {Page::kInterval, L"-0.1", L"Please enter a number between 0 and 1e+308."},
        {Page::kLostTime, L"-5", L"Please enter an integer between 0 and 2147483647."},
        {Page::kLostTime, L"1.5", L"Please enter an integer."},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        std::vector<platform::UiEvent> events;
        bool stayed = false;
        Open(run,
             {[&](HWND w) {
                  if (!user::IsVisible(w, Page::kLostTime)) user::Click(w, Page::kMore);
                  if (c.control == Page::kInterval && user::Checked(w, Page::kOutputAfterEach) != BST_CHECKED)
                      user::Click(w, Page::kOutputAfterEach);
                  user::SetText(w, c.control, c.text);
                  user::Click(w, IDOK);
              },
              [&](HWND w) {
                  stayed = ::IsWindow(w) && ::IsWindowVisible(w);
                  user::Click(w, IDCANCEL);
              }},
             1, &events);
        EXPECT_TRUE(stayed);
        EXPECT_EQ(page_sheet::MessageTexts(events), std::vector<std::wstring>{c.message});
        EXPECT_EQ(run.RunSpecs(), before);
        EXPECT_EQ(run.model().Settings().GetMaximumRealtimeLag(), 100);
    }
}

// The event delta can be edited only when the model has events, and OK
// writes it.
TEST(RunProperties, TheEventDeltaIsEditableWithEventsAndWrittenOnOK) {
    {
        RunModel plain;
        bool enabled = true;
        Open(plain, {[&](HWND w) {
                 enabled = user::IsEnabled(w, Page::kEventDelta);
                 user::Click(w, IDCANCEL);
             }});
        EXPECT_FALSE(enabled);
    }
    RunModel run;
    double event = 1, a = 0, b = 0;
    AddDynamicInstruction(run.host.Simulator().Index(), L"ev1", &event, &a, &b, 1);
    const std::string before = run.RunSpecs();
    bool enabled = false;
    Open(run, {[&](HWND w) {
             enabled = user::IsEnabled(w, Page::kEventDelta);
             user::SetText(w, Page::kEventDelta, L"0.0005");
             user::Click(w, IDOK);
         }});
    EXPECT_TRUE(enabled);
    const std::string after = run.RunSpecs();
    EXPECT_NE(after, before);
    EXPECT_NE(after.find("EventEpsilon\t0.0005\r\n"), std::string::npos) << after;
}

// The simulator page's buttons open the breakpoints dialog and the general
// properties, and the advanced discrete-system settings open their help.
TEST(RunProperties, PageButtonsOpenTheirDialogsAndHelp) {
    RunModel run(true);
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"Run Properties",
                  {[](HWND w) { EXPECT_TRUE(user::Click(w, Page::kBreakPoints)); },
                   [](HWND w) { EXPECT_TRUE(user::Click(w, Page::kGeneralProperties)); },
                   [](HWND w) { user::SelectTab(w, AFX_IDC_TAB_CONTROL, 1); },
                   [](HWND w) { user::Click(w, CDiscreteSystemPage::kAdvanced); },
                   [](HWND w) { user::Click(w, CDiscreteSystemPage::kAdvancedSettings); },
                   [](HWND w) { user::Click(w, IDCANCEL); }});
    driver.Dialog(L"BreakPoints", {[](HWND w) { user::Click(w, IDCANCEL); }});
    driver.Dialog(L"Veltra General Properties", {[](HWND w) { user::Click(w, IDCANCEL); }});
    driver.Dialog(L"Advanced Discrete System Settings",
                  {[](HWND w) { EXPECT_TRUE(user::Click(w, CAdvancedDiscreteSystem::kHelp)); },
                   [](HWND w) { user::Click(w, IDCANCEL); }});
    {
        platform::UiDriverScope scope(&driver);
        SimSpecsDialog(run.host.Index());
    }
    EXPECT_TRUE(driver.Finished());
    EXPECT_TRUE(driver.Problems().empty());
    std::vector<std::wstring> opened;
    for (const platform::UiEvent& event : driver.Events())
        if (event.kind == platform::UiEvent::Kind::ShellOpen) opened.push_back(event.text);
    EXPECT_EQ(opened, std::vector<std::wstring>{HelpTopicLocation(
                          L"Simulator/Running/Run_Properties/AdvancedDiscreteSystemSettings.htm", 0)});
}

// The sheet with the More section shown, as its reference picture.
TEST(RunProperties, TheSheetWithMoreShownMatchesItsReference) {
    SelectLanguageFromRegistry();
    RunModel run;
    CBitmap image;
    Open(run, {[](HWND w) { user::Click(w, Page::kMore); },
               [&](HWND w) {
                   EXPECT_TRUE(user::IsVisible(w, Page::kEndless));
                   EXPECT_EQ(user::Text(w, Page::kMore), L"Less <<");
                   EXPECT_TRUE(platform::RenderWindow(w, &image));
                   user::Click(w, IDCANCEL);
               }});
    EXPECT_TRUE(image_compare::MatchesReference(
        image, testing_support::TestDataFile(__FILE__, "run_properties_sheet.png"), 400));
}

// The real-time settings go to the model during OK; the More section opens
// closed for a model without real-time runs, endless runs or steady state.
TEST(RunProperties, TheRealTimeSettingsAreWrittenThroughTheModel) {
    RunModel run;
    run.model().Settings().SetPerformRealtime(0);
    bool moreShown = true, deltaEnabled = true;
    std::wstring button, spun;
    Open(run, {[&](HWND w) {
                   moreShown = user::IsVisible(w, Page::kEndless);
                   button = user::Text(w, Page::kMore);
                   deltaEnabled = user::IsEnabled(w, Page::kEventDelta);
                   user::Click(w, Page::kMore);
               },
               [&](HWND w) {
                   EXPECT_FALSE(user::IsEnabled(w, Page::kCatchUp));
                   user::Click(w, Page::kRealtimeOn);
                   user::Click(w, Page::kCatchUp);
                   user::SetText(w, Page::kLostTime, L"249");
                   user::Spin(w, Page::kLostTimeSpin, 1);
                   spun = user::Text(w, Page::kLostTime);
               },
               [](HWND w) { user::Click(w, IDOK); }});
    EXPECT_FALSE(moreShown);
    EXPECT_EQ(button, L"More >>");
    EXPECT_FALSE(deltaEnabled) << "a model without events";
    EXPECT_EQ(spun, L"250");
    EXPECT_EQ(run.model().Settings().GetPerformRealtime(), 1);
    EXPECT_EQ(run.model().Settings().GetCatchUpInRealtime(), 1);
    EXPECT_EQ(run.model().Settings().GetMaximumRealtimeLag(), 250);
    EXPECT_NE(run.RunSpecs().find("DoRealTimeSimulation\t1\r\nMaximumRealTimeLag\t250\r\nCatchUpInRealTimeSimulation\t1"),
              std::string::npos)
        << run.RunSpecs();
}

} // namespace
